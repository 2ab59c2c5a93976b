/*
 * Lays out and paints a row with a title above a detail and a pill, and an optional widget at the
 * right. applyLook() fetches the fonts and measures the texts; the size hints and layOut() work
 * from those stored sizes, so it must run before they mean anything, and the constructor only
 * connects it. layOut() is the one source of positions: place() applies it to the child widgets,
 * and paintEvent() uses it for the title and the pill, which are painted directly.
 */
#include "design/RBTwoLineRow.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {
constexpr int lineSpacing = 1; // between the title and the detail line
constexpr int pillSpacing = 6; // between the detail and the pill
} // namespace

RBTwoLineRow::RBTwoLineRow(const QString &title, const QString &detail, const QString &pill, RBTone tone, bool dimmed,
                           int padding, int trailingSpacing, QWidget *parent)
    : QWidget(parent), m_title(title), m_detail(detail), m_pill(pill), m_tone(tone), m_dimmed(dimmed), m_padding(padding),
      m_trailingSpacing(trailingSpacing)
{
    if (!m_detail.isEmpty()) {
        m_detailLabel = new RBFitLabel(m_detail, this);
        m_detailLabel->setMinimumScale(1.0); // one line, cut at the tail
        m_detailLabel->setColorSource([] { return QColor(RB::secondaryLabel()); });
        // The painter's opacity in paintEvent() does not reach a child widget, so the label is
        // dimmed by itself.
        if (dimmed)
            m_detailLabel->setOpacity(dimmedOpacity);
    }
    connect(&AppLook::shared(), &AppLook::changed, this, &RBTwoLineRow::applyLook);
}

void RBTwoLineRow::setTrailing(QWidget *widget)
{
    // Only stored: the widget gets its geometry at the next place(), which a resize, a margin
    // change or applyLook() brings.
    m_trailing = widget;
}

void RBTwoLineRow::applyLook()
{
    // Fonts come first, as each size below is measured with them; the new size hint is announced
    // and the children are placed only once all sizes are current.
    m_titleFont = Fs::weighted(Fs::body(), QFont::Medium);
    m_detailFont = Fs::callout();
    m_pillFont = RBPill::pillFont();
    m_titleSize = QSize(RBTextLine::width(m_titleFont, m_title), QFontMetrics(m_titleFont).height());
    m_detailSize = QSize();
    if (!m_detail.isEmpty())
        m_detailSize = QSize(RBTextLine::width(m_detailFont, m_detail), QFontMetrics(m_detailFont).height());
    m_pillSize = m_pill.isEmpty() ? QSize() : RBPill::capsuleSize(m_pill, m_pillFont);
    if (m_detailLabel)
        m_detailLabel->setFont(m_detailFont);
    fontsChanged();
    updateGeometry();
    place();
    update();
}

int RBTwoLineRow::linesHeight() const
{
    // The second line is as tall as the taller of its two parts: a title of 20, a detail of 17 and
    // a pill of 19 give 20 + 1 + 19 = 40.
    int height = m_titleSize.height();
    if (!m_detail.isEmpty() || !m_pill.isEmpty())
        height += lineSpacing + std::max(m_detailSize.height(), m_pillSize.height());
    return height;
}

int RBTwoLineRow::pillRoom() const
{
    // The gap counts only when a detail stands before the pill: a pill 50 wide needs 56 with a
    // detail and 50 alone.
    return m_pill.isEmpty() ? 0 : (m_detail.isEmpty() ? 0 : pillSpacing) + m_pillSize.width();
}

int RBTwoLineRow::linesWidth() const
{
    return std::max(m_titleSize.width(), m_detailSize.width() + pillRoom());
}

QSize RBTwoLineRow::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize trailing = m_trailing ? m_trailing->sizeHint() : QSize();
    // The trailing widget stands beside both lines, so the taller side decides the height, with
    // the padding added above and below.
    const int height = std::max(linesHeight(), trailing.height()) + 2 * m_padding;
    return QSize(margins.left() + linesWidth() + m_trailingSpacing + trailing.width() + margins.right(),
                 margins.top() + height + margins.bottom());
}

QSize RBTwoLineRow::minimumSizeHint() const
{
    // The detail gives way first; the pill and the trailing widget keep their room.
    const QMargins margins = contentsMargins();
    const QSize trailing = m_trailing ? m_trailing->sizeHint() : QSize();
    const int height = std::max(linesHeight(), trailing.height()) + 2 * m_padding;
    // The title's width is left out too, since paintEvent() cuts a title that does not fit.
    return QSize(margins.left() + pillRoom() + m_trailingSpacing + trailing.width() + margins.right(),
                 margins.top() + height + margins.bottom());
}

RBTwoLineRow::Geometry RBTwoLineRow::layOut() const
{
    // For an inner width of 300 from 0, a trailing widget of 40 and a spacing of 8, the widget
    // starts at 260 and the lines end at 252. A pill of 50 then starts at 202, leaving 196 for the
    // detail before the gap of 6.
    Geometry g;
    const QRect inner = contentsRect().adjusted(0, m_padding, 0, -m_padding);
    // Zero is spelled out because a default QSize is -1 by -1, which would shift the right edge by
    // a pixel.
    const QSize trailing = m_trailing ? m_trailing->sizeHint() : QSize(0, 0);
    // QRect::right() is the last pixel inside, hence the + 1 for the edge; bottom() below is
    // treated the same way.
    g.trailing = QRect(QPoint(inner.right() + 1 - trailing.width(), inner.top() + (inner.height() - trailing.height()) / 2),
                       trailing);
    const int left = inner.left();
    // In a row too narrow for the trailing widget the lines shrink to no width instead of a
    // negative one.
    const int right = std::max(left, g.trailing.left() - m_trailingSpacing); // the lines end here
    const int width = right - left;
    // The lines sit in the middle of the row when it is taller than they need.
    const int top = inner.top() + std::max(0, (inner.height() - linesHeight()) / 2);
    g.title = QRect(left, top, width, m_titleSize.height());
    if (!m_detail.isEmpty() || !m_pill.isEmpty()) {
        const int lineTop = g.title.bottom() + 1 + lineSpacing;
        const int lineHeight = std::max(m_detailSize.height(), m_pillSize.height());
        int detailWidth = width;
        if (!m_pill.isEmpty()) {
            // The pill stands at the end of the lines, the detail takes the room before it.
            const int pillLeft = m_detail.isEmpty() ? left : std::max(left, right - m_pillSize.width());
            g.pill = QRect(QPoint(pillLeft, lineTop + (lineHeight - m_pillSize.height()) / 2), m_pillSize);
            detailWidth = std::max(0, pillLeft - pillSpacing - left);
        }
        if (!m_detail.isEmpty())
            g.detail = QRect(left, lineTop, detailWidth, lineHeight);
    }
    return g;
}

void RBTwoLineRow::place()
{
    const Geometry g = layOut();
    if (m_trailing)
        m_trailing->setGeometry(g.trailing);
    if (m_detailLabel)
        m_detailLabel->setGeometry(g.detail);
}

void RBTwoLineRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Changed margins move the contents without resizing the widget, so no resize event would
    // place the children again.
    if (event->type() == QEvent::ContentsRectChange)
        place(); // the list's margins around the row
}

void RBTwoLineRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void RBTwoLineRow::paintEvent(QPaintEvent *)
{
    const Geometry g = layOut();
    QPainter p(this);
    if (m_dimmed)
        p.setOpacity(dimmedOpacity);
    // One line, cut at the tail; on the chosen row in the selection's text colour.
    p.setFont(m_titleFont);
    p.setPen(RBRowSelection::textColour(this, palette().color(foregroundRole())));
    // A title that fits is drawn from its kept shaped line. A cut one differs with the row's
    // width, so it goes straight to the painter and adds no cut variants to the kept lines.
    if (RBTextLine::advance(m_titleFont, m_title) <= g.title.width())
        RBTextLine::draw(p, g.title, m_title);
    else
        p.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(m_titleFont).elidedText(m_title, Qt::ElideRight, g.title.width()));
    if (!m_pill.isEmpty())
        RBPill::paintCapsuleOn(this, p, g.pill, m_pill, m_tone, RBPill::Style::Soft, m_pillFont);
}
