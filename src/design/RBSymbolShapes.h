#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <functional>

// The shapes of symbols as drawn at a size in device pixels: the coverage of each pixel, before
// any colour. Drawing a symbol from its source (an SVG of the icon theme or of the resources)
// means finding it in the theme, parsing it and rasterising it, which made up a good part of
// showing the first window. So the shapes are kept in memory and in one file in the user's cache
// folder, and a later start draws the same shapes without reading any SVG.
//
// The file is used only while everything a shape depends on is unchanged: the program itself
// (its own drawings are compiled in) and the icon themes it draws from. Any change, or a file
// that does not read back whole, and it is ignored and written anew. Main thread only.
namespace RBSymbolShapes {

// The symbol's coverage (Format_Alpha8, `device` in size): from memory, else from the file of an
// earlier run, else drawn from `source()` — centred, keeping its proportions — and kept. A null
// source gives a null image, which is not kept (the caller draws the missing mark).
QImage shape(const QString &symbol, const QSize &device, QIcon::State state, const std::function<QIcon()> &source);

// The shape filled with a colour, as a premultiplied image of the shape's size.
QImage tinted(const QImage &shape, const QColor &color);

// The file the shapes are kept in.
QString filePath();
// Writes the shapes drawn since the file was read, when there are any (also done by itself a
// moment after new shapes were drawn, and when the application quits).
void save();
// Forgets the shapes held in memory, so that the next request reads the file again: what a new
// start of the program sees. For tests.
void forgetForTesting();

} // namespace RBSymbolShapes
