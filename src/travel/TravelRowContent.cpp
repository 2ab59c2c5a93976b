/*
 * Works out the texts, symbols and pills of a row from a flight, ground trip, hotel stay or night.
 * Each overload of of fills a fresh TravelRowContent and keeps no state between calls. Hotels and
 * nights also need today's date, because their highlighting depends on it: they set whenDay only
 * when the row concerns today, while flights and trips store their own day and leave the
 * comparison to highlighted. Empty sub lines are mostly turned into no value, so a row can tell
 * that it has none.
 */
#include "travel/TravelRowContent.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "travel/TravelTime.h"

#include <QtCore/QStringList>

namespace {

QString joined(const QStringList &parts, const QString &separator)
{
    // Empty parts are dropped before joining, so no separator is left dangling: "A", "" and "B"
    // give "A · B".
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

QString shortDay(const QString &text)
{
    return TravelTime::shortDay(text);
}

} // namespace

TravelRowContent TravelRowContent::of(const TravelFlight &f)
{
    TravelRowContent row;
    row.icon = QStringLiteral("airplane");
    row.title = f.route ? *f.route : f.title();
    const QList<TravelLeg> legs = f.legList();
    // One cancelled leg is enough to mark the whole flight as cancelled.
    const bool cancelled = std::any_of(legs.begin(), legs.end(), [](const TravelLeg &leg) { return leg.status == QStringLiteral("cancelled"); });
    // Only the first leg's delay counts, and only when that leg has an estimated departure;
    // otherwise it is taken as 0.
    const qint64 delay = !legs.isEmpty() && legs.first().depEstTime ? legs.first().delayMin.value_or(0) : 0;
    // The row has room for one pill, so the order is the priority: cancelled, then delay, then the
    // viewer's own flight. A delay of 4 minutes on an own flight still shows "You", one of 5 shows
    // "+5 min".
    if (cancelled)
        row.pill = Pill{L10n::t("Cancelled"), RBTone::Danger};
    else if (delay >= 5)
        row.pill = Pill{QStringLiteral("+%1 min").arg(delay), RBTone::Warning};
    else if (f.mine.value_or(false))
        row.pill = Pill{L10n::t("You"), RBTone::Accent};
    row.dimmed = f.past.value_or(false);
    // The departure date goes first; the flight's day stands in only when there is none.
    row.whenDay = f.depDate ? f.depDate : f.day;
    row.whenText = TravelTime::dayTime(row.whenDay, TravelTime::range(f.depTime, f.arrTime));
    QStringList codes;
    for (const TravelLeg &leg : legs) {
        if (leg.code && !leg.code->isEmpty())
            codes.append(*leg.code);
    }
    // Two legs with codes A1 and B2 and the label "Crew" give "A1 / B2 · Crew".
    const QString sub = joined({codes.join(QStringLiteral(" / ")), f.label.value_or(QString())}, QStringLiteral(" · "));
    if (!sub.isEmpty())
        row.sub = sub;
    row.tooltip = row.title;
    return row;
}

TravelRowContent TravelRowContent::of(const TravelTransfer &x)
{
    TravelRowContent row;
    row.icon = x.icon();
    row.title = x.title();
    if (x.mine.value_or(false))
        row.pill = Pill{L10n::t("You"), RBTone::Accent};
    row.whenDay = x.day;
    QString when = TravelTime::range(x.depTime, x.arrTime);
    // An arrival on a later day is marked by the number of days, such as " +1"; zero or a missing
    // value adds nothing.
    if (x.arrPlus && *x.arrPlus >= 1)
        when += QStringLiteral(" +") + QString::number(*x.arrPlus);
    row.whenText = TravelTime::dayTime(x.day, when);
    QStringList route;
    if (x.fromLabel)
        route.append(*x.fromLabel);
    if (x.toLabel)
        route.append(*x.toLabel);
    // With only one of the two labels present the join returns it alone, without an arrow.
    const QString routeText = route.join(QStringLiteral(" → "));
    // Trains show the route alone; the other modes add distance and duration where they are known.
    const QString sub = x.modeOrTransfer() == QLatin1String("train")
        ? routeText
        : joined({routeText, x.distance.value_or(QString()), x.duration.value_or(QString())}, QStringLiteral(" · "));
    if (!sub.isEmpty())
        row.sub = sub;
    row.tooltip = row.title;
    return row;
}

TravelRowContent TravelRowContent::of(const TravelHotel &h, const QString &today)
{
    TravelRowContent row;
    row.icon = QStringLiteral("bed.double");
    row.title = h.name ? *h.name : L10n::t("Hotel");
    // An assigned place without a room number still marks the stay as the viewer's own, with "You"
    // in place of the room.
    if (h.myRoom)
        row.pill = Pill{h.myRoom->room ? L10n::t("Room") + QLatin1Char(' ') + *h.myRoom->room : L10n::t("You"), RBTone::Accent};
    // The check-out day is not a night of the stay: from the 3rd to the 5th, this holds on the 3rd
    // and 4th only. The dates are compared as text, which follows the calendar only if they are
    // written year first with padded months and days. A stay without a check-out never matches.
    const bool tonight = h.checkIn.value_or(QString()) <= today && today < h.checkOut.value_or(QString());
    if (tonight)
        row.whenDay = today;
    QStringList stay;
    if (h.checkIn)
        stay.append(shortDay(*h.checkIn));
    if (h.checkOut)
        stay.append(shortDay(*h.checkOut));
    row.whenText = stay.join(QStringLiteral(" – "));
    row.sub = h.city;
    row.tooltip = row.title;
    return row;
}

TravelRowContent TravelRowContent::of(const TravelNight &n, const QString &today)
{
    TravelRowContent row;
    const QString state = n.effectiveState();
    const QList<TravelNightHotel> hotels = n.hotelList();
    std::optional<Pill> roomPill;
    // The first hotel with a room for the viewer decides the pill; later ones are ignored.
    for (const TravelNightHotel &h : hotels) {
        if (h.myRoom) {
            roomPill = Pill{h.myRoom->room ? L10n::t("Room") + QLatin1Char(' ') + *h.myRoom->room : L10n::t("You"), RBTone::Accent};
            break;
        }
    }
    // The state picks symbol, pill and sub line. The room pill is used only for hotel nights and
    // for states not named here; bus, missing and last-day rows show their own pill even if a room
    // was found.
    if (state == QLatin1String("hotel")) {
        row.icon = QStringLiteral("bed.double");
        row.pill = roomPill;
        row.sub = n.place();
    } else if (state == QLatin1String("bus")) {
        row.icon = QStringLiteral("bus");
        row.pill = Pill{L10n::t("Bus"), RBTone::Neutral};
        row.sub = n.bus.value_or(QStringList()).join(QStringLiteral(", "));
    } else if (state == QLatin1String("missing")) {
        row.icon = QStringLiteral("calendar.badge.exclamationmark");
        row.iconTone = RBTone::Warning;
        row.pill = Pill{L10n::t("No hotel"), RBTone::Warning};
    } else if (state == QLatin1String("end")) {
        row.icon = QStringLiteral("flag");
        row.pill = Pill{L10n::t("Last day"), RBTone::Neutral};
    } else {
        row.icon = QStringLiteral("calendar.badge.exclamationmark");
        row.pill = roomPill;
    }
    // The place or the joined bus list can be empty, which must count as no sub line.
    if (row.sub && row.sub->isEmpty())
        row.sub.reset();
    // Several hotels on one night share the title, separated by dots; without a hotel the place
    // takes over.
    if (!hotels.isEmpty()) {
        QStringList names;
        for (const TravelNightHotel &h : hotels)
            names.append(h.name ? *h.name : L10n::t("Hotel"));
        row.title = names.join(QStringLiteral(" · "));
    } else {
        row.title = n.place();
    }
    const QString dayText = shortDay(n.date);
    const bool isToday = n.date == today;
    if (isToday)
        row.whenDay = today;
    row.whenText = isToday ? L10n::t("Today") + QStringLiteral(" · ") + dayText : dayText;
    // Today's row is never dimmed, even when its record is already marked as past.
    row.dimmed = n.past.value_or(false) && !isToday;
    row.tooltip = row.title + QStringLiteral(" · ") + dayText;
    return row;
}
