/*
 * Drives the file, colour and menu choosers through shown widgets and checks when and with what
 * their callbacks run. A chooser test makes its request, looks the dialog up among the window's
 * children, answers it with synthetic keys and clicks, then lets the event loop turn until the
 * result arrives or a short wait shows that none came. initTestCase must run first, as it points
 * the settings at one temporary directory and puts the files that the open rows pick into another.
 */
#include "DesignTest.h"

#include "design/FileDialogs.h"
#include "design/RBContextMenu.h"
#include "support/Await.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtTest/QtTest>

#include <memory>
#include <optional>

// The file and colour choosers and the context menus: none blocks, each answers through a
// guarded callback (or an awaitable that always resumes), and none outlives its window.

using namespace Qt::StringLiterals;

namespace {

enum class Kind { openOne, openMany, save };

// The lookup is repeated for up to 2 seconds because the dialog may appear only once the event
// loop turns. On a timeout the last result comes back, so callers must expect null.
QFileDialog *openChooser(QWidget *window)
{
    QFileDialog *found = nullptr;
    (void)QTest::qWaitFor([&] {
        found = window->findChild<QFileDialog *>();
        return found && found->isVisible();
    }, 2000);
    return found;
}

// Types into the chooser's name field and clicks its Open or Save button, as a user does.
void typeAndAccept(QFileDialog *dialog, const QString &text)
{
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    // A QVERIFY that fails here leaves only this helper. The calling test runs on and then waits
    // for an answer that does not come.
    QVERIFY(name);
    name->clear();
    QTest::keyClicks(name, text);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide(); // the name completion's list
    auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s);
    QVERIFY(buttons);
    QPushButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                         : QDialogButtonBox::Open);
    QVERIFY2(accept && accept->isEnabled(), qPrintable(name->text() + u" | "_s + (accept ? accept->text() : u"none"_s)));
    QTest::mouseClick(accept, Qt::LeftButton);
}

} // namespace

// Lets a Kind travel through the test table's QVariant cells. The macro has to stand at global
// scope, outside the namespace above.
Q_DECLARE_METATYPE(Kind)

class ChoosersTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
        AppLook::install(false);
        for (const char *name : {"a.pdf", "b.pdf"}) {
            // Opening for writing creates an empty file, which is enough because only paths are
            // compared.
            QFile file(m_files.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void chosen_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answer");
        QTest::newRow("one file") << Kind::openOne << u"a.pdf"_s << QStringList{u"a.pdf"_s};
        QTest::newRow("two files") << Kind::openMany << u"\"a.pdf\" \"b.pdf\""_s << QStringList{u"a.pdf"_s, u"b.pdf"_s};
        QTest::newRow("save as") << Kind::save << u"books.csv"_s << QStringList{u"books.csv"_s};
    }

    // The chooser opens over the window without blocking; what the user picks reaches the
    // callback from the event loop.
    void chosen()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, answer);
        QWidget window;
        window.show();
        QStringList got;
        // Kept apart from the result, so that a callback that ran with an empty answer still
        // counts as run.
        bool called = false;
        // Wraps a single path in a list so that all three kinds share one comparison.
        const auto one = [&](const QString &path) { got = {path}; called = true; };
        switch (kind) {
        case Kind::openOne:
            FileDialogs::openFile(&window, u"Choose…"_s, QString(), &window, one);
            break;
        case Kind::openMany:
            FileDialogs::openFiles(&window, u"Choose…"_s, QString(), &window, [&](const QStringList &paths) {
                got = paths;
                called = true;
            });
            break;
        case Kind::save:
            FileDialogs::saveFile(&window, u"Export"_s, m_files.filePath(u"suggested.csv"_s), QString(), &window, one);
            break;
        }
        QFileDialog *dialog = openChooser(&window);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        if (kind == Kind::save) {
            QCOMPARE(dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), u"suggested.csv"_s);
        }
        // The typed names are relative, so the dialog must stand in the folder that the expected
        // paths are built from.
        dialog->setDirectory(m_files.path());
        QTest::qWait(500); // the chooser reads the folder in the background
        typeAndAccept(dialog, typed);
        QTRY_VERIFY(called);
        QStringList expected;
        for (const QString &name : answer)
            expected << m_files.filePath(name);
        got.sort();
        QCOMPARE(got, expected);
    }

    void cancelledAnswersNothing()
    {
        QWidget window;
        window.show();
        bool called = false;
        FileDialogs::openFile(&window, u"Choose…"_s, QString(), &window, [&](const QString &) { called = true; });
        QFileDialog *dialog = openChooser(&window);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Looked up afresh each time, since a closed dialog may already be deleted and the earlier
        // pointer would then dangle.
        QTRY_VERIFY(!window.findChild<QFileDialog *>() || !window.findChild<QFileDialog *>()->isVisible());
        QTest::qWait(20);
        QVERIFY(!called);
    }

    // The session ends while the chooser is open (the signed-in window is dropped): nothing
    // crashes, the callback never runs and a waiting coroutine resumes with nothing chosen.
    void windowGoesWhileOpen()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        bool called = false;
        FileDialogs::openFile(window.get(), u"Choose…"_s, QString(), window.get(), [&](const QString &) { called = true; });
        QVERIFY(openChooser(window.get()));
        window.reset();
        QTest::qWait(20);
        QVERIFY(!called);

        window = std::make_unique<QWidget>();
        window->show();
        // An empty optional means not yet resumed, an empty list means resumed with no choice.
        std::optional<QStringList> answer;
        // The lambda captures nothing and takes its pointers as parameters: these are copied into
        // the coroutine's frame, whereas the closure dies at the end of this statement, while the
        // coroutine still waits.
        auto waiting = [](QWidget *over, std::optional<QStringList> *out) -> QCoro::Task<> {
            *out = co_await FileDialogs::openFilesAwait(over, u"Choose…"_s, QString());
        }(window.get(), &answer);
        QVERIFY(openChooser(window.get()));
        QVERIFY(!answer);
        window.reset();
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, QStringList());
    }

    void awaitedChoice()
    {
        QWidget window;
        window.show();
        // Queued before the await below, which does not return until the chooser has been
        // answered; the timer fires in the loop that runs meanwhile.
        QTimer::singleShot(0, this, [&] {
            QFileDialog *dialog = openChooser(&window);
            QVERIFY(dialog);
            dialog->setDirectory(m_files.path());
            typeAndAccept(dialog, u"report.json"_s);
        });
        const QString path = test::await(FileDialogs::saveFileAwait(&window, u"Save my data"_s, QString(), u"JSON (*.json)"_s));
        QCOMPARE(path, m_files.filePath(u"report.json"_s));
    }

    void colourChosen()
    {
        QWidget window;
        window.show();
        // Starts out invalid, so the comparison below cannot pass before the callback has run.
        QColor got;
        FileDialogs::chooseColor(&window, Qt::red, u"Colour"_s, &window, [&](const QColor &c) { got = c; });
        QColorDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<QColorDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        dialog->setCurrentColor(QColor(u"#13d47f"_s));
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_COMPARE(got, QColor(u"#13d47f"_s));
    }

    // A menu of a row that a reload deletes while the menu is open just closes; an entry
    // chosen before runs once the menu has closed, while its context lives.
    void menus()
    {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *row = new QWidget(&window);
        row->setGeometry(0, 0, 300, 40);
        row->show();
        QObject model;
        QStringList ran;
        // Turns null when the menu is deleted, which is how both halves of the test see it go.
        QPointer<QMenu> menu = RBContextMenu::make(row);
        RBContextMenu::add(menu, u"Delete"_s, &model, [&ran] { ran << u"Delete"_s; });
        RBContextMenu::add(menu, u"Tom & Jerry"_s, &model, [&ran] { ran << u"Tom"_s; });
        RBContextMenu::popUp(menu, row->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible()); // no loop of its own: this line runs while it shows
        // A single ampersand would be taken as a mnemonic mark and vanish from the text; doubled,
        // it shows as one.
        QCOMPARE(menu->actions().at(1)->text(), u"Tom && Jerry"_s);
        delete row;
        QTRY_VERIFY(!menu);
        QVERIFY(ran.isEmpty());

        row = new QWidget(&window);
        row->show();
        menu = RBContextMenu::make(row);
        // The row is captured by value, as the entry deletes it. The menu was made for that row,
        // so this relies on the entry running after the menu has closed.
        QAction *remove = RBContextMenu::add(menu, u"Delete"_s, &model, [&ran, row] {
            ran << u"Delete"_s;
            delete row; // the entry's answer may rebuild the list under the menu
        });
        RBContextMenu::popUp(menu, row->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        QTRY_COMPARE(ran, QStringList{u"Delete"_s});
        QTRY_VERIFY(!menu);
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(ChoosersTest)
#include "tst_choosers.moc"
