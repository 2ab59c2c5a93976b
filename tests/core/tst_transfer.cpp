// Transfers over the request road against the stand-in: downloads written to the disk as they
// arrive, transfers that end when they stall and never because they take long, redirects that
// stay within the service, and writes that carry no body.
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"
#include "support/ApiOutcome.h"
#include "support/Await.h"

#include <QtNetwork/QHttpMultiPart>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

using Outcome = test::ApiOutcome;
using test::apiOutcome;

// The files in the downloads folder, hidden ones (a temporary file left behind) included.
QStringList downloads()
{
    // Callers compare this with an exact list of names, so one stray file fails the test. A folder
    // that does not exist gives an empty list.
    return QDir(Cache::downloads()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray generated(qint64 from, qint64 count)
{
    // Left uninitialized because the loop below writes all `count` bytes.
    QByteArray bytes(count, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i)
        bytes[i] = standin::Reply::generatedByte(from + i);
    return bytes;
}

// The process's resident memory and its peak so far, in bytes.
qint64 memoryLine(const QByteArray &key)
{
    // A line reads like "VmRSS:   1234 kB": the key and colon are cut off, the number is taken up
    // to the space, and 1234 * 1024 gives 1263616 bytes. The result is -1 when the file cannot be
    // opened or has no such line.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// A multipart body of one text field and one file part read from `path`.
API::Multipart formWithFile(const QString &path)
{
    // A function that makes the body, not the body itself: each call builds a new form with its
    // own freshly opened file. `path` is captured by value so that the function can outlive the
    // caller's string.
    return [path]() -> QHttpMultiPart * {
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        multi->setBoundary("RB-TEST");
        QHttpPart text;
        text.setRawHeader("Content-Disposition", "form-data; name=\"note\"");
        text.setBody("hello");
        multi->append(text);
        QHttpPart file;
        file.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=\"rider.txt\"");
        file.setRawHeader("Content-Type", "text/plain");
        // setBodyDevice() does not take ownership and the file must stay open until the body is
        // sent. As a child of `multi` it lives as long as the form and is deleted with it.
        auto *device = new QFile(path, multi);
        device->open(QIODevice::ReadOnly);
        file.setBodyDevice(device);
        multi->append(file);
        return multi;
    };
}

} // namespace

class TransferTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    standin::Server m_other{u"core"_s}; // another origin: another port on this machine
    // What the Desktop hook was handed, as the address and the folder flag. init() empties it, so
    // a test sees its own openings.
    QList<std::pair<QUrl, bool>> m_opened;
    // Holds the file to upload and the targets of direct API downloads, apart from the downloads
    // folder. It lasts for the whole run, so tests use file names of their own in it.
    QTemporaryDir m_scratch;

    // The redirect tests look for this token as "Bearer secret-token" in the requests that arrive.
    std::shared_ptr<API> client() { return std::make_shared<API>(QUrl(m_server.baseUrl()), u"secret-token"_s); }

    // Writes the file an upload reads and returns its path, or an empty string when writing fails.
    // The path is the same each time, so a later call replaces the earlier content; the file is
    // closed on return, which puts the bytes on the disk before the form opens it.
    QString scratchFile(const QByteArray &bytes)
    {
        const QString path = m_scratch.filePath(u"upload.txt"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // An answer with an empty body whose Location is `address` just as given: a full address leads
    // to another origin, a bare path stays on the server that was asked.
    standin::Reply redirectTo(int status, const QString &address)
    {
        standin::Reply redirect{status, {}};
        redirect.contentType = "text/plain";
        redirect.headers.insert("Location", address.toUtf8());
        return redirect;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_other.start());
        QVERIFY(m_scratch.isValid());
        // The hook captures `this` and records into m_opened, which is how the tests learn that a
        // download was opened, or that a failed one was not.
        Desktop::setHookForTesting([this](const QUrl &url, bool folder) { m_opened.append({url, folder}); });
        AppStore::setKeychainTimeoutForTesting(std::chrono::milliseconds(2000));
    }

    void init()
    {
        // init() runs before each test function and each data row. Replies and requests left from
        // the row before would upset the checks that expect exactly one request.
        for (standin::Server *server : {&m_server, &m_other}) {
            server->clearReplies();
            server->clearRequests();
        }
        m_opened.clear();
        Settings::clear();
        // Must come after Settings::clear(), which would wipe it; the stores made in the tests are
        // given no address of their own.
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Cache::clear();
        QDir(Cache::downloads()).removeRecursively(); // sign-out keeps them: each case starts empty
    }

    // An answer that keeps arriving is never cut off, however long it takes as a whole: 90
    // seconds at 1 KB a second, with the stall limit the client runs with.
    void slowDownloadArrivesWhole()
    {
        // 92160 bytes at 1024 a second take about 90 seconds.
        constexpr qint64 size = 90 * 1024;
        standin::Reply slow{200, {}, "application/pdf"};
        slow.generatedBytes = size;
        slow.bytesPerSecond = 1024;
        m_server.setReply(u"GET"_s, u"/files/slow"_s, slow);

        AppStore store;
        QList<std::pair<qint64, qint64>> progress;
        QElapsedTimer timer;
        timer.start();
        const auto saved = test::await(store.downloadAndOpen(u"/files/slow"_s, u"Slow rider.pdf"_s,
                                                             [&](qint64 done, qint64 total) { progress.append({done, total}); }));
        QVERIFY2(saved, qPrintable(store.banner().value_or(QString())));
        QVERIFY(timer.elapsed() > 80000);
        // Success sets a banner as well, so "no error" means this exact text, not an empty banner.
        QCOMPARE(store.banner(), std::optional(u"Saved to ~/"_s + QDir::home().relativeFilePath(*saved))); // no error

        QFile file(*saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), generated(0, size));
        QCOMPARE(QFileInfo(*saved).fileName(), u"Slow rider.pdf"_s);
        QCOMPARE(downloads(), QStringList{u"Slow rider.pdf"_s});

        // Progress came all along, rising to the whole.
        QVERIFY(progress.size() > 60);
        // Equal neighbours are allowed: progress may repeat a value but must not fall back.
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i].first >= progress[i - 1].first);
        QCOMPARE(progress.last(), std::make_pair(size, size));
        QCOMPARE(m_opened.size(), 1);
        // The flag is false: the file itself was opened, not its folder.
        QCOMPARE(m_opened.first(), std::make_pair(QUrl::fromLocalFile(*saved), false));
    }

    // Transfers that fail end with their message; a failed download leaves no file behind (nor a
    // part of one), and a file of the same name from before stays as it was.
    void failedTransfers_data()
    {
        // `kind` chooses between a download and a plain read. An empty `body` stands for 1 MB of
        // generated bytes, and a `stallAfter` of -1 lets the answer through whole.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("stallAfter");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        const QString stalled = u"The transfer stalled. Please try again."_s;
        // The stall comes after 204800 of 1048576 bytes, when part of the file has already been
        // received and has to be cleaned up.
        QTest::newRow("download stalls halfway") << u"download"_s << 200 << QByteArray() << qint64(200 * 1024) << u"en"_s << stalled;
        QTest::newRow("download stalls before its body") << u"download"_s << 200 << QByteArray() << qint64(0) << u"en"_s << stalled;
        QTest::newRow("download stalls, in German") << u"download"_s << 200 << QByteArray() << qint64(4096) << u"de"_s
                                                    << u"Die Übertragung ist stehen geblieben. Bitte versuche es noch einmal."_s;
        QTest::newRow("download refused") << u"download"_s << 404 << R"({"message":"File is gone"})"_ba << qint64(-1) << u"en"_s
                                          << u"File is gone"_s;
        // Six bytes are `{"perm`, which is broken JSON: the user must be told of the stall, not of
        // an unreadable answer.
        QTest::newRow("read stalls") << u"read"_s << 200 << R"({"perm":"tm","admin":true})"_ba << qint64(6) << u"en"_s << stalled;
    }
    void failedTransfers()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, stallAfter);
        QFETCH(QString, language);
        QFETCH(QString, message);
        // Set before the store is made and the request begins, so that the message comes in this
        // language.
        Settings::setValue(u"language"_s, language);
        standin::Reply reply{status, body, body.isEmpty() ? "application/pdf" : "application/json"};
        if (body.isEmpty())
            reply.generatedBytes = 1024 * 1024;
        reply.stallAfterBytes = stallAfter;
        m_server.setReply(u"GET"_s, u"/files/doc"_s, reply);

        const QString before = Cache::downloads() + u"/Rider.pdf"_s;
        // Puts an older file where the download would go. The result is negated because a value
        // that tests true here means an error.
        QVERIFY(!Cache::writeAtomically(before, "kept"_ba));
        AppStore store;
        // A limit of 800 ms keeps the rows short; the bound of 10 seconds further down shows that
        // this limit ended the transfer.
        store.api()->setStallTimeouts(800);
        QElapsedTimer timer;
        timer.start();
        if (kind == u"download"_s) {
            QCOMPARE(test::await(store.downloadAndOpen(u"/files/doc"_s, u"Rider.pdf"_s)), std::nullopt);
            // The older file alone is left: neither a partial file nor a second one under another
            // name.
            QCOMPARE(downloads(), QStringList{u"Rider.pdf"_s});
            QFile kept(before);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), "kept"_ba);
            QVERIFY(m_opened.isEmpty());
        } else {
            QCOMPARE(test::await(store.fetch<TourAccess>(u"/files/doc"_s)), std::nullopt);
        }
        QCOMPARE(store.banner(), std::optional(message));
        QVERIFY(timer.elapsed() < 10000);
        // A check that fails returns before this line; init() clears the settings for the next row
        // in that case.
        Settings::remove(u"language"_s);
    }

    // A download of 200 MB goes to the disk as it arrives: the client's memory stays flat.
    void largeDownloadStaysOutOfMemory()
    {
        constexpr qint64 size = 200 * 1024 * 1024;
        standin::Reply large{200, {}, "application/zip"};
        large.generatedBytes = size;
        m_server.setReply(u"GET"_s, u"/files/large"_s, large);
        AppStore store;

        // The peak is set back to what is in use now where the system lets it.
        QFile peak(u"/proc/self/clear_refs"_s);
        // Writing "5" to clear_refs makes Linux reset the peak, VmHWM, to the present use. Where
        // that is not permitted the old peak stays, and the test measures growth beyond it.
        if (peak.open(QIODevice::WriteOnly))
            peak.write("5");
        // QFile buffers what is written; closing it hands the "5" to the kernel before the memory
        // is read below.
        peak.close();
        // The higher of peak and present use is the baseline; if one line cannot be read its -1
        // loses to the other. With neither, the check below stops the test.
        const qint64 start = std::max(memoryLine("VmHWM"), memoryLine("VmRSS"));
        QVERIFY(start > 0);

        QList<qint64> progress;
        const auto saved = test::await(
            store.downloadAndOpen(u"/files/large"_s, u"Archive.zip"_s, [&](qint64 done, qint64) { progress.append(done); }));
        QVERIFY2(saved, qPrintable(store.banner().value_or(QString())));
        const qint64 grown = memoryLine("VmHWM") - start;
        // Holding the 200 MB answer in memory would go far past 64 MB, while ordinary buffers fit
        // below it.
        QVERIFY2(grown < 64 * 1024 * 1024, qPrintable(u"memory grew by %1 MB"_s.arg(grown / 1024 / 1024)));

        QFileInfo info(*saved);
        QCOMPARE(info.size(), size);
        // Qt reports the current user's rights beside the owner's, so those bits are masked out.
        // What remains must be read and write for the owner, with nothing for group or others.
        QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QFile file(*saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4096), generated(0, 4096));
        // The first and last 4096 bytes stand for the whole; the last ones start at offset
        // 209711104, so bytes lost or doubled on the way would show as a shift there.
        QVERIFY(file.seek(size - 4096));
        QCOMPARE(file.read(4096), generated(size - 4096, 4096));
        QCOMPARE(downloads(), QStringList{u"Archive.zip"_s});
        QCOMPARE(progress.last(), size);
        QFile::remove(*saved);
    }

    // A redirect to another origin is never followed, whatever the request: the other origin
    // sees nothing (neither the token nor the body), and the request fails with the
    // redirect's status and a message that says why.
    void redirectElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("read, 302") << u"read"_s << 302;
        QTest::newRow("write, 307") << u"write"_s << 307;
        QTest::newRow("write, 308") << u"write"_s << 308;
        QTest::newRow("write, 303") << u"write"_s << 303;
        QTest::newRow("download, 301") << u"download"_s << 301;
        QTest::newRow("upload, 307") << u"upload"_s << 307;
    }
    void redirectElsewhereIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        // Reads and downloads ask with GET, writes and uploads with POST.
        const QString method = kind == u"read"_s || kind == u"download"_s ? u"GET"_s : u"POST"_s;
        m_server.setReply(method, u"/api/v1/jump"_s, redirectTo(status, m_other.baseUrl() + u"/catch"_s));
        // The other origin would answer 200 to the original method and to the GET that a 303 turns
        // a POST into. A redirect that was followed would thus succeed and be noticed, not fail
        // for lack of a reply.
        m_other.setReply(method, u"/catch"_s, standin::Reply{200, "{}"_ba});
        m_other.setReply(u"GET"_s, u"/catch"_s, standin::Reply{200, "{}"_ba});

        auto api = client();
        const QString target = m_scratch.filePath(u"jump.pdf"_s);
        Outcome out;
        if (kind == u"read"_s)
            out = apiOutcome(APIProbe::data(*api, u"/api/v1/jump"_s));
        else if (kind == u"write"_s)
            out = apiOutcome(APIProbe::data(*api, u"/api/v1/jump"_s, method, QJsonObject{{u"name"_s, u"x"_s}}));
        else if (kind == u"download"_s)
            out = apiOutcome(api->download(u"/api/v1/jump"_s, target));
        else
            out = apiOutcome(api->upload(u"/api/v1/jump"_s, method, formWithFile(scratchFile("rider"))));

        QVERIFY(out.threw);
        QCOMPARE(out.status, status);
        QCOMPARE(out.message, u"The server sent this request on to another address. It was not followed."_s);
        QVERIFY(m_other.requests().isEmpty());
        const auto asked = m_server.requests(method, u"/api/v1/jump"_s);
        // One request and no more: the refusal does not lead to another try.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().header(u"authorization"_s), u"Bearer secret-token"_s);
        QVERIFY(!QFile::exists(target));
        // Hidden files are listed too, to catch a temporary file made beside the target. The
        // uploaded file is named upload.txt and does not match.
        QCOMPARE(QDir(m_scratch.path()).entryList(QDir::Files | QDir::Hidden).filter(u"jump"_s), QStringList());
    }

    // Within the service a redirect is followed, with the token, and a write keeps its body
    // where HTTP says so (307 and 308) and turns into a GET without one where it does not.
    void redirectWithinTheServiceIsFollowed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("nextMethod");
        QTest::newRow("write, 307") << u"write"_s << 307 << u"POST"_s;
        QTest::newRow("write, 308") << u"write"_s << 308 << u"POST"_s;
        QTest::newRow("write, 303") << u"write"_s << 303 << u"GET"_s;
        QTest::newRow("write, 302") << u"write"_s << 302 << u"GET"_s;
        QTest::newRow("upload, 307") << u"upload"_s << 307 << u"POST"_s;
        QTest::newRow("download, 302") << u"download"_s << 302 << u"GET"_s;
    }
    void redirectWithinTheServiceIsFollowed()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, nextMethod);
        const QString method = kind == u"download"_s ? u"GET"_s : u"POST"_s;
        // Location is a bare path here, which the client has to resolve against the address it
        // asked.
        m_server.setReply(method, u"/api/v1/jump"_s, redirectTo(status, u"/api/v1/next"_s));
        m_server.setReply(nextMethod, u"/api/v1/next"_s, standin::Reply{200, R"({"done":true})"_ba});

        auto api = client();
        const QString target = m_scratch.filePath(u"next.json"_s);
        Outcome out;
        if (kind == u"write"_s)
            out = apiOutcome(APIProbe::data(*api, u"/api/v1/jump"_s, method, QJsonObject{{u"name"_s, u"x"_s}}));
        else if (kind == u"upload"_s)
            out = apiOutcome(api->upload(u"/api/v1/jump"_s, method, formWithFile(scratchFile("rider text"))));
        else
            out = apiOutcome(api->download(u"/api/v1/jump"_s, target));
        QVERIFY2(!out.threw, qPrintable(out.message));

        // Requests are looked up by method and path together, so finding one here also proves that
        // the method changed, or stayed, as the row says.
        const auto next = m_server.requests(nextMethod, u"/api/v1/next"_s);
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().header(u"authorization"_s), u"Bearer secret-token"_s);
        if (kind == u"write"_s) {
            QCOMPARE(out.body, R"({"done":true})"_ba);
            // Both sides are compared as truth values: after a GET the body must be empty, after a
            // POST it must not be.
            QCOMPARE(next.first().body.isEmpty(), nextMethod == u"GET"_s);
            if (nextMethod == u"POST"_s)
                QCOMPARE(next.first().json(), (QJsonObject{{u"name"_s, u"x"_s}}));
        } else if (kind == u"upload"_s) {
            // The first address has already been sent the form, so text and file must both arrive
            // whole a second time. The checks include the blank line after the part's headers and
            // the line end after its content.
            QVERIFY(next.first().body.contains("name=\"note\"\r\n\r\nhello\r\n"));
            QVERIFY(next.first().body.contains("filename=\"rider.txt\"\r\nContent-Type: text/plain\r\n\r\nrider text\r\n"));
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The target holds the final answer alone, with nothing of the redirect in it.
            QCOMPARE(file.readAll(), R"({"done":true})"_ba);
        }
    }

    // A write without a body sends none: no JSON object, no content type, a length of 0.
    void writesWithoutBodySendNone_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("length");
        QTest::newRow("POST") << u"POST"_s << u"0"_s;
        QTest::newRow("PUT") << u"PUT"_s << u"0"_s;
        QTest::newRow("PATCH") << u"PATCH"_s << u"0"_s;
        // A DELETE without a body is expected to carry no length at all, hence the empty string;
        // the three other methods state a length of 0.
        QTest::newRow("DELETE") << u"DELETE"_s << QString();
    }
    void writesWithoutBodySendNone()
    {
        QFETCH(QString, method);
        QFETCH(QString, length);
        m_server.setReply(method, u"/api/v1/probe"_s, standin::Reply{204, {}});
        auto api = client();
        // A 204 with no content has to count as success, not as an unreadable answer.
        QVERIFY(!apiOutcome(APIProbe::data(*api, u"/api/v1/probe"_s, method)).threw);
        const auto sent = m_server.requests(method, u"/api/v1/probe"_s);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.isEmpty());
        QVERIFY(!sent.first().headers.contains(u"content-type"_s));
        QCOMPARE(sent.first().header(u"content-length"_s), length);
    }
};

// Runs without a GUI but with a QCoreApplication, whose event loop the network transfers need.
QTEST_GUILESS_MAIN(TransferTest)
#include "tst_transfer.moc"
