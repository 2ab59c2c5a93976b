// The operators' books: the texts of a booking row, the figures, and every write of the page
// and its editors, as the service receives them.

#include "AdminTest.h"
#include "app/ShellTest.h"
#include "support/Screenshot.h"

#include "admin/AdminFinanceRecords.h"
#include "account/AccountFmt.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminEntrySheet.h"
#include "admin/views/AdminFinRows.h"
#include "admin/views/AdminFinancePane.h"
#include "admin/views/AdminMonthChart.h"
#include "admin/views/AdminPage.h"
#include "admin/views/AdminRecurringSheet.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/JSONValue.h"
#include "core/Json.h"
#include "core/Settings.h"
#include "design/SheetFrame.h"
#include "design/RBAmountField.h"
#include "design/RBFitLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBStatTile.h"

#include <QtCharts/QBarSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Goes through the JSON decoder instead of setting fields, so ids sent as a number (42) and as
// text ("pay-7") are both covered.
AdminFinRow rowFrom(const QByteArray &json)
{
    return Json::decode<AdminFinRow>(json);
}

// Types a text key by key, as a keyboard would, also characters beyond ASCII ("−").
void type(QWidget *field, const QString &text)
{
    // An empty text sends no key at all and leaves the field as it was; amountsAreRead() uses this
    // for the rows without VAT.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Tests that need the page open it with openBooks(), which gives them a fresh session and pane;
// cleanup() takes both down again. The format and single-row tests work without either.
class BooksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rowTexts_data();
    void rowTexts();
    void editorTexts_data();
    void editorTexts();
    void costs();
    void sheetIds();
    void rowControls();
    void figures();
    void markPaidAndRefusal();
    void reloadKeepsPlaceAndTyping();
    void bookNowAndFilters();
    void newBooking();
    void editBooking();
    void bookingWithoutNumberIsNew();
    void amountsAreRead_data();
    void amountsAreRead();
    void unknownKindAndStatusGoBackAsStored_data();
    void unknownKindAndStatusGoBackAsStored();
    void fixedCostEditor();
    void exportIsSavedWhereChosen();

private:
    AdminFinancePane *openBooks();
    // Declared before the pane, which is built on the store in here: members are destroyed in
    // reverse order, so the pane goes first.
    AdminTest::Session m_s;
    std::unique_ptr<AdminFinancePane> m_pane;
    // Addresses handed to the desktop since the last cleanup(), in the order they came in.
    QList<QUrl> m_opened;
};

void BooksTest::initTestCase()
{
    // Installed once for the whole run. The hook captures this, and the tests read the result from
    // m_opened.
    Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened << url; });
}

// Runs after every test function and every data row, also when a check failed and the test
// returned early.
void BooksTest::cleanup()
{
    Settings::remove(u"language"_s);
    // The pane has to go before finish() destroys the store it was built on. Both steps also work
    // after a test that opened nothing.
    m_pane.reset();
    AdminTest::finish(m_s);
    m_opened.clear();
}

// Returns null when the session could not be started or the pane does not show the books, so
// callers check the pointer before going on.
AdminFinancePane *BooksTest::openBooks()
{
    m_s = AdminTest::start();
    if (!m_s.server)
        return nullptr;
    m_pane = std::make_unique<AdminFinancePane>(*m_s.store);
    m_pane->resize(1100, 900);
    m_pane->show();
    // One full load is awaited and then struck from the log. From here on a test counts only the
    // requests it causes: a gets() size of 1 means exactly one reload.
    ShellTest::wait(AdminModel::shared().loadFinance(*m_s.store));
    m_s.server->clearRequests();
    return m_pane->showsBooks() ? m_pane.get() : nullptr;
}

void BooksTest::rowTexts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("pill");
    // Fields common to the booking rows; it has no braces, so each row opens the object itself and
    // appends the closing one.
    const QByteArray base = R"("src":"own","currency":"EUR","day":"2025-03-02")";
    // The kind decides the sign: 1250 cents going "out" read −€12.50 with a typographic minus,
    // while "in" puts a plus in front. The due day is added to the pill of an open booking.
    QTest::newRow("open with due") << R"({"id":42,"kind":"out","amount_cents":1250,"status":"open","due":"2025-03-16","label":"Server","party":"Hetzner","category":"Hosting","method":"SEPA","invoice_no":"H-1",)" + base + "}"
                                   << u"Server"_s << u"Hetzner · Hosting · SEPA · H-1"_s << u"−€12.50"_s
                                   << u"Open (unpaid) · 16 Mar 2025"_s;
    // Without a label the category moves up into the title, yet it stays in the details as well.
    QTest::newRow("category as title") << R"({"id":1,"kind":"in","amount_cents":5000,"status":"paid","category":"Services",)" + base + "}"
                                       << u"Services"_s << u"Services"_s << u"+€50.00"_s << QString();
    // With neither label nor category the title is a dash, and an empty currency is shown as
    // euros. A paid booking of the operators' own has no pill.
    QTest::newRow("nothing") << QByteArray(R"({"id":"x","kind":"in","amount_cents":5000,"status":"paid","src":"own","currency":"","day":"2025-01-15"})")
                             << u"–"_s << QString() << u"+€50.00"_s << QString();
    // A paid row with the source "pay" does get a pill, "Subscription", and the company's name
    // stands in for the missing party.
    QTest::newRow("company payment") << QByteArray(R"({"id":"pay-7","src":"pay","kind":"in","amount_cents":4900,"currency":"EUR","day":"2025-02-01","status":"paid","org_name":"Hall","method":"Card"})")
                                     << u"–"_s << u"Hall · Card"_s << u"+€49.00"_s << u"Subscription"_s;
    // Two precedences at once: a given party wins over the company's name, and "Open (unpaid)"
    // wins over "Subscription". Without a due day the pill ends there.
    QTest::newRow("open payment") << QByteArray(R"({"id":"pay-8","src":"pay","kind":"in","amount_cents":100,"currency":"USD","day":"2025-02-01","status":"open","party":"Acme","org_name":"Hall"})")
                                  << u"–"_s << u"Acme"_s << u"+US$1.00"_s << u"Open (unpaid)"_s;
}

void BooksTest::rowTexts()
{
    QFETCH(QByteArray, json);
    const AdminFinRow row = rowFrom(json);
    QTEST(AdminFormat::rowTitle(row), "title");
    QTEST(AdminFormat::rowDetails(row), "details");
    QTEST(AdminFormat::rowAmount(row), "amount");
    // rowPill() returns nothing for a row without a pill; that is compared as an empty text.
    QTEST(AdminFormat::rowPill(row).value_or(QString()), "pill");
}

void BooksTest::editorTexts_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("vat");
    QTest::addColumn<QString>("vatText");
    QTest::newRow("cents") << qint64(1234) << u"12.34"_s << 19.0 << u"19"_s;
    // The editor's text has a plain ASCII minus and no currency sign, unlike the amount in a row,
    // which reads "−€…".
    QTest::newRow("negative") << qint64(-500) << u"-5.00"_s << 7.5 << u"7.5"_s;
    QTest::newRow("large") << qint64(99900) << u"999.00"_s << 0.1 << u"0.1"_s;
    QTest::newRow("zero") << qint64(0) << u"0.00"_s << 0.0 << u"0"_s;
    // General number formatting would turn 0.00001 into "1e-05", which nobody expects in an input
    // field.
    QTest::newRow("tiny rate, no exponent") << qint64(1) << u"0.01"_s << 0.00001 << u"0.00001"_s;
}

void BooksTest::editorTexts()
{
    QFETCH(qint64, cents);
    QFETCH(double, vat);
    QTEST(AdminFormat::amountText(cents), "amount");
    QTEST(AdminFormat::vatText(vat), "vatText");
    // No rate at all gives an empty field, which must stay distinct from a rate of zero, shown as
    // "0" above.
    QCOMPARE(AdminFormat::vatText(std::nullopt), QString());
}

// The console's ready-made costs in the interface language, as its other money is.
void BooksTest::costs()
{
    for (const QString &language : {u"en"_s, u"de"_s}) {
        Settings::setValue(u"language"_s, language);
        // The ready-made text is read back into cents and formatted anew: "€12.87" becomes 1287,
        // and "€1,204.50" further down becomes 120450.
        const QString shown = AdminFormat::cost(u"€12.87"_s);
        QCOMPARE(shown, AdminFormat::money(1287));
        // Comparing with money() alone would also pass if both ignored the language, so the
        // decimal separator is checked on its own.
        QVERIFY2(shown.contains(language == u"de"_s ? u"12,87"_s : u"12.87"_s), qPrintable(shown));
        QCOMPARE(AdminFormat::cost(u"€1,204.50"_s), AdminFormat::money(120450));
        // A text that is not a plain amount comes back unchanged instead of being lost or guessed
        // at.
        QCOMPARE(AdminFormat::cost(u"about 3 €"_s), u"about 3 €"_s);
    }
    Settings::remove(u"language"_s);
}

void BooksTest::sheetIds()
{
    // The prefix keeps the two editors apart, "e-" for bookings and "r-" for fixed costs. A
    // booking's id also carries its source, so number 42 of the own books becomes "e-own:42".
    QCOMPARE(AdminFormat::entrySheetId(std::nullopt), u"e-new"_s);
    QCOMPARE(AdminFormat::entrySheetId(rowFrom(R"({"id":42,"src":"own","kind":"out","amount_cents":1,"currency":"EUR","day":"2025-01-01","status":"paid"})")),
             u"e-own:42"_s);
    AdminRecurring rec;
    rec.id = 7;
    QCOMPARE(AdminFormat::recurringSheetId(rec), u"r-7"_s);
    QCOMPARE(AdminFormat::recurringSheetId(std::nullopt), u"r-new"_s);
    AdminMail mail;
    QCOMPARE(AdminFormat::mailVia(mail), u"–"_s);
    mail.port = 25;
    // An empty host is shown as a dash with the port still behind it. The unset via drops out
    // together with its separator, which leaves "–:25".
    mail.host = QString();
    QCOMPARE(AdminFormat::mailVia(mail), u"–:25"_s);
    mail.via = u"smtp"_s;
    mail.host = u"mx.example"_s;
    mail.port = 587;
    QCOMPARE(AdminFormat::mailVia(mail), u"smtp · mx.example:587"_s);
}

void BooksTest::rowControls()
{
    int edits = 0, paids = 0;
    const AdminFinRow open = rowFrom(R"({"id":42,"src":"own","kind":"out","amount_cents":1250,"currency":"EUR","day":"2025-03-02","status":"open","doc_url":"https://docs.example.com/a.pdf"})");
    // The row view needs no pane or session: it reports through the two callbacks, counted here.
    // The document button takes another way, through the desktop hook into m_opened.
    AdminFinRowView view(open, [&] { ++edits; }, [&] { ++paids; });
    QVERIFY(view.paidButton() && view.documentButton());
    QCOMPARE(view.pill()->tone(), RBTone(RBTone::Warning));
    QCOMPARE(view.editButton()->toolTip(), u"Edit"_s);
    view.paidButton()->click();
    view.editButton()->click();
    view.documentButton()->click();
    QCOMPARE(paids, 1);
    QCOMPARE(edits, 1);
    // Comparing the whole list also proves that the other two buttons opened nothing.
    QCOMPARE(m_opened, QList<QUrl>{QUrl(u"https://docs.example.com/a.pdf"_s)});

    // A customer's payment: no "Mark as paid", an arrow; a text that is no address: no clip.
    const AdminFinRow pay = rowFrom(R"({"id":"pay-8","src":"pay","kind":"in","amount_cents":100,"currency":"EUR","day":"2025-02-01","status":"open","doc_url":"not a link"})");
    AdminFinRowView payView(pay, [] {}, [] {});
    QVERIFY(!payView.paidButton());
    QVERIFY(!payView.documentButton());
    // The tooltip tells the two uses of this button apart: "Edit" on an own booking, none where it
    // leads to the company.
    QVERIFY(payView.editButton()->toolTip().isEmpty());

    // Fixed costs: "Book now" only for an active one the service has not booked.
    AdminRecurring rec;
    rec.label = u"Server"_s;
    rec.active = true;
    AdminRecurringRow unbooked(rec, u"Monthly"_s, [] {}, [] {});
    QVERIFY(unbooked.bookButton() && !unbooked.statePill() && !unbooked.inactivePill());
    QCOMPARE(unbooked.detailsLabel()->text(), u"Monthly"_s);
    // Once booked, the state pill takes the place of the button; the two never show together in
    // these three cases.
    rec.bookedNow = true;
    AdminRecurringRow booked(rec, u"Monthly"_s, [] {}, [] {});
    QVERIFY(!booked.bookButton() && booked.statePill());
    rec.bookedNow = false;
    rec.active = false;
    AdminRecurringRow inactive(rec, u"Monthly"_s, [] {}, [] {});
    QVERIFY(!inactive.bookButton() && !inactive.statePill() && inactive.inactivePill());
}

void BooksTest::figures()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    const AdminFinance &books = *AdminModel::shared().finance();
    // The stand-in's sums of 2025: income 4900 + 5000, expenses 99900 paid, 1250 open.
    QCOMPARE(books.summary.income, 9900);
    QCOMPARE(books.summary.expense, 99900);
    // Tiles are looked up by title. Two tiles with the same title would fall together in the hash,
    // so the count of 8 also proves that the titles differ.
    QHash<QString, RBStatTile *> tiles;
    for (RBStatTile *tile : pane->findChildren<RBStatTile *>())
        tiles.insert(tile->titleLabel()->text(), tile);
    QCOMPARE(tiles.size(), 8);
    // Income 99.00 less expenses 999.00 makes −900, and −900 spread over 12 months makes the −75
    // in the caption. The open 12.50 is not part of it. AccountFmt::money() is given whole euros
    // here, whereas AdminFormat::money() takes cents.
    QCOMPARE(tiles[u"Result"_s]->valueLabel()->text(), AccountFmt::money(-900));
    QCOMPARE(tiles[u"Result"_s]->valueColor(), RBTone(RBTone::Danger).color());
    QCOMPARE(tiles[u"Result"_s]->captionLabel()->text(), u"Ø "_s + AccountFmt::money(-75) + u" / month"_s);
    // The captions of the open tiles count bookings: one open expense, the 12.50, and no open
    // income.
    QCOMPARE(tiles[u"Open expenses"_s]->captionLabel()->text(), u"1×"_s);
    QCOMPARE(tiles[u"Open income"_s]->captionLabel()->text(), u"0×"_s);
    // ARR is twelve times MRR, so €5,880.00 a year stands for €490.00 a month.
    QCOMPARE(tiles[u"MRR"_s]->captionLabel()->text(), u"ARR €5,880.00 · 7 paying"_s);
    QCOMPARE(tiles[u"MRR vs. fixed costs"_s]->valueColor(), RBTone(RBTone::Danger).color());
    // Month bars: the service's heights, an empty month still 1 high.
    auto *chart = pane->findChild<AdminMonthChart *>();
    QVERIFY(chart && chart->hasBars());
    QCOMPARE(chart->incomeSet()->count(), 12);
    // Months count from 0, so index 1 is February, whose €999.00 of expenses stand at 100. Index
    // 11 is December, which has no income.
    QCOMPARE(chart->expenseSet()->at(1), 100.0);
    QCOMPARE(chart->incomeSet()->at(11), 1.0);
    QCOMPARE(AdminMonthChart::tooltip(books.summary.months[1]), u"Income €49.00 · Expenses €999.00"_s);
    // The fixed costs: an unknown interval shows its key.
    const QStringList shown = AdminTest::texts(pane);
    QVERIFY(shown.contains(u"Hosting · Hetzner · Monthly"_s));
    QVERIFY(shown.contains(u"biweekly"_s));
    QVERIFY(shown.contains(u"Open (unpaid) · 16 Mar 2025"_s));
    QTest::qWait(100); // the layout settles, as it would between frames
    test::screenshot(pane, u"admin"_s, u"books"_s);
}

void BooksTest::reloadKeepsPlaceAndTyping()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    pane->resize(900, 400); // the books run well below the pane
    auto *page = pane->findChild<AdminPage *>();
    QVERIFY(page);
    pane->activateWindow();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // hasFocus() checks below could fail for no fault of the pane.
    QVERIFY(QTest::qWaitForWindowActive(pane));
    pane->searchField()->setFocus();
    QTest::keyClicks(pane->searchField(), u"Hetz"_s);
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    // The log was empty after openBooks(), so one GET is the search started by Return; typing
    // alone added none.
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).size(), 1);
    // The found books are on screen: the marketing booking is not among them.
    QTRY_VERIFY(!pane->findChild<AdminFinRowView *>(u"row:own:43"_s));
    QTRY_VERIFY(pane->findChild<AdminFinRowView *>(u"row:own:42"_s));
    // A scroll bar cuts a value down to its maximum, so 300 can be set only once the rebuilt page
    // is tall enough.
    QTRY_VERIFY(page->verticalScrollBar()->maximum() > 300);
    page->verticalScrollBar()->setValue(300);
    QVERIFY(pane->searchField()->hasFocus());
    // A QPointer turns null when its widget is destroyed. That makes it the probe for a rebuild:
    // still set means the row was kept, null means the books were built anew.
    QPointer<AdminFinRowView> row = pane->findChild<AdminFinRowView *>(u"row:own:42"_s);

    // The same books again (Return once more): nothing is rebuilt, nothing moves.
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).size(), 2);
    QTest::qWait(200); // the answer has long arrived
    // The very same widget is still there, so the unchanged answer did not replace the rows.
    QVERIFY(row);
    QCOMPARE(page->verticalScrollBar()->value(), 300);
    QVERIFY(pane->searchField()->hasFocus());
    QCOMPARE(pane->searchField()->text(), u"Hetz"_s);

    // A booking marked paid: the books are built anew where the reader was, the typing stays.
    row->paidButton()->click();
    // The old row has to disappear first; looking only for "row:own:42" could find the row from
    // before the reload and pass too early.
    QTRY_VERIFY(!row);
    QTRY_VERIFY(pane->findChild<AdminFinRowView *>(u"row:own:42"_s));
    // Leaves the new rows a moment to be laid out before the scroll position is read.
    QTest::qWait(50);
    QCOMPARE(page->verticalScrollBar()->value(), 300);
    QCOMPARE(pane->searchField()->text(), u"Hetz"_s);
}

void BooksTest::markPaidAndRefusal()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    auto *row = pane->findChild<AdminFinRowView *>(u"row:own:42"_s);
    QVERIFY(row && row->paidButton());
    // This refusal serves a single request: the first click below meets it, the second one gets
    // through to the regular answer.
    m_s.server->setReply(u"POST"_s, u"/api/v1/admin/finance/entries/42/paid"_s,
                         standin::Reply{409, R"({"message":"The bank has not confirmed it yet."})", "application/json", 0, false, 1});
    row->paidButton()->click();
    QTRY_VERIFY(pane->errorLine()->isVisibleTo(pane));
    QCOMPARE(pane->errorLine()->textLabel()->text(), u"The bank has not confirmed it yet."_s);
    // A refused change must not reload the books, since nothing has changed at the service.
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).isEmpty());

    // Again: the line clears, the books reload and the row is settled.
    row = pane->findChild<AdminFinRowView *>(u"row:own:42"_s);
    row->paidButton()->click();
    // Checked without waiting, so the old message has to vanish with the click itself and not only
    // when the answer arrives.
    QVERIFY(!pane->errorLine()->isVisibleTo(pane));
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).size(), 1);
    // The row is looked up again on every try, because the reload replaces the row widgets and a
    // pointer taken earlier would be left dangling.
    QTRY_VERIFY(pane->findChild<AdminFinRowView *>(u"row:own:42"_s) &&
                !pane->findChild<AdminFinRowView *>(u"row:own:42"_s)->paidButton());
    // Two requests in all, the refused one and the accepted one. Neither is repeated by the pane
    // on its own.
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/finance/entries/42/paid"_s).size(), 2);
    // The booking is named by the path alone, so the request carries no body.
    QVERIFY(m_s.server->requests(u"POST"_s, u"/api/v1/admin/finance/entries/42/paid"_s).last().body.isEmpty());

    // The arrow of a customer's payment shows its company.
    pane->findChild<AdminFinRowView *>(u"row:pay:pay-7"_s)->editButton()->click();
    // The click changes the shared model directly, both the chosen company and the section, so
    // there is nothing to wait for.
    QCOMPARE(AdminModel::shared().selectedOrg(), std::optional(u"org-hall"_s));
    QCOMPARE(AdminModel::shared().section(), std::optional(AdminSection::companies));
}

void BooksTest::bookNowAndFilters()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    auto *server = pane->findChild<AdminRecurringRow *>(u"recurring:7"_s);
    QVERIFY(server && server->bookButton());
    server->bookButton()->click();
    // The pill appears on a rebuilt row, so both lookups are repeated until the reload has come
    // through.
    QTRY_VERIFY(pane->findChild<AdminRecurringRow *>(u"recurring:7"_s)
                && pane->findChild<AdminRecurringRow *>(u"recurring:7"_s)->statePill());
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/finance/recurring/7/book"_s).size(), 1);

    // The filter and the year reload at once; the search only on Return, but its text goes
    // along with the next reload.
    m_s.server->clearRequests();
    QTest::keyClicks(pane->searchField(), u"Hetz"_s);
    // That something does not happen cannot be waited for; this short pause gives a stray request
    // the chance to show up.
    QTest::qWait(30);
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).isEmpty());
    QCOMPARE(pane->yearPicker()->count(), 2);
    QCOMPARE(pane->yearPicker()->currentText(), u"2025"_s);
    // Found by the stored key "open" and not by the shown text, which depends on the language.
    const int open = pane->showPicker()->findData(u"open"_s);
    pane->showPicker()->setCurrentIndex(open);
    // QComboBox emits activated() only when a user picks an entry, not for setCurrentIndex(), so
    // the signal is sent by hand.
    emit pane->showPicker()->activated(open);
    // The full list is compared: exactly one reload, which carries the year, the new filter and
    // the text typed but not yet searched for.
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s),
                 QStringList{u"/api/v1/admin/finance?year=2025&show=open&q=Hetz"_s});
    QTRY_COMPARE(AdminModel::shared().finance()->rows.size(), 1);
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).size(), 2);
    // The text stays in the field after the reload, so the reader can go on from it.
    QCOMPARE(pane->searchField()->text(), u"Hetz"_s);
}

void BooksTest::newBooking()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    pane->newButton()->click();
    QCOMPARE(pane->sheetId(), u"e-new"_s);
    // The pointer turns null when the sheet is destroyed. After a save that is the sign of
    // success, since a refused sheet stays open.
    QPointer sheet = qobject_cast<AdminEntrySheet *>(pane->sheet());
    QVERIFY(sheet);
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"New booking"_s);
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    // A blank is no amount: the field says so and the sheet does not save.
    sheet->field(u"amount"_s)->setText(u" "_s);
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    sheet->field(u"amount"_s)->setText(u"12,50"_s);
    QVERIFY(sheet->frame()->saveButton()->isEnabled());
    QVERIFY(!sheet->frame()->deleteButton()->isVisible());
    // The category menu puts the untranslated name into the field.
    auto *menu = sheet->findChild<QToolButton *>(u"categoryMenu"_s);
    QVERIFY(menu && menu->menu()->actions().size() == 3);
    // The entry at index 1 is "Software"; triggering the action does the same as choosing it in
    // the opened menu.
    menu->menu()->actions()[1]->trigger();
    QCOMPARE(sheet->field(u"category"_s)->text(), u"Software"_s);
    // A new booking starts as "paid", as the body sent below shows, and a paid booking has no due
    // day to ask for.
    QVERIFY(!sheet->dueShown());
    sheet->frame()->saveButton()->click();
    QTRY_VERIFY(!sheet);
    // The whole object is compared, so a missing or an additional key fails. Fields left blank are
    // sent as empty texts, the amount is sent as text too, and "12,50" arrives as "12.5" without
    // its trailing zero.
    const QJsonObject expected{{u"kind"_s, u"out"_s},      {u"amount"_s, u"12.5"_s},     {u"currency"_s, u"EUR"_s},
                               {u"day"_s, DayFormat::todayISO()}, {u"label"_s, QString()}, {u"party"_s, QString()},
                               {u"category"_s, u"Software"_s}, {u"status"_s, u"paid"_s}, {u"due"_s, QString()},
                               {u"org_id"_s, QString()},   {u"invoice_no"_s, QString()}, {u"vat"_s, QString()},
                               {u"doc_url"_s, QString()},  {u"notes"_s, QString()}};
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/finance/entries"_s),
             QList<QJsonObject>{expected});
    // No waiting is needed: by the time the sheet has closed, the reload has already been asked
    // for.
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).size(), 1);
}

void BooksTest::editBooking()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    pane->findChild<AdminFinRowView *>(u"row:own:42"_s)->editButton()->click();
    QCOMPARE(pane->sheetId(), u"e-own:42"_s);
    QPointer sheet = qobject_cast<AdminEntrySheet *>(pane->sheet());
    QVERIFY(sheet);
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Booking"_s);
    QCOMPARE(sheet->field(u"amount"_s)->text(), u"12.50"_s);
    QCOMPARE(sheet->field(u"vat"_s)->text(), u"19"_s);
    QCOMPARE(sheet->field(u"due"_s)->text(), u"2025-03-16"_s);
    QVERIFY(sheet->dueShown());
    QCOMPARE(sheet->notesField()->toPlainText(), u"March"_s);
    // Switching to "Paid" hides the due day, which is still sent.
    sheet->statusPicker()->setValue(u"paid"_s);
    emit sheet->statusPicker()->activated(u"paid"_s);
    QVERIFY(!sheet->dueShown());
    sheet->companyPicker()->setCurrentIndex(1);
    // A refusal keeps the sheet and its fields.
    sheet->field(u"day"_s)->setText(u"16.03.2025"_s);
    sheet->frame()->saveButton()->click();
    QTRY_COMPARE(sheet->frame()->error(), std::optional(u"Please enter the date as YYYY-MM-DD."_s));
    QVERIFY(sheet->frame()->saveButton()->isEnabled());
    sheet->field(u"day"_s)->setText(u"2025-03-03"_s);
    sheet->frame()->saveButton()->click();
    QTRY_VERIFY(!sheet);
    const auto puts = AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/finance/entries/42"_s);
    // Both attempts were sent, the refused one and the corrected one; the checks that follow look
    // at the second.
    QCOMPARE(puts.size(), 2);
    QCOMPARE(puts.last().value(u"due"_s).toString(), u"2025-03-16"_s);
    QCOMPARE(puts.last().value(u"status"_s).toString(), u"paid"_s);
    // The company chosen above by its position in the list goes out as its id.
    QCOMPARE(puts.last().value(u"org_id"_s).toString(), u"org-hall"_s);
    QCOMPARE(puts.last().value(u"vat"_s).toString(), u"19"_s);

    // Opening another booking replaces the sheet; deleting asks the service and reloads.
    pane->findChild<AdminFinRowView *>(u"row:own:43"_s)->editButton()->click();
    QCOMPARE(pane->sheetId(), u"e-own:43"_s);
    sheet = qobject_cast<AdminEntrySheet *>(pane->sheet());
    QCOMPARE(sheet->field(u"vat"_s)->text(), u"7.5"_s);
    QVERIFY(sheet->frame()->deleteButton()->isVisible());
    sheet->frame()->deleteButton()->click();
    // The sheet closes first and the row disappears with the reload, hence a wait of its own for
    // the row further down.
    QTRY_VERIFY(!sheet);
    QCOMPARE(m_s.server->requests(u"DELETE"_s, u"/api/v1/admin/finance/entries/43"_s).size(), 1);
    QTRY_VERIFY(!pane->findChild<AdminFinRowView *>(u"row:own:43"_s));
}

void BooksTest::bookingWithoutNumberIsNew()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    // The id "x-9" is no number, and the paths for changing and deleting a booking end in a number
    // such as 42. The editor therefore saves such a row as a new booking and offers no deletion,
    // though the title still reads "Booking".
    pane->findChild<AdminFinRowView *>(u"row:own:x-9"_s)->editButton()->click();
    QPointer sheet = qobject_cast<AdminEntrySheet *>(pane->sheet());
    QVERIFY(sheet);
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Booking"_s);
    QVERIFY(!sheet->frame()->deleteButton()->isVisible());
    // The kind comes from the row; a blank sheet would start with "out".
    QCOMPARE(sheet->kindPicker()->value().toString(), u"in"_s);
    sheet->frame()->saveButton()->click();
    QTRY_VERIFY(!sheet);
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/finance/entries"_s).size(), 1);
}

// Amounts and rates typed in either language's form reach the service as one figure; what the
// reader cannot read is refused in the field before anything is sent.
void BooksTest::amountsAreRead_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("sentAmount"); // null: refused in the field, nothing sent
    QTest::addColumn<QString>("sentVat");
    // Where both separators occur, the later one marks the decimals and the other is dropped:
    // "1.234,56" and "1,234.56" both become "1234.56".
    QTest::newRow("German form in English") << u"en"_s << u"1.234,56"_s << u"7,5"_s << u"1234.56"_s << u"7.5"_s;
    QTest::newRow("English form in German") << u"de"_s << u"1,234.56"_s << u"19"_s << u"1234.56"_s << u"19"_s;
    QTest::newRow("German form in German") << u"de"_s << u"8.500,50"_s << QString() << u"8500.5"_s << QString();
    // The character U+2212 is accepted as a minus sign and sent as the plain ASCII one.
    QTest::newRow("typographic minus") << u"en"_s << u"\u22123"_s << QString() << u"-3"_s << QString();
    QTest::newRow("currency in the amount") << u"en"_s << u"12 EUR"_s << QString() << QString() << QString();
    // The amount is fine here; one unreadable field is enough to hold back the whole booking.
    QTest::newRow("words as VAT") << u"de"_s << u"12"_s << u"neunzehn"_s << QString() << QString();
}

void BooksTest::amountsAreRead()
{
    QFETCH(QString, language);
    QFETCH(QString, amount);
    QFETCH(QString, vat);
    QFETCH(QString, sentAmount);
    QFETCH(QString, sentVat);
    Settings::setValue(u"language"_s, language);
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    pane->newButton()->click();
    QPointer sheet = qobject_cast<AdminEntrySheet *>(pane->sheet());
    QVERIFY(sheet);
    type(sheet->field(u"amount"_s), amount);
    type(sheet->field(u"vat"_s), vat);
    // The test relies on null: a row without an expected amount is one that must be refused.
    if (sentAmount.isNull()) {
        QVERIFY(!sheet->frame()->saveButton()->isEnabled());
        // In the refused rows a given VAT is the faulty field; without one it is the amount.
        QLineEdit *refused = vat.isEmpty() ? sheet->field(u"amount"_s) : sheet->field(u"vat"_s);
        QCOMPARE(refused->toolTip(), RBAmountField::notAnAmount());
        // The Return key is a second way to save next to the button, so it is tried as well and
        // must not send anything.
        QTest::keyClick(sheet->field(u"amount"_s), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/finance/entries"_s).isEmpty());
        return;
    }
    QTest::mouseClick(sheet->frame()->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/finance/entries"_s).size(), 1);
    const QJsonObject sent = AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/finance/entries"_s).first();
    QCOMPARE(sent.value(u"amount"_s).toString(), sentAmount);
    QCOMPARE(sent.value(u"vat"_s).toString(), sentVat.isNull() ? QString(u""_s) : sentVat);
    // Saved: the books reload and the sheet closes.
    QTRY_VERIFY(!sheet);
    QTRY_VERIFY(!AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s).isEmpty());
}

void BooksTest::unknownKindAndStatusGoBackAsStored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("picked"); // a status segment the operator clicks, or none
    QTest::addColumn<QString>("sentKind");
    QTest::addColumn<QString>("sentStatus");
    // "refund" is a kind the books do not know. Saving an untouched sheet must not replace it with
    // one of the kinds offered, or the stored value would be lost.
    QTest::newRow("unknown kind") << u"refund"_s << u"paid"_s << QString() << u"refund"_s << u"paid"_s;
    QTest::newRow("unknown status") << u"out"_s << u"disputed"_s << QString() << u"out"_s << u"disputed"_s;
    // A deliberate choice does replace the unknown status, and the segment's text "Open (unpaid)"
    // is sent as its key "open".
    QTest::newRow("unknown status, then picked") << u"out"_s << u"disputed"_s << u"Open (unpaid)"_s << u"out"_s
                                                 << u"open"_s;
}

void BooksTest::unknownKindAndStatusGoBackAsStored()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(QString, picked);
    QFETCH(QString, sentKind);
    QFETCH(QString, sentStatus);
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    const AdminFinRow row = Json::decode<AdminFinRow>(
        uR"({"id":44,"src":"own","kind":"%1","amount_cents":700,"currency":"EUR","day":"2025-03-02","status":"%2"})"_s
            .arg(kind, status)
            .toUtf8());
    // The sheet is built by hand around a made-up row, so the pane serves only as its parent and
    // the test works with any kind and status.
    QPointer sheet = new AdminEntrySheet(*m_s.store, row, *AdminModel::shared().finance(), pane);
    sheet->show();
    // The sheet must really be on screen before mouse clicks are sent to its segments and buttons.
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    if (!picked.isEmpty()) {
        QAbstractButton *segment = nullptr;
        // Segments are found by their shown text; if none matches, the QVERIFY below fails instead
        // of a null button being clicked.
        for (QAbstractButton *button : sheet->statusPicker()->findChildren<QAbstractButton *>())
            if (button->text() == picked)
                segment = button;
        QVERIFY(segment);
        QTest::mouseClick(segment, Qt::LeftButton);
    }
    QTest::mouseClick(sheet->frame()->saveButton(), Qt::LeftButton);
    // The PUT to number 44 shows that an unknown kind or status does not turn the booking into a
    // new one.
    QTRY_COMPARE(AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/finance/entries/44"_s).size(), 1);
    const QJsonObject sent = AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/finance/entries/44"_s).first();
    QCOMPARE(sent.value(u"kind"_s).toString(), sentKind);
    QCOMPARE(sent.value(u"status"_s).toString(), sentStatus);
    QTRY_VERIFY(!sheet || !sheet->frame()->isBusy()); // the answer is in before the session ends
    // Deleting a null pointer does nothing, so this covers a sheet that closed itself as well as
    // one still open after a refusal.
    delete sheet;
}

void BooksTest::fixedCostEditor()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    pane->findChild<QToolButton *>(u"newFixedCost"_s)->click();
    QCOMPARE(pane->sheetId(), u"r-new"_s);
    QPointer sheet = qobject_cast<AdminRecurringSheet *>(pane->sheet());
    QVERIFY(sheet);
    sheet->field(u"label"_s)->setText(u"Backups"_s);
    // A name alone is not enough to save; the amount is required here as in the booking editor.
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    sheet->field(u"amount"_s)->setText(u"9,90"_s);
    QVERIFY(sheet->frame()->saveButton()->isEnabled());
    sheet->frame()->saveButton()->click();
    QTRY_VERIFY(!sheet);
    // Again the complete body. Interval and kind were never touched, so "month" and "out" are what
    // a new fixed cost starts with.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/finance/recurring"_s),
             QList<QJsonObject>{(QJsonObject{{u"label"_s, u"Backups"_s}, {u"amount"_s, u"9.9"_s}, {u"interval"_s, u"month"_s},
                                             {u"kind"_s, u"out"_s}, {u"category"_s, QString()}, {u"party"_s, QString()},
                                             {u"vat"_s, QString()}, {u"start"_s, QString()}, {u"end"_s, QString()}})});

    // An interval the books don't list is kept and sent back; the title is the stored name.
    pane->findChild<AdminRecurringRow *>(u"recurring:8"_s)->editButton()->click();
    QCOMPARE(pane->sheetId(), u"r-8"_s);
    sheet = qobject_cast<AdminRecurringSheet *>(pane->sheet());
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Domain"_s);
    QCOMPARE(sheet->field(u"amount"_s)->text(), u"12.00"_s);
    sheet->frame()->saveButton()->click();
    // The service refuses this interval. The sheet stays open with the message, which is why its
    // delete button can still be used below.
    QTRY_COMPARE(sheet->frame()->error(), std::optional(u"Unknown interval."_s));
    // The refused request is the one examined: it carried the stored "biweekly" and not an
    // interval from the list.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/finance/recurring/8"_s).last().value(u"interval"_s),
             QJsonValue(u"biweekly"_s));
    sheet->frame()->deleteButton()->click();
    QTRY_VERIFY(!sheet);
    QCOMPARE(m_s.server->requests(u"DELETE"_s, u"/api/v1/admin/finance/recurring/8"_s).size(), 1);
}

void BooksTest::exportIsSavedWhereChosen()
{
    AdminFinancePane *pane = openBooks();
    QVERIFY(pane);
    QTemporaryDir folder;
    QString suggested;
    // The chooser is set for the class, not for one pane, and stands in for the file dialog. Only
    // the file name of the suggestion is used, so the export lands in the temporary folder
    // whatever directory is suggested.
    AdminFinancePane::setFileChooserForTesting([&](QWidget *, const QString &name) {
        suggested = name;
        return folder.filePath(QFileInfo(name).fileName());
    });
    // The export menu holds CSV at index 0 and Excel at index 1.
    pane->exportButton()->menu()->actions()[0]->trigger();
    const QString csv = folder.filePath(u"roadbrindle-finance-2025.csv"_s);
    QTRY_VERIFY(QFile::exists(csv));
    QCOMPARE(QFileInfo(suggested).fileName(), u"roadbrindle-finance-2025.csv"_s);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("day;kind;amount"));
    // An exported table is plain data, so it must not be saved as an executable file.
    QVERIFY(!(QFileInfo(csv).permissions() & QFile::ExeUser));
    // After saving, the file itself is handed to the desktop to be opened, as a local file
    // address.
    QTRY_COMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(csv)});
    // The export follows the year chosen on the page, the same 2025 that appears in the file name.
    QCOMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/finance/export.csv"_s).first().query, u"year=2025"_s);

    // Excel: the same name ending in .xlsx; a second export replaces the file.
    pane->exportButton()->menu()->actions()[1]->trigger();
    const QString xlsx = folder.filePath(u"roadbrindle-finance-2025.xlsx"_s);
    // The first Excel file has to be there before the second export starts, otherwise nothing
    // would be replaced.
    QTRY_VERIFY(QFile::exists(xlsx));
    pane->exportButton()->menu()->actions()[1]->trigger();
    QTRY_COMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/finance/export.xlsx"_s).size(), 2);
    // One CSV and two Excel exports make three openings, yet the folder ends up with two files, as
    // no numbered copy is put beside the first.
    QTRY_COMPARE(m_opened.size(), 3);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    // Cancelled: nothing is asked for.
    AdminFinancePane::setFileChooserForTesting([](QWidget *, const QString &) { return QString(); });
    m_s.server->clearRequests();
    pane->exportButton()->menu()->actions()[0]->trigger();
    QTest::qWait(30);
    // The log is read without any filter, so a request of whatever kind would fail the test.
    QVERIFY(m_s.server->requests().isEmpty());
}

// Supplies main() with the application object the widgets need. The include after it is required
// because the Q_OBJECT class is declared in a .cpp file, where its generated code has to be pulled
// in by hand.
QTEST_MAIN(BooksTest)
#include "tst_books.moc"
