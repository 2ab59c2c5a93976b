/*
 * Checks how JSON answers decode into the core records, how those records compare, hash and store,
 * what the section and area lists hold, and whether the JSON reader agrees with QJsonDocument. Qt
 * Test runs the private slots; a slot with a _data twin runs once per row of the table its twin
 * fills, fetching the columns by name with QFETCH. Error rows go through decodeFailure(), which
 * turns a thrown Json::DecodeError into its message. Reader rows go through differenceFromQt(),
 * which parses the same bytes twice and walks both results in step. The tests share no state, but
 * the fixture run needs RB_FIXTURES to name a folder of JSON files.
 */
#include "core/AppArea.h"
#include "core/DaySummary.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "core/SessionResponse.h"
#include "core/Tour.h"
#include "core/TourAccess.h"
#include "core/TourSection.h"
#include "core/User.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <cstring>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Decodes and throws the record away, keeping just the message of a Json::DecodeError. Success
// gives a null QString, which QCOMPARE treats as equal to the "" in the table. Another kind of
// exception is not caught here and fails the test.
template <class T>
QString failureOf(const QByteArray &json)
{
    try {
        Json::decode<T>(json);
    } catch (const Json::DecodeError &e) {
        return e.message();
    }
    return QString();
}

// The decoding error for the named record, or an empty text when it decodes.
QString decodeFailure(const QString &record, const QByteArray &json)
{
    // The table names its record as text because a template argument cannot come from a data row;
    // this chain maps the text to the type. A new record needs a branch here before rows can use
    // it.
    if (record == "User"_L1)
        return failureOf<User>(json);
    if (record == "SessionResponse"_L1)
        return failureOf<SessionResponse>(json);
    if (record == "Tour"_L1)
        return failureOf<Tour>(json);
    if (record == "ToursResponse"_L1)
        return failureOf<ToursResponse>(json);
    if (record == "DaySummary"_L1)
        return failureOf<DaySummary>(json);
    if (record == "DaysResponse"_L1)
        return failureOf<DaysResponse>(json);
    if (record == "TourAccess"_L1)
        return failureOf<TourAccess>(json);
    // Aborts the run, so a misspelled record name in a row cannot pass for a successful decode.
    // qFatal does not return, which is why no value follows.
    qFatal("unknown record");
}

// Empty bytes stand for "no access record", which a data row could not express with JSON: even {}
// would be decoded, and refused for its missing keys.
std::optional<TourAccess> accessFrom(const QByteArray &json)
{
    if (json.isEmpty())
        return std::nullopt;
    return Json::decode<TourAccess>(json);
}


// Where two readings of the same bytes differ ("" when they agree): type, exact number (an
// integer kept as one), text to the last UTF-16 unit, and an object's members as QJsonObject
// keeps them.
QString difference(const Json::Value &a, const Json::Value &b, const QString &at)
{
    // Comparing types first lets the cases below read both values with the same accessor. It also
    // keeps 1 and 1.0 apart, since one is an Integer and the other a Double.
    if (a.type() != b.type())
        return at + u": type %1 against %2"_s.arg(int(a.type())).arg(int(b.type()));
    switch (a.type()) {
    case Json::Value::Type::Bool:
        return a.toBool() == b.toBool() ? QString() : at + u": flag"_s;
    case Json::Value::Type::Integer:
        return a.toInteger() == b.toInteger() ? QString() : at + u": %1 against %2"_s.arg(a.toInteger()).arg(b.toInteger());
    case Json::Value::Type::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // Compares the bits, because == would call 0.0 and -0.0 equal and hide a lost sign.
        // Seventeen significant digits are enough to print two different doubles differently.
        return std::memcmp(&x, &y, sizeof x) == 0 ? QString() : at + u": %1 against %2"_s.arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
    }
    case Json::Value::Type::String:
        // The two texts go into one arg() call, which fills both places in a single pass. With
        // chained calls a "%2" inside the first text would be replaced by the second.
        return a.toString() == b.toString() ? QString() : at + u": \"%1\" against \"%2\""_s.arg(a.toString(), b.toString());
    case Json::Value::Type::Array:
        if (a.size() != b.size())
            return at + u": %1 elements against %2"_s.arg(a.size()).arg(b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            // The path grows on the way down, so a report names the exact spot: a wrong second
            // element under "a" gives "answer.a[1]: 2 against 3". arg() applies to the bracket
            // literal alone, so a percent sign in an earlier key is left as it is.
            const QString d = difference(a.at(i), b.at(i), at + u"[%1]"_s.arg(i));
            if (!d.isEmpty())
                return d;
        }
        return QString();
    case Json::Value::Type::Object: {
        const auto x = a.members();
        const auto y = b.members();
        if (x.size() != y.size())
            return at + u": %1 members against %2"_s.arg(x.size()).arg(y.size());
        // Members are paired by position, not looked up by key, so both readings must list them in
        // the same order. A reader that kept the order of sending would fail here even with equal
        // values.
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (x[i].first != y[i].first)
                return at + u": key \"%1\" against \"%2\""_s.arg(x[i].first, y[i].first);
            const QString d = difference(x[i].second, y[i].second, at + u"."_s + x[i].first);
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    // These two carry no value, so equal types already mean equal readings.
    case Json::Value::Type::Null:
    case Json::Value::Type::Undefined:
        break;
    }
    return QString();
}

// The bytes as Json::decode reads them beside QJsonDocument's reading (through Json::parse):
// "" when both refuse them or both read the same values.
QString differenceFromQt(const QByteArray &json)
{
    // Each pointer stays null when its reader refuses the bytes. The two try blocks are separate
    // so that a refusal by the first still lets the second one run.
    std::shared_ptr<const Json::Document> ours;
    std::shared_ptr<const Json::Document> qt;
    try {
        ours = Json::parseDocument(json);
    } catch (const Json::DecodeError &) {
    }
    try {
        qt = Json::documentOf(Json::parse(json));
    } catch (const Json::DecodeError &) {
    }
    // Reached when at least one reader refused. If just one did, the text says which; if both did,
    // the empty result counts as agreement, and their error messages are not compared.
    if (!ours || !qt)
        return ours ? u"read, QJsonDocument refuses it"_s : qt ? u"refused, QJsonDocument reads it"_s : QString();
    return difference(Json::rootOf(ours), Json::rootOf(qt), u"answer"_s);
}

// Lists inside one another and nothing else: nested(3) is "[[[]]]". The depth is the number of
// open brackets at the innermost point.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The smallest record with one required qint64, used by wholeNumbers() to reach the conversion of
// a number through the same decode path as the real records.
struct Count {
    qint64 n = 0;
    static Count decode(const Json::Object &o) { return Count{o.required<qint64>(u"n"_s)}; }
};

} // namespace

// Qt Test calls the private slots in the order they are declared. A name ending in _data is not
// run as a test of its own but fills the table for the slot without that ending, so the two names
// must be changed together.
class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void decodeFailures_data();
    void decodeFailures();
    void tourFields();
    void tourList();
    void daySummaryFields();
    void daysResponseFields();
    void tourAccessFields();
    void sessionResponse();
    void tourEqualityAndHash();
    void daySummaryEqualityAndHash();
    void userStoredForm_data();
    void userStoredForm();
    void userStoredFormIsStrict();
    void sectionCases();
    void sectionFromRawValue_data();
    void sectionFromRawValue();
    void sectionTitles();
    void sectionVisible_data();
    void sectionVisible();
    void appAreaCases();
    void keySpellings_data();
    void keySpellings();
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void changedFixturesReadAsQtDoes();
    void repeatedTextsAreReadOnce();
    void wholeNumbers_data();
    void wholeNumbers();
};

// An error text is the path to the wrong value, a colon and the reason. Keys in the path are
// joined with dots, list elements carry their index from 0 in brackets, and a wrong value at the
// top is called "answer". The path uses the key as sent, such as start_date, not the name of the
// C++ field.
void RecordsTest::decodeFailures_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // empty: decodes

    // A complete tour without outer punctuation, so rows can place it inside a list or directly as
    // a value.
    const QByteArray tour = R"({"id": "t1", "name": "Spring", "start_date": "2025-04-01", "end_date": "2025-04-30"})";

    QTest::newRow("user ok") << "User" << R"({"id": "u", "email": "a@b.c"})"_ba << "";
    QTest::newRow("user without id") << "User" << R"({"email": "a@b.c"})"_ba << "id: missing";
    QTest::newRow("user numeric id") << "User" << R"({"id": 5, "email": "a@b.c"})"_ba << "id: expected a text";
    QTest::newRow("user null email") << "User" << R"({"id": "u", "email": null})"_ba << "email: null";
    QTest::newRow("user numeric name") << "User" << R"({"id": "u", "name": 1, "email": "e"})"_ba << "name: expected a text";
    QTest::newRow("user is an array") << "User" << "[]"_ba << "answer: expected an object";
    // Bytes that are not JSON have no place to name, so this message has no path in front.
    QTest::newRow("not JSON") << "User" << R"({"id": "u")"_ba
                              << "The data couldn't be read because it isn't valid JSON.";

    QTest::newRow("session without token") << "SessionResponse" << R"({"user": {"id": "u", "email": "e"}})"_ba
                                           << "token: missing";
    // An error inside a nested record keeps the outer key in front: email is missing within user,
    // hence "user.email".
    QTest::newRow("session user without email")
        << "SessionResponse" << R"({"token": "x", "user": {"id": "u"}})"_ba << "user.email: missing";
    QTest::newRow("session null user") << "SessionResponse" << R"({"token": "x", "user": null})"_ba << "user: null";
    QTest::newRow("session user is text") << "SessionResponse" << R"({"token": "x", "user": "u"})"_ba
                                          << "user: expected an object";

    // Two rules in one row: a key the record does not know is ignored whatever its type, and a
    // null in an optional field counts as absent.
    QTest::newRow("tour ok with extra keys") << "Tour" << R"({"id": "t", "name": "n", "start_date": "a", "end_date": "b", "colour": 3, "artist": null})"_ba << "";
    QTest::newRow("tour without start_date") << "Tour" << R"({"id": "t", "name": "n", "end_date": "b"})"_ba
                                             << "start_date: missing";
    // Optional means the key may be missing or null, not that a wrong type is forgiven: a number
    // here fails the whole tour.
    QTest::newRow("tour numeric artist") << "Tour" << R"({"id": "t", "name": "n", "artist": 1, "start_date": "a", "end_date": "b"})"_ba
                                         << "artist: expected a text";
    QTest::newRow("tour null name") << "Tour" << R"({"id": "t", "name": null, "start_date": "a", "end_date": "b"})"_ba
                                    << "name: null";
    // The list is not decoded in part. Element 0 is valid, element 1 lacks its date, and the whole
    // answer is refused with the index of the bad element.
    QTest::newRow("tour list: one tour without start_date fails all")
        << "ToursResponse" << "{\"tours\": [" + tour + R"(, {"id": "t2", "name": "n", "end_date": "b"}]})"
        << "tours[1].start_date: missing";
    QTest::newRow("tour list null") << "ToursResponse" << R"({"tours": null})"_ba << "tours: null";
    QTest::newRow("tour list missing") << "ToursResponse" << "{}"_ba << "tours: missing";
    QTest::newRow("tour list is an object") << "ToursResponse" << "{\"tours\": " + tour + "}" << "tours: expected a list";
    QTest::newRow("tour list with null element") << "ToursResponse" << R"({"tours": [null]})"_ba << "tours[0]: null";
    QTest::newRow("tour list with a text element") << "ToursResponse" << R"({"tours": ["t1"]})"_ba
                                                   << "tours[0]: expected an object";

    QTest::newRow("day without date") << "DaySummary" << R"({"type": "show"})"_ba << "date: missing";
    QTest::newRow("day numeric type") << "DaySummary" << R"({"date": "2025-04-01", "type": 3})"_ba << "type: expected a text";
    // "hidden" takes a value of whatever type without error, here even a list with an object in
    // it, unlike "status" in the next row, which must be a text. The same holds for hide_off_days
    // below.
    QTest::newRow("day hidden any value") << "DaySummary" << R"({"date": "2025-04-01", "hidden": [1, {"a": null}]})"_ba << "";
    QTest::newRow("day bool status") << "DaySummary" << R"({"date": "d", "status": false})"_ba << "status: expected a text";
    QTest::newRow("days missing") << "DaysResponse" << R"({"hide_off_days": true})"_ba << "days: missing";
    QTest::newRow("days element without date") << "DaysResponse" << R"({"days": [{"date": "d"}, {"city": "x"}]})"_ba
                                               << "days[1].date: missing";
    QTest::newRow("hide_off_days any value") << "DaysResponse" << R"({"hide_off_days": "no", "days": []})"_ba << "";

    // The required fields except "can", with no braces, so that a row can add its own members
    // before closing the object.
    const QByteArray access = R"("perm": "crew", "admin": false, "pdf": true, "edit": false)";
    QTest::newRow("access ok") << "TourAccess" << "{" + access + R"(, "can": {}})" << "";
    QTest::newRow("access without can") << "TourAccess" << "{" + access + "}" << "can: missing";
    QTest::newRow("access null can") << "TourAccess" << "{" + access + R"(, "can": null})" << "can: null";
    QTest::newRow("access can is a list") << "TourAccess" << "{" + access + R"(, "can": ["money"]})"
                                          << "can: expected an object";
    // A right must be a real JSON boolean. Neither 1 nor "true" is converted, and the path names
    // the right inside the map.
    QTest::newRow("access number as right") << "TourAccess" << "{" + access + R"(, "can": {"money": 1}})"
                                            << "can.money: expected true or false";
    QTest::newRow("access text as right") << "TourAccess" << "{" + access + R"(, "can": {"money": "true"}})"
                                          << "can.money: expected true or false";
    QTest::newRow("access admin 1") << "TourAccess" << R"({"perm": "p", "admin": 1, "pdf": true, "edit": false, "can": {}})"_ba
                                    << "admin: expected true or false";
    QTest::newRow("access edit text") << "TourAccess" << R"({"perm": "p", "admin": true, "pdf": true, "edit": "true", "can": {}})"_ba
                                      << "edit: expected true or false";
    QTest::newRow("access pdf missing") << "TourAccess" << R"({"perm": "p", "admin": true, "edit": true, "can": {}})"_ba
                                        << "pdf: missing";
    QTest::newRow("access null perm") << "TourAccess" << R"({"perm": null, "admin": true, "pdf": true, "edit": true, "can": {}})"_ba
                                      << "perm: null";
    QTest::newRow("access numeric member_id") << "TourAccess" << "{" + access + R"(, "member_id": 5, "can": {}})"
                                              << "member_id: expected a text";
    // The wrong first value does no harm, because the repeated key is resolved before the values
    // are checked and just the last one is left.
    QTest::newRow("access repeated right: the last one counts") << "TourAccess" << "{" + access + R"(, "can": {"money": "x", "money": true}})"
                                                               << "";
    // "merch" is sent first, yet "advancing" is reported: the rights are checked in key order, so
    // the message does not depend on how the service happens to order them.
    QTest::newRow("access two wrong rights: the first by key is named")
        << "TourAccess" << "{" + access + R"(, "can": {"merch": 1, "advancing": 2}})" << "can.advancing: expected true or false";
    // The service's key list reads the member id before "can".
    QTest::newRow("access member_id reported before can") << "TourAccess" << "{" + access + R"(, "member_id": 5})"
                                                          << "member_id: expected a text";
}

// Compares the whole message, so a change to the wording or to the path format shows up here as
// well as a change in what is accepted.
void RecordsTest::decodeFailures()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, error);

    QCOMPARE(decodeFailure(record, json), error);
}

void RecordsTest::tourFields()
{
    const Tour full = Json::decode<Tour>(
        R"({"id": "t1", "name": "Spring Run", "artist": "The Band", "start_date": "2025-04-01", "end_date": "2025-04-30", "extra": {"x": 1}})");
    QCOMPARE(full.id, "t1"_L1);
    QCOMPARE(full.name, "Spring Run"_L1);
    QCOMPARE(full.artist, std::optional<QString>(u"The Band"_s));
    QCOMPARE(full.startDate, "2025-04-01"_L1);
    QCOMPARE(full.endDate, "2025-04-30"_L1);

    // Null and the empty text must not be mixed up: null leaves the optional without a value,
    // while "" gives a present artist that happens to be empty.
    const Tour nullArtist = Json::decode<Tour>(R"({"id": "t", "name": "n", "artist": null, "start_date": "a", "end_date": "b"})");
    QVERIFY(!nullArtist.artist.has_value());
    const Tour emptyArtist = Json::decode<Tour>(R"({"id": "t", "name": "n", "artist": "", "start_date": "a", "end_date": "b"})");
    QVERIFY(emptyArtist.artist.has_value());
    QVERIFY(emptyArtist.artist->isEmpty());
}

void RecordsTest::tourList()
{
    QVERIFY(Json::decode<ToursResponse>(R"({"tours": []})").tours.isEmpty());

    // The dates are out of order and the tour "b" comes twice on purpose. The decoded list must
    // keep the order as sent and must neither sort nor drop repeats, so three tours come back as
    // b, a, b.
    const ToursResponse list = Json::decode<ToursResponse>(R"({"tours": [
        {"id": "b", "name": "B", "start_date": "2025-05-01", "end_date": "2025-05-02"},
        {"id": "a", "name": "A", "start_date": "2025-01-01", "end_date": "2025-01-02"},
        {"id": "b", "name": "B", "start_date": "2025-05-01", "end_date": "2025-05-02"}]})");
    QCOMPARE(list.tours.size(), 3);
    QCOMPARE(list.tours.at(0).id, "b"_L1);
    QCOMPARE(list.tours.at(1).id, "a"_L1);
    QCOMPARE(list.tours.at(2).id, "b"_L1);

    // Some servers put a UTF-8 byte-order mark in front of the text; only there is it allowed.
    QCOMPARE(Json::decode<ToursResponse>("\xEF\xBB\xBF" R"({"tours": []})").tours.size(), 0);
    // The same mark behind the text makes the answer invalid. Its bytes stand in an ordinary
    // literal because a raw one would keep "\x" as plain characters; the compiler joins the
    // neighbouring literals.
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, Json::decode<ToursResponse>(R"({"tours": [] })" "\xEF\xBB\xBF"));
}

// id() has no key of its own in the JSON: the date serves as the identity of a day.
void RecordsTest::daySummaryFields()
{
    const DaySummary day = Json::decode<DaySummary>(
        R"({"date": "2025-04-02", "type": "Show day", "place": "Arena", "city": "Leeds", "hidden": "yes", "status": "cancelled"})");
    QCOMPARE(day.date, "2025-04-02"_L1);
    QCOMPARE(day.id(), "2025-04-02"_L1);
    QCOMPARE(day.type, std::optional<QString>(u"Show day"_s));
    QCOMPARE(day.place, std::optional<QString>(u"Arena"_s));
    QCOMPARE(day.city, std::optional<QString>(u"Leeds"_s));
    QCOMPARE(day.status, std::optional<QString>(u"cancelled"_s));
    // The flag was sent as the text "yes". It is kept as sent, and isTrue() decides afterwards
    // whether it counts as set.
    QVERIFY(isTrue(day.hidden));

    const DaySummary nullHidden = Json::decode<DaySummary>(R"({"date": "d", "hidden": null})");
    QVERIFY(!nullHidden.hidden.has_value());
    // isTrue() accepts the empty optional and answers false, so callers need no check of their own
    // before asking.
    QVERIFY(!isTrue(nullHidden.hidden));
    QVERIFY(!nullHidden.type && !nullHidden.place && !nullHidden.city && !nullHidden.status);
}

// Tells a setting that was not sent from one sent as false: the first leaves the optional empty,
// the second fills it with a value that is not true. A null is treated like a missing key.
void RecordsTest::daysResponseFields()
{
    const DaysResponse without = Json::decode<DaysResponse>(R"({"days": [{"date": "a"}, {"date": "b"}]})");
    QVERIFY(!without.hideOffDays.has_value());
    QCOMPARE(without.days.size(), 2);
    QCOMPARE(without.days.at(1).date, "b"_L1);

    const DaysResponse off = Json::decode<DaysResponse>(R"({"hide_off_days": false, "days": []})");
    QVERIFY(off.hideOffDays.has_value());
    QVERIFY(!off.hideOffDays->isTrue());
    QVERIFY(off.days.isEmpty());

    const DaysResponse nullSetting = Json::decode<DaysResponse>(R"({"hide_off_days": null, "days": []})");
    QVERIFY(!nullSetting.hideOffDays.has_value());
}

// Covers a full record, whose unknown "extra" is ignored, and the smallest useful one, where an
// empty "can" gives an empty map and a null member_id gives no value.
void RecordsTest::tourAccessFields()
{
    const TourAccess access = Json::decode<TourAccess>(
        R"({"perm": "manager", "admin": true, "pdf": false, "edit": false, "member_id": "m7",
            "can": {"money": true, "merch": false, "advancing": null, "first_name": true, "Money": false}, "extra": 1})");
    QCOMPARE(access.perm, "manager"_L1);
    QVERIFY(access.admin);
    QVERIFY(!access.pdf);
    QVERIFY(!access.edit);
    QCOMPARE(access.memberId, std::optional<QString>(u"m7"_s));
    // Keys as sent, no case conversion; a null right is dropped.
    const QMap<QString, bool> expected{{u"money"_s, true}, {u"merch"_s, false}, {u"first_name"_s, true}, {u"Money"_s, false}};
    QCOMPARE(access.areas, expected);

    const TourAccess empty = Json::decode<TourAccess>(
        R"({"perm": "crew", "admin": false, "pdf": true, "edit": true, "member_id": null, "can": {}})");
    QVERIFY(empty.areas.isEmpty());
    QVERIFY(!empty.memberId.has_value());
}

void RecordsTest::sessionResponse()
{
    const SessionResponse session = Json::decode<SessionResponse>(
        R"({"token": "abc", "user": {"id": "u1", "name": "Kim", "email": "kim@example.org", "role": "x"}, "expires": 0})");
    QCOMPARE(session.token, "abc"_L1);
    // The extra parentheses are needed: the preprocessor does not see braces as grouping and would
    // split the User at its commas into further macro arguments. "role" and "expires" are unknown
    // keys and leave no trace.
    QCOMPARE(session.user, (User{u"u1"_s, u"Kim"_s, u"kim@example.org"_s}));
}

void RecordsTest::tourEqualityAndHash()
{
    const Tour a{u"t"_s, u"n"_s, std::nullopt, u"2025-01-01"_s, u"2025-01-02"_s};
    Tour b = a;
    QVERIFY(a == b);
    // Equal tours must hash alike, or the QSet below could keep both copies of a.
    QCOMPARE(qHash(a), qHash(b));

    // QString() is a null string, but assigning it still gives the optional a value, so the artist
    // is now present and empty.
    b.artist = QString();
    QVERIFY(a != b); // an absent artist differs from every present one, the empty one too
    // Takes the artist back to the state it has in a, so that the end date alone makes the
    // difference in the next check.
    b.artist = std::nullopt;
    b.endDate = u"2025-01-03"_s;
    QVERIFY(a != b);

    // The second a is dropped as a repeat and b stays because of its end date, which leaves two.
    // This uses qHash and operator== together.
    QSet<Tour> set{a, a, b};
    QCOMPARE(set.size(), 2);
}

void RecordsTest::daySummaryEqualityAndHash()
{
    const auto day = [](const char *json) { return Json::decode<DaySummary>(QByteArray(json)); };

    // Numbers in "hidden" compare by value, so an integer 1 equals a double 1.0, looser than
    // difference() above, which tells the two types apart.
    QVERIFY(day(R"({"date": "d", "hidden": 1})") == day(R"({"date": "d", "hidden": 1.0})"));
    // Since the two compare equal, their hashes must agree too; hashing the integer and the double
    // by their own bits would break lookups in hash containers.
    QCOMPARE(qHash(day(R"({"date": "d", "hidden": 1})")), qHash(day(R"({"date": "d", "hidden": 1.0})")));
    // The value as sent counts, not its meaning as a flag: the text "1" is not the number 1, and a
    // missing flag is not false.
    QVERIFY(day(R"({"date": "d", "hidden": "1"})") != day(R"({"date": "d", "hidden": 1})"));
    QVERIFY(day(R"({"date": "d"})") != day(R"({"date": "d", "hidden": false})"));
    // The same text under another key must make a difference, so the fields cannot simply be
    // pooled when comparing. The order of keys and unknown keys, in the next check, make none.
    QVERIFY(day(R"({"date": "d", "city": "x"})") != day(R"({"date": "d", "place": "x"})"));
    QVERIFY(day(R"({"date": "d", "city": "x", "extra": 1})") == day(R"({"city": "x", "date": "d"})"));
}

// Presence has its own column because a QString cannot carry it reliably: "empty name" and
// "without name" hold the same text and differ in hasName alone.
void RecordsTest::userStoredForm_data()
{
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QString>("name");

    QTest::newRow("with name") << true << u"Kim Lee"_s;
    QTest::newRow("empty name") << true << QString();
    QTest::newRow("without name") << false << QString();
}

// Writes a user, reads the bytes with Qt's own classes to fix the stored layout, then reads them
// back with fromStoredJson(). The round trip alone would miss a renamed key if the writer and the
// reader changed together.
void RecordsTest::userStoredForm()
{
    QFETCH(bool, hasName);
    QFETCH(QString, name);

    User user{u"u1"_s, std::nullopt, u"kim@example.org"_s};
    if (hasName)
        user.name = name;

    const QByteArray stored = user.toStoredJson();
    const QJsonObject object = QJsonDocument::fromJson(stored).object();
    QStringList expectedKeys{u"email"_s, u"id"_s};
    // Appending keeps the expected list sorted, as email, id and name are already in alphabetical
    // order. Without a name the key must be left out, not written as null.
    if (hasName)
        expectedKeys.append(u"name"_s);
    QCOMPARE(object.keys(), expectedKeys); // QJsonObject lists keys sorted
    QCOMPARE(object.value("id"_L1).toString(), "u1"_L1);
    QCOMPARE(object.value("email"_L1).toString(), "kim@example.org"_L1);

    const User back = User::fromStoredJson(stored);
    QCOMPARE(back, user);
    // Checked apart from the equality above, so that an empty name turning into an absent one is
    // noticed whatever User's comparison does.
    QCOMPARE(back.name.has_value(), hasName);
}

// Stored bytes follow the same rules as an answer: nothing stored, broken JSON or a missing email
// throws and gives no half-filled user. A null name is accepted and means no name.
void RecordsTest::userStoredFormIsStrict()
{
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, User::fromStoredJson(QByteArray()));
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, User::fromStoredJson("not json"));
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, User::fromStoredJson(R"({"id": "u"})"));
    QVERIFY(!User::fromStoredJson(R"({"id": "u", "name": null, "email": "e"})").name.has_value());
}

// Fixes both the raw texts and their order. A section that is added, renamed or moved must be
// changed here too, and in sectionTitles(), which pairs titles by position.
void RecordsTest::sectionCases()
{
    QStringList raw;
    for (const TourSection section : TourSection::allCases()) {
        raw.append(section.rawValue());
        QCOMPARE(section.id(), section.rawValue());
    }
    QCOMPARE(raw, (QStringList{u"days"_s, u"crew"_s, u"travel"_s, u"messages"_s, u"guests"_s, u"advance"_s, u"merch"_s,
                               u"money"_s, u"files"_s, u"plan"_s}));
    QCOMPARE(TourSection::allCases().first(), TourSection::days);
    QCOMPARE(TourSection::allCases().last(), TourSection::plan);

    // Ten sections in the list and ten in the set: no two compare equal.
    QSet<TourSection> set(TourSection::allCases().begin(), TourSection::allCases().end());
    QCOMPARE(set.size(), 10);
}

// The match is exact: no trimming and no folding of letter case. "advancing" is the name of a
// right and the title of a section, but the raw value of that section is "advance".
void RecordsTest::sectionFromRawValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("section"); // -1: none

    QTest::newRow("plan") << u"plan"_s << int(TourSection::plan);
    QTest::newRow("days") << u"days"_s << int(TourSection::days);
    QTest::newRow("advance") << u"advance"_s << int(TourSection::advance);
    QTest::newRow("letter case counts") << u"Days"_s << -1;
    QTest::newRow("area name is no section") << u"advancing"_s << -1;
    QTest::newRow("blank around") << u" days"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void RecordsTest::sectionFromRawValue()
{
    QFETCH(QString, text);
    QFETCH(int, section);

    const std::optional<TourSection> got = TourSection::fromRawValue(text);
    // Relies on real sections having values of 0 or more, which leaves -1 free to mean none.
    QCOMPARE(got.has_value(), section >= 0);
    if (got)
        QCOMPARE(int(*got), section);
}

void RecordsTest::sectionTitles()
{
    const QStringList english{u"Days"_s, u"Crew"_s, u"Travel & Hotels"_s, u"Messages"_s, u"Guest list"_s, u"Advancing"_s,
                              u"Merch"_s, u"Money"_s, u"Files"_s, u"Routing & tour"_s};
    // Entry i belongs to case i of allCases(), for example index 5 with raw value "advance" and
    // title "Advancing". The expected text passes through L10n::t() as well, so the test compares
    // translations with translations and not with fixed English.
    for (qsizetype i = 0; i < english.size(); ++i)
        QCOMPARE(TourSection::allCases().at(i).title(), L10n::t(english.at(i)));
}

// The rows draw a line between sections that need a right (money, merch, advance) and those shown
// without one (days, crew, travel, files, plan in these rows). For money, "edit" opens the section
// whatever the map says, "admin" alone does not, and otherwise the right must be present and true.
void RecordsTest::sectionVisible_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QByteArray>("access"); // empty: no access record
    QTest::addColumn<bool>("visible");

    // The arguments come as edit, admin, can, although the JSON text lists admin first. They are
    // pasted in as JSON, so flags are passed as the words "true" and "false".
    const auto access = [](const char *edit, const char *admin, const char *can) {
        return QByteArray(R"({"perm": "crew", "pdf": true, "admin": )") + admin + R"(, "edit": )" + edit + R"(, "can": )" + can + "}";
    };

    QTest::newRow("money without access") << int(TourSection::money) << QByteArray() << false;
    QTest::newRow("merch without access") << int(TourSection::merch) << QByteArray() << false;
    QTest::newRow("advance without access") << int(TourSection::advance) << QByteArray() << false;
    QTest::newRow("money with edit, map says no") << int(TourSection::money) << access("true", "false", R"({"money": false})") << true;
    QTest::newRow("money with edit, empty map") << int(TourSection::money) << access("true", "false", "{}") << true;
    QTest::newRow("money admin only") << int(TourSection::money) << access("false", "true", R"({"merch": true})") << false;
    QTest::newRow("money granted") << int(TourSection::money) << access("false", "false", R"({"money": true})") << true;
    QTest::newRow("money refused") << int(TourSection::money) << access("false", "false", R"({"money": false})") << false;
    QTest::newRow("money null right") << int(TourSection::money) << access("false", "false", R"({"money": null})") << false;
    QTest::newRow("money letter case counts") << int(TourSection::money) << access("false", "false", R"({"Money": true})") << false;
    // The section and its right have different names: the map is asked for "advancing", and a
    // right called "advance" opens nothing.
    QTest::newRow("advance needs advancing, not advance")
        << int(TourSection::advance) << access("false", "false", R"({"advance": true})") << false;
    QTest::newRow("advance with advancing") << int(TourSection::advance) << access("false", "false", R"({"advancing": true})") << true;
    QTest::newRow("merch granted") << int(TourSection::merch) << access("false", "false", R"({"merch": true})") << true;
    QTest::newRow("days without access") << int(TourSection::days) << QByteArray() << true;
    QTest::newRow("crew without access") << int(TourSection::crew) << QByteArray() << true;
    // A refusal under "travel" has no effect, because this section does not depend on a right.
    QTest::newRow("travel with travel refused") << int(TourSection::travel) << access("false", "false", R"({"travel": false})") << true;
    QTest::newRow("files with empty map") << int(TourSection::files) << access("false", "false", "{}") << true;
    QTest::newRow("plan without access") << int(TourSection::plan) << QByteArray() << true;
}

void RecordsTest::sectionVisible()
{
    QFETCH(int, section);
    QFETCH(QByteArray, access);
    QFETCH(bool, visible);

    // The section travels through the table as an int and is turned back into the enum here.
    // accessFrom() turns the empty bytes of a "without access" row into an empty optional.
    QCOMPARE(TourSection(TourSection::Value(section)).visible(accessFrom(access)), visible);
}

// Areas and sections are separate lists with the same kind of lookup: "days" is a section and must
// not be found here, and letter case counts as it does for sections.
void RecordsTest::appAreaCases()
{
    QCOMPARE(AppArea::allCases().size(), 2);
    QCOMPARE(AppArea::allCases().at(0).rawValue(), "inbox"_L1);
    QCOMPARE(AppArea::allCases().at(1).id(), "company"_L1);
    QCOMPARE(AppArea::fromRawValue(u"company"_s), std::optional<AppArea>(AppArea::company));
    QVERIFY(!AppArea::fromRawValue(u"Inbox"_s).has_value());
    QVERIFY(!AppArea::fromRawValue(u"days"_s).has_value());
}

// Code asks for a field in camel case, while the service may send snake case or camel case. The
// rows fix which key is found, and "where" fixes the spelling an error uses: the key that was
// matched, or the snake case one when nothing was.
void RecordsTest::keySpellings_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // empty: absent
    QTest::addColumn<QString>("where"); // the key an error names

    QTest::newRow("snake case") << R"({"end_date": "a"})"_ba << "endDate" << "a" << "end_date";
    QTest::newRow("sent in camel case") << R"({"endDate": "b"})"_ba << "endDate" << "b" << "endDate";
    QTest::newRow("both: snake case wins") << R"({"end_date": "a", "endDate": "b"})"_ba << "endDate" << "a" << "end_date";
    QTest::newRow("one word") << R"({"url": "u", "url_x": "x"})"_ba << "url" << "u" << "url";
    QTest::newRow("missing") << R"({"end": "a", "date": "b"})"_ba << "endDate" << "" << "end_date";
    QTest::newRow("another field's key") << R"({"end_dates": "a"})"_ba << "endDate" << "" << "end_date";
    QTest::newRow("a digit after an underscore") << R"({"line_2": "x"})"_ba << "line2" << "x" << "line_2";
    // Both keys stand for the field line2. In sorted order "_" (0x5F) comes after "2" (0x32), so
    // line_2 is the later key and its x is taken. "Later" refers to that order and not to the
    // order of sending: the last row swaps the two and expects the same.
    QTest::newRow("a digit: the later key wins") << R"({"line2": "y", "line_2": "x"})"_ba << "line2" << "x" << "line_2";
    QTest::newRow("leading underscore stays") << R"({"_id": "z", "id": "i"})"_ba << "_id" << "z" << "_id";
    QTest::newRow("last of two equal keys") << R"({"end_date": "a", "end_date": "c"})"_ba << "endDate" << "c" << "end_date";
    QTest::newRow("last of two equal keys, camel case") << R"({"endDate": "a", "endDate": "c"})"_ba << "endDate" << "c" << "endDate";
    QTest::newRow("an escape in the key") << R"({"end\u005fdate": "e"})"_ba << "endDate" << "e" << "end_date";
    QTest::newRow("a key beyond ASCII is another key") << "{\"end_d\xC3\xA4te\": \"a\"}"_ba << "endDate" << "" << "end_date";
    QTest::newRow("a digit: the later key wins, sent last") << R"({"line_2": "x", "line2": "y"})"_ba << "line2" << "x" << "line_2";
}

// Runs the same checks on two objects, one built from the reader's own document and one from
// Json::parse(). The lookup of keys must give the same result on both, down to the path in the
// error.
void RecordsTest::keySpellings()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, where);

    // As Json::decode reads the bytes, and from Qt's classes.
    const auto document = Json::parseDocument(json);
    const Json::Path day(u"day"_s);
    for (const Json::Object &o : {Json::Object::from(Json::rootOf(document), day), Json::Object::from(Json::parse(json), u"day"_s)}) {
        // An absent field is turned into an empty text here and would look like a present empty
        // one; has() and contains() in the next lines settle which it is.
        QCOMPARE(o.optional<QString>(field).value_or(QString()), value);
        QCOMPARE(o.has(field), !value.isEmpty());
        QCOMPARE(o.contains(QLatin1String(field.toLatin1())), !value.isEmpty());
        QCOMPARE(o.where(field), u"day."_s + where);
        // Asking for an int must throw in each row, for one of two reasons. The first row gives
        // "day.end_date: expected a whole number", the "missing" row "day.end_date: missing".
        try {
            (void)o.required<int>(field);
            QFAIL("a text was read as a number");
        } catch (const Json::DecodeError &e) {
            QCOMPARE(e.message(), u"day."_s + where + (value.isEmpty() ? u": missing"_s : u": expected a whole number"_s));
        }
    }
}

// A false in "plain" does not mean the bytes are invalid, just that the quick reader does not take
// them itself. Valid JSON with an unusual number or deep nesting is in that group along with
// broken JSON.
void RecordsTest::readsAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("plain"); // read without QJsonDocument

    QTest::newRow("object") << R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})"_ba << true;
    QTest::newRow("blanks of every kind") << " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] }\r\n"_ba << true;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF{}"_ba << true;
    QTest::newRow("two byte-order marks") << "\xEF\xBB\xBF\xEF\xBB\xBF{}"_ba << false;
    QTest::newRow("text at the top") << R"("x")"_ba << true;
    QTest::newRow("number at the top") << "5"_ba << true;
    QTest::newRow("null at the top") << "null"_ba << true;
    QTest::newRow("empty") << ""_ba << false;
    QTest::newRow("blanks only") << "  "_ba << false;
    QTest::newRow("two values") << "1 2"_ba << false;
    QTest::newRow("garbage at the end") << "{}x"_ba << false;
    // The length is given because the constructor would otherwise stop at the zero byte and test a
    // plain "{}".
    QTest::newRow("a zero byte at the end") << QByteArray("{}\0", 3) << false;
    QTest::newRow("comma at the end of a list") << "[1,]"_ba << false;
    QTest::newRow("comma at the end of an object") << R"({"a": 1,})"_ba << false;
    QTest::newRow("no colon") << R"({"a" 1})"_ba << false;
    QTest::newRow("key not a text") << "{1: 2}"_ba << false;
    QTest::newRow("unterminated") << R"({"a": [1, 2})"_ba << false;
    QTest::newRow("repeated key, the last stays") << R"({"a": 1, "b": 2, "a": 3})"_ba << true;
    // Keys sort by UTF-16 unit. The emoji begins with the unit D83D and so comes before U+FFEE,
    // though its code point U+1F600 is the larger one. difference() pairs members by position, so
    // sorting by code point would fail here.
    QTest::newRow("keys out of order") << R"({"b": 1, "a": 2, "B": 3, "_": 4, "\u00e9": 5, "\ud83d\ude00": 6, "\uffee": 7})"_ba << true;
    QTest::newRow("truncated literal") << "[tru]"_ba << false;
    QTest::newRow("literal in capitals") << "[True]"_ba << false;

    QTest::newRow("whole numbers") << "[0, -0, 7, -7, 123456789012345678, -123456789012345678]"_ba << true;
    QTest::newRow("64-bit edges") << "[9223372036854775807, -9223372036854775808]"_ba << true;
    // One more than 2^63 - 1, the largest qint64; the row below is one less than the smallest. As
    // integers these no longer fit and are not plain.
    QTest::newRow("beyond 64 bits") << "[9223372036854775808]"_ba << false;
    QTest::newRow("below 64 bits") << "[-9223372036854775809]"_ba << false;
    QTest::newRow("twenty digits") << "[12345678901234567890]"_ba << false;
    QTest::newRow("fractions") << "[0.1, -2.5, 3.14159265358979, 1e-7, 2.5E+3, 1e2, 1.0, -0.0, 0.30000000000000004]"_ba << true;
    QTest::newRow("largest and smallest normal doubles") << "[1.7976931348623157e308, 2.2250738585072014e-308]"_ba << true;
    // A double ends near 1.8e308, so this has no finite value; 1e-400 in the next row is too small
    // and would round to zero.
    QTest::newRow("too large a double") << "[1e400]"_ba << false;
    QTest::newRow("too small a double") << "[1e-400]"_ba << false;
    QTest::newRow("subnormal double") << "[5e-324]"_ba << false;
    // Larger than 2^63, about 9.22e18, but written with an exponent, so it is read as a double and
    // the integer limits do not apply.
    QTest::newRow("a whole double beyond 64 bits") << "[1e19]"_ba << true;
    QTest::newRow("a double at -2^63") << "[-9223372036854775808.0]"_ba << true;
    QTest::newRow("many digits") << "[0.1000000000000000055511151231257827021181583404541015625]"_ba << false;
    QTest::newRow("leading zero") << "[01]"_ba << false;
    QTest::newRow("point without digits") << "[1.]"_ba << false;
    QTest::newRow("point first") << "[.5]"_ba << false;
    QTest::newRow("plus sign") << "[+1]"_ba << false;
    QTest::newRow("minus alone") << "[-]"_ba << false;
    QTest::newRow("exponent without digits") << "[1e]"_ba << false;

    QTest::newRow("escapes") << R"(["\" \\ \/ \b \f \n \r \t"])"_ba << true;
    QTest::newRow("unicode escapes") << R"(["\u00e9\u00C9\u20ac\u0000"])"_ba << true;
    QTest::newRow("surrogate pair") << R"(["\ud83d\ude00"])"_ba << true;
    // Halves of a pair with no partner, or in the wrong order, have no character of their own but
    // are still valid escapes. They must be kept unit for unit and not replaced.
    QTest::newRow("lone surrogates") << R"(["\ud83d x \ude00", "\udc00\ud800"])"_ba << true;
    QTest::newRow("escape JSON has not") << R"(["\x"])"_ba << false;
    QTest::newRow("short unicode escape") << R"(["\u12"])"_ba << false;
    QTest::newRow("unicode escape not hex") << R"(["\u12g4"])"_ba << false;
    // Sequences of two, three and four bytes, up to U+10FFFF, the last code point there is.
    QTest::newRow("UTF-8") << "[\"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBE \xF4\x8F\xBF\xBF\"]"_ba << true;
    QTest::newRow("UTF-8 and escapes") << "[\"\xC3\xA4\\n\xF0\x9F\x98\x80\\u00e4\"]"_ba << true;
    // The same short texts as plain bytes, as escapes and as UTF-8, in values and in keys. Both
    // keys of the object come out as "ab", so it ends up with one member. The pair ending in \n
    // and \\n must stay different, since one holds a line break and the other a backslash and an
    // n.
    QTest::newRow("texts repeated, in every form") << "[\"ab\", \"ab\", \"\\u0061b\", \"\\u0061b\", \"\xC3\xA4\", \"\xC3\xA4\", \"\\u00e4\", {\"ab\": \"ab\", \"\\u0061b\": \"ab\"}, \"ab\\n\", \"ab\\\\n\", \"ab\"]"_ba << true;
    // The JSON standard asks for such characters to be escaped, but QJsonDocument takes them raw,
    // so this reader must do so too.
    QTest::newRow("control characters") << QByteArray("[\"a\x01\tb\x1f\"]") << true;
    // C0 80 is a two-byte spelling of U+0000, which UTF-8 forbids because one byte is enough. The
    // rows below add an encoded surrogate, a value past the last code point, and sequences that
    // are cut short or begin in the middle.
    QTest::newRow("overlong UTF-8") << "[\"\xC0\x80\"]"_ba << false;
    QTest::newRow("UTF-8 surrogate") << "[\"\xED\xA0\x80\"]"_ba << false;
    QTest::newRow("beyond U+10FFFF") << "[\"\xF4\x90\x80\x80\"]"_ba << false;
    QTest::newRow("lone continuation byte") << "[\"\x80\"]"_ba << false;
    QTest::newRow("cut UTF-8") << "[\"\xE2\x82\"]"_ba << false;
    QTest::newRow("Latin-1 byte") << "[\"\xE4\"]"_ba << false;
    QTest::newRow("unterminated text") << R"(["abc)"_ba << false;

    // The limit of the plain reader lies between the two nearest rows, 199 and 201 levels. The
    // rows at 1024 and 1025 check that deeper nesting still ends the way QJsonDocument ends it.
    QTest::newRow("199 levels") << nested(199) << true;
    QTest::newRow("201 levels") << nested(201) << false;
    QTest::newRow("1024 levels") << nested(1024) << false;
    QTest::newRow("1025 levels") << nested(1025) << false;
}

// The first check asks for the same outcome as Qt, the second for who did the reading. Without the
// second, a reader that handed everything on to QJsonDocument would agree with it in each row and
// prove nothing.
void RecordsTest::readsAsQtDoes()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, plain);

    QCOMPARE(differenceFromQt(json), QString());
    QCOMPARE(Json::isPlainJson(json), plain);
}

void RecordsTest::repeatedTextsAreReadOnce()
{
    // An answer repeats its short texts (a status on every item, a person's name on each of
    // their items): each is read once and the records share it, whichever form it is sent in.
    struct Item {
        QString status, name, same, note;
        static Item decode(const Json::Object &o)
        {
            return {o.required<QString>(u"status"_s), o.required<QString>(u"name"_s), o.required<QString>(u"same"_s),
                    o.required<QString>(u"note"_s)};
        }
    };
    // Eighty characters, far longer than the other texts, to stand for one that is not short.
    const QString note(80, u'x');
    const QByteArray json = R"([{"status": "paid", "name": "Zo\u00eb \"Z\"", "same": "Zoë", "note": ")"_ba + note.toLatin1()
        + R"("}, {"status": "paid", "name": "Zo\u00eb \"Z\"", "same": "Zoë", "note": ")"_ba + note.toLatin1() + R"("}])"_ba;
    const auto items = Json::decode<QList<Item>>(json);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].status, u"paid"_s);
    QCOMPARE(items[0].name, u"Zo\u00eb \"Z\""_s);
    QCOMPARE(items[0].same, u"Zo\u00eb"_s);
    // Just the content of the long text is checked; whether the two records share it is left open.
    QCOMPARE(items[1].note, note);
    // Equal texts would not be enough here. QString copies share one buffer, so equal addresses
    // show that the second record holds the text read for the first.
    QCOMPARE(items[1].status.constData(), items[0].status.constData());
    QCOMPARE(items[1].name.constData(), items[0].name.constData());
    QCOMPARE(items[1].same.constData(), items[0].same.constData());
}

void RecordsTest::changedFixturesReadAsQtDoes()
{
    // Every answer kept as a fixture, read as it is and with small changes of the kinds that
    // trip a reader of JSON up: each reading must match QJsonDocument's.
    const QByteArrayList pieces{
        "\"", "\\", "{", "}", "[", "]", ",", ":", " ", "-", "0", "1", ".", "e", "E", "+", "n", "t", "f",
        "\\u00e9", "\\ud83d\\ude00", "\\ud800", "\\udc00", "\\x", "\\u12", "1e400", "-0.0", "5e-324", "1.5",
        "9223372036854775807", "-9223372036854775808", "-9223372036854775809", "18446744073709551616",
        "\xC3\xA9", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC0\x80", "\xE2\x82", "\x80", "\xFF", QByteArray("\0", 1),
        "null", "true", "[[[", "]]]", "{\"a\":", "\"a\":1,"};
    // A fixed seed makes a failure repeatable, as long as the files come in the same order and the
    // standard library is the same: how the distribution maps the raw numbers is left to the
    // implementation.
    std::mt19937 random(20261218);
    // Gives a number from 0 to n - 1. n must be at least 1, since the range would otherwise end
    // below its start.
    const auto pick = [&random](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
    int files = 0;
    int read = 0;
    int refused = 0;
    for (QDirIterator it(qEnvironmentVariable("RB_FIXTURES"), {u"*.json"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        ++files;
        // Fixtures must be read by the plain reader itself, not merely correctly, so a fixture
        // that needs QJsonDocument fails here.
        QVERIFY2(Json::isPlainJson(original), qPrintable(path));
        QCOMPARE(differenceFromQt(original), QString());
        // Places of texts and numbers, where most changes keep the JSON valid.
        QList<qsizetype> places;
        for (qsizetype i = 0; i < original.size(); ++i) {
            const char c = original.at(i);
            // Stores the place just behind a quote or digit. For {"a": 12} the places are 2, 4, 7
            // and 8: inside and after the key, inside and after the number.
            if (c == '"' || (c >= '0' && c <= '9'))
                places.append(i + 1);
        }
        // Keeps pick() from being called with 0 for a file without quotes and digits, such as one
        // holding just [].
        if (places.isEmpty())
            places.append(0);
        for (int round = 0; round < 60; ++round) {
            // Starts from the untouched fixture in each round, so changes do not pile up and a
            // reported place refers to the file on disk.
            QByteArray json = original;
            // Odd rounds use the collected places, even rounds a spot from the whole range. The +
            // 1 includes the end of the bytes, where an insertion appends.
            const qsizetype at = round % 2 ? places.at(pick(places.size())) : pick(json.size() + 1);
            switch (pick(4)) {
            case 0:
                json.insert(at, pieces.at(pick(pieces.size())));
                break;
            case 1:
                json.replace(at, 1 + pick(3), pieces.at(pick(pieces.size())));
                break;
            case 2:
                // A range that runs past the end is cut off there by QByteArray, so the place and
                // length need no check.
                json.remove(at, 1 + pick(8));
                break;
            default:
                json.truncate(at);
                break;
            }
            const QString difference = differenceFromQt(json);
            QVERIFY2(difference.isEmpty(), qPrintable(path + u" changed at %1: "_s.arg(at) + difference));
            // An empty difference may mean that both read the bytes or that both refused them, so
            // they are parsed once more to learn which.
            bool ok = true;
            try {
                (void)Json::parseDocument(json);
            } catch (const Json::DecodeError &) {
                ok = false;
            }
            // The conditional yields the counter itself, so the increment lands on one of the two
            // variables.
            ++(ok ? read : refused);
        }
    }
    // Without this an empty or wrong folder would pass without a single comparison.
    QVERIFY(files > 0);
    // The changes made both JSON that reads and JSON that does not.
    QVERIFY(read > 0 && refused > 0);
}

// Whether a number is whole depends on its value and not on its spelling: 1.0, 1e2 and 2.5E+1 are
// accepted as 1, 100 and 25, while 1.5 and 1e-2 are refused. For refused rows "value" is just a
// filler of 0.
void RecordsTest::wholeNumbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("0") << "0"_ba << qint64(0) << true;
    QTest::newRow("-0") << "-0"_ba << qint64(0) << true;
    QTest::newRow("-0.0") << "-0.0"_ba << qint64(0) << true;
    QTest::newRow("42") << "42"_ba << qint64(42) << true;
    QTest::newRow("1.0") << "1.0"_ba << qint64(1) << true;
    QTest::newRow("1e2") << "1e2"_ba << qint64(100) << true;
    QTest::newRow("2.5E+1") << "2.5E+1"_ba << qint64(25) << true;
    QTest::newRow("1.5") << "1.5"_ba << qint64(0) << false;
    QTest::newRow("1e-2") << "1e-2"_ba << qint64(0) << false;
    QTest::newRow("18 digits") << "-123456789012345678"_ba << qint64(-123456789012345678LL) << true;
    QTest::newRow("19 digits") << "1234567890123456789"_ba << qint64(1234567890123456789LL) << true;
    QTest::newRow("largest") << "9223372036854775807"_ba << std::numeric_limits<qint64>::max() << true;
    QTest::newRow("smallest") << "-9223372036854775808"_ba << std::numeric_limits<qint64>::min() << true;
    // This is 2^63, one more than a qint64 holds. It must be refused, not wrapped round to the
    // smallest value or clamped to the largest.
    QTest::newRow("one beyond the largest") << "9223372036854775808"_ba << qint64(0) << false;
    QTest::newRow("one below the smallest") << "-9223372036854775809"_ba << qint64(0) << false;
    QTest::newRow("far below the smallest") << "-99999999999999999999"_ba << qint64(0) << false;
    QTest::newRow("1e19") << "1e19"_ba << qint64(0) << false;
    // A double cannot hold this number and would round it to 9007199254740992. The exact result
    // shows that integers do not pass through a double on their way.
    QTest::newRow("2^53 + 1 exactly") << "9007199254740993"_ba << qint64(9007199254740993LL) << true;
    // A text holding digits is not converted, and true is not taken as 1.
    QTest::newRow("a text") << "\"5\""_ba << qint64(0) << false;
    QTest::newRow("true") << "true"_ba << qint64(0) << false;
}

void RecordsTest::wholeNumbers()
{
    QFETCH(QByteArray, number);
    QFETCH(qint64, value);
    QFETCH(bool, valid);

    // Inside a list and an object, so that the number is not at the end of the bytes.
    const QByteArray json = R"({"n": )" + number + "}";
    try {
        // A refused number throws inside decode(), before the comparison. If a row marked invalid
        // decodes after all, either the comparison with 0 or the check below it fails.
        QCOMPARE(Json::decode<QList<Count>>("[" + json + "]").first().n, value);
        QVERIFY2(valid, "read a number that is not whole or out of range");
    } catch (const Json::DecodeError &e) {
        QVERIFY2(!valid, qPrintable(e.message()));
        // The list is the top of the answer and has no name, so the path begins with the index.
        QCOMPARE(e.message(), u"[0].n: expected a whole number"_s);
    }
}

// Supplies main() with a core application object and no GUI, so the tests run without a display.
// The .moc file has to be included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
