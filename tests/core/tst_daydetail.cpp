/*
 * Checks how the JSON of a day sheet is decoded into DayDetail and its nested records: what is
 * required, what may be absent, which values are taken loosely and how a refusal is worded. Good
 * input goes through sheet() or sheetWith() and the fields are compared; bad input goes through
 * failureOf(), which turns the thrown error into text. The tables pair a fragment of JSON with its
 * expected result. Two distinctions run through the tests: absent is not the same as empty, and a
 * wrong type in a declared field refuses the whole answer. The last test covers equality and
 * hashing of the decoded records.
 */
#include "core/DayDetail.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Lets a DecodeError escape to the caller, so it is meant for input that should decode. Use
// failureOf() where a refusal is expected.
DayDetail sheet(const QByteArray &json)
{
    return Json::decode<DayDetail>(json);
}

// A day sheet that only adds `fields` to the date.
DayDetail sheetWith(const QByteArray &fields)
{
    // The text is pasted behind a comma, so `fields` must hold at least one member and no outer
    // braces; an empty one would leave invalid JSON.
    return sheet(R"({"date": "2025-04-02", )" + fields + "}");
}

// Gives the message of the refusal, or a null string when the decoding succeeds. An unexpected
// success therefore shows up as a mismatch with the expected message. Only DecodeError is caught;
// other exceptions pass through.
template <class T>
QString failureOf(const QByteArray &json)
{
    try {
        // The decoded value is dropped because only the exception matters here.
        Json::decode<T>(json);
    } catch (const Json::DecodeError &e) {
        return e.message();
    }
    return QString();
}

// Besides the known fields this holds keys no record has, such as "unknown_top", "lat", "colour",
// "fax" and "extra", which must be skipped without an error. The flags come in different forms on
// purpose: "yes", 0, true, 1, "t" and "Yes".
const QByteArray fullSheet = R"({
  "date": "2025-04-02",
  "tz": "Europe/London",
  "unknown_top": {"x": 1},
  "entries": [
    {"type": "show", "locations": [
      {"name": "O2 Academy", "address": "1 Main St", "city": "Leeds", "kind": "venue", "lat": 53.8},
      {"name": "Hotel", "city": "Leeds"}]},
    {"type": "travel"}
  ],
  "events": [
    {"id": "e1", "name": "Load in", "note": "Dock B", "start_local": "9:00", "end_local": "12:30",
     "tbc": "yes", "next_day": 0, "changed": true, "previous_local": "8:30", "is_now": false, "is_past": 1,
     "audience": [{"label": "Crew", "name": "crew", "key": "c"}, {"name": "Band"}],
     "minutes": 210, "act_kind": null, "colour": "red"},
    {"id": "e2", "name": "Show", "act_kind": "headline", "minutes": 90}
  ],
  "lodging": [
    {"id": "h1", "name": "Park Inn", "address": "2 Side St", "city": "Leeds", "phone": "+44 1", "confirmation": "AB12",
     "check_in": "2025-04-02", "check_out": "2025-04-03", "check_in_time": "15:00", "check_out_time": "11:00"}
  ],
  "checkout": [{"id": "h0", "name": "Old Inn", "check_out_time": "10:00"}],
  "notes": [{"id": "n1", "title": "Parking", "body": "Use gate 3", "restricted": "t"}],
  "contacts": [{"id": "c1", "name": "Sam", "company": "Venue Ltd", "role": "Production", "phone": "+44 2", "email": "sam@example.org"}],
  "documents": [{"id": "d1", "name": "Rider/v2.pdf", "mime": "application/pdf", "size": 20480, "version": "2", "note": "signed",
                 "url": "/api/v1/tours/t1/files/d1"}],
  "show": {"status": "hold", "hold_no": 2, "supports": ["Act A", "Act B"], "capacity": {"label": 1800},
           "ticket_price": 35.5, "currency": "GBP", "notes": "All ages",
           "promoter": {"name": "Pat", "company": "Promo Co", "phone": "+44 3", "email": "pat@example.org", "fax": "x"},
           "agency": {"company": "Agency AG"}},
  "is_show": "Yes",
  "advance": {"status": "in_progress", "done": 4, "total": 9, "extra": []}
})";

} // namespace

// The slots keep no state in the object, so each can be run alone. A new table needs both slots,
// the one ending in _data and the one that fetches the columns by the same names and types.
class DayDetailTest : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryField();
    void onlyDate();
    void listsAbsentOrEmpty_data();
    void listsAbsentOrEmpty();
    void isShowFlag_data();
    void isShowFlag();
    void minutes_data();
    void minutes();
    void failures_data();
    void failures();
    void emptyShowBlock();
    void looselyTypedShowFields();
    void duplicatesKeptInOrder();
    void advance();
    void nestedRecordsAlone();
    void equalityAndHash();
};

// Walks through fullSheet from top to bottom and compares the decoded fields, so a key that is
// mapped to the wrong member shows up here.
void DayDetailTest::decodesEveryField()
{
    const DayDetail day = sheet(fullSheet);
    QCOMPARE(day.date, "2025-04-02"_L1);
    QCOMPARE(day.tz, std::optional<QString>(u"Europe/London"_s));

    // QVERIFY leaves the slot when it fails, so the lines after it may dereference the optional.
    // Keep such a check ahead of each new access.
    QVERIFY(day.entries);
    QCOMPARE(day.entries->size(), 2);
    const DayDetail::Entry &first = day.entries->at(0);
    QCOMPARE(first.type, std::optional<QString>(u"show"_s));
    QVERIFY(first.locations);
    QCOMPARE(first.locations->size(), 2);
    // The members are listed in the order name, address, city, kind. The extra parentheses keep
    // the commas inside the braces from splitting the macro's argument.
    QVERIFY(first.locations->at(0) == (DayDetail::Location{u"O2 Academy"_s, u"1 Main St"_s, u"Leeds"_s, u"venue"_s}));
    // Keys that are not in the JSON become nullopt and not an empty text.
    QVERIFY(first.locations->at(1) == (DayDetail::Location{u"Hotel"_s, std::nullopt, u"Leeds"_s, std::nullopt}));
    QVERIFY(!day.entries->at(1).locations.has_value());

    QVERIFY(day.events);
    QCOMPARE(day.events->size(), 2);
    const DayDetail::Event &e = day.events->at(0);
    QCOMPARE(e.id, "e1"_L1);
    QCOMPARE(e.name, "Load in"_L1);
    QCOMPARE(e.note, std::optional<QString>(u"Dock B"_s));
    QCOMPARE(e.startLocal, std::optional<QString>(u"9:00"_s));
    QCOMPARE(e.endLocal, std::optional<QString>(u"12:30"_s));
    QVERIFY(isTrue(e.tbc));
    // A flag sent as 0 is present but not true. Testing has_value() alone would read it as set, so
    // isTrue() has to decide.
    QVERIFY(e.nextDay.has_value() && !isTrue(e.nextDay));
    QVERIFY(isTrue(e.changed));
    QCOMPARE(e.previousLocal, std::optional<QString>(u"8:30"_s));
    QVERIFY(e.isNow.has_value() && !isTrue(e.isNow));
    QVERIFY(isTrue(e.isPast));
    QVERIFY(e.audience);
    QCOMPARE(e.audience->size(), 2);
    QVERIFY(e.audience->at(0) == (DayDetail::Audience{u"Crew"_s, u"crew"_s, u"c"_s}));
    // An audience may come with a name alone; label and key are optional.
    QVERIFY(e.audience->at(1) == (DayDetail::Audience{std::nullopt, u"Band"_s, std::nullopt}));
    QCOMPARE(e.minutes, std::optional<qint64>(210));
    // "act_kind" is null in the first event, which decodes the same way as a missing key.
    QVERIFY(!e.actKind.has_value());
    QCOMPARE(day.events->at(1).actKind, std::optional<QString>(u"headline"_s));

    QVERIFY(day.lodging);
    // All ten members are given, so two swapped members of the same type, such as the check-in and
    // check-out times, would be noticed.
    QVERIFY(day.lodging->at(0)
            == (DayDetail::Lodging{u"h1"_s, u"Park Inn"_s, u"2 Side St"_s, u"Leeds"_s, u"+44 1"_s, u"AB12"_s, u"2025-04-02"_s,
                                   u"2025-04-03"_s, u"15:00"_s, u"11:00"_s}));
    QVERIFY(day.checkout);
    QVERIFY(day.checkout->at(0) == (DayDetail::Checkout{u"h0"_s, u"Old Inn"_s, u"10:00"_s}));
    QVERIFY(day.notes);
    // The flag is stored as the JSON value that came in, here the text "t", and not as a bool. Its
    // meaning is worked out only by isTrue() below.
    QVERIFY(day.notes->at(0)
            == (DayDetail::Note{u"n1"_s, u"Parking"_s, u"Use gate 3"_s, JSONValue::fromString(u"t"_s)}));
    QVERIFY(isTrue(day.notes->at(0).restricted));
    QVERIFY(day.contacts);
    QVERIFY(day.contacts->at(0)
            == (DayDetail::Contact{u"c1"_s, u"Sam"_s, u"Venue Ltd"_s, u"Production"_s, u"+44 2"_s, u"sam@example.org"_s}));
    QVERIFY(day.documents);
    const DayDetail::Document &doc = day.documents->at(0);
    QCOMPARE(doc.name, "Rider/v2.pdf"_L1);
    QCOMPARE(doc.mime, std::optional<QString>(u"application/pdf"_s));
    // The size arrives as a number and the version below as a text; both are kept as JSON values
    // and text() gives either one in printable form.
    QCOMPARE(doc.size->text(), std::optional<QString>(u"20480"_s));
    QCOMPARE(doc.version->text(), std::optional<QString>(u"2"_s));
    QCOMPARE(doc.note, std::optional<QString>(u"signed"_s));
    QCOMPARE(doc.url, "/api/v1/tours/t1/files/d1"_L1);

    QVERIFY(day.show);
    QCOMPARE(day.show->status, std::optional<QString>(u"hold"_s));
    QCOMPARE(day.show->holdNo->text(), std::optional<QString>(u"2"_s));
    // text() joins the elements of a list with a comma and a blank.
    QCOMPARE(day.show->supports->text(), std::optional<QString>(u"Act A, Act B"_s));
    // The capacity is an object, {"label": 1800}, and text() finds the printable value inside it.
    QCOMPARE(day.show->capacity->text(), std::optional<QString>(u"1800"_s));
    QCOMPARE(day.show->ticketPrice->text(), std::optional<QString>(u"35.5"_s));
    QCOMPARE(day.show->currency, std::optional<QString>(u"GBP"_s));
    QCOMPARE(day.show->notes, std::optional<QString>(u"All ages"_s));
    QVERIFY(day.show->promoter == (DayDetail::Person{u"Pat"_s, u"Promo Co"_s, u"+44 3"_s, u"pat@example.org"_s}));
    // A person may consist of the company alone, with name, phone and email absent.
    QVERIFY(day.show->agency == (DayDetail::Person{std::nullopt, u"Agency AG"_s, std::nullopt, std::nullopt}));

    QVERIFY(isTrue(day.isShow));
    QVERIFY(day.advance == (DayAdvanceInfo{u"in_progress"_s, 4, 9}));
}

// The date is the only key a day sheet must have. Every other member has to come out absent, not
// as an empty list or a default record.
void DayDetailTest::onlyDate()
{
    const DayDetail day = sheet(R"({"date": "2025-04-02"})");
    QCOMPARE(day.date, "2025-04-02"_L1);
    QVERIFY(!day.tz && !day.entries && !day.events && !day.lodging && !day.checkout && !day.notes && !day.contacts
            && !day.documents && !day.show && !day.isShow && !day.advance);
}

void DayDetailTest::listsAbsentOrEmpty_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<int>("count"); // -1: absent

    QTest::newRow("empty array") << R"("events": [])"_ba << 0;
    QTest::newRow("null") << R"("events": null)"_ba << -1;
    // The row leaves "events" out altogether; "tz": null is there because sheetWith() needs some
    // member to paste in.
    QTest::newRow("missing key") << R"("tz": null)"_ba << -1;
    QTest::newRow("two") << R"("events": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}])"_ba << 2;
}

void DayDetailTest::listsAbsentOrEmpty()
{
    QFETCH(QByteArray, fields);
    QFETCH(int, count);

    const DayDetail day = sheetWith(fields);
    // The sign of the count tells presence: 0 expects a list that is there but empty, -1 expects
    // no list at all.
    QCOMPARE(day.events.has_value(), count >= 0);
    if (count >= 0)
        QCOMPARE(day.events->size(), count);
}

void DayDetailTest::isShowFlag_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("flag");

    // Null means that the flag is absent, which isTrue() reads as false.
    QTest::newRow("null") << "null"_ba << false << false;
    QTest::newRow("Yes") << "\"Yes\""_ba << true << true;
    // Upper and lower case do not matter for the word.
    QTest::newRow("yEs") << "\"yEs\""_ba << true << true;
    QTest::newRow("0") << "0"_ba << true << false;
    QTest::newRow("true") << "true"_ba << true << true;
    // An object is accepted and kept, yet it does not count as true, even with a true value
    // inside.
    QTest::newRow("object") << R"({"a": true})"_ba << true << false;
}

void DayDetailTest::isShowFlag()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, present);
    QFETCH(bool, flag);

    const DayDetail day = sheetWith(R"("is_show": )" + value);
    QCOMPARE(day.isShow.has_value(), present);
    // Presence and truth are checked apart, since "0" and the object are present and still false.
    QCOMPARE(isTrue(day.isShow), flag);
}

void DayDetailTest::minutes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("minutes");

    QTest::newRow("90") << "90"_ba << true << qint64(90);
    QTest::newRow("90.0 is whole") << "90.0"_ba << true << qint64(90);
    // Whole numbers are judged by value and not by spelling: 1e3 is 1000 and passes, although it
    // is written with an exponent.
    QTest::newRow("exponent, whole") << "1e3"_ba << true << qint64(1000);
    QTest::newRow("negative") << "-15"_ba << true << qint64(-15);
    // This is 2^63 - 1. A double would round it up to 2^63, so the exact result shows that the
    // digits must not take the way through a double.
    QTest::newRow("largest") << "9223372036854775807"_ba << true << std::numeric_limits<qint64>::max();
    QTest::newRow("90.5") << "90.5"_ba << false << qint64(0);
    // Numbers in quotes are refused here, unlike in the loosely typed fields such as the document
    // size.
    QTest::newRow("text 90") << "\"90\""_ba << false << qint64(0);
    QTest::newRow("bool") << "true"_ba << false << qint64(0);
    // One more than the largest value. As doubles the two would be equal, so only an exact reading
    // can accept the one and refuse the other.
    QTest::newRow("beyond 64 bits") << "9223372036854775808"_ba << false << qint64(0);
    QTest::newRow("smallest") << "-9223372036854775808"_ba << true << std::numeric_limits<qint64>::min();
    // One below the smallest value, -2^63, which is still accepted. It must fail and not wrap
    // round or stop at the limit.
    QTest::newRow("below 64 bits") << "-9223372036854775809"_ba << false << qint64(0);
    QTest::newRow("huge") << "1e300"_ba << false << qint64(0);
}

void DayDetailTest::minutes()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, ok);
    QFETCH(qint64, minutes);

    const QByteArray json = R"({"date": "d", "events": [{"id": "e", "name": "n", "minutes": )" + value + "}]}";
    if (!ok) {
        // Each refused row gives the same message, whether the value is a fraction, a text, a bool
        // or too large. The path names the list, the index counted from 0 and the key as it is
        // spelled in the JSON.
        QCOMPARE(failureOf<DayDetail>(json), u"events[0].minutes: expected a whole number"_s);
        return;
    }
    const DayDetail day = sheet(json);
    QCOMPARE(day.events->at(0).minutes, std::optional<qint64>(minutes));
}

void DayDetailTest::failures_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    // Builds the same text as sheetWith() but does not decode it, because the rows hold input that
    // would throw while the table is still being filled.
    const auto with = [](const char *fields) { return QByteArray(R"({"date": "2025-04-02", )") + fields + "}"; };

    // The closing brace is missing. Text that cannot be parsed has no place to point at, so the
    // message carries no path.
    QTest::newRow("not JSON") << R"({"date": "2025-04-02")"_ba << u"The data couldn't be read because it isn't valid JSON."_s;
    // A wrong type at the very top has no key either; the word "answer" stands where the path
    // would be.
    QTest::newRow("not an object") << R"(["2025-04-02"])"_ba << u"answer: expected an object"_s;
    QTest::newRow("date missing") << R"({"tz": "UTC"})"_ba << u"date: missing"_s;
    // For a required key null is an error of its own, worded differently from a missing key. For
    // an optional key null simply means absent.
    QTest::newRow("date null") << R"({"date": null})"_ba << u"date: null"_s;
    QTest::newRow("date number") << R"({"date": 20250402})"_ba << u"date: expected a text"_s;
    // Optional does not mean lenient: when the key is there, its value must have the right type.
    QTest::newRow("tz number") << with(R"("tz": 1)") << u"tz: expected a text"_s;
    QTest::newRow("event without id") << with(R"("events": [{"name": "n"}])") << u"events[0].id: missing"_s;
    QTest::newRow("event without name") << with(R"("events": [{"id": "a", "name": "n"}, {"id": "b"}])")
                                        << u"events[1].name: missing"_s;
    QTest::newRow("event numeric note") << with(R"("events": [{"id": "a", "name": "n", "note": 3}])")
                                        << u"events[0].note: expected a text"_s;
    // The list as a whole may be null, but an element in it may not, and the path then ends with
    // the index of that element.
    QTest::newRow("audience null element") << with(R"("events": [{"id": "a", "name": "n", "audience": [null]}])")
                                           << u"events[0].audience[0]: null"_s;
    QTest::newRow("audience is an object") << with(R"("events": [{"id": "a", "name": "n", "audience": {"label": "x"}}])")
                                           << u"events[0].audience: expected a list"_s;
    QTest::newRow("hotel without id") << with(R"("lodging": [{"name": "Inn"}])") << u"lodging[0].id: missing"_s;
    QTest::newRow("check-out without id") << with(R"("checkout": [{"name": "Inn"}])") << u"checkout[0].id: missing"_s;
    QTest::newRow("note without id") << with(R"("notes": [{"title": "x"}])") << u"notes[0].id: missing"_s;
    QTest::newRow("contact without id") << with(R"("contacts": [{"name": "x"}])") << u"contacts[0].id: missing"_s;
    // The number is not turned into the text "17"; an id has to arrive as a text.
    QTest::newRow("contact id 17") << with(R"("contacts": [{"id": 17}])") << u"contacts[0].id: expected a text"_s;
    QTest::newRow("file without id") << with(R"("documents": [{"name": "a", "url": "/u"}])") << u"documents[0].id: missing"_s;
    QTest::newRow("file without name") << with(R"("documents": [{"id": "d", "url": "/u"}])") << u"documents[0].name: missing"_s;
    QTest::newRow("file without url") << with(R"("documents": [{"id": "d", "name": "a"}])") << u"documents[0].url: missing"_s;
    QTest::newRow("file null url") << with(R"("documents": [{"id": "d", "name": "a", "url": null}])")
                                   << u"documents[0].url: null"_s;
    QTest::newRow("location numeric name") << with(R"("entries": [{"locations": [{"name": 1}]}])")
                                           << u"entries[0].locations[0].name: expected a text"_s;
    QTest::newRow("entry type bool") << with(R"("entries": [{"type": true}])") << u"entries[0].type: expected a text"_s;
    // A single event without the list around it is not wrapped into one.
    QTest::newRow("events is an object") << with(R"("events": {"id": "a", "name": "n"})") << u"events: expected a list"_s;
    QTest::newRow("events is a text") << with(R"("events": "none")") << u"events: expected a list"_s;
    QTest::newRow("null list element") << with(R"("notes": [{"id": "n"}, null])") << u"notes[1]: null"_s;
    QTest::newRow("scalar list element") << with(R"("contacts": ["c1"])") << u"contacts[0]: expected an object"_s;
    QTest::newRow("show is a list") << with(R"("show": [])") << u"show: expected an object"_s;
    QTest::newRow("show is a text") << with(R"("show": "tonight")") << u"show: expected an object"_s;
    // Records within records are joined with a dot in the path.
    QTest::newRow("promoter is a text") << with(R"("show": {"promoter": "Pat"})") << u"show.promoter: expected an object"_s;
    QTest::newRow("agency is a number") << with(R"("show": {"agency": 1})") << u"show.agency: expected an object"_s;
    QTest::newRow("currency number") << with(R"("show": {"currency": 978})") << u"show.currency: expected a text"_s;
    // The advance block may be left out, but once it is there, status, done and total are all
    // required.
    QTest::newRow("advance without total") << with(R"("advance": {"status": "open", "done": 1})") << u"advance.total: missing"_s;
    QTest::newRow("advance without status") << with(R"("advance": {"done": 1, "total": 2})") << u"advance.status: missing"_s;
    QTest::newRow("advance numeric status") << with(R"("advance": {"status": 1, "done": 1, "total": 2})")
                                            << u"advance.status: expected a text"_s;
    QTest::newRow("advance fraction done") << with(R"("advance": {"status": "s", "done": 1.5, "total": 2})")
                                           << u"advance.done: expected a whole number"_s;
    QTest::newRow("advance null total") << with(R"("advance": {"status": "s", "done": 1, "total": null})")
                                        << u"advance.total: null"_s;
    QTest::newRow("advance text total") << with(R"("advance": {"status": "s", "done": 1, "total": "2"})")
                                        << u"advance.total: expected a whole number"_s;
    QTest::newRow("advance is a list") << with(R"("advance": [])") << u"advance: expected an object"_s;
    // The events, the show and the first document are fine, yet the bad second document refuses
    // the whole sheet. No half-decoded sheet is returned and no element is skipped.
    QTest::newRow("bad file after good parts")
        << with(R"("events": [{"id": "a", "name": "n"}], "show": {}, "documents": [{"id": "d", "name": "a", "url": "/u"}, {"id": 2}])")
        << u"documents[1].id: expected a text"_s;
}

void DayDetailTest::failures()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);

    QCOMPARE(failureOf<DayDetail>(json), error);
}

void DayDetailTest::emptyShowBlock()
{
    const DayDetail day = sheetWith(R"("show": {})");
    // An empty object gives a show with all its members absent, while null gives no show. Code
    // that asks whether there is a show depends on this difference.
    QVERIFY(day.show.has_value());
    QVERIFY(*day.show == DayDetail::Show{});

    QVERIFY(!sheetWith(R"("show": null)").show.has_value());
}

void DayDetailTest::looselyTypedShowFields()
{
    const DayDetail day = sheetWith(
        R"("show": {"supports": [{"name": "A"}, "B"], "capacity": {"first_name": 1, "total": [2, null]}, "hold_no": null})");
    QCOMPARE(int(day.show->supports->kind()), int(JSONValue::Kind::Array));
    // An element that is an object contributes its name, a plain text contributes itself: {"name":
    // "A"} and "B" give "A, B".
    QCOMPARE(day.show->supports->text(), std::optional<QString>(u"A, B"_s));
    QCOMPARE(int(day.show->capacity->kind()), int(JSONValue::Kind::Object));
    // Inside a loosely typed value every key belongs to the value, unconverted.
    const JSONValue::Object capacity = day.show->capacity->toObject();
    QCOMPARE(capacity.keys(), (QStringList{u"first_name"_s, u"total"_s}));
    // Inside a loosely typed value a null element is kept as a null value, unlike in a list of
    // records, where it is refused.
    QVERIFY(capacity.value(u"total"_s) == JSONValue::fromArray({JSONValue::fromNumber(2), JSONValue()}));
    // A loosely typed field that is null itself is absent and not a stored null value.
    QVERIFY(!day.show->holdNo.has_value());
}

void DayDetailTest::duplicatesKeptInOrder()
{
    const DayDetail day = sheetWith(
        R"("events": [{"id": "x", "name": "First"}, {"id": "y", "name": "Other"}, {"id": "x", "name": "Second"}])");
    // The id "x" comes twice and both events stay, in the order they were sent. An id is therefore
    // no unique key into this list.
    QCOMPARE(day.events->size(), 3);
    QCOMPARE(day.events->at(0).name, "First"_L1);
    QCOMPARE(day.events->at(1).id, "y"_L1);
    QCOMPARE(day.events->at(2).name, "Second"_L1);
}

void DayDetailTest::advance()
{
    QVERIFY(!sheetWith(R"("advance": null)").advance.has_value());
    // Zero of zero is a valid state and decodes like any other, so code that works out a share
    // must not assume a total above 0.
    QVERIFY(sheetWith(R"("advance": {"status": "done", "done": 0, "total": 0})").advance
            == (DayAdvanceInfo{u"done"_s, 0, 0}));
    // The record can be decoded without a day sheet around it, and 2.0 counts as the whole number
    // 2 here too.
    QVERIFY(Json::decode<DayAdvanceInfo>(R"({"status": "open", "done": 2.0, "total": 5})")
            == (DayAdvanceInfo{u"open"_s, 2, 5}));
}

void DayDetailTest::nestedRecordsAlone()
{
    // The nested types can each be the root of a decoding; their rules do not depend on the sheet.
    const DayDetail::Show show = Json::decode<DayDetail::Show>(R"({"status": "confirmed", "agency": {"name": "A"}})");
    QCOMPARE(show.status, std::optional<QString>(u"confirmed"_s));
    QVERIFY(!show.promoter.has_value());
    QCOMPARE(show.agency->name, std::optional<QString>(u"A"_s));

    const DayDetail::Entry entry = Json::decode<DayDetail::Entry>(R"({"type": "Festival", "locations": []})");
    QCOMPARE(entry.type, std::optional<QString>(u"Festival"_s));
    QVERIFY(entry.locations.has_value() && entry.locations->isEmpty());

    const DayDetail::Lodging lodging = Json::decode<DayDetail::Lodging>(R"({"id": "h", "check_in_time": "14:00"})");
    QCOMPARE(lodging.checkInTime, std::optional<QString>(u"14:00"_s));
    // The path starts at the type that was asked for, so it reads "id" and not "lodging[0].id".
    QCOMPARE(failureOf<DayDetail::Lodging>(R"({"name": "Inn"})"), u"id: missing"_s);
    // With a list at the root the path begins with the index itself, here [1] for the second
    // element.
    QCOMPARE(failureOf<QList<DayDetail::Lodging>>(R"([{"id": "h"}, {"id": 1}])"), u"[1].id: expected a text"_s);
}

void DayDetailTest::equalityAndHash()
{
    const auto event = [](const char *json) { return Json::decode<DayDetail::Event>(QByteArray(json)); };

    // Same id is not enough.
    QVERIFY(event(R"({"id": "e", "name": "n", "note": "a"})") != event(R"({"id": "e", "name": "n", "note": "b"})"));
    // Minutes of 0 are a value and differ from no minutes, so equality must compare the optional
    // and not a default.
    QVERIFY(event(R"({"id": "e", "name": "n"})") != event(R"({"id": "e", "name": "n", "minutes": 0})"));
    // The same holds for lists: an empty audience is not equal to an absent one.
    QVERIFY(event(R"({"id": "e", "name": "n", "audience": []})") != event(R"({"id": "e", "name": "n"})"));
    // Flags are compared as the JSON values they came as, so the text "1" and the number 1 are
    // different.
    QVERIFY(event(R"({"id": "e", "name": "n", "tbc": "1"})") != event(R"({"id": "e", "name": "n", "tbc": 1})"));
    const DayDetail::Event a = event(R"({"id": "e", "name": "n", "tbc": 1, "audience": [{"name": "x"}], "extra": 5})");
    const DayDetail::Event b = event(R"({"audience": [{"name": "x"}], "tbc": 1.0, "name": "n", "id": "e"})");
    // The events are equal although the keys come in another order, the number is written 1.0 in
    // one of them and the other has an unknown key, which decoding drops.
    QVERIFY(a == b);
    // Equal records must hash alike, or QSet and QHash would keep both. A member added to the
    // comparison may be left out of the hash, but not the other way round.
    QCOMPARE(qHash(a), qHash(b));

    const auto location = [](const char *json) { return Json::decode<DayDetail::Location>(QByteArray(json)); };
    const DayDetail::Location p = location(R"({"name": "A", "address": "B", "city": "C", "kind": "D"})");
    const DayDetail::Location q = location(R"({"kind": "D", "city": "C", "address": "B", "name": "A"})");
    QVERIFY(p == q);
    QCOMPARE(qHash(p), qHash(q));
    // A text in one field is not the same text in another field.
    QVERIFY(location(R"({"name": "A"})") != location(R"({"city": "A"})"));
    // Four locations go in and three remain: p and q are equal and fall together, while the "A" as
    // name and the "A" as city stay apart.
    QCOMPARE(QSet<DayDetail::Location>({location(R"({"name": "A"})"), location(R"({"city": "A"})"), p, q}).size(), 3);

    const auto show = [](const char *json) { return Json::decode<DayDetail::Show>(QByteArray(json)); };
    QVERIFY(show(R"({"promoter": {"name": "P"}})") != show(R"({"agency": {"name": "P"}})"));
    // A promoter without any data is still a promoter who is present, so the two shows differ.
    QVERIFY(show(R"({"promoter": {}})") != show("{}"));
    // Objects in loosely typed fields have no order of keys, so the hash must not depend on the
    // order in which they were written.
    QCOMPARE(qHash(show(R"({"capacity": {"a": 1, "b": 2}})")), qHash(show(R"({"capacity": {"b": 2, "a": 1}})")));

    const auto document = [](const char *json) { return Json::decode<DayDetail::Document>(QByteArray(json)); };
    // Both sizes would read as 10 on screen, but the stored JSON values are a number and a text,
    // and the records count as different.
    QVERIFY(document(R"({"id": "d", "name": "a", "url": "/1", "size": 10})")
            != document(R"({"id": "d", "name": "a", "url": "/1", "size": "10"})"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(DayDetailTest)
#include "tst_daydetail.moc"
