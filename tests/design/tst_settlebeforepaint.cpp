// A window paints its state as it will stay: layout changes and widgets shown that still wait
// when it paints are dealt with first, so that one paint shows them instead of a stale paint
// followed by another.
#include "design/RBSettleBeforePaint.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QExposeEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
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

// A row that never settles at some widths, for `forMs`: it puts its label above its control when
// the label's size hint does not fit beside it, and that hint shrinks once the label wraps.
class Flipper : public QWidget {
public:
    explicit Flipper(int forMs)
        : m_forMs(forMs)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_label = new QLabel(QStringLiteral("A label long enough to need a line of its own above the choice, and longer still"));
        m_label->setMinimumWidth(1);
        m_control = new QWidget;
        m_control->setFixedSize(120, 24);
        m_layout->addWidget(m_label);
        m_layout->addStretch(1);
        m_layout->addWidget(m_control);
        m_clock.start();
    }
    // A width between the label's wrapped and one-line widths, with the control beside.
    int awkwardWidth() const
    {
        QLabel wrapped(m_label->text());
        wrapped.setWordWrap(true);
        return (wrapped.sizeHint().width() + m_label->sizeHint().width()) / 2 + 12 + m_control->width();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_clock.elapsed() > m_forMs)
            return;
        const bool fits = m_label->sizeHint().width() + 12 + m_control->width() <= width();
        const auto wanted = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_layout->direction() != wanted) {
            m_layout->setDirection(wanted);
            m_label->setWordWrap(!fits);
        }
    }

private:
    QBoxLayout *m_layout;
    QLabel *m_label;
    QWidget *m_control;
    QElapsedTimer m_clock;
    int m_forMs;
};

// Counts its paints.
class CountingLabel : public QLabel {
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

enum class Change { TextGrows, ProbeShown };
// An exposure may come in the turn of an update that has settled already, before the change.
enum class Paint { Update, Exposure, ExposureAfterUpdate };
// Settled by its own install, not at all, or as every window the program shows (a sheet).
enum class Install { Window, None, EveryWindow };

enum class Then { Update, Exposure, NoPaint, ContextGone };

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Paint)
Q_DECLARE_METATYPE(Install)

class SettleBeforePaintTest : public QObject {
    Q_OBJECT

private slots:
    // A label shown through a text document (selectable, or rich text) lays it out again after
    // a resize; done in its paint, that asked for another paint of the window right after.
    void aResizedLabelPaintsOnce_data()
    {
        QTest::addColumn<Qt::TextInteractionFlags>("flags");
        QTest::addColumn<Qt::TextFormat>("format");
        QTest::addColumn<bool>("installed");
        QTest::newRow("selectable by mouse") << Qt::TextInteractionFlags(Qt::TextSelectableByMouse) << Qt::PlainText << true;
        QTest::newRow("selectable by keys") << Qt::TextInteractionFlags(Qt::TextSelectableByKeyboard) << Qt::PlainText << true;
        QTest::newRow("rich text") << Qt::TextInteractionFlags(Qt::LinksAccessibleByMouse) << Qt::RichText << true;
        QTest::newRow("plain, no document") << Qt::TextInteractionFlags(Qt::NoTextInteraction) << Qt::PlainText << true;
        // What the window does on its own: the label asks from its paint for another. (Before the
        // sheets below, which watch every window from then on.)
        QTest::newRow("selectable, without") << Qt::TextInteractionFlags(Qt::TextSelectableByMouse) << Qt::PlainText << false;
    }
    void aResizedLabelPaintsOnce()
    {
        QFETCH(Qt::TextInteractionFlags, flags);
        QFETCH(Qt::TextFormat, format);
        QFETCH(bool, installed);
        QWidget window;
        window.resize(300, 200);
        auto *column = new QVBoxLayout(&window);
        auto *label = new CountingLabel;
        label->setTextFormat(format);
        label->setText(format == Qt::RichText ? QStringLiteral("See <a href=\"https://example.org\">the venue's page</a>")
                                              : QStringLiteral("hall-7.example.org/advance/9c1f"));
        label->setTextInteractionFlags(flags);
        column->addWidget(label);
        column->addStretch();
        if (installed)
            RBSettleBeforePaint::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(label->paints > 0);
        QTest::qWait(50);
        if (installed)
            QCOMPARE(label->paints, 1); // shown: laid out at its first size before its first paint

        for (const int width : {260, 340}) {
            label->paints = 0;
            window.resize(width, 200);
            QTest::qWait(50);
            QCOMPARE(label->width(), width - column->contentsMargins().left() - column->contentsMargins().right());
            QCOMPARE(label->paints, installed ? 1 : 2);
        }
    }

    void onePaintShowsTheChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Paint>("paint");
        QTest::addColumn<Install>("install");
        QTest::newRow("text grows, update") << Change::TextGrows << Paint::Update << Install::Window;
        QTest::newRow("text grows, exposure") << Change::TextGrows << Paint::Exposure << Install::Window;
        QTest::newRow("widget shown, update") << Change::ProbeShown << Paint::Update << Install::Window;
        QTest::newRow("widget shown, exposure") << Change::ProbeShown << Paint::Exposure << Install::Window;
        QTest::newRow("text grows, exposure after an update") << Change::TextGrows << Paint::ExposureAfterUpdate << Install::Window;
        QTest::newRow("widget shown, exposure after an update") << Change::ProbeShown << Paint::ExposureAfterUpdate << Install::Window;
        // What the window does on its own: another paint follows.
        QTest::newRow("text grows, without") << Change::TextGrows << Paint::Update << Install::None;
        QTest::newRow("widget shown, without") << Change::ProbeShown << Paint::Update << Install::None;
        // A sheet the program shows once every window is watched (last: it stays for the rest).
        QTest::newRow("sheet, text grows") << Change::TextGrows << Paint::Exposure << Install::EveryWindow;
        QTest::newRow("sheet, widget shown") << Change::ProbeShown << Paint::Update << Install::EveryWindow;
    }
    void onePaintShowsTheChange()
    {
        QFETCH(Change, change);
        QFETCH(Paint, paint);
        QFETCH(Install, install);
        const bool installed = install != Install::None;
        std::unique_ptr<QWidget> sheet = install == Install::EveryWindow ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        QWidget &window = *sheet;
        window.resize(300, 300);
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("one line"), &window);
        auto *probe = new Probe(&window);
        column->addWidget(label);
        column->addWidget(probe);
        column->addStretch();
        if (change == Change::ProbeShown)
            probe->hide();
        if (install == Install::Window)
            RBSettleBeforePaint::install(&window);
        else if (install == Install::EveryWindow)
            RBSettleBeforePaint::installOnEveryWindow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(probe->paintedAt.isEmpty(), change == Change::ProbeShown);
        const int before = probe->y();
        probe->paintedAt.clear();

        if (paint == Paint::ExposureAfterUpdate) {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &update);
            probe->paintedAt.clear();
        }
        // The change posts its requests; the window paints before they are handled.
        if (change == Change::TextGrows)
            label->setText(QStringLiteral("one\ntwo\nthree\nfour"));
        else
            probe->show();
        window.update();
        if (paint != Paint::Update) {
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

    // What waits for the layouts (a list scrolled to its row, a line brought into view) runs
    // with them settled and before the paint that was asked for already, so that the paint shows
    // where it went; where no paint comes, on the next turn of the event loop; never once what
    // it belongs to is gone.
    void whatWaitsForTheLayoutRunsBeforeThePaint_data()
    {
        QTest::addColumn<Then>("then");
        QTest::newRow("update") << Then::Update;
        QTest::newRow("exposure") << Then::Exposure;
        QTest::newRow("no paint") << Then::NoPaint;
        QTest::newRow("context gone") << Then::ContextGone;
    }
    void whatWaitsForTheLayoutRunsBeforeThePaint()
    {
        QFETCH(Then, then);
        QWidget window;
        window.resize(300, 300);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(QStringLiteral("above"), &window));
        auto *probe = new Probe(&window);
        column->addWidget(probe);
        column->addStretch();
        probe->hide();
        RBSettleBeforePaint::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);

        probe->show();
        window.update();
        auto context = std::make_unique<QObject>();
        bool ran = false;
        int seenAt = -1;
        QList<int> paintedBefore;
        RBSettleBeforePaint::afterLayout(context.get(), [&] {
            ran = true;
            seenAt = probe->y();
            paintedBefore = probe->paintedAt;
        });
        QVERIFY(!ran);
        if (then == Then::ContextGone)
            context.reset();
        if (then == Then::Update || then == Then::ContextGone) {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &update);
        } else if (then == Then::Exposure) {
            QExposeEvent exposed{QRegion(QRect(QPoint(), window.size()))};
            QCoreApplication::sendEvent(window.windowHandle(), &exposed);
        }
        if (then == Then::Update || then == Then::Exposure) {
            QVERIFY(ran);
            QVERIFY(paintedBefore.isEmpty());
            QCOMPARE(probe->paintedAt, QList<int>(probe->paintedAt.size(), seenAt));
        }
        QTest::qWait(50);
        QCOMPARE(ran, then != Then::ContextGone);
        if (ran) {
            QVERIFY(seenAt > 0);
            QCOMPARE(seenAt, probe->y());
        }
    }

    // A layout that keeps asking for another pass (a fault of its own) must not hold the whole
    // application: settling before each paint hands the event loop back between passes, so that
    // timers, input and answers still come in.
    void anEndlessLayoutLeavesTheLoopTurning()
    {
        constexpr int flipsForMs = 3000;
        QWidget window;
        window.resize(300, 300);
        auto *column = new QVBoxLayout(&window);
        RBSettleBeforePaint::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QElapsedTimer clock;
        clock.start();
        qint64 timerAt = -1;
        QTimer::singleShot(20, &window, [&] { timerAt = clock.elapsed(); });
        auto *flipper = new Flipper(flipsForMs);
        window.resize(flipper->awkwardWidth() + column->contentsMargins().left() + column->contentsMargins().right(), 300);
        column->addWidget(flipper);
        column->addStretch();
        QTRY_VERIFY_WITH_TIMEOUT(timerAt >= 0, flipsForMs + 2000);
        QVERIFY2(timerAt < flipsForMs / 2, qPrintable(QStringLiteral("the timer came after %1 ms").arg(timerAt)));
    }
};

QTEST_MAIN(SettleBeforePaintTest)
#include "tst_settlebeforepaint.moc"
