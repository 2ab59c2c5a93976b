// Every screen, sheet and card of every area gone through with the keys alone, as a keyboard
// user does: Tab pressed on whatever has the focus reaches every control and row of the window
// and comes back to its start, Shift+Tab goes back the same way, the arrows move within lists,
// strips, bars of tabs and groups of buttons; each control the keys reach shows its focus and
// reads with a name of its own. The keys act as the mouse does: Space and Return press a
// button, Space toggles a check box, Delete on a row whose menu deletes or removes it asks what
// the menu asks. In the main window Tab goes from the top tabs to the sub tabs and their pills,
// then to the list and the detail; on a day the day-type menu comes before the schedule's
// entry field.

#include "support/Accessibility.h"
#include "support/Questions.h"
#include "support/walk/KeySteps.h"
#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "app/views/SubTabBar.h"
#include "app/views/TopTabBar.h"
#include "design/Ask.h"
#include "design/AppLook.h"
#include "design/RBListKeys.h"
#include "design/RBTabOrder.h"
#include "main/Areas.h"
#include "standin/StandinServer.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QAccessible>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;
namespace keys = walk::keys;

namespace {

// A button that acts when pressed and opens no menu of its own.
bool pressable(QWidget *w)
{
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button || button->isCheckable() || !button->isEnabled())
        return false;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
        return false;
    if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu())
        return false;
    return true;
}

// A key pressed on a widget that may have gone (a list built anew once its answer came).
void keyOn(QWidget *w, int key)
{
    if (w)
        QTest::keyClick(w, Qt::Key(key));
}

// A row or tile of the program's own: a widget that takes the focus and is none of Qt's
// controls (their keys are Qt's).
bool ownRow(QWidget *w)
{
    if (QByteArray(w->metaObject()->className()).startsWith('Q'))
        return false;
    for (const char *control : {"QAbstractButton", "QAbstractItemView", "QAbstractScrollArea", "QLineEdit", "QComboBox",
                                "QAbstractSpinBox", "QAbstractSlider", "QTabBar", "QLabel", "QGroupBox"})
        if (w->inherits(control))
            return false;
    return true;
}

// Whether `key` presses the button as a click does. The press begins the click (its pressed
// signal comes first); the rest of it is held back, so that the walk goes on where it was.
bool keyPresses(QAbstractButton *button, int key)
{
    bool pressed = false;
    QObject *group = button->group();
    const QMetaObject::Connection held = QObject::connect(button, &QAbstractButton::pressed, button, [&] {
        pressed = true;
        button->blockSignals(true);
        if (group)
            group->blockSignals(true);
    });
    QTest::keyClick(button, Qt::Key(key));
    QObject::disconnect(held);
    button->blockSignals(false);
    if (group)
        group->blockSignals(false);
    button->setDown(false);
    return pressed;
}

// The question in front, if one shows (a box of Ask).
QMessageBox *question()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// The row's context menu as the menu key opens it; null when it opens none.
QMenu *menuOf(QWidget *row)
{
    QWidget *target = row;
    QPoint at = row->rect().center();
    if (auto *view = qobject_cast<QAbstractItemView *>(row)) {
        if (!view->currentIndex().isValid())
            return nullptr;
        target = view->viewport();
        at = view->visualRect(view->currentIndex()).center();
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The menu's action that deletes or removes what the row shows.
QAction *removingAction(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const QString text = walk::withoutMnemonic(action->text());
        if (action->isEnabled() && action->isVisible() && (text.startsWith(u"Delete"_s) || text.startsWith(u"Remove"_s)))
            return action;
    }
    return nullptr;
}

void closeMenu(QMenu *menu)
{
    if (menu) {
        menu->close();
        QCoreApplication::processEvents();
    }
}

// The question's text after `act`, the question closed again with its Cancel (empty when none
// came).
QString askedAfter(const std::function<void()> &act)
{
    act();
    QMessageBox *box = test::openQuestion(1500);
    if (!box)
        return {};
    const QString asked = box->text();
    if (!test::answerQuestion(Ask::CancelButton))
        box->reject();
    QCoreApplication::processEvents();
    return asked;
}

bool inside(const char *cls, const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->inherits(cls))
            return true;
    return false;
}

class KeysCheck : public walk::Check {
public:
    explicit KeysCheck(walk::Findings &findings) : m_findings(findings), m_knownElsewhere(walk::knownFindings(u"focus"_s)) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        if (!root->isWindow())
            return;
        // Behind a sheet, a window takes no keys.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != root)
            return;
        root->activateWindow();
        QApplication::setActiveWindow(root);
        if (!QTest::qWaitForWindowActive(root, 1000))
            return;
        const QList<QWidget *> expected = keys::expectedStops(root);
        // A window whose controls were all gone through already (the same screen met by
        // another route) shows nothing new.
        QStringList paths;
        for (QWidget *w : expected)
            paths << walk::widgetPath(w, root);
        paths.sort();
        const QString seen = walk::widgetPath(root, root) + u'\n' + paths.join(u'\n');
        if (m_walked.contains(seen))
            return;
        m_walked.insert(seen);

        QPointer<QWidget> before = QApplication::focusWidget();
        goRound(root, expected, stop);
        if (before && before->window() == root && before->isVisible())
            before->setFocus(Qt::OtherFocusReason);
    }

private:
    void goRound(QWidget *root, const QList<QWidget *> &expected, const walk::Stop &stop)
    {
        const QList<QPointer<QWidget>> kept(expected.cbegin(), expected.cend());
        // How each control not looked at yet looks without the focus.
        root->setFocus(Qt::OtherFocusReason);
        QHash<QWidget *, QImage> plain;
        for (QWidget *w : expected)
            if (!m_looked.contains(walk::widgetPath(w, root)) && !w->visibleRegion().isEmpty())
                plain.insert(w, keys::lookOf(w));

        // Its focus drawn as Tab brings it there, and a name that tells it apart.
        const auto look = [&](QWidget *focused) {
            QWidget *w = keys::stopOf(focused, expected);
            const QString path = walk::widgetPath(w, root);
            if (w != focused || !plain.contains(w) || m_looked.contains(path))
                return;
            m_looked.insert(path);
            if (keys::lookOf(w) == plain.value(w))
                m_findings.add(stop, u"focus not drawn: "_s + path, walk::shownText(w));
        };
        const int limit = int(expected.size()) * 2 + 8;
        const keys::Round there = keys::round(root, true, limit, look);
        QList<QWidget *> reached;
        for (const QPointer<QWidget> &w : there.stops)
            if (w)
                reached << keys::stopOf(w, expected);
        if (there.stuck)
            m_findings.add(stop, u"Tab stays on: "_s + walk::widgetPath(there.stuck, root), walk::shownText(there.stuck));
        if (there.circled && !reached.isEmpty())
            m_findings.add(stop, u"Tab goes round without coming back: "_s + walk::widgetPath(reached.last(), root));
        // Tab may have built what a control shows anew (a page filled in as the focus came):
        // what went is no longer looked at.
        const QSet<QWidget *> reachedSet(reached.cbegin(), reached.cend());
        for (const QPointer<QWidget> &w : kept)
            if (w && w->isVisible() && !reachedSet.contains(w))
                m_findings.add(stop, u"not reached by Tab: "_s + walk::widgetPath(w, root), walk::shownText(w));
        QList<QPointer<QWidget>> keep(reached.cbegin(), reached.cend());
        reached.clear();
        for (const QPointer<QWidget> &w : std::as_const(keep))
            if (w)
                reached << w;
        QHash<QString, QString> heard;
        for (QWidget *w : std::as_const(reached))
            hear(w, walk::widgetPath(w, root), stop, heard);

        if (!there.stuck && !there.circled && reached.size() > 1) {
            const QList<QPointer<QWidget>> wants(reached.cbegin(), reached.cend());
            const keys::Round back = keys::round(root, false, limit);
            QList<QWidget *> backward;
            for (const QPointer<QWidget> &w : back.stops)
                if (w)
                    backward << keys::stopOf(w, expected);
            for (qsizetype i = 0; i < wants.size(); ++i) {
                QWidget *want = wants.at(wants.size() - 1 - i);
                QWidget *got = i < backward.size() ? backward.at(i) : nullptr;
                if (!want)
                    break;
                if (got != want) {
                    m_findings.add(stop, u"Shift+Tab does not go back the way Tab came: "_s + walk::widgetPath(want, root),
                                   got ? u"reached "_s + walk::widgetPath(got, root) : u"not reached"_s);
                    break;
                }
            }
        }
        reached.clear();
        for (const QPointer<QWidget> &w : std::as_const(keep))
            if (w)
                reached << w;
        checkOrder(root, reached, stop);
        // The keys that act are pressed where the user is: in the window in front, with no
        // sheet over it or beside it (the route goes on with what it opened).
        for (QWidget *other : walk::shownWindows(root))
            if (qobject_cast<QDialog *>(other))
                return;

        // The arrows choose other records, whose detail is built anew: what went is left out.
        for (const QPointer<QWidget> &w : keep) {
            if (!w || !w->isVisible() || w->window() != root)
                continue;
            const QString path = walk::widgetPath(w, root);
            if (m_acted.contains(path))
                continue;
            m_acted.insert(path);
            arrows(w, path, stop);
            if (!w || !w->isVisible())
                continue;
            act(w, path, stop);
        }
        // Last, as it may open what a click opens: Return on a row of a screen (a row of a sheet
        // may open another sheet in its place, which leaves the route without its own).
        if (qobject_cast<QDialog *>(root))
            return;
        for (const QPointer<QWidget> &w : keep)
            if (w && w->isVisible() && w->window() == root && ownRow(w) && !m_opened.contains(walk::widgetPath(w, root))) {
                m_opened.insert(walk::widgetPath(w, root));
                returnOpens(w, walk::widgetPath(w, root), stop);
            }
    }

    // Return on a row opens what a click on it opens: a sheet, a menu, its detail in place.
    void returnOpens(QWidget *row, const QString &path, const walk::Stop &stop)
    {
        QWidget *root = row->window();
        const QList<QWidget *> before = walk::shownWindows();
        row->setFocus(Qt::TabFocusReason);
        const QImage was = root->grab().toImage();
        QTest::keyClick(row, Qt::Key_Return);
        settle();
        bool opened = false;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
        for (QWidget *top : walk::shownWindows()) {
            if (before.contains(top))
                continue;
            opened = true;
            if (auto *dialog = qobject_cast<QDialog *>(top)) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                if (dialog->isVisible())
                    dialog->reject();
            } else {
                top->close();
            }
        }
        settle();
        if (!opened && root->isVisible() && root->grab().toImage() == was)
            m_findings.add(stop, u"Return does not open the row: "_s + path, walk::shownText(row));
    }

    // The shell's parts in the order they read: the top tabs, the sub tabs with their pills,
    // the list, the detail; on a day, its type menu before the schedule's entry field.
    void checkOrder(QWidget *root, const QList<QWidget *> &reached, const walk::Stop &stop)
    {
        const auto span = [&](const std::function<bool(QWidget *)> &belongs) {
            std::pair<qsizetype, qsizetype> at{-1, -1};
            for (qsizetype i = 0; i < reached.size(); ++i)
                if (belongs(reached.at(i))) {
                    if (at.first < 0)
                        at.first = i;
                    at.second = i;
                }
            return at;
        };
        QList<std::pair<QString, std::pair<qsizetype, qsizetype>>> parts;
        if (auto *window = qobject_cast<MainWindow *>(root); window && window->rootView()) {
            RootView *shell = window->rootView();
            const auto within = [](QWidget *part) {
                return [part](QWidget *w) { return part && part->isAncestorOf(w); };
            };
            parts << std::pair{u"top tabs"_s, span(within(static_cast<QWidget *>(shell->topTabBar())))}
                  << std::pair{u"sub tabs"_s, span(within(static_cast<QWidget *>(shell->subTabBar())))}
                  << std::pair{u"list"_s, span(within(shell->listColumn()))}
                  << std::pair{u"detail"_s, span(within(shell->detailColumn()))};
        }
        QList<std::pair<QString, std::pair<qsizetype, qsizetype>>> day;
        day << std::pair{u"day-type menu"_s, span([](QWidget *w) { return inside("DayTypeMenu", w); })}
            << std::pair{u"schedule's entry field"_s,
                         span([](QWidget *w) { return qobject_cast<QLineEdit *>(w) && inside("ScheduleCard", w); })};
        for (const auto &order : {parts, day}) {
            const std::pair<QString, std::pair<qsizetype, qsizetype>> *last = nullptr;
            for (const auto &part : order) {
                if (part.second.first < 0)
                    continue;
                if (last && last->second.second > part.second.first)
                    m_findings.add(stop, u"Tab order: "_s + part.first + u" before the end of the "_s + last->first,
                                   walk::widgetPath(reached.at(part.second.first), root) + u" before "_s
                                       + walk::widgetPath(reached.at(last->second.second), root));
                last = &part;
            }
        }
    }

    // The arrows go from row to row, tab to tab, button to button, and back.
    void arrows(QWidget *w, const QString &path, const walk::Stop &stop)
    {
        w->setFocus(Qt::TabFocusReason);
        if (QPointer<QAbstractItemView> view = qobject_cast<QAbstractItemView *>(w); view && view->model() && view->model()->rowCount() > 1) {
            const auto [next, previous] = keys::arrowsOf(view);
            const QPersistentModelIndex was = view->currentIndex();
            int undo = previous;
            keyOn(view, next);
            if (view && view->currentIndex() == was) {
                keyOn(view, previous);
                undo = next;
            }
            if (view && view->currentIndex() == was) {
                m_findings.add(stop, u"arrows do not move in the list: "_s + path);
                return;
            }
            settle();
            keyOn(view, undo);
            if (view && was.isValid() && view->currentIndex() != was)
                m_findings.add(stop, u"the arrows do not come back to the row they left: "_s + path);
            settle();
            return;
        }
        if (const QList<QAbstractButton *> tabs = keys::oneStopTabs(w); tabs.size() > 1) {
            keyOn(w, Qt::Key_Home);
            QList<QWidget *> went{QApplication::focusWidget()};
            for (qsizetype i = 1; i < tabs.size(); ++i) {
                keyOn(QApplication::focusWidget(), Qt::Key_Right);
                went << QApplication::focusWidget();
            }
            for (qsizetype i = 1; i < tabs.size(); ++i)
                keyOn(QApplication::focusWidget(), Qt::Key_Left);
            const QList<QWidget *> wanted(tabs.cbegin(), tabs.cend());
            if (went != wanted || QApplication::focusWidget() != tabs.first())
                m_findings.add(stop, u"the arrows do not go through the tabs: "_s + path);
            if (w)
                w->setFocus(Qt::TabFocusReason);
            return;
        }
        if (QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(w); button && button->isChecked()) {
            if (keys::groupOf(button).size() < 2)
                return;
            // Along the group as it lies: across, else down.
            int undo = 0;
            for (const auto &[key, back] : {std::pair{Qt::Key_Right, Qt::Key_Left}, std::pair{Qt::Key_Left, Qt::Key_Right},
                                            std::pair{Qt::Key_Down, Qt::Key_Up}, std::pair{Qt::Key_Up, Qt::Key_Down}}) {
                keyOn(button, key);
                if (QApplication::focusWidget() != button.data()) {
                    undo = back;
                    break;
                }
            }
            QPointer<QWidget> moved = QApplication::focusWidget();
            if (!undo) {
                m_findings.add(stop, u"the arrows do not choose within the group: "_s + path);
                return;
            }
            settle();
            keyOn(moved, undo);
            settle();
        }
    }

    // Space and Return press a button, Space toggles a check box, Delete on a row asks what its
    // menu's Delete or Remove asks.
    void act(QWidget *w, const QString &path, const walk::Stop &stop)
    {
        w->setFocus(Qt::TabFocusReason);
        if (QPointer<QCheckBox> box = qobject_cast<QCheckBox *>(w)) {
            const bool was = box->isChecked();
            const QString name = box->objectName();
            const QPointer<QWidget> window = box->window();
            keyOn(box, Qt::Key_Space);
            if (question()) {
                test::answerQuestion(Ask::CancelButton);
                settle();
                return;
            }
            // A box that shows what the service keeps turns once its answer came, as after a
            // click (the card may be built anew with it).
            if (box && box->isChecked() == was) {
                settle();
                if (!box && window && !name.isEmpty())
                    box = window->findChild<QCheckBox *>(name);
            }
            if (box && box->isChecked() == was)
                m_findings.add(stop, u"Space does not toggle the check box: "_s + path);
            else
                keyOn(box, Qt::Key_Space);
            settle();
            return;
        }
        if (pressable(w)) {
            auto *button = static_cast<QAbstractButton *>(w);
            // In a dialog Return on a button that is not pressed by it is the default button's.
            auto *push = qobject_cast<QPushButton *>(button);
            const bool returnIsTheDialogs = push && qobject_cast<QDialog *>(push->window()) && !push->autoDefault();
            for (const auto &[key, name] : {std::pair{int(Qt::Key_Space), u"Space"_s}, std::pair{int(Qt::Key_Return), u"Return"_s}})
                if ((key == Qt::Key_Space || !returnIsTheDialogs) && !keyPresses(button, key))
                    m_findings.add(stop, name + u" does not press the button: "_s + path, walk::shownText(w));
            return;
        }
        if (w->contextMenuPolicy() == Qt::CustomContextMenu)
            deleteAsTheMenuDoes(w, path, stop);
    }

    void deleteAsTheMenuDoes(QWidget *row, const QString &path, const walk::Stop &stop)
    {
        QMenu *menu = menuOf(row);
        QAction *remove = menu ? removingAction(menu) : nullptr;
        const QString what = remove ? walk::withoutMnemonic(remove->text()) : QString();
        closeMenu(menu);
        if (!remove)
            return;
        standin::Server *server = context() ? &context()->server() : nullptr;
        if (server)
            server->clearRequests();
        QPointer<QWidget> guard = row;
        const QString byKey = askedAfter([row] { QTest::keyClick(row, Qt::Key_Delete); });
        if (byKey.isEmpty()) {
            settle();
            if (!server || server->requests().isEmpty())
                m_findings.add(stop, u"Delete does not do what the row's menu does: "_s + path, what);
            return;
        }
        if (!guard || !guard->isVisible())
            return;
        guard->setFocus(Qt::TabFocusReason);
        QMenu *again = menuOf(guard);
        QAction *action = again ? removingAction(again) : nullptr;
        if (!action) {
            closeMenu(again);
            return;
        }
        const QString byMenu = askedAfter([again, action] {
            action->trigger();
            again->close();
        });
        if (byMenu != byKey)
            m_findings.add(stop, u"Delete asks other than the row's menu: "_s + path, byKey + u" / "_s + byMenu);
        settle();
    }

    // The focus walk's known findings of what a reader hears are known here too.
    void hear(QWidget *w, const QString &path, const walk::Stop &stop, QHash<QString, QString> &heard)
    {
        const auto [key, detail] = keys::hear(w, path, heard);
        if (!key.isEmpty() && !m_knownElsewhere.contains(u"focus | "_s + key))
            m_findings.add(stop, key, detail);
    }

    void settle()
    {
        if (context())
            context()->settle();
        else
            QCoreApplication::processEvents();
    }

    walk::Findings &m_findings;
    const QStringList m_knownElsewhere;
    QSet<QString> m_walked; // windows gone through, by their controls
    QSet<QString> m_looked; // controls whose focus was looked at
    QSet<QString> m_acted;  // controls whose keys were pressed
    QSet<QString> m_opened; // rows opened by Return
};

// A row that keeps Tab (a key filter that takes every key).
class TabEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Tab || key == Qt::Key_Down || key == Qt::Key_Up;
    }
};

// A button that Return does not reach.
class DeafToReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == parent() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return;
    }
};

// A control that passes the focus on to another as soon as it gets it.
class FocusBack : public QObject {
public:
    FocusBack(QWidget *to, QObject *parent) : QObject(parent), m_to(to) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_to->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    QWidget *m_to;
};

// A field that paints nothing at all, its focus neither.
class BlankField : public QLineEdit {
protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

// A row of the program's own kind, as the areas make theirs.
class KeysWalkRow : public QWidget {
    Q_OBJECT

public:
    explicit KeysWalkRow(const QString &name)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(120, 30);
        setAccessibleName(name);
    }
};

class WalkKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check, on controls made here: what the keys reach and do is found, and so is each
    // way they fail a keyboard user.
    void findsWhatTheKeysMiss_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("finding");
        QTest::newRow("rows, list and buttons") << u"sound"_s << QString();
        QTest::newRow("a row that keeps Tab") << u"keeps tab"_s << u"Tab stays on"_s;
        QTest::newRow("a row that sends the focus back") << u"out of chain"_s << u"not reached by Tab"_s;
        QTest::newRow("a field that draws no focus") << u"blank field"_s << u"focus not drawn"_s;
        QTest::newRow("a list the arrows do not move") << u"stuck list"_s << u"arrows do not move"_s;
        QTest::newRow("a button Return does not press") << u"deaf button"_s << u"Return does not press"_s;
        QTest::newRow("a row Return does not open") << u"row Return does not open"_s << u"Return does not open the row"_s;
        QTest::newRow("a row whose Delete does nothing") << u"row without delete"_s << u"Delete does not do"_s;
    }

    void findsWhatTheKeysMiss()
    {
        QFETCH(QString, kind);
        QFETCH(QString, finding);
        walk::Findings findings(u"keys-self"_s);
        KeysCheck check(findings);
        // A window of the program's (outside a dialog, Return on a button is the program's).
        QWidget sheet;
        auto *layout = new QVBoxLayout(&sheet);
        const auto addRow = [layout](const QString &name) {
            auto *row = new KeysWalkRow(name);
            layout->addWidget(row);
            return row;
        };
        auto *field = new QLineEdit;
        field->setAccessibleName(u"Name"_s);
        layout->addWidget(field);
        auto *opened = new QLabel;
        layout->addWidget(opened);
        QWidget *row = addRow(u"Glasgow"_s);
        const auto open = [opened, deaf = kind == u"row Return does not open"_s] {
            if (!deaf)
                opened->setText(u"Glasgow, opened"_s);
        };
        RBListKeys::rowKeys(row, open, [&sheet] { Ask::destructive(&sheet, u"Remove Glasgow?"_s, u"Remove"_s, [] {}); });
        auto *list = new QListWidget;
        list->addItems({u"Leeds"_s, u"York"_s, u"Hull"_s});
        list->setAccessibleName(u"Places"_s);
        layout->addWidget(list);
        if (kind == u"keeps tab"_s)
            row->installEventFilter(new TabEater(row));
        if (kind == u"stuck list"_s)
            list->installEventFilter(new TabEater(list));
        if (kind == u"out of chain"_s) {
            // A row that sends the focus back to the field when Tab brings it.
            QWidget *lost = addRow(u"Lost"_s);
            lost->installEventFilter(new FocusBack(field, lost));
        }
        if (kind == u"blank field"_s) {
            auto *blank = new BlankField;
            blank->setAccessibleName(u"Blank"_s);
            layout->addWidget(blank);
        }
        auto *close = new QPushButton(u"Close"_s);
        if (kind == u"deaf button"_s)
            qApp->installEventFilter(new DeafToReturn(close)); // before the program's own keys
        layout->addWidget(close);
        if (kind == u"row without delete"_s) {
            QWidget *other = addRow(u"Leeds"_s);
            other->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(other, &QWidget::customContextMenuRequested, other, [other](const QPoint &at) {
                auto *menu = new QMenu(other);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addAction(u"Remove"_s);
                menu->popup(other->mapToGlobal(at));
            });
        }
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(row, &QWidget::customContextMenuRequested, row, [row](const QPoint &at) {
            auto *menu = new QMenu(row);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(menu->addAction(u"Remove"_s), &QAction::triggered, row,
                             [row] { Ask::destructive(row->window(), u"Remove Glasgow?"_s, u"Remove"_s, [] {}); });
            menu->popup(row->mapToGlobal(at));
        });
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        check.visit(&sheet, walk::Stop{u"test"_s, u"test"_s, kind});
        const QStringList found = findings.keys();
        if (finding.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        else
            QVERIFY2(!found.filter(finding).isEmpty(), qPrintable(found.join(u'\n')));
    }

    void everyControlByTheKeys()
    {
        KeysCheck check(m_findings);
        walk::Pass pass;
        walk::run(pass, check, m_findings);
    }

    void nothingNewIsOutOfReach() { walk::judge(m_findings); }

private:
    walk::Findings m_findings{u"keys"_s};
};

WALK_TEST_MAIN(WalkKeysTest)
#include "tst_walk_keys.moc"
