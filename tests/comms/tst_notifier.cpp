// The inbox poller against the stand-in, with a recording desktop: the count and the launcher
// badge, which new items become notifications (first run, cap, age, handled list), clicks,
// and what a sign-out forgets.

#include "comms/CommsChatModel.h"
#include "comms/CommsMenuModel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/CommsModel.h"
#include "comms/CommsNotifier.h"
#include "comms/CommsTest.h"
#include "core/AppStore.h"
#include "core/Settings.h"

#include <QtCore/QLockFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <thread>

using namespace Qt::StringLiterals;
using namespace CommsTest;

namespace {

const QString kCount = u"/api/v1/notifications/count"_s;
const QString kList = u"/api/v1/notifications"_s;

// Builds an unread inbox item. Without a creation time the field is left out altogether, which is
// how the tests get an undated item.
QByteArray item(const QString &id, const QString &created = {})
{
    QJsonObject o{{u"id"_s, id}, {u"kind"_s, u"message"_s}, {u"title"_s, u"Title "_s + id}, {u"read"_s, false}};
    if (!created.isEmpty())
        o.insert(u"created"_s, created);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The unread number is simply the number of items, which holds because item() marks each one
// unread.
QByteArray inbox(const QList<QByteArray> &items)
{
    return "{\"unread\":" + QByteArray::number(items.size()) + ",\"items\":[" + items.join(',') + "]}";
}

// Reduces the postings to their identifiers in posting order, so a comparison checks the order as
// well as the choice.
QStringList ids(const QList<CommsLocalNotification> &posted)
{
    QStringList out;
    for (const auto &n : posted)
        out << n.identifier;
    return out;
}

// Counts back from the real clock, because the age limit is measured against the current time; a
// fixed date would grow older with each run.
QString hoursAgo(int hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(-hours * 3600).toString(Qt::ISODate);
}

} // namespace

// One server runs for the whole class, while each test gets its own signed-in store and recording
// desktop. The notifier and the Comms models are shared instances that outlive a test, so
// cleanup() has to reset the notifier.
class NotifierTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
    // The desktop the current store was signed in with. init() replaces it, so posted, badges and
    // removed start afresh for each test.
    RecordingNotificationCenter *m_center = nullptr;
    CommsNotifier &notifier() { return CommsNotifier::shared(); }

    // Writes the list of handled ids straight into the settings. A test that calls this with at
    // least one id skips the first-run rule, under which new items are recorded and not posted.
    void handled(const QStringList &list)
    {
        Settings::setValue(u"commsNotifiedIDs"_s, list);
    }
    // Reads the same list back. It holds the plain item ids, without the "rb-" that the
    // notification identifiers carry.
    QStringList handled() { return Settings::value(u"commsNotifiedIDs"_s).toStringList(); }
    // Sets what the next fetches of the inbox list return. The count has its own path, so a test
    // that goes through poll() must set that reply too.
    void replyList(const QList<QByteArray> &items)
    {
        m_server->setReply(u"GET"_s, kList, standin::Reply{200, inbox(items)});
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::Server>();
        QVERIFY(m_server->start());
    }

    void init()
    {
        m_center = new RecordingNotificationCenter(this);
        m_store = signedInStore(*m_server, m_center);
        QVERIFY(m_store);
    }

    // The notifier is reset before the store goes, since start() gave it a reference to that store
    // and it must not keep working with a destroyed one.
    void cleanup()
    {
        notifier().resetForTesting();
        m_store.reset();
    }

    void firstRunRecordsWithoutPosting()
    {
        // Tina's inbox holds two unread items; nothing was ever handled on this machine.
        notifier().start(*m_store);
        QTRY_COMPARE(notifier().unread(), 2);
        // Both ids are recorded although nothing is shown, in the order n-3, n-2. Later polls
        // compare against this list, so the old items don't turn into notifications afterwards.
        QTRY_COMPARE(handled(), (QStringList{u"n-3"_s, u"n-2"_s}));
        QVERIFY(m_center->posted.isEmpty());
        // The badge follows the unread count, not the number of notifications posted, which is
        // zero here.
        QCOMPARE(m_center->badges.last(), 2);
        // The inbox was never opened: the poll does not load it.
        QVERIFY(m_server->requests(u"GET"_s, kList).size() == 1); // the unread list only

        // One more arrives: only it is posted.
        replyList({item(u"n-4"_s), item(u"n-3"_s), item(u"n-2"_s)});
        // The count reply names n-4 as the newest id. That differs from the one seen before, and
        // this change is what makes the poll fetch the list.
        m_server->setReply(u"GET"_s, kCount, standin::Reply{200, R"({"n":3,"latest_id":"n-4"})"});
        // wait() lets the asynchronous poll finish, so the checks below can compare directly
        // without retrying.
        wait(notifier().poll());
        // n-3 and n-2 are in the list again but were handled on the first run, so n-4 alone is
        // posted, under its id with "rb-" in front.
        QCOMPARE(ids(m_center->posted), QStringList{u"rb-n-4"_s});
        QCOMPARE(notifier().unread(), 3);

        // The same newest item again: no reload, no posting.
        const auto lists = m_server->requests(u"GET"_s, kList).size();
        // The latest id is still n-4, so the poll stops after the count: the number of list
        // requests stays as it was.
        wait(notifier().poll());
        QCOMPARE(m_server->requests(u"GET"_s, kList).size(), lists);
        QCOMPARE(m_center->posted.size(), 1);
    }

    void posting_data()
    {
        QTest::addColumn<QList<QByteArray>>("items");
        QTest::addColumn<QStringList>("posted");
        // The length of the handled list afterwards, including the one id that posting() puts in
        // first.
        QTest::addColumn<int>("recorded");
        QList<QByteArray> eight;
        QStringList firstFive;
        for (int i = 1; i <= 8; ++i) {
            eight << item(u"f"_s + QString::number(i));
            if (i <= 5)
                firstFive << u"rb-f"_s + QString::number(i);
        }
        // Eight new items give five notifications, the first five of the list, but all eight are
        // recorded: with "earlier" that makes 9. The three left over are not posted by a later
        // poll.
        QTest::newRow("cap of five") << eight << firstFive << 9;
        // Four new items and "earlier" make 5 recorded. Only the 72-hour-old one is held back: 47
        // hours is inside the limit, and an item with a missing or unreadable date is posted,
        // since its age can't be told.
        QTest::newRow("older than 48 hours recorded only")
            << QList<QByteArray>{item(u"old"_s, hoursAgo(72)), item(u"new"_s, hoursAgo(47)), item(u"undated"_s),
                                 item(u"odd"_s, u"yesterday"_s)}
            << QStringList{u"rb-new"_s, u"rb-undated"_s, u"rb-odd"_s} << 5;
    }
    void posting()
    {
        QFETCH(QList<QByteArray>, items);
        QFETCH(QStringList, posted);
        QFETCH(int, recorded);
        // A list that is not empty marks this as a later run; with an empty one nothing would be
        // posted.
        handled({u"earlier"_s});
        replyList(items);
        // Calls the posting step directly, so no count reply is needed and the latest-id check of
        // poll() plays no part.
        wait(notifier().postNew(*m_store));
        QCOMPARE(ids(m_center->posted), posted);
        QCOMPARE(handled().size(), recorded);
    }

    // 495 old ids and 10 new ones make 505, five over the limit. The oldest are dropped from the
    // front, e0 to e4, so the list runs from e5 to x9. The new ones are all recorded even though
    // at most five are posted.
    void handledListKeepsTheNewest500()
    {
        QStringList earlier;
        for (int i = 0; i < 495; ++i)
            earlier << u"e"_s + QString::number(i);
        handled(earlier);
        QList<QByteArray> items;
        for (int i = 0; i < 10; ++i)
            items << item(u"x"_s + QString::number(i));
        replyList(items);
        wait(notifier().postNew(*m_store));
        const QStringList kept = handled();
        QCOMPARE(kept.size(), 500);
        QCOMPARE(kept.first(), u"e5"_s);
        QCOMPARE(kept.last(), u"x9"_s);
    }

    // On a slow disk (the settings' file held up by someone else's lock, as a long sync holds
    // it) a poll that brings new items posts them and records them at once; the record lands
    // on disk when the file is free again.
    void aPollNeverWaitsForTheSettingsFile()
    {
        handled({u"earlier"_s});
        // Lets the pending write finish before the lock is taken, so the file starts out with a
        // known list.
        Settings::settle();
        // QSettings guards an INI file with a lock file of the same name plus ".lock". Holding
        // that one blocks writes to the file just as another process would.
        QLockFile lock(Settings::fileName() + u".lock"_s);
        QVERIFY(lock.tryLock(5000));
        // Frees the lock after 2.5 seconds from another thread, because this one is busy waiting
        // for the poll.
        std::thread unlocker([&lock] {
            QThread::msleep(2500);
            lock.unlock();
        });
        handled({u"earlier"_s, u"before"_s}); // the writer waits for the lock with this
        replyList({item(u"s1"_s), item(u"s2"_s)});
        QElapsedTimer timer;
        timer.start();
        wait(notifier().postNew(*m_store));
        const qint64 tookMs = timer.elapsed();
        // Read while the lock should still be held, so the list must come from memory and not from
        // the file.
        const QStringList recorded = handled();
        // Joined before the first check: a failed check returns from the function, and destroying
        // a std::thread that is still joinable ends the whole program.
        unlocker.join();
        // The limit of 1500 ms lies well below the 2500 ms for which the lock is held, so a poll
        // that waited for the file would miss it.
        QVERIFY2(tookMs < 1500, qPrintable(u"the poll took %1 ms"_s.arg(tookMs)));
        // Once the lock is free, the checks cover three places: what was posted, what was in
        // memory, and what settle() has brought to disk.
        QCOMPARE(ids(m_center->posted), (QStringList{u"rb-s1"_s, u"rb-s2"_s}));
        QCOMPARE(recorded, (QStringList{u"earlier"_s, u"before"_s, u"s1"_s, u"s2"_s}));
        Settings::settle();
        QCOMPARE(QSettings(Settings::fileName(), QSettings::IniFormat).value(u"commsNotifiedIDs"_s).toStringList(),
                 recorded);
    }

    // The enum travels as an int, so the test table needs no registered metatype for it.
    void nothingPostedWhenNotWanted_data()
    {
        QTest::addColumn<bool>("macOn");
        QTest::addColumn<int>("authorization");
        QTest::newRow("switched off") << false << int(CommsNotifier::Authorization::Authorized);
        QTest::newRow("denied") << true << int(CommsNotifier::Authorization::Denied);
        QTest::newRow("no service") << true << int(CommsNotifier::Authorization::NotDetermined);
    }
    void nothingPostedWhenNotWanted()
    {
        QFETCH(bool, macOn);
        QFETCH(int, authorization);
        // Set in each row, true as well as false, because the switch is static and would otherwise
        // carry over from the row before.
        CommsNotifier::setMacNotificationsOn(macOn);
        m_center->answer = CommsNotifier::Authorization(authorization);
        handled({u"earlier"_s});
        replyList({item(u"a"_s)});
        wait(notifier().postNew(*m_store));
        QVERIFY(m_center->posted.isEmpty());
        // The item is recorded although it was not shown, so switching notifications on later does
        // not bring up the backlog.
        QCOMPARE(handled(), (QStringList{u"earlier"_s, u"a"_s}));
    }

    void notificationContent()
    {
        const CommsItem withTour = Json::decode<CommsItem>(
            R"({"id":"7","kind":"message","read":false,"artist":"A","tour_name":"T","tour_id":"t-own","body":"B",
                "target":{"tour_id":"t-spring","section":"crew"}})"_ba);
        // The item has no title, so artist and tour name form the notification's title.
        const CommsLocalNotification n = CommsNotifier::notification(withTour);
        QCOMPARE(n.identifier, u"rb-7"_s);
        QCOMPARE(n.title, u"A – T"_s);
        QCOMPARE(n.subtitle, QString()); // the title already says it
        // Two different tours show where each value comes from: the thread takes the item's own
        // tour_id, while the click information takes the target's.
        QCOMPARE(n.thread, u"t-own"_s);
        const QMap<QString, QString> info{{u"id"_s, u"7"_s}, {u"tourId"_s, u"t-spring"_s}, {u"section"_s, u"crew"_s}};
        QCOMPARE(n.info, info);
        // With a tour_id but no target, the thread is still set, while the click information holds
        // the id alone and names no tour to open.
        const CommsItem bare = Json::decode<CommsItem>(R"({"id":"8","kind":"x","read":false,"tour_id":"t"})"_ba);
        QCOMPARE(CommsNotifier::notification(bare).info, (QMap<QString, QString>{{u"id"_s, u"8"_s}}));
        QCOMPARE(CommsNotifier::notification(bare).thread, u"t"_s);
    }

    void clickOpensTheTargetAndMarksRead()
    {
        notifier().start(*m_store);
        // Waits for the first poll, so that the count has a known 2 to go down from when the click
        // marks one item read.
        QTRY_VERIFY(notifier().unread() == 2);
        m_center->click(CommsLocalNotification{u"rb-n-3"_s, {}, {}, {}, {}, {{u"id"_s, u"n-3"_s},
            {u"tourId"_s, u"t-spring"_s}, {u"section"_s, u"days"_s}, {u"date"_s, u"2025-03-02"_s}}});
        // Opening the target is asynchronous. The date is awaited, and the checks after it compare
        // directly.
        QTRY_COMPARE(m_store->selectedDate(), std::optional<QString>(u"2025-03-02"_s));
        QCOMPARE(m_store->selectedTourID(), std::optional<QString>(u"t-spring"_s));
        QCOMPARE(m_store->section(), TourSection(TourSection::days));
        const auto marks = bodies(*m_server, u"POST"_s, u"/api/v1/notifications/read"_s);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first(), (QJsonObject{{u"ids"_s, QJsonArray{u"n-3"_s}}}));
        // The count goes from 2 to 1 with the click itself; the test runs no further poll for it.
        QCOMPARE(notifier().unread(), 1);
        // The desktop is asked to remove the notification under its "rb-" identifier, while the
        // request to the service uses the plain id.
        QCOMPARE(m_center->removed.last(), QStringList{u"rb-n-3"_s});
    }

    // With just an id in the click information there is no tour or area to go to, so the inbox
    // opens with that item selected.
    void clickWithoutTargetShowsTheInbox()
    {
        notifier().start(*m_store);
        m_center->click(CommsLocalNotification{u"rb-n-2"_s, {}, {}, {}, {}, {{u"id"_s, u"n-2"_s}}});
        QTRY_COMPARE(m_store->appArea(), std::optional<AppArea>(AppArea::inbox));
        QCOMPARE(CommsModel::shared().selection(), std::optional<QString>(u"n-2"_s));
    }

    // A click can arrive before the notifier has a store to act on. It is kept, the store's area
    // stays unset, and start() then carries it out.
    void clickBeforeStartWaitsForIt()
    {
        m_center->click(CommsLocalNotification{u"rb-n-2"_s, {}, {}, {}, {}, {{u"id"_s, u"n-2"_s}, {u"area"_s, u"inbox"_s}}});
        QVERIFY(!m_store->appArea());
        notifier().start(*m_store);
        QTRY_COMPARE(m_store->appArea(), std::optional<AppArea>(AppArea::inbox));
    }

    // First fills each shared model with something of the first user's, so that the empty state
    // after logout() can't be one that was never filled.
    void signOutForgetsEverything()
    {
        notifier().start(*m_store);
        wait(CommsModel::shared().load(*m_store));
        QTRY_COMPARE(notifier().unread(), 2);
        // Three items against two unread: a full load also brings the one already read, unlike the
        // poll's list.
        QCOMPARE(CommsModel::shared().items().size(), 3);
        CommsModel::shared().setSelection(u"n-2"_s);
        m_store->setSelectedTourID(u"t-spring"_s);
        wait(CommsMessagesModel::shared().load(*m_store));
        CommsMessagesModel::shared().setDraftBody(u"unsent"_s);
        CommsChatModel::shared().setInput(u"half a question"_s);
        wait(CommsChatModel::shared().send(*m_store, u"Does it work offline?"_s));
        wait(CommsMenuModel::shared().load(*m_store));
        QVERIFY(CommsMessagesModel::shared().data());
        // One send leaves two messages, the question and its answer.
        QCOMPARE(CommsChatModel::shared().messages().size(), 2);

        m_store->logout();
        QVERIFY(!CommsMessagesModel::shared().data());
        QVERIFY(CommsMessagesModel::shared().draftBody().isEmpty());
        QVERIFY(CommsChatModel::shared().messages().isEmpty());
        QVERIFY(CommsChatModel::shared().input().isEmpty());
        QVERIFY(!CommsMenuModel::shared().tour() && !CommsMenuModel::shared().nextTour());
        QCOMPARE(notifier().unread(), 0);
        // The badge is set to zero explicitly; otherwise the launcher would keep showing the old
        // number.
        QCOMPARE(m_center->badges.last(), 0);
        QVERIFY(!notifier().isRunning());
        QVERIFY(CommsModel::shared().items().isEmpty());
        QVERIFY(!CommsModel::shared().loaded());
        QVERIFY(!CommsModel::shared().selection());

        // The next user's first poll counts as new, so a loaded inbox is fetched afresh.
        const auto oscar = wait(m_store->login(u"oscar@example.com"_s, u"elsewhere"_s, m_server->baseUrl()));
        // login() yields an error if there is one, so an empty result means that the sign-in
        // worked.
        QVERIFY(!oscar);
        wait(CommsModel::shared().load(*m_store));
        notifier().start(*m_store);
        QTRY_COMPARE(notifier().unread(), 1);
        // The list was loaded before the notifier started, and after its first poll it must hold
        // the new user's item and none of the first user's.
        QCOMPARE(CommsModel::shared().items().size(), 1);
        QCOMPARE(CommsModel::shared().items().first().id, u"n-oscar-1"_s);
    }

    // A failed poll keeps the last known count and does not fall to zero. Two failures are tried:
    // an error status, and a 200 reply without "n", which does not decode as a count.
    void failedCountChangesNothing()
    {
        notifier().start(*m_store);
        QTRY_COMPARE(notifier().unread(), 2);
        m_server->setReply(u"GET"_s, kCount, standin::Reply{500, R"({"error":"boom"})"});
        wait(notifier().poll());
        QCOMPARE(notifier().unread(), 2);
        m_server->setReply(u"GET"_s, kCount, standin::Reply{200, R"({"latest_id":"n-3"})"});
        wait(notifier().poll());
        QCOMPARE(notifier().unread(), 2);
    }
};

QTEST_MAIN(NotifierTest)
#include "tst_notifier.moc"
