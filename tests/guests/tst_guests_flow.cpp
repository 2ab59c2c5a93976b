// The guest list from end to end in the main window: request guests for a show, approve and
// decline, set the rules and the limits, export the door list, and check guests in by
// keyboard only. Screenshots of the show pane and the check-in screen go to the test output.

#include "GuestsTest.h"

#include "app/views/RootView.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "days/DayActions.h"
#include "design/SheetFrame.h"
#include "design/RBFilterChip.h"
#include "design/RBListRow.h"
#include "design/RBSaveBar.h"
#include "guests/GuestsModel.h"
#include "guests/views/GuestsCheckInView.h"
#include "guests/views/GuestsDayPane.h"
#include "guests/views/GuestsDetailView.h"
#include "guests/views/GuestsLimitsPane.h"
#include "guests/views/GuestsListView.h"
#include "guests/views/GuestsRequestEditor.h"
#include "guests/views/GuestsScreens.h"
#include "guests/views/GuestsSettingsSheet.h"
#include "guests/views/GuestsTable.h"
#include "support/Await.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace guests;

namespace {

// The window works on this same shared instance, so a case can click in a view and then read the
// toast, selection or counts here.
GuestsModel &model()
{
    return GuestsModel::shared();
}

// Screens come up as their loads finish, so this waits up to five seconds and gives null if
// nothing is visible by then. A null name matches any object name. findChild hands back its first
// match alone, so a hidden T ahead of a visible one keeps the wait going until it runs out.
template <class T>
T *find(QWidget *root, const QString &name = QString())
{
    T *found = nullptr;
    // A hidden match still leaves found set, so a timeout returns null outright instead of falling
    // through to found.
    if (!QTest::qWaitFor([&] { return (found = root->findChild<T *>(name)) != nullptr && found->isVisible(); }, 5000))
        return nullptr;
    return found;
}

// A sheet is looked for among the application's top-level windows, so the caller needs no parent
// to search from. Hidden ones are passed over; if several of the type are visible, the last one
// listed is returned.
template <class T>
T *openSheet()
{
    T *found = nullptr;
    if (!QTest::qWaitFor([&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                    found = t;
            }
            return found != nullptr;
        }, 5000))
        return nullptr;
    return found;
}

// Picks the row by making it current, without a mouse event. Row widgets are compared by pointer,
// and a widget the list does not hold leaves the current row as it was.
void clickRow(QListWidget *list, QWidget *row)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemWidget(list->item(i)) == row)
            list->setCurrentRow(i);
    }
}

// The text must match exactly as displayed, so it has to be in the language the case runs in. Null
// when no entry has it.
QAction *action(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

class GuestsFlowTest : public QObject {
    Q_OBJECT

    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        prepareSuite();
        provideGuestsScreens();
        // The hook stays in place for the whole run and m_opened is never cleared, so a check on
        // its size holds just while no earlier case has opened a URL.
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
    }

    // One long story in which later steps rest on earlier ones. Ben's approval puts him on the
    // door list and among the check-in rows, and Greta's decline keeps her off the list, so the
    // steps cannot be reordered or split without new set-up.
    void fromRequestToTheDoor()
    {
        standin::Server server;
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(signIn(store, server));
        RootView root(store);
        root.resize(1400, 960);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        store.setSelectedTourID(spring);
        // The days load without being awaited here, so the section changes only after they are in.
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        store.setSection(TourSection::guests);

        auto *list = find<GuestsListView>(&root);
        auto *detail = find<GuestsDetailView>(&root);
        QVERIFY(list && detail);
        // The page names tell which part of a view is showing. Waiting for them lets the loads
        // finish before the selection is compared.
        QTRY_COMPARE(list->page(), u"list"_s);
        QTRY_COMPARE(detail->page(), u"pane"_s);
        QCOMPARE(model().selection(), GuestsSelection::day(berlin));

        // Request a guest for the show.
        detail->addButton()->click();
        auto *editor = openSheet<GuestsRequestEditor>();
        QVERIFY(editor);
        QTest::keyClicks(editor->firstField(), u"Greta"_s);
        QTest::keyClicks(editor->lastField(), u"Hill"_s);
        editor->plusField()->setValue(1);
        QTest::keyClicks(editor->affiliationField(), u"Radio Eins"_s);
        // Lets pending repaints and layout run, so the picture shows the typed text.
        QTest::qWait(100);
        shot(editor, u"request-editor"_s);
        // The QPointer turns null when the sheet is destroyed, which is how the next wait knows
        // that saving closed it. The plain pointer must not be used after that.
        QPointer<GuestsRequestEditor> alive = editor;
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(model().toast(), u"Guest added"_s);
        QCOMPARE(server.requests(u"POST"_s, springBase + u"/guests/2025-03-02/requests"_s).size(), 1);

        // Approve the waiting request, decline the new one.
        auto *pane = find<GuestsDayPane>(detail);
        QVERIFY(pane);
        // The row is asked for by id at each try, here and in the pill checks below, since a
        // reload may have put another widget in its place.
        QTRY_VERIFY(pane->table()->row(u"g-ben"_s));
        QPushButton *approve = nullptr;
        for (QPushButton *b : pane->table()->row(u"g-ben"_s)->actions()->findChildren<QPushButton *>()) {
            if (b->text() == "Approve"_L1)
                approve = b;
        }
        QVERIFY(approve);
        approve->click();
        QTRY_COMPARE(model().toast(), u"Approved"_s);
        QTRY_COMPARE(pane->table()->row(u"g-ben"_s)->pillText(), u"Approved"_s);
        GuestsRowView *greta = nullptr;
        for (GuestsRowView *row : pane->table()->rows()) {
            // The service gave Greta's request its id, so she is found by last name first. The id
            // is then kept as a string, which stays good when the rows change.
            if (row->request().lastName == "Hill"_L1)
                greta = row;
        }
        QVERIFY(greta);
        const QString gretaID = greta->request().id;
        // Created without a parent, so the unique_ptr is the menu's owner. Declining goes through
        // the row's menu, while approving went through its button.
        std::unique_ptr<QMenu> menu(greta->createMenu(nullptr));
        action(menu.get(), u"Decline"_s)->trigger();
        QTRY_COMPARE(model().toast(), u"Declined"_s);
        QTRY_COMPARE(pane->table()->row(gretaID)->pillText(), u"Declined"_s);
        QCOMPARE(server.requests(u"POST"_s, springBase + u"/guests/requests/"_s + gretaID + u"/decline"_s).size(), 1);

        // Set the rules of the show.
        detail->settingsButton()->click();
        auto *rules = openSheet<GuestsSettingsSheet>();
        QVERIFY(rules);
        // The fields are filled in only once the sheet has loaded, as values set earlier could be
        // overwritten by the answer.
        QTRY_VERIFY(rules->isLoaded());
        rules->totalField()->setText(u"45"_s);
        rules->maxPerField()->setText(u"3"_s);
        rules->approvalSwitch()->setChecked(false);
        QTest::qWait(100);
        shot(rules, u"rules-sheet"_s);
        QPointer<GuestsSettingsSheet> rulesAlive = rules;
        rules->frame()->saveButton()->click();
        QTRY_VERIFY(!rulesAlive);
        const QJsonObject ruleBody = bodies(server, u"POST"_s, springBase + u"/guests/2025-03-02/settings"_s).first();
        QCOMPARE(ruleBody.value("total_tickets"_L1).toString(), u"45"_s);
        QCOMPARE(ruleBody.value("max_per_person"_L1).toString(), u"3"_s);
        // Compared as a QJsonValue on purpose: a missing key is undefined and fails here, while
        // toBool() would turn it into false and pass.
        QCOMPARE(ruleBody.value("require_approval"_L1), QJsonValue(false));
        // The total went out as the string 45 and comes back as a number in the show's summary.
        QTRY_COMPARE(model().detail()->summary.total, 45);

        // Set the limits of the tour.
        clickRow(list->list(), list->row(GuestsSelection::limits()));
        QTRY_COMPARE(detail->page(), u"limits"_s);
        auto *limits = find<GuestsLimitsPane>(detail);
        QVERIFY(limits);
        QTRY_COMPARE(limits->page(), u"limits"_s);
        QLineEdit *koelnLimit = limits->limitField(koeln);
        // With the old text selected, typing replaces it. Without this the digits would join
        // whatever limit the field already showed.
        koelnLimit->selectAll();
        QTest::keyClicks(koelnLimit, u"30"_s);
        shot(&root, u"limits-pane"_s);
        limits->saveBar()->button()->click();
        QTRY_COMPARE(bodies(server, u"POST"_s, springBase + u"/guest-limits"_s).size(), 1);
        // The whole body is compared: the default of 40 goes along as a string, and days holds
        // Köln alone, so a day sent without need would fail the check.
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guest-limits"_s).first(),
                 (QJsonObject{{u"default"_s, u"40"_s}, {u"days"_s, QJsonObject{{koeln, u"30"_s}}}}));
        // The count's tooltip has the limit just saved as its second number, so the list on the
        // left has to follow the change made in the pane.
        QTRY_COMPARE(list->row(GuestsSelection::day(koeln))->findChild<QWidget *>(u"count"_s)->toolTip(),
                     u"Tickets approved: 4/30"_s);

        // Back to the show: the door list, as PDF and as CSV, saved as the service sent them.
        clickRow(list->list(), list->row(GuestsSelection::day(berlin)));
        QTRY_COMPARE(detail->page(), u"pane"_s);
        QMenu *doorMenu = detail->doorListButton()->menu();
        QDir(Cache::downloads()).removeRecursively(); // kept from earlier cases: the first free names
        action(doorMenu, u"Door list (PDF)"_s)->trigger();
        action(doorMenu, u"Door list (CSV)"_s)->trigger();
        const QString pdf = Cache::downloads() + u"/Spring_Tour_2025-2025-03-02-guestlist.pdf"_s;
        const QString csv = Cache::downloads() + u"/Spring_Tour_2025-2025-03-02-guestlist.csv"_s;
        // Both downloads run at the same time and either may finish first, so the wait is for the
        // two files together.
        QTRY_VERIFY(QFile::exists(pdf) && QFile::exists(csv));
        QFile pdfFile(pdf), csvFile(csv);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly) && csvFile.open(QIODevice::ReadOnly));
        QVERIFY(pdfFile.read(5) == "%PDF-");
        const QByteArray rows = csvFile.readAll();
        QVERIFY(rows.startsWith("Last name,First name,Tickets,Pass,Checked in\n"));
        QVERIFY(rows.contains("Clark,Ben,3,Photo,no")); // approved on the way
        QVERIFY(!rows.contains("Hill")); // declined
        // One URL for each of the two lists. This is the first case to download anything, so the
        // record held none before.
        QTRY_COMPARE(m_opened.size(), 2);
        pane = find<GuestsDayPane>(detail);
        QTest::qWait(50);
        const QString paneShot = shot(&root, u"show-pane"_s);
        QVERIFY(QFile::exists(paneShot));

        // Check guests in by keyboard only.
        root.activateWindow();
        // Shortcuts and keyboard focus work only in the active window, so the keys wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&root));
        QTest::keyClick(&root, Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(detail->page(), u"checkin"_s);
        auto *door = find<GuestsCheckInView>(detail);
        QVERIFY(door);
        QTRY_VERIFY(door->searchField()->hasFocus());
        // Keys go to whichever widget has the focus, as they would for a user. If the check-in
        // screen lost the focus, the steps below would fail.
        QWidget *typing = QApplication::focusWidget();
        QTest::keyClicks(typing, u"cla"_s);
        // Of the guests at the door only Clark matches, so Return has a single row to act on.
        QTRY_COMPARE(door->rows().size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-ben/checkin"_s).size(), 1);
        QTRY_COMPARE(model().toast(), u"Checked in: Clark, Ben"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // clears the search
        QTRY_COMPARE(door->rows().size(), 3);
        // Clearing the search left the first of the three rows highlighted. Down twice goes from 0
        // to 2, the last row, and Up twice goes back to 0, where Anna stands for the Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(model().highlight(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Anna
        QTRY_COMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-anna/checkin"_s).size(), 1);
        // The counter is in tickets, not guests: there are three rows, but Ben alone brings 3 of
        // the 6 tickets.
        QTRY_COMPARE(door->counter()->text(), u"6 / 6"_s);
        QTest::qWait(50);
        const QString doorShot = shot(&root, u"check-in"_s);
        QVERIFY(QFile::exists(doorShot));
        // The search is empty this time, so the same key that cleared it before now closes the
        // check-in screen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // leaves the mode
        QTRY_COMPARE(detail->page(), u"pane"_s);
    }

    // In German, and in a narrow window where the search stands above the chips.
    void germanAndNarrow()
    {
        standin::Server server;
        QVERIFY(server.start());
        // The language has to be set before the views are built, as their texts are compared right
        // after they appear.
        resetEverything(server, u"de"_s);
        AppStore store;
        QVERIFY(signIn(store, server));
        RootView root(store);
        root.resize(1400, 960);
        root.show();
        store.setSelectedTourID(spring);
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        store.setSection(TourSection::guests);
        auto *detail = find<GuestsDetailView>(&root);
        QVERIFY(detail);
        QTRY_COMPARE(detail->page(), u"pane"_s);
        QCOMPARE(detail->addButton()->text(), u"Gast hinzufügen"_s);
        auto *pane = find<GuestsDayPane>(detail);
        QCOMPARE(pane->searchField()->placeholderText(), u"Gäste suchen"_s);
        // The pane lays itself out again as the list comes in: its line settles a moment later
        // on a busy machine.
        QTRY_VERIFY(pane->searchField()->mapTo(pane, QPoint()).y() == pane->chips().first()->mapTo(pane, QPoint()).y()
                    || pane->searchField()->mapTo(pane, QPoint()).y() < pane->chips().first()->mapTo(pane, QPoint()).y() + 10);
        shot(&root, u"show-pane-de"_s);
        root.resize(1000, 800);
        // Both positions are mapped to the pane, since y() alone is relative to each widget's own
        // parent. The search's top plus its height must not pass the top of the first chip.
        QTRY_VERIFY(pane->searchField()->mapTo(pane, QPoint()).y() + pane->searchField()->height()
                    <= pane->chips().first()->mapTo(pane, QPoint()).y());
        QTest::qWait(50);
        shot(&root, u"show-pane-narrow"_s);
        // The language is kept in Settings, which outlives this case, so it is put back for the
        // next ones.
        Settings::setValue(u"language"_s, u"en"_s);
    }

    // The door list goes to where the service points; the token only to the service itself.
    void doorListElsewhereGetsNoToken()
    {
        standin::Server server;
        standin::Server elsewhere;
        QVERIFY(server.start() && elsewhere.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(openGuests(store, server));
        // The show's list as the service sends it, with door lists on another server.
        QJsonObject list = dayData(berlin, QJsonArray{row(u"a"_s, u"approved"_s)});
        // One list covers both kinds of link: the PDF has a full address on the other server, the
        // CSV a bare path on the service itself.
        list.insert(u"export"_s, QJsonObject{{u"pdf"_s, elsewhere.baseUrl() + u"/lists/door.pdf"_s},
                                             {u"csv"_s, springBase + u"/guests/2025-03-02/door-list.csv"_s}});
        serve(server, springBase + u"/guests/"_s + berlin, list);
        standin::Reply pdf;
        pdf.body = "%PDF-1.4 elsewhere";
        pdf.contentType = "application/pdf";
        elsewhere.setReply(u"GET"_s, u"/lists/door.pdf"_s, pdf);
        // The list is loaded straight into the shared model, so the view below can be built alone,
        // without a main window or a section change.
        test::await(model().loadDetail(store));
        GuestsDetailView detail(store);
        QTRY_COMPARE(detail.page(), u"pane"_s);
        QDir(Cache::downloads()).removeRecursively(); // kept from earlier cases: the first free names
        detail.downloadDoorList(u"pdf"_s);
        detail.downloadDoorList(u"csv"_s);
        QTRY_COMPARE(elsewhere.requests(u"GET"_s, u"/lists/door.pdf"_s).size(), 1);
        QTRY_COMPARE(server.requests(u"GET"_s, springBase + u"/guests/2025-03-02/door-list.csv"_s).size(), 1);
        // The first check is on the foreign server and must find no authorization header. The
        // second is on the service, where the signed-in user's token has to be present.
        QVERIFY(elsewhere.requests(u"GET"_s, u"/lists/door.pdf"_s).first().header(u"authorization"_s).isEmpty());
        QCOMPARE(server.requests(u"GET"_s, springBase + u"/guests/2025-03-02/door-list.csv"_s).first().header(u"authorization"_s),
                 u"Bearer core-token-tina"_s);
        // The foreign file is saved under the same name pattern as the service's own lists, not
        // under the door.pdf of its address.
        QTRY_VERIFY(QFile::exists(Cache::downloads() + u"/Spring_Tour_2025-2025-03-02-guestlist.pdf"_s));
    }

    // The day sheet's next-show card opens the guest list on that show.
    void offDayCardOpensTheShow()
    {
        standin::Server server(u"demo"_s);
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        // login gives back an error if there is one, so nullopt means signed in.
        QVERIFY(test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, server.baseUrl())) == std::nullopt);
        RootView root(store);
        root.resize(1300, 900);
        root.show();
        store.setSelectedTourID(u"winter-run"_s);
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        // The show is tomorrow as counted from the real date, so the case holds on whatever day it
        // runs.
        const QString show = DayFormat::isoString(QDate::currentDate().addDays(1));
        DayActions::jump(store, TourSection::guests, show); // the card's guest-list item
        auto *detail = find<GuestsDetailView>(&root);
        QVERIFY(detail);
        QTRY_COMPARE(detail->page(), u"pane"_s);
        QCOMPARE(model().detail()->date, show);
        QCOMPARE(model().count(GuestsFilter::pending), 3);
        QTest::qWait(50);
        shot(&root, u"demo-next-show"_s);
        // The previous and next show from the keyboard.
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        QTest::keyClick(&root, Qt::Key_BracketLeft, Qt::ControlModifier);
        // Today's show is the one before tomorrow's, so Ctrl+[ lands on today and Ctrl+] returns.
        // The pane is waited for in between so that the second key meets a finished screen.
        QTRY_COMPARE(model().selection(), GuestsSelection::day(DayFormat::todayISO()));
        QTRY_COMPARE(detail->page(), u"pane"_s);
        QTest::keyClick(&root, Qt::Key_BracketRight, Qt::ControlModifier);
        QTRY_COMPARE(model().selection(), GuestsSelection::day(show));
    }
};

// Creates the QApplication the widgets need and runs the slots in the order they are declared. The
// moc include below is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(GuestsFlowTest)
#include "tst_guests_flow.moc"
