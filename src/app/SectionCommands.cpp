/*
 * Fills a menu once in the constructor and afterwards only adjusts the same actions. One action is
 * added per entry of NavTab::allCases(), hidden tabs included, so an index into m_tabs is also an
 * index into that list; tabAction and refresh both rely on this. refresh runs at the end of
 * construction, when every action exists, and again on each AppStore::changed.
 */
#include "app/SectionCommands.h"

#include "app/AppWindows.h"
#include "app/Shortcuts.h"
#include "app/StoreNavigation.h"
#include "core/AppStore.h"
#include "core/L10n.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

SectionCommands::SectionCommands(AppStore &store, QMenu *menu) : QObject(menu), m_store(store), m_menu(menu)
{
    m_switchTour = menu->addAction(L10n::t("Switch tour…"));
    m_switchTour->setShortcut(Shortcuts::switchTour());
    connect(m_switchTour, &QAction::triggered, this, [this] { m_store.setShowTourSwitcher(true); });
    menu->addSeparator();

    // A QPointer turns null when the store is destroyed, so a tab command triggered after that
    // does nothing.
    QPointer<AppStore> guard = &store;
    for (const NavTab tab : NavTab::allCases()) {
        QAction *action = menu->addAction(tab.title());
        action->setObjectName(QStringLiteral("go-") + tab.rawValue());
        // User and tour are checked again here, since the enabled state is only as recent as the
        // last refresh.
        connect(action, &QAction::triggered, this, [guard, tab] {
            if (guard && guard->user() && guard->selectedTourID())
                tab.go(*guard);
        });
        m_tabs.append(action);
    }
    menu->addSeparator();

    m_inbox = menu->addAction(L10n::t("Inbox"));
    m_inbox->setShortcut(Shortcuts::inbox());
    connect(m_inbox, &QAction::triggered, this, [this] { m_store.setAppArea(AppArea::inbox); });
    m_company = menu->addAction(L10n::t("Company settings"));
    connect(m_company, &QAction::triggered, this, [this] { m_store.setAppArea(AppArea::company); });
    m_profile = menu->addAction(L10n::t("My profile"));
    connect(m_profile, &QAction::triggered, this, [] { AppWindows::shared().showSettings(); });

    connect(&store, &AppStore::changed, this, &SectionCommands::refresh);
    refresh();
}

QAction *SectionCommands::tabAction(NavTab tab) const
{
    // A tab missing from allCases() has index -1, for which QList::value returns a null pointer.
    return m_tabs.value(NavTab::allCases().indexOf(tab));
}

QList<QAction *> SectionCommands::visibleTabActions() const
{
    QList<QAction *> out;
    for (QAction *action : m_tabs) {
        if (action->isVisible())
            out.append(action);
    }
    return out;
}

void SectionCommands::refresh()
{
    const bool signedIn = m_store.user().has_value();
    const bool tourOpen = signedIn && m_store.selectedTourID().has_value();
    m_switchTour->setEnabled(signedIn);
    m_inbox->setEnabled(signedIn);
    m_company->setEnabled(signedIn);
    m_profile->setEnabled(signedIn);

    // The digit belongs to the position among the visible tabs, not to the tab.
    const QList<NavTab> visible = StoreNavigation::visibleTabs(m_store);
    const QList<NavTab> &all = NavTab::allCases();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QAction *action = m_tabs.at(i);
        // The position is -1 for a tab that is not visible: its action is hidden and loses its
        // digit, which another tab may now hold. With only the first and third tabs visible, they
        // get positions 0 and 1, hence Ctrl+1 and Ctrl+2.
        const qsizetype position = visible.indexOf(all.at(i));
        action->setVisible(position >= 0);
        action->setText(all.at(i).title());
        action->setShortcut(position >= 0 ? Shortcuts::tab(int(position)) : QKeySequence());
        action->setEnabled(tourOpen);
    }
}
