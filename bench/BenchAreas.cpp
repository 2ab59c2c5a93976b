#include "BenchAreas.h"

#include "BenchClient.h"
#include "Settled.h"

#include "account/AccountTexts.h"
#include "account/views/AccountScreens.h"
#include "admin/AdminTexts.h"
#include "admin/views/AdminScreens.h"
#include "advance/AdvanceTexts.h"
#include "advance/views/AdvanceScreens.h"
#include "app/AppTexts.h"
#include "app/views/AppWindow.h"
#include "app/NavItem.h"
#include "app/RoadbrindleApp.h"
#include "app/SectionCommands.h"
#include "app/Shortcuts.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "crew/CrewTexts.h"
#include "crew/views/CrewScreens.h"
#include "days/DayEditTexts.h"
#include "days/DaysScreens.h"
#include "design/DesignTexts.h"
#include "design/RBFitLabel.h"
#include "files/FilesTexts.h"
#include "files/views/FilesScreens.h"
#include "guests/GuestsTexts.h"
#include "guests/views/GuestsScreens.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchScreens.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanBookTexts.h"
#include "plan/PlanBusTexts.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelScreens.h"

#include <QtCore/QEventLoop>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <unistd.h>

namespace {

struct Area {
    QString name;
    // Opens the area as a user does.
    std::function<void(RoadbrindleApp &)> open;
    // The window the area shows in (the main window but for the console).
    std::function<QWidget *(RoadbrindleApp &)> window;
};

QWidget *mainWindowOf(RoadbrindleApp &app)
{
    return app.mainWindow();
}

// The Go menu's command of a tab, by its key while it has one (Ctrl+1 … Ctrl+9).
std::function<void(RoadbrindleApp &)> tab(NavTab which)
{
    return [which](RoadbrindleApp &app) {
        QAction *action = app.mainWindow()->sectionCommands()->tabAction(which);
        // A key reaches the menu's commands only in the active window, and a display without a
        // window manager makes none active by itself.
        QApplication::setActiveWindow(app.mainWindow());
        if (!action->shortcut().isEmpty())
            QTest::keySequence(app.mainWindow(), action->shortcut());
        else
            action->trigger();
    };
}

// An item of a tab's bar, as its button does.
std::function<void(RoadbrindleApp &)> item(NavItem which)
{
    return [which](RoadbrindleApp &app) { which.go(app.store()); };
}

const QList<Area> &areas()
{
    static const QList<Area> all{
        {QStringLiteral("crew"), tab(NavTab::crew), mainWindowOf},
        {QStringLiteral("travel"), tab(NavTab::travel), mainWindowOf},
        {QStringLiteral("comms"), item(NavItem::messages), mainWindowOf},
        {QStringLiteral("guests"), tab(NavTab::guests), mainWindowOf},
        {QStringLiteral("advance"), item(NavItem::advancing), mainWindowOf},
        {QStringLiteral("merch"), tab(NavTab::merch), mainWindowOf},
        {QStringLiteral("money"), tab(NavTab::money), mainWindowOf},
        {QStringLiteral("files"), tab(NavTab::files), mainWindowOf},
        {QStringLiteral("plan-routing"), tab(NavTab::routing), mainWindowOf},
        {QStringLiteral("plan-settings"), tab(NavTab::tour), mainWindowOf},
        {QStringLiteral("company"),
         [](RoadbrindleApp &app) { app.mainWindow()->sectionCommands()->companyAction()->trigger(); }, mainWindowOf},
        {QStringLiteral("console"),
         [](RoadbrindleApp &app) {
             QApplication::setActiveWindow(app.mainWindow());
             QTest::keySequence(app.mainWindow(), Shortcuts::platform());
         },
         [](RoadbrindleApp &app) -> QWidget * { return app.platformWindow(); }},
    };
    return all;
}

// Does `act` and waits until a window that `matches` accepts has painted and settled; the
// monotonic time of its last paint, or 0 when nothing was painted within 10 s. The watch is set
// before `act`, so that a dialog that `act` runs in a loop of its own is seen too (`whenSettled`
// can close it).
qint64 settledAfter(const std::function<void()> &act, std::function<bool(QWidget *)> matches,
                    std::function<void()> whenSettled = nullptr)
{
    QEventLoop loop;
    qint64 at = 0;
    bool done = false;
    BenchClient::afterPaint(std::move(matches), [&](qint64 time) {
        at = time;
        done = true;
        if (whenSettled)
            whenSettled();
        loop.quit();
    });
    if (act)
        act();
    if (!done) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return at;
}

qint64 settled(std::function<bool(QWidget *)> matches)
{
    return settledAfter(nullptr, std::move(matches));
}

std::function<bool(QWidget *)> inWindow(std::function<QWidget *()> window)
{
    return [window](QWidget *w) {
        QWidget *target = window();
        return target && w->window() == target;
    };
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Back to the day sheet, settled.
void home(RoadbrindleApp &app)
{
    if (AppWindow *platform = app.platformWindow(); platform && platform->isVisible())
        platform->close();
    settledAfter([&app] { tab(NavTab::day)(app); }, inWindow([&app] { return app.mainWindow(); }));
    pause(50);
}

// Where an area shows its content: the main window's list and detail columns, or the whole
// console window.
QList<QWidget *> contentOf(RoadbrindleApp &app, QWidget *window)
{
    if (window != app.mainWindow())
        return {window};
    RootView *root = app.mainWindow()->rootView();
    return {root->listPane(), root->detailColumn()};
}

// The texts an area shows: its visible labels and the visible rows of its lists and tables.
QStringList shownTexts(const QList<QWidget *> &content)
{
    QStringList out;
    for (QWidget *part : content) {
        if (!part || !part->isVisible())
            continue;
        for (QLabel *label : part->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty())
                out << label->text();
        }
        for (RBFitLabel *label : part->findChildren<RBFitLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty())
                out << label->text();
        }
        for (QAbstractItemView *view : part->findChildren<QAbstractItemView *>()) {
            if (!view->isVisible() || !view->model())
                continue;
            const int rows = view->model()->rowCount();
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                if (view->visualRect(index).intersects(view->viewport()->rect()))
                    out << index.data().toString();
            }
        }
    }
    return out;
}

template <class T>
T *firstVisible(const QList<QWidget *> &content, std::function<bool(T *)> accept)
{
    for (QWidget *part : content) {
        if (!part)
            continue;
        for (T *w : part->findChildren<T *>()) {
            if (w->isVisible() && w->isEnabled() && accept(w))
                return w;
        }
    }
    return nullptr;
}

void print(const char *what, const QString &area, double value)
{
    std::printf("%s:%s %.3f\n", what, qPrintable(area), value);
    std::fflush(stdout);
}

} // namespace

namespace BenchAreas {

QStringList names()
{
    QStringList out;
    for (const Area &area : areas())
        out << area.name;
    return out;
}

void provideEverything()
{
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideAccountTexts();
    providePlanTexts();
    providePlanImportTexts();
    providePlanImportScreens();
    providePlanBusTexts();
    providePlanBusScreens();
    providePlanBookTexts();
    providePlanBookScreens();
    provideDaysScreens();
    provideFilesTexts();
    provideFilesScreens();
    provideMerchTexts();
    provideMerchScreens();
    provideCrewTexts();
    provideCrewScreens();
    provideGuestsTexts();
    provideGuestsScreens();
    provideAdvanceTexts();
    provideAdvanceScreens();
    provideCommsTexts();
    provideCommsScreens();
    provideMoneyTexts();
    provideMoneyScreens();
    provideTravelTexts();
    provideTravelScreens();
    provideAccountScreens();
    providePlanScreens();
    provideCompanyTexts();
    provideCompanyScreens();
    provideAdminTexts();
    provideAdminScreens();
}

void visitAll(RoadbrindleApp &app, std::function<void()> done)
{
    for (const Area &area : areas()) {
        settledAfter([&] { area.open(app); }, inWindow([&app, &area] { return area.window(app); }));
        // The answers of an area that is reached come after its first paint: let them land.
        pause(qEnvironmentVariableIntValue("RB_BENCH_VISIT_MS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_VISIT_MS") : 1500);
        home(app);
    }
    done();
}

void measure(RoadbrindleApp &app, int trials)
{
    QWidget baseline;
    baseline.resize(app.mainWindow()->size());
    BenchClient::LabelPage labels(baseline);
    baseline.show();
    settled([&baseline](QWidget *w) { return w->window() == &baseline; });

    // RB_BENCH_AREAS=crew,money measures only those (for a profile of one area).
    const QStringList only = qEnvironmentVariable("RB_BENCH_AREAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int trial = 0; trial < trials; ++trial) {
        for (const Area &area : areas()) {
            if (!only.isEmpty() && !only.contains(area.name))
                continue;
            home(app);
            const auto window = [&app, &area] { return area.window(app); };
            const qint64 start = monotonicNs();
            const qint64 shown = settledAfter([&] { area.open(app); }, inWindow(window));
            if (!shown || !window()) {
                std::fprintf(stderr, "%s: nothing painted\n", qPrintable(area.name));
                continue;
            }
            print("open", area.name, (shown - start) / 1e6);
            const QList<QWidget *> content = contentOf(app, window());
            const QStringList texts = shownTexts(content);
            print("rows", area.name, texts.size());
            const qint64 built = monotonicNs();
            const qint64 labelsShown = settledAfter([&] { labels.replace(texts); },
                                                    [&baseline](QWidget *w) { return w->window() == &baseline; });
            if (labelsShown)
                print("labels", area.name, (labelsShown - built) / 1e6);

            // One keystroke in the area's search field, the user's first letter.
            if (auto *search = firstVisible<QLineEdit>(content, [](QLineEdit *field) {
                    return field->placeholderText().startsWith(QLatin1String("Search"));
                })) {
                QTest::mouseClick(search, Qt::LeftButton);
                settled(inWindow(window));
                const qint64 typed = monotonicNs();
                const qint64 refiltered = settledAfter([&] { QTest::keyClick(search, Qt::Key_E); }, inWindow(window));
                if (refiltered)
                    print("search", area.name, (refiltered - typed) / 1e6);
                search->clear();
                settled(inWindow(window));
            }

            // The area's first "Add …" command, whose editor sheet opens in a dialog.
            if (trial == 0 || qEnvironmentVariableIsSet("RB_BENCH_EDITORS")) {
                if (auto *add = firstVisible<QPushButton>(content, [](QPushButton *button) {
                        return button->text().startsWith(QLatin1String("Add")) && !button->menu();
                    })) {
                    const qint64 clicked = monotonicNs();
                    const auto closeSheet = [] {
                        QTimer::singleShot(0, [] {
                            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                                dialog->reject();
                        });
                    };
                    const qint64 sheet = settledAfter([&] { QTest::mouseClick(add, Qt::LeftButton); },
                                                      [](QWidget *w) { return qobject_cast<QDialog *>(w->window()) != nullptr; },
                                                      closeSheet);
                    if (sheet)
                        print("editor", area.name, (sheet - clicked) / 1e6);
                    pause(100);
                }
            }
        }
    }
    std::fflush(stdout);
    _exit(0);
}

} // namespace BenchAreas
