// The ground-trip editor: its draft made from a trip and a mode, the prefill and quick routes,
// the route preview's key, request and state machine (the pause, immediate asks, at most seven
// polls, replaced and closed requests), the timetable search and pick, the riders, the exact
// bodies of each mode, and the sheet against the stand-in.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelTest.h"
#include "travel/TravelModel.h"
#include "travel/TravelRoutePreviewer.h"
#include "travel/TravelTransferDraft.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelTransferEditor.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using TravelTest::button;
using TravelTest::shot;

namespace {

// Builds a stored trip from a JSON literal. A case names just the fields it is about, and the
// fields left out reach the draft as missing ones.
TravelTransfer trip(const QByteArray &json)
{
    return Json::decode<TravelTransfer>(json);
}

// The same for the service's reply types. T appears only in the return type, so each call has to
// name it.
template <class T>
T record(const QByteArray &json)
{
    return Json::decode<T>(json);
}



// Holds the path without a query: requests and scripted replies are looked up by path, and the
// query is checked separately. The tour in it is the one that openWinterRun opens.
const QString previewPath = QStringLiteral("/api/v1/tours/winter-run/transfers/route-preview");

} // namespace

class TravelTransferEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // From here on QStandardPaths answers with test directories instead of the user's own, so
        // this comes before the calls that may look up a path.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // The checks compare whole English sentences such as "1 change", so the language must not
        // depend on the machine.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    void fromATrip()
    {
        // Without a trip the draft is a new one and the second argument decides its mode. A drive
        // starts with a van already chosen.
        const TravelTransferDraft drive(std::nullopt, QStringLiteral("drive"));
        QCOMPARE(drive.vehicleType, QStringLiteral("van"));
        QCOMPARE(drive.title(), QStringLiteral("Add drive"));
        QVERIFY(drive.pax.isEmpty() && drive.audience.isEmpty() && !drive.paxAll && !drive.onlyPassengers);
        // A mode without a title of its own is named like a transfer.
        QCOMPARE(TravelTransferDraft(std::nullopt, QStringLiteral("bus")).title(), QStringLiteral("Add transfer"));

        const TravelTransferDraft train(trip(R"({"id":"t","mode":"train"})"), QStringLiteral("transfer"));
        QCOMPARE(train.mode, QStringLiteral("train")); // a stored trip keeps its own kind
        QCOMPARE(train.title(), QStringLiteral("Edit train"));
        // The requested mode counts only when the stored trip has none, the other half of the rule
        // checked for the train.
        QCOMPARE(TravelTransferDraft(trip(R"({"id":"t"})"), QStringLiteral("drive")).mode, QStringLiteral("drive"));

        // The draft reads arrive_input and arr_date_input, not arr_time and arr_date. Taking the
        // latter would make a calculated arrival look like one that somebody typed.
        const TravelTransferDraft worked(trip(R"({"id":"t","mode":"drive","arr_time":"02:40","arr_date":"2025-03-08"})"), QString());
        QVERIFY(worked.arrive.isEmpty() && worked.arrDate.isEmpty()); // worked out by the service
        const TravelTransferDraft typed(trip(R"({"id":"t","arr_time":"02:40","arrive_input":"02:40","arr_date_input":"2025-03-08"})"), QString());
        QCOMPARE(typed.arrive, QStringLiteral("02:40"));
        QCOMPARE(typed.arrDate, QStringLiteral("2025-03-08"));

        // Three passengers give two riders, because the one with only a name has no member id. The
        // four audience keys split three to one: a key starting with "member:" is set aside in
        // keptMembers, and the match is case-sensitive, so "Member:m8" stays in the audience.
        const TravelTransferDraft riders(trip(R"({"id":"t","passengers":[{"member_id":"m1"},{"member_id":"m2"},{"name":"X"}],
            "audience":[{"key":"crew"},{"key":"member:m7"},{"key":"band"},{"key":"Member:m8"}]})"), QString());
        QCOMPARE(riders.pax, (QSet<QString>{"m1", "m2"}));
        QCOMPARE(riders.audience, (QSet<QString>{"crew", "band", "Member:m8"}));
        QCOMPARE(riders.keptMembers, QStringList{"member:m7"}); // sent back, not dropped
        // The body joins the two groups again: 3 in audience + 1 in keptMembers = 4.
        QCOMPARE(riders.body().value(QLatin1String("audience")).toArray().size(), 4);
        // With only_passengers set, the stored audience is already dropped on loading; the body of
        // a draft switched over later is checked in bodies().
        const TravelTransferDraft only(trip(R"({"id":"t","only_passengers":true,"audience":[{"key":"crew"}]})"), QString());
        QVERIFY(only.audience.isEmpty());
    }

    void prefillAndRoutes()
    {
        TravelTransferDraft d(std::nullopt, QStringLiteral("transfer"));
        d.day = QStringLiteral("2025-03-07");
        QCOMPARE(d.prefillPath(QStringLiteral("/b")), QStringLiteral("/b/transfers/prefill?day=2025-03-07&mode=transfer"));
        // Stands for text entered before the prefill reply arrives.
        d.fromLabel = QStringLiteral("Typed");
        // The values fill three of the four ends. to_address is missing here and appears only in
        // the route, so an empty toAddress below shows that a prefill does not apply its routes by
        // itself.
        const auto reply = record<TravelPrefill>(R"({"values":{"from_label":"Hotel","from_address":"A 1","to_label":"Venue"},
            "places":[{"label":"Hotel"}],"routes":[{"from_label":"Hotel","to_label":"Venue","to_address":"B 2"}]})");
        d.applyPrefill(reply, true);
        QCOMPARE(d.fromLabel, QStringLiteral("Typed"));   // never overwritten
        QCOMPARE(d.fromAddress, QStringLiteral("A 1"));   // each field by itself
        QCOMPARE(d.toLabel, QStringLiteral("Venue"));
        QCOMPARE(d.toAddress, QString());
        QCOMPARE(d.places.size(), 1);
        d.applyPrefill(std::nullopt, true); // a failed prefill clears the choices only
        QVERIFY(d.places.isEmpty() && d.routes.isEmpty());
        QCOMPARE(d.toLabel, QStringLiteral("Venue"));

        // Taken from the reply, because the draft's own routes have just been cleared.
        const TravelRouteSuggestion route = reply.routes->first();
        // Only the destination label matches so far: the draft says "Typed" where the route says
        // "Hotel".
        QVERIFY(!d.isPicked(route));
        // A name of blanks counts as no name, so using the route may still fill it in.
        d.label = QStringLiteral("  ");
        // Unlike a prefill, a chosen route overwrites both ends. It has no from_address, so the
        // old "A 1" is emptied; otherwise it would stay behind as the address of another place.
        d.useRoute(route);
        QVERIFY(d.isPicked(route));
        QCOMPARE(d.fromAddress, QString());
        QCOMPARE(d.label, QStringLiteral("Hotel → Venue"));
        TravelTransferDraft drive(std::nullopt, QStringLiteral("drive"));
        drive.useRoute(route);
        // The name made from the two ends is given to a transfer but not to a drive.
        QVERIFY(drive.label.isEmpty());
        // false selects the destination. toAddress held "B 2" from the route and is emptied, since
        // this place comes without an address.
        drive.usePlace(false, record<TravelPlaceOption>(R"({"label":"Airport"})"));
        QCOMPARE(drive.toLabel, QStringLiteral("Airport"));
        QVERIFY(drive.toAddress.isEmpty());
    }

    void routeKeyAndRequest()
    {
        TravelTransferDraft transfer(std::nullopt, QStringLiteral("transfer"));
        transfer.fromLabel = QStringLiteral("Hotel");
        transfer.toLabel = QStringLiteral("Arena");
        QVERIFY(transfer.canPreview());
        // All six parameters are present even when empty. vehicle_type stays blank for a transfer
        // and carries the van for a drive, as checked further down.
        QCOMPARE(transfer.previewPath(QStringLiteral("/b")),
                 QStringLiteral("/b/transfers/route-preview?from_label=Hotel&from_address=&to_label=Arena&to_address=&depart=&vehicle_type="));
        // The key stands for what the route depends on. Edits that cannot change the answer, such
        // as the name, must leave it alone, while the departure has to change it because the
        // arrival follows from it.
        const QString key = transfer.routeKey();
        transfer.vehicleType = QStringLiteral("truck"); // not part of a transfer's route
        QCOMPARE(transfer.routeKey(), key);
        transfer.label = QStringLiteral("Name");
        QCOMPARE(transfer.routeKey(), key);
        transfer.depart = QStringLiteral("17:45");
        QVERIFY(transfer.routeKey() != key);
        TravelTransferDraft drive(std::nullopt, QStringLiteral("drive"));
        drive.fromLabel = QStringLiteral("Köln Hbf");
        drive.toLabel = QStringLiteral("Arena");
        // Labels are encoded as UTF-8: "ö" becomes %C3%B6, and a space becomes %20, not a plus
        // sign.
        QVERIFY(drive.previewPath(QStringLiteral("/b")).contains(QStringLiteral("from_label=K%C3%B6ln%20Hbf")));
        QVERIFY(drive.previewPath(QStringLiteral("/b")).endsWith(QStringLiteral("vehicle_type=van")));
        drive.fromLabel = QStringLiteral("Ko");
        QVERIFY(!drive.canPreview());
        // This label alone would be long enough. Once the address is not empty it is judged in
        // place of the label, and three blanks leave nothing to search for.
        drive.fromLabel = QStringLiteral("Hotel Long Name");
        drive.fromAddress = QStringLiteral("   ");
        QVERIFY(!drive.canPreview()); // the blank address decides

        // plus counts the days after departure and is written only when it is above zero. An empty
        // arrival falls back to "automatic", and a train shows that word even if a preview has a
        // time.
        QCOMPARE(transfer.arrivalPrompt(record<TravelRoutePreview>(R"({"arrive":"02:40","plus":1})")), QStringLiteral("02:40 +1"));
        QCOMPARE(transfer.arrivalPrompt(record<TravelRoutePreview>(R"({"arrive":"02:40","plus":0})")), QStringLiteral("02:40"));
        QCOMPARE(transfer.arrivalPrompt(record<TravelRoutePreview>(R"({"arrive":""})")), QStringLiteral("automatic"));
        QCOMPARE(TravelTransferDraft(std::nullopt, QStringLiteral("train")).arrivalPrompt(record<TravelRoutePreview>(R"({"arrive":"02:40"})")),
                 QStringLiteral("automatic"));
    }

    void ridersAndDays()
    {
        TravelTransferDraft d(std::nullopt, QStringLiteral("drive"));
        // Switching everyone on sets the flag and also fills in the ids passed along, so single
        // riders can be taken out afterwards.
        d.setPaxAll(true, {QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(d.pax.size(), 2);
        // Taking one rider out ends "everyone" but keeps the others: {a, b} becomes {b}.
        d.setMember(QStringLiteral("a"), false);
        QVERIFY(!d.paxAll);
        QCOMPARE(d.pax, QSet<QString>{"b"});
        d.setMember(QStringLiteral("a"), true);
        QVERIFY(!d.paxAll); // all on one by one is not "everyone"
        // Switching everyone off empties the whole set, including riders ticked one by one.
        d.setPaxAll(false, {});
        QVERIFY(d.pax.isEmpty());
        // The second argument is a fallback for a draft without a day. Once the day is set, the
        // same call starts from 2025-03-07 instead.
        d.setArrivesOtherDay(true, QStringLiteral("2025-01-01"));
        QCOMPARE(d.arrDate, QStringLiteral("2025-01-01"));
        d.day = QStringLiteral("2025-03-07");
        d.setArrivesOtherDay(true, QStringLiteral("2025-01-01"));
        QCOMPARE(d.arrDate, QStringLiteral("2025-03-07"));
        d.setArrivesOtherDay(false, QString());
        QVERIFY(d.arrDate.isEmpty());
    }

    void timetable()
    {
        TravelTransferDraft d(std::nullopt, QStringLiteral("train"));
        // Blanks do not count as a station name, though the field is not empty.
        d.fromLabel = QStringLiteral("   ");
        d.toLabel = QStringLiteral("Köln Hbf");
        d.day = QStringLiteral("2025-03-07");
        QVERIFY(!d.canSearchTrains());
        d.fromLabel = QStringLiteral("Amsterdam");
        QVERIFY(d.canSearchTrains());
        // No departure has been entered, so the search starts at 08:00; its colon is sent as %3A.
        QCOMPARE(d.trainSearchPath(QStringLiteral("/b")), QStringLiteral("/b/transfers/train-search?from=Amsterdam&to=K%C3%B6ln%20Hbf&date=2025-03-07&time=08%3A00"));
        // An answer without journeys and no answer at all get different messages: the first asks
        // to check the names, the second says that the timetable is out of reach.
        d.applyTrainSearch(record<TravelTrainSearch>(R"({"ok":true})"));
        QCOMPARE(*d.trainMessage, QStringLiteral("No connections found. Check the station names or enter the train by hand."));
        d.applyTrainSearch(std::nullopt);
        QCOMPARE(*d.trainMessage, QStringLiteral("The timetable is not reachable right now. Enter the train by hand."));
        // Results remove the message left by the failed search before.
        d.applyTrainSearch(record<TravelTrainSearch>(R"({"ok":true,"journeys":[{"train":"ICE 1"}]})"));
        QVERIFY(!d.trainMessage);
        QCOMPARE(d.journeys.size(), 1);
        // The journey ends on a later date than it starts, so the arrival day is kept.
        d.pick(record<TravelTrainJourney>(R"({"dep_time":"22:10","arr_time":"06:45","dep_date":"2025-03-07","arr_date":"2025-03-08",
            "train":"NJ 40421","operator":"ÖBB","to":"Wien","legs":[{"train":"NJ 40421"}]})"));
        QCOMPARE(d.depart, QStringLiteral("22:10"));
        QCOMPARE(d.arrDate, QStringLiteral("2025-03-08"));
        QCOMPARE(d.fromLabel, QStringLiteral("Amsterdam")); // no "from": the typed station stays
        QCOMPARE(d.toLabel, QStringLiteral("Wien"));
        // The two blanks are where the journey's own "from" would stand. The name is built from
        // the journey, not from the "Amsterdam" kept in the draft.
        QCOMPARE(d.label, QStringLiteral("NJ 40421  → Wien"));
        QCOMPARE(d.trainLegs.size(), 1);
        QVERIFY(d.journeys.isEmpty() && !d.trainMessage);
        // Departure and arrival fall on the same date, so the 2025-03-08 of the previous pick must
        // go.
        d.pick(record<TravelTrainJourney>(R"({"dep_date":"2025-03-07","arr_date":"2025-03-07","train":"RE 1"})"));
        QVERIFY(d.arrDate.isEmpty());
        QCOMPARE(d.label, QStringLiteral("NJ 40421  → Wien")); // a name stays
        QCOMPARE(d.platform, QString());
        QCOMPARE(TravelTransferDraft::changes(0), QStringLiteral("direct"));
        QCOMPARE(TravelTransferDraft::changes(1), QStringLiteral("1 change"));
        QCOMPARE(TravelTransferDraft::changes(2), QStringLiteral("2 changes"));
        QCOMPARE(TravelTransferDraft::journeyLine(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("5")), QStringLiteral("A → B · Platform 5"));
        // A missing destination leaves the arrow with nothing after it, and an empty platform
        // drops the whole platform part.
        QCOMPARE(TravelTransferDraft::journeyLine(QStringLiteral("A"), std::nullopt, QString()), QStringLiteral("A → "));
    }

    void bodies()
    {
        TravelTransferDraft transfer(trip(R"({"id":"t1","arr_date_input":"2025-03-08"})"), QStringLiteral("transfer"));
        // The sizes are checked for each mode, so a field added to or lost from one of them fails
        // here even if no check names it.
        QJsonObject body = transfer.body();
        QCOMPARE(body.size(), 20);
        // toString() gives an empty string for a missing key as well, so this holds whether the
        // key is sent blank or left out.
        QCOMPARE(body.value(QLatin1String("arr_date")).toString(), QString()); // a transfer never sends its arrival day
        QVERIFY(!body.contains(QLatin1String("vehicle_type")));
        // A missing key would be an undefined value, which is not equal to false, so this also
        // proves that the key is sent.
        QCOMPARE(body.value(QLatin1String("pax_all")), QJsonValue(false));
        QCOMPARE(transfer.savePath(QStringLiteral("/b")), QStringLiteral("/b/transfers/t1"));
        QCOMPARE(transfer.saveMethod(), QStringLiteral("PUT"));
        TravelTransferDraft drive(std::nullopt, QStringLiteral("drive"));
        drive.arrDate = QStringLiteral("2025-03-08");
        body = drive.body();
        // The 20 fields of a transfer and the vehicle type.
        QCOMPARE(body.size(), 21);
        QCOMPARE(body.value(QLatin1String("vehicle_type")).toString(), QStringLiteral("van"));
        QCOMPARE(body.value(QLatin1String("arr_date")).toString(), QStringLiteral("2025-03-08"));
        TravelTransferDraft train(std::nullopt, QStringLiteral("train"));
        train.onlyPassengers = true;
        // The draft still holds this audience; it is the body that leaves it out while
        // onlyPassengers is set.
        train.audience = {QStringLiteral("band")};
        body = train.body();
        QCOMPARE(body.size(), 22);
        for (const char *key : {"train_number", "operator", "platform", "seats", "booking_ref", "train_legs"})
            QVERIFY2(body.contains(QLatin1String(key)), key);
        QVERIFY(!body.contains(QLatin1String("vehicle")));
        QCOMPARE(body.value(QLatin1String("train_legs")).toArray().size(), 0);
        QCOMPARE(body.value(QLatin1String("audience")).toArray().size(), 0);
        // The selection is "t:" and the id from the reply. Without an id there, a new trip has
        // nothing to select, while an edited one falls back to its own.
        QCOMPARE(train.selectionAfterSave(R"({"id":"t9"})"), QStringLiteral("t:t9"));
        QVERIFY(!train.selectionAfterSave("{}"));
        QCOMPARE(transfer.selectionAfterSave("{}"), QStringLiteral("t:t1"));
    }

    void previewStateMachine()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));

        TravelRoutePreviewer previewer;
        // Shortens the pause before a request and the gap between polls. Even at 120 ms each,
        // seven polls take less than a second and fit well into the waits of 5000 ms.
        previewer.setIntervalsForTesting(120, 30);
        TravelTransferDraft d(std::nullopt, QStringLiteral("drive"));
        // Late enough for the arrival to pass midnight: 25 minutes after 23:50 is 00:15, so plus
        // must be 1.
        d.depart = QStringLiteral("23:50");
        d.fromLabel = QStringLiteral("Hotel");
        // Typing a destination letter by letter: one request after the last keystroke.
        server.clearRequests();
        // The loop never returns to the event loop, so no pause can run out between two letters.
        // Each call has to replace the one before, or more than one request would follow.
        for (const QString &to : {QStringLiteral("A"), QStringLiteral("Ar"), QStringLiteral("Are"), QStringLiteral("Arena")}) {
            d.toLabel = to;
            previewer.schedule(store, d, previewer.debounce());
        }
        QVERIFY(QTest::qWaitFor([&] { return previewer.preview().has_value(); }, 5000));
        QCOMPARE(server.requests(QStringLiteral("GET"), previewPath).size(), 1);
        QVERIFY(server.requests(QStringLiteral("GET"), previewPath).first().query.contains(QStringLiteral("to_label=Arena")));
        QCOMPARE(*previewer.preview()->arrive, QStringLiteral("00:15"));
        QCOMPARE(*previewer.preview()->plus, 1);
        QVERIFY(!previewer.busy() && !previewer.failed());

        // Too short an end: no request, the preview goes.
        server.clearRequests();
        // The state is checked straight after the call, so the old preview must go at once and not
        // on a timer. The short wait then gives a request sent by mistake time to arrive.
        d.toLabel = QStringLiteral("Ar");
        previewer.schedule(store, d, 0);
        QVERIFY(!previewer.preview() && !previewer.busy());
        QTest::qWait(50);
        QVERIFY(server.requests(QStringLiteral("GET"), previewPath).isEmpty());

        // Still pending on every answer: seven requests, then failed.
        d.toLabel = QStringLiteral("Somewhere far away");
        // The list of requests was found empty just above, so the count of seven starts from zero.
        previewer.schedule(store, d, 0);
        QVERIFY(QTest::qWaitFor([&] { return previewer.failed(); }, 5000));
        QCOMPARE(server.requests(QStringLiteral("GET"), previewPath).size(), 7);
        QVERIFY(!previewer.busy() && !previewer.preview());

        // A pending answer that already carries a route shows at once; the next one replaces it.
        server.clearRequests();
        server.setReply(QStringLiteral("GET"), previewPath, {200, R"({"ok":true,"pending":true,"dist":"80 km","time":"1 h"})", "application/json", 0, false, 1});
        d.toLabel = QStringLiteral("Arena");
        previewer.schedule(store, d, 0);
        QVERIFY(QTest::qWaitFor([&] { return previewer.preview() && previewer.preview()->dist == QStringLiteral("80 km"); }, 5000));
        // Showing a route does not end the polling: the previewer stays busy until an answer is no
        // longer pending.
        QVERIFY(previewer.busy());
        QVERIFY(QTest::qWaitFor([&] { return !previewer.busy(); }, 5000));
        QCOMPARE(*previewer.preview()->dist, QStringLiteral("12 km"));
        QCOMPARE(server.requests(QStringLiteral("GET"), previewPath).size(), 2);

        // A request replaced (or its sheet closed) while it runs: its answer is dropped.
        standin::Reply slow{200, R"({"ok":true,"dist":"999 km"})"};
        slow.delayMs = 200;
        slow.times = 1;
        server.setReply(QStringLiteral("GET"), previewPath, slow);
        previewer.schedule(store, d, 0);
        // The 50 ms let the request leave while its answer is held back for 200 ms, so cancel()
        // falls between the two.
        QTest::qWait(50);
        previewer.cancel();
        // Waits well past the delay, so that a late answer would have shown its 999 km. The 12 km
        // also prove that cancelling keeps the preview already there.
        QTest::qWait(400);
        QCOMPARE(*previewer.preview()->dist, QStringLiteral("12 km"));

        // Trains never ask.
        server.clearRequests();
        TravelTransferDraft train(std::nullopt, QStringLiteral("train"));
        // Both stations are long enough for a preview, so the mode alone holds the request back.
        train.fromLabel = QStringLiteral("Amsterdam");
        train.toLabel = QStringLiteral("Köln Hbf");
        previewer.schedule(store, train, 0);
        QTest::qWait(50);
        QVERIFY(server.requests(QStringLiteral("GET"), previewPath).isEmpty());
    }

    void sheetsAgainstTheService()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        // The model is shared by the whole application. The sheets save through it, and the checks
        // read the selected trip from it.
        auto &model = TravelModel::shared();
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));

        // A new transfer: the day's quick route, the drive time at once, riders, save.
        auto *editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("transfer"));
        // Set before show(), so that the preview following the day's prefill already uses the
        // short intervals.
        editor->previewer()->setIntervalsForTesting(100, 30);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return !editor->draft().routes.isEmpty(); }, 5000));
        QCOMPARE(editor->draft().day, TravelModel::defaultDay(store));
        QPushButton *route = nullptr;
        // The button is found by its accessible name. isVisibleTo() passes over children that are
        // hidden within the sheet.
        for (QPushButton *b : editor->findChildren<QPushButton *>()) {
            if (b->accessibleName() == QStringLiteral("Radisson Red Glasgow → Barrowland Ballroom") && b->isVisibleTo(editor))
                route = b;
        }
        QVERIFY(route);
        // The day's proposed places have had their preview; now the quick route asks once, at once.
        QVERIFY(QTest::qWaitFor([&] { return editor->previewer()->preview().has_value() && !editor->previewer()->busy(); }, 5000));
        // Cleared only after the first preview has settled, so that the count below belongs to the
        // click alone.
        server.clearRequests();
        route->click();
        QCOMPARE(editor->draft().label, QStringLiteral("Radisson Red Glasgow → Barrowland Ballroom"));
        // The earlier preview stays while the new one is asked for: wait for the request itself.
        QVERIFY(QTest::qWaitFor([&] {
            return !server.requests(QStringLiteral("GET"), previewPath).isEmpty() && !editor->previewer()->busy()
                && editor->previewer()->preview().has_value();
        }, 5000));
        QCOMPARE(server.requests(QStringLiteral("GET"), previewPath).size(), 1);
        // A new departure changes the route key, so the sheet asks again without a click.
        QTest::keyClicks(TravelTest::shown<QLineEdit>(editor, QStringLiteral("depart")), QStringLiteral("15:00"));
        // The arrival is offered as a placeholder, 15:00 and 25 minutes, and the field itself
        // stays empty. The field is looked up on every pass, because a rebuilt sheet may have a
        // new one.
        QVERIFY(QTest::qWaitFor([&] { return TravelTest::shown<QLineEdit>(editor, QStringLiteral("arrive"))->placeholderText() == QLatin1String("15:25"); }, 5000));
        TravelTest::shown<QCheckBox>(editor, QStringLiteral("member:m-jo"))->setChecked(true);
        editor->resize(700, 900);
        QTest::qWait(50);
        shot(editor, QStringLiteral("transfer-editor-light-en"));
        // Becomes null when the sheet is destroyed, which is how the test sees that the save went
        // through. The plain pointer must not be used after that until it is set again.
        QPointer<TravelTransferEditor> open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        const QJsonObject sent = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/transfers")).first().json();
        QCOMPARE(sent.value(QLatin1String("pax")).toArray(), (QJsonArray{"m-jo"}));
        // No step typed an address, so this one came along with the chosen route.
        QCOMPARE(sent.value(QLatin1String("from_address")).toString(), QStringLiteral("25 Tunnel St, Glasgow"));
        QVERIFY(model.selectedTransfer());
        // No arrival was typed either; the saved trip has the time worked out by the service.
        QCOMPARE(model.selectedTransfer()->arrTime, QStringLiteral("15:25"));

        // A new train from the timetable.
        editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("train"));
        editor->show();
        // The search needs a date, so the sheet must have its day before the button is used.
        QVERIFY(QTest::qWaitFor([&] { return model.options() && !editor->draft().day.isEmpty(); }, 5000));
        QTest::keyClicks(TravelTest::shown<QLineEdit>(editor, QStringLiteral("fromLabel")), QStringLiteral("Amsterdam Centraal"));
        // Written straight into the draft, which the widgets do not notice. rebuild() brings them
        // in line, and the button is looked up only afterwards.
        editor->draft().toLabel = QStringLiteral("Köln Hbf");
        editor->rebuild();
        QPushButton *find = button(editor, QStringLiteral("Find connections"));
        QVERIFY(find && find->isEnabled());
        find->click();
        // If the wait runs out, the failure prints the sheet's own timetable message, or "-" if
        // there is none.
        QVERIFY2(QTest::qWaitFor([&] { return editor->draft().journeys.size() == 2; }, 5000), qPrintable(editor->draft().trainMessage.value_or("-")));
        QTest::qWait(30);
        shot(editor, QStringLiteral("train-editor-light-en"));
        // Takes the first visible journey and stops. A pick empties the list of journeys, so the
        // buttons collected before the click should not be touched after it.
        for (QPushButton *b : editor->findChildren<QPushButton *>(QStringLiteral("journey"))) {
            if (b->isVisibleTo(editor)) {
                b->click();
                break;
            }
        }
        QCOMPARE(editor->draft().trainNumber, QStringLiteral("ICE 123"));
        QCOMPARE(editor->draft().trainLegs.size(), 2);
        open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        // The first POST was the transfer saved above, hence last().
        const QJsonObject train = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/transfers")).last().json();
        QCOMPARE(train.value(QLatin1String("mode")).toString(), QStringLiteral("train"));
        QCOMPARE(train.value(QLatin1String("train_legs")).toArray().size(), 2);
        // The delay of the second leg is sent back with the leg, so a pick must keep more than the
        // train names.
        QCOMPARE(train.value(QLatin1String("train_legs")).toArray().at(1).toObject().value(QLatin1String("delay_min")).toInt(), 5);
        QCOMPARE(model.selectedTransfer()->trainNumber, QStringLiteral("ICE 123"));

        // Edit the train: a PUT to its path with its own mode.
        editor = new TravelTransferEditor(store, model.selectedTransfer(), QStringLiteral("transfer"));
        editor->show();
        // The sheet was opened for a transfer, but the stored mode wins, just as it does for a
        // bare draft.
        QCOMPARE(editor->draft().mode, QStringLiteral("train"));
        open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        // The id is read after saving, so this also needs the edited train to be still selected.
        QCOMPARE(server.requests(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/winter-run/transfers/") + model.selectedTransfer()->id).size(), 1);

        // Closing while the preview is asked for: nothing touches the gone sheet.
        editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("drive"));
        editor->show();
        standin::Reply slow{200, R"({"ok":true,"dist":"1 km"})"};
        slow.delayMs = 300;
        server.setReply(QStringLiteral("GET"), previewPath, slow);
        editor->draft().fromLabel = QStringLiteral("Hotel");
        editor->draft().toLabel = QStringLiteral("Arena");
        // Asks without a pause, and close() follows before the event loop runs again. The wait of
        // 500 ms outlasts the delay of 300 ms, so a late answer would arrive while the test is
        // still watching.
        editor->previewer()->schedule(store, editor->draft(), 0);
        editor->close();
        QTest::qWait(500);
        // This slow reply has no limit on its uses and would otherwise answer the drive sheet
        // opened below too.
        server.clearReplies();

        // The trips made here go again (the stand-in numbers them "t-1", "t-2", …).
        QStringList made;
        for (const TravelTransfer &x : model.data()->transfers.value()) {
            // Cuts off the first two characters and reads the rest as a number: "t-2" gives 2,
            // while an id that does not go on with a number gives 0 and is left alone.
            if (x.id.mid(2).toInt() > 0)
                made.append(x.id);
        }
        // The transfer and the train. The edit changed an existing trip, and the closed sheet
        // saved nothing.
        QCOMPARE(made.size(), 2);
        // The ids are collected first, because removing a trip changes the list that the loop
        // above walks through.
        for (const QString &id : made)
            test::await(model.remove(store, *TravelModel::base(store) + QStringLiteral("/transfers/") + id));
        for (const TravelTransfer &x : model.data()->transfers.value())
            QVERIFY(!made.contains(x.id));

        // A new drive, dark and in German.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("de"));
        AppLook::shared().setAppearance(QStringLiteral("dark"));
        editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("drive"));
        editor->resize(700, 900);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return !editor->draft().routes.isEmpty(); }, 5000));
        QTest::qWait(50);
        shot(editor, QStringLiteral("drive-editor-dark-de"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Fahrt hinzufügen"));
        editor->close();
        // Both settings outlive the sheet, so they go back to the values the other tests expect.
        AppLook::shared().setAppearance(QStringLiteral("light"));
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }
};

// Supplies main() with a QApplication, which the widgets of the sheets need.
QTEST_MAIN(TravelTransferEditorTest)
#include "tst_transfer_editor.moc"
