// Merch items: the item pane's texts and its delete, and the item editor against the stand-in.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Json.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "merch/MerchModel.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchItemEditor.h"
#include "merch/views/MerchItemPane.h"
#include "merch/views/MerchReorderSheet.h"
#include "merch/views/MerchSettings.h"
#include "MerchTest.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {
const QString spring = u"t-spring"_s;
// Requests for one item add a slash and the item's id to this path.
const QString items = u"/api/v1/tours/t-spring/merch/items"_s;
} // namespace

// Each test here begins on the spring tour with its merch loaded and an empty request log, because
// prepare() runs at the end of init(). Items can therefore be looked up without loading first, and
// any write found in the log was made by the test itself.
class MerchItemsTest : public MerchTestCase {
    Q_OBJECT

    void prepare() override { openSpringAgreeing(); }

private slots:
    void margin_data()
    {
        QTest::addColumn<double>("price"); // -1: none
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("text");
        // 25 − 8.50 leaves 16.50, which is 66 % of the price; the share is taken of the price, not
        // of the cost.
        QTest::newRow("shirt") << 25.0 << 8.5 << u"16.50 EUR (66 %)"_s;
        // −10 of 30 is −33.33 %, shown with one decimal. Both numbers carry the typographic minus
        // sign U+2212, not a hyphen.
        QTest::newRow("loss") << 30.0 << 40.0 << u"\u221210.00 EUR (\u221233.3 %)"_s;
        // 0.50 of 200 is exactly 0.25 %, and the half goes up to 0.3. The next row mirrors it:
        // −0.25 becomes −0.3, not −0.2.
        QTest::newRow("half away from zero") << 200.0 << 199.5 << u"0.50 EUR (0.3 %)"_s;
        QTest::newRow("negative half away from zero") << 200.0 << 200.5 << u"\u22120.50 EUR (\u22120.3 %)"_s;
        // A price of 0 gives no base for a percentage, so there is no text at all, although the
        // cost is known.
        QTest::newRow("price 0") << 0.0 << 5.0 << QString();
        QTest::newRow("no price") << -1.0 << 5.0 << QString();
        QTest::newRow("no cost") << 10.0 << -1.0 << QString();
    }

    void margin()
    {
        QFETCH(double, price);
        QFETCH(double, cost);
        QFETCH(QString, text);
        // The table cannot hold a missing number, so a negative one is turned into nullopt here.
        // On the way back value_or() turns a missing text into an empty string, which is how the
        // last three rows are written.
        const auto opt = [](double v) { return v < 0 ? std::nullopt : std::optional(v); };
        QCOMPARE(MerchItemPane::marginText(opt(price), opt(cost), u"EUR"_s).value_or(QString()), text);
    }

    void paneTexts()
    {
        // The pane takes the item itself, so the item must be in the loaded model before it is
        // dereferenced.
        MerchItemPane pane(store(), *model().item(u"i-shirt"_s));
        QCOMPARE(pane.subtitle(), u"T-shirt · The Larks"_s);
        QCOMPARE(pane.goodsLabel(), u"Soft goods (textile)"_s);
        MerchItemPane lp(store(), *model().item(u"i-lp"_s));
        // An item that belongs to no single artist shows "Shared" in the place of the artist's
        // name.
        QCOMPARE(lp.subtitle(), u"vinyl · Shared"_s);
    }

    // What the answer says decides the toast and where the selection goes. An archived item still
    // exists and stays selected; a deleted one gives way to the overview. An accepted delete whose
    // answer is not JSON, or has a result of another type, counts as deleted.
    void deleteByAnswer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("answer"); // empty: the stand-in's own
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("toOverview");
        QTest::newRow("counted: archived") << u"i-shirt"_s << QByteArray() << u"Tour Shirt \"Spring\" archived – it already has counts."_s
                                           << false;
        // This item's name begins with "=", and the toast shows it unchanged; the CSV export puts
        // an apostrophe before it.
        QTest::newRow("deleted") << u"i-lp"_s << QByteArray() << u"=Live, Vol. 1 deleted."_s << true;
        QTest::newRow("not JSON") << u"i-lp"_s << QByteArray("ok") << u"=Live, Vol. 1 deleted."_s << true;
        QTest::newRow("other result") << u"i-lp"_s << QByteArray(R"({"result":7})") << u"=Live, Vol. 1 deleted."_s << true;
    }

    void deleteByAnswer()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(bool, toOverview);
        if (!answer.isEmpty())
            m_server.setReply(u"DELETE"_s, items + u'/' + item, {.body = answer});
        model().setSelection(MerchSelection::forItem(item));
        // Taken before the delete, so that the last check proves exactly one step: none would
        // leave other views with old data, two would make them read twice.
        const int revision = model().revision();
        MerchItemPane pane(store(), *model().item(item));
        test::await(pane.remove());
        QCOMPARE(m_server.requests(u"DELETE"_s, items + u'/' + item).size(), 1);
        QCOMPARE(model().toast(), std::optional(toast));
        QCOMPARE(model().selection()->kind() == MerchSelection::overview, toOverview);
        QCOMPARE(model().revision(), revision + 1);
    }

    // A refused delete shows the service's message on the pane and nowhere else. The revision
    // stays, so nothing reads again, and no toast claims a success.
    void failedDeleteChangesNothing()
    {
        m_server.setReply(u"DELETE"_s, items + u"/i-lp"_s, {.status = 409, .body = R"({"message":"In use."})"});
        model().setSelection(MerchSelection::forItem(u"i-lp"_s));
        const int revision = model().revision();
        MerchItemPane pane(store(), *model().item(u"i-lp"_s));
        test::await(pane.remove());
        QCOMPARE(pane.error(), std::optional(u"In use."_s));
        QCOMPARE(model().revision(), revision);
        QCOMPARE(model().toast(), std::nullopt);
    }

    // The filter wins when it names an artist. With the filter on "all", a tour with one act
    // starts on "shared" and a tour with several on its first artist. Where shared items are not
    // allowed, "shared" is never the result, whether it would come from the filter or from the
    // default.
    void newItemArtist_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("artist");
        QTest::newRow("multi, all") << true << true << u"all"_s << u"a-larks"_s;
        QTest::newRow("single, all") << false << true << u"all"_s << u"shared"_s;
        QTest::newRow("no shared") << false << false << u"all"_s << u"a-larks"_s;
        QTest::newRow("filter") << true << true << u"a-mira"_s << u"a-mira"_s;
        QTest::newRow("filter shared, not allowed") << true << false << u"shared"_s << u"a-larks"_s;
    }

    void newItemArtist()
    {
        QFETCH(bool, multi);
        QFETCH(bool, shared);
        QFETCH(QString, filter);
        QFETCH(QString, artist);
        // A copy of the loaded options, so the artists are real ones and the model keeps its own
        // flags.
        MerchItemOptions options = model().items()->options;
        options.multi = multi;
        options.shared = shared;
        QCOMPARE(MerchItemEditor::initialArtist(options, filter), artist);
    }

    // merged() joins what was typed with the sizes the service still has, matched by id. The
    // service's list decides which rows exist and in what order; the typed text wins for a row
    // that stays. Here a and c are gone, b keeps its typed stock of 9 and takes over the count of
    // 2, and d is new with a stock of 0.
    void removedSizeKeepsTypedRows()
    {
        const QList<MerchVariantEdit> typed{{u"a"_s, u"S typed"_s, u"5"_s, 0}, {u"b"_s, u"M"_s, u"9"_s, 0}, {u"c"_s, u"L"_s, u"1"_s, 0}};
        MerchVariant b;
        b.id = u"b"_s;
        b.label = u"M"_s;
        b.nCounts = 2;
        MerchVariant d;
        d.id = u"d"_s;
        d.label = u"XL"_s;
        const auto rows = MerchItemEditor::merged(typed, {b, d});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (MerchVariantEdit{u"b"_s, u"M"_s, u"9"_s, 2}));
        QCOMPARE(rows[1], (MerchVariantEdit{u"d"_s, u"XL"_s, u"0"_s, 0}));
    }

    // Edit an item's price through the detail column.
    void editAnItemsPrice()
    {
        model().setArtist(u"all"_s);
        MerchDetailColumn column(store());
        column.resize(1000, 800);
        column.show();
        // The column is already on screen, so it has to follow the model's change and build the
        // item's pane for it.
        model().setSelection(MerchSelection::forItem(u"i-shirt"_s));
        auto *pane = qobject_cast<MerchItemPane *>(column.pane());
        QVERIFY(pane);
        pane->editButton()->click();
        auto *editor = qobject_cast<MerchItemEditor *>(column.sheet());
        QVERIFY(editor);
        // The fields are filled only once the editor has what it needs; reading them earlier would
        // find them empty.
        QVERIFY(QTest::qWaitFor([&] { return editor->ready(); }, 5000));
        QCOMPARE(editor->priceField()->text(), u"25"_s);
        QCOMPARE(editor->costField()->text(), u"8.5"_s);
        QCOMPARE(editor->variants().size(), 2);
        QVERIFY(editor->removeButtons().isEmpty()); // M has counts, and L is then the only one left without
        editor->priceField()->clear();
        QTest::keyClicks(editor->priceField(), u"27,50"_s);
        // The sheet deletes itself after a successful save. From the click on, only the guard may
        // be asked, because `editor` may point to a deleted object.
        QPointer<MerchItemEditor> guard = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !guard; }, 5000));
        const auto puts = m_server.requests(u"PUT"_s, items + u"/i-shirt"_s);
        QCOMPARE(puts.size(), 1);
        const QJsonObject body = puts.first().json();
        // Amounts travel as strings with a decimal point, whatever form was typed: "27,50" is sent
        // as "27.5".
        QCOMPARE(body.value(u"price"_s).toString(), u"27.5"_s);
        // Fields nobody touched are sent along with the changed one, so the request holds the
        // whole item.
        QCOMPARE(body.value(u"cost"_s).toString(), u"8.5"_s);
        QCOMPARE(body.value(u"lead_days"_s).toString(), u"10"_s);
        QCOMPARE(body.value(u"artist_id"_s).toString(), u"a-larks"_s);
        QCOMPARE(body.value(u"archived"_s), QJsonValue(false));
        QCOMPARE(body.value(u"variants"_s).toArray().first().toObject().value(u"opening_stock"_s).toString(), u"60"_s);
        // The keys for one more size are part of the request even when no new size was entered.
        QVERIFY(body.contains(u"new_label"_s) && body.contains(u"new_stock"_s));
        // The new price reaches the model through a reload that starts after the save, so it is
        // waited for.
        QVERIFY(QTest::qWaitFor([&] { return model().item(u"i-shirt"_s)->price == 27.5; }, 5000));
    }

    // Prices are read by the one amount reader in either language's form; what it cannot read
    // stays in the field, marked, and Save stays off.
    void typedPrices_data()
    {
        // Both grouped forms stand for the same amount, 1234.56, and a lone comma, as in "8,5", is
        // a decimal one. Text around a number is refused rather than skipped, so "30 EUR" does not
        // pass as 30.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused in the field
        QTest::newRow("english grouping") << u"1,234.56"_s << u"1234.56"_s;
        QTest::newRow("german grouping") << u"1.234,56"_s << u"1234.56"_s;
        QTest::newRow("decimal comma") << u"8,5"_s << u"8.5"_s;
        QTest::newRow("whole") << u"30"_s << u"30"_s;
        QTest::newRow("a word") << u"thirty"_s << QString();
        QTest::newRow("with a currency") << u"30 EUR"_s << QString();
    }

    void typedPrices()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // Made with new because a saved sheet deletes itself. The refused rows never save, so
        // there the test deletes it.
        auto *sheet = new MerchItemEditor(store(), u"i-shirt"_s);
        QPointer<MerchItemEditor> editor = sheet;
        sheet->show();
        QVERIFY(QTest::qWaitFor([&] { return editor->ready(); }, 5000));
        // With the old price selected, the first key replaces it instead of adding to it.
        editor->priceField()->selectAll();
        QTest::keyClicks(editor->priceField(), typed);
        QCOMPARE(editor->priceField()->text(), typed); // never rewritten under the user's hands
        QCOMPARE(editor->frame()->saveButton()->isEnabled(), !sent.isEmpty());
        if (sent.isEmpty()) {
            QCOMPARE(editor->priceField()->toolTip(), u"Not an amount"_s);
            delete sheet;
            // Asked after the sheet is gone, so a write made while closing would be found too.
            QVERIFY(m_server.requests(u"PUT"_s, items + u"/i-shirt"_s).isEmpty());
            return;
        }
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }, 5000));
        const auto puts = m_server.requests(u"PUT"_s, items + u"/i-shirt"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().json().value(u"price"_s).toString(), sent);
    }

    // A sheet belongs to the tour it was opened for: when another tour is selected it closes,
    // and nothing it holds is written into the other tour.
    void sheetsStayWithTheirTour_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("fee settings") << u"settings"_s;
        QTest::newRow("new item") << u"newItem"_s;
        QTest::newRow("item editor") << u"item"_s;
        QTest::newRow("reorder") << u"reorder"_s;
    }

    void sheetsStayWithTheirTour()
    {
        QFETCH(QString, sheet);
        // The sheet may delete itself when it closes, and the pointer then turns null. The `save`
        // functions hold plain pointers, so they may be called only while `dialog` is still set.
        QPointer<QDialog> dialog;
        std::function<QCoro::Task<>()> save;
        if (sheet == u"settings") {
            auto *s = new MerchSettingsSheet(store());
            // Gives the sheet an unsaved value that could end up in the wrong tour.
            s->fields()[0]->setText(u"33"_s);
            dialog = s;
            save = [s] { return s->save(); };
        } else if (sheet == u"reorder") {
            auto *s = new MerchReorderSheet(store());
            dialog = s;
            save = [s] { return s->create(); };
        } else {
            auto *s = new MerchItemEditor(store(), sheet == u"item" ? std::optional(u"i-shirt"_s) : std::nullopt);
            s->show();
            // The editor has to be ready before the tour changes, or it would have nothing to save
            // yet.
            QVERIFY(QTest::qWaitFor([&] { return s->ready(); }, 5000));
            s->nameField()->setText(u"Tote"_s);
            dialog = s;
            save = [s] { return s->save(); };
        }
        dialog->show();
        QTest::qWait(50);
        openTour(u"t-closed"_s);
        // Hidden and deleted both count as closed.
        QVERIFY(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 2000));
        // A sheet that is closed but still alive is told to save all the same: it has to refuse by
        // itself, not merely be out of reach of a click.
        if (dialog)
            test::await(save());
        QTest::qWait(100);
        // Reading is expected, since selecting a tour loads it; any other method would be a write.
        // Signing in does not disturb the check, as its requests were removed from the log before
        // the test began.
        for (const auto &request : m_server.requests())
            if (request.method != u"GET")
                QFAIL(qPrintable(u"written after leaving the tour: "_s + request.method + u' ' + request.path));
        // Does nothing when the sheet has already deleted itself, because the pointer is null
        // then.
        delete dialog;
    }

    void sheetHintsGetTheirLines_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("language");
        // Two languages and three sheets give six rows; addRow() formats their names in the manner
        // of printf.
        for (const QString &language : {u"en"_s, u"de"_s}) {
            QTest::addRow("new item, %s", qPrintable(language)) << u"newItem"_s << language;
            QTest::addRow("edit item, %s", qPrintable(language)) << u"item"_s << language;
            QTest::addRow("reorder, %s", qPrintable(language)) << u"reorder"_s << language;
        }
    }

    // Every wrapped text of the sheets (the hints under their fields) is as tall as its lines
    // at the sheet's width: none is cut at its foot, in English or German.
    void sheetHintsGetTheirLines()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, language);
        // Set before the sheet is built, so its texts and its layout have this language from the
        // start.
        Settings::setValue(u"language"_s, language);
        // Runs on each way out, also when a failing check returns early, so German does not stay
        // set.
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        QDialog *dialog = nullptr;
        // The two kinds of sheet tell differently that their contents have arrived; this hides the
        // difference from the wait below.
        std::function<bool()> ready;
        if (sheet == u"reorder") {
            auto *s = new MerchReorderSheet(store());
            ready = [s] { return s->form().has_value(); };
            dialog = s;
        } else {
            auto *s = new MerchItemEditor(store(), sheet == u"item" ? std::optional(u"i-shirt"_s) : std::nullopt);
            ready = [s] { return s->ready(); };
            dialog = s;
        }
        // Nothing is saved here, so the sheet does not delete itself and the test owns it.
        const std::unique_ptr<QDialog> owned(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(QTest::qWaitFor(ready, 5000));
        // The labels cut at their foot, once the sheet's layout has settled (on a busy machine
        // its last pass may come late).
        int wrapped = 0;
        // Compares each visible wrapped label's height with the height its text needs at its
        // present width. A label 16 px high that needs 32 is reported as "16 px of 32". `wrapped`
        // starts at 0 in each pass, since the check is repeated and would otherwise add up.
        const auto cut = [&] {
            QStringList out;
            wrapped = 0;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (!label->wordWrap() || !label->isVisible() || label->text().isEmpty())
                    continue;
                ++wrapped;
                const int needed = label->heightForWidth(label->width());
                if (label->height() < needed)
                    out << u"\""_s + label->text() + u"\": "_s + QString::number(label->height()) + u" px of "_s
                               + QString::number(needed);
            }
            return out.join(u"; "_s);
        };
        // Tries again until no label is cut or the time is up; the failure then lists the labels
        // concerned.
        QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut()));
        // Without this the test would also pass on a sheet where no wrapped label was found.
        QVERIFY(wrapped > 0);
    }

    void removingASizeKeepsWhatWasTyped()
    {
        // A sheet deletes itself once it has closed after saving.
        QPointer<MerchItemEditor> creator = new MerchItemEditor(store(), std::nullopt);
        creator->show();
        QVERIFY(QTest::qWaitFor([&] { return creator->ready(); }, 5000));
        creator->nameField()->setText(u"Tote"_s);
        creator->sizesField()->setText(u"S, M, L"_s);
        test::await(creator->save());
        QVERIFY(QTest::qWaitFor([&] { return !creator; }, 5000));
        // Saving a new item selects it, which is how the test learns the id the service gave it.
        const QString id = model().selection()->id();

        // Can live on the stack, because this editor is never saved and so does not delete itself.
        MerchItemEditor editor(store(), id);
        editor.show();
        QVERIFY(QTest::qWaitFor([&] { return editor.ready(); }, 5000));
        QCOMPARE(editor.variants().size(), 3);
        QCOMPARE(editor.removeButtons().size(), 3); // no counts yet, more than one size
        // Changes the third size, L, without saving; the second one, M, is then removed.
        editor.setVariantText(2, u"Large"_s, u"7"_s);
        const QString removed = editor.variants()[1].id;
        QVERIFY(!removed.isEmpty());
        test::await(editor.removeVariant(removed));
        // Removing a size is a request of its own, sent at once and not held back until Save.
        QCOMPARE(m_server.requests(u"DELETE"_s, items + u'/' + id + u"/variants/"_s + removed).size(), 1);
        QCOMPARE(editor.variants().size(), 2);
        // L has moved up from index 2 to 1 and still has its typed label and stock, so the text
        // follows the size and not the position.
        QCOMPARE(editor.variants()[1].label, u"Large"_s);
        QCOMPARE(editor.variants()[1].stock, u"7"_s);
        QVERIFY(editor.isVisible()); // the sheet stays open
    }

    void newItemIsSelectedAfterSaving()
    {
        auto *sheet = new MerchItemEditor(store(), std::nullopt);
        // Valid until save() succeeds below; after that the sheet may be gone, and only the model
        // and the log are asked.
        MerchItemEditor &editor = *sheet;
        editor.show();
        QVERIFY(QTest::qWaitFor([&] { return editor.ready(); }, 5000));
        QVERIFY(!editor.frame()->deleteButton() || !editor.frame()->deleteButton()->isVisible());
        QCOMPARE(editor.kindPicker()->currentData().toString(), u"shirt"_s);
        QCOMPARE(editor.goodsPicker()->currentData().toString(), u"soft"_s);
        QVERIFY(!editor.canSave());
        // A name of spaces alone counts as no name. The check does not change what was typed: "
        // Poster" is sent further down with its leading space.
        editor.nameField()->setText(u"   "_s);
        QVERIFY(!editor.canSave());
        editor.nameField()->setText(u" Poster"_s);
        // Choosing another kind also moves the goods picker, here from soft to hard, without the
        // user touching it.
        editor.kindPicker()->setCurrentIndex(editor.kindPicker()->findData(u"other"_s));
        QCOMPARE(editor.goodsPicker()->currentData().toString(), u"hard"_s);
        QCOMPARE(editor.sizesField()->placeholderText(), u"One size"_s);
        test::await(editor.save());
        const auto posts = m_server.requests(u"POST"_s, items);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json().value(u"name"_s).toString(), u" Poster"_s);
        QCOMPARE(posts.first().json().value(u"sizes"_s).toString(), QString());
        // The new item is selected and already in the model when save() returns, so no further
        // wait is needed.
        QCOMPARE(model().selection()->kind(), MerchSelection::item);
        QVERIFY(model().item(model().selection()->id()));
    }

    // --- Fee settings ---------------------------------------------------------------------------

    void settingsRows_data()
    {
        // The values come in the pane's order: fees for soft and hard goods, tax, card fee,
        // whether tax is included, currency. A missing percentage reads as 0, a missing "included"
        // as yes and a missing currency as EUR.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("no defaults") << u"{}"_s << QStringList{u"0 %"_s, u"0 %"_s, u"0 %"_s, u"0 %"_s, u"yes"_s, u"EUR"_s};
        QTest::newRow("values") << uR"({"currency":"CHF","defaults":{"fee_soft":20,"tax_pct":19.5,"tax_included":false}})"_s
                                << QStringList{u"20 %"_s, u"0 %"_s, u"19.5 %"_s, u"0 %"_s, u"no"_s, u"CHF"_s};
    }

    void settingsRows()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, values);
        // Decoded straight from the text, so the rows are checked without asking the service.
        const auto ov = MerchOverview::decode(Json::Object(QJsonDocument::fromJson(json.toUtf8()).object()));
        QStringList got;
        for (const auto &[label, value] : MerchSettingsPane::rows(ov))
            got << value;
        QCOMPARE(got, values);
    }

    // Change the fee defaults through the pane's sheet.
    void changeTheFeeDefaults()
    {
        // Selected before the column is made, so the column has to start on the settings pane.
        model().setSelection(MerchSelection(MerchSelection::settings));
        MerchDetailColumn column(store());
        column.show();
        QVERIFY(qobject_cast<MerchSettingsPane *>(column.pane()));
        column.pane()->findChild<QPushButton *>(u"editSettings"_s)->click();
        auto *sheet = qobject_cast<MerchSettingsSheet *>(column.sheet());
        QVERIFY(sheet);
        // The fields are reached by position: 0 soft goods, 1 hard goods, 2 tax, 3 card.
        QCOMPARE(sheet->fields()[0]->text(), u"20"_s);
        QCOMPARE(sheet->fields()[3]->text(), u"2.5"_s);
        QVERIFY(sheet->includedBox()->isChecked());
        sheet->fields()[0]->setText(u"22,5"_s);
        // An emptied field is sent as an empty string, neither as 0 nor left out.
        sheet->fields()[1]->clear();
        sheet->includedBox()->setChecked(false);
        QPointer<MerchSettingsSheet> guard = sheet;
        sheet->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !guard; }, 5000));
        const auto posts = m_server.requests(u"POST"_s, u"/api/v1/tours/t-spring/merch/settings"_s);
        QCOMPARE(posts.size(), 1);
        // The whole object is compared, so an extra key would fail as well. The untouched tax and
        // card values are sent too, and only the tick box is a boolean; the percentages are
        // strings.
        QCOMPARE(posts.first().json(), (QJsonObject{{u"fee_soft"_s, u"22.5"_s}, {u"fee_hard"_s, QString()}, {u"tax_pct"_s, u"19"_s},
                                                    {u"card_pct"_s, u"2.5"_s}, {u"tax_included"_s, false}}));
        // The model takes the new defaults from its reload, not from the sheet.
        QVERIFY(QTest::qWaitFor([&] { return model().overview()->defaults->feeSoft == 22.5; }, 5000));
        QCOMPARE(model().overview()->defaults->taxIncluded, std::optional(false));
    }

    // A refused save leaves the sheet open with the service's message in its frame, and the
    // revision unchanged. As the sheet closes itself only after a successful save, it can live on
    // the stack here.
    void failedSettingsSaveStaysOpen()
    {
        m_server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/merch/settings"_s, {.status = 422, .body = R"({"message":"Too high."})"});
        MerchSettingsSheet sheet(store());
        sheet.show();
        const int revision = model().revision();
        test::await(sheet.save());
        QCOMPARE(sheet.frame()->error(), std::optional(u"Too high."_s));
        QVERIFY(sheet.isVisible());
        QCOMPARE(model().revision(), revision);
    }
};

QTEST_MAIN(MerchItemsTest)
#include "tst_merch_items.moc"
