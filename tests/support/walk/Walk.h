#pragma once

#include "core/TourSection.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <atomic>
#include <functional>
#include <memory>

class AppStore;
class MainWindow;
class NavItem;
class QAbstractButton;
class QDialog;
class QMenu;
class RoadbrindleApp;

namespace standin {
class Server;
}

// One walk over every screen, sheet and card of the program, against the stand-in's demo data,
// with a check looking at each. Each area hands in its routes (see README.md in this folder);
// the checks are the tests in tests/main that run them (tst_walk_*).
namespace walk {

class Findings;

// Where a check looks: the route's area and name, and what of the route shows (a day, a tab…).
struct Stop {
    QString area;
    QString route;
    QString detail;
    // "crew/member detail", "days/day › +3".
    QString name() const;
};

// What a check does at every stop: it looks at a window (and everything in it), or at a menu
// that the route opened.
class Context;

class Check {
public:
    virtual ~Check() = default;
    // The walk that runs the check, while it runs: for a check that acts on what it sees.
    Context *context() const { return m_context; }
    void setContext(Context *context) { m_context = context; }
    virtual void visit(QWidget *root, const Stop &stop) = 0;
    virtual void visitMenu(QMenu *menu, const Stop &stop);
    // Whether every look also opens the menus behind its buttons and the rows' context menus
    // (for visitMenu): a check of what menus show asks for them; the others are spared the time.
    virtual bool wantsRowMenus() const { return false; }
    // Around every route: the check can measure it.
    virtual void routeStarts(const Stop &stop);
    virtual void routeEnds(const Stop &stop);

private:
    Context *m_context = nullptr;
};

// What a route works with: the stand-in, the signed-in program with its main window, and the
// language. A route opens its screens one after another and calls look() at each.
class Context {
public:
    // `answers` counts the requests the stand-in has answered (settle() waits for it to rest).
    Context(standin::Server &server, RoadbrindleApp &app, const QString &language, Check &check, Findings &findings,
            const std::atomic<int> &answers);

    standin::Server &server() const { return m_server; }
    RoadbrindleApp &app() const { return m_app; }
    AppStore &store() const;
    MainWindow *window() const;
    QString language() const { return m_language; }
    bool german() const { return m_language == QLatin1String("de"); }

    // Every window on screen (the main window, the sheets and dialogs over it, the other
    // windows of the program) is handed to the check as what the route shows now.
    void look(const QString &detail = {});
    // One window or panel only.
    void lookAt(QWidget *root, const QString &detail = {});
    // A menu, as the user opens it: it fills itself, shows its actions and closes again.
    // Its submenus follow.
    void lookAtMenu(QMenu *menu, const QString &detail = {});

    // Waits until the stand-in has answered every request the screens made and their answers
    // are on screen (at least `atLeastMs`, at most a few seconds).
    void settle(int atLeastMs = 0);
    // Processes events until `condition` holds; false after `timeoutMs`.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // The route could not open what it meant to: every check reports it, so that a route that
    // no longer reaches its screen does not go quiet.
    void unreachable(const QString &what);

    // --- Getting around as a user does ----------------------------------------------------
    // The open tour (the demo's running tour unless a route picks another).
    void openTour(const QString &tourID = QStringLiteral("winter-run"));
    // A section of the open tour; waits for its screens.
    void openSection(TourSection section);
    // A navigation item of the open tour, as its tab would; waits for its screens.
    void go(NavItem item);
    // The visible button whose shown text is this English text as the program shows it in the
    // walk's language (its mnemonic left out), inside `within` (else any window); null when none.
    QAbstractButton *button(const QString &english, QWidget *within = nullptr) const;
    // Clicks that button with the mouse and settles; false (and unreachable) when there is none.
    bool click(const QString &english, QWidget *within = nullptr);
    // The dialog in front (a sheet, a question), if one shows.
    QDialog *frontDialog() const;
    // Waits for a dialog in front; null (and unreachable) when none came.
    QDialog *waitForDialog(const QString &what, int timeoutMs = 5000);
    // Closes every dialog, popup and secondary window, as Escape would.
    void closeOthers();
    // Every menu behind a button on screen (the "More" and "New" buttons and their like).
    void lookAtButtonMenus(const QString &detail = {});
    // The context menus of the rows on screen (two rows of each kind), as a right click opens them.
    void lookAtRowMenus(const QString &detail);
    // Opens a sheet or dialog (by `open`), waits for it, looks at it and closes it again.
    void lookAtSheet(const QString &detail, const std::function<void()> &open);
    // The first widget of a kind on screen in any window; null (and unreachable) when none.
    template <class T>
    T *find(const QString &what)
    {
        for (QWidget *top : windows()) {
            for (T *widget : top->findChildren<T *>()) {
                if (widget->isVisible())
                    return widget;
            }
        }
        unreachable(what);
        return nullptr;
    }

    // The stop of the running route (set by the runner).
    void setStop(const Stop &stop) { m_stop = stop; }
    const Stop &stop() const { return m_stop; }
    Stop stopAt(const QString &detail) const;

private:
    QList<QWidget *> windows() const;

    class LayoutWatch;
    standin::Server &m_server;
    RoadbrindleApp &m_app;
    QString m_language;
    Check &m_check;
    Findings &m_findings;
    const std::atomic<int> &m_answers;
    std::shared_ptr<LayoutWatch> m_layouts;
    Stop m_stop;
};

// A route: it belongs to an area and opens one screen state, sheet or card (or a few of one
// kind), looking at each.
struct Route {
    enum class When { signedOut, signedIn };
    QString area;
    QString name;
    std::function<void(Context &)> run;
    When when = When::signedIn;
};

// Hands in a route. Areas do so in their add<Area>Routes() (see README.md).
void add(const QString &area, const QString &name, std::function<void(Context &)> run);
void addSignedOut(const QString &area, const QString &name, std::function<void(Context &)> run);

// Every area's routes, handed in once.
void addAllRoutes();
// The routes to walk: all, or those of the areas in RB_WALK_AREA ("merch" or "merch,money").
QList<Route> routes();
// Every area that has routes.
QStringList areas();

// One area's routes each (README.md: one file per area).
void addAppRoutes();
void addDaysRoutes();
void addCrewRoutes();
void addTravelRoutes();
void addCommsRoutes();
void addGuestsRoutes();
void addAdvanceRoutes();
void addMerchRoutes();
void addMoneyRoutes();
void addFilesRoutes();
void addPlanRoutes();
void addAccountRoutes();
void addCompanyRoutes();
void addAdminRoutes();

// --- Running ------------------------------------------------------------------------------

// One walk: which data, language, window size and colour mode.
struct Pass {
    QString dataset = QStringLiteral("demo");
    QString language = QStringLiteral("en");
    QSize size{1200, 780};
    QString appearance = QStringLiteral("light");
    // A short name for findings: "de 1200×780 dark".
    QString name() const;
};

// Walks every route of routes() once with one check: signs out, sets the language and the
// colour mode, signs in as the demo user through the sign-in screen, and runs the routes in
// order, closing whatever each left open. Returns false when the program could not be started
// or signed in (the reason is a finding).
bool run(const Pass &pass, Check &check, Findings &findings);

// The findings of one check, and the verdict over them.
class Findings {
public:
    // `check` names the check in the known-findings file: "german", "plain-text", "layout",
    // "accessibility", "nested-markup".
    explicit Findings(const QString &check);

    // One finding: `key` says what and where in words that stay the same from run to run
    // (no pixel counts, no dates, no stop: a widget met on many screens is one finding);
    // the stop and `detail` (the numbers and texts) go into the report.
    void add(const Stop &stop, const QString &key, const QString &detail = {});
    void addRaw(const QString &key, const QString &detail = {});
    // How long a route took, for the report (the runner notes every route).
    void noteRoute(const QString &pass, const Stop &stop, qint64 ms);
    bool isEmpty() const;
    QStringList keys() const;

    // Writes the report ($RB_TEST_OUTPUT/walk/<check>.txt) and returns the findings that the
    // known-findings file (tests/main/walk-known.txt) does not list: the test fails on them
    // unless RB_WALK_REPORT_ONLY is set (with RB_WALK_WRITE_KNOWN they are written into the
    // file instead, and none is returned). Known findings no longer seen (after a walk over every
    // area) are listed in the report, so that the file can be emptied as the faults are mended.
    QStringList verdict() const;
    // The report's path.
    QString reportPath() const;

private:
    QString m_check;
    mutable QMutex m_mutex;            // the lookup's miss hook may add from other threads
    QMap<QString, QString> m_findings; // key → detail
    QStringList m_routes;              // "pass | route: ms"
};

// RB_WALK_REPORT_ONLY=1: the checks write their reports and pass.
bool reportOnly();
// RB_WALK_WRITE_KNOWN=1: each check puts what it found into the known-findings file in place of
// its lines there (after a walk over some areas only, it adds and takes nothing out), and
// passes.
bool writeKnown();
// The lines of tests/main/walk-known.txt for one check (comments and blank lines left out).
QStringList knownFindings(const QString &check);

} // namespace walk
