/*
 * Builds a made-up tour of 365 days as compact JSON and stores it, with a signed-in session, where
 * the client looks for its settings, token and cached answers. Nearly everything about a day
 * follows from its index, counted from firstDay(), so the day list and the day sheets agree
 * without sharing state. writeSignedInProfile() does the whole job: it writes the session first,
 * then the tour, access and day lists, then one sheet per day. The functions that return JSON
 * write nothing themselves.
 */
#include "BenchTour.h"

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"

#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Paired by position with venues: city() and venue() use the same index, so both tables need the
// same order and exactly 16 entries to match the remainder they take. The text goes through
// fromLatin1, so a name outside Latin-1 would come out garbled.
const char *const cities[] = {"London", "Glasgow", "Dublin", "Paris", "Lyon", "Berlin", "Hamburg", "Vienna",
                              "Prague", "Milan", "Madrid", "Lisbon", "Oslo", "Copenhagen", "Amsterdam", "Brussels"};
const char *const venues[] = {"Roundhouse", "Barrowland Ballroom", "Olympia", "La Cigale", "Le Transbordeur",
                              "Columbiahalle", "Docks", "Gasometer", "Lucerna", "Alcatraz", "La Riviera",
                              "Coliseu", "Sentrum Scene", "Vega", "Paradiso", "Ancienne Belgique"};
// Twenty names, matching the remainder and the division by 20 in daySheetJson(). "Main set" is
// also compared by its text there, so renaming it here alone would drop the headliner mark.
const char *const items[] = {"Load-in", "Catering lunch", "Line check", "Soundcheck", "Support soundcheck",
                             "Dinner", "Meet and greet", "Doors", "Support set", "Changeover", "Main set",
                             "Encore", "Curfew", "Load-out", "Bus call", "Interview", "Production meeting",
                             "Guest list closes", "Merch count", "Settlement"};

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Repeats every seven days: remainders 0, 1, 2, 4 and 5 are shows, 3 is off and 6 is travel. Index
// 10 gives 3, an off day; index 182, today, gives 0, a show.
QString kindOf(int index)
{
    if (index % 7 == 3)
        return QStringLiteral("off");
    if (index % 7 == 6)
        return QStringLiteral("travel");
    return QStringLiteral("show");
}

// The index must be zero or more, here and in venue(): a C++ remainder keeps the sign, so a
// negative index would read before the table. Index 17 wraps round to entry 1, Glasgow.
QString city(int index)
{
    return QString::fromLatin1(cities[index % 16]);
}

QString venue(int index)
{
    return QString::fromLatin1(venues[index % 16]);
}

// Takes minutes since midnight and wraps past the end of the day: 1445 becomes 5 and gives "0:05".
// Only the minutes are padded, so 540 gives "9:00", not "09:00". The input must not be negative,
// since the remainder would stay negative.
QString clock(int minutes)
{
    minutes %= 24 * 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The two tests are independent, so an event can have none, one or both: 2 matches neither, 0 only
// the first, 9 both.
QJsonArray audience(int i)
{
    QJsonArray out;
    if (i % 3 == 0)
        out.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("Crew")}, {QStringLiteral("key"), QStringLiteral("crew")}});
    if (i % 4 == 1)
        out.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("Band")}, {QStringLiteral("key"), QStringLiteral("band")}});
    return out;
}

} // namespace

namespace BenchTour {

// Puts today in the middle of the tour, at index 182, with 182 days on either side. The date is
// read afresh on each call, so an index and a date match only while the calendar day stays the
// same.
QDate firstDay()
{
    return QDate::currentDate().addDays(-182);
}

QDate dayAt(int index)
{
    return firstDay().addDays(index);
}

// One day in ten is heavy: indexes 5, 15 and so on up to 355, which makes 36 days of 200 events
// among 329 of 20. Today, index 182, is an ordinary day.
int eventsOn(const QDate &date)
{
    return firstDay().daysTo(date) % 10 == 5 ? 200 : 20;
}

// The end date is the last day itself, index 364, not the day after. It has to move together with
// the 365 in daysJson() and writeSignedInProfile().
QByteArray toursJson()
{
    QJsonObject tour{
        {QStringLiteral("id"), tourID},
        {QStringLiteral("name"), QStringLiteral("Year on the Road")},
        {QStringLiteral("artist"), QStringLiteral("Juniper Vale")},
        {QStringLiteral("start_date"), iso(dayAt(0))},
        {QStringLiteral("end_date"), iso(dayAt(364))},
        {QStringLiteral("tz"), QStringLiteral("Europe/London")},
    };
    return QJsonDocument(QJsonObject{{QStringLiteral("tours"), QJsonArray{tour}}}).toJson(QJsonDocument::Compact);
}

// Grants everything: the admin flags are set and each area in the list is true, so no part of the
// tour is held back by this answer.
QByteArray accessJson()
{
    QJsonObject can;
    for (const char *area : {"schedule", "travel", "lodging", "notes", "contacts", "documents", "advancing", "merch", "money"})
        can.insert(QLatin1String(area), true);
    return QJsonDocument(QJsonObject{{QStringLiteral("perm"), QStringLiteral("admin")},
                                     {QStringLiteral("admin"), true},
                                     {QStringLiteral("pdf"), true},
                                     {QStringLiteral("edit"), true},
                                     {QStringLiteral("can"), can},
                                     {QStringLiteral("member_id"), QStringLiteral("m-dana")}})
        .toJson(QJsonDocument::Compact);
}

// Each row is a summary built from the same kindOf(), city() and venue() as the full sheet for
// that day, so the two can't disagree. Place and status appear on show days only.
QByteArray daysJson()
{
    QJsonArray days;
    for (int i = 0; i < 365; ++i) {
        QJsonObject day{{QStringLiteral("date"), iso(dayAt(i))}, {QStringLiteral("type"), kindOf(i)}, {QStringLiteral("city"), city(i)}};
        if (kindOf(i) == QLatin1String("show")) {
            day.insert(QStringLiteral("place"), venue(i));
            day.insert(QStringLiteral("status"), QStringLiteral("confirmed"));
        }
        // Off days come seven apart, so their indexes switch between odd and even and every second
        // one is hidden: 3 is not, 10 is, 17 is not. Other days have no such key at all.
        if (kindOf(i) == QLatin1String("off"))
            day.insert(QStringLiteral("hidden"), i % 2 == 0);
        days.append(day);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("tour"), tourID}, {QStringLiteral("hide_off_days"), true}, {QStringLiteral("days"), days}})
        .toJson(QJsonDocument::Compact);
}

// The date must not lie before firstDay(), because the index worked out from it picks the city and
// the venue from their tables.
QByteArray daySheetJson(const QDate &date)
{
    const int index = int(firstDay().daysTo(date));
    const int count = eventsOn(date);
    const QString day = iso(date);
    QJsonArray events;
    int start = 9 * 60;
    // Ordinary days run from 9:00 to a last start at 23:15 (540 + 19 * 45 = 1395). Heavy days are
    // packed six minutes apart and still pass midnight: event 150 starts at 1440, which clock()
    // shows as "0:00".
    const int step = count > 20 ? 6 : 45;
    for (int i = 0; i < count; ++i) {
        // The date is part of the id, so ids differ between days as well as within one. On heavy
        // days the names repeat every 20 events and get a round number: event 45 is "Dinner 3",
        // from 45 % 20 = 5 and 45 / 20 + 1 = 3.
        QJsonObject event{{QStringLiteral("id"), QStringLiteral("%1-e%2").arg(day).arg(i)},
                          {QStringLiteral("name"), QString::fromLatin1(items[i % 20]) + (count > 20 ? QStringLiteral(" %1").arg(i / 20 + 1) : QString())},
                          {QStringLiteral("start_local"), clock(start)}};
        // Only even events have an end, so both kinds occur. The end is wrapped on its own: on a
        // heavy day event 146 runs from "23:36" to "0:06".
        if (i % 2 == 0) {
            event.insert(QStringLiteral("end_local"), clock(start + 30));
            event.insert(QStringLiteral("minutes"), 30);
        }
        if (i % 5 == 2)
            event.insert(QStringLiteral("note"), QStringLiteral("Stage left door, bring passes"));
        // The first match is event 4, which starts at 564 at the earliest, so taking off 15 never
        // gives clock() a negative number. On an ordinary day it moved from "11:45" to "12:00".
        if (i % 9 == 4) {
            event.insert(QStringLiteral("changed"), true);
            event.insert(QStringLiteral("previous_local"), clock(start - 15));
        }
        const QJsonArray who = audience(i);
        if (!who.isEmpty())
            event.insert(QStringLiteral("audience"), who);
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses. It matches once in every 20 events, so a heavy day has ten headliner entries.
        if (items[i % 20] == std::string_view("Main set"))
            event.insert(QStringLiteral("act_kind"), QStringLiteral("headliner"));
        events.append(event);
        start += step;
    }
    const bool show = kindOf(index) == QLatin1String("show");
    QJsonObject sheet{
        {QStringLiteral("tour"), tourID},
        {QStringLiteral("date"), day},
        {QStringLiteral("tz"), QStringLiteral("Europe/London")},
        {QStringLiteral("entries"),
         QJsonArray{QJsonObject{{QStringLiteral("type"), kindOf(index)},
                                {QStringLiteral("locations"),
                                 QJsonArray{QJsonObject{{QStringLiteral("name"), venue(index)},
                                                        {QStringLiteral("address"), QStringLiteral("244 Gallowgate")},
                                                        {QStringLiteral("city"), city(index)},
                                                        {QStringLiteral("kind"), QStringLiteral("venue")}}}}}}},
        {QStringLiteral("events"), events},
        {QStringLiteral("lodging"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("h-%1").arg(index)},
                                {QStringLiteral("name"), QStringLiteral("Grand Central Hotel")},
                                {QStringLiteral("address"), QStringLiteral("99 Gordon Street")},
                                {QStringLiteral("city"), city(index)},
                                {QStringLiteral("phone"), QStringLiteral("+44 141 240 3700")},
                                {QStringLiteral("confirmation"), QStringLiteral("GCH-20931")},
                                {QStringLiteral("check_in"), day},
                                {QStringLiteral("check_out"), iso(date.addDays(1))},
                                {QStringLiteral("check_in_time"), QStringLiteral("15:00")},
                                {QStringLiteral("check_out_time"), QStringLiteral("11:00")}}}},
        {QStringLiteral("notes"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("n1")},
                                {QStringLiteral("title"), QStringLiteral("Parking")},
                                {QStringLiteral("body"), QStringLiteral("Bus and truck park on Kent Street; permits are with the venue.")}},
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("n2")},
                                {QStringLiteral("title"), QStringLiteral("Guest list")},
                                {QStringLiteral("body"), QStringLiteral("Closes at 17:00; 20 spots for the band.")}}}},
        {QStringLiteral("contacts"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("c1")},
                                {QStringLiteral("name"), QStringLiteral("Moira Campbell")},
                                {QStringLiteral("company"), venue(index)},
                                {QStringLiteral("role"), QStringLiteral("Venue manager")},
                                {QStringLiteral("phone"), QStringLiteral("+44 141 552 4601")},
                                {QStringLiteral("email"), QStringLiteral("moira@venue.example")}},
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("c2")},
                                {QStringLiteral("name"), QStringLiteral("Iona Fraser")},
                                {QStringLiteral("role"), QStringLiteral("Promoter rep")},
                                {QStringLiteral("email"), QStringLiteral("iona@promoter.example")}}}},
        {QStringLiteral("documents"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("d1")},
                                {QStringLiteral("name"), QStringLiteral("Tech rider.pdf")},
                                {QStringLiteral("mime"), QStringLiteral("application/pdf")},
                                {QStringLiteral("size"), 812344},
                                {QStringLiteral("url"), QStringLiteral("/api/v1/tours/%1/files/d1/content").arg(tourID)}}}},
        {QStringLiteral("is_show"), show},
    };
    // Off and travel days go without these two keys altogether, rather than having them empty,
    // though they keep the venue, lodging, notes and contacts above.
    if (show) {
        sheet.insert(QStringLiteral("show"),
                     QJsonObject{{QStringLiteral("status"), QStringLiteral("confirmed")},
                                 {QStringLiteral("capacity"), 1900},
                                 {QStringLiteral("ticket_price"), 28.5},
                                 {QStringLiteral("currency"), QStringLiteral("GBP")},
                                 {QStringLiteral("notes"), QStringLiteral("Sold out.")},
                                 {QStringLiteral("promoter"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Iona Fraser")},
                                                                          {QStringLiteral("company"), QStringLiteral("DF Concerts")}}}});
        sheet.insert(QStringLiteral("advance"), QJsonObject{{QStringLiteral("status"), QStringLiteral("done")},
                                                            {QStringLiteral("done"), 12},
                                                            {QStringLiteral("total"), 12}});
    }
    return QJsonDocument(sheet).toJson(QJsonDocument::Compact);
}

QByteArray userJson()
{
    return QByteArrayLiteral(R"({"id":"u-dana","name":"Dana Demo","email":"demo@roadbrindle.app"})");
}

// The same server text goes into the settings and to saveToken(), which derives the token's
// account from it, so the two always name the same server. Returns only once the token save has
// ended.
void writeSession(const QString &server, const QByteArray &user, const QString &tour, const QString &token)
{
    Settings::setValue(QStringLiteral("server"), server);
    Settings::setValue(QStringLiteral("user"), user);
    Settings::setValue(QStringLiteral("lastTour"), tour);
    Settings::settle();
    saveToken(server, token);
}

// Turns an asynchronous save into a blocking call by running a local event loop, so a Qt
// application object must exist, and other events may be handled during the wait.
void saveToken(const QString &server, const QString &token)
{
    // The client keeps a token for each server under an item of that server's own, and never
    // hands one server's token to another: a profile pointed at another server (the refresh
    // rows' stand-in, the service out of reach) needs its token under that server's item.
    // The save is answered over D-Bus: wait for it, or the token is lost when the program ends.
    QEventLoop loop;
    // Tells that the save has ended, not that it worked: the result of the co_await is not looked
    // at.
    bool saved = false;
    // The lambda captures nothing, because captures would die with the temporary lambda while the
    // coroutine is still suspended. Token and account are copied into the coroutine; the loop and
    // the flag are references, valid because this function doesn't return before the coroutine is
    // done with them.
    [](QEventLoop &done, bool &ended, QString token, QString account) -> QCoro::Task<> {
        co_await Keychain::save(token, account);
        ended = true;
        done.quit();
    }(loop, saved, token, AppStore::sessionAccount(QUrl(server)));
    // A quit() sent before exec() is lost, so entering the loop after the save has ended would
    // wait forever. That is why the flag is set as well as the loop told to quit.
    if (!saved) // a save that fails at once (no keyring helper) has ended already
        loop.exec();
}

void writeSignedInProfile()
{
    // Nothing listens on the discard port: every request fails at once and the cache answers,
    // as when the service is out of reach.
    writeSession(QStringLiteral("http://127.0.0.1:9"), userJson(), tourID,
                 QStringLiteral("bench-session-token"));

    Cache::writeAtomically(Cache::file(QStringLiteral("tours")), toursJson());
    Cache::writeAtomically(Cache::file(QStringLiteral("access-") + tourID), accessJson());
    Cache::writeAtomically(Cache::file(QStringLiteral("days-") + tourID), daysJson());
    // One entry for each row of daysJson(), keyed by tour and ISO date, the same text the sheet
    // has as its own date. Both loops must cover the same 365 days, or a listed day would have no
    // sheet here.
    for (int i = 0; i < 365; ++i) {
        const QDate date = dayAt(i);
        Cache::writeAtomically(Cache::file(QStringLiteral("day-") + tourID + QLatin1Char('-') + iso(date)), daySheetJson(date));
    }
}

} // namespace BenchTour
