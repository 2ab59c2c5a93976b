// The settings file written by the settings' writer thread: giving a changed handle back never
// writes on the caller's thread, the last value of every key lands in the order the handles
// were given back, a kill mid-write leaves a readable file, and the program's end waits.
#include "core/Settings.h"

#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstring>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QString settingsFile()
{
    return Settings::open()->fileName();
}

// What the file on disk says of a key, read as text past every handle of this process (they
// share what was changed before it is written).
QString onDisk(const QString &key)
{
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray prefix = key.toUtf8() + '=';
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// Value `n` of `size` letters, told apart from every other value at both ends.
QString value(int n, qsizetype size)
{
    const QString mark = u"v"_s + QString::number(n) + u":"_s;
    return mark + QString(std::max<qsizetype>(0, size - 2 * mark.size()), QChar(u'a' + n % 26)) + mark;
}

// The child programs the tests start: they write as the program does and end as it may end.
int writeUntilKilled(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const qsizetype size = 256 * 1024;
    Settings::open()->setValue(u"killed"_s, value(0, size));
    Settings::settle();
    std::printf("written\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        Settings::open()->setValue(u"killed"_s, value(n, size));
        QThread::msleep(1);
    }
}

int writeAndQuit(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (int n = 0; n <= 7; ++n)
        Settings::open()->setValue(u"at-quit"_s, value(n, 64 * 1024));
    return 0; // the application object goes, as at the end of the program's main()
}

} // namespace

class SettingsWritesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Settings::open()->clear();
        Settings::settle();
    }

    // Every key's last value is on disk once the handles are written, whether each change has a
    // handle of its own or several share one, and a read right after a change sees it.
    void keepsTheLastValueOfEveryKey_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("changesPerHandle");
        QTest::addColumn<bool>("removeEvery5th");
        QTest::newRow("one key, a handle a change") << 1 << 1 << false;
        QTest::newRow("one key, four changes a handle") << 1 << 4 << false;
        QTest::newRow("three keys between each other") << 3 << 1 << false;
        QTest::newRow("three keys, some removed on the way") << 3 << 2 << true;
    }
    void keepsTheLastValueOfEveryKey()
    {
        QFETCH(int, keys);
        QFETCH(int, changesPerHandle);
        QFETCH(bool, removeEvery5th);
        QHash<QString, QString> last;
        Settings::Handle handle = Settings::open();
        for (int n = 0; n < 60; ++n) {
            const QString key = u"order-"_s + QString::number(n % keys);
            if (removeEvery5th && n % 5 == 4) {
                handle->remove(key);
                last.insert(key, QString());
            } else {
                const QString written = value(n, (n * 7919) % 3000 + 8);
                handle->setValue(key, written);
                last.insert(key, written);
            }
            QCOMPARE(Settings::open()->value(key).toString(), last.value(key));
            if ((n + 1) % changesPerHandle == 0)
                handle = Settings::open(); // the one before goes to the writer
        }
        handle.reset();
        Settings::settle();
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            QCOMPARE(onDisk(it.key()), it.value());
    }

    // While the file is locked by someone else, a change returns at once, whether its handle is
    // given back at once or kept while the loop turns, and the file stays as it was; the change
    // lands when the lock goes.
    void changingNeverWaitsForTheDisk_data()
    {
        QTest::addColumn<bool>("keptWhileTheLoopTurns");
        QTest::newRow("given back at once") << false;
        QTest::newRow("kept while the loop turns") << true;
    }
    void changingNeverWaitsForTheDisk()
    {
        QFETCH(bool, keptWhileTheLoopTurns);
        Settings::open()->setValue(u"held"_s, u"before"_s);
        Settings::settle();
        QCOMPARE(onDisk(u"held"_s), u"before"_s);

        QLockFile lock(settingsFile() + u".lock"_s);
        QVERIFY(lock.tryLock(5000));
        QElapsedTimer timer;
        timer.start();
        std::thread unlocker([&lock] {
            QThread::msleep(1500);
            lock.unlock();
        });
        {
            Settings::Handle settings = Settings::open();
            settings->setValue(u"held"_s, u"after"_s);
            if (keptWhileTheLoopTurns)
                QCoreApplication::processEvents();
        }
        const qint64 tookMs = timer.elapsed();
        const QString whileHeld = onDisk(u"held"_s);
        unlocker.join();
        QVERIFY2(tookMs < 1000, qPrintable(u"giving the handle back took %1 ms"_s.arg(tookMs)));
        QCOMPARE(whileHeld, u"before"_s);
        Settings::settle();
        QCOMPARE(onDisk(u"held"_s), u"after"_s);
    }

    // A program killed while it writes leaves the file readable with one whole value of the
    // key (the one written before or a newer one), never a mix or a part.
    void killedWhileWritingLeavesAReadableFile_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("5 ms") << 5;
        QTest::newRow("30 ms") << 30;
        QTest::newRow("120 ms") << 120;
    }
    void killedWhileWritingLeavesAReadableFile()
    {
        QFETCH(int, afterMs);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--write-until-killed"_s});
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine().trimmed(), "written"_ba);
        QThread::msleep(afterMs);
        child.kill();
        QVERIFY(child.waitForFinished(10000));

        const QSettings reread(settingsFile(), QSettings::IniFormat);
        QCOMPARE(reread.status(), QSettings::NoError);
        const QString kept = reread.value(u"killed"_s).toString();
        QVERIFY2(kept.startsWith(u"v"_s), qPrintable(kept.left(40)));
        const int n = kept.mid(1, kept.indexOf(u':') - 1).toInt();
        QVERIFY(kept == value(n, 256 * 1024));
    }

    // What was changed just before the program ends is on disk after it, the last change last.
    void theEndWaitsForTheWrites()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--write-and-quit"_s});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(onDisk(u"at-quit"_s), value(7, 64 * 1024));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--write-until-killed") == 0)
        return writeUntilKilled(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--write-and-quit") == 0)
        return writeAndQuit(argc, argv);
    QCoreApplication application(argc, argv);
    SettingsWritesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings_writes.moc"
