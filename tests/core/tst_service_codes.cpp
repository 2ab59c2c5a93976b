// The codes the service answers with in place of a message ("not_found") reach people as
// sentences of ours, in English and German, and never as the code. The codes are those the
// stand-in answers with, read from its sources, so that a code it learns cannot go unworded.
#include "core/API.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/ApiOutcome.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

struct CodeWords {
    const char *code;
    const char *english;
    const char *german;
};

constexpr const char *kGeneral = "Roadbrindle could not do this. Please try again later.";
constexpr const char *kGeneralDe = "Roadbrindle konnte das nicht ausführen. Bitte versuche es später noch einmal.";

// Every code the stand-in answers with, and what the client says for it.
constexpr CodeWords kCodes[] = {
    {"not_found", "This no longer exists. It may have been deleted.", "Das gibt es nicht mehr. Vielleicht wurde es gelöscht."},
    {"unauthorized", "Please sign in again.", "Bitte melde dich neu an."},
    {"forbidden", "You don't have access to this.", "Darauf hast du keinen Zugriff."},
    {"invalid_credentials", "Email or password is wrong.", "E-Mail oder Passwort stimmt nicht."},
    {"too_many_attempts", "Too many attempts. Please wait a moment.", "Zu viele Versuche. Bitte warte kurz."},
    {"link_expired", "This sign-in link has expired. Ask for a new one.",
     "Dieser Anmeldelink ist abgelaufen. Fordere einen neuen an."},
    {"unknown_artist", "This artist is not known.", "Dieser Artist ist nicht bekannt."},
    {"off", "This is switched off right now.", "Das ist gerade ausgeschaltet."},
    {"method_not_allowed", kGeneral, kGeneralDe},
    {"internal", kGeneral, kGeneralDe},
};

const QString kProbe = u"/api/v1/probe"_s;

// The codes in the stand-in's sources: what its routes answer through Answer::error (and its
// notFound()), a
// message that is a code rather than a sentence, and "error" texts written out in JSON. Its
// own tests are left out: they send made-up codes on purpose.
QSet<QString> standinCodes()
{
    const QString literal = uR"re((?:QStringLiteral\(\s*|u)"([^"\\]+)")re"_s;
    const QList<QRegularExpression> patterns{
        QRegularExpression(uR"re(\berror\(\s*\d+\s*,\s*)re"_s + literal),
        QRegularExpression(uR"re(\bmessage\(\s*\d+\s*,\s*(?:QStringLiteral\(\s*|u)"([a-z][a-z0-9_]*)")re"_s),
        QRegularExpression(uR"re((?:QStringLiteral\(\s*|u)"error"\)?(?:_s)?\s*,\s*)re"_s + literal),
        QRegularExpression(uR"re(\{"error"\s*:\s*"([^"\\]+)")re"_s),
    };
    QSet<QString> codes;
    QDirIterator it(QStringLiteral(QT_TESTCASE_SOURCEDIR) + u"/standin"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(u"tst_"_s))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpression &pattern : patterns) {
            for (auto match = pattern.globalMatch(source); match.hasNext();)
                codes.insert(match.next().captured(1));
        }
    }
    return codes;
}

} // namespace

class ServiceCodesTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};

private slots:
    void initTestCase()
    {
        Areas::provideTexts();
        QVERIFY(m_server.start());
    }
    void cleanup() { Settings::remove(u"language"_s); }

    // Each of the stand-in's codes has its row below: a code added to it without words fails
    // here, and so does a code of the table that it no longer sends.
    void everyCodeOfTheStandinHasWords()
    {
        const QSet<QString> sent = standinCodes();
        QVERIFY2(sent.contains(u"not_found"_s) && sent.contains(u"internal"_s), "the stand-in's sources were not read");
        QSet<QString> worded;
        for (const CodeWords &row : kCodes)
            worded.insert(QString::fromUtf8(row.code));
        QStringList missing = (sent - worded).values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(u"codes without words: "_s + missing.join(u", "_s)));
        QStringList stale = (worded - sent).values();
        stale.sort();
        QVERIFY2(stale.isEmpty(), qPrintable(u"codes the stand-in no longer sends: "_s + stale.join(u", "_s)));
    }

    void codesReadAsSentences_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        for (const CodeWords &row : kCodes) {
            const QByteArray code(row.code);
            for (const char *language : {"en", "de"}) {
                const QString shown = QString::fromUtf8(QByteArrayView(language) == "de" ? row.german : row.english);
                QTest::addRow("%s as error, %s", row.code, language)
                    << QString::fromLatin1(language) << QByteArray(R"({"error":")" + code + R"("})") << shown;
                QTest::addRow("%s as message, %s", row.code, language)
                    << QString::fromLatin1(language) << QByteArray(R"({"message":")" + code + R"("})") << shown;
            }
        }
        // A code the client does not know reads as the general sentence.
        QTest::newRow("unknown code, en") << u"en"_s << R"({"error":"seat_taken"})"_ba << QString::fromUtf8(kGeneral);
        QTest::newRow("unknown code, de") << u"de"_s << R"({"error":"seat_taken"})"_ba << QString::fromUtf8(kGeneralDe);
    }
    // An answer carrying the code, with a status that has no fixed words of its own.
    void codesReadAsSentences()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        Settings::setValue(u"language"_s, language);
        m_server.setReply(u"GET"_s, kProbe, standin::Reply{422, body});
        auto api = std::make_shared<API>(QUrl(m_server.baseUrl()), u"tok"_s);
        const test::ApiOutcome out = test::apiOutcome(APIProbe::data(*api, kProbe));
        QVERIFY(out.threw);
        QCOMPARE(out.status, 422);
        QCOMPARE(out.message, shown);
    }
};

QTEST_GUILESS_MAIN(ServiceCodesTest)
#include "tst_service_codes.moc"
