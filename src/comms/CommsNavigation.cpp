/*
 * Turns a notification's target into calls on the AppStore, and finds the window to raise. open()
 * hands its target to show(), which first deals with targets without a tour, then makes sure the
 * tour is known, and only then sets area, tour, section and date in that order. Where typed input
 * is pending, show() ends early and is run a second time from the callback with `asked` set.
 */
#include "comms/CommsNavigation.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "design/UnsavedWork.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

namespace CommsNavigation {

namespace {

std::optional<Tour> findTour(const AppStore &store, const QString &id)
{
    for (const Tour &tour : store.tours())
        if (tour.id == id)
            return tour;
    return std::nullopt;
}

QCoro::Task<bool> show(AppStore &store, CommsTarget target, bool asked);

} // namespace

QCoro::Task<bool> open(AppStore &store, std::optional<CommsTarget> target)
{
    if (!target)
        co_return false;
    co_return co_await show(store, *target, false);
}

namespace {

// `asked`: the user has already been asked about what typed input the tour change drops.
QCoro::Task<bool> show(AppStore &store, CommsTarget target, bool asked)
{
    // The store can be destroyed while a load is awaited or the question is open, so it is checked
    // through this pointer before each use that follows.
    QPointer<AppStore> alive = &store;
    if (!target.tourId) {
        const QString area = target.area.value_or(QString());
        if (area == u"inbox") {
            store.setAppArea(AppArea::inbox);
            co_return true;
        }
        if (area == u"profile" || area == u"settings") {
            // openWeb resolves against the configured server and opens only web addresses.
            if (target.path)
                store.openWeb(*target.path);
            co_return true;
        }
        co_return false;
    }

    const QString tourId = *target.tourId;
    // The tours are reloaded only when the id is missing from the list in memory, and the second
    // search decides.
    if (!findTour(store, tourId)) {
        co_await store.loadTours();
        if (!alive || !findTour(store, tourId))
            co_return false;
    }
    if (store.selectedTourID() != tourId && !asked && !UnsavedWork::pending().isEmpty()) {
        // Another tour would close the sheet or reset the page that holds the input: ask
        // first, and show the target only when the user lets it go.
        UnsavedWork::beforeSwitchingTour([alive, target] {
            if (alive)
                show(*alive, target, true);
        });
        // True here means taken care of: a false would make CommsNotifier::open() switch to the
        // inbox while the question is still open.
        co_return true;
    }
    store.setAppArea(std::nullopt);
    if (store.selectedTourID() != tourId) {
        store.setSelectedTourID(tourId);
        if (!store.access()) {
            co_await store.loadDays();
            if (!alive)
                co_return false;
        }
    }
    TourSection section = TourSection::days;
    if (target.section)
        section = TourSection::fromRawValue(*target.section).value_or(TourSection::days);
    // Visibility depends on the access, which is why the days are loaded above when it is not
    // there yet.
    if (!section.visible(store.access()))
        section = TourSection::days;
    store.setSection(section);

    static const QList<TourSection> dated{TourSection::days, TourSection::guests, TourSection::advance,
                                          TourSection::merch, TourSection::money};
    // Both end days of the tour count as inside. A date outside them is dropped, and the target
    // still counts as shown.
    if (target.date && dated.contains(section)) {
        if (const auto tour = store.selectedTour();
            tour && tour->startDate <= *target.date && *target.date <= tour->endDate)
            store.setSelectedDate(*target.date);
    }
    co_return true;
}

} // namespace

QString currentPath(const AppStore &store)
{
    const auto tour = store.selectedTourID();
    if (!tour)
        return QStringLiteral("/tours");
    QString path = QStringLiteral("/t/") + API::segment(*tour);
    if (store.selectedDate() && store.section() == TourSection::days)
        path += QStringLiteral("/day/") + API::segment(*store.selectedDate());
    return path;
}

void bringToFront()
{
    QWidget *chosen = nullptr;
    QWidget *hidden = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow *>(widget))
            continue;
        if (widget->isVisible()) {
            chosen = widget;
            break;
        }
        if (!hidden)
            hidden = widget;
    }
    if (!chosen)
        chosen = hidden;
    if (!chosen)
        return;
    // isVisible() is also true for a minimised window, and show() alone would leave it minimised.
    if (chosen->isMinimized())
        chosen->showNormal();
    else
        chosen->show();
    chosen->raise();
    chosen->activateWindow();
}

} // namespace CommsNavigation
