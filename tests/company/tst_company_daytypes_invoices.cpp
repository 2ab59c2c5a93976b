// The day types pane with its rows, and the invoices pane.

#include "CompanyTest.h"
#include "support/Await.h"
#include "support/Screenshot.h"

#include "account/AccountFmt.h"
#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyColorButton.h"
#include "company/views/CompanyDayTypesPane.h"
#include "company/views/CompanyInvoicesPane.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "design/RBInlineMessage.h"
#include "design/RBListRow.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

class CompanyDayTypesInvoicesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void usedText_data();
    void usedText();
    void adding();
    void rowChanges();
    void saveAndDelete();
    void invoiceStatus_data();
    void invoiceStatus();
    void invoicesPane();
    void downloads();

private:
    std::unique_ptr<CompanyDayTypesPane> shownDayTypes();
    CompanyDayTypeRow *row(CompanyDayTypesPane *pane, const QString &id) const;

    // Declared before m_store, so member destruction, which runs in reverse, also takes the store
    // down before the server it is signed in to.
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanyDayTypesInvoicesTest::init()
{
    m_server = CompanyTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    // Signing in sends requests of its own, which would upset checks such as requests().isEmpty().
    m_server->clearRequests();
}

void CompanyDayTypesInvoicesTest::cleanup()
{
    m_store.reset();
    m_server.reset();
}

// Loads the model before the pane is made, so the pane comes back visible with its rows in place
// and an empty request record. The caller owns the pane.
std::unique_ptr<CompanyDayTypesPane> CompanyDayTypesInvoicesTest::shownDayTypes()
{
    test::await(CompanyModel::shared().loadDayTypes(*m_store));
    auto pane = std::make_unique<CompanyDayTypesPane>(*m_store);
    pane->resize(720, 600);
    pane->show();
    QTest::qWait(1); // the rows become ready on the next turn
    QCoreApplication::processEvents();
    m_server->clearRequests();
    return pane;
}

// Finds a row by the id of its day type, not by position. The result is null for an unknown id and
// callers use it unchecked, so the id must be one the server lists.
CompanyDayTypeRow *CompanyDayTypesInvoicesTest::row(CompanyDayTypesPane *pane, const QString &id) const
{
    for (CompanyDayTypeRow *r : pane->rows())
        if (r->type().id == id)
            return r;
    return nullptr;
}

void CompanyDayTypesInvoicesTest::usedText_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    // Zero has its own wording, 1 takes the singular and 2 stands for the plural.
    QTest::newRow("0") << 0 << u"Not used yet"_s;
    QTest::newRow("1") << 1 << u"used on 1 day"_s;
    QTest::newRow("2") << 2 << u"used on 2 days"_s;
}

void CompanyDayTypesInvoicesTest::usedText()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(CompanyFmt::usedText(n), text);
}

void CompanyDayTypesInvoicesTest::adding()
{
    // Has to come before shownDayTypes(): once that has loaded the day types, a new pane would no
    // longer be waiting.
    CompanyDayTypesPane waiting(*m_store);
    waiting.show();
    QCOMPARE(waiting.current(), waiting.loading());

    auto pane = shownDayTypes();
    QCOMPARE(pane->rows().size(), 3);
    QVERIFY(!pane->emptyLine()->isVisible());
    QCOMPARE(AccountFmt::hexString(pane->newColorButton()->color()), u"#8a8f98"_s);
    // Spaces and a tab count as no name. The button is off, but Enter takes another path, so its
    // signal is emitted as well; the short wait gives an unwanted request time to arrive.
    pane->newNameField()->setText(u" \t "_s);
    QVERIFY(!pane->addButton()->isEnabled());
    emit pane->newNameField()->returnPressed();
    QTest::qWait(30);
    QVERIFY(m_server->requests().isEmpty());

    pane->newNameField()->setText(u"  Promo  "_s);
    pane->newColorButton()->setColor(QColor(u"#112233"_s));
    test::await(pane->add());
    // The name goes out trimmed: "  Promo  " is sent as "Promo".
    QCOMPARE(CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/day-types"_s).json(),
             QJsonObject({{u"name"_s, u"Promo"_s}, {u"color"_s, u"#112233"_s}}));
    QVERIFY(pane->newNameField()->text().isEmpty());
    // Only the name is emptied after an add; the chosen colour stays for the next one.
    QCOMPARE(AccountFmt::hexString(pane->newColorButton()->color()), u"#112233"_s);
    QTRY_COMPARE(pane->rows().size(), 4);

    // A refusal keeps the name and shows the error above.
    m_server->setReply(u"POST"_s, u"/api/v1/company/day-types"_s, standin::Reply{422, R"({"message":"Taken."})"});
    pane->newNameField()->setText(u"Show"_s);
    test::await(pane->add());
    QCOMPARE(pane->newNameField()->text(), u"Show"_s);
    QVERIFY(pane->errorLine()->isVisible());
    QCOMPARE(pane->errorLine()->textLabel()->text(), u"Taken."_s);
    QCOMPARE(pane->rows().size(), 4);
    test::screenshot(pane.get(), u"company"_s, u"day-types"_s);
}

void CompanyDayTypesInvoicesTest::rowChanges()
{
    auto pane = shownDayTypes();
    // Stored in upper case: the same colour in lower case is no change.
    CompanyDayTypeRow *show = row(pane.get(), u"dt-show"_s);
    QVERIFY(!show->changed());
    QVERIFY(!show->saveButton()->isVisible());
    QCOMPARE(show->usedText(), u"used on 12 days"_s);
    // Blanks around the same name are no change either.
    show->nameField()->setText(u"  Show "_s);
    // setText() doesn't emit textEdited, which Qt keeps for the user's typing, so the test emits
    // it by hand.
    emit show->nameField()->textEdited(show->nameField()->text());
    QVERIFY(!show->changed());
    show->setColorForTesting(QColor(u"#000000"_s));
    QVERIFY(show->changed());
    QVERIFY(show->saveButton()->isVisible());
    // A colour that can't be read shows grey, which differs from what is stored.
    CompanyDayTypeRow *press = row(pane.get(), u"dt-press"_s);
    QCOMPARE(press->colorButton()->color(), AccountFmt::systemGray());
    QVERIFY(press->changed());
}

void CompanyDayTypesInvoicesTest::saveAndDelete()
{
    auto pane = shownDayTypes();
    CompanyDayTypeRow *off = row(pane.get(), u"dt-off"_s);
    off->nameField()->setText(u" Day off "_s);
    emit off->nameField()->returnPressed();
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"PUT"_s, u"/api/v1/company/day-types/dt-off"_s));
    // A row sends its name as typed, blanks included, unlike the add line, which trims. The colour
    // goes along although only the name was edited.
    QCOMPARE(m_server->requests().first().json(), QJsonObject({{u"name"_s, u" Day off "_s}, {u"color"_s, u"#8a8f98"_s}}));
    // The wait above ends when the request reaches the server, which can be before its answer is
    // in the model, so the model is polled.
    QTRY_COMPARE(CompanyModel::shared().dayTypes().at(1).name, u"Day off"_s);
    // The row takes the stored name back.
    QTRY_COMPARE(off->nameField()->text(), u"Day off"_s);

    // Delete asks; Cancel sends nothing, Delete sends DELETE without a body.
    m_server->clearRequests();
    off->askDelete();
    QCOMPARE(off->question()->text(), u"Delete “Day off”?"_s);
    off->question()->findChild<QPushButton *>(u"askCancel"_s)->click();
    QTest::qWait(30);
    QVERIFY(m_server->requests().isEmpty());
    off->askDelete();
    off->question()->findChild<QPushButton *>(u"askAction"_s)->click();
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"DELETE"_s, u"/api/v1/company/day-types/dt-off"_s));
    QVERIFY(m_server->requests().first().body.isEmpty());
    QTRY_COMPARE(pane->rows().size(), 2);

    // A refused save shows above the list; the next write clears it.
    CompanyDayTypeRow *show = row(pane.get(), u"dt-show"_s);
    show->nameField()->setText(u"  "_s);
    // save() isn't awaited here as pane->add() is, so its outcome is polled for.
    show->save();
    QTRY_VERIFY(pane->error().has_value());
    QCOMPARE(*pane->error(), u"Please enter a name."_s);
    show->nameField()->setText(u"Show"_s);
    show->save();
    QTRY_VERIFY(!pane->error().has_value());
}

void CompanyDayTypesInvoicesTest::invoiceStatus_data()
{
    QTest::addColumn<QString>("status"); // empty: none
    QTest::addColumn<bool>("proforma");
    QTest::addColumn<QString>("label");
    // The tone travels as an int and is compared with int(shown.tone.kind()).
    QTest::addColumn<int>("tone");
    QTest::newRow("issued") << u"issued"_s << false << u"Issued"_s << int(RBTone::Info);
    QTest::newRow("sent") << u"sent"_s << false << u"Sent"_s << int(RBTone::Info);
    QTest::newRow("paid") << u"paid"_s << false << u"Paid"_s << int(RBTone::Accent);
    QTest::newRow("cancelled") << u"cancelled"_s << false << u"Cancelled"_s << int(RBTone::Neutral);
    // Statuses match by exact case, and one that isn't recognised falls back to the neutral
    // "Draft".
    QTest::newRow("upper case is unknown") << u"PAID"_s << false << u"Draft"_s << int(RBTone::Neutral);
    QTest::newRow("none") << QString() << false << u"Draft"_s << int(RBTone::Neutral);
    // The flag is decided before the status: "paid" alone gives "Paid" in Accent, with the flag it
    // gives "Pro forma" in Neutral.
    QTest::newRow("pro forma wins") << u"paid"_s << true << u"Pro forma"_s << int(RBTone::Neutral);
}

void CompanyDayTypesInvoicesTest::invoiceStatus()
{
    QFETCH(QString, status);
    QFETCH(bool, proforma);
    QFETCH(QString, label);
    QFETCH(int, tone);
    CompanyInvoice invoice;
    // A null status leaves the field as a new CompanyInvoice has it, so the "none" row covers an
    // invoice that was never given one.
    if (!status.isNull())
        invoice.status = status;
    invoice.proforma = proforma;
    const CompanyFmt::Status shown = CompanyFmt::invoiceStatus(invoice);
    QCOMPARE(shown.label, label);
    QCOMPARE(int(shown.tone.kind()), tone);
}

void CompanyDayTypesInvoicesTest::invoicesPane()
{
    CompanyInvoicesPane pane(*m_store);
    pane.resize(720, 500);
    pane.show();
    QCOMPARE(pane.current(), pane.loading());
    // Nothing is called on the pane itself: it follows the model from the loading figure to its
    // rows.
    test::await(CompanyModel::shared().loadBilling(*m_store));
    const QList<CompanyInvoiceRow *> rows = pane.rows();
    QCOMPARE(rows.size(), 3);
    QVERIFY(pane.exportButton()->isEnabled());
    // A draft without number: "Draft", no date, the amount in euro for a blank currency.
    CompanyInvoiceRow *draft = rows.at(1);
    QCOMPARE(draft->row()->titleLabel()->text(), u"Draft"_s);
    QCOMPARE(draft->findChild<QLabel *>(u"day"_s)->text(), u"–"_s);
    QVERIFY(draft->findChild<QLabel *>(u"amount"_s)->text().contains(u"€"_s));
    // Pro forma with no amount: only the day.
    CompanyInvoiceRow *proforma = rows.at(2);
    QCOMPARE(proforma->row()->pill()->text(), u"Pro forma"_s);
    // No such label exists at all, which is stricter than a hidden or blank one.
    QVERIFY(!proforma->findChild<QLabel *>(u"amount"_s));
    QCOMPARE(rows.at(0)->row()->detailLabel()->text(), u"Docks Hamburg · The Brindles · Spring Tour 2025"_s);
    test::screenshot(&pane, u"company"_s, u"invoices"_s);

    // An empty list: the header stays, export is off, the empty state shows.
    m_server->setReply(u"GET"_s, u"/api/v1/company/billing"_s,
                       standin::Reply{200, R"({"invoices":[],"invoices_csv":"/api/v1/company/invoices.csv"})"});
    // The answer still carries invoices_csv, so export is off because the list is empty, not for
    // want of a path.
    test::await(CompanyModel::shared().loadBilling(*m_store));
    QVERIFY(!pane.exportButton()->isEnabled());
    QCOMPARE(pane.current(), pane.emptyState());
}

void CompanyDayTypesInvoicesTest::downloads()
{
    Desktop::setHookForTesting([](const QUrl &, bool) {});
    CompanyInvoicesPane pane(*m_store);
    pane.show();
    test::await(CompanyModel::shared().loadBilling(*m_store));
    // The counts at the end should cover only the downloads clicked below.
    m_server->clearRequests();
    // "/" in a number never names a folder; a draft saves as "Invoice draft.pdf". Into the
    // downloads folder, beside a file of the user's that keeps its name and content.
    QCOMPARE(CompanyFmt::invoiceFileName(CompanyModel::shared().billing()->invoices.at(0)), u"Invoice BT-2025/041.pdf"_s);
    const QString folder = Cache::downloads();
    // writeAtomically gives back something true on failure, hence the negation. The file takes the
    // name the export would use, so the export has to become "Invoices 2.csv".
    QVERIFY(!Cache::writeAtomically(folder + u"/Invoices.csv"_s, "mine"_ba));
    pane.rows().at(0)->pdfButton()->click();
    // Two drafts at once never share one file.
    pane.rows().at(1)->pdfButton()->click();
    pane.rows().at(1)->pdfButton()->click();
    pane.exportButton()->click();
    // In QDir::Name order, where a space sorts before a dot: "Invoice draft 2.pdf" precedes
    // "Invoice draft.pdf".
    const QStringList names{u"Invoice BT-2025-041.pdf"_s, u"Invoice draft 2.pdf"_s, u"Invoice draft.pdf"_s,
                            u"Invoices 2.csv"_s, u"Invoices.csv"_s};
    // The clicks only start the downloads, so the folder is polled until they are done. The whole
    // list is compared, hidden files included, so a leftover partial file would fail it too.
    QTRY_COMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    QFile mine(folder + u"/Invoices.csv"_s);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), "mine"_ba);
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/invoices/i-1/pdf"_s).size(), 1);
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/invoices.csv"_s).size(), 1);
    // The hook is held by Desktop, not by this test object, and would stay in place for later
    // tests if it weren't taken out.
    Desktop::setHookForTesting({});
}

// The class has Q_OBJECT inside a .cpp file, so the code moc generates for it must be included
// here, after the declaration.
QTEST_MAIN(CompanyDayTypesInvoicesTest)
#include "tst_company_daytypes_invoices.moc"
