/*
 * Fills the menu with actions that pass on to the store, then keeps their enabled states in step
 * with it. The constructor builds the entries in display order, and the store's change signal runs
 * refresh() from then on. The menu is the parent of this object and of the actions, so they all
 * end together.
 */
#include "app/ToursCommands.h"

#include "app/ShellCommands.h"
#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/L10n.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

ToursCommands::ToursCommands(AppStore &store, QMenu *menu) : QObject(menu), m_store(store)
{
    m_today = menu->addAction(L10n::t("Go to today"));
    m_today->setShortcut(Shortcuts::goToToday());
    connect(m_today, &QAction::triggered, this, [this] {
        // Checked again at the trigger, independently of the enabled state that refresh() last
        // set.
        if (m_store.user())
            m_store.goToToday();
    });
    m_refresh = menu->addAction(L10n::t("Refresh"));
    m_refresh->setShortcuts(Shortcuts::refreshKeys());
    connect(m_refresh, &QAction::triggered, this, [this] { m_store.refresh(false); });
    menu->addSeparator();
    m_daySheet = menu->addAction(L10n::t("Day sheet PDF"));
    m_daySheet->setShortcut(Shortcuts::daySheetPdf());
    connect(m_daySheet, &QAction::triggered, this, [this] {
        if (m_store.selectedDate())
            m_store.openDaySheet();
    });
    m_browser = menu->addAction(L10n::t("Open in browser"));
    m_browser->setShortcut(Shortcuts::openInBrowser());
    connect(m_browser, &QAction::triggered, this, [this] {
        if (m_store.user())
            m_store.openInBrowser();
    });
    menu->addSeparator();
    m_newTour = menu->addAction(L10n::t("New tour"));
    m_newTour->setShortcut(Shortcuts::newTour());
    connect(m_newTour, &QAction::triggered, this, [this] {
        if (m_store.user())
            m_store.setShowNewTour(true);
    });
    // Called after the fixed entries, so that what it appends stands below them.
    ShellCommands::addToursMenuEnd(store, menu);

    connect(&store, &AppStore::changed, this, &ToursCommands::refresh);
    // Sets the first states, without waiting for the store's next change.
    refresh();
}

void ToursCommands::refresh()
{
    const bool signedIn = m_store.user().has_value();
    m_today->setEnabled(signedIn);
    m_refresh->setEnabled(signedIn);
    // Follows the selected day rather than the sign-in, matching the condition in its handler.
    m_daySheet->setEnabled(m_store.selectedDate().has_value());
    m_browser->setEnabled(signedIn);
    m_newTour->setEnabled(signedIn);
}
