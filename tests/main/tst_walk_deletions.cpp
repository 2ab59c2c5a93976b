// Every screen, sheet and card of every area opened while a watch notes each widget deleted
// later (deleteLater) while it still sits inside a shown window. Such a widget is deleted after
// the window painted what replaced it, and its deletion lays the window out and paints it again:
// a second paint for nothing on every open, every loading page swapped for its content, every
// pane replaced. A widget taken off the screen for good goes through RBWidgets::retire(), which
// hides it at once and deletes it away from the window.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "design/AppLook.h"
#include "design/RBWidgets.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

class DeletionCheck : public QObject, public walk::Check {
public:
    explicit DeletionCheck(walk::Findings &findings) : m_findings(findings) { qApp->installEventFilter(this); }
    ~DeletionCheck() override { qApp->removeEventFilter(this); }

    void visit(QWidget *, const walk::Stop &) override {}
    // What the route left to be deleted is deleted before its end is told: the finding belongs
    // to the route that took the widget off the screen.
    void routeEnds(const walk::Stop &stop) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report(stop);
    }

    // What was noted so far goes to the findings under `stop`.
    void report(const walk::Stop &stop)
    {
        for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it)
            m_findings.add(stop, QStringLiteral("a widget taken off the screen is deleted later inside its window: ") + it.key(),
                           it.value());
        m_seen.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() || RBWidgets::isRetired(widget))
            return false;
        QWidget *window = widget->window();
        if (!window->isVisible())
            return false;
        m_seen.insert(walk::widgetPath(widget, window),
                      widget->isVisible() ? QStringLiteral("still on screen") : QStringLiteral("hidden"));
        return false;
    }

private:
    walk::Findings &m_findings;
    QHash<QString, QString> m_seen;
};

// A screen of the test's own: a loading page that gives way to the content, the page taken off
// the screen either with deleteLater inside the window or through retire().
class LoadingScreen : public QWidget {
public:
    LoadingScreen()
    {
        setObjectName(QStringLiteral("loadingScreen"));
        auto *stack = new QStackedLayout(this);
        m_loading = new QLabel(QStringLiteral("Loading…"));
        m_loading->setObjectName(QStringLiteral("loading"));
        stack->addWidget(m_loading);
        m_content = new QLabel(QStringLiteral("Content"));
        stack->addWidget(m_content);
    }

    void showContent(bool retire)
    {
        static_cast<QStackedLayout *>(layout())->setCurrentWidget(m_content);
        if (retire) {
            RBWidgets::retire(m_loading);
        } else {
            layout()->removeWidget(m_loading);
            m_loading->deleteLater();
        }
    }

private:
    QLabel *m_loading;
    QLabel *m_content;
};

} // namespace

class WalkDeletionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        walk::provideEverything();
        AppLook::install(false);
    }

    // The check itself, on a screen made here.
    void findsAWidgetDeletedInItsWindow_data()
    {
        QTest::addColumn<bool>("retire");
        QTest::newRow("deleted later inside the window") << false;
        QTest::newRow("retired") << true;
    }

    void findsAWidgetDeletedInItsWindow()
    {
        QFETCH(bool, retire);
        walk::Findings findings(QStringLiteral("deletions"));
        DeletionCheck check(findings);
        LoadingScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.showContent(retire);
        QTest::qWait(150); // past the retired widgets' sweep
        check.report({QStringLiteral("app"), QStringLiteral("test"), {}});
        if (retire) {
            QVERIFY2(findings.isEmpty(), qPrintable(findings.keys().join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(findings.keys(), QStringList{QStringLiteral("deletions | a widget taken off the screen is deleted later "
                                                                 "inside its window: QWidget#loadingScreen > QLabel#loading[0]")});
        }
    }

    // Every screen of the program, in English (what is deleted does not depend on the language).
    void screensRetireWhatTheyReplace()
    {
        DeletionCheck check(m_findings);
        walk::Pass pass;
        pass.language = QStringLiteral("en");
        walk::run(pass, check, m_findings);
        walk::judge(m_findings);
    }

private:
    walk::Findings m_findings{QStringLiteral("deletions")};
};

WALK_TEST_MAIN(WalkDeletionsTest)
#include "tst_walk_deletions.moc"
