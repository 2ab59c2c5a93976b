// The budget and invoices end to end against the stand-in, through the money section as the
// shell shows it: a budget started from typical lines, lines added and changed, an earlier
// tour's budget copied, a crew fee set, a receipt from a dropped file, and an invoice made
// from a show, edited, issued and downloaded; then screenshots of the budget, the receipts,
// an invoice and the invoice editor in both colour modes and languages.

#include "core/AppStore.h"
#include "support/Reach.h"
#include "core/Settings.h"
#include "days/DayEditTexts.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBEmptyState.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyBudgetChart.h"
#include "money/views/MoneyBudgetPage.h"
#include "money/views/MoneyCopyBudgetSheet.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyInvoiceEditor.h"
#include "money/views/MoneyInvoicePage.h"
#include "money/views/MoneyLineEditor.h"
#include "money/views/MoneyNewInvoiceSheet.h"
#include "money/views/MoneyPayEditor.h"
#include "money/views/MoneyReceiptEditor.h"
#include "money/views/MoneyReceiptsPage.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The requests checked and the one reply set below all hang off this prefix. It names t-spring,
// the tour that openTour() selects, so a request sent for another tour would not be found here.
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

} // namespace

// Both tests share one server and the MoneyModel singleton, so what the first leaves behind
// reaches the second unless it is reset. Inside the flow each step builds on the state of the step
// before, so steps cannot be moved around freely.
class MoneyBudgetFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MoneyTest::prepare();
        // A failed check in initTestCase() makes Qt Test skip every test function, so no test runs
        // without a server.
        QVERIFY(m_server.start());
    }

    void budgetAndInvoicesEndToEnd()
    {
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, m_server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        // The tour starts without a budget.
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s,
                          standin::Reply{200, R"({"base":"EUR","cats":[],"lines":[],"crew":[],"receipts":[],
                              "categories":[{"key":"fuel","label":"Fuel"}],"rights":{"edit":true},"sources":[{"id":"t-autumn"}]})",
                                         "application/json", 0, false, 1});
        // The selection is left as pending before the section is built; the detail must then open
        // on the budget without any further call.
        MoneyModel::shared().setPendingSelection(u"budget"_s);
        // Declared after the store, so it is destroyed first and its widgets go before the store
        // they were built on.
        MoneyTest::Section section = MoneyTest::section(store);
        QWidget *window = section.window.get();
        MoneyDetailView *detail = section.detail;
        QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"budget"_s, 10000);
        // The page's name does not prove that the budget has arrived, so the empty state is waited
        // for as well; the next step dereferences it.
        QTRY_VERIFY_WITH_TIMEOUT(detail->current()->findChild<RBEmptyState *>(u"budgetEmpty"_s), 10000);

        // Create the budget from typical lines.
        detail->current()->findChild<RBEmptyState *>(u"budgetEmpty"_s)->actionButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyTest::texts(detail->current()).contains(u"Nightliner incl. driver"_s), 10000);
        // Exactly one request: a click that sent the template twice would give 2 here.
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/budget/template"_s).size(), 1);

        // Add a line, then change it.
        detail->current()->findChild<QPushButton *>(u"addLine"_s)->click();
        auto *line = MoneyTest::openSheet<MoneyLineEditor>(window);
        QVERIFY(line);
        line->name()->setText(u"Merch float"_s);
        line->planned()->setText(u"500"_s);
        line->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyTest::texts(detail->current()).contains(u"Merch float"_s), 10000);
        // A copy of the line as the model holds it. The page already shows the label, so the
        // budget has been updated when the loop looks for it.
        MoneyLine added;
        for (const MoneyLine &l : MoneyModel::shared().budget()->lines) {
            if (l.label == u"Merch float"_s)
                added = l;
        }
        // The sheet is opened through the model, and the pointer is fetched again because the
        // first editor belonged to the saved sheet.
        MoneyModel::shared().setSheet(MoneySheet::forLine(added));
        line = MoneyTest::openSheet<MoneyLineEditor>(window);
        QVERIFY(line);
        line->planned()->setText(u"650"_s);
        line->frame()->saveButton()->click();
        // The typed 650 has to come back formatted with two decimals and the currency, which tells
        // the changed line from the 500 entered before.
        QTRY_VERIFY_WITH_TIMEOUT(MoneyTest::texts(detail->current()).contains(u"650.00 EUR"_s), 10000);

        // Copy the budget of an earlier tour.
        MoneyModel::shared().setSheet(MoneySheet::forCopyBudget());
        auto *copy = MoneyTest::openSheet<MoneyCopyBudgetSheet>(window);
        QVERIFY(copy);
        // No source is picked before saving, so the sheet has to start with one already chosen.
        copy->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(store.banner() && store.banner()->startsWith(u"Copied: "_s), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(MoneyTest::texts(detail->current()).contains(u"Backline rental"_s), 10000);
        QVERIFY(detail->current()->findChild<MoneyBudgetChart *>(u"budgetChart"_s));

        // A crew fee.
        MoneyModel::shared().setSelection(u"crew"_s);
        // The page changes some time after the selection. Looking for the button before that would
        // search the budget page.
        QTRY_COMPARE(detail->page(), u"crew"_s);
        detail->current()->findChild<QAbstractButton *>(u"editPay"_s)->click();
        auto *pay = MoneyTest::openSheet<MoneyPayEditor>(window);
        QVERIFY(pay);
        pay->field(u"per_diem"_s)->setText(u"40"_s);
        pay->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!MoneyModel::shared().sheet(), 10000);
        // The sheet is gone by now, so the request has been made. The path shows whose fee was
        // edited, and the amount travels as text, not as a JSON number.
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/budget/pay/m-tina"_s).first().json().value(u"per_diem"_s).toString(),
                 u"40"_s);

        // A receipt from a dropped file.
        MoneyModel::shared().setSelection(u"receipts"_s);
        QTRY_COMPARE(detail->page(), u"receipts"_s);
        // The directory deletes itself at the end of the function, so the photo stays on disk
        // while the upload runs.
        QTemporaryDir dir;
        QFile photo(dir.filePath(u"diesel.jpg"_s));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("jpeg bytes");
        // Closing flushes the bytes to disk before the page is handed the path.
        photo.close();
        qobject_cast<MoneyReceiptsPage *>(detail->current())->dropFile(photo.fileName());
        auto *receipt = MoneyTest::openSheet<MoneyReceiptEditor>(window);
        QVERIFY(receipt);
        QCOMPARE(receipt->file()->name, u"diesel.jpg"_s);
        receipt->field(u"amount"_s)->setText(u"88,20"_s);
        receipt->field(u"vendor"_s)->setText(u"Esso"_s);
        // The bar follows the bytes of the file as they go out.
        int sentPerMille = 0;
        // Connected before the click so that no early step is missed. The highest value is kept in
        // a local, which can still be read when the sheet and its bar are gone.
        connect(receipt->uploadBar(), &QProgressBar::valueChanged, this, [&](int value) { sentPerMille = std::max(sentPerMille, value); });
        receipt->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyTest::texts(detail->current()).contains(u"Esso"_s), 10000);
        // The bar counts in thousandths, so 1000 means the whole file went out.
        QCOMPARE(sentPerMille, 1000);
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/receipts"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json().value(u"file"_s).toObject().value(u"name"_s).toString(), u"diesel.jpg"_s);

        // An invoice from a show: made, edited, issued, downloaded.
        MoneyModel::shared().setSheet(MoneySheet::forNewInvoice());
        auto *create = MoneyTest::openSheet<MoneyNewInvoiceSheet>(window);
        QVERIFY(create);
        // Gives the sheet's layout time to settle before the positions are judged.
        QTest::qWait(50);
        QVERIFY(create->findChild<QScrollArea *>());
        // Comparing the joined list with an empty string makes a failure print what could not be
        // reached.
        QCOMPARE(test::outOfReach(create->findChild<QScrollArea *>()).join(u", "_s), QString());
        create->frame()->saveButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"invoice"_s, 10000);
        detail->current()->findChild<QPushButton *>(u"editDraft"_s)->click();
        auto *editor = MoneyTest::openSheet<MoneyInvoiceEditor>(window);
        QVERIFY(editor);
        // Point for thousands, comma for decimals: the net below must become 8000.0, not 8.
        editor->drafts().first().price->setText(u"8.000,00"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!MoneyModel::shared().sheet(), 10000);
        QTRY_COMPARE(MoneyModel::shared().invoice()->net, std::optional(8000.0));
        auto *page = qobject_cast<MoneyInvoicePage *>(detail->current());
        // The page is looked up again on each try, as the widget may be replaced when the answer
        // lands. It must hold the new net itself before it is asked to issue.
        QTRY_VERIFY((page = qobject_cast<MoneyInvoicePage *>(detail->current())) && page->invoice().net == std::optional(8000.0));
        // This returns while the question is still open, so the test waits for it and then answers
        // yes.
        page->confirm(u"issue"_s);
        QTRY_VERIFY(MoneyTest::asking());
        QVERIFY(MoneyTest::answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoice()->status == u"issued"_s, 10000);
        // A copy, so the invoice stays the same while the download runs the event loop.
        const MoneyInvoice issued = *MoneyModel::shared().invoice();
        const std::optional<QString> saved = test::await(MoneyModel::shared().download(store, *issued.pdf, MoneyInvoicePage::pdfName(issued)));
        QVERIFY(saved);
        QFile pdf(*saved);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // PDF files begin with these four characters, so an error text saved under the same name
        // would fail here.
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }

    void screenshots()
    {
        // The flow above changed the money on this same server.
        m_server.reset();
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, m_server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            for (const bool german : {false, true}) {
                AppLook::shared().setAppearance(mode);
                Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
                const QString suffix = u"-"_s + mode + (german ? u"-de"_s : u"-en"_s);
                // The model outlives each round, so it is emptied before the next section is built
                // in another mode or language.
                MoneyModel::shared().reset();
                MoneyModel::shared().setPendingSelection(u"budget"_s);
                MoneyTest::Section section = MoneyTest::section(store);
                MoneyDetailView *detail = section.detail;
                QTRY_VERIFY_WITH_TIMEOUT(detail->page() == u"budget"_s && MoneyModel::shared().budget(), 10000);
                QTRY_VERIFY(detail->current()->findChild<MoneyBudgetChart *>(u"budgetChart"_s));
                QVERIFY(MoneyTest::shot(section.window.get(), u"budget"_s + suffix));
                MoneyModel::shared().setSelection(u"receipts"_s);
                QTRY_COMPARE(detail->page(), u"receipts"_s);
                QVERIFY(MoneyTest::shot(section.window.get(), u"receipts"_s + suffix));
                // The id holds a slash and a space, so it also covers an id that cannot stand
                // unescaped in a path.
                MoneyModel::shared().setSelection(u"inv:i/9 x"_s);
                QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"invoice"_s, 10000);
                QVERIFY(MoneyTest::shot(section.window.get(), u"invoice"_s + suffix));
                // A local copy turned into a draft to fill the editor; nothing is saved, so the
                // server keeps its invoice.
                MoneyInvoice draft = *MoneyModel::shared().invoice();
                draft.status = u"draft"_s;
                draft.suggestion = MoneyVatSuggestion{u"domestic"_s, 19, std::nullopt, std::nullopt};
                draft.issuer = MoneyIssuer{u"DE"_s, true, {}, {}, {}, {}};
                draft.modes = QList<MoneyKeyLabel>{{u"domestic"_s, u"VAT charged"_s}, {u"export"_s, u"Export (outside the EU)"_s}};
                MoneyModel::shared().setSheet(MoneySheet::forInvoice(draft));
                auto *editor = MoneyTest::openSheet<MoneyInvoiceEditor>(section.window.get());
                QVERIFY(editor);
                QVERIFY(MoneyTest::shot(editor, u"invoice-editor"_s + suffix));
                // Closes the editor before the round ends and its window is destroyed.
                MoneyModel::shared().setSheet(std::nullopt);
            }
        }
        // Language and appearance live in shared objects that outlast this test.
        Settings::setValue(u"language"_s, u"en"_s);
        AppLook::shared().setAppearance(u"light"_s);
    }

private:
    standin::Server m_server;
};

QTEST_MAIN(MoneyBudgetFlowTest)
#include "tst_money_budget_flow.moc"
