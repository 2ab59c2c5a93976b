/*
 * Checks how JSON objects are read into records through the field macros and Json::readField. Stop
 * gets its decode from a macro, while Leg writes its own so that one member can be read under
 * another key. Json::decode<Leg> runs Leg::decode, which reads nested stops through Stop::decode.
 * A field that cannot be read throws a DecodeError whose message starts with the path to that
 * field, and decodeError turns it into a string the data rows can compare. Fields are read in the
 * order listed, so the rows also pin which error comes first.
 */
#include "core/JsonFields.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Stop {
    QString place;
    std::optional<int> minutes;

    // Declared here only; the RB_JSON_DECODE line below supplies the body from the member names it
    // lists.
    static Stop decode(const Json::Object &o);
};

RB_JSON_DECODE(Stop, place, minutes)

// Required and optional members of several kinds, nested records and lists, and one member
// read under a key of its own.
struct Leg {
    QString id;
    // The initial value is no fallback for a missing key: confirmed and seats are still required,
    // as the "seats: missing" row shows.
    bool confirmed = false;
    std::optional<QString> note;
    std::optional<double> price;
    QList<Stop> stops;
    std::optional<QList<QString>> tags;
    std::optional<Stop> start;
    QString vehicleName;
    qint64 seats = 0;

    static Leg decode(const Json::Object &o)
    {
        Leg leg;
        // The member's type decides how it is read: std::optional members accept a missing key or
        // null, the others throw on both.
        RB_JSON_READ(o, leg, id, confirmed, note, price, stops, tags, start);
        // Placed between two macro calls so that the rows can tell whether the reading order holds
        // across it. The key is "vehicle"; "vehicleName" in the JSON is not looked at.
        Json::readField(o, u"vehicle"_s, leg.vehicleName);
        RB_JSON_READ(o, leg, seats);
        return leg;
    }
};

// Returns the message of the DecodeError, or an empty string when decoding succeeds. Exceptions of
// other types pass through and fail the test.
QString decodeError(const QByteArray &json)
{
    try {
        Json::decode<Leg>(json);
    } catch (const Json::DecodeError &e) {
        return e.message();
    }
    return {};
}

// Fills every member of Leg. The second stop leaves out minutes, so the optional member of a
// nested record is covered as well.
const char *const Complete = R"({"id": "l1", "confirmed": true, "note": "by the river", "price": 12.5,
    "stops": [{"place": "Ham", "minutes": 5}, {"place": "Kew"}], "tags": ["night"], "start": {"place": "Bow"},
    "vehicle": "Coach", "seats": 52})";

} // namespace

class JsonFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryField();
    void optionalFieldsMayBeLeftOutOrNull();
    void errors_data();
    void errors();
};

void JsonFieldsTest::readsEveryField()
{
    const Leg leg = Json::decode<Leg>(Complete);
    QCOMPARE(leg.id, u"l1"_s);
    QCOMPARE(leg.confirmed, true);
    QCOMPARE(leg.note, std::optional<QString>(u"by the river"_s));
    QCOMPARE(leg.price, std::optional<double>(12.5));
    QCOMPARE(leg.stops.size(), 2);
    QCOMPARE(leg.stops[0].place, u"Ham"_s);
    QCOMPARE(leg.stops[0].minutes, std::optional<int>(5));
    QCOMPARE(leg.stops[1].minutes, std::nullopt);
    QCOMPARE(leg.tags, std::optional<QList<QString>>(QList<QString>{u"night"_s}));
    QVERIFY(leg.start);
    QCOMPARE(leg.start->place, u"Bow"_s);
    QCOMPARE(leg.vehicleName, u"Coach"_s);
    QCOMPARE(leg.seats, 52);
}

void JsonFieldsTest::optionalFieldsMayBeLeftOutOrNull()
{
    // The service's snake_case keys are read for the members too.
    const Leg leg = Json::decode<Leg>(R"({"id": "l2", "confirmed": false, "note": null, "stops": [],
        "tags": null, "vehicle": "Van", "seats": 8, "start": null})");
    // Null (note, tags, start) and a key left out (price) both end as an empty optional.
    QCOMPARE(leg.note, std::nullopt);
    QCOMPARE(leg.price, std::nullopt);
    QCOMPARE(leg.tags, std::nullopt);
    QVERIFY(!leg.start);
    QCOMPARE(leg.vehicleName, u"Van"_s);
}

void JsonFieldsTest::errors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    // The valid end of an object, shared so that each row using it breaks one field only.
    const QByteArray base = R"("stops": [], "vehicle": "Van", "seats": 8)";
    QTest::newRow("required field missing") << "{\"confirmed\": true, " + base + "}" << u"id: missing"_s;
    QTest::newRow("required field null") << "{\"id\": null, \"confirmed\": true, " + base + "}" << u"id: null"_s;
    QTest::newRow("required field of another type") << "{\"id\": \"l\", \"confirmed\": 1, " + base + "}"
                                                    << u"confirmed: expected true or false"_s;
    QTest::newRow("optional field of another type") << "{\"id\": \"l\", \"confirmed\": true, \"price\": \"12\", " + base + "}"
                                                    << u"price: expected a number"_s;
    // List indexes count from zero and are joined to the member by a dot: the second stop lacks
    // its place, hence stops[1].place.
    QTest::newRow("nested list element breaks a rule")
        << R"({"id": "l", "confirmed": true, "stops": [{"place": "Ham"}, {"minutes": 3}], "vehicle": "V", "seats": 1})"_ba
        << u"stops[1].place: missing"_s;
    QTest::newRow("nested list element of another type")
        << R"({"id": "l", "confirmed": true, "stops": [{"place": "Ham", "minutes": "5"}], "vehicle": "V", "seats": 1})"_ba
        << u"stops[0].minutes: expected a whole number"_s;
    // Only the list itself is optional. Its elements are plain strings, so a null among them is an
    // error.
    QTest::newRow("optional list element null")
        << R"({"id": "l", "confirmed": true, "stops": [], "tags": [null], "vehicle": "V", "seats": 1})"_ba
        << u"tags[0]: null"_s;
    QTest::newRow("renamed key missing") << R"({"id": "l", "confirmed": true, "stops": [], "seats": 1})"_ba
                                         << u"vehicle: missing"_s;
    QTest::newRow("member's own name is not the renamed key")
        << R"({"id": "l", "confirmed": true, "stops": [], "vehicleName": "V", "seats": 1})"_ba << u"vehicle: missing"_s;
    // Fields are read in the order listed: the first broken one is named.
    QTest::newRow("first broken field is named")
        << R"({"confirmed": 1, "stops": [], "vehicle": 3})"_ba << u"id: missing"_s;
    // Both vehicle and seats are missing; vehicle is read first and is the one named.
    QTest::newRow("order holds across a renamed key")
        << R"({"id": "l", "confirmed": true, "stops": []})"_ba << u"vehicle: missing"_s;
    QTest::newRow("field after the renamed key") << R"({"id": "l", "confirmed": true, "stops": [], "vehicle": "V"})"_ba
                                                 << u"seats: missing"_s;
    // The empty expected error stands for a successful decode.
    QTest::newRow("complete") << QByteArray(Complete) << QString();
}

void JsonFieldsTest::errors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QCOMPARE(decodeError(json), error);
}

QTEST_GUILESS_MAIN(JsonFieldsTest)
#include "tst_jsonfields.moc"
