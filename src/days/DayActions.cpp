/*
 * Carries out the day sheet's direct actions on the store's selected tour. The three changes build
 * an API path and share writeThenReload(), which sends the request and then runs the reload the
 * caller named. The PDF download, the settlement jump and the writes are coroutines that guard the
 * store with a QPointer, as it may be gone when they resume. The jumps switch the app's section,
 * with a hook or a shared model choosing the day.
 */
#include "days/DayActions.h"

#include "app/ShellHooks.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "guests/GuestsModel.h"
#include "money/MoneyModel.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

namespace {

QString tourPath(const QString &tour)
{
    return QStringLiteral("/api/v1/tours/") + API::segment(tour);
}

// One write started from the day's own controls (no sheet): a failure goes to the banner,
// a success reloads what the write changed.
QCoro::Task<> writeThenReload(AppStore &store, QString path, QString method, std::optional<QJsonObject> body,
                              QCoro::Task<> (AppStore::*reload)())
{
    QPointer<AppStore> self = &store;
    // The path and body are this coroutine's own copies, so they stay valid while the request is
    // under way.
    const std::optional<QString> error = co_await store.trySend(path, method, body);
    if (!self)
        co_return;
    if (error) {
        store.setBanner(*error);
        co_return;
    }
    // Reached only after a successful write: the caller passes loadDays for a visibility change
    // and loadDay for a deleted event or contact.
    co_await (store.*reload)();
}

} // namespace

namespace DayActions {

QCoro::Task<> setDayVisible(AppStore &store, QString date, bool visible)
{
    if (!store.selectedTourID())
        co_return;
    const QString path = tourPath(*store.selectedTourID()) + QStringLiteral("/days/") + API::segment(date)
        + QStringLiteral("/visible");
    QJsonObject body;
    body.insert(QStringLiteral("visible"), visible);
    co_await writeThenReload(store, path, QStringLiteral("POST"), body, &AppStore::loadDays);
}

QCoro::Task<> deleteEvent(AppStore &store, QString eventID)
{
    if (!store.selectedTourID())
        co_return;
    const QString path = tourPath(*store.selectedTourID()) + QStringLiteral("/events/") + API::segment(eventID);
    co_await writeThenReload(store, path, QStringLiteral("DELETE"), std::nullopt, &AppStore::loadDay);
}

QCoro::Task<> removeContact(AppStore &store, QString contactID)
{
    if (!store.selectedTourID() || !store.selectedDate())
        co_return;
    const QString path = tourPath(*store.selectedTourID()) + QStringLiteral("/days/")
        + API::segment(*store.selectedDate()) + QStringLiteral("/contacts/") + API::segment(contactID);
    co_await writeThenReload(store, path, QStringLiteral("DELETE"), std::nullopt, &AppStore::loadDay);
}

QString daySheetBaseName(const QString &tourName, const QString &date)
{
    QString base = QStringLiteral("Day Sheet ") + tourName + QLatin1Char(' ') + date;
    // A slash would read as a folder separator in the file name. A tour "A/B: C" on 2025-01-02
    // gives "Day Sheet A-B- C 2025-01-02".
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    base.replace(QLatin1Char(':'), QLatin1Char('-'));
    return base;
}

QCoro::Task<std::optional<QString>> downloadDaySheet(AppStore &store)
{
    // Tour and date are copied before the wait, so the path and the file name belong to the same
    // day even if the selection changes meanwhile.
    const std::optional<Tour> tour = store.selectedTour();
    if (!tour || !store.selectedDate())
        co_return std::nullopt;
    QPointer<AppStore> self = &store;
    const QString date = *store.selectedDate();
    const QString path = QStringLiteral("/t/") + API::segment(tour->id) + QStringLiteral("/day/") + API::segment(date)
        + QStringLiteral("/sheet.pdf");
    // A login page or an error page answered with 200 is not a day sheet; saving it as one
    // would leave a broken file that looks right.
    const auto notAPdf = [](const QString &file) -> std::optional<QString> {
        QFile written(file);
        // A PDF begins with these four bytes. A file that cannot be opened also falls through to
        // the error text.
        if (written.open(QIODevice::ReadOnly) && written.read(4).startsWith("%PDF"))
            return std::nullopt;
        return L10n::t("The day sheet could not be downloaded: the answer was not a PDF.");
    };
    const std::optional<QString> file = co_await store.downloadToDownloads(
        path, daySheetBaseName(tour->name, date) + QStringLiteral(".pdf"), {}, AppStore::Elsewhere::withoutToken, notAPdf);
    if (!self || !file)
        co_return std::nullopt;
    Desktop::showInFolder(*file);
    co_return file;
}

void openAdvance(AppStore &store, const QString &date)
{
    // A true result means the hook took over, so the section switch below is only the fallback.
    if (ShellHooks::run(ShellHooks::Hook::advanceDay, store, nullptr, date))
        return;
    store.setAppArea(std::nullopt);
    store.setSection(TourSection::advance);
}

void openSettlement(AppStore &store, const QString &date)
{
    // The money model finds that day's show in its overview and opens the money section.
    QPointer<AppStore> alive = &store;
    // The lambda captures nothing: pointer and date are parameters, which the coroutine keeps
    // after the temporary lambda is gone.
    [](QPointer<AppStore> store, QString date) -> QCoro::Task<> {
        if (store)
            co_await MoneyModel::shared().openSettlement(*store, date);
    }(alive, date);
}

void jump(AppStore &store, TourSection section, const QString &date)
{
    // The guest list opens on that show (the pending selection survives its first load).
    if (section == TourSection::guests)
        GuestsModel::shared().open(GuestsSelection::day(date));
    // Advancing has its own way in through the hook, so it returns before the plain section
    // switch; guests go on to that switch after their day is set.
    if (section == TourSection::advance) {
        openAdvance(store, date);
        return;
    }
    store.setAppArea(std::nullopt);
    store.setSection(section);
}

} // namespace DayActions
