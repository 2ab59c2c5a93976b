// Every screen of every area refreshed as the user refreshes it (the Refresh command, which the
// five-minute refresh also runs) while the service answers as before: a screen that builds
// widgets again for the same answers is a finding, named by the widget that holds what was
// built, and so is one that paints again what it shows already. A screen that rebuilds on
// every refresh loses the user's place (scroll position, focus, typed text) and costs a frame
// or more for nothing; one that repaints costs the paint.

#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/Shortcuts.h"
#include "app/views/MainWindow.h"
#include "core/AppStore.h"
#include "design/AppLook.h"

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
        walk::provideEverything();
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

private:
    walk::Findings m_findings{QStringLiteral("refresh")};
};

WALK_TEST_MAIN(WalkRefreshTest)
#include "tst_walk_refresh.moc"
