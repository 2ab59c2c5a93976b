// The day sheet against the stand-in service: quick add, the day actions, the PDF download,
// and a whole session in the root view (today's page, stepping, folding, deleting, offline),
// with screenshots for a reviewer.

#include "app/ShellScreens.h"
#include "app/views/RootView.h"
#include "app/views/StatusBar.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "days/DayActions.h"
#include "days/DayDetailView.h"
#include "days/DayEditTexts.h"
#include "days/DayFold.h"
#include "days/DayFoldCard.h"
#include "days/DayListModel.h"
#include "days/DayStepper.h"
#include "days/DayStripBar.h"
#include "days/DaysScreens.h"
#include "days/EventRow.h"
#include "days/ScheduleCard.h"
#include "days/ShowCard.h"
#include "days/TodayOffCard.h"
#include "design/AppLook.h"
#include "design/RBEmptyState.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/Screenshot.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include "support/StrayWindows.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// Counts from the current local date, so day(1) is tomorrow. The tests on the "demo" service name
// their days this way, while those on "core" use the fixed date 2025-03-02.
QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// The server must be started first, because its base URL is handed on here. DayFold is one shared
// object for the whole process, so it is reloaded after the fresh start; otherwise folds made in
// an earlier test would still be in memory. Each test calls this before it makes its AppStore.
void resetEverything(const standin::Server &server)
{
    test::startAfresh(server.baseUrl());
    DayFold::shared().reloadForTesting();
}

// Waits for the login to finish. No error alone is not enough: the store must also hold a user
// afterwards.
bool signIn(AppStore &store, const standin::Server &server, const QString &email, const QString &password)
{
    const auto error = test::await(store.login(email, password, server.baseUrl()));
    return !error && store.user();
}

// Opens a day in two stages, each with up to 10 seconds. The tour's day list has to be loaded
// before the date is chosen, and a false result lets the caller's QVERIFY end the test there.
bool openDay(AppStore &store, const QString &tour, const QString &date)
{
    store.setSelectedTourID(tour);
    if (!QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000))
        return false;
    store.setSelectedDate(date);
    // The date is compared as well, since the store may hold another day until the new one
    // arrives.
    return QTest::qWaitFor([&] { return store.day() && store.day()->date == date; }, 10000);
}

// The stepper of the day sheet on screen (an earlier sheet's may still await deletion).
DayStepper *visibleStepper(QWidget *root)
{
    for (DayStepper *stepper : root->findChildren<DayStepper *>()) {
        if (stepper->isVisible())
            return stepper;
    }
    // Null is an expected answer while a day is being rebuilt. Callers poll with QTest::qWaitFor
    // until a stepper is there.
    return nullptr;
}

QString shot(QWidget *widget, const QString &name)
{
    return test::screenshot(widget, QStringLiteral("days"), name);
}

} // namespace


// Qt Test runs the private slots in order, with initTestCase once at the start and init before
// each test. Every test makes its own server and store, so what could leak from one to the next is
// process-wide: the settings, the shared DayFold and AppLook, the desktop hook and the
// environment.
class DaySheetFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes first so that standard paths asked for from here on lead to Qt's test locations
        // and not to the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // Records each URL that reaches the desktop hook. One meant to be shown in its folder goes
        // into both lists, so m_shown is a subset of m_opened. The lambda holds this object, which
        // lives until the last test has run.
        Desktop::setHookForTesting([this](const QUrl &url, bool inFolder) {
            m_opened.append(url);
            if (inFolder)
                m_shown.append(url);
        });
        provideDaysScreens();
    }

    // Empties the lists before each test, so a count such as the two entries in daySheetDownload
    // covers that test's own calls only.
    void init()
    {
        m_opened.clear();
        m_shown.clear();
    }

    void quickAddSendsOneTrimmedLine()
    {
        standin::Server server(QStringLiteral("core"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(signIn(store, server, QStringLiteral("tm@example.com"), QStringLiteral("secret")));
        QVERIFY(openDay(store, QStringLiteral("t-spring"), QStringLiteral("2025-03-02")));
        DayDetailView view(store);
        view.resize(900, 900);
        view.show();
        // The day was in the store before the view was built, so the card is expected at once,
        // without a wait.
        ScheduleCard *card = view.scheduleCard();
        QVERIFY(card && card->quickField()->isVisible());
        const QString path = QStringLiteral("/api/v1/tours/t-spring/days/2025-03-02/events");
        // Drops the traffic of signing in and loading, so that the requests counted below stem
        // from the key presses.
        server.clearRequests();
        card->quickField()->setText(QStringLiteral("  Soundcheck 15:00  "));
        QTest::keyClick(card->quickField(), Qt::Key_Return);
        QTest::keyClick(card->quickField(), Qt::Key_Return); // a second Return while busy sends nothing
        QVERIFY(QTest::qWaitFor([&] { return !card->isBusy(); }, 10000));
        const auto posts = server.requests(QStringLiteral("POST"), path);
        QCOMPARE(posts.size(), 1);
        // Compares the whole JSON object, so an additional key would fail too. The two spaces at
        // either end of the typed text must be gone, while the one inside stays.
        QCOMPARE(QJsonDocument::fromJson(posts.first().body).object(), QJsonObject({{QStringLiteral("quick"), QStringLiteral("Soundcheck 15:00")}}));
        // Success empties the field for the next line; the refusal further down must leave it
        // filled.
        QCOMPARE(card->quickField()->text(), QString());
        QVERIFY(!card->error());
        // Being no longer busy does not prove that the day on show has the new item, so that is
        // polled separately. The service has split the one line into a name and a local start
        // time. A day without an event list counts as an empty one.
        QVERIFY(QTest::qWaitFor([&] {
            for (const auto &e : store.day()->events.value_or(QList<DayDetail::Event>()))
                if (e.name == QLatin1String("Soundcheck") && e.startLocal == QStringLiteral("15:00"))
                    return true;
            return false;
        }, 5000));

        // Blank text sends nothing.
        server.clearRequests();
        card->quickField()->setText(QStringLiteral(" \t "));
        QTest::keyClick(card->quickField(), Qt::Key_Return);
        // There is no event to wait for when nothing should happen, so a short fixed pause gives a
        // wrongly sent request time to reach the server.
        QTest::qWait(100);
        QVERIFY(server.requests(QStringLiteral("POST"), path).isEmpty());

        // A refusal keeps the text and shows the service's message.
        standin::Reply refusal;
        refusal.status = 422;
        refusal.body = R"({"message":"That line makes no schedule item."})";
        server.setReply(QStringLiteral("POST"), path, refusal);
        card->quickField()->setText(QStringLiteral("???"));
        QTest::keyClick(card->quickField(), Qt::Key_Return);
        // Both conditions count: an idle card without an error would mean that the refusal had
        // passed for a success.
        QVERIFY(QTest::qWaitFor([&] { return !card->isBusy() && card->error(); }, 10000));
        QCOMPARE(card->quickField()->text(), QStringLiteral("???"));
        QCOMPARE(*card->error(), QStringLiteral("That line makes no schedule item."));
        // The next attempt clears the message as it starts.
        server.clearReplies();
        card->quickField()->setText(QStringLiteral("Doors 19:00"));
        QTest::keyClick(card->quickField(), Qt::Key_Return);
        QVERIFY(!card->error());
        // Lets the request finish before the view, the store and the server are destroyed at the
        // end of the test, in that order.
        QVERIFY(QTest::qWaitFor([&] { return !card->isBusy(); }, 10000));
    }

    void dayActionsSendTheirRequests()
    {
        standin::Server server(QStringLiteral("core"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(signIn(store, server, QStringLiteral("tm@example.com"), QStringLiteral("secret")));
        QVERIFY(openDay(store, QStringLiteral("t-spring"), QStringLiteral("2025-03-02")));

        server.clearRequests();
        test::await(DayActions::setDayVisible(store, QStringLiteral("2025-03-02"), false));
        const auto visible = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/t-spring/days/2025-03-02/visible"));
        QCOMPARE(visible.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(visible.first().body).object(), QJsonObject({{QStringLiteral("visible"), false}}));
        // The list was cleared just before the action, so this GET shows that changing a day's
        // visibility also fetches the tour's day list again before the action completes.
        QVERIFY(!server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/days")).isEmpty());

        // A refused deletion leaves the item and tells why in the status bar.
        const QString firstEvent = store.day()->events->first().id;
        // The id is encoded as a single path segment: "a/b" would become "a%2Fb" and not add a
        // level. The canned reply takes effect only if this path equals the one the app requests.
        const QString deletePath = QStringLiteral("/api/v1/tours/t-spring/events/") + QString::fromLatin1(QUrl::toPercentEncoding(firstEvent));
        standin::Reply forbidden;
        forbidden.status = 403;
        forbidden.body = R"({"message":"nope"})";
        server.setReply(QStringLiteral("DELETE"), deletePath, forbidden);
        test::await(DayActions::deleteEvent(store, firstEvent));
        QVERIFY(store.banner());
        // The id was taken before the attempt, so finding it still in first place shows that the
        // item was not removed locally ahead of the service's answer.
        QCOMPARE(store.day()->events->first().id, firstEvent);
        server.clearReplies();

        // Removing a contact without a selected date sends nothing.
        server.clearRequests();
        // A second store that has neither signed in nor chosen a tour or date. The check below
        // asks for requests of every method and path, so even a stray GET would fail it.
        AppStore other;
        test::await(DayActions::removeContact(other, QStringLiteral("c1")));
        QVERIFY(server.requests().isEmpty());
    }

    void daySheetDownload()
    {
        standin::Server server(QStringLiteral("core"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(signIn(store, server, QStringLiteral("tm@example.com"), QStringLiteral("secret")));
        QVERIFY(openDay(store, QStringLiteral("t-spring"), QStringLiteral("2025-03-02")));
        QTemporaryDir downloads;
        // Must be set before the first download. It points the downloads folder at a temporary
        // directory, which is deleted together with its object when the test ends.
        qputenv("XDG_DOWNLOAD_DIR", downloads.path().toUtf8());
        const auto first = test::await(DayActions::downloadDaySheet(store));
        const auto second = test::await(DayActions::downloadDaySheet(store));
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        // The same sheet is saved twice and the first file must survive, so the second gets a
        // number before its extension, in the manner of "Sheet.pdf" and "Sheet 2.pdf".
        QVERIFY(second->endsWith(QStringLiteral(" 2.pdf")));
        QFile file(*first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // These four bytes open every PDF, so this tells a real document from an error page saved
        // under a .pdf name.
        QVERIFY(file.read(4) == "%PDF");
        // One entry per saved file: each download also asks the desktop to show its file in the
        // folder.
        QCOMPARE(m_shown.size(), 2);

        // An answer that is no PDF is not saved, and the status bar says so.
        standin::Reply html;
        html.body = "<html>sign in</html>";
        // The content type and the opening bytes are both not those of a PDF, so this case does
        // not tell which of the two the app goes by.
        html.contentType = "text/html";
        server.setReply(QStringLiteral("GET"), QStringLiteral("/t/t-spring/day/2025-03-02/sheet.pdf"), html);
        QVERIFY(!test::await(DayActions::downloadDaySheet(store)));
        QVERIFY(store.banner() && store.banner()->contains(QStringLiteral("PDF")));

        // A session that ends while its sheet arrives leaves nothing in the folder.
        const auto inFolder = [&] { return QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); };
        // Hidden files are part of the listing, so a dot-named partial file left behind by the
        // interrupted download would show as a difference.
        const QStringList before = inFolder();
        standin::Reply late;
        // Body and type are those of a PDF, so the ended session is the only reason left for this
        // download to give no result.
        late.body = "%PDF-1.4 late";
        late.contentType = "application/pdf";
        late.delayMs = 800;
        server.setReply(QStringLiteral("GET"), QStringLiteral("/t/t-spring/day/2025-03-02/sheet.pdf"), late);
        // Kept without awaiting it, so that the logout can fall in between. The answer is held
        // back for 800 ms and the logout comes after about 200 ms, well before it arrives.
        auto ending = DayActions::downloadDaySheet(store);
        QTest::qWait(200);
        store.logout();
        QVERIFY(!test::await(std::move(ending)));
        QCOMPARE(inFolder(), before);
        // The variable belongs to the whole process and would otherwise point later tests at a
        // folder that is gone.
        qunsetenv("XDG_DOWNLOAD_DIR");
    }

    void offDayOutlook()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        QVERIFY(signIn(store, server, QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo")));
        store.setSelectedTourID(QStringLiteral("winter-run"));
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        // The tour and the date are passed in, so no day has to be opened first; a loaded day list
        // is enough. The date asked about is tomorrow's.
        const auto items = test::await(TodayOffCard::loadItems(store, QStringLiteral("winter-run"), day(1)));
        QStringList ids;
        // Joins id and title, so a single comparison checks the ids, the titles, their number and
        // their order. An item "guests" titled "Guests 24" becomes "guests=Guests 24".
        for (const auto &i : items)
            ids.append(i.id + QLatin1Char('=') + i.title);
        QCOMPARE(ids, QStringList({QStringLiteral("advance=Advancing 9/12"), QStringLiteral("guests=Guests 24"),
                                   QStringLiteral("requests=Open requests 3"), QStringLiteral("plan=Missing: 2")}));
    }

    // A day that was never opened cannot come from the cache: without the service it shows
    // its error with "Try again" rather than "Loading day…" for good, and the day's actions
    // wait for a day.
    void uncachedDayWithoutServiceShowsItsError()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        // Made before signing in, so the view starts with an empty store and has to follow each
        // change from there.
        DayDetailView view(store);
        view.resize(900, 900);
        view.show();
        QVERIFY(signIn(store, server, QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo")));
        store.goToToday();
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        QVERIFY(view.newEntryButton()->isEnabled());

        const QString path = QStringLiteral("/api/v1/tours/") + *store.selectedTourID() + QStringLiteral("/days/") + day(3);
        // Replaces the answer for this one day's path only. Today's sheet was loaded before, so
        // the store goes from a day that worked to one that fails.
        server.setReply(QStringLiteral("GET"), path, standin::Reply{200, {}, "application/json", 0, true});
        store.setSelectedDate(day(3));
        // Checked straight after the selection, with no wait between: the button must be disabled
        // by the change of date itself and not only when the failure arrives.
        QVERIFY(!view.newEntryButton()->isEnabled()); // nothing on show while it loads
        QVERIFY(QTest::qWaitFor([&] { return store.dayError().has_value(); }, 10000));
        QVERIFY(view.failedPage()->isVisible());
        QCOMPARE(view.failedPage()->titleLabel()->text(), QStringLiteral("This could not be loaded."));
        // Only asks that there is some explanation; its wording is left open, unlike that of the
        // title.
        QVERIFY(!view.failedPage()->messageLabel()->text().isEmpty());
        QVERIFY(!view.newEntryButton()->isEnabled());
        QVERIFY(!view.pdfButton()->isEnabled());

        server.clearReplies(); // the service answers again
        // The canned reply has to be cleared before this click, because the click starts the new
        // attempt.
        view.failedPage()->actionButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(3); }, 10000));
        QVERIFY(!view.failedPage()->isVisible());
        QVERIFY(view.newEntryButton()->isEnabled());
        QVERIFY(view.pdfButton()->isEnabled());
        // A successful load must also leave the store without an offline time, even after the
        // failure before it.
        QVERIFY(!store.offlineSince());
    }

    void sessionInTheRootView()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        RootView root(store);
        root.resize(1200, 1000);
        root.show();
        QVERIFY(signIn(store, server, QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo")));
        store.goToToday();
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        // Both pointers are used until the end of the test, so the sheet and the strip must
        // outlive every change of day. The stepper may not, and is looked up anew each time.
        auto *view = root.findChild<DayDetailView *>();
        auto *strip = root.findChild<DayStripBar *>();
        QVERIFY(view && strip);
        // The cards of a new day are made inside the sheet: none shows as a window of its own,
        // not even for a moment.
        auto stray = std::make_unique<test::StrayWindows>(&root);
        QVERIFY(QTest::qWaitFor([&] { return view->scheduleCard() && view->scheduleCard()->isVisible(); }, 5000));
        QTest::qWait(200);
        shot(&root, QStringLiteral("today-light-en"));
        // A name with room on its line shows whole: drawn into a box of its own width,
        // "Load-in" once broke at the hyphen and lost "in" below the line. Right of the symbol
        // (which follows the name), its picture differs from that of the name cut there.
        int hyphenated = 0;
        for (EventRow *row : view->scheduleCard()->findChildren<EventRow *>()) {
            // Rows that are hidden or have no hyphen in their name cannot show the fault being
            // looked for.
            if (!row->isVisible() || !row->event().name.contains(u'-'))
                continue;
            ++hyphenated;
            const DayDetail::Event kept = row->event();
            // The left edge of the compared area lies 50 pixels beyond the time column. The same
            // width is cut off on the right: with a column of 70, from is 120, and a picture 800
            // wide leaves 560 to compare.
            const int from = EventRow::timeColumnWidth() + 50;
            // Draws the row with another name and returns the part right of the symbol. It works
            // on a copy of the event, and grab() renders the widget at once, so no repaint has to
            // be awaited.
            const auto picture = [row, &kept, from](const QString &name) {
                DayDetail::Event shown = kept;
                shown.name = name;
                row->setEvent(shown, std::nullopt);
                const QImage image = row->grab().toImage();
                return image.copy(from, 0, image.width() - 2 * from, image.height());
            };
            const QString name = kept.name;
            // The cut keeps the hyphen: for "Load-in" it sits at index 4, so left(5) gives
            // "Load-". If the row lost the rest of the name, both pictures would be equal.
            QVERIFY2(picture(name) != picture(name.left(name.indexOf(u'-') + 1)), qPrintable(name));
            // Puts the real event back, because later steps use these rows and their events.
            row->setEvent(kept, std::nullopt);
        }
        // Without a visible hyphenated name the loop would check nothing and still pass.
        QVERIFY(hyphenated > 0);

        // Step with the stepper: tomorrow is a show; the day after is a hidden off day.
        DayStepper *stepper = nullptr;
        // Searches again on every poll, since a new day may bring a new stepper. The button must
        // be enabled as well, because click() on a disabled button does nothing.
        QVERIFY(QTest::qWaitFor([&] { stepper = visibleStepper(&root); return stepper && stepper->nextButton()->isEnabled(); }, 5000));
        stepper->nextButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(1); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { stepper = visibleStepper(&root); return stepper && stepper->previousButton()->isEnabled(); }, 5000));
        stepper->previousButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));

        // Step with the strip: a click on a chip selects its day.
        const int row = strip->model()->rowOf(day(5));
        QVERIFY(row >= 0);
        // Scrolling comes before visualRect, which gives viewport coordinates: the chip has to be
        // inside the visible part for the click to hit it.
        strip->chips()->scrollTo(strip->model()->index(row));
        const QRect chip = strip->chips()->visualRect(strip->model()->index(row));
        // Item views receive the mouse through their viewport, so the click is sent there and not
        // to the list itself.
        QTest::mouseClick(strip->chips()->viewport(), Qt::LeftButton, {}, chip.center());
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(5); }, 10000));
        QTest::qWait(200);
        shot(&root, QStringLiteral("showday-light-en"));
        strip->nextArrow()->click();
        QVERIFY(QTest::qWaitFor([&] { return store.selectedDate() == day(7); }, 5000)); // today+6 is hidden
        // Covers every change of day since the watcher was made: the stepper in both directions,
        // the chip and the strip's arrow. On failure the message lists what was seen.
        QVERIFY2(stray->seen.isEmpty(), qPrintable(stray->seen.join(QStringLiteral(", "))));
        stray.reset();

        // Fold and unfold: the show card folds, and the next launch starts folded.
        store.setSelectedDate(day(0));
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return view->showCard()->isVisible(); }, 5000));
        DayFoldCard *show = view->showCard()->card();
        QVERIFY(show->isOpen());
        show->header()->click();
        QVERIFY(!show->isOpen());
        // The setting holds the names of the open cards as a JSON list. With "show" folded none is
        // left, and opening it again gives a list with that one name.
        QCOMPARE(Settings::value(QLatin1String(DayFold::settingKey)).toString(), QStringLiteral("[]"));
        // Stands for the next launch: the state in memory is dropped and read from the setting
        // again, so the check below proves that the fold was stored.
        DayFold::shared().reloadForTesting();
        QVERIFY(!DayFold::shared().isOpen(QStringLiteral("show")));
        show->header()->click();
        QVERIFY(show->isOpen());
        QCOMPARE(Settings::value(QLatin1String(DayFold::settingKey)).toString(), QStringLiteral(R"(["show"])"));

        // Delete a schedule item through its row menu: the day reloads without it.
        const QString doomed = store.day()->events->first().id;
        // The first row found has to be the one showing the day's first event. If it were another,
        // the wait below would run out, as it looks for the id taken from the store.
        auto *rowWidget = view->scheduleCard()->findChild<EventRow *>();
        QVERIFY(rowWidget);
        QMenu *menu = view->scheduleCard()->rowMenu(rowWidget->event(), rowWidget);
        // The action is picked by its position, so the text is checked before triggering it. The
        // menu itself is not opened, which avoids a popup waiting for input.
        QAction *remove = menu->actions().last();
        QCOMPARE(remove->text(), QStringLiteral("Delete"));
        remove->trigger();
        // A moment without a day during the reload counts as not finished yet, and not as the item
        // being gone.
        QVERIFY(QTest::qWaitFor([&] {
            if (!store.day())
                return false;
            for (const auto &e : store.day()->events.value_or(QList<DayDetail::Event>()))
                if (e.id == doomed)
                    return false;
            return true;
        }, 10000));

        // Dark and German.
        AppLook::shared().setAppearance(QStringLiteral("dark"));
        QTest::qWait(100);
        shot(&root, QStringLiteral("today-dark-en"));
        // Cards take their language when they are built, so the change is followed by selecting a
        // different day, which makes new ones.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("de"));
        store.setSelectedDate(day(2)); // an off day, rebuilt in German
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(2); }, 10000));
        // The store can have the day before the window has been laid out and painted, so each
        // picture is taken after a short pause.
        QTest::qWait(200);
        shot(&root, QStringLiteral("offday-dark-de"));
        store.setSelectedDate(day(5));
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(5); }, 10000));
        QTest::qWait(200);
        shot(&root, QStringLiteral("showday-dark-de"));
        AppLook::shared().setAppearance(QStringLiteral("light"));
        store.setSelectedDate(day(0));
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        QTest::qWait(200);
        shot(&root, QStringLiteral("today-light-de"));
        store.setSelectedDate(day(2));
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(2); }, 10000));
        QTest::qWait(200);
        shot(&root, QStringLiteral("offday-light-de"));
        // The offline check below expects an English status text.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));

        // The service goes away: the same day comes from the cache with the offline line.
        store.setSelectedDate(day(0));
        // Loads today while the service still answers, so the copy read from the cache afterwards
        // is one made after the deletion.
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        server.stop();
        test::await(store.loadDay());
        QVERIFY(store.day() && store.day()->date == day(0));
        // The day alone would not show where it came from; the offline time tells that the service
        // was not reached.
        QVERIFY(store.offlineSince());
        QVERIFY(QTest::qWaitFor([&] { return root.statusBar()->text().startsWith(QStringLiteral("Offline")); }, 5000));
        QVERIFY(view->scheduleCard()->isVisible());
        shot(&root, QStringLiteral("today-offline-light-en"));
    }

private:
    QList<QUrl> m_opened;
    QList<QUrl> m_shown;
};

// Makes the application object and runs the slots. The moc include has to follow the class,
// because a Q_OBJECT class defined in a .cpp file needs its generated code compiled along with it.
QTEST_MAIN(DaySheetFlowTest)
#include "tst_daysheet_flow.moc"
