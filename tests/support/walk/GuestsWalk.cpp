// The guest list's routes: the list of shows, a past, today's and a coming show's guest list and
// one without guests, every filter, a search without a match, the ticket limits, the door
// check-in, and the guest list's sheets.

#include "support/walk/Walk.h"

#include "core/DayFormat.h"
#include "guests/GuestsModel.h"

namespace walk {

namespace {

GuestsModel &guests()
{
    return GuestsModel::shared();
}

QString dayFrom(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Opens a show's guest list; false when the list did not come.
bool openShow(Context &ctx, int offset)
{
    const QString date = dayFrom(offset);
    // Selecting only asks for the list. The wait compares the date, because the detail of the show
    // opened before may still be there and would pass a plain test for a value.
    guests().setSelection(GuestsSelection::day(date));
    if (!ctx.waitFor([&] { return guests().detail() && guests().detail()->date == date; })) {
        ctx.unreachable(QStringLiteral("the guest list of ") + date);
        return false;
    }
    ctx.settle();
    return true;
}

// Opens the section and waits for the shared model to load. It gives no result; routes that need a
// certain show rely on what openShow returns after it.
void openGuests(Context &ctx)
{
    ctx.openSection(TourSection::guests);
    if (!ctx.waitFor([] { return guests().loaded(); }))
        ctx.unreachable(QStringLiteral("the guest list"));
}

} // namespace

void addGuestsRoutes()
{
    add(QStringLiteral("guests"), QStringLiteral("show"), [](Context &ctx) {
        openGuests(ctx);
        ctx.look(QStringLiteral("as it opens"));
        // The offsets count from today, so the labels are right only while the data has a show
        // with guests two days ago and one without guests five days ago.
        const QList<std::pair<QString, int>> shows = {
            {QStringLiteral("past, with guests"), -2},
            {QStringLiteral("past, without guests"), -5},
            {QStringLiteral("today"), 0},
            {QStringLiteral("coming"), 5},
        };
        for (const auto &[name, offset] : shows) {
            // A show that does not open has already been reported by openShow; the others are
            // still looked at.
            if (openShow(ctx, offset))
                ctx.look(name);
        }
    });

    add(QStringLiteral("guests"), QStringLiteral("filter"), [](Context &ctx) {
        openGuests(ctx);
        if (!openShow(ctx, 0))
            return;
        // Walks all the cases of the enum, so a new filter is included without a change here.
        for (const GuestsFilter filter : GuestsFilter::allCases()) {
            guests().setFilter(filter);
            ctx.look(filter.rawValue());
        }
        // Back to all the guests before the search, so the empty list in the next look comes from
        // the search alone and not from the last filter.
        guests().setFilter(GuestsFilter::all);
        guests().setSearch(QStringLiteral("zzqx"));
        ctx.look(QStringLiteral("a search without a match"));
        guests().setSearch(QString());
    });

    add(QStringLiteral("guests"), QStringLiteral("limits"), [](Context &ctx) {
        openGuests(ctx);
        // The limits are a selection like a day's, but hold no date, so openShow and its wait are
        // not used here.
        guests().setSelection(GuestsSelection::limits());
        ctx.look();
    });

    add(QStringLiteral("guests"), QStringLiteral("door check-in"), [](Context &ctx) {
        openGuests(ctx);
        if (!openShow(ctx, 0))
            return;
        // The check-in is a mode of the shared model on top of the open show, which is why a show
        // is opened first. Left on, it would still be there for the next route.
        guests().setCheckInMode(true);
        ctx.look();
        // The check-in has a search text apart from the one in the filter route. Each is emptied
        // by the route that set it.
        guests().setCheckSearch(QStringLiteral("zzqx"));
        ctx.look(QStringLiteral("a search without a match"));
        guests().setCheckSearch(QString());
        guests().setCheckInMode(false);
        ctx.settle();
    });

    add(QStringLiteral("guests"), QStringLiteral("sheet"), [](Context &ctx) {
        openGuests(ctx);
        if (!openShow(ctx, 0))
            return;
        ctx.lookAtSheet(QStringLiteral("add"), [] { guests().setSheet(GuestsSheet::add()); });
        // openShow returned true, so there was a detail to read. A show without guests skips only
        // the edit sheet; the settings sheet still follows.
        if (!guests().detail()->rows.isEmpty()) {
            // A copy of the row, so the sheet is not tied to a list that may be loaded again.
            const GuestsRow row = guests().detail()->rows.first();
            ctx.lookAtSheet(QStringLiteral("edit"), [&] { guests().setSheet(GuestsSheet::edit(row)); });
        }
        ctx.lookAtSheet(QStringLiteral("settings"), [] { guests().setSheet(GuestsSheet::settings()); });
    });
}

} // namespace walk
