#pragma once

#include <QtWidgets/QToolButton>

// A checkable button that shows one page of a window (the settings window's tabs): readers hear
// a page tab, selected while it is checked. Qt would describe a checkable tool button as a
// check box; a class of the program's own is described by RBAccessible.
class RBTabButton : public QToolButton {
    Q_OBJECT

public:
    explicit RBTabButton(QWidget *parent = nullptr);
};
