// The bunk plan screens against the stand-in: the page's states and toolbar, the vehicle
// card, the drawing's cells and popover, the bunk list, the auto-fill, the vehicle editor, the
// delete confirmation and the exports; German texts; pictures in light and dark.

#include "PlanBusTest.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/SheetFrame.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBSectionHeader.h"
#include "plan/views/PlanBunkAssign.h"
#include "plan/views/PlanBunkList.h"
#include "plan/views/PlanBunksPage.h"
#include "plan/views/PlanBusDrawing.h"
#include "design/RBSymbol.h"
#include "plan/views/PlanBusInk.h"
#include "plan/views/PlanBusKit.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanVehicleCard.h"
#include "support/Screenshot.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace PlanBusTest;

namespace {

// Returns -1 when the deck has no such slot. Callers that hand the result straight to cells().at()
// depend on the slot being drawn on that deck.
int cellIndex(PlanBusDrawing *drawing, const QString &slot)
{
    for (qsizetype i = 0; i < drawing->cells().size(); ++i)
        if (drawing->cells().at(i).slot == slot)
            return int(i);
    return -1;
}

} // namespace

// Runs the real page and store against a local server that records what it is sent. A test opens a
// tour through showPage, acts on the widgets, waits for the answer, then compares both the
// recorded request and what the page shows. The page, the card and the tests share one
// PlanBusModel.
class PlanBusScreensTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    // Declared before the page, so that it is also destroyed after it: the page is built with a
    // reference to this store.
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<PlanBunksPage> m_page;
    // Valid only between init and cleanup, since it dereferences the pointer without a check.
    AppStore &store() { return *m_store; }
    PlanBusModel &bus() { return PlanBusModel::shared(); }

    // The page counts as ready once a plan is there and no load is running. Data alone would not
    // do, as it can be present while a newer plan is still being fetched.
    PlanBunksPage *showPage(const QString &tour)
    {
        return PlanBusTest::showPage(m_server, store(), m_page, tour, 1200, [&] { return bus().data() && !bus().loading(); });
    }

    // value(0) gives a null pointer when there is no card, where at(0) would assert. Tests call
    // this anew instead of keeping the result, because a new plan can replace what the page shows.
    PlanVehicleCard *card() { return m_page->cards().value(0); }
    // Finds the drawing by its object name, counted from zero: deck(0) is the lower deck and
    // deck(1) the upper one. The result is null when the card has no such deck.
    PlanBusDrawing *deck(int n) { return card()->findChild<PlanBusDrawing *>(u"deck"_s + QString::number(n)); }

private slots:
    void initTestCase()
    {
        QVERIFY(startCase(m_server));
        providePlanBusScreens();
    }
    // Gives each test and each data row its own store. The hook swallows every request to open a
    // URL, so no browser or viewer starts during the run; exports replaces it with one that
    // records.
    void init()
    {
        m_store = startTest(m_server);
        QVERIFY(m_store);
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }
    // Runs after a failed test too. The page has to go first, because it still refers to the store
    // that endTest takes down.
    void cleanup()
    {
        m_page.reset();
        endTest(m_store);
    }

    // Holds only because initTestCase called providePlanBusScreens; that one call registers both
    // the bunks and the gear page.
    void providedToThePlanColumn()
    {
        QVERIFY(PlanPageViews::isProvided(PlanPage::bunks));
        QVERIFY(PlanPageViews::isProvided(PlanPage::gear));
    }

    void showsOwnBunksAndTheVehicle()
    {
        QVERIFY(showPage(spring));
        const QStringList shown = texts(m_page.get());
        QVERIFY(shown.contains(u"Your bunk: Nightliner · lower deck · left 1 · top"_s));
        QVERIFY(m_page->toolbar()->findChild<QToolButton *>(u"bunksExport"_s));
        QVERIFY(m_page->toolbar()->findChild<QPushButton *>(u"addVehicle"_s));
        QCOMPARE(card()->pill()->text(), u"3 of 16 bunks taken"_s);
        QCOMPARE(int(card()->pill()->tone().kind()), int(RBTone::Neutral));
        QCOMPARE(card()->findChild<QLabel *>(u"vehicleSubtitle"_s)->text(), u"Beat the Street · Double decker · 16 bunks"_s);
        QCOMPARE(card()->findChild<QLabel *>(u"vehicleNotes"_s)->text(), u"Parks at the venue's back door."_s);
        // The upper deck stands above the lower one.
        const auto headers = card()->findChildren<RBSectionHeader *>();
        QCOMPARE(headers.size(), 2);
        QCOMPARE(headers.at(0)->titleLabel()->text(), RBSectionHeader::upperCased(u"Upper deck"_s));
        // Both positions are mapped into the card first, since a widget's own y counts from its
        // direct parent. y grows downwards, so the smaller value is the higher header.
        QVERIFY(headers.at(0)->mapTo(card(), QPoint()).y() < headers.at(1)->mapTo(card(), QPoint()).y());
        // The height follows from the drawing's 300 units times the scale, rounded up so that the
        // last partial pixel still fits.
        QCOMPARE(deck(1)->height(), int(std::ceil(300 * PlanBusInk::standardScale())));

        // The tour's line arrives with the plan overview; the title stays.
        PlanModel::shared().setOverviewForTesting(Json::decode<PlanOverview>(
            R"({"tour":{"id":"t-spring","name":"Spring Tour 2025","artist":"The Brindles","start_date":"2025-03-01",
               "end_date":"2025-03-07"},"day_types":[],"days":[]})"_ba), spring);
        QCOMPARE(m_page->frame()->header()->titleLabel()->text(), u"Bunk plan"_s);
        QCOMPARE(m_page->frame()->shownSubtitle(), u"The Brindles · Spring Tour 2025"_s);
        // A vehicle for part of the tour starts on the tour's days.
        m_page->openSheet(PlanBusSheet{});
        // Turning the switch on fills the two dates from the overview set above. Without an
        // overview the start is today, as addAVehicleWithAnOwnLayout shows.
        m_page->editor()->datedSwitch()->setChecked(true);
        QCOMPARE(m_page->editor()->body().value(u"start_date"_s).toString(), u"2025-03-01"_s);
        QCOMPARE(m_page->editor()->body().value(u"end_date"_s).toString(), u"2025-03-07"_s);
    }

    void subtitles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("subtitle");
        // Holds the required keys without the outer braces, so that each row can append its own
        // keys before closing the object.
        const QByteArray base = R"("id":"v","name":"B","decks":1,"taken":0,"total":0,"drawing":[],"slots":[])";
        QTest::newRow("nothing") << "{" + base + "}" << QString();
        QTest::newRow("end only") << "{" + base + R"(,"end_date":"2025-03-07"})" << u"Fri, 7 Mar"_s;
        QTest::newRow("both dates") << "{" + base + R"(,"start_date":"2025-03-01","end_date":"2025-03-07"})" << u"Sat, 1 Mar – Fri, 7 Mar"_s;
        // A date that cannot be read is shown as it came instead of being dropped.
        QTest::newRow("unreadable date") << "{" + base + R"(,"start_date":"soon"})" << u"soon"_s;
        // An empty company adds neither text nor a separator, and the name of a company's own
        // layout is shown as it came.
        QTest::newRow("company layout untranslated") << "{" + base + R"(,"company":"","preset_name":"Lower deck","preset_company":true})" << u"Lower deck"_s;
    }

    void subtitles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, subtitle);
        QCOMPARE(PlanVehicleCard::subtitle(Json::decode<PlanVehicle>(json)), subtitle);
    }

    // People left over are mentioned only when there are some, and a missing count reads as zero.
    // One person takes the singular, zero the plural.
    void autoFillResults_data()
    {
        QTest::addColumn<std::optional<int>>("placed");
        QTest::addColumn<std::optional<int>>("left");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << std::optional(1) << std::optional(0) << u"1 person placed"_s;
        QTest::newRow("full") << std::optional(0) << std::optional(3) << u"0 people placed · 3 without a bunk (vehicle full)"_s;
        QTest::newRow("no counts") << std::optional<int>() << std::optional<int>() << u"0 people placed"_s;
    }

    void autoFillResults()
    {
        QFETCH(std::optional<int>, placed);
        QFETCH(std::optional<int>, left);
        QFETCH(QString, line);
        QCOMPARE(PlanVehicleCard::autoResult(placed, left), line);
    }

    // The menu holds Everyone, a separator and then the groups, so the first group sits at index
    // 2. Choosing a group sends its id, and Everyone sends an empty object.
    void autoFillByGroup()
    {
        QVERIFY(showPage(spring));
        QMenu *menu = card()->fillButton()->menu();
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.at(0)->text(), u"Everyone"_s);
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2)->text(), u"Band"_s);
        actions.at(2)->trigger();
        // The banner appears only after the server has answered, so waiting for it also ensures
        // that the request is recorded.
        QVERIFY(QTest::qWaitFor([&] { return store().banner().has_value(); }, 5000));
        QCOMPARE(store().banner(), std::optional(u"1 person placed"_s));
        const auto sent = PlanBusTest::writes(m_server);
        QCOMPARE(sent.first().path, u"/api/v1/tours/t-spring/bunks/v-1/auto"_s);
        QCOMPARE(body(sent.first()), (QJsonObject{{u"group"_s, u"g-band"_s}}));
        QCOMPARE(card()->pill()->text(), u"4 of 16 bunks taken"_s);

        // The old banner must go before the second fill, or the wait below would end at once on
        // the first result. The requests are cleared likewise, so that first() means the new
        // write.
        store().setBanner(std::nullopt);
        m_server.clearRequests();
        // The new plan rebuilt the card's controls.
        card()->fillButton()->menu()->actions().at(0)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return store().banner().has_value(); }, 5000));
        QCOMPARE(store().banner(), std::optional(u"2 people placed"_s));
        QCOMPARE(PlanBusTest::writes(m_server).first().body, "{}"_ba);
    }

    void cellsAndTooltips()
    {
        QVERIFY(showPage(spring));
        PlanBusDrawing *lower = deck(0);
        const int mine = cellIndex(lower, u"1-L1-top"_s);
        // Guards the at() below, which must not be given -1.
        QVERIFY(mine >= 0);
        const PlanBunkCell &cell = lower->cells().at(mine);
        QVERIFY(cell.me);
        QCOMPARE(cell.caption, u"Top"_s);
        QCOMPARE(cell.cellFill(true, true), QColor(RB::accentSoft())); // own bunk keeps its fill while hovered
        QCOMPARE(lower->toolTipAt(cell.rect.center()), u"lower deck · left 1 · top: Tina Manager · click to assign"_s);
        const PlanBunkCell &single = lower->cells().at(cellIndex(lower, u"1-R1-top"_s));
        QCOMPARE(single.caption, u"right 1"_s); // a stack of one bunk names its side and row
        // A free bunk is filled only when both flags are set: hovered, and open to assigning. With
        // either one off it stays transparent.
        QCOMPARE(single.cellFill(false, true), QColor(Qt::transparent));
        QCOMPARE(single.cellFill(true, true), QColor(RB::fill()));
        QCOMPARE(single.cellFill(true, false), QColor(Qt::transparent));
        QCOMPARE(single.cellStroke(), QColor(PlanBusInk::dashed()));
        // The false leaves out the "click to assign" hint seen in the tooltip above. A free bunk
        // reads "– free", while a taken one has a colon and the name.
        QCOMPARE(single.helpText(2, false), u"lower deck · right 1 · top – free"_s);
        // The driver's door.
        QCOMPARE(lower->toolTipAt(QPointF(100 * PlanBusInk::standardScale(), lower->height() - 1)), u"Door"_s);
    }

    void drawingFollowsTheTextSize()
    {
        QVERIFY(showPage(spring));
        QCOMPARE(deck(0)->scale(), 0.64);
        AppLook::shared().setTextScale(1.38);
        // 1.38 is 1.2 times the threshold of 1.15, so the drawing grows by that factor, from 0.64
        // to 0.768. It does not follow the full text size.
        QCOMPARE(deck(0)->scale(), 0.64 * 1.2);
        // 11 times 1.2 is 13.2, and the pixel size is a whole number, hence 13.
        QCOMPARE(PlanBusInk::font(11).pixelSize(), 13);
        // 300 times 0.768 is 230.4, which is rounded up to 231.
        QCOMPARE(deck(0)->height(), int(std::ceil(300 * 0.64 * 1.2)));
        QVERIFY(cellIndex(deck(0), u"1-L1-top"_s) >= 0);
        // The look is shared by the whole process, so the size is set back here and the stored
        // setting removed below; later tests would otherwise measure an enlarged drawing.
        AppLook::shared().setTextScale(1.0);
        QCOMPARE(deck(0)->scale(), 0.64); // below 1.15 the drawing keeps its base size
        Settings::remove(u"textScale"_s);
    }

    void assignInThePopover()
    {
        QVERIFY(showPage(spring));
        // The answer to the save may draw the decks anew: hold the drawing weakly.
        QPointer<PlanBusDrawing> upper = deck(1);
        upper->openCell(cellIndex(upper, u"2-R1-bottom"_s));
        QVERIFY(upper->popover() && upper->popover()->isVisible());
        auto *assign = upper->popover()->findChild<PlanBunkAssign *>();
        // Index 0 is the entry for a guest, and the name field shows only while it is chosen. The
        // people start at index 1.
        QCOMPARE(assign->chooser()->currentIndex(), 0);
        QCOMPARE(assign->guestField()->text(), u"Photographer Jo"_s);
        QVERIFY(assign->guestField()->isVisibleTo(assign));
        QCOMPARE(assign->chooser()->itemText(1), u"Tina Manager · Management (prefers bottom)"_s);
        // Kim has neither a group nor a wish in the entry, so the name stands alone without the
        // separator or the brackets.
        QCOMPARE(assign->chooser()->itemText(5), u"Kim Sound"_s);
        // A person chosen after typing a guest wins.
        assign->chooser()->setCurrentIndex(assign->chooser()->findData(u"m-sam"_s));
        // isVisibleTo asks whether the field would show inside its parent, so the answer does not
        // depend on the window itself being on screen.
        QVERIFY(!assign->guestField()->isVisibleTo(assign));
        assign->saveButton()->click();
        // Any of three states means closed: the drawing was replaced, which empties the QPointer,
        // the popover is gone, or it is merely hidden.
        QVERIFY(QTest::qWaitFor([&] { return !upper || !upper->popover() || !upper->popover()->isVisible(); }, 5000));
        // The popover closes at the click; the write may still be on its way.
        QVERIFY(QTest::qWaitFor([&] { return !PlanBusTest::writes(m_server).isEmpty(); }, 5000));
        const auto sent = PlanBusTest::writes(m_server);
        // The body carries a map of slots, of which only this one is compared. Equality of its
        // whole object shows that the earlier guest is not sent beside the member.
        QCOMPARE(body(sent.first()).value(u"slots"_s).toObject().value(u"2-R1-bottom"_s).toObject(),
                 (QJsonObject{{u"member_id"_s, u"m-sam"_s}}));
    }

    // On a plan that may not be edited, the editing controls are not created at all, so the
    // lookups give null instead of a disabled button. Reading stays possible: the PDF button and
    // the export menu remain.
    void readOnlyCellsDoNotOpen()
    {
        QVERIFY(showPage(fall));
        PlanBusDrawing *drawing = deck(0);
        QVERIFY(!card()->fillButton());
        QVERIFY(!card()->bunkList());
        QVERIFY(!card()->findChild<QPushButton *>(u"vehicleEdit"_s));
        QVERIFY(card()->findChild<QPushButton *>(u"vehiclePdf"_s));
        // The call itself must be harmless on a read-only deck. No popover is even created, let
        // alone shown.
        drawing->openCell(0);
        QVERIFY(!drawing->popover());
        QCOMPARE(drawing->cells().first().helpText(1, false), u"left 1 · top: Xan Road"_s);
        QVERIFY(!m_page->toolbar()->findChild<QPushButton *>(u"addVehicle"_s));
        QVERIFY(m_page->toolbar()->findChild<QToolButton *>(u"bunksExport"_s));
    }

    void bunkListChooses()
    {
        QVERIFY(showPage(spring));
        card()->setListShown(true);
        PlanBunkList *list = card()->bunkList();
        QCOMPARE(list->pickers().size(), 16);
        QComboBox *guest = nullptr;
        // A picker holding a guest carries the word "guest" as its data, where one holding a
        // member carries the member id. This is how the loop tells them apart without relying on
        // row order.
        for (QComboBox *box : list->pickers())
            if (box->currentData().toString() == u"guest"_s)
                guest = box;
        QVERIFY(guest);
        QCOMPARE(guest->currentText(), u"Guest: Photographer Jo"_s);
        // Choosing "–" on the first row clears Tina's bunk.
        QComboBox *first = list->pickers().first();
        QCOMPARE(first->currentData().toString(), u"m-tina"_s);
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the test sends the signal itself to start the save.
        emit first->activated(0);
        // The request is recorded before its answer has been taken in. Waiting until the model is
        // no longer busy makes the checks below see the new plan.
        QVERIFY(QTest::qWaitFor([&] { return !PlanBusTest::writes(m_server).isEmpty() && !bus().busy(); }, 5000));
        // Clearing a bunk is expressed by leaving its key out of the map, the same rule that
        // slotMap follows.
        QVERIFY(!body(PlanBusTest::writes(m_server).first()).value(u"slots"_s).toObject().contains(u"1-L1-top"_s));
        // The card kept its list open through the new plan.
        QVERIFY(card()->listShown());
        // The cleared bunk belonged to the signed-in person, so the list behind "Your bunk" is
        // empty now.
        QVERIFY(bus().data()->mine.isEmpty());
    }

    void addAVehicleWithAnOwnLayout()
    {
        QVERIFY(showPage(spring));
        // A sheet without a vehicle opens the editor for adding; one that carries a vehicle opens
        // it for editing.
        m_page->openSheet(PlanBusSheet{});
        PlanVehicleEditor *editor = m_page->editor();
        QVERIFY(editor);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Add vehicle"_s);
        // With a standard layout chosen, the body has no bunks, decks, tiers or lower keys. Dates
        // and texts that are not set go out as empty strings instead of being left out.
        QCOMPARE(editor->body(), (QJsonObject{{u"name"_s, u"Nightliner"_s}, {u"preset"_s, u"std-dd-16"_s}, {u"company"_s, u""_s},
                                              {u"notes"_s, u""_s}, {u"start_date"_s, u""_s}, {u"end_date"_s, u""_s}}));
        QCOMPARE(editor->bunksField()->maximum(), 24);
        // A name of blanks alone blocks saving, yet a valid name is sent with its outer blanks, as
        // the body below shows.
        editor->nameField()->setText(u"   "_s);
        QVERIFY(!editor->frame()->canSave());
        editor->nameField()->setText(u" Crew bus "_s);
        // The first entry is the own layout. Setting the index does not emit activated, so the
        // signal is sent by hand, as a user's pick would do.
        editor->presetPicker()->setCurrentIndex(0);
        emit editor->presetPicker()->activated(0);
        editor->bunksField()->setValue(10);
        editor->decksPicker()->setCurrentIndex(1);
        // Four of the ten bunks go to the lower deck, which leaves six for the upper one.
        editor->lowerField()->setValue(4);
        editor->datedSwitch()->setChecked(true);
        const QJsonObject sent = editor->body();
        QCOMPARE(sent.value(u"name"_s).toString(), u" Crew bus "_s);
        QCOMPARE(sent.value(u"bunks"_s).toInt(), 10);
        QCOMPARE(sent.value(u"decks"_s).toInt(), 2);
        QCOMPARE(sent.value(u"tiers"_s).toInt(), 3);
        QCOMPARE(sent.value(u"lower"_s).toInt(), 4);
        QCOMPARE(sent.value(u"start_date"_s).toString(), DayFormat::todayISO()); // no overview loaded
        editor->frame()->saveButton()->click();
        // The new card and the closing of the sheet are waited for separately, so the test does
        // not depend on which of them comes first.
        QVERIFY(QTest::qWaitFor([&] { return m_page->cards().size() == 2; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !m_page->editor(); }, 5000));
        const auto writes = PlanBusTest::writes(m_server);
        QCOMPARE(writes.first().method, u"POST"_s);
        QCOMPARE(writes.first().path, u"/api/v1/tours/t-spring/bunks"_s);
        QCOMPARE(m_page->cards().at(1)->pill()->text(), u"0 of 10 bunks taken"_s);
    }

    // The same growth is tried with one long text that wraps and with text holding real line
    // breaks, since the two take up height in different ways.
    void notesGrowWithTheirText_data()
    {
        QTest::addColumn<bool>("newLines");
        QTest::newRow("wrapped") << false;
        QTest::newRow("lines") << true;
    }

    void notesGrowWithTheirText()
    {
        QFETCH(bool, newLines);
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanBusSheet{});
        PlanVehicleEditor *editor = m_page->editor();
        QVERIFY(editor);
        // The field's height depends on its laid-out width, so the window must be on screen before
        // anything is measured.
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        growsWithItsText(editor->notesField(), 2, 5, newLines);
    }

    void editAVehicle()
    {
        QVERIFY(showPage(spring));
        m_page->openSheet(PlanBusSheet{bus().data()->vehicles.first()});
        PlanVehicleEditor *editor = m_page->editor();
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Edit vehicle"_s);
        QCOMPARE(editor->preset(), u"std-dd-16"_s);
        QCOMPARE(editor->bunksField()->value(), 16); // no own layout: its total
        QCOMPARE(editor->decksPicker()->currentData().toInt(), 2);
        QCOMPARE(editor->tiersPicker()->currentData().toInt(), 3);
        QCOMPARE(editor->companyField()->text(), u"Beat the Street"_s);
        QVERIFY(!editor->datedSwitch()->isChecked());
        // Only a single deck: the bunks on the upper deck are cleared.
        const int single = editor->presetPicker()->findData(u"std-ss-8"_s, Qt::UserRole);
        editor->presetPicker()->setCurrentIndex(single);
        emit editor->presetPicker()->activated(single);
        // Going back to a standard layout takes the own-layout keys out of the body again, so the
        // old 16 bunks are not sent with the smaller bus.
        QVERIFY(!editor->body().contains(u"bunks"_s));
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_page->editor(); }, 5000));
        const auto writes = PlanBusTest::writes(m_server);
        QCOMPARE(writes.first().method, u"PUT"_s);
        QCOMPARE(writes.first().path, u"/api/v1/tours/t-spring/bunks/v-1"_s);
        // Three of 16 bunks were taken and two are cleared, so one of the remaining eight is still
        // occupied, as the pill says.
        QCOMPARE(store().banner(), std::optional(u"2 bunks no longer exist and were cleared"_s));
        QCOMPARE(card()->pill()->text(), u"1 of 8 bunks taken"_s);
    }

    void editorWithoutAPlan()
    {
        // No plan loaded: only the own layout is offered, and a new vehicle still sends the
        // standard key.
        PlanVehicleEditor fresh(store(), std::nullopt);
        // The one entry is the own layout, because the standard layouts come with the plan. The
        // bunk limit depends on the plan too: 30 here, 24 with the spring plan loaded.
        QCOMPARE(fresh.presetPicker()->count(), 1);
        QCOMPARE(fresh.body().value(u"preset"_s).toString(), u"std-dd-16"_s);
        QCOMPARE(fresh.bunksField()->maximum(), 30);

        PlanModel::shared().setOverviewForTesting(Json::decode<PlanOverview>(
            R"({"tour":{"id":"t","name":"T","start_date":"2025-03-01","end_date":"2025-03-07"},"day_types":[],"days":[]})"_ba),
            spring);
        // A vehicle with neither a layout key nor own-layout values, and with only an end date.
        // Each gap has to be filled by the editor: the layout becomes "custom", the bunks come
        // from the total of 9, the tiers fall back to 3.
        const PlanVehicle v = Json::decode<PlanVehicle>(R"({"id":"v","name":"Van","decks":1,"taken":0,"total":9,
            "end_date":"2025-03-05","drawing":[],"slots":[]})"_ba);
        PlanVehicleEditor editor(store(), v);
        QCOMPARE(editor.preset(), u"custom"_s);
        QCOMPARE(editor.bunksField()->value(), 9);
        QCOMPARE(editor.tiersPicker()->currentData().toInt(), 3);
        // One date is enough to turn the switch on. The missing start is then taken from the tour,
        // while the vehicle's own end of 5 March is kept, not replaced by the tour's 7 March.
        QVERIFY(editor.datedSwitch()->isChecked());
        QCOMPARE(editor.body().value(u"start_date"_s).toString(), u"2025-03-01"_s);
        QCOMPARE(editor.body().value(u"end_date"_s).toString(), u"2025-03-05"_s);
        QCOMPARE(editor.body().value(u"lower"_s).toInt(), 0);
        // Switching off sends empty dates instead of leaving the keys out.
        editor.datedSwitch()->setChecked(false);
        QCOMPARE(editor.body().value(u"end_date"_s).toString(), QString());
    }

    void aFailedSaveStaysInTheSheet()
    {
        QVERIFY(showPage(spring));
        // Only the POST is answered with the error, so the page keeps its loaded plan. The reply
        // must be in place before the click on save.
        m_server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/bunks"_s, standin::Reply{422, R"({"message":"Too many buses."})"_ba});
        m_page->openSheet(PlanBusSheet{});
        PlanVehicleEditor *editor = m_page->editor();
        editor->frame()->saveButton()->click();
        // The editor pointer may be used in this wait only because a refused save keeps the sheet
        // open; after a successful one the editor goes away.
        QVERIFY(QTest::qWaitFor([&] { return editor->frame()->error().has_value(); }, 5000));
        QCOMPARE(editor->frame()->error(), std::optional(u"Too many buses."_s));
        QVERIFY(m_page->editor());
        QCOMPARE(m_page->cards().size(), 1);
    }

    void deleteAfterConfirmation()
    {
        QVERIFY(showPage(spring));
        card()->findChild<QPushButton *>(u"vehicleDelete"_s)->click();
        QMessageBox *box = confirmation();
        QVERIFY(box);
        QCOMPARE(box->text(), u"Delete Nightliner?"_s);
        // Return lands on Cancel: the bus and its bunk plan stay.
        QTest::keyClick(box, Qt::Key_Return);
        // A fixed pause, because there is nothing to wait for when the point is that no request
        // goes out.
        QTest::qWait(50);
        QVERIFY(PlanBusTest::writes(m_server).isEmpty());
        card()->findChild<QPushButton *>(u"vehicleDelete"_s)->click();
        box = confirmation();
        QVERIFY(box);
        press(box, u"Cancel"_s);
        QVERIFY(PlanBusTest::writes(m_server).isEmpty());
        card()->findChild<QPushButton *>(u"vehicleDelete"_s)->click();
        press(confirmation(), u"Delete"_s);
        QVERIFY(QTest::qWaitFor([&] { return m_page->cards().isEmpty(); }, 5000));
        const auto writes = PlanBusTest::writes(m_server);
        QCOMPARE(writes.first().method, u"DELETE"_s);
        QCOMPARE(writes.first().path, u"/api/v1/tours/t-spring/bunks/v-1"_s);
        // Even the delete carries an empty JSON object as its body.
        QCOMPARE(writes.first().body, "{}"_ba);
        QVERIFY(QTest::qWaitFor([&] { return texts(m_page.get()).contains(u"No vehicle yet."_s); }, 2000));
        // With no vehicle left there is nothing to export, so that button goes, while adding stays
        // possible.
        QVERIFY(!m_page->toolbar()->findChild<QToolButton *>(u"bunksExport"_s));
        QVERIFY(m_page->toolbar()->findChild<QPushButton *>(u"addVehicle"_s));
    }

    void failedFirstLoadOffersTryAgain()
    {
        // Opens the tour without the page, so that the failing reply is set before the page first
        // loads. showPage cannot serve here, since it waits for data that never comes.
        QVERIFY(openTour(store(), spring));
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/bunks"_s, standin::Reply{500, "{}"_ba});
        m_page = std::make_unique<PlanBunksPage>(store());
        m_page->show();
        QVERIFY(QTest::qWaitFor([&] { return texts(m_page.get()).contains(u"Bunk plan not loaded"_s); }, 5000));
        QVERIFY(!m_page->toolbar()->isVisibleTo(m_page.get()));
        // Must come before the click, or the second try would get the same error again.
        m_server.clearReplies();
        m_page->findChild<RBEmptyState *>()->actionButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return m_page->cards().size() == 1; }, 5000));
    }

    void exports()
    {
        QVERIFY(showPage(spring));
        QList<QUrl> opened;
        // Records the URLs instead of opening them. init puts the silent hook back before the next
        // test.
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
        test::await(m_page->exportPdf());
        QCOMPARE(m_server.requests().first().path, u"/t/t-spring/bunks.pdf"_s);
        QCOMPARE(opened.size(), 1);
        // The PDF is fetched first and then opened as a local file, whose name is built from the
        // title and the tour's name.
        QVERIFY(opened.first().toLocalFile().endsWith(u"/Bunk plan Spring Tour 2025.pdf"_s));
        m_server.clearRequests();
        test::await(card()->openPdf());
        // One vehicle's PDF differs from the whole plan's by the query, which carries the vehicle
        // id.
        QCOMPARE(m_server.requests().first().query, u"v=v-1"_s);
        const QString target = QDir::temp().filePath(u"rb-bunks-test.csv"_s);
        QString proposed;
        // Takes the place of the save dialog: it receives the proposed file name and returns the
        // path to write to.
        PlanUpload::setSaveHookForTesting([&](const QString &name) {
            proposed = name;
            return target;
        });
        test::await(m_page->exportCsv());
        QCOMPARE(proposed, u"Bunks Spring Tour 2025.csv"_s);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("vehicle,bunk,name\nNightliner,1-L1-top,Tina Manager"));
        // exportName only joins its parts; a slash in the tour name is still there in the result.
        QCOMPARE(PlanBusKit::exportName(u"Bunk plan"_s, u"Fall/Spring"_s, u".pdf"_s), u"Bunk plan Fall/Spring.pdf"_s);
    }

    // A fixture drawn in a deck: its name and symbol by the service's word; a word the app does
    // not know shows as it came, without a symbol.
    void fixturesByTheirWord_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol"); // empty: none
        QTest::newRow("wc") << u"wc"_s << u"WC"_s << u"toilet"_s;
        QTest::newRow("kitchen") << u"kitchen"_s << u"Kitchen"_s << u"fork.knife"_s;
        QTest::newRow("stairs") << u"stairs"_s << u"Stairs"_s << QString();
        QTest::newRow("table") << u"table"_s << u"Table"_s << u"table.furniture"_s;
        QTest::newRow("storage") << u"storage"_s << u"Storage"_s << QString();
        QTest::newRow("unknown") << u"piano"_s << u"piano"_s << QString();
        // Known words are matched exactly, so a capitalised word that looks like a label is still
        // unknown and gets no symbol.
        QTest::newRow("not the name") << u"Sofa"_s << u"Sofa"_s << QString();
    }

    void fixturesByTheirWord()
    {
        QFETCH(QString, item);
        QFETCH(QString, label);
        QFETCH(QString, symbol);
        const PlanBusFixture fixture = PlanBusFixture::of(item);
        QCOMPARE(fixture.label, label);
        // value_or makes a missing symbol look like an empty one, so the next line tells the two
        // apart.
        QCOMPARE(fixture.symbol.value_or(QString()), symbol);
        QCOMPARE(fixture.symbol.has_value(), !symbol.isEmpty());
        // A symbol name that does not resolve would draw nothing, so each given name is checked
        // against the symbol set as well.
        if (fixture.symbol)
            QVERIFY(RBSymbol::resolves(*fixture.symbol));
    }

    void germanTextsArePresent()
    {
        QStringList misses;
        // Collects every text that is looked up without a translation. It is set before the
        // language changes and the page is built, so that the first lookups count too.
        L10n::setMissHookForTesting([&](const QString &text) { misses << text; });
        Settings::setValue(u"language"_s, u"de"_s);
        Settings::settle();
        QVERIFY(showPage(spring));
        // Texts are looked up only when something shows them, so the list, a popover, the editor,
        // the tooltips and a fill result are each brought up once. A new part of the screen needs
        // a step here to be covered.
        card()->setListShown(true);
        deck(1)->openCell(cellIndex(deck(1), u"2-R1-bottom"_s));
        m_page->openSheet(PlanBusSheet{bus().data()->vehicles.first()});
        for (const PlanBunkCell &cell : deck(0)->cells())
            deck(0)->toolTipAt(cell.rect.center());
        (void)PlanVehicleCard::autoResult(2, 1);
        // A company's bus names the standard layout it is based on in German, as the standard
        // layouts above it read.
        QStringList presets;
        for (int i = 0; i < m_page->editor()->presetPicker()->count(); ++i)
            presets << m_page->editor()->presetPicker()->itemText(i).trimmed();
        QVERIFY2(presets.contains(u"Doppeldecker · 16 Kojen"_s), qPrintable(presets.join(u" | "_s)));
        QVERIFY2(presets.contains(u"Starliner 12 (Doppeldecker · 12 Kojen + Star-Suite)"_s), qPrintable(presets.join(u" | "_s)));
        // Removed before the list is cleaned and read, because the hook writes into this local
        // list and must not outlive it.
        L10n::setMissHookForTesting({});
        misses.removeDuplicates();
        // Names of the service's own (people, groups, company layouts) stay as they are.
        misses.removeIf([](const QString &t) { return t == u"Starliner 12"_s || t == u"Crewliner 14"_s; });
        QVERIFY2(misses.isEmpty(), qPrintable(misses.join(u" | "_s)));
        QVERIFY(texts(m_page.get()).contains(u"Deine Koje: Nightliner · Unterdeck · links 1 · oben"_s));
    }

    void screenshots()
    {
        // The look is set before the page is built, and the page is dropped at the end of each
        // round, so no widget is carried from light into dark.
        for (const QString &look : {u"light"_s, u"dark"_s}) {
            AppLook::shared().setAppearance(look);
            QVERIFY(showPage(spring));
            card()->setListShown(true);
            QTest::qWait(20);
            QVERIFY(QFile::exists(test::screenshot(m_page.get(), u"plan"_s, u"bunks-"_s + look)));
            m_page->openSheet(PlanBusSheet{bus().data()->vehicles.first()});
            // Chooses the own layout and turns the dates on, so that the picture shows the editor
            // with these fields in use.
            m_page->editor()->presetPicker()->setCurrentIndex(0);
            emit m_page->editor()->presetPicker()->activated(0);
            m_page->editor()->datedSwitch()->setChecked(true);
            QTest::qWait(20);
            QVERIFY(QFile::exists(test::screenshot(m_page->editor(), u"plan"_s, u"vehicle-editor-"_s + look)));
            deck(1)->openCell(cellIndex(deck(1), u"2-R1-bottom"_s));
            QTest::qWait(20);
            QVERIFY(QFile::exists(test::screenshot(deck(1)->popover(), u"plan"_s, u"bunk-assign-"_s + look)));
            m_page.reset();
        }
        // The appearance is shared by the whole process and would otherwise stay dark after this
        // test.
        AppLook::shared().setAppearance(u"light"_s);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates here, unlike the guiless main used for the
// record tests.
QTEST_MAIN(PlanBusScreensTest)
#include "tst_plan_bus_screens.moc"
