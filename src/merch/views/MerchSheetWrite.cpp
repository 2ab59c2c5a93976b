/*
 * Carries a sheet's write from the busy mark to the closing: send() lifts the mark only on
 * failure, so after a success the caller must go on to reloadAndClose(), which lifts it once the
 * model has loaded.
 */
#include "merch/views/MerchSheetWrite.h"

#include "core/AppStore.h"
#include "design/SheetFrame.h"
#include "merch/MerchModel.h"

QCoro::Task<std::optional<QByteArray>> MerchSheetWrite::send(AppStore &store, QPointer<SheetFrame> frame, QString path,
                                                             QString method, std::optional<QJsonObject> body)
{
    frame->setBusy(true);
    const AppStore::Written<QByteArray> sent = co_await store.write<QByteArray>(path, method, body);
    if (!sent.error)
        co_return sent.value;
    // The pointer turns null when the sheet is destroyed during the write; the error then has
    // nowhere to show and is dropped.
    if (frame) {
        frame->setError(sent.error);
        frame->setBusy(false);
    }
    co_return std::nullopt;
}

QCoro::Task<> MerchSheetWrite::reloadAndClose(AppStore &store, QPointer<SheetFrame> frame)
{
    MerchModel &model = MerchModel::shared();
    // The new revision comes before the load, so that views keyed on the revision see their data
    // as outdated.
    model.bumpRevision();
    co_await model.load(store);
    if (!frame)
        co_return;
    frame->setBusy(false);
    frame->dismiss();
}
