#pragma once

#include "core/AppStore.h"
#include "travel/TravelModel.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QDialog;
class QPushButton;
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

// The save of an editor's draft (its savePath(), saveMethod() and selectionAfterSave()) with the
// body it sends; nothing without a tour.
template <class Draft>
void save(SheetFrame *frame, AppStore &store, const Draft &draft, const QJsonObject &body)
{
    const std::optional<QString> base = TravelModel::base(store);
    if (!base)
        return;
    save(frame, store, draft.savePath(*base), draft.saveMethod(), body,
         [draft](const QByteArray &answer) { return draft.selectionAfterSave(answer); });
}

// The one search of a travel editor (a place, a detail, a timetable, a flight number): its answer,
// or nothing when it failed, goes into the sheet's draft through `apply` only while the sheet is
// still open, and the sheet then shows it.
template <class Answer, class Sheet, class Apply>
QCoro::Task<> search(QPointer<Sheet> sheet, AppStore *store, QString path, Apply apply)
{
    const std::optional<Answer> reply = co_await store->fetch<Answer>(path);
    if (!sheet)
        co_return; // the sheet closed meanwhile: nothing to fill
    apply(sheet->draft(), reply);
    sheet->rebuild();
}

// The button that starts a search: it never answers Return for the sheet, so Return in a
// search field only searches.
QPushButton *searchButton(const QString &text);
// One found item (a hotel, a connection) as a left-aligned button whose text, the service's,
// shows as it came ("&" too); a click picks it.
QPushButton *hit(const QString &text, const QString &name, std::function<void()> pick);
// The note at the end of an editor.
QWidget *notes(const QString &text, std::function<void(const QString &)> write);

} // namespace TravelSheet
