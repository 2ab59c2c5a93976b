/*
 * Answers a screen reader's questions about one row widget and turns the reader's actions into
 * input events. Texts and the checked state come from the function registered for the row, called
 * afresh for each question, so no text is cached here. Selection and focus come from the list item
 * that shows the row; a row outside such a list keeps the container's states and gets the events
 * itself.
 */
#include "design/RBAccessibleRow.h"

#include "core/L10n.h"
#include "design/RBAccessibleRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListWidget>

RBAccessibleRow::RBAccessibleRow(QWidget *row) : RBAccessibleContainer(row, QAccessible::ListItem)
{
}

QString RBAccessibleRow::text(QAccessible::Text t) const
{
    const auto *texts = RBAccessibleRegistry::row(widget());
    if (!texts || (t != QAccessible::Name && t != QAccessible::Description))
        return RBAccessibleContainer::text(t);
    RBAccessible::Row row = (*texts)();
    if (t == QAccessible::Name)
        return row.name;
    // In a table each detail is heard with its column's header.
    const QWidget *table = RBAccessibleRegistry::tableOf(widget());
    // A table read from its grid layout is registered with an empty function. The second test
    // keeps it from being called, which would throw.
    if (const auto *heads = table ? RBAccessibleRegistry::tableColumns(table) : nullptr; heads && *heads) {
        const QStringList columns = (*heads)();
        for (int i = 0; i < row.details.size(); ++i) {
            // Column 0 is the name, so detail i belongs to column i + 1: with the headers "Item"
            // and "Price", a first detail "5" becomes "Price: 5". Past the last header value()
            // gives an empty string, and the detail stays as it was.
            const QString header = columns.value(i + 1).simplified();
            if (!header.isEmpty() && !row.details[i].simplified().isEmpty())
                row.details[i] = header + QStringLiteral(": ") + row.details[i].simplified();
        }
    }
    return RBAccessible::description(row);
}

QAccessible::Role RBAccessibleRow::role() const
{
    return RBAccessibleRegistry::tableOf(widget()) ? QAccessible::Row : QAccessible::ListItem;
}

QAccessible::State RBAccessibleRow::state() const
{
    QAccessible::State state = RBAccessibleContainer::state();
    if (const auto *texts = RBAccessibleRegistry::row(widget())) {
        if (const std::optional<bool> checked = (*texts)().checked) {
            state.checkable = true;
            state.checked = *checked;
        }
    }
    QListWidget *list = RBAccessibleRegistry::listOf(widget());
    if (QListWidgetItem *item = RBAccessibleRegistry::itemOf(list, widget())) {
        const Qt::ItemFlags flags = item->flags();
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.focusable = state.selectable;
        state.selected = item->isSelected();
        // Keyboard focus stays with the list, so the current item's row counts as focused, but
        // only while the list has the focus.
        state.focused = list->hasFocus() && list->currentItem() == item;
        if (!flags.testFlag(Qt::ItemIsEnabled))
            state.disabled = true;
    }
    return state;
}

QStringList RBAccessibleRow::actionNames() const
{
    QStringList names{pressAction()};
    // A row with a context menu of its own says so by its policy; a list says which of its
    // rows its menu serves.
    const Qt::ContextMenuPolicy policy = widget()->contextMenuPolicy();
    const bool ownMenu = policy == Qt::CustomContextMenu || (policy == Qt::ActionsContextMenu && !widget()->actions().isEmpty());
    QListWidget *list = RBAccessibleRegistry::listOf(widget());
    QListWidgetItem *item = RBAccessibleRegistry::itemOf(list, widget());
    if (ownMenu || (item && RBAccessibleRegistry::offersMenu(list, item)))
        names << showMenuAction();
    return names;
}

std::pair<QWidget *, QPoint> RBAccessibleRow::target() const
{
    QListWidget *list = RBAccessibleRegistry::listOf(widget());
    if (QListWidgetItem *item = RBAccessibleRegistry::itemOf(list, widget())) {
        // Scroll first: visualItemRect() answers for the present scroll position, so a centre
        // taken earlier would miss the item after the scroll.
        list->scrollToItem(item);
        return {list->viewport(), list->visualItemRect(item).center()};
    }
    return {widget(), widget()->rect().center()};
}

void RBAccessibleRow::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    // The events are posted: a reader's request returns at once, and the row answers as it
    // answers the mouse and the menu key.
    const auto [receiver, at] = target();
    const QPointF global = receiver->mapToGlobal(QPointF(at));
    if (actionName == pressAction()) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // buttons() tells what is held after the event: the left button on the press, none on
            // the release.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            // The event queue takes ownership and deletes the event once delivered, so each one
            // must be allocated with new.
            QCoreApplication::postEvent(receiver, new QMouseEvent(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier));
        }
    } else if (actionName == showMenuAction() && actionNames().contains(actionName)) {
        QCoreApplication::postEvent(receiver, new QContextMenuEvent(QContextMenuEvent::Keyboard, at, global.toPoint()));
    }
}

QString RBAccessibleRow::localizedActionDescription(const QString &actionName) const
{
    if (actionName == pressAction())
        return L10n::t("Open");
    if (actionName == showMenuAction())
        return L10n::t("Context menu");
    return RBAccessibleContainer::localizedActionDescription(actionName);
}

QStringList RBAccessibleRow::keyBindingsForAction(const QString &) const
{
    return {};
}
