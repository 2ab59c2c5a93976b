#pragma once

#include "app/NavPosition.h"

#include <QtWidgets/QScrollArea>

class AppStore;
class QHBoxLayout;
class QMenu;
class QToolButton;
class TopTab;

// The row of top tabs of the open tour, one per visible tab; the tab of the current position
// is drawn active with an accent underline. It follows the store and the section models, so
// the active tab moves with their selections. Tabs that do not fit the window's width go into a
// menu behind a button at the bar's end (the active tab always stays in the row).
class TopTabBar : public QScrollArea {
    Q_OBJECT

public:
    explicit TopTabBar(AppStore &store, QWidget *parent = nullptr);

    QList<TopTab *> tabs() const { return m_tabs; }
    TopTab *tab(NavTab tab) const;
    // The button of the tabs that do not fit (hidden while every tab fits).
    QToolButton *overflowButton() const { return m_more; }
    // The tabs in that button's menu, in order.
    QList<NavTab> overflowTabs() const;

    // The symbol of a tab.
    static QString symbol(NavTab tab);

signals:
    // The tabs were made anew (another set of tabs shows).
    void rebuilt();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void applyLook();
    // Shows the tabs that fit the bar's width, the rest behind the overflow button.
    void fit();
    void fillOverflowMenu();

    AppStore &m_store;
    QWidget *m_strip;
    QHBoxLayout *m_row;
    QList<TopTab *> m_tabs;
    QToolButton *m_more;
    QMenu *m_moreMenu;
};
