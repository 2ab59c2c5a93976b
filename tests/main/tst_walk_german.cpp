// Every screen, sheet and card of every area, walked in German with every table loaded as the
// program loads them. It finds an English text that no German table holds (the lookup reports
// each one it is asked for), a text on screen that has German but shows in English (it went
// round the lookup), a code of the service shown as it came, and a shortcut written with
// another platform's keys. The demo data is served with every service text marked by an
// invisible character, so that a name of the service that happens to read like one of the
// program's texts ("Band", "Travel") is never taken for one. A picture of every stop is left
// for a reviewer.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "main/Areas.h"
#include "standin/TextVariant.h"
#include "support/Screenshot.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace {

// The English texts the program looks up: every literal handed to L10n::t or L10n::lookup in the
// sources.
QSet<QString> sourceKeys()
{
    QSet<QString> keys;
    const QString root = QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/../src");
    static const QRegularExpression call(
        QStringLiteral(R"re(L10n::(?:t|lookup)\(\s*(?:L10n::Area::\w+\s*,\s*)?"((?:[^"\\]|\\.)*)"\s*\))re"));
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();) {
            QString key = match.next().captured(1);
            key.replace(QLatin1String("\\\""), QLatin1String("\""));
            keys.insert(key);
        }
    }
    return keys;
}

// Every text of the demo data: a value the service sends unmarked (a code, a size, a number)
// that the program hands to the lookup is not one of the program's texts.
QSet<QString> serviceTexts()
{
    QSet<QString> texts;
    const std::function<void(const QJsonValue &)> collect = [&](const QJsonValue &value) {
        if (value.isString())
            texts.insert(value.toString());
        else if (value.isArray())
            for (const QJsonValue &item : value.toArray())
                collect(item);
        else if (value.isObject())
            for (const QJsonValue &item : value.toObject())
                collect(item);
    };
    QDirIterator it(QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/fixtures/demo"), {QStringLiteral("*.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            collect(QJsonDocument::fromJson(file.readAll()).object());
    }
    return texts;
}

// Whether a text with German reads in English: no area's lookup shows it as it is (one area's
// German may be the English text itself, as merch's "Artists"). Which area's screen shows a
// text is not known from the widget, so any area that holds the text may have shown it.
bool readsInEnglish(const QString &text)
{
    if (L10n::lookup(L10n::Area::Shared, text) == text)
        return false;
    for (const L10n::Area area : L10n::areasHolding(text)) {
        if (L10n::lookup(area, text) == text)
            return false;
    }
    return true;
}

// A code of the service as it came: lower case words joined by "_" ("not_found").
bool looksLikeServiceCode(const QString &text)
{
    static const QRegularExpression code(QStringLiteral(R"(^[a-z]+(_[a-z]+)+$)"));
    return code.match(text).hasMatch();
}

class GermanCheck : public walk::Check {
public:
    GermanCheck(const QSet<QString> &keys, walk::Findings &findings)
        : m_keys(keys), m_service(serviceTexts()), m_findings(findings)
    {
    }

    void routeStarts(const walk::Stop &stop) override { setCurrent(stop); }

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        setCurrent(stop);
        QStringList texts;
        for (QWidget *w : walk::visibleWidgets(root)) {
            texts << w->toolTip() << w->accessibleName();
            if (w->isWindow())
                texts << w->windowTitle();
            if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
                texts << walk::shownText(w);
            if (auto *field = qobject_cast<QLineEdit *>(w))
                texts << field->placeholderText();
            if (auto *box = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
            }
            if (auto *tabs = qobject_cast<QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    texts << walk::withoutMnemonic(tabs->tabText(i)) << tabs->tabToolTip(i);
            }
            for (QAction *action : w->actions())
                texts << walk::shownActionText(action) << action->toolTip();
        }
        for (const QString &text : std::as_const(texts))
            judge(text, stop);
        // A picture of every stop, as a reviewer reads German.
        QString name = stop.name() + QLatin1Char('-') + QString::fromLatin1(root->metaObject()->className());
        name.replace(QRegularExpression(QStringLiteral(R"([^\w\-]+)")), QStringLiteral("_"));
        test::screenshot(root, QStringLiteral("walk/german"), name);
    }

    void visitMenu(QMenu *menu, const walk::Stop &stop) override
    {
        setCurrent(stop);
        judge(walk::withoutMnemonic(menu->title()), stop);
        for (QAction *action : menu->actions())
            judge(walk::shownActionText(action), stop);
    }

    // The lookup may be asked from other threads (answers are decoded off the main thread).
    void missed(const QString &english)
    {
        if (!isProgramText(english))
            return;
        walk::Stop where;
        {
            QMutexLocker lock(&m_mutex);
            where = m_current;
        }
        m_findings.add(where, QStringLiteral("no German: \"%1\"").arg(english));
    }

    // A text the program asks German for that is its own: one of its literals, or any other
    // text with a letter that did not come from the service (those carry the mark), such as
    // a code of the service the program shows through the lookup ("monthly").
    bool isProgramText(const QString &english) const
    {
        static const QRegularExpression letter(QStringLiteral(R"(\p{L})"));
        static const QRegularExpression address(QStringLiteral(R"(^\S+@\S+$|://)"));
        if (m_keys.contains(english))
            return true;
        return !english.contains(standin::serviceMark()) && !m_service.contains(english) && letter.match(english).hasMatch()
            && !address.match(english).hasMatch();
    }

private:
    // Where a miss of the lookup is met.
    void setCurrent(const walk::Stop &stop)
    {
        QMutexLocker lock(&m_mutex);
        m_current = stop;
    }

    void add(const walk::Stop &stop, const QString &finding) { m_findings.add(stop, finding); }

public:
    // Every text read on the way (the service's without their mark), for the texts that must
    // read exactly so.
    const QSet<QString> &seen() const { return m_seen; }

private:
    void judge(const QString &raw, const walk::Stop &stop)
    {
        const QString text = raw.trimmed();
        if (!text.isEmpty())
            m_seen.insert(QString(text).remove(standin::serviceMark()));
        // A text joined of parts ("4. Jan. · Dublin · All"): each part is read on its own, as
        // a part of the service (it carries the mark) or of the program. A text of the
        // service that holds the separator itself is one text, marked at its end.
        if (text.contains(QStringLiteral(" \u00B7 ")) && !m_service.contains(QString(text).remove(standin::serviceMark()))) {
            const QStringList parts = text.split(QStringLiteral(" \u00B7 "));
            for (const QString &part : parts) {
                if (part.trimmed() != text)
                    judge(part, stop);
            }
        }
        // Texts of the service carry the mark: they are shown as they came.
        if (text.isEmpty() || text.contains(standin::serviceMark()))
            return;
        if (text.contains(QChar(0x2318)) || text.contains(QChar(0x21E7)) || text.contains(QChar(0x2325)))
            add(stop, QStringLiteral("another platform's shortcut: \"%1\"").arg(text));
        if (m_keys.contains(text) && readsInEnglish(text))
            add(stop, QStringLiteral("shown in English: \"%1\"").arg(text));
        if (looksLikeServiceCode(text))
            add(stop, QStringLiteral("a code of the service shown as it came: \"%1\"").arg(text));
    }

    const QSet<QString> &m_keys;
    const QSet<QString> m_service;
    walk::Findings &m_findings;
    QMutex m_mutex;
    walk::Stop m_current;
    QSet<QString> m_seen;
};

} // namespace

class WalkGermanTest : public QObject {
    Q_OBJECT

    QSet<QString> m_keys;

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
        m_keys = sourceKeys();
        // The sources were found: the program looks up far more than a few texts.
        QVERIFY2(m_keys.size() > 200, QT_TESTCASE_SOURCEDIR);
    }

    void cleanupTestCase()
    {
        L10n::setMissHookForTesting({});
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    // The check itself: a text in a window is judged as the user reads it.
    void judgesWhatTheUserReads_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("lookedUp");
        QTest::addColumn<QString>("finding");
        QTest::newRow("looked up") << QStringLiteral("Cancel") << true << QString();
        QTest::newRow("went round the lookup") << QStringLiteral("Cancel") << false << QStringLiteral("shown in English: \"Cancel\"");
        QTest::newRow("a code of the service") << QStringLiteral("not_found") << false
                                               << QStringLiteral("a code of the service shown as it came: \"not_found\"");
        QTest::newRow("a name of the service") << QStringLiteral("Cancel") + standin::serviceMark() << false << QString();
        QTest::newRow("another platform's keys") << QStringLiteral("\u2318S") << false
                                                 << QStringLiteral("another platform's shortcut: \"\u2318S\"");
        QTest::newRow("a joined text's part in English") << QStringLiteral("Dublin") + standin::serviceMark() + QStringLiteral(" \u00B7 Cancel")
                                                         << false << QStringLiteral("shown in English: \"Cancel\"");
    }

    void judgesWhatTheUserReads()
    {
        QFETCH(QString, english);
        QFETCH(bool, lookedUp);
        QFETCH(QString, finding);
        Settings::setValue(QStringLiteral("language"), QStringLiteral("de"));
        walk::Findings findings(QStringLiteral("german"));
        GermanCheck check(m_keys, findings);
        QWidget window;
        auto *button = new QPushButton(lookedUp ? L10n::t(english) : english, &window);
        button->move(10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        check.visit(&window, {QStringLiteral("app"), QStringLiteral("test"), {}});
        QCOMPARE(findings.keys(), finding.isEmpty() ? QStringList()
                                                    : QStringList{QStringLiteral("german | ") + finding});
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    void everyScreenInGerman()
    {
        walk::Findings findings(QStringLiteral("german"));
        GermanCheck check(m_keys, findings);
        // Only the program's own texts count; names and places of the service go through the
        // lookup too and rightly stay as they are.
        L10n::setMissHookForTesting([&check](const QString &english) { check.missed(english); });
        walk::Pass pass;
        pass.dataset = QStringLiteral("demo+marked");
        pass.language = QStringLiteral("de");
        walk::run(pass, check, findings);
        L10n::setMissHookForTesting({});
        walk::judge(findings);
        // The words that read wrong before, exactly as a German reader reads them: the merch
        // count's column heads as its formula names them, and the count sheet's header naming
        // all artists in German.
        const QSet<QString> &seen = check.seen();
        for (const QString &exact : {QStringLiteral("Anfang"), QStringLiteral("Nachgeliefert"), QStringLiteral("Gratis"),
                                     QStringLiteral("Ende"),
                                     QStringLiteral("Anfang kommt aus der letzten Zählung (oder dem Anfangsbestand). Verkauft = "
                                                    "Anfang + Nachgeliefert \u2212 Gratis \u2212 Ende. Gratis sind verschenkte, "
                                                    "beschädigte oder von der Band behaltene Stücke.")})
            QVERIFY2(seen.contains(exact), qPrintable(exact));
        QVERIFY2(std::any_of(seen.cbegin(), seen.cend(), [](const QString &text) { return text.endsWith(QStringLiteral(" \u00B7 Alle")); }),
                 "a count sheet's header for all artists");
        for (const QString &text : seen)
            QVERIFY2(!text.endsWith(QStringLiteral(" \u00B7 All")) && !text.contains(QStringLiteral("Nachgelieferter")), qPrintable(text));
    }
};

WALK_TEST_MAIN(WalkGermanTest)
#include "tst_walk_german.moc"
