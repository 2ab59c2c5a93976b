#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <functional>

class QPainter;

// Drawings rasterised at a size in device pixels, kept for later starts: the shapes of symbols
// (the coverage of each pixel, before any colour) and the application's coloured pictures (its
// icon). Drawing them from their sources (SVGs of the icon theme or of the resources) means
// finding them in the theme, parsing and rasterising them, which made up a good part of showing
// the first window. So the rasters are kept in memory and in one file in the user's cache
// folder, and a later start shows the same pixels without reading any SVG.
//
// The file is used only while everything a raster depends on is unchanged: the program itself
// (its own drawings are compiled in), the Qt that rasterises them and the icon themes. Any
// change, or a file that does not read back whole, and it is ignored and written anew. Main
// thread only.
namespace RBRasterCache {

// The symbol's coverage (Format_Alpha8, `device` in size): from memory, else from the file of an
// earlier run, else drawn from `source()` — centred, keeping its proportions — and kept. A null
// source gives a null image, which is not kept (the caller draws the missing mark).
QImage shape(const QString &symbol, const QSize &device, QIcon::State state, const std::function<QIcon()> &source);

// The shape filled with a colour, as a premultiplied image of the shape's size.
QImage tinted(const QImage &shape, const QColor &color);

// A coloured drawing of the resources (RBAssets) at a size, premultiplied, kept like the shapes.
QImage picture(const QString &asset, const QSize &device);
// That drawing as an icon whose pixmaps come through picture().
QIcon pictureIcon(const QString &asset);
// Draws it into `target`, rasterised for the painter's pixel ratio; false (nothing drawn) when
// the application has no such drawing.
bool drawPicture(QPainter &painter, const QRectF &target, const QString &asset);

// The file the rasters are kept in.
QString filePath();
// Writes the rasters drawn since the file was read, when there are any (also done by itself a
// moment after new ones were drawn, and when the application quits).
void save();
// Forgets the rasters held in memory, so that the next request reads the file again: what a new
// start of the program sees. For tests.
void forgetForTesting();

} // namespace RBRasterCache
