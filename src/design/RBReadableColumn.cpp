#include "design/RBReadableColumn.h"

#include "design/AppLook.h"
#include "design/Fs.h"

#include <QtCore/QEvent>

RBReadableColumn::RBReadableColumn(QWidget *content, std::optional<int> maxWidth, QWidget *parent)
    : QWidget(parent), m_content(content), m_maxWidth(maxWidth)
{
    m_content->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_content->sizePolicy().hasHeightForWidth());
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
    return m_content->heightForWidth(columnWidth(width));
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
