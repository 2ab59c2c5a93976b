/*
 * Holds RBLineLabel against a plain QLabel that was given the same text, font and settings. The
 * expected values come from the QLabel at run time, so they do not depend on the fonts of the
 * machine. The data functions combine texts, fonts, setups and alignments into rows; setUp()
 * prepares both labels alike, and the tests compare their hints and heights or their rendered
 * images. Because a shaped line outlives the label that made it, the tests repeat themselves with
 * new labels and change labels that were already measured.
 */
#include "DesignTest.h"
#include "LabelTest.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBLineLabel.h"
#include "design/RBWidgets.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

// The one-line label measures and paints from the line shaped once for the run; every number
// and every pixel must be what a plain QLabel set up the same way gives, the first time and
// again from the kept line.

using LabelTest::Setup;
using LabelTest::fonts;
using LabelTest::rendered;
using LabelTest::setUp;

namespace {

// paintsAsQLabel_data() takes the third entry by its index, so "words" has to keep its place.
const QList<std::pair<const char *, QString>> &texts()
{
    static const QList<std::pair<const char *, QString>> list = {
        {"empty", QString()},
        {"word", QStringLiteral("Soundcheck")},
        {"words", QStringLiteral("Load-in at the back door, soundcheck after the support act")},
        {"umlauts", QStringLiteral("Größe der Bühne: Straße & Söhne")},
        {"trailing", QStringLiteral("Doors  ")},
        {"leading", QStringLiteral("  Doors")},
        {"figures", QStringLiteral("€1,250.00")},
        {"cjk", QStringLiteral("東京 Dome")},
        {"right to left", QStringLiteral("שלום Tour")},
        {"tab", QStringLiteral("Bus call\t08:30")},
        {"lines", QStringLiteral("Doors 19:00\nShow 20:00")},
    };
    return list;
}

// The bare setup leaves the defaults in place, so a difference in its rows comes from the text,
// font or alignment.
const QList<std::pair<const char *, Setup>> &setups()
{
    static const QList<std::pair<const char *, Setup>> list = {
        {"bare", Setup{}},
        {"spaced", Setup{3, 5, QMargins(2, 1, 4, 3)}},
        {"at least", Setup{0, -1, QMargins(), QWIDGETSIZE_MAX, QSize(140, 30)}},
    };
    return list;
}

// Horizontal and vertical alignment vary together: QLabel applies its indent at the edge the text
// is aligned to, so alignment can change a measure as well as the painting.
const QList<std::pair<const char *, Qt::Alignment>> &alignments()
{
    static const QList<std::pair<const char *, Qt::Alignment>> list = {
        {"left", Qt::AlignLeft | Qt::AlignVCenter},
        {"top left", Qt::AlignLeft | Qt::AlignTop},
        {"centre", Qt::AlignCenter},
        {"right", Qt::AlignRight | Qt::AlignVCenter},
        {"bottom right", Qt::AlignRight | Qt::AlignBottom},
    };
    return list;
}

// A QLabel as the app's plain labels were: plain text, no wrapping, nothing to select.
std::unique_ptr<QLabel> reference()
{
    auto label = std::make_unique<QLabel>();
    // A new QLabel guesses the format from the text and lets links be clicked; both have to be
    // turned off for it to be a plain counterpart.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// Shared by both large tables. A row has to give its values in this order, and columns added
// afterwards, such as size and tone, come last.
void addLabelColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Qt::Alignment>("alignment");
}

// One value for each setter that followsEveryChange() tries after a first measure.
enum class Change { Text, Font, Margin, Indent, Contents, Alignment, MinimumSize, WordWrap };

} // namespace

// The enum travels through a test column as a QVariant. The macro specialises a Qt template and
// therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Change)

class LineLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed QVERIFY returns at once, so the look is not installed and no test runs unless
        // the settings are in the temporary directory.
        QVERIFY(DesignTest::useSettingsIn(m_dir));
        AppLook::install(false);
    }

    void plainLabelsAreLineLabels()
    {
        std::unique_ptr<QLabel> plain(RBWidgets::textLabel(QStringLiteral("Soundcheck"), false));
        // The other tests create RBLineLabel themselves. Only here would it show if textLabel()
        // handed out another class and their results no longer applied to the labels it makes.
        QVERIFY(qobject_cast<RBLineLabel *>(plain.get()));
        QVERIFY(!plain->wordWrap());
        QCOMPARE(plain->textFormat(), Qt::PlainText);
        QCOMPARE(plain->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void measuresAsQLabel_data()
    {
        addLabelColumns();
        // 11 texts, 3 setups and 5 alignments make 165 rows for each font.
        for (const auto &[textName, text] : texts())
            for (const auto &[fontName, font] : fonts())
                for (const auto &[setupName, setup] : setups())
                    for (const auto &[alignName, alignment] : alignments())
                        QTest::addRow("%s/%s/%s/%s", textName, fontName, setupName, alignName)
                            << text << font << setup << alignment;
    }
    void measuresAsQLabel()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(Setup, setup);
        QFETCH(Qt::Alignment, alignment);
        // Twice: the second label measures from the line the first one shaped.
        for (int round = 0; round < 2; ++round) {
            // A new label in each round, so nothing the object itself keeps can help the second
            // one.
            RBLineLabel label;
            setUp(label, text, font, setup, alignment);
            const auto expected = reference();
            setUp(*expected, text, font, setup, alignment);
            QCOMPARE(label.sizeHint(), expected->sizeHint());
            QCOMPARE(label.minimumSizeHint(), expected->minimumSizeHint());
            // From no limit at all, through a width narrower than most of the texts, down to none.
            for (const int w : {QWIDGETSIZE_MAX, 300, 20, 0})
                QCOMPARE(label.heightForWidth(w), expected->heightForWidth(w));
        }
    }

    // A line label measures as QLabel does whatever was measured before it: the same text in
    // another font, with another least or greatest width, indent, margins or alignment, and its
    // own text, font or least width changed after it was first measured.
    void measuresAsQLabelWhateverCameBefore()
    {
        // `set` is applied after the font and before the first measure, to the line label and the
        // QLabel alike.
        struct Case {
            QString name;
            QString text;
            int pixelSize;
            QFont::Weight weight;
            std::function<void(QLabel *)> set;
        };
        // The order matters: "bold" and "larger" repeat the text of "plain", and the later cases
        // repeat its font too but change one setting. A measure looked up by text alone, or by
        // text and font alone, would come back wrong in one of them.
        const QList<Case> cases{
            {QStringLiteral("plain"), QStringLiteral("Paradiso"), 13, QFont::Normal, [](QLabel *) {}},
            {QStringLiteral("bold"), QStringLiteral("Paradiso"), 13, QFont::Bold, [](QLabel *) {}},
            {QStringLiteral("larger"), QStringLiteral("Paradiso"), 18, QFont::Normal, [](QLabel *) {}},
            {QStringLiteral("least width"), QStringLiteral("Paradiso"), 13, QFont::Normal, [](QLabel *l) { l->setMinimumWidth(150); }},
            {QStringLiteral("least width 1"), QStringLiteral("3 – 5 Mar"), 13, QFont::Medium, [](QLabel *l) { l->setMinimumWidth(1); }},
            {QStringLiteral("greatest width"), QStringLiteral("Cancelled"), 10, QFont::DemiBold, [](QLabel *l) { l->setMaximumWidth(20); }},
            {QStringLiteral("indent"), QStringLiteral("Paradiso"), 13, QFont::Normal, [](QLabel *l) { l->setIndent(12); }},
            {QStringLiteral("margin"), QStringLiteral("Paradiso"), 13, QFont::Normal, [](QLabel *l) { l->setMargin(5); }},
            {QStringLiteral("contents margins"), QStringLiteral("Paradiso"), 13, QFont::Normal, [](QLabel *l) { l->setContentsMargins(3, 4, 5, 6); }},
            {QStringLiteral("centred"), QStringLiteral("Day bar"), 10, QFont::DemiBold, [](QLabel *l) { l->setAlignment(Qt::AlignCenter); }},
            {QStringLiteral("empty"), QString(), 13, QFont::Normal, [](QLabel *) {}},
            {QStringLiteral("ampersand"), QStringLiteral("Rock & Roll"), 13, QFont::Normal, [](QLabel *) {}},
        };
        // A failed QVERIFY2 returns only from this lambda. The failure is recorded and the loop
        // goes on, so the name has to tell which case it was.
        const auto compare = [](QLabel *line, QLabel *plain, const QString &name) {
            QVERIFY2(line->sizeHint() == plain->sizeHint(), qPrintable(name));
            QVERIFY2(line->minimumSizeHint() == plain->minimumSizeHint(), qPrintable(name));
        };
        for (const Case &c : cases) {
            QFont font;
            font.setPixelSize(c.pixelSize);
            font.setWeight(c.weight);
            RBLineLabel line(c.text);
            const auto plain = reference();
            plain->setText(c.text);
            // The cast gives both pointers one type, which the braced list needs.
            for (QLabel *label : {static_cast<QLabel *>(&line), plain.get()}) {
                label->setFont(font);
                c.set(label);
            }
            compare(&line, plain.get(), c.name);
        }
        // Changed after the first measure: as a QLabel set up afresh the same way (QLabel itself
        // keeps its measure across a change of its least width).
        QFont font;
        font.setPixelSize(13);
        RBLineLabel line(QStringLiteral("Tivoli"));
        // These add up: the third change applies to a label that already has the longer text and
        // the larger font.
        const QList<std::function<void(QLabel *)>> changes{
            [](QLabel *l) { l->setText(QStringLiteral("Tivoli Vredenburg, Utrecht")); },
            [](QLabel *l) {
                QFont larger = l->font();
                larger.setPixelSize(20);
                l->setFont(larger);
            },
            [](QLabel *l) { l->setMinimumWidth(400); },
            [](QLabel *l) { l->setText(QStringLiteral("Ronda")); },
        };
        line.setFont(font);
        // `line` lives through the whole loop and takes one more change in each round; round 0
        // measures it unchanged, so that there is something to go stale.
        for (int i = 0; i <= changes.size(); ++i) {
            if (i > 0)
                changes.at(i - 1)(&line);
            const auto plain = reference();
            plain->setText(QStringLiteral("Tivoli"));
            plain->setFont(font);
            // The QLabel is new in each round and is given the changes so far before it is first
            // measured. In round 2 it gets the longer text and the 20-pixel font, just as `line`
            // has by then.
            for (int j = 0; j < i; ++j)
                changes.at(j)(plain.get());
            compare(&line, plain.get(), QStringLiteral("after change ") + QString::number(i));
        }
        // A label of the same text and settings made after them measures as a new plain label.
        RBLineLabel again(QStringLiteral("Ronda"));
        const auto fresh = reference();
        fresh->setText(QStringLiteral("Ronda"));
        QFont larger = font;
        larger.setPixelSize(20);
        for (QLabel *label : {static_cast<QLabel *>(&again), fresh.get()}) {
            label->setFont(larger);
            label->setMinimumWidth(400);
        }
        compare(&again, fresh.get(), QStringLiteral("made after"));
    }

    void followsEveryChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("text") << Change::Text;
        QTest::newRow("font") << Change::Font;
        QTest::newRow("margin") << Change::Margin;
        QTest::newRow("indent") << Change::Indent;
        QTest::newRow("contents margins") << Change::Contents;
        QTest::newRow("alignment") << Change::Alignment;
        QTest::newRow("minimum size") << Change::MinimumSize;
        QTest::newRow("word wrap") << Change::WordWrap;
    }
    // Nothing measured before a change is given after it.
    void followsEveryChange()
    {
        QFETCH(Change, change);
        // The indent of 4 is needed for the alignment row: centred vertically it adds nothing to
        // the height, but aligned to the bottom it does. Without it that change would leave the
        // measures as they were.
        const auto setUpBoth = [](QLabel &l) {
            setUp(l, QStringLiteral("Load-in at the back door after the support act"), Fs::body(),
                  Setup{0, 4, QMargins()}, Qt::AlignLeft | Qt::AlignVCenter);
        };
        const auto changed = [&](QLabel &l) {
            switch (change) {
            case Change::Text: l.setText(QStringLiteral("Soundcheck")); break;
            case Change::Font: l.setFont(Fs::title2()); break;
            case Change::Margin: l.setMargin(6); break;
            case Change::Indent: l.setIndent(9); break;
            case Change::Contents: l.setContentsMargins(5, 7, 11, 13); break;
            case Change::Alignment: l.setAlignment(Qt::AlignRight | Qt::AlignBottom); break;
            case Change::MinimumSize: l.setMinimumSize(150, 90); break;
            case Change::WordWrap: l.setWordWrap(true); break;
            }
        };
        RBLineLabel label;
        setUpBoth(label);
        const auto measures = [](const QLabel &l) {
            // The height at 200 is included because word wrap shows there: the text is too long
            // for one line of that width.
            return QList<QSize>{l.sizeHint(), l.minimumSizeHint(), QSize(200, l.heightForWidth(200))};
        };
        // Has to come before the change, since only a label that was measured can give an old
        // answer.
        const QList<QSize> before = measures(label);
        changed(label);
        const auto expected = reference();
        setUpBoth(*expected);
        // The QLabel is changed before it is ever measured, so no measure of its own from before
        // can enter the expected values.
        changed(*expected);
        QCOMPARE(measures(label), measures(*expected));
        // Makes sure that the change matters to the measures at all; otherwise a label that
        // ignored it would pass the comparison above.
        QVERIFY(measures(label) != before);
    }

    void paintsAsQLabel_data()
    {
        addLabelColumns();
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tone");
        // The cramped size cuts off the longer texts, so clipping and alignment without enough
        // room are compared too.
        const QList<std::pair<const char *, QSize>> sizes = {{"roomy", QSize(420, 60)}, {"cramped", QSize(60, 13)}};
        for (const auto &[textName, text] : texts())
            for (const auto &[fontName, font] : fonts())
                for (const auto &[setupName, setup] : setups())
                    for (const auto &[alignName, alignment] : alignments())
                        for (const auto &[sizeName, size] : sizes)
                            QTest::addRow("%s/%s/%s/%s/%s", textName, fontName, setupName, alignName, sizeName)
                                << text << font << setup << alignment << size << QStringLiteral("primary");
        // Its own foreground, and the disabled look.
        for (const char *tone : {"secondary", "disabled"})
            for (const auto &[alignName, alignment] : alignments())
                QTest::addRow("words/body/%s/%s", alignName, tone)
                    << texts()[2].second << Fs::body() << Setup{} << alignment << QSize(200, 40)
                    << QString::fromLatin1(tone);
    }
    void paintsAsQLabel()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(Setup, setup);
        QFETCH(Qt::Alignment, alignment);
        QFETCH(QSize, size);
        QFETCH(QString, tone);
        for (int round = 0; round < 2; ++round) {
            RBLineLabel label;
            const auto expected = reference();
            for (QLabel *l : {static_cast<QLabel *>(&label), expected.get()}) {
                setUp(*l, text, font, setup, alignment);
                // "primary" matches neither this nor the disabled check, so those rows paint in
                // the label's default colour.
                if (tone == u"secondary")
                    RBWidgets::setForeground(l, RB::secondaryLabel());
                l->setEnabled(tone != u"disabled");
                l->resize(size);
            }
            // Rendered only after colour, state and size are set, as each of them affects the
            // pixels.
            const QImage drawn = rendered(label);
            // Compares the images pixel by pixel, with no tolerance.
            QCOMPARE(drawn, rendered(*expected));
            // (A cramped label's margins can leave no room for the text at all.)
            if (!text.trimmed().isEmpty() && size.height() > 20) {
                // Takes size and format from the drawn image, so the two can differ only in their
                // pixels.
                QImage blank(drawn.size(), drawn.format());
                blank.fill(Qt::transparent);
                QVERIFY(drawn != blank);
            }
        }
    }

private:
    // Lives as long as the test object, so the settings directory is there for every test and is
    // removed afterwards.
    QTemporaryDir m_dir;
};

// Creates the application object before the test object, and so before a test makes its first
// widget.
QTEST_MAIN(LineLabelTest)
#include "tst_linelabel.moc"
