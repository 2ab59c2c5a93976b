// Strict decoding of the merch records, the rights note, the number and label formats and the
// CSV export, as tables of cases.

#include "core/Settings.h"
#include "merch/MerchAccess.h"
#include "merch/MerchCsv.h"
#include "merch/MerchFmt.h"
#include "merch/MerchItem.h"
#include "merch/MerchOrderRecords.h"
#include "merch/MerchOverview.h"
#include "merch/MerchSheetKind.h"
#include "merch/MerchTexts.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Feeds small JSON texts to the merch decoders and compares the records, notes, number formats and
// CSV text made from them. Decoding goes through tryDecode, which turns a decode error into an
// empty result and hands back its message, so a refused record is an ordinary expected outcome.
// Successful records are then passed on to the rights note, the forecast line or the CSV export.
// Neither a server nor a window is involved; the one state shared between tests is the language
// setting, which cleanup() puts back to English.
template <class T>
std::optional<T> tryDecode(const QByteArray &json, QString *error = nullptr)
{
    try {
        return Json::decode<T>(json);
    } catch (const Json::DecodeError &e) {
        if (error)
            *error = e.message();
        return std::nullopt;
    }
}

// The texts and number formats under test depend on this setting, so it has to be called before
// the function whose output is compared.
void setLanguage(const QString &language)
{
    Settings::setValue(u"language"_s, language);
    Settings::settle();
}

// A complete rights object for the records that need one. With it in place, a case that is meant
// to be refused fails because of the key it names and not because of the rights.
const QByteArray kRights = R"({"can_count":true,"can_edit_items":false,"can_orders":false,"see_cost":false,
    "see_revenue":true,"see_profit":false,"admin":false,"multi":false,"see_shared":true,"unrestricted":true,"artists":[]})";

// Adds the rights and the outer braces around the other members. The text passed in must be bare
// members such as "date":"d","rows":[] and can't be empty, because the comma before it is always
// written.
QByteArray withRights(const char *rest)
{
    return "{\"rights\":" + kRights + "," + QByteArray(rest) + "}";
}

} // namespace

class MerchRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switches Qt's standard paths to separate test locations. It comes first, before a test
        // stores a language.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }
    // Runs after each test function and also after each row of a table. A German row therefore
    // can't leak into the next one, nor into a table that is built later with formatted English
    // text.
    void cleanup() { setLanguage(u"en"_s); }

    // --- Decoding -------------------------------------------------------------------------

    void decoding_data()
    {
        // The record name selects the type in decoding() below, and the last column says whether
        // the text must be accepted.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");

        // An overview may lack each of its keys, and a null counts as a missing one. What is
        // present must still be right, as the next cases show.
        QTest::newRow("overview without keys") << u"overview"_s << "{}"_ba << true;
        QTest::newRow("overview totals null") << u"overview"_s << R"({"totals":null})"_ba << true;
        // The number is given as text. Being in an optional part doesn't excuse a wrong type, and
        // the text "3" isn't converted.
        QTest::newRow("totals pieces as text") << u"overview"_s << R"({"totals":{"pieces":"3"}})"_ba << false;
        // The list of shows may be missing, but a row that is there needs its state. The city may
        // be left out, as the following case proves.
        QTest::newRow("show row without state") << u"overview"_s << R"({"shows":[{"date":"2025-03-02"}]})"_ba << false;
        QTest::newRow("show row without city") << u"overview"_s << R"({"shows":[{"date":"2025-03-02","state":"done"}]})"_ba << true;
        // The same rule one level down: a result may be absent, but one that is given needs its
        // pieces, and a gross amount alone won't do.
        QTest::newRow("nested settle without pieces")
            << u"overview"_s << R"({"shows":[{"date":"d","state":"done","result":{"gross":3}}]})"_ba << false;
        QTest::newRow("settle only pieces") << u"overview"_s << R"({"shows":[{"date":"d","state":"done","result":{"pieces":3}}]})"_ba << true;
        // Ten of the flags are given and just the artists list is missing, which is enough to
        // refuse the whole overview.
        QTest::newRow("rights without artists")
            << u"overview"_s
            << R"({"rights":{"can_count":true,"can_edit_items":true,"can_orders":true,"see_cost":true,"see_revenue":true,"see_profit":true,"admin":true,"multi":false,"see_shared":true,"unrestricted":true}})"_ba
            << false;
        // A null per100 and an empty forecast state are both accepted; the state is a required key
        // but not limited to known words.
        QTest::newRow("stock row minimal")
            << u"overview"_s << R"({"stock":[{"variant":{"id":"v","label":"M"},"stock":1,"sold":0,"on_order":0,"per100":null,"forecast":{"state":""}}]})"_ba << true;
        QTest::newRow("variant without label")
            << u"overview"_s << R"({"stock":[{"variant":{"id":"v"},"stock":1,"sold":0,"on_order":0,"forecast":{"state":"ok"}}]})"_ba << false;
        // A whole-number field refuses 2.5 instead of rounding it. The same is tested below for
        // the count's "in" and for the lead days.
        QTest::newRow("fraction in an integer")
            << u"overview"_s << R"({"stock":[{"variant":{"id":"v","label":"M"},"stock":2.5,"sold":0,"on_order":0,"forecast":{"state":"ok"}}]})"_ba << false;
        QTest::newRow("count without saved")
            << u"sheet"_s << withRights(R"("date":"d","rows":[],"missing":0,"currency":"EUR")") << false;
        // The smallest count that decodes. The day may be null, while "saved", missing in the case
        // above, is required.
        QTest::newRow("count minimal")
            << u"sheet"_s << withRights(R"("date":"d","rows":[],"missing":0,"saved":false,"currency":"EUR","day":null)") << true;
        QTest::newRow("count row in 2.5")
            << u"sheet"_s << withRights(R"("date":"d","rows":[{"variant":{"id":"v","label":"M"},"in":2.5}],"missing":0,"saved":true,"currency":"EUR")")
            << false;
        QTest::newRow("item without variants")
            << u"items"_s << withRights(R"("items":[{"id":"i","name":"n","kind":"shirt","goods":"soft"}],"options":{"kinds":[],"goods":[],"sized":[],"default_sizes":"","suppliers":[],"currency":"EUR","artists":[],"shared":true,"multi":false,"see_cost":true})")
            << false;
        // In contrast to the overview, the item list can't do without its rights.
        QTest::newRow("items without rights")
            << u"items"_s << R"({"items":[],"options":{"kinds":[],"goods":[],"sized":[],"default_sizes":"","suppliers":[],"currency":"EUR","artists":[],"shared":true,"multi":false,"see_cost":true}})"_ba
            << false;
        // The key left out is see_cost. The options have no default for it, so the whole answer is
        // refused.
        QTest::newRow("options missing a key")
            << u"items"_s << withRights(R"("items":[],"options":{"kinds":[],"goods":[],"sized":[],"default_sizes":"","suppliers":[],"currency":"EUR","artists":[],"shared":true,"multi":false})")
            << false;
        QTest::newRow("lead days 2.5")
            << u"items"_s << withRights(R"("items":[{"id":"i","name":"n","kind":"shirt","goods":"soft","lead_days":2.5,"variants":[]}],"options":{"kinds":[],"goods":[],"sized":[],"default_sizes":"","suppliers":[],"currency":"EUR","artists":[],"shared":true,"multi":false,"see_cost":true})")
            << false;
        QTest::newRow("order without lines")
            << u"order"_s << R"({"id":"o","status":"draft","total":3,"subject":"s","body":"b","mailto":"mailto:x","multi":false,"tour_start":"a","tour_end":"b"})"_ba << false;
        // An empty list of lines is a valid order.
        QTest::newRow("order empty lines")
            << u"order"_s << R"({"id":"o","status":"draft","lines":[],"total":3,"subject":"s","body":"b","mailto":"mailto:x","multi":false,"tour_start":"a","tour_end":"b","supplier_email":""})"_ba << true;
        // The supplier of an order form may be null, which is the state before one has been
        // chosen.
        QTest::newRow("order form null supplier")
            << u"form"_s << withRights(R"("suppliers":[],"supplier":null,"rows":[],"lead":0,"options":[],"currency":"EUR")") << true;
        QTest::newRow("access without flag labels")
            << u"access"_s << R"({"members":[],"presets":[],"preset_flags":{},"tour_artists":[]})"_ba << false;
        // For a required key null is no better than leaving it out. In the overview, where the
        // keys are optional, a null was accepted.
        QTest::newRow("access flag labels null")
            << u"access"_s << R"({"members":[],"presets":[],"preset_flags":{},"flag_labels":null,"tour_artists":[]})"_ba << false;
        // The decoder checks shape, not meaning. It takes an unknown state, a role and a preset
        // that are null, and flags for a preset "ghost" that the presets list doesn't contain.
        QTest::newRow("access member preset null")
            << u"access"_s
            << R"({"members":[{"member":{"id":"m","name":"M","role":null},"state":"weird","can_toggle":true,"edit_perm":false,"use":true,"preset":null,"flags":{"can_count":true,"can_edit_items":false,"can_orders":false,"see_cost":false,"see_revenue":false,"see_profit":false},"artist_ids":[],"see_shared":true}],"presets":[],"preset_flags":{"ghost":{"can_count":true,"can_edit_items":false,"can_orders":false,"see_cost":false,"see_revenue":false,"see_profit":false}},"flag_labels":[],"tour_artists":[]})"_ba
            << true;
    }

    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QString error;
        // A new record name in the table needs a branch of its own below; a name without one
        // leaves this false and counts as not decoded.
        bool ok = false;
        if (record == u"overview")
            ok = tryDecode<MerchOverview>(json, &error).has_value();
        else if (record == u"sheet")
            ok = tryDecode<MerchSheet>(json, &error).has_value();
        else if (record == u"items")
            ok = tryDecode<MerchItemsResponse>(json, &error).has_value();
        else if (record == u"order")
            ok = tryDecode<MerchOrderDetail>(json, &error).has_value();
        else if (record == u"form")
            ok = tryDecode<MerchOrderForm>(json, &error).has_value();
        else if (record == u"access")
            ok = tryDecode<MerchAccessResponse>(json, &error).has_value();
        // The decoder's message is shown when a record was refused against expectation. It is
        // empty in the opposite case, where a record decoded that should not have.
        QVERIFY2(ok == decodes, qPrintable(error));
    }

    // Being accepted isn't enough, so this looks at where the values end up: which key feeds which
    // field, and that missing and null values stay empty instead of turning into 0 or false.
    void decodedFieldsAndKeys()
    {
        const auto overview = tryDecode<MerchOverview>(
            R"({"pending_capacity":2,"can_settings":true,"has_items":false,"by_artist":[],"defaults":{"tax_included":false,"fee_soft":20},
                "stock":[{"variant":{"id":"v","label":"M","price":25},"stock":1,"sold":0,"on_order":0,"per_100":3,"forecast":{"state":"short","last_ok":{"date":"2025-03-05T20:00","expected":null}}}]})"_ba);
        QVERIFY(overview);
        QCOMPARE(overview->pendingCapacity, std::optional<qint64>(2));
        QCOMPARE(overview->canSettings, std::optional(true));
        QCOMPARE(overview->defaults->taxIncluded, std::optional(false));
        QCOMPARE(overview->defaults->feeSoft, std::optional(20.0));
        const MerchStockRow &row = overview->stock->first();
        // The key here is per_100, with an underscore. The CSV cases write per100 and fill the
        // same field, so both spellings have to keep working.
        QCOMPARE(row.per100, std::optional(3.0));
        QCOMPARE(row.variant.price, std::optional(25.0));
        QVERIFY(!row.artist);
        // The date was given and "expected" was null, so the nested record exists while this one
        // field in it is empty.
        QVERIFY(!row.forecast.lastOk->expected);

        const auto sheet = tryDecode<MerchSheet>(withRights(
            R"("date":"d","rows":[{"variant":{"id":"v","label":"M"},"in":12,"needs_out":true,"carried":true,"source":"previous show"},{"variant":{"id":"w","label":"L"},"count_in":4}],"missing":1,"saved":false,"currency":"EUR")"));
        QVERIFY(sheet);
        // The count comes from the key "in", although the field is called countIn.
        QCOMPARE(sheet->rows.at(0).countIn, std::optional<qint64>(12));
        QCOMPARE(sheet->rows.at(0).needsOut, std::optional(true));
        // The row needs an out count but has none yet, so out and sold must both be empty and not
        // 0.
        QVERIFY(!sheet->rows.at(0).out && !sheet->rows.at(0).sold);
        // The second row says count_in, which isn't the key that is read. The 4 is ignored and the
        // unknown key does no harm.
        QVERIFY(!sheet->rows.at(1).countIn);
    }

    // The id of a count is made from the date in the sheet and the artist, with "all" when no
    // artist is given. Two counts of the same day for different artists thus get different ids.
    void sheetKindIds()
    {
        const auto sheet = tryDecode<MerchSheet>(withRights(R"("date":"2025-03-02","rows":[],"missing":0,"saved":false,"currency":"EUR")"));
        QCOMPARE(MerchSheetKind::forCount(*sheet, std::nullopt).id(), u"count-2025-03-02-all"_s);
        QCOMPARE(MerchSheetKind::forCount(*sheet, u"a-larks"_s).id(), u"count-2025-03-02-a-larks"_s);
        QCOMPARE(MerchSheetKind::forItem(u"i1"_s).id(), u"item-i1"_s);
        QCOMPARE(MerchSheetKind(MerchSheetKind::newItem).id(), u"new-item"_s);
    }

    // --- The rights note -------------------------------------------------------------------

    void hiddenNote_data()
    {
        QTest::addColumn<QString>("language");
        // Holds bare JSON members without braces. They are laid over a set of rights under which
        // nothing is hidden, so a row lists just its differences.
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QString>("note");
        // A null QString stands for "no note at all", which is not the same as a note with empty
        // text. An admin gets none, even with cost prices switched off.
        QTest::newRow("admin") << u"en"_s << R"("admin":true,"multi":true,"unrestricted":false,"see_cost":false)"_ba << QString();
        QTest::newRow("single artist, all visible") << u"en"_s << R"("multi":false)"_ba << QString();
        QTest::newRow("single artist, no cost or profit")
            << u"en"_s << R"("multi":false,"see_cost":false,"see_profit":false)"_ba << u"Not shown to you: cost prices, profit"_s;
        // The first half of the note appears when there are several artists. "Shared" comes before
        // the names.
        QTest::newRow("some artists with shared")
            << u"en"_s << R"("multi":true,"unrestricted":false,"see_shared":true,"visible_names":["A","B"])"_ba << u"You see: Shared, A, B"_s;
        // When both halves apply, they are joined by a dot in the middle: first what the user
        // sees, then what is hidden.
        QTest::newRow("some artists, no revenue")
            << u"en"_s << R"("multi":true,"unrestricted":false,"see_shared":true,"visible_names":["A","B"],"see_revenue":false)"_ba
            << u"You see: Shared, A, B · Not shown to you: revenue"_s;
        // With nothing to list the opening words still appear, because the user does have a
        // restriction to be told about.
        QTest::newRow("nothing visible") << u"en"_s << R"("multi":true,"unrestricted":false,"see_shared":false)"_ba << u"You see: "_s;
        // Without a restriction the names are not used: "all artists" replaces the list, although
        // "A" was sent along.
        QTest::newRow("all artists") << u"en"_s << R"("multi":true,"unrestricted":true,"visible_names":["A"])"_ba << u"You see: all artists"_s;
        QTest::newRow("German") << u"de"_s << R"("multi":true,"unrestricted":false,"see_shared":true,"visible_names":["A"],"see_cost":false)"_ba
                                << u"Du siehst: Gemeinsam, A · Für dich ausgeblendet: Einkaufspreise"_s;
    }

    void hiddenNote()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, flags);
        QFETCH(QString, note);
        setLanguage(language);
        QJsonObject o{{u"can_count"_s, true}, {u"can_edit_items"_s, true}, {u"can_orders"_s, true}, {u"see_cost"_s, true},
                      {u"see_revenue"_s, true}, {u"see_profit"_s, true}, {u"admin"_s, false}, {u"multi"_s, false},
                      {u"see_shared"_s, true}, {u"unrestricted"_s, true}, {u"artists"_s, QJsonArray()}};
        // The braces are added here, so the flags become an object whose keys can replace those of
        // the base set one by one.
        const QJsonObject changes = QJsonDocument::fromJson("{" + flags + "}").object();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            o.insert(it.key(), it.value());
        const auto rights = tryDecode<MerchRights>(QJsonDocument(o).toJson());
        QVERIFY(rights);
        QCOMPARE(rights->hiddenNote().value_or(QString()), note);
        // A comparison of texts alone can't tell a missing note from an empty one, since both read
        // as an empty string. This line checks the difference.
        QCOMPARE(rights->hiddenNote().has_value(), !note.isNull());
    }

    // --- Formats ---------------------------------------------------------------------------

    void formats_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        // The formatters are called here, while the table is being built, and the test only
        // compares the finished texts. The calls thus run before a row could set its language,
        // which is why the German formats have a test of their own.
        QTest::newRow("money en") << u"en"_s << MerchFmt::money(1234.5, u"EUR"_s) << u"1,234.50 EUR"_s;
        QTest::newRow("money without code") << u"en"_s << MerchFmt::money(1234.5, u""_s) << u"1,234.50"_s;
        QTest::newRow("money absent") << u"en"_s << MerchFmt::money(std::nullopt, u"EUR"_s) << u"–"_s;
        // 0.125 lies exactly between two cents and goes to the even digit: 0.12.
        QTest::newRow("money tie") << u"en"_s << MerchFmt::money(0.125) << u"0.12"_s;
        // Ties are judged on the figure's decimal text, as the money area rounds.
        QTest::newRow("money tie below in binary") << u"en"_s << MerchFmt::money(2.675) << u"2.68"_s;
        // As text this is a tie too, and the 6 is already even, so it stays at 1,234.56. The CSV
        // export works from the binary value and gives 1234.57 for the same number.
        QTest::newRow("money tie above in binary") << u"en"_s << MerchFmt::money(1234.565) << u"1,234.56"_s;
        // Rounded to cents nothing is left, and the minus sign must go with it: 0.00 and not
        // -0.00.
        QTest::newRow("money tiny negative") << u"en"_s << MerchFmt::money(-0.001) << u"0.00"_s;
        QTest::newRow("num whole") << u"en"_s << MerchFmt::num(12) << u"12"_s;
        // Plain numbers show at most three decimals and no padding: 0.1234 becomes 0.123, while 12
        // stays 12.
        QTest::newRow("num three decimals") << u"en"_s << MerchFmt::num(0.1234) << u"0.123"_s;
        QTest::newRow("num half") << u"en"_s << MerchFmt::num(2.5) << u"2.5"_s;
        QTest::newRow("num absent") << u"en"_s << MerchFmt::num(std::nullopt) << u"–"_s;
        QTest::newRow("field whole") << u"en"_s << MerchFmt::field(12.0) << u"12"_s;
        QTest::newRow("field fraction") << u"en"_s << MerchFmt::field(12.5) << u"12.5"_s;
        QTest::newRow("field negative") << u"en"_s << MerchFmt::field(-3.0) << u"-3"_s;
        // Never an exponent form, which the fields would refuse.
        QTest::newRow("field tiny") << u"en"_s << MerchFmt::field(0.00001) << u"0.00001"_s;
        QTest::newRow("field tiny fraction") << u"en"_s << MerchFmt::field(1.5e-7) << u"0.00000015"_s;
        // Large values are written out in full as well, with no grouping marks between the digits.
        QTest::newRow("field large") << u"en"_s << MerchFmt::field(1e15) << u"1000000000000000"_s;
        // Where money and num show a dash for a missing value, an input field is left empty.
        QTest::newRow("field absent") << u"en"_s << MerchFmt::field(std::nullopt) << QString();
        // The status is matched exactly. "Shipped" with a capital is not the known word, and the
        // label falls back to Draft.
        QTest::newRow("status exact") << u"en"_s << MerchFmt::statusLabel(u"Shipped"_s) << u"Draft"_s;
        QTest::newRow("status shipped") << u"en"_s << MerchFmt::statusLabel(u"shipped"_s) << u"Shipped"_s;
        QTest::newRow("kind vinyl") << u"en"_s << MerchFmt::kindIcon(u"vinyl"_s) << u"opticaldisc"_s;
        QTest::newRow("kind none") << u"en"_s << MerchFmt::kindIcon(std::nullopt) << u"bag"_s;
        QTest::newRow("kind cd") << u"en"_s << MerchFmt::kindIcon(u"cd"_s) << u"opticaldisc"_s;
        // A kind without a picture of its own gets the same bag as no kind at all.
        QTest::newRow("kind unknown") << u"en"_s << MerchFmt::kindIcon(u"sticker"_s) << u"bag"_s;
    }

    void formats()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QCOMPARE(what, text);
    }

    // Money and plain numbers follow the language: 1.234,50 and 2,5. The text for an input field
    // doesn't, and keeps its point as 12.5.
    void germanFormats()
    {
        setLanguage(u"de"_s);
        QCOMPARE(MerchFmt::money(1234.5, u"EUR"_s), u"1.234,50 EUR"_s);
        QCOMPARE(MerchFmt::num(2.5), u"2,5"_s);
        QCOMPARE(MerchFmt::field(12.5), u"12.5"_s);
        QCOMPARE(MerchFmt::statusLabel(u"arrived"_s), u"Da"_s);
    }

    void forecastText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // The expected colour as a number. A value of -1 means that there must be no line at all.
        QTest::addColumn<int>("tone");
        QTest::newRow("ok") << R"({"state":"ok"})"_ba << u"Enough for the rest of the tour"_s << int(RBTone::Accent);
        // The colour depends on how many shows the stock still covers: two is Danger, three in the
        // next row is Warning. A missing figure is treated like a low one.
        QTest::newRow("short, 2 ok") << R"({"state":"short","shows_ok":2})"_ba << u"Running short"_s << int(RBTone::Danger);
        QTest::newRow("short, 3 ok") << R"({"state":"short","shows_ok":3})"_ba << u"Running short"_s << int(RBTone::Warning);
        QTest::newRow("short, none ok") << R"({"state":"short"})"_ba << u"Running short"_s << int(RBTone::Danger);
        // The date carries a time, but only the day is shown. Knowing the last show that is
        // covered changes the wording, while the colour still follows from shows_ok, here 4.
        QTest::newRow("until, time behind the day")
            << R"({"state":"short","shows_ok":4,"last_ok":{"date":"2025-03-07T20:00:00","city":"Leipzig"}})"_ba << u"Until Leipzig, Fri, 7 Mar"_s
            << int(RBTone::Warning);
        // Without a city the place in front of the comma stays empty, and a date that can't be
        // read is shown just as it came.
        QTest::newRow("short at, unreadable day")
            << R"({"state":"short","short_at":{"date":"soon-ish day"}})"_ba << u"Not enough for , soon-ish day"_s << int(RBTone::Danger);
        QTest::newRow("other state") << R"({"state":""})"_ba << QString() << -1;
    }

    void forecastText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(int, tone);
        const auto forecast = tryDecode<MerchForecast>(json);
        QVERIFY(forecast);
        const auto line = MerchFmt::forecastText(*forecast);
        // Checked before the line is opened, so an unexpected line fails the row just as a missing
        // one does.
        QCOMPARE(line.has_value(), tone >= 0);
        if (line) {
            QCOMPARE(line->first, text);
            QCOMPARE(int(line->second.kind()), tone);
        }
    }

    // --- The CSV export --------------------------------------------------------------------

    void csvColumnsFollowRights_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QString>("header");
        // Visitors and pieces sold are in the table for each of these rights. Revenue alone adds
        // Gross and Per head; with all three rights Net, Profit and Cost of goods stand between
        // them.
        QTest::newRow("no money rights") << R"("see_cost":false,"see_revenue":false,"see_profit":false)"_ba
                                         << QString::fromUtf8(R"("Day","City","Visitors","Sold")");
        QTest::newRow("revenue only") << R"("see_cost":false,"see_revenue":true,"see_profit":false)"_ba
                                      << QString::fromUtf8(R"("Day","City","Visitors","Sold","Gross","Per head")");
        QTest::newRow("all three") << R"("see_cost":true,"see_revenue":true,"see_profit":true)"_ba
                                   << QString::fromUtf8(R"("Day","City","Visitors","Sold","Gross","Net","Profit","Cost of goods","Per head")");
    }

    void csvColumnsFollowRights()
    {
        QFETCH(QByteArray, flags);
        QFETCH(QString, header);
        const QByteArray json = R"({"rights":{"can_count":true,"can_edit_items":false,"can_orders":false,)" + flags
                                + R"(,"admin":false,"multi":false,"see_shared":true,"unrestricted":true,"artists":[]}})";
        const auto overview = tryDecode<MerchOverview>(json);
        QVERIFY(overview);
        // This overview has neither shows nor stock. Both header rows and the empty line between
        // them are still written, and the stock header is the same for all three sets of rights.
        const QString expected = header + u"\n\n"_s + QString::fromUtf8(R"("Item","Size","Artist","In stock","On order","Sold","Per 100 visitors","Price")") + u"\n"_s;
        QCOMPARE(MerchCsv::text(*overview), expected);
    }

    void csvByteForByte()
    {
        const auto overview = tryDecode<MerchOverview>(R"({"rights":{"can_count":true,"can_edit_items":false,"can_orders":false,
            "see_cost":true,"see_revenue":true,"see_profit":true,"admin":false,"multi":true,"see_shared":true,"unrestricted":true,"artists":[]},
            "shows":[{"date":"2025-03-02","city":"Berlin, \u0022Mitte\u0022","state":"done","attendance":400,
                      "result":{"pieces":38,"gross":1234.5,"profit":-12.3,"cogs":0,"per_head":2.5}},
                     {"date":"2025-03-05","city":"=cmd","state":"open"}],
            "stock":[{"variant":{"id":"v","label":"M","item_name":"Shirt","price":25},"artist":"The Larks","stock":41,"sold":19,"on_order":-2,"per100":3,"forecast":{"state":"ok"}},
                     {"variant":{"id":"w","label":"One size"},"stock":1,"sold":0,"on_order":0,"per100":0.25,"forecast":{"state":"ok"}}]})"_ba);
        QVERIFY(overview);
        // A quote inside a text is doubled. A missing amount such as net stays empty, while a cost
        // of 0 is written as 0.00. The city "=cmd" gets an apostrophe, but the number -2 doesn't.
        // Per 100 visitors, 3 becomes 3.0 and 0.25 keeps both decimals. With several artists, a
        // row without one is "Shared".
        const QString expected = QString::fromUtf8(
            "\"Day\",\"City\",\"Visitors\",\"Sold\",\"Gross\",\"Net\",\"Profit\",\"Cost of goods\",\"Per head\"\n"
            "\"2025-03-02\",\"Berlin, \"\"Mitte\"\"\",\"400\",\"38\",\"1234.50\",\"\",\"-12.30\",\"0.00\",\"2.50\"\n"
            "\"2025-03-05\",\"'=cmd\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n"
            "\n"
            "\"Item\",\"Size\",\"Artist\",\"In stock\",\"On order\",\"Sold\",\"Per 100 visitors\",\"Price\"\n"
            "\"Shirt\",\"M\",\"The Larks\",\"41\",\"-2\",\"19\",\"3.0\",\"25.00\"\n"
            "\"\",\"One size\",\"Shared\",\"1\",\"0\",\"0\",\"0.25\",\"\"\n");
        QCOMPARE(MerchCsv::text(*overview), expected);

        // The same record is written out again in German. Headers and the word for shared stock
        // are translated, but the amounts keep their decimal point.
        setLanguage(u"de"_s);
        const QString german = MerchCsv::text(*overview);
        QVERIFY(german.startsWith(QString::fromUtf8(R"("Tag","Stadt","Besucher","Verkauft","Brutto")")));
        QVERIFY(german.contains(QString::fromUtf8(R"("","One size","Gemeinsam","1","0","0","0.25","")")));
        QVERIFY(german.contains(u"\"1234.50\""_s));
    }

    // Amounts are C's "%.2f": the exact binary value, a true tie to even, never the language's form.
    void csvAmountsAsC_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("field");
        QTest::newRow("exact tie") << u"en"_s << 0.125 << u"0.12"_s;
        QTest::newRow("exact tie up") << u"en"_s << 0.375 << u"0.38"_s;
        // The double nearest to 2.675 is slightly smaller, so the result is 2.67. The amounts on
        // screen are rounded from the decimal text and show 2.68.
        QTest::newRow("binary below the tie") << u"en"_s << 2.675 << u"2.67"_s;
        QTest::newRow("binary above the tie") << u"en"_s << 1234.565 << u"1234.57"_s;
        QTest::newRow("German keeps the point") << u"de"_s << 1234.565 << u"1234.57"_s;
    }
    void csvAmountsAsC()
    {
        QFETCH(QString, language);
        QFETCH(double, price);
        QFETCH(QString, field);
        setLanguage(language);
        // Seventeen significant digits are enough to get exactly the same double back from the
        // JSON. With fewer, the cases that lie just beside a tie could turn into other numbers.
        const QByteArray json = R"({"rights":{"can_count":true,"can_edit_items":false,"can_orders":false,"see_cost":false,
            "see_revenue":false,"see_profit":false,"admin":false,"multi":false,"see_shared":true,"unrestricted":true,"artists":[]},
            "stock":[{"variant":{"id":"v","label":"M","item_name":"Shirt","price":)" + QByteArray::number(price, 'g', 17)
                                + R"(},"stock":1,"sold":0,"on_order":0,"forecast":{"state":"ok"}}]})";
        const auto overview = tryDecode<MerchOverview>(json);
        QVERIFY(overview);
        const QStringList lines = MerchCsv::text(*overview).split(u'\n');
        // The artist is empty here and not "Shared", because these rights say that there is a
        // single artist.
        QCOMPARE(lines.value(3), u"\"Shirt\",\"M\",\"\",\"1\",\"0\",\"0\",\"\",\"%1\""_s.arg(field));
    }

    // A text a spreadsheet would run as a formula gets a leading apostrophe; numbers do not.
    void csvFormulaGuard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("field");
        // The first character decides: equals, plus, minus, at, tab and carriage return each get
        // the apostrophe. It goes inside the quotes, in front of the unchanged text.
        QTest::newRow("equals") << u"=1+2"_s << false << u"\"'=1+2\""_s;
        QTest::newRow("plus") << u"+1"_s << false << u"\"'+1\""_s;
        QTest::newRow("minus") << u"-1"_s << false << u"\"'-1\""_s;
        QTest::newRow("at") << u"@SUM(A1)"_s << false << u"\"'@SUM(A1)\""_s;
        QTest::newRow("tab") << u"\t=1+2"_s << false << u"\"'\t=1+2\""_s;
        QTest::newRow("carriage return") << u"\r=1+2"_s << false << u"\"'\r=1+2\""_s;
        // A tab further in is left as it is, since it isn't the start of the field.
        QTest::newRow("tab inside") << u"a\tb"_s << false << u"\"a\tb\""_s;
        QTest::newRow("plain") << u"Shirt"_s << false << u"\"Shirt\""_s;
        // The same minus that is guarded in a text passes here, because the caller has said that
        // the field is a number. Otherwise negative amounts would arrive in the spreadsheet as
        // text.
        QTest::newRow("negative number") << u"-2"_s << true << u"\"-2\""_s;
        // An empty text has no first character to look at and still gives a quoted, empty field.
        QTest::newRow("empty") << QString() << false << u"\"\""_s;
    }
    void csvFormulaGuard()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(QString, field);
        QCOMPARE(MerchCsv::quote(text, number), field);
    }

    // A slash in the name would act as a folder separator in a path, so it is replaced: "A/B"
    // becomes "A-B".
    void csvFileName()
    {
        QCOMPARE(MerchCsv::fileName(u"A/B"_s), u"Merch A-B.csv"_s);
    }

};

// Starts with a QCoreApplication only, so the tests run without a display. A test that needs a
// widget or the clipboard can't be added here without changing this line.
QTEST_GUILESS_MAIN(MerchRecordsTest)
#include "tst_merch_records.moc"
