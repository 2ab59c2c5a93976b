// Invoices and receipts: the invoice figures and texts, the invoices list, the invoice page's
// cards and actions against the stand-in, the new-invoice sheet and the invoice editor with
// their exact bodies, the receipts page and the receipt editor (files, rates, assisted reading).

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayEditTexts.h"
#include "design/RBDateField.h"
#include "design/RBDropZone.h"
#include "money/views/MoneyDateField.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBInlineMessage.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyInvoiceEditor.h"
#include "money/views/MoneyInvoicePage.h"
#include "money/views/MoneyInvoicesPage.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyNewInvoiceSheet.h"
#include "money/views/MoneyReceiptEditor.h"
#include "money/views/MoneyReceiptsPage.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAccessible>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Request counts and prepared replies are matched by paths built on this prefix. It has to name
// the tour the reopened store works on, or the counts stay at zero and the prepared replies are
// not hit.
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

// Invoices are described as JSON and built by the decoder, so a case can leave a key out, set it
// to null or give a number as text, and the test covers how such input is read as well.
MoneyInvoice invoiceFrom(const QByteArray &json)
{
    return Json::decode<MoneyInvoice>(json);
}

MoneyInvLine lineOf(const QByteArray &json)
{
    return Json::decode<MoneyInvLine>(json);
}

} // namespace

// One test server runs for the whole class, while init opens the store again for the tests that
// need one. MoneyModel::shared() outlives both the single test and its store, so its selection,
// invoice and sheet are shared state: a test sets the selection it depends on before it builds a
// sheet or page, and cleanup clears the open sheet.
class MoneyInvoicesTest : public QObject {
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip the test functions, so none of them runs against a
    // server that did not start.
    void initTestCase()
    {
        MoneyTest::prepare();
        QVERIFY(m_server.start());
    }

    void init()
    {
        // The figures and texts need no session.
        const QByteArray name = QTest::currentTestFunction();
        // currentTestFunction gives the function's name without the data row, so one entry covers
        // all rows of a test. The three tests named here run with an empty m_store and must not
        // dereference it; statusCard is not among them because its pages are built on the store.
        if (name == "lineFigures" || name == "hasActions" || name == "invoiceTexts")
            return;
        QVERIFY(MoneyTest::reopen(m_store, m_server));
    }

    // The sheet is cleared because it lives in the shared model, not in the store.
    // droppedFileOpensANewReceipt ends with the receipt sheet set, and
    // oversizedFileIsRefusedUnread, which runs next, expects none. For the tests without a session
    // the reset acts on an empty pointer, which does nothing.
    void cleanup()
    {
        MoneyModel::shared().setSheet(std::nullopt);
        m_store.reset();
    }

    // --- Figures and texts ---------------------------------------------------------------

    // The page reads typed figures with the one shared amount reader, as the editor does.
    void lineFigures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("total");
        // A decimal comma and the typographic minus U+2212 are both understood: 1.5 × −20 gives
        // −30.00, printed with the same minus sign. The price is padded to two decimals, the
        // quantity is not.
        QTest::newRow("typed") << QByteArray(R"({"qty":"1,5","price":"−20"})") << u"1.5 × \u221220.00"_s << u"\u221230.00"_s;
        QTest::newRow("numbers") << QByteArray(R"({"qty":2,"price":9440})") << u"2 × 9,440.00"_s << u"18,880.00"_s;
        // With both separators present the dot groups thousands and the comma marks the decimals,
        // so 9.440,00 is 9440 and not 9.44.
        QTest::newRow("grouped price") << QByteArray(R"({"qty":1,"price":"9.440,00"})") << u"1 × 9,440.00"_s << u"9,440.00"_s;
        // A missing quantity counts as 1 and a missing price as 0, which makes the total 1 × 0 =
        // 0.00 and not a dash.
        QTest::newRow("missing") << QByteArray(R"({})") << u"1 × 0.00"_s << u"0.00"_s;
        // Text that is no number shows as a dash in its own place and turns the total into a dash
        // too; it is not counted as zero. The readable price of 10 is still shown.
        QTest::newRow("unreadable") << QByteArray(R"({"qty":"two","price":"10"})") << u"– × 10.00"_s << u"–"_s;
    }

    // The comparison with the editor runs for rows whose quantity is given as text and whose total
    // is readable. Of the present rows that is "typed" alone: in "numbers" and "grouped price" the
    // quantity is a JSON number, "missing" has none, and "unreadable" ends in a dash.
    void lineFigures()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, figures);
        QFETCH(QString, total);
        const MoneyInvLine line = lineOf(json);
        QCOMPARE(MoneyInvoicePage::quantityAndPrice(line), figures);
        QCOMPARE(MoneyInvoicePage::lineTotal(line), total);
        // The editor's live net of the same texts gives the same figure.
        if (total != u"–"_s && json.contains("\"qty\":\""))
            QCOMPARE(MoneyFmt::num(MoneyInvoiceEditor::net({{MoneyInvLine::fieldText(line.qty), MoneyInvLine::fieldText(line.price)}})),
                     total);
    }

    void hasActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("actions");
        QTest::newRow("draft") << u"draft"_s << u"invoice"_s << true;
        QTest::newRow("draft credit") << u"draft"_s << u"credit_note"_s << true;
        QTest::newRow("cancelled") << u"cancelled"_s << u"invoice"_s << false;
        // A paid credit note has nothing left to do, while the paid invoice in the next row still
        // has actions, because it can be cancelled with a credit note.
        QTest::newRow("paid credit note") << u"paid"_s << u"credit_note"_s << false;
        QTest::newRow("paid invoice") << u"paid"_s << u"invoice"_s << true;
        QTest::newRow("sent") << u"sent"_s << u"invoice"_s << true;
    }

    void hasActions()
    {
        QFETCH(QString, status);
        QFETCH(QString, kind);
        QFETCH(bool, actions);
        // Status and kind are set directly and the other fields keep their defaults, so the result
        // does not lean on lines, dates or the right to edit.
        MoneyInvoice invoice;
        invoice.status = status;
        invoice.kind = kind;
        QCOMPARE(MoneyInvoicePage::hasActions(invoice), actions);
    }

    // Which actions the status card offers, by status and kind.
    void statusCard_data()
    {
        // The json column holds a fragment without braces, which statusCard puts into a whole
        // invoice. In the actions column "(off)" marks a button that is there but disabled, and
        // the names follow the order in which statusCard looks the buttons up.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("draft, ready issuer") << QByteArray(R"("status":"draft","issuer":{"ready":true})")
                                             << QStringList{u"issue"_s, u"delete"_s};
        // Without a ready issuer the issue button stays in view but cannot be pressed; deleting
        // the draft does not depend on the issuer.
        QTest::newRow("draft, no issuer") << QByteArray(R"("status":"draft")") << QStringList{u"issue (off)"_s, u"delete"_s};
        QTest::newRow("issued") << QByteArray(R"("status":"issued")") << QStringList{u"paid"_s, u"sent"_s, u"credit"_s};
        // A pro forma is cancelled directly, where an ordinary issued or paid invoice gets a
        // credit note. "sent" is missing because the invoice already has that status.
        QTest::newRow("sent pro forma") << QByteArray(R"("status":"sent","is_proforma":true)") << QStringList{u"paid"_s, u"cancel"_s};
        QTest::newRow("paid") << QByteArray(R"("status":"paid")") << QStringList{u"credit"_s};
        // A credit note can be paid and sent like an invoice but offers no "credit", so no credit
        // note can be made for a credit note from here.
        QTest::newRow("issued credit note") << QByteArray(R"("status":"issued","kind":"credit_note")") << QStringList{u"paid"_s, u"sent"_s};
        QTest::newRow("paid credit note") << QByteArray(R"("status":"paid","kind":"credit_note")") << QStringList{};
        QTest::newRow("cancelled") << QByteArray(R"("status":"cancelled")") << QStringList{};
    }

    void statusCard()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, actions);
        // For the row "paid" this gives {"id":"x","lines":[],"edit":true,"status":"paid"}. The
        // comma before the fragment is part of the string here, so a row must not begin with one.
        MoneyInvoicePage page(*m_store, invoiceFrom("{\"id\":\"x\",\"lines\":[],\"edit\":true," + json + "}"));
        QStringList shown;
        // Buttons are found by object name, "action:" and the key. The order of this list decides
        // the order in shown, and the comparison below depends on it. A key that is not listed
        // here would go unnoticed when its button appears.
        for (const char *key : {"issue", "delete", "paid", "sent", "cancel", "credit"}) {
            auto *button = page.findChild<QPushButton *>(u"action:"_s + QLatin1String(key));
            if (button)
                shown << QLatin1String(key) + (button->isEnabled() ? QString() : u" (off)"_s);
        }
        QCOMPARE(shown, actions);
        // The card exists exactly when it has an action to offer, so a paid credit note or a
        // cancelled invoice shows no empty card.
        QCOMPARE(page.findChild<QWidget *>(u"invoiceActions"_s) != nullptr, !actions.isEmpty());
        // Without the right to edit there is no card at all.
        MoneyInvoicePage readOnly(*m_store, invoiceFrom("{\"id\":\"x\",\"lines\":[]," + json + "}"));
        QVERIFY(!readOnly.findChild<QWidget *>(u"invoiceActions"_s));
    }

    // The expected dates are built with DayFormat itself, so this test pins which date appears, in
    // which form and order, and leaves the date format to DayFormat.
    void invoiceTexts()
    {
        // A draft has no issue date yet, so the subtitle falls back to the day of the show. The
        // issued invoice below has both dates and shows the issue date.
        MoneyInvoice draft = invoiceFrom(R"({"lines":[],"id":"d","status":"draft","day":"2025-03-02"})");
        QCOMPARE(MoneyInvoicePage::subtitle(draft), u"Show "_s + DayFormat::shortText(u"2025-03-02"_s));
        MoneyInvoice issued = invoiceFrom(R"({"lines":[],"id":"i","status":"issued","issue_date":"2025-03-03","day":"2025-03-02"})");
        QCOMPARE(MoneyInvoicePage::subtitle(issued), DayFormat::longText(u"2025-03-03"_s));
        // The due date and the payment date are added when present, in this order, and in the
        // short form next to the long issue date.
        MoneyInvoice paid = invoiceFrom(R"({"lines":[],"id":"i","status":"paid","issue_date":"2025-03-03","due_date":"2025-03-17","paid_on":"2025-03-10"})");
        QCOMPARE(MoneyInvoicePage::subtitle(paid), DayFormat::longText(u"2025-03-03"_s) + u" · due "_s + DayFormat::shortText(u"2025-03-17"_s)
                                                       + u" · paid on "_s + DayFormat::shortText(u"2025-03-10"_s));

        // A draft without a number gets the word "draft" in its file name. The slash in "2025/3"
        // stays in pdfName; it is replaced later, when the file is saved.
        QCOMPARE(MoneyInvoicePage::pdfName(invoiceFrom(R"({"lines":[],"id":"p","status":"draft","is_proforma":true})")), u"Proforma draft.pdf"_s);
        QCOMPARE(MoneyInvoicePage::pdfName(invoiceFrom(R"({"lines":[],"id":"p","status":"issued","number":"2025/3"})")), u"Invoice 2025/3.pdf"_s);

        // The chosen mode is export and the suggested one is reverse charge, and the choice was
        // made by hand. Both are needed for differs: further down vatManual goes back to false and
        // the result turns false, though the two modes are still unlike each other.
        MoneyInvoice vat = invoiceFrom(R"({"lines":[],"id":"v","status":"draft","vat_mode":"export","vat_manual":true,"customer_country":"AT",
            "issuer":{"country":"DE","ready":true},"suggestion":{"mode":"reverse_charge","check":true}})");
        QVERIFY(MoneyInvoicePage::differs(vat));
        QCOMPARE(MoneyInvoicePage::suggestionText(vat, *vat.suggestion, true),
                 u"Suggestion for DE → AT: Reverse charge (EU) · your choice differs – please check"_s);
        // Without an issuer the country the invoice comes from is unknown and the text shows "?"
        // in its place, while the customer's country is still given.
        vat.issuer.reset();
        vat.vatManual = false;
        QVERIFY(!MoneyInvoicePage::differs(vat));
        QVERIFY(MoneyInvoicePage::suggestionText(vat, *vat.suggestion, false).startsWith(u"Suggestion for ? → AT:"_s));
        MoneyInvoice domestic = invoiceFrom(R"({"lines":[],"id":"v","status":"draft","vat_mode":"domestic","vat_rate":19})");
        QCOMPARE(MoneyInvoicePage::vatLabel(domestic), u"VAT 19 %"_s);
        QCOMPARE(MoneyInvoicePage::vatHead(domestic), u"VAT charged · 19 %"_s);

        QCOMPARE(MoneyInvoicePage::confirmButton(u"credit"_s), u"Cancel with credit note"_s);
        // An action without a text of its own gets a plain "OK" and an empty question.
        QCOMPARE(MoneyInvoicePage::confirmButton(u"?"_s), u"OK"_s);
        QCOMPARE(MoneyInvoicePage::confirmText(u"?"_s), QString());
    }

    // --- The list ------------------------------------------------------------------------

    void invoicesList()
    {
        // The flag decides the advice at the end of the warning: true sends the reader to the
        // company settings, false to an admin.
        QCOMPARE(MoneyInvoicesPage::issuerWarning(true).endsWith(u"Fill them in under Settings › Company."_s), true);
        QCOMPARE(MoneyInvoicesPage::issuerWarning(false).endsWith(u"Ask an admin of your company."_s), true);
        QCOMPARE(MoneyInvoicesPage::csvName(*m_store), u"Invoices "_s + m_store->selectedTour()->name + u".csv"_s);

        MoneyInvoicesPage page(*m_store);
        QVERIFY(page.findChild<QPushButton *>(u"newInvoice"_s));
        QVERIFY(page.findChild<QPushButton *>(u"invoicesCsv"_s));
        QVERIFY(!page.findChild<QWidget *>(u"issuerWarning"_s)); // the issuer is ready
        // The id holds a slash and a space. The row's object name and the selection key both carry
        // it unchanged, so escaping belongs to the building of request paths and not to the
        // selection.
        auto *row = page.findChild<MoneyClickRow *>(u"invoice:i/9 x"_s);
        QVERIFY(row);
        emit row->clicked();
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"inv:i/9 x"_s));
    }

    // --- New invoice, editor, page -------------------------------------------------------

    void newInvoiceFromAShow()
    {
        // This is a copy, so emptying its city and summary below leaves the show in the shared
        // model as it was for the sheet built afterwards.
        MoneyInvoiceShow show = MoneyModel::shared().invoices()->shows.first();
        // The flag adds the artist at the end. With false the label ends in the summary; with true
        // and both texts gone, the empty city keeps its place between the separators, which gives
        // the two spaces in the second expected text, while the dash before the summary
        // disappears.
        QCOMPARE(MoneyNewInvoiceSheet::showLabel(show, false), MoneyFmt::day(u"2025-03-02"_s) + u" · Berlin – € 8,000 vs 80 %"_s);
        show.city.reset();
        show.summary.reset();
        QCOMPARE(MoneyNewInvoiceSheet::showLabel(show, true), MoneyFmt::day(u"2025-03-02"_s) + u" ·  · The Brindles"_s);

        // The selection must be set before the sheet is built, because the sheet preselects the
        // show from it. The part after "show:" is the same key the box holds as data: the date, a
        // bar and the artist's id.
        MoneyModel::shared().setSelection(u"show:2025-03-02|a1"_s);
        auto *sheet = new MoneyNewInvoiceSheet(*m_store);
        // The sheet is on the heap and goes away by itself after a successful save. The QPointer
        // turns null at that moment, which is how the test knows the save is over without touching
        // a deleted object.
        QPointer<MoneyNewInvoiceSheet> alive = sheet;
        sheet->open();
        QCOMPARE(sheet->show()->currentData().toString(), u"2025-03-02|a1"_s);
        QCOMPARE(sheet->language()->currentData().toString(), u"en"_s);
        sheet->language()->setCurrentIndex(1);
        // The key "2025-03-02|a1" is split at the bar into date and artist, and the language is
        // the one chosen a line earlier, not the preselected "en".
        QCOMPARE(sheet->body(), (QJsonObject{{u"date"_s, u"2025-03-02"_s}, {u"artist"_s, u"a1"_s}, {u"lang"_s, u"de"_s}}));
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/invoices"_s).size(), 1);
        // A successful save selects the new invoice by the id the server gave it, and the invoice
        // itself is loaded by the time the sheet is gone.
        QVERIFY(MoneyModel::shared().selection()->startsWith(u"inv:inv-"_s));
        QCOMPARE(MoneyModel::shared().invoice()->status, u"draft"_s);
        QCOMPARE(MoneyModel::shared().invoices()->rows.size(), 2); // the list was reloaded first
    }

    // A long show line neither widens the sheet nor makes it scroll sideways.
    void newInvoiceKeepsToTheSheetsWidth()
    {
        MoneyNewInvoiceSheet sheet(*m_store);
        // The entry is much longer than the fixture's own lines. A combo box that asks for the
        // width of its longest entry would push the sheet's content beyond its frame.
        sheet.show()->addItem(u"Sat, 1 Mar 2025 · Berlin · The Brindles – € 8,000 vs 80 % after costs, "
                              "the rest split between the two support acts"_s);
        // Widths mean something only after the window has been laid out, so the test waits for it
        // to be exposed and then a little longer for the layout to settle.
        sheet.open();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTest::qWait(50);
        const auto *scroll = sheet.findChild<QScrollArea *>();
        QVERIFY(scroll);
        // A maximum of 0 means there is nothing to scroll to. The next check maps the right edge
        // of the box into the sheet's coordinates, which also catches a box that is cut off
        // without a scroll bar.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY(sheet.show()->mapTo(&sheet, QPoint(sheet.show()->width(), 0)).x() <= sheet.width());
        sheet.reject();
    }

    // A draft that was made counts, even when its answer cannot be read: no second draft.
    void newInvoiceWithAnUnreadableAnswer()
    {
        // The status says the draft was created, but the id is a number where the model expects
        // text. The save must therefore count as done: the sheet closes, one POST is sent, and
        // since no id is known the selection falls back to the list.
        m_server.setReply(u"POST"_s, kMoney + u"/invoices"_s, standin::Reply{201, "{\"id\": 5}"});
        auto *sheet = new MoneyNewInvoiceSheet(*m_store);
        QPointer<MoneyNewInvoiceSheet> alive = sheet;
        sheet->open();
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/invoices"_s).size(), 1);
        QCOMPARE(m_server.requests(u"GET"_s, kMoney + u"/invoices"_s).size(), 1); // reloaded
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"invoices"_s));
    }

    void editorPrefillNetAndBody()
    {
        // The invoice mixes forms on purpose: the currency is null, the quantity of the first line
        // is text with a comma, and its price is a number. The limit of three lines is one more
        // than the lines given, so a single added line reaches it.
        const MoneyInvoice invoice = invoiceFrom(R"J({"id":"e/1","status":"draft","currency":null,"vat_rate":7.5,"max_lines":3,
            "lines":[{"label":"Fee","qty":"1,5","price":100},{"label":"Extra","qty":1,"price":"−20"}],
            "countries":[{"code":"DE","name":"Germany"},{"code":"AT","name":"Austria"}],
            "modes":[{"key":"domestic","label":"VAT charged"},{"key":"export","label":"Export (outside the EU)"}],
            "issuer":{"country":"DE","ready":true},"suggestion":{"mode":"domestic","rate":19}})J");
        MoneyInvoiceEditor editor(*m_store, invoice);
        QCOMPARE(editor.drafts().size(), 2);
        QCOMPARE(editor.field(u"currency"_s)->text(), u"EUR"_s);
        QCOMPARE(editor.field(u"vat_rate"_s)->text(), u"7.5"_s);
        QCOMPARE(editor.language()->currentData().toString(), u"en"_s);
        QCOMPARE(editor.netLabel()->text(), u"Net 130.00"_s); // 1.5 × 100 − 20
        // No customer country is chosen yet, hence the "?". Choosing Austria below changes the
        // destination in the text at once; mode and rate still come from the suggestion that was
        // loaded with the invoice.
        QCOMPARE(editor.suggestionLabel()->text(), u"Suggestion for DE → ?: VAT charged 19 %"_s);
        editor.country()->setCurrentIndex(editor.country()->findData(u"AT"_s));
        QCOMPARE(editor.suggestionLabel()->text(), u"Suggestion for DE → AT: VAT charged 19 %"_s);

        // Two lines and this one make three, so the button goes. The editor has not been opened,
        // so isVisible would be false in either case; isHidden tells whether the button itself was
        // hidden.
        editor.addDraft(QString(), u"1"_s, QString());
        QVERIFY(editor.addLineButton()->isHidden()); // three lines is the limit
        editor.drafts().last().qty->setText(u"4"_s); // a quantity alone is no line
        const QJsonObject body = editor.body();
        // The number of keys is fixed so that a field added to the body or lost from it shows up
        // here, even when no check below names it.
        QCOMPARE(body.size(), 14);
        // Three lines are on screen but two are sent: the third has a quantity and neither label
        // nor price.
        QCOMPARE(body.value(u"lines"_s).toArray().size(), 2);
        // Quantity and price go out as text in one form, whatever they were before: "1,5" becomes
        // "1.5" and the number 100 becomes "100".
        QCOMPARE(body.value(u"lines"_s).toArray().at(0).toObject(),
                 (QJsonObject{{u"label"_s, u"Fee"_s}, {u"qty"_s, u"1.5"_s}, {u"price"_s, u"100"_s}}));
        QCOMPARE(body.value(u"customer_country"_s).toString(), u"AT"_s);
        QCOMPARE(body.value(u"vat_manual"_s), QJsonValue(false));
        QCOMPARE(body.value(u"vat_mode"_s).toString(), u"domestic"_s);
        QCOMPARE(body.value(u"is_proforma"_s), QJsonValue(false));
        QCOMPARE(body.value(u"service_date"_s).toString(), QString());
        // The line goes away a moment after the click, so its removal is waited for. With two of
        // three lines left the button comes back.
        editor.drafts().last().remove->click();
        QTRY_COMPARE(editor.drafts().size(), 2);
        QVERIFY(!editor.addLineButton()->isHidden());
    }

    void invoiceFlowOnThePage()
    {
        // A draft, saved in the editor, issued, marked as paid, then credited.
        MoneyModel::shared().setSelection(u"show:2025-03-02|a1"_s);
        auto *sheet = new MoneyNewInvoiceSheet(*m_store);
        sheet->open();
        sheet->frame()->saveButton()->click();
        // The invoice may still be unset while the sheet is saving, so its presence is checked
        // before its status. The id read next is the basis for all paths counted in this test.
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoice() && MoneyModel::shared().invoice()->status == u"draft"_s, 10000);
        const QString id = MoneyModel::shared().invoice()->id;
        const QString path = kMoney + u"/invoices/"_s + id;

        auto *editor = new MoneyInvoiceEditor(*m_store, *MoneyModel::shared().invoice());
        QPointer<MoneyInvoiceEditor> editing = editor;
        editor->open();
        // Typed with a grouping dot and a decimal comma, this is 8500. After the save the model
        // holds the invoice from the server, and its net of 8500.0 shows that the figure arrived
        // as meant.
        editor->drafts().first().price->setText(u"8.500,00"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!editing, 10000);
        QCOMPARE(m_server.requests(u"PUT"_s, path).size(), 1);
        QCOMPARE(MoneyModel::shared().invoice()->net, std::optional(8500.0));

        // A page shows the invoice it was built with. After a change of state the test builds a
        // new one from the model, and the assignment deletes the old page along with its buttons.
        auto page = std::make_unique<MoneyInvoicePage>(*m_store, *MoneyModel::shared().invoice());
        QVERIFY(page->findChild<QWidget *>(u"invoiceActions"_s));
        QVERIFY(page->findChild<QPushButton *>(u"toolbarEditDraft"_s));
        // The card's "Edit draft" beside the toolbar's is heard with its invoice.
        const auto heard = [&](const QString &name) {
            return QAccessible::queryAccessibleInterface(page->findChild<QPushButton *>(name))->text(QAccessible::Name);
        };
        QCOMPARE(heard(u"toolbarEditDraft"_s), L10n::t("Edit draft"));
        QVERIFY2(heard(u"editDraft"_s).startsWith(L10n::t("Edit draft") + u' ' + MoneyModel::shared().invoice()->title()),
                 qPrintable(heard(u"editDraft"_s)));
        QVERIFY(MoneyTest::texts(page.get()).contains(u"updates when you save"_s));
        // confirm returns while its question is still open, so the test can go on, wait for the
        // question and answer it.
        page->confirm(u"issue"_s);
        QTRY_COMPARE(MoneyTest::question(), u"Issue the invoice? It gets its number and can no longer be changed."_s);
        // Issuing cannot be undone: Return on the question cancels it.
        for (QWidget *w : QApplication::allWidgets()) {
            // The test holds no pointer to the question, so it looks for the visible message box
            // among all widgets and sends the key straight to that.
            if (qobject_cast<QMessageBox *>(w) && w->isVisible()) {
                QTest::keyClick(w, Qt::Key_Return);
                break;
            }
        }
        QTRY_VERIFY(!MoneyTest::asking());
        // That nothing was sent can be checked only after a pause in which a wrong request would
        // have had time to reach the server.
        QTest::qWait(200);
        QVERIFY(m_server.requests(u"POST"_s, path + u"/issue"_s).isEmpty());
        QCOMPARE(MoneyModel::shared().invoice()->status, u"draft"_s);
        page->confirm(u"issue"_s);
        QTRY_VERIFY(MoneyTest::asking());
        QVERIFY(MoneyTest::answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoice()->status == u"issued"_s, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, path + u"/issue"_s).size(), 1);
        QVERIFY(m_server.requests(u"POST"_s, path + u"/issue"_s).first().body.isEmpty()); // issuing carries no body
        // Kept as a copy, because the model's invoice is replaced by the credit note later. The
        // credit note has to name this number as the one it refers to.
        const std::optional<QString> number = MoneyModel::shared().invoice()->number;
        QVERIFY(number);

        page = std::make_unique<MoneyInvoicePage>(*m_store, *MoneyModel::shared().invoice());
        QVERIFY(page->findChild<QPushButton *>(u"action:sent"_s));
        // The payment date comes from the page's own field: status("paid") reads it and sends it
        // as paid_on. A date other than today proves that the field is used.
        page->findChild<RBDateField *>(u"paidOn"_s)->edit()->setDate(QDate(2025, 3, 20));
        test::await(page->status(u"paid"_s));
        const auto statuses = m_server.requests(u"POST"_s, path + u"/status"_s);
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.first().json(), (QJsonObject{{u"status"_s, u"paid"_s}, {u"paid_on"_s, u"2025-03-20"_s}}));
        QCOMPARE(MoneyModel::shared().invoice()->status, u"paid"_s);

        page = std::make_unique<MoneyInvoicePage>(*m_store, *MoneyModel::shared().invoice());
        QVERIFY(!page->findChild<QPushButton *>(u"action:paid"_s)); // no payment for a paid invoice
        page->confirm(u"credit"_s);
        QTRY_VERIFY(MoneyTest::asking());
        QVERIFY(MoneyTest::answer(true));
        // Both parts are needed: the selection has to leave the original invoice and also arrive
        // at another one, so a stop at the list or elsewhere does not end the wait too early.
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().selection() != MoneySelection::invoiceKey(id)
                                     && MoneyModel::shared().selection()->startsWith(u"inv:"_s), 10000);
        QCOMPARE(MoneyModel::shared().invoice()->kind, std::optional<QString>(u"credit_note"_s));
        QCOMPARE(MoneyModel::shared().invoice()->refNumber, number);
        QCOMPARE(m_server.requests(u"POST"_s, path + u"/credit-note"_s).size(), 1);
        QVERIFY(m_server.requests(u"POST"_s, path + u"/credit-note"_s).first().body.isEmpty());

        // The PDF of the credit note lands in the downloads folder under its number.
        page = std::make_unique<MoneyInvoicePage>(*m_store, *MoneyModel::shared().invoice());
        // A slash in the number would split the name into folders, so the saved file has a hyphen
        // there. The raw name is passed to download, which does the replacing; the comparison
        // looks at the end of the path, whatever the folder.
        const QString pdf = MoneyInvoicePage::pdfName(*MoneyModel::shared().invoice()).replace(u'/', u'-');
        const std::optional<QString> saved = test::await(
            MoneyModel::shared().download(*m_store, *MoneyModel::shared().invoice()->pdf, MoneyInvoicePage::pdfName(*MoneyModel::shared().invoice())));
        QVERIFY(saved);
        QVERIFY(saved->endsWith(pdf));
    }

    // An answer of an invoice action that arrives after the user opened something else is not
    // put on screen, and a credit note does not take the user back: the reload still runs.
    void lateInvoiceAnswersStayWithTheirInvoice_data()
    {
        // The action is what the page's run takes, the suffix is where its request goes. They
        // differ for cancelling, which is sent as a change of status.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("issue") << u"issue"_s << u"/issue"_s;
        QTest::newRow("status") << u"cancel"_s << u"/status"_s;
        QTest::newRow("credit note") << u"credit"_s << u"/credit-note"_s;
    }

    void lateInvoiceAnswersStayWithTheirInvoice()
    {
        QFETCH(QString, action);
        QFETCH(QString, suffix);
        MoneyModel::shared().setSelection(u"show:2025-03-02|a1"_s);
        auto *sheet = new MoneyNewInvoiceSheet(*m_store);
        sheet->open();
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoice() && MoneyModel::shared().invoice()->status == u"draft"_s, 10000);
        const QString id = MoneyModel::shared().invoice()->id;
        // These values are read before the selection changes, because afterwards the model need
        // not hold this invoice any more.
        const QString path = kMoney + u"/invoices/"_s + id;
        // The answer the service gives, slowly: the same invoice in its new state (or a new one).
        QJsonObject answer = QJsonDocument::fromJson(test::await(m_store->send(path, u"GET"_s))).object();
        answer.insert(u"status"_s, action == u"cancel" ? u"cancelled"_s : u"issued"_s);
        if (action == u"credit")
            answer.insert(u"id"_s, u"inv-credit"_s);
        // The delay leaves room for the selection to change while the request is on its way.
        // Without it the answer could be handled before the user has moved on, and the case would
        // not be tested.
        m_server.setReply(u"POST"_s, path + suffix,
                          standin::Reply{200, QJsonDocument(answer).toJson(QJsonDocument::Compact), "application/json", 600});
        MoneyInvoicePage page(*m_store, *MoneyModel::shared().invoice());
        // Set after run has returned, so the checks below look at the state after the answer was
        // handled and the reload was made.
        bool done = false;
        // What the coroutine uses goes in as its arguments: a capture would live in the lambda,
        // which is gone once the call returns.
        auto running = [](MoneyInvoicePage &page, QString action, bool &done) -> QCoro::Task<> {
            co_await page.run(action);
            done = true;
        }(page, action, done);
        // Meanwhile the user opens the invoice list.
        MoneyModel::shared().setSelection(u"invoices"_s);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, path + suffix).size(), 1);
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"invoices"_s));
        // The model may have dropped the invoice or may still hold the old draft. What it must not
        // hold is the issued or cancelled one from the late answer.
        QVERIFY(!MoneyModel::shared().invoice() || MoneyModel::shared().invoice()->status == u"draft"_s);
    }

    void deletingADraftAndFailures()
    {
        MoneyModel::shared().setSelection(u"show:2025-03-02|a1"_s);
        auto *sheet = new MoneyNewInvoiceSheet(*m_store);
        sheet->open();
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoice() && MoneyModel::shared().invoice()->status == u"draft"_s, 10000);
        const QString path = kMoney + u"/invoices/"_s + MoneyModel::shared().invoice()->id;
        MoneyInvoicePage page(*m_store, *MoneyModel::shared().invoice());

        // The last argument limits this reply to one request. The first delete is refused with
        // 409, and the second reaches the server's normal handling and succeeds.
        m_server.setReply(u"DELETE"_s, path, standin::Reply{409, R"({"message":"Locked by the accountant."})", "application/json", 0, false, 1});
        test::await(page.run(u"delete"_s));
        QCOMPARE(page.error(), std::optional<QString>(u"Locked by the accountant."_s));
        // The page itself is not shown in this test, so isVisible would be false regardless.
        // isVisibleTo asks whether the message would be seen if the page were.
        QVERIFY(page.findChild<RBInlineMessage *>(u"invoiceError"_s)->isVisibleTo(&page));
        QVERIFY(MoneyModel::shared().selection()->startsWith(u"inv:"_s)); // still here

        // The same page is used again: a new attempt has to clear the earlier error, and success
        // leads back to the list, which holds one row again after the draft is gone.
        test::await(page.run(u"delete"_s));
        QVERIFY(!page.error());
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"invoices"_s));
        QCOMPARE(MoneyModel::shared().invoices()->rows.size(), 1);
    }

    // --- Receipts ------------------------------------------------------------------------

    void receiptLines()
    {
        const MoneyBudget &budget = *MoneyModel::shared().budget();
        MoneyReceipt r;
        // The receipt stores the key "fuel"; the label "Fuel" in the text comes from the budget's
        // categories. The empty note leaves no gap between the separators.
        r.category = u"fuel"_s;
        r.lineLabel = u"Diesel for the van"_s;
        r.note = QString();
        r.paidBy = u"Tina"_s;
        r.currency = u"USD"_s;
        QCOMPARE(MoneyReceiptsPage::details(r, budget), u"Fuel · Diesel for the van · Tina"_s);
        // The rate counts as missing because the currency differs from the budget's base, EUR, and
        // there is no amount in the base yet. The 92 set next is that amount, and from then on
        // there is a line to show.
        QVERIFY(MoneyReceiptsPage::rateMissing(r, budget));
        r.amountBase = 92;
        r.rateSource = u"ecb"_s;
        QCOMPARE(MoneyReceiptsPage::baseLine(r, budget), std::optional<QString>(u"92.00 EUR · ECB rate"_s));
        // A rate entered by hand gets no note about its source, unlike the ECB rate above.
        r.rateSource = u"manual"_s;
        QCOMPARE(MoneyReceiptsPage::baseLine(r, budget), std::optional<QString>(u"92.00 EUR"_s));
        // A receipt in the base currency needs no second line, since it would repeat the amount.
        r.currency = u"EUR"_s;
        QVERIFY(!MoneyReceiptsPage::baseLine(r, budget));
        r.currency.reset(); // no currency: the base line shows too
        QVERIFY(MoneyReceiptsPage::baseLine(r, budget));
        QCOMPARE(MoneyReceiptsPage::zipName(*m_store), u"Receipts "_s + m_store->selectedTour()->name + u".zip"_s);
    }

    void droppedFileOpensANewReceipt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"fuel receipt"_s); // no extension, any type
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("photo bytes");
        file.close();
        MoneyReceiptsPage page(*m_store);
        QVERIFY(page.dropZone());
        // The receipt is the first file dragged, though another sorts before it by name.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(dir.filePath(u"another"_s))});
        // The two events are sent to the drop zone by hand, as no real drag takes place. The enter
        // event comes first and has to be accepted, since a real drop follows an accepted drag.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page.dropZone(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page.dropZone(), &drop);
        // The drop leaves two things in the shared model: the kind of sheet to open and the file
        // waiting for it. The editor built below collects the file in its constructor, so a later
        // new receipt does not get it again.
        QCOMPARE(MoneyModel::shared().sheet()->kind(), MoneySheet::receipt);
        QCOMPARE(MoneyModel::shared().pendingFile()->name, u"fuel receipt"_s);

        MoneyReceiptEditor editor(*m_store, std::nullopt);
        QVERIFY(!MoneyModel::shared().pendingFile()); // the sheet took it
        QCOMPARE(editor.file()->data, QByteArray("photo bytes"));
        QVERIFY(!editor.frame()->saveButton()->isEnabled()); // no assisted reading here: an amount is needed
        editor.field(u"amount"_s)->setText(u"12,50"_s);
        const QJsonObject body = editor.body();
        // The file travels inside the JSON body, with its bytes as Base64, because JSON text
        // cannot carry raw bytes.
        QCOMPARE(body.value(u"file"_s).toObject(),
                 (QJsonObject{{u"name"_s, u"fuel receipt"_s}, {u"data"_s, QString::fromLatin1(QByteArray("photo bytes").toBase64())}}));
        QCOMPARE(body.value(u"ai"_s), QJsonValue(false));
    }

    void oversizedFileIsRefusedUnread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"huge.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing 25 MB of content. One byte over the
        // limit is the smallest size that must be refused.
        QVERIFY(file.resize(MoneyFilePicker::maxFileBytes + 1));
        file.close();
        MoneyReceiptsPage page(*m_store);
        // The limit is checked on both ways in. A drop on the page opens no sheet and reports in
        // the store's banner; attaching in the editor returns false, keeps no file and reports in
        // the sheet's own frame.
        page.dropFile(path);
        QVERIFY(!MoneyModel::shared().sheet());
        QCOMPARE(m_store->banner(), std::optional<QString>(u"This file is larger than 25 MB. Choose a smaller one."_s));
        MoneyReceiptEditor editor(*m_store, std::nullopt);
        QVERIFY(!editor.attach(path));
        QVERIFY(!editor.file());
        QCOMPARE(editor.frame()->error(), std::optional<QString>(u"This file is larger than 25 MB. Choose a smaller one."_s));
    }

    void receiptCurrencyAndRate()
    {
        // The currency is trimmed and put in capitals, so " usd " becomes USD. An empty day, as in
        // the next calls, leaves the day out of the query altogether.
        QCOMPARE(MoneyReceiptEditor::fxPath(kMoney, u" usd "_s, u"2025-03-01"_s), kMoney + u"/fx?currency=USD&day=2025-03-01"_s);
        // What is typed stays data in the query.
        QCOMPARE(MoneyReceiptEditor::fxPath(kMoney, u"a&b"_s, QString()), kMoney + u"/fx?currency=A%26B"_s);
        QCOMPARE(MoneyReceiptEditor::fxPath(kMoney, u"u+d"_s, QString()), kMoney + u"/fx?currency=U%2BD"_s);

        MoneyReceiptEditor editor(*m_store, std::nullopt);
        // Changing the currency starts a request for the rate, and the answer comes later, so it
        // is waited for. The last request is the one examined, which allows for more than one
        // being sent.
        editor.field(u"currency"_s)->setText(u"usd"_s);
        QTRY_COMPARE(editor.ecb(), std::optional(0.92));
        const auto reads = m_server.requests(u"GET"_s, kMoney + u"/fx"_s);
        QVERIFY(!reads.isEmpty());
        QCOMPARE(reads.last().query, u"currency=USD&day="_s + DayFormat::todayISO());
        QCOMPARE(editor.field(u"rate"_s)->placeholderText(), u"ECB 0.92"_s);
        // A typed rate takes the place of the ECB rate, which is shown merely as a placeholder.
        // The comma is turned into a point on the way out: "0,9" is sent as "0.9".
        editor.field(u"rate"_s)->setText(u"0,9"_s);
        QCOMPARE(editor.fields().value(u"currency"_s).toString(), u"USD"_s);
        QCOMPARE(editor.fields().value(u"rate"_s).toString(), u"0.9"_s);
        editor.field(u"currency"_s)->setText(u"eur"_s);
        QCOMPARE(editor.fields().value(u"rate"_s).toString(), QString()); // the base needs no rate
        // With the date switched off the day is sent as an empty text. The count of ten after it
        // shows that the number of fields stays the same with day and rate empty.
        editor.day()->toggle()->setChecked(false);
        QCOMPARE(editor.fields().value(u"day"_s).toString(), QString());
        QCOMPARE(editor.fields().size(), 10);
    }

    // A stored rate and amount come back exactly, so saving unchanged changes nothing.
    void existingReceiptPrefill()
    {
        MoneyReceipt r = MoneyModel::shared().budget()->receipts.first();
        r.currency = u"USD"_s;
        // Rate and amount have more decimals than the usual display. Rounded to two, 95.125 and
        // 0.918273645 would be written back changed by a save in which nobody typed anything.
        r.rate = 0.918273645;
        r.rateSource = u"manual"_s;
        r.amount = 95.125;
        MoneyReceiptEditor editor(*m_store, r);
        QCOMPARE(editor.frame()->titleLabel()->text(), u"Aral"_s);
        QCOMPARE(editor.field(u"rate"_s)->text(), u"0.918273645"_s);
        QCOMPARE(editor.field(u"amount"_s)->text(), u"95.125"_s);
        // An ECB rate is not filled in as text, so the field stays empty and the rate does not
        // look as if someone had typed it.
        r.rateSource = u"ecb"_s;
        MoneyReceiptEditor ecb(*m_store, r);
        QCOMPARE(ecb.field(u"rate"_s)->text(), QString());
    }

    void assistedReadingAsksForChecking()
    {
        // The budget says whether assisted reading is available, so this reply has to be in place
        // before the model loads. The editor built afterwards then finds "ai" set to true.
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{
            200, [] {
                QJsonObject budget = QJsonDocument::fromJson(R"({"base":"EUR","ai":true,"cats":[],"lines":[],"crew":[],"receipts":[],
                    "categories":[{"key":"fuel","label":"Fuel"}],"rights":{"edit":true}})").object();
                return QJsonDocument(budget).toJson();
            }()});
        test::await(MoneyModel::shared().load(*m_store));
        QTemporaryDir dir;
        QFile file(dir.filePath(u"shell.jpg"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        file.close();
        auto *editor = new MoneyReceiptEditor(*m_store, std::nullopt);
        QPointer<MoneyReceiptEditor> alive = editor;
        editor->open();
        QVERIFY(editor->attach(file.fileName()));
        QVERIFY(editor->frame()->saveButton()->isEnabled()); // the reading gives the amount
        QCOMPARE(editor->field(u"amount"_s)->placeholderText(), u"from the AI"_s);
        QCOMPARE(editor->body().value(u"ai"_s), QJsonValue(true));
        editor->frame()->saveButton()->click();
        // With assisted reading the first save does not close the sheet. The receipt now exists on
        // the server, so the editor switches from new to existing and shows what was read for the
        // user to check.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isNew(), 10000);
        QVERIFY(alive);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Shell"_s);
        QCOMPARE(editor->field(u"amount"_s)->text(), u"61.2"_s);
        QVERIFY(editor->aiHint()->isVisibleTo(editor));
        QVERIFY(editor->storedFile()->isVisibleTo(editor));
        QVERIFY(!editor->body().contains(u"file"_s)); // a checked receipt sends no file again
        // The second save confirms the checked figures. It goes out as a PUT to the receipt just
        // made and then closes the sheet; a second POST would store the receipt twice.
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/receipts"_s).size(), 1);
        // The id in the path is given by the server and not known here, so the whole request log
        // is searched for PUTs that begin with the receipts path. Each match adds one.
        qsizetype puts = 0;
        for (const standin::Request &r : m_server.requests())
            puts += r.method == u"PUT"_s && r.path.startsWith(kMoney + u"/receipts/"_s);
        QCOMPARE(puts, 1);
    }

    void deletingAReceiptAsksFirst()
    {
        // A copy, since the receipt disappears from the model's list before the test ends.
        const MoneyReceipt r = MoneyModel::shared().budget()->receipts.first();
        auto *editor = new MoneyReceiptEditor(*m_store, r);
        QPointer<MoneyReceiptEditor> alive = editor;
        editor->open();
        editor->frame()->deleteButton()->click();
        QTRY_COMPARE(MoneyTest::question(), u"Delete this receipt?"_s);
        QVERIFY(MoneyTest::answer(false));
        // The pause gives a request sent in spite of the "no" time to arrive; without it the empty
        // list would prove little.
        QTest::qWait(50);
        QVERIFY(m_server.requests(u"DELETE"_s, kMoney + u"/receipts/r1"_s).isEmpty());
        editor->frame()->deleteButton()->click();
        QTRY_VERIFY(MoneyTest::asking());
        QVERIFY(MoneyTest::answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"DELETE"_s, kMoney + u"/receipts/r1"_s).size(), 1);
        QVERIFY(MoneyModel::shared().budget()->receipts.isEmpty());
    }

private:
    // Declared before the store, so it is destroyed after it: members go in reverse order, and a
    // store still open at the end has its server until then.
    standin::Server m_server;
    std::unique_ptr<AppStore> m_store;
};

// Creates the QApplication that the widgets need before the tests run. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(MoneyInvoicesTest)
#include "tst_money_invoices.moc"
