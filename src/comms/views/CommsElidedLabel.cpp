#include "comms/views/CommsElidedLabel.h"

#include "design/RBTextLine.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <cmath>

namespace {

// Whether the painter would start another line in the text: a single-line text has its breaks
// drawn as spaces, which the painter does itself.
bool breaksLine(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// Draws one line as QPainter::drawText(area, alignment | Qt::TextSingleLine, line) does, from
// the line shaped once for the run where it can: the same texts come back with every row of
// every list made again.
void drawLine(QPainter &painter, const QRect &area, Qt::Alignment alignment, const QString &line)
{
    if (breaksLine(line))
        painter.drawText(area, int(alignment | Qt::TextSingleLine), line);
    else
        RBTextLine::draw(painter, area, line, alignment);
}

// The lines texts broke into, by font, width and number of lines, for every excerpt: a list
// made again (comms builds its lists anew at each opening) asks the same texts at the same
// widths, and breaking one lays it out afresh.
QHash<QString, QStringList> &keptBreaks()
{
    static QHash<QString, QStringList> kept;
    return kept;
}

} // namespace

CommsElidedLabel::CommsElidedLabel(const QString &text, QWidget *parent, int lines)
    : RBLineLabel(text, parent), m_lines(std::max(1, lines))
{
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_lines > 1);
    setSizePolicy(policy);
}

QSize CommsElidedLabel::minimumSizeHint() const
{
    if (m_lines > 1)
        return QSize(20, fontMetrics().lineSpacing());
    return QSize(20, RBLineLabel::minimumSizeHint().height());
}

QSize CommsElidedLabel::sizeHint() const
{
    if (m_lines == 1)
        return RBLineLabel::sizeHint();
    // As wide as the text: each of its own lines fits, so there are as many as it has (at most
    // the label's), without breaking the text at that width to find out.
    const QMargins m = contentsMargins();
    const int width = std::max(20, int(std::ceil(RBTextLine::advance(font(), text()))) + m.left() + m.right());
    const int lines = int(std::min<qsizetype>(m_lines, text().count(QLatin1Char('\n')) + 1));
    return QSize(width, lines * fontMetrics().lineSpacing() + m.top() + m.bottom());
}

int CommsElidedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return int(std::max<qsizetype>(1, shownLines(width - m.left() - m.right()).size())) * fontMetrics().lineSpacing()
           + m.top() + m.bottom();
}

QStringList CommsElidedLabel::shownLines(int width) const
{
    if (m_lines == 1 || width <= 0)
        return {fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, width))};
    // Breaking the text lays it out: the lines already broken at this width serve again while
    // the text and font stay.
    if (m_broken.width != width || m_broken.text != text() || m_broken.font != font()) {
        const QString key = RBTextLine::fontKey(font()) + u'|' + QString::number(logicalDpiY()) + u'|' + QString::number(width)
                            + u'|' + QString::number(m_lines) + u'|' + text();
        QHash<QString, QStringList> &kept = keptBreaks();
        auto found = kept.constFind(key);
        if (found == kept.cend()) {
            if (kept.size() > 2000)
                kept.clear();
            found = kept.insert(key, breakLines(width));
        }
        m_broken = {text(), font(), width, *found};
    }
    return m_broken.lines;
}

QStringList CommsElidedLabel::breakLines(int width) const
{
    // Line breaks of the text break the lines as well.
    QString all = text();
    all.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QStringList shown;
    QTextLayout layout(all, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (shown.size() < m_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        if (shown.size() + 1 == m_lines) {
            // The last line allowed takes the rest, shortened; its line breaks become spaces.
            QString rest = all.mid(start);
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            shown.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
        } else {
            shown.append(all.mid(start, line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return shown;
}

void CommsElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    if (m_lines == 1) {
        // A text that fits is drawn whole: shortening it would measure it again at every paint.
        const QString &whole = text();
        const bool fits = !breaksLine(whole) && RBTextLine::advance(font(), whole) <= area.width();
        drawLine(painter, area, alignment(), fits ? whole : fontMetrics().elidedText(whole, Qt::ElideRight, area.width()));
        return;
    }
    const int spacing = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : shownLines(area.width())) {
        drawLine(painter, QRect(area.left(), top, area.width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += spacing;
    }
}
