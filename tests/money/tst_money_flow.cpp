// A tour manager's evening in the money section, against the stand-in: open Money, open a
// show, enter its deal, add two ticket counts, import a ticket report, settle the show and
// reopen the settlement.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyCountEditor.h"
#include "money/views/MoneyDealEditor.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"
#include "money/views/MoneySettlementEditor.h"
#include "money/views/MoneyShowPage.h"
#include "money/views/MoneyTicketImportSheet.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

// Drives one store through a whole evening against a server that runs inside the test, so each
// step starts from what the one before it left behind. An editor is opened by a button on the show
// page or by setting a sheet on the shared MoneyModel; the test then fills it, saves, and waits
// for the detail view to drop it. Waits run the event loop, which lets replies arrive before the
// next step reads the page.
class MoneyFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at its test locations before anything below asks it for a path.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // The empty hook takes the URL and does nothing with it.
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }

    void anEveningOfMoney()
    {
        standin::Server server;
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        MoneyTest::Section section = MoneyTest::section(store);
        MoneyListView *list = section.list;
        MoneyDetailView *detail = section.detail;
        QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"overview"_s, 10000);

        // Open the show without a deal from the list.
        const QString key = u"show:2025-03-04|a 2/b"_s;
        QListWidgetItem *row = nullptr;
        // No match leaves row null, and the check below stops the test before a null item is sent
        // with the signal.
        for (int i = 0; i < list->list()->count(); ++i) {
            if (list->list()->item(i)->data(Qt::UserRole).toString() == key)
                row = list->list()->item(i);
        }
        QVERIFY(row);
        // Emitting the signal by hand runs the connected slots without a real mouse event.
        emit list->list()->itemClicked(row);
        // Asks the detail view again at every call instead of keeping a pointer, and gives null
        // while something other than a show page is current.
        const auto page = [&] { return qobject_cast<MoneyShowPage *>(detail->current()); };
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->show().showKey() == key, 10000);

        // Enter the deal.
        page()->findChild<QPushButton *>(u"enterDeal"_s)->click();
        QTRY_VERIFY(qobject_cast<MoneyDealEditor *>(detail->sheet()));
        auto *deal = qobject_cast<MoneyDealEditor *>(detail->sheet());
        deal->field(u"guarantee"_s)->setText(u"1500"_s);
        deal->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!detail->sheet(), 10000);
        // The sheet closing and the deal showing up on the page are waited for separately, as one
        // need not imply the other.
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->show().deal, 10000);
        QCOMPARE(page()->show().deal->guarantee, std::optional(1500.0));
        // The model must have let go of the sheet too, not just the view.
        QVERIFY(!MoneyModel::shared().sheet());

        // Two ticket counts.
        for (const QString &sold : {u"100"_s, u"150"_s}) {
            page()->findChild<QPushButton *>(u"addCount"_s)->click();
            QTRY_VERIFY(qobject_cast<MoneyCountEditor *>(detail->sheet()));
            auto *count = qobject_cast<MoneyCountEditor *>(detail->sheet());
            count->sold()->setText(sold);
            count->frame()->saveButton()->click();
            // Without this wait the second pass could find the first editor still open and type
            // 150 into it.
            QTRY_VERIFY_WITH_TIMEOUT(!detail->sheet(), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page()->show().counts.size(), 2, 10000);
        QVERIFY(page()->findChild<QWidget *>(u"ticketChart"_s));

        // A ticket report.
        MoneyModel::shared().setSheet(MoneySheet::forTickets());
        // The sheet was set on the model, not by a button, so this proves that the detail view
        // follows the model.
        QTRY_VERIFY(qobject_cast<MoneyTicketImportSheet *>(detail->sheet()));
        auto *tickets = qobject_cast<MoneyTicketImportSheet *>(detail->sheet());
        tickets->textField()->setPlainText(u"Hamburg 300"_s);
        // The first click on save only gets the text read; the second one, after a line is
        // unticked, adds the counts.
        tickets->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(tickets->isRead(), 10000);
        tickets->useBox(0)->setChecked(false); // only the Hamburg line
        tickets->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!detail->sheet(), 10000);
        QCOMPARE(store.banner(), std::optional(u"1 ticket count added."_s));
        // Two typed counts plus one imported make 3. A page that is briefly null counts as 0, so
        // the wait goes on.
        QTRY_COMPARE_WITH_TIMEOUT(page() ? page()->show().counts.size() : 0, 3, 10000);

        // Settle the show, then reopen the settlement.
        page()->findChild<QPushButton *>(u"editSettlement"_s)->click();
        QTRY_VERIFY(qobject_cast<MoneySettlementEditor *>(detail->sheet()));
        auto *settlement = qobject_cast<MoneySettlementEditor *>(detail->sheet());
        QCOMPARE(settlement->field(u"sold"_s)->text(), u"300"_s); // from the latest count
        settlement->settled()->setChecked(true);
        settlement->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!detail->sheet(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->findChild<QPushButton *>(u"reopenSettlement"_s), 10000);
        page()->findChild<QPushButton *>(u"reopenSettlement"_s)->click();
        QMessageBox *box = nullptr;
        // Clicking reopen has to return while the box is still open, or this line would not be
        // reached. The search starts at the window, so the box need not be a child of the page.
        QTRY_VERIFY((box = page()->window()->findChild<QMessageBox *>()) != nullptr && box->isVisible());
        // Picks the confirming button by its role, which keeps the test independent of the button
        // texts.
        for (QAbstractButton *b : box->buttons()) {
            if (box->buttonRole(b) != QMessageBox::RejectRole)
                b->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(page() && page()->findChild<QPushButton *>(u"editSettlement"_s), 10000);
        // A missing flag becomes true and fails here, so reopening has to store an explicit false
        // and keep the settlement itself.
        QVERIFY(!MoneyModel::shared().show()->settlement->settled.value_or(true));
    }
};

QTEST_MAIN(MoneyFlowTest)
#include "tst_money_flow.moc"
