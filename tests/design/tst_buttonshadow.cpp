// The solid buttons' shadow: drawn from the button's outline, it looks like Qt's drop shadow of
// the button's pixels, reaches beyond the button, and follows the hover state.
#include "design/RBButtonShadow.h"
#include "design/RBPrimaryButtonStyle.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QPushButton>

namespace {

// A button-like rounded rectangle, painted the same under either shadow.
class Shape : public QWidget {
public:
    explicit Shape(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), 7, 7);
        p.fillPath(outline, QColor(22, 128, 80));
    }
};

int largestDifference(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

} // namespace

class ButtonShadowTest : public QObject {
    Q_OBJECT

private slots:
    void looksLikeADropShadow_data()
    {
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<qreal>("alpha");
        QTest::newRow("resting primary") << 3.0 << 1.0 << 0.28;
        QTest::newRow("hovered primary") << 6.0 << 2.0 << 0.28;
        QTest::newRow("secondary") << 1.5 << 1.0 << 0.05;
    }
    void looksLikeADropShadow()
    {
        QFETCH(qreal, blur);
        QFETCH(qreal, dy);
        QFETCH(qreal, alpha);
        QColor colour(22, 128, 80);
        colour.setAlphaF(float(alpha));
        QWidget window;
        window.resize(360, 60);
        window.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(246, 246, 246));
        window.setPalette(palette);
        auto *theirs = new Shape(&window);
        theirs->setGeometry(20, 15, 120, 26);
        auto *drop = new QGraphicsDropShadowEffect(theirs);
        drop->setColor(colour);
        drop->setBlurRadius(2 * blur);
        drop->setOffset(0, dy);
        theirs->setGraphicsEffect(drop);
        auto *ours = new Shape(&window);
        ours->setGeometry(200, 15, 120, 26);
        auto *shadow = new RBButtonShadow(ours);
        shadow->setShadow(colour, blur, dy, 7);
        ours->setGraphicsEffect(shadow);

        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage want = shot.copy(5, 0, 150, 60), got = shot.copy(185, 0, 150, 60);
        QVERIFY2(largestDifference(want, got) <= 6, qPrintable(QString::number(largestDifference(want, got))));
        // The shadow shows below the button, outside its own rectangle.
        QVERIFY(got.pixel(75, 15 + 26 + int(dy)) != QColor(246, 246, 246).rgb());
    }

    // Shadows of the same size and look are one picture; a shadow drawn for anything else
    // (size, corners, blur, colour, pixel ratio) is its own, never a kept one of another.
    void keptShadowIsTheOneAsked_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("ratio");
        const QSizeF size(120, 26);
        const QColor colour(22, 128, 80, 71);
        QTest::newRow("the same") << size << 7.0 << 3.0 << colour << 1.0;
        QTest::newRow("wider") << QSizeF(121, 26) << 7.0 << 3.0 << colour << 1.0;
        QTest::newRow("taller") << QSizeF(120, 30) << 7.0 << 3.0 << colour << 1.0;
        QTest::newRow("rounder") << size << 12.0 << 3.0 << colour << 1.0;
        QTest::newRow("hovered, more blurred") << size << 7.0 << 6.0 << colour << 1.0;
        QTest::newRow("other colour") << size << 7.0 << 3.0 << QColor(180, 30, 30, 71) << 1.0;
        QTest::newRow("fainter") << size << 7.0 << 3.0 << QColor(22, 128, 80, 13) << 1.0;
        QTest::newRow("doubled pixels") << size << 7.0 << 3.0 << colour << 2.0;
    }
    void keptShadowIsTheOneAsked()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(QColor, colour);
        QFETCH(qreal, ratio);
        const QImage first = RBButtonShadow::keptShadowImage(QSizeF(120, 26), 7, 3, QColor(22, 128, 80, 71), 1);
        QCOMPARE(first, RBButtonShadow::shadowImage(QSizeF(120, 26), 7, 3, QColor(22, 128, 80, 71), 1));
        const QImage got = RBButtonShadow::keptShadowImage(size, radius, blur, colour, ratio);
        QCOMPARE(got, RBButtonShadow::shadowImage(size, radius, blur, colour, ratio));
        QCOMPARE(got.devicePixelRatio(), ratio);
        if (QByteArray(QTest::currentDataTag()) == "the same")
            QCOMPARE(got.cacheKey(), first.cacheKey()); // shared, not blurred again
    }

    // The quick way (the corners blurred with a slice of the alike middle) draws the very
    // picture of blurring every pixel, for buttons short and long, flat and tall, square and
    // round, sharp and soft, at any pixel ratio.
    void slicedBlurIsTheWholeOne_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("a wide button") << QSizeF(240, 26) << 7.0 << 3.0 << 1.0;
        QTest::newRow("a tall card") << QSizeF(60, 300) << 10.0 << 6.0 << 1.0;
        QTest::newRow("large both ways") << QSizeF(400, 180) << 12.0 << 9.0 << 1.0;
        QTest::newRow("just wide enough") << QSizeF(33, 20) << 4.0 << 3.0 << 1.0;
        QTest::newRow("too small to slice") << QSizeF(12, 12) << 6.0 << 6.0 << 1.0;
        QTest::newRow("square corners") << QSizeF(200, 40) << 0.0 << 4.0 << 1.0;
        QTest::newRow("no blur") << QSizeF(200, 40) << 7.0 << 0.0 << 1.0;
        QTest::newRow("doubled pixels") << QSizeF(160, 28) << 7.0 << 3.0 << 2.0;
        QTest::newRow("a fractional ratio and size") << QSizeF(150.5, 27.25) << 6.5 << 4.5 << 1.25;
    }
    void slicedBlurIsTheWholeOne()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(qreal, ratio);
        const QColor colour(22, 128, 80, 71);
        const QImage quick = RBButtonShadow::shadowImage(size, radius, blur, colour, ratio);
        const QImage whole = RBButtonShadow::shadowImage(size, radius, blur, colour, ratio, true);
        QVERIFY(!whole.isNull());
        QCOMPARE(quick.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (quick.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
        }
        // There is a shadow to compare: opaque enough under the middle, none at the corner.
        QVERIFY(qAlpha(whole.pixel(whole.width() / 2, whole.height() / 2)) > 0);
        if (blur > 0)
            QCOMPARE(qAlpha(whole.pixel(0, 0)), 0);
    }

    // Many looks in turn: the ones let go are drawn again as they were.
    void keptShadowsComeBackAfterMany()
    {
        const QColor colour(0, 0, 0, 40);
        const QImage first = RBButtonShadow::keptShadowImage(QSizeF(80, 24), 6, 2, colour, 1);
        for (int width = 20; width < 120; ++width)
            QCOMPARE(RBButtonShadow::keptShadowImage(QSizeF(width, 24), 6, 2, colour, 1).width(), width + 2 * 3);
        QCOMPARE(RBButtonShadow::keptShadowImage(QSizeF(80, 24), 6, 2, colour, 1), first);
    }

    // The primary style's shadow grows with the hover and goes while the button is disabled.
    void followsThePrimaryButton()
    {
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Save"), &window);
        RBPrimaryButtonStyle::shared()->apply(button);
        window.show();
        auto *shadow = qobject_cast<RBButtonShadow *>(button->graphicsEffect());
        QVERIFY(shadow);
        QVERIFY(shadow->isEnabled());
        const qreal resting = shadow->blur();
        const QRectF around = shadow->boundingRectFor(QRectF(button->rect()));
        QVERIFY(around.contains(QRectF(button->rect()).adjusted(-resting, 0, resting, resting)));
        button->setEnabled(false);
        QVERIFY(!shadow->isEnabled());
    }
};

QTEST_MAIN(ButtonShadowTest)
#include "tst_buttonshadow.moc"
