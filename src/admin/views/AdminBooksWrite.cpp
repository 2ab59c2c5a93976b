/*
 * Sends one change to the books as a coroutine, then reloads the finance record through the shared
 * model, holding the sheet weakly because it may be deleted during either wait.
 */
#include "admin/views/AdminBooksWrite.h"

#include "admin/AdminModel.h"
#include "core/AppStore.h"
#include "days/SheetFrame.h"

#include <QtCore/QPointer>

QCoro::Task<> adminBooksWrite(SheetFrame *frame, AppStore &store, QString path, QString method,
                              std::optional<QJsonObject> body, bool clearError)
{
    QPointer<SheetFrame> self = frame;
    AppStore *at = &store;
    frame->setBusy(true);
    if (clearError)
        frame->setError(std::nullopt);
    try {
        co_await at->send(path, method, body);
    } catch (const std::exception &e) {
        if (self) {
            self->setError(describeError(e));
            self->setBusy(false);
        }
        co_return;
    }
    // Runs before the sheet is tested, so the model is refreshed even without it.
    co_await AdminModel::shared().loadFinance(*at);
    if (!self)
        co_return;
    self->setBusy(false);
    self->dismiss();
}
