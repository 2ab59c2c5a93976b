/*
 * Adds a separator and an action to a menu and shows both only while a user is signed in whose
 * loaded flags say superadmin. Changes of the user or the flags lead to refresh(), which applies
 * isOffered() to both items.
 */
#include "admin/AdminCommands.h"

#include "account/AccountModel.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/ShellListeners.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

// The menu is the parent, so this object and its connections end with it.
AdminCommands::AdminCommands(AppStore &store, QMenu *menu, const QKeySequence &shortcut,
                             std::function<void()> openPlatform)
    : QObject(menu), m_store(store)
{
    m_separator = menu->addSeparator();
    m_platform = menu->addAction(L10n::t("Platform (Superadmin)…"));
    m_platform->setObjectName(QStringLiteral("platform"));
    m_platform->setShortcut(shortcut);
    // Checked again at this moment, so triggering the action while it is hidden opens nothing.
    connect(m_platform, &QAction::triggered, this, [this, openPlatform] {
        if (isOffered())
            openPlatform();
    });
    // The flags follow the signed-in user from now on; drawing the menu attaches again (a
    // no-op after the first time).
    AccountModel::shared().attach(store);
    connect(menu, &QMenu::aboutToShow, this, [this] { AccountModel::shared().attach(m_store); });
    ShellListeners::connect(&AccountModel::shared(), &AccountModel::changed, this, &AdminCommands::refresh);
    connect(&store, &AppStore::userChanged, this, &AdminCommands::refresh);
    refresh();
}

bool AdminCommands::isOffered() const
{
    const auto &flags = AccountModel::shared().flags();
    // Flags that have not arrived yet count as no, so the command appears only once they confirm
    // it.
    return m_store.user() && flags && flags->superadmin;
}

void AdminCommands::refresh()
{
    const bool offered = isOffered();
    m_separator->setVisible(offered);
    m_platform->setVisible(offered);
}
