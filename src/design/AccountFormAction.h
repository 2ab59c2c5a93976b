#pragma once

#include <QtWidgets/QWidget>

#include <initializer_list>

// The trailing button row of a form section: the buttons sit at the row's trailing edge.
class AccountFormAction : public QWidget {
    Q_OBJECT

public:
    AccountFormAction(std::initializer_list<QWidget *> content, QWidget *parent = nullptr);
};
