/*
 * Checks whether an item of the day may be written, works out its path and method, and leaves the
 * request to the sheet's frame.
 */
#include "days/DayItemWrite.h"

#include "core/AppStore.h"
#include "core/DayEditPaths.h"
#include "design/SheetFrame.h"

namespace DayItemWrite {

QCoro::Task<> save(AppStore &store, SheetFrame *frame, Item item, bool canSave, QJsonObject body)
{
    if (!store.selectedTourID() || !store.selectedDate() || frame->isBusy() || !canSave)
        co_return;
    // A new item has no id and passes whatever `loaded` says.
    if (item.id && !item.loaded)
        co_return;
    const QString tour = *store.selectedTourID();
    const QString path = item.id ? DayEditPaths::item(tour, item.collection, *item.id)
                                 : DayEditPaths::day(tour, *store.selectedDate(), item.newRest);
    const QString method = item.id ? QStringLiteral("PUT") : QStringLiteral("POST");
    co_await frame->write(store, path, method, body);
}

QCoro::Task<> remove(AppStore &store, SheetFrame *frame, Item item)
{
    // No selected date is needed, unlike in save: tour, collection and id make up the path.
    if (!store.selectedTourID() || !item.id || !item.loaded || frame->isBusy())
        co_return;
    const QString path = DayEditPaths::item(*store.selectedTourID(), item.collection, *item.id);
    co_await frame->write(store, path, QStringLiteral("DELETE"), std::nullopt);
}

} // namespace DayItemWrite
