#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;
class SheetFrame;

// The one write of the editors of the books: busy while it runs; on success the books reload
// and the sheet closes, on failure the message shows in the sheet's error line. The answer
// reaches the model even when the sheet has gone meanwhile.
QCoro::Task<> adminBooksWrite(SheetFrame *frame, AppStore &store, QString path, QString method,
                              std::optional<QJsonObject> body, bool clearError);
