// The flight editor: its draft made from a flight, the leg and guest rules, the lookup's apply
// rules and messages, the exact save body, and the sheet against the stand-in (lookup, create,
// edit, a save that outlives its sheet).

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
#include "travel/TravelFlightDraft.h"
#include "travel/TravelModel.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelFlightEditor.h"
#include "design/SheetFrame.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using TravelTest::button;
using TravelTest::shot;

namespace {

// Decodes a flight from literal JSON, so a test decides which fields are missing as well as what
// the others hold. An object with nothing but an id, such as {"id":"f"}, is enough to build a
// draft from.
TravelFlight flight(const QByteArray &json)
{
    return Json::decode<TravelFlight>(json);
}

// Empty bytes become nullopt, the form in which applyLookup is handed a lookup that got no answer.
// The "no answer" row below relies on this, because its QByteArray is empty rather than an empty
// JSON object.
std::optional<TravelFlightLookup> reply(const QByteArray &json)
{
    if (json.isEmpty())
        return std::nullopt;
    return Json::decode<TravelFlightLookup>(json);
}



} // namespace

class TravelFlightEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points the standard locations at separate test folders, so settings written
        // here do not land in the user's own. It has to come before the first setting is stored.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // Titles, button texts and lookup messages are compared in English, so the language is set
        // and not taken from the machine.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    void newFlight()
    {
        // No flight given means a new one: the draft starts with one leg, and the title reads "Add
        // flight" instead of "Edit flight".
        const TravelFlightDraft d(std::nullopt);
        QCOMPARE(d.type, QStringLiteral("commercial"));
        QVERIFY(d.label.isEmpty() && d.notes.isEmpty());
        QVERIFY(!d.visibleAll && d.showLocators && d.showSeats);
        QCOMPARE(d.legs.size(), 1);
        QVERIFY(d.pax.isEmpty() && d.guests.isEmpty());
        QCOMPARE(d.title(), QStringLiteral("Add flight"));
        const QJsonObject leg = d.legs.first().json();
        // A leg is written with all its 11 fields even when nothing was entered.
        QCOMPARE(leg.size(), 11);
        // Each empty field is an empty string. A null or a number in its place would fail this
        // comparison.
        for (const QJsonValue &v : leg)
            QCOMPARE(v, QJsonValue(QString()));
    }

    void fromAFlight()
    {
        // The three legs differ on purpose: the first has typed values beside the service's, the
        // second only the service's, the third nothing at all. The passengers mix a member listed
        // twice, an empty member id, a missing one, and guest flags that contradict the ids.
        const TravelFlightDraft d(flight(R"({"id":"f1","type":"helicopter","legs":[
            {"number":"LH 400","number_input":"lh400","from":"FRA","from_input":"fra","to":"JFK","dep_date":"2025-03-07","arr_date":"2025-03-08","terminal":"1","code":"LH 400"},
            {"number":"LH 401","from":"JFK","to":"FRA"},
            {}],
            "passengers":[{"member_id":"m1","record_locator":"A","seat":"1A"},{"member_id":"m1","record_locator":"B"},
                          {"member_id":"","name":"Nameless"},{"name":"Guest","guest":false},{"member_id":"m2","guest":true}]})"));
        QCOMPARE(d.type, QStringLiteral("helicopter"));
        // None of the three switches is in the JSON: a missing visible_all counts as off, the
        // other two count as on.
        QVERIFY(!d.visibleAll && d.showLocators && d.showSeats);
        QCOMPARE(d.title(), QStringLiteral("Edit flight"));
        // The empty third leg is kept, so leg indexes in the draft match those of the flight.
        QCOMPARE(d.legs.size(), 3);
        QCOMPARE(d.legs.at(0).number, QStringLiteral("lh400"));   // as typed
        QCOMPARE(d.legs.at(0).from, QStringLiteral("fra"));
        QCOMPARE(d.legs.at(0).to, QStringLiteral("JFK"));         // no typed value: the service's
        QCOMPARE(d.legs.at(1).number, QStringLiteral("LH 401"));  // kept, so a save never blanks it
        // The JSON carries no leg ids. The draft gives each leg its own, which tells legs apart
        // even when their fields are equal.
        QVERIFY(d.legs.at(0).id != d.legs.at(1).id);
        // Five passengers become two members and two guests: both m1 entries share one key, and m2
        // is the other member.
        QCOMPARE(d.pax.size(), 2);
        QCOMPARE(d.pax.value(QStringLiteral("m1")).code, QStringLiteral("B")); // the later one
        // The later m1 entry replaces the earlier one as a whole. Seat 1A is gone and not merged
        // with code B.
        QCOMPARE(d.pax.value(QStringLiteral("m1")).seat, QString());
        // The member id decides, not the flag: m2 says "guest":true and still counts as a member,
        // while "Guest" says false and lands among the guests.
        QVERIFY(d.pax.value(QStringLiteral("m2")).on);
        QCOMPARE(d.guests.size(), 2); // an empty member id is a guest
        QCOMPARE(d.guests.at(0).name, QStringLiteral("Nameless"));
    }

    void legsAndGuests()
    {
        TravelFlightDraft d(std::nullopt);
        d.applyDefaultDay(QStringLiteral("2025-03-07"));
        QCOMPARE(d.legs.first().depDate, QStringLiteral("2025-03-07"));
        d.applyDefaultDay(QStringLiteral("2025-04-01")); // only an empty day
        QCOMPARE(d.legs.first().depDate, QStringLiteral("2025-03-07"));
        d.legs[0].arrDate = QStringLiteral("2025-03-08");
        d.addLeg();
        // A new leg departs on the day the leg before it arrives: the first leg lands on 8 March,
        // so the second starts on 8 March and not on the 7th.
        QCOMPARE(d.legs.last().depDate, QStringLiteral("2025-03-08"));
        d.addLeg();
        // The second leg was given no arrival day here, and 8 March is still carried on to the
        // third.
        QCOMPARE(d.legs.last().depDate, QStringLiteral("2025-03-08"));
        d.addLeg();
        QVERIFY(!d.canAddLeg());
        // Four legs are the limit. A further addLeg changes nothing, so a caller that skips
        // canAddLeg still cannot exceed it.
        d.addLeg();
        QCOMPARE(d.legs.size(), 4);
        d.removeLeg(0); // the first leg stays
        QCOMPARE(d.legs.size(), 4);
        d.removeLeg(3);
        QVERIFY(d.canAddLeg());

        // The first leg departs on 7 March and arrives on the 8th, which is what counts as another
        // arrival day.
        QVERIFY(d.otherArrival(0));
        d.legs[0].arrDate = d.legs[0].depDate;
        QVERIFY(!d.otherArrival(0)); // the same day is no other day
        // Switching it on proposes the day after departure: 7 March gives 8 March. The fallback
        // day in the third argument is ignored while the leg has a departure day.
        d.setOtherArrival(0, true, QStringLiteral("2025-01-01"));
        QCOMPARE(d.legs[0].arrDate, QStringLiteral("2025-03-08"));
        // Switching it off empties the arrival day instead of setting it to the departure day.
        d.setOtherArrival(0, false, QString());
        QVERIFY(d.legs[0].arrDate.isEmpty());
        d.legs[1].depDate.clear();
        // With no departure day to count from, the fallback is taken as it is, without adding a
        // day.
        d.setOtherArrival(1, true, QStringLiteral("2025-01-01"));
        QCOMPARE(d.legs[1].arrDate, QStringLiteral("2025-01-01"));

        // This JSON has no legs either, yet the draft offers a first one, so legs.first() is valid
        // for an edited flight too.
        TravelFlightDraft edited(flight(R"({"id":"f"})"));
        edited.applyDefaultDay(QStringLiteral("2025-03-07")); // an edited flight gets no default
        QVERIFY(edited.legs.first().depDate.isEmpty());

        // Six guests fill the list. Taking one away makes room again.
        for (int i = 0; i < 6; ++i)
            d.addGuest();
        QVERIFY(!d.canAddGuest());
        // Guests are removed by id, whereas legs are removed by index.
        d.removeGuest(d.guests.at(2).id);
        QVERIFY(d.canAddGuest());
    }

    void lookupApply_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("leg"); // number, from, to, depDate, depTime, arrDate, arrTime, terminal
        QTest::addColumn<QString>("message");
        // These are the values lookupApply types into the leg before the answer arrives, in the
        // column order above. A row that expects `typed` therefore says that the answer changed
        // nothing but the message. A change here needs the same change there.
        const QStringList typed{"lh 400", "XXX", "YYY", "2025-03-07", "09:00", "", "11:00", "T9"};
        // The arrival is on the departure day, so arrDate stays empty. The hit's terminal is an
        // empty string and does not displace the typed T9.
        QTest::newRow("hit, same day") << QByteArray(R"({"ok":true,"flight":{"number":"LH 400","airline":"Lufthansa","from":"FRA","to":"JFK","dep_date":"2025-03-07","dep_time":"10:25","arr_date":"2025-03-07","arr_time":"13:05","terminal":""},"flights":[{}]})")
                                       << QStringList{"LH 400", "FRA", "JFK", "2025-03-07", "10:25", "", "13:05", "T9"} << "LH 400 FRA 10:25 → JFK 13:05 · Lufthansa";
        // Only "from" is present and empty, and it blanks the typed XXX. The number, "to", the
        // times and the terminal are missing, so what was typed stays. The arrival day differs
        // from the departure day and is kept.
        QTest::newRow("hit, next day, three legs") << QByteArray(R"({"ok":true,"flight":{"from":"","dep_date":"2025-03-07","arr_date":"2025-03-08"},"flights":[{},{},{}]})")
                                                   << QStringList{"lh 400", "", "YYY", "2025-03-07", "09:00", "2025-03-08", "11:00", "T9"} << "   →   · 3 legs first one filled in"; // the hit's values, missing ones empty
        // The message shows the searched number in capitals, though it was typed as "lh 400", and
        // the day in readable form.
        QTest::newRow("not found") << QByteArray(R"({"ok":false,"code":"not_found"})") << typed << "No flight LH 400 found on Fri 7 Mar."; // (commas dropped for both date styles)
        QTest::newRow("not configured") << QByteArray(R"({"code":"not_configured"})") << typed << "Flight search is not set up yet (FLIGHT_API_KEY).";
        QTest::newRow("invalid") << QByteArray(R"({"code":"invalid"})") << typed << "Please enter a flight number like LH 123 and a date.";
        // A positive answer that carries no flight is treated like no answer at all, with the same
        // message.
        QTest::newRow("ok without flight") << QByteArray(R"({"ok":true})") << typed << "Flight search is not reachable right now.";
        QTest::newRow("no answer") << QByteArray() << typed << "Flight search is not reachable right now.";
    }

    void lookupApply()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, leg);
        QFETCH(QString, message);
        TravelFlightDraft d(std::nullopt);
        // The reference points into the draft, so these lines fill its only leg. arrDate is left
        // alone, which is the empty sixth value of `typed`.
        TravelLegDraft &l = d.legs[0];
        l.number = QStringLiteral("lh 400");
        l.from = QStringLiteral("XXX");
        l.to = QStringLiteral("YYY");
        l.depDate = QStringLiteral("2025-03-07");
        l.depTime = QStringLiteral("09:00");
        l.arrTime = QStringLiteral("11:00");
        l.terminal = QStringLiteral("T9");
        // The searched number and day are passed separately from the leg's fields, and the "not
        // found" message is made of them.
        d.applyLookup(0, reply(answer), QStringLiteral("lh 400"), QStringLiteral("2025-03-07"));
        const TravelLegDraft &r = d.legs[0];
        QCOMPARE((QStringList{r.number, r.from, r.to, r.depDate, r.depTime, r.arrDate, r.arrTime, r.terminal}), leg);
        // Commas are stripped, so the expected texts have none, not even between "3 legs" and
        // "first one". A missing message compares as an empty text here instead of being
        // dereferenced.
        QCOMPARE(r.lookupMessage.value_or(QString()).remove(QLatin1Char(',')), message);
        d.applyLookup(5, reply(answer), QString(), QString()); // a leg that is gone: dropped
    }

    void lookupRequest()
    {
        // The space becomes %20 and the slash %2F, so the number stays one query value whatever
        // was typed.
        QCOMPARE(TravelFlightDraft::lookupPath(QStringLiteral("/api/v1/tours/t"), QStringLiteral("lh 400/1"), QStringLiteral("2025-03-07")),
                 QStringLiteral("/api/v1/tours/t/flights/lookup?number=lh%20400%2F1&date=2025-03-07"));
        TravelFlightDraft d(std::nullopt);
        // A day that cannot be read as a date appears in the message just as it was given.
        d.applyLookup(0, reply(R"({"code":"not_found"})"), QStringLiteral("x1"), QStringLiteral("someday"));
        QCOMPARE(*d.legs[0].lookupMessage, QStringLiteral("No flight X1 found on someday."));
    }

    void saveBody()
    {
        // The passenger "gone" is not among the members handed to body() below. Saving must not
        // drop such a person from the flight.
        TravelFlightDraft d(flight(R"({"id":"f7","type":"charter","label":"Crew","show_seats":false,
            "passengers":[{"member_id":"gone","record_locator":"Z"}]})"));
        d.visibleAll = true;
        // m2 is set before m1, so the order checked below can only come from the member list given
        // to body().
        d.setPax(QStringLiteral("m2"), {true, QStringLiteral("K7"), QString()});
        d.setPax(QStringLiteral("m1"), {true, QString(), QStringLiteral("3A")});
        // A member who is switched off keeps the code in the draft but is left out of the body.
        d.setPax(QStringLiteral("m3"), {false, QStringLiteral("kept"), QString()});
        d.addGuest();
        // A guest's name is sent with its spaces untouched. The second guest has only blanks for a
        // name and is not sent at all.
        d.guests.last().name = QStringLiteral("  Mia  ");
        d.addGuest();
        d.guests.last().name = QStringLiteral(" \t");
        d.addLeg();
        const QJsonObject body = d.body({QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3")});
        // QJsonObject returns its keys sorted, hence the alphabetical order. A key that is added
        // or lost fails here.
        QCOMPARE(body.keys(), QStringList({"guests", "label", "legs", "notes", "passengers", "show_locators", "show_seats", "type", "visible_all"}));
        QCOMPARE(body.value(QLatin1String("type")), QJsonValue(QStringLiteral("charter")));
        QCOMPARE(body.value(QLatin1String("visible_all")), QJsonValue(true));
        QCOMPARE(body.value(QLatin1String("show_locators")), QJsonValue(true));
        QCOMPARE(body.value(QLatin1String("show_seats")), QJsonValue(false));
        QCOMPARE(body.value(QLatin1String("legs")).toArray().size(), 2);
        QCOMPARE(body.value(QLatin1String("legs")).toArray().at(1).toObject().size(), 11);
        const QJsonArray passengers = body.value(QLatin1String("passengers")).toArray();
        QStringList ids;
        for (const QJsonValue &p : passengers)
            ids.append(p.toObject().value(QLatin1String("member_id")).toString());
        QCOMPARE(ids, QStringList({"m1", "m2", "gone"})); // listed ones in order, then the rest
        // Empty codes and seats are sent as empty strings, and the draft's own on/off state does
        // not go along.
        QCOMPARE(passengers.at(0).toObject(), (QJsonObject{{"member_id", "m1"}, {"record_locator", ""}, {"seat", "3A"}}));
        QCOMPARE(body.value(QLatin1String("guests")).toArray(), (QJsonArray{QJsonObject{{"name", "  Mia  "}, {"record_locator", ""}, {"seat", ""}}}));
        QCOMPARE(d.savePath(QStringLiteral("/api/v1/tours/t")), QStringLiteral("/api/v1/tours/t/flights/f7"));
        QCOMPARE(d.saveMethod(), QStringLiteral("PUT"));
        // The id in the answer wins over f7. An unreadable answer falls back to the id already
        // known, and a new flight without an id in the answer has nothing to select.
        QCOMPARE(d.selectionAfterSave(R"({"id":"812"})"), QStringLiteral("f:812"));
        QCOMPARE(d.selectionAfterSave("not json"), QStringLiteral("f:f7"));
        QVERIFY(!TravelFlightDraft(std::nullopt).selectionAfterSave("{}"));
        QCOMPARE(TravelFlightDraft(std::nullopt).savePath(QStringLiteral("/api/v1/tours/t")), QStringLiteral("/api/v1/tours/t/flights"));
    }

    void sheetAgainstTheService()
    {
        // From here on the steps build on each other: the flight created first is the one edited,
        // saved again and deleted.
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        auto &model = TravelModel::shared();
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));

        // A new flight by number lookup, one crew member and a guest.
        auto *editor = new TravelFlightEditor(store, std::nullopt);
        editor->show();
        // The default day is waited for, since the lookup further down sends it as its date.
        QVERIFY(QTest::qWaitFor([&] { return editor->draft().legs.first().depDate == TravelModel::defaultDay(store); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return button(editor, QStringLiteral("Find")); }, 5000));
        auto *number = TravelTest::shown<QLineEdit>(editor, QStringLiteral("number"));
        QVERIFY(number);
        // Nothing that says which flight it is: nothing to save, neither by the button nor Return.
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        // Blanks alone do not count as a flight number.
        QTest::keyClicks(number, QStringLiteral("  "));
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QTest::keyClick(number, Qt::Key_Return);
        // The pause gives a wrongly sent request time to reach the server. Without it, the empty
        // list would prove nothing.
        QTest::qWait(100);
        QVERIFY(server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/flights")).isEmpty());
        // The blanks have to go first, or they would stay in front of the number typed next.
        number->clear();
        QTest::keyClicks(number, QStringLiteral("lh 400"));
        QVERIFY(editor->frame()->saveButton()->isEnabled());
        button(editor, QStringLiteral("Find"))->click();
        QVERIFY(QTest::qWaitFor([&] { return editor->draft().legs.first().from == QLatin1String("FRA"); }, 5000));
        QCOMPARE(*editor->draft().legs.first().lookupMessage, QStringLiteral("LH 400 FRA 10:25 → JFK 13:05 · Lufthansa"));
        const auto lookups = server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/winter-run/flights/lookup"));
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups.first().query, QStringLiteral("number=lh%20400&date=") + TravelModel::defaultDay(store));
        TravelTest::shown<QCheckBox>(editor, QStringLiteral("member:m-jo"))->setChecked(true);
        button(editor, QStringLiteral("Add guest"))->click();
        QTest::keyClicks(TravelTest::shown<QLineEdit>(editor, QStringLiteral("guestName")), QStringLiteral("Mia Hart"));
        editor->resize(700, 900);
        QTest::qWait(50);
        shot(editor, QStringLiteral("flight-editor-light-en"));
        // A QPointer turns null when its object is destroyed, so the wait below proves that the
        // sheet is deleted and not merely hidden.
        QPointer<TravelFlightEditor> open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000)); // closed after the save
        const auto posts = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/flights"));
        QCOMPARE(posts.size(), 1);
        const QJsonObject sent = posts.first().json();
        QCOMPARE(sent.value(QLatin1String("passengers")).toArray().size(), 1);
        QCOMPARE(sent.value(QLatin1String("guests")).toArray().first().toObject().value(QLatin1String("name")).toString(), QStringLiteral("Mia Hart"));
        // The lookup's spelling is sent, not the "lh 400" that was typed.
        QCOMPARE(sent.value(QLatin1String("legs")).toArray().first().toObject().value(QLatin1String("number")).toString(), QStringLiteral("LH 400"));
        // Saving selects the new flight in the model. The edit below takes its flight and its path
        // from that selection.
        QVERIFY(model.selectedFlight());
        QCOMPARE(model.selectedFlight()->route, QStringLiteral("FRA → JFK"));

        // Edit it: a PUT to its path; a rejected save keeps the sheet with the service's text.
        editor = new TravelFlightEditor(store, model.selectedFlight());
        editor->show();
        QCOMPARE(editor->draft().legs.first().number, QStringLiteral("LH 400"));
        const QString path = QStringLiteral("/api/v1/tours/winter-run/flights/") + model.selectedFlight()->id;
        server.setReply(QStringLiteral("PUT"), path, {422, R"({"message":"Arrival must be after departure."})", "application/json", 0, false, 1});
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return editor->frame()->error().has_value(); }, 5000));
        QCOMPARE(*editor->frame()->error(), QStringLiteral("Arrival must be after departure."));
        // Save must be available again after the rejection, or the same sheet could not send a
        // second try.
        QVERIFY(editor->frame()->saveButton()->isEnabled());

        // Saving again, and closing while it runs: "Cancel" stays enabled, the model still gets it.
        standin::Reply slow;
        slow.status = 200;
        slow.body = QStringLiteral(R"({"id":"%1"})").arg(model.selectedFlight()->id).toUtf8();
        // The delay keeps the request under way while the sheet is being closed.
        slow.delayMs = 400;
        slow.times = 1;
        server.setReply(QStringLiteral("PUT"), path, slow);
        // The label tells this PUT apart from the rejected one, which went to the same path.
        editor->draft().label = QStringLiteral("Band to New York");
        // With the selection emptied, its return can only come from the finished save. The slow
        // reply had to be built before this, since it takes the id from the selected flight.
        model.setSelection(std::nullopt);
        editor->frame()->saveButton()->click();
        QVERIFY(editor->frame()->isBusy());
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QVERIFY(editor->frame()->cancelButton()->isEnabled());
        open = editor;
        editor->frame()->cancelButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 2000));
        // The sheet is already gone here, so the selection returns without its help.
        QVERIFY(QTest::qWaitFor([&] { return model.selection().has_value(); }, 5000));
        QCOMPARE(server.requests(QStringLiteral("PUT"), path).last().json().value(QLatin1String("label")).toString(), QStringLiteral("Band to New York"));

        // And delete it.
        const QString id = model.selectedFlight()->id;
        test::await(model.remove(store, path));
        QVERIFY(!model.selection());
        for (const TravelFlight &f : model.data()->flights.value())
            QVERIFY(f.id != id);
    }
};

QTEST_MAIN(TravelFlightEditorTest)
#include "tst_flight_editor.moc"
