// The small views the account, company and console screens share.

#include "AccountTest.h"
#include "app/ShellTest.h"

#include "design/AccountPage.h"
#include "design/AccountRemoteImage.h"
#include "design/AccountStatusLine.h"
#include "design/AppLook.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Checks shared views without the app's window: AccountStatusLine's choice between error and info,
// AccountRemoteImage's fetching, failures and width, and the column of AccountPage. Each test gets
// a new server and a store signed in to it, with the request log emptied afterwards, so the image
// tests can count their own fetches from zero. The two tests with a _data function run once per
// row, with init() and cleanup() around each row.
class SharedViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statusLine_data();
    void statusLine();
    void imageFetchesPerIdentity();
    void imageFailuresStaySilent_data();
    void imageFailuresStaySilent();
    void imageWidth();

private:
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

namespace {

// Encodes a small red square in memory, so the image test has real PNG bytes to decode without a
// file on disk.
QByteArray png()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void SharedViewsTest::init()
{
    m_server = AccountTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    // Signing in makes requests of its own; they are dropped here so that tests count theirs
    // alone.
    m_server->clearRequests();
}

void SharedViewsTest::cleanup()
{
    // The store goes first, while the server it is signed in to still exists.
    m_store.reset();
    m_server.reset();
}

void SharedViewsTest::statusLine_data()
{
    QTest::addColumn<QString>("error"); // null: absent
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("isError");
    QTest::newRow("nothing") << QString() << QString() << false << false;
    QTest::newRow("empty info") << QString() << u""_s << false << false;
    QTest::newRow("info") << QString() << u"Saved"_s << true << false;
    // With both texts given the error wins, so the line reports itself as an error.
    QTest::newRow("both") << u"Nope"_s << u"Saved"_s << true << true;
    QTest::newRow("empty error") << u""_s << QString() << true << true;
}

void SharedViewsTest::statusLine()
{
    QFETCH(QString, error);
    QFETCH(QString, info);
    QFETCH(bool, shown);
    QFETCH(bool, isError);
    for (bool compact : {false, true}) {
        AccountStatusLine line(compact);
        // Tests isNull(), not isEmpty(): a null string in the table becomes an absent optional,
        // while an empty one still reaches the line as a value.
        line.setState(error.isNull() ? std::nullopt : std::optional<QString>(error),
                      info.isNull() ? std::nullopt : std::optional<QString>(info));
        QCOMPARE(line.text().has_value(), shown);
        QCOMPARE(!line.isHidden(), shown);
        if (shown)
            QCOMPARE(line.showsError(), isError);
    }
}

void SharedViewsTest::imageFetchesPerIdentity()
{
    m_server->setReply(u"GET"_s, u"/api/v1/company/logo"_s, standin::Reply{200, png(), "image/png"});
    // Path and version 1 together form the identity that decides about a new fetch; 60 is the
    // height limit.
    AccountRemoteImage image(*m_store, u"/api/v1/company/logo"_s, 1, 60);
    image.show();
    QTRY_VERIFY(image.hasImage());
    const auto requests = m_server->requests(u"GET"_s, u"/api/v1/company/logo"_s);
    QCOMPARE(requests.size(), 1);
    // The picture is requested with the signed-in user's token, like other calls of the store.
    QCOMPARE(requests.first().header(u"authorization"_s), u"Bearer core-token-tina"_s);
    image.setSource(u"/api/v1/company/logo"_s, 1); // same identity: nothing
    image.setMaxHeight(80);                          // a new height only redraws
    // A fetch that must not happen can't be waited for, so a late one gets 50 ms to show up before
    // the count.
    QTest::qWait(50);
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/logo"_s).size(), 1);
    image.setSource(u"/api/v1/company/logo"_s, 2); // a raised version fetches again
    QTRY_COMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/logo"_s).size(), 2);
}

void SharedViewsTest::imageFailuresStaySilent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("endsSession");
    QTest::newRow("401") << 401 << R"({"error":"unauthorized"})"_ba << true;
    QTest::newRow("404") << 404 << R"({"error":"not_found"})"_ba << false;
    QTest::newRow("not an image") << 200 << "hello"_ba << false;
}

void SharedViewsTest::imageFailuresStaySilent()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, endsSession);
    m_server->setReply(u"GET"_s, u"/api/v1/company/logo"_s, standin::Reply{status, body});
    AccountRemoteImage image(*m_store, u"/api/v1/company/logo"_s, 1, 60);
    image.show();
    // Waits for the request and then a little longer for its answer to be handled; before that,
    // hasImage() would be false for any reply.
    QTRY_COMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/logo"_s).size(), 1);
    QTest::qWait(50);
    QVERIFY(!image.hasImage());
    // The image's failures say nothing of their own; a 401 ends the session as any request's.
    QCOMPARE(m_store->user().has_value(), !endsSession);
    if (endsSession)
        QCOMPARE(m_store->banner(), std::optional(u"Your session has ended. Please sign in again."_s));
    else
        QVERIFY(!m_store->banner());
}

void SharedViewsTest::imageWidth()
{
    AppLook::shared().setTextScale(1.3);
    // The width follows the text scale from a base of 240: 240 × 1.3 = 312, and 240 × 1.15 = 276
    // below. The second call also puts the shared scale back.
    QCOMPARE(AccountRemoteImage::maxWidth(), 312);
    AppLook::shared().setTextScale(1.15);
    QCOMPARE(AccountRemoteImage::maxWidth(), 276);
    AccountPage page;
    page.addWidget(new QWidget);
    // One widget was added and the count is 2, so the column holds another item beside it.
    QCOMPARE(page.column()->count(), 2);
}

QTEST_MAIN(SharedViewsTest)
#include "tst_shared.moc"
