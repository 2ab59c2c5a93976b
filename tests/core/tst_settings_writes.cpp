// The settings file written by the settings' writer thread: a change or a read never waits for
// the disk, the last value of every key lands in the order changed, what another program wrote
// is read again, a kill mid-write leaves a readable file, and the program's end waits.
#include "core/Settings.h"

#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstring>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QString settingsFile()
{
    return Settings::fileName();
}

// What the file on disk says of a key, read as text.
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
    Settings::setValue(u"killed"_s, value(0, size));
    Settings::settle();
    std::printf("written\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        Settings::setValue(u"killed"_s, value(n, size));
        QThread::msleep(1);
    }
}

int writeAsAnotherProgram(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Settings::setValue(u"other"_s, u"from the other"_s);
    return 0;
}

int writeAndQuit(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    for (int n = 0; n <= 7; ++n)
        Settings::setValue(u"at-quit"_s, value(n, 64 * 1024));
    return 0; // the application object goes, as at the end of the program's main()
}

} // namespace

class SettingsWritesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Settings::clear();
        Settings::settle();
    }

    // Every key's last value is on disk once written, whether each change is written before the
    // next or several wait for one write, and a read right after a change sees it.
    void keepsTheLastValueOfEveryKey_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("changesPerWrite");
        QTest::addColumn<bool>("removeEvery5th");
        QTest::newRow("one key, a write a change") << 1 << 1 << false;
        QTest::newRow("one key, four changes a write") << 1 << 4 << false;
        QTest::newRow("three keys between each other") << 3 << 1 << false;
        QTest::newRow("three keys, some removed on the way") << 3 << 2 << true;
    }
    void keepsTheLastValueOfEveryKey()
    {
        QFETCH(int, keys);
        QFETCH(int, changesPerWrite);
        QFETCH(bool, removeEvery5th);
        QHash<QString, QString> last;
        for (int n = 0; n < 60; ++n) {
            const QString key = u"order-"_s + QString::number(n % keys);
            if (removeEvery5th && n % 5 == 4) {
                Settings::remove(key);
                last.insert(key, QString());
            } else {
                const QString written = value(n, (n * 7919) % 3000 + 8);
                Settings::setValue(key, written);
                last.insert(key, written);
            }
            QCOMPARE(Settings::value(key).toString(), last.value(key));
            if ((n + 1) % changesPerWrite == 0)
                Settings::settle();
        }
        Settings::settle();
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            QCOMPARE(onDisk(it.key()), it.value());
            QCOMPARE(Settings::value(it.key()).toString(), it.value());
        }
    }

    // Removing a key removes those under it, and only those.
    void removesTheKeysUnderAKey()
    {
        Settings::setValue(u"fold/a"_s, 1);
        Settings::setValue(u"fold/b"_s, 2);
        Settings::setValue(u"folder"_s, 3);
        Settings::remove(u"fold"_s);
        QVERIFY(!Settings::contains(u"fold/a"_s));
        QVERIFY(!Settings::contains(u"fold/b"_s));
        QCOMPARE(Settings::value(u"folder"_s).toInt(), 3);
        Settings::settle();
        QCOMPARE(onDisk(u"folder"_s), u"3"_s);
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).allKeys(), QStringList{u"folder"_s});
    }

    // While the file's write is held up (its lock held by someone else, as a slow disk holds
    // it), reads and changes return at once and see the changes; the file stays as it was
    // until the lock goes, and then says the last change.
    void neverWaitsForTheDisk()
    {
        Settings::setValue(u"held"_s, u"before"_s);
        Settings::settle();
        QCOMPARE(onDisk(u"held"_s), u"before"_s);

        QLockFile lock(settingsFile() + u".lock"_s);
        QVERIFY(lock.tryLock(5000));
        std::thread unlocker([&lock] {
            QThread::msleep(1500);
            lock.unlock();
        });
        QElapsedTimer timer;
        timer.start();
        Settings::setValue(u"held"_s, u"after"_s);
        QThread::msleep(200); // the writer is waiting for the lock by now
        qint64 longestMs = 0;
        for (int n = 0; n < 20; ++n) {
            QElapsedTimer step;
            step.start();
            Settings::setValue(u"held"_s, value(n, 64));
            QCOMPARE(Settings::value(u"held"_s).toString(), value(n, 64));
            QVERIFY(Settings::contains(u"held"_s));
            longestMs = std::max(longestMs, step.elapsed());
        }
        const qint64 tookMs = timer.elapsed();
        const QString whileHeld = onDisk(u"held"_s);
        unlocker.join();
        QVERIFY2(tookMs < 1000, qPrintable(u"the changes and reads took %1 ms"_s.arg(tookMs)));
        QVERIFY2(longestMs < 100, qPrintable(u"a change and its read took %1 ms"_s.arg(longestMs)));
        QCOMPARE(whileHeld, u"before"_s);
        Settings::settle();
        QCOMPARE(onDisk(u"held"_s), value(19, 64));
        QCOMPARE(Settings::value(u"held"_s).toString(), value(19, 64));
    }

    // What another program wrote to the file is read again with the next write, and the
    // changes of this one stay.
    void readsAgainWhatAnotherProgramWrote()
    {
        Settings::setValue(u"mine"_s, u"first"_s);
        Settings::settle();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--write-as-another-program"_s});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(onDisk(u"other"_s), u"from the other"_s);
        Settings::setValue(u"mine"_s, u"second"_s);
        Settings::settle();
        QCOMPARE(Settings::value(u"other"_s).toString(), u"from the other"_s);
        QCOMPARE(Settings::value(u"mine"_s).toString(), u"second"_s);
        QCOMPARE(onDisk(u"other"_s), u"from the other"_s);
        QCOMPARE(onDisk(u"mine"_s), u"second"_s);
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
        // The file's lock the child held: killed while making it, it may have left it empty,
        // which QLockFile takes for held until it is 30 s old, and the next test's write waits.
        QFile::remove(settingsFile() + u".lock"_s);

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
    if (argc > 1 && std::strcmp(argv[1], "--write-as-another-program") == 0)
        return writeAsAnotherProgram(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--write-and-quit") == 0)
        return writeAndQuit(argc, argv);
    QCoreApplication application(argc, argv);
    SettingsWritesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings_writes.moc"
