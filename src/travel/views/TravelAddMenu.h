#pragma once

#include <QtWidgets/QToolButton>

class QMenu;

// The add control of the travel list: with the kind "all" a "New" menu of the five kinds the
// rights allow, with one kind a button for that kind. It only opens the matching editor.
class TravelAddMenu : public QToolButton {
    Q_OBJECT

public:
    explicit TravelAddMenu(QWidget *parent = nullptr);
    // Follows the model's kind and rights.
    void refresh();
    QMenu *newMenu() const { return m_menu; }
    // Fills the "New" menu with the kinds the rights allow (at every opening).
    void fill(QMenu *menu);

private:
    QMenu *m_menu;
};
