#pragma once

#include "design/AccountPage.h"

// The scrolling page of the console's panes: a readable column 1000 points wide times the
// larger of the text size and 1 (1150 while the text size is unset).
class AdminPage : public AccountPage {
    Q_OBJECT

public:
    explicit AdminPage(QWidget *parent = nullptr);
    static int pageWidth();
};
