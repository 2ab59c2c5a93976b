#include "comms/CommsNotifier.h"

#include "core/AppStore.h"

CommsNotifier &CommsNotifier::shared()
{
    static CommsNotifier *notifier = new CommsNotifier; // lives for the whole run
    return *notifier;
}

void CommsNotifier::setUnread(int count)
{
    m_unread = std::max(0, count);
    emit changed();
}

void CommsNotifier::start(AppStore &store)
{
    if (m_store != &store) {
        m_store = &store;
        // A signed-out user's count must not stay on screen for the next one.
        connect(&store, &AppStore::userChanged, this, [this] {
            if (m_store && !m_store->user() && m_unread != 0)
                setUnread(0);
        });
    }
    poll();
}

void CommsNotifier::poll()
{
}
