// The gear screens against the stand-in: the page's summary, table and empty states, the
// item editor's form and bodies, the paste sheet with its rejected rows, the carnet details,
// the copy confirmation and the toolbar by rights; German texts; pictures in light and dark.

#include "PlanBusTest.h"

#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBEmptyState.h"
#include "design/RBFitLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBStatTile.h"
#include "design/RBSymbolView.h"
#include "design/RBTextEditor.h"
#include "design/RBWrapLabel.h"
#include "plan/views/PlanGearEditor.h"
#include "plan/views/PlanGearPage.h"
#include "plan/views/PlanGearPaste.h"
#include "plan/views/PlanGearSettings.h"
#include "plan/views/PlanGearTable.h"
#include "support/Screenshot.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace PlanBusTest;

namespace {

// Replaces the text of a field the way a user does, through key events, so the field sees edits
// and not a set text. An empty text leaves the field cleared, since the old text is deleted before
// typing and no keys follow. The field is used at once, so the pointer must not be null.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Deletes the selection by itself, because typing an empty text would otherwise leave the old
    // one standing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

// Qt Test runs init() before and cleanup() after a test function, and once per data row where
// there is a _data function. The server object lives as long as the class, while the store and the
// page are made anew, so what a test changes in the page or its sheets does not reach the next.
class PlanGearScreensTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    // Declared before the page, so that the page, which is built on a reference to this store, is
    // destroyed first.
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<PlanGearPage> m_page;
    AppStore &store() { return *m_store; }
    PlanGearModel &gear() { return PlanGearModel::shared(); }
    const QString base = u"/api/v1/tours/t-spring/gear"_s;

    // Returns when the gear has arrived, no load is running and the table is built. The condition
    // reads m_page when it is polled, not when it is written down, so it sees the page just made.
    // Tests may therefore use gear().data() and table() straight away.
    PlanGearPage *showPage(const QString &tour)
    {
        return PlanBusTest::showPage(m_server, store(), m_page, tour, 1100,
                                     [&] { return gear().data() && !gear().loading() && m_page->table(); });
    }

    // Gives the open sheet as the wanted class, or null when no sheet is open or another kind is.
    template <class Sheet> Sheet *sheet() { return qobject_cast<Sheet *>(m_page->sheetDialog()); }

private slots:
    void initTestCase() { QVERIFY(startCase(m_server)); }
    void init()
    {
        m_store = startTest(m_server);
        QVERIFY(m_store);
        // Takes the place of opening a URL with doing nothing; exports() sets a hook of its own to
        // collect them.
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }
    void cleanup()
    {
        // The page holds a reference to the store, so it has to go before the store is ended.
        m_page.reset();
        endTest(m_store);
    }

    void summaryAndTable()
    {
        QVERIFY(showPage(spring));
        const auto tiles = m_page->findChildren<RBStatTile *>();
        QCOMPARE(tiles.size(), 4);
        // Three items with a quantity are not the same as the pieces: the first tile counts 3
        // rows, while its caption below counts 6 pieces.
        QCOMPARE(PlanGearPage::tileValues(*gear().data()), (QStringList{u"3"_s, u"2"_s, u"2,130.00 EUR"_s, u"36.0 kg"_s}));
        QCOMPARE(tiles.first()->captionLabel()->text(), u"6 pieces"_s);
        // The 2 is made up of the rows checked below: the second lacks its country of origin, the
        // third its value.
        QCOMPARE(m_page->findChild<RBInlineMessage *>(u"gearMissing"_s)->textLabel()->text(),
                 u"2 items without value or country of origin"_s);
        QCOMPARE(m_page->findChild<QLabel *>(u"carnetLine"_s)->text(), u"Carnet number: DE-2025-0042"_s);
        QVERIFY(texts(m_page.get()).contains(u"Double-click an item to edit it."_s));

        const auto rows = m_page->table()->rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->findChild<QLabel *>(u"gearDetail"_s)->text(), u"Ludwig Supraphonic, S/N LS-1234"_s);
        // The value cell is a container around its label, so the label is looked up inside it; the
        // weight cell below is the label itself. Where the value is missing, the container holds a
        // symbol with a tooltip.
        QCOMPARE(rows.at(0)->findChild<QWidget *>(u"gearValue"_s)->findChild<RBFitLabel *>()->text(), u"850.00 EUR"_s);
        QCOMPARE(rows.at(0)->findChild<QLabel *>(u"gearWeight"_s)->text(), u"9.5 kg"_s);
        QCOMPARE(rows.at(1)->findChild<QWidget *>(u"gearOrigin"_s)->findChild<RBSymbolView *>()->toolTip(), u"Country of origin missing"_s);
        QCOMPARE(rows.at(2)->findChild<QWidget *>(u"gearValue"_s)->findChild<RBSymbolView *>()->toolTip(), u"Value missing"_s);
        QCOMPARE(rows.at(2)->findChild<QLabel *>(u"gearNotes"_s)->text(), u"Fragile"_s);
        // These buttons are what an editor of the tour sees; readOnly() checks what remains
        // without that right.
        QVERIFY(m_page->toolbar()->findChild<QToolButton *>(u"gearExport"_s));
        QVERIFY(m_page->toolbar()->findChild<QToolButton *>(u"gearMore"_s));
        QVERIFY(m_page->toolbar()->findChild<QPushButton *>(u"addItem"_s));
    }

    // An empty text and an absent key must come out alike: neither may leave a stray space in
    // front of the model or a comma in front of the serial number.
    void details_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("detail");
        QTest::newRow("all three") << R"({"manufacturer":"Nord","model":"Stage 4","serial_no":"N1"})"_ba << u"Nord Stage 4, S/N N1"_s;
        QTest::newRow("model alone") << R"({"manufacturer":"","model":"Stage 4"})"_ba << u"Stage 4"_s;
        QTest::newRow("serial alone") << R"({"serial_no":"N1"})"_ba << u"S/N N1"_s;
        QTest::newRow("none") << "{}"_ba << QString();
    }

    void details()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, detail);
        // The data rows carry only the keys that make up the detail; id, description and quantity
        // are filled in here to make a whole item. It goes back to bytes because the decoder is
        // given JSON text.
        QJsonObject o = QJsonDocument::fromJson(json).object();
        o.insert(u"id"_s, u"g"_s);
        o.insert(u"description"_s, u"D"_s);
        o.insert(u"qty"_s, 1);
        QCOMPARE(PlanGearRow::detail(Json::decode<PlanGearItem>(QJsonDocument(o).toJson())), detail);
    }

    // The widths are the ones at 1.0 times the scale, rounded to whole pixels: at 1.3, 36 becomes
    // 46.8 and so 47, and 52 becomes 67.6 and so 68.
    void columnsFollowTheTextSize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("1.0") << 1.0 << QList<int>{80, 36, 96, 52, 70};
        QTest::newRow("1.3") << 1.3 << QList<int>{104, 47, 125, 68, 91};
        // Zero is no scale but the mark for removing the setting. The expected widths are those of
        // a scale of 1.15: 80 becomes 92, and 70 becomes 80.5 and so 81.
        QTest::newRow("unset") << 0.0 << QList<int>{92, 41, 110, 60, 81};
    }

    void columnsFollowTheTextSize()
    {
        QFETCH(double, scale);
        QFETCH(QList<int>, widths);
        if (scale > 0)
            Settings::setValue(u"textScale"_s, scale);
        else
            Settings::remove(u"textScale"_s);
        // The change has to be settled before the widths are read from it.
        Settings::settle();
        QCOMPARE(PlanGearRow::columnWidths(), widths);
        Settings::remove(u"textScale"_s);
    }

    // The three sizes cover a page with room for everything, one too low, and one both too low and
    // too narrow, where texts wrap onto more lines and rows must grow.
    void rowsAreAsTallAsTheirTexts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("everything shows") << QSize(1100, 1000);
        QTest::newRow("the page scrolls") << QSize(1100, 320);
        QTest::newRow("narrow, the page scrolls") << QSize(640, 320);
    }

    void rowsAreAsTallAsTheirTexts()
    {
        QFETCH(QSize, size);
        QVERIFY(showPage(spring));
        m_page->resize(size);
        const auto labels = m_page->table()->findChildren<RBWrapLabel *>();
        // Without this check an empty list would pass, as a condition over no labels is true.
        QVERIFY(!labels.isEmpty());
        // The scroll area settles in a few turns of the event loop (its scroll bar comes, the
        // page narrows); what counts is where it comes to rest.
        (void)QTest::qWaitFor([&] {
            return std::all_of(labels.cbegin(), labels.cend(),
                               [](RBWrapLabel *l) { return l->height() >= l->heightForWidth(l->width()); });
        }, 2000);
        // The wait above drops its result on purpose: this loop decides, and on failure it names
        // the label and the text that is cut.
        for (RBWrapLabel *label : labels) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->objectName() + u" is cut: "_s + label->text()));
        }
    }

    void addAnItem()
    {
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanGearSheet{});
        auto *editor = sheet<PlanGearEditor>();
        QVERIFY(editor);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Add item"_s);
        // A new item cannot be saved until it has a description; a case number alone is not tried
        // as enough.
        QVERIFY(!editor->frame()->canSave());
        type(qobject_cast<QLineEdit *>(editor->field(u"case_no"_s)), u"Case 9"_s);
        // Typed and cleared again, so that the field counts as touched although it is empty.
        type(qobject_cast<QLineEdit *>(editor->field(u"case_no"_s)), QString());
        type(qobject_cast<QLineEdit *>(editor->field(u"description"_s)), u"  DI box"_s);
        QVERIFY(editor->frame()->canSave());
        // A new item sends the preset quantity and the fields that were touched, even a cleared
        // one as an empty text; untouched fields are left out. The text goes out as typed, with
        // its leading spaces.
        QCOMPARE(editor->body(), (QJsonObject{{u"what"_s, u"add"_s}, {u"qty"_s, u"1"_s}, {u"case_no"_s, u""_s}, {u"description"_s, u"  DI box"_s}}));
        editor->frame()->saveButton()->click();
        // The sheet closes only after a save that went through, so its absence stands for success;
        // a refused save keeps it open with an error, as in changeAnItem().
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog(); }, 5000));
        const auto sent = PlanBusTest::writes(m_server);
        QCOMPARE(sent.first().method, u"POST"_s);
        QCOMPARE(sent.first().path, base);
        // The table is asked for anew at every poll and may be absent for a moment while the page
        // follows the reloaded list.
        QVERIFY(QTest::qWaitFor([&] { return m_page->table() && m_page->table()->rows().size() == 4; }, 5000));
    }

    void changeAnItem()
    {
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanGearSheet{PlanGearSheet::item, gear().data()->items.at(1)});
        auto *editor = sheet<PlanGearEditor>();
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Edit item"_s);
        // An existing item is sent whole, 11 entries before anything is touched, unlike a new one.
        QCOMPARE(editor->body().size(), 11);
        QCOMPARE(editor->body().value(u"qty"_s), QJsonValue(u"4"_s));
        // The editor does not hold back a weight that is no number: the request goes out with "2
        // kg" in it, and the sheet stays open showing the error.
        type(qobject_cast<QLineEdit *>(editor->field(u"weight_kg"_s)), u"2 kg"_s);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return editor->frame()->error().has_value(); }, 5000));
        QCOMPARE(editor->frame()->error(), std::optional(u"Weight must be a number in kg."_s));
        const auto sent = PlanBusTest::writes(m_server);
        QCOMPARE(sent.first().method, u"PUT"_s);
        QCOMPARE(sent.first().path, base + u"/g-2"_s);
        QCOMPARE(body(sent.first()).value(u"weight_kg"_s).toString(), u"2 kg"_s);
        // Deleting from the editor closes it; the list follows.
        editor->frame()->deleteButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog(); }, 5000));
        QCOMPARE(PlanBusTest::writes(m_server).last().method, u"DELETE"_s);
        // A delete carries an empty JSON object, not an empty body.
        QCOMPARE(PlanBusTest::writes(m_server).last().body, "{}"_ba);
        QVERIFY(QTest::qWaitFor([&] { return m_page->table() && m_page->table()->rows().size() == 2; }, 5000));
    }

    // The service writes a value of a thousand or more with grouping ("1,450.00") and takes
    // back only plain figures: the editor starts with what it takes back, so an item saved
    // untouched saves, and keeps its value and weight.
    void figuresOfThousandsSaveUntouched_data()
    {
        // The weight is typed with the decimal sign of the language, 1200.5 or 1200,5; the two
        // shown columns are what the table makes of the stored figures.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("shownValue");
        QTest::addColumn<QString>("shownWeight");
        QTest::newRow("English") << u"en"_s << u"1200.5"_s << u"1,450.00 EUR"_s << u"1,200.5 kg"_s;
        QTest::newRow("German") << u"de"_s << u"1200,5"_s << u"1.450,00 EUR"_s << u"1.200,5 kg"_s;
    }

    void figuresOfThousandsSaveUntouched()
    {
        QFETCH(QString, language);
        QFETCH(QString, weight);
        QFETCH(QString, shownValue);
        QFETCH(QString, shownWeight);
        // init() has already started a store in the default language, so that one is ended and
        // another started in the wanted one. No page exists yet that could still refer to the old
        // store.
        endTest(m_store);
        m_store = startTest(m_server, language);
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanGearSheet{PlanGearSheet::item, gear().data()->items.at(0)});
        auto *editor = sheet<PlanGearEditor>();
        QVERIFY(editor);
        type(qobject_cast<QLineEdit *>(editor->field(u"value"_s)), u"1450"_s);
        type(qobject_cast<QLineEdit *>(editor->field(u"weight_kg"_s)), weight);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog(); }, 5000));
        // Whatever the language, the model holds the service's form: 1450 comes back as 1,450.00,
        // and 1200,5 as 1,200.5.
        QVERIFY(QTest::qWaitFor([&] { return gear().data() && gear().data()->items.at(0).value == u"1,450.00"_s; }, 5000));
        QCOMPARE(gear().data()->items.at(0).weightKg, std::optional(u"1,200.5"_s));
        // Shown in the language's form.
        QVERIFY(QTest::qWaitFor([&] { return m_page->table() && !m_page->table()->rows().isEmpty(); }, 5000));
        QStringList shown;
        for (const char *name : {"gearValue", "gearWeight"}) {
            QWidget *cell = m_page->table()->rows().first()->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY(cell);
            // The weight cell is itself a label, the value cell only contains one; both ways are
            // tried so that one loop reads the two.
            if (auto *label = qobject_cast<QLabel *>(cell))
                shown << label->text();
            else if (auto *fit = cell->findChild<RBFitLabel *>())
                shown << fit->text();
        }
        QCOMPARE(shown, (QStringList{shownValue, shownWeight}));

        // Forgets the first save, so that the first write found below belongs to the untouched
        // one.
        m_server.clearRequests();
        m_page->openSheet(PlanGearSheet{PlanGearSheet::item, gear().data()->items.at(0)});
        editor = sheet<PlanGearEditor>();
        QVERIFY(editor);
        // The stored 1,450.00 is offered without grouping and without its empty decimals, and the
        // weight with the decimal sign of the language.
        QCOMPARE(qobject_cast<QLineEdit *>(editor->field(u"value"_s))->text(), u"1450"_s);
        QCOMPARE(qobject_cast<QLineEdit *>(editor->field(u"weight_kg"_s))->text(), weight);
        editor->frame()->saveButton()->click();
        // Ends on either outcome, so a refused save fails with its message instead of running into
        // the time limit. The sheet is asked about first, because the editor may be read only
        // while it is open.
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog() || editor->frame()->error().has_value(); }, 5000));
        QVERIFY2(!m_page->sheetDialog(), qPrintable(editor->frame()->error().value_or(QString())));
        QCOMPARE(body(PlanBusTest::writes(m_server).first()).value(u"value"_s).toString(), u"1450"_s);
        // The list is reloaded after the save; the figures are compared once that has finished.
        QVERIFY(QTest::qWaitFor([&] { return !gear().loading(); }, 5000));
        QCOMPARE(gear().data()->items.at(0).value, std::optional(u"1,450.00"_s));
        QCOMPARE(gear().data()->items.at(0).weightKg, std::optional(u"1,200.5"_s));
    }

    void deleteFromTheTable()
    {
        QVERIFY(showPage(spring));
        // Sends the row's own signal, which leaves out the menu or key that would lead to it and
        // tests the path from the table to the request.
        emit m_page->table()->rows().first()->deleteRequested(m_page->table()->rows().first()->item());
        QVERIFY(QTest::qWaitFor([&] { return m_page->table() && m_page->table()->rows().size() == 2; }, 5000));
        QCOMPARE(PlanBusTest::writes(m_server).first().path, base + u"/g-1"_s);
    }

    void pasteRows()
    {
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanGearSheet{PlanGearSheet::paste, std::nullopt});
        auto *paste = sheet<PlanGearPaste>();
        QCOMPARE(paste->frame()->saveButton()->text(), u"Import"_s);
        // Line breaks, blanks and tabs alone count as nothing to import.
        paste->editor()->setText(u" \n\t\n"_s);
        QVERIFY(!paste->frame()->canSave());
        // Columns are separated by tabs. The first row leaves its second column empty; the second
        // row has a word in the sixth column, where the first has a 1.
        const QString bad = u"Case 5\t\t\t\t\t1\nCase 6\tAmp\t\t\t\tlots"_s;
        paste->editor()->setText(bad);
        paste->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return paste->rows().size() == 2; }, 5000));
        QCOMPARE(paste->findChildren<RBInlineMessage *>(u"pasteRow"_s).size(), 2);
        // A refused paste stays in the editor unchanged, so it can be corrected and sent again.
        QCOMPARE(paste->editor()->text(), bad);
        QCOMPARE(paste->frame()->error(), std::optional(u"2 of the rows could not be read; nothing was imported."_s));
        // The first line names the columns and is not an item, and the line break at the end adds
        // no row. The banner counts rows, not pieces: 2 items, although the quantities add up to
        // 22.
        paste->editor()->setText(u"Description\tQty\nDI box\t2\nXLR cable\t20\n"_s);
        paste->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog(); }, 5000));
        QCOMPARE(store().banner(), std::optional(u"2 items imported"_s));
    }

    void carnetDetails()
    {
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanGearSheet{PlanGearSheet::settings, std::nullopt});
        auto *settings = sheet<PlanGearSettings>();
        QCOMPARE(settings->currencyPicker()->count(), 5);
        QCOMPARE(settings->currencyPicker()->currentIndex(), 0); // none chosen: the home currency
        QCOMPARE(settings->numberField()->text(), u"DE-2025-0042"_s);
        settings->currencyPicker()->setCurrentIndex(3);
        // QComboBox emits activated() only when a user chooses, not when the index is set by code,
        // so the test emits it.
        emit settings->currencyPicker()->activated(3);
        settings->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_page->sheetDialog(); }, 5000));
        // The sheet sends its details as a whole: number and holder go along although only the
        // currency was changed.
        QCOMPARE(body(PlanBusTest::writes(m_server).first()),
                 (QJsonObject{{u"what"_s, u"settings"_s}, {u"gear_currency"_s, u"GBP"_s}, {u"carnet_no"_s, u"DE-2025-0042"_s},
                              {u"carnet_holder"_s, u"The Brindles GbR\nMusterweg 1, 10115 Berlin"_s}}));
        // Changing the currency relabels the total and converts nothing: 2,130.00 EUR becomes
        // 2,130.00 GBP.
        QVERIFY(QTest::qWaitFor([&] { return texts(m_page.get()).contains(u"2,130.00 GBP"_s); }, 5000));
    }

    // The first column chooses the sheet, the carnet details or the item editor. The holder may
    // take 2 to 5 lines and the notes 2 to 4, reached by wrapping or by line breaks.
    void fieldsGrowWithTheirText_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("newLines");
        QTest::newRow("carnet holder, wrapped") << true << 2 << 5 << false;
        QTest::newRow("carnet holder, lines") << true << 2 << 5 << true;
        QTest::newRow("item notes, wrapped") << false << 2 << 4 << false;
        QTest::newRow("item notes, lines") << false << 2 << 4 << true;
    }

    void fieldsGrowWithTheirText()
    {
        QFETCH(bool, settings);
        QFETCH(int, minLines);
        QFETCH(int, maxLines);
        QFETCH(bool, newLines);
        QVERIFY(showPage(spring));
        QPlainTextEdit *field = nullptr;
        if (settings) {
            m_page->openSheet(PlanGearSheet{PlanGearSheet::settings, std::nullopt});
            field = sheet<PlanGearSettings>()->holderField();
        } else {
            m_page->openSheet(PlanGearSheet{PlanGearSheet::item, gear().data()->items.first()});
            field = sheet<PlanGearEditor>()->findChild<QPlainTextEdit *>(u"notes"_s);
        }
        QVERIFY(field);
        // The window has to be on screen before the field is measured, since layouts give their
        // sizes to widgets that are shown.
        QVERIFY(QTest::qWaitForWindowExposed(field->window()));
        growsWithItsText(field, minLines, maxLines, newLines);
    }

    void copyAfterConfirmation()
    {
        QVERIFY(showPage(spring));
        // Kept as a copy, because the model's list may be replaced once the copied items arrive.
        const PlanGearTour old = gear().data()->otherTours->first();
        QCOMPARE(PlanGearPage::copyLabel(old), u"The Brindles – Winter 2024 (2)"_s);
        // One item takes the singular; the box further down shows the plural with 2.
        QCOMPARE(PlanGearPage::copyTitle(gear().data()->otherTours->at(1)), u"Copy 1 item from Solo gig?"_s);
        m_page->askCopy(old);
        // The question does not block: askCopy() returns while the box is still open, which is
        // what lets the test find it and press its button.
        QMessageBox *box = confirmation();
        QVERIFY(box);
        QCOMPARE(box->text(), u"Copy 2 items from Winter 2024?"_s);
        press(box, u"Copy"_s);
        QVERIFY(QTest::qWaitFor([&] { return store().banner().has_value(); }, 5000));
        QCOMPARE(store().banner(), std::optional(u"2 items copied"_s));
        // Only the id of the source tour is sent; the items themselves are not.
        QCOMPARE(body(PlanBusTest::writes(m_server).first()), (QJsonObject{{u"what"_s, u"copy"_s}, {u"source"_s, u"t-old"_s}}));
    }

    // On a tour the user may not edit, the export stays while the further menu and the editing
    // hint disappear.
    void readOnly()
    {
        QVERIFY(openTour(store(), fall));
        m_page = std::make_unique<PlanGearPage>(store());
        m_page->show();
        QVERIFY(QTest::qWaitFor([&] { return m_page->table() != nullptr; }, 5000));
        QVERIFY(m_page->toolbar()->findChild<QToolButton *>(u"gearExport"_s));
        QVERIFY(!m_page->toolbar()->findChild<QToolButton *>(u"gearMore"_s));
        QVERIFY(!texts(m_page.get()).contains(u"Double-click an item to edit it."_s));
        // Without the right, a double-click opens nothing.
        QTest::mouseDClick(m_page->table()->rows().first(), Qt::LeftButton);
        QVERIFY(!m_page->sheetDialog());
    }

    void emptyList()
    {
        QVERIFY(openTour(store(), spring));
        // The reply is set before the page is made, so that the page's load meets it. Editing is
        // allowed and another tour is listed, which gives both the paste and the copy button a
        // reason to show.
        m_server.setReply(u"GET"_s, base, standin::Reply{200, R"({"can_edit":true,"currency":"EUR",
            "totals":{"items":0,"pieces":0,"missing":0,"cases":0},"items":[],"other_tours":[{"id":"t-old","name":"Winter 2024"}]})"_ba});
        m_page = std::make_unique<PlanGearPage>(store());
        m_page->show();
        QVERIFY(QTest::qWaitFor([&] { return texts(m_page.get()).contains(u"No gear yet"_s); }, 5000));
        QVERIFY(m_page->findChild<QPushButton *>(u"emptyPaste"_s));
        QVERIFY(m_page->findChild<QToolButton *>(u"emptyCopy"_s));
        // The totals in the reply have no value and no weight, and the tiles then show a plain 0
        // with the unit, without decimals.
        QCOMPARE(PlanGearPage::tileValues(*gear().data()), (QStringList{u"0"_s, u"0"_s, u"0 EUR"_s, u"0 kg"_s}));
    }

    void exports()
    {
        QVERIFY(showPage(spring));
        QList<QUrl> opened;
        // This hook writes into a local list, so it has to be replaced before the function ends.
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
        test::await(m_page->exportPdf());
        QCOMPARE(m_server.requests().first().path, u"/t/t-spring/carnet.pdf"_s);
        // What is opened is a local file named after the tour, not the address on the server.
        QVERIFY(opened.first().toLocalFile().endsWith(u"/Carnet Spring Tour 2025.pdf"_s));
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }

    void germanTextsArePresent()
    {
        QStringList misses;
        // Collects the texts that have no translation while the page and its sheets are built. The
        // hook refers to the local list and is removed before the result is checked.
        L10n::setMissHookForTesting([&](const QString &text) { misses << text; });
        Settings::setValue(u"language"_s, u"de"_s);
        Settings::settle();
        QVERIFY(showPage(spring));
        // Building a sheet is enough to look up its texts, so they are opened one after another
        // and nothing is done in them.
        for (const PlanGearSheet &s : {PlanGearSheet{PlanGearSheet::item, gear().data()->items.first()},
                                       PlanGearSheet{PlanGearSheet::paste, std::nullopt},
                                       PlanGearSheet{PlanGearSheet::settings, std::nullopt}})
            m_page->openSheet(s);
        (void)PlanGearPage::copyTitle(gear().data()->otherTours->first());
        (void)PlanGearPage::copiedText(1);
        L10n::setMissHookForTesting({});
        misses.removeDuplicates();
        // On failure the message lists the untranslated texts themselves, once each.
        QVERIFY2(misses.isEmpty(), qPrintable(misses.join(u" | "_s)));
        QVERIFY(texts(m_page.get()).contains(u"Doppelklick auf eine Position, um sie zu bearbeiten."_s));
    }

    void screenshots()
    {
        for (const QString &look : {u"light"_s, u"dark"_s}) {
            // Set before the page is made, so that the page is built in this look from the start.
            AppLook::shared().setAppearance(look);
            QVERIFY(showPage(spring));
            // A few turns of the event loop let the layout and painting finish before the picture
            // is taken.
            QTest::qWait(20);
            QVERIFY(QFile::exists(test::screenshot(m_page.get(), u"plan"_s, u"gear-"_s + look)));
            m_page->openSheet(PlanGearSheet{PlanGearSheet::item, gear().data()->items.first()});
            QTest::qWait(20);
            QVERIFY(QFile::exists(test::screenshot(m_page->sheetDialog(), u"plan"_s, u"gear-editor-"_s + look)));
            // Ends the page along with its sheet, so the next look starts from a new one.
            m_page.reset();
        }
        // The look is shared by the whole program, so it is put back for whatever runs afterwards.
        AppLook::shared().setAppearance(u"light"_s);
    }
};

QTEST_MAIN(PlanGearScreensTest)
#include "tst_plan_gear_screens.moc"
