/*
 * Places two widgets beside each other or stacked, decided by fits() alone. The height calculation
 * and the placing both ask it, so the height a layout reserves matches the arrangement that is
 * drawn.
 */
#include "crew/views/CrewFitRow.h"

bool CrewFitRow::fits(int width) const
{
    // An exact fit counts: 120 + 8 + 60 needs 188, so 188 stands side by side and 187 stacks.
    return m_lead->sizeHint().width() + m_spacing + m_trail->sizeHint().width() <= width;
}

int CrewFitRow::heightAt(const QWidget *w, int width)
{
    return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
}

int CrewFitRow::heightForWidth(int width) const
{
    if (fits(width))
        return std::max(m_lead->sizeHint().height(), m_trail->sizeHint().height());
    return heightAt(m_lead, width) + m_stackedSpacing + heightAt(m_trail, width);
}

QSize CrewFitRow::sizeHint() const
{
    return {m_lead->sizeHint().width() + m_spacing + m_trail->sizeHint().width(),
            std::max(m_lead->sizeHint().height(), m_trail->sizeHint().height())};
}

QSize CrewFitRow::minimumSizeHint() const
{
    // Only the wider part sets the minimum; asking for both together would keep the row from ever
    // shrinking into the stack.
    return {std::max(m_lead->minimumSizeHint().width(), m_trail->minimumSizeHint().width()), 0};
}

void CrewFitRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void CrewFitRow::place()
{
    const int w = width();
    const bool beside = fits(w);
    if (beside != m_beside) {
        m_beside = beside;
        // Only on a switch, since this makes the parent's layout run again and may resize the row
        // once more.
        updateGeometry();
    }
    if (beside) {
        const int leadWidth = m_lead->sizeHint().width();
        const int h = height();
        m_lead->setGeometry(0, (h - m_lead->sizeHint().height()) / 2, leadWidth, m_lead->sizeHint().height());
        // For a width of 300 with the parts above, the trailing part gets x 240 and width 60 at
        // the end, or x 128 and the remaining 172.
        const int trailWidth = m_trailAtEnd ? m_trail->sizeHint().width() : w - leadWidth - m_spacing;
        const int x = m_trailAtEnd ? w - trailWidth : leadWidth + m_spacing;
        m_trail->setGeometry(x, (h - m_trail->sizeHint().height()) / 2, trailWidth, m_trail->sizeHint().height());
    } else {
        const int leadHeight = heightAt(m_lead, w);
        m_lead->setGeometry(0, 0, w, leadHeight);
        m_trail->setGeometry(0, leadHeight + m_stackedSpacing, w, heightAt(m_trail, w));
    }
}
