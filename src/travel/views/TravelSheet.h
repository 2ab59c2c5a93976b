#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

class AppStore;
class QDialog;
class SheetFrame;

// What travel's editor sheets share beyond the one sheet frame.
namespace TravelSheet {

// The frame of a travel editor: a large sheet with "Cancel" and "Save", the editor's sections
// added with addSection(). "Cancel" stays enabled while a save runs: closing lets the save
// finish, and its answer then reaches only the travel model.
SheetFrame *frame(QDialog *sheet, const QString &title, std::function<void()> onSave);

// The one save of a travel editor: busy while it runs; a failure shows on the error line (in
// travel's words) and leaves the sheet open; on success the travel model reloads and selects
// what `select` names in the answer, whether or not the sheet is still there, and the sheet
// closes. Safe when the sheet goes away meanwhile; not sent while the frame is busy.
using Selection = std::function<std::optional<QString>(const QByteArray &answer)>;
void save(SheetFrame *frame, AppStore &store, const QString &path, const QString &method, const QJsonObject &body,
          Selection select);

} // namespace TravelSheet
