#pragma once

#include <QtWidgets/QAccessibleWidget>

class QListWidget;

// A list widget whose items show widgets (RBAccessible::setWidgetRows), as readers get it: a
// list whose children are those widgets in the items' order (hidden items left out).
class RBAccessibleWidgetList : public QAccessibleWidget
{
public:
    explicit RBAccessibleWidgetList(QListWidget *list);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QListWidget *list() const;
    QList<QWidget *> rows() const;
};
