// A window paints its layout as it will stay: layout changes still waiting when it paints are
// made first, so that one paint shows them instead of a stale one followed by another.
#include "design/RBLayoutBeforePaint.h"

#include <QtGui/QExposeEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Notes where it was when painted.
class Probe : public QWidget {
public:
    using QWidget::QWidget;
    QList<int> paintedAt;
    QSize sizeHint() const override { return {100, 20}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintedAt << y();
        QPainter(this).fillRect(rect(), Qt::darkGreen);
    }
};

} // namespace

class LayoutBeforePaintTest : public QObject {
    Q_OBJECT

private slots:
    void onePaintShowsTheNewLayout_data()
    {
        QTest::addColumn<bool>("exposure");
        QTest::addColumn<bool>("installed");
        QTest::newRow("update") << false << true;
        QTest::newRow("exposure") << true << true;
        QTest::newRow("update, without") << false << false;
    }
    void onePaintShowsTheNewLayout()
    {
        QFETCH(bool, exposure);
        QFETCH(bool, installed);
        QWidget window;
        window.resize(300, 300);
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("one line"), &window);
        auto *probe = new Probe(&window);
        column->addWidget(label);
        column->addWidget(probe);
        column->addStretch();
        if (installed)
            RBLayoutBeforePaint::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!probe->paintedAt.isEmpty());
        QTest::qWait(20);
        const int before = probe->y();
        probe->paintedAt.clear();

        // The label grows by three lines: its layout change is posted, and the window paints
        // before it is handled.
        label->setText(QStringLiteral("one\ntwo\nthree\nfour"));
        window.update();
        if (exposure) {
            QExposeEvent exposed{QRegion(QRect(QPoint(), window.size()))};
            QCoreApplication::sendEvent(window.windowHandle(), &exposed);
        } else {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &update);
        }
        QCoreApplication::processEvents();
        QTest::qWait(20);

        const int after = probe->y();
        QVERIFY(after > before);
        if (installed) {
            QCOMPARE(probe->paintedAt, QList<int>{after});
        } else {
            // What the helper spares: the old place painted first.
            QCOMPARE(probe->paintedAt.first(), before);
            QCOMPARE(probe->paintedAt.last(), after);
        }
    }
};

QTEST_MAIN(LayoutBeforePaintTest)
#include "tst_layoutbeforepaint.moc"
