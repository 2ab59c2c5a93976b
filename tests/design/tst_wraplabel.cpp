#include "DesignTest.h"
#include "LabelTest.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBWidgets.h"
#include "design/RBWrapLabel.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

// The wrapping label measures and paints its text from a layout it keeps; every number and
// every pixel must be what a plain QLabel set up the same way gives.

using LabelTest::Setup;
using LabelTest::fonts;
using LabelTest::rendered;

namespace {

const QList<std::pair<const char *, QString>> &texts()
{
    static const QList<std::pair<const char *, QString>> list = {
        {"empty", QString()},
        {"word", QStringLiteral("Soundcheck")},
        {"words", QStringLiteral("Load-in at the back door, soundcheck after the support act")},
        {"long word", QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän")},
        {"lines", QStringLiteral("Doors 19:00\nShow 20:00 till late at night\nCurfew 23:00")},
        {"blank line", QStringLiteral("Crew call\n\nCatering after the changeover\n")},
        {"umlauts", QStringLiteral("Größe der Bühne: außergewöhnlich schöne Übergänge für Straßenmusik")},
        {"tab", QStringLiteral("Bus call\t08:30 at the hotel lobby,\tluggage first")},
        {"spaces", QStringLiteral("  Wide   gaps   between   words  ")},
    };
    return list;
}

const QList<std::pair<const char *, Setup>> &setups()
{
    static const QList<std::pair<const char *, Setup>> list = {
        {"bare", Setup{}},
        {"spaced", Setup{3, 5, QMargins(2, 1, 4, 3)}},
        {"capped", Setup{0, -1, QMargins(), 120}},
    };
    return list;
}

void setUp(QLabel &label, const QString &text, const QFont &font, const Setup &setup, Qt::Alignment alignment,
           bool selectable)
{
    LabelTest::setUp(label, text, font, setup, alignment);
    label.setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

// A QLabel as QLabel measures and paints plain wrapping text.
std::unique_ptr<QLabel> reference()
{
    auto label = std::make_unique<QLabel>();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

const int widths[] = {QWIDGETSIZE_MAX, 600, 90, 30, 0};

// The columns of a label's set-up: its text, font, spacing and alignment.
void addLabelColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Qt::Alignment>("alignment");
}

enum class Change { Text, Font, Margin, Indent, Contents, Alignment, MaximumWidth, MinimumSize, Selectable };

} // namespace

Q_DECLARE_METATYPE(Change)

class WrapLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_dir));
        AppLook::install(false);
    }

    void measuresAsQLabel_data();
    void measuresAsQLabel();
    void followsEveryChange_data();
    void followsEveryChange();
    void paintsAsQLabel_data();
    void paintsAsQLabel();

private:
    QTemporaryDir m_dir;
};

void WrapLabelTest::measuresAsQLabel_data()
{
    addLabelColumns();
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("byHints");
    const QList<std::pair<const char *, Qt::Alignment>> alignments = {
        {"left", Qt::AlignLeft | Qt::AlignVCenter}, {"centre", Qt::AlignCenter}, {"right", Qt::AlignRight | Qt::AlignTop}};
    for (const auto &[textName, text] : texts())
        for (const auto &[fontName, font] : fonts())
            for (const auto &[setupName, setup] : setups())
                for (const auto &[alignName, alignment] : alignments)
                    for (const bool selectable : {false, true})
                        QTest::addRow("%s/%s/%s/%s/%s", textName, fontName, setupName, alignName,
                                      selectable ? "selectable" : "plain")
                            << text << font << setup << alignment << selectable;
}

void WrapLabelTest::measuresAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(Setup, setup);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, selectable);
    RBWrapLabel label;
    setUp(label, text, font, setup, alignment, selectable);
    const auto expected = reference();
    setUp(*expected, text, font, setup, alignment, selectable);

    // Its natural size is the text on one line (no more lines than at an unbounded width),
    // unless the maximum width is narrower.
    const QSize hint = label.sizeHint();
    QCOMPARE(hint.height(), expected->heightForWidth(hint.width()));
    if (hint.width() < setup.maximumWidth)
        QCOMPARE(hint.height(), expected->heightForWidth(QWIDGETSIZE_MAX));
    else
        QCOMPARE(hint.width(), setup.maximumWidth);

    for (const int w : widths)
        QCOMPARE(label.heightForWidth(w), expected->heightForWidth(w));
    QCOMPARE(label.minimumSizeHint(), expected->minimumSizeHint());
    // Asked again (from what is kept), in another order, the answers stay the same.
    for (auto w = std::rbegin(widths); w != std::rend(widths); ++w)
        QCOMPARE(label.heightForWidth(*w), expected->heightForWidth(*w));
    QCOMPARE(label.sizeHint(), hint);
}

void WrapLabelTest::followsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("selectable");
    const QList<std::pair<const char *, Change>> changes = {
        {"text", Change::Text},           {"font", Change::Font},
        {"margin", Change::Margin},       {"indent", Change::Indent},
        {"contents margins", Change::Contents}, {"alignment", Change::Alignment},
        {"maximum width", Change::MaximumWidth}, {"minimum size", Change::MinimumSize},
        {"selectable", Change::Selectable},
    };
    for (const auto &[name, change] : changes)
        for (const bool selectable : {false, true})
            QTest::addRow("%s/%s", name, selectable ? "selectable" : "plain") << change << selectable;
}

// A measure kept from before a change is never given after it.
void WrapLabelTest::followsEveryChange()
{
    QFETCH(Change, change);
    QFETCH(bool, selectable);
    const QString text = QStringLiteral("Load-in at the back door after the support act");
    const auto setUpBoth = [&](QLabel &l) {
        // An indent, so that moving the text to the bottom changes its height.
        setUp(l, text, Fs::body(), Setup{0, 4, QMargins()}, Qt::AlignLeft | Qt::AlignVCenter, selectable);
    };
    const auto changed = [&](QLabel &l) {
        switch (change) {
        case Change::Text:
            l.setText(QStringLiteral("Soundcheck"));
            break;
        case Change::Font:
            l.setFont(Fs::title2());
            break;
        case Change::Margin:
            l.setMargin(6);
            break;
        case Change::Indent:
            l.setIndent(9);
            break;
        case Change::Contents:
            l.setContentsMargins(5, 7, 11, 13);
            break;
        case Change::Alignment:
            l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
            break;
        case Change::MaximumWidth:
            l.setMaximumWidth(100);
            break;
        case Change::MinimumSize:
            l.setMinimumSize(150, 90);
            break;
        case Change::Selectable:
            l.setTextInteractionFlags(selectable ? Qt::NoTextInteraction : Qt::TextSelectableByMouse);
            break;
        }
    };
    RBWrapLabel label;
    setUpBoth(label);
    const auto measures = [](const QLabel &l) {
        return QList<QSize>{l.sizeHint(), l.minimumSizeHint(), QSize(40, l.heightForWidth(40)),
                            QSize(200, l.heightForWidth(200))};
    };
    const QList<QSize> before = measures(label);
    changed(label);
    // QLabel itself keeps some measures across such changes: the reference is set up afresh.
    const auto expected = reference();
    setUpBoth(*expected);
    changed(*expected);
    const QList<QSize> after = measures(label);
    QCOMPARE(after[1], expected->minimumSizeHint());
    QCOMPARE(after[2].height(), expected->heightForWidth(40));
    QCOMPARE(after[3].height(), expected->heightForWidth(200));
    QCOMPARE(after[0].height(), expected->heightForWidth(after[0].width()));
    // (Both ways of measuring agree on this text: only the change of flags leaves it as it was.)
    if (change != Change::Selectable)
        QVERIFY(after != before);
}

void WrapLabelTest::paintsAsQLabel_data()
{
    addLabelColumns();
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("byHints");
    const QList<std::pair<const char *, Qt::Alignment>> alignments = {
        {"left", Qt::AlignLeft | Qt::AlignVCenter},
        {"top left", Qt::AlignLeft | Qt::AlignTop},
        {"centre", Qt::AlignCenter},
        {"bottom right", Qt::AlignRight | Qt::AlignBottom},
    };
    const QList<std::pair<const char *, QSize>> sizes = {{"roomy", QSize(320, 140)}, {"cramped", QSize(75, 37)}};
    for (const auto &[textName, text] : texts())
        for (const auto &[fontName, font] : fonts())
            for (const auto &[setupName, setup] : setups())
                for (const auto &[alignName, alignment] : alignments)
                    for (const auto &[sizeName, size] : sizes)
                        for (const bool selectable : {false, true})
                            for (const bool byHints : {false, true})
                                QTest::addRow("%s/%s/%s/%s/%s/%s/%s", textName, fontName, setupName, alignName,
                                              sizeName, selectable ? "selectable" : "plain",
                                              byHints ? "hinted" : "measured")
                                    << text << font << setup << alignment << size << QStringLiteral("primary")
                                    << selectable << byHints;
    // The colours a label can be drawn in: its own foreground, the disabled one, and the
    // highlight of a selection.
    for (const char *tone : {"secondary", "disabled", "selected"})
        for (const auto &[alignName, alignment] : alignments)
            for (const bool selectable : {false, true})
                QTest::addRow("words/body/%s/%s/%s", alignName, tone, selectable ? "selectable" : "plain")
                    << texts()[2].second << Fs::body() << Setup{} << alignment << QSize(200, 80)
                    << QString::fromLatin1(tone) << selectable << false;
}

void WrapLabelTest::paintsAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(Setup, setup);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QSize, size);
    QFETCH(QString, tone);
    QFETCH(bool, selectable);
    QFETCH(bool, byHints);
    setup.maximumWidth = QWIDGETSIZE_MAX;
    RBWrapLabel label;
    const auto expected = reference();
    for (QLabel *l : {static_cast<QLabel *>(&label), expected.get()}) {
        setUp(*l, text, font, setup, alignment, selectable);
        if (tone == u"secondary")
            RBWidgets::setForeground(l, RB::secondaryLabel());
        l->setEnabled(tone != u"disabled");
        l->resize(size);
        if (tone == u"selected")
            l->setSelection(5, 12);
    }
    // Measured first, as a layout does before anything is painted: at the width it gets, or
    // only for its natural and smallest sizes (so that lines of other widths are at hand).
    if (byHints) {
        label.sizeHint();
        label.minimumSizeHint();
    } else {
        label.heightForWidth(size.width());
    }
    const QImage drawn = rendered(label);
    QCOMPARE(drawn, rendered(*expected));
    // A label with text draws something (the comparison is not between two empty pictures).
    if (!text.trimmed().isEmpty()) {
        QImage blank(drawn.size(), drawn.format());
        blank.fill(Qt::transparent);
        QVERIFY(drawn != blank);
    }
}

QTEST_MAIN(WrapLabelTest)
#include "tst_wraplabel.moc"
