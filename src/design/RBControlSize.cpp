#include "design/RBControlSize.h"

#include "design/AppLook.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

namespace {

// The widgets given a size of their own. A button asks for its size at every measure and paint
// (through its parents): a table answers without looking a property up by name on each of them.
QHash<const QWidget *, RBControlSize> &given()
{
    static QHash<const QWidget *, RBControlSize> sizes;
    return sizes;
}

} // namespace

namespace RBControlSizes {

void set(QWidget *widget, RBControlSize size)
{
    auto &sizes = given();
    if (!sizes.contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { given().remove(widget); });
    sizes.insert(widget, size);
    widget->updateGeometry();
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->updateGeometry();
}

void clear(QWidget *widget)
{
    given().remove(widget);
    widget->updateGeometry();
}

RBControlSize of(const QWidget *widget)
{
    const auto &sizes = given();
    if (!sizes.isEmpty()) {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (const auto found = sizes.constFind(w); found != sizes.constEnd())
                return *found;
        }
    }
    return AppLook::controlSize();
}

} // namespace RBControlSizes
