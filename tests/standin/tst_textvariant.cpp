// The demo data served with its service texts changed ("demo+markup" and the like), as the
// walk's checks ask for it: people's texts carry the variant, and everything a screen needs to
// open (identifiers, dates, codes, amounts, addresses) stays as it was.

#include "standin/StandinServer.h"
#include "standin/State.h"
#include "standin/TextVariant.h"

#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Checks that a text variant adds its tail to people's texts and leaves codes, dates and addresses
// as they were, first on one JSON value and then on a served tour list. Data rows feed the first
// two tests: one changes a small in-memory file, the other starts a server for each dataset name
// and asks it over HTTP. The expected tails come from the same standin functions that the variants
// are named for, so the size and plainness of two of them are checked apart. Each test builds its
// own server or state, so the order of the tests does not matter.
class TextVariantTest : public QObject {
    Q_OBJECT

private slots:
    // Key and value go together because the key alone does not decide: under "name", "Usher Hall"
    // changes while "g:band" stays.
    void onlyPeoplesTextsChange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("changes");
        QTest::newRow("a name") << u"name"_s << u"Usher Hall"_s << true;
        QTest::newRow("a city with an umlaut") << u"city"_s << u"Köln"_s << true;
        QTest::newRow("notes over lines") << u"notes"_s << u"Doors 19:30\nCurfew 23:00"_s << true;
        // A confirmation is expected to change, unlike the role and audience codes below.
        QTest::newRow("a booking code") << u"confirmation"_s << u"HL-55120"_s << true;
        QTest::newRow("an identifier") << u"id"_s << u"winter-run"_s << false;
        QTest::newRow("a role code under a text key") << u"role"_s << u"owner"_s << false;
        QTest::newRow("an audience code") << u"name"_s << u"g:band"_s << false;
        QTest::newRow("a currency") << u"label"_s << u"GBP"_s << false;
        QTest::newRow("a shirt size") << u"label"_s << u"XL"_s << false;
        QTest::newRow("a time") << u"note"_s << u"19:30"_s << false;
        QTest::newRow("an amount") << u"label"_s << u"1,450.00"_s << false;
        QTest::newRow("a web address") << u"detail"_s << u"https://junipervale.example"_s << false;
        QTest::newRow("an e-mail address") << u"detail"_s << u"jo@ferris.example"_s << false;
        QTest::newRow("a colour") << u"label"_s << u"#E5484D"_s << false;
        QTest::newRow("a path of the service") << u"name"_s << u"/api/v1/tours/winter-run/files/f1"_s << false;
        QTest::newRow("a day") << u"date"_s << u"2026-03-01"_s << false;
        QTest::newRow("empty") << u"name"_s << QString() << false;
    }

    void onlyPeoplesTextsChange()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, changes);
        QHash<QString, QJsonValue> files;
        // The pair sits in an object inside a list inside an object, so the variant has to reach
        // nested values.
        files.insert(u"x.json"_s, QJsonObject{{u"list"_s, QJsonArray{QJsonObject{{key, value}}}}});
        standin::applyTextVariant(standin::TextVariant::markup, files);
        const QString served = files.value(u"x.json"_s).toObject().value(u"list"_s).toArray().first().toObject().value(key).toString();
        QCOMPARE(served, changes ? value + standin::markupTail() : value);
    }

    void variants_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("tail");
        QTest::newRow("markup") << u"demo+markup"_s << standin::markupTail();
        // The column holds a QString and Qt Test insists on that exact type, hence the conversion.
        QTest::newRow("marked") << u"demo+marked"_s << QString(standin::serviceMark());
        QTest::newRow("nested tables") << u"demo+nested-tables"_s << standin::nestedTablesTail();
        QTest::newRow("long plain text") << u"demo+long-plain"_s << standin::longPlainTail();
        // Without a variant the expected name is plain "Winter Run".
        QTest::newRow("none") << u"demo"_s << QString();
    }

    // Over HTTP as the client asks: the tour list's names carry the variant, the identifiers
    // do not, and the demo user signs in as ever.
    void variants()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, tail);
        standin::Server server(dataset);
        QVERIFY(server.start());
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(server.baseUrl() + u"/api/v1/tours"_s));
        request.setRawHeader("Authorization", "Bearer " + server.tokenFor(u"demo@roadbrindle.app"_s).toUtf8());
        QNetworkReply *reply = nam.get(request);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The request only proceeds while an event loop turns; finished() ends the wait.
        loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        // Takes the list bare or wrapped in an object under "tours".
        const QJsonArray tours = doc.isArray() ? doc.array() : doc.object().value(u"tours"_s).toArray();
        QVERIFY(!tours.isEmpty());
        const QJsonObject first = tours.first().toObject();
        QCOMPARE(first.value(u"id"_s).toString(), u"winter-run"_s);
        QCOMPARE(first.value(u"name"_s).toString(), u"Winter Run"_s + tail);
    }

    void nestedTablesAndPlainTextAreAsLong()
    {
        // Counted in UTF-8 bytes, not characters: an "ö" would count as two.
        QCOMPARE(standin::nestedTablesTail().toUtf8().size(), 300);
        QCOMPARE(standin::longPlainTail().toUtf8().size(), 300);
        // Labels with automatic text format use this same guess to choose rich text, so the plain
        // tail must not trigger it.
        QVERIFY(!Qt::mightBeRichText(standin::longPlainTail()));
    }

    void unknownVariantLoadsNothing()
    {
        standin::State state;
        QString error;
        // The call must fail and the message must name the dataset asked for.
        QVERIFY(!standin::loadState(QStringLiteral(QT_TESTCASE_SOURCEDIR) + u"/fixtures"_s, u"demo+sparkles"_s, state, error));
        QVERIFY2(error.contains(u"demo+sparkles"_s), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TextVariantTest)
#include "tst_textvariant.moc"
