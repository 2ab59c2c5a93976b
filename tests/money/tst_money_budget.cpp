// The budget: its key figures, the category chart, the budget page against the stand-in
// (empty state, typical lines, deleting a line after a confirmation, errors that outlive the
// reload), the line, fee and copy sheets with their exact bodies, and the crew fees page.

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "days/DayEditTexts.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RB.h"
#include "design/RBInlineMessage.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyBudgetChart.h"
#include "money/views/MoneyBudgetPage.h"
#include "money/views/MoneyChartAxes.h"
#include "money/views/MoneyCopyBudgetSheet.h"
#include "money/views/MoneyCrewPage.h"
#include "money/views/MoneyDateField.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyLineEditor.h"
#include "money/views/MoneyPayEditor.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QJsonDocument>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Root of the money routes of the tour that reopen() signs in to. The tests append to it both to
// prepare replies and to look up recorded requests, so the tour ID here must stay the same as the
// one in MoneyTest::reopen().
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

// Decodes a budget directly from JSON, with no store, server or shared model. That is what lets
// stats() and chartBars() run without a session.
MoneyBudget budgetFrom(const QByteArray &json)
{
    return Json::decode<MoneyBudget>(json);
}

// Matches the whole text of a single label, not a part of it: "Fuel" is not found in a label that
// reads "Fuel costs". Only QLabels below the root count, hidden ones included, so button captions
// and field contents need their own checks.
bool shows(QWidget *root, const QString &text)
{
    return MoneyTest::texts(root).contains(text);
}

} // namespace

class MoneyBudgetTest : public QObject {
    Q_OBJECT

private slots:
    // A chart's end label stands whole inside the chart: the highest amount of a bottom axis at
    // the plot's right end, of a left axis at its top, each centred on the end.
    void endLabelsAreWhole_data()
    {
        // The alignment travels as an int because QFETCH needs exactly the column's type; the test
        // turns it back into Qt::Alignment.
        QTest::addColumn<int>("side");
        QTest::newRow("bottom axis (budget)") << int(Qt::AlignBottom);
        QTest::newRow("left axis (payouts)") << int(Qt::AlignLeft);
    }

    void endLabelsAreWhole()
    {
        QFETCH(int, side);
        QChart *chart = MoneyChartAxes::chart();
        auto *series = new QBarSeries;
        auto *set = new QBarSet(u"a"_s);
        *set << 18500 << 29000;
        series->append(set);
        chart->addSeries(series);
        // The highest bar is 29,000, but the last label expected below is 30,000: the axis runs on
        // to a round amount above the data.
        QCategoryAxis *amounts = MoneyChartAxes::amountAxis(0, 29000);
        MoneyChartAxes::style(amounts);
        chart->addAxis(amounts, Qt::Alignment(side));
        series->attachAxis(amounts);
        MoneyChartAxes::roomForEndLabel(chart, amounts, Qt::Alignment(side));
        std::unique_ptr<QChartView> view(MoneyChartAxes::view(chart, 200));
        view->resize(400, 200);
        view->show();
        // The plot area comes out of the chart's layout, so the view has to be on screen and its
        // pending events handled before the geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCoreApplication::processEvents();
        const QRectF plot = chart->plotArea();
        const QFontMetrics metrics(amounts->labelsFont());
        const QString last = MoneyChartAxes::amountLabels(amounts).last();
        QCOMPARE(last, u"30,000"_s);
        // A label centred on the axis end sticks out by half its size. With the plot ending at 370
        // and a label 40 wide, it reaches 370 + 20 = 390 and fits a chart 400 wide. On the left
        // axis the half height has to fit between the chart's top, at 0, and the plot.
        if (side == int(Qt::AlignBottom))
            QVERIFY2(plot.right() + metrics.horizontalAdvance(last) / 2.0 <= chart->size().width(),
                     qPrintable(u"%1 + %2 in %3"_s.arg(plot.right()).arg(metrics.horizontalAdvance(last) / 2.0).arg(chart->size().width())));
        else
            QVERIFY2(plot.top() - metrics.height() / 2.0 >= 0, qPrintable(QString::number(plot.top())));
    }

    void initTestCase()
    {
        // Comes before any store exists, because it switches the standard paths to their test
        // locations and provides the texts and look the widgets are built with. If the server then
        // fails to start, QtTest runs none of the test functions.
        MoneyTest::prepare();
        QVERIFY(m_server.start());
    }

    void init()
    {
        // The figures and texts need no session.
        const QByteArray name = QTest::currentTestFunction();
        // currentTestFunction() gives the function's name without the data row, so this covers
        // each row of stats(). These names must follow the slots when they are renamed. m_store
        // stays null in both tests.
        if (name == "stats" || name == "chartBars")
            return;
        // Besides signing in, this drops prepared replies and clears the request log last, so the
        // request counts in a test start at zero. A failure here keeps the test function from
        // running.
        QVERIFY(MoneyTest::reopen(m_store, m_server));
    }

    void cleanup()
    {
        // Runs after the test function has returned, so pages on its stack, which were given a
        // reference to the store, are gone before the store is. Without a session the pointer is
        // null and this does nothing.
        m_store.reset();
    }

    // --- Figures -------------------------------------------------------------------------

    void stats_data()
    {
        // Values and captions are listed by position: planned, actual, left, income, planned
        // result, actual result. "danger" holds the indexes of the figures in the danger tone; an
        // empty caption stands for none.
        QTest::addColumn<QByteArray>("json");
            QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("danger");

        // An absent amount shows as a dash, not as 0.00, and the dash carries no currency even
        // though the base is known.
        QTest::newRow("all absent") << QByteArray(R"({"base":"EUR","cats":[],"lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})")
                                    << QStringList{u"–"_s, u"–"_s, u"–"_s, u"–"_s, u"–"_s, u"–"_s}
                                    << QStringList{u""_s, u"receipts"_s, u""_s, u""_s, u"fees − costs"_s, u"settled − spent"_s}
                                    << QList<int>{};
        // Left is 1,200 − 1,320 = −120, so index 2 is in danger, as is the negative result at
        // index 5. The actual costs above the plan do not change their own tone. Only a result
        // gets a plus sign, and negative amounts use the real minus sign U+2212, not a hyphen.
        QTest::newRow("signs and danger")
            << QByteArray(R"({"base":"EUR","planned":1200,"actual":1320,"left":-120,"income_expected":2500,"income_settled":2500,
                "result_planned":1234.5,"result_actual":-0.5,"cats":[],"lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})")
            << QStringList{u"1,200.00 EUR"_s, u"1,320.00 EUR"_s, u"\u2212120.00 EUR"_s, u"2,500.00 EUR"_s, u"+1,234.50 EUR"_s, u"−0.50 EUR"_s}
            << QStringList{u""_s, u"receipts"_s, u""_s, u"2,500.00 settled"_s, u"fees − costs"_s, u"settled − spent"_s}
            << QList<int>{2, 5};
        // Zero is an amount, unlike an absent one: it shows as 0.00, without a plus sign and
        // without danger. An empty base drops the currency. The settled caption appears even when
        // the expected income is absent.
        QTest::newRow("zero result, no base")
            << QByteArray(R"({"base":"","left":0,"income_settled":-50,"result_actual":0,"cats":[],"lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})")
            << QStringList{u"–"_s, u"–"_s, u"0.00"_s, u"–"_s, u"–"_s, u"0.00"_s}
            << QStringList{u""_s, u"receipts"_s, u""_s, u"\u221250.00 settled"_s, u"fees − costs"_s, u"settled − spent"_s}
            << QList<int>{};
    }

    void stats()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, values);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, danger);
        const QList<FinStat> stats = MoneyBudgetPage::stats(budgetFrom(json));
        QCOMPARE(stats.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(stats.at(i).value, values.at(i));
            QCOMPARE(stats.at(i).caption.value_or(QString()), captions.at(i));
            // Checked for each index, so a figure missing from the list must not be in danger
            // either. No tone and a tone other than Danger both count as "not danger".
            QCOMPARE(stats.at(i).tone == std::optional<RBTone>(RBTone::Danger), danger.contains(i));
        }
        QCOMPARE(stats.first().title, u"Planned costs"_s);
        // The income caption exists exactly when the row expects text at index 3; a caption that
        // is present but empty would fail here.
        QCOMPARE(MoneyBudgetPage::incomeCaption(budgetFrom(json)).has_value(), !captions.at(3).isEmpty());
    }

    void chartBars()
    {
        // The four categories cover the cases: a planned amount of 0 that is present, receipts
        // without amounts, a planned amount alone, and both amounts. A category with at least one
        // amount gives a pair of bars, planned first, so three of them make six bars and index 3
        // is the actual bar of Transport.
        const MoneyBudget budget = budgetFrom(R"({"base":"EUR","cats":[
            {"key":"fuel","label":"Fuel","planned":0,"actual":12.5},
            {"key":"hotel","label":"Hotel","n_receipts":3},
            {"key":"transport","label":"Transport","planned":900},
            {"key":"food","label":"Food","planned":100,"actual":0}],
            "lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})");
        const QList<MoneyBudgetChart::Bar> bars = MoneyBudgetChart::bars(budget);
        QCOMPARE(bars.size(), 6); // the hotel has receipts only: no bars
        QCOMPARE(bars.at(0), (MoneyBudgetChart::Bar{u"fuel-p"_s, u"Fuel"_s, u"Planned"_s, 0}));
        QCOMPARE(bars.at(1), (MoneyBudgetChart::Bar{u"fuel-a"_s, u"Fuel"_s, u"Actual"_s, 12.5}));
        QCOMPARE(bars.at(3).value, 0.0); // an absent actual amount is a bar of 0
        // The argument counts bars, two to a category, so 6 gives the 3 in the formula. The
        // result, 158 × 1.15 = 181.7, is rounded up to 182.
        QCOMPARE(MoneyBudgetChart::chartHeight(6), 182); // (3 × 34 + 56) × 1.15
        QCOMPARE(MoneyBudgetChart::actualColor(), QColor(RB::accent()));
        // The planned colour has 35 % of the secondary label's opacity: 0.6 would become 0.21. The
        // tolerance is there because QColor stores a rounded alpha.
        QVERIFY(qAbs(MoneyBudgetChart::plannedColor().alphaF() - QColor(RB::secondaryLabel()).alphaF() * 0.35f) < 0.01f);

        MoneyBudgetChart chart(budget);
        QVERIFY(chart.hasChart());
        MoneyBudgetChart none(budgetFrom(R"({"base":"EUR","cats":[{"key":"hotel","label":"Hotel","n_receipts":3}],
            "lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})"));
        QVERIFY(!none.hasChart());
        QVERIFY(none.isHidden());
    }

    // --- The page ------------------------------------------------------------------------

    void pageShowsFiguresCategoriesAndLines()
    {
        // The page takes its figures from the shared model, which init() has already loaded;
        // nothing is fetched or awaited here.
        MoneyBudgetPage page(*m_store);
        page.resize(1000, 1400);
        QVERIFY(page.findChild<FinStatGrid *>(u"budgetStats"_s));
        QVERIFY(page.findChild<MoneyBudgetChart *>(u"budgetChart"_s));
        QWidget *categories = page.findChild<QWidget *>(u"budgetCategories"_s);
        QVERIFY(categories);
        QVERIFY(shows(categories, u"Fuel"_s));
        QVERIFY(shows(categories, u"2 receipts"_s));
        // The numbers belong together: with 1,200.00 planned and 889.50 left, 310.50 is spent.
        // That is 25.875 %, which the bar and its tooltip give as 26.
        QVERIFY(shows(categories, u"889.50"_s));
        auto *bar = categories->findChild<QProgressBar *>();
        QCOMPARE(bar->value(), 26);
        QCOMPARE(bar->toolTip(), u"26 %"_s);
        QWidget *lines = page.findChild<QWidget *>(u"budgetLines"_s);
        QVERIFY(shows(lines, u"Diesel for the van"_s));
        QVERIFY(shows(lines, u"Fuel"_s));
        QVERIFY(shows(lines, u"1,200.00 EUR"_s));
        QVERIFY(page.findChild<QPushButton *>(u"addLine"_s));
        QVERIFY(page.findChild<QPushButton *>(u"copyBudget"_s)); // the budget lists earlier tours
    }

    void usageBarTones_data()
    {
        // "pct" is pasted into the JSON as it stands, so "null" becomes a JSON null and not a
        // string. The bar stops at 100 while the tooltip keeps the real share, and danger starts
        // above 100, not at it.
        QTest::addColumn<QString>("pct");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("danger");
        QTest::newRow("100") << u"100"_s << 100 << u"100 %"_s << false;
        QTest::newRow("101") << u"101"_s << 100 << u"101 %"_s << true;
        QTest::newRow("250") << u"250"_s << 100 << u"250 %"_s << true;
        QTest::newRow("absent") << u"null"_s << 0 << u"0 %"_s << false;
    }

    void usageBarTones()
    {
        QFETCH(QString, pct);
        QFETCH(int, value);
        QFETCH(QString, tip);
        QFETCH(bool, danger);
        // The difference is −5 in every row, yet only 101 and 250 expect the danger colour: the
        // tone follows the percentage, not the difference.
        const QByteArray json = QStringLiteral(R"({"base":"EUR","planned":1,"cats":[{"key":"fuel","label":"Fuel","planned":100,"actual":1,"diff":-5,"pct":%1}],
            "lines":[],"crew":[],"receipts":[],"categories":[],"rights":{"edit":true}})").arg(pct).toUtf8();
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{200, json});
        test::await(MoneyModel::shared().load(*m_store));
        MoneyBudgetPage page(*m_store);
        auto *bar = page.findChild<QWidget *>(u"budgetCategories"_s)->findChild<QProgressBar *>();
        QCOMPARE(bar->value(), value);
        QCOMPARE(bar->toolTip(), tip);
        QCOMPARE(bar->palette().color(QPalette::Highlight), danger ? QColor(RB::danger()) : QColor(RB::accent()));
    }

    void notes()
    {
        // One budget brings up all the notes: two receipts without a rate, fees in two foreign
        // currencies and no right to edit. The last also takes away the button for adding lines.
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{200, R"({"base":"EUR","actual":10,
            "other_currencies":["USD","GBP"],"missing_rate":2,"cats":[],"lines":[],"crew":[],
            "receipts":[{"id":"r1","amount":10}],"categories":[],"rights":{"edit":false}})"});
        test::await(MoneyModel::shared().load(*m_store));
        MoneyBudgetPage page(*m_store);
        const QStringList all = MoneyTest::texts(&page);
        QVERIFY(all.contains(u"2 receipts in another currency have no exchange rate yet and are not counted."_s));
        QVERIFY(all.contains(u"Show fees in USD, GBP are not included – the budget counts in EUR."_s));
        QVERIFY(all.contains(u"You can see the numbers but not change them."_s));
        QVERIFY(all.contains(u"No budget lines yet."_s)); // not empty: it has a receipt
        // The categories are empty, so this text stands there despite the actual amount of 10.
        QVERIFY(all.contains(u"Nothing planned or spent yet."_s));
        QVERIFY(!page.findChild<QPushButton *>(u"addLine"_s));
    }

    void emptyBudgetStartsFromTypicalLines()
    {
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{200, R"({"base":"EUR","cats":[],"lines":[],"crew":[],
            "receipts":[],"categories":[],"rights":{"edit":true},"sources":[]})", "application/json", 0, false, 1});
        test::await(MoneyModel::shared().load(*m_store));
        QVERIFY(MoneyModel::shared().budget()->isEmpty());
        MoneyBudgetPage page(*m_store);
        QVERIFY(page.findChild<QWidget *>(u"budgetEmpty"_s));
        QVERIFY(page.findChild<QPushButton *>(u"addSingleLine"_s));
        QVERIFY(!page.findChild<QPushButton *>(u"copyBudget"_s)); // no earlier tour
        test::await(page.addTemplate());
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/budget/template"_s);
        QCOMPARE(posts.size(), 1);
        // The template is asked for without a body.
        QVERIFY(posts.first().body.isEmpty());
        QVERIFY(!posts.first().headers.contains(u"content-type"_s));
        // The page takes up the reloaded budget through the event loop, so its labels are polled
        // and not read straight after the await.
        QTRY_VERIFY(shows(&page, u"Nightliner incl. driver"_s));
        QVERIFY(!page.error());
    }

    void deletingALineAsksFirst()
    {
        MoneyBudgetPage page(*m_store);
        page.show();
        // A copy, so that it stays valid for all three rounds and after the model has replaced its
        // lines.
        const MoneyLine line = MoneyModel::shared().budget()->lines.first();
        page.confirmRemove(line);
        QTRY_COMPARE(MoneyTest::question(), u"Delete this budget line?"_s);
        // Return lands on Cancel.
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
        QTRY_VERIFY(!MoneyTest::asking());
        // There is no event to wait for when nothing should be sent. The pause gives an unwanted
        // DELETE time to reach the server before the log is read.
        QTest::qWait(50);
        QVERIFY(m_server.requests(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s).isEmpty());
        page.confirmRemove(line);
        QTRY_VERIFY(MoneyTest::asking());
        // answer(false) clicks the button with the reject role; answer(true) further down clicks
        // the first button that has another role.
        QVERIFY(MoneyTest::answer(false));
        QTest::qWait(50);
        QVERIFY(m_server.requests(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s).isEmpty());
        page.confirmRemove(line);
        QTRY_VERIFY(MoneyTest::asking());
        QVERIFY(MoneyTest::answer(true));
        // The log still covers the two cancelled rounds, so a count of 1 also shows that neither
        // of them sent anything late. The model loses the line first and the page follows, hence
        // the separate waits.
        QTRY_COMPARE(m_server.requests(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s).size(), 1);
        QTRY_VERIFY(MoneyModel::shared().budget()->lines.isEmpty());
        QTRY_VERIFY(!shows(&page, u"Diesel for the van"_s));
    }

    // A failed write shows on the page and stays through the reload that follows it.
    void failedDeleteKeepsItsMessage()
    {
        // No limit on the number of uses, so the DELETE is refused however often it is sent. The
        // message in the body is the text the page has to show.
        m_server.setReply(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s,
                          standin::Reply{422, R"({"message":"The line has receipts."})"});
        MoneyBudgetPage page(*m_store);
        // remove() is called directly and skips the question that confirmRemove() asks, so the
        // await covers just the write and what follows it.
        test::await(page.remove(MoneyModel::shared().budget()->lines.first()));
        QCOMPARE(page.error(), std::optional<QString>(u"The line has receipts."_s));
        auto *line = page.findChild<RBInlineMessage *>(u"budgetError"_s);
        QVERIFY(line);
        QCOMPARE(line->textLabel()->text(), u"The line has receipts."_s);
        QVERIFY(shows(&page, u"Diesel for the van"_s));
    }

    // --- Sheets --------------------------------------------------------------------------

    void newLineBody()
    {
        // Without a line the editor creates one: no delete button, and Save is off until there is
        // a name. It lives on the heap because it goes away by itself after a successful save; the
        // QPointer turns null at that moment.
        auto *editor = new MoneyLineEditor(*m_store, std::nullopt);
        QPointer<MoneyLineEditor> alive = editor;
        editor->open();
        QCOMPARE(editor->frame()->titleLabel()->text(), u"New budget line"_s);
        QVERIFY(!editor->frame()->deleteButton()->isVisible());
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QCOMPARE(editor->category()->currentData().toString(), u"other"_s);
        QCOMPARE(editor->category()->count(), 5);
        editor->name()->setText(u"  "_s);
        QVERIFY(editor->frame()->saveButton()->isEnabled()); // blanks count
        editor->name()->setText(u"Ferry"_s);
        editor->planned()->setText(u"1.234,56"_s); // the German form, read as the service reads amounts
        // Amounts are sent as text with a decimal point, whatever form was typed, and an empty
        // note is sent as "" rather than left out.
        QCOMPARE(editor->body(), (QJsonObject{{u"label"_s, u"Ferry"_s}, {u"category"_s, u"other"_s}, {u"planned"_s, u"1234.56"_s},
                                              {u"note"_s, u""_s}}));
        editor->planned()->setText(u"320"_s);
        editor->frame()->saveButton()->click();
        // The model is read right after this without waiting, so the budget has to be reloaded by
        // the time the sheet is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/budget/lines"_s).size(), 1);
        QCOMPARE(MoneyModel::shared().budget()->lines.last().label, u"Ferry"_s);
        QCOMPARE(MoneyModel::shared().budget()->lines.last().planned, std::optional(320.0));
    }

    // A sheet closed while its save runs: the save still goes through and its answer reaches the
    // model, which reads the budget again for the page.
    void closedSheetsSaveReachesThePage()
    {
        // The answer is held back for 400 ms, which leaves time to close the sheet while the save
        // is still under way.
        m_server.setReply(u"POST"_s, kMoney + u"/budget/lines"_s, standin::Reply{200, R"({"id":"l-new"})", "application/json", 400});
        auto *editor = new MoneyLineEditor(*m_store, std::nullopt);
        // Makes Cancel destroy the editor and not just hide it, so the answer arrives when the
        // sheet no longer exists.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<MoneyLineEditor> alive = editor;
        editor->open();
        editor->name()->setText(u"Ferry"_s);
        m_server.clearRequests();
        editor->frame()->saveButton()->click();
        // Cancel must come after the request has reached the server; earlier, the test would not
        // show what happens to a running save.
        QTRY_COMPARE(m_server.requests(u"POST"_s, kMoney + u"/budget/lines"_s).size(), 1);
        editor->frame()->cancelButton()->click();
        QTRY_VERIFY(!alive);
        // No budget has been read yet, because the POST is still unanswered. The GET awaited next
        // can therefore only come from the answer, not from closing the sheet. This relies on the
        // delay being longer than the closing takes.
        QVERIFY(m_server.requests(u"GET"_s, kMoney + u"/budget"_s).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!m_server.requests(u"GET"_s, kMoney + u"/budget"_s).isEmpty(), 10000);
    }

    void existingLineSavesAndDeletes()
    {
        MoneyLine line = MoneyModel::shared().budget()->lines.first();
        line.planned = 0.00001; // the field shows what is stored, not a rounded figure
        {
            // Never opened, only read: the block destroys it before the second editor for the same
            // line is made.
            MoneyLineEditor editor(*m_store, line);
            QCOMPARE(editor.frame()->titleLabel()->text(), u"Budget line"_s);
            QCOMPARE(editor.planned()->text(), u"0.00001"_s);
            QCOMPARE(editor.category()->currentData().toString(), u"fuel"_s);
        }
        line.planned = 1200;
        auto *editor = new MoneyLineEditor(*m_store, line);
        QPointer<MoneyLineEditor> alive = editor;
        editor->open();
        editor->note()->setText(u"two tanks"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const auto puts = m_server.requests(u"PUT"_s, kMoney + u"/budget/lines/l1"_s);
        QCOMPARE(puts.size(), 1);
        // Only the note was changed, but the PUT carries the planned amount as well, written as
        // "1200" without decimals.
        QCOMPARE(puts.first().json().value(u"planned"_s).toString(), u"1200"_s);
        QCOMPARE(MoneyModel::shared().budget()->lines.first().note, std::optional<QString>(u"two tanks"_s));

        // Starts from the line as the model holds it after the save, so the second editor knows
        // the new note. The QPointer has to be pointed at the new editor too, or the wait below
        // would pass at once.
        editor = new MoneyLineEditor(*m_store, MoneyModel::shared().budget()->lines.first());
        alive = editor;
        editor->open();
        editor->frame()->deleteButton()->click();
        QTRY_VERIFY(MoneyTest::asking()); // deleting asks first
        QVERIFY(m_server.requests(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s).isEmpty());
        QVERIFY(MoneyTest::answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const auto deletes = m_server.requests(u"DELETE"_s, kMoney + u"/budget/lines/l1"_s);
        QCOMPARE(deletes.size(), 1);
        QVERIFY(deletes.first().body.isEmpty());
    }

    void refusedLineKeepsTheSheet()
    {
        auto *editor = new MoneyLineEditor(*m_store, std::nullopt);
        editor->open();
        editor->name()->setText(u"Ferry"_s);
        // Typed key by key, as a user would, so the field's own input handling runs.
        QTest::keyClicks(editor->planned(), u"lots"_s);
        // Refused in the field: marked, Save stays off, nothing is sent and the text stays.
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QCOMPARE(editor->planned()->toolTip(), u"Not an amount"_s);
        // click() on a disabled button does nothing, so the log can be checked at once, without a
        // pause.
        editor->frame()->saveButton()->click();
        QVERIFY(m_server.requests(u"POST"_s, kMoney + u"/budget/lines"_s).isEmpty());
        QCOMPARE(editor->planned()->text(), u"lots"_s);
        // What the field reads is sent; a refusal of the service still shows on the sheet.
        m_server.setReply(u"POST"_s, kMoney + u"/budget/lines"_s,
                          standin::Reply{422, R"({"message":"Enter the planned amount as a number."})"});
        // Selected first so that typing replaces the old text; otherwise the field would hold
        // "lots9999999".
        editor->planned()->selectAll();
        QTest::keyClicks(editor->planned(), u"9999999"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(editor->frame()->error().has_value(), 10000);
        QCOMPARE(*editor->frame()->error(), u"Enter the planned amount as a number."_s);
        QCOMPARE(editor->planned()->text(), u"9999999"_s);
        // A refused sheet stays open and does not delete itself, so the test has to do it while
        // the store still exists.
        delete editor;
    }

    void payEditor()
    {
        // A member with nothing but an ID: the title falls back to "Fees", and the seven values
        // are sent as empty strings, not left out.
        MoneyCrewPay bare;
        bare.memberId = u"m/x"_s;
        {
            MoneyPayEditor editor(*m_store, bare);
            QCOMPARE(editor.frame()->titleLabel()->text(), u"Fees"_s);
            QVERIFY(!editor.from()->toggle()->isChecked());
            const QJsonObject body = editor.body();
            QCOMPARE(body.size(), 7);
            for (const QString &key : body.keys())
                QCOMPARE(body.value(key), QJsonValue(u""_s));
            QCOMPARE(editor.field(u"travel_rate"_s)->placeholderText(), u"= day off"_s);
            // Switching the date on fills in a day by itself; until then the body has "" for it.
            editor.from()->toggle()->setChecked(true);
            QCOMPARE(editor.body().value(u"first_day"_s).toString(), u"2025-03-01"_s); // the tour's first day
        }
        const MoneyCrewPay tina = MoneyModel::shared().budget()->crew.first();
        auto *editor = new MoneyPayEditor(*m_store, tina);
        QPointer<MoneyPayEditor> alive = editor;
        editor->open();
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Tina Manager"_s);
        QCOMPARE(editor->field(u"show_rate"_s)->text(), u"300"_s);
        QCOMPARE(editor->field(u"per_diem"_s)->text(), u"35"_s);
        editor->field(u"show_rate"_s)->setText(u"350"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/budget/pay/m-tina"_s);
        QCOMPARE(posts.size(), 1);
        // The whole form is sent, not just the changed show rate; the unset dates and the note go
        // as "".
        QCOMPARE(posts.first().json(), (QJsonObject{{u"show_rate"_s, u"350"_s}, {u"off_rate"_s, u"300"_s}, {u"travel_rate"_s, u"300"_s},
                                                    {u"per_diem"_s, u"35"_s}, {u"first_day"_s, u""_s}, {u"last_day"_s, u""_s},
                                                    {u"note"_s, u""_s}}));
        // 3 show days at 350 plus 2 off days and 2 travel days at 300 give 1,050 + 600 + 600 =
        // 2,250. Before the change it was 7 × 300 = 2,100, the fees crewPage() expects.
        QCOMPARE(MoneyModel::shared().budget()->crew.first().sum->fees, std::optional(2250.0));
    }

    void copySheet()
    {
        MoneySource source;
        source.id = u"x"_s;
        source.artist = u"Band"_s;
        source.name = u"Spring 2025"_s;
        source.startDate = u"2025-03-01"_s;
        source.nLines = 12;
        source.nPay = 4;
        // The two numbers at the end are the budget lines and the fee rates. Absent parts drop out
        // along with their dashes, while the counts stay as 0 / 0, and a date that cannot be read
        // is shown as it came.
        QCOMPARE(MoneyCopyBudgetSheet::label(source), u"Band – Spring 2025 – "_s + DayFormat::shortText(u"2025-03-01"_s) + u" · 12 / 4"_s);
        QCOMPARE(MoneyCopyBudgetSheet::label(MoneySource{}), u" · 0 / 0"_s);
        source.startDate = u"someday"_s;
        QVERIFY(MoneyCopyBudgetSheet::label(source).contains(u"someday"_s));

        auto *sheet = new MoneyCopyBudgetSheet(*m_store);
        QPointer<MoneyCopyBudgetSheet> alive = sheet;
        sheet->open();
        QCOMPARE(sheet->source()->count(), 2);
        QCOMPARE(sheet->source()->currentData().toString(), u"t-autumn"_s); // the first is chosen
        QVERIFY(sheet->amounts()->isChecked());
        sheet->amounts()->setChecked(false);
        QCOMPARE(sheet->body(), (QJsonObject{{u"source"_s, u"t-autumn"_s}, {u"amounts"_s, false}}));
        sheet->amounts()->setChecked(true);
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        // The message is on the store because the sheet that caused it is already gone.
        QCOMPARE(m_store->banner(), std::optional<QString>(u"Copied: 2 budget lines, 1 fee rates."_s));
        QCOMPARE(MoneyModel::shared().budget()->lines.size(), 3); // the diesel line was there already
    }

    void copyFailureAndUnreadableAnswer()
    {
        // Refuses one request only. The sheet must stay open with the message, so that Save can be
        // pressed again.
        m_server.setReply(u"POST"_s, kMoney + u"/budget/copy"_s, standin::Reply{409, R"({"message":"Busy copying."})", "application/json", 0, false, 1});
        auto *sheet = new MoneyCopyBudgetSheet(*m_store);
        QPointer<MoneyCopyBudgetSheet> alive = sheet;
        sheet->open();
        sheet->frame()->saveButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(sheet->frame()->error(), std::optional<QString>(u"Busy copying."_s), 10000);
        // This answer succeeds but gives only the number of lines, so the "Copied" message cannot
        // be put together.
        m_server.setReply(u"POST"_s, kMoney + u"/budget/copy"_s, standin::Reply{200, R"({"lines":2})"});
        // Cleared so that a banner found at the end could only come from the second attempt.
        m_store->setBanner(std::nullopt);
        sheet->frame()->saveButton()->click(); // the same request again
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/budget/copy"_s).size(), 2);
        QVERIFY(!m_store->banner()); // no counts, no message, but done
    }

    void crewPage()
    {
        MoneyCrewPay crew;
        crew.memberId = u"m"_s;
        // Absent day counts read as 0 and an absent role is left out, whereas absent sums give no
        // line at all.
        QCOMPARE(MoneyCrewPage::daysLine(crew), u"0 show, 0 off, 0 travel days"_s);
        QVERIFY(!MoneyCrewPage::sumsLine(crew));
        const MoneyCrewPay tina = MoneyModel::shared().budget()->crew.first();
        QCOMPARE(MoneyCrewPage::daysLine(tina), u"Tour manager · 3 show, 2 off, 2 travel days"_s);
        // Fees are 7 days at 300 and per diems 7 × 35 = 245; together they make the 2,345.00 the
        // page shows for this member.
        QCOMPARE(MoneyCrewPage::sumsLine(tina), std::optional<QString>(u"Fees 2,100.00 + Per diems 245.00"_s));

        MoneyCrewPage page(*m_store);
        QVERIFY(shows(&page, u"Tina Manager"_s));
        QVERIFY(shows(&page, u"2,345.00 EUR"_s));
        QVERIFY(shows(&page, u"6,400.00 EUR"_s)); // the total line
        // The row is found by member ID, so the button belongs to this member even when others are
        // listed.
        auto *edit = page.findChild<QWidget *>(u"crew:m-tina"_s)->findChild<QAbstractButton *>(u"editPay"_s);
        QVERIFY(edit);
        edit->click();
        // The button does not open an editor itself. It sets the sheet on the shared model, which
        // is why no window has to be closed here.
        QCOMPARE(MoneyModel::shared().sheet()->kind(), MoneySheet::pay);
        // The model is shared and outlives this page, so the request for a sheet is taken back.
        MoneyModel::shared().setSheet(std::nullopt);
    }

private:
    // Declared before the store, so it is destroyed after it: members go in reverse order.
    standin::Server m_server;
    // Made anew by init() for each test that needs a session, and null in the others.
    std::unique_ptr<AppStore> m_store;
};

// Creates the QApplication the widgets need and runs the private slots as tests. The .moc include
// below is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MoneyBudgetTest)
#include "tst_money_budget.moc"
