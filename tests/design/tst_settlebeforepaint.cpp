// A window paints its state as it will stay: layout changes and widgets shown that still wait
// when it paints are dealt with first, so that one paint shows them instead of a stale paint
// followed by another.
#include "design/RBSettleBeforePaint.h"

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

enum class Change { TextGrows, ProbeShown };
enum class Paint { Update, Exposure };

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Paint)

class SettleBeforePaintTest : public QObject {
    Q_OBJECT

private slots:
    void onePaintShowsTheChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Paint>("paint");
        QTest::addColumn<bool>("installed");
        QTest::newRow("text grows, update") << Change::TextGrows << Paint::Update << true;
        QTest::newRow("text grows, exposure") << Change::TextGrows << Paint::Exposure << true;
        QTest::newRow("widget shown, update") << Change::ProbeShown << Paint::Update << true;
        QTest::newRow("widget shown, exposure") << Change::ProbeShown << Paint::Exposure << true;
        // What the window does on its own: another paint follows.
        QTest::newRow("text grows, without") << Change::TextGrows << Paint::Update << false;
        QTest::newRow("widget shown, without") << Change::ProbeShown << Paint::Update << false;
    }
    void onePaintShowsTheChange()
    {
        QFETCH(Change, change);
        QFETCH(Paint, paint);
        QFETCH(bool, installed);
        QWidget window;
        window.resize(300, 300);
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("one line"), &window);
        auto *probe = new Probe(&window);
        column->addWidget(label);
        column->addWidget(probe);
        column->addStretch();
        if (change == Change::ProbeShown)
            probe->hide();
        if (installed)
            RBSettleBeforePaint::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(probe->paintedAt.isEmpty(), change == Change::ProbeShown);
        const int before = probe->y();
        probe->paintedAt.clear();

        // The change posts its requests; the window paints before they are handled.
        if (change == Change::TextGrows)
            label->setText(QStringLiteral("one\ntwo\nthree\nfour"));
        else
            probe->show();
        window.update();
        if (paint == Paint::Exposure) {
            QExposeEvent exposed{QRegion(QRect(QPoint(), window.size()))};
            QCoreApplication::sendEvent(window.windowHandle(), &exposed);
        } else {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &update);
        }
        const QList<int> inThatPaint = probe->paintedAt;
        QTest::qWait(50);

        const int after = probe->y();
        if (change == Change::TextGrows)
            QVERIFY(after > before);
        if (installed) {
            // Shown in that paint where it stays, and nothing painted after it.
            QVERIFY(!inThatPaint.isEmpty());
            QCOMPARE(inThatPaint, QList<int>(inThatPaint.size(), after));
            QCOMPARE(probe->paintedAt, inThatPaint);
        } else {
            QVERIFY(probe->paintedAt.size() > inThatPaint.size());
            QCOMPARE(probe->paintedAt.last(), after);
        }
    }
};

QTEST_MAIN(SettleBeforePaintTest)
#include "tst_settlebeforepaint.moc"
