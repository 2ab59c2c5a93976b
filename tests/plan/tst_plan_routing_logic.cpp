// The routing table's rules without the network: which days fold into runs, the short texts of
// its rows and cells, and the new-tour form's rules.

#include "core/L10n.h"
#include "core/Settings.h"
#include "plan/PlanNewTour.h"
#include "plan/PlanRouting.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanDateField.h"
#include "plan/views/PlanSuggestions.h"

#include "core/DayFormat.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A fixed day, handed to the planning functions as an argument so that results don't depend on the
// clock. The longest code given to days() has eight letters and ends on 2025-03-08, so a built
// tour contains this day only through the letter t.
const QString today = u"2025-03-10"_s;

// Builds a day by decoding JSON instead of setting members, so a test can tell an absent key from
// one that is present but empty, false or zero. Several rules below turn on that difference.
PlanDay dayFrom(const QByteArray &json)
{
    return Json::decode<PlanDay>(json);
}

// A tour of days from a short code, one letter per day starting 2025-03-01:
// e empty, s show, o off day (kind off, type show), t today (empty otherwise), k kept by the
// service (auto_hidden false), l a leg only, c cancelled, x an empty todo list.
QList<PlanDay> days(const QString &code)
{
    QList<PlanDay> out;
    // The counter moves on for every letter, t included, although t writes another date into its
    // day. "eet" followed by "e" gives the 1st, 2nd, 10th and 4th of March, so the list is not in
    // date order.
    QDate date(2025, 3, 1);
    for (const QChar c : code) {
        QJsonObject o{{u"date"_s, date.toString(Qt::ISODate)}};
        switch (c.toLatin1()) {
        case 's': o.insert(u"type"_s, u"show"_s); break;
        // The type stays "show" on purpose: the day counts as empty only if kind "off" is checked
        // ahead of the type.
        case 'o': o.insert(u"type"_s, u"show"_s); o.insert(u"kind"_s, u"off"_s); break;
        case 't': o.insert(u"date"_s, today); break;
        case 'k': o.insert(u"auto_hidden"_s, false); break;
        // The leg is an empty object, so its mere presence has to make the day count as not empty.
        case 'l': o.insert(u"leg"_s, QJsonObject{}); break;
        case 'c': o.insert(u"status"_s, u"cancelled"_s); break;
        case 'x': o.insert(u"todo"_s, QJsonArray{}); break;
        default: break;
        }
        out << dayFrom(QJsonDocument(o).toJson());
        date = date.addDays(1);
    }
    return out;
}

// The items as a short text: a day's letter index ("d3") or a run of indexes ("r1-6").
QString shape(const QList<PlanRoutingItem> &items, const QList<PlanDay> &all)
{
    // Positions count from 1 and are found by comparing whole days. That works because the dates
    // within one code differ, so no two days are equal. For a run only the two ends are written:
    // "r4-6" starts at the fourth letter and ends at the sixth.
    QStringList out;
    auto index = [&](const PlanDay &day) { return QString::number(all.indexOf(day) + 1); };
    for (const PlanRoutingItem &item : items)
        out << (item.isRun() ? u"r"_s + index(item.days().first()) + u'-' + index(item.days().last()) : u"d"_s + index(item.first()));
    return out.join(u' ');
}

} // namespace

// QtTest calls the private slots by itself: a slot with the suffix _data fills a table first, then
// the slot of the plain name runs once for each row and reads its values with QFETCH. The column
// names and types in the two must match. A failed QCOMPARE or QVERIFY returns from the function it
// stands in, so later lines of that test don't run.
class PlanRoutingLogicTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. Test mode points the writable QStandardPaths locations at
    // separate test directories, so it has to be switched on before anything asks for a path.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }

    // Runs after each test and after each data row, also when a check failed halfway. A language
    // set by one row therefore doesn't stay stored for the next.
    void cleanup() { Settings::remove(u"language"_s); }

    void items_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no days") << QString() << true << QString();
        QTest::newRow("three empty days fold") << u"eee"_s << true << u"r1-3"_s;
        // Two empty days stay below the minimum of three that items() passes, so each keeps its
        // own row.
        QTest::newRow("two stay days") << u"ees"_s << true << u"d1 d2 d3"_s;
        QTest::newRow("example") << u"eeeeeese"_s << true << u"r1-6 d7 d8"_s;
        // The third letter is today, which never counts as empty. Left of it only two empty days
        // remain, too few to fold; right of it days 4 to 6 make exactly three; the show is day 7
        // and the last empty day stands alone.
        QTest::newRow("today cuts the stretch") << u"eeteeese"_s << true << u"d1 d2 d3 r4-6 d7 d8"_s;
        // No filled day follows here, so the end of the list has to close the open stretch as
        // well.
        QTest::newRow("run at the end") << u"seee"_s << true << u"d1 r2-4"_s;
        QTest::newRow("off day is empty whatever its type") << u"ooo"_s << true << u"r1-3"_s;
        QTest::newRow("kept by the service") << u"eke"_s << true << u"d1 d2 d3"_s;
        // With autoHide off the service's mark is ignored, yet folding itself goes on: the same
        // code that gave three rows above now gives one run.
        QTest::newRow("kept counts only while hiding") << u"eke"_s << false << u"r1-3"_s;
        QTest::newRow("a leg is not empty") << u"eeleee"_s << true << u"d1 d2 d3 r4-6"_s;
        QTest::newRow("cancelled is not empty") << u"eceee"_s << true << u"d1 d2 r3-5"_s;
        QTest::newRow("empty todo list is empty") << u"xxx"_s << true << u"r1-3"_s;
    }

    void items()
    {
        QFETCH(QString, code);
        QFETCH(bool, autoHide);
        QFETCH(QString, expected);
        const QList<PlanDay> all = days(code);
        // The 3 is the shortest stretch that folds; the expected texts in the table are worked out
        // for it.
        const QList<PlanRoutingItem> items = planRoutingItems(all, autoHide, 3, today);
        QCOMPARE(shape(items, all), expected);
    }

    // Checks the rule for a single day, without folding, one field at a time. Each row adds to a
    // bare date just what it is about, so a failure points to one condition.
    void emptyDayFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no type") << R"({"date":"2025-03-01"})"_ba << true;
        QTest::newRow("TBD") << R"({"date":"2025-03-01","type":"TBD"})"_ba << true;
        // The placeholder type is matched with its exact case: "TBD" means no type, while "tbd" is
        // taken as a real one.
        QTest::newRow("tbd is a type") << R"({"date":"2025-03-01","type":"tbd"})"_ba << false;
        QTest::newRow("typed") << R"({"date":"2025-03-01","type":"travel"})"_ba << false;
        QTest::newRow("Off is not off") << R"({"date":"2025-03-01","type":"show","kind":"Off"})"_ba << false;
        // Text is not trimmed here: a single blank already fills the place, whereas the empty
        // string in the next row doesn't.
        QTest::newRow("place of a blank") << R"({"date":"2025-03-01","place":" "})"_ba << false;
        QTest::newRow("empty place and city") << R"({"date":"2025-03-01","place":"","city":""})"_ba << true;
        QTest::newRow("city") << R"({"date":"2025-03-01","city":"Oslo"})"_ba << false;
        // "confirmed" is treated like a missing status; a hold makes the day worth its own row.
        QTest::newRow("confirmed") << R"({"date":"2025-03-01","status":"confirmed"})"_ba << true;
        QTest::newRow("hold") << R"({"date":"2025-03-01","status":"hold"})"_ba << false;
        QTest::newRow("open items") << R"({"date":"2025-03-01","todo":[{"field":"f","label":"L"}]})"_ba << false;
        // Only an explicit false keeps a day out of a run; true behaves like a missing key.
        QTest::newRow("auto hidden true") << R"({"date":"2025-03-01","auto_hidden":true})"_ba << true;
        // The same fields as the "no type" row. The date alone turns the answer.
        QTest::newRow("today") << R"({"date":"2025-03-10"})"_ba << false;
    }

    void emptyDayFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, empty);
        QCOMPARE(planIsEmptyDay(dayFrom(json), true, today), empty);
    }

    // A run is identified by "run-" and the date of its first day, a single day by its bare date.
    // The prefix keeps a run apart from a single day of the same date.
    void runIdentifierFollowsFirstDay()
    {
        QList<PlanDay> all = days(u"eeee"_s);
        QList<PlanRoutingItem> items = planRoutingItems(all, true, 3, today);
        QCOMPARE(items.first().id(), u"run-2025-03-01"_s);
        // Four days are needed for this step: once the first gets a type, the other three still
        // reach the minimum and remain a run, now under the identifier of the second day.
        all[0].type = u"show"_s;
        items = planRoutingItems(all, true, 3, today);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).id(), u"2025-03-01"_s);
        QCOMPARE(items.at(1).id(), u"run-2025-03-02"_s);
    }

    // Three wordings are possible. If every day has kind "off" they are off days; otherwise one
    // day with a real type makes them free days; otherwise they are open days. The dates are mere
    // letters, as the label depends on kind and type.
    void runLabel_data()
    {
        QTest::addColumn<QByteArray>("days");
        QTest::addColumn<QString>("label");
        // The third day has a type too, and the label still says "off", so the check for kind
        // comes before the one for type.
        QTest::newRow("off") << R"([{"date":"a","kind":"off"},{"date":"b","kind":"off"},{"date":"c","kind":"off","type":"x"}])"_ba
                             << u"3 off days"_s;
        QTest::newRow("one without kind") << R"([{"date":"a","kind":"off"},{"date":"b"},{"date":"c","kind":"off"}])"_ba
                                          << u"3 open days"_s;
        QTest::newRow("capital Off") << R"([{"date":"a","kind":"Off"},{"date":"b","kind":"Off"},{"date":"c","kind":"Off"}])"_ba
                                     << u"3 open days"_s;
        QTest::newRow("one typed") << R"([{"date":"a","type":"TBD"},{"date":"b","type":"show","kind":"off"},{"date":"c"},{"date":"d","type":"TBD"}])"_ba
                                   << u"4 free days"_s;
        QTest::newRow("one open") << R"([{"date":"a"}])"_ba << u"1 open day"_s;
        QTest::newRow("one off") << R"([{"date":"a","kind":"off"}])"_ba << u"1 off day"_s;
        // "Every day is off" holds for a list without days, which is why the off wording wins
        // here. Zero takes the plural; only 1 takes the singular.
        QTest::newRow("empty") << "[]"_ba << u"0 off days"_s;
    }

    void runLabel()
    {
        QFETCH(QByteArray, days);
        QFETCH(QString, label);
        QList<PlanDay> list;
        // dayFrom() takes bytes, so each element of the array is written out again as a document
        // of its own.
        for (const QJsonValue &v : QJsonDocument::fromJson(days).array())
            list << dayFrom(QJsonDocument(v.toObject()).toJson());
        QCOMPARE(planRunLabel(list), label);
    }

    void countAndLegLines()
    {
        QCOMPARE(planCountLine(Json::decode<PlanCounts>(R"({"days":1,"shows":1})"_ba)), u"1 day · 1 show"_s);
        // A missing "shows" key counts as zero and is still printed.
        QCOMPARE(planCountLine(Json::decode<PlanCounts>(R"({"days":12})"_ba)), u"12 days · 0 shows"_s);
        const PlanLeg three = Json::decode<PlanLeg>(R"({"from":"Hamburg","km":"290 km","time":"3:10 h","long":false})"_ba);
        // The distance is passed in as a finished text beside the leg, so the caller decides how
        // it reads.
        QCOMPARE(planLegLine(three, u"290 km"_s), u"from Hamburg · 290 km · 3:10 h"_s);
        const PlanLeg long_ = Json::decode<PlanLeg>(R"({"from":"Oslo","km":"1,200 km","time":"","long":true})"_ba);
        // An empty time drops out together with its separator, and the long flag adds the closing
        // part.
        QCOMPARE(planLegLine(long_, u"1,200 km"_s), u"from Oslo · 1,200 km · over 12 h"_s);
        // Without a start the word "from" stays with nothing after it, hence the two blanks before
        // the dot.
        QCOMPARE(planLegLine(Json::decode<PlanLeg>(R"({"km":"5 km"})"_ba), u"5 km"_s), u"from  · 5 km"_s);
    }

    // The range must name the same days wherever the program runs. The zones lie at far ends of
    // the clock, 14 hours ahead of UTC and about 10 behind, so a detour through local midnight
    // would show up as a neighbouring day.
    void shortRangeInUtc()
    {
        const QByteArray zone = qgetenv("TZ");
        for (const char *tz : {"Pacific/Kiritimati", "America/Adak", "UTC"}) {
            qputenv("TZ", tz);
            // The C library keeps its zone data until told to read TZ again, so the call has to
            // follow each change of the variable.
            tzset();
            // Across two months both are named and thin spaces surround the dash; within one
            // month, as in 3–5 Mar below, the month comes once and the dash stands tight.
            QCOMPARE(planShortRange(u"2025-02-28"_s, u"2025-03-03"_s), u"28 Feb\u2009–\u20093 Mar"_s);
        }
        // qgetenv() gives an empty result for an unset variable, so that case is put back by
        // removing TZ instead of setting it to nothing.
        if (zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QCOMPARE(planShortRange(u"2025-03-03"_s, u"2025-03-05"_s), u"3–5 Mar"_s);
        // If one end can't be read, both ends are shown exactly as given, the readable one
        // included.
        QCOMPARE(planShortRange(u"soon"_s, u"2025-03-05"_s), u"soon – 2025-03-05"_s);
    }

    // Covers two texts of one day. The bar help is made of three choices: "hidden" picks shown or
    // hidden, with a missing key meaning shown; "manual" picks by hand or automatic; canEdit adds
    // the invitation to click.
    void statusAndBarTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<QString>("status"); // "-" for none
        QTest::addColumn<QString>("help");
        QTest::newRow("hold 2, hidden by hand")
            << R"({"date":"d","status":"hold","hold_no":2,"hidden":true,"manual":true})"_ba << true << u"Hold 2"_s
            << u"Hidden from the day bar (set by hand) – click to show"_s;
        QTest::newRow("hold empty number") << R"({"date":"d","status":"hold","hold_no":""})"_ba << true << u"Hold"_s
                                           << u"Shown in the day bar (automatic) – click to hide"_s;
        // The hold number may come as JSON text or, as in the first row, as a number; both give
        // the same kind of line. An empty text leaves the number out.
        QTest::newRow("option text number") << R"({"date":"d","status":"option","hold_no":"1"})"_ba << false << u"Option 1"_s
                                            << u"Shown in the day bar (automatic)"_s;
        QTest::newRow("cancelled") << R"({"date":"d","status":"cancelled","hidden":false})"_ba << false << u"Cancelled"_s
                                   << u"Shown in the day bar (automatic)"_s;
        QTest::newRow("unknown status") << R"({"date":"d","status":"pencilled"})"_ba << false << u"Confirmed"_s
                                        << u"Shown in the day bar (automatic)"_s;
        QTest::newRow("confirmed") << R"({"date":"d","status":"confirmed"})"_ba << false << u"-"_s
                                   << u"Shown in the day bar (automatic)"_s;
        QTest::newRow("no status") << R"({"date":"d","hidden":true})"_ba << false << u"-"_s
                                   << u"Hidden from the day bar (automatic)"_s;
    }

    void statusAndBarTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, canEdit);
        QFETCH(QString, status);
        QFETCH(QString, help);
        const PlanDay day = dayFrom(json);
        // A day without a status line gives an empty optional, not an empty text; the dash makes
        // that visible in the table.
        QCOMPARE(planStatusLine(day).value_or(u"-"_s), status);
        QCOMPARE(planBarHelp(day, canEdit), help);
    }

    void todoTextAndContract()
    {
        const auto todos = Json::decode<PlanDay>(
            R"({"date":"d","todo":[{"field":"contract_state","label":"Contract","state":"sent","wip":true},
                                   {"field":"rider_state","label":"Rider","state":"open","wip":false},
                                   {"field":"x","label":"Visa","state":"signed","wip":true}]})"_ba).todo.value();
        // A state is added in brackets only for items under way, so the open rider shows just its
        // label. The contract's state gets a proper display word, while the state of the last item
        // comes out as it was written.
        QCOMPARE(planTodoText(todos), u"Contract (Sent) · Rider · Visa (signed)"_s);
        // The contract rule: under way never warns; a missing one warns from today to 13 days ahead.
        QVERIFY(!planContractOverdue(u"2025-03-12"_s, todos, today));
        const QList<PlanTodo> missing{PlanTodo{u"contract_state"_s, u"Contract"_s, std::nullopt, std::nullopt}};
        // The window includes both its ends: counted from 10 March, day 0 and day 13 (23 March)
        // warn, while day 14 (24 March) and yesterday don't. A date that can't be read gives no
        // warning.
        QVERIFY(planContractOverdue(u"2025-03-10"_s, missing, today));
        QVERIFY(planContractOverdue(u"2025-03-23"_s, missing, today));
        QVERIFY(!planContractOverdue(u"2025-03-24"_s, missing, today));
        QVERIFY(!planContractOverdue(u"2025-03-09"_s, missing, today));
        QVERIFY(!planContractOverdue(u"someday"_s, missing, today));
        // The item is recognised by its field key, not by its label: this one is also labelled
        // "Contract" but has another key.
        const QList<PlanTodo> other{PlanTodo{u"contract"_s, u"Contract"_s, std::nullopt, std::nullopt}};
        QVERIFY(!planContractOverdue(u"2025-03-10"_s, other, today));
    }

    // The query is the venue with its address if there is one, else the venue with the city, else
    // the city alone. A venue by itself is not enough for a search, and an empty address or city
    // counts as missing.
    void mapsQuery_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("query"); // "-" for no button
        QTest::newRow("venue and address") << R"({"date":"d","venue":"Arena","address":"Main St 1","city":"Oslo"})"_ba
                                           << u"Arena, Main St 1"_s;
        QTest::newRow("city only") << R"({"date":"d","city":"Hamburg"})"_ba << u"Hamburg"_s;
        QTest::newRow("empty address, city") << R"({"date":"d","venue":"Spektrum","address":"","city":"Oslo"})"_ba
                                             << u"Spektrum, Oslo"_s;
        QTest::newRow("venue alone") << R"({"date":"d","venue":"Spektrum"})"_ba << u"-"_s;
        QTest::newRow("empty city") << R"({"date":"d","venue":"Spektrum","city":""})"_ba << u"-"_s;
    }

    void mapsQuery()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, query);
        QCOMPARE(planMapsQuery(dayFrom(json)).value_or(u"-"_s), query);
    }

    void newTourArtists()
    {
        PlanNewTourOptions options;
        options.canCreate = true;
        options.artistNames = QStringList{u"The Brindles"_s, u"Juniper Vale"_s, u"Brindle Kids"_s};
        QCOMPARE(PlanNewTour::artistHits(QString(), options).size(), 3);
        // The typed text is trimmed and found anywhere in a name, whatever the case, and the hits
        // keep the order of the options. The extra parentheses are needed because the macro would
        // take the comma inside the braces as the end of an argument.
        QCOMPARE(PlanNewTour::artistHits(u" brindle "_s, options), (QStringList{u"The Brindles"_s, u"Brindle Kids"_s}));
        // A name already typed in full leaves nothing to suggest, even with other case and stray
        // blanks around it.
        QCOMPARE(PlanNewTour::artistHits(u"  juniper VALE\t"_s, options), QStringList());
        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve << u"Act %1"_s.arg(i);
        options.artistNames = twelve;
        // Twelve names match the empty text, but the hits stop at the first eight.
        QCOMPARE(PlanNewTour::artistHits(QString(), options), twelve.mid(0, 8));
        // Without options there are no hits, so a caller need not check for them first.
        QCOMPARE(PlanNewTour::artistHits(u"x"_s, std::nullopt), QStringList());
    }

    void newTourZones()
    {
        const QStringList zones{u"America/New_York"_s, u"Europe/Berlin"_s, u"Europe/Oslo"_s, u"Asia/Ho_Chi_Minh"_s};
        // A single letter gives nothing, although three of these four names contain an "e".
        QCOMPARE(PlanNewTour::tzHits(u"e"_s, zones), QStringList());
        // A typed blank matches the underscore of a zone name.
        QCOMPARE(PlanNewTour::tzHits(u"new york"_s, zones), QStringList{u"America/New_York"_s});
        QCOMPARE(PlanNewTour::tzHits(u" EUROPE "_s, zones), (QStringList{u"Europe/Berlin"_s, u"Europe/Oslo"_s}));
        // Called without a list, the function brings its own zones. Their number can differ
        // between systems, so only the upper limit and one well-known member are checked.
        QVERIFY(PlanNewTour::tzHits(u"eu"_s).size() <= 8);
        QVERIFY(PlanNewTour::tzHits(u"berlin"_s).contains(u"Europe/Berlin"_s));
    }

    void newTourDaysAndSave()
    {
        QCOMPARE(PlanNewTour::days(u"2025-03-01"_s, u"2025-03-01"_s), 1);
        // Both ends count: January to April 2025 has 31 + 28 + 31 + 30 = 120 days. One day more
        // gives 121, so the count itself is not capped, and an unreadable date gives 0.
        QCOMPARE(PlanNewTour::days(u"2025-01-01"_s, u"2025-04-30"_s), 120);
        QCOMPARE(PlanNewTour::days(u"2025-01-01"_s, u"2025-05-01"_s), 121);
        QCOMPARE(PlanNewTour::days(u"x"_s, u"2025-05-01"_s), 0);
        PlanNewTourOptions yes;
        yes.canCreate = true;
        // Left as constructed: the permission has to be off by default, which the second check
        // relies on.
        PlanNewTourOptions no;
        // The one call that passes. Each check after it spoils a single condition: permission,
        // options at all, a blank artist, a blank name, and an end before the start. A tour of one
        // day is allowed.
        QVERIFY(PlanNewTour::canSave(yes, u"A"_s, u"T"_s, u"2025-03-01"_s, u"2025-03-01"_s));
        QVERIFY(!PlanNewTour::canSave(no, u"A"_s, u"T"_s, u"2025-03-01"_s, u"2025-03-01"_s));
        QVERIFY(!PlanNewTour::canSave(std::nullopt, u"A"_s, u"T"_s, u"2025-03-01"_s, u"2025-03-01"_s));
        QVERIFY(!PlanNewTour::canSave(yes, u" \t"_s, u"T"_s, u"2025-03-01"_s, u"2025-03-01"_s));
        QVERIFY(!PlanNewTour::canSave(yes, u"A"_s, u"  "_s, u"2025-03-01"_s, u"2025-03-01"_s));
        QVERIFY(!PlanNewTour::canSave(yes, u"A"_s, u"T"_s, u"2025-03-02"_s, u"2025-03-01"_s));
        // Artist and name are sent trimmed, the same way canSave() judges them; dates and zone go
        // out as given.
        QCOMPARE(PlanNewTour::body(u" The Brindles\t"_s, u" Europe 2027 "_s, u"2027-05-01"_s, u"2027-05-20"_s, u"Europe/Berlin"_s),
                 (QJsonObject{{u"artist"_s, u"The Brindles"_s},
                              {u"name"_s, u"Europe 2027"_s},
                              {u"start_date"_s, u"2027-05-01"_s},
                              {u"end_date"_s, u"2027-05-20"_s},
                              {u"tz"_s, u"Europe/Berlin"_s}}));
        // Incomplete or ill-typed answers must make the decoder throw, not come through with
        // values filled in.
        QVERIFY_THROWS_EXCEPTION(std::exception, Json::decode<PlanNewTourOptions>(R"({"artist_names":[]})"_ba));
        QVERIFY_THROWS_EXCEPTION(std::exception, Json::decode<PlanCreated>(R"({"id":7})"_ba));
    }

    // The date field of the new-tour sheet, the tour page and the vehicle editor.
    void dateFieldReadsTheDayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The real current day, which hides the fixed constant of the same name: the field is
        // given no "today" and falls back on the clock.
        const QString today = DayFormat::todayISO().left(10);
        QTest::newRow("day") << u"2025-03-04"_s << u"2025-03-04"_s;
        // The date is cut from the text and not converted: in UTC this moment would already be 5
        // March.
        QTest::newRow("moment: its first ten characters") << u"2025-03-04T23:30:00-05:00"_s << u"2025-03-04"_s;
        QTest::newRow("unreadable: today") << u"4 March"_s << today;
        QTest::newRow("empty: today") << QString() << today;
        QTest::newRow("no such day: today") << u"2025-02-30"_s << today;
    }

    void dateFieldReadsTheDayText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The starting day differs from each expected one, so the comparison below can only hold
        // if setIso() really replaced it.
        PlanDateField field(u"First day"_s, u"2024-12-31"_s);
        QSignalSpy changes(&field, &PlanDateField::isoChanged);
        field.setIso(text);
        QCOMPARE(field.iso(), shown);
        QCOMPARE(field.editor()->text(), DayFormat::fieldText(shown));
        QVERIFY(changes.isEmpty()); // showing a day is no pick
        // Selecting everything first lets the typed characters replace the old text instead of
        // joining it.
        field.editor()->selectAll();
        QTest::keyClicks(field.editor(), u"2026-01-02"_s);
        QTest::keyClick(field.editor(), Qt::Key_Return);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toString(), u"2026-01-02"_s);
    }

    // A typed day is taken whole, in the interface language's form, or refused in the field.
    void dateFieldTakesTypedDaysWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("iso");     // the day taken; the old one when refused
        QTest::addColumn<QString>("refusal"); // empty when taken
        const QString old = u"2026-12-11"_s;
        QTest::newRow("another year over the old one") << u"en"_s << u"2027-03-01"_s << u"2027-03-01"_s << QString();
        // The day comes before the month: this is 1 March, not 3 January.
        QTest::newRow("English form") << u"en"_s << u"01/03/2027"_s << u"2027-03-01"_s << QString();
        QTest::newRow("no such day") << u"en"_s << u"2026-02-31"_s << old << u"Not a day. Type it like 11/12/2026."_s;
        QTest::newRow("half a day") << u"en"_s << u"2027-3"_s << old << u"Not a day. Type it like 11/12/2026."_s;
        QTest::newRow("words") << u"en"_s << u"next friday"_s << old << u"Not a day. Type it like 11/12/2026."_s;
        QTest::newRow("German form") << u"de"_s << u"01.03.2027"_s << u"2027-03-01"_s << QString();
        // The year-first form is accepted in either language, beside the language's own.
        QTest::newRow("German field takes the day text") << u"de"_s << u"2027-03-01"_s << u"2027-03-01"_s << QString();
        QTest::newRow("German: no such day") << u"de"_s << u"31.02.2026"_s << old
                                              << u"Kein Tag. Gib ihn so ein: 11.12.2026."_s;
    }

    void dateFieldTakesTypedDaysWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, iso);
        QFETCH(QString, refusal);
        // The language has to be in place before the field is made, as the text it starts with is
        // already checked in that language's form.
        Settings::setValue(u"language"_s, language);
        Settings::settle();
        PlanDateField field(QString(), u"2026-12-11"_s);
        field.show();
        // The day in the interface language's form.
        QCOMPARE(field.editor()->text(), language == u"de"_s ? u"11.12.2026"_s : u"11/12/2026"_s);
        QSignalSpy changes(&field, &PlanDateField::isoChanged);
        field.editor()->setFocus();
        field.editor()->selectAll();
        QTest::keyClicks(field.editor(), typed);
        QTest::keyClick(field.editor(), Qt::Key_Return); // Return ends the typing, as leaving the field does
        // A refused text leaves the field's day alone, so iso() and the editor's text may differ
        // until the typing is mended.
        QCOMPARE(field.iso(), iso);
        QCOMPARE(field.isRefused(), !refusal.isEmpty());
        // isVisibleTo() asks whether the message would show whenever the field does, so the answer
        // doesn't hang on the state of the window.
        QCOMPARE(field.refusal()->isVisibleTo(&field), !refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(field.refusal()->text(), refusal);
            QVERIFY(changes.isEmpty());
            QCOMPARE(field.editor()->text(), typed); // kept, to be mended
        } else {
            QCOMPARE(changes.size(), 1);
        }
        Settings::remove(u"language"_s);
        Settings::settle();
    }

    // The calendar button's menu makes its calendar when it first opens, on the field's day; a
    // day clicked in it becomes the field's day, and the next opening shows that day in the same
    // calendar.
    void dateFieldCalendarPicksADay()
    {
        PlanDateField field(QString(), u"2026-12-11"_s);
        field.show();
        // The clicks below need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QVERIFY(!field.calendar());
        // Looks for a child too, so a calendar made early but not handed out by the accessor would
        // be noticed.
        QVERIFY(!field.findChild<QCalendarWidget *>());
        QSignalSpy changes(&field, &PlanDateField::isoChanged);
        // Inside the menu's own loop: what its calendar shows, then a click on a day of it.
        auto openAndClick = [&](int dayOfMonth) {
            QDate shown;
            // Has to be queued before the click, which doesn't return while the menu is open; the
            // timer then fires inside the menu's loop. For the same reason the captured locals are
            // still alive when it runs.
            QTimer::singleShot(0, &field, [&] {
                QMenu *menu = field.calendarButton()->menu();
                if (QCalendarWidget *calendar = field.calendar(); calendar && calendar->isVisible()) {
                    shown = calendar->selectedDate();
                    auto *view = calendar->findChild<QTableView *>();
                    // The grid also shows days of the neighbouring months, so a number such as 30
                    // can stand in it twice. 15 and 20 occur once, which makes the search by text
                    // clear.
                    for (int row = 0; view && row < view->model()->rowCount(); ++row) {
                        for (int column = 0; column < view->model()->columnCount(); ++column) {
                            const QModelIndex cell = view->model()->index(row, column);
                            if (cell.data().toString() == QString::number(dayOfMonth))
                                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                        }
                    }
                }
                if (menu->isVisible())
                    menu->close(); // nothing to click: the test fails below instead of waiting here
            });
            QTest::mouseClick(field.calendarButton(), Qt::LeftButton);
            // The day selected before the click, or an invalid date if no calendar came up, which
            // then fails the comparison.
            return shown;
        };
        QCOMPARE(openAndClick(15), QDate(2026, 12, 11));
        QCOMPARE(field.iso(), u"2026-12-15"_s);
        QCOMPARE(field.editor()->text(), u"15/12/2026"_s);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toString(), u"2026-12-15"_s);
        QCalendarWidget *calendar = field.calendar();
        QVERIFY(calendar);
        QCOMPARE(openAndClick(20), QDate(2026, 12, 15));
        QCOMPARE(field.calendar(), calendar);
        QCOMPARE(field.findChildren<QCalendarWidget *>().size(), 1);
        QCOMPARE(field.iso(), u"2026-12-20"_s);
        // One signal for each pick and none for opening the menu.
        QCOMPARE(changes.size(), 2);
    }

    void suggestionsHandOverTheItem()
    {
        PlanSuggestions row;
        QSignalSpy picks(&row, &PlanSuggestions::picked);
        // The function given here shapes only the button's label; the signal must still carry the
        // item as it was passed in, underscore included.
        row.setItems({u"America/New_York"_s, u"Rock & Roll"_s},
                     [](const QString &item) { return QString(item).replace(u'_', u' '); });
        // isHidden() reads the row's own state and so works although no window is shown in this
        // test.
        QVERIFY(!row.isHidden());
        const QList<QPushButton *> buttons = row.findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), u"America/New York"_s);
        QCOMPARE(buttons.at(1)->text(), u"Rock && Roll"_s); // a '&' is no mnemonic
        buttons.at(0)->click();
        QCOMPARE(picks.size(), 1);
        QCOMPARE(picks.first().first().toString(), u"America/New_York"_s);
        row.setItems({});
        QVERIFY(row.isHidden());
    }
};

// Makes the application object that the widgets above need and runs the class. The moc output is
// included below because the Q_OBJECT class lives in a source file, not in a header.
QTEST_MAIN(PlanRoutingLogicTest)
#include "tst_plan_routing_logic.moc"
