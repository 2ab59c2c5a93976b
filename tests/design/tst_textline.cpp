// Lines shaped once for the run measure and draw as the painter and the font metrics do.
#include "design/Fs.h"
#include "design/RBAppStyle.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QStyleFactory>

using namespace Qt::StringLiterals;

namespace {

// Each entry strains shaping in its own way: blanks at either end, letters and signs outside
// ASCII, ideographs beside Latin letters, a right-to-left word, letter pairs a font may kern, and
// a single letter. The tests that loop over texts start from this list and add the cases they
// need.
const QStringList lineTexts{u"Tue, 16 Dec"_s, u"Köln – Düsseldorf"_s, u"€1,250.00"_s, u"Load-in  "_s /* trailing */,
                        u"  Doors"_s,     u"Straße & Söhne"_s,    u"東京 Dome"_s,  u"שלום Tour"_s,
                        u"AVATAR To Wa"_s, u"x"_s};

// Paints through the callback on a fresh canvas with a fixed direction, font and pen, so the two
// sides of a comparison differ only in how the text is drawn. The pictures are then compared with
// ==, which for QImage means equal pixels: a single pixel shaded differently fails the test.
QImage drawnLine(const QSize &size, const QFont &font, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill two equal drawings could differ
    // where nothing was painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight); // as a widget's painter has it
    painter.setFont(font);
    painter.setPen(QColor(20, 30, 40));
    draw(painter);
    return image;
}

} // namespace

// Takes Qt's own font metrics, font keys, painter and Fusion style as the reference and holds
// RBTextLine and RBAppStyle to them. No expected width or picture is written down; both sides are
// worked out at run time with whatever fonts the machine has.
class TextLineTest : public QObject {
    Q_OBJECT

private slots:
    void measuresAsTheMetrics_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::newRow("regular 12") << 12 << int(QFont::Normal);
        QTest::newRow("medium 15") << 15 << int(QFont::Medium);
        QTest::newRow("bold 26") << 26 << int(QFont::Bold);
    }
    void measuresAsTheMetrics()
    {
        QFETCH(int, size);
        QFETCH(int, weight);
        const QFont font = Fs::system(size, QFont::Weight(weight));
        // The three added texts are no plain lines: a null string, a tab, which has no glyph width
        // of its own, and a line break.
        for (const QString &text : lineTexts + QStringList{QString(), u"a\tb"_s, u"two\nlines"_s}) {
            // The fractional advance is held against QFontMetricsF and the whole-number width
            // against QFontMetrics. The two classes round differently, so neither can stand in for
            // the other.
            QCOMPARE(RBTextLine::advance(font, text), QFontMetricsF(font).horizontalAdvance(text));
            QCOMPARE(RBTextLine::width(font, text), QFontMetrics(font).horizontalAdvance(text));
            // Asked again (from the kept line) and in another font: each its own.
            QCOMPARE(RBTextLine::advance(font, text), QFontMetricsF(font).horizontalAdvance(text));
            // Same text and weight, only the size is three larger (12 becomes 15). A line kept by
            // its text alone would answer here with the first font's advance.
            const QFont other = Fs::system(size + 3, QFont::Weight(weight));
            QCOMPARE(RBTextLine::advance(other, text), QFontMetricsF(other).horizontalAdvance(text));
        }
    }

    // The kept keys are the fonts' own: for copies, for equal fonts made apart, and for a copy
    // changed after it was asked for.
    void keysFonts()
    {
        QList<QFont> fonts;
        // Thirty fonts, sizes 10 to 39, odd ones normal and even ones demi-bold, so neighbouring
        // fonts differ in weight as well as in size.
        for (int size = 10; size < 40; ++size)
            fonts << Fs::system(size, size % 2 ? QFont::Normal : QFont::DemiBold);
        // The second round asks for every key again after all the other fonts, copies and changed
        // copies have been asked for, so an answer mixed up between fonts shows here.
        for (int round = 0; round < 2; ++round) {
            for (const QFont &font : fonts) {
                QCOMPARE(RBTextLine::fontKey(font), font.key());
                // The copy is wanted: it shares its data with the original until one of them
                // changes, and must give the same key.
                const QFont copy = font; // NOLINT(performance-unnecessary-copy-initialization)
                QCOMPARE(RBTextLine::fontKey(copy), font.key());
                // Setting italic detaches this copy from the font it came from. Its key must then
                // be the italic one, although the data it was copied from has already been asked
                // for.
                QFont changed = font;
                changed.setItalic(true);
                QCOMPARE(RBTextLine::fontKey(changed), changed.key());
                QFont apart(font.families(), -1, font.weight());
                // pixelSize() is -1 for a font whose size was set in points, which setPixelSize()
                // does not accept, so 12 stands in for it.
                apart.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : 12);
                QCOMPARE(RBTextLine::fontKey(apart), apart.key());
            }
        }
        QFont font = fonts.first();
        // Asked once before the change, so that the next comparison looks at the same object after
        // it was altered in place. A key remembered by the object's address would still be the one
        // without the underline.
        QCOMPARE(RBTextLine::fontKey(font), font.key());
        font.setUnderline(true);
        QCOMPARE(RBTextLine::fontKey(font), font.key());
    }

    void drawsAsThePainter_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("alignment");
        // The alignments travel as plain int because that is the type of the column; the test
        // turns them back into Qt::Alignment for RBTextLine.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const int middle = Qt::AlignCenter;
        // Heights and widths are odd in some rows and even in others, so that centring meets half
        // pixels that have to be rounded the painter's way. Rows marked as clipped are smaller
        // than the text, such as 11 high for a font of size 17, and also check where the drawing
        // is cut off.
        QTest::newRow("roomy box") << 13 << int(QFont::Normal) << QRect(3, 2, 260, 31) << left;
        QTest::newRow("box of odd height") << 12 << int(QFont::DemiBold) << QRect(0, 1, 260, 20) << left;
        QTest::newRow("box lower than the line (clipped)") << 17 << int(QFont::Normal) << QRect(5, 4, 260, 11) << left;
        QTest::newRow("box narrower than the text (clipped)") << 13 << int(QFont::Medium) << QRect(2, 3, 40, 24) << left;
        QTest::newRow("large bold") << 26 << int(QFont::Bold) << QRect(1, 0, 300, 40) << left;
        QTest::newRow("at the right") << 13 << int(QFont::Normal) << QRect(3, 2, 261, 31) << right;
        QTest::newRow("at the right, narrow (clipped)") << 12 << int(QFont::DemiBold) << QRect(2, 1, 37, 20) << right;
        QTest::newRow("in the middle") << 15 << int(QFont::Medium) << QRect(1, 3, 263, 25) << middle;
        QTest::newRow("in the middle, narrow (clipped)") << 13 << int(QFont::Normal) << QRect(4, 2, 41, 19) << middle;
        QTest::newRow("at the top") << 13 << int(QFont::Normal) << QRect(3, 2, 260, 31) << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("at the top right, narrow (clipped)") << 12 << int(QFont::DemiBold) << QRect(2, 1, 37, 20)
                                                            << int(Qt::AlignRight | Qt::AlignTop);
        QTest::newRow("at the bottom, odd height") << 15 << int(QFont::Medium) << QRect(1, 3, 263, 27)
                                                   << int(Qt::AlignHCenter | Qt::AlignBottom);
        QTest::newRow("at the bottom, lower than the line (clipped)") << 17 << int(QFont::Normal) << QRect(5, 4, 260, 11)
                                                                      << int(Qt::AlignLeft | Qt::AlignBottom);
        // As a label asks, its alignment made absolute for its direction.
        QTest::newRow("absolute left") << 13 << int(QFont::Normal) << QRect(3, 2, 260, 31)
                                       << int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        QTest::newRow("absolute right") << 13 << int(QFont::Normal) << QRect(3, 2, 261, 31)
                                        << int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // None of top, centre or bottom is set here, so the vertical place is whatever the painter
        // falls back to.
        QTest::newRow("neither (as the painter)") << 13 << int(QFont::Normal) << QRect(3, 2, 260, 31)
                                                  << int(Qt::AlignLeft | Qt::AlignBaseline);
    }
    // In a rectangle of fractions (a part placed after a dot of fractional width).
    void drawsAsThePainterInFractions()
    {
        const QFont font = Fs::system(13, QFont::Medium);
        // The edges fall between pixels: the first rectangle runs from 14.5 to 94.75. Rounding the
        // position at another step than the painter does would shift the glyphs or their clip.
        for (const QRectF &rect : {QRectF(14.5, 0, 80.25, 27), QRectF(3.75, 1.5, 20, 17.5), QRectF(0.3, 0, 260, 31)}) {
            for (const int alignment : {int(Qt::AlignLeft | Qt::AlignVCenter), int(Qt::AlignRight | Qt::AlignVCenter)}) {
                for (const QString &text : lineTexts) {
                    // Twenty pixels beyond the rectangle stay on the canvas, so ink that spills
                    // over its right or bottom edge is part of the comparison. For the first
                    // rectangle that gives a width of 94 + 20 = 114.
                    const QSize canvas(int(rect.right()) + 20, int(rect.bottom()) + 20);
                    const QImage painter = drawnLine(canvas, font, [&](QPainter &p) { p.drawText(rect, alignment, text); });
                    const QImage kept = drawnLine(canvas, font, [&](QPainter &p) {
                        RBTextLine::draw(p, rect, text, Qt::Alignment(alignment));
                    });
                    QVERIFY2(kept == painter, qPrintable(text));
                }
            }
        }
    }

    void drawsAsThePainter()
    {
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(QRect, rect);
        QFETCH(int, alignment);
        const QFont font = Fs::system(size, QFont::Weight(weight));
        // QRect::right() is left + width - 1, so QRect(3, 2, 260, 31) ends at 262 and 32 and the
        // canvas becomes 282 x 52. The margin makes ink outside the rectangle visible to the
        // comparison.
        const QSize canvas(rect.right() + 20, rect.bottom() + 20);
        for (const QString &text : lineTexts + QStringList{u"a\tb"_s, u"two\nlines"_s}) {
            // The reference picture, drawn by QPainter itself. The next two drawings go through
            // RBTextLine with a new painter each time, the second one to show that drawing a line
            // leaves it fit to be drawn again.
            const QImage painter = drawnLine(canvas, font, [&](QPainter &p) {
                p.drawText(rect, alignment, text);
            });
            const QImage kept = drawnLine(canvas, font, [&](QPainter &p) { RBTextLine::draw(p, rect, text, Qt::Alignment(alignment)); });
            QVERIFY2(kept == painter, qPrintable(text));
            // Drawn again from the kept line: the same.
            QVERIFY2(drawnLine(canvas, font, [&](QPainter &p) { RBTextLine::draw(p, rect, text, Qt::Alignment(alignment)); }) == painter, qPrintable(text));
        }
    }

    // The application's style draws the texts of labels, buttons, boxes and tabs as Fusion does.
    void itemTextAsFusion_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("enabled");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("label") << int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextForceLeftToRight)
                               << int(QPalette::WindowText) << true;
        QTest::newRow("button title") << int(Qt::AlignCenter | Qt::TextShowMnemonic) << int(QPalette::ButtonText) << true;
        QTest::newRow("box title, disabled") << int(left | Qt::TextShowMnemonic) << int(QPalette::WindowText) << false;
        QTest::newRow("hidden mnemonic, top right") << int(Qt::AlignRight | Qt::AlignTop | Qt::TextHideMnemonic)
                                                    << int(QPalette::Text) << true;
        // With NoRole the style takes no colour from the palette, so the text keeps the pen that
        // drawnLine set.
        QTest::newRow("the painter's pen") << left << int(QPalette::NoRole) << true;
        QTest::newRow("wrapping (as Fusion)") << int(left | Qt::TextWordWrap) << int(QPalette::WindowText) << true;
    }
    void itemTextAsFusion()
    {
        QFETCH(int, flags);
        QFETCH(int, role);
        QFETCH(bool, enabled);
        RBAppStyle ours;
        // The factory hands over a new style that the caller owns, hence the unique_ptr.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette palette;
        // Each role gets a colour of its own, and disabled window text a grey, so that a text
        // drawn with the wrong role or colour group differs in its pixels.
        palette.setColor(QPalette::WindowText, QColor(200, 20, 30));
        palette.setColor(QPalette::ButtonText, QColor(20, 150, 40));
        palette.setColor(QPalette::Text, QColor(30, 40, 180));
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        // The colour of a role is looked up in the palette's current group, so the group has to be
        // set along with the enabled flag passed to the style.
        palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
        const QFont font = Fs::system(13);
        const QRect rect(3, 2, 160, 24);
        // The added texts hold a mnemonic, an escaped ampersand, a line break and nothing at all.
        // The flags of each row decide whether an ampersand is shown, hidden or underlines the
        // next letter.
        for (const QString &text : lineTexts + QStringList{u"Save &as…"_s, u"R&&D"_s, u"two\nlines"_s, QString()}) {
            // After the text, a line is drawn along the last pixel row, clear of the text's
            // rectangle, which ends at row 25. A style that left its own pen on the painter would
            // colour this line differently.
            const auto drawnBy = [&](const QStyle &style) {
                return drawnLine(QSize(190, 40), font, [&](QPainter &p) {
                    style.drawItemText(&p, rect, flags, palette, enabled, text, QPalette::ColorRole(role));
                    // The painter's pen is as it was.
                    p.drawLine(0, 39, 189, 39);
                });
            };
            QVERIFY2(drawnBy(ours) == drawnBy(*fusion), qPrintable(text));
        }
    }
};

// Creates the application object that fonts, palettes and styles need before it runs the private
// slots.
QTEST_MAIN(TextLineTest)
#include "tst_textline.moc"
