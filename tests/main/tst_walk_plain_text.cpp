// Every screen, sheet and card of every area against a demo whose every service text ends in
// markup and an "&" (the stand-in's "+markup" dataset): the markup must show as its characters
// and the "&" as an "&" in every label, button, check box, tab, group title, tool tip, window
// title and menu. And every screen must cost no more with 300 bytes of nested tables in its
// names than with plain text of the same length: rich text lays nested tables out in a time that
// doubles with each level, so one name in a label drawn as rich text freezes the window.

#include "support/AllTexts.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "design/AppLook.h"
#include "design/RBText.h"
#include "main/Areas.h"
#include "standin/TextVariant.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtGui/QTextDocumentFragment>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace {

// Whether a text as it reads lost the markup the service sent: the flag shows, but not as
// "&<b>⚑". A text cut in the middle of the markup by "…" is left alone.
bool lostMarkup(const QString &shown)
{
    const QString flag = standin::markupFlag();
    const QString lead = standin::markupLead();
    for (qsizetype at = shown.indexOf(flag); at >= 0; at = shown.indexOf(flag, at + 1)) {
        const QString before = shown.mid(std::max<qsizetype>(0, at - lead.size()), std::min<qsizetype>(at, lead.size()));
        if (before.compare(lead, Qt::CaseInsensitive) == 0)
            continue;
        if (before.contains(QChar(0x2026)))
            continue;
        return true;
    }
    return false;
}

// A chart label as the chart draws it: axis labels, categories and legend entries are rich text.
QString drawnByChart(const QString &label)
{
    return QTextDocumentFragment::fromHtml(label).toPlainText();
}

// Our own texts that hold an "&" ("Templates & copy days…", "Tour & settings"), as a title
// shows them when it takes the "&" for a mnemonic: a title showing one of these lost its "&".
const QSet<QString> &ownTextsWithoutTheirAmpersand()
{
    static const QSet<QString> eaten = [] {
        QSet<QString> out;
        for (const test::AreaTable &table : test::areaTables())
            for (const L10nPair &pair : table.pairs)
                for (const char *text : {pair.en, pair.de}) {
                    const QString own = QString::fromUtf8(text);
                    if (own.contains(QLatin1Char('&')))
                        out.insert(walk::withoutMnemonic(own));
                }
        return out;
    }();
    return eaten;
}

QString kindOf(const QWidget *widget)
{
    if (qobject_cast<const QCheckBox *>(widget))
        return QStringLiteral("check box");
    if (qobject_cast<const QAbstractButton *>(widget))
        return QStringLiteral("button");
    if (qobject_cast<const QGroupBox *>(widget))
        return QStringLiteral("group title");
    return QStringLiteral("label");
}

class PlainTextCheck : public walk::Check {
public:
    explicit PlainTextCheck(walk::Findings &findings) : m_findings(findings) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        for (QWidget *w : walk::visibleWidgets(root)) {
            const QString where = walk::widgetPath(w, root);
            if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w)) {
                const QString raw = qobject_cast<QGroupBox *>(w) ? qobject_cast<QGroupBox *>(w)->title() : w->property("text").toString();
                judge(stop, kindOf(w), where, walk::shownText(w), raw);
            }
            if (auto *view = qobject_cast<QChartView *>(w); view && view->chart()) {
                QChart *chart = view->chart();
                for (QAbstractAxis *axis : chart->axes()) {
                    QStringList labels{axis->titleText()};
                    if (auto *bars = qobject_cast<QBarCategoryAxis *>(axis))
                        labels += bars->categories();
                    else if (auto *categories = qobject_cast<QCategoryAxis *>(axis))
                        labels += categories->categoriesLabels();
                    for (const QString &label : std::as_const(labels))
                        judge(stop, QStringLiteral("chart label"), where, drawnByChart(label), label);
                }
                for (QLegendMarker *marker : chart->legend()->markers())
                    judge(stop, QStringLiteral("chart legend entry"), where, drawnByChart(marker->label()), marker->label());
            }
            if (auto *tabs = qobject_cast<QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    judge(stop, QStringLiteral("tab"), where, walk::withoutMnemonic(tabs->tabText(i)), tabs->tabText(i));
            }
            if (!w->toolTip().isEmpty())
                judge(stop, QStringLiteral("tool tip"), where, walk::shownToolTip(w->toolTip()), w->toolTip());
            if (w->isWindow())
                judge(stop, QStringLiteral("window title"), where, QString(w->windowTitle()).remove(QStringLiteral("[*]")), w->windowTitle());
            for (QAction *action : w->actions()) {
                judge(stop, QStringLiteral("action"), where, walk::shownActionText(action), action->text());
                if (!action->toolTip().isEmpty())
                    judge(stop, QStringLiteral("action tool tip"), where, walk::shownToolTip(action->toolTip()), action->toolTip());
            }
        }
    }

    bool wantsRowMenus() const override { return true; }

    void visitMenu(QMenu *menu, const walk::Stop &stop) override
    {
        judge(stop, QStringLiteral("menu title"), QStringLiteral("QMenu"), walk::withoutMnemonic(menu->title()), menu->title());
        int index = 0;
        for (QAction *action : menu->actions()) {
            const QString where = QStringLiteral("QMenu > action[%1]").arg(index++);
            judge(stop, QStringLiteral("menu action"), where, walk::shownActionText(action), action->text());
            if (!action->toolTip().isEmpty() && action->toolTip() != action->text())
                judge(stop, QStringLiteral("menu action tool tip"), where, walk::shownToolTip(action->toolTip()), action->toolTip());
        }
    }

private:
    void judge(const walk::Stop &stop, const QString &kind, const QString &where, const QString &shown, const QString &raw)
    {
        if (ownTextsWithoutTheirAmpersand().contains(shown)) {
            m_findings.add(stop, QStringLiteral("a %1 of our own lost its \"&\": %2").arg(kind, where),
                           QStringLiteral("shows \"%1\" for \"%2\"").arg(shown.left(160), raw.left(200)));
            return;
        }
        if (!lostMarkup(shown))
            return;
        m_findings.add(stop, QStringLiteral("a %1 lost the markup's characters or its \"&\": %2").arg(kind, where),
                       QStringLiteral("shows \"%1\" for \"%2\"").arg(shown.left(160), raw.left(200)));
    }

    walk::Findings &m_findings;
};

// The longest time the main thread went without handling its events during each route.
class PauseCheck : public walk::Check {
public:
    PauseCheck()
    {
        m_beat.setInterval(5);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
        });
    }

    QMap<QString, qint64> longest; // route → milliseconds

    void visit(QWidget *, const walk::Stop &) override {}
    void routeStarts(const walk::Stop &) override
    {
        m_longest = 0;
        m_since.start();
        m_beat.start();
    }
    void routeEnds(const walk::Stop &stop) override
    {
        m_beat.stop();
        longest.insert(stop.name(), std::max(m_longest, m_since.elapsed()));
    }

private:
    QTimer m_beat;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace

class WalkPlainTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check itself, on widgets made here: what reads as sent passes, what lost its markup
    // or its "&" is found.
    void findsLostMarkup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lost");
        const QString sent = QStringLiteral("Usher Hall") + standin::markupTail();
        QString doubled = sent;
        doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QTest::newRow("plain label") << QStringLiteral("plain label") << sent << false;
        QTest::newRow("label drawn as rich text") << QStringLiteral("label") << sent << true;
        QTest::newRow("rich label escaping the name") << QStringLiteral("rich label") << sent.toHtmlEscaped() << false;
        QTest::newRow("button with a single &") << QStringLiteral("button") << sent << true;
        QTest::newRow("button with the & doubled") << QStringLiteral("button") << doubled << false;
        QTest::newRow("check box with a single &") << QStringLiteral("check box") << sent << true;
        // The application's style shows tool tips as plain text: a tip shows what it holds, so
        // a name escaped for markup shows its entities.
        QTest::newRow("tool tip as sent") << QStringLiteral("tool tip") << sent << false;
        QTest::newRow("tool tip escaped") << QStringLiteral("tool tip") << sent.toHtmlEscaped() << true;
        QTest::newRow("chart category as sent") << QStringLiteral("chart") << sent << true;
        QTest::newRow("chart category made plain") << QStringLiteral("chart") << RBText::chartLabel(sent) << false;
        QTest::newRow("own button with its & doubled") << QStringLiteral("button") << RBText::literal(QStringLiteral("Tour & settings")) << false;
        QTest::newRow("own button with a single &") << QStringLiteral("button") << QStringLiteral("Tour & settings") << true;
        QTest::newRow("cut after the name") << QStringLiteral("plain label") << QStringLiteral("Usher Hall &<b\u2026") << false;
    }

    void findsLostMarkup()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, lost);
        walk::Findings findings(QStringLiteral("plain-text"));
        PlainTextCheck check(findings);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        if (kind == QLatin1String("plain label")) {
            auto *label = new QLabel(text);
            label->setTextFormat(Qt::PlainText);
            layout->addWidget(label);
        } else if (kind == QLatin1String("label")) {
            // Our own markup around a service text that was not escaped.
            auto *label = new QLabel;
            RBText::setOwnRichText(label, text);
            layout->addWidget(label);
        } else if (kind == QLatin1String("rich label")) {
            auto *label = new QLabel(QStringLiteral("<i>At</i> ") + text);
            label->setTextFormat(Qt::RichText);
            layout->addWidget(label);
        } else if (kind == QLatin1String("button")) {
            layout->addWidget(new QPushButton(text));
        } else if (kind == QLatin1String("check box")) {
            layout->addWidget(new QCheckBox(text));
        } else if (kind == QLatin1String("chart")) {
            // A bar chart of one category, as the money pages draw theirs.
            auto *chart = new QChart;
            auto *series = new QBarSeries;
            auto *set = new QBarSet(QStringLiteral("Paid"));
            *set << 1.0;
            series->append(set);
            chart->addSeries(series);
            auto *axis = new QBarCategoryAxis;
            axis->append(text);
            chart->addAxis(axis, Qt::AlignBottom);
            series->attachAxis(axis);
            auto *view = new QChartView(chart);
            view->setMinimumSize(300, 200);
            layout->addWidget(view);
        } else {
            auto *label = new QLabel(QStringLiteral("Hover"));
            label->setToolTip(text);
            layout->addWidget(label);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        check.visit(&window, {QStringLiteral("app"), QStringLiteral("test"), {}});
        QCOMPARE(!findings.isEmpty(), lost);
    }

    // One walk per language (each within the test function's time); the verdict follows.
    void serviceTextsShowAsTheyCame_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }

    void serviceTextsShowAsTheyCame()
    {
        QFETCH(QString, language);
        PlainTextCheck check(m_plain);
        walk::Pass pass;
        pass.dataset = QStringLiteral("demo+markup");
        pass.language = language;
        walk::run(pass, check, m_plain);
    }

    void noNewTextLosesItsMarkup()
    {
        walk::judge(m_plain);
    }

    // The same walk with plain text and with nested tables of the same length in every name.
    void pausesWithLongNames_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::newRow("plain text") << QStringLiteral("demo+long-plain");
        QTest::newRow("nested tables") << QStringLiteral("demo+nested-tables");
    }

    void pausesWithLongNames()
    {
        QFETCH(QString, dataset);
        PauseCheck check;
        walk::Pass pass;
        pass.dataset = dataset;
        walk::run(pass, check, m_nested);
        m_pauses.insert(dataset, check.longest);
    }

    void nestedTablesCostNoMoreThanPlainText()
    {
        const QMap<QString, qint64> plain = m_pauses.value(QStringLiteral("demo+long-plain"));
        const QMap<QString, qint64> nested = m_pauses.value(QStringLiteral("demo+nested-tables"));
        QVERIFY(!plain.isEmpty() && !nested.isEmpty());
        for (auto it = nested.cbegin(); it != nested.cend(); ++it) {
            const qint64 withPlain = plain.value(it.key(), 0);
            // A pause of a second more and three times as long: a rich-text layout of the
            // tables, not the noise of a busy machine (the whole suite runs at once). A route's
            // pause varies from run to run: when the known findings are written, a lower bar puts
            // down the routes near the bar too, so that they do not come and go as new findings.
            const qint64 more = walk::writeKnown() ? 150 : 1000;
            if (it.value() > withPlain + more && it.value() > 3 * withPlain) {
                m_nested.addRaw(it.key() + QStringLiteral(" | nested tables in its texts make it pause far longer than plain text"),
                                QStringLiteral("longest pause %1 ms, with plain text %2 ms").arg(it.value()).arg(withPlain));
            }
        }
        walk::judge(m_nested);
    }

private:
    walk::Findings m_plain{QStringLiteral("plain-text")};
    walk::Findings m_nested{QStringLiteral("nested-markup")};
    QMap<QString, QMap<QString, qint64>> m_pauses; // dataset → route → longest pause
};

WALK_TEST_MAIN(WalkPlainTextTest)
#include "tst_walk_plain_text.moc"
