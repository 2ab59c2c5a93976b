// The count and deal editors: their fields, the exact bodies they send, saves that run in the
// model (a closed sheet, a tour switched meanwhile, a refusal), the sheet presenter, and
// screenshots of each editor in both colour modes and languages.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "days/DayEditTexts.h"
#include "design/RBDateField.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyCountEditor.h"
#include "money/views/MoneyDateField.h"
#include "money/views/MoneyDealEditor.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneySettlementEditor.h"
#include "money/views/MoneyTicketImportSheet.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The tour here is the one init() opens. Paths built from it carry no query; the artist is checked
// apart from the path.
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

// A failed QVERIFY leaves just this helper: the failure is recorded, and the calling test goes on
// to its next picture.
void shot(QWidget *widget, const QString &name)
{
    QVERIFY(MoneyTest::shot(widget, name));
}

// What a user types into a field over what it held.
void retype(QLineEdit *field, const QString &text)
{
    // Real key events are used because setText() does not emit textEdited, so anything a field
    // does while someone types would be passed over.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The ticket sheet, open, with the stand-in's reading of a report in its second step.
MoneyTicketImportSheet *readReport(AppStore &store)
{
    // Created on the heap and handed to the caller. The tests that use it end by saving, which
    // closes and deletes the sheet.
    auto *sheet = new MoneyTicketImportSheet(store);
    sheet->open();
    sheet->textField()->setPlainText(u"Berlin 1210 sold"_s);
    // The same button serves both steps: this press reads the report, and a second one applies the
    // rows.
    sheet->frame()->saveButton()->click();
    (void)QTest::qWaitFor([sheet] { return sheet->isRead(); }, 10000);
    // The sheet is returned even when the wait ran out, so callers check isRead() first.
    return sheet;
}

} // namespace

// Each test starts from the same open show, Berlin on 2025-03-02, loaded by init() into the shared
// model. Editors that are opened and saved live on the heap, since closing deletes them, and a
// QPointer tells when that has happened. Editors that are merely inspected stand on the stack.
class MoneyEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends Qt's standard paths to test locations, so the run does not touch the user's own
        // data. It has to come before anything asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void init()
    {
        // The server outlives the tests, so changes made by the last one and replies set by it are
        // both dropped.
        m_server.reset();
        m_server.clearReplies();
        m_store = std::make_unique<AppStore>();
        QVERIFY(MoneyTest::openTour(*m_store, m_server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        // Order matters: the selection is left pending, load() fetches the money, and loadDetail()
        // then fetches the chosen show. Each is awaited, so the show is there for the check below.
        // If that check fails, Qt Test does not run the test function.
        MoneyModel::shared().setPendingSelection(u"show:2025-03-02|a1"_s);
        test::await(MoneyModel::shared().load(*m_store));
        test::await(MoneyModel::shared().loadDetail(*m_store));
        QVERIFY(MoneyModel::shared().show());
        // Drops the requests made while opening and loading, so a test counts just what it causes
        // itself.
        m_server.clearRequests();
    }

    // Runs after a failed test too, so a language set by a test that stopped early does not reach
    // the next one.
    void cleanup()
    {
        m_store.reset();
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void editableNumbers()
    {
        // Text for an input field: no grouping, a point for decimals and no trailing .0, so 2000.0
        // becomes 2000. Digits are kept, not rounded for display, because saving the field again
        // would otherwise change the stored amount.
        QCOMPARE(MoneyFmt::editable(2000), u"2000"_s);
        QCOMPARE(MoneyFmt::editable(15.825), u"15.825"_s);
        QCOMPARE(MoneyFmt::editable(0.123456789), u"0.123456789"_s); // plain() would round to 0.1235
        QCOMPARE(MoneyFmt::editable(-12.5), u"-12.5"_s);
        // No value gives an empty field, which is not the same as 0.
        QCOMPARE(MoneyFmt::editable(std::nullopt), QString());
    }

    void dateFields()
    {
        // The field shows the day of a full timestamp but hands back the original text until the
        // date is changed. After that it gives the plain date, and the time of day is gone.
        RBDateField field(u"2024-05-01T20:00:00Z"_s);
        QCOMPARE(field.edit()->date(), QDate(2024, 5, 1));
        QCOMPARE(field.text(), u"2024-05-01T20:00:00Z"_s); // showing writes nothing
        field.edit()->setDate(QDate(2024, 5, 3));
        QCOMPARE(field.text(), u"2024-05-03"_s);
        // Without a value the picker stands on today, while text() stays empty, so an untouched
        // field does not send a date. The braces are needed: with round ones C++ would read the
        // line as a function declaration.
        RBDateField empty{QString()};
        QCOMPARE(empty.text(), QString());
        QCOMPARE(DayFormat::isoString(empty.edit()->date()), DayFormat::todayISO());

        // The second argument is the stored value, here none, and the third is the day used when
        // the box is ticked. An unticked box means an empty text, whatever the picker holds.
        MoneyOptionalDate optional(u"Sent on"_s, QString(), u"2025-01-01"_s);
        QVERIFY(!optional.toggle()->isChecked());
        optional.toggle()->setChecked(true);
        QCOMPARE(optional.text(), u"2025-01-01"_s);
        optional.field()->edit()->setDate(QDate(2025, 2, 2));
        QCOMPARE(optional.text(), u"2025-02-02"_s);
        optional.toggle()->setChecked(false);
        QCOMPARE(optional.text(), QString());
        optional.toggle()->setChecked(true);
        QCOMPARE(optional.text(), u"2025-01-01"_s); // the fallback again, not the day picked before
    }

    void countEditorSends()
    {
        auto *editor = new MoneyCountEditor(*m_store, *MoneyModel::shared().show());
        editor->open();
        // Becomes null when the sheet is deleted, which is how the test sees that the save closed
        // it.
        QPointer<MoneyCountEditor> alive = editor;
        // Save stays off while the tickets sold are empty.
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        editor->sold()->setText(u" "_s);
        QVERIFY(editor->frame()->saveButton()->isEnabled()); // a blank counts
        editor->sold()->setText(u"1.234"_s);
        editor->note()->setText(u"from the promoter"_s);
        editor->day()->edit()->setDate(QDate(2025, 3, 1));
        // The count goes out as typed, 1.234 with its point, and is not turned into a number here.
        // Fields left alone are sent as empty text rather than left out.
        QCOMPARE(editor->body(), (QJsonObject{{u"sold"_s, u"1.234"_s}, {u"comps"_s, u""_s}, {u"gross"_s, u""_s},
                                              {u"counted_on"_s, u"2025-03-01"_s}, {u"note"_s, u"from the promoter"_s}}));
        editor->sold()->setText(u"1250"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000); // closed after the save
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/counts"_s);
        QCOMPARE(posts.size(), 1);
        // The artist travels in the query, apart from the path, because one day can hold shows of
        // several artists.
        QCOMPARE(posts.first().query, u"artist=a1"_s);
        QCOMPARE(posts.first().json().value(u"sold"_s).toString(), u"1250"_s);
        // The model now holds the show from the service's answer, with the new count at the front
        // of the list.
        QCOMPARE(MoneyModel::shared().show()->counts.size(), 3);
        QCOMPARE(MoneyModel::shared().show()->counts.first().sold, std::optional<qint64>(1250));
    }

    void refusedCountKeepsTheEntries()
    {
        auto *editor = new MoneyCountEditor(*m_store, *MoneyModel::shared().show());
        editor->open();
        editor->sold()->setText(u"many"_s);
        editor->comps()->setText(u"4"_s);
        editor->frame()->saveButton()->click();
        // The sheet must stay open with the message shown, both entries as typed and Save enabled,
        // so the user can correct one field and try again.
        QTRY_VERIFY_WITH_TIMEOUT(editor->frame()->error().has_value(), 10000);
        QCOMPARE(*editor->frame()->error(), u"Enter the tickets sold as a number."_s);
        QCOMPARE(editor->sold()->text(), u"many"_s);
        QCOMPARE(editor->comps()->text(), u"4"_s);
        QVERIFY(editor->frame()->saveButton()->isEnabled());
        // A refused save does not close the sheet, so nothing else would delete it here.
        delete editor;
    }

    // Closing the sheet lets its save finish; the answer reaches the model.
    void closedSheetStillSaves()
    {
        // This reply takes the place of the server's own answer. Five counts mark it: an ordinary
        // save leaves this show with three, so seeing five proves that this very answer reached
        // the model.
        m_server.setReply(u"POST"_s, kMoney + u"/shows/2025-03-02/counts"_s,
                          standin::Reply{200, QJsonDocument(showWithCounts(5)).toJson(QJsonDocument::Compact), "application/json", 300});
        auto *editor = new MoneyCountEditor(*m_store, *MoneyModel::shared().show());
        editor->open();
        editor->sold()->setText(u"10"_s);
        editor->frame()->saveButton()->click();
        // Checked straight after the click, before the event loop can bring in the answer.
        QVERIFY(editor->busy());
        QVERIFY(editor->frame()->cancelButton()->isEnabled()); // Cancel stays available
        // Closes the sheet in the middle of the save. The request belongs to the model, so it goes
        // on without the editor.
        editor->frame()->cancelButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(MoneyModel::shared().show()->counts.size(), 5, 10000);
    }

    // A save goes to the tour the sheet was opened in, and its answer is not shown in another.
    void saveNeverGoesToAnotherTour()
    {
        // Seven counts are the mark of this answer; the last check looks for them in the tour that
        // is open by then.
        m_server.setReply(u"POST"_s, kMoney + u"/shows/2025-03-02/counts"_s,
                          standin::Reply{200, QJsonDocument(showWithCounts(7)).toJson(QJsonDocument::Compact), "application/json", 300});
        auto *editor = new MoneyCountEditor(*m_store, *MoneyModel::shared().show());
        editor->open();
        QPointer<MoneyCountEditor> alive = editor;
        editor->sold()->setText(u"10"_s);
        editor->frame()->saveButton()->click();
        // The tour changes while the save is under way. The request must keep the tour the sheet
        // was opened in, so its path is still the one under t-spring.
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/counts"_s).size(), 1, 5000);
        // The checks below say that something did not happen and would pass at once. The pause
        // gives a late request or a late answer the chance to show up.
        QTest::qWait(600);
        for (const standin::Request &r : m_server.requests())
            QVERIFY2(!(r.method == u"POST"_s && r.path.contains(u"fall"_s)), qPrintable(r.path));
        // After the switch the model may have no show at all, which is fine; a show with seven
        // counts is not.
        QVERIFY(!MoneyModel::shared().show() || MoneyModel::shared().show()->counts.size() != 7);
        QTRY_VERIFY(!alive); // the save succeeded in its own tour, so the sheet closed
    }

    void dealEditorPrefillAndBody()
    {
        MoneyDealEditor editor(*m_store, *MoneyModel::shared().show());
        // The key behind the entry is compared, not the shown text, which changes with the
        // language.
        QCOMPARE(editor.type()->currentData().toString(), u"versus"_s);
        QCOMPARE(editor.field(u"guarantee"_s)->text(), u"8000"_s);
        QCOMPARE(editor.field(u"percent"_s)->text(), u"80"_s);
        QCOMPARE(editor.field(u"agency_pct"_s)->text(), u"10"_s);
        QVERIFY(editor.depositPaid()->isChecked());
        QCOMPARE(editor.contract()->currentData().toString(), u"signed"_s);
        QCOMPARE(editor.signedOn()->text(), u"2025-01-20"_s);
        QVERIFY(!editor.sentOn()->toggle()->isChecked());
        QCOMPARE(MoneyDealEditor::title(*MoneyModel::shared().show()), u"Deal · Berlin"_s);

        // Fields by type; a hidden field is still sent.
        QVERIFY(editor.isShown(u"percent"_s) && !editor.isShown(u"break_even"_s));
        // Found by its key, so neither the order of the entries nor the language matters.
        editor.type()->setCurrentIndex(editor.type()->findData(u"guarantee"_s));
        QVERIFY(!editor.isShown(u"percent"_s));
        // With both marks present the last one is the decimal mark, so 1.200,50 becomes 1200.5
        // even though the app is in English.
        editor.field(u"guarantee"_s)->setText(u"1.200,50"_s);
        const QJsonObject body = editor.body();
        // The count guards against extra keys: seven are compared by value below and the loop
        // looks for the other eleven, which makes 18.
        QCOMPARE(body.size(), 18);
        QCOMPARE(body.value(u"deal_type"_s).toString(), u"guarantee"_s);
        QCOMPARE(body.value(u"percent"_s).toString(), u"80"_s);
        QCOMPARE(body.value(u"guarantee"_s).toString(), u"1200.5"_s); // read in either language's form
        QCOMPARE(body.value(u"break_even"_s).toString(), QString());
        QCOMPARE(body.value(u"deposit_paid"_s), QJsonValue(true));
        // An unticked date goes out as empty text, so the key is still there.
        QCOMPARE(body.value(u"contract_sent_on"_s).toString(), QString());
        QCOMPARE(body.value(u"artist"_s).toString(), u"a1"_s);
        for (const char *key : {"currency", "production", "buyouts", "deposit", "withholding_pct", "agency_pct", "management_pct",
                                "merch_terms", "notes", "contract_status", "contract_signed_on"})
            QVERIFY2(body.contains(QLatin1String(key)), key);
    }

    // A thousand typed with the language's grouping mark reaches the service as a thousand,
    // and the show's figures follow.
    void dealGuaranteeTypedWithGrouping_data()
    {
        // Each row gives the app's language, the keys typed and the text the service should get.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("German") << u"de"_s << u"8.000"_s << u"8000"_s;
        QTest::newRow("English") << u"en"_s << u"1,000"_s << u"1000"_s;
        QTest::newRow("German decimal") << u"de"_s << u"1,5"_s << u"1.5"_s;
        // In English a single point is the decimal mark, so 1.200 is 1.2, while the same form in
        // German, as 8.000 above, means thousands.
        QTest::newRow("English decimal") << u"en"_s << u"1.200"_s << u"1.2"_s;
    }

    void dealGuaranteeTypedWithGrouping()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // Set before the editor is created, so it is built and reads its fields in this language.
        Settings::setValue(u"language"_s, language);
        auto *editor = new MoneyDealEditor(*m_store, *MoneyModel::shared().show());
        QPointer<MoneyDealEditor> alive = editor;
        editor->open();
        retype(editor->field(u"guarantee"_s), typed);
        // A currency typed in small letters goes in upper case.
        retype(editor->field(u"currency"_s), u"gbp"_s);
        QCOMPARE(editor->field(u"currency"_s)->text(), u"GBP"_s);
        // Typing is over, so the list now starts with what Save sends.
        m_server.clearRequests();
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        Settings::setValue(u"language"_s, u"en"_s);
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/deal"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json().value(u"guarantee"_s).toString(), sent);
        QCOMPARE(posts.first().json().value(u"currency"_s).toString(), u"GBP"_s);
        // The model's figure comes from the answer, so the amount has made the whole way: 8.000
        // typed in German is sent as 8000 and comes back as 8000.0.
        QCOMPARE(MoneyModel::shared().show()->deal->guarantee, std::optional(sent.toDouble()));
    }

    void dealEditorForANewDeal()
    {
        // A copy, so taking the deal and the currency away leaves the model's show as it was.
        MoneyShow show = *MoneyModel::shared().show();
        show.deal.reset();
        show.currency.reset();
        MoneyDealEditor editor(*m_store, show);
        QCOMPARE(editor.body().value(u"deal_type"_s).toString(), u"guarantee"_s);
        // Neither the deal nor the show names a currency now, yet the field does not start empty.
        QCOMPARE(editor.field(u"currency"_s)->text(), u"EUR"_s);
        QCOMPARE(editor.field(u"guarantee"_s)->text(), QString());
        QCOMPARE(editor.contract()->currentData().toString(), u"none"_s);
        QVERIFY(!editor.sentOn()->toggle()->isChecked() && !editor.signedOn()->toggle()->isChecked());
    }

    void dealSaveReplacesTheShow()
    {
        auto *editor = new MoneyDealEditor(*m_store, *MoneyModel::shared().show());
        QPointer<MoneyDealEditor> alive = editor;
        editor->open();
        editor->field(u"guarantee"_s)->setText(u"9000"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/deal"_s).size(), 1);
        // The editor is gone, so this figure can come from nowhere but the model's updated show.
        QCOMPARE(MoneyModel::shared().show()->deal->guarantee, std::optional(9000.0));
    }

    void settlementEditorPrefill()
    {
        // With a settlement its figures, never the count's; amounts in their exact form.
        MoneySettlementEditor editor(*m_store, *MoneyModel::shared().show());
        QCOMPARE(editor.field(u"sold"_s)->text(), u"1180"_s);
        QCOMPARE(editor.field(u"ticket_tax"_s)->text(), u"6028.9"_s);
        // An amount that was never entered leaves the field empty; a 0 would read as nothing paid.
        QCOMPARE(editor.field(u"paid_transfer"_s)->text(), QString());
        QCOMPARE(editor.extraRows(), 2);
        // An extra's text is shown as it was stored, with its true minus sign and decimal comma,
        // and is not rewritten like the number fields.
        QCOMPARE(editor.extraAmount(0)->text(), u"−120,50"_s);
        QCOMPARE(MoneySettlementEditor::title(*MoneyModel::shared().show()), u"Settlement · Berlin"_s);

        // Without one, the latest count gives sold, comps and gross.
        MoneyShow show = *MoneyModel::shared().show();
        show.settlement.reset();
        MoneySettlementEditor fresh(*m_store, show);
        QCOMPARE(fresh.field(u"sold"_s)->text(), u"1180"_s);
        QCOMPARE(fresh.field(u"comps"_s)->text(), u"40"_s);
        QCOMPARE(fresh.field(u"gross"_s)->text(), u"37760"_s);
        // A count says nothing about expenses, so the field stays empty.
        QCOMPARE(fresh.field(u"expenses"_s)->text(), QString());
        QCOMPARE(fresh.extraRows(), 0);
        QVERIFY(!fresh.settled()->isChecked());

        // Extras can arrive as a JSON number or as text. A number is written in its exact form,
        // text passes unchanged, and other kinds such as a boolean give an empty field.
        QCOMPARE(MoneySettlementEditor::amountText(JSONValue::fromNumber(12.5)), u"12.5"_s);
        QCOMPARE(MoneySettlementEditor::amountText(JSONValue::fromString(u"-50"_s)), u"-50"_s);
        QCOMPARE(MoneySettlementEditor::amountText(JSONValue::fromBool(true)), QString());
    }

    void settlementExtrasAndBody()
    {
        MoneyShow show = *MoneyModel::shared().show();
        show.settlement.reset();
        // With a limit of three the add button can be followed through the test: two rows leave it
        // shown, the third hides it, and removing one brings it back.
        show.maxExtras = 3;
        MoneySettlementEditor editor(*m_store, show);
        editor.addExtra(u"Stagehands"_s, u" -50"_s);
        editor.addExtra(u"Blank"_s, u"  "_s);
        // The editor itself is never shown, so isVisible() would be false in any case.
        // isVisibleTo() asks whether the button would show along with the editor.
        QVERIFY(editor.addItem()->isVisibleTo(&editor));
        editor.addExtra(QString(), u"25"_s);
        QVERIFY(!editor.addItem()->isVisibleTo(&editor)); // at the limit
        // Rows count from 0, so this removes Blank and leaves Stagehands and the row without a
        // label.
        editor.removeExtra(1);
        QVERIFY(editor.addItem()->isVisibleTo(&editor));
        editor.settled()->setChecked(true);
        const QJsonObject body = editor.body();
        QCOMPARE(body.size(), 12);
        // The space before -50 is trimmed, and a row without a label is still sent because it has
        // an amount.
        QCOMPARE(body.value(u"extras"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"label"_s, u"Stagehands"_s}, {u"amount"_s, u"-50"_s}},
                             QJsonObject{{u"label"_s, u""_s}, {u"amount"_s, u"25"_s}}}));
        // A real JSON boolean, unlike the amounts, which travel as text.
        QCOMPARE(body.value(u"settled"_s), QJsonValue(true));
        QCOMPARE(body.value(u"ticket_fees"_s).toString(), QString());
        QCOMPARE(body.value(u"artist"_s).toString(), u"a1"_s);
    }

    void settlementSave()
    {
        auto *editor = new MoneySettlementEditor(*m_store, *MoneyModel::shared().show());
        QPointer<MoneySettlementEditor> alive = editor;
        editor->open();
        editor->field(u"paid_transfer"_s)->setText(u"7440"_s);
        editor->settled()->setChecked(true);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const auto posts = m_server.requests(u"POST"_s, kMoney + u"/shows/2025-03-02/settlement"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().query, u"artist=a1"_s);
        // The flag is optional in the model; a missing one counts as not settled and fails the
        // check.
        QVERIFY(MoneyModel::shared().show()->settlement->settled.value_or(false));
        QCOMPARE(MoneyModel::shared().show()->settlement->paidTransfer, std::optional(7440.0));
    }

    void ticketDrafts()
    {
        // The row is filled step by step to find when it starts ticked. Empty, or with a day but
        // no number sold, it does not; with the day and 120 sold it does.
        MoneyTicketRow row;
        QCOMPARE(MoneyTicketImportSheet::draft(row).label, u"–"_s);
        QVERIFY(!MoneyTicketImportSheet::draft(row).use);
        row.date = u"2025-06-14"_s;
        row.venue = u"Astra"_s;
        row.city = QString();
        row.day = u"2025-06-14"_s;
        QVERIFY(!MoneyTicketImportSheet::draft(row).use); // no sold number
        row.sold = 120;
        row.gross = u"12.345,00 EUR"_s;
        const auto d = MoneyTicketImportSheet::draft(row);
        QVERIFY(d.use);
        // The city is empty, so the venue takes its place after the date.
        QCOMPARE(d.label, u"Sat, 14 Jun · Astra"_s);
        QCOMPARE(d.sold, u"120"_s);
        // The gross stays the text from the report, currency included, and is not read as a number
        // here.
        QCOMPARE(d.gross, u"12.345,00 EUR"_s);
        // With neither city nor venue the label ends after the separator.
        QCOMPARE(MoneyTicketImportSheet::showChoice({u"2025-06-14"_s, std::nullopt, std::nullopt}), u"Sat, 14 Jun · "_s);
    }

    void ticketReportFiles()
    {
        MoneyTicketImportSheet sheet(*m_store);
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        // Even a single space enables Save, the same rule as in the count editor.
        sheet.textField()->setPlainText(u" "_s);
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        sheet.textField()->clear();
        QTemporaryDir dir;
        QFile big(dir.filePath(u"report.pdf"_s));
        // resize() gives the file its length without writing the content, and one byte over the
        // limit tests the exact border.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MoneyTicketImportSheet::maxFileBytes + 1));
        big.close();
        QVERIFY(!sheet.chooseFile(big.fileName()));
        QCOMPARE(sheet.frame()->error(), std::optional(u"This file is larger than 25 MB. Choose a smaller one or paste the text."_s));
        // The refused file is not kept and the text is empty, so there is nothing to read.
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        QFile small(dir.filePath(u"report.csv"_s));
        QVERIFY(small.open(QIODevice::WriteOnly) && small.write("date;sold\n") > 0);
        small.close();
        QVERIFY(sheet.chooseFile(small.fileName()));
        // A file that is accepted clears the message left by the one refused before it.
        QVERIFY(!sheet.frame()->error());
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        // The content goes as base64, since JSON cannot carry raw bytes. The text key is sent even
        // when empty.
        QCOMPARE(sheet.readBody(), (QJsonObject{{u"text"_s, u""_s},
                                                {u"file"_s, QJsonObject{{u"name"_s, u"report.csv"_s},
                                                                        {u"data"_s, QString::fromLatin1(QByteArray("date;sold\n").toBase64())}}}}));
    }

    void ticketImport()
    {
        MoneyTicketImportSheet *sheet = readReport(*m_store);
        QPointer<MoneyTicketImportSheet> alive = sheet;
        QVERIFY(sheet->isRead());
        // Without a file there is no file key at all, not an empty one.
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/tickets/read"_s).first().json(),
                 (QJsonObject{{u"text"_s, u"Berlin 1210 sold"_s}}));
        QCOMPARE(sheet->countedOn()->text(), u"2025-03-01"_s);
        QCOMPARE(sheet->source()->text(), u"Report"_s);
        QCOMPARE(sheet->rowCount(), 4);
        QVERIFY(sheet->useBox(0)->isChecked() && sheet->useBox(1)->isChecked());
        // The third row matched no show: it starts unticked, its picker holds an empty day and its
        // count cannot be edited.
        QVERIFY(!sheet->useBox(2)->isChecked());
        QCOMPARE(sheet->dayPicker(2)->currentData().toString(), QString());
        QVERIFY(!sheet->soldField(2)->isEnabled());
        QVERIFY(sheet->frame()->saveButton()->isEnabled());
        // A ticked row without a show is never sent.
        sheet->useBox(2)->setChecked(true);
        sheet->useBox(1)->setChecked(false);
        // Row 2 is ticked but has no show and row 1 is unticked, so just row 0 is left to send.
        QCOMPARE(sheet->applyBody().value(u"rows"_s).toArray().size(), 1);
        sheet->useBox(0)->setChecked(false);
        // Row 2 is still ticked here. A tick without a show is not enough to save.
        QVERIFY(!sheet->frame()->saveButton()->isEnabled());
        sheet->useBox(0)->setChecked(true);
        sheet->useBox(1)->setChecked(true);
        sheet->soldField(0)->setText(u"1.215"_s);
        const QJsonObject body = sheet->applyBody();
        QCOMPARE(body.value(u"counted_on"_s).toString(), u"2025-03-01"_s);
        // The changed count goes as typed, and the other values as the report gave them, all as
        // text.
        QCOMPARE(body.value(u"rows"_s).toArray().first().toObject(),
                 (QJsonObject{{u"day"_s, u"2025-03-02"_s}, {u"sold"_s, u"1.215"_s}, {u"comps"_s, u"42"_s},
                              {u"gross"_s, u"38.720,00 EUR"_s}, {u"capacity"_s, u"1500"_s}}));
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        // Three rows are ticked, but the one without a show is not sent, so two are counted. The
        // fallback text makes a missing banner readable when the check fails.
        QCOMPARE(m_store->banner().value_or(u"<none>"_s), u"2 ticket counts added."_s);
        // The money and the open show were read again.
        QVERIFY(!m_server.requests(u"GET"_s, kMoney + u"/shows/2025-03-02"_s).isEmpty());
        // init() cleared its own requests before the test began, so these were made after the
        // import.
        QVERIFY(!m_server.requests(u"GET"_s, kMoney).isEmpty());
    }

    // A row read for a day the tour has no show on starts unticked on "no matching show": it is
    // never ticked and then silently left out. Choosing a show ticks nothing by itself; choosing
    // no show again unticks the row.
    void ticketRowWithoutShowStartsUnticked()
    {
        // The second row is for 2025-12-31, a day missing from the list of shows, though it has
        // both a day and a number sold.
        m_server.setReply(u"POST"_s, kMoney + u"/tickets/read"_s, standin::Reply{200, R"({"rows":[
            {"date":"2025-03-02","city":"Berlin","day":"2025-03-02","sold":1210},
            {"date":"2025-12-31","city":"Nowhere","day":"2025-12-31","sold":99}],
            "shows":[{"date":"2025-03-02","city":"Berlin"}]})"});
        auto *sheet = new MoneyTicketImportSheet(*m_store);
        sheet->open();
        sheet->textField()->setPlainText(u"report"_s);
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->isRead(), 10000);
        QVERIFY(sheet->useBox(0)->isChecked());
        QVERIFY(!sheet->useBox(1)->isChecked());
        QCOMPARE(sheet->dayPicker(1)->currentData().toString(), QString());
        QCOMPARE(sheet->dayPicker(1)->currentText(), u"no matching show"_s);
        QVERIFY(!sheet->soldField(1)->isEnabled());
        QCOMPARE(sheet->applyBody().value(u"rows"_s).toArray().size(), 1);
        // The user picks the show, ticks the row, then takes the show away again.
        sheet->dayPicker(1)->setCurrentIndex(1);
        sheet->useBox(1)->setChecked(true);
        // The row now has both a show and a tick, so it joins the first one.
        QCOMPARE(sheet->applyBody().value(u"rows"_s).toArray().size(), 2);
        sheet->dayPicker(1)->setCurrentIndex(0);
        QVERIFY(!sheet->useBox(1)->isChecked());
        // The rows were never applied, so the sheet is still open and the test deletes it.
        delete sheet;
    }

    // Tickets are counted whole: a count typed with grouping ("1.934" or "1,934", in either
    // language) goes as typed and is stored as that many tickets.
    void ticketCountsWithGrouping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("point") << u"1.934"_s;
        QTest::newRow("comma") << u"1,934"_s;
    }

    void ticketCountsWithGrouping()
    {
        QFETCH(QString, typed);
        MoneyTicketImportSheet *sheet = readReport(*m_store);
        QPointer<MoneyTicketImportSheet> alive = sheet;
        QVERIFY(sheet->isRead());
        retype(sheet->soldField(0), typed);
        // Leaves out the reading step, so what follows is what the second press sends.
        m_server.clearRequests();
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        const QJsonObject row = m_server.requests(u"POST"_s, kMoney + u"/tickets/apply"_s).first().json()
                                    .value(u"rows"_s).toArray().first().toObject();
        QCOMPARE(row.value(u"sold"_s).toString(), typed); // as typed
        // The service books a report's row on the day's first show: what it holds now.
        QList<qint64> stored;
        // The row names a day but no artist, so the counts of both artists on that day are
        // gathered. The second id is a 2/b, escaped for use in the query.
        for (const char *artist : {"a1", "a%202%2Fb"}) {
            const QJsonObject show = QJsonDocument::fromJson(test::await(m_store->send(
                kMoney + u"/shows/2025-03-02?artist="_s + QString::fromLatin1(artist), u"GET"_s))).object();
            for (const QJsonValue &count : show.value(u"counts"_s).toArray())
                stored << count.toObject().value(u"sold"_s).toInteger();
        }
        // Either mark must end as 1934 whole tickets; a point read as a decimal mark would have
        // given about 2.
        QVERIFY2(stored.contains(1934), qPrintable(QString::number(stored.size())));
    }

    // A refused change shows its error over the figures as they are: nothing is read again.
    void refusedShowChangeReadsNothing()
    {
        QVERIFY(MoneyModel::shared().show());
        const std::optional<QString> path = MoneyModel::showPath(*m_store, *MoneyModel::shared().show(), u"/settlement"_s);
        QVERIFY(path);
        // Cuts off the query with the artist, as replies are set by path alone.
        const QString plain = path->section(u'?', 0, 0);
        m_server.setReply(u"POST"_s, plain, standin::Reply{422, R"({"message":"Sold is not a number."})"});
        m_server.clearRequests();
        // The result is the message to show, or nothing when the change went through. It is
        // awaited, so a reload started by the change would already be on its way.
        const std::optional<QString> error = test::await(MoneyModel::shared().changeShow(
            *m_store, *m_store->selectedTourID(), u"show:2025-03-02|a1"_s, *path, u"POST"_s, QJsonObject{{u"sold"_s, u"x"_s}}));
        QCOMPARE(error, std::optional<QString>(u"Sold is not a number."_s));
        QVERIFY(m_server.requests(u"GET"_s, kMoney).isEmpty());
        QVERIFY(m_server.requests(u"GET"_s, kMoney + u"/budget"_s).isEmpty());
        QVERIFY(m_server.requests(u"GET"_s, kMoney + u"/invoices"_s).isEmpty());
    }

    void ticketApplyAnswerUnreadable()
    {
        // The answer reports success but not how many counts were added, so the banner has to do
        // without a number and the sheet still closes.
        m_server.setReply(u"POST"_s, kMoney + u"/tickets/apply"_s, standin::Reply{200, R"({"ok":true})"});
        auto *sheet = new MoneyTicketImportSheet(*m_store);
        QPointer<MoneyTicketImportSheet> alive = sheet;
        sheet->open();
        sheet->textField()->setPlainText(u"x"_s);
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->isRead(), 10000);
        // The second press applies the rows; the first one above read them with the server's
        // ordinary answer.
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(m_store->banner(), std::optional(u"Ticket counts added."_s));
    }

    // The detail column presents the model's sheet and clears it when the sheet closes.
    void sheetPresenter()
    {
        MoneyDetailView detail(*m_store);
        detail.show();
        MoneyModel::shared().setSheet(MoneySheet::forCount(*MoneyModel::shared().show()));
        // The view opens the sheet by itself once the model names one. Nothing in the test creates
        // the editor.
        QTRY_VERIFY(qobject_cast<MoneyCountEditor *>(detail.sheet()));
        detail.sheet()->findChild<SheetFrame *>()->cancelButton()->click();
        // Works in this direction too: closing the editor by hand empties the model, so the same
        // sheet can be asked for again.
        QTRY_VERIFY(!MoneyModel::shared().sheet());
        MoneyModel::shared().setSheet(MoneySheet::forDeal(*MoneyModel::shared().show()));
        QTRY_VERIFY(qobject_cast<MoneyDealEditor *>(detail.sheet()));
        // The other way round, emptying the model closes the open editor.
        MoneyModel::shared().setSheet(std::nullopt);
        QTRY_VERIFY(!detail.sheet());
    }

    void screenshots()
    {
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            for (const bool german : {false, true}) {
                AppLook::shared().setAppearance(mode);
                Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
                const QString suffix = mode + (german ? u"-de"_s : u"-en"_s);
                // Each editor is created after mode and language are set, so its texts are built
                // in that language. It goes away at the end of the round.
                MoneyCountEditor count(*m_store, *MoneyModel::shared().show());
                count.show();
                shot(&count, u"editor-count-"_s + suffix);
                MoneyDealEditor deal(*m_store, *MoneyModel::shared().show());
                deal.show();
                shot(&deal, u"editor-deal-"_s + suffix);
                MoneySettlementEditor settlement(*m_store, *MoneyModel::shared().show());
                settlement.show();
                shot(&settlement, u"editor-settlement-"_s + suffix);
                MoneyTicketImportSheet tickets(*m_store);
                tickets.show();
                // Taken before anything is typed, which shows the first step; the rows are
                // pictured after the report has been read.
                shot(&tickets, u"editor-tickets-read-"_s + suffix);
                tickets.textField()->setPlainText(u"Berlin"_s);
                tickets.frame()->saveButton()->click();
                QTRY_VERIFY_WITH_TIMEOUT(tickets.isRead(), 10000);
                shot(&tickets, u"editor-tickets-rows-"_s + suffix);
            }
        }
        // cleanup() puts back the language but not the appearance, so that is done here.
        AppLook::shared().setAppearance(u"light"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }

private:
    // Takes the fixture's own entry for the show that init() opens and swaps its counts for n
    // made-up ones, with ids n0, n1 and so on and 0, 1 and so on sold. The other fields stay, so
    // the answer still reads as a full show.
    QJsonObject showWithCounts(int n)
    {
        // RB_FIXTURES has to name the fixture directory, or the show comes back with nothing but
        // the counts.
        QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/money/spring.json"_s);
        file.open(QIODevice::ReadOnly);
        QJsonObject show = QJsonDocument::fromJson(file.readAll()).object().value(u"shows"_s).toObject().value(u"2025-03-02|a1"_s).toObject();
        QJsonArray counts;
        for (int i = 0; i < n; ++i)
            counts.append(QJsonObject{{u"id"_s, u"n"_s + QString::number(i)}, {u"sold"_s, i}});
        show.insert(u"counts"_s, counts);
        return show;
    }

    // Started once and shared by all tests; init() brings it back to its first state.
    standin::Server m_server;
    // Held by pointer so that cleanup() can destroy it and init() can make a new one for each
    // test.
    std::unique_ptr<AppStore> m_store;
};

QTEST_MAIN(MoneyEditorsTest)
#include "tst_money_editors.moc"
