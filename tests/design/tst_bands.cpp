// Curved translucent shapes painted a few rows at a time give the pixels of one paint.
#include "design/RBBands.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <functional>

namespace {

using Shape = std::function<void(QPainter &, const QRectF &)>;

// Draws one shape on a fresh image, in one go or through RBBands::paint, with all else equal, so
// differing pixels can only come from the banding. The ratio scales the pixel size while the
// drawing stays in logical units: 160 by 250 at 1.5 gives 240 by 375 pixels.
QImage painted(const QSize &size, qreal ratio, const QRectF &bounds, const Shape &shape, bool banded)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The ground is opaque so that a row painted twice shows: black at alpha 46 takes 240 to about
    // 197, and a second pass to about 161.
    image.fill(QColor(240, 238, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(3, 2); // as a widget inside its parent
    // The callback draws the whole shape again for every band and leaves the cutting to the clip,
    // so a shape must draw the same at each call.
    if (banded)
        RBBands::paint(p, bounds, [&] { shape(p, bounds); });
    else
        shape(p, bounds);
    return image;
}

} // namespace

// Lets the std::function travel through the test's data table; the macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Shape)

class BandsTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsOnePaint_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<qreal>("ratio");

        // Moved one down, the fill ends a row below its bounds (47 for a height of 46), so bands
        // that stopped at the bounds would cut it off.
        const Shape shadow = [](QPainter &p, const QRectF &r) {
            QPainterPath path;
            path.addRoundedRect(r, 8, 8);
            p.fillPath(path.translated(0, 1), QColor(0, 0, 0, 46));
        };
        // Inset by half the pen's width, the line covers 0 to 1 and stays inside the bounds.
        const Shape hairline = [](QPainter &p, const QRectF &r) {
            p.setPen(QPen(QColor(0, 0, 0, 30), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        };
        // The gradient runs over the full bounds; one restarted in each band would show as steps.
        // The border's radius shrinks with its inset, 6 - 0.25 = 5.75, which keeps the two corners
        // concentric.
        const Shape sheen = [](QPainter &p, const QRectF &r) {
            QPainterPath path;
            path.addRoundedRect(r, 6, 6);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(255, 255, 255, 50));
            g.setColorAt(1, QColor(255, 255, 255, 0));
            p.fillPath(path, g);
            QPainterPath inner;
            inner.addRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), 5.75, 5.75);
            p.strokePath(inner, QPen(QColor(0, 0, 0, 30), 0.5));
        };
        const Shape thumb = [](QPainter &p, const QRectF &r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 20, 80));
            p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
        };
        // The pen is centred on the outline and reaches 1.25 beyond the bounds: with a left edge
        // at 10.3, paint starts at 9.05.
        const Shape circle = [](QPainter &p, const QRectF &r) {
            p.setPen(QPen(QColor(200, 40, 40, 120), 2.5));
            p.setBrush(QColor(40, 40, 200, 60));
            p.drawEllipse(r);
        };
        QTest::newRow("chip shadow") << shadow << QRectF(0, 0, 140, 46) << 1.0;
        QTest::newRow("chip hairline") << hairline << QRectF(0, 0, 140, 46) << 1.0;
        QTest::newRow("button sheen and border") << sheen << QRectF(0.5, 0.5, 90, 28) << 1.0;
        QTest::newRow("scroll thumb") << thumb << QRectF(3, 1, 8, 230) << 1.0;
        QTest::newRow("wide pen, off whole pixels") << circle << QRectF(10.3, 5.6, 120.2, 150.7) << 1.0;
        QTest::newRow("chip shadow, doubled pixels") << shadow << QRectF(0, 0, 140, 46) << 2.0;
        QTest::newRow("hairline, one and a half pixels") << hairline << QRectF(0, 0, 140, 46) << 1.5;
        QTest::newRow("low shape, painted once") << shadow << QRectF(0, 0, 60, 12) << 1.0;
    }
    void sameAsOnePaint()
    {
        QFETCH(Shape, shape);
        QFETCH(QRectF, bounds);
        QFETCH(qreal, ratio);
        // Room for the largest shapes after the shift by 3 and 2: the thumb ends at 1 + 230 + 2 =
        // 233.
        const QSize size(160, 250);
        const QImage whole = painted(size, ratio, bounds, shape, false);
        const QImage bands = painted(size, ratio, bounds, shape, true);
        // Compares pixel by pixel without tolerance, so even a rounding difference at a band's
        // edge fails.
        QCOMPARE(bands, whole);
    }

    // A rounded fill whose straight middle is painted plainly gives the pixels of one rounded
    // fill: tall and short thumbs, off whole pixels, scaled, and under a clip cutting through.
    void roundedFillSameAsOnePaint_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("clip");
        // A null rectangle stands for no clip.
        const QRect none;
        QTest::newRow("scroll thumb") << QRectF(3, 1, 8, 230) << 4.0 << 1.0 << none;
        QTest::newRow("long page's thumb") << QRectF(3, 1, 8, 940) << 4.0 << 1.0 << none;
        QTest::newRow("thumb, doubled pixels") << QRectF(3, 1, 8, 470) << 4.0 << 2.0 << none;
        QTest::newRow("thumb, one and a half pixels") << QRectF(3, 1, 8, 300) << 4.0 << 1.5 << none;
        QTest::newRow("thumb, one and a quarter pixels") << QRectF(4, 2, 8, 301) << 4.0 << 1.25 << none;
        QTest::newRow("thumb off whole pixels") << QRectF(3.3, 1.6, 8, 300) << 4.0 << 1.0 << none;
        QTest::newRow("thumb starting off a whole row") << QRectF(3, 1.4, 8, 300.3) << 4.0 << 1.0 << none;
        QTest::newRow("thumb, odd height and radius") << QRectF(3, 7, 9, 333) << 4.5 << 1.0 << none;
        QTest::newRow("thumb, large radius") << QRectF(3, 1, 40, 400) << 20.0 << 1.0 << none;
        // The clip is in the shape's coordinates. This one lies wholly in the straight part, which
        // runs from 5 to 597; the next takes in the rounded end.
        QTest::newRow("thumb, part repainted") << QRectF(3, 1, 8, 600) << 4.0 << 1.0 << QRect(0, 100, 20, 37);
        QTest::newRow("thumb, its end repainted") << QRectF(3, 1, 8, 600) << 4.0 << 1.0 << QRect(0, 590, 20, 30);
        QTest::newRow("short thumb") << QRectF(3, 1, 8, 30) << 4.0 << 1.0 << none;
        QTest::newRow("thumb barely longer than its ends") << QRectF(3, 1, 8, 27) << 4.0 << 1.0 << none;
        QTest::newRow("horizontal thumb") << QRectF(1, 3, 300, 8) << 4.0 << 1.0 << none;
        QTest::newRow("round") << QRectF(3, 1, 40, 40) << 20.0 << 1.0 << none;
    }
    void roundedFillSameAsOnePaint()
    {
        QFETCH(QRectF, rect);
        QFETCH(qreal, radius);
        QFETCH(qreal, ratio);
        QFETCH(QRect, clip);
        const QColor colour(20, 20, 20, 80);
        const auto paint = [&](bool plainMiddle) {
            // The margin of 10 holds the shift and the soft edges. A fractional product is
            // rounded, 21 * 1.5 to 32, alike for both paintings.
            const QSize size(int(rect.right()) + 10, int(rect.bottom()) + 10);
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(240, 238, 232));
            QPainter p(&image);
            p.translate(3, 2); // as a widget inside its parent
            // Setting a null rectangle as the clip would cut everything away.
            if (!clip.isNull())
                p.setClipRect(clip);
            if (plainMiddle) {
                // The painter comes here without antialiasing, pen or brush set, unlike in the
                // other branch, so the smooth edges are up to the call.
                RBBands::fillRoundedRect(p, rect, radius, colour);
            } else {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                p.drawRoundedRect(rect, radius, radius);
            }
            return image;
        };
        const QImage whole = paint(false);
        QCOMPARE(paint(true), whole);
        // It painted something: the middle of the shape is darker than the ground.
        const QPointF middle = rect.center() + QPointF(3, 2);
        // Two blank images would be equal too. The ground's lightness is 236 and the fill brings
        // it to about 168. Clipped rows are left out, as their clip misses the middle: rows 100 to
        // 136 against a centre at 301.
        if (clip.isNull())
            QVERIFY(whole.pixelColor((middle * ratio).toPoint()).lightness() < 200);
    }

    void bandsCoverTheShapeInRowsOfAFew()
    {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        QList<QRect> clips;
        // Nothing is drawn: the callback only notes the clip it is called under. Without a shift
        // or ratio, these are pixel rows.
        RBBands::paint(p, QRectF(10, 10, 100, 100), [&] { clips << p.clipBoundingRect().toAlignedRect(); });
        QVERIFY(clips.size() > 1);
        int next = clips.first().top();
        for (const QRect &clip : clips) {
            QCOMPARE(clip.top(), next); // neither gaps nor overlaps
            QVERIFY(clip.height() <= 16);
            // One pixel to spare on both sides for soft edges: the shape fills columns 10 to 109,
            // the clip must span 9 to 110.
            QVERIFY(clip.left() <= 10 - 1 && clip.right() >= 110);
            // QRect::bottom() is the last row inside, hence the one added.
            next = clip.bottom() + 1;
        }
        QVERIFY(clips.first().top() <= 10 - 1 && clips.last().bottom() >= 110);
        QVERIFY(!p.hasClipping()); // as it was
    }
};

QTEST_MAIN(BandsTest)
#include "tst_bands.moc"
