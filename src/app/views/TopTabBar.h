#pragma once

#include "app/NavPosition.h"

#include <QtWidgets/QScrollArea>

class AppStore;
class QHBoxLayout;
class TopTab;

// The row of top tabs of the open tour, one per visible tab; the tab of the current position
// is drawn active with an accent underline. It follows the store and the section models, so
// the active tab moves with their selections.
class TopTabBar : public QScrollArea {
    Q_OBJECT

public:
    explicit TopTabBar(AppStore &store, QWidget *parent = nullptr);

    QList<TopTab *> tabs() const { return m_tabs; }
    TopTab *tab(NavTab tab) const;

    // The symbol of a tab.
    static QString symbol(NavTab tab);

signals:
    // The tabs were made anew (another set of tabs shows).
    void rebuilt();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void applyLook();

    AppStore &m_store;
    QWidget *m_strip;
    QHBoxLayout *m_row;
    QList<TopTab *> m_tabs;
};
