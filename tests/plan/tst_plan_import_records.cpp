// The import records as the service sends them: what decodes and what fails, dictionary keys
// that arrive in camel case and are read through planVal, and the texts built from them (kind
// names, meta lines, missing columns, preview cells, field labels) in English and German.

#include "core/L10n.h"
#include "core/Settings.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportRecords.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanModel.h"
#include "plan/PlanTexts.h"

#include "PlanDecodes.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

using test::decodes;

namespace {

// Checks that JSON decodes into the plan import records, or fails to, and that the texts built
// from those records come out right in English and German. Constant fragments of a job are joined
// into JSON, decoded, and the result goes to the lookup and text functions under test. Most checks
// are table driven: a slot ending in _data fills rows, and the slot of the same name runs once per
// row. The language setting is state shared by all tests, so it is put back to English before each
// run.
const QByteArray kJobHead = R"("id":"j","kind":"schedule","columns":["Date","Start"],"kinds":["schedule"],)"_ba;
// "name|start" asks for one of two columns. No field has the key "name", so its label falls back
// to the key, while "start" has the label "Start".
const QByteArray kFields = R"("fields":[{"key":"date","label":"Date"},{"key":"day_type","label":"Day type"},{"key":"start","label":"Start"}],"required":["date","name|start"])"_ba;

// The rest goes directly before the closing brace, so it must be empty or begin with a comma. An
// empty mapping is already present; a rest that brings its own repeats the key, and the later one
// counts: decodedJob finds its "3" there.
PlanImportJob job(const QByteArray &rest)
{
    return Json::decode<PlanImportJob>("{" + kJobHead + R"("mapping":{},"applied":false,)" + kFields + rest + "}");
}

PlanImportRow row(const QByteArray &json)
{
    return Json::decode<PlanImportRow>(json);
}

} // namespace

// QtTest finds the private slots by name. Renaming one slot of a pair without the other separates
// the test from its rows, and QFETCH then has no data to read.
class PlanImportRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(). Test mode comes first so that standard paths already
    // point to the test locations when a setting is written.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }

    // QtTest calls this before each test function and before each data row. kinds, fieldLabels and
    // fill switch to German and don't switch back, so the English expectations after them depend
    // on this reset.
    void init() { Settings::setValue(u"language"_s, u"en"_s); }

    // The type column selects the record to decode, and ok says whether decoding should succeed.
    // Most failing rows differ from a valid record in one point, so that a failure can be traced
    // to that point.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        // Left open and without a mapping, unlike the text job() builds, so that a row can test
        // the missing mapping by adding just the brace.
        const QByteArray base = "{" + kJobHead + R"("applied":false,)" + kFields;
        QTest::newRow("job: bare") << "job"_ba << base + R"(,"mapping":{}})" << true;
        QTest::newRow("job: without mapping") << "job"_ba << base + "}" << false;
        QTest::newRow("job: without applied")
            << "job"_ba << "{" + kJobHead + R"("mapping":{},)" + kFields + "}" << false;
        QTest::newRow("job: without fields")
            << "job"_ba << "{" + kJobHead + R"("mapping":{},"applied":false,"required":[]})" << false;
        // Row values are text or null. A single number fails the whole job, not just its row.
        QTest::newRow("job: a number among row values")
            << "job"_ba << base + R"(,"mapping":{},"rows":[{"n":1,"ok":true,"values":{"start":14}}]})" << false;
        QTest::newRow("job: null among row values")
            << "job"_ba << base + R"(,"mapping":{},"rows":[{"n":1,"ok":true,"outside":null,"values":{"venue":null}}]})" << true;
        // Text isn't converted to a number: "3" fails, whereas decodedJob sends a plain 2 and
        // reads it back.
        QTest::newRow("job: a count as text") << "job"_ba << base + R"(,"mapping":{},"n_ok":"3"})" << false;
        QTest::newRow("job: mapping to a number") << "job"_ba << base + R"(,"mapping":{"0":1}})" << false;
        QTest::newRow("overview: without samples")
            << "overview"_ba << R"({"kinds":[],"recent":[],"ai":{"enabled":false,"kinds":[]}})"_ba << true;
        QTest::newRow("overview: without ai") << "overview"_ba << R"({"kinds":[],"recent":[]})"_ba << false;
        QTest::newRow("overview: recent without kind")
            << "overview"_ba << R"({"kinds":[],"recent":[{"id":"r"}],"ai":{"enabled":false,"kinds":[]}})"_ba << false;
        QTest::newRow("removed") << "removed"_ba << R"({"removed":2})"_ba << true;
        QTest::newRow("removed: missing") << "removed"_ba << R"({})"_ba << false;
        // Also left open: rows add a brace, or more keys and then the brace.
        const QByteArray imp = R"({"id":"a","applied":false,"undone":false,"fields":{},"proposals":[],"done":[])"_ba;
        QTest::newRow("ai import: without textarea and errors") << "ai"_ba << imp + "}" << true;
        QTest::newRow("ai import: without done")
            << "ai"_ba << R"({"id":"a","applied":false,"undone":false,"fields":{},"proposals":[]})"_ba << false;
        QTest::newRow("ai import: without undone")
            << "ai"_ba << R"({"id":"a","applied":false,"fields":{},"proposals":[],"done":[]})"_ba << false;
        // This repeats "proposals" after the empty list in the shared start. The row can fail only
        // if the later list is the one read.
        QTest::newRow("ai import: a number among values")
            << "ai"_ba << imp + R"(,"proposals":[{"id":"p","kind":"note","values":{"n":3}}]})" << false;
        QTest::newRow("ai info: without limit") << "info"_ba << R"({"enabled":true,"kinds":["routing"]})"_ba << true;
        QTest::newRow("ai info: without kinds") << "info"_ba << R"({"enabled":true})"_ba << false;
    }

    // The last branch takes any type not named above it, so a new type needs its own branch before
    // it; otherwise its rows are decoded as PlanAIInfo.
    void decoding()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        bool got = false;
        if (type == "job")
            got = decodes<PlanImportJob>(json);
        else if (type == "overview")
            got = decodes<PlanImportOverview>(json);
        else if (type == "removed")
            got = decodes<PlanRemoved>(json);
        else if (type == "ai")
            got = decodes<PlanAIImport>(json);
        else
            got = decodes<PlanAIInfo>(json);
        QCOMPARE(got, ok);
    }

    void decodedJob()
    {
        const PlanImportJob j = job(R"(,"mapping":{"3":"day_type"},"n_ok":2,"can_undo":true,"is_admin":true,"real_admin":false,
            "result":{"created":4,"undo":true},"rows":[{"n":7,"ok":true,"values":{"day_type":"Show","venue":null}}])");
        QCOMPARE(j.mapping.value(u"3"_s), u"day_type"_s); // values stay snake case
        QCOMPARE(j.nOk, 2);
        // A count that wasn't sent stays empty, which differs from a count of zero.
        QVERIFY(!j.nOut);
        QCOMPARE(j.isAdmin, true);
        QCOMPARE(j.realAdmin, false);
        QCOMPARE(j.result->created, 4);
        QVERIFY(!j.undone);
        const PlanImportRow &r = j.rows->first();
        // Keys of a row's values arrive converted; lookups find them by the field's key.
        QCOMPARE(r.values->keys(), QStringList{u"dayType"_s});
        QCOMPARE(planVal(r.values, u"day_type"_s), u"Show"_s);
        // The venue was sent as null. It leaves no key in the values, so the lookup finds nothing
        // and the cell is empty text.
        QVERIFY(!planVal(r.values, u"venue"_s));
        QCOMPARE(planImportCell(r, u"venue"_s), QString());
        QCOMPARE(planImportCell(r, u"day_type"_s), u"Show"_s);
    }

    void decodedAIImport()
    {
        const PlanAIImport imp = Json::decode<PlanAIImport>(
            R"({"id":"a","applied":true,"undone":false,"fields":{"routing":["date","venue","day_type"],"hotel_stay":["name"]},
                "proposals":[{"id":"p_1","kind":"routing","values":{"day_type":"show","venue":"Halle"},
                              "current":{"check_in_date":"x"},"confidence":"low"}],
                "done":["p_1"],"errors":{"p_1":"Nope"}})"_ba);
        // Field lists keep their snake case, and kinds and identifiers stay as sent so that they
        // match a suggestion's kind and identifier.
        QCOMPARE(imp.fields.value(u"routing"_s), (QList<QString>{u"date"_s, u"venue"_s, u"day_type"_s}));
        // Converted like the keys of values, this would be "hotelStay", and a suggestion of kind
        // "hotel_stay" would no longer find its fields.
        QVERIFY(imp.fields.contains(u"hotel_stay"_s));
        QCOMPARE(imp.errors->value(u"p_1"_s), u"Nope"_s);
        const PlanAIProposal &p = imp.proposals.first();
        QCOMPARE(p.values->keys(), (QStringList{u"dayType"_s, u"venue"_s}));
        QCOMPARE(planVal(p.values, u"day_type"_s), u"show"_s);
        // The current values follow the same key rule as the proposed ones, also for a key with
        // two underscores.
        QCOMPARE(planVal(p.current, u"check_in_date"_s), u"x"_s);
        QVERIFY(!imp.textarea);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("icon");
        QTest::newRow("event") << u"event"_s << u"Schedule item"_s << u"Programmpunkt"_s << u"clock"_s;
        QTest::newRow("crew") << u"crew"_s << u"Crew"_s << u"Crew"_s << u"person.3"_s;
        QTest::newRow("hotel") << u"hotel"_s << u"Hotel"_s << u"Hotel"_s << u"bed.double"_s;
        // Kinds are matched with case. "Hotel" is unknown, so it shows itself and gets the "doc"
        // icon instead of "bed.double".
        QTest::newRow("capital H is not a kind") << u"Hotel"_s << u"Hotel"_s << u"Hotel"_s << u"doc"_s;
        QTest::newRow("unknown, never looked up") << u"Routing"_s << u"Routing"_s << u"Routing"_s << u"doc"_s;
        QTest::newRow("schedule") << u"schedule"_s << u"Schedule"_s << u"Zeitplan"_s << u"clock"_s;
    }

    // The English label is read before the switch and the German one after it, in the same run, so
    // a label kept from the first call would fail here.
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(QString, german);
        QFETCH(QString, icon);
        QCOMPARE(planKindLabel(kind), label);
        QCOMPARE(planKindIcon(kind), icon);
        Settings::setValue(u"language"_s, u"de"_s);
        QCOMPARE(planKindLabel(kind), german);
    }

    // %1 in the expected line marks where the time goes, since its text depends on the zone of the
    // machine.
    void metaLine_data()
    {
        QTest::addColumn<QString>("person"); // "-" for none
        QTest::addColumn<QString>("time");   // "-" for none
        QTest::addColumn<QString>("line");
        QTest::newRow("person, fraction of seconds, tail") << u"Tina"_s << u"2025-02-20T12:15:30.250Z"_s << u"Tina · %1 · 3 created"_s;
        QTest::newRow("unreadable time left out") << u"Tina"_s << u"yesterday"_s << u"Tina · 3 created"_s;
        QTest::newRow("time without a zone left out") << u"-"_s << u"2025-02-20T12:15:30"_s << u"3 created"_s;
        QTest::newRow("neither") << u"-"_s << u"-"_s << u"3 created"_s;
        // An empty person is a value, not an absent one: it still adds its piece, so the line
        // begins with the separator.
        QTest::newRow("empty person still counts") << QString() << u"-"_s << u" · 3 created"_s;
    }

    void metaLine()
    {
        QFETCH(QString, person);
        QFETCH(QString, time);
        QFETCH(QString, line);
        const QString tail = planFill("%d created", {u"3"_s});
        const QString got = planMetaLine(person == u"-"_s ? std::nullopt : std::optional(person),
                                         time == u"-"_s ? std::nullopt : std::optional(time), tail);
        if (line.contains(u"%1"_s)) {
            // The moment shows in the user's zone: check the frame around it and that a date is there.
            const QStringList parts = got.split(u" · "_s);
            // Must come before the access by index: QCOMPARE leaves the function on failure, so
            // parts.at(1) is reached only with three pieces.
            QCOMPARE(parts.size(), 3);
            QCOMPARE(parts.first(), person);
            // 20 February is far enough from the turn of the year that no zone can change 2025.
            QVERIFY2(parts.at(1).contains(u"2025"_s) && parts.at(1).contains(u':'), qPrintable(got));
            QCOMPARE(parts.last(), tail);
        } else {
            QCOMPARE(got, line);
        }
    }

    // Commas separate the missing entries and slashes the alternatives within one. "date",
    // "name|start" gives "Date", then "name" and "Start", joined as "Date, name / Start".
    void missingText_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("text");
        QTest::newRow("one field and two alternatives") << QStringList{u"date"_s, u"name|start"_s} << u"Date, name / Start"_s;
        QTest::newRow("unknown key shows itself") << QStringList{u"venue_id"_s} << u"venue_id"_s;
        // Splitting "|start|" gives an empty piece, "start" and another empty piece. Without
        // dropping the empty ones, stray slashes would show.
        QTest::newRow("empty pieces dropped") << QStringList{u"|start|"_s} << u"Start"_s;
    }

    void missingText()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, text);
        QCOMPARE(planMissingText(job(",\"mapping\":{}"), missing), text);
    }

    void required()
    {
        const PlanImportJob j = job(",\"mapping\":{}");
        QVERIFY(planRequired(j, u"date"_s));
        QVERIFY(planRequired(j, u"start"_s)); // one of two alternatives
        // Required although the job has no such field: the answer comes from the required list,
        // not from the fields.
        QVERIFY(planRequired(j, u"name"_s));
        QVERIFY(!planRequired(j, u"day_type"_s));
    }

    // For the key "date" the row's own date comes first: a readable one is shown as weekday, day
    // and month without its time, an unreadable one as sent. Without a row date, the text under
    // "date" in the values is shown unchanged.
    void cells_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cell");
        QTest::newRow("date with a time") << R"({"n":1,"ok":true,"date":"2025-03-07T20:00:00"})"_ba << u"date"_s << u"Fri, 7 Mar"_s;
        QTest::newRow("date that is a word") << R"({"n":1,"ok":false,"date":"soon"})"_ba << u"date"_s << u"soon"_s;
        QTest::newRow("date field without a row date")
            << R"({"n":1,"ok":false,"values":{"date":"03/07"}})"_ba << u"date"_s << u"03/07"_s;
        QTest::newRow("camel-case key") << R"({"n":1,"ok":true,"values":{"day_type":"off"}})"_ba << u"day_type"_s << u"off"_s;
        // A key already in camel case passes through decoding unchanged, so both spellings in the
        // JSON give the same cell.
        QTest::newRow("unconverted key") << R"({"n":1,"ok":true,"values":{"dayType":"off"}})"_ba << u"day_type"_s << u"off"_s;
        QTest::newRow("no values") << R"({"n":1,"ok":true})"_ba << u"venue"_s << QString();
    }

    void cells()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, key);
        QFETCH(QString, cell);
        // The fetched local named row hides the helper, so the helper has to be called with the
        // global scope.
        QCOMPARE(planImportCell(::row(row), key), cell);
    }

    void fieldLabels()
    {
        QCOMPARE(planAIFieldLabel(u"dep_time"_s), u"Departure"_s);
        QCOMPARE(planAIFieldLabel(u"record_locator"_s), u"Booking code"_s);
        QCOMPARE(planAIFieldLabel(u"check_in_date"_s), u"Check-in"_s);
        // A key without a label is shown as it is, so a new field still appears under its key.
        QCOMPARE(planAIFieldLabel(u"seat_row"_s), u"seat_row"_s);
        QCOMPARE(planAIFieldLabel(u"Date"_s), u"Date"_s); // case matters
        Settings::setValue(u"language"_s, u"de"_s);
        QCOMPARE(planAIFieldLabel(u"body"_s), u"Text"_s);
        QCOMPARE(planAIFieldLabel(u"arr_time"_s), u"Ankunft"_s);
    }

    void fill()
    {
        QCOMPARE(planFill("%d of %d AI imports used this month", {u"0"_s, u"30"_s}), u"0 of 30 AI imports used this month"_s);
        QCOMPARE(planCount(1, "1 suggestion", "%d suggestions"), u"1 suggestion"_s);
        // Zero takes the plural form; the singular text has no placeholder and is used for exactly
        // one.
        QCOMPARE(planCount(0, "1 suggestion", "%d suggestions"), u"0 suggestions"_s);
        Settings::setValue(u"language"_s, u"de"_s);
        // The English text is the lookup key, and the value is filled in after translation: the
        // placeholder sits elsewhere in the German sentence.
        QCOMPARE(planFill("Extend the tour to %@ so these rows fit", {u"1.–3. März"_s}),
                 u"Tour auf 1.–3. März verlängern, damit diese Zeilen passen"_s);
    }

};

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the class.
QTEST_MAIN(PlanImportRecordsTest)
#include "tst_plan_import_records.moc"
