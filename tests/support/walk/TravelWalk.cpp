// The travel routes: the list of every kind (and of all, past bookings shown; and empty, in a
// tour with nothing booked), one booking of each kind, a hotel night, and every editor (new and
// existing, each kind of ground trip).

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "travel/TravelModel.h"

namespace walk {

namespace {

// The model is shared by all the routes here, so what one sets on it can still hold when the next
// begins.
TravelModel &travel()
{
    return TravelModel::shared();
}

// Built at the first call and handed out by reference from then on. The names become the details
// of the stops and the order is the order of the visits.
const QList<std::pair<QString, NavItem>> &kindItems()
{
    static const QList<std::pair<QString, NavItem>> items = {
        {QStringLiteral("flights"), NavItem::flights}, {QStringLiteral("trains"), NavItem::trains},
        {QStringLiteral("drives"), NavItem::drives},   {QStringLiteral("transfers"), NavItem::transfers},
        {QStringLiteral("hotels"), NavItem::hotels},
    };
    return items;
}

} // namespace

void addTravelRoutes()
{
    add(QStringLiteral("travel"), QStringLiteral("list"), [](Context &ctx) {
        for (const auto &[name, item] : kindItems()) {
            ctx.go(item);
            ctx.look(name);
            ctx.lookAtButtonMenus(name);
        }
    });

    add(QStringLiteral("travel"), QStringLiteral("list of all with past bookings"), [](Context &ctx) {
        ctx.go(NavItem::flights);
        // The navigation item is only the way in; the kind is widened after it, so that the list
        // holds more than flights.
        travel().setKind(TravelKind::all);
        travel().setShowPast(true);
        ctx.look();
        // Put back because the model outlives the route: later lists would otherwise show past
        // bookings too.
        travel().setShowPast(false);
    });

    add(QStringLiteral("travel"), QStringLiteral("booking"), [](Context &ctx) {
        ctx.go(NavItem::flights);
        if (!travel().kindFlights().isEmpty()) {
            // A selection is a letter for the sort of record, a colon and its id, or its date for
            // a night: a flight with the id 12 is "f:12". Ground trips take "t:", hotels "h:" and
            // nights "n:".
            travel().setSelection(QStringLiteral("f:") + travel().kindFlights().first().id);
            ctx.look(QStringLiteral("flight"));
        } else {
            ctx.unreachable(QStringLiteral("a flight"));
        }
        for (const auto &[name, item] : kindItems()) {
            // Flights are done above and hotels follow below, which leaves trains, drives and
            // transfers, all read from the same list of ground trips.
            if (item == NavItem::flights || item == NavItem::hotels)
                continue;
            ctx.go(item);
            // Read after go(), which has settled on this kind. A kind without a booking is skipped
            // and leaves no finding.
            if (travel().kindTransfers().isEmpty())
                continue;
            travel().setSelection(QStringLiteral("t:") + travel().kindTransfers().first().id);
            ctx.look(name);
        }
        // The hotels kind lists the nights; a hotel opens from its night, as a booking of its own.
        ctx.go(NavItem::hotels);
        if (!travel().hotels().isEmpty()) {
            travel().setSelection(QStringLiteral("h:") + travel().hotels().first().id);
            ctx.look(QStringLiteral("hotel"));
        } else {
            ctx.unreachable(QStringLiteral("a hotel"));
        }
    });

    add(QStringLiteral("travel"), QStringLiteral("hotel night"), [](Context &ctx) {
        ctx.go(NavItem::hotels);
        ctx.settle();
        // Two things can be absent, the nights record and the list inside it. The fallback to an
        // empty list folds the second into the emptiness test, so the dereference below has a
        // list.
        if (!travel().nights() || travel().nights()->nights.value_or(QList<TravelNight>()).isEmpty()) {
            ctx.unreachable(QStringLiteral("the hotel nights"));
            return;
        }
        // A night with hotels and one without, where the tour has both.
        const QList<TravelNight> nights = *travel().nights()->nights;
        const auto booked = std::find_if(nights.cbegin(), nights.cend(), [](const TravelNight &n) { return !n.hotelList().isEmpty(); });
        const auto open = std::find_if(nights.cbegin(), nights.cend(), [](const TravelNight &n) { return n.hotelList().isEmpty(); });
        // Either sort of night may be lacking, which find_if tells by returning the end; that look
        // is then left out.
        if (booked != nights.cend()) {
            travel().setSelection(QStringLiteral("n:") + booked->date);
            ctx.look(QStringLiteral("with a hotel"));
        }
        if (open != nights.cend()) {
            travel().setSelection(QStringLiteral("n:") + open->date);
            ctx.look(QStringLiteral("without a hotel"));
        }
    });

    add(QStringLiteral("travel"), QStringLiteral("editor"), [](Context &ctx) {
        ctx.go(NavItem::flights);
        ctx.lookAtSheet(QStringLiteral("new flight"), [] { travel().setEditor(TravelEditor::forFlight(std::nullopt)); });
        if (!travel().flights().isEmpty()) {
            // The opening function refers to this copy, not to an element of the model's list.
            const TravelFlight flight = travel().flights().first();
            ctx.lookAtSheet(QStringLiteral("flight"), [&] { travel().setEditor(TravelEditor::forFlight(flight)); });
        }
        for (const QString &mode : {QStringLiteral("transfer"), QStringLiteral("drive"), QStringLiteral("train")}) {
            // The function holds `mode` by reference, which is enough because lookAtSheet() calls
            // it before it returns. The stops are named "new transfer", "new drive" and "new
            // train".
            ctx.lookAtSheet(QStringLiteral("new ") + mode,
                            [&] { travel().setEditor(TravelEditor::forTransfer(std::nullopt, mode)); });
        }
        if (!travel().transfers().isEmpty()) {
            const TravelTransfer trip = travel().transfers().first();
            ctx.lookAtSheet(QStringLiteral("ground trip"), [&] {
                // A trip without a mode of its own is opened as a transfer.
                travel().setEditor(TravelEditor::forTransfer(trip, trip.mode.value_or(QStringLiteral("transfer"))));
            });
        }
        ctx.go(NavItem::hotels);
        ctx.lookAtSheet(QStringLiteral("new hotel"), [] { travel().setEditor(TravelEditor::forHotel(std::nullopt)); });
        if (!travel().hotels().isEmpty()) {
            // One copy serves both the hotel's editor and that of its rooms.
            const TravelHotel hotel = travel().hotels().first();
            ctx.lookAtSheet(QStringLiteral("hotel"), [&] { travel().setEditor(TravelEditor::forHotel(hotel)); });
            ctx.lookAtSheet(QStringLiteral("rooms"), [&] { travel().setEditor(TravelEditor::forRooms(hotel)); });
        }
    });

    // A tour with no travel booked yet: the empty list and its "New" menu.
    add(QStringLiteral("travel"), QStringLiteral("empty"), [](Context &ctx) {
        // Leaves this tour selected at the end. The next signed-in route begins with openTour() in
        // runRoute(), so no step back is needed here.
        ctx.openTour(QStringLiteral("summer-festivals"));
        ctx.go(NavItem::flights);
        // Going to the flights narrows the list to one kind; widened again, the empty list stands
        // for every kind.
        travel().setKind(TravelKind::all);
        ctx.settle();
        ctx.look();
        ctx.lookAtButtonMenus();
    });
}

} // namespace walk
