#include "design/RBReadableColumn.h"

#include "design/AppLook.h"
#include "design/Fs.h"

#include <QtCore/QEvent>

RBReadableColumn::RBReadableColumn(QWidget *content, std::optional<int> maxWidth, QWidget *parent)
    : QWidget(parent), m_content(content), m_maxWidth(maxWidth)
{
    m_content->setParent(this);
    // A scroll area asks the widget it holds for its height at the view's width only when that
    // widget's size policy says it has one, and else gives it its least height, which squeezes
    // rows, cards and wrapped texts below what they need. The content is filled after the column
    // is made, so the policy always says so; the column answers for its content (and a layout
    // around it asks hasHeightForWidth(), which follows the content).
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        updateGeometry();
        place();
    });
}

int RBReadableColumn::limit(std::optional<int> maxWidth)
{
    if (maxWidth)
        return *maxWidth;
    const double scale = Fs::textScale();
    return scale > 0 ? Fs::round(760 * std::max(scale, 1.0)) : 874;
}

int RBReadableColumn::columnWidth(int available) const
{
    return std::min(available, limit(m_maxWidth));
}

QSize RBReadableColumn::sizeHint() const
{
    const QSize s = m_content->sizeHint();
    return QSize(std::min(s.width(), limit(m_maxWidth)), s.height());
}

QSize RBReadableColumn::minimumSizeHint() const
{
    return m_content->minimumSizeHint();
}

bool RBReadableColumn::hasHeightForWidth() const
{
    return m_content->hasHeightForWidth();
}

int RBReadableColumn::heightForWidth(int width) const
{
    // -1 for content without such a height: the scroll area then gives it its least height.
    return m_content->hasHeightForWidth() ? m_content->heightForWidth(columnWidth(width)) : -1;
}

void RBReadableColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool RBReadableColumn::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void RBReadableColumn::place()
{
    const int w = columnWidth(width());
    m_content->setGeometry((width() - w) / 2, 0, w, height());
}
