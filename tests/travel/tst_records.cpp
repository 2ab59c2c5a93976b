// Strict decoding of the travel records: one bad element anywhere fails the whole answer, and
// the labels derived from the records.

#include "core/Json.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"
#include "travel/TravelFlightLookup.h"
#include "travel/TravelHotelNights.h"
#include "travel/TravelKind.h"
#include "travel/TravelOptions.h"
#include "travel/TravelOverview.h"
#include "travel/TravelPlaces.h"

#include <QtTest/QtTest>

namespace {

// Decodes `json` as the named record; the error text, or empty when it decoded.
QString decodeError(const QString &record, const QByteArray &json)
{
    // The decoded value is dropped, because only whether decode throws matters here. An unlisted
    // name also gives a non-empty text, so a mistyped record in a row that should decode fails
    // instead of passing with nothing decoded.
    try {
        if (record == QLatin1String("overview"))
            Json::decode<TravelOverview>(json);
        else if (record == QLatin1String("options"))
            Json::decode<TravelOptions>(json);
        else if (record == QLatin1String("nights"))
            Json::decode<TravelHotelNights>(json);
        else if (record == QLatin1String("lookup"))
            Json::decode<TravelFlightLookup>(json);
        else if (record == QLatin1String("prefill"))
            Json::decode<TravelPrefill>(json);
        else if (record == QLatin1String("preview"))
            Json::decode<TravelRoutePreview>(json);
        else if (record == QLatin1String("places"))
            Json::decode<TravelPlaceSearchResponse>(json);
        else if (record == QLatin1String("detail"))
            Json::decode<TravelPlaceDetailResponse>(json);
        else if (record == QLatin1String("trains"))
            Json::decode<TravelTrainSearch>(json);
        else if (record == QLatin1String("rooms"))
            Json::decode<TravelRoomsForm>(json);
        else if (record == QLatin1String("saved"))
            Json::decode<TravelSaved>(json);
        else
            return QStringLiteral("unknown record");
    } catch (const Json::DecodeError &e) {
        // An empty return means success to the caller, so an error that carries no message is
        // turned into "?" to keep it from looking like a clean decode.
        return e.message().isEmpty() ? QStringLiteral("?") : e.message();
    }
    return QString();
}

// Nothing is caught here, so a DecodeError leaves the calling test function. Use it only for JSON
// that is expected to decode; rows that expect a failure go through decodeError().
TravelOverview overview(const QByteArray &json)
{
    return Json::decode<TravelOverview>(json);
}

} // namespace

// Qt Test runs the private slots: initTestCase() first, then each test. A slot named like a test
// plus _data fills that test's table, and the test then runs once per row, so the two names must
// stay in step.
class TravelRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at separate test locations. It comes before the texts
        // and the settings are touched, so a path looked up from then on is not one of the user's
        // real ones.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        // The expected labels further down are English, such as "Flight" and "No transfers yet.",
        // so the language is fixed here and not left to the machine's setting.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    // Expectations come in three forms: an empty text means the JSON must decode, "?" means any
    // error will do, and anything else must occur somewhere in the error text.
    void strictDecoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failsAt"); // empty: decodes

        // Plain literals reach the table as QString, which suits the first and third columns. The
        // JSON needs the explicit QByteArray because its column has that type and Qt Test checks
        // types when a row is filled.
        QTest::newRow("empty overview") << "overview" << QByteArray("{}") << "";
        // The error names the path from the top, with a zero-based list index, and then the
        // reason. A required key that is absent says "missing"; one that is there but null says
        // "null", as the next row shows.
        QTest::newRow("flight without id") << "overview" << QByteArray(R"({"flights":[{"label":"x"}]})") << "flights[0].id: missing";
        QTest::newRow("flight with null id") << "overview" << QByteArray(R"({"flights":[{"id":null}]})") << "flights[0].id: null";
        // For a key that is not required, null is as good as leaving it out: the flight still
        // decodes.
        QTest::newRow("flight legs null") << "overview" << QByteArray(R"({"flights":[{"id":"f","legs":null}]})") << "";
        // Only a JSON true or false counts as a flag. Neither the number 1 nor the text "true" is
        // converted. The row pins just the key, so the wording of the reason may change freely.
        QTest::newRow("rights flag as 1") << "overview" << QByteArray(R"({"can_travel":1})") << "can_travel";
        QTest::newRow("rights flag as text") << "overview" << QByteArray(R"({"can_travel":"true"})") << "can_travel";
        QTest::newRow("rights flag null") << "overview" << QByteArray(R"({"can_travel":null})") << "";
        QTest::newRow("leg seq as text") << "overview" << QByteArray(R"({"flights":[{"id":"f","legs":[{"seq":"2"}]}]})") << "flights[0].legs[0].seq";
        // Delay minutes must be whole: 12.5 is refused and not rounded, while 12 in the next row
        // passes.
        QTest::newRow("leg delay fraction") << "overview" << QByteArray(R"({"flights":[{"id":"f","legs":[{"delay_min":12.5}]}]})") << "delay_min";
        QTest::newRow("leg delay whole") << "overview" << QByteArray(R"({"flights":[{"id":"f","legs":[{"delay_min":12}]}]})") << "";
        // Keys the record does not know are skipped whatever they hold, here a list with a number
        // and an object, so added keys do not break decoding.
        QTest::newRow("leg unknown key") << "overview" << QByteArray(R"({"flights":[{"id":"f","legs":[{"whatever":[1,{}]}]}]})") << "";
        // The first flight is fine and only the second has a number for its id, yet the whole
        // overview fails, and the index in the path points at the culprit.
        QTest::newRow("second flight bad") << "overview" << QByteArray(R"({"flights":[{"id":"a"},{"id":7}]})") << "flights[1].id";
        QTest::newRow("passenger guest as 1") << "overview" << QByteArray(R"({"flights":[{"id":"f","passengers":[{"guest":1}]}]})") << "guest";
        QTest::newRow("trip without id") << "overview" << QByteArray(R"({"transfers":[{"mode":"drive"}]})") << "transfers[0].id: missing";
        QTest::newRow("trip arr_plus text") << "overview" << QByteArray(R"({"transfers":[{"id":"t","arr_plus":"1"}]})") << "arr_plus";
        QTest::newRow("trip arr_plus null") << "overview" << QByteArray(R"({"transfers":[{"id":"t","arr_plus":null}]})") << "";
        // A number written without a decimal point is accepted for a distance, and likewise for
        // the latitudes in later rows.
        QTest::newRow("trip route_km whole") << "overview" << QByteArray(R"({"transfers":[{"id":"t","route_km":512}]})") << "";
        QTest::newRow("trip audience without key") << "overview" << QByteArray(R"({"transfers":[{"id":"t","audience":[{"name":"Band"}]}]})") << "audience[0].key: missing";
        QTest::newRow("train leg delay text") << "overview" << QByteArray(R"({"transfers":[{"id":"t","train_legs":[{"delay_min":"3"}]}]})") << "train_legs[0].delay_min";
        QTest::newRow("stay without id") << "overview" << QByteArray(R"({"lodgings":[{"name":"H"}]})") << "lodgings[0].id: missing";
        QTest::newRow("stay nights text") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","nights":"3"}]})") << "nights";
        QTest::newRow("stay nights null") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","nights":null}]})") << "";
        QTest::newRow("stay lat whole") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","lat":52}]})") << "";
        QTest::newRow("amenity without id") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","amenities":[{"name":"Gym"}]}]})") << "amenities[0].id: missing";
        // An empty list does not pass for an empty room: my_room has to be an object, or null or
        // absent.
        QTest::newRow("my room as list") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","my_room":[]}]})") << "my_room";
        QTest::newRow("mates not texts") << "overview" << QByteArray(R"({"lodgings":[{"id":"h","my_room":{"mates":[1]}}]})") << "mates[0]";

        QTest::newRow("empty options") << "options" << QByteArray("{}") << "";
        QTest::newRow("member without id") << "options" << QByteArray(R"({"members":[{"name":"A"}]})") << "members[0].id: missing";
        QTest::newRow("group without key") << "options" << QByteArray(R"({"groups":[{"id":"g"}]})") << "groups[0].key: missing";
        // Of a group's fields, the row above shows that key is required; this one shows that name
        // may be left out.
        QTest::newRow("group without name") << "options" << QByteArray(R"({"groups":[{"id":"g","key":"group:g"}]})") << "";
        QTest::newRow("day without date") << "options" << QByteArray(R"({"days":[{"type":"Show"}]})") << "days[0].date: missing";
        QTest::newRow("vehicle without label") << "options" << QByteArray(R"({"vehicles":[{"key":"van"}]})") << "vehicles[0].label: missing";
        QTest::newRow("amenity def without name") << "options" << QByteArray(R"({"amenities":[{"id":"wifi"}]})") << "amenities[0].name: missing";

        QTest::newRow("empty nights") << "nights" << QByteArray("{}") << "";
        QTest::newRow("night without date") << "nights" << QByteArray(R"({"nights":[{"city":"Köln"}]})") << "nights[0].date: missing";
        QTest::newRow("night null date") << "nights" << QByteArray(R"({"nights":[{"date":null}]})") << "nights[0].date: null";
        // The full path would start with the night. Since the check is for a substring, the row
        // can name just the tail that matters.
        QTest::newRow("night stay without id") << "nights" << QByteArray(R"({"nights":[{"date":"2025-03-01","hotels":[{"name":"H"}]}]})") << "hotels[0].id: missing";
        QTest::newRow("n_missing text") << "nights" << QByteArray(R"({"n_missing":"2"})") << "n_missing";
        QTest::newRow("n_missing null") << "nights" << QByteArray(R"({"n_missing":null})") << "";

        QTest::newRow("empty lookup") << "lookup" << QByteArray("{}") << "";
        QTest::newRow("lookup hit number only") << "lookup" << QByteArray(R"({"ok":true,"flight":{"number":"LH 400"}})") << "";
        QTest::newRow("lookup ok as text") << "lookup" << QByteArray(R"({"ok":"yes"})") << "ok";
        // A number is not turned into text either, so 1025 is no substitute for a time given as a
        // string.
        QTest::newRow("lookup hit time number") << "lookup" << QByteArray(R"({"flights":[{"dep_time":1025}]})") << "flights[0].dep_time";

        QTest::newRow("prefill route without to") << "prefill" << QByteArray(R"({"routes":[{"from_label":"Hotel"}]})") << "routes[0].to_label: missing";
        QTest::newRow("prefill nulls") << "prefill" << QByteArray(R"({"places":null,"routes":[],"values":null})") << "";
        QTest::newRow("place option label only") << "prefill" << QByteArray(R"({"places":[{"label":"Venue"}]})") << "";
        QTest::newRow("preview plus text") << "preview" << QByteArray(R"({"plus":"1"})") << "plus";
        QTest::newRow("place lat text") << "places" << QByteArray(R"({"results":[{"lat":"52.1"}]})") << "results[0].lat";
        QTest::newRow("place lat whole") << "places" << QByteArray(R"({"results":[{"lat":52}]})") << "";
        QTest::newRow("place search empty") << "places" << QByteArray("{}") << "";
        QTest::newRow("place detail null") << "detail" << QByteArray(R"({"result":null})") << "";
        QTest::newRow("timetable ok only") << "trains" << QByteArray(R"({"ok":true})") << "";
        QTest::newRow("timetable changes text") << "trains" << QByteArray(R"({"journeys":[{"changes":"1"}]})") << "journeys[0].changes";

        // In this record a member is identified by "member_id", whereas the members in the options
        // use "id".
        QTest::newRow("room member without id") << "rooms" << QByteArray(R"({"members":[{"name":"A"}]})") << "members[0].member_id: missing";
        QTest::newRow("room selected as text") << "rooms" << QByteArray(R"({"members":[{"member_id":"m","selected":"true"}]})") << "selected";
        QTest::newRow("room selected null") << "rooms" << QByteArray(R"({"members":[{"member_id":"m","selected":null}]})") << "";
        QTest::newRow("saved without id") << "saved" << QByteArray("{}") << "";
        // The top level has to be an object. There is no key to name in this error, so the row
        // accepts any error.
        QTest::newRow("not an object") << "overview" << QByteArray("[]") << "?";
    }

    void strictDecoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, failsAt);
        const QString error = decodeError(record, json);
        // The empty case has to be tested first: every string contains the empty string, so the
        // last branch would accept any error for a row that should decode. "?" is likewise a
        // marker and not text to search for.
        if (failsAt.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else if (failsAt == QLatin1String("?"))
            QVERIFY(!error.isEmpty());
        else
            QVERIFY2(error.contains(failsAt), qPrintable(error + QStringLiteral(" lacks ") + failsAt));
    }

    void fieldsAndKeys()
    {
        // The compiler joins the adjacent raw strings into one JSON text. Keys in snake_case land
        // in camelCase fields, and a misspelt key would raise no error, since unknown keys are
        // skipped; only comparing the values shows that each key is read.
        const TravelOverview o = overview(R"({)"
            R"("can_travel": true, "flight_lookup": true,)"
            R"("flights": [{"id": "f1", "dep_date": "2025-03-07", "visible_all": true,)"
            R"("legs": [{"code": "LH 400", "from_city": "Frankfurt", "plus_days": 1, "has_status": true, "dep_est_time": "10:40"}],)"
            R"("passengers": [{"name": "Tina", "record_locator": "ABC123", "is_me": true, "group_color": "3366CC"}]}],)"
            R"("transfers": [{"id": "t1", "mode": "train", "train_operator": "DB", "train_legs": [{"train": "ICE 597", "operator": "DB", "train_operator": "x"}]}],)"
            R"("lodgings": [{"id": "h1", "check_in_time": "15:00", "n_rooming": 4, "my_room": {}}])"
            R"(})");
        // The flags are compared with true because an optional holding false still tests as set.
        // "admin" is not in the JSON and so must not come out as true.
        QVERIFY(o.canTravel == true && o.flightLookup == true && !o.admin);
        // This is a reference into the list held by o, so o has to outlive it. The lists are
        // filled in the JSON above, as first() may not be called on an empty one.
        const TravelFlight &f = o.flights->first();
        QCOMPARE(f.depDate, QStringLiteral("2025-03-07"));
        QCOMPARE(f.visibleAll, true);
        QCOMPARE(f.legs->first().fromCity, QStringLiteral("Frankfurt"));
        QCOMPARE(f.legs->first().plusDays, 1);
        QCOMPARE(f.legs->first().depEstTime, QStringLiteral("10:40"));
        QCOMPARE(f.passengers->first().recordLocator, QStringLiteral("ABC123"));
        QCOMPARE(f.passengers->first().isMe, true);
        const TravelTransfer &x = o.transfers->first();
        QCOMPARE(x.trainOperator, QStringLiteral("DB"));
        // The leg in the JSON has "operator":"DB" next to "train_operator":"x", so getting DB
        // shows which key won. The trip itself, one line up, does read "train_operator".
        QCOMPARE(x.trainLegs->first().trainOperator, QStringLiteral("DB"));
        const TravelHotel &h = o.lodgings->first();
        QCOMPARE(h.checkInTime, QStringLiteral("15:00"));
        QCOMPARE(h.nRooming, 4);
        QVERIFY(h.myRoom && !h.myRoom->room); // {} is a present room with nothing in it

        // A train leg's operator comes only under "operator".
        const TravelOverview onlyTrainOperator = overview(R"({"transfers":[{"id":"t","train_legs":[{"train_operator":"DB"}]}]})");
        QVERIFY(!onlyTrainOperator.transfers->first().trainLegs->first().trainOperator);
        // An absent list and an empty one stay apart.
        const TravelOverview lists = overview(R"({"transfers":[{"id":"a","train_legs":null},{"id":"a","train_legs":[]}]})");
        QVERIFY(!lists.transfers->at(0).trainLegs && lists.transfers->at(1).trainLegs);
        // Both trips have the same id, so the list of legs is the only thing that can make them
        // unequal: equality must tell a list that is not set from one that is set but empty.
        QVERIFY(!(lists.transfers->at(0) == lists.transfers->at(1)));
    }

    void equalityCoversNestedFields()
    {
        // The overview is a temporary that is gone after this statement, so the list is taken into
        // a variable of its own. The two trips differ only in a passenger's group_color, which
        // equality must reach through the nested list.
        const auto trips = overview(R"({"transfers":[)"
            R"({"id":"t","passengers":[{"name":"A","group_color":"111111"}]},)"
            R"({"id":"t","passengers":[{"name":"A","group_color":"222222"}]}]})").transfers.value();
        QVERIFY(!(trips.at(0) == trips.at(1)));
        const auto stays = overview(R"({"lodgings":[)"
            R"({"id":"h","amenities":[{"id":"gym","to":"22:00"}]},)"
            R"({"id":"h","amenities":[{"id":"gym","to":"23:00"}]},)"
            R"({"id":"h","rooms":[]}, {"id":"h"}]})").lodgings.value();
        // Entries 0 and 1 differ only in the "to" time of one amenity, 22:00 against 23:00.
        // Entries 2 and 3 differ only in an empty room list against none at all.
        QVERIFY(!(stays.at(0) == stays.at(1)));
        QVERIFY(!(stays.at(2) == stays.at(3)));
        const auto routes = Json::decode<TravelPrefill>(R"({"routes":[)"
            R"({"from_label":"a","to_label":"b","to_hotel":false},{"from_label":"a","to_label":"b"}]})").routes.value();
        // A flag that is false and one that was never sent are different values, so the two routes
        // must not compare equal.
        QVERIFY(!(routes.at(0) == routes.at(1)));
    }

    // The title is taken in order: a label that is not empty, then the leg codes, then the general
    // word for a flight.
    void flightTitle_data()
    {
        QTest::addColumn<QByteArray>("flight");
        QTest::addColumn<QString>("title");
        QTest::newRow("label wins") << QByteArray(R"({"id":"f","label":"Band to Hamburg","legs":[{"code":"LH 2"}]})") << "Band to Hamburg";
        // The empty label falls through to the codes. Of the four legs, the second has no code and
        // the third an empty one; both are left out, so no stray separator appears between "LH 2"
        // and "LH 400".
        QTest::newRow("codes joined") << QByteArray(R"({"id":"f","label":"","legs":[{"code":"LH 2"},{},{"code":""},{"code":"LH 400"}]})") << "LH 2 / LH 400";
        QTest::newRow("nothing") << QByteArray(R"({"id":"f"})") << "Flight";
        // Only a label of length zero counts as empty. Nothing is trimmed, so two spaces win and
        // are returned unchanged.
        QTest::newRow("spaces kept") << QByteArray(R"({"id":"f","label":"  "})") << "  ";
    }

    void flightTitle()
    {
        QFETCH(QByteArray, flight);
        QFETCH(QString, title);
        QCOMPARE(Json::decode<TravelFlight>(flight).title(), title);
    }

    void tripLabels_data()
    {
        QTest::addColumn<QByteArray>("trip");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("kindTitle");
        // A trip with no mode and one with a mode the code does not know get the same general icon
        // and title, so a new mode still shows something.
        QTest::newRow("no mode") << QByteArray(R"({"id":"t"})") << "car.2" << "Transfer";
        QTest::newRow("unknown mode") << QByteArray(R"({"id":"t","mode":"bus"})") << "car.2" << "Transfer";
        // The vehicle type changes the icon of a drive but not its title. The match is
        // case-sensitive: "Nightliner" in the next row gets the ordinary car.
        QTest::newRow("nightliner") << QByteArray(R"({"id":"t","mode":"drive","vehicle_type":"nightliner"})") << "bus" << "Drive";
        QTest::newRow("Nightliner capital") << QByteArray(R"({"id":"t","mode":"drive","vehicle_type":"Nightliner"})") << "car" << "Drive";
        QTest::newRow("van") << QByteArray(R"({"id":"t","mode":"drive","vehicle_type":"van"})") << "car" << "Drive";
        QTest::newRow("train") << QByteArray(R"({"id":"t","mode":"train"})") << "tram" << "Train";
    }

    void tripLabels()
    {
        QFETCH(QByteArray, trip);
        QFETCH(QString, icon);
        QFETCH(QString, kindTitle);
        const TravelTransfer x = Json::decode<TravelTransfer>(trip);
        QCOMPARE(x.icon(), icon);
        QCOMPARE(x.kindTitle(), kindTitle);
    }

    void trainLegJson()
    {
        const QJsonObject json = Json::decode<TravelTrainLeg>(R"({"train":"ICE 597"})").json();
        // Only "train" was given, yet every key is written. The count matters because toString()
        // on an absent key also returns an empty string, so the text checks below could not tell
        // on their own. Adding a key to json() means changing this number.
        QCOMPARE(json.size(), 12);
        QCOMPARE(json.value(QLatin1String("train")).toString(), QStringLiteral("ICE 597"));
        QCOMPARE(json.value(QLatin1String("operator")).toString(), QString());
        QCOMPARE(json.value(QLatin1String("arr_platform")).toString(), QString());
        // toInt() returns 0 for an absent value too, so isDouble() is what proves that a real
        // number was written. QJsonValue stores JSON numbers under that type, whole ones included.
        QVERIFY(json.value(QLatin1String("delay_min")).isDouble() && json.value(QLatin1String("delay_min")).toInt() == 0);
        // Comparing whole QJsonValue objects checks the type as well: an absent key would be
        // undefined, which is not equal to false.
        QCOMPARE(json.value(QLatin1String("cancelled")), QJsonValue(false));
    }

    // Address and city are joined with a comma, and an empty part is left out together with its
    // comma. When neither has text there is no value at all, which is different from an empty
    // text.
    void addressesAndPlaces_data()
    {
        QTest::addColumn<QByteArray>("stay");
        QTest::addColumn<QString>("fullAddress"); // "-" for none
        QTest::newRow("both") << QByteArray(R"({"id":"h","address":"Main St 1","city":"Köln"})") << "Main St 1, Köln";
        QTest::newRow("empty address") << QByteArray(R"({"id":"h","address":"","city":"Köln"})") << "Köln";
        QTest::newRow("none") << QByteArray(R"({"id":"h","address":""})") << "-";
        // A single space is not empty, so it is kept and joined: " " plus ", " plus "Köln" gives "
        // , Köln".
        QTest::newRow("a space counts") << QByteArray(R"({"id":"h","address":" ","city":"Köln"})") << " , Köln";
    }

    void addressesAndPlaces()
    {
        QFETCH(QByteArray, stay);
        QFETCH(QString, fullAddress);
        const auto address = Json::decode<TravelHotel>(stay).fullAddress();
        QCOMPARE(address.value_or(QStringLiteral("-")), fullAddress);
        // The same JSON is decoded a second time as the other hotel type, so both versions of
        // fullAddress() are held to one table and have to change together.
        const auto nightAddress = Json::decode<TravelNightHotel>(stay).fullAddress();
        QCOMPARE(nightAddress.value_or(QStringLiteral("-")), fullAddress);
    }

    // The date "d" shows that decoding asks only for a text there, not for a real date.
    void nightPlaceAndState_data()
    {
        QTest::addColumn<QByteArray>("night");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("state");
        // With no state sent, it is derived from the hotels: an empty list or no list gives
        // "missing", and at least one entry gives "hotel".
        QTest::newRow("city and venue") << QByteArray(R"({"date":"d","city":"Köln","venue":"E-Werk","hotels":[]})") << "Köln · E-Werk" << "missing";
        QTest::newRow("city only") << QByteArray(R"({"date":"d","city":"Köln","venue":"","hotels":[{"id":"h"}]})") << "Köln" << "hotel";
        QTest::newRow("venue only") << QByteArray(R"({"date":"d","city":"","venue":"E-Werk"})") << "E-Werk" << "missing";
        // A state that was sent wins over the derived one: there is a hotel in the list, but the
        // result stays "bus". The next row shows that even an empty state counts as sent.
        QTest::newRow("neither, bus") << QByteArray(R"({"date":"d","state":"bus","hotels":[{"id":"h"}]})") << "–" << "bus";
        QTest::newRow("empty state kept") << QByteArray(R"({"date":"d","state":""})") << "–" << "";
    }

    void nightPlaceAndState()
    {
        QFETCH(QByteArray, night);
        QFETCH(QString, place);
        QFETCH(QString, state);
        const TravelNight n = Json::decode<TravelNight>(night);
        QCOMPARE(n.place(), place);
        QCOMPARE(n.effectiveState(), state);
    }

    void amenityIcons_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("icon");
        QTest::newRow("wifi") << "wifi" << "wifi";
        // Ids are matched exactly, so capitals fall through to the star, the icon for any id that
        // is not known.
        QTest::newRow("WIFI") << "WIFI" << "star";
        QTest::newRow("parking") << "parking" << "parkingsign";
        QTest::newRow("breakfast") << "breakfast" << "cup.and.saucer";
        QTest::newRow("restaurant") << "restaurant" << "fork.knife";
        QTest::newRow("unknown") << "sauna" << "star";
    }

    void amenityIcons()
    {
        QFETCH(QString, id);
        QFETCH(QString, icon);
        // The braces fill the members by position, with id first and the rest left empty.
        // Reordering the members of TravelAmenity would break this line or change what it tests.
        const TravelAmenity amenity{id, {}, {}, {}, {}, {}};
        QCOMPARE(amenity.icon(), icon);
    }

    void kinds()
    {
        QVERIFY(TravelKind::fromRawValue(QStringLiteral("hotels")) == TravelKind::hotels);
        // The raw value must match exactly: a capital letter or a null string gives no kind, not
        // some default one.
        QVERIFY(!TravelKind::fromRawValue(QStringLiteral("Flights")));
        QVERIFY(!TravelKind::fromRawValue(QString()));
        // The bare enumerator has no member functions, so it is wrapped in a TravelKind before its
        // text is asked for.
        QCOMPARE(TravelKind(TravelKind::transfers).emptyTitle(), QStringLiteral("No transfers yet."));
        QCOMPARE(TravelKind(TravelKind::all).emptyTitle(), QStringLiteral("No travel or hotels yet."));
        QCOMPARE(TravelKind(TravelKind::hotels).selectHint(), QStringLiteral("Select a night"));
    }
};

// This main creates a QCoreApplication only, so the tests run without a display. The .moc include
// below it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TravelRecordsTest)
#include "tst_records.moc"
