#pragma once

#include "app/NavPosition.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
#include "design/Popover.h"
class QAbstractButton;
class QLabel;
class RBSymbolView;
class TabMenuList;

// One top tab: its symbol and title (opening the tab) and, when the tab has two or more
// visible items, a chevron that opens the tab's item menu.
class TopTab : public QWidget {
    Q_OBJECT

public:
    TopTab(AppStore &store, NavTab tab, QWidget *parent = nullptr);

    NavTab navTab() const { return m_tab; }
    void setState(bool active, const std::optional<NavPosition> &current);
    bool isActive() const { return m_active; }
    bool hasMenuButton() const;

    QAbstractButton *tabButton() const { return m_button; }
    QAbstractButton *menuButton() const { return m_menuButton; }
    // The item menu while it is open.
    TabMenuList *menu() const;
    void openMenu();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    void closeMenu();

    AppStore &m_store;
    NavTab m_tab;
    bool m_active = false;
    bool m_hover = false;
    bool m_stateSet = false;
    std::optional<NavPosition> m_current;
    QAbstractButton *m_button;
    RBSymbolView *m_symbol;
    QLabel *m_title;
    QAbstractButton *m_menuButton;
    RBSymbolView *m_chevron;
    QPointer<Popover> m_popover;
};
