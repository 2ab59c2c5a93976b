// The records of the tour page, tour book, place search and day-sheet designer, decoded as
// tables of answers; the designer's colour reader, day list and request bodies.

#include "core/DaySummary.h"
#include "core/PlaceResult.h"
#include "plan/PlanDesignerState.h"
#include "plan/PlanSheetRecords.h"
#include "plan/PlanTourDays.h"
#include "plan/PlanTourRecords.h"

#include "PlanDecodes.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

using test::decodes;

namespace {

// Decodes JSON into the plan records and checks the small pure functions built on them. The tests
// are tables: a _data slot fills the rows and the slot of the same name runs once per row, with
// columns fetched by name. Only decodedValues and designBody are written out in one piece. No
// server or window is involved. The sheet text below is left open on purpose: the tests append
// either the closing brace or further keys and then the brace, so it is not valid JSON by itself.
const QByteArray kMinimalSheet =
    R"({"date":"2025-03-02","admin":true,"can_text":true,"day":{},"wifi_security":[],"currencies":["EUR"])"_ba;

// Builds a designer block for the layout tests. The id fills the first two fields and the optional
// third stays empty, so a test only spells out what layoutBody has to tell apart: kind, flex and
// on.
PlanWidget widget(const QString &id, bool flex, bool on, const QString &kind = u"box"_s)
{
    return PlanWidget{id, id, std::nullopt, kind, flex, on};
}

} // namespace

class PlanBookRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Rows come in near pairs that differ in one key, so a wrong answer points at that key. An
    // optional key may be absent, and the artist may also be null; a required one fails when
    // absent, and admin fails when null. A wrong type fails even for an optional key: settings
    // decode from an empty object, but not with fx_enabled as the text "true".
    void decoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("settings: empty object") << u"settings"_s << "{}"_ba << true;
        QTest::newRow("settings: fx as text") << u"settings"_s << R"({"fx_enabled":"true"})"_ba << false;
        QTest::newRow("settings: currencies") << u"settings"_s << R"({"currencies":["EUR","GBP"],"admin":true})"_ba << true;
        QTest::newRow("archived: artist null") << u"archived"_s
            << R"({"tours":[{"id":"a","name":"A","artist":null,"start_date":"2024-01-01","end_date":"2024-01-02"}]})"_ba << true;
        QTest::newRow("archived: no start date") << u"archived"_s
            << R"({"tours":[{"id":"a","name":"A","end_date":"2024-01-02"}]})"_ba << false;
        QTest::newRow("tourbook: all lists empty") << u"tourbook"_s
            << R"({"parts":[],"sheets":[],"groups":[],"members":[]})"_ba << true;
        QTest::newRow("tourbook: no members") << u"tourbook"_s << R"({"parts":[],"sheets":[],"groups":[]})"_ba << false;
        QTest::newRow("tourbook: choice without hint") << u"tourbook"_s
            << R"({"parts":[{"key":"cover","label":"Cover"}],"sheets":[],"groups":[],"members":[{"id":"m","name":"M","admin":false}]})"_ba << true;
        QTest::newRow("places: empty hit") << u"places"_s << R"({"results":[{}]})"_ba << true;
        QTest::newRow("places: no results") << u"places"_s << "{}"_ba << false;
        QTest::newRow("places: label as number") << u"places"_s << R"({"results":[{"label":3}]})"_ba << false;
        QTest::newRow("sheet: minimal") << u"sheet"_s << kMinimalSheet + "}"_ba << true;
        QTest::newRow("sheet: no currencies") << u"sheet"_s
            << R"({"date":"d","admin":true,"can_text":true,"day":{},"wifi_security":[]})"_ba << false;
        QTest::newRow("sheet: admin null") << u"sheet"_s
            << R"({"date":"d","admin":null,"can_text":true,"day":{},"wifi_security":[],"currencies":[]})"_ba << false;
        // The appended text closes twice, once for the style and once for the sheet that the
        // shared text left open. Next to the following row it shows that accent_hex may be missing
        // from a style while footer_page may not.
        QTest::newRow("sheet: style without accent_hex") << u"sheet"_s << kMinimalSheet
            + R"(,"style":{"size":"normal","accent":"mint","city":"m","org_logo":true,"lines":"none","spacing":"tight","margin":"wide","footer_tour":true,"footer_page":false}})"_ba << true;
        QTest::newRow("sheet: style without footer_page") << u"sheet"_s << kMinimalSheet
            + R"(,"style":{"size":"normal","accent":"mint","city":"m","org_logo":true,"lines":"none","spacing":"tight","margin":"wide","footer_tour":true}})"_ba << false;
        QTest::newRow("sheet: block without flex") << u"sheet"_s << kMinimalSheet
            + R"(,"widgets":[{"id":"a","name":"A","kind":"wide","on":true}]})"_ba << false;
        QTest::newRow("sheet: block without hint") << u"sheet"_s << kMinimalSheet
            + R"(,"widgets":[{"id":"a","name":"A","kind":"wide","flex":false,"on":true}]})"_ba << true;
    }

    // Picks the record type from the row's first column. The last branch takes any other name as a
    // sheet, so a new record needs its own branch here, or its rows are decoded as PlanSheet.
    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        bool result = false;
        if (record == u"settings"_s)
            result = decodes<PlanSettings>(json);
        else if (record == u"archived"_s)
            result = decodes<PlanArchivedResponse>(json);
        else if (record == u"tourbook"_s)
            result = decodes<PlanTourbookOptions>(json);
        else if (record == u"places"_s)
            result = decodes<PlaceSearchResponse>(json);
        else
            result = decodes<PlanSheet>(json);
        QCOMPARE(result, ok);
    }

    void decodedValues()
    {
        // The shared text already holds an empty "day", so this document has that key twice. The
        // CHF check holds only because the later value replaces the earlier one.
        const PlanSheet sheet = Json::decode<PlanSheet>(kMinimalSheet
            + R"(,"band_logo_url":"/logo.png","day":{"auto_currency":"CHF","wifi":{"hidden":false}}})"_ba);
        QCOMPARE(sheet.bandLogoUrl, std::optional(u"/logo.png"_s));
        QCOMPARE(sheet.day.autoCurrency, std::optional(u"CHF"_s));
        QVERIFY(!sheet.widgets && !sheet.style && !sheet.mode);
        // Absent and false are different values.
        QVERIFY(!(sheet.day.wifi == PlanWifi{}));

        // The artist key is left out altogether here, while the table above has it as null; a
        // missing key gives an empty optional.
        const PlanArchivedResponse archived = Json::decode<PlanArchivedResponse>(
            R"({"tours":[{"id":"a","name":"A","start_date":"2024-01-01","end_date":"2024-01-02"}]})"_ba);
        QVERIFY(!archived.tours.first().artist);

        // Equality covers the whole record and not just its key: both have the key "k", yet "One"
        // and "Two" make them different. Code that wants to find an entry by identity has to
        // compare the keys.
        const PlanKeyLabel one{u"k"_s, u"One"_s, std::nullopt};
        const PlanKeyLabel two{u"k"_s, u"Two"_s, std::nullopt};
        QVERIFY(!(one == two));
        QCOMPARE(one.key, two.key);
    }

    // The id joins the parts that are present with "|" and leaves out the others without an empty
    // slot, so a null lat after "A" and "B" gives "A|B". Coordinates sent as numbers or as texts
    // must give the same id, and 48.0 is written as 48. Name and city do not count: a hit with
    // only those has an empty id.
    void placeIdentity_data()
    {
        QTest::addColumn<QByteArray>("hit");
        QTest::addColumn<QString>("id");
        QTest::newRow("numbers") << R"({"label":"Columbia","address":"Columbiadamm 9","lat":52.5,"lng":13.4})"_ba
                                 << u"Columbia|Columbiadamm 9|52.5|13.4"_s;
        QTest::newRow("texts") << R"({"label":"Columbia","address":"Columbiadamm 9","lat":"52.5","lng":"13.4"})"_ba
                               << u"Columbia|Columbiadamm 9|52.5|13.4"_s;
        QTest::newRow("whole number") << R"({"label":"X","lat":48.0})"_ba << u"X|48"_s;
        QTest::newRow("nothing") << R"({"name":"Only a name","city":"Berlin"})"_ba << QString();
        QTest::newRow("sub and null coordinate") << R"({"label":"A","sub":"B","lat":null})"_ba << u"A|B"_s;
    }

    void placeIdentity()
    {
        QFETCH(QByteArray, hit);
        QFETCH(QString, id);
        const PlaceSearchResponse hits = Json::decode<PlaceSearchResponse>(R"({"results":[)"_ba + hit + "]}"_ba);
        QCOMPARE(hits.results.first().id(), id);
    }

    // Accepted input is six hex digits with at most one hash, in either case, with blanks around
    // it ignored. Anything else gives no colour, including the three-digit short form.
    void hexColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour"); // empty: none
        QTest::newRow("placeholder") << u"#13D47F"_s << u"#13d47f"_s;
        QTest::newRow("no hash, lower case") << u"13d47f"_s << u"#13d47f"_s;
        QTest::newRow("spaces and tabs") << u" \t#13D47F "_s << u"#13d47f"_s;
        QTest::newRow("three digits") << u"#abc"_s << QString();
        QTest::newRow("seven digits") << u"#13D47F0"_s << QString();
        QTest::newRow("two hashes") << u"##13D47F"_s << QString();
        QTest::newRow("letter outside a-f") << u"#13D47G"_s << QString();
        // This text is exactly six characters long, so a length check alone would let it through;
        // the x has to be refused as a digit.
        QTest::newRow("0x prefix") << u"0x13D4"_s << QString();
    }

    void hexColours()
    {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const std::optional<QColor> read = planHex(text);
        // QColor::name() writes lower case with a hash, so the expected texts are in that form
        // whatever the input looked like. No colour is compared as an empty text.
        QCOMPARE(read ? read->name() : QString(), colour);
    }

    // Both ends count, so 1 to 3 May makes three days. An unreadable or reversed range gives an
    // empty list. A day list from the store replaces the counting and is not cut to the tour's
    // dates.
    void tourDays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("list"); // the store's day list
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("counted out") << u"2026-05-01"_s << u"2026-05-03"_s << QStringList() << 3 << u"2026-05-01"_s;
        // 2024 has 366 days and 2025 has 365, and 26 September is day 269 of 2026: 366 + 365 + 269
        // = 1000. The list still begins at the start date, so the days dropped are the late ones.
        QTest::newRow("1000 days are cut at 800") << u"2024-01-01"_s << u"2026-09-26"_s << QStringList() << 800 << u"2024-01-01"_s;
        QTest::newRow("unreadable start") << u"soon"_s << u"2026-05-03"_s << QStringList() << 0 << QString();
        QTest::newRow("start after end") << u"2026-05-04"_s << u"2026-05-03"_s << QStringList() << 0 << QString();
        QTest::newRow("day list wins, also outside") << u"2026-05-01"_s << u"2026-05-02"_s
                                                      << QStringList{u"2026-04-30"_s, u"2026-05-09"_s} << 2 << u"2026-04-30"_s;
    }

    void tourDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, list);
        QFETCH(int, count);
        QFETCH(QString, first);
        PlanTour tour;
        tour.startDate = start;
        tour.endDate = end;
        QList<DaySummary> days;
        for (const QString &d : list) {
            DaySummary s;
            s.date = d;
            days << s;
        }
        const QList<QString> out = planTourDays(tour, days);
        QCOMPARE(out.size(), count);
        QCOMPARE(out.isEmpty() ? QString() : out.first(), first);
    }

    // Each row applies one change to the same three blocks and gives the full request expected.
    // Only flex blocks appear under "kinds", so a is missing there although it has a kind.
    void layoutBodies_data()
    {
        QTest::addColumn<QList<PlanWidget>>("widgets");
        QTest::addColumn<int>("change"); // 0 move second up, 1 toggle on an on block, 2 kind, 3 move past end
        QTest::addColumn<bool>("scopeOrg");
        QTest::addColumn<QByteArray>("body"); // empty: nothing sent
        // a is fixed and on, b is flex and off, c is flex and on. The toggle row switches on c,
        // which is on already, and must not list it twice.
        const QList<PlanWidget> three{widget(u"a"_s, false, true, u"wide"_s), widget(u"b"_s, true, false), widget(u"c"_s, true, true, u"wide"_s)};
        QTest::newRow("move up") << three << 0 << false
            << R"({"kinds":{"b":"box","c":"wide"},"on":["a","c"],"order":["b","a","c"],"scope":"tour"})"_ba;
        QTest::newRow("switch on what is on") << three << 1 << true
            << R"({"kinds":{"b":"box","c":"wide"},"on":["a","c"],"order":["a","b","c"],"scope":"org"})"_ba;
        QTest::newRow("width") << three << 2 << false
            << R"({"kinds":{"b":"wide","c":"wide"},"on":["a","c"],"order":["a","b","c"],"scope":"tour"})"_ba;
        // Moving index 2 by one would land on 3, behind the last block, so there is no body at all
        // and not one with the order unchanged.
        QTest::newRow("past the end") << three << 3 << false << QByteArray();
    }

    void layoutBodies()
    {
        QFETCH(QList<PlanWidget>, widgets);
        QFETCH(int, change);
        QFETCH(bool, scopeOrg);
        QFETCH(QByteArray, body);
        PlanDesignerState::LayoutChange c;
        if (change == 0)
            c.move = std::pair(1, -1);
        else if (change == 1)
            c.toggle = std::pair(u"c"_s, true);
        else if (change == 2)
            c.kind = std::pair(u"b"_s, u"wide"_s);
        else
            c.move = std::pair(2, 1);
        const std::optional<QJsonObject> out = PlanDesignerState::layoutBody(widgets, c, scopeOrg);
        if (body.isEmpty()) {
            QVERIFY(!out);
            return;
        }
        QVERIFY(out);
        // The order inside "on" is not part of what is checked, so it is sorted before comparing.
        // "order" stays as it came, since there the sequence is the point. QJsonObject writes its
        // keys sorted, which keeps the compact text comparable.
        QJsonObject sorted = *out;
        QStringList on;
        for (const QJsonValue &v : sorted.value(u"on"_s).toArray())
            on << v.toString();
        on.sort();
        sorted.insert(u"on"_s, QJsonArray::fromStringList(on));
        QCOMPARE(QJsonDocument(sorted).toJson(QJsonDocument::Compact), body);
    }

    // The body is the stored style with the given changes laid over it: footer_page is false in
    // the sheet and true in the change, and true is sent, while footer_tour keeps its stored
    // value.
    void designBody()
    {
        const PlanSheet sheet = Json::decode<PlanSheet>(kMinimalSheet
            + R"(,"style":{"size":"normal","accent":"mint","city":"m","org_logo":true,"lines":"none","spacing":"tight","margin":"wide","footer_tour":true,"footer_page":false}})"_ba);
        const std::optional<QJsonObject> body = PlanDesignerState::designBody(sheet, {{u"footer_page"_s, true}});
        QVERIFY(body);
        // The style above has nine keys; sheet_mode and accent_hex make eleven. The count matters
        // because toString() gives an empty text for a missing key too, so the accent_hex check
        // alone would not notice its absence.
        QCOMPARE(body->size(), 11);
        QCOMPARE(body->value(u"sheet_mode"_s).toString(), u"bw"_s); // missing mode
        QCOMPARE(body->value(u"accent_hex"_s).toString(), QString());
        QCOMPARE(body->value(u"footer_page"_s).toBool(), true);
        QCOMPARE(body->value(u"footer_tour"_s).toBool(), true);
        // Without a style nothing is sent.
        QVERIFY(!PlanDesignerState::designBody(Json::decode<PlanSheet>(kMinimalSheet + "}"_ba), {}));
    }
};

QTEST_MAIN(PlanBookRecordsTest)
#include "tst_plan_book_records.moc"
