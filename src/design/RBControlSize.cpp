#include "design/RBControlSize.h"

#include "design/AppLook.h"

#include <QtWidgets/QWidget>

namespace {
constexpr const char *kProperty = "rbControlSize";
}

namespace RBControlSizes {

void set(QWidget *widget, RBControlSize size)
{
    widget->setProperty(kProperty, int(size));
    widget->updateGeometry();
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->updateGeometry();
}

void clear(QWidget *widget)
{
    widget->setProperty(kProperty, QVariant());
    widget->updateGeometry();
}

RBControlSize of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kProperty);
        if (v.isValid())
            return RBControlSize(v.toInt());
    }
    return AppLook::controlSize();
}

} // namespace RBControlSizes
