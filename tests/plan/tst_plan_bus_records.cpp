// The bunk plan and gear records, the slot and wish labels and the reading of a rejected
// paste, as tables of cases.

#include "core/L10n.h"
#include "core/Settings.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanBusRecords.h"
#include "plan/PlanGearModel.h"
#include "plan/PlanGearRecords.h"

#include "PlanDecodes.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

using test::decodes;

namespace {

// The smallest plan that decodes: the right to edit and five lists, all present though empty. The
// rows of bunks_data drop or change one key at a time against this shape.
const QByteArray kEmptyPlan = R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba;

// Splices the text in as it is, so the argument must be one complete JSON object, or several
// already joined by commas. The plan is read-only here, unlike kEmptyPlan.
QByteArray planWith(const QByteArray &vehicle)
{
    return R"({"can_edit":false,"vehicles":[)"_ba + vehicle + R"(],"people":[],"groups":[],"mine":[],"presets":[]})"_ba;
}

// extra is a bare "key":value pair without a leading comma, while drawing and slotJson are whole
// arrays. The comma is added only when extra has content, so vehicleWith({}) still gives valid
// JSON with no trailing comma.
QByteArray vehicleWith(const QByteArray &extra, const QByteArray &drawing = "[]", const QByteArray &slotJson = "[]")
{
    return R"({"id":"v","name":"Bus","decks":2,"taken":0,"total":0,"drawing":)"_ba + drawing + R"(,"slots":)"_ba + slotJson +
           (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

const QByteArray kGear = R"({"can_edit":true,"currency":"EUR","totals":{"items":0,"pieces":0,"missing":0,"cases":0},"items":[]})"_ba;

// The totals are fixed text and are not worked out from the item: gearFields passes a quantity of
// 12 while the totals still say one piece, and the decoding accepts both as they come.
QByteArray gearWithItem(const QByteArray &item)
{
    return R"({"can_edit":true,"currency":"EUR","totals":{"items":1,"pieces":1,"missing":0,"cases":0},"items":[)"_ba + item + "]}";
}

} // namespace

// Checks decoding, labels and slot maps as plain functions, with neither a window nor a server.
// Most tests pair a _data function with a test of the same name, which QtTest runs once for each
// row.
class PlanBusRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come before anything asks for a path: from here on QStandardPaths hands out its
        // test directories instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }

    // QtTest runs this before each data row, not just once for each test. slotLabels ends in
    // German, so without the reset its next row would compare a German label with the English
    // column.
    void init()
    {
        Settings::setValue(u"language"_s, u"en"_s);
        Settings::settle();
    }

    void bunks_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty lists") << kEmptyPlan << true;
        QTest::newRow("without presets") << R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"mine":[]})"_ba << false;
        QTest::newRow("without mine") << R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"presets":[]})"_ba << false;
        // Null does not stand for false in a required flag. The counts in the next row are
        // optional, and there null is accepted like a key that is left out.
        QTest::newRow("can_edit null") << R"({"can_edit":null,"vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba << false;
        QTest::newRow("counts null") << R"({"can_edit":true,"max_bunks":null,"placed":null,"left":null,"cleared":null,"created":null,
            "vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba << true;
        // Numbers in quotes are not converted: "30" fails the whole plan instead of being read as
        // 30 or dropped.
        QTest::newRow("max bunks as text") << R"({"can_edit":true,"max_bunks":"30","vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba << false;
        QTest::newRow("vehicle without custom") << planWith(vehicleWith({})) << true;
        QTest::newRow("custom without keys") << planWith(vehicleWith(R"("custom":{})")) << true;
        // Written out by hand because vehicleWith puts a slots list into every vehicle it builds.
        QTest::newRow("vehicle without slots") << planWith(R"({"id":"v","name":"Bus","decks":1,"taken":0,"total":0,"drawing":[]})") << false;
        // Lengths and block bounds may carry fractions, so these fields cannot become integers
        // without refusing 1200.5 or 190.5.
        QTest::newRow("decimal block bounds") << planWith(vehicleWith({}, R"([{"length":1200.5,"width":300,"side":105.25,
            "blocks":[{"a0":0,"a1":190.5,"kind":"driver"}]}])")) << true;
        QTest::newRow("bound as text") << planWith(vehicleWith({}, R"([{"length":1200,"width":300,"side":105,
            "blocks":[{"a0":"0","a1":190,"kind":"driver"}]}])")) << false;
        // The left side names only its type and row, and the right side is left out altogether;
        // both must pass.
        QTest::newRow("bunk side without tiers") << planWith(vehicleWith({}, R"([{"length":1,"width":1,"side":1,
            "blocks":[{"a0":0,"a1":1,"kind":"bunks","left":{"type":"bunk","row":2}}]}])")) << true;
        QTest::newRow("slot row as text") << planWith(vehicleWith({}, "[]", R"([{"slot":"1-L1-top","deck":1,"side":"L","row":"1","tier":"top"}])")) << false;
        QTest::newRow("wish null") << R"({"can_edit":true,"vehicles":[],"people":[{"id":"p","name":"P","wish":null}],"groups":[],"mine":[],"presets":[]})"_ba << true;
        QTest::newRow("preset without company") << R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"mine":[],"presets":[{"key":"k","name":"N"}]})"_ba << false;
    }

    void bunks()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        // Only success or failure is compared here. What the decoded fields hold is the business
        // of slotOccupant and slotMaps.
        QCOMPARE(decodes<PlanBunks>(json), ok);
    }

    // Asks slotMap to fill 2-R1-top, which this vehicle does not have, with nobody. Nothing is
    // added by that, so the result shows just how the existing occupants are carried over.
    void slotOccupant()
    {
        const PlanBunks plan = Json::decode<PlanBunks>(planWith(vehicleWith({}, "[]",
            R"([{"slot":"1-L1-top","deck":1,"side":"L","row":1,"tier":"top","member_id":"m","guest_name":"G","name":"Mia"},
                {"slot":"1-L1-bottom","deck":1,"side":"L","row":1,"tier":"bottom","guest_name":""}])")));
        const PlanVehicle &v = plan.vehicles.first();
        // Both given: the member's; an empty guest name is a free bunk.
        const QJsonObject map = PlanBusModel::slotMap(v, u"2-R1-top"_s, std::nullopt, std::nullopt);
        // Equality of the whole object also proves what is left out: the display name "Mia", the
        // guest name "G" beside the member, and the bottom bunk with its empty guest name.
        QCOMPARE(map, (QJsonObject{{u"1-L1-top"_s, QJsonObject{{u"member_id"_s, u"m"_s}}}}));
        QVERIFY(!v.custom);
    }

    // A slot reads deck, side with row, tier: 1-L3-top is deck 1, left side, row 3, top. The deck
    // is named only when the vehicle has more than one, so 1 and 0 decks give the same short
    // label.
    void slotLabels_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("decks");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("lower left top") << u"1-L3-top"_s << 2 << u"lower deck · left 3 · top"_s << u"Unterdeck · links 3 · oben"_s;
        QTest::newRow("single deck") << u"1-L3-top"_s << 1 << u"left 3 · top"_s << u"links 3 · oben"_s;
        QTest::newRow("no decks") << u"1-L3-top"_s << 0 << u"left 3 · top"_s << u"links 3 · oben"_s;
        QTest::newRow("upper right") << u"2-R1-bottom"_s << 2 << u"upper deck · right 1 · bottom"_s << u"Oberdeck · rechts 1 · unten"_s;
        // A suite shows no tier, so "single" never reaches the label, and its number appears only
        // from the second on: S1 gives "Star suite", S2 gives "Star suite 2".
        QTest::newRow("star suite") << u"2-S1-single"_s << 2 << u"upper deck · Star suite"_s << u"Oberdeck · Star-Suite"_s;
        QTest::newRow("second suite") << u"1-S2-single"_s << 1 << u"Star suite 2"_s << u"Star-Suite 2"_s;
        // A slot that does not split into three pieces comes back unchanged in both languages, so
        // an unknown form stays readable on screen.
        QTest::newRow("two pieces") << u"1-L3"_s << 2 << u"1-L3"_s << u"1-L3"_s;
        QTest::newRow("four pieces") << u"1-L3-top-x"_s << 2 << u"1-L3-top-x"_s << u"1-L3-top-x"_s;
        // Splitting gives 1, an empty piece, L3 and top. The empty one is dropped before counting,
        // which leaves three, so this is labelled while the four full pieces above are not.
        QTest::newRow("empty pieces dropped") << u"1--L3-top"_s << 2 << u"lower deck · left 3 · top"_s << u"Unterdeck · links 3 · oben"_s;
        // Neither piece is refused: deck 3 reads as the upper deck and side X as the right one.
        QTest::newRow("other side letter") << u"3-X4-middle"_s << 2 << u"upper deck · right 4 · middle"_s << u"Oberdeck · rechts 4 · Mitte"_s;
    }

    void slotLabels()
    {
        QFETCH(QString, slot);
        QFETCH(int, decks);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(planSlotLabel(slot, decks), english);
        // Switching between two calls with the same arguments shows that the label takes the
        // language at the time of the call and keeps no earlier result.
        Settings::setValue(u"language"_s, u"de"_s);
        Settings::settle();
        QCOMPARE(planSlotLabel(slot, decks), german);
    }

    void wishLabels_data()
    {
        QTest::addColumn<std::optional<QString>>("wish");
        QTest::addColumn<std::optional<QString>>("label");
        QTest::newRow("top") << std::optional(u"top"_s) << std::optional(u"prefers top"_s);
        QTest::newRow("middle") << std::optional(u"middle"_s) << std::optional(u"prefers middle"_s);
        QTest::newRow("bottom") << std::optional(u"bottom"_s) << std::optional(u"prefers bottom"_s);
        // The wish is matched exactly, letter case included. An unknown word gives no label at all
        // instead of showing the raw text.
        QTest::newRow("capital") << std::optional(u"Top"_s) << std::optional<QString>();
        QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
    }

    void wishLabels()
    {
        QFETCH(std::optional<QString>, wish);
        QFETCH(std::optional<QString>, label);
        QCOMPARE(planWishLabel(wish), label);
    }

    void slotMaps_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<std::optional<QString>>("member");
        QTest::addColumn<std::optional<QString>>("guest");
        QTest::addColumn<QByteArray>("expected");
        // The vehicle: m-a in 1-L1-top, guest "Jo " in 1-L1-bottom, m-b in 2-R1-top.
        QTest::newRow("move a member") << u"2-R1-bottom"_s << std::optional(u"m-a"_s) << std::optional<QString>()
            << R"({"1-L1-bottom":{"guest":"Jo "},"2-R1-top":{"member_id":"m-b"},"2-R1-bottom":{"member_id":"m-a"}})"_ba;
        // With both given the member wins, and Ann is not sent along in the same slot.
        QTest::newRow("member replaces guest") << u"1-L1-bottom"_s << std::optional(u"m-c"_s) << std::optional(u"Ann"_s)
            << R"({"1-L1-top":{"member_id":"m-a"},"1-L1-bottom":{"member_id":"m-c"},"2-R1-top":{"member_id":"m-b"}})"_ba;
        // An empty member id counts as none, so the guest is used. Only the new name is trimmed:
        // "Jo " in the other bunk keeps its blank, since untouched slots are passed on as they
        // are.
        QTest::newRow("guest trimmed") << u"1-L1-top"_s << std::optional(u""_s) << std::optional(u" \tAnn B "_s)
            << R"({"1-L1-top":{"guest":"Ann B"},"1-L1-bottom":{"guest":"Jo "},"2-R1-top":{"member_id":"m-b"}})"_ba;
        // Three blanks trim to nothing, which frees the bunk. A free bunk has no key in the map,
        // so m-b disappears with its slot.
        QTest::newRow("blank guest clears") << u"2-R1-top"_s << std::optional<QString>() << std::optional(u"   "_s)
            << R"({"1-L1-top":{"member_id":"m-a"},"1-L1-bottom":{"guest":"Jo "}})"_ba;
        QTest::newRow("nothing clears") << u"1-L1-bottom"_s << std::optional<QString>() << std::optional<QString>()
            << R"({"1-L1-top":{"member_id":"m-a"},"2-R1-top":{"member_id":"m-b"}})"_ba;
    }

    // Each row sends one change against the same four bunks. In the move, m-a also vanishes from
    // 1-L1-top, because a member may hold only one bunk in the map.
    void slotMaps()
    {
        QFETCH(QString, slot);
        QFETCH(std::optional<QString>, member);
        QFETCH(std::optional<QString>, guest);
        QFETCH(QByteArray, expected);
        const PlanBunks plan = Json::decode<PlanBunks>(planWith(vehicleWith({}, "[]", R"([
            {"slot":"1-L1-top","deck":1,"side":"L","row":1,"tier":"top","member_id":"m-a"},
            {"slot":"1-L1-bottom","deck":1,"side":"L","row":1,"tier":"bottom","guest_name":"Jo "},
            {"slot":"2-R1-top","deck":2,"side":"R","row":1,"tier":"top","member_id":"m-b"},
            {"slot":"2-R1-bottom","deck":2,"side":"R","row":1,"tier":"bottom"}])")));
        // Comparing parsed objects instead of text makes the order of keys in the expected JSON
        // irrelevant.
        QCOMPARE(PlanBusModel::slotMap(plan.vehicles.first(), slot, member, guest), QJsonDocument::fromJson(expected).object());
    }

    void gear_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("only required") << kGear << true;
        QTest::newRow("without totals") << R"({"can_edit":true,"currency":"EUR","items":[]})"_ba << false;
        QTest::newRow("without items") << R"({"can_edit":true,"currency":"EUR","totals":{"items":0,"pieces":0,"missing":0,"cases":0}})"_ba << false;
        // Value and weight travel as text and are refused as numbers, the reverse of qty, which
        // must be a number. gearFields reads the weight back as the text "1.5".
        QTest::newRow("value as number") << gearWithItem(R"({"id":"g","description":"D","qty":1,"value":12.5})") << false;
        QTest::newRow("weight as number") << gearWithItem(R"({"id":"g","description":"D","qty":1,"weight_kg":3})") << false;
        QTest::newRow("qty as text") << gearWithItem(R"({"id":"g","description":"D","qty":"1"})") << false;
        QTest::newRow("optional nulls") << gearWithItem(R"({"id":"g","description":"D","qty":1,"case_no":null,"origin":null})") << true;
        QTest::newRow("total value as number") << R"({"can_edit":true,"currency":"EUR","totals":{"items":0,"pieces":0,"missing":0,"cases":0,"value":10},"items":[]})"_ba << false;
        QTest::newRow("other tour without n") << R"({"can_edit":true,"currency":"EUR","totals":{"items":0,"pieces":0,"missing":0,"cases":0},"items":[],
            "other_tours":[{"id":"t","name":"T"}],"imported":2,"copied":null})"_ba << true;
    }

    void gear()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QCOMPARE(decodes<PlanGear>(json), ok);
    }

    void gearFields()
    {
        const PlanGear g = Json::decode<PlanGear>(kGear);
        // Keys that are absent leave the optionals unset. For the lists of tours and currencies
        // that is different from an empty list, which would count as set.
        QVERIFY(!g.otherTours && !g.currencies && !g.carnetNo && !g.carnetHolder && !g.gearCurrency && !g.imported && !g.copied);
        const PlanGear one = Json::decode<PlanGear>(gearWithItem(R"({"id":"g","description":"D","qty":12,"serial_no":"S","weight_kg":"1.5"})"));
        QCOMPARE(one.items.first().serialNo, std::optional(u"S"_s));
        QCOMPARE(one.items.first().weightKg, std::optional(u"1.5"_s));
        QCOMPARE(one.items.first().qty, 12);
    }

    // The readable parts of an error body are kept and the rest is replaced: a row without a
    // number becomes row 0, and a missing message becomes the standard phrase for the HTTP status.
    void pasteFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("message and rows") << 422
            << R"({"message":"2 rows could not be read.","rows":[{"row":3,"description":"Snare","message":"Value must be a number"},
                  {"description":"Amp","message":"Qty must be a whole number"}]})"_ba
            << u"2 rows could not be read."_s
            << QStringList{u"Row 3: Snare – Value must be a number"_s, u"Row 0: Amp – Qty must be a whole number"_s};
        // The text "4" is not converted, so the row shows 0. The missing description leaves an
        // empty gap, hence the two blanks before the dash.
        QTest::newRow("row number as text") << 422 << R"({"message":"Bad","rows":[{"row":"4","message":"x"}]})"_ba << u"Bad"_s
            << QStringList{u"Row 0:  – x"_s};
        QTest::newRow("not json") << 500 << "<html>oops</html>"_ba << u"Internal Server Error"_s << QStringList();
        // An object under rows is ignored instead of being taken as a single row. With no message
        // either, the phrase for 422 steps in.
        QTest::newRow("rows not a list") << 422 << R"({"rows":{"row":1}})"_ba << u"Unprocessable Content"_s << QStringList();
        QTest::newRow("message not text") << 400 << R"({"message":5})"_ba << u"Bad Request"_s << QStringList();
    }

    void pasteFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        const PlanGearFailure failure = PlanGearModel::pasteFailure(status, body);
        QCOMPARE(failure.message, message);
        QCOMPARE(failure.rows, rows);
    }

    void trimKeepsLineBreaks()
    {
        // The no-break space goes like the ordinary blanks and tabs. The escape takes exactly four
        // hex digits, so the A of Ann is not swallowed by it.
        QCOMPARE(planTrimBlanks(u" \t\u00a0Ann \t"_s), u"Ann"_s);
        QCOMPARE(planTrimBlanks(u"\nAnn\n"_s), u"\nAnn\n"_s);
    }
};

// The guiless main creates only a QCoreApplication, so a test that builds a widget cannot be added
// here. The moc include must follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(PlanBusRecordsTest)
#include "tst_plan_bus_records.moc"
