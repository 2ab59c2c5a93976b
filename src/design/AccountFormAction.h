#pragma once

#include <QtWidgets/QWidget>

#include <initializer_list>

// The trailing button row of a form section: the buttons sit at the row's trailing edge, and
// go onto more lines (each at that edge) where the row is narrower than they are side by side.
class AccountFormAction : public QWidget {
    Q_OBJECT

public:
    AccountFormAction(std::initializer_list<QWidget *> content, QWidget *parent = nullptr);
};
