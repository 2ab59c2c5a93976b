/*
 * Runs the design layer through Qt Test: font sizes and weights, control sizes, light and dark
 * mode, the settings section and the look of drawn controls. A test stores a setting or feigns a
 * message from the desktop, then reads the result back from fonts, the palette, live widgets or
 * grabbed pixels. Settings, the desktop's scheme and the application's look are shared by the
 * whole process, so cleanup() puts them back between rows and a test may start from the defaults.
 * Tests that need a live connection or a styled window call AppLook::install() themselves.
 */
#include "DesignTest.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/AppearanceSettingsSection.h"
#include "design/DesktopAppearance.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBPill.h"
#include "design/RBSectionHeader.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"

#include <QtDBus/QDBusVariant>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

// Qt Test finds the private slots by name. A slot with a partner ending in _data runs once for
// each row the partner adds, and QFETCH looks up columns by their quoted names, so a slot and its
// _data partner, or a column and its fetch, must be renamed together.
class LookTest : public QObject
{
    Q_OBJECT

private slots:
    // When a check in initTestCase() fails, Qt Test skips the test functions, so none of them runs
    // against settings outside this directory.
    void initTestCase() { QVERIFY(DesignTest::useSettingsIn(m_dir)); }
    void cleanup();

    void fontSizes_data();
    void fontSizes();
    void fontWeights_data();
    void fontWeights();
    void faceWeightIsQtsChoiceOfFace_data();
    void faceWeightIsQtsChoiceOfFace();
    void fontSizesOfTheTable();
    void controlSize_data();
    void controlSize();
    void colourModes_data();
    void colourModes();
    void systemModeFollowsTheDesktopLive();
    void portalValuesAreUnwrapped_data();
    void portalValuesAreUnwrapped();
    void textSizeChangeKeepsLiveWidgetsAndTyping();
    void settingsSectionShowsTheStoredChoice_data();
    void settingsSectionShowsTheStoredChoice();
    void choosingAColourModeAppliesItAtOnce();
    void tokenForegroundsFollowTheMode();
    void englishKeysStayEnglish();
    void indicatorsStandOutWhenDark_data();
    void indicatorsStandOutWhenDark();
    void chosenSegmentStandsOut_data();
    void chosenSegmentStandsOut();

private:
    void notifyDesktop(uint scheme);
    // A QTemporaryDir deletes its folder when destroyed. As a member it lasts as long as the test
    // object, and so through all the tests that store settings in it.
    QTemporaryDir m_dir;
};

// Qt Test calls this after each test function and after each row of its data, also when a check
// failed and the test returned early. That is why tests can leave a dark mode, German or a large
// scale behind. An invalid QVariant stands for a setting that is not set.
void LookTest::cleanup()
{
    DesignTest::setSetting(QStringLiteral("language"), QStringLiteral("en"));
    DesignTest::setSetting(QStringLiteral("appearance"), QVariant());
    notifyDesktop(0);
    DesignTest::setTextScale(QVariant());
}

// Calls the handler for the portal's change message directly, so no D-Bus service has to run. The
// value goes in wrapped in a QDBusVariant, as it would arrive from the bus. Of the schemes, 0 is
// no preference, 1 prefers dark and 2 prefers light.
void LookTest::notifyDesktop(uint scheme)
{
    DesktopAppearance::shared().settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                               QStringLiteral("color-scheme"), QDBusVariant(scheme));
}

// The sizes are those of scale 1.0 multiplied and rounded to whole pixels. Body is 13 at 1.0, so
// 1.15 gives 14.95 and thus 15, and 1.3 gives 16.9 and thus 17. A scale that is unset, zero,
// negative or not a number counts as 1.15, which is why those rows repeat the sizes of Medium.
void LookTest::fontSizes_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<QList<int>>("sizes"); // caption, callout, body, title2, largeTitle
    QTest::newRow("unset") << QVariant() << QList<int>{12, 14, 15, 20, 30};
    QTest::newRow("0 falls back") << QVariant(0.0) << QList<int>{12, 14, 15, 20, 30};
    QTest::newRow("negative falls back") << QVariant(-1.0) << QList<int>{12, 14, 15, 20, 30};
    QTest::newRow("not a number falls back") << QVariant(QStringLiteral("big")) << QList<int>{12, 14, 15, 20, 30};
    QTest::newRow("0.9 shrinks") << QVariant(0.9) << QList<int>{9, 11, 12, 15, 23};
    QTest::newRow("Small") << QVariant(1.0) << QList<int>{10, 12, 13, 17, 26};
    QTest::newRow("Medium") << QVariant(1.15) << QList<int>{12, 14, 15, 20, 30};
    QTest::newRow("Large") << QVariant(1.3) << QList<int>{13, 16, 17, 22, 34};
    // Caption decides this row: 10 times 1.45 is 14.5, which must become 15 and not 14.
    QTest::newRow("Extra large: 14.5 rounds up") << QVariant(1.45) << QList<int>{15, 17, 19, 25, 38};
    // A number stored as text counts as that number, unlike the text "big" above, which cannot be
    // converted.
    QTest::newRow("stored as text") << QVariant(QStringLiteral("1.3")) << QList<int>{13, 16, 17, 22, 34};
}

void LookTest::fontSizes()
{
    QFETCH(QVariant, scale);
    QFETCH(QList<int>, sizes);
    DesignTest::setTextScale(scale);
    // The order must match that of the sizes column, as the two lists are compared position by
    // position.
    const QList<int> actual = {Fs::caption().pixelSize(), Fs::callout().pixelSize(), Fs::body().pixelSize(),
                               Fs::title2().pixelSize(), Fs::largeTitle().pixelSize()};
    QCOMPARE(actual, sizes);
}

namespace {

// Paints a fixed text so that two fonts can be compared by their pixels. The sample has digits,
// umlauts and a Cyrillic letter, so the comparison covers more than plain Latin glyphs.
QImage drawn(const QFont &font)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill two drawings with the same font could
    // differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(2, 2, 236, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Load-in 19:30 Größe Ж"));
    return image;
}

} // namespace

// The design column is the weight the font is meant to have. The font itself may carry a lighter
// one, because Fs can replace the weight with that of the face in use.
void LookTest::fontWeights_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("design");
    QTest::newRow("caption") << Fs::caption() << int(QFont::Normal);
    QTest::newRow("caption2") << Fs::caption2() << int(QFont::Medium);
    QTest::newRow("body medium") << Fs::weighted(Fs::body(), QFont::Medium) << int(QFont::Medium);
    QTest::newRow("headline") << Fs::headline() << int(QFont::DemiBold);
    QTest::newRow("time") << Fs::time() << int(QFont::DemiBold);
    QTest::newRow("title3") << Fs::title3() << int(QFont::DemiBold);
    QTest::newRow("title") << Fs::title() << int(QFont::Bold);
    QTest::newRow("largeTitle") << Fs::largeTitle() << int(QFont::Bold);
    QTest::newRow("monospaced medium") << Fs::weighted(Fs::monospaced(14), QFont::Medium) << int(QFont::Medium);
}

// Each font is drawn as its design weight asks, with the face Qt draws that weight with, even
// where it is asked for by that face's own weight.
void LookTest::fontWeights()
{
    QFETCH(QFont, font);
    QFETCH(int, design);
    QFont asked = font;
    asked.setWeight(QFont::Weight(design));
    // From Bold upwards the weight must stay exactly as designed. Below that it may only drop, for
    // example from 500 to 400, and never rise.
    if (design >= QFont::Bold)
        QCOMPARE(font.weight(), design);
    QCOMPARE_LE(font.weight(), design);
    QCOMPARE(QFontInfo(font).styleName(), QFontInfo(asked).styleName());
    QCOMPARE(QFontInfo(font).family(), QFontInfo(asked).family());
    QCOMPARE(drawn(font), drawn(asked));
}

// Each row gives the weights of the faces a family has, the weight wanted and the weight to ask
// for. The answer differs from the wanted weight just where the nearest face is a lighter one and
// the wanted weight is below Bold; the other rows keep the wanted weight.
void LookTest::faceWeightIsQtsChoiceOfFace_data()
{
    QTest::addColumn<QList<int>>("faces");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("asked");
    const QList<int> bookAndBold{200, 400, 700};
    // 400 is 100 away from 500 and 700 is 200 away, so the lighter face is nearest and its own
    // weight is asked for.
    QTest::newRow("medium, drawn with book") << bookAndBold << 500 << 400;
    // Here the nearest face is 700, which is heavier than 600, so the weight stays.
    QTest::newRow("semibold, drawn with bold") << bookAndBold << 600 << 600;
    QTest::newRow("a face of its own") << bookAndBold << 400 << 400;
    QTest::newRow("bold") << bookAndBold << 700 << 700;
    // The nearest face, 700, is lighter than 900, yet the weight stays because it is Bold or more.
    QTest::newRow("black, drawn with bold") << bookAndBold << 900 << 900;
    // 200 and 400 are equally far from 300. A tie leaves the weight alone, as does 500 between 400
    // and 600 below.
    QTest::newRow("light, between two faces") << bookAndBold << 300 << 300;
    QTest::newRow("every weight") << QList<int>{300, 400, 500, 600, 700} << 500 << 500;
    QTest::newRow("medium between regular and semibold") << QList<int>{400, 600} << 500 << 500;
    // 400 is 200 away and 900 is 300 away, so the answer is the regular face although there is a
    // wide gap on both sides.
    QTest::newRow("semibold, nearer regular") << QList<int>{400, 900} << 600 << 400;
    QTest::newRow("only a bold face") << QList<int>{700} << 500 << 500;
    QTest::newRow("no faces") << QList<int>{} << 500 << 500;
}

void LookTest::faceWeightIsQtsChoiceOfFace()
{
    QFETCH(QList<int>, faces);
    QFETCH(int, weight);
    QFETCH(int, asked);
    QCOMPARE(Fs::faceWeight(faces, weight), asked);
}

// No scale is set here, so these are sizes at the default of 1.15. The test relies on cleanup()
// having removed the scale of the rows before it.
void LookTest::fontSizesOfTheTable()
{
    QCOMPARE(Fs::subheadline().pixelSize(), 13);
    QCOMPARE(Fs::title3().pixelSize(), 17);
    QCOMPARE(Fs::title().pixelSize(), 25);
}

void LookTest::controlSize_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("size");
    QTest::newRow("unset: regular") << QVariant() << int(RBControlSize::Regular);
    QTest::newRow("Medium: regular") << QVariant(1.15) << int(RBControlSize::Regular);
    QTest::newRow("Large: large") << QVariant(1.3) << int(RBControlSize::Large);
    QTest::newRow("Extra large: large") << QVariant(1.45) << int(RBControlSize::Large);
}

// The text scale sets the default control size, and a widget without a size of its own gets that
// default. A size set on an ancestor then wins: inner reports Mini even in the rows where the
// scale asks for Large.
void LookTest::controlSize()
{
    QFETCH(QVariant, scale);
    QFETCH(int, size);
    DesignTest::setTextScale(scale);
    QCOMPARE(int(AppLook::controlSize()), size);
    QWidget container;
    auto *inner = new QWidget(&container);
    QCOMPARE(int(RBControlSizes::of(inner)), size);
    RBControlSizes::set(&container, RBControlSize::Mini);
    QCOMPARE(RBControlSizes::of(inner), RBControlSize::Mini);
}

// Only the exact words "light" and "dark" force a mode. Other texts, including "Dark" with a
// capital, follow the desktop, so those rows expect the same value in both bool columns.
void LookTest::colourModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light over a dark desktop") << "light" << true << false;
    QTest::newRow("dark over a light desktop") << "dark" << false << true;
    QTest::newRow("system, dark desktop") << "system" << true << true;
    QTest::newRow("system, light desktop") << "system" << false << false;
    QTest::newRow("'Dark' is not 'dark': follows the desktop") << "Dark" << false << false;
    QTest::newRow("'Dark' on a dark desktop") << "Dark" << true << true;
    QTest::newRow("anything else follows the desktop") << "purple" << true << true;
}

void LookTest::colourModes()
{
    QFETCH(QString, mode);
    QFETCH(bool, desktopDark);
    QFETCH(bool, dark);
    // The desktop's scheme is set first, so that apply() already finds it when the mode follows
    // the desktop.
    notifyDesktop(desktopDark ? 1 : 0);
    AppAppearance::apply(mode);
    QCOMPARE(AppAppearance::isDark(), dark);
    // Checking the palette as well shows that the mode reached the application and not just the
    // flag behind isDark().
    QCOMPARE(QApplication::palette().color(QPalette::Window), RB::canvas().resolve(dark));
}

void LookTest::systemModeFollowsTheDesktopLive()
{
    // install() connects the desktop's changes to the stored mode.
    AppLook::install(false);
    // The mode is stored as well as applied, because a later message from the desktop is answered
    // according to the stored mode.
    DesignTest::setSetting(QStringLiteral("appearance"), QStringLiteral("system"));
    notifyDesktop(0);
    AppAppearance::apply(QStringLiteral("system"));
    QSignalSpy changed(&AppLook::shared(), &AppLook::changed);
    notifyDesktop(1);
    QVERIFY(AppAppearance::isDark());
    QVERIFY(changed.count() >= 1);
    notifyDesktop(2); // "prefers light"
    QVERIFY(!AppAppearance::isDark());

    // A forced mode ignores the desktop.
    DesignTest::setAppearance(QStringLiteral("light"));
    // This message changes nothing on screen, but the desktop's preference for dark is still
    // remembered. The last part of the test depends on that.
    notifyDesktop(1);
    QVERIFY(!AppAppearance::isDark());

    // Other namespaces and keys change nothing.
    DesignTest::setAppearance(QStringLiteral("system"));
    // The mode is now dark purely because of the remembered 1. If this foreign namespace were
    // taken for the portal's, its 0 would turn the mode light and the check below would fail.
    DesktopAppearance::shared().settingChanged(QStringLiteral("org.gnome.desktop.interface"),
                                               QStringLiteral("color-scheme"), QDBusVariant(0u));
    QVERIFY(AppAppearance::isDark());
}

void LookTest::portalValuesAreUnwrapped_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number"); // -1: none
    QTest::newRow("plain") << QVariant(1u) << 1;
    QTest::newRow("in a variant") << QVariant::fromValue(QDBusVariant(2u)) << 2;
    // QVariant::fromValue() is needed for the inner value: a QDBusVariant built straight from
    // another QDBusVariant is a copy of it, which would leave one layer and not two.
    QTest::newRow("in two variants (older portals)")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << 1;
    QTest::newRow("a text") << QVariant(QStringLiteral("dark")) << -1;
    QTest::newRow("nothing") << QVariant() << -1;
}

void LookTest::portalValuesAreUnwrapped()
{
    QFETCH(QVariant, value);
    QFETCH(int, number);
    const std::optional<uint> n = DesktopAppearance::unwrap(value);
    // A number of -1 stands for an empty optional, so texts and invalid values must give no value
    // at all and not 0, which is a valid scheme.
    QCOMPARE(n.has_value(), number >= 0);
    if (n)
        QCOMPARE(int(*n), number);
}

// A change of text size has to restyle the widgets in place. Were they built anew, the typed text,
// the focus and the pointers held here would be lost.
void LookTest::textSizeChangeKeepsLiveWidgetsAndTyping()
{
    DesignTest::setTextScale(1.0);
    auto *editor = new RBTextEditor(QStringLiteral("Notes"));
    auto *pill = new RBPill(QStringLiteral("Hold"), RBTone::Warning);
    RBCard card(QStringLiteral("Show"), QStringLiteral("music.mic"), 16, editor, pill);
    card.resize(400, 300);
    card.show();
    editor->editor()->setFocus();
    QTest::keyClicks(editor->editor(), QStringLiteral("Doors at 7"));
    // The pointer is kept so that it can be compared after the change, which shows that the label
    // is still the same object.
    const QLabel *title = card.header()->titleLabel();
    QCOMPARE(title->font().pixelSize(), 10);
    QCOMPARE(editor->editor()->font().pixelSize(), 13);

    DesignTest::setTextScale(1.45);
    // The same widgets, resized in place; what was typed is still there.
    QCOMPARE(card.header()->titleLabel(), title);
    // Caption goes from 10 to 14.5 and so to 15, body from 13 to 18.85 and so to 19.
    QCOMPARE(title->font().pixelSize(), 15);
    QCOMPARE(editor->editor()->font().pixelSize(), 19);
    QCOMPARE(pill->font().pixelSize(), 15);
    QCOMPARE(editor->text(), QStringLiteral("Doors at 7"));
}

// An index of -1 means that no segment is selected. The sizes run from Small at 0 to Extra large
// at 3, the modes are system at 0, light at 1 and dark at 2.
void LookTest::settingsSectionShowsTheStoredChoice_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<QVariant>("appearance");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<int>("modeIndex");
    QTest::newRow("unset: Medium, like the system") << QVariant() << QVariant() << 1 << 0;
    QTest::newRow("Large, dark") << QVariant(1.3) << QVariant("dark") << 2 << 2;
    // The picker shows what is stored, not what is in effect: a stored 0 is drawn at the size of
    // Medium but selects nothing, whereas an unset scale selects Medium.
    QTest::newRow("0 selects no size") << QVariant(0.0) << QVariant("light") << -1 << 1;
    QTest::newRow("1.2 selects no size") << QVariant(1.2) << QVariant("system") << -1 << 0;
    QTest::newRow("'Dark' selects no mode") << QVariant(1.0) << QVariant("Dark") << 0 << -1;
}

void LookTest::settingsSectionShowsTheStoredChoice()
{
    QFETCH(QVariant, scale);
    QFETCH(QVariant, appearance);
    QFETCH(int, sizeIndex);
    QFETCH(int, modeIndex);
    DesignTest::setSetting(QStringLiteral("appearance"), appearance);
    DesignTest::setTextScale(scale);
    AppearanceSettingsSection section;
    QCOMPARE(section.textSize()->selectedIndex(), sizeIndex);
    QCOMPARE(section.colourMode()->selectedIndex(), modeIndex);
}

void LookTest::choosingAColourModeAppliesItAtOnce()
{
    // With the desktop on no preference, the click on the first segment further down, which
    // follows the system, has to end in light mode.
    notifyDesktop(0);
    AppearanceSettingsSection section;
    section.show();
    QSignalSpy changed(&AppLook::shared(), &AppLook::changed);
    auto segments = section.colourMode()->findChildren<QPushButton *>();
    QCOMPARE(segments.size(), 3);
    // The buttons are addressed by position, so the text is checked first to make sure that this
    // is the dark one.
    QCOMPARE(segments[2]->text(), QStringLiteral("Dark"));
    segments[2]->click();
    QVERIFY(AppAppearance::isDark());
    QCOMPARE(Settings::value(QStringLiteral("appearance")).toString(),
             QStringLiteral("dark"));
    QVERIFY(changed.count() >= 1);
    segments[0]->click();
    QVERIFY(!AppAppearance::isDark());

    auto sizes = section.textSize()->findChildren<QPushButton *>();
    QCOMPARE(sizes.size(), 4);
    sizes[3]->click();
    // The fourth size is 1.45, and 13 times that is 18.85, so both body and the application's own
    // font come to 19 pixels.
    QCOMPARE(Fs::textScale(), 1.45);
    QCOMPARE(Fs::body().pixelSize(), 19);
    QCOMPARE(QApplication::font().pixelSize(), 19);
}

// Texts coloured with a token take its other tone when the mode changes, however many there
// are and whether or not others were deleted or given a colour of their own in between.
void LookTest::tokenForegroundsFollowTheMode()
{
    DesignTest::setAppearance(QStringLiteral("light"));
    QWidget page;
    std::vector<QLabel *> labels;
    for (int i = 0; i < 5000; ++i) {
        auto *label = new QLabel(QStringLiteral("Row %1").arg(i), &page);
        // Odd rows get the secondary token and even rows the primary one; the expected colours
        // below are worked out by the same rule.
        RBWidgets::setForeground(label, i % 2 ? RB::secondaryLabel() : RB::label());
        labels.push_back(label);
    }
    // Some go before the change, one turns to a plain colour, one to another token, and one
    // is given its token a second time.
    for (int i = 0; i < 5000; i += 3)
        delete std::exchange(labels[i], nullptr);
    // A plain colour must end the tie to the token: this row has to stay red in both modes, while
    // row 2 must follow its new token and not its first.
    RBWidgets::setForeground(labels[1], QColor(Qt::red));
    RBWidgets::setForeground(labels[2], RB::secondaryLabel());
    RBWidgets::setForeground(labels[4], RB::label());
    DesignTest::setAppearance(QStringLiteral("dark"));
    const auto expected = [](int i, bool dark) -> QColor {
        if (i == 1)
            return QColor(Qt::red);
        if (i == 2)
            return RB::secondaryLabel().resolve(dark);
        return (i % 2 ? RB::secondaryLabel() : RB::label()).resolve(dark);
    };
    for (bool dark : {true, false}) {
        // The first pass checks the dark mode set above; only the second has to switch.
        if (!dark)
            DesignTest::setAppearance(QStringLiteral("light"));
        for (int i = 0; i < 5000; ++i) {
            if (labels[i])
                QCOMPARE(RBWidgets::foreground(labels[i]), expected(i, dark));
        }
    }
    // A label made after the changes follows the next one as well.
    auto *late = new QLabel(QStringLiteral("Late"), &page);
    RBWidgets::setForeground(late, RB::secondaryLabel());
    DesignTest::setAppearance(QStringLiteral("dark"));
    QCOMPARE(RBWidgets::foreground(late), RB::secondaryLabel().resolve(true));
}

void LookTest::englishKeysStayEnglish()
{
    // The settings section in English shows the English keys themselves.
    DesignTest::setGerman(false);
    // Each language gets a section built after the switch, so this covers the texts of a new
    // section and not the translation of one already open.
    AppearanceSettingsSection section;
    QStringList labels;
    for (auto *b : section.textSize()->findChildren<QPushButton *>())
        labels << b->text();
    QCOMPARE(labels, QStringList({"Small", "Medium", "Large", "Extra large"}));
    DesignTest::setGerman(true);
    AppearanceSettingsSection german;
    labels.clear();
    for (auto *b : german.textSize()->findChildren<QPushButton *>())
        labels << b->text();
    QCOMPARE(labels, QStringList({"Klein", "Mittel", "Groß", "Sehr groß"}));
}

// The moc file is included because the class is declared in a .cpp file. The tests below it can
// still be defined here, since moc and main() need only their declarations in the class.
QTEST_MAIN(LookTest)
#include "tst_look.moc"

void LookTest::indicatorsStandOutWhenDark_data()
{
    QTest::addColumn<bool>("radio");
    QTest::newRow("check box") << false;
    QTest::newRow("radio button") << true;
}

// An empty check box or radio button on the dark canvas: its outline must differ clearly from
// the ground, or the control cannot be seen.
void LookTest::indicatorsStandOutWhenDark()
{
    QFETCH(bool, radio);
    AppLook::install(false);
    AppLook::shared().setAppearance(QStringLiteral("dark"));
    QWidget host;
    host.setAutoFillBackground(true);
    QAbstractButton *button = radio ? static_cast<QAbstractButton *>(new QRadioButton(QStringLiteral("x"), &host))
                                    : static_cast<QAbstractButton *>(new QCheckBox(QStringLiteral("x"), &host));
    button->move(10, 10);
    host.resize(80, 40);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage picture = host.grab().toImage();
    // The point (2, 2) lies outside the button, which starts at (10, 10), and so gives the plain
    // background.
    const int ground = QColor(picture.pixel(2, 2)).lightness();
    int brightest = 0;
    // Searches the 20 columns at the button's left edge, over its full height, for the lightest
    // pixel, which stands for the outline. On a ground of lightness 30, for example, it must reach
    // at least 91.
    for (int y = 10; y < 10 + button->height(); ++y) {
        for (int x = 10; x < 30; ++x)
            brightest = qMax(brightest, QColor(picture.pixel(x, y)).lightness());
    }
    QVERIFY2(brightest - ground > 60, qPrintable(QStringLiteral("ground %1, outline %2").arg(ground).arg(brightest)));
}

void LookTest::chosenSegmentStandsOut_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("switchAfter"); // the colour mode changes while the picker is shown
    QTest::newRow("light") << QStringLiteral("light") << false;
    QTest::newRow("dark") << QStringLiteral("dark") << false;
    QTest::newRow("dark, switched to from light") << QStringLiteral("dark") << true;
}

// The segment the user clicked must look different from the others: its fill differs clearly
// from theirs, and its text can be read on it.
void LookTest::chosenSegmentStandsOut()
{
    QFETCH(QString, mode);
    QFETCH(bool, switchAfter);
    AppLook::install(false);
    // The third row starts in light and turns dark only after the click, so a selected segment
    // must also take new colours while it is shown.
    AppLook::shared().setAppearance(switchAfter ? QStringLiteral("light") : mode);
    RBSegmentedPicker picker;
    picker.addSegment(QStringLiteral("Light"), 1);
    picker.addSegment(QStringLiteral("Dark"), 2);
    picker.addSegment(QStringLiteral("System"), 3);
    picker.setValue(1);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto segments = picker.findChildren<QPushButton *>();
    QCOMPARE(segments.size(), 3);
    // The picker starts at value 1, so clicking the second segment is a real change, and the value
    // must become 2.
    QTest::mouseClick(segments.at(1), Qt::LeftButton);
    QCOMPARE(picker.value(), QVariant(2));
    if (switchAfter)
        AppLook::shared().setAppearance(mode);
    // Runs the event loop briefly, so that pending style changes and repaints are dealt with
    // before the segments are grabbed.
    QTest::qWait(20);
    // The fill: the colour most pixels of a segment have.
    auto fill = [](QPushButton *b) {
        const QImage image = b->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y)];
        }
        QRgb most = 0;
        int best = -1;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
            if (it.value() > best)
                best = it.value(), most = it.key();
        }
        return QColor(most);
    };
    const QColor chosen = fill(segments.at(1)), other = fill(segments.at(0)), third = fill(segments.at(2));
    for (const QColor &unchosen : {other, third}) {
        // Adds up the differences in red, green and blue, from 0 to 765. Greys of 60 and 90 are 90
        // apart, which is just too little.
        const int apart = qAbs(chosen.red() - unchosen.red()) + qAbs(chosen.green() - unchosen.green()) + qAbs(chosen.blue() - unchosen.blue());
        QVERIFY2(apart > 90, qPrintable(QStringLiteral("chosen %1, other %2").arg(chosen.name(), unchosen.name())));
    }
    const QColor text = segments.at(1)->palette().color(QPalette::ButtonText);
    // Lightness runs from 0 to 255, so text on a fill of lightness 120 would need more than 220 or
    // less than 20.
    QVERIFY2(qAbs(text.lightness() - chosen.lightness()) > 100, qPrintable(QStringLiteral("text %1 on %2").arg(text.name(), chosen.name())));
}
