/*
 * Answers the calls for a tour's list, rights, days and day sheets, and supplies the membership
 * checks that other route families share. A handler first asks memberTour() or memberSheet(); a
 * null result means that `refusal` holds the answer to send. Otherwise the pointer leads into the
 * stored tour, so edits of a sheet's events or contacts take effect at once, with no separate
 * store step. JSON lists are still copies, which each edit has to insert into the sheet again.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <climits>

namespace standin {

Tour *memberTour(Call &call, Answer &refusal)
{
    Tour *tour = call.state.tour(call.param(QStringLiteral("tour")));
    if (!tour) {
        refusal = Answer::notFound();
        return nullptr;
    }
    // The unknown tour is settled first, so 403 is given only for a tour that exists. Handlers
    // that get a tour may rely on call.user being set.
    if (!call.user || !tour->hasMember(call.user->id)) {
        refusal = Answer::message(403, QStringLiteral("You are not a member of this tour."));
        return nullptr;
    }
    return tour;
}

QJsonObject *memberSheet(Call &call, Answer &refusal, Tour *&tour)
{
    // `tour` is set even when only the sheet is missing, so callers must test the returned pointer
    // and not `tour`.
    tour = memberTour(call, refusal);
    if (!tour)
        return nullptr;
    auto sheet = tour->sheets.find(call.param(QStringLiteral("date")));
    if (sheet == tour->sheets.end()) {
        refusal = Answer::notFound();
        return nullptr;
    }
    return &*sheet;
}

namespace {

const QLatin1String kEvents("events");
const QLatin1String kContacts("contacts");

// The service's reading of a flag: true, a number other than 0, or "true"/"1"/"yes"/"t".
bool isTrue(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString s = v.toString().toLower();
        return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes") || s == QLatin1String("t");
    }
    return false;
}

// Minutes after the day's midnight at which an event starts; events without a start last.
int startMinutes(const QJsonObject &event)
{
    // "15:30" gives 15 * 60 + 30 = 930; "01:00" with "next_day" gives 60 + 1440 = 1500 and so
    // sorts after the evening. Text that is not two numbers around one colon counts as having no
    // start.
    const QStringList parts = event.value(QLatin1String("start_local")).toString().split(QLatin1Char(':'));
    bool hoursOk = false, minutesOk = false;
    const int hours = parts.size() == 2 ? parts.at(0).toInt(&hoursOk) : 0;
    const int minutes = parts.size() == 2 ? parts.at(1).toInt(&minutesOk) : 0;
    if (!hoursOk || !minutesOk)
        return INT_MAX;
    return hours * 60 + minutes + (isTrue(event.value(QLatin1String("next_day"))) ? 24 * 60 : 0);
}

Answer tours(Call &call)
{
    QJsonArray list;
    for (const Tour &t : std::as_const(call.state.tours)) {
        // Archived tours leave the list (they are listed under /api/v1/tours/archived).
        if (t.hasMember(call.user->id) && !t.record.value(QLatin1String("archived")).toBool())
            list.append(t.record);
    }
    return Answer::json({{QStringLiteral("tours"), list}});
}

Answer access(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    return tour ? Answer::json(tour->access.value(call.user->id)) : refusal;
}

Answer days(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    return tour ? Answer::json(tour->days) : refusal;
}

Answer day(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    const QJsonObject *sheet = memberSheet(call, refusal, tour);
    return sheet ? Answer::json(sheetAnswer(*sheet)) : refusal;
}

// One line of text as the service reads it: a trailing time ("15:00", "9:30") is the
// start, the rest the name. "Soundcheck 15:00" -> Soundcheck at 15:00.
Answer quickAdd(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;

    const QString line = call.request.json().value(QLatin1String("quick")).toString().simplified();
    // The name group is optional, so "15:00" alone matches with an empty name and is refused
    // further down. simplified() has already trimmed the line and reduced runs of blanks to one.
    static const QRegularExpression trailingTime(QStringLiteral(R"(^(?:(.*\S)\s+)?(\d{1,2}):(\d{2})$)"));
    QString name = line;
    QString start;
    if (const auto m = trailingTime.match(line); m.hasMatch()) {
        const int hours = m.captured(2).toInt();
        const int minutes = m.captured(3).toInt();
        // A time out of range is not taken as one: "Doors 25:00" becomes an event of that full
        // name without a start.
        if (hours < 24 && minutes < 60) {
            name = m.captured(1);
            start = QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
        }
    }
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Say what to add, e.g. “Soundcheck 15:00”."));

    QJsonObject event{{QStringLiteral("id"), call.state.newId(QStringLiteral("ev-"))}, {QStringLiteral("name"), name}};
    if (!start.isEmpty())
        event.insert(QStringLiteral("start_local"), start);

    QList<QJsonObject> events;
    for (const QJsonValue &v : sheet->value(kEvents).toArray())
        events.append(v.toObject());
    events.append(event);
    // The new event was appended last and the sort is stable, so it lands behind events with the
    // same start, and those keep their order. Without a start it goes to the very end.
    std::stable_sort(events.begin(), events.end(),
                     [](const QJsonObject &a, const QJsonObject &b) { return startMinutes(a) < startMinutes(b); });
    QJsonArray sorted;
    for (const QJsonObject &e : std::as_const(events))
        sorted.append(e);
    sheet->insert(kEvents, sorted);
    return Answer::json({{QStringLiteral("id"), event.value(QLatin1String("id"))}}, 201);
}

// Removes the first element of sheet[key] whose "id" is `id`; false when there is none.
bool removeById(QJsonObject &sheet, QLatin1String key, const QString &id)
{
    QJsonArray list = sheet.value(key).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(QLatin1String("id")).toString() == id) {
            list.removeAt(i);
            // The list was changed as a copy; the sheet keeps the element until the list is
            // inserted again.
            sheet.insert(key, list);
            return true;
        }
    }
    return false;
}

Answer deleteEvent(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // The path names no date, so the sheets are searched one after another and the first one
    // holding the id ends the search. The loop needs the reference: a copied sheet would lose the
    // removal.
    for (QJsonObject &sheet : tour->sheets) {
        if (removeById(sheet, kEvents, call.param(QStringLiteral("event"))))
            return Answer::noContent();
    }
    return Answer::notFound();
}

Answer removeContact(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    auto sheet = tour->sheets.find(call.param(QStringLiteral("date")));
    // An unknown date and an unknown contact get the same 404. The order of the tests matters, as
    // the end iterator must not be dereferenced.
    if (sheet == tour->sheets.end() || !removeById(*sheet, kContacts, call.param(QStringLiteral("contact"))))
        return Answer::notFound();
    return Answer::noContent();
}

} // namespace

void addTourRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), del = QStringLiteral("DELETE");
    router.add(get, QStringLiteral("/api/v1/tours"), Access::Bearer, tours);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/access"), Access::Bearer, access);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/days"), Access::Bearer, days);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/days/{date}"), Access::Bearer, day);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/days/{date}/events"), Access::Bearer, quickAdd);
    router.add(del, QStringLiteral("/api/v1/tours/{tour}/events/{event}"), Access::Bearer, deleteEvent);
    router.add(del, QStringLiteral("/api/v1/tours/{tour}/days/{date}/contacts/{contact}"), Access::Bearer, removeContact);
}

} // namespace standin
