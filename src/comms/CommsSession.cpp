/*
 * Ties the Comms singletons to the store's user: once userChanged finds no user, all of them are
 * emptied.
 */
#include "comms/CommsSession.h"

#include "comms/CommsChatModel.h"
#include "comms/CommsMenuModel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/CommsModel.h"
#include "comms/CommsNotifier.h"
#include "core/AppStore.h"

namespace CommsSession {

void bind(AppStore &store)
{
    QPointer<AppStore> bound = &store;
    QObject::connect(&store, &AppStore::userChanged, &CommsNotifier::shared(), [bound] {
        if (bound && !bound->user())
            resetAll();
    });
}

void resetAll()
{
    // The poller goes first: its new generation makes a poll under way end without publishing a
    // count.
    CommsNotifier::shared().stop();
    CommsModel::shared().reset();
    CommsMessagesModel::shared().reset();
    CommsChatModel::shared().reset();
    CommsMenuModel::shared().reset();
}

} // namespace CommsSession
