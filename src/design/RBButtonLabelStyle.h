#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>

class QPainter;

// The label of primary and secondary buttons: the symbol at a small scale, 6 apart from the
// title, both in the button's foreground colour, centred vertically.
namespace RBButtonLabelStyle {

// Edge length of the symbol for a label font.
int iconSize(const QFont &font);
// The label's natural size.
QSize size(const QFont &font, const QString &text, const QIcon &icon);
// Draws the label centred in `rect`; the icon is tinted with `color`.
void paint(QPainter *painter, const QRect &rect, const QFont &font, const QString &text, const QIcon &icon,
           const QColor &color, qreal devicePixelRatio);

} // namespace RBButtonLabelStyle
