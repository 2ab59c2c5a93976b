// Text widths measured ahead on another thread: the same numbers the main thread would get.
#include "design/Fs.h"
#include "design/RBTextWidths.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// The empty text and the one listed twice are deliberate: neither may upset the widths of the
// texts around them.
const QStringList texts{u""_s,        u"Tue, 16 Dec"_s, u"AVATAR To Wa"_s, u"Köln – Düsseldorf"_s,
                        u"Straße"_s, u"Off"_s,          u"東京"_s,         u"a\tb"_s,
                        u"Tue, 16 Dec"_s /* twice */};

} // namespace

// Compares each width with QFontMetrics built here from the same font. The first argument of
// width() and metrics() is the position of the font in the list given to the constructor.
class TextWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void aheadEqualsHere_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::newRow("regular 12") << 12 << int(QFont::Normal);
        QTest::newRow("bold 14") << 14 << int(QFont::Bold);
        QTest::newRow("semibold 26") << 26 << int(QFont::DemiBold);
    }
    void aheadEqualsHere()
    {
        QFETCH(int, size);
        QFETCH(int, weight);
        // Fonts are passed as functions that make them. Both capture the numbers by value, so they
        // hold nothing of this function's locals.
        const auto make = [size, weight] { return Fs::system(size, QFont::Weight(weight)); };
        const auto other = [size] { return Fs::system(size + 3); };
        RBTextWidths widths({{make, texts}, {other, {texts[1]}}});
        const QFontMetrics here(make()), hereOther(other());
        for (const QString &text : texts)
            QCOMPARE(widths.width(0, text), here.horizontalAdvance(text));
        QCOMPARE(widths.width(1, texts[1]), hereOther.horizontalAdvance(texts[1]));
        // Not measured ahead: measured when asked.
        QCOMPARE(widths.width(1, u"Soundcheck"_s), hereOther.horizontalAdvance(u"Soundcheck"_s));
        QCOMPARE(widths.metrics(0).height(), here.height());
    }

    void nothingAhead()
    {
        // A font with no texts is allowed, and its widths are then measured on request.
        RBTextWidths widths({{[] { return Fs::system(13); }, {}}});
        QCOMPARE(widths.width(0, u"Doors"_s), QFontMetrics(Fs::system(13)).horizontalAdvance(u"Doors"_s));
    }

    // Gone before anything was asked: the measure still running is waited for, not left behind.
    void droppedWhileMeasuring()
    {
        // With 2000 texts the measure is likely to be still running when the inner scope ends.
        // Nothing is compared; the test passes by coming back from the destructor.
        QStringList many;
        for (int i = 0; i < 2000; ++i)
            many.append(u"Day %1"_s.arg(i));
        { RBTextWidths widths({{[] { return Fs::system(13); }, many}}); }
    }
};

QTEST_MAIN(TextWidthsTest)
#include "tst_textwidths.moc"
