// Every screen of every area refreshed as the user refreshes it (the Refresh command, which the
// five-minute refresh also runs) while the service answers as before: a screen that builds
// widgets again for the same answers is a finding, named by the widget that holds what was
// built, and so is one that paints again what it shows already. A screen that rebuilds on
// every refresh loses the user's place (scroll position, focus, typed text) and costs a frame
// or more for nothing; one that repaints costs the paint.
//
// Every screen refreshed once more while the service answers each read of that refresh with
// a 404, a 500 or an answer that does not read (in turn from screen to screen): what the status
// bar says must be the user's words (no decoder's words, no "deleted" for a read, no bare status
// line), what stays on screen is marked as not current there, and once the service answers
// again a copy marked as not current is current again.

#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/Shortcuts.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "app/views/StatusBar.h"
#include "core/API.h"
#include "core/L10n.h"
#include "main/Areas.h"
#include "standin/StandinServer.h"
#include "core/AppStore.h"
#include "design/AppLook.h"
#include "design/RBLoadFailed.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// The action that refreshes, as its menu entry and its shortcut give it.
QAction *refreshAction(QWidget *root)
{
    const QKeySequence keys = Shortcuts::refresh();
    for (QAction *action : root->findChildren<QAction *>()) {
        if (action->shortcut() == keys && action->isEnabled())
            return action;
    }
    return nullptr;
}

class RefreshCheck : public walk::Check {
public:
    explicit RefreshCheck(walk::Findings &findings) : m_findings(findings) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        walk::Context *ctx = context();
        // The main window of a signed-in user, nothing in front of it: what the refresh reaches.
        if (ctx && (root != ctx->window() || !ctx->store().user() || ctx->frontDialog()))
            return;
        if (m_seen.contains(stop.name()))
            return;
        m_seen.insert(stop.name());
        QAction *refresh = refreshAction(root);
        if (!refresh) {
            m_findings.add(stop, QStringLiteral("no Refresh command to run"));
            return;
        }

        test::PaintsSeen paints(root);
        if (QWidget *toolbar = root->findChild<QWidget *>(QStringLiteral("mainToolbar")))
            paints.ignoreInside(toolbar); // its busy indicator turns while the refresh runs
        test::ObjectsMade made;
        refresh->trigger();
        if (ctx)
            ctx->settle(300);
        else
            QTest::qWait(50);
        made.stop();
        if (ctx)
            ctx->settle(50);
        else
            QTest::qWait(50);

        QList<QWidget *> built;
        for (QWidget *widget : made.widgetsStillThere()) {
            if (root->isAncestorOf(widget) && widget->isVisible())
                built.append(widget);
        }
        if (!built.isEmpty()) {
            m_findings.add(stop,
                           QStringLiteral("a refresh bringing the same answers builds widgets again: ")
                               + walk::widgetPath(holderOf(built, root), root),
                           made.describe());
            return;
        }
        // Nothing built, and nothing to paint either: a widget given what it shows already
        // paints nothing. The widgets painted for their own sake are those with no painted
        // widget inside them (a parent paints under a child that is not opaque).
        const QList<QWidget *> painted = paints.widgets();
        QList<QWidget *> own;
        for (QWidget *widget : painted) {
            if (std::none_of(painted.cbegin(), painted.cend(), [widget](QWidget *w) { return w != widget && widget->isAncestorOf(w); }))
                own << widget;
        }
        if (!own.isEmpty()) {
            m_findings.add(stop,
                           QStringLiteral("a refresh bringing the same answers paints again: ")
                               + walk::widgetPath(holderOf(own, root), root),
                           paints.describe());
        }
    }

private:
    // The lowest widget that holds every one of `widgets` and is not one of them.
    static QWidget *holderOf(const QList<QWidget *> &widgets, QWidget *root)
    {
        const QSet<QWidget *> among(widgets.cbegin(), widgets.cend());
        QWidget *holder = widgets.first()->parentWidget();
        const auto holdsAll = [&](QWidget *candidate) {
            return std::all_of(widgets.cbegin(), widgets.cend(),
                               [candidate](QWidget *w) { return candidate->isAncestorOf(w); });
        };
        while (holder && holder != root && (among.contains(holder) || !holdsAll(holder)))
            holder = holder->parentWidget();
        return holder ? holder : root;
    }

    walk::Findings &m_findings;
    QSet<QString> m_seen;
};

// Refreshes every screen with its reads failing, one kind of failure after another.
class FailedRefreshCheck : public walk::Check {
public:
    explicit FailedRefreshCheck(walk::Findings &findings) : m_findings(findings) {}

    struct Failure {
        QString name;
        int status;
        QByteArray body;
    };
    static QList<Failure> failures()
    {
        return {{QStringLiteral("404"), 404, QByteArrayLiteral(R"({"error":"not_found"})")},
                {QStringLiteral("500"), 500, QByteArray()},
                {QStringLiteral("broken answer"), 200, QByteArrayLiteral(R"({"days":[)")}};
    }

    // The words a failed read must never say.
    static QStringList notTheUsersWords()
    {
        return {L10n::t("This no longer exists. It may have been deleted."), QStringLiteral("valid JSON"),
                L10n::t(API::reasonPhrase(404)), L10n::t(API::reasonPhrase(500))};
    }

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        walk::Context *ctx = context();
        if (!ctx || root != ctx->window() || !ctx->store().user() || ctx->frontDialog())
            return;
        if (m_seen.contains(stop.name()))
            return;
        m_seen.insert(stop.name());
        QAction *refresh = refreshAction(root);
        if (!refresh)
            return;
        standin::Server &server = ctx->server();
        AppStore &store = ctx->store();

        // The reads this screen's refresh makes.
        server.clearRequests();
        refresh->trigger();
        ctx->settle(300);
        // A screen may read the same path more than once in a refresh: every one of them fails.
        QHash<QString, int> times;
        for (const standin::Request &request : server.requests()) {
            if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/api/")))
                ++times[request.path];
        }
        const QList<QString> keys = times.keys();
        const QSet<QString> reads(keys.cbegin(), keys.cend());
        if (reads.isEmpty())
            return;
        // The screen's own reads fail, while the store's shared ones (the tour list, the day
        // list, the rights, the day sheet) are answered: their copies are marked by the store
        // whatever the screen does, and would hide a screen whose own copy goes unmarked. A
        // screen with no reads of its own has those fail.
        static const QRegularExpression shared(QStringLiteral("^/api/v1/tours(/[^/?]+/(days(/[^/?]+)?|access))?$"));
        QSet<QString> failing;
        for (const QString &path : std::as_const(reads)) {
            if (!shared.match(path).hasMatch())
                failing.insert(path);
        }
        if (failing.isEmpty())
            failing = reads;

        const Failure failure = failures().at(m_count++ % failures().size());
        for (const QString &path : std::as_const(failing)) {
            standin::Reply reply{failure.status, failure.body};
            reply.times = times.value(path);
            server.setReply(QStringLiteral("GET"), path, reply);
        }
        store.setBanner(std::nullopt);
        refresh->trigger();
        ctx->settle(300);
        const QString said = store.banner().value_or(QString());
        if (!said.isEmpty())
            ++m_said;
        if (store.notCurrentSince())
            ++m_marked;
        for (const QString &words : notTheUsersWords()) {
            if (!said.isEmpty() && (said == words || (words.contains(QLatin1Char(' ')) && said.contains(words))))
                m_findings.add(stop, QStringLiteral("a refresh answered with %1 says: %2").arg(failure.name, said));
        }
        StatusBar *bar = nullptr;
        if (auto *main = qobject_cast<MainWindow *>(root); main && main->rootView())
            bar = main->rootView()->statusBar();
        if (bar && store.banner() && bar->isVisible() && !bar->text().contains(*store.banner()))
            m_findings.add(stop, QStringLiteral("a failed refresh's message is not in the status bar"), bar->text());
        // What the screen showed before stays on it, so it must say that it is old: in the
        // status bar, under the message and once the message has gone. A screen that puts the
        // failure in place of what it showed has nothing old to mark.
        const QList<RBLoadFailed *> failedPages = root->findChildren<RBLoadFailed *>();
        const bool saysFailedInPlace
            = std::any_of(failedPages.cbegin(), failedPages.cend(), [](RBLoadFailed *page) { return page->isVisible(); });
        if (!store.notCurrentSince() && !saysFailedInPlace) {
            m_findings.add(stop, QStringLiteral("a refresh answered with %1 leaves what shows without the not-current mark")
                                     .arg(failure.name),
                           QStringList(failing.cbegin(), failing.cend()).join(QLatin1String(", ")));
        } else if (bar) {
            const QString mark = StatusBar::notCurrentText(*store.notCurrentSince());
            const QString underMessage = bar->text();
            store.setBanner(std::nullopt);
            if (!underMessage.contains(mark) || !bar->isVisible() || bar->text() != mark)
                m_findings.add(stop, QStringLiteral("the not-current mark is not in the status bar"),
                               underMessage + QLatin1String(" | ") + bar->text());
        }
        // The overrides are spent (each answers as many requests as the refresh made); any left
        // are ended.
        for (const QString &path : std::as_const(failing)) {
            standin::Reply spent;
            spent.times = 0;
            server.setReply(QStringLiteral("GET"), path, spent);
        }

        // The service answers again: nothing on screen stays marked as old.
        refresh->trigger();
        ctx->settle(300);
        if (store.notCurrentSince())
            m_findings.add(stop, QStringLiteral("a copy stays marked as not current after a refresh the service answered"));
        store.setBanner(std::nullopt);
    }

    // How many failed refreshes said something, and how many left a copy marked as old.
    int said() const { return m_said; }
    int marked() const { return m_marked; }

private:
    walk::Findings &m_findings;
    QSet<QString> m_seen;
    int m_count = 0;
    int m_said = 0;
    int m_marked = 0;
};

// A screen of the test's own that builds its rows anew on every refresh, or only when its
// answer changed.
class RowsScreen : public QWidget {
public:
    enum class Refresh { keeps, rebuilds, repaints };
    explicit RowsScreen(Refresh onRefresh)
        : m_refresh(onRefresh)
    {
        setObjectName(QStringLiteral("rowsScreen"));
        auto *layout = new QVBoxLayout(this);
        m_rows = new QWidget;
        m_rows->setObjectName(QStringLiteral("rows"));
        new QVBoxLayout(m_rows);
        layout->addWidget(m_rows);
        auto *refresh = new QAction(QStringLiteral("Refresh"), this);
        refresh->setShortcut(Shortcuts::refresh());
        addAction(refresh);
        QObject::connect(refresh, &QAction::triggered, this, [this] { showAnswer({QStringLiteral("A"), QStringLiteral("B")}); });
        showAnswer({QStringLiteral("A"), QStringLiteral("B")});
    }

private:
    void showAnswer(const QStringList &answer)
    {
        if (m_refresh == Refresh::repaints && answer == m_shown) {
            for (QLabel *row : m_rows->findChildren<QLabel *>())
                row->update();
            return;
        }
        if (m_refresh != Refresh::rebuilds && answer == m_shown)
            return;
        m_shown = answer;
        qDeleteAll(m_rows->findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
        for (const QString &text : answer) {
            auto *row = new QLabel(text);
            m_rows->layout()->addWidget(row);
            row->show();
        }
    }

    Refresh m_refresh;
    QWidget *m_rows = nullptr;
    QStringList m_shown;
};

} // namespace

class WalkRefreshTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check itself, on a screen made here.
    void findsWhatARefreshBuilds_data()
    {
        QTest::addColumn<int>("refresh");
        QTest::addColumn<QString>("finding");
        QTest::newRow("rows kept for the same answer") << int(RowsScreen::Refresh::keeps) << QString();
        QTest::newRow("rows built again for the same answer")
            << int(RowsScreen::Refresh::rebuilds)
            << QStringLiteral("refresh | a refresh bringing the same answers builds widgets again: "
                              "QWidget#rowsScreen > QWidget#rows");
        QTest::newRow("rows painted again for the same answer")
            << int(RowsScreen::Refresh::repaints)
            << QStringLiteral("refresh | a refresh bringing the same answers paints again: "
                              "QWidget#rowsScreen > QWidget#rows");
    }

    void findsWhatARefreshBuilds()
    {
        QFETCH(int, refresh);
        QFETCH(QString, finding);
        walk::Findings findings(QStringLiteral("refresh"));
        RefreshCheck check(findings);
        RowsScreen screen{RowsScreen::Refresh(refresh)};
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(test::waitForStillPaint(&screen));
        check.visit(&screen, {QStringLiteral("app"), QStringLiteral("test"), {}});
        QCOMPARE(findings.keys(), finding.isEmpty() ? QStringList() : QStringList{finding});
    }

    // Every screen of the program, in English (the refresh does not depend on the language).
    void sameAnswersBuildNothing()
    {
        RefreshCheck check(m_findings);
        walk::Pass pass;
        pass.language = QStringLiteral("en");
        walk::run(pass, check, m_findings);
        walk::judge(m_findings);
    }

    // Every screen of the program with its refresh failing, in English and German (the words
    // are the point).
    void failedRefreshSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }
    void failedRefreshSaysWhatHappened()
    {
        QFETCH(QString, language);
        FailedRefreshCheck check(m_failedFindings);
        walk::Pass pass;
        pass.language = language;
        walk::run(pass, check, m_failedFindings);
        // The walk's failures reached the screens: messages were said and copies marked.
        QVERIFY2(check.said() > 0, "no failed refresh said anything");
        QVERIFY2(check.marked() > 0, "no failed refresh marked a kept copy as not current");
    }
    void failedRefreshesJudged() { walk::judge(m_failedFindings); }

private:
    walk::Findings m_findings{QStringLiteral("refresh")};
    walk::Findings m_failedFindings{QStringLiteral("failed refresh")};
};

WALK_TEST_MAIN(WalkRefreshTest)
#include "tst_walk_refresh.moc"
