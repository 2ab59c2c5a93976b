#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <initializer_list>

// Symbols drawn in a colour at a size, kept while the screens on show ask for them. QPixmapCache
// lets go of what was not asked for lately (a quarter of it every few seconds while nothing new
// comes in), so a screen shown again after a while drew each of its symbols anew from its
// shape; these pictures stay while the screens on show ask for them (RBShownCache), up to a few
// megabytes within a busy stretch. Each quiet point also empties Qt's own pixmap cache. Main
// thread only.
namespace RBSymbolPixmaps {

// A key of a symbol's name and the words that tell how it is drawn (sizes, state, colour as
// its 64-bit value, the pixel ratio's bits), each word as four characters of its own: asked on
// every paint, where numbers spelled out in a pattern cost more than drawing from the kept one.
QString key(char kind, const QString &name, std::initializer_list<quint64> words);

// The picture kept under `key`, or a null pixmap.
QPixmap find(const QString &key);
void keep(const QString &key, const QPixmap &pixmap);
// Lets go of every kept picture, so that the next ones are drawn from their shapes. For tests.
void forgetForTesting();
// How many pictures are kept. For tests.
int countForTesting();

} // namespace RBSymbolPixmaps
