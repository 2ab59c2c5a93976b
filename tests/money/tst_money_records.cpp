// Strict decoding of every money record: required keys, null and wrong JSON kinds fail the
// whole answer and name the key; optional keys may be missing or null; the two loosely typed
// fields take any value. Also the records' derived values (identities, titles, budget
// emptiness and category labels, invoice line figures).

#include "core/L10n.h"
#include "core/Settings.h"
#include "money/MoneyAccessList.h"
#include "money/MoneyBudget.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"
#include "money/MoneyPapers.h"
#include "money/MoneyShow.h"
#include "money/MoneyTexts.h"
#include "money/MoneyTicketReport.h"
#include "standin/routes/MoneyFigures.h"
#include "support/AllTexts.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Decodes json as T and throws the record away, since the text of the error is what counts here.
// An empty result means the decode went through. Exceptions other than DecodeError are not caught
// and reach the caller.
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

// Picks the decoder by record name at run time, because a data row can carry a string but not a
// template argument. A record type needs an entry in the table below before a row can name it.
QString decodeFailure(const QString &record, const QByteArray &json)
{
    static const QHash<QString, QString (*)(const QByteArray &)> decoders{
        {u"MoneyOverview"_s, &failureOf<MoneyOverview>},     {u"MoneyShow"_s, &failureOf<MoneyShow>},
        {u"MoneyBudget"_s, &failureOf<MoneyBudget>},         {u"MoneyReceipt"_s, &failureOf<MoneyReceipt>},
        {u"MoneyFX"_s, &failureOf<MoneyFX>},                 {u"MoneyInvoices"_s, &failureOf<MoneyInvoices>},
        {u"MoneyInvoice"_s, &failureOf<MoneyInvoice>},       {u"MoneyTicketRead"_s, &failureOf<MoneyTicketRead>},
        {u"MoneyTicketApplied"_s, &failureOf<MoneyTicketApplied>}, {u"MoneyPapers"_s, &failureOf<MoneyPapers>},
        {u"MoneyAccessList"_s, &failureOf<MoneyAccessList>},
    };
    // QHash::value gives a null pointer for a name that is not in the table. The check below then
    // aborts the whole run, so a misspelt record name cannot pass for a decode result.
    const auto decoder = decoders.value(record);
    if (!decoder)
        qFatal("unknown record");
    return decoder(json);
}

// Builds a JSON text from a base object with one key path set (or removed with "-").
QByteArray with(QJsonObject base, const QString &path, const QJsonValue &value)
{
    // Path segments are split at dots, and a segment that reads as an integer is an array index:
    // "rows.0.has_deal" means key rows, element 0, key has_deal. An object key made of digits
    // therefore cannot be addressed.
    const QStringList keys = path.split(u'.');
    // Qt's JSON values are copied, not referenced, so changing a nested key means rebuilding each
    // level on the way back up: put returns the changed copy and its caller stores that in the
    // parent. It is a std::function so that the lambda can call itself by name.
    std::function<QJsonValue(QJsonValue, int)> put = [&](QJsonValue node, int depth) -> QJsonValue {
        const QString &key = keys.at(depth);
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        if (isIndex) {
            QJsonArray array = node.toArray();
            // The index has to exist in the base already, as replace does not grow the array.
            // Elements can be swapped here but not removed; removal is handled for object keys
            // further down.
            array.replace(index, depth + 1 == keys.size() ? value : put(array.at(index), depth + 1));
            return array;
        }
        QJsonObject object = node.toObject();
        if (depth + 1 == keys.size()) {
            // An Undefined value drops the key, while a JSON null is stored as null. The strict
            // decoder tells these two apart, so callers have to choose deliberately.
            if (value.isUndefined())
                object.remove(key);
            else
                object.insert(key, value);
        } else {
            // A key that is absent on the way down reads as Undefined, which turns into an empty
            // object one level deeper, so missing parent objects are created.
            object.insert(key, put(object.value(key), depth + 1));
        }
        return object;
    };
    return QJsonDocument(put(base, 0).toObject()).toJson(QJsonDocument::Compact);
}

// Parse errors are not reported: malformed text gives an empty object, and a typo in one of the
// base literals would surface as missing keys in the tests that use it.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// The full set of rights that the overview carries. The show and budget bases below have their
// own, much shorter rights objects.
const char *kRights = R"({"use":true,"edit":false,"admin":false,"multi":false,"all_artists":true,"artists":[],
    "budget":true,"budget_edit":false,"invoices":false,"invoices_edit":false,"counts_edit":false,
    "tickets_import":false,"reopen":false,"ai":false})";

// Smallest overview the rows need: one show row and one currency total. Like the other base
// builders it parses afresh on each call, so an edit made for one data row cannot leak into the
// next.
QJsonObject overview()
{
    QJsonObject o = parse(R"({"rows":[{"date":"2025-06-14","artist":{"id":"a1"},"has_deal":true,"settled":false,
        "tickets":{},"result":{"total":1500}}],"totals":[{"currency":"EUR","guarantee":1500,"n_settled":2}]})");
    o.insert(u"rights"_s, parse(kRights));
    return o;
}

// The extras hold an amount as number, as text, as null and not at all, in the order
// absentIsNotEmpty reads them. Rows that address counts.0 and deal_types.0 rely on the later,
// filled lists taking effect.
QJsonObject show()
{
    return parse(R"({"date":"2025-06-01","artist":{"id":"a7"},"counts":[],"deal_types":[],
        "rights":{"edit":true,"counts_edit":false,"reopen":false},
        "settlement":{"extras":[{"label":"Parking","amount":120.5},{"amount":"120,50"},{"amount":null},{}]},
        "merch":{"pieces":42},"result":{"extras":[],"pct":"80"},"counts":[{"id":"c1","sold":10}],
        "deal_types":[{"key":"versus","label":"Guarantee vs. %"}]})");
}

// Mixes the ways a value can be lacking: sources, tour and the crew member's pay are null, ai is
// absent, while days and other_currencies are present but empty. absentIsNotEmpty depends on this
// mix, so filling one of them in changes that test.
QJsonObject budget()
{
    return parse(R"({"base":"EUR","cats":[],"lines":[],"crew":[{"member_id":"m1","pay":null,"days":{}}],"receipts":[],
        "categories":[],"rights":{"edit":false},"sources":null,"tour":null,"other_currencies":[]})");
}

QJsonObject invoices()
{
    return parse(R"({"rows":[],"shows":[{"date":"2025-06-14","artist":{"id":"a1"}}],"issuer":{"ready":false},
        "edit":true,"multi":false,"statuses":[]})");
}

// Has no number, kind or customer country, so the title and country tests start from a plain draft
// and add just what they examine.
QJsonObject invoice()
{
    return parse(R"({"id":"i9","status":"draft","lines":[{"label":"Fee","qty":2,"price":"1.200,00"}],
        "rates":{"standard":19},"countries":[{"code":"DE","name":"Germany"}]})");
}

// The second cell holds a document without a status and contract_states is null; both are checked
// as absent later. Paths such as rows.0.cells.1.docs.0.url depend on the order of the two cells.
QJsonObject papers()
{
    return parse(R"({"rows":[{"date":"2025-06-01","is_show":true,"cells":[{"kind":"contract","n":0,"docs":[]},
        {"kind":"rider","n":1,"docs":[{"id":"d1","name":"Rider.pdf","url":"/x"}]}],"contract_states":null}],
        "totals":[{"kind":"contract","done":0,"any":0}],"kinds":[],"statuses":[]})");
}

QJsonObject access()
{
    return parse(R"({"rows":[{"member_id":"m1","admin":false,"has_row":true,"can_edit":false,"artist_ids":[]}],
        "artists":[{"id":"a1"}]})");
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per data row.
// Renaming one of a pair without the other separates the test from its rows.
class MoneyRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. English is the language they assume at their start, so a
    // slot that switches to German has to switch back.
    void initTestCase()
    {
        // Comes before the first settings write, so that locations asked of QStandardPaths from
        // here on are test locations and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void strictDecoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failure"); // empty: decodes

        // Undefined makes with() remove the key and Null makes it write a null. The decoder words
        // the two differently, as ": missing" and ": null".
        const QJsonValue missing = QJsonValue::Undefined;
        const QJsonValue null = QJsonValue::Null;
        auto row = [](const char *name, const char *record, const QByteArray &json, const char *failure) {
            QTest::newRow(name) << QString::fromLatin1(record) << json << QString::fromUtf8(failure);
        };

        // Overview.
        row("overview decodes", "MoneyOverview", with(overview(), u"no_deal"_s, missing), "");
        // The expected text is the path to the offending key followed by the reason. Paths given
        // to with() use dots throughout, while the decoder writes indexes in brackets:
        // rows.0.settled comes back as rows[0].settled.
        row("overview without rights", "MoneyOverview", with(overview(), u"rights"_s, missing), "rights: missing");
        row("rights without reopen", "MoneyOverview", with(overview(), u"rights.reopen"_s, missing), "rights.reopen: missing");
        row("rights without artists", "MoneyOverview", with(overview(), u"rights.artists"_s, missing), "rights.artists: missing");
        row("rights flag as text", "MoneyOverview", with(overview(), u"rights.budget"_s, u"true"_s), "rights.budget: expected true or false");
        row("row without has_deal", "MoneyOverview", with(overview(), u"rows.0.has_deal"_s, missing), "rows[0].has_deal: missing");
        row("row without settled", "MoneyOverview", with(overview(), u"rows.0.settled"_s, null), "rows[0].settled: null");
        // The result of a row is optional, so null decodes here, whereas the same null on settled
        // one row above fails the whole overview.
        row("row result null", "MoneyOverview", with(overview(), u"rows.0.result"_s, null), "");
        row("artist without id", "MoneyOverview", with(overview(), u"rows.0.artist.id"_s, missing), "rows[0].artist.id: missing");
        // Text that looks like a number is not converted, and the next row shows that a real JSON
        // number is still refused for a count when it has a fraction, as 1.5 does.
        row("ticket count as text", "MoneyOverview", with(overview(), u"rows.0.tickets.sold"_s, u"12"_s), "rows[0].tickets.sold: expected a whole number");
        row("ticket count with fraction", "MoneyOverview", with(overview(), u"rows.0.tickets.sold"_s, 1.5), "rows[0].tickets.sold: expected a whole number");
        row("total without currency", "MoneyOverview", with(overview(), u"totals.0.currency"_s, missing), "totals[0].currency: missing");
        row("rows missing", "MoneyOverview", with(overview(), u"rows"_s, missing), "rows: missing");

        // Show.
        row("show decodes", "MoneyShow", with(show(), u"city"_s, null), "");
        row("show without rights", "MoneyShow", with(show(), u"rights"_s, missing), "rights: missing");
        row("show rights without reopen", "MoneyShow", with(show(), u"rights.reopen"_s, missing), "rights.reopen: missing");
        row("show without counts", "MoneyShow", with(show(), u"counts"_s, missing), "counts: missing");
        row("show without deal types", "MoneyShow", with(show(), u"deal_types"_s, null), "deal_types: null");
        row("deal type without label", "MoneyShow", with(show(), u"deal_types.0.label"_s, missing), "deal_types[0].label: missing");
        row("count without id", "MoneyShow", with(show(), u"counts.0.id"_s, missing), "counts[0].id: missing");
        row("count sold as text", "MoneyShow", with(show(), u"counts.0.sold"_s, u"10"_s), "counts[0].sold: expected a whole number");
        // The percentage is a text in this record: "80" in the base decodes and the number 80 does
        // not.
        row("result pct as number", "MoneyShow", with(show(), u"result.pct"_s, 80), "result.pct: expected a text");
        row("result extras null", "MoneyShow", with(show(), u"result.extras"_s, null), "");
        // The base has the number 42 here and the text "42" decodes as well, because pieces is one
        // of the loosely typed values. The next row goes further and puts an array where an amount
        // is expected.
        row("merch pieces as text", "MoneyShow", with(show(), u"merch.pieces"_s, u"42"_s), "");
        row("extra amount any value", "MoneyShow", with(show(), u"settlement.extras.0.amount"_s, QJsonArray{1, u"x"_s}), "");
        // The base has no deal, so the whole object is inserted. Its guarantee is strictly typed,
        // unlike the amount of an extra.
        row("deal guarantee as text", "MoneyShow", with(show(), u"deal"_s, QJsonObject{{u"guarantee"_s, u"8000"_s}}), "deal.guarantee: expected a number");

        // Budget and receipts.
        row("budget decodes", "MoneyBudget", with(budget(), u"ai"_s, missing), "");
        // One row per required list. The key serves as path, row name and expected message alike,
        // so another required list needs just its name added here.
        for (const char *key : {"cats", "lines", "crew", "receipts", "categories"}) {
            const QString name = u"budget without "_s + QLatin1String(key);
            QTest::newRow(qPrintable(name)) << u"MoneyBudget"_s << with(budget(), QLatin1String(key), missing)
                                            << QLatin1String(key) + u": missing"_s;
        }
        row("budget rights without edit", "MoneyBudget", with(budget(), u"rights"_s, QJsonObject{}), "rights.edit: missing");
        row("budget rights edit as text", "MoneyBudget", with(budget(), u"rights.edit"_s, u"true"_s), "rights.edit: expected true or false");
        // A bad element is not skipped: one receipt without an id fails the whole budget, and the
        // message carries its position in the list.
        row("receipt without id fails the budget", "MoneyBudget", with(budget(), u"receipts"_s, QJsonArray{QJsonObject{{u"vendor"_s, u"Aral"_s}}}), "receipts[0].id: missing");
        row("line without label", "MoneyBudget", with(budget(), u"lines"_s, QJsonArray{QJsonObject{{u"id"_s, u"l1"_s}}}), "lines[0].label: missing");
        row("receipt with only id", "MoneyReceipt", QByteArray(R"({"id":"r1"})"), "");
        row("receipt without id", "MoneyReceipt", QByteArray(R"({"vendor":"Aral"})"), "id: missing");
        // No key of this record is required, so an empty object decodes. A key that is present
        // must still have the right kind, as the next row shows.
        row("fx empty", "MoneyFX", QByteArray("{}"), "");
        row("fx rate as text", "MoneyFX", QByteArray(R"({"rate":"1.1"})"), "rate: expected a number");

        // Invoices.
        row("invoice list decodes", "MoneyInvoices", with(invoices(), u"csv"_s, null), "");
        for (const char *key : {"issuer", "edit", "multi", "statuses"}) {
            const QString name = u"invoice list without "_s + QLatin1String(key);
            QTest::newRow(qPrintable(name)) << u"MoneyInvoices"_s << with(invoices(), QLatin1String(key), missing)
                                            << QLatin1String(key) + u": missing"_s;
        }
        row("issuer without ready", "MoneyInvoices", with(invoices(), u"issuer"_s, QJsonObject{}), "issuer.ready: missing");
        row("invoice show artist without id", "MoneyInvoices", with(invoices(), u"shows.0.artist"_s, QJsonObject{}), "shows[0].artist.id: missing");
        // An empty list of lines is a valid invoice, while leaving the key out, as in the next
        // row, is an error.
        row("invoice decodes", "MoneyInvoice", with(invoice(), u"lines"_s, QJsonArray()), "");
        row("invoice without lines", "MoneyInvoice", with(invoice(), u"lines"_s, missing), "lines: missing");
        row("invoice without status", "MoneyInvoice", with(invoice(), u"status"_s, missing), "status: missing");
        row("invoice without id", "MoneyInvoice", with(invoice(), u"id"_s, missing), "id: missing");
        // Decoding accepts a flag as quantity, since this field is loosely typed. Whether it reads
        // as a number is decided later by quantity(), which invoiceLineFigures covers.
        row("invoice line qty any value", "MoneyInvoice", with(invoice(), u"lines.0.qty"_s, true), "");
        row("invoice rate as text", "MoneyInvoice", with(invoice(), u"rates.standard"_s, u"19"_s), "rates.standard: expected a number");
        row("country without name", "MoneyInvoice", with(invoice(), u"countries.0.name"_s, missing), "countries[0].name: missing");

        // Ticket reports.
        row("ticket read empty", "MoneyTicketRead", QByteArray(R"({"rows":[],"shows":[],"report_date":null})"), "");
        row("ticket read without rows", "MoneyTicketRead", QByteArray(R"({"shows":[]})"), "rows: missing");
        row("ticket read without shows", "MoneyTicketRead", QByteArray(R"({"rows":[]})"), "shows: missing");
        // The gross figure of a ticket report stays text, so grouping and a currency suffix do not
        // disturb the decode, while a plain number in the next row does.
        row("ticket gross as text", "MoneyTicketRead", QByteArray(R"({"rows":[{"gross":"12.345,00 EUR"}],"shows":[]})"), "");
        row("ticket gross as number", "MoneyTicketRead", QByteArray(R"({"rows":[{"gross":12345}],"shows":[]})"), "rows[0].gross: expected a text");
        row("ticket show without date", "MoneyTicketRead", QByteArray(R"({"rows":[],"shows":[{"city":"Köln"}]})"), "shows[0].date: missing");
        // Zero added is an answer of its own and must not be mistaken for a missing count, which
        // fails in the next row.
        row("applied zero", "MoneyTicketApplied", QByteArray(R"({"added":0})"), "");
        row("applied missing", "MoneyTicketApplied", QByteArray("{}"), "added: missing");

        // Papers and access.
        row("papers decode", "MoneyPapers", with(papers(), u"shows"_s, missing), "");
        row("cell without n", "MoneyPapers", with(papers(), u"rows.0.cells.0.n"_s, missing), "rows[0].cells[0].n: missing");
        row("document without url", "MoneyPapers", with(papers(), u"rows.0.cells.1.docs.0.url"_s, missing), "rows[0].cells[1].docs[0].url: missing");
        row("document without name", "MoneyPapers", with(papers(), u"rows.0.cells.1.docs.0.name"_s, missing), "rows[0].cells[1].docs[0].name: missing");
        row("row without is_show", "MoneyPapers", with(papers(), u"rows.0.is_show"_s, missing), "rows[0].is_show: missing");
        row("total without any", "MoneyPapers", with(papers(), u"totals.0.any"_s, missing), "totals[0].any: missing");
        row("papers without kinds", "MoneyPapers", with(papers(), u"kinds"_s, missing), "kinds: missing");
        row("access decodes", "MoneyAccessList", with(access(), u"rows.0.name"_s, null), "");
        for (const char *key : {"has_row", "admin", "can_edit", "artist_ids"}) {
            const QString name = u"access row without "_s + QLatin1String(key);
            QTest::newRow(qPrintable(name)) << u"MoneyAccessList"_s << with(access(), u"rows.0."_s + QLatin1String(key), missing)
                                            << u"rows[0]."_s + QLatin1String(key) + u": missing"_s;
        }
        row("access without artists", "MoneyAccessList", QByteArray(R"({"rows":[]})"), "artists: missing");
    }

    void strictDecoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, failure);
        const QString got = decodeFailure(record, json);
        // An expected failure is compared as a prefix, so the decoder may add detail after it.
        // Success needs its own branch because every string starts with an empty one, and
        // startsWith would then accept whatever error came back.
        if (failure.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got));
        else
            QVERIFY2(got.startsWith(failure), qPrintable(got + u" ≠ "_s + failure));
    }

    // Guards the difference between "not sent" and "sent but empty": null and missing keys become
    // an empty optional, while {} and [] become an optional that holds an empty record or list.
    void absentIsNotEmpty()
    {
        const auto o = Json::decode<MoneyOverview>(with(overview(), u"no_deal"_s, QJsonValue::Undefined));
        QVERIFY(!o.noDeal);
        QCOMPARE(o.rows.first().id(), u"show:2025-06-14|a1"_s);
        // The base sends "tickets":{}, so the optional must hold a default record and not be
        // empty.
        QCOMPARE(o.rows.first().tickets, std::optional(MoneyTickets{}));
        QCOMPARE(o.rows.first().result->total, std::optional(1500.0));
        QCOMPARE(o.totals.first().guarantee, std::optional(1500.0));
        QCOMPARE(o.totals.first().nSettled, std::optional<qint64>(2));

        const auto b = Json::decode<MoneyBudget>(QJsonDocument(budget()).toJson());
        QVERIFY(!b.sources && !b.tour && !b.ai);
        QCOMPARE(b.otherCurrencies, std::optional(QStringList()));
        // The same crew member shows both sides: pay was null and has no value, days was {} and
        // holds an empty record.
        QVERIFY(!b.crew.first().pay);
        QCOMPARE(b.crew.first().days, std::optional(MoneyPayDays{}));

        const auto s = Json::decode<MoneyShow>(QJsonDocument(show()).toJson());
        const QList<MoneyExtra> extras = *s.settlement->extras;
        // The amount keeps the kind it was sent in: 120.5 remains a number, and "120,50" in the
        // next element remains that very text, with no conversion during decoding.
        QCOMPARE(extras.at(0).amount->kind(), JSONValue::Kind::Number);
        QCOMPARE(extras.at(1).amount, std::optional(JSONValue::fromString(u"120,50"_s)));
        // A null amount in the third extra and a missing one in the fourth end up alike, as no
        // value.
        QVERIFY(!extras.at(2).amount && !extras.at(3).label && !extras.at(3).amount);
        QCOMPARE(s.merch->pieces, std::optional(JSONValue::fromNumber(42)));
        QCOMPARE(s.result->extras, std::optional(QList<MoneyResultExtra>()));
        // Counterpart of the line above: the base has an empty extras list, which is kept as a
        // list, and a null in its place gives no list at all.
        QVERIFY(!Json::decode<MoneyShow>(with(show(), u"result.extras"_s, QJsonValue::Null)).result->extras);
        // Same form as the id of an overview row checked earlier: "show:", the date, a bar and the
        // artist id.
        QCOMPARE(s.showKey(), u"show:2025-06-01|a7"_s);

        const auto p = Json::decode<MoneyPapers>(QJsonDocument(papers()).toJson());
        QVERIFY(!p.shows);
        QVERIFY(!p.rows.first().contractStates);
        QCOMPARE(Json::decode<MoneyPapers>(with(papers(), u"rows.0.contract_states"_s, QJsonArray())).rows.first().contractStates,
                 std::optional(QStringList()));
        QVERIFY(!p.rows.first().cells.at(1).docs.first().status);
    }

    void identities()
    {
        const auto i = Json::decode<MoneyInvoices>(QJsonDocument(invoices()).toJson());
        // The id of a show in the invoice list is date and artist id without the "show:" prefix
        // that overview rows carry, so the two are not interchangeable as keys.
        QCOMPARE(i.shows.first().id(), u"2025-06-14|a1"_s);
        const auto a = Json::decode<MoneyAccessList>(QJsonDocument(access()).toJson());
        QCOMPARE(a.rows.first().id(), u"m1"_s);
    }

    void budgetIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("empty");
        // Even this row has a crew member in it, because the base does. A listed member without
        // fees does not make a budget count as filled.
        QTest::newRow("nothing at all") << with(budget(), u"planned"_s, QJsonValue::Null) << true;
        QJsonObject zeros = budget();
        zeros.insert(u"planned"_s, 0);
        // Negative zero equals zero in floating point and has to count as nothing spent.
        zeros.insert(u"actual"_s, -0.0);
        zeros.insert(u"crew_total"_s, 0);
        // A planned 100 inside a category leaves the budget empty, since isEmpty does not count
        // category figures. The rows below start from this object and change one thing each, so
        // each proves its own trigger.
        zeros.insert(u"cats"_s, QJsonArray{QJsonObject{{u"key"_s, u"fuel"_s}, {u"label"_s, u"Fuel"_s}, {u"planned"_s, 100}}});
        QTest::newRow("zeros, crew and category figures") << QJsonDocument(zeros).toJson() << true;
        QTest::newRow("one receipt") << with(zeros, u"receipts"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}}}) << false;
        QTest::newRow("one line") << with(zeros, u"lines"_s, QJsonArray{QJsonObject{{u"id"_s, u"l"_s}, {u"label"_s, u"x"_s}}}) << false;
        QTest::newRow("something spent") << with(zeros, u"actual"_s, 12.5) << false;
        QTest::newRow("crew fees") << with(zeros, u"crew_total"_s, 1) << false;
    }

    void budgetIsEmpty()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, empty);
        QCOMPARE(Json::decode<MoneyBudget>(json).isEmpty(), empty);
    }

    void categoryLabels()
    {
        // Two categories share the key fuel; the first one in the list supplies the label, so
        // "Second" must not appear.
        const auto b = Json::decode<MoneyBudget>(with(budget(), u"categories"_s,
                                                      QJsonArray{QJsonObject{{u"key"_s, u"fuel"_s}, {u"label"_s, u"Fuel"_s}},
                                                                 QJsonObject{{u"key"_s, u"fuel"_s}, {u"label"_s, u"Second"_s}}}));
        QCOMPARE(b.categoryLabel(u"fuel"_s), u"Fuel"_s);
        // Keys are matched with their case, so "Fuel" is as unknown as "hotel", and both fall back
        // to the general label.
        QCOMPARE(b.categoryLabel(u"Fuel"_s), u"Other"_s);
        QCOMPARE(b.categoryLabel(u"hotel"_s), u"Other"_s);
        QCOMPARE(b.categoryLabel(std::nullopt), u"Other"_s);
        Settings::setValue(u"language"_s, u"de"_s);
        // The budget was decoded while the language was English, and the label still follows the
        // switch: the fallback text is looked up at the time of the call, not stored in the
        // record.
        QCOMPARE(b.categoryLabel(std::nullopt), u"Sonstiges"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void invoiceTitles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // The status in the base is still draft; having a number is enough for the title to show
        // it in place of the draft word.
        QTest::newRow("issued") << with(invoice(), u"number"_s, u"2025-014"_s) << u"Invoice 2025-014"_s << u"Rechnung 2025-014"_s;
        QTest::newRow("pro forma draft") << with(invoice(), u"is_proforma"_s, true) << u"Pro forma invoice Draft"_s
                                         << u"Proforma-Rechnung Entwurf"_s;
        QJsonObject credit = invoice();
        credit.insert(u"kind"_s, u"credit_note"_s);
        // The kind goes before the pro forma flag: with both set, the title is that of a credit
        // note.
        QTest::newRow("credit note stays one") << with(credit, u"is_proforma"_s, true) << u"Credit note Draft"_s
                                               << u"Gutschrift Entwurf"_s;
        QJsonObject other = invoice();
        // The kind is compared with its case, so this spelling is not taken for a credit note and
        // gets the ordinary invoice title.
        other.insert(u"kind"_s, u"Credit_Note"_s);
        QTest::newRow("other kind") << with(other, u"is_proforma"_s, false) << u"Invoice Draft"_s << u"Rechnung Entwurf"_s;
    }

    void invoiceTitles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const auto i = Json::decode<MoneyInvoice>(json);
        QCOMPARE(i.title(), english);
        Settings::setValue(u"language"_s, u"de"_s);
        // Called on the same decoded record as before, which proves that the title is put together
        // on each call in the current language.
        QCOMPARE(i.title(), german);
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void countryNames()
    {
        QCOMPARE(Json::decode<MoneyInvoice>(with(invoice(), u"customer_country"_s, u"DE"_s)).countryName(), std::optional(u"Germany"_s));
        // The list of countries holds just DE, so AT has no name to show and the code itself is
        // returned instead of nothing.
        QCOMPARE(Json::decode<MoneyInvoice>(with(invoice(), u"customer_country"_s, u"AT"_s)).countryName(), std::optional(u"AT"_s));
        // with() returns bytes, so a second edit needs them parsed back into an object first.
        // Without a list of countries the code is returned just the same.
        QJsonObject none = QJsonDocument::fromJson(with(invoice(), u"countries"_s, QJsonValue::Undefined)).object();
        QCOMPARE(Json::decode<MoneyInvoice>(with(none, u"customer_country"_s, u"FR"_s)).countryName(), std::optional(u"FR"_s));
    }

    // Figures typed with grouping, either decimal mark or a typographic minus are read by the
    // one amount reader; what does not read shows as a dash, never as 0.
    void invoiceLineFigures_data()
    {
        QTest::addColumn<QJsonValue>("qty");
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<std::optional<double>>("quantity");
        QTest::addColumn<std::optional<double>>("unitPrice");
        using O = std::optional<double>;
        const QJsonValue absent = QJsonValue::Undefined;
        QTest::newRow("numbers") << QJsonValue(3) << QJsonValue(19.99) << O(3) << O(19.99);
        // Quantity and price are read separately and need not use the same notation: the comma is
        // the decimal mark in both, and only the price is grouped.
        QTest::newRow("decimal comma and blank grouping") << QJsonValue(u"2,5"_s) << QJsonValue(u"1 200,00"_s) << O(2.5) << O(1200);
        QTest::newRow("German grouping") << QJsonValue(1) << QJsonValue(u"1.200,00"_s) << O(1) << O(1200);
        // Mirror image of the row above: in "1.200,00" the point groups and the comma is the
        // decimal mark, here it is the reverse, giving 1234.5.
        QTest::newRow("English grouping") << QJsonValue(1) << QJsonValue(u"1,234.50"_s) << O(1) << O(1234.5);
        QTest::newRow("minus sign") << QJsonValue(u"−2"_s) << QJsonValue(u"−1.234,5"_s) << O(-2) << O(-1234.5);
        // Missing values have defaults, quantity 1 and price 0. Values that are present but
        // unreadable get none, as the next two rows show.
        QTest::newRow("absent") << absent << absent << O(1) << O(0);
        // The text must be a figure as a whole: "12 EUR" is not cut down to 12 but yields no
        // value.
        QTest::newRow("unreadable text") << QJsonValue(u"two"_s) << QJsonValue(u"12 EUR"_s) << O() << O();
        // Flags are not turned into 1 and 0, so a false price is unreadable and not free of
        // charge.
        QTest::newRow("a flag") << QJsonValue(true) << QJsonValue(false) << O() << O();
    }

    void invoiceLineFigures()
    {
        QFETCH(QJsonValue, qty);
        QFETCH(QJsonValue, price);
        QFETCH(std::optional<double>, quantity);
        QFETCH(std::optional<double>, unitPrice);
        QJsonObject line{{u"label"_s, u"Fee"_s}};
        // The key is left out altogether when the row says Undefined, so the defaults are tested
        // against a line that truly lacks it.
        if (!qty.isUndefined())
            line.insert(u"qty"_s, qty);
        if (!price.isUndefined())
            line.insert(u"price"_s, price);
        const auto i = Json::decode<MoneyInvoice>(with(invoice(), u"lines"_s, QJsonArray{line}));
        const MoneyInvLine &l = i.lines.first();
        QCOMPARE(l.quantity(), quantity);
        QCOMPARE(l.unitPrice(), unitPrice);
        // A total exists exactly when both figures could be read. Missing ones count as read
        // through their defaults, so the "absent" row has a total, while "two" with "12 EUR" has
        // none.
        QCOMPARE(l.total().has_value(), quantity && unitPrice);
    }

    // The stand-in's money files answer what the client reads, in both datasets.
    void fixturesDecode_data()
    {
        QTest::addColumn<QString>("file");
        // The fixture folder comes from the environment. Files are listed and not named, so a new
        // JSON file in one of the two money folders becomes a row of its own.
        const QString root = qEnvironmentVariable("RB_FIXTURES");
        for (const QString &dataset : {u"core"_s, u"demo"_s}) {
            const QDir dir(root + u'/' + dataset + u"/money"_s);
            for (const QString &name : dir.entryList({u"*.json"_s}))
                QTest::newRow(qPrintable(dataset + u'/' + name)) << dir.filePath(name);
        }
    }

    void fixturesDecode()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QJsonObject money = QJsonDocument::fromJson(f.readAll()).object();
        // A file that leaves its figures to the service is read as the service sends it.
        if (!money.value(u"overview"_s).toObject().value(u"totals"_s).isArray())
            standin::settleMoney(money);
        // A section that is missing from the file becomes {} here and goes to the decoder all the
        // same, so it fails on its first required key instead of being passed over.
        const auto bytes = [&](const QJsonValue &v) { return QJsonDocument(v.toObject()).toJson(); };
        // The catch turns a decode error into a failed row that names the key. The first record
        // that fails ends the row, so later ones in that file are not looked at.
        try {
            Json::decode<MoneyOverview>(bytes(money.value(u"overview"_s)));
            Json::decode<MoneyBudget>(bytes(money.value(u"budget"_s)));
            Json::decode<MoneyInvoices>(bytes(money.value(u"invoices"_s)));
            Json::decode<MoneyPapers>(bytes(money.value(u"papers"_s)));
            Json::decode<MoneyAccessList>(bytes(money.value(u"access"_s)));
            // Shows are stored as an object and the loop visits its values, so their keys play no
            // part. With no shows in the file the loop does nothing and the row can still pass.
            for (const QJsonValue &show : money.value(u"shows"_s).toObject())
                Json::decode<MoneyShow>(bytes(show));
            for (const QJsonValue &invoice : money.value(u"invoice_pages"_s).toObject())
                Json::decode<MoneyInvoice>(bytes(invoice));
        } catch (const Json::DecodeError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The text for a figure as it was sent: a whole number has no decimals, a fraction uses a
    // point even though the text "2,5" keeps its comma, and a flag or a missing value gives an
    // empty text.
    void invoiceLineFieldTexts()
    {
        QCOMPARE(MoneyInvLine::fieldText(JSONValue::fromNumber(3)), u"3"_s);
        QCOMPARE(MoneyInvLine::fieldText(JSONValue::fromNumber(19.99)), u"19.99"_s);
        QCOMPARE(MoneyInvLine::fieldText(JSONValue::fromString(u"2,5"_s)), u"2,5"_s);
        QCOMPARE(MoneyInvLine::fieldText(JSONValue::fromBool(true)), QString());
        QCOMPARE(MoneyInvLine::fieldText(std::nullopt), QString());
    }
};

// Runs with a core application and no GUI, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(MoneyRecordsTest)
#include "tst_money_records.moc"
