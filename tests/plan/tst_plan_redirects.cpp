// Every kind of request the screens make (read, write, upload, download, save, paste, picture),
// answered by a redirect to another server: the other server never sees a request, so neither
// the token nor what was sent; the user is told why it failed (a picture stays empty, as any
// picture that cannot be loaded).

#include "PlanBusTest.h"

#include "plan/views/PlanDesignerCards.h"

#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace PlanBusTest;

class PlanRedirectsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    standin::Server m_other{u"core"_s}; // another origin: another port on this machine
    std::unique_ptr<AppStore> m_store;
    QList<std::pair<QUrl, bool>> m_opened;
    QTemporaryDir m_scratch;
    const QString base = u"/api/v1/tours/t-spring"_s;

private slots:
    void initTestCase()
    {
        QVERIFY(startCase(m_server));
        QVERIFY(m_other.start());
        QVERIFY(m_scratch.isValid());
    }
    void cleanup()
    {
        QDir(Cache::downloads()).removeRecursively(); // sign-out keeps them: each case starts empty
        endTest(m_store);
        // A reply or logged request left on m_other would carry over into the next row, which
        // expects to count 0 requests there.
        m_other.clearReplies();
        m_other.clearRequests();
    }

    void redirectElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        const QString refused = u"The server sent this request on to another address. It was not followed."_s;
        const QString gear = u"/api/v1/tours/t-spring/gear"_s;
        QTest::newRow("read") << u"read"_s << u"GET"_s << gear << 302 << u"en"_s << refused;
        // By the HTTP rules 307 and 308 keep the method and body, so following one would send the
        // POST's content again; the rows that send something use these two.
        QTest::newRow("write") << u"write"_s << u"POST"_s << gear << 307 << u"en"_s << refused;
        QTest::newRow("paste") << u"paste"_s << u"POST"_s << gear << 308 << u"en"_s << refused;
        QTest::newRow("upload") << u"upload"_s << u"POST"_s << u"/api/v1/tours/t-spring/files"_s << 307 << u"en"_s << refused;
        QTest::newRow("download") << u"download"_s << u"GET"_s << u"/files/f-1/rider.pdf"_s << 302 << u"en"_s << refused;
        QTest::newRow("save") << u"save"_s << u"GET"_s << u"/files/f-1/rider.pdf"_s << 301 << u"en"_s << refused;
        // The empty message means that the banner must stay unset.
        QTest::newRow("picture") << u"picture"_s << u"GET"_s << u"/logos/band.png"_s << 302 << u"en"_s << QString();
        QTest::newRow("paste, in German") << u"paste"_s << u"POST"_s << gear << 307 << u"de"_s
                                          << u"Der Server hat diese Anfrage an eine andere Adresse weitergeleitet. Ihr wurde nicht gefolgt."_s;
    }
    void redirectElsewhereIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, language);
        QFETCH(QString, message);
        m_store = startTest(m_server, language);
        QVERIFY(m_store);
        AppStore &store = *m_store;
        Desktop::setHookForTesting([this](const QUrl &url, bool folder) { m_opened.append({url, folder}); });
        // The list outlives a row, so an address opened in an earlier one would fail the isEmpty
        // checks below.
        m_opened.clear();
        QVERIFY(openTour(store, spring));
        // Whatever opening the tour put in the banner or the request log is dropped, so that the
        // text and the count of 1 checked below belong to the tested request alone.
        store.setBanner(std::nullopt);
        m_server.clearRequests();

        standin::Reply redirect{status, {}};
        redirect.contentType = "text/plain";
        redirect.headers.insert("Location", (m_other.baseUrl() + u"/catch"_s).toUtf8());
        m_server.setReply(method, path, redirect);
        // Both methods get a good answer because a followed 302 arrives as GET and a followed 307
        // as POST; either way the request would succeed and be noticed.
        for (const QString &m : {u"GET"_s, u"POST"_s})
            m_other.setReply(m, u"/catch"_s, standin::Reply{200, "{}"_ba});

        // Read, download, save and picture report through the store's banner, write and paste
        // through the failure they return, and upload through an exception.
        QString shown;
        if (kind == u"read"_s) {
            test::await(PlanGearModel::shared().load(store));
            QVERIFY(!PlanGearModel::shared().data());
            shown = store.banner().value_or(QString());
        } else if (kind == u"write"_s) {
            const auto failure = test::await(
                PlanGearModel::shared().write(TourScope(store), QString(), method, QJsonObject{{u"what"_s, u"add"_s}, {u"description"_s, u"Amp"_s}}));
            QVERIFY(failure);
            shown = failure->message;
        } else if (kind == u"paste"_s) {
            const auto failure = test::await(PlanGearModel::shared().paste(TourScope(store), u"Case 1\tAmp\t1"_s));
            QVERIFY(failure);
            shown = failure->message;
        } else if (kind == u"upload"_s) {
            const QString file = m_scratch.filePath(u"rider.pdf"_s);
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("%PDF-1.4 rider");
            // Closing writes out the buffered bytes before the upload reads the file by its path.
            out.close();
            // If nothing is thrown, the text stays empty and the comparison with the message
            // fails.
            try {
                test::await(PlanUpload::send(store, path, method, {{u"day"_s, u"2025-03-02"_s}},
                                             {PlanUploadFile{u"file"_s, u"rider.pdf"_s, file, {}}}));
            } catch (const APIError &e) {
                shown = e.message();
            }
        } else if (kind == u"download"_s) {
            QCOMPARE(test::await(store.downloadAndOpen(path, u"rider.pdf"_s)), std::nullopt);
            shown = store.banner().value_or(QString());
            QVERIFY(m_opened.isEmpty());
            // Hidden files count too, so a partly written download under a hidden name would also
            // fail here.
            QVERIFY(QDir(Cache::downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        } else if (kind == u"save"_s) {
            const QString target = m_scratch.filePath(u"saved-rider.pdf"_s);
            // The hook supplies the target path, so the check below knows where a saved file would
            // be.
            PlanUpload::setSaveHookForTesting([&](const QString &) { return target; });
            test::await(PlanUpload::save(store, path, u"rider.pdf"_s));
            shown = store.banner().value_or(QString());
            QVERIFY(!QFile::exists(target));
            QVERIFY(m_opened.isEmpty());
        } else {
            PlanBandLogo logo(store, path, u"Band"_s, true);
            logo.show();
            QTRY_COMPARE(m_server.requests(method, path).size(), 1);
            // A missing picture proves nothing until the redirect has been answered, so this
            // leaves time for the reply to arrive and for a followed request to reach m_other.
            QTest::qWait(200);
            QVERIFY(!logo.hasImage());
            shown = store.banner().value_or(QString());
        }

        QCOMPARE(shown, message);
        // Counts requests of any method and path, not just those to the redirect's target.
        QCOMPARE(m_other.requests().size(), 0);
        const auto asked = m_server.requests(method, path);
        QCOMPARE(asked.size(), 1); // not sent again elsewhere, nor here
        // The first server did receive the token, so the request really carried something that a
        // followed redirect could have passed on.
        QCOMPARE(asked.first().header(u"authorization"_s), u"Bearer core-token-tina"_s);
        QVERIFY(store.user()); // a refused redirect is no reason to sign out
    }
};

QTEST_MAIN(PlanRedirectsTest)
#include "tst_plan_redirects.moc"
