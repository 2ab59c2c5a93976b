/*
 * Registers the walk's routes, drives the whole program through them once per pass, and sorts what
 * a check reports into new and known findings. run() starts a local server and the app, walks the
 * signed-out routes, signs in, then walks the signed-in ones; each route moves about through a
 * Context, which settles the program and hands windows and menus to the Check. Trouble met on the
 * way goes into the same Findings as the check's own results. verdict() then compares these with
 * the known-findings file, writes a report and returns the new lines.
 */
#include "support/walk/Walk.h"

#include "support/walk/WalkWidgets.h"

#include "app/NavItem.h"
#include "app/RoadbrindleApp.h"
#include "app/views/LoginView.h"
#include "app/views/MainWindow.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "days/TodayShowCard.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/FreshStart.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/prctl.h>
#include <unistd.h>

#ifndef RB_WALK_KNOWN_FILE
#error "RB_WALK_KNOWN_FILE must name the known-findings file"
#endif

namespace walk {

// --- Stops and checks ---------------------------------------------------------------------

QString Stop::name() const
{
    // Area "plan", route "page" and detail "gear" give "plan/page › gear"; without a detail the
    // name ends after the route. unreachable() and settle() build finding keys from this text, so
    // a change of its form makes their lines in the known-findings file stop matching.
    QString text = area + QLatin1Char('/') + route;
    if (!detail.isEmpty())
        text += QStringLiteral(" \u203A ") + detail;
    return text;
}

// Empty by default, so a check that has no interest in menus need not override it.
void Check::visitMenu(QMenu *, const Stop &)
{
}

// This hook and routeEnds() bracket the route's own steps: the first comes once the tour is open,
// the second while windows the route left open are still up.
void Check::routeStarts(const Stop &)
{
}

void Check::routeEnds(const Stop &)
{
}

// --- The registry -------------------------------------------------------------------------

namespace {

// A static inside the function is made on first use, so registering works whatever order the
// program's source files are initialised in. The list lasts for the whole process and is shared by
// its passes.
QList<Route> &registry()
{
    static QList<Route> routes;
    return routes;
}

// "plan, crew" gives "plan" and "crew". Unset or empty gives an empty list, which the callers read
// as no restriction rather than as nothing picked.
QStringList pickedAreas()
{
    QStringList picked;
    for (const QString &area : qEnvironmentVariable("RB_WALK_AREA").split(QLatin1Char(','), Qt::SkipEmptyParts))
        picked << area.trimmed();
    return picked;
}

} // namespace

// The order of registration is the order of walking: nothing sorts the list later. These routes
// run after sign-in, with a tour opened for them first.
void add(const QString &area, const QString &name, std::function<void(Context &)> run)
{
    registry().append({area, name, std::move(run), Route::When::signedIn});
}

// For routes that need the sign-in screen: run() walks them before it signs in, and runRoute()
// opens no tour for them.
void addSignedOut(const QString &area, const QString &name, std::function<void(Context &)> run)
{
    registry().append({area, name, std::move(run), Route::When::signedOut});
}

void addAllRoutes()
{
    // run() calls this at the start of every pass; without the guard a second pass would register
    // the routes again and walk them twice.
    if (!registry().isEmpty())
        return;
    // In the order of the program's layers: the shell first, then each area.
    addAppRoutes();
    addDaysRoutes();
    addCrewRoutes();
    addTravelRoutes();
    addCommsRoutes();
    addGuestsRoutes();
    addAdvanceRoutes();
    addMerchRoutes();
    addMoneyRoutes();
    addFilesRoutes();
    addPlanRoutes();
    addAccountRoutes();
    addCompanyRoutes();
    addAdminRoutes();
}

// Reads the registry as it stands, so addAllRoutes() has to come first. An area name in
// RB_WALK_AREA that matches no route simply picks nothing.
QList<Route> routes()
{
    const QStringList picked = pickedAreas();
    QList<Route> out;
    for (const Route &route : std::as_const(registry())) {
        if (picked.isEmpty() || picked.contains(route.area))
            out << route;
    }
    return out;
}

// Names the registered areas once each, in order of first appearance, whatever RB_WALK_AREA picks.
QStringList areas()
{
    QStringList out;
    for (const Route &route : std::as_const(registry())) {
        if (!out.contains(route.area))
            out << route.area;
    }
    return out;
}

// --- The context --------------------------------------------------------------------------

// Counts the layout passes widgets ask for. A screen at rest asks for none; one whose layout
// never settles (a widget that changes its own size hint at every size it is given) asks for
// pass after pass, for as long as it shows.
class Context::LayoutWatch : public QObject {
public:
    // Installed on the application object, the filter sees events bound for any widget of the main
    // thread, so windows opened later are counted without being registered.
    LayoutWatch() { qApp->installEventFilter(this); }

    int count() const { return m_count; }
    // Both tallies start over together, so busiest() names a widget from the same stretch of time
    // that count() covers.
    void restart()
    {
        m_count = 0;
        m_byWidget.clear();
    }
    // The widget that asked most often since the restart, by its class and name.
    QString busiest() const
    {
        // Empty when nothing has asked since the restart. On a tie the first one met in the hash
        // stays.
        QString name;
        int most = 0;
        for (auto it = m_byWidget.cbegin(); it != m_byWidget.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                name = it.key();
            }
        }
        return name;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            ++m_count;
            ++m_byWidget[nameOf(watched)];
        }
        // Returning false lets the event go on to its widget; true would swallow the layout
        // request and the layout would not be done.
        return false;
    }

private:
    // The widget's class and name, after those of the nearest of its parents that is one of
    // the program's own widgets: a plain container tells little by itself.
    static QString nameOf(const QObject *widget)
    {
        const auto one = [](const QObject *o) {
            QString name = QString::fromLatin1(o->metaObject()->className());
            if (!o->objectName().isEmpty())
                name += QStringLiteral(" \"%1\"").arg(o->objectName());
            return name;
        };
        QString name = one(widget);
        // Class names starting with Q are taken for Qt's own. A QWidget named "body" inside a
        // MainWindow becomes: MainWindow > QWidget "body". The climb is skipped when the widget
        // itself is one of the program's, and the plain name stays when no such parent is found.
        for (const QObject *up = widget->parent(); up && name.startsWith(QLatin1Char('Q')); up = up->parent()) {
            if (!QString::fromLatin1(up->metaObject()->className()).startsWith(QLatin1Char('Q'))) {
                name = one(up) + QStringLiteral(" > ") + name;
                break;
            }
        }
        return name;
    }

    int m_count = 0;
    QHash<QString, int> m_byWidget;
};

// Server, app, check, findings and answer counter are held by reference and have to outlive the
// context. The layout watch begins counting here, and its filter goes when the last owner of the
// shared pointer does.
Context::Context(standin::Server &server, RoadbrindleApp &app, const QString &language, Check &check, Findings &findings,
                 const std::atomic<int> &answers)
    : m_server(server), m_app(app), m_language(language), m_check(check), m_findings(findings), m_answers(answers),
      m_layouts(std::make_shared<LayoutWatch>())
{
}

AppStore &Context::store() const
{
    return m_app.store();
}

MainWindow *Context::window() const
{
    return m_app.mainWindow();
}

Stop Context::stopAt(const QString &detail) const
{
    // Works on a copy: m_stop keeps the bare route, so what unreachable() reports is filed under
    // the route and not under the last detail looked at.
    Stop stop = m_stop;
    stop.detail = detail;
    return stop;
}

void Context::look(const QString &detail)
{
    // Settling comes before the windows are listed, since an answer still on its way may open,
    // fill or close one of them.
    settle();
    const Stop stop = stopAt(detail);
    for (QWidget *top : shownWindows())
        m_check.visit(top, stop);
    // Menus come after the windows have been visited, because opening a row's menu may change what
    // is on screen.
    if (m_check.wantsRowMenus()) {
        lookAtButtonMenus(detail);
        lookAtRowMenus(detail);
    }
}

void Context::lookAtRowMenus(const QString &detail)
{
    // Rows that answer the right click themselves rather than through a custom menu policy.
    static const QSet<QString> ownMenus{QStringLiteral("PlanRoutingRow"), QStringLiteral("PlanGearRow")};
    QHash<QString, int> seen;
    int count = 0;
    for (QWidget *top : shownWindows()) {
        const QList<QWidget *> widgets = visibleWidgets(top);
        // The list is copied into guarded pointers because the loop sends events and runs the
        // event loop, and a widget may be deleted by that. A raw pointer would then dangle; a
        // QPointer turns null and is skipped.
        for (const QPointer<QWidget> &w : QList<QPointer<QWidget>>(widgets.cbegin(), widgets.cend())) {
            if (!w || !w->isVisible())
                continue;
            const QString kind = QString::fromLatin1(w->metaObject()->className());
            if (w->contextMenuPolicy() != Qt::CustomContextMenu && !ownMenus.contains(kind))
                continue;
            // At most two widgets of a class are tried per call, counted across the open windows.
            // Of ten gear rows the first two get a right click, which keeps long lists from
            // repeating the same menu.
            if (++seen[kind] > 2)
                continue;
            QWidget *target = w;
            QPoint at = w->rect().center();
            // A view shows its rows in its viewport, and visualRect() speaks in the viewport's
            // coordinates, so both the receiver and the point change. The first row stands for the
            // others; without one there is nothing to click.
            if (auto *view = qobject_cast<QAbstractItemView *>(w.data())) {
                if (!view->model() || view->model()->rowCount() == 0)
                    continue;
                target = view->viewport();
                at = view->visualRect(view->model()->index(0, 0)).center();
            }
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            // Sent straight to the widget, so neither the pointer's position nor the window's
            // focus matters. The event loop then gets a turn before the popup is looked for.
            QApplication::sendEvent(target, &event);
            QCoreApplication::processEvents();
            // The number rises only when a menu has really opened, so a widget that ignores the
            // click leaves no gap. With detail "gear" the first is "gear, row menu 1".
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                // Named the same in every language and with every dataset.
                lookAtMenu(menu, (detail.isEmpty() ? QString() : detail + QStringLiteral(", ")) + QStringLiteral("row menu %1").arg(++count));
                // Closed before the next right click, or the next look for an active popup could
                // find this menu again.
                menu->close();
                QCoreApplication::processEvents();
            }
        }
    }
}

void Context::lookAt(QWidget *root, const QString &detail)
{
    settle();
    // Checked after settling, as the wait itself may hide the widget. A null or hidden root is
    // passed over without a finding.
    if (root && root->isVisible())
        m_check.visit(root, stopAt(detail));
}

void Context::lookAtMenu(QMenu *menu, const QString &detail)
{
    if (!menu)
        return;
    // Menus that are filled just before they show need this signal to have their actions; the menu
    // does not have to be on screen. aboutToHide at the end completes the pair.
    emit menu->aboutToShow();
    const Stop stop = stopAt(detail);
    m_check.visitMenu(menu, stop);
    // Goes down into submenus with the same detail, so a finding in one carries the stop of the
    // menu it hangs from. The comparison keeps a menu that lists itself from recursing.
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu(); sub && sub != menu)
            lookAtMenu(sub, detail);
    }
    emit menu->aboutToHide();
}

void Context::settle(int atLeastMs)
{
    // Quiet means: every request received has been answered, no layout pass asked for, and
    // nothing new for a while. An answer is decoded off the main thread and may ask for more,
    // so after one the wait is longer than when nothing was asked at all.
    constexpr int quietMs = 60;
    constexpr int quietAfterAnswerMs = 120;
    constexpr int patienceMs = 6000;
    QElapsedTimer clock;
    clock.start();
    // The answer counter runs through the whole pass and is not reset here; only a change from
    // this starting value counts as news. The layout watch, in contrast, starts from zero.
    int seen = m_answers.load();
    m_layouts->restart();
    int layoutPasses = 0;
    bool answered = false;
    qint64 lastChange = 0;
    qint64 lastLayout = 0;
    while (clock.elapsed() < patienceMs) {
        // Runs the event loop for 10 ms at a time: this is where answers, timers and layouts get
        // done. Without it nothing awaited here could happen.
        QTest::qWait(10);
        const int now = m_answers.load();
        if (now != seen) {
            seen = now;
            answered = true;
            lastChange = clock.elapsed();
            continue;
        }
        // Layout passes push the quiet time back but do not set `answered`, so a screen that only
        // lays itself out again needs the shorter 60 ms.
        if (m_layouts->count() != layoutPasses) {
            layoutPasses = m_layouts->count();
            lastLayout = clock.elapsed();
            continue;
        }
        // Quiet counts from the later of the two events. With an answer at 200 ms and a layout
        // pass at 250 ms, the earliest end is about 370 ms; with neither, about 60 ms, or
        // atLeastMs if that is longer.
        const qint64 quietFor = clock.elapsed() - std::max(lastChange, lastLayout);
        if (clock.elapsed() < atLeastMs || quietFor < (answered ? quietAfterAnswerMs : quietMs))
            continue;
        // More requests than answers means one is still open, however quiet the program looks.
        // Waiting goes on until the counts meet or patience runs out.
        if (m_server.requests().size() > seen)
            continue; // one still on its way
        break;
    }
    if (clock.elapsed() >= patienceMs) {
        // A layout pass within the last 60 ms tells a screen that keeps laying itself out, which
        // is a finding, from a slow or missing answer, which is only a warning on the test's
        // output. Neither stops the walk.
        if (clock.elapsed() - lastLayout < quietMs) {
            m_findings.addRaw(m_stop.name() + QStringLiteral(" | a layout never settles: ") + m_layouts->busiest(),
                              QStringLiteral("%1 layout passes asked for in %2 ms").arg(layoutPasses).arg(clock.elapsed()));
        } else {
            const QList<standin::Request> asked = m_server.requests();
            qWarning("walk: %s: still unsettled after %d ms, %lld requests and %d answers; the last asked: %s %s",
                     qPrintable(m_stop.name()), patienceMs, static_cast<long long>(asked.size()), seen,
                     asked.isEmpty() ? "" : qPrintable(asked.last().method),
                     asked.isEmpty() ? "" : qPrintable(asked.last().path));
        }
    }
    // Layout requests still posted are delivered now, so that sizes and positions are up to date
    // when a check reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

bool Context::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // The event loop keeps running between tries, so the condition may depend on answers or
    // timers. The result is false if it still does not hold when the time is up.
    return QTest::qWaitFor(condition, timeoutMs);
}

void Context::unreachable(const QString &what)
{
    // Recorded as a finding rather than ending the test: the route goes on, and the gap shows in
    // the verdict like any other finding.
    m_findings.addRaw(m_stop.name() + QStringLiteral(" | the walk could not open: ") + what);
}

void Context::openTour(const QString &tourID)
{
    AppStore &s = store();
    // An open app area is left first, so that the tour is what the window shows.
    if (s.appArea())
        s.setAppArea(std::nullopt);
    // Loading is waited for only when the tour changes. Both the days and the access rights must
    // be there; after 10 s without them a finding is noted and the route goes on regardless.
    if (s.selectedTourID() != tourID) {
        s.setSelectedTourID(tourID);
        if (!waitFor([&] { return s.daysLoaded() && s.access().has_value(); }, 10000))
            unreachable(QStringLiteral("the tour ") + tourID);
    }
    settle();
}

void Context::openSection(TourSection section)
{
    AppStore &s = store();
    s.setAppArea(std::nullopt);
    s.setSection(section);
    settle();
    // Reads the section back, since setting it is no proof that the store kept it.
    if (s.section() != section)
        unreachable(QStringLiteral("the section ") + section.rawValue());
}

void Context::go(NavItem item)
{
    // An item the user would not see is not followed: going there anyway would walk a screen that
    // cannot be reached from the navigation.
    if (!item.isVisible(store())) {
        unreachable(QStringLiteral("the navigation item ") + item.rawValue());
        return;
    }
    store().setAppArea(std::nullopt);
    item.go(store());
    settle();
}

QAbstractButton *Context::button(const QString &english, QWidget *within) const
{
    // Routes name buttons in English; the search is for the translation in the language of the
    // pass.
    const QString wanted = L10n::t(english);
    const QList<QWidget *> roots = within ? QList<QWidget *>{within} : shownWindows();
    for (QWidget *root : roots) {
        for (QWidget *w : visibleWidgets(root)) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (!b)
                continue;
            const QString text = withoutMnemonic(b->text()).trimmed();
            // Tooltip and accessible name count only for a button without text, so a labelled
            // button is not picked because of its tooltip. The first match in window order wins,
            // and it may be disabled: click() sorts that out.
            if (text == wanted || (!b->toolTip().isEmpty() && b->text().isEmpty() && b->toolTip() == wanted)
                || (b->text().isEmpty() && b->accessibleName() == wanted))
                return b;
        }
    }
    return nullptr;
}

bool Context::click(const QString &english, QWidget *within)
{
    // A pane still taking in an answer may show its buttons a moment later: a while for them.
    QAbstractButton *b = nullptr;
    // `b` keeps the result of the last try, even of a failed one. After the wait, null therefore
    // means the button is not there, while a pointer to a disabled button gives the more exact
    // finding below.
    waitFor([&] {
        b = button(english, within);
        return b && b->isEnabled();
    }, 3000);
    if (!b) {
        unreachable(QStringLiteral("the button \"%1\"").arg(english));
        return false;
    }
    if (!b->isEnabled()) {
        unreachable(QStringLiteral("the button \"%1\" (it is disabled)").arg(english));
        return false;
    }
    // A real mouse click, not a call of click(), so the button gets press and release as from a
    // user. True as the result says that the click was sent, not that it had an effect.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    settle();
    return true;
}

QDialog *Context::frontDialog() const
{
    // A modal dialog takes the input, so it goes before the others. Without one, the last visible
    // dialog in Qt's list of top-level widgets is taken.
    if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()); modal && modal->isVisible())
        return modal;
    QDialog *front = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
            front = dialog;
    }
    return front;
}

QDialog *Context::waitForDialog(const QString &what, int timeoutMs)
{
    if (!waitFor([&] { return frontDialog() != nullptr; }, timeoutMs)) {
        unreachable(what);
        return nullptr;
    }
    settle();
    // Asked again instead of kept from before settling, as the dialog may have closed or another
    // come up meanwhile. The result can therefore be null even after a successful wait.
    return frontDialog();
}

void Context::closeOthers()
{
    AppStore &s = store();
    // The store's own flags for these two are cleared before any window is closed, so that the
    // state agrees with the closed screens.
    if (s.showNewTour())
        s.setShowNewTour(false);
    if (s.showTourSwitcher())
        s.setShowTourSwitcher(false);
    // Closing one window may bring up another, such as a question about unsaved input, so the list
    // is taken afresh up to five times, with 30 ms between for the windows to react.
    for (int round = 0; round < 5; ++round) {
        const QList<QWidget *> others = shownWindows(window());
        if (others.isEmpty())
            break;
        for (QWidget *top : others) {
            if (auto *dialog = qobject_cast<QDialog *>(top)) {
                // Escape first, as a user would leave the dialog; reject() follows for one that is
                // still showing afterwards.
                QTest::keyClick(dialog, Qt::Key_Escape);
                if (dialog->isVisible())
                    dialog->reject();
            } else {
                top->close();
            }
        }
        QTest::qWait(30);
    }
    // What has outlasted the five rounds is hidden, so the next route does not meet it.
    for (QWidget *top : shownWindows(window()))
        top->hide();
    QCoreApplication::processEvents();
}

void Context::lookAtButtonMenus(const QString &detail)
{
    // Counted over the open windows together, not per window. The second menu found with detail
    // "gear" is "gear, menu 2", and just "menu 2" without a detail.
    int count = 0;
    for (QWidget *top : shownWindows()) {
        for (QWidget *w : visibleWidgets(top)) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (!b)
                continue;
            QMenu *menu = nullptr;
            if (auto *tool = qobject_cast<QToolButton *>(b))
                menu = tool->menu();
            else if (auto *push = qobject_cast<QPushButton *>(b))
                menu = push->menu();
            if (menu) {
                // Named the same in every language and with every dataset.
                const QString name = QStringLiteral("menu %1").arg(++count);
                lookAtMenu(menu, detail.isEmpty() ? name : detail + QStringLiteral(", ") + name);
            }
        }
    }
}

void Context::lookAtSheet(const QString &detail, const std::function<void()> &open)
{
    // `open` has to return while the sheet is still up, since the look comes after it. The
    // clean-up runs even when no sheet came, so the next one starts from the main window.
    open();
    if (waitForDialog(QStringLiteral("the sheet ") + detail))
        look(detail);
    closeOthers();
}

QList<QWidget *> Context::windows() const
{
    return shownWindows();
}

// --- Running ------------------------------------------------------------------------------

QString Pass::name() const
{
    // A demo pass reads like "en 1280×800 dark"; another dataset's name is put in front. The text
    // labels the watchdog's message and the report's route times, not the finding keys.
    QString text = QStringLiteral("%1 %2\u00D7%3 %4").arg(language).arg(size.width()).arg(size.height()).arg(appearance);
    if (dataset != QLatin1String("demo"))
        text = dataset + QLatin1Char(' ') + text;
    return text;
}

namespace {

// The demo user, as the sign-in screen takes it.
const QString demoEmail = QStringLiteral("demo@roadbrindle.app");
const QString demoPassword = QStringLiteral("demo");

void resetSettings(const standin::Server &server, const Pass &pass)
{
    // Comes after the server has started, because its address is handed on here, and before the
    // app is built, so that the app begins with these settings.
    test::startAfresh(server.baseUrl(), pass.language);
    AppLook::shared().setAppearance(pass.appearance);
}

bool signIn(Context &ctx, Findings &findings)
{
    AppStore &store = ctx.store();
    auto *login = ctx.window()->findChild<LoginView *>();
    if (!login || !ctx.waitFor([&] { return login->isVisible(); })) {
        findings.addRaw(QStringLiteral("walk | sign-in | the sign-in screen did not show"));
        return false;
    }
    // Cleared first, since a signed-out route may have left text in the fields and typed keys
    // would be added to it.
    login->emailField()->clear();
    QTest::keyClicks(login->emailField(), demoEmail);
    login->passwordField()->clear();
    QTest::keyClicks(login->passwordField(), demoPassword);
    QTest::mouseClick(login->signInButton(), Qt::LeftButton);
    const QString today = DayFormat::isoString(QDate::currentDate());
    // A user alone is not enough: the signed-in routes start from today's day, so its arrival is
    // waited for too, up to 15 s.
    if (!ctx.waitFor([&] { return store.user() && store.day() && store.day()->date == today; }, 15000)) {
        findings.addRaw(QStringLiteral("walk | sign-in | the demo user's today did not open"));
        return false;
    }
    ctx.settle(200);
    return true;
}

// Says where a walk stands when one route runs far longer than any should (the longest take
// seconds): the route's name and the stack of every thread, on the test's own output. A walk
// that runs out of its time in CI then tells what it was waiting for.
class Watchdog {
public:
    // RB_WALK_STUCK_SECONDS replaces the 90 s limit. The thread starts in the initialiser list and
    // uses the other members at once, which works because m_thread is declared last and so is
    // built last.
    Watchdog()
        : m_limit(std::chrono::seconds(qEnvironmentVariableIsSet("RB_WALK_STUCK_SECONDS")
                                           ? qEnvironmentVariableIntValue("RB_WALK_STUCK_SECONDS")
                                           : 90))
        , m_thread([this] { watch(); })
    {
        // Lets the debugger that prints the stacks look at this process.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    }
    ~Watchdog()
    {
        {
            // The flag is set under the lock, so the watching thread cannot miss it between its
            // test and its wait. The join is required: destroying a std::thread that is still
            // joinable ends the program. It may last as long as a stack print under way.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void routeStarts(const QString &name)
    {
        // Called on the walking thread while watch() reads the same members on its own, hence the
        // lock. Clearing m_told gives each route one report of its own.
        std::lock_guard lock(m_mutex);
        m_route = name.toStdString();
        m_since = std::chrono::steady_clock::now();
        m_told = false;
    }
    void routeEnds()
    {
        std::lock_guard lock(m_mutex);
        // An empty name means that no route is running, and the time between routes does not
        // count.
        m_route.clear();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            // Wakes once a second, so with the limit at 90 s the report comes at about 90 to 91 s.
            // Waking early does no harm, as the conditions are tested again each time.
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (m_done || m_route.empty() || m_told || std::chrono::steady_clock::now() - m_since < m_limit)
                continue;
            m_told = true;
            // Copied because the lock is given up while the debugger runs. If it were held,
            // routeEnds() on the walking thread would block until the stacks were printed.
            const std::string route = m_route;
            lock.unlock();
            tell(route, m_limit);
            lock.lock();
        }
    }

    static void tell(const std::string &route, std::chrono::seconds limit)
    {
        std::fprintf(stderr, "walk: the route %s has run for over %lld s; the stacks follow\n", route.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        // The debugger writes to this process's own error output: a pipe read here would fill
        // while the reading thread is held still by the debugger.
        const std::string command = "gdb -p " + std::to_string(getpid())
                                  + " -batch -nx -ex 'thread apply all bt 40' </dev/null >&2 2>&1";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "walk: the stacks could not be read (gdb missing or refused)\n");
        std::fflush(stderr);
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_route;
    std::chrono::steady_clock::time_point m_since;
    bool m_told = false;
    bool m_done = false;
    // Has to stay the last member: its thread uses those above as soon as it is made.
    std::thread m_thread;
};

void runRoute(const Route &route, Context &ctx, Check &check, Findings &findings, const Pass &pass, Watchdog &watchdog)
{
    QElapsedTimer clock;
    clock.start();
    const Stop stop{route.area, route.name, {}};
    watchdog.routeStarts(pass.name() + QStringLiteral(" | ") + stop.name());
    // Set before the tour is opened, so that a tour that fails to load is filed under this route
    // and not under the one before.
    ctx.setStop(stop);
    if (route.when == Route::When::signedIn)
        ctx.openTour();
    check.routeStarts(stop);
    route.run(ctx);
    check.routeEnds(stop);
    // Windows are closed while the watchdog still counts, so a dialog that hangs on closing is
    // told too. The noted time likewise includes opening the tour and this clean-up.
    ctx.closeOthers();
    watchdog.routeEnds();
    findings.noteRoute(pass.name(), stop, clock.elapsed());
}

} // namespace

// One pass from a fresh start to logout. False means that the walk itself could not be done
// (server, window or sign-in), and a finding says which; findings of the check do not make it
// false.
bool run(const Pass &pass, Check &check, Findings &findings)
{
    addAllRoutes();
    QStandardPaths::setTestModeEnabled(true);
    Desktop::setHookForTesting([](const QUrl &, bool) {});
    // The day's "now" at a fixed hour: what the cards of today show does not follow the clock.
    TodayShowCard::setClockForTesting([] { return QDateTime(QDate::currentDate(), QTime(15, 0)); });

    // Declared before the server, whose log function refers to it, so it is destroyed after the
    // server. Atomic, so that the log may also be called from another thread.
    std::atomic<int> answers{0};
    standin::Server server(pass.dataset);
    server.setLog([&answers](const QString &line) {
        // One log line with an arrow stands for one answer; settle() compares this count with the
        // number of requests.
        if (line.contains(QLatin1String(" -> ")))
            ++answers;
    });
    if (!server.start()) {
        findings.addRaw(QStringLiteral("walk | %1 | the stand-in did not start").arg(pass.dataset));
        return false;
    }
    resetSettings(server, pass);

    bool ok = true;
    {
        // The inner scope destroys the app before server.stop(), so the program does not lose its
        // server while it is still running.
        RoadbrindleApp app;
        app.mainWindow()->resize(pass.size);
        app.show();
        if (!QTest::qWaitForWindowExposed(app.mainWindow())) {
            findings.addRaw(QStringLiteral("walk | start | the main window did not show"));
            return false;
        }
        Watchdog watchdog;
        Context ctx(server, app, pass.language, check, findings, answers);
        check.setContext(&ctx);
        ctx.settle(100);
        // Taken once, then gone through twice: sign-in happens a single time in between, so the
        // routes that need the sign-in screen must come first.
        const QList<Route> all = routes();
        for (const Route &route : all) {
            if (route.when == Route::When::signedOut)
                runRoute(route, ctx, check, findings, pass, watchdog);
        }
        ok = signIn(ctx, findings);
        // After a failed sign-in the signed-in routes are skipped, as each would only report that
        // it could not open anything; logout and clean-up still run.
        if (ok) {
            for (const Route &route : all) {
                if (route.when == Route::When::signedIn)
                    runRoute(route, ctx, check, findings, pass, watchdog);
            }
        }
        ctx.closeOthers();
        // Every model forgets this session before the next pass signs in again.
        app.store().logout();
        ctx.settle();
        // The check outlives the context, which ends with this scope, so its pointer is cleared
        // first.
        check.setContext(nullptr);
    }
    server.stop();
    TodayShowCard::setClockForTesting({});
    return ok;
}

// --- Findings -----------------------------------------------------------------------------

bool reportOnly()
{
    // Unset, empty and "0" mean no. Any other value means yes, "false" included; writeKnown()
    // reads its variable by the same rule.
    const QByteArray value = qgetenv("RB_WALK_REPORT_ONLY");
    return !value.isEmpty() && value != "0";
}

bool writeKnown()
{
    const QByteArray value = qgetenv("RB_WALK_WRITE_KNOWN");
    return !value.isEmpty() && value != "0";
}

namespace {

// Puts one check's findings into the known-findings file in place of its lines there, leaving
// the comments at its head and the other checks' lines as they are. After a walk over some
// areas only, the lines of the others cannot be told apart, so nothing is taken out then, only
// added. The checks run side by side (ctest runs them at once): one writes at a time.
void rewriteKnown(const QString &check, const QStringList &seen)
{
    const QString path = QStringLiteral(RB_WALK_KNOWN_FILE);
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock file older than a minute may be taken over, so a check that died while writing does
    // not block the others for good.
    lock.setStaleLockTime(60000);
    if (!lock.lock())
        return;
    QStringList head, others;
    QSet<QString> mine(seen.cbegin(), seen.cend());
    const QString prefix = check + QStringLiteral(" | ");
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bool inHead = true;
        for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            // The head is the run of comments and blank lines before the first finding, kept as
            // written. Comments and blank lines further down are not carried over.
            if (inHead && (line.isEmpty() || line.startsWith(QLatin1Char('#')))) {
                head << raw;
                continue;
            }
            inHead = false;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (!line.startsWith(prefix))
                others << line;
            else if (!pickedAreas().isEmpty())
                mine.insert(line);
        }
        file.close();
    }
    // Splitting a file that ends in a newline leaves an empty last entry. With only "# a" in the
    // file, the head would be "# a" and an empty line, and each rewrite would add one more blank
    // line.
    while (!head.isEmpty() && head.last().trimmed().isEmpty())
        head.removeLast();
    QStringList lines = others + QStringList(mine.cbegin(), mine.cend());
    // Sorted, so the result does not depend on the order of the set or on which check wrote last.
    lines.sort();
    lines.removeDuplicates();
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a check reading at
    // the same moment does not get half a file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write((head + lines).join(QLatin1Char('\n')).toUtf8() + '\n');
    out.commit();
}

} // namespace

QStringList knownFindings(const QString &check)
{
    QStringList known;
    QFile file(QStringLiteral(RB_WALK_KNOWN_FILE));
    // Without a readable file nothing is known, and whatever the walk finds counts as new.
    if (!file.open(QIODevice::ReadOnly))
        return known;
    // The separator belongs to the prefix: otherwise a check named "key" would also take the lines
    // of one named "keys". It stays on the returned lines, which can then be compared directly
    // with the keys in m_findings.
    const QString prefix = check + QStringLiteral(" | ");
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(prefix))
            known << line;
    }
    return known;
}

Findings::Findings(const QString &check) : m_check(check)
{
}

void Findings::add(const Stop &stop, const QString &key, const QString &detail)
{
    // The same widget is met on many stops (the tab bars on every screen): one line for it, with
    // where it was met in the report.
    addRaw(key, QStringLiteral("at ") + stop.name() + (detail.isEmpty() ? QString() : QStringLiteral(" | ") + detail));
}

void Findings::addRaw(const QString &key, const QString &detail)
{
    // One line each in the known-findings file.
    QString line = m_check + QStringLiteral(" | ") + key;
    // The known-findings file is read line by line, so a line break inside a key would split it in
    // two and it would not match again.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Taken only after the line is built, as the text needs no protection. The public methods that
    // read or change the findings each take this lock themselves.
    QMutexLocker lock(&m_mutex);
    auto it = m_findings.find(line);
    if (it == m_findings.end()) {
        m_findings.insert(line, detail);
        return;
    }
    // The same finding met again (in another language or size): what differs is kept too.
    if (!detail.isEmpty() && !it->contains(detail) && it->count(QLatin1Char('\n')) < 7)
        *it += QLatin1Char('\n') + detail;
}

bool Findings::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_findings.isEmpty();
}

QStringList Findings::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_findings.keys();
}

void Findings::noteRoute(const QString &pass, const Stop &stop, qint64 ms)
{
    QMutexLocker lock(&m_mutex);
    m_routes << QStringLiteral("%1 | %2: %3 ms").arg(pass, stop.name()).arg(ms);
}

QString Findings::reportPath() const
{
    // RB_TEST_OUTPUT sets the root, else the system's temporary directory is used. The file is
    // named after the check, so checks running side by side do not overwrite one another's report.
    // The directory is made here if needed.
    QString root = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (root.isEmpty())
        root = QDir::tempPath() + QStringLiteral("/rb-test-output");
    const QString dir = root + QStringLiteral("/walk");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + m_check + QStringLiteral(".txt");
}

QStringList Findings::verdict() const
{
    // Held to the end, so the counts, the sections and the rewrite below see the same findings.
    // Code inside must use m_findings directly: keys() and isEmpty() would ask for this lock
    // again.
    QMutexLocker lock(&m_mutex);
    const QStringList knownList = knownFindings(m_check);
    // With 7 known lines, 5 findings and 4 in both, the report says 1 new, 4 known and 3 no longer
    // seen. Only the new one is returned.
    const QSet<QString> known(knownList.cbegin(), knownList.cend());
    QStringList fresh, seenKnown;
    for (auto it = m_findings.cbegin(); it != m_findings.cend(); ++it)
        (known.contains(it.key()) ? seenKnown : fresh) << it.key();
    // Whether a known finding is gone can only be told after a walk over every area.
    QStringList gone;
    if (pickedAreas().isEmpty()) {
        for (const QString &line : knownList) {
            if (!m_findings.contains(line))
                gone << line;
        }
    }

    QStringList report;
    report << QStringLiteral("# %1: %2 new, %3 known, %4 known but no longer seen")
                  .arg(m_check)
                  .arg(fresh.size())
                  .arg(seenKnown.size())
                  .arg(gone.size());
    report << QStringLiteral("# Each line below \"new\" can go into tests/main/walk-known.txt as it stands;"
                             " RB_WALK_WRITE_KNOWN=1 writes them all there.");
    const auto section = [&](const QString &title, const QStringList &lines) {
        report << QString() << QStringLiteral("## ") + title;
        for (const QString &line : lines) {
            report << line;
            // Lines no longer seen are not in m_findings, so value() gives an empty text and they
            // stand without a detail.
            const QString detail = m_findings.value(line);
            if (!detail.isEmpty())
                report << QStringLiteral("    ") + QString(detail).replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        }
    };
    section(QStringLiteral("new"), fresh);
    section(QStringLiteral("known"), seenKnown);
    section(QStringLiteral("known, no longer seen (take them out of the file)"), gone);
    report << QString() << QStringLiteral("## routes walked") << m_routes;
    QFile file(reportPath());
    // Written anew each time. If the file cannot be opened, the verdict is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(report.join(QLatin1Char('\n')).toUtf8() + '\n');
    // RB_WALK_WRITE_KNOWN: what was seen becomes what is known, and nothing is new.
    if (writeKnown()) {
        // Comes after the report, which thus still shows what was new before the rewrite. The
        // empty list returned next lets the caller pass.
        rewriteKnown(m_check, m_findings.keys());
        return {};
    }
    return fresh;
}

} // namespace walk
