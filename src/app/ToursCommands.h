#pragma once

#include <QtCore/QObject>

class AppStore;
class QAction;
class QMenu;

// The "Tours" menu: go to today, refresh, the day sheet PDF, open in the browser, a new tour,
// and what the areas add at its end (ShellCommands). Enabled states follow the store.
class ToursCommands : public QObject {
    Q_OBJECT

public:
    ToursCommands(AppStore &store, QMenu *menu);

    QAction *goToTodayAction() const { return m_today; }
    QAction *refreshAction() const { return m_refresh; }
    QAction *daySheetAction() const { return m_daySheet; }
    QAction *openInBrowserAction() const { return m_browser; }
    QAction *newTourAction() const { return m_newTour; }

    void refresh();

private:
    AppStore &m_store;
    QAction *m_today;
    QAction *m_refresh;
    QAction *m_daySheet;
    QAction *m_browser;
    QAction *m_newTour;
};
