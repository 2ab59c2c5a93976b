/*
 * Gives readers a widget's children with the silent symbols left out and its open popup panels
 * added at the end. The count, the lookup by index and the index of a child all work from the same
 * list, built anew at each call, so their numbers agree as long as no child is added, shown,
 * hidden or relabelled in between.
 */
#include "design/RBAccessibleContainer.h"

#include "design/RBAccessibleRegistry.h"
#include "design/RBSymbolView.h"

#include <QtWidgets/QListWidget>

RBAccessibleContainer::RBAccessibleContainer(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{
}

QAccessibleInterface *RBAccessibleContainer::parent() const
{
    // A reader climbing from a row would otherwise land on the viewport between it and the list.
    if (QListWidget *list = RBAccessibleRegistry::listOf(widget()))
        return QAccessible::queryAccessibleInterface(list);
    return QAccessibleWidget::parent();
}

bool RBAccessibleContainer::isSilent(const QObject *widget)
{
    const auto *symbol = qobject_cast<const RBSymbolView *>(widget);
    return symbol && symbol->spokenLabel().isEmpty();
}

QList<QAccessibleInterface *> RBAccessibleContainer::heard() const
{
    QList<QAccessibleInterface *> children;
    const int all = QAccessibleWidget::childCount();
    children.reserve(all);
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface *child = QAccessibleWidget::child(i);
        if (child && !isSilent(child->object()))
            children.append(child);
    }
    // A panel it opened (a tab's menu, a picker) is a window of its own that readers are not
    // told of as one (Qt leaves popups out of the program's windows): they meet it here.
    for (QObject *object : widget()->children()) {
        if (!object->isWidgetType())
            continue;
        auto *panel = static_cast<QWidget *>(object);
        if (panel->isWindow() && panel->windowType() == Qt::Popup && panel->isVisible())
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(panel))
                children.append(iface);
    }
    return children;
}

int RBAccessibleContainer::childCount() const
{
    return int(heard().size());
}

QAccessibleInterface *RBAccessibleContainer::child(int index) const
{
    // An index out of range gives null.
    return heard().value(index);
}

int RBAccessibleContainer::indexOfChild(const QAccessibleInterface *child) const
{
    // Interfaces are compared by pointer, so a silent symbol gives -1; the cast only matches the
    // list's element type.
    return int(heard().indexOf(const_cast<QAccessibleInterface *>(child)));
}
