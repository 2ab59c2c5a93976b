#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "core/AppStore.h"

// The inbox poller: the count of unread inbox items that the toolbar, the inbox list and the
// tray icon show. The root view starts it for the signed-in user; the inbox model hands it
// the counts its own requests return.
class CommsNotifier : public QObject {
    Q_OBJECT

public:
    static CommsNotifier &shared();

    int unread() const { return m_unread; }
    void setUnread(int count);

    // Binds the poller to the application state and polls the inbox. Called again for the
    // same state while running, it only polls once more.
    void start(AppStore &store);
    bool isRunning() const { return m_store != nullptr; }
    AppStore *store() const { return m_store; }

signals:
    void changed();

private:
    CommsNotifier() = default;
    // One poll of the inbox count; the request itself arrives with the inbox.
    void poll();

    int m_unread = 0;
    QPointer<AppStore> m_store;
};
