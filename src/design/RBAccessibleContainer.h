#pragma once

#include <QtWidgets/QAccessibleWidget>

// What readers get of a widget that only holds others (Qt's description of a plain widget, in
// the role given), less the symbols that have nothing to say: decorations and symbols without
// a label, and with the panels it opened (a tab's menu, a picker), which readers are not told
// of among the program's windows. Rows and lists build on it.
class RBAccessibleContainer : public QAccessibleWidget
{
public:
    explicit RBAccessibleContainer(QWidget *widget, QAccessible::Role role = QAccessible::Client);

    // An item's widget in a list of widget rows sits on the list's viewport, but readers meet
    // it in the list.
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Whether readers skip the widget when it is a child of a container.
    static bool isSilent(const QObject *widget);

private:
    QList<QAccessibleInterface *> heard() const;
};
