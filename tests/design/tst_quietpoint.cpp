// The quiet point waits for a real pause: the user's input puts it off as a change of what the
// store publishes does. A user typing or choosing in one screen, with nothing published
// changing, is at work; letting go of the areas just visited (or trimming the heap) in the
// middle of it would make the next of them open as if for the first time.
#include "core/HeapTrim.h"

#include <QtGui/QAction>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

int quietPoints = 0;

// A window with what a user works in: a field, a button, a list and a command with a key.
struct Screen {
    QWidget window;
    QLineEdit *field = new QLineEdit;
    QPushButton *button = new QPushButton(QStringLiteral("Save"));
    QListWidget *list = new QListWidget;
    QAction *command = new QAction(QStringLiteral("Next"), &window);

    Screen()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addWidget(list);
        for (int i = 0; i < 200; ++i)
            list->addItem(QStringLiteral("Row %1").arg(i));
        command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(command);
        window.resize(300, 300);
    }
};

void wheel(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class QuietPointTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        HeapTrim::atQuiet([] { ++quietPoints; }); // for the whole run, as every release is
    }

    void inputPutsTheQuietPointOff_data()
    {
        QTest::addColumn<std::function<void(Screen &)>>("work");
        QTest::addColumn<bool>("afterAChange"); // a change of what is shown started the wait
        QTest::newRow("typing") << std::function<void(Screen &)>([](Screen &s) { QTest::keyClick(s.field, Qt::Key_A); })
                                << true;
        QTest::newRow("a command's key") << std::function<void(Screen &)>([](Screen &s) {
            QTest::keyClick(&s.window, Qt::Key_K, Qt::ControlModifier);
        }) << true;
        QTest::newRow("clicks") << std::function<void(Screen &)>([](Screen &s) {
            QTest::mouseClick(s.button, Qt::LeftButton);
        }) << true;
        QTest::newRow("the wheel") << std::function<void(Screen &)>([](Screen &s) { wheel(s.list->viewport()); })
                                   << true;
        QTest::newRow("typing alone") << std::function<void(Screen &)>([](Screen &s) {
            QTest::keyClick(s.field, Qt::Key_A);
        }) << false;
    }

    void inputPutsTheQuietPointOff()
    {
        QFETCH(std::function<void(Screen &)>, work);
        QFETCH(bool, afterAChange);
        Screen screen;
        screen.window.show();
        QApplication::setActiveWindow(&screen.window);
        QVERIFY(QTest::qWaitForWindowActive(&screen.window));
        screen.field->setFocus();

        constexpr int quiet = 1000;
        HeapTrim trim(nullptr, quiet);
        if (afterAChange)
            trim.changed();
        const int before = quietPoints;
        QElapsedTimer working;
        working.start();
        while (working.elapsed() < 2 * quiet + quiet / 2) {
            work(screen);
            QTest::qWait(100);
        }
        QCOMPARE(quietPoints, before); // none while the user works
        QTest::qWait(quiet / 2);
        QCOMPARE(quietPoints, before); // nor right after the last input
        QTRY_COMPARE_WITH_TIMEOUT(quietPoints, before + 1, quiet + 2000);
        QTest::qWait(quiet + quiet / 2);
        QCOMPARE(quietPoints, before + 1); // once, until the next change or input
    }
};

QTEST_MAIN(QuietPointTest)
#include "tst_quietpoint.moc"
