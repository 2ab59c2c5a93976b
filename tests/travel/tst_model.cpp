// The travel model: orderings, filters with the hidden count, the past rule of ground trips,
// paths and default day, editors, and the loads, reloads and deletes against the stand-in.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelTest.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/TravelTexts.h"
#include "travel/TravelTime.h"

#include <QtCore/QThreadPool>
#include <QtTest/QtTest>

namespace {

QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Turns the time into UTC first, so the text ends in "Z" and reads as the same instant in any time
// zone. Fractions of a second are dropped.
QString stamp(const QDateTime &utc)
{
    return utc.toUTC().toString(Qt::ISODate);
}

TravelOverview overview(const QByteArray &json)
{
    return Json::decode<TravelOverview>(json);
}

// Keeps the order of the list, so one comparison checks both which records are there and how they
// are sorted.
QStringList ids(const auto &list)
{
    QStringList out;
    for (const auto &item : list)
        out.append(item.id);
    return out;
}

// A tour's travel relative to now: one of each kind upcoming, one of each past, a trip
// without mode, and bookings that are not the viewer's.
TravelOverview mixed()
{
    // One reading of the clock serves all the records, so the distances between them are exact.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray flights{
        QJsonObject{{"id", "f-up"}, {"dep", stamp(now.addDays(2))}, {"mine", true}},
        QJsonObject{{"id", "f-past"}, {"dep", stamp(now.addDays(-3))}, {"past", true}, {"mine", true}},
        QJsonObject{{"id", "f-other"}, {"dep", stamp(now.addDays(1))}},
    };
    // The two arrivals lie on either side of the six-hour limit for ground trips: seven hours ago
    // is past, five hours ago is still listed. t-nomode has neither departure nor arrival and is
    // judged by its day.
    QJsonArray trips{
        QJsonObject{{"id", "t-drive"}, {"mode", "drive"}, {"dep", stamp(now.addSecs(3600))}, {"mine", true}},
        QJsonObject{{"id", "t-train-past"}, {"mode", "train"}, {"arr", stamp(now.addSecs(-7 * 3600))}},
        QJsonObject{{"id", "t-nomode"}, {"day", day(1)}},
        QJsonObject{{"id", "t-transfer"}, {"mode", "transfer"}, {"arr", stamp(now.addSecs(-5 * 3600))}, {"mine", true}},
    };
    // An empty my_room object is enough to make h-now the viewer's. h-open has no check-out and so
    // counts as past, although its check-in is two days ahead.
    QJsonArray stays{
        QJsonObject{{"id", "h-now"}, {"check_in", day(-1)}, {"check_out", day(0)}, {"my_room", QJsonObject{}}},
        QJsonObject{{"id", "h-past"}, {"check_in", day(-4)}, {"check_out", day(-1)}},
        QJsonObject{{"id", "h-open"}, {"check_in", day(2)}},
    };
    return overview(QJsonDocument(QJsonObject{{"can_travel", true}, {"flights", flights}, {"transfers", trips}, {"lodgings", stays}}).toJson());
}

// Succeeds when the login returns no error and the store has a user afterwards.
bool signIn(AppStore &store, const standin::Server &server)
{
    return !test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl())) && store.user();
}

} // namespace

class TravelModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before anything that asks for a path, so that settings and kept copies land in
        // Qt's test locations.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }

    void init()
    {
        // The text checks compare English words, and textHelpers leaves the language at German.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
        // setShowPast stores its value, so without this the choice of one test would be found by
        // the next.
        Settings::remove(QStringLiteral("travelShowPast"));
        TravelModel::shared().reset();
    }

    void orderings()
    {
        auto &model = TravelModel::shared();
        // Stays without a check-out count as past, and none of the stays below has one. With past
        // bookings hidden the hotel list would be empty.
        model.setShowPast(true);
        model.setRecordsForTesting(overview(R"({
            "flights": [{"id":"b","dep":"2025-03-02T10:00:00Z"},{"id":"none1"},{"id":"a","dep":"2025-03-01T10:00:00Z"},
                        {"id":"b2","dep":"2025-03-02T10:00:00Z"},{"id":"none2"}],
            "transfers": [{"id":"late","dep":"2999-01-02T00:00:00Z"},{"id":"early","dep":"2999-01-01T00:00:00Z"},{"id":"nodep","day":"2999-01-01"}],
            "lodgings": [{"id":"alpha","check_in":"2999-01-01","name":"alpha lodge"},{"id":"zeta","check_in":"2999-01-01","name":"Zeta Inn"},
                         {"id":"later","check_in":"2999-02-01","name":"A"},{"id":"nocheckin","name":"Z"}]
        })"), std::nullopt);
        // Flights without a departure come first, and equal departures keep the order of the
        // answer: b stays before b2.
        QCOMPARE(ids(model.flights()), QStringList({"none1", "none2", "a", "b", "b2"}));
        QCOMPARE(ids(model.transfers()), QStringList({"nodep", "early", "late"}));
        // Ordered by check-in, with a missing one first, then by name. "Zeta Inn" comes before
        // "alpha lodge" because capitals sort before small letters here; an order that ignores
        // case would turn them round.
        QCOMPARE(ids(model.hotels()), QStringList({"nocheckin", "zeta", "alpha", "later"}));
    }

    void filters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("showPast");
        QTest::addColumn<bool>("onlyMine");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("hidden");
        using K = TravelKind;
        // Hidden are f-past, t-train-past, h-past and h-open. Among the trips, t-nomode and
        // t-transfer have no departure and so lead in the order given, before t-drive.
        QTest::newRow("all") << int(K::all) << false << false
                             << QStringList{"f-other", "f-up", "t-nomode", "t-transfer", "t-drive", "h-now"} << 4;
        QTest::newRow("all with past") << int(K::all) << true << false
                                       << QStringList{"f-past", "f-other", "f-up", "t-train-past", "t-nomode", "t-transfer", "t-drive", "h-past", "h-now", "h-open"} << 0;
        // Ten bookings less the four shown. f-past is the viewer's too, but it is still dropped
        // for being past: a booking has to pass both filters.
        QTest::newRow("all mine") << int(K::all) << false << true << QStringList{"f-up", "t-transfer", "t-drive", "h-now"} << 6;
        // The hidden count covers the chosen kind alone: one past flight here, not the four past
        // bookings of the whole tour.
        QTest::newRow("flights") << int(K::flights) << false << false << QStringList{"f-other", "f-up"} << 1;
        QTest::newRow("flights mine, past") << int(K::flights) << true << true << QStringList{"f-past", "f-up"} << 1;
        // A trip without a mode is listed among the transfers. t-transfer arrived five hours ago,
        // so nothing is hidden.
        QTest::newRow("transfers count no mode") << int(K::transfers) << false << false << QStringList{"t-nomode", "t-transfer"} << 0;
        // The tour's one train arrived seven hours ago, so the list is empty while the count still
        // tells of it.
        QTest::newRow("trains") << int(K::trains) << false << false << QStringList{} << 1;
        QTest::newRow("drives") << int(K::drives) << false << true << QStringList{"t-drive"} << 0;
        // This kind gives no stays and reports none hidden, although the tour has three, because
        // its list is made of nights.
        QTest::newRow("hotels show nights") << int(K::hotels) << false << false << QStringList{} << 0;
    }

    void filters()
    {
        QFETCH(int, kind);
        QFETCH(bool, showPast);
        QFETCH(bool, onlyMine);
        QFETCH(QStringList, shown);
        QFETCH(int, hidden);
        auto &model = TravelModel::shared();
        model.setRecordsForTesting(mixed(), std::nullopt);
        model.setKind(TravelKind::Value(kind));
        model.setShowPast(showPast);
        model.setOnlyMine(onlyMine);
        // The three lists are joined in the order flights, trips, stays, so a record that turned
        // up under the wrong kind would show as well.
        QCOMPARE(ids(model.kindFlights()) + ids(model.kindTransfers()) + ids(model.kindHotels()), shown);
        QCOMPARE(model.hiddenCount(), hidden);
        // Showing past bookings is a stored setting, written as soon as it changes.
        QCOMPARE(Settings::value(QStringLiteral("travelShowPast")).toBool(), showPast);
    }

    // The rule takes the arrival, or the departure if there is no arrival, and calls the trip past
    // when that is more than six hours ago. A time that can't be read leaves the decision to the
    // day, and a trip with neither is past.
    void pastRule_data()
    {
        QTest::addColumn<QByteArray>("trip");
        QTest::addColumn<bool>("past");
        // Now is 2025-03-07 16:00 UTC; today is 2025-03-07.
        QTest::newRow("arrived 10:00, now 16:00 is exactly 6 h") << QByteArray(R"({"id":"t","arr":"2025-03-07T10:00:00Z"})") << false;
        // One second over the limit. Together with the row above it this pins the comparison as
        // strict.
        QTest::newRow("arrived 09:59:59") << QByteArray(R"({"id":"t","arr":"2025-03-07T09:59:59Z"})") << true;
        // 10:30 at +01:00 is 09:30 UTC, six and a half hours ago. Read without its offset it would
        // be five and a half hours and not past.
        QTest::newRow("offset counts") << QByteArray(R"({"id":"t","arr":"2025-03-07T10:30:00+01:00"})") << true;
        // Half a second over the limit. Without support for fractions the time would be
        // unreadable, and no day is given to fall back on.
        QTest::newRow("fractional seconds") << QByteArray(R"({"id":"t","arr":"2025-03-07T09:59:59.500Z"})") << true;
        // The arrival was four hours ago. The departure, 32 hours ago, would make the trip past if
        // it were asked first.
        QTest::newRow("arr wins over dep") << QByteArray(R"({"id":"t","dep":"2025-03-06T08:00:00Z","arr":"2025-03-07T12:00:00Z"})") << false;
        QTest::newRow("dep when no arr") << QByteArray(R"({"id":"t","dep":"2025-03-06T08:00:00Z"})") << true;
        // An empty arrival still counts as given, so the departure is not tried. That departure is
        // six days old and would have made the trip past; the day, today, does not.
        QTest::newRow("empty arr falls back to day") << QByteArray(R"({"id":"t","arr":"","dep":"2025-03-01T08:00:00Z","day":"2025-03-07"})") << false;
        QTest::newRow("unparsable, day today") << QByteArray(R"({"id":"t","arr":"tomorrow","day":"2025-03-07"})") << false;
        // With a space in place of the "T" the time is not read. If it were, it would be exactly
        // six hours ago and not past; the result comes from yesterday's day.
        QTest::newRow("unparsable, day yesterday") << QByteArray(R"({"id":"t","arr":"2025-03-07 10:00","day":"2025-03-06"})") << true;
        QTest::newRow("neither time nor day") << QByteArray(R"({"id":"t"})") << true;
    }

    void pastRule()
    {
        QFETCH(QByteArray, trip);
        QFETCH(bool, past);
        const QDateTime now(QDate(2025, 3, 7), QTime(16, 0), QTimeZone::utc());
        // The moment and today's date are passed in, so the edge cases do not depend on the clock.
        QCOMPARE(TravelModel::isPast(Json::decode<TravelTransfer>(trip), now, QStringLiteral("2025-03-07")), past);
    }

    void hotelPastAndMine()
    {
        auto &model = TravelModel::shared();
        model.setRecordsForTesting(mixed(), std::nullopt);
        // Checks out today: listed. No check-out: past.
        QVERIFY(ids(model.hotels()).contains(QStringLiteral("h-now")));
        // The check-in is tomorrow, yet with no check-out the stay is treated as past and left
        // out.
        model.setRecordsForTesting(overview(QStringLiteral(R"({"lodgings":[{"id":"x","check_in":"%1"}]})").arg(day(1)).toUtf8()), std::nullopt);
        QVERIFY(model.hotels().isEmpty());
        model.setShowPast(true);
        QCOMPARE(model.hotels().size(), 1);
        // The stay has no my_room, so it is not the viewer's and this filter removes it again.
        model.setOnlyMine(true);
        QVERIFY(model.hotels().isEmpty());
    }

    // The two readers don't overlap: plain wants whole seconds and fractional wants a fraction.
    // Both insist on the "T" and on a zone, which is why the last four rows fail in both.
    void timestamps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("fractional");
        QTest::newRow("zulu") << "2025-03-07T10:25:00Z" << true << false;
        QTest::newRow("offset") << "2025-03-07T10:25:00+01:00" << true << false;
        QTest::newRow("fraction") << "2025-03-07T10:25:00.123Z" << false << true;
        QTest::newRow("no zone") << "2025-03-07T10:25:00" << false << false;
        QTest::newRow("date only") << "2025-03-07" << false << false;
        QTest::newRow("bad month") << "2025-13-07T10:25:00Z" << false << false;
        QTest::newRow("space") << "2025-03-07 10:25:00Z" << false << false;
    }

    void timestamps()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QFETCH(bool, fractional);
        QCOMPARE(TravelTime::plain(text).has_value(), plain);
        QCOMPARE(TravelTime::fractional(text).has_value(), fractional);
        // QDateTime compares instants, so 10:30 at +01:00 equals 09:30 UTC. This line and the next
        // show that parse takes both forms.
        QCOMPARE(TravelTime::parse(QStringLiteral("2025-03-07T10:30:00+01:00")), QDateTime(QDate(2025, 3, 7), QTime(9, 30), QTimeZone::utc()));
        QCOMPARE(TravelTime::parse(QStringLiteral("2025-03-07T10:30:00.250Z"))->time().msec(), 250);
    }

    // The two functions treat the same input differently: dayTime writes the day out in words and
    // joins with a dot, while range joins the raw texts with a dash and formats nothing.
    void dayTimeAndRange_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<QString>("dayTime");
        QTest::addColumn<QString>("range");
        QTest::newRow("day and time") << QVariant("2025-03-07") << QVariant("10:25") << "Fri 7 Mar · 10:25" << "2025-03-07–10:25";
        // The first ten characters are read as the day. The time within the stamp is not shown by
        // dayTime, and range passes the whole stamp through.
        QTest::newRow("stamp reads first ten") << QVariant("2025-03-07T18:00:00Z") << QVariant() << "Fri 7 Mar" << "2025-03-07T18:00:00Z";
        // Text that is no date is kept as it stands, so a day entered in words still shows.
        QTest::newRow("words unchanged") << QVariant("next week") << QVariant("10:25") << "next week · 10:25" << "next week–10:25";
        QTest::newRow("no day") << QVariant() << QVariant("10:25") << "10:25" << "10:25";
        // An empty time is treated like a missing one, so no separator is left hanging at the end.
        QTest::newRow("empty time") << QVariant("2025-03-07") << QVariant("") << "Fri 7 Mar" << "2025-03-07";
        QTest::newRow("nothing") << QVariant() << QVariant() << "" << "";
    }

    void dayTimeAndRange()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(QString, dayTime);
        QFETCH(QString, range);
        // QVariant() becomes no value, while QVariant("") is valid and becomes an empty string.
        // The data rows rely on that difference.
        auto opt = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        // Commas are taken out before comparing, so the check holds with or without one after the
        // weekday.
        QCOMPARE(TravelTime::dayTime(opt(a), opt(b)).remove(QLatin1Char(',')), dayTime);
        QCOMPARE(TravelTime::range(opt(a), opt(b)), range);
    }

    void pathsAndDefaultDay()
    {
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        QVERIFY(!TravelModel::base(store));
        // With no tour there are no dates to check against, and the day passed in comes back.
        QCOMPARE(TravelModel::defaultDay(store, QStringLiteral("2025-05-01")), QStringLiteral("2025-05-01"));
        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring")); // 2025-03-01 … 2025-03-07
        QCOMPARE(TravelModel::base(store), QStringLiteral("/api/v1/tours/t-spring"));
        store.setSelectedDate(QStringLiteral("2025-03-07"));
        // A selected date within the tour wins over the day passed in, which is within the tour as
        // well.
        QCOMPARE(TravelModel::defaultDay(store, QStringLiteral("2025-03-05")), QStringLiteral("2025-03-07"));
        store.setSelectedDate(QStringLiteral("2025-04-02"));
        // The selected 2 April lies after the tour's end and is passed over. The day passed in, 5
        // March, is within the tour and is taken.
        QCOMPARE(TravelModel::defaultDay(store, QStringLiteral("2025-03-05")), QStringLiteral("2025-03-05"));
        store.setSelectedDate(std::nullopt);
        // Nothing is selected and 1 May is outside the tour, so the tour's first day is the last
        // resort.
        QCOMPARE(TravelModel::defaultDay(store, QStringLiteral("2025-05-01")), QStringLiteral("2025-03-01"));
    }

    void editorsAndSelection()
    {
        auto &model = TravelModel::shared();
        model.add(TravelKind::hotels, QStringLiteral("2025-03-04"));
        QCOMPARE(model.editor()->id(), QStringLiteral("hotel-new"));
        // The date travels beside the editor, in newHotelDate, and is not part of the editor's id.
        QCOMPARE(model.newHotelDate(), QStringLiteral("2025-03-04"));
        model.add(TravelKind::trains, QStringLiteral("2025-01-01"));
        // Trains share the transfer editor, and the id of a new trip carries the mode.
        QCOMPARE(model.editor()->id(), QStringLiteral("transfer-new-train"));
        model.add(TravelKind::all, std::nullopt);
        // The kind "all" names no editor of its own, so adding from there opens a new flight.
        QCOMPARE(model.editor()->id(), QStringLiteral("flight-new"));
        // A stored trip is identified by its own id, and the mode passed along leaves no trace in
        // it.
        QCOMPARE(TravelEditor::forTransfer(Json::decode<TravelTransfer>(R"({"id":"t9"})"), QStringLiteral("drive")).id(), QStringLiteral("transfer-t9"));
        QCOMPARE(TravelEditor::forRooms(Json::decode<TravelHotel>(R"({"id":"h2"})")).id(), QStringLiteral("rooms-h2"));

        model.setRecordsForTesting(mixed(), Json::decode<TravelHotelNights>(R"({"nights":[{"date":"2025-03-01"}]})"));
        model.setSelection(QStringLiteral("f:f-past")); // hidden by the filters, still found
        QCOMPARE(model.selectedFlight()->id, QStringLiteral("f-past"));
        QVERIFY(!model.selectedTransfer() && !model.selectedHotel() && !model.selectedNight());
        model.setSelection(QStringLiteral("h:gone"));
        // A selection whose record is not there gives no hotel rather than failing, so callers
        // have to check the result.
        QVERIFY(!model.selectedHotel());
        model.setSelection(QStringLiteral("n:2025-03-01"));
        QCOMPARE(model.selectedNight()->date, QStringLiteral("2025-03-01"));
        model.setKind(TravelKind::all); // the same kind keeps the selection
        QVERIFY(model.selection());
        // Choosing a different kind clears the selection. Code that sets both therefore has to set
        // the kind first.
        model.setKind(TravelKind::hotels);
        QVERIFY(!model.selection());
    }

    void textHelpers()
    {
        QCOMPARE(travelRoomType(QStringLiteral("bus")), QStringLiteral("Bunk / bus"));
        QCOMPARE(travelRoomType(QStringLiteral("Single")), QStringLiteral("Single"));
        // An unknown room type is shown as it came; an empty or missing one gives no text at all.
        QCOMPARE(travelRoomType(QStringLiteral("penthouse")), QStringLiteral("penthouse"));
        QVERIFY(!travelRoomType(QString()) && !travelRoomType(std::nullopt));
        const QString single = QStringLiteral("Room 12 is a single but has more than one person.");
        QCOMPARE(travelError(single), single);
        // The distance is rounded to whole kilometres, so 511.6 becomes 512.
        QCOMPARE(travelDistanceText(511.6, true), QStringLiteral("512 km (estimate)"));
        QVERIFY(!travelDistanceText(std::nullopt, true));
        QCOMPARE(travelHiddenText(3), QStringLiteral("3 more hidden by the filter"));
        // Letters, digits and "~_.-" stay, and the rest is written as UTF-8 bytes: "ö" becomes
        // %C3%B6. "/", "?" and "=" are encoded too, so the text can stand as a single value in a
        // query.
        QCOMPARE(TravelQuery::encode(QStringLiteral("Köln Hbf/1?a=b~_.-")), QStringLiteral("K%C3%B6ln%20Hbf%2F1%3Fa%3Db~_.-"));

        // The language takes effect on the next call, with nothing to reload.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("de"));
        QCOMPARE(travelRoomType(QStringLiteral("bus")), QStringLiteral("Koje / Bus"));
        // The room number is carried over from the service's English sentence into the German one.
        // A message with no translation, like the next one, passes unchanged.
        QCOMPARE(travelError(single), QStringLiteral("Zimmer 12 ist ein Einzelzimmer, aber mehr als eine Person ist eingetragen."));
        QCOMPARE(travelError(QStringLiteral("Nope")), QStringLiteral("Nope"));
        QCOMPARE(travelHiddenText(3), QStringLiteral("3 weitere durch den Filter ausgeblendet"));
        // One hidden booking has a wording of its own in German, not just a different number.
        QCOMPARE(travelHiddenText(1), QStringLiteral("1 weiterer Eintrag durch den Filter ausgeblendet"));
        QCOMPARE(L10n::t("Travel not available"), QStringLiteral("Reisen nicht verfügbar"));
        // A text without a German entry falls back to its key.
        QCOMPARE(L10n::t("loading travel…"), QStringLiteral("loading travel…"));
        QCOMPARE(travelDistanceText(511.6, true), QStringLiteral("512 km (geschätzt)"));
    }

    // Six hex digits in either case are accepted, with at most one hash in front. Spaces and tabs
    // around them are ignored, but a line break is not, and the eight-digit form is refused.
    void hexColours_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<bool>("colour");
        QTest::newRow("upper") << QVariant("#1E90FF") << true;
        QTest::newRow("no hash") << QVariant("1e90ff") << true;
        QTest::newRow("spaces") << QVariant("  #1e90ff\t") << true;
        QTest::newRow("five") << QVariant("#1E90F") << false;
        QTest::newRow("eight") << QVariant("#1E90FFAA") << false;
        QTest::newRow("two hashes") << QVariant("##1E90F") << false;
        QTest::newRow("not hex") << QVariant("#GGGGGG") << false;
        QTest::newRow("word") << QVariant("red") << false;
        QTest::newRow("line break") << QVariant("#1e90ff\n") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("none") << QVariant() << false;
    }

    void hexColours()
    {
        QFETCH(QVariant, text);
        QFETCH(bool, colour);
        const auto c = travelHexColor(text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt);
        QCOMPARE(c.has_value(), colour);
        // The accepted rows all spell the same colour, so one comparison serves them: 1E is 30, 90
        // is 144 and FF is 255.
        if (colour)
            QCOMPARE(*c, QColor(30, 144, 255));
    }

    void loadsAgainstTheService()
    {
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        auto &model = TravelModel::shared();
        test::await(model.load(store)); // no tour: nothing sent
        QVERIFY(!model.data());
        QVERIFY(server.requests().isEmpty());

        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring"));
        // Signing in and picking the tour send requests of their own. Clearing the record here
        // makes the counts below those of the model's loads.
        server.clearRequests();
        test::await(model.load(store));
        QVERIFY(model.data() && model.canTravel() && model.isAdmin());
        QCOMPARE(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel")).size(), 1);
        QCOMPARE(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel/options")).size(), 1);
        // The nights are not asked for while another kind is chosen.
        QVERIFY(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/hotel-nights")).isEmpty());
        QVERIFY(model.options());

        // Reloading keeps the options (once per tour) and loads the nights for the hotels kind.
        model.setKind(TravelKind::hotels);
        // Set after the kind, because the change of kind would have cleared it.
        model.setSelection(QStringLiteral("n:") + day(0));
        test::await(model.load(store));
        // Still one after two loads, as the count runs on since the requests were last cleared.
        QCOMPARE(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel/options")).size(), 1);
        QCOMPARE(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/hotel-nights")).size(), 1);
        QVERIFY(model.nights() && model.selectedNight());

        // A failed reload keeps what was there; a saved stay keeps the selected night.
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel"), {500, R"({"message":"boom"})"});
        // The id of the saved stay is passed in, but with a night selected the selection does not
        // move to it. The reload inside gets the 500, and its message goes to the banner.
        test::await(model.saved(store, QStringLiteral("h:h-belfast")));
        QVERIFY(model.data());
        QCOMPARE(model.selection(), QStringLiteral("n:") + day(0));
        QVERIFY(store.banner());
        server.clearReplies();

        // A failed delete goes to the status bar and changes nothing.
        model.setKind(TravelKind::all);
        model.setSelection(QStringLiteral("f:f-lhr-bfs"));
        server.setReply(QStringLiteral("DELETE"), QStringLiteral("/api/v1/tours/t-spring/flights/f-lhr-bfs"), {403, "{}"});
        // The failed reload left a banner. It is emptied so that the next check can only see the
        // message of the delete.
        store.setBanner(std::nullopt);
        test::await(model.remove(store, *TravelModel::base(store) + QStringLiteral("/flights/f-lhr-bfs")));
        QCOMPARE(store.banner(), QStringLiteral("You don't have access to this."));
        QVERIFY(model.selectedFlight());
        server.clearReplies();
        test::await(model.remove(store, *TravelModel::base(store) + QStringLiteral("/flights/f-lhr-bfs")));
        QVERIFY(!model.selection());
        QVERIFY(!ids(model.data()->flights.value()).contains(QStringLiteral("f-lhr-bfs")));

        // An answer for a tour no longer selected is dropped; loading ends all the same.
        standin::Reply slow{200, R"({"can_travel":true})"};
        slow.delayMs = 300;
        // The tour's id contains a slash, a space and a question mark. They have to be encoded to
        // stay within one part of the path; otherwise this reply would not match and the request
        // would go elsewhere.
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/fall%2Fleg%202%3F/travel"), slow);
        store.setSelectedTourID(QStringLiteral("fall/leg 2?"));
        // A QCoro task runs at once up to its first wait, so the request is under way and the old
        // tour's data is gone before anything is awaited.
        auto pending = model.load(store);
        QVERIFY(!model.data()); // a new tour empties first
        // Changes the tour while the answer is still held back for 300 ms.
        store.setSelectedTourID(QStringLiteral("t-spring"));
        test::await(std::move(pending));
        QVERIFY(!model.loading());
        QVERIFY(!model.data());
        // The model still names the tour it was loading, although the store has moved on, and its
        // data stays empty.
        QCOMPARE(model.tourID(), QStringLiteral("fall/leg 2?"));
    }

    // While the service is out of reach the kept copies show as the load starts, not once its
    // request has failed: the bookings, and the nights of the hotels list.
    void keptCopyShowsAtOnceWhileOffline_data()
    {
        QTest::addColumn<int>("kindValue");
        QTest::newRow("bookings") << int(TravelKind::all);
        QTest::newRow("hotel nights") << int(TravelKind::hotels);
    }

    void keptCopyShowsAtOnceWhileOffline()
    {
        QFETCH(int, kindValue);
        const TravelKind kind = TravelKind::Value(kindValue);
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        auto &model = TravelModel::shared();
        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring"));
        // The tour's own reads land first: an answer of theirs would end the offline state.
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded() && store.access(); }, 10000));
        model.setKind(kind);
        test::await(model.load(store)); // the answers are kept on disk
        // Copied by value, since the reset below empties the model.
        const TravelOverview kept = *model.data();
        const std::optional<TravelHotelNights> keptNights = model.nights();
        QCOMPARE(keptNights.has_value(), kind == TravelKind::hotels);

        // A dropped connection gives no answer at all. That is what turns the store offline; an
        // error status would still be an answer.
        for (const QString &path : {QStringLiteral("/travel"), QStringLiteral("/hotel-nights")})
            server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring") + path, standin::Reply{.drop = true});
        test::await(model.load(store)); // no answer: the store is offline now
        QVERIFY(store.offlineSince());
        // Empties the memory, so that whatever shows next must come from the copies on disk. The
        // kind is set again afterwards, as it decides whether the nights are loaded too.
        model.reset();
        model.setKind(kind);
        // Held without awaiting it: the event loop has not run when the next lines look, so the
        // failed request can't be what brought the data.
        QCoro::Task<> loading = model.load(store);
        QVERIFY(model.data());
        QCOMPARE(*model.data(), kept);
        QCOMPARE(model.nights(), keptNights);
        // The task works with the local store, so it has to end before the store goes. The failure
        // that arrives here must not clear the copy being shown.
        test::await(std::move(loading));
        QCOMPARE(*model.data(), kept);
    }

    // The screen's own read and a refresh overlap: an older read answered after a newer one
    // never puts its older bookings back.
    void anOlderReadAnsweredLastIsDropped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("bookings") << QStringLiteral("/api/v1/tours/t-spring/travel");
        QTest::newRow("hotel nights") << QStringLiteral("/api/v1/tours/t-spring/hotel-nights");
    }

    void anOlderReadAnsweredLastIsDropped()
    {
        QFETCH(QString, path);
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        auto &model = TravelModel::shared();
        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring"));
        model.setKind(TravelKind::hotels);
        test::await(model.load(store));
        // The state the test has to end with. Both values are copied, as the reads below write to
        // the model.
        const TravelOverview fresh = *model.data();
        const TravelHotelNights freshNights = *model.nights();

        // One body serves both paths: read as bookings it holds none, and read as nights it is an
        // empty list. If it were applied last, the comparison below would fail either way.
        standin::Reply late{200, R"({"can_travel":true,"nights":[]})"};
        late.delayMs = 400;
        late.times = 1;
        server.setReply(QStringLiteral("GET"), path, late);
        const qsizetype asked = server.requests(QStringLiteral("GET"), path).size();
        QCoro::Task<> older = path.endsWith(QLatin1String("/travel")) ? model.load(store) : model.loadNights(store);
        QTRY_COMPARE(server.requests(QStringLiteral("GET"), path).size(), asked + 1); // the stand-in holds it
        // Answered while the older read is still held back for 400 ms.
        test::await(path.endsWith(QLatin1String("/travel")) ? model.load(store) : model.loadNights(store));
        // Now the older answer has arrived as well, and the comparisons see what it did to the
        // model.
        test::await(std::move(older));
        QCOMPARE(*model.data(), fresh);
        QCOMPARE(*model.nights(), freshNights);
        // A dropped answer still has to end its loading state, or the screen would go on showing
        // that it loads.
        QVERIFY(!model.loading());
        QVERIFY(!model.nightsLoading());
    }

    // A stored session's last tour has its kept bookings decoded ahead, off the main thread.
    // That copy shows only for its own tour, and only while it is still the copy on disk.
    void keptCopyDecodedAheadShowsOnlyWhileCurrent_data()
    {
        QTest::addColumn<QString>("preparedFor");
        QTest::addColumn<bool>("writtenAnew");
        // An empty tour stands for the call without an argument, which finds the tour in the
        // stored settings.
        QTest::newRow("the stored session's last tour") << QString() << false;
        QTest::newRow("the tour") << QStringLiteral("t-spring") << false;
        QTest::newRow("the tour, written anew since") << QStringLiteral("t-spring") << true;
        QTest::newRow("another tour") << QStringLiteral("t-other") << false;
    }

    void keptCopyDecodedAheadShowsOnlyWhileCurrent()
    {
        QFETCH(QString, preparedFor);
        QFETCH(bool, writtenAnew);
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        auto &model = TravelModel::shared();
        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring"));
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded() && store.access(); }, 10000));
        test::await(model.load(store)); // the answer is kept on disk
        // What has to show in all four cases, whatever was decoded ahead.
        const TravelOverview kept = *model.data();
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel"), standin::Reply{.drop = true});
        test::await(model.load(store)); // no answer: the store is offline now
        QVERIFY(store.offlineSince());
        model.reset();

        // Other bookings: what a copy decoded ahead would wrongly show.
        const QByteArray other = R"({"can_travel":true,"flights":[{"id":"f-ahead","dep":"2030-01-01T10:00:00Z"}]})";
        const QString spring = Cache::file(QStringLiteral("travel-t-spring"));
        QFile keptFile(spring);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        // The file's bytes are kept so that the same bookings can be written back after another
        // copy has been decoded from it.
        const QByteArray keptBytes = keptFile.readAll();
        keptFile.close();
        if (preparedFor.isEmpty()) {
            // Selecting the tour has stored it as the last one; prepareKeptCopy reads that setting
            // when no tour is passed.
            QCOMPARE(Settings::value(QStringLiteral("lastTour")).toString(), QStringLiteral("t-spring"));
            TravelModel::prepareKeptCopy();
        } else {
            const QString file = Cache::file(QStringLiteral("travel-") + preparedFor);
            // The other bookings go to disk in two cases: into this tour's own file if it is to be
            // written anew later, and into the other tour's file. In the remaining case the real
            // copy is decoded. The write returns nothing on success.
            if (writtenAnew || file != spring)
                QVERIFY(!Cache::writeAtomically(file, other));
            TravelModel::prepareKeptCopy(preparedFor);
        }
        // True as soon as the call returns, whether or not the decoding has finished.
        QVERIFY(TravelModel::keptCopyPrepared());
        // If the decoding ran late it could read the bytes written back below, and the outdated
        // copy would never come into being.
        QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
        // Puts the real bookings back. The copy in memory now holds f-ahead and is older than the
        // file, so the load has to notice and read the file again.
        if (writtenAnew)
            QVERIFY(!Cache::writeAtomically(spring, keptBytes));

        QCoro::Task<> loading = model.load(store);
        // The store is offline, so a copy shows before the request has failed. It has to be the
        // file's, not f-ahead.
        QVERIFY(model.data());
        QCOMPARE(*model.data(), kept);
        QVERIFY(!TravelModel::keptCopyPrepared()); // taken, or dropped with the other tour's
        test::await(std::move(loading));
        QCOMPARE(*model.data(), kept);
    }

    // While the service answers, its answer shows: a copy decoded ahead is dropped unseen.
    void keptCopyDecodedAheadIsDroppedWhenTheServiceAnswers()
    {
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        auto &model = TravelModel::shared();
        QVERIFY(signIn(store, server));
        store.setSelectedTourID(QStringLiteral("t-spring"));
        test::await(model.load(store));
        const TravelOverview fresh = *model.data();
        // Forgets the loaded bookings, so that data showing up right after the load starts could
        // only be the prepared copy.
        model.reset();
        QVERIFY(!Cache::writeAtomically(Cache::file(QStringLiteral("travel-t-spring")),
                                        R"({"can_travel":true,"flights":[{"id":"f-ahead","dep":"2030-01-01T10:00:00Z"}]})"));
        // The decoding is not awaited here, so the copy may be ready or still in the making when
        // the load drops it.
        TravelModel::prepareKeptCopy(QStringLiteral("t-spring"));
        QCoro::Task<> loading = model.load(store);
        QVERIFY(!model.data()); // the loading figure, not the copy
        // The copy is given up as the load starts, not when the answer comes, so a later load
        // can't pick it up either.
        QVERIFY(!TravelModel::keptCopyPrepared());
        test::await(std::move(loading));
        QCOMPARE(*model.data(), fresh);
    }
};

QTEST_MAIN(TravelModelTest)
#include "tst_model.moc"
