// The Comms area end to end in the real windows of the application against the stand-in: the
// poller starts with the signed-in user, a new inbox item raises the count and becomes one
// desktop notification, clicking it opens its target; a message is composed and sent; the
// help chat and the feedback form post; the tray panel shows today's tour. Leaves screenshots
// of the inbox, the messages, the chat and the tray panel for a reviewer.

#include "app/RoadbrindleApp.h"
#include "app/Updater.h"
#include "app/views/MainToolbar.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "app/views/RootView.h"
#include "comms/CommsChatModel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/CommsModel.h"
#include "comms/CommsNotifier.h"
#include "comms/CommsTest.h"
#include "comms/views/CommsChatView.h"
#include "comms/views/CommsComposeView.h"
#include "comms/views/CommsFeedbackView.h"
#include "comms/views/CommsMenuBarContent.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "comms/views/CommsScreens.h"
#include "comms/views/InboxDetailView.h"
#include "comms/views/InboxListView.h"
#include "comms/views/MessagesDetailView.h"
#include "comms/views/MessagesListView.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "design/FlowChecks.h"
#include "design/AppAppearance.h"
#include "design/AppLook.h"
#include "design/RBInlineMessage.h"
#include "design/RBTextEditor.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSystemTrayIcon>

using namespace Qt::StringLiterals;
using namespace CommsTest;

// Runs the whole application window against a local server and follows the Comms area from poller
// to screen. Each test gets a new server, a new recording notification center and a new
// application, signed in before the test body starts. Tests steer through the store and the shared
// Comms models, wait for the matching view to become visible, act on its widgets, and then check
// the models, the recorded notifications and the JSON posted. Requests and polls finish in the
// event loop, so results are awaited with the QTRY macros rather than read at once.
class FlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    // The accessors below reach through this pointer, so they are valid only between init and
    // cleanup.
    std::unique_ptr<RoadbrindleApp> m_app;
    // Not owned through this pointer: the center is a child of the test object, and init points
    // here to the new one for each test.
    RecordingNotificationCenter *m_center = nullptr;

    MainWindow *window() const { return m_app->mainWindow(); }
    RootView *root() const { return window()->rootView(); }
    AppStore &store() const { return m_app->store(); }

    // Finds the first widget of type T that is really on screen: isVisible() is false for a page
    // whose parent is hidden, so pages kept in the background are passed over. Gives nullptr when
    // there is none. Callers assign the result inside QTRY_VERIFY, which repeats the search until
    // the page appears and leaves the pointer set.
    template <class T>
    T *shown() const
    {
        for (T *widget : window()->findChildren<T *>())
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        Areas::provideTexts();
        provideCommsScreens();
        AppLook::install();
        // Both hooks are in place before an application exists: links go nowhere instead of
        // opening a browser, and an update alert is answered with 0 at once instead of waiting for
        // a user.
        Desktop::setHookForTesting([](const QUrl &, bool) {});
        Updater::setPresenterForTesting([](const Updater::Alert &) { return 0; });
    }

    void init()
    {
        // The order matters: the server must run before resetEverything receives it and the
        // application is built, and the flags reply must be set before signIn, so that the
        // signed-in user has them from the start.
        m_server = std::make_unique<standin::Server>(u"core"_s);
        QVERIFY(m_server->start());
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        m_center = new RecordingNotificationCenter(this);
        resetEverything(*m_server, m_center);
        m_app = std::make_unique<RoadbrindleApp>();
        m_app->show();
        window()->resize(1200, 760);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(signIn(store(), *m_server));
        QTRY_VERIFY(root()->isSignedInLayout());
    }

    void cleanup()
    {
        // The application goes first, so its poller and views are gone before the server they talk
        // to.
        m_app.reset();
        m_server.reset();
    }

    void newItemRaisesTheCountAndNotifies()
    {
        // The poller started with the user: first run on this machine records without posting.
        QTRY_COMPARE(CommsNotifier::shared().unread(), 2);
        // The stored ids show that the first poll has been worked through. Without this wait the
        // next check would pass simply because nothing had happened yet.
        QTRY_VERIFY(Settings::contains(u"commsNotifiedIDs"_s));
        QVERIFY(m_center->posted.isEmpty());
        QCOMPARE(m_app->menuBarExtra()->trayIcon()->toolTip(), u"2 unread"_s);

        // The inbox.
        store().setAppArea(AppArea::inbox);
        InboxListView *list = nullptr;
        QTRY_VERIFY((list = shown<InboxListView>()));
        QTRY_VERIFY(CommsModel::shared().loaded());
        // Three items against a count of two: read items stay in the list but do not count.
        QCOMPARE(CommsModel::shared().items().size(), 3);
        QVERIFY(list->countLabel());
        QCOMPARE(list->countLabel()->text(), u"2 unread"_s);
        QVERIFY(shown<InboxDetailView>());
        screenshot(window(), u"inbox"_s);
        AppAppearance::apply(u"dark"_s);
        // Gives the event loop time to repaint in the new colours before the picture is taken.
        QTest::qWait(100);
        screenshot(window(), u"inbox-dark"_s);
        // The appearance holds for the whole application, so it is put back before the later
        // screenshots.
        AppAppearance::apply(u"light"_s);

        // "Send a test" from the notification settings makes the service add an item.
        CommsModel::shared().setSelection(CommsModel::helpSettings);
        CommsNotificationSettingsView *settings = nullptr;
        QTRY_VERIFY((settings = shown<CommsNotificationSettingsView>()));
        QTRY_VERIFY(settings->settings().has_value());
        QCOMPARE(settings->calendarText(), m_server->baseUrl() + u"/cal/cal-u-tina.ics"_s);
        screenshot(window(), u"inbox-settings"_s);
        // Takes out the pause before the follow-up poll, so the new count arrives well within the
        // five seconds that QTRY_COMPARE waits by default.
        settings->setTestPollDelay(0);
        settings->testButton()->click();
        QTRY_VERIFY(settings->testButton()->isEnabled());
        QTRY_COMPARE(CommsNotifier::shared().unread(), 3);
        // The two unread items recorded on the first run are not posted now; the new item alone
        // makes the count 2 + 1 = 3 and gives one notification.
        QTRY_COMPARE(m_center->posted.size(), 1);
        // A copy, used further down for the click and for comparing the id and identifier.
        const CommsLocalNotification posted = m_center->posted.first();
        QCOMPARE(posted.title, u"Test notification"_s);
        QCOMPARE(m_center->badges.last(), 3);
        QTRY_COMPARE(CommsModel::shared().items().size(), 4); // the loaded inbox followed
        QCOMPARE(m_app->menuBarExtra()->symbol(), u"bell.badge"_s);

        // Elsewhere in the app, the user clicks it: it is marked read and its target opens.
        store().setAppArea(std::nullopt);
        // Starts away from the inbox, with a tour open, so that arriving there can only come from
        // the click.
        store().setSelectedTourID(u"t-spring"_s);
        m_server->clearRequests();
        m_center->click(posted);
        QTRY_COMPARE(store().appArea(), std::optional<AppArea>(AppArea::inbox));
        QTRY_COMPARE(CommsNotifier::shared().unread(), 2);
        const auto marks = bodies(*m_server, u"POST"_s, u"/api/v1/notifications/read"_s);
        QCOMPARE(marks.size(), 1);
        // Just the clicked item is marked, by the id carried in the notification's info; the count
        // falls from 3 to 2, and the desktop notification is withdrawn by its identifier.
        QCOMPARE(marks.first().value(u"ids"_s).toArray(), QJsonArray{posted.info.value(u"id"_s)});
        QCOMPARE(m_center->removed.last(), QStringList{posted.identifier});

        // A notification about a changed time leads to that day of the tour.
        const auto changed = CommsModel::shared().item(u"n-3"_s);
        QVERIFY(changed);
        // This item was there on the first run and so was never posted; its notification is built
        // from the item to have something to click.
        m_center->click(CommsNotifier::notification(*changed));
        QTRY_COMPARE(store().selectedDate(), std::optional<QString>(u"2025-03-02"_s));
        // The click before this one opened the inbox, so the jump to the day also has to leave the
        // app area.
        QVERIFY(!store().appArea());
        // QCOMPARE needs both sides to be of the same type, hence the explicit TourSection, as
        // with the optionals above.
        QCOMPARE(store().section(), TourSection(TourSection::days));
        QTRY_VERIFY(root()->content() == RootView::Content::Days);
    }

    void composeAndSend()
    {
        store().setSelectedTourID(u"t-spring"_s);
        store().setSection(TourSection::messages);
        QTRY_VERIFY(shown<MessagesListView>());
        QTRY_COMPARE(CommsMessagesModel::shared().selection(), std::optional<QString>(u"compose"_s));
        CommsComposeView *compose = nullptr;
        QTRY_VERIFY((compose = shown<CommsComposeView>()));
        QVERIFY(!compose->sendButton()->isEnabled());
        // The blanks around the title are there to be trimmed: "Bus call moved" is what goes out,
        // while the body below keeps its line break.
        QTest::keyClicks(compose->titleField(), u"  Bus call moved  "_s);
        compose->bodyEditor()->setText(u"Lobby call 10:30.\n"_s);
        // The ids of the boxes and the audience entries differ in form: t-drivers is sent as
        // "t:drivers" and g-band as "g:band", tags before groups.
        compose->tagChecks()->box(u"t-drivers"_s)->click();
        compose->groupChecks()->box(u"g-band"_s)->click();
        QCOMPARE(compose->audienceSummary(), u"Send to: Drivers, Band"_s);
        QVERIFY(compose->sendButton()->isEnabled());
        screenshot(window(), u"messages-compose"_s);
        // In the smallest window the send button is reached by scrolling down.
        window()->resize(900, 560);
        auto *page = compose->findChild<QScrollArea *>();
        QVERIFY(page);
        // The scroll range follows the resize only after a new layout; moving the bar while its
        // maximum is still 0 would leave the page at the top.
        QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        compose->sendButton()->click();
        QTRY_VERIFY(CommsMessagesModel::shared().toast().has_value());
        QCOMPARE(*CommsMessagesModel::shared().toast(), u"Message sent to 6 people."_s);
        const auto sent = bodies(*m_server, u"POST"_s, u"/api/v1/tours/t-spring/messages"_s);
        QCOMPARE(sent.size(), 1);
        // The whole object is compared, so an extra key in the request would fail the test as
        // well.
        QCOMPARE(sent.first(), (QJsonObject{{u"title"_s, u"Bus call moved"_s},
                                            {u"body"_s, u"Lobby call 10:30.\n"_s},
                                            {u"audience"_s, QJsonArray{u"t:drivers"_s, u"g:band"_s}}}));
        // The list of sent messages grows from one to two without the test asking for a reload.
        QTRY_COMPARE(CommsMessagesModel::shared().data()->sent->size(), 2);
        QCOMPARE(compose->bodyEditor()->text(), QString());
        // Sending also clears the ticks, and an empty audience means everybody, so the next
        // message does not silently keep the old recipients.
        QCOMPARE(compose->audienceSummary(), u"Nothing ticked: everyone on the tour."_s);
        QVERIFY(compose->toastLine()->isVisible());
        // The confirmation stands in view, where the user who sent looks.
        QTRY_VERIFY(page->viewport()->rect().contains(
            QRect(compose->toastLine()->mapTo(page->viewport(), QPoint(0, 0)), compose->toastLine()->size())));

        // The sent message with its receipts.
        CommsMessagesModel::shared().setSelection(u"sent:m-1"_s);
        // The page is looked up by object name, because the selection's prefix decides which one
        // is built: "sent:" for the receipts, "recv:" for a received item.
        QTRY_VERIFY(window()->findChild<QWidget *>(u"commsSentDetail"_s));
        QTRY_VERIFY(window()->findChild<QWidget *>(u"commsSentDetail"_s)->findChild<QWidget *>(u"commsItemDetail"_s) == nullptr);
        QTest::qWait(200);
        screenshot(window(), u"messages-receipts"_s);

        // A received message opens its page and is marked read.
        m_server->clearRequests();
        CommsMessagesModel::shared().setSelection(u"recv:n-2"_s);
        QTRY_VERIFY(shown<MessagesDetailView>()->page()->objectName() == u"commsItemDetail"_s);
        // The log was cleared before the selection, so this one request belongs to opening the
        // item.
        QTRY_COMPARE(bodies(*m_server, u"POST"_s, u"/api/v1/notifications/read"_s).size(), 1);
        screenshot(window(), u"messages"_s);
    }

    void chatAndFeedbackPost()
    {
        store().setSelectedTourID(u"t-spring"_s);
        store().setAppArea(AppArea::inbox);
        CommsModel::shared().setSelection(CommsModel::helpChat);
        CommsChatView *chat = nullptr;
        QTRY_VERIFY((chat = shown<CommsChatView>()));
        QTRY_COMPARE(chat->suggestionButtons().size(), 3);
        chat->suggestionButtons().first()->click();
        QTRY_COMPARE(CommsChatModel::shared().messages().size(), 2);
        const auto asked = bodies(*m_server, u"POST"_s, u"/api/v1/chat"_s);
        QCOMPARE(asked.size(), 1);
        // For a first question the history holds nothing but the question itself.
        QCOMPARE(asked.first(), (QJsonObject{{u"messages"_s, QJsonArray{QJsonObject{{u"role"_s, u"user"_s},
                                                                                     {u"text"_s, u"What does it cost?"_s}}}},
                                             {u"where"_s, u"app"_s},
                                             {u"lang"_s, u"en"_s}}));
        QTest::qWait(100);
        screenshot(window(), u"inbox-chat"_s);

        CommsModel::shared().setSelection(CommsModel::helpFeedback);
        CommsFeedbackView *feedback = nullptr;
        QTRY_VERIFY((feedback = shown<CommsFeedbackView>()));
        // Two characters are too few: the button stays off and its tooltip says why.
        feedback->editor()->setText(u"ok"_s);
        QVERIFY(!feedback->sendButton()->isEnabled());
        QCOMPARE(feedback->sendButton()->toolTip(), u"Write a few words first"_s);
        feedback->editor()->setText(u"  The day strip is great!\n"_s);
        feedback->setKind(u"praise"_s);
        feedback->sendButton()->click();
        QTRY_VERIFY(feedback->doneLine()->isVisible());
        QCOMPARE(feedback->doneLine()->textLabel()->text(), u"Thank you! Your feedback went straight to the team."_s);
        // After sending, the text is cleared but the chosen kind stays, so a second note starts
        // with the same kind.
        QCOMPARE(feedback->editor()->text(), QString());
        QCOMPARE(feedback->kind(), u"praise"_s);
        screenshot(window(), u"inbox-feedback"_s);
        const auto sent = bodies(*m_server, u"POST"_s, u"/api/v1/feedback"_s);
        QCOMPARE(sent.size(), 1);
        // The message goes out exactly as typed, blanks and line break included, unlike the title
        // of a tour message. The page names the selected tour, although the inbox is what is on
        // screen.
        QCOMPARE(sent.first(), (QJsonObject{{u"kind"_s, u"praise"_s},
                                            {u"message"_s, u"  The day strip is great!\n"_s},
                                            {u"page"_s, u"/t/t-spring"_s}}));
    }

    void trayPanelShowsToday()
    {
        // A tour that runs today, with a schedule around now.
        const QString today = DayFormat::todayISO();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The tour runs from two days ago to three days ahead, so today lies inside it whenever
        // the test runs.
        m_server->setReply(u"GET"_s, u"/api/v1/tours"_s,
                           standin::Reply{200, QJsonDocument(QJsonObject{{u"tours"_s, QJsonArray{QJsonObject{
                               {u"id"_s, u"t-spring"_s}, {u"name"_s, u"Spring Tour"_s}, {u"artist"_s, u"The Brindles"_s},
                               {u"start_date"_s, DayFormat::isoString(QDate::currentDate().addDays(-2))},
                               {u"end_date"_s, DayFormat::isoString(QDate::currentDate().addDays(3))}}}}})
                                                   .toJson(QJsonDocument::Compact)});
        // Turns an offset in minutes into a UTC time stamp: at(-20) is twenty minutes ago, at(95)
        // an hour and 35 minutes ahead.
        const auto at = [&](int minutes) { return now.addSecs(minutes * 60).toString(Qt::ISODate); };
        // Soundcheck began 20 minutes ago and ends in 40, so it is the "Now" entry; Doors, 95
        // minutes ahead, is next. The local times are fixed strings and need not match the clock.
        const QJsonObject day{
            {u"date"_s, today},
            {u"entries"_s, QJsonArray{QJsonObject{{u"type"_s, u"show"_s},
                                                  {u"locations"_s, QJsonArray{QJsonObject{{u"name"_s, u"Täubchenthal"_s},
                                                                                          {u"city"_s, u"Leipzig"_s}}}}}}},
            {u"events"_s, QJsonArray{QJsonObject{{u"id"_s, u"e1"_s}, {u"name"_s, u"Soundcheck"_s}, {u"start"_s, at(-20)},
                                                 {u"end"_s, at(40)}, {u"start_local"_s, u"16:00"_s}, {u"end_local"_s, u"17:00"_s}},
                                     QJsonObject{{u"id"_s, u"e2"_s}, {u"name"_s, u"Doors"_s}, {u"start"_s, at(95)},
                                                 {u"start_local"_s, u"18:35"_s}, {u"tbc"_s, true}},
                                     QJsonObject{{u"id"_s, u"e3"_s}, {u"name"_s, u"Show"_s}, {u"start"_s, at(150)},
                                                 {u"start_local"_s, u"19:30"_s}}}},
            {u"lodging"_s, QJsonArray{QJsonObject{{u"id"_s, u"h1"_s}, {u"name"_s, u"Hotel Fürstenhof"_s}}}}};
        m_server->setReply(u"GET"_s, u"/api/v1/tours/t-spring/days/"_s + today,
                           standin::Reply{200, QJsonDocument(day).toJson(QJsonDocument::Compact)});
        // Both replies are set before the tours are loaded and the panel is opened; otherwise the
        // panel would work from the server's standard tour.
        wait(store().loadTours());

        m_app->menuBarExtra()->toggle();
        QWidget *panel = m_app->menuBarExtra()->panel();
        QVERIFY(panel && panel->isVisible());
        auto *content = panel->findChild<CommsMenuBarContent *>();
        QVERIFY(content);
        // The panel opens before its day has arrived, so the test waits for the data, and then for
        // the texts made from it.
        QTRY_VERIFY(CommsMenuModel::shared().day().has_value() && !CommsMenuModel::shared().loading());
        QTRY_VERIFY(content->texts().contains(u"Now"_s));
        const QStringList texts = content->texts();
        QVERIFY(texts.contains(u"The Brindles"_s));
        QVERIFY(texts.contains(u"Täubchenthal, Leipzig"_s));
        // 95 minutes is 1 h 35 min, but the time left is rounded to minutes against a moving
        // clock, so the neighbouring minute is accepted too.
        QVERIFY(texts.contains(u"Next · in 1 h 35 min"_s) || texts.contains(u"Next · in 1 h 36 min"_s));
        QVERIFY(texts.contains(u"3 items today · Hotel: Hotel Fürstenhof"_s));
        // Fits the panel to the loaded content before the screenshot.
        panel->adjustSize();
        QTest::qWait(100);
        screenshot(panel, u"tray-panel"_s);
    }
};

QTEST_MAIN(FlowTest)
#include "tst_flow.moc"
