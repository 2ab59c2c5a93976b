#pragma once

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

#include <functional>

class AppStore;
class QAction;
class QMenu;

// The platform console's command at the end of the "Tours" menu: for operators of the
// service (the account flag superadmin) a divider and "Platform (Superadmin)…", which opens
// the platform window; for everyone else nothing. It attaches the account model to the store,
// so the flags follow the signed-in user.
class AdminCommands : public QObject {
    Q_OBJECT

public:
    AdminCommands(AppStore &store, QMenu *menu, const QKeySequence &shortcut, std::function<void()> openPlatform);

    QAction *platformAction() const { return m_platform; }
    // Whether the command is offered now.
    bool isOffered() const;

private:
    void refresh();

    AppStore &m_store;
    QAction *m_separator;
    QAction *m_platform;
};
