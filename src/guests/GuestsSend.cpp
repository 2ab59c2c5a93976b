/*
 * Awaits one write through the store and turns a thrown APIError or standard exception into text,
 * so callers just check failure.
 */
#include "guests/GuestsSend.h"

#include "core/APIError.h"
#include "core/AppStore.h"

QCoro::Task<GuestsSent> guestsSend(AppStore &store, QString path, QString method, QJsonObject body)
{
    GuestsSent sent;
    try {
        sent.answer = co_await store.send(path, method, body);
    } catch (const APIError &e) {
        sent.failure = e.message();
    } catch (const std::exception &e) {
        sent.failure = describeError(e);
    }
    co_return sent;
}
