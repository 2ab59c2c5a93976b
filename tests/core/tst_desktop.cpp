// What the client hands to the desktop: mail addresses from the service reach the mail
// application with their recipients and our own subject and body only.
#include "core/Desktop.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Each row runs twice through Desktop: mailUrl builds the URL to compare, then openMail must hand
// that same URL to the hook set in initTestCase.
class DesktopTest : public QObject {
    Q_OBJECT

private:
    // One entry per hook call: the URL handed over and the flag telling whether it was to open as
    // a folder.
    QList<std::pair<QUrl, bool>> m_opened;

private slots:
    void initTestCase()
    {
        // Set once for the whole run. The lambda holds this object's address, so the object has to
        // outlive every openMail call.
        Desktop::setHookForTesting([this](const QUrl &url, bool folder) { m_opened.append({url, folder}); });
    }
    // Qt Test calls init before each data row, so the size check in mailAddresses counts that
    // row's openings alone.
    void init() { m_opened.clear(); }

    void mailAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("handed");
        QTest::newRow("plain") << u"tina@example.com"_s << QString() << QString() << u"mailto:tina@example.com"_s;
        QTest::newRow("attachment asked for") << u"tina@example.com?attach=/home/me/.ssh/id_rsa"_s << QString() << QString()
                                              << u"mailto:tina@example.com"_s;
        QTest::newRow("blind copy") << u"mailto:tina@example.com?bcc=spy@example.net"_s << QString() << QString()
                                    << u"mailto:tina@example.com"_s;
        QTest::newRow("copy and attachment after the subject")
            << u"MAILTO:tina@example.com?subject=Hi&cc=spy@example.net&attach=%2Fetc%2Fpasswd"_s << QString() << QString()
            << u"mailto:tina@example.com"_s;
        QTest::newRow("fragment") << u"tina@example.com#attach=x"_s << QString() << QString() << u"mailto:tina@example.com"_s;
        // The ampersand in our subject becomes %26. Left bare, it would end the subject and start
        // a new field named " Summer". The line break becomes %0A and × its two UTF-8 bytes,
        // %C3%97.
        QTest::newRow("our own subject and body replace the service's")
            << u"mailto:orders@shirts.example?subject=Other&body=Other&bcc=spy@example.net"_s << u"Order Spring & Summer"_s
            << u"Hi,\n50 × M\nThanks!"_s
            << u"mailto:orders@shirts.example?subject=Order%20Spring%20%26%20Summer&body=Hi%2C%0A50%20%C3%97%20M%0AThanks%21"_s;
        // %3F is an encoded question mark. It has to stay encoded: decoded, it would start a query
        // and turn the rest into an attach field.
        QTest::newRow("query written encoded stays in the address")
            << u"tina%3Fattach=x@example.com"_s << QString() << QString() << u"mailto:tina%3Fattach%3Dx@example.com"_s;
        QTest::newRow("ampersand stays in the address") << u"a&attach=x@example.com"_s << QString() << QString()
                                                        << u"mailto:a%26attach%3Dx@example.com"_s;
        // Carriage return and line feed are dropped and the colon and blank encoded, so what
        // followed the break joins the address instead of forming a header of its own.
        QTest::newRow("line break") << u"tina@example.com\r\nBcc: spy@example.net"_s << QString() << QString()
                                    << u"mailto:tina@example.comBcc%3A%20spy@example.net"_s;
        QTest::newRow("two recipients") << u"a@example.com,b@example.com"_s << QString() << QString()
                                        << u"mailto:a@example.com,b@example.com"_s;
        // With no recipient, our subject alone is enough for a URL worth opening.
        QTest::newRow("no recipient, our subject") << u"mailto:?bcc=spy@example.net"_s << u"Order"_s << QString()
                                                   << u"mailto:?subject=Order"_s;
        // An empty expected URL means that mailUrl gives an invalid URL, openMail returns false
        // and the hook is not called.
        QTest::newRow("nothing at all") << u"mailto:?attach=x"_s << QString() << QString() << QString();
    }
    void mailAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, handed);
        const QUrl url = Desktop::mailUrl(address, subject, body);
        QCOMPARE(url.isValid(), !handed.isEmpty());
        QCOMPARE(Desktop::openMail(address, subject, body), !handed.isEmpty());
        if (handed.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
            return;
        }
        // Fully encoded, because the default form of toString may show escapes decoded and hide a
        // difference.
        QCOMPARE(url.toString(QUrl::FullyEncoded), handed);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().first.toString(QUrl::FullyEncoded), handed);
        QVERIFY(!m_opened.first().second);
    }
};

QTEST_GUILESS_MAIN(DesktopTest)
#include "tst_desktop.moc"
