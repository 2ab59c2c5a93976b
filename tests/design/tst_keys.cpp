#include "DesignTest.h"

#include "design/RBListKeys.h"
#include "design/RBScreenShortcut.h"
#include "design/RBSearchField.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QtTest>

// The keyboard mechanisms: lists whose keys select, rows of hand-built lists that open from the
// keyboard, screen shortcuts that work anywhere in their window but never behind a sheet, and
// search fields whose Return only searches.

using namespace Qt::StringLiterals;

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
