#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;
class SheetFrame;

// The writes of merch's sheets. The sheet may close while a write or the read after it is
// under way; what is left to do then reaches only the model.
namespace MerchSheetWrite {

// One write while the sheet is busy: the answer's bytes, or nothing once the failure shows in
// the sheet's error line (the sheet stays, busy no more).
QCoro::Task<std::optional<QByteArray>> send(AppStore &store, QPointer<SheetFrame> frame, QString path, QString method,
                                            std::optional<QJsonObject> body = std::nullopt);

// After a write: merch is read again under a new revision, and the sheet closes once the page
// behind it shows the change.
QCoro::Task<> reloadAndClose(AppStore &store, QPointer<SheetFrame> frame);

} // namespace MerchSheetWrite
