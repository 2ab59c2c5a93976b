// Answers kept on disk by the cache's writer thread: in their order per key, read back as soon
// as they were handed in, whole after a kill, written before the program ends, and never after
// the cache was cleared at sign-out.
#include "core/Cache.h"
#include "core/OffScreen.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Version `n` of an answer of `size` bytes, told apart from every other version at both ends.
QByteArray version(int n, qsizetype size)
{
    const QByteArray mark = "{\"version\":" + QByteArray::number(n) + ",\"filler\":\"";
    QByteArray out = mark;
    out += QByteArray(std::max<qsizetype>(0, size - 2 * mark.size()), char('a' + n % 26));
    out += "\",\"end\":" + QByteArray::number(n) + "}";
    return out;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A slow disk: every write of the writer thread is held this long before it begins.
constexpr int slowWriteMs = 300;
// What the caller may take at most: far less than a held write, so that one that waited for
// the disk shows, while a busy machine's scheduling does not make the test fail.
constexpr qint64 neverWaitedMs = slowWriteMs / 3;

QStringList answerFiles()
{
    return QDir(Cache::dir()).entryList({u"*.json"_s}, QDir::Files);
}

// The child programs the tests start: they write as the program does and end as it may end.
int keepUntilKilled(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const qsizetype size = 2 * 1024 * 1024;
    Cache::keep(u"killed"_s, version(0, size));
    Cache::settle();
    std::printf("written\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        Cache::keep(u"killed"_s, version(n, size));
        QThread::msleep(1);
    }
}

int keepAndQuit(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Cache::keep(u"at-quit"_s, version(7, 16 * 1024 * 1024));
    return 0; // the application object goes, as at the end of the program's main()
}

} // namespace

class CacheWritesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Cache::clear(); }
    void cleanup()
    {
        Cache::setWriteDelayForTests(0);
        Cache::clear(); // what a slowed case left waiting is not written
    }

    // On a slow disk, handing answers in returns at once, whatever their number and size; what
    // was handed in is written all the same, and read back once it is.
    void handingInNeverWaitsForTheDisk_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("size");
        QTest::newRow("one small answer") << 1 << 200;
        QTest::newRow("many keys") << 40 << 8 * 1024;
        QTest::newRow("one large answer") << 1 << 16 * 1024 * 1024;
    }
    void handingInNeverWaitsForTheDisk()
    {
        QFETCH(int, keys);
        QFETCH(int, size);
        Cache::setWriteDelayForTests(slowWriteMs);
        QList<QByteArray> answers;
        for (int n = 0; n < keys; ++n)
            answers.append(version(n, size));
        qint64 longest = 0;
        QElapsedTimer all;
        all.start();
        for (int n = 0; n < keys; ++n) {
            QElapsedTimer one;
            one.start();
            Cache::keep(u"slow-"_s + QString::number(n), answers.at(n));
            longest = std::max(longest, one.elapsed());
        }
        const qint64 total = all.elapsed();
        QVERIFY2(longest < neverWaitedMs, qPrintable(u"a hand-in took %1 ms"_s.arg(longest)));
        QVERIFY2(total < slowWriteMs / 2, qPrintable(u"the hand-ins took %1 ms"_s.arg(total)));
        const QString last = Cache::path(u"slow-"_s + QString::number(keys - 1));
        QVERIFY2(Cache::writing(last), "the slowed write is still waiting");

        // A read right after the hand-in still reads what was handed in.
        QElapsedTimer read;
        read.start();
        QCOMPARE(contentOf(Cache::file(u"slow-0"_s)), answers.at(0));
        QVERIFY2(read.elapsed() >= slowWriteMs - 50, "the writes were slowed");
    }

    // On a slow disk, what reads a file with no write of its own waiting does not wait for the
    // writes of other files; and the quiet point does not wait for the write of the answer it
    // would let go: that answer is simply kept this time, and goes once its copy has landed.
    void readsDoNotWaitForOtherFiles_data()
    {
        QTest::addColumn<QString>("read");
        QTest::newRow("file") << u"file"_s;
        QTest::newRow("stamp") << u"stamp"_s;
        QTest::newRow("modification time") << u"time"_s;
        QTest::newRow("gives back") << u"givesBack"_s;
    }
    void readsDoNotWaitForOtherFiles()
    {
        QFETCH(QString, read);
        const QString other = Cache::path(u"other"_s);
        QVERIFY(!Cache::writeAtomically(other, version(1, 4096)));
        QVERIFY(OffScreen::givesBack(u"other"_s));
        Cache::setWriteDelayForTests(slowWriteMs);
        for (int n = 0; n < 3; ++n)
            Cache::keep(u"busy-"_s + QString::number(n), version(n, 1024 * 1024));
        Cache::keep(u"other-renewed"_s, version(2, 4096));

        QElapsedTimer clock;
        clock.start();
        if (read == u"file") {
            QCOMPARE(Cache::file(u"other"_s), other);
        } else if (read == u"stamp") {
            const std::optional<Cache::FileStamp> stamp = Cache::stampOf(other);
            QVERIFY(stamp);
            QCOMPARE(stamp->size, version(1, 4096).size());
        } else if (read == u"time") {
            QVERIFY(Cache::modificationTime(other).isValid());
        } else {
            QVERIFY(OffScreen::givesBack(u"other"_s));
            QVERIFY2(!OffScreen::givesBack(u"busy-2"_s), "a copy still being written gives nothing back yet");
            QVERIFY2(!OffScreen::givesBack(u"other-renewed"_s), "a copy still being written gives nothing back yet");
        }
        const qint64 took = clock.elapsed();
        QVERIFY2(took < neverWaitedMs, qPrintable(u"the read took %1 ms"_s.arg(took)));
        QVERIFY(Cache::writing(Cache::path(u"busy-2"_s)));

        if (read == u"givesBack") {
            Cache::setWriteDelayForTests(0);
            Cache::settle();
            QVERIFY2(OffScreen::givesBack(u"other-renewed"_s), "once landed, the copy gives it back");
        }
    }

    // Each key's versions land in their order, whatever the sizes and the other keys between
    // them, and a read right after a hand-in reads what was handed in.
    void ordersPerKeyAndReadsBack_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("readEvery");
        QTest::newRow("one key, read at once") << 1 << 1;
        QTest::newRow("one key, read now and then") << 1 << 7;
        QTest::newRow("three keys between each other") << 3 << 5;
        QTest::newRow("three keys, read only at the end") << 3 << 0;
    }
    void ordersPerKeyAndReadsBack()
    {
        QFETCH(int, keys);
        QFETCH(int, readEvery);
        QHash<QString, QByteArray> last;
        for (int n = 0; n < 60; ++n) {
            const QString key = u"order-"_s + QString::number(n % keys);
            // From a few bytes to a few hundred kilobytes: small writes come behind large ones.
            const QByteArray bytes = version(n, (n * 7919) % 400000 + 20);
            Cache::keep(key, bytes);
            last.insert(key, bytes);
            if (readEvery && n % readEvery == 0)
                QCOMPARE(contentOf(Cache::file(key)), bytes);
        }
        Cache::settle();
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            QCOMPARE(contentOf(Cache::file(it.key())), it.value());
        QCOMPARE(answerFiles().size(), keys);
    }

    // What reads a file's state sees the write handed in before it, and a write done at once
    // after a handed-in one is not overwritten by it later.
    void readsAfterAHandIn_data()
    {
        QTest::addColumn<QString>("read");
        QTest::newRow("stamp") << u"stamp"_s;
        QTest::newRow("modification time") << u"time"_s;
        QTest::newRow("written at once after it") << u"write"_s;
    }
    void readsAfterAHandIn()
    {
        QFETCH(QString, read);
        const QString path = Cache::path(u"after"_s);
        QVERIFY(!Cache::writeAtomically(path, "{}"));
        const QDateTime before = QFileInfo(path).lastModified();
        QThread::msleep(20);
        const QByteArray bytes = version(1, 3 * 1024 * 1024);
        Cache::keep(u"after"_s, bytes);
        if (read == u"stamp") {
            const std::optional<Cache::FileStamp> stamp = Cache::stampOf(path);
            QVERIFY(stamp);
            QCOMPARE(stamp->size, bytes.size());
        } else if (read == u"time") {
            QVERIFY(Cache::modificationTime(path) > before);
        } else {
            QVERIFY(!Cache::writeAtomically(path, "{\"mine\":1}"));
            Cache::settle();
            QCOMPARE(contentOf(path), "{\"mine\":1}"_ba);
        }
    }

    // Signing out clears the cache: nothing handed in before is written after it, and what is
    // handed in afterwards is written again.
    void clearDropsWhatWaits()
    {
        for (int n = 0; n < 20; ++n)
            Cache::keep(u"old-session-"_s + QString::number(n), version(n, 1024 * 1024));
        Cache::clear();
        Cache::settle();
        QCOMPARE(answerFiles(), QStringList());
        Cache::keep(u"new-session"_s, "{}");
        QCOMPARE(contentOf(Cache::file(u"new-session"_s)), "{}"_ba);
    }

    // A program killed while it writes leaves each file as one whole version (the one kept before
    // or a newer one), never a mix or a part.
    void killedWhileWritingLeavesWholeFiles_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("5 ms") << 5;
        QTest::newRow("30 ms") << 30;
        QTest::newRow("120 ms") << 120;
    }
    void killedWhileWritingLeavesWholeFiles()
    {
        QFETCH(int, afterMs);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--keep-until-killed"_s});
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine().trimmed(), "written"_ba);
        QThread::msleep(afterMs);
        child.kill();
        QVERIFY(child.waitForFinished(10000));

        const QByteArray kept = contentOf(Cache::file(u"killed"_s));
        QVERIFY(kept.startsWith("{\"version\":"));
        const int n = kept.mid(11, kept.indexOf(',') - 11).toInt();
        QCOMPARE(kept.size(), version(n, 2 * 1024 * 1024).size());
        QVERIFY(kept == version(n, 2 * 1024 * 1024));
        QCOMPARE(answerFiles(), QStringList{u"killed.json"_s});
    }

    // What was handed in just before the program ends is on disk after it.
    void theEndWaitsForTheWrites()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--keep-and-quit"_s});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(contentOf(Cache::file(u"at-quit"_s)) == version(7, 16 * 1024 * 1024));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--keep-until-killed") == 0)
        return keepUntilKilled(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--keep-and-quit") == 0)
        return keepAndQuit(argc, argv);
    QCoreApplication application(argc, argv);
    CacheWritesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cache_writes.moc"
