// Opening a notification's target in the main window, and the path of the screen on show.

#include "comms/CommsMessagesModel.h"
#include "comms/CommsNavigation.h"
#include "comms/CommsTest.h"
#include "comms/views/CommsComposeView.h"
#include "core/Desktop.h"
#include "design/Ask.h"
#include "design/RBTextEditor.h"
#include "support/Questions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace CommsTest;

// Follows a notification's target through CommsNavigation::open() and reads the outcome from the
// store, from the recorded links and from the server's requests. open() answers whether the target
// led somewhere; a target that does not fit completely can still open its tour with a fallback
// section or without its date. An unsent message puts a question between the click and the change
// of tour. currentPath() is checked the other way round, from the store's selection to a path. The
// declaration here lets optional strings be columns of the data tables.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Short form for table cells: a null pointer gives no value, whereas an empty text would still
// count as one.
std::optional<QString> opt(const char *text)
{
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

} // namespace

// One server serves the run and each test gets a new store. init() selects no tour, so a test that
// needs a starting point sets it itself.
class NavigationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
    // The links handed to the desktop hook, in the order they came.
    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::Server>();
        QVERIFY(m_server->start());
        // Set once for the run. The hook captures this object, so it relies on the test object
        // outliving whatever opens links.
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened << url; });
    }

    void init()
    {
        m_store = signedInStore(*m_server, new RecordingNotificationCenter(this));
        QVERIFY(m_store);
        QTRY_VERIFY(!m_store->tours().isEmpty());
        // The list belongs to the test object and would otherwise still hold the links of the test
        // before.
        m_opened.clear();
        m_server->clearRequests();
    }

    void cleanup() { m_store.reset(); }

    // shown is what open() returns, inbox whether the inbox is the area on show afterwards, and
    // opened the path of the link that went out, empty for none.
    void areas_data()
    {
        QTest::addColumn<std::optional<QString>>("area");
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("inbox");
        QTest::addColumn<QString>("opened");
        QTest::newRow("inbox") << opt("inbox") << opt(nullptr) << true << true << QString();
        QTest::newRow("settings without path") << opt("settings") << opt(nullptr) << true << false << QString();
        QTest::newRow("profile with path") << opt("profile") << opt("/me/profile") << true << false << u"/me/profile"_s;
        // The path brings its own scheme, so no link is opened; the area is known all the same,
        // and open() still returns true.
        QTest::newRow("profile with another scheme") << opt("profile") << opt("file:///etc/passwd") << true << false << QString();
        // A path is followed only together with a known area.
        QTest::newRow("path alone") << opt(nullptr) << opt("/me") << false << false << QString();
        QTest::newRow("unknown area") << opt("moon") << opt(nullptr) << false << false << QString();
    }
    void areas()
    {
        QFETCH(std::optional<QString>, area);
        QFETCH(std::optional<QString>, path);
        QFETCH(bool, shown);
        QFETCH(bool, inbox);
        QFETCH(QString, opened);
        m_store->setSelectedTourID(u"t-spring"_s);
        CommsTarget target;
        target.area = area;
        target.path = path;
        QCOMPARE(wait(CommsNavigation::open(*m_store, target)), shown);
        // Compared as yes or no: for the other rows this says that it is not the inbox, not which
        // area it is instead.
        QCOMPARE(m_store->appArea() == std::optional<AppArea>(AppArea::inbox), inbox);
        // value(0) gives an empty URL when no link was opened, so a missing link fails the
        // comparison instead of reading past the end.
        if (opened.isEmpty())
            QVERIFY(m_opened.isEmpty());
        else
            QCOMPARE(m_opened.value(0).path(), opened);
    }

    // No target at all is answered with false.
    void nothingToOpen() { QVERIFY(!wait(CommsNavigation::open(*m_store, std::nullopt))); }

    // An unknown section, or one the user has no right to, falls back to days. A date is kept only
    // with the days section and within the tour: 2025-03-02 stays, 2025-03-08 comes after the end
    // and is dropped. Sections are stored as int, so a failure prints plain numbers.
    void tours_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<std::optional<QString>>("section");
        QTest::addColumn<std::optional<QString>>("date");
        QTest::addColumn<int>("expectedSection");
        QTest::addColumn<std::optional<QString>>("expectedDate");
        QTest::newRow("day of the tour") << u"t-spring"_s << opt("days") << opt("2025-03-02") << int(TourSection::days)
                                         << opt("2025-03-02");
        QTest::newRow("crew ignores the date") << u"t-spring"_s << opt("crew") << opt("2025-03-02")
                                               << int(TourSection::crew) << std::optional<QString>();
        QTest::newRow("date after the end") << u"t-spring"_s << opt("days") << opt("2025-03-08") << int(TourSection::days)
                                            << std::optional<QString>();
        QTest::newRow("money without rights") << u"fall/leg 2?"_s << opt("money") << opt(nullptr) << int(TourSection::days)
                                              << std::optional<QString>();
        QTest::newRow("unknown section") << u"t-spring"_s << opt("moon") << opt(nullptr) << int(TourSection::days)
                                         << std::optional<QString>();
        QTest::newRow("messages") << u"t-spring"_s << opt("messages") << opt(nullptr) << int(TourSection::messages)
                                  << std::optional<QString>();
    }
    void tours()
    {
        QFETCH(QString, tour);
        QFETCH(std::optional<QString>, section);
        QFETCH(std::optional<QString>, date);
        QFETCH(int, expectedSection);
        QFETCH(std::optional<QString>, expectedDate);
        // Starts from the inbox, so the check below proves that opening a tour leaves the area.
        m_store->setAppArea(AppArea::inbox);
        CommsTarget target;
        target.tourId = tour;
        target.section = section;
        target.date = date;
        // True for each row, those with a fallback included, because the tour itself was found.
        QVERIFY(wait(CommsNavigation::open(*m_store, target)));
        QVERIFY(!m_store->appArea());
        QCOMPARE(m_store->selectedTourID(), std::optional<QString>(tour));
        QCOMPARE(int(m_store->section()), expectedSection);
        QCOMPARE(m_store->selectedDate(), expectedDate);
    }

    // A message typed on the compose page, then a notification about another tour clicked: the
    // question comes first. Cancel keeps the tour and the message; "Don't Save" opens the
    // other tour.
    void composeAsksBeforeATourChangeDropsTheMessage()
    {
        m_store->setSelectedTourID(u"t-spring"_s);
        CommsComposeView page(*m_store);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QPlainTextEdit *message = page.bodyEditor()->editor();
        message->setFocus();
        QTest::keyClicks(message, u"Bus call at 9"_s);
        // The typed text has to be in the shared model before the target is opened, or there would
        // be nothing to ask about.
        QCOMPARE(CommsMessagesModel::shared().draftBody(), u"Bus call at 9"_s);

        CommsTarget target;
        target.tourId = u"fall/leg 2?"_s;
        target.section = u"days"_s;
        // open() returns true while the question is still unanswered; the change of tour waits for
        // the answer.
        QVERIFY(wait(CommsNavigation::open(*m_store, target)));
        // A guarded pointer, which turns null if the box is deleted.
        QPointer<QMessageBox> box = test::openQuestion();
        QVERIFY2(box, "the tour changed without asking");
        QCOMPARE(box->text(), u"Save your changes before switching tours?"_s);
        QVERIFY(test::answerQuestion(Ask::CancelButton));
        // A fixed wait, since the tour must stay as it is: polling would pass at once and miss a
        // change that comes late.
        QTest::qWait(200);
        QCOMPARE(m_store->selectedTourID(), std::optional<QString>(u"t-spring"_s));
        QCOMPARE(message->toPlainText(), u"Bus call at 9"_s);

        // Cancel must not settle the matter for good: the same target has to ask again.
        QVERIFY(wait(CommsNavigation::open(*m_store, target)));
        QVERIFY2(test::openQuestion(), "the second click did not ask");
        QVERIFY(test::answerQuestion(Ask::DiscardButton));
        // The change follows the answer with some delay, so it is polled.
        QTRY_COMPARE(m_store->selectedTourID(), std::optional<QString>(u"fall/leg 2?"_s));
        // The shared model outlives this test, so no draft may be left to raise the question in a
        // later one.
        CommsMessagesModel::shared().setDraftBody(QString());
    }

    // A tour missing from the list may be new, so the list is read again, once. If it is still
    // missing, open() returns false and the selection stays.
    void unknownTourReloadsOnce()
    {
        m_store->setSelectedTourID(u"t-spring"_s);
        CommsTarget target;
        target.tourId = u"t-closed"_s;
        QVERIFY(!wait(CommsNavigation::open(*m_store, target)));
        // init() cleared the requests after signing in, so this one is the reload.
        QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
        QCOMPARE(m_store->selectedTourID(), std::optional<QString>(u"t-spring"_s));
    }

    void currentPath()
    {
        // No tour is selected yet, which leaves the list of tours.
        QCOMPARE(CommsNavigation::currentPath(*m_store), u"/tours"_s);
        m_store->setSelectedTourID(u"t-spring"_s);
        m_store->setSection(TourSection::days);
        m_store->setSelectedDate(u"2025-03-02"_s);
        QCOMPARE(CommsNavigation::currentPath(*m_store), u"/t/t-spring/day/2025-03-02"_s);
        m_store->setSection(TourSection::merch);
        // Just the days section adds the date; for merch the path ends at the tour.
        QCOMPARE(CommsNavigation::currentPath(*m_store), u"/t/t-spring"_s);
    }
};

// A program of its own, apart from the message tests, with the QApplication that the composer and
// the question box need.
QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
