#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/Qt>
#include <QtGui/QFont>

class QPainter;
class QRect;
class QRectF;

// One line of plain text in a font, shaped once for the run. Measuring a text and drawing it
// each shape it anew (QFontMetrics and QPainter::drawText keep nothing), and the same few texts
// in the same few fonts come back with every row, pill and figure of every screen made again:
// shaping was most of what making and painting them cost. The shaped lines are kept, the ones
// used least lately going once there are a couple of thousand. Main thread only.
namespace RBTextLine {

// Whether the text is one plain line (no line breaks, no tabs): the texts the kept lines are
// made for. Other texts are measured and drawn by the font metrics and the painter.
bool isOneLine(const QString &text);
// QFont::key() of the font; building it costs more than shaping a short word, so the keys of the
// fonts asked for lately are kept.
QString fontKey(const QFont &font);
// The text's advance, as QFontMetricsF::horizontalAdvance gives it.
qreal advance(const QFont &font, const QString &text);
// The same rounded, as QFontMetrics::horizontalAdvance gives it.
int width(const QFont &font, const QString &text);
// The size QFontMetrics::boundingRect(box, flags, text) gives the text on one line at the top
// left or right of a box: its ink's width and the line's height, each rounded up.
QSize boundingSize(const QFont &font, const QString &text);
// Draws the text in the painter's font and pen as QPainter::drawText(rect, alignment, text)
// draws it: the same pixels, clipped to the rectangle where it overflows. At the top, the bottom
// or centred vertically; at the left, the right or the middle.
void draw(QPainter &painter, const QRect &rect, const QString &text,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
void draw(QPainter &painter, const QRectF &rect, const QString &text,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace RBTextLine
