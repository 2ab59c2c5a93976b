#pragma once

#include <QtWidgets/QAccessibleWidget>

class QComboBox;

// A pop-up choice (QComboBox) as readers get it: named after its field ("Status"), its
// current choice its value ("Open"), so that "Status, combo box, Open" is heard. Qt on Linux
// names a choice by its current text, which reads two choices showing "–" alike and says
// nothing of what is chosen. The name is the choice's own (setAccessibleName), else its
// label: the label whose buddy it is, or the label of the form row it sits in. A choice with
// no label at all keeps Qt's name, its current text. Its children, actions and states are
// Qt's: the pop-up's list, the field of an editable choice, "show menu".
class RBAccessibleChoice : public QAccessibleWidget
{
public:
    explicit RBAccessibleChoice(QComboBox *choice);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The label a field is read by when it has no name of its own: the label whose buddy it
    // is, or the label of the form row that holds it; empty when it has none.
    static QString fieldLabel(const QWidget *field);
    // A shown text as it is read: a mnemonic's "&" goes, a doubled one is one.
    static QString spoken(const QString &shown);

private:
    QComboBox *choice() const;
};
