#pragma once

#include "app/NavPosition.h"
#include "app/views/HoverButton.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QLabel;
class RBSymbolView;

// One item in a tab's menu: its symbol, title and, for a web page, an arrow.
class TabMenuRow : public HoverButton {
    Q_OBJECT

public:
    TabMenuRow(NavItem item, bool selected, QWidget *parent = nullptr);

    NavItem item() const { return m_item; }
    bool isSelected() const { return m_selected; }

protected:
    void paintBackground(QPainter &painter) override;

private:
    void applyLook();

    NavItem m_item;
    bool m_selected;
    RBSymbolView *m_symbol;
    QLabel *m_title;
    RBSymbolView *m_web = nullptr;
};

// The menu of a top tab: one row per visible item; choosing a row closes the menu and opens
// the item.
class TabMenuList : public QWidget {
    Q_OBJECT

public:
    TabMenuList(AppStore &store, NavTab tab, const std::optional<NavPosition> &current, std::function<void()> close,
                QWidget *parent = nullptr);

    QList<TabMenuRow *> rows() const { return m_rows; }

private:
    QList<TabMenuRow *> m_rows;
};
