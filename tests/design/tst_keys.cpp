#include "DesignTest.h"

#include "design/RBListKeys.h"
#include "design/RBScreenShortcut.h"
#include "design/RBSearchField.h"
#include "design/RBTabOrder.h"

#include <QtCore/QPointer>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QtTest>

// The keyboard mechanisms: lists whose keys select, rows of hand-built lists that open from the
// keyboard, a Tab order that follows the window's parts, screen shortcuts that work anywhere in
// their window but never behind a sheet, and search fields whose Return only searches.

using namespace Qt::StringLiterals;

namespace {

// A button that takes the focus by Tab, named by its text.
QPushButton *tabStop(const char *name)
{
    auto *b = new QPushButton(QString::fromLatin1(name));
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The controls the focus goes through from "before" in `window`, one Tab (or Shift+Tab) after
// another: a control without a name is told by the named widget it is inside.
QStringList keyWalk(QWidget &window, int presses, bool backwards = false)
{
    window.findChild<QWidget *>(u"before"_s)->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return order << u"(no focus)"_s;
        while (focus->objectName().isEmpty() && focus->parentWidget())
            focus = focus->parentWidget();
        order << focus->objectName();
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return order;
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
        AppLook::install(false);
    }

    void listKeysSelect_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen"); // -1: nothing chosen
        QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Up") << 5 << int(Qt::Key_Up) << 4;
        QTest::newRow("Up at the top") << 0 << int(Qt::Key_Up) << -1;
        QTest::newRow("Home") << 7 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 3 << int(Qt::Key_End) << 59;
        QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << -2; // some row further down
        QTest::newRow("Letter") << 0 << int(Qt::Key_A) << -1;
    }

    // The keyboard's current row is chosen, as a click would choose it, and scrolled to.
    void listKeysSelect()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, chosen);
        QListWidget list;
        for (int i = 0; i < 60; ++i)
            list.addItem(u"Row %1"_s.arg(i));
        list.resize(240, 200);
        QList<int> reported;
        RBListKeys::follow(&list, [&](const QModelIndex &index) { reported << index.row(); });
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentRow(from); // the selection a refresh restores: not reported
        list.setFocus();
        QTest::qWait(10);
        QVERIFY(reported.isEmpty());
        QTest::keyClick(&list, Qt::Key(key));
        QTest::qWait(20);
        if (chosen == -1) {
            QVERIFY(reported.isEmpty());
        } else if (chosen == -2) {
            QCOMPARE(reported.size(), 1);
            QVERIFY(reported.first() > from + 1);
        } else {
            QCOMPARE(reported, QList<int>{chosen});
        }
        if (!reported.isEmpty()) {
            QCOMPARE(list.currentRow(), reported.first());
            QVERIFY(list.viewport()->rect().intersects(list.visualItemRect(list.currentItem())));
        }
        // A refresh that puts the selection back reports nothing.
        list.setCurrentRow(2);
        QTest::qWait(20);
        QCOMPARE(reported.size(), chosen == -1 ? 0 : 1);
    }

    void keyWinsOverARefresh_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Down") << int(Qt::Key_Down) << 3;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 11;
        QTest::newRow("End") << int(Qt::Key_End) << 59;
    }

    // A refresh that comes right after the key, before the event loop turns (an answer that
    // was waiting), puts the list's selection back on its row: the key's row was chosen
    // already, so the refresh brings it back rather than losing the key.
    void keyWinsOverARefresh()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        QListWidget list;
        list.setFrameShape(QFrame::NoFrame);
        for (int i = 0; i < 60; ++i)
            (new QListWidgetItem(u"Row %1"_s.arg(i), &list))->setSizeHint(QSize(100, 20));
        list.setFixedSize(240, 200);
        int selection = 2; // the selection of the model behind the list
        RBListKeys::follow(&list, [&](const QModelIndex &index) { selection = index.row(); });
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentRow(selection);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key(key));
        list.setCurrentRow(selection); // the refresh
        QTest::qWait(20);
        QCOMPARE(selection, chosen);
        QCOMPARE(list.currentRow(), chosen);
    }

    void farKeysPassHeaders_data()
    {
        // The rows, one letter each: "h" a header row (20 px, cannot be chosen), "r" a row of
        // 20 px, "T" a row as tall as the list (200 px). The list shows 200 px.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to"); // the row chosen; `from` when nothing moves
        const QString sections = u"hrrrr"_s.repeated(12);
        QTest::newRow("Page Down, a page on") << u"r"_s.repeated(60) << 0 << int(Qt::Key_PageDown) << 9;
        QTest::newRow("Page Up, a page back") << u"r"_s.repeated(60) << 30 << int(Qt::Key_PageUp) << 21;
        QTest::newRow("Page Down onto a header") << sections << 1 << int(Qt::Key_PageDown) << 9;
        QTest::newRow("Page Up onto a header") << sections << 14 << int(Qt::Key_PageUp) << 6;
        QTest::newRow("Page Up to the first header") << sections << 3 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("Page Down at the last row") << sections << 59 << int(Qt::Key_PageDown) << 59;
        QTest::newRow("Page Up at the first row") << sections << 1 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("Page Down, rows as tall as the list") << u"hTTTT"_s << 1 << int(Qt::Key_PageDown) << 2;
        QTest::newRow("Page Up, rows as tall as the list") << u"hTTTT"_s << 3 << int(Qt::Key_PageUp) << 2;
        QTest::newRow("Page Down past a header between tall rows") << u"hTThTT"_s << 2 << int(Qt::Key_PageDown) << 4;
        QTest::newRow("Home past the first header") << sections << 33 << int(Qt::Key_Home) << 1;
        QTest::newRow("End before a last header") << sections + u"h"_s << 3 << int(Qt::Key_End) << 59;
    }

    // Home, End and the page keys land on rows that can be chosen, past header rows and over
    // rows as tall as the list, in lists that choose their current row themselves (farKeys)
    // and in lists whose keys report the row (follow).
    void farKeysPassHeaders()
    {
        QFETCH(QString, rows);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        for (const bool follows : {false, true}) {
            QListWidget list;
            list.setFrameShape(QFrame::NoFrame);
            list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            for (const QChar kind : rows) {
                auto *item = new QListWidgetItem(kind == u'h' ? u"Section"_s : u"Row"_s, &list);
                item->setSizeHint(QSize(100, kind == u'T' ? 200 : 20));
                if (kind == u'h')
                    item->setFlags(Qt::NoItemFlags);
            }
            list.setFixedSize(240, 200);
            QList<int> reported;
            if (follows)
                RBListKeys::follow(&list, [&](const QModelIndex &index) { reported << index.row(); });
            else
                RBListKeys::farKeys(&list);
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            QCOMPARE(list.viewport()->height(), 200);
            list.setCurrentRow(from);
            list.scrollToItem(list.item(from));
            list.setFocus();
            QTest::keyClick(&list, Qt::Key(key));
            QTest::qWait(20);
            QCOMPARE(list.currentRow(), to);
            QVERIFY(list.currentItem()->isSelected());
            QVERIFY(list.viewport()->rect().intersects(list.visualItemRect(list.currentItem())));
            if (follows)
                QCOMPARE(reported, to == from ? QList<int>() : QList<int>{to});
        }
    }

    // Controls made after their window was built (a part's rows rebuilt, a menu put first in
    // its line, a compound field) come last in Qt's Tab order; chained, Tab goes through the
    // parts as they show and past the rest of the window as before.
    void tabOrderFollowsTheParts()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *first = new QWidget;
        auto *firstColumn = new QVBoxLayout(first);
        firstColumn->addWidget(tabStop("first-a"));
        auto *second = new QWidget;
        auto *secondRow = new QHBoxLayout(second);
        secondRow->addWidget(tabStop("second-a"));
        column->addWidget(tabStop("before"));
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(tabStop("after"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Made later: a row of the first part, a field of two widgets, and the menu that goes
        // first in the second part's line.
        firstColumn->addWidget(tabStop("first-b"));
        auto *field = new QComboBox;
        field->setObjectName(u"first-field"_s);
        field->setEditable(true);
        firstColumn->addWidget(field);
        QPushButton *menu = tabStop("second-menu");
        secondRow->insertWidget(0, menu);
        for (QWidget *w : window.findChildren<QWidget *>())
            w->show();

        RBTabOrder::chain({first, menu, second});

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(keyWalk(window, 8), (QStringList{u"before"_s, u"first-a"_s, u"first-b"_s, u"first-field"_s, u"second-menu"_s,
                                     u"second-a"_s, u"after"_s, u"before"_s}));
    }

    // Rows made after their window was built go back where they show, behind the control
    // before them, or (with none given) behind the rows before them in the list of parts.
    void tabStopsMadeLaterGoWhereTheyShow_data()
    {
        QTest::addColumn<bool>("behindAControl");
        QTest::newRow("behind the control before them") << true;
        QTest::newRow("behind the rows before them") << false;
    }

    void tabStopsMadeLaterGoWhereTheyShow()
    {
        QFETCH(bool, behindAControl);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *rowA = new QWidget;
        (new QHBoxLayout(rowA))->addWidget(tabStop("a-1"));
        column->addWidget(tabStop("before"));
        column->addWidget(rowA);
        column->addWidget(tabStop("after"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Made later, with a control nested a level deeper: Qt puts them last.
        auto *rowB = new QWidget;
        auto *rowBLine = new QHBoxLayout(rowB);
        rowBLine->addWidget(tabStop("b-1"));
        auto *inner = new QWidget;
        (new QHBoxLayout(inner))->addWidget(tabStop("b-2"));
        rowBLine->addWidget(inner);
        column->insertWidget(2, rowB);
        rowB->show();

        if (behindAControl)
            RBTabOrder::placeAfter(window.findChild<QWidget *>(u"a-1"_s), {rowB});
        else
            RBTabOrder::placeAfter(nullptr, {rowA, rowB});

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(keyWalk(window, 6), (QStringList{u"before"_s, u"a-1"_s, u"b-1"_s, u"b-2"_s, u"after"_s, u"before"_s}));
    }

    // A list whose rows are built again after the order was set (its answer came, a refresh)
    // keeps its place before the detail: its new rows, nested or not, and a list screen put in
    // place of the old one, whether Tab comes at once or after the event loop turned.
    void tabOrderKeptWhenAListIsRebuilt_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("replace");
        QTest::newRow("rows made again, Tab at once") << false << false;
        QTest::newRow("rows made again, after a turn") << true << false;
        QTest::newRow("another list screen, Tab at once") << false << true;
        QTest::newRow("another list screen, after a turn") << true << true;
    }

    void tabOrderKeptWhenAListIsRebuilt()
    {
        QFETCH(bool, turn);
        QFETCH(bool, replace);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *pane = new QWidget; // the list's column, which holds one screen at a time
        auto *paneColumn = new QVBoxLayout(pane);
        QPointer<QWidget> list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        listColumn->addWidget(tabStop("row-old"));
        paneColumn->addWidget(list);
        auto *detail = new QWidget;
        auto *detailColumn = new QVBoxLayout(detail);
        detailColumn->addWidget(tabStop("detail"));
        column->addWidget(tabStop("before"));
        column->addWidget(pane);
        column->addWidget(detail);
        column->addWidget(tabStop("after"));
        RBTabOrder::keep(&window, [&list, detail] { return QList<QWidget *>{list, detail}; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The answer comes: the rows are made again, one of them inside a group of its own.
        if (replace) {
            delete list;
            list = new QWidget;
            listColumn = new QVBoxLayout(list);
            paneColumn->addWidget(list);
        } else {
            qDeleteAll(list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        }
        listColumn->addWidget(tabStop("row-a"));
        auto *group = new QWidget;
        auto *groupColumn = new QVBoxLayout(group);
        listColumn->addWidget(group);
        groupColumn->addWidget(tabStop("row-b"));
        list->show();
        for (QWidget *w : list->findChildren<QWidget *>())
            w->show();
        if (turn)
            QCoreApplication::processEvents();

        QCOMPARE(keyWalk(window, 6), (QStringList{u"before"_s, u"row-a"_s, u"row-b"_s, u"detail"_s, u"after"_s, u"before"_s}));
        QCOMPARE(keyWalk(window, 6, true), (QStringList{u"before"_s, u"after"_s, u"detail"_s, u"row-b"_s, u"row-a"_s, u"before"_s}));
    }

    // A bar of tabs that is one stop keeps its place in the chain for every tab: the tab the key
    // did not reach when the parts were chained (made later, at the end of Qt's chain) is
    // reached before the list once it is current.
    void oneStopTabKeepsItsPlace()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *bar = new QWidget;
        auto *barRow = new QHBoxLayout(bar);
        QPushButton *tabA = tabStop("tab-a");
        barRow->addWidget(tabA);
        auto *list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        listColumn->addWidget(tabStop("row"));
        column->addWidget(tabStop("before"));
        column->addWidget(bar);
        column->addWidget(list);
        column->addWidget(tabStop("after"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton *tabB = tabStop("tab-b"); // made later: Qt puts it last
        barRow->addWidget(tabB);
        tabB->show();
        RBTabOrder::oneStop(bar, {tabA, tabB}, tabA);
        RBTabOrder::chain({bar, list});
        RBTabOrder::oneStop(bar, {tabA, tabB}, tabB);

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(keyWalk(window, 5), (QStringList{u"before"_s, u"tab-b"_s, u"row"_s, u"after"_s, u"before"_s}));
        QCOMPARE(tabA->focusPolicy(), Qt::NoFocus); // still one stop
    }

    // A hand-built list: Return, Enter and Space open the focused row; the arrows move on.
    void rowsOpenFromTheKeyboard()
    {
        QWidget list;
        auto *column = new QVBoxLayout(&list);
        QStringList opened;
        QList<QWidget *> rows;
        for (const QString &id : {u"a-1"_s, u"a-2"_s, u"a-3"_s}) {
            auto *row = new QWidget;
            row->setMinimumHeight(30);
            RBListKeys::rowKeys(row, [&opened, id] { opened << id; });
            column->addWidget(row);
            rows << row;
        }
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        rows.first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list.focusWidget(), Qt::Key_Return);
        QTest::keyClick(list.focusWidget(), Qt::Key_Down);
        QTest::keyClick(list.focusWidget(), Qt::Key_Down);
        QTest::keyClick(list.focusWidget(), Qt::Key_Down); // stays on the last
        QTest::keyClick(list.focusWidget(), Qt::Key_Space);
        QTest::keyClick(list.focusWidget(), Qt::Key_Up);
        QTest::keyClick(list.focusWidget(), Qt::Key_Enter);
        QCOMPARE(opened, (QStringList{u"a-1"_s, u"a-3"_s, u"a-2"_s}));
    }

    void screenShortcuts_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("fires");
        QTest::newRow("focus on the screen") << u"screen"_s << true;
        QTest::newRow("focus elsewhere in the window") << u"elsewhere"_s << true;
        QTest::newRow("sheet open over the window") << u"sheet"_s << false;
        QTest::newRow("screen hidden") << u"hidden"_s << false;
    }

    void screenShortcuts()
    {
        QFETCH(QString, situation);
        QFETCH(bool, fires);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *sidebar = new QLineEdit;
        auto *screen = new QWidget;
        auto *inside = new QLineEdit(screen);
        column->addWidget(sidebar);
        column->addWidget(screen);
        int fired = 0;
        RB::screenShortcut(screen, QKeySequence(Qt::CTRL | Qt::Key_S), [&fired] { ++fired; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *target = situation == u"screen"_s ? inside : sidebar;
        target->setFocus();
        QDialog sheet(&window);
        if (situation == u"hidden"_s)
            screen->hide();
        if (situation == u"sheet"_s) {
            auto *field = new QLineEdit(&sheet);
            sheet.open();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            field->setFocus();
            target = field;
        }
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(20);
        QCOMPARE(fired, fires ? 1 : 0);
    }

    // Return in a search field inside a sheet runs the search and leaves the sheet's default
    // button alone; the same Return in another field presses it.
    void searchFieldReturnSearchesOnly()
    {
        QDialog sheet;
        auto *column = new QVBoxLayout(&sheet);
        auto *name = new QLineEdit;
        auto *note = new QLineEdit;
        auto *save = new QPushButton(u"Save"_s);
        save->setDefault(true);
        column->addWidget(name);
        column->addWidget(note);
        column->addWidget(save);
        RBSearchField::searchOnly(name);
        int searched = 0, saved = 0;
        connect(name, &QLineEdit::returnPressed, this, [&searched] { ++searched; });
        connect(save, &QPushButton::clicked, this, [&saved] { ++saved; });
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        name->setFocus();
        QTest::keyClicks(name, u"Europa Belfast"_s);
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Enter);
        QCOMPARE(searched, 2);
        QCOMPARE(saved, 0);
        QVERIFY(sheet.isVisible());
        note->setFocus();
        QTest::keyClick(note, Qt::Key_Return);
        QCOMPARE(saved, 1);
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
