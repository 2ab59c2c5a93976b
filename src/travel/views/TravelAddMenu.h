#pragma once

#include <QtWidgets/QToolButton>

// The add control of the travel list: with the kind "all" a "New" menu of the five kinds the
// rights allow, with one kind a button for that kind. It only opens the matching editor.
class TravelAddMenu : public QToolButton {
    Q_OBJECT

public:
    explicit TravelAddMenu(QWidget *parent = nullptr);
    // Follows the model's kind and rights.
    void refresh();
};
