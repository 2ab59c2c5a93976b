// The token store against the real Secret Service of the test session, and against stand-ins for
// its companion program that fail in the ways a real one can.
#include "core/Keychain.h"
#include "support/Await.h"

#include <QtTest/QtTest>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace {

QString serviceName()
{
    return qEnvironmentVariable("RB_KEYCHAIN_SERVICE", QString::fromLatin1(Keychain::service));
}

// The keyring's library called in place, as the client did before its keyring jobs moved out
// of its process. Starts the job and waits for its end.
template <class JobT>
JobT *finishedJob(JobT *job, const QString &account)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);
    QSignalSpy done(job, &QKeychain::Job::finished);
    job->start();
    if (done.isEmpty())
        done.wait(10000);
    return job;
}

} // namespace

class KeychainTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A program standing in for the companion: a shell script with `body`.
    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body + '\n');
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() { test::await(Keychain::remove(u"session"_s)); }
    void cleanup() { Keychain::setProgramForTesting({}); }

    void neverSavedGivesNothing()
    {
        const Keychain::Read read = test::await(Keychain::load(u"never"_s));
        QCOMPARE(read.value, std::nullopt);
        QVERIFY(!read.timedOut);
    }

    void saveLoadDelete()
    {
        test::await(Keychain::save(u"token-1"_s, u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(u"token-1"_s));
        test::await(Keychain::save(u"token-2 ü"_s, u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(u"token-2 ü"_s));
        test::await(Keychain::remove(u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::nullopt);
        test::await(Keychain::remove(u"session"_s)); // deleting nothing reports nothing
    }

    void accountsAreApart()
    {
        test::await(Keychain::save(u"a"_s, u"one"_s));
        test::await(Keychain::save(u"b"_s, u"two"_s));
        QCOMPARE(test::await(Keychain::load(u"one"_s)).value, std::optional<QString>(u"a"_s));
        QCOMPARE(test::await(Keychain::load(u"two"_s)).value, std::optional<QString>(u"b"_s));
        test::await(Keychain::remove(u"one"_s));
        test::await(Keychain::remove(u"two"_s));
    }

    void notUtf8GivesNothing()
    {
        test::await(Keychain::saveBytesForTesting(QByteArray("\xff\xfe\x80", 3), u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::nullopt);
    }

    // The value crosses two pipes as raw bytes: nothing may end it early, trim it or re-encode it.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("newlines") << u"line one\nline two\n"_s;
        QTest::newRow("NUL bytes") << QString::fromUtf8(QByteArray("a\0b\0", 4));
        QTest::newRow("non-ASCII") << u"Grüße, 東京 🎸"_s;
        QTest::newRow("spaces at both ends") << u"  token \r\n"_s;
        QTest::newRow("more than a pipe holds") << QString(200000, u'x');
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        test::await(Keychain::save(value, u"session"_s));
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(value));
    }

    // Tokens saved by earlier versions, which called the keyring's library in their own process,
    // are still found, and those saved now read the same to it.
    void itemsOfEarlierVersions()
    {
        auto *old = new QKeychain::WritePasswordJob(serviceName());
        old->setBinaryData("earlier token ü"_ba);
        old = finishedJob(old, u"session"_s);
        QCOMPARE(old->error(), QKeychain::NoError);
        delete old;
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional<QString>(u"earlier token ü"_s));

        test::await(Keychain::save(u"new token ü"_s, u"session"_s));
        auto *read = finishedJob(new QKeychain::ReadPasswordJob(serviceName()), u"session"_s);
        QCOMPARE(read->error(), QKeychain::NoError);
        QCOMPARE(read->binaryData(), "new token ü"_ba);
        delete read;
    }

    // The secret goes through standard input, never the arguments, which every user can list.
    void secretOnlyOnStandardInput()
    {
        QVERIFY(m_dir.isValid());
        const QString log = m_dir.filePath(u"calls"_s);
        Keychain::setProgramForTesting(script(u"recorder"_s, "printf '%s|' \"$@\" >> '" + log.toUtf8()
                                                                 + "'; echo >> '" + log.toUtf8() + "'; cat > \""
                                                                 + m_dir.filePath(u"input-$1"_s).toUtf8() + "\""));
        test::await(Keychain::save(u"s3cret\nü"_s, u"acct"_s));
        test::await(Keychain::remove(u"acct"_s));
        const QByteArray service = serviceName().toUtf8();
        QCOMPARE(contents(log), "write|" + service + "|acct|\ndelete|" + service + "|acct|\n");
        QCOMPARE(contents(m_dir.filePath(u"input-write"_s)), "s3cret\nü"_ba);
        QCOMPARE(contents(m_dir.filePath(u"input-delete"_s)), QByteArray());
    }

    // Sign-out deletes the token without waiting; a sign-in right after must not have its new
    // token deleted by that slower delete.
    void changesLandInOrder()
    {
        QVERIFY(m_dir.isValid());
        const QString log = m_dir.filePath(u"order"_s);
        Keychain::setProgramForTesting(script(u"slow-delete"_s, "[ \"$1\" = delete ] && sleep 0.3; echo \"$1\" >> '"
                                                                    + log.toUtf8() + "'; cat > /dev/null"));
        auto signOut = Keychain::remove(u"session"_s); // not awaited, as on sign-out
        test::await(Keychain::save(u"next"_s, u"session"_s));
        QCOMPARE(contents(log), "delete\nwrite\n"_ba);
    }

    // A companion that is missing, crashes or fails gives no value, at once, and the program
    // goes on.
    void failingCompanion_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: no program at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("crashes") << "printf token; kill -SEGV $$"_ba;
        QTest::newRow("fails after printing") << "printf token; exit 2"_ba;
        QTest::newRow("no item") << "exit 1"_ba;
        QTest::newRow("wrong arguments") << "exit 3"_ba;
    }

    void failingCompanion()
    {
        QFETCH(QByteArray, body);
        QVERIFY(m_dir.isValid());
        Keychain::setProgramForTesting(body.isEmpty() ? m_dir.filePath(u"nowhere/roadbrindle-keyring"_s)
                                                      : script(QString::fromLatin1(QTest::currentDataTag()), body));
        QElapsedTimer clock;
        clock.start();
        test::await(Keychain::save(u"token"_s, u"session"_s)); // its standard input may be closed
        test::await(Keychain::remove(u"session"_s));
        const Keychain::Read read = test::await(Keychain::load(u"session"_s));
        QCOMPARE(read.value, std::nullopt);
        QVERIFY(!read.timedOut);
        QCOMPARE_LT(clock.elapsed(), Keychain::readTimeout.count() / 2);
    }

    // A companion that never answers (a keyring waiting to be unlocked) is given up at the
    // time-out and stopped.
    void silentCompanionTimesOut()
    {
        QVERIFY(m_dir.isValid());
        const QString pidFile = m_dir.filePath(u"pid"_s);
        Keychain::setProgramForTesting(script(u"hangs"_s, "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 60"));
        QElapsedTimer clock;
        clock.start();
        const Keychain::Read read = test::await(Keychain::load(u"session"_s, std::chrono::milliseconds(300)));
        QVERIFY(read.timedOut);
        QCOMPARE(read.value, std::nullopt);
        QCOMPARE_LT(clock.elapsed(), 5000);
        const QByteArray pid = contents(pidFile).trimmed();
        QVERIFY(!pid.isEmpty());
        QTRY_VERIFY(!QFileInfo::exists(u"/proc/"_s + QString::fromLatin1(pid)));
    }

    // A read started ahead (as the program's start does, before its application object) is the
    // one the first load of its account takes: the companion runs once, that load gets what it
    // said, and the load after asks the keyring again. A load of another account runs its own.
    void readAheadServesTheFirstLoad_data()
    {
        QTest::addColumn<QByteArray>("body"); // after the line that logs the call; empty: no program
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("token") << "printf 'token ü'"_ba << std::optional(u"token ü"_s) << false;
        // More than a pipe holds: the companion waits until the program reads.
        QTest::newRow("long output") << "head -c 200000 /dev/zero | tr '\\0' x"_ba
                                     << std::optional(QString(200000, u'x')) << false;
        QTest::newRow("closes its output, then ends") << "exec >&-; sleep 0.2"_ba << std::optional(QString()) << false;
        QTest::newRow("no item") << "exit 1"_ba << std::optional<QString>() << false;
        QTest::newRow("fails after printing") << "printf token; exit 2"_ba << std::optional<QString>() << false;
        QTest::newRow("crashes") << "printf token; kill -SEGV $$"_ba << std::optional<QString>() << false;
        QTest::newRow("never answers") << "exec sleep 60"_ba << std::optional<QString>() << true;
        // Its own process keeps the output open after the companion is stopped (not the test's
        // error output, which the test runner waits on).
        QTest::newRow("never answers, its child holding the output")
            << "sleep 10 2>/dev/null"_ba << std::optional<QString>() << true;
        QTest::newRow("missing") << QByteArray() << std::optional<QString>() << false;
    }

    void readAheadServesTheFirstLoad()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, value);
        QFETCH(bool, timedOut);
        QVERIFY(m_dir.isValid());
        const QString log = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".log"_s);
        const QString pidFile = log + u".pid"_s;
        Keychain::setProgramForTesting(
            body.isEmpty() ? m_dir.filePath(u"nowhere/roadbrindle-keyring"_s)
                           : script(QString::fromLatin1(QTest::currentDataTag()),
                                    "echo \"$1 $3\" >> '" + log.toUtf8() + "'; echo $$ > '" + pidFile.toUtf8() + "'; " + body));
        Keychain::readAhead(u"session"_s);
        if (!body.isEmpty())
            QTRY_COMPARE(contents(log), "read session\n"_ba); // started before any load asked

        QElapsedTimer clock;
        clock.start();
        const Keychain::Read read = test::await(Keychain::load(u"session"_s, std::chrono::milliseconds(timedOut ? 300 : 5000)));
        QCOMPARE(read.value, value);
        QCOMPARE(read.timedOut, timedOut);
        QCOMPARE_LT(clock.elapsed(), 4000);
        if (body.isEmpty())
            return;
        QCOMPARE(contents(log), "read session\n"_ba);
        // The companion given up on is stopped; none is left behind.
        const QByteArray pid = contents(pidFile).trimmed();
        QVERIFY(!pid.isEmpty());
        QTRY_VERIFY(!QFileInfo::exists(u"/proc/"_s + QString::fromLatin1(pid)));

        if (timedOut)
            return;
        test::await(Keychain::load(u"session"_s));
        QCOMPARE(contents(log), "read session\nread session\n"_ba);
    }

    void readAheadIsForItsAccountOnly()
    {
        QVERIFY(m_dir.isValid());
        const QString log = m_dir.filePath(u"accounts.log"_s);
        Keychain::setProgramForTesting(script(u"accounts"_s, "echo \"$3\" >> '" + log.toUtf8() + "'; printf \"$3-token\""));
        Keychain::readAhead(u"session"_s);
        Keychain::readAhead(u"other"_s); // one at a time: this one does nothing
        QTRY_COMPARE(contents(log), "session\n"_ba);
        QCOMPARE(test::await(Keychain::load(u"other"_s)).value, std::optional(u"other-token"_s));
        QCOMPARE(contents(log), "session\nother\n"_ba);
        QCOMPARE(test::await(Keychain::load(u"session"_s)).value, std::optional(u"session-token"_s));
        QCOMPARE(contents(log), "session\nother\n"_ba);
    }
};

QTEST_GUILESS_MAIN(KeychainTest)
#include "tst_keychain.moc"
