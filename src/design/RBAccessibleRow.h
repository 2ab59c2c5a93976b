#pragma once

#include "design/RBAccessibleContainer.h"

class QListWidget;
class QListWidgetItem;

// A widget made a row (RBAccessible::setRow) as readers get it: a list item with the row's
// texts, the states of its place and the actions "open" and "context menu".
class RBAccessibleRow : public RBAccessibleContainer
{
public:
    explicit RBAccessibleRow(QWidget *row);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessible::Role role() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QString localizedActionDescription(const QString &actionName) const override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // Where a click or the menu key reaches the row: the list's viewport at the item, or the
    // row itself; the point in that widget's coordinates.
    std::pair<QWidget *, QPoint> target() const;
};
