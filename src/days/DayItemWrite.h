#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;
class SheetFrame;

// The save and delete of an item of the day that has a path of its own (a schedule item, a
// note): a new item is posted to the selected day, an existing one put to or deleted at its
// path. Nothing is written while the sheet is busy, without a selected tour (and, for a save,
// day), or for an existing item that has not loaded or failed to.
namespace DayItemWrite {

struct Item {
    QString collection;        // "events", "notes"
    QString newRest;           // where a new one is posted under the day ("/notes")
    std::optional<QString> id; // none for a new item
    bool loaded = false;       // an existing item has loaded, and not failed to
};

QCoro::Task<> save(AppStore &store, SheetFrame *frame, Item item, bool canSave, QJsonObject body);
QCoro::Task<> remove(AppStore &store, SheetFrame *frame, Item item);

} // namespace DayItemWrite
