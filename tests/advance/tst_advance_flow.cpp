// Advancing end to end in the application's window against the stand-in: fill a show's sheet,
// go to the next show with the edits unsaved (they are saved first), choose the venue's fields
// and create and copy the link, apply a sheet and see the day sheet change, and come back
// through the day sheet's "Advance" link. Screenshots in light and dark for a reviewer.

#include "AdvanceTest.h"

#include "advance/views/AdvanceChecklistCard.h"
#include "advance/views/AdvanceDetailView.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceLinkCard.h"
#include "advance/views/AdvanceListView.h"
#include "advance/views/AdvancePlanCard.h"
#include "advance/views/AdvanceScreens.h"
#include "advance/views/AdvanceSheetPane.h"
#include "advance/views/AdvanceVenueFieldsPicker.h"
#include "app/views/RootView.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "days/DaysScreens.h"
#include "days/ShowLinksLine.h"
#include "design/RBInlineMessage.h"
#include "support/AllTexts.h"

#include <QtCore/QJsonArray>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace advancetest;

namespace {

// Looks through the panes below root for one that shows date and is visible. A pane that exists
// but is hidden does not count, so null means "not on screen yet" and callers poll this inside
// qWaitFor. After each change of show they take the pointer again instead of relying on the old
// one.
AdvanceSheetPane *paneFor(QWidget *root, const QString &date)
{
    for (AdvanceSheetPane *pane : root->findChildren<AdvanceSheetPane *>()) {
        if (pane->date() == date && pane->isVisible())
            return pane;
    }
    return nullptr;
}

} // namespace

class AdvanceFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareSuite();
        Areas::provideTexts();
        provideDaysScreens();
        provideAdvanceScreens();
        Desktop::setHookForTesting([](const QUrl &, bool) {});
    }

    void fillSwitchShareApply()
    {
        // Declaration order matters here: locals are destroyed in reverse, so the window goes
        // first, then the store it refers to, then the server both talk to.
        standin::Server server;
        QVERIFY(server.start());
        resetEverything(server); // before the window looks for a stored session
        AppStore store;
        RootView root(store);
        root.resize(1500, 1000);
        root.show();
        // The server is running already, so this resets once more, signs in and opens the tour.
        // Comparing with an empty string makes a failure print the step that went wrong.
        QCOMPARE(startOnSpring(server, store), QString());
        store.setSection(TourSection::advance);

        // The list opens on the last show (all lie in the past); choose the first.
        AdvanceListView *list = nullptr;
        QVERIFY(QTest::qWaitFor([&] { list = root.findChild<AdvanceListView *>(); return list && list->state() == u"list"_s; }, 10000));
        // The opening choice has to settle before row 0 is picked, so that the click is a real
        // change from Köln to the first show and not a race with the initial load.
        QVERIFY(QTest::qWaitFor([&] { return paneFor(&root, koeln); }, 10000));
        list->list()->setCurrentRow(0);
        AdvanceSheetPane *pane = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (pane = paneFor(&root, columbia)); }, 10000));

        // Fill in a time, tick an item and add one.
        QLineEdit *soundcheck = pane->fieldRow(u"soundcheck"_s)->lineEdit();
        QVERIFY(soundcheck);
        // keyClicks types into whatever text is there, so an existing time has to go first or the
        // field would hold both.
        soundcheck->clear();
        QTest::keyClicks(soundcheck, u"17:15"_s);
        AdvanceModel &model = AdvanceModel::shared();
        // The item is taken by its id from the model and found again by position in the saved
        // body: index 1 is the ticked one. The sheet starts with three items, so the added one
        // makes four and lands at index 3.
        const QUuid times = model.checklist().at(1).id;
        pane->checklistCard()->itemBox(times)->click();
        QTest::keyClicks(pane->checklistCard()->newItemField(), u"Parking permit"_s);
        pane->checklistCard()->addButton()->click();
        QVERIFY(model.dirty());
        // Lets the event loop lay out and paint the changes before the window is grabbed.
        QTest::qWait(100);
        shot(&root, u"sheet-unsaved-light"_s);

        // The next show, with the edits unsaved: they are saved first.
        server.clearRequests();
        // Requests were cleared just before, so the single PUT counted below can only come from
        // leaving the show. The pane for the next show appearing is the sign that the save has
        // finished.
        pane->nextButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return (pane = paneFor(&root, markthalle)); }, 10000));
        const auto saves = bodies(server, u"PUT"_s, base + u"/"_s + columbia);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().value(u"data").toObject().value(u"soundcheck").toString(), u"17:15"_s);
        const QJsonArray items = saves.first().value(u"checklist").toArray();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(1).toObject().value(u"done").toBool(), true);
        QCOMPARE(items.at(3).toObject().value(u"label").toString(), u"Parking permit"_s);
        QVERIFY(!model.dirty());

        // Choose what the venue fills in, create the link and copy it.
        AdvanceVenueFieldsPicker *picker = pane->linkCard()->picker();
        picker->sectionToggle(u"venue"_s)->click();
        picker->fieldBox(u"wifi"_s)->click();
        picker->sectionSwitch(u"hospitality"_s)->click();
        // Five fields are hidden: wifi by its own box, and catering, dressing rooms, hotel and
        // showers by the hospitality switch. 39 - 1 - 4 = 34, and the same five must appear in the
        // request and in the card's 34/39.
        QCOMPARE(picker->countLabel()->text(), u"The venue sees 34 of 39 fields"_s);
        pane->linkCard()->createButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return pane->linkCard()->linkLabel() != nullptr; }, 10000));
        const auto posts = bodies(server, u"POST"_s, base + u"/"_s + markthalle + u"/link"_s);
        QCOMPARE(posts.size(), 1);
        // JSON arrays compare element by element, so this checks the order too: the keys go out
        // alphabetically, not in the order they were clicked.
        QCOMPARE(posts.first().value(u"hidden"_s).toArray(),
                 QJsonArray({u"catering"_s, u"dressing_rooms"_s, u"hotel"_s, u"showers"_s, u"wifi"_s}));
        const QString link = pane->linkCard()->linkLabel()->fullText();
        QVERIFY(link.startsWith(server.baseUrl() + u"/venue/"_s));
        QCOMPARE(pane->linkCard()->venueCount(), u"34/39"_s);
        pane->linkCard()->copyLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), link);
        QTest::qWait(100);
        shot(&root, u"venue-link-light"_s);

        // Back to the first show and apply it: the day sheet changes.
        pane->previousButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return (pane = paneFor(&root, columbia)); }, 10000));
        // A click on a disabled button does nothing, so without this check a sheet that cannot be
        // applied would only show up as a timeout ten seconds later.
        QVERIFY(pane->planCard()->applyButton()->isEnabled());
        pane->planCard()->applyButton()->click();
        // Waits for the applied time and for the model to be idle, so the toast and the screenshot
        // show the finished state.
        QVERIFY(QTest::qWaitFor([&] { return model.sheet() && model.sheet()->appliedAt && !model.busy(); }, 10000));
        QCOMPARE(model.toast(), std::optional<QString>(u"Applied to the day sheet."_s));
        QTest::qWait(100);
        shot(&root, u"applied-light"_s);
        pane->openDayButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return store.section() == TourSection::days && store.day() && store.day()->date == columbia; }, 10000));
        QStringList events;
        for (const auto &e : store.day()->events.value_or(QList<DayDetail::Event>()))
            events.append(e.name + u"@"_s + e.startLocal.value_or(QString()));
        // Closes the loop for the typed time: 17:15 went from the line edit into the draft, the
        // PUT, the applied plan and now the day's events. Support at 20:00 was not typed here and
        // comes from the sheet as it stood.
        QVERIFY2(events.contains(u"Soundcheck@17:15"_s), qPrintable(events.join(u", "_s)));
        QVERIFY(events.contains(u"Support@20:00"_s));
        QTest::qWait(200);
        shot(&root, u"daysheet-after-apply-light"_s);

        // The day sheet's "Advance" link opens that day's advance sheet.
        QPushButton *advanceLink = nullptr;
        // A line may have no advance link or a hidden one, and both are passed over. The pointer
        // doubles as the condition: null keeps the wait going.
        QVERIFY(QTest::qWaitFor([&] {
            for (ShowLinksLine *line : root.findChildren<ShowLinksLine *>())
                if (line->advanceLink() && line->advanceLink()->isVisible())
                    advanceLink = line->advanceLink();
            return advanceLink;
        }, 10000));
        // Moves the selection away first. The model still has Columbia selected from applying, so
        // without this the link could open the right sheet without choosing anything.
        model.setSelection(koeln);
        advanceLink->click();
        QVERIFY(QTest::qWaitFor([&] { return store.section() == TourSection::advance && paneFor(&root, columbia); }, 10000));

        // Dark, with the show whose checklist keeps it in progress.
        AppLook::shared().setAppearance(u"dark"_s);
        model.select(koeln);
        QVERIFY(QTest::qWaitFor([&] { return paneFor(&root, koeln); }, 10000));
        QTest::qWait(200);
        shot(&root, u"sheet-dark"_s);
        model.select(markthalle);
        QVERIFY(QTest::qWaitFor([&] { return paneFor(&root, markthalle); }, 10000));
        paneFor(&root, markthalle)->linkCard()->fieldsToggle()->click();
        QTest::qWait(200);
        shot(&root, u"venue-link-dark"_s);
        // The look is shared by the process, and the tests after this one take light screenshots.
        AppLook::shared().setAppearance(u"light"_s);
    }

    // The demo's dates move with the calendar, so the test asks for today instead of a fixed date.
    // Today's show is row 1 of the overview, which is why the next button must lead to row 2.
    void demoTour()
    {
        standin::Server server(u"demo"_s);
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        RootView root(store);
        root.resize(1500, 1000);
        root.show();
        QVERIFY(!test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, server.baseUrl())));
        QVERIFY(openTour(store, u"winter-run"_s));
        store.setSection(TourSection::advance);
        // Today's show opens first; tomorrow's has a new answer from the venue.
        QVERIFY(QTest::qWaitFor([&] { return paneFor(&root, DayFormat::todayISO()); }, 10000));
        AdvanceSheetPane *pane = paneFor(&root, DayFormat::todayISO());
        QVERIFY(pane->todayPill());
        pane->nextButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return (pane = paneFor(&root, AdvanceModel::shared().overview()->rows.at(2).date)); }, 10000));
        // Only the end of the message is compared, which leaves out whatever precedes this
        // sentence.
        QVERIFY(pane->venueMessage()->textLabel()->text().endsWith(u"Check the details and apply them to the day sheet."_s));
        QTest::qWait(200);
        shot(&root, u"demo-light"_s);
    }

    // The language is given twice, because startOnSpring resets everything again and would fall
    // back to English by its default argument after the window was built in German.
    void germanSheet()
    {
        standin::Server server;
        QVERIFY(server.start());
        resetEverything(server, u"de"_s); // before the window looks for a stored session
        AppStore store;
        RootView root(store);
        root.resize(1500, 1000);
        root.show();
        QCOMPARE(startOnSpring(server, store, u"de"_s), QString());
        store.setSection(TourSection::advance);
        QVERIFY(QTest::qWaitFor([&] { return paneFor(&root, koeln); }, 10000));
        AdvanceModel::shared().select(columbia);
        AdvanceSheetPane *pane = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (pane = paneFor(&root, columbia)); }, 10000));
        QCOMPARE(pane->openDayButton()->text(), u"Tag öffnen"_s);
        // Only the fixed start is compared, as the text goes on after "am" with details of the
        // answer.
        QVERIFY(pane->venueMessage()->textLabel()->text().startsWith(u"Die Venue hat am "_s));
        QTest::qWait(200);
        shot(&root, u"sheet-light-de"_s);
    }
};

QTEST_MAIN(AdvanceFlowTest)
#include "tst_advance_flow.moc"
