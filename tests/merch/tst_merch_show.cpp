// A show's merch: the settlement card by rights, the counts table, the show pane's loading
// (part, cache key, stale answers) and the count sheet worked from the keyboard.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Json.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "merch/MerchModel.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchCountSheet.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchShowPane.h"
#include "MerchTest.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The tour the networked tests open. The id is written out again in dayPath and in the expected
// cache file names, so a change here has to be made in those too.
const QString spring = u"t-spring"_s;
// Ends in a slash: a test appends the date and gets the path for both reading (GET) and saving
// (POST) that day's count.
const QString dayPath = u"/api/v1/tours/t-spring/merch/day/"_s;

// Text that is not a JSON object becomes an empty object, so a typo in a test row shows up as
// absent fields in the comparison and not as a parse error.
template <typename T> T decode(const QString &json)
{
    return T::decode(Json::Object(QJsonDocument::fromJson(json.toUtf8()).object()));
}


// Sets just the three viewing rights; the others, such as canCount, keep the defaults of
// MerchRights.
MerchRights rights(bool revenue, bool profit, bool cost)
{
    MerchRights r;
    r.seeRevenue = revenue;
    r.seeProfit = profit;
    r.seeCost = cost;
    return r;
}


} // namespace

class MerchShowTest : public MerchTestCase {
    Q_OBJECT

    MerchSheet daySheet(const QString &date)
    {
        // Takes the day straight from the fixture, so a count sheet can be built without waiting
        // for a pane to load it. A date the fixture lacks gives an empty object.
        return MerchSheet::decode(Json::Object(MerchTest::fixture(u"days"_s).value(date).toObject()));
    }

private slots:
    // --- Settlement card ------------------------------------------------------------------------

    void settlementLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("mask"); // 1 revenue, 2 profit, 4 cost
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // The JSON carries gross and net, yet neither may appear: without rights only the piece
        // figures remain, and the title changes from Settlement to Sold.
        QTest::newRow("no rights") << uR"({"pieces":5,"gross":50,"units_per_head":0.4,"net":3})"_s << 0 << u"EUR"_s << u"Sold"_s
                                   << QStringList{u"Sold=5"_s, u"Pieces per head=0.4"_s};
        // Gross and tax are present but stay hidden without the revenue right, as does the cost
        // line without the cost right. The cut's two rates are shown side by side; fee_hard has
        // none here, hence the dash after the 20 %.
        QTest::newRow("profit without revenue")
            << uR"({"pieces":5,"gross":50,"tax":8,"fee_soft":10,"net":30,"profit":20,"cogs":0,"rates":{"fee_soft":20}})"_s << 2
            << u"EUR"_s << u"Sold"_s
            << QStringList{u"Sold=5"_s, u"Venue cut (20 % / – %)=− 10.00"_s, u"Net=30.00 EUR"_s, u"Profit=20.00 EUR"_s};
        // A positive till difference gets an explicit plus sign. The tax line stays even when its
        // rate is unknown. With revenue visible, pieces per head joins the money per head on one
        // line instead of having its own.
        QTest::newRow("till and tax")
            << uR"({"pieces":5,"gross":50,"till_used":true,"till_diff":12.5,"tax":8,"per_head":3.5,"units_per_head":0.25})"_s << 1
            << u"EUR"_s << u"Settlement"_s
            << QStringList{u"Sold=5"_s, u"Gross (from the till)=50.00 EUR"_s, u"Till vs. counted stock=+12.50 EUR"_s,
                           u"Tax / VAT (– %)=− 8.00"_s, u"Per head=3.50 EUR · 0.25 pieces per head"_s};
        // The two fees add up to 5 + (-5) = 0, so the venue cut line is dropped, while a cost of 0
        // still gets its line. Net and profit are absent from the JSON and show a dash. An empty
        // currency must leave no trailing space after the amounts.
        QTest::newRow("negative till, fees cancel, cost zero")
            << uR"({"pieces":1,"gross":5,"till_used":true,"till_diff":-3,"fee_soft":5,"fee_hard":-5,"cogs":0})"_s << 7 << QString()
            << u"Settlement"_s
            << QStringList{u"Sold=1"_s, u"Gross (from the till)=5.00"_s, u"Till vs. counted stock=\u22123.00"_s, u"Net=–"_s,
                           u"Cost of goods=− 0.00"_s, u"Profit=–"_s};
        // The difference of 4 is ignored because till_used is false, and gross loses its "from the
        // till" note. Tax is absent, so its line is missing altogether, unlike absent net or
        // profit, which show a dash.
        QTest::newRow("till unused") << uR"({"pieces":2,"gross":5,"till_used":false,"till_diff":4})"_s << 1 << u"EUR"_s
                                     << u"Settlement"_s << QStringList{u"Sold=2"_s, u"Gross=5.00 EUR"_s};
    }

    void settlementLines()
    {
        QFETCH(QString, json);
        QFETCH(int, mask);
        QFETCH(QString, currency);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        // Each masked bit converts to bool, so mask 2 means profit alone and 7 means all three
        // rights.
        MerchSettleCard card(decode<MerchSettle>(json), rights(mask & 1, mask & 2, mask & 4), currency, 0);
        QStringList got;
        for (const auto &[label, value] : card.lines())
            got << label + u'=' + value;
        // Label and value are joined into one string per line, so this checks wording, amounts and
        // the order of the lines at once.
        QCOMPARE(got, lines);
        QCOMPARE(card.title(), title);
    }

    void missingSizes()
    {
        // Nothing missing means no text at all, not an empty one. One and two are both checked
        // because the whole sentence changes with the number.
        QCOMPARE(MerchSettleCard::missingText(0), std::nullopt);
        QCOMPARE(MerchSettleCard::missingText(1), std::optional(u"1 size is not counted out yet – it is not included."_s));
        QCOMPARE(MerchSettleCard::missingText(2), std::optional(u"2 sizes are not counted out yet – they are not included."_s));
    }

    // --- Counts table ---------------------------------------------------------------------------

    void countCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("cells");
        // The cells are in, added, comps, out and sold, in that order. An absent "in" leaves its
        // cell empty; the other four show a dash.
        QTest::newRow("all absent") << uR"({"variant":{"id":"v","label":"M"}})"_s
                                    << QStringList{QString(), u"–"_s, u"–"_s, u"–"_s, u"–"_s};
        // Zero is a real count for in, out and sold and is printed. For added and comps it reads
        // the same as absent.
        QTest::newRow("zeros") << uR"({"variant":{"id":"v","label":"M"},"in":0,"added":0,"comps":0,"out":0,"sold":0})"_s
                               << QStringList{u"0"_s, u"–"_s, u"–"_s, u"0"_s, u"0"_s};
        // The question mark marks an out count that is still needed, as opposed to the plain dash
        // for an absent one. A carried "in" prints as an ordinary number.
        QTest::newRow("needs out") << uR"({"variant":{"id":"v","label":"M"},"in":12,"carried":true,"needs_out":true})"_s
                                   << QStringList{u"12"_s, u"–"_s, u"–"_s, u"?"_s, u"–"_s};
        // 1 + 2 - 3 - 4 = -4: a negative result is shown as it is, with a plain hyphen, whereas
        // the settlement card uses the typographic minus.
        QTest::newRow("negative sold") << uR"({"variant":{"id":"v","label":"M"},"in":1,"added":2,"comps":3,"out":4,"sold":-4})"_s
                                       << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"-4"_s};
    }

    void countCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, cells);
        QCOMPARE(MerchCountsTable::cells(decode<MerchSheetRow>(json)), cells);
    }

    // --- Show pane --------------------------------------------------------------------------------

    void showPaneLoadsThePart()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchShowPane pane(store(), u"2025-03-05"_s);
        pane.show();
        // The answer arrives through the event loop, so the test has to keep it running; a plain
        // check right after show() would come too early.
        QVERIFY(QTest::qWaitFor([&] { return pane.sheet().has_value(); }, 5000));
        // A split tour with the filter "all" opens with the first part.
        QCOMPARE(pane.part(), std::optional(u"a-larks"_s));
        const auto asked = m_server.requests(u"GET"_s, dayPath + u"2025-03-05"_s);
        // Exactly one request: the pane settles on its part before asking and does not fetch the
        // whole day first.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, u"artist=a-larks"_s);
        // The cache key is made of tour, date and part. Without the part, one part's count could
        // be shown for another.
        QVERIFY(QFile::exists(Cache::file(u"merch-day-t-spring-2025-03-05-a-larks"_s)));
        QCOMPARE(pane.sheet()->rows.size(), 2);
        QCOMPARE(pane.subtitle(), u"Leipzig"_s);
        QCOMPARE(pane.countButton()->text(), u"Count now"_s);
        // Compared in native form because the shortcut is spelled differently from platform to
        // platform.
        QVERIFY(pane.countButton()->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText)));

        // Part "all": no query, key ending in "-all".
        pane.setPart(u"all"_s);
        // Waits for the third row, since the first part's sheet has only two and merely having a
        // sheet would not prove that the switch is done.
        QVERIFY(QTest::qWaitFor([&] { return pane.sheet()->rows.size() == 3; }, 5000));
        QCOMPARE(m_server.requests(u"GET"_s, dayPath + u"2025-03-05"_s).last().query, QString());
        QVERIFY(QFile::exists(Cache::file(u"merch-day-t-spring-2025-03-05-all"_s)));

        // A cancelled show; a failed reload keeps the count under the error line.
        m_server.setReply(u"GET"_s, dayPath + u"2025-03-05"_s, {.status = 500, .body = "{}"});
        // A new revision makes an open pane ask again; a saved count triggers its reload in the
        // same way.
        model().bumpRevision();
        QVERIFY(QTest::qWaitFor([&] { return pane.error().has_value(); }, 5000));
        QCOMPARE(*pane.error(), u"Could not load the count."_s);
        // Still the three rows of part "all": the error is added and the loaded sheet is not
        // cleared.
        QCOMPARE(pane.sheet()->rows.size(), 3);
    }

    void showPaneSubtitleAndEmptyCount()
    {
        openTour(spring);
        test::await(model().load(store()));
        model().setArtist(u"all"_s);
        MerchShowPane pane(store(), u"2025-03-06"_s);
        pane.setPart(u"all"_s);
        pane.show();
        // The sheet does load for this day; it is the empty row list, not a pending answer, that
        // disables the button below.
        QVERIFY(QTest::qWaitFor([&] { return pane.sheet().has_value(); }, 5000));
        QCOMPARE(pane.subtitle(), u"Dresden · Cancelled"_s);
        QVERIFY(!pane.countButton()->isEnabled()); // no rows
    }

    void slowAnswerOfAnotherPartIsDropped()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchShowPane pane(store(), u"2025-03-05"_s);
        // The first part's answer is slow and carries a marker.
        QJsonObject slow = MerchTest::fixture(u"days"_s).value(u"2025-03-05"_s).toObject();
        // value() returns a copy, so the changed show has to be put back into the day for the
        // marker to be sent.
        QJsonObject show = slow.value(u"show"_s).toObject();
        show.insert(u"notes"_s, u"slow answer"_s);
        slow.insert(u"show"_s, show);
        m_server.setReply(u"GET"_s, dayPath + u"2025-03-05"_s,
                          {.body = QJsonDocument(slow).toJson(QJsonDocument::Compact), .delayMs = 600, .times = 1});
        pane.show();
        // The first request must have reached the server before the part changes, or the request
        // for "all" could use up the slow reply instead.
        QVERIFY(QTest::qWaitFor([&] { return m_server.requests(u"GET"_s, dayPath + u"2025-03-05"_s).size() == 1; }, 5000));
        pane.setPart(u"all"_s);
        QVERIFY(QTest::qWaitFor([&] { return pane.sheet().has_value(); }, 5000));
        // 800 ms is longer than the reply's 600 ms delay, so the late answer has had its chance to
        // overwrite the sheet before the check.
        QTest::qWait(800); // the slow answer arrives meanwhile
        // No notes means that the marker never got in.
        QCOMPARE(pane.sheet()->show->notes, std::nullopt);
        QCOMPARE(pane.part(), std::optional(u"all"_s));
    }

    // --- Count sheet --------------------------------------------------------------------------------

    void soldRule_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("comps");
        QTest::addColumn<QString>("out");
        // The marker stands for "no result" in the comparison below, so no row may use -999 as a
        // real expected number.
        QTest::addColumn<qint64>("sold"); // -999: none
        // Without an out count nothing is known to be sold, so the result is empty and not 10.
        QTest::newRow("no out") << u"10"_s << QString() << QString() << QString() << qint64(-999);
        // In plus added, less comps and out: 10 + 5 - 1 - 4 = 10.
        QTest::newRow("plain") << u"10"_s << u"5"_s << u"1"_s << u"4"_s << qint64(10);
        // 10 - 12 = -2 is kept and not raised to zero, so a miscount stays visible.
        QTest::newRow("negative") << u"10"_s << QString() << QString() << u"12"_s << qint64(-2);
        QTest::newRow("unreadable in counts 0") << u"x"_s << QString() << QString() << u"0"_s << qint64(0);
        // The first number is the largest a qint64 holds; adding 9 overflows, which must give no
        // result instead of a wrapped one.
        QTest::newRow("overflow") << u"9223372036854775807"_s << u"9"_s << QString() << u"0"_s << qint64(-999);
    }

    void soldRule()
    {
        QFETCH(QString, in);
        QFETCH(QString, added);
        QFETCH(QString, comps);
        QFETCH(QString, out);
        QFETCH(qint64, sold);
        QCOMPARE(MerchCountSheet::soldOf({in, added, comps, out}).value_or(-999), sold);
    }

    void digitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Characters are dropped one by one, not parsed: 1.5 becomes 15, not 1 or 2.
        QTest::newRow("decimal") << u"1.5"_s << u"15"_s;
        QTest::newRow("minus") << u"-3"_s << u"3"_s;
        QTest::newRow("letters") << u"12abc"_s << u"12"_s;
        // Only ASCII digits stay. QChar::isDigit would also accept the two Arabic-Indic ones, so
        // it cannot serve as the filter.
        QTest::newRow("other scripts' digits") << u"١٢3"_s << u"3"_s;
    }

    void digitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(MerchCountSheet::digitsOnly(typed), kept);
    }

    void groupsKeepFirstOrder()
    {
        QJsonObject json = MerchTest::fixture(u"days"_s).value(u"2025-03-06"_s).toObject();
        // Alpha's sizes are split by Beta's on purpose: "am" must join "as" in the first group,
        // giving Alpha, Beta and then the size without an item, which forms a group with an empty
        // name.
        json.insert(u"rows"_s, QJsonDocument::fromJson(R"([
            {"variant":{"id":"as","item_id":"A","item_name":"Alpha","label":"S","price":10}},
            {"variant":{"id":"bs","item_id":"B","item_name":"Beta","label":"S"}},
            {"variant":{"id":"am","item_id":"A","item_name":"Alpha","label":"M"}},
            {"variant":{"id":"lone","label":"One"}}])").array());
        const auto sheet = MerchSheet::decode(Json::Object(json));
        const auto groups = MerchCountSheet::groups(sheet);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].rows.size(), 2);
        QCOMPARE(groups[0].rows[1].variant.id, u"am"_s);
        QCOMPARE(groups[1].id, u"B"_s);
        QCOMPARE(groups[2].name, QString());
    }

    void prefillAndReadOnly()
    {
        openTour(spring);
        MerchSheet sheet = daySheet(u"2025-03-02"_s);
        MerchCountSheet editor(store(), sheet, std::nullopt);
        // Field numbers run as in the table: 0 in, 1 added, 2 comps, 3 out.
        QCOMPARE(editor.field(u"v-shirt-m"_s, 0)->text(), u"60"_s);
        QCOMPARE(editor.field(u"v-shirt-m"_s, 1)->text(), QString()); // added 0
        QCOMPARE(editor.field(u"v-shirt-m"_s, 2)->text(), QString()); // no comps
        QCOMPARE(editor.field(u"v-shirt-m"_s, 3)->text(), u"41"_s);
        // The editable amount is the bare number, without currency or a padded second decimal.
        QCOMPARE(editor.tillField()->text(), u"1010.5"_s);
        QCOMPARE(editor.percentFields().size(), 4);
        QCOMPARE(editor.percentFields()[0]->placeholderText(), u"20"_s); // the tour's default, grey
        QCOMPARE(editor.percentFields()[2]->text(), u"19"_s);

        // Two rights are withdrawn together: canCount governs the save button, the Close label and
        // the disabled fields, seeProfit the percentages.
        sheet.rights.canCount = false;
        sheet.rights.seeProfit = false;
        MerchCountSheet viewer(store(), sheet, std::nullopt);
        QVERIFY(!viewer.saveButton());
        QCOMPARE(viewer.cancelButton()->text(), u"Close"_s);
        QVERIFY(!viewer.field(u"v-shirt-m"_s, 3)->isEnabled());
        QVERIFY(viewer.percentFields().isEmpty());
        // The key itself is missing, not sent empty, so the body says nothing about rates this
        // user cannot see.
        QVERIFY(!viewer.body().contains(u"fee_soft"_s));
    }

    // Open Merch, pick a show, count it by keyboard only and save.
    void countAShowByKeyboard()
    {
        openTour(spring);
        test::await(model().load(store()));
        model().setArtist(u"all"_s);
        MerchDetailColumn column(store());
        column.resize(1100, 900);
        column.show();
        model().setSelection(MerchSelection::forShow(u"2025-03-05"_s));
        // Read straight after the selection, so the column has to create the pane at once and not
        // on a later event.
        auto *pane = qobject_cast<MerchShowPane *>(column.pane());
        QVERIFY(pane);
        pane->setPart(u"all"_s);
        QVERIFY(QTest::qWaitFor([&] { return pane->sheet() && pane->sheet()->rows.size() == 3; }, 5000));
        QVERIFY(QFile::exists(MerchTest::shot(&column, u"show-light-en"_s)));

        column.activateWindow();
        // Shortcuts and keyboard focus need an active window; without this wait the key presses
        // below could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&column));
        QVERIFY(QTest::qWaitFor([&] { return pane->countButton()->isVisible(); }, 2000));
        QTest::keyClick(&column, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return column.sheet() != nullptr; }, 2000));
        auto *sheet = qobject_cast<MerchCountSheet *>(column.sheet());
        QVERIFY(sheet);
        // The sheet opens with the cursor in the first size's out field, the number to be entered
        // after a show.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == sheet->field(u"v-shirt-m"_s, 3); }, 2000));

        // Out of M, Return, Out of L, Return, Out of the record, Return: visitors.
        QTest::keyClicks(QApplication::focusWidget(), u"3-0"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return skips in, added and comps and goes down the out column.
        QCOMPARE(QApplication::focusWidget(), sheet->field(u"v-shirt-l"_s, 3));
        QTest::keyClicks(QApplication::focusWidget(), u"20"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), u"2x0"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), sheet->attendanceField());
        QCOMPARE(sheet->cell(u"v-shirt-m"_s).out, u"30"_s);
        // M went in with 41 and came back with 30, so 11 were sold; the three sizes make 22.
        QCOMPARE(sheet->totalSold(), qint64(11 + 9 + 2));
        QCOMPARE(sheet->totalLabel()->text(), u"22 sold"_s);
        QCOMPARE(sheet->grossLabel()->text(), u"≈ 560.00 EUR"_s);
        QVERIFY(QFile::exists(MerchTest::shot(sheet, u"count-light-en"_s)));

        // Taken before saving, so the check below proves that one save raises the revision by
        // exactly one.
        const int revision = model().revision();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return column.sheet() == nullptr; }, 5000));
        QCOMPARE(model().revision(), revision + 1);
        const auto posts = m_server.requests(u"POST"_s, dayPath + u"2025-03-05"_s);
        QCOMPARE(posts.size(), 1);
        // Part "all" is saved without an artist in the query, just as it is read.
        QCOMPARE(posts.first().query, QString());
        const QJsonObject body = posts.first().json();
        const QJsonObject first = body.value(u"rows"_s).toArray().first().toObject();
        // Counts travel as the text of their fields, and a blank field is sent as an empty string,
        // not left out.
        QCOMPARE(first, (QJsonObject{{u"variant_id"_s, u"v-shirt-m"_s}, {u"in"_s, u"41"_s}, {u"added"_s, QString()},
                                     {u"comps"_s, QString()}, {u"out"_s, u"30"_s}}));
        // Nobody typed this number; the visitors field came filled in and is sent along.
        QCOMPARE(body.value(u"attendance"_s).toString(), u"500"_s);
        QVERIFY(body.value(u"till_total"_s).isString() && body.value(u"notes"_s).isString());
        QVERIFY(body.contains(u"fee_soft"_s));
        // The pane reads the saved count again.
        QVERIFY(QTest::qWaitFor([&] { return pane->sheet() && pane->sheet()->saved; }, 5000));
        QCOMPARE(pane->countButton()->text(), u"Edit count"_s);
    }

    void failedSaveKeepsTheSheetOpen()
    {
        openTour(spring);
        test::await(model().load(store()));
        m_server.setReply(u"POST"_s, dayPath + u"2025-03-02"_s, {.status = 422, .body = R"({"error":"Counts are off."})"});
        MerchCountSheet sheet(store(), daySheet(u"2025-03-02"_s), std::nullopt);
        sheet.show();
        test::await(sheet.save());
        QVERIFY(sheet.error().has_value());
        QVERIFY(sheet.isVisible());
        // The button works again after the failure, so the same entries can be sent once more.
        QVERIFY(sheet.saveButton()->isEnabled());
        // A 2xx answer that is not JSON still counts as saved.
        m_server.setReply(u"POST"_s, dayPath + u"2025-03-02"_s, {.status = 200, .body = "not json"});
        test::await(sheet.save());
        QVERIFY(!sheet.isVisible());
        // The refused save and the repeated one, with no automatic retry in between.
        QCOMPARE(m_server.requests(u"POST"_s, dayPath + u"2025-03-02"_s).size(), 2);
    }

    void screenshots()
    {
        openTour(spring);
        test::await(model().load(store()));
        for (const QString &lang : {u"en"_s, u"de"_s}) {
            Settings::setValue(u"language"_s, lang);
            for (const QString &look : {u"light"_s, u"dark"_s}) {
                AppLook::shared().setAppearance(look);
                // Pane and sheet are built anew in each round, after language and look are set, so
                // both pick up the current texts and colours.
                MerchShowPane pane(store(), u"2025-03-02"_s);
                pane.resize(1100, 1000);
                pane.show();
                QVERIFY(QTest::qWaitFor([&] { return pane.sheet().has_value(); }, 5000));
                QTest::qWait(20);
                QVERIFY(QFile::exists(MerchTest::shot(&pane, u"show-"_s + look + u'-' + lang)));
                MerchCountSheet sheet(store(), *pane.sheet(), pane.part());
                sheet.show();
                QTest::qWait(20);
                QVERIFY(QFile::exists(MerchTest::shot(&sheet, u"count-"_s + look + u'-' + lang)));
            }
        }
        // Language and look outlive this function; left on German and dark, they would break
        // English text checks in a test that runs later.
        AppLook::shared().setAppearance(u"light"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }
};

QTEST_MAIN(MerchShowTest)
#include "tst_merch_show.moc"
