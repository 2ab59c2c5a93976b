#include "BenchAreas.h"

#include "BenchClient.h"
#include "Resident.h"
#include "Settled.h"

#include "advance/AdvanceModel.h"
#include "app/views/AppWindow.h"
#include "app/NavItem.h"
#include "app/RoadbrindleApp.h"
#include "app/SectionCommands.h"
#include "app/Shortcuts.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "design/SidebarLabel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/CommsNotifier.h"
#include "BenchData.h"
#include "core/AppStore.h"
#include "core/HeapTrim.h"
#include "core/Settings.h"
#ifndef RB_BENCH_NO_STANDIN
#include "standin/StandinServer.h"
#endif
#include "design/RBFitLabel.h"
#include "files/FilesModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpSocket>
#include <QtGui/QAction>
#include "BenchInput.h"
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <QCoroTask>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

// Qt's table of hooks for tools that follow objects (its private qhooks_p.h, not installed):
// slot 3 is called with every new QObject, slot 4 with every one deleted; slot 1 is the size.
extern quintptr Q_CORE_EXPORT qtHookData[];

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
            BenchInput::keySequence(app.mainWindow(), action->shortcut());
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
             BenchInput::keySequence(app.mainWindow(), Shortcuts::platform());
         },
         [](RoadbrindleApp &app) -> QWidget * { return app.platformWindow(); }},
    };
    return all;
}

// A wait between two steps of a measure. The step after it starts from the main loop, as a
// user's next action comes: not inside the handler (a paint, a timer) that ended the wait, and
// never inside an event loop of the benchmark's own, in which the screens the program retires
// with deleteLater() would not be deleted until the measure ends (every later screen was
// measured with all earlier ones alive, and no screen's deletion was counted).
struct Wait {
    struct State {
        qint64 value = 0;
        bool done = false;
        std::coroutine_handle<> handle;

        void finish(qint64 v)
        {
            if (done)
                return;
            done = true;
            value = v;
            if (handle)
                resume();
        }
        void resume()
        {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [h = handle] { h.resume(); }, Qt::QueuedConnection);
        }
    };
    std::shared_ptr<State> state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        state->handle = handle;
        if (state->done)
            state->resume();
    }
    qint64 await_resume() const { return state->value; }
};

using Done = std::function<void(qint64)>;

// Starts what `begin` starts, handing it the end of the wait (the first call ends it, with its
// value).
Wait waitFor(const std::function<void(Done)> &begin)
{
    auto state = std::make_shared<Wait::State>();
    begin([state](qint64 value) { state->finish(value); });
    return Wait{state};
}

Wait pause(int ms)
{
    return waitFor([ms](Done done) { QTimer::singleShot(ms, QCoreApplication::instance(), [done] { done(0); }); });
}

// Does `act` and waits until a window that `matches` accepts has painted and settled, and what
// the program retired meanwhile has been deleted; the monotonic time of the later of its last
// paint and that deletion, or 0 when nothing was painted within `withinMs`. The watch is set before
// `act`, so that a dialog that `act` runs in a loop of its own is seen too (`whenSettled` can
// close it).
QCoro::Task<qint64> settledAfter(std::function<void()> act, std::function<bool(QWidget *)> matches,
                                 std::function<void()> whenSettled = nullptr, int withinMs = 10000)
{
    // Retired after `act`, this is deleted after what `act` retired.
    auto retired = std::make_shared<QPointer<QObject>>();
    auto deleted = std::make_shared<qint64>(0);
    const qint64 at = co_await waitFor([&](Done done) {
        BenchClient::afterPaint(
            std::move(matches),
            [done, deleted, whenSettled](qint64 time) {
                if (whenSettled)
                    whenSettled();
                done(std::max(time, *deleted));
            },
            nullptr, [retired] { return retired->isNull(); });
        if (act)
            act();
        auto *marker = new QObject;
        QObject::connect(marker, &QObject::destroyed, [deleted] {
            *deleted = monotonicNs();
            BenchClient::wakePaint();
        });
        *retired = marker;
        marker->deleteLater();
        QTimer::singleShot(withinMs, QCoreApplication::instance(), [done] { done(0); });
    });
    BenchClient::disarmPaint();
    co_return at;
}

QCoro::Task<qint64> settled(std::function<bool(QWidget *)> matches, int withinMs = 10000)
{
    co_return co_await settledAfter(nullptr, std::move(matches), nullptr, withinMs);
}

std::function<bool(QWidget *)> inWindow(std::function<QWidget *()> window)
{
    return [window](QWidget *w) {
        QWidget *target = window();
        return target && w->window() == target;
    };
}

// Back to the day sheet, settled.
QCoro::Task<> home(RoadbrindleApp &app)
{
    if (AppWindow *platform = app.platformWindow(); platform && platform->isVisible())
        platform->close();
    co_await settledAfter([&app] { tab(NavTab::day)(app); }, inWindow([&app] { return app.mainWindow(); }));
    co_await pause(50);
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
            if (view->isVisible())
                out << BenchAreas::rowsInView(*view);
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

// A text as it reads on screen: a single "&" marks a mnemonic, "&&" is an ampersand.
QString plain(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The first visible, enabled button whose text (or, for a button of a symbol alone, whose name
// for readers) starts with `prefix`.
QAbstractButton *buttonNamed(const QList<QWidget *> &content, const QString &prefix)
{
    return firstVisible<QAbstractButton>(content, [&prefix](QAbstractButton *button) {
        return plain(button->text()).startsWith(prefix) || button->accessibleName().startsWith(prefix);
    });
}

std::function<void()> clickOn(QAbstractButton *button)
{
    if (!button)
        return nullptr;
    return [button = QPointer<QAbstractButton>(button)] {
        if (button)
            BenchInput::mouseClick(button, Qt::LeftButton);
    };
}

// Opens the menu of `button` as a click does, notes its first entry whose text starts with
// `entry` (the first entry when empty) and closes the menu again. The user's next click, on the
// entry, is the action's trigger; null when the menu has no such entry.
QAction *menuEntry(QAbstractButton *button, const QString &entry)
{
    QPointer<QAction> found;
    QObject guard; // the look into the menu runs only while this call waits for it
    QTimer::singleShot(0, &guard, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled() && action->isVisible()
                && (entry.isEmpty() || plain(action->text()).startsWith(entry))) {
                found = action;
                break;
            }
        }
        menu->hide();
    });
    BenchInput::mouseClick(button, Qt::LeftButton);
    return found;
}

// A button's own click, or the entry of its menu when it has one.
std::function<void()> commandOf(QAbstractButton *button, const QString &entry)
{
    if (!button)
        return nullptr;
    const bool hasMenu = qobject_cast<QToolButton *>(button) ? static_cast<QToolButton *>(button)->menu() != nullptr
                                                              : qobject_cast<QPushButton *>(button)
                                                                    && static_cast<QPushButton *>(button)->menu() != nullptr;
    if (!hasMenu)
        return clickOn(button);
    QAction *action = menuEntry(button, entry);
    if (!action)
        return nullptr;
    return [action = QPointer<QAction>(action)] {
        if (action)
            action->trigger();
    };
}

// The list of a sidebar in `root` that has a row titled `title`, and that row.
std::pair<QListWidget *, QListWidgetItem *> sidebarRow(QWidget *root, const QString &title)
{
    for (QListWidget *list : root->findChildren<QListWidget *>()) {
        if (!list->isVisible())
            continue;
        for (int i = 0; i < list->count(); ++i) {
            auto *label = qobject_cast<SidebarLabel *>(list->itemWidget(list->item(i)));
            if (label && label->title() == title)
                return {list, list->item(i)};
        }
    }
    return {nullptr, nullptr};
}

// The title of the chosen row of the sidebar that has a row titled `title`.
QString chosenSidebarRow(QWidget *root, const QString &title)
{
    QListWidget *list = sidebarRow(root, title).first;
    auto *label = list && list->currentItem() ? qobject_cast<SidebarLabel *>(list->itemWidget(list->currentItem())) : nullptr;
    return label ? label->title() : QString();
}

void clickRow(QListWidget *list, QListWidgetItem *item)
{
    list->scrollToItem(item);
    BenchInput::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A click on the sidebar's row titled `title`, waiting for the window to settle and the
// answers of the section to land; false when there is no such row.
QCoro::Task<bool> chooseSidebarRow(QPointer<QWidget> root, QString title)
{
    if (!root)
        co_return false;
    const auto row = sidebarRow(root, title);
    QListWidget *list = row.first;
    QListWidgetItem *item = row.second;
    if (!list)
        co_return false;
    QWidget *window = root->window();
    const qint64 clicked = monotonicNs();
    co_await settledAfter([list, item] { clickRow(list, item); }, [window](QWidget *w) { return w->window() == window; });
    // A click on a list row scrolls the list to that row a double-click interval (and 100 ms)
    // later, once it is sure no second click follows; that scroll and its paints belong to the
    // click, not to the next measure, so they are let pass too.
    const qint64 scrolled = clicked + (QApplication::doubleClickInterval() + 100 + 100) * qint64(1000000);
    co_await pause(std::max(300, int((scrolled - monotonicNs()) / 1000000)));
    co_return true;
}

// What puts a screen back as it was before a measure reached into it.
using Back = std::function<QCoro::Task<>()>;

QCoro::Task<> chooseAgain(QPointer<QWidget> root, QString before)
{
    if (root && !before.isEmpty())
        co_await chooseSidebarRow(root, before);
}

// Chooses the section titled `section` in the sidebar of `root`'s window; what chooses the
// section shown before again, or null when there is no such section.
QCoro::Task<Back> visitSection(QWidget *root, QString section)
{
    const QString before = chosenSidebarRow(root, section);
    if (!co_await chooseSidebarRow(root, section))
        co_return Back();
    co_return Back([root = QPointer<QWidget>(root), before] { return chooseAgain(root, before); });
}

// What was shown before, chosen again at once.
template <class Model>
Back selectAgain(Model &model, std::optional<QString> before)
{
    return [&model, before]() -> QCoro::Task<> {
        model.setSelection(before);
        co_return;
    };
}

// The first row of the first visible list in `pane` that can be chosen.
std::pair<QListWidget *, QListWidgetItem *> firstRow(QWidget *pane)
{
    for (QListWidget *list : pane->findChildren<QListWidget *>()) {
        if (!list->isVisible())
            continue;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (!item->isHidden() && (item->flags() & Qt::ItemIsSelectable) && (item->flags() & Qt::ItemIsEnabled))
                return {list, item};
        }
    }
    return {nullptr, nullptr};
}

// How a user reaches an area's first editor: what `reach` does before the last click (choosing
// a section or a row), that click (null when the area offers none), and what puts the area back
// as it was for the next round.
struct Reached {
    std::function<void()> click;
    Back restore;
};

struct EditorPath {
    QString area;
    QString command; // as the row names it
    // The editor opens as a sheet of its own; else in the detail column.
    bool sheet;
    std::function<QCoro::Task<Reached>(RoadbrindleApp &, const QList<QWidget *> &)> reach;
};

// The first "Add …" button (without a menu) on the area's screen.
Reached firstAddOf(const QList<QWidget *> &content)
{
    return {clickOn(firstVisible<QPushButton>(content,
                                              [](QPushButton *button) {
                                                  return plain(button->text()).startsWith(QLatin1String("Add")) && !button->menu();
                                              })),
            nullptr};
}

QCoro::Task<Reached> firstAdd(RoadbrindleApp &, const QList<QWidget *> &content)
{
    co_return firstAddOf(content);
}

// The paths' steps as coroutines of their own, their arguments taken by value: a lambda's
// captures would not outlive a wait inside it.
QCoro::Task<Reached> commandStep(QString button, QString entry, QList<QWidget *> content)
{
    co_return Reached{commandOf(buttonNamed(content, button), entry), nullptr};
}

std::function<QCoro::Task<Reached>(RoadbrindleApp &, const QList<QWidget *> &)> command(QString button, QString entry = QString())
{
    return [button, entry](RoadbrindleApp &, const QList<QWidget *> &content) { return commandStep(button, entry, content); };
}

QCoro::Task<Reached> sectionStep(QString section, QString button, QList<QWidget *> content)
{
    Back back = co_await visitSection(content.first()->window(), section);
    if (!back)
        co_return Reached{};
    co_return Reached{commandOf(buttonNamed(content, button), QString()), back};
}

// A section of the area's sidebar first, then the command; the section chosen before comes back.
std::function<QCoro::Task<Reached>(RoadbrindleApp &, const QList<QWidget *> &)> inSection(QString section, QString button)
{
    return [section, button](RoadbrindleApp &, const QList<QWidget *> &content) { return sectionStep(section, button, content); };
}

QCoro::Task<Reached> commsStep(RoadbrindleApp &app, QList<QWidget *> content)
{
    const std::optional<QString> before = CommsMessagesModel::shared().selection();
    // The composer may be what the area shows first: from the list's placeholder then.
    if (before == QLatin1String("compose")) {
        QWidget *window = app.mainWindow();
        co_await settledAfter([] { CommsMessagesModel::shared().setSelection(std::nullopt); },
                              [window](QWidget *w) { return w->window() == window; });
    }
    co_return Reached{clickOn(buttonNamed(content, QStringLiteral("New message"))), selectAgain(CommsMessagesModel::shared(), before)};
}

QCoro::Task<Reached> filesStep(RoadbrindleApp &app, QList<QWidget *> content)
{
    const auto row = firstRow(app.mainWindow()->rootView()->listPane());
    QListWidget *list = row.first;
    QListWidgetItem *item = row.second;
    if (!list)
        co_return Reached{};
    const std::optional<QString> before = FilesModel::shared().selection();
    QWidget *window = app.mainWindow();
    co_await settledAfter([list, item] { clickRow(list, item); }, [window](QWidget *w) { return w->window() == window; });
    co_return Reached{clickOn(buttonNamed(content, QStringLiteral("Edit"))), selectAgain(FilesModel::shared(), before)};
}

const QList<EditorPath> &editorPaths()
{
    static const QList<EditorPath> all{
        {QStringLiteral("crew"), QStringLiteral("\"Add person\""), true, firstAdd},
        {QStringLiteral("travel"), QStringLiteral("the add menu's first entry"), true,
         [](RoadbrindleApp &, const QList<QWidget *> &content) -> QCoro::Task<Reached> {
             QAbstractButton *add = buttonNamed(content, QStringLiteral("New"));
             co_return add ? Reached{commandOf(add, QString()), nullptr} : firstAddOf(content);
         }},
        {QStringLiteral("comms"), QStringLiteral("\"New message\""), false,
         [](RoadbrindleApp &app, const QList<QWidget *> &content) { return commsStep(app, content); }},
        {QStringLiteral("guests"), QStringLiteral("\"Add guest\""), true, firstAdd},
        {QStringLiteral("advance"), QStringLiteral("the first show's advance sheet"), false,
         [](RoadbrindleApp &app, const QList<QWidget *> &) -> QCoro::Task<Reached> {
             const auto row = firstRow(app.mainWindow()->rootView()->listPane());
             QListWidgetItem *item = row.second;
             if (!row.first)
                 co_return Reached{};
             const std::optional<QString> before = AdvanceModel::shared().selection();
             co_return Reached{[list = QPointer<QListWidget>(row.first), item] {
                                   if (list)
                                       clickRow(list, item);
                               },
                               selectAgain(AdvanceModel::shared(), before)};
         }},
        {QStringLiteral("merch"), QStringLiteral("\"New merch item\""), true, command(QStringLiteral("New"), QStringLiteral("New merch item"))},
        {QStringLiteral("money"), QStringLiteral("\"New invoice\""), true, command(QStringLiteral("New"), QStringLiteral("New invoice"))},
        {QStringLiteral("files"), QStringLiteral("\"Edit\" of the first file"), true,
         [](RoadbrindleApp &app, const QList<QWidget *> &content) { return filesStep(app, content); }},
        {QStringLiteral("plan-routing"), QStringLiteral("the first \"Add …\""), true, firstAdd},
        {QStringLiteral("company"), QStringLiteral("Team, \"Invite…\""), true, inSection(QStringLiteral("Team"), QStringLiteral("Invite"))},
        {QStringLiteral("console"), QStringLiteral("Companies, \"New company\""), true,
         inSection(QStringLiteral("Companies"), QStringLiteral("New company"))},
    };
    return all;
}

const EditorPath *editorPathOf(const QString &area)
{
    for (const EditorPath &path : editorPaths()) {
        if (path.area == area)
            return &path;
    }
    return nullptr;
}

// Rejects the sheet in front, once the event loop turns (a sheet run in a loop of its own is
// closed too).
void closeSheet()
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Reaches the area's first editor and measures its last click to the editor's settled paint
// (ms; 0 when the area has none or nothing showed).
QCoro::Task<double> openEditor(RoadbrindleApp &app, const EditorPath &path, QList<QWidget *> content)
{
    Reached reached = co_await path.reach(app, content);
    double ms = 0;
    if (reached.click) {
        QWidget *detail = app.mainWindow()->rootView()->detailColumn();
        const auto matches = path.sheet ? std::function<bool(QWidget *)>([](QWidget *w) {
            return qobject_cast<QDialog *>(w->window()) != nullptr;
        })
                                        : std::function<bool(QWidget *)>([detail](QWidget *w) {
                                              return w == detail || detail->isAncestorOf(w);
                                          });
        const qint64 clicked = monotonicNs();
        const qint64 shown = co_await settledAfter(reached.click, matches, path.sheet ? closeSheet : std::function<void()>());
        if (shown)
            ms = (shown - clicked) / 1e6;
        else
            std::fprintf(stderr, "%s: the editor did not show\n", qPrintable(path.area));
        co_await pause(100);
    } else {
        std::fprintf(stderr, "%s: no %s to click\n", qPrintable(path.area), qPrintable(path.command));
    }
    if (reached.restore) {
        co_await reached.restore();
        co_await pause(100);
    }
    co_return ms;
}

// The search fields a user reaches from an area beyond its first screen: a section of its
// sidebar, whose search field refilters the section's list as the user types.
struct SearchPath {
    QString area;
    QString section;
};

const QList<SearchPath> &searchSections()
{
    static const QList<SearchPath> all{{QStringLiteral("company"), QStringLiteral("Artists")}};
    return all;
}

// What a row key may hold: no blanks.
QString keyOf(const QString &area, const QString &section)
{
    return section.isEmpty() ? area : area + QLatin1Char('/') + section.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// One keystroke in the first search field of `content`, the user's first letter, to the list
// refiltered, painted and settled; ms, 0 when there is no such field. The field's own paints
// (its text, and the fade of its clear button, which runs for some 160 ms after the first
// letter) are not what the user waits for: paints that fall wholly inside the field are left
// out, the list beside it is measured.
QCoro::Task<double> keystroke(QList<QWidget *> content, std::function<QWidget *()> window)
{
    QPointer<QLineEdit> search = firstVisible<QLineEdit>(content, [](QLineEdit *field) {
        return field->placeholderText().startsWith(QLatin1String("Search"));
    });
    if (!search)
        co_return 0.0;
    BenchInput::mouseClick(search, Qt::LeftButton);
    // The click paints nothing when the field had the focus already, or in a window that is not
    // the active one (no cursor shows): nothing to wait for then. Waiting out the ten seconds
    // that mean "nothing painted" elsewhere left the program idle long enough for its quiet
    // point (the opens after it measured areas that had let go of their answers meanwhile).
    co_await settled(inWindow(window), 500);
    if (!search)
        co_return 0.0;
    // The field's place as it is when each paint comes: it may grow as its text does.
    const auto insideField = [search](QWidget *w, const QRegion &region) {
        if (!search || w->window() != search->window())
            return false;
        QWidget *host = search->window();
        const QRect field(search->mapTo(host, QPoint(0, 0)), search->size());
        return field.contains(region.boundingRect().translated(w->mapTo(host, QPoint(0, 0))));
    };
    qint64 typed = 0, handled = 0;
    qint64 at = co_await waitFor([&](Done done) {
        BenchClient::afterPaint(inWindow(window), done, insideField);
        typed = monotonicNs();
        BenchInput::keyClick(search, Qt::Key_E);
        // The key is handled, the list refiltered, when keyClick returns. A letter that every row
        // matches (the crew's "e") changes nothing on screen: then the list is settled at once.
        handled = monotonicNs();
        QTimer::singleShot(1000, QCoreApplication::instance(), [done] { done(0); });
    });
    BenchClient::disarmPaint();
    if (!at)
        at = handled;
    // Emptied as a user empties it, so that the list hears it too and the next trial opens the
    // whole list again (clear() alone tells the field, not what follows its edits).
    if (search) {
        search->selectAll();
        BenchInput::keyClick(search, Qt::Key_Backspace);
    }
    co_await settled(inWindow(window));
    co_return (at - typed) / 1e6;
}

// --- Refreshes ---------------------------------------------------------------------------------

// The QObjects made on this thread while it lives and not deleted since: the network replies of
// a refresh, and the widgets it built. Each one made is also handed to `seen` (see watch()).
class Births {
public:
    Births()
    {
        if (qtHookData[1] <= 4)
            qFatal("this Qt has no object hooks");
        m_thread = std::this_thread::get_id();
        m_previousAdd = qtHookData[3];
        m_previousRemove = qtHookData[4];
        s_current = this;
        qtHookData[3] = reinterpret_cast<quintptr>(&added);
        qtHookData[4] = reinterpret_cast<quintptr>(&removed);
    }
    ~Births()
    {
        // Under the hooks' lock: a deletion on another thread (the settings writer ending its
        // save file) has either finished with this object or will not find it.
        const std::lock_guard<std::mutex> lock(s_hooks);
        qtHookData[3] = m_previousAdd;
        qtHookData[4] = m_previousRemove;
        s_current = nullptr;
    }
    Births(const Births &) = delete;
    Births &operator=(const Births &) = delete;

    // Guarded: an object made here may be deleted on another thread (the network's).
    QList<QPointer<QObject>> living() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_living.values();
    }

    // Hands each object made from now on to `seen`, once it is built (the hook is called from
    // QObject's constructor, before the object knows its class) and before any event posted
    // after its birth is handled: a network reply is seen before its answer, however soon that
    // comes. A look every so often missed a reply that was made, answered and deleted between
    // two looks, and then waited for it until its time ran out.
    void watch(std::function<void(QObject *)> seen) { m_seen = std::move(seen); }

private:
    using Hook = void (*)(QObject *);
    static void added(QObject *object)
    {
        Births *self = s_current;
        if (self && std::this_thread::get_id() == self->m_thread) {
            bool post = false;
            {
                const std::lock_guard<std::mutex> lock(self->m_mutex);
                self->m_living.insert(object, QPointer<QObject>(object));
                if (self->m_seen) {
                    self->m_born << object;
                    post = !std::exchange(self->m_lookPosted, true);
                }
            }
            if (post)
                QMetaObject::invokeMethod(&self->m_context, [self] { self->look(); }, Qt::QueuedConnection);
        }
        if (self && self->m_previousAdd)
            reinterpret_cast<Hook>(self->m_previousAdd)(object);
    }
    static void removed(QObject *object)
    {
        Hook previous = nullptr;
        {
            const std::lock_guard<std::mutex> hooks(s_hooks);
            Births *self = s_current;
            if (!self)
                return;
            const std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_living.remove(object);
            previous = reinterpret_cast<Hook>(self->m_previousRemove);
        }
        if (previous)
            previous(object);
    }

    void look()
    {
        QList<QObject *> born;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            born.swap(m_born);
            m_lookPosted = false;
            // Those deleted since their birth are no one's to look at; one deleted and another
            // made where it was are one to look at.
            born.removeIf([this](QObject *object) { return !m_living.value(object); });
            std::sort(born.begin(), born.end());
            born.erase(std::unique(born.begin(), born.end()), born.end());
        }
        for (QObject *object : std::as_const(born)) {
            if (m_seen)
                m_seen(object);
        }
    }

    static inline std::mutex s_hooks;
    static inline std::atomic<Births *> s_current = nullptr;
    std::thread::id m_thread;
    mutable std::mutex m_mutex;
    QHash<QObject *, QPointer<QObject>> m_living;
    QList<QObject *> m_born;
    bool m_lookPosted = false;
    std::function<void(QObject *)> m_seen;
    QObject m_context; // made before the hook is set; its posted looks go with it
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

struct Refreshed {
    double ms = 0;   // the key to the settled paint, or to the last answer handled when nothing painted
    int widgets = 0; // made by the refresh and still in the area's columns
    double block = 0; // the longest the main thread was held in one event meanwhile, ms
    QByteArray blockWhat;
};

// The refresh command's key (Ctrl+R) with the area on screen, to every answer it asked for
// handled and the area's columns painted and settled.
QCoro::Task<Refreshed> refresh(RoadbrindleApp &app)
{
    const QList<QWidget *> content = contentOf(app, app.mainWindow());
    const auto inContent = [content](QWidget *w) {
        for (QWidget *part : content) {
            if (part && (w == part || part->isAncestorOf(w)))
                return true;
        }
        return false;
    };
    Births births;
    QList<QPointer<QNetworkReply>> replies;
    // Each reply, once finished and handled (its handlers run inside its finished signal), counts
    // as a paint pass ending: an answer that changes nothing on screen is done then.
    births.watch([&](QObject *object) {
        auto *reply = qobject_cast<QNetworkReply *>(object);
        if (!reply)
            return;
        replies << reply;
        if (reply->isFinished())
            QTimer::singleShot(0, &BenchClient::pokePaint);
        else
            QObject::connect(reply, &QNetworkReply::finished, [] { QTimer::singleShot(0, &BenchClient::pokePaint); });
    });
    const auto ready = [&replies] {
        if (replies.isEmpty())
            return false;
        return std::all_of(replies.cbegin(), replies.cend(), [](const QPointer<QNetworkReply> &r) { return !r || r->isFinished(); });
    };
    qint64 pressed = 0;
    // The key comes in a turn of the main loop of its own, as a user's does: the longest block
    // is that of a whole event, and the event this step was resumed in carries the benchmark's
    // own work before it (the changed answer made from the kept one, some 70 ms for 300
    // people), which is no part of the refresh.
    co_await pause(0);
    const qint64 at = co_await waitFor([&](Done done) {
        BenchClient::afterPaint(inContent, done, nullptr, ready);
        BenchClient::longestBlock();
        pressed = monotonicNs();
        QApplication::setActiveWindow(app.mainWindow());
        BenchInput::keySequence(app.mainWindow(), Shortcuts::refresh());
        QTimer::singleShot(10000, QCoreApplication::instance(), [done] { done(0); });
    });
    BenchClient::disarmPaint();
    births.watch(nullptr);
    Refreshed out;
    out.block = BenchClient::longestBlock(&out.blockWhat);
    if (at)
        out.ms = (at - pressed) / 1e6;
    else {
        QStringList unfinished;
        for (const QPointer<QNetworkReply> &reply : std::as_const(replies)) {
            if (reply && !reply->isFinished())
                unfinished << reply->url().path();
        }
        std::fprintf(stderr, "a refresh did not end within 10 s (%lld replies seen; unfinished: %s)\n", qlonglong(replies.size()),
                     qPrintable(unfinished.join(QLatin1String(", "))));
    }
    for (const QPointer<QObject> &living : births.living()) {
        QObject *object = living.data();
        if (object && object->isWidgetType() && inContent(static_cast<QWidget *>(object)))
            ++out.widgets;
    }
    co_return out;
}

#ifndef RB_BENCH_NO_STANDIN // the client-only program has no service inside
// One answer as the stand-in gives it to the client: a GET with the session's token.
QByteArray answerOf(const standin::Server &server, const QString &path)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    if (!socket.waitForConnected(3000))
        return {};
    socket.write("GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\nAuthorization: Bearer "
                 + BenchData::token.toUtf8() + "\r\nConnection: close\r\n\r\n");
    QByteArray raw;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(3000))
        raw += socket.readAll();
    raw += socket.readAll();
    const qsizetype split = raw.indexOf("\r\n\r\n");
    if (!raw.startsWith("HTTP/1.1 200") || split < 0)
        return {};
    const QByteArray head = raw.left(split).toLower();
    QByteArray body = raw.mid(split + 4);
    if (head.contains("transfer-encoding: chunked")) {
        QByteArray joined;
        for (qsizetype at = 0;;) {
            const qsizetype line = body.indexOf("\r\n", at);
            const qsizetype size = line < 0 ? 0 : body.mid(at, line - at).toLongLong(nullptr, 16);
            if (size <= 0)
                break;
            joined += body.mid(line + 2, size);
            at = line + 2 + size + 2;
        }
        body = joined;
    }
    return body;
}

// Where an answer can have one record changed simply: its longest list of records that carry a
// name, and the key of that name in its first record.
struct Changeable {
    QString path;
    QByteArray body;
    QStringList at; // keys and list positions down to the name of the first record
    int records = 0;
};

void findList(const QJsonValue &value, const QStringList &at, Changeable &best)
{
    static const QStringList names{QStringLiteral("name"),          QStringLiteral("title"),     QStringLiteral("label"),
                                   QStringLiteral("customer_name"), QStringLiteral("last_name"), QStringLiteral("vendor"),
                                   QStringLiteral("subject")};
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        if (!list.isEmpty() && list.size() > best.records && list.first().isObject()) {
            const QJsonObject first = list.first().toObject();
            for (const QString &key : names) {
                if (first.value(key).isString() && !first.value(key).toString().isEmpty()) {
                    best.at = at + QStringList{QStringLiteral("0"), key};
                    best.records = int(list.size());
                    break;
                }
            }
        }
        for (qsizetype i = 0; i < list.size() && i < 1; ++i)
            findList(list.at(i), at + QStringList{QString::number(i)}, best);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            findList(it.value(), at + QStringList{it.key()}, best);
    }
}

QJsonValue valueAt(const QJsonValue &value, const QStringList &at)
{
    QJsonValue here = value;
    for (const QString &step : at)
        here = here.isArray() ? here.toArray().at(step.toInt()) : here.toObject().value(step);
    return here;
}

QJsonValue replacedAt(const QJsonValue &value, QStringList at, const QJsonValue &now)
{
    if (at.isEmpty())
        return now;
    const QString step = at.takeFirst();
    if (value.isArray()) {
        QJsonArray list = value.toArray();
        list.replace(step.toInt(), replacedAt(list.at(step.toInt()), at, now));
        return list;
    }
    QJsonObject object = value.toObject();
    object.insert(step, replacedAt(object.value(step), at, now));
    return object;
}

// Among the answers the area's opening asked for (the tours and days aside), the one with the
// longest list of named records.
Changeable changeable(const standin::Server &server, const QList<standin::Request> &opening)
{
    Changeable best;
    QSet<QString> asked;
    for (const standin::Request &request : opening) {
        if (request.method != QLatin1String("GET") || asked.contains(request.path))
            continue;
        asked.insert(request.path);
        if (request.path == QLatin1String("/api/v1/tours") || request.path.contains(QLatin1String("/days"))
            || request.path.contains(QLatin1String("/day/")))
            continue;
        const QByteArray body = answerOf(server, request.path + (request.query.isEmpty() ? QString() : QLatin1Char('?') + request.query));
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (!document.isObject())
            continue;
        Changeable here;
        findList(document.object(), {}, here);
        if (here.records > best.records) {
            here.path = request.path;
            here.body = body;
            best = here;
        }
    }
    return best;
}
#endif

// Points the profile at nothing, so that later runs of it find the service out of reach again,
// and exits.
[[noreturn]] void pointAtNothingAndExit()
{
    Settings::setValue(QStringLiteral("server"), QStringLiteral("http://127.0.0.1:9"));
    Settings::settle();
    std::fflush(stdout);
    _exit(0);
}

void print(const char *what, const QString &area, double value)
{
    std::printf("%s:%s %.3f\n", what, qPrintable(area), value);
    std::fflush(stdout);
    // In a trace, the events just above this line are the ones of the measure.
    if (qEnvironmentVariableIsSet("RB_BENCH_TRACE"))
        std::fprintf(stderr, "--- measured: %s %s %.3f\n", what, qPrintable(area), value);
}

} // namespace

namespace BenchAreas {

QStringList rowsInView(const QAbstractItemView &view)
{
    QStringList out;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return out;
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view.rootIndex());
        if (view.visualRect(index).intersects(view.viewport()->rect()))
            out << index.data().toString();
    }
    return out;
}

QStringList names()
{
    QStringList out;
    for (const Area &area : areas())
        out << area.name;
    return out;
}

#ifndef RB_BENCH_NO_STANDIN
namespace {

// The inbox poll from the day sheet with the service answering and the inbox loaded (the
// refreshes opened it): a poll that finds nothing new, and one that brings a new item, which
// reads the inbox again and hands the item to the desktop's notifications. Each to its work
// done and what it changed painted, with the longest the window was held in one event.
QCoro::Task<> pollSteps(RoadbrindleApp &app, standin::Server &server, int trials)
{
    const QString countPath = QStringLiteral("/api/v1/notifications/count");
    const QString listPath = QStringLiteral("/api/v1/notifications");
    server.clearReplies();
    co_await home(app);
    for (int trial = 0; trial < trials; ++trial) {
        for (const bool brings : {false, true}) {
            if (brings) {
                QJsonObject list = QJsonDocument::fromJson(answerOf(server, listPath + QStringLiteral("?limit=100&lang=en"))).object();
                QJsonArray items = list.value(QLatin1String("items")).toArray();
                if (items.isEmpty()) {
                    std::fprintf(stderr, "the inbox has no item to bring a new one like\n");
                    co_return;
                }
                const QString id = QStringLiteral("bench-poll-%1").arg(trial + 1);
                const QString created = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
                QJsonObject item = items.first().toObject();
                item.insert(QStringLiteral("id"), id);
                item.insert(QStringLiteral("created"), created);
                item.insert(QStringLiteral("read"), false);
                items.prepend(item);
                const int unread = list.value(QLatin1String("unread")).toInt() + 1;
                list.insert(QStringLiteral("items"), items);
                list.insert(QStringLiteral("unread"), unread);
                server.setReply(QStringLiteral("GET"), listPath, standin::Reply{200, QJsonDocument(list).toJson(QJsonDocument::Compact)});
                const QJsonObject count{{QStringLiteral("n"), unread}, {QStringLiteral("latest_id"), id}, {QStringLiteral("latest_at"), created}};
                server.setReply(QStringLiteral("GET"), countPath, standin::Reply{200, QJsonDocument(count).toJson(QJsonDocument::Compact)});
            }
            co_await pause(500); // what came before is over
            server.clearRequests();
            BenchClient::longestBlock();
            const qint64 started = monotonicNs();
            co_await CommsNotifier::shared().poll();
            const double ms = (monotonicNs() - started) / 1e6;
            co_await pause(300); // what the poll changed on screen painted
            QByteArray what;
            const double block = BenchClient::longestBlock(&what);
            if (server.requests(QStringLiteral("GET"), countPath).isEmpty()) {
                std::fprintf(stderr, "a poll sent nothing (one was under way)\n");
                continue;
            }
            const char *kind = brings ? "new" : "same";
            print(brings ? "poll-new" : "poll-same", QStringLiteral("inbox"), ms);
            print(brings ? "poll-block-new" : "poll-block-same", QStringLiteral("inbox"), block);
            std::fprintf(stderr, "inbox poll (%s): %.2f ms, longest block %.2f ms (%s)\n", kind, ms, block, what.constData());
        }
    }
}

QCoro::Task<> refreshSteps(RoadbrindleApp &app, standin::Server &server, int trials)
{
    const QStringList only = qEnvironmentVariable("RB_BENCH_AREAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QMap<QString, Changeable> lists;
    for (int trial = 0; trial < trials; ++trial) {
        for (const Area &area : areas()) {
            if ((!only.isEmpty() && !only.contains(area.name)) || area.window(app) != app.mainWindow())
                continue;
            co_await home(app);
            // The area's own answers are those its opening asks for (a refresh reloads the
            // areas visited before as well).
            server.clearRequests();
            co_await settledAfter([&] { area.open(app); }, inWindow([&app] { return app.mainWindow(); }));
            co_await pause(1000); // the area's answers, from the service this time
            const QList<standin::Request> opening = server.requests();
            server.clearRequests();
            const Refreshed same = co_await refresh(app);
            if (!same.ms)
                continue;
            if (trial == 0) {
                const Changeable found = changeable(server, opening);
                if (found.records == 0) {
                    std::fprintf(stderr, "%s: no answer with a list of named records to change\n", qPrintable(area.name));
                    continue;
                }
                lists.insert(area.name, found);
                print("records", area.name, found.records);
                std::fprintf(stderr, "%s: changes %s at %s (%d records)\n", qPrintable(area.name), qPrintable(found.path),
                             qPrintable(found.at.join(QLatin1Char('/'))), found.records);
            }
            if (!lists.contains(area.name))
                continue;
            print("refresh-same", area.name, same.ms);
            print("widgets-same", area.name, same.widgets);
            print("block-same", area.name, same.block);
            std::fprintf(stderr, "%s: longest block of the same-answer refresh %.2f ms (%s)\n", qPrintable(area.name), same.block,
                         same.blockWhat.constData());
            // The first record's name with a mark of this round: an answer that differs from the
            // kept one (the last round's) in that record alone. Later refreshes bring it again.
            const Changeable &list = lists[area.name];
            const QJsonObject original = QJsonDocument::fromJson(list.body).object();
            const QString name = valueAt(original, list.at).toString() + QStringLiteral(" ·") + QString::number(trial + 1);
            const QJsonValue changed = replacedAt(original, list.at, name);
            server.setReply(QStringLiteral("GET"), list.path,
                            standin::Reply{200, QJsonDocument(changed.toObject()).toJson(QJsonDocument::Compact)});
            const Refreshed one = co_await refresh(app);
            if (one.ms) {
                print("refresh-changed", area.name, one.ms);
                print("widgets-changed", area.name, one.widgets);
                print("block-changed", area.name, one.block);
                std::fprintf(stderr, "%s: longest block of the one-changed refresh %.2f ms (%s)\n", qPrintable(area.name), one.block,
                             one.blockWhat.constData());
            }
        }
    }
    co_await pollSteps(app, server, trials);
    pointAtNothingAndExit();
}

} // namespace

void measureRefresh(RoadbrindleApp &app, standin::Server &server, int trials)
{
    refreshSteps(app, server, trials);
}
#endif

QStringList searchKeys()
{
    QStringList out = names();
    for (const SearchPath &path : searchSections())
        out << keyOf(path.area, path.section);
    return out;
}

QString editorCommand(const QString &area)
{
    const EditorPath *path = editorPathOf(area);
    return path ? path->command : QString();
}

namespace {

QCoro::Task<> visitSteps(RoadbrindleApp &app, std::function<void()> done)
{
    for (const Area &area : areas()) {
        co_await settledAfter([&] { area.open(app); }, inWindow([&app, &area] { return area.window(app); }));
        // The answers of an area that is reached come after its first paint: let them land.
        const int patience = qEnvironmentVariableIntValue("RB_BENCH_VISIT_MS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_VISIT_MS") : 1500;
        co_await pause(patience);
        // So do those of the sections and editors the measures reach.
        const QList<QWidget *> content = contentOf(app, area.window(app));
        for (const SearchPath &path : searchSections()) {
            if (path.area != area.name)
                continue;
            if (const Back back = co_await visitSection(area.window(app), path.section)) {
                co_await pause(patience);
                co_await back();
            }
        }
        if (const EditorPath *path = editorPathOf(area.name)) {
            co_await openEditor(app, *path, content);
            co_await pause(patience);
        }
        co_await home(app);
    }
    done();
}

// Waits until the store has announced no change for a while longer than the program waits
// before its quiet point (HeapTrim: the caches let go, the heap is trimmed), or a minute has
// passed (a poll's answers may keep it from ever being quiet that long: it is said on stderr).
Wait quiet(AppStore &store)
{
    return waitFor([&store](Done done) {
        auto *timer = new QTimer(&store);
        timer->setSingleShot(true);
        timer->setInterval(HeapTrim::quiet + 500);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, done] {
            timer->deleteLater();
            done(0);
        });
        QObject::connect(&store, &AppStore::changed, timer, qOverload<>(&QTimer::start));
        timer->start();
        QTimer::singleShot(60000, timer, [timer, done] {
            std::fprintf(stderr, "the store was not quiet for a minute: measured all the same\n");
            timer->deleteLater();
            done(0);
        });
    });
}

QCoro::Task<> roundSteps(RoadbrindleApp &app, int count)
{
    for (int round = 1; round <= count; ++round) {
        for (const Area &area : areas()) {
            if (qEnvironmentVariableIsSet("RB_BENCH_TRACE"))
                std::fprintf(stderr, "--- round %d: %s\n", round, qPrintable(area.name));
            co_await home(app);
            co_await settledAfter([&] { area.open(app); }, inWindow([&app, &area] { return area.window(app); }));
            co_await pause(300); // the area's answers
            if (area.window(app) == app.mainWindow())
                co_await refresh(app);
        }
        co_await home(app);
        co_await quiet(app.store());
        const QString at = QString::number(round);
        print("round-heap", at, double(mallinfo2().uordblks) / 1024);
        print("round-resident", at, double(residentKiB()));
    }
    pointAtNothingAndExit();
}

} // namespace

void visitAll(RoadbrindleApp &app, std::function<void()> done)
{
    visitSteps(app, std::move(done));
}

void rounds(RoadbrindleApp &app, int count)
{
    roundSteps(app, count);
}

namespace {

QCoro::Task<> measureSteps(RoadbrindleApp &app, int trials)
{
    QWidget baseline;
    baseline.resize(app.mainWindow()->size());
    BenchClient::LabelPage labels(baseline);
    baseline.show();
    co_await settled([&baseline](QWidget *w) { return w->window() == &baseline; });

    // RB_BENCH_AREAS=crew,money measures only those (for a profile of one area).
    const QStringList only = qEnvironmentVariable("RB_BENCH_AREAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int trial = 0; trial < trials; ++trial) {
        for (const Area &area : areas()) {
            if (!only.isEmpty() && !only.contains(area.name))
                continue;
            co_await home(app);
            const auto window = [&app, &area] { return area.window(app); };
            const qint64 start = monotonicNs();
            const qint64 shown = co_await settledAfter([&] { area.open(app); }, inWindow(window));
            if (!shown || !window()) {
                std::fprintf(stderr, "%s: nothing painted\n", qPrintable(area.name));
                continue;
            }
            print("open", area.name, (shown - start) / 1e6);
            const QList<QWidget *> content = contentOf(app, window());
            const QStringList texts = shownTexts(content);
            print("rows", area.name, texts.size());
            const qint64 built = monotonicNs();
            const qint64 labelsShown = co_await settledAfter([&] { labels.replace(texts); },
                                                             [&baseline](QWidget *w) { return w->window() == &baseline; });
            if (labelsShown)
                print("labels", area.name, (labelsShown - built) / 1e6);

            // One keystroke in the area's search field, and in those of its sections.
            if (const double ms = co_await keystroke(content, window))
                print("search", area.name, ms);
            for (const SearchPath &path : searchSections()) {
                if (path.area != area.name)
                    continue;
                const Back back = co_await visitSection(window(), path.section);
                if (!back)
                    continue;
                if (const double ms = co_await keystroke(contentOf(app, window()), window))
                    print("search", keyOf(area.name, path.section), ms);
                co_await back();
            }

            // The area's first editor, reached as a user reaches it.
            if (trial == 0 || qEnvironmentVariableIsSet("RB_BENCH_EDITORS")) {
                if (const EditorPath *path = editorPathOf(area.name)) {
                    if (const double ms = co_await openEditor(app, *path, content))
                        print("editor", area.name, ms);
                }
            }
        }
    }
    std::fflush(stdout);
    _exit(0);
}

} // namespace

void measure(RoadbrindleApp &app, int trials)
{
    measureSteps(app, trials);
}

} // namespace BenchAreas
