#pragma once

#include "app/NavTab.h"

#include <QtCore/QObject>

class AppStore;
class QAction;
class QMenu;

// The "Go" menu: the tour switcher, one command per visible top tab of the open tour
// (Ctrl+1 … Ctrl+9 by position among the visible tabs, none from the tenth on), the inbox,
// the company settings and the user's profile. Titles, shortcuts and enabled states follow
// the store at once; a change of rights renumbers the tab commands.
class SectionCommands : public QObject {
    Q_OBJECT

public:
    SectionCommands(AppStore &store, QMenu *menu);

    QAction *switchTourAction() const { return m_switchTour; }
    QAction *inboxAction() const { return m_inbox; }
    QAction *companyAction() const { return m_company; }
    QAction *profileAction() const { return m_profile; }
    // The command of a tab (hidden while the tab is not visible).
    QAction *tabAction(NavTab tab) const;
    // The visible tab commands in menu order.
    QList<QAction *> visibleTabActions() const;

    void refresh();

private:
    AppStore &m_store;
    QMenu *m_menu;
    QAction *m_switchTour;
    QList<QAction *> m_tabs; // one per NavTab, in NavTab order
    QAction *m_inbox;
    QAction *m_company;
    QAction *m_profile;
};
