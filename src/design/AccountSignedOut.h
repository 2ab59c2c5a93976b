#pragma once

#include <QtWidgets/QWidget>

// Stands where a screen needs a signed-in user.
class AccountSignedOut : public QWidget {
    Q_OBJECT

public:
    explicit AccountSignedOut(QWidget *parent = nullptr);
};
