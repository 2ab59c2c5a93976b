/*
 * Builds each design component on its own and checks its geometry, colours, texts and painted
 * pixels. A slot with a partner ending in _data runs once for every row of that table. Language,
 * appearance, text scale and the Desktop hook are shared by all tests, so a test changes what it
 * needs and cleanup puts the defaults back after each row. Expected sizes are often computed from
 * the component's own font metrics, so that they hold whatever font is in use, while paddings and
 * colours are given as plain numbers.
 */
#include "DesignTest.h"

#include "core/L10n.h"
#include "core/Desktop.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBButtonBar.h"
#include "design/RBButtonMetrics.h"
#include "design/RBCard.h"
#include "design/RBCountBadge.h"
#include "design/RBFitLabel.h"
#include "design/RBLinkButton.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSectionHeader.h"
#include "design/RBStatTile.h"
#include "design/RBSurface.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>
#include "design/RBEmptyState.h"
#include <QtGui/QPainterPath>
#include <QtGui/QTextDocument>
#include "design/RBWidgets.h"
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

Q_DECLARE_METATYPE(RBTone)

namespace {

// Whether an image holds a pixel close to a colour.
bool contains(const QImage &image, const QColor &color, int tolerance = 12)
{
    // Each channel must lie within the tolerance: with 20, a red of 217 matches 197 to 237. Some
    // slack is needed because antialiased text edges blend with what lies behind them.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
                std::abs(c.blue() - color.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace

// Cards, headers, pills, statistics and buttons.
class ComponentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void surfaceStrokeDrawnInParts_data();
    void surfaceStrokeDrawnInParts();
    void foregroundKeepsWhatAWidgetFollows();

    void emptyStateTitleIsNeverCut();
    void toolTipsShowServiceTextAsItIs_data();
    void toolTipsShowServiceTextAsItIs();
    void sectionTitlesAreUpperCased_data();
    void sectionTitlesAreUpperCased();
    void cardWithoutTitleHasNoHeader();
    void pageHeaderMovesTheAccessoryBelowWhenNarrow();
    void pageHeaderTreatsEmptySubtitleAsNone();
    void pillColours_data();
    void pillColours();
    void pillKeepsItsSize();
    void statTileValueColour_data();
    void statTileValueColour();
    void statValueShrinksBeforeTruncating();
    void countBadgePadding();
    void buttonMetrics_data();
    void buttonMetrics();
    void buttonSizeFollowsMetrics();
    void longLabelWidensTheButton();
    void disabledPrimaryDoesNotLightUp();
    void destructiveButtonsUseTheDangerColour();
    void linkOpacity_data();
    void linkOpacity();
    void linkButtonOpensOnlySafeAddresses_data();
    void linkButtonOpensOnlySafeAddresses();
    void buttonBarKeepsTrailingButtonsAtTheEnd();

private:
    QTemporaryDir m_dir;
};

void ComponentsTest::initTestCase()
{
    QVERIFY(DesignTest::useSettingsIn(m_dir));
    AppLook::install(false);
}

// Runs after each test and each data row, also when a check failed and the test returned early.
// Clearing the hook matters because linkButtonOpensOnlySafeAddresses installs one that refers to
// its local variables.
void ComponentsTest::cleanup()
{
    DesignTest::setGerman(false);
    DesignTest::setAppearance(QStringLiteral("light"));
    DesignTest::setTextScale(QVariant());
    Desktop::setHookForTesting({});
}

void ComponentsTest::sectionTitlesAreUpperCased_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_GB") << false << "Tour days" << "TOUR DAYS";
    // A sharp s becomes two letters, so the text grows from 6 to 7 characters and a
    // letter-by-letter conversion would not do.
    QTest::newRow("en_GB, sharp s") << false << "Straße" << "STRASSE";
    QTest::newRow("de_DE, umlaut") << true << "Flüge" << "FLÜGE";
    QTest::newRow("de_DE, sharp s") << true << "Größe" << "GRÖSSE";
}

void ComponentsTest::sectionTitlesAreUpperCased()
{
    QFETCH(bool, german);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    DesignTest::setGerman(german);
    QCOMPARE(RBSectionHeader::upperCased(title), shown);
    RBSectionHeader header(title);
    QCOMPARE(header.titleLabel()->text(), shown);
}

void ComponentsTest::cardWithoutTitleHasNoHeader()
{
    auto *accessory = new QPushButton(QStringLiteral("Edit"));
    // The symbol and accessory are passed even without a title, to show that they alone do not
    // bring a header.
    RBCard card(std::nullopt, QStringLiteral("pencil"), 16, new QLabel(QStringLiteral("Body")), accessory);
    card.show();
    QVERIFY(!card.header());
    QVERIFY(!accessory->isVisible());
    // The third argument comes back as the margin on all four sides, so no gap stays where a
    // header would be.
    QCOMPARE(card.layout()->contentsMargins(), QMargins(16, 16, 16, 16));

    RBCard titled(QStringLiteral("Notes"), QStringLiteral("note.text"), 12, new QLabel(QStringLiteral("Body")),
                  new QPushButton(QStringLiteral("Add")));
    titled.show();
    QVERIFY(titled.header());
    QVERIFY(titled.header()->accessory()->isVisible());
    QCOMPARE(titled.layout()->spacing(), 12);
}

void ComponentsTest::pageHeaderMovesTheAccessoryBelowWhenNarrow()
{
    auto *accessory = new QPushButton(QStringLiteral("New invoice"));
    RBPrimaryButtonStyle::shared()->apply(accessory);
    RBPageHeader header(QStringLiteral("Invoices"), QStringLiteral("Spring tour 2025"), QStringLiteral("doc.text"),
                        accessory);
    header.resize(800, header.heightForWidth(800));
    header.show();
    QVERIFY(header.fitsBeside(800));
    // QRect::right() is left + width - 1, so a widget that ends at the edge of an 800 wide header
    // gives 799.
    QVERIFY(accessory->geometry().right() == 799);
    QVERIFY(accessory->geometry().top() < header.titleLabel()->fontMetrics().height());

    // The title's text plus 60 pixels: room for the title but not for the button next to it, as
    // the next check confirms.
    const int narrow = header.titleLabel()->fontMetrics().horizontalAdvance(QStringLiteral("Invoices")) + 60;
    QVERIFY(!header.fitsBeside(narrow));
    header.resize(narrow, header.heightForWidth(narrow));
    QCOMPARE(accessory->geometry().left(), 0);
    QVERIFY(accessory->geometry().top() > header.titleLabel()->height());
    // The title is not cut for the accessory.
    QCOMPARE(header.titleLabel()->width(), narrow - (header.titleLabel()->x()));
}

// An empty string and a left-out argument must give the same result, a null subtitleLabel, so
// callers need not test the text first.
void ComponentsTest::pageHeaderTreatsEmptySubtitleAsNone()
{
    RBPageHeader empty(QStringLiteral("Crew"), QString());
    QVERIFY(!empty.subtitleLabel());
    RBPageHeader none(QStringLiteral("Crew"));
    QVERIFY(!none.subtitleLabel());
    RBPageHeader some(QStringLiteral("Crew"), QStringLiteral("12 people"));
    QVERIFY(some.subtitleLabel());
}

void ComponentsTest::pillColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    // The style travels as an int because only RBTone is registered for the table; pillColours()
    // casts it back.
    const int soft = int(RBPill::Style::Soft);
    const int solid = int(RBPill::Style::Solid);
    QTest::newRow("solid warning: ink on amber") << solid << RBTone(RBTone::Warning) << RB::brandInk()
                                                 << QColor("#FFC23D");
    QTest::newRow("solid accent: ink on mint") << solid << RBTone(RBTone::Accent) << RB::brandInk()
                                               << QColor("#13D47F");
    QTest::newRow("solid danger: white on red") << solid << RBTone(RBTone::Danger) << QColor(Qt::white)
                                                << QColor("#D92D20");
    QTest::newRow("solid custom: white on its colour") << solid << RBTone::custom(QColor("#336699"))
                                                       << QColor(Qt::white) << QColor("#336699");
    QTest::newRow("soft neutral: secondary on neutral soft") << soft << RBTone(RBTone::Neutral)
                                                             << RB::secondaryLabel().light()
                                                             << RB::neutralSoft().light();
    QTest::newRow("soft info") << soft << RBTone(RBTone::Info) << QColor("#1F5FBF") << QColor("#E8F0FC");
}

void ComponentsTest::pillColours()
{
    QFETCH(int, style);
    QFETCH(RBTone, tone);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    RBPill pill(QStringLiteral("Confirmed"), tone, {}, RBPill::Style(style));
    QCOMPARE(pill.foreground(), foreground);
    QCOMPARE(pill.background(), background);
    // A translucent background would mix with what is behind it, so the painted pixel is compared
    // only for opaque ones.
    if (background.alpha() == 255) {
        // Painted: the padding at the trailing end shows the background.
        pill.resize(pill.sizeHint());
        const QColor drawn = DesignTest::pixel(&pill, QPoint(pill.width() - 4, pill.height() / 2));
        QCOMPARE(drawn.rgb(), background.rgb());
    }
}

void ComponentsTest::pillKeepsItsSize()
{
    // Fixed here because an unset scale is not 1.0: in buttonMetrics_data a regular button has a
    // 14 pixel font when unset and 12 at 1.0.
    DesignTest::setTextScale(1.0);
    RBPill pill(QStringLiteral("Hold 2"), RBTone::Warning, QStringLiteral("clock"));
    const QFontMetrics fm(pill.font());
    QCOMPARE(pill.font().pixelSize(), 10);
    QCOMPARE(pill.font().weight(), QFont::DemiBold);
    // With a symbol the pill is 27 pixels wider than its text and 4 higher than the line. The
    // Fixed policy then keeps a layout from stretching or squeezing that width.
    QCOMPARE(pill.sizeHint(), QSize(fm.horizontalAdvance(QStringLiteral("Hold 2")) + 10 + 3 + 14, fm.height() + 4));
    QCOMPARE(pill.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void ComponentsTest::statTileValueColour_data()
{
    // Tells a tile without a tone from one with the neutral tone, since the RBTone column always
    // holds some value.
    QTest::addColumn<bool>("hasTone");
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QColor>("color");
    QTest::newRow("no tone: primary") << false << RBTone() << RB::label().light();
    QTest::newRow("neutral: secondary") << true << RBTone(RBTone::Neutral) << RB::secondaryLabel().light();
    QTest::newRow("danger") << true << RBTone(RBTone::Danger) << QColor("#B42318");
}

void ComponentsTest::statTileValueColour()
{
    QFETCH(bool, hasTone);
    QFETCH(RBTone, tone);
    QFETCH(QColor, color);
    RBStatTile tile(QStringLiteral("Sold"), QStringLiteral("1,204"), std::nullopt,
                    hasTone ? std::optional<RBTone>(tone) : std::nullopt);
    QCOMPARE(tile.valueColor(), color);
    QVERIFY(!tile.captionLabel());
    RBStatTile captioned(QStringLiteral("Sold"), QStringLiteral("1"), QStringLiteral("of 2,000"));
    QVERIFY(captioned.captionLabel());
    RBStatTile emptyCaption(QStringLiteral("Sold"), QStringLiteral("1"), QString());
    QVERIFY(!emptyCaption.captionLabel());
}

void ComponentsTest::statValueShrinksBeforeTruncating()
{
    RBFitLabel value(QStringLiteral("€ 1,234,567.89"));
    value.setFont(Fs::title2());
    value.setMinimumScale(0.7);
    const int natural = value.sizeHint().width();
    QCOMPARE(value.fitFactor(natural), 1.0);
    // The expected factor uses the same truncated width as the call. With a text 200 wide, 160
    // gives 160 / 200 = 0.8, which is above the floor of 0.7 and so returned as it is.
    QCOMPARE(value.fitFactor(int(natural * 0.8)), qreal(int(natural * 0.8)) / QFontMetricsF(value.font()).horizontalAdvance(value.text()));
    QCOMPARE(value.fitFactor(natural / 2), 0.7); // no smaller: truncated from here

    // A longer text, then a larger font, measure again: nothing of the first text's width stays.
    value.setText(QStringLiteral("€ 1,234,567,890.12"));
    QVERIFY(value.fitFactor(natural) < 1.0);
    QCOMPARE(value.fitFactor(natural), qreal(natural) / QFontMetricsF(value.font()).horizontalAdvance(value.text()));
    value.setText(QStringLiteral("€ 1.00"));
    QCOMPARE(value.fitFactor(natural), 1.0);
    // Rounded up plus one pixel, so that rounding cannot push the factor below 1.0 for a text that
    // fits.
    const int shortWidth = int(std::ceil(QFontMetricsF(value.font()).horizontalAdvance(value.text()))) + 1;
    QCOMPARE(value.fitFactor(shortWidth), 1.0);
    // The width stays and only the font grows, so a measurement kept from the smaller font would
    // still give 1.0.
    value.setFont(Fs::largeTitle());
    QVERIFY(value.fitFactor(shortWidth) < 1.0);

    // Drawn: whole where it fits, cut where even the smallest size does not.
    value.resize(value.sizeHint().width() + 4, value.sizeHint().height());
    // Renders without the window background, so pixels the label does not paint stay white and
    // inkRight can tell ink from ground.
    const auto drawn = [&value] {
        QImage image(value.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        value.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const auto inkRight = [](const QImage &image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    right = std::max(right, x);
        return right;
    };
    const QImage whole = drawn();
    value.setText(QStringLiteral("€ 1.0"));
    QVERIFY(inkRight(drawn()) < inkRight(whole)); // the new, shorter text, not the kept width's
    // Four copies at the smallest scale of 0.7 still need about 2.8 times the width of one, so the
    // text has to be cut.
    value.setText(QStringLiteral("€ 1.00 € 1.00 € 1.00 € 1.00"));
    const QImage cut = drawn();
    QVERIFY(inkRight(cut) <= value.width());
    QVERIFY(cut != whole);
}

void ComponentsTest::countBadgePadding()
{
    RBCountBadge badge(12);
    const QFontMetrics fm(badge.font());
    QCOMPARE(badge.font().weight(), QFont::Bold);
    // The 12 in quotes is the number shown, the 12 added to it is padding: 12 pixels across and 2
    // down, both in total.
    QCOMPARE(badge.sizeHint(), QSize(fm.horizontalAdvance(QStringLiteral("12")) + 12, fm.height() + 2));
}

// At a scale of 1.0 the regular size has a 12 pixel font, paddings of 12 and 5 and a minimum
// height of 28. The unset rows match 1.15 times the base: 12 × 1.15 = 13.8 for the padding,
// rounded to 14 for the font, and 28 × 1.15 = 32.2, rounded to 32. The radius depends on the size
// only and does not scale.
void ComponentsTest::buttonMetrics_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("scale"); // 0: unset
    QTest::addColumn<int>("font");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<double>("radius");
    const int mini = int(RBControlSize::Mini), small = int(RBControlSize::Small),
              regular = int(RBControlSize::Regular), large = int(RBControlSize::Large);
    QTest::newRow("regular, unset") << regular << 0.0 << 14 << 13.8 << 5.75 << 32 << 7.0;
    QTest::newRow("small, unset") << small << 0.0 << 12 << 10.35 << 3.45 << 25 << 6.0;
    QTest::newRow("mini looks like small") << mini << 0.0 << 12 << 10.35 << 3.45 << 25 << 6.0;
    QTest::newRow("large, unset") << large << 0.0 << 15 << 18.4 << 8.05 << 39 << 9.0;
    QTest::newRow("regular, 1.0") << regular << 1.0 << 12 << 12.0 << 5.0 << 28 << 7.0;
    // The constructor keeps the size it is given: 12 × 1.3 = 15.6 is still regular's padding. The
    // step up to large that buttonSizeFollowsMetrics sees is not made here.
    QTest::newRow("regular, 1.3") << regular << 1.3 << 16 << 15.6 << 6.5 << 36 << 7.0;
    QTest::newRow("large, 1.45") << large << 1.45 << 19 << 23.2 << 10.15 << 49 << 9.0;
    // Below 1.0 just the font shrinks, 10 × 0.9 = 9; the paddings and height stay at their 1.0
    // values.
    QTest::newRow("small, 0.9: smaller font, base paddings") << small << 0.9 << 9 << 9.0 << 3.0 << 22 << 6.0;
    QTest::newRow("regular, negative: unset") << regular << -1.0 << 14 << 13.8 << 5.75 << 32 << 7.0;
}

void ComponentsTest::buttonMetrics()
{
    QFETCH(int, size);
    QFETCH(double, scale);
    QFETCH(int, font);
    QFETCH(double, h);
    QFETCH(double, v);
    QFETCH(int, minHeight);
    QFETCH(double, radius);
    // Zero in the table stands for no setting at all, whereas -1.0 is really passed on and has to
    // be treated like unset.
    DesignTest::setTextScale(scale == 0 ? QVariant() : QVariant(scale));
    const RBButtonMetrics m(static_cast<RBControlSize>(size));
    QCOMPARE(m.fontSize, font);
    QCOMPARE(m.font.pixelSize(), font);
    QVERIFY(qFuzzyCompare(m.h, h));
    QVERIFY(qFuzzyCompare(m.v, v));
    QCOMPARE(m.minHeight, minHeight);
    QCOMPARE(m.radius, radius);
}

void ComponentsTest::buttonSizeFollowsMetrics()
{
    QWidget bar;
    QPushButton &save = *new QPushButton(QStringLiteral("Save"), &bar);
    RBPrimaryButtonStyle::shared()->apply(&save);
    QCOMPARE(save.sizeHint().height(), 32); // regular at the default text size
    const QFontMetrics fm(RBPrimaryButtonStyle::shared()->labelFont(&save));
    QCOMPARE(RBPrimaryButtonStyle::shared()->labelFont(&save).weight(), QFont::DemiBold);
    // Both side paddings are added before rounding up: a label 30 wide gives 30 + 27.6 = 57.6, so
    // 58.
    QCOMPARE(save.sizeHint().width(), int(std::ceil(fm.size(Qt::TextShowMnemonic, QStringLiteral("Save")).width() + 2 * 13.8)));

    // The live button follows a change of text size and a container's control size.
    DesignTest::setTextScale(1.45);
    QCOMPARE(save.sizeHint().height(), 49); // large from 1.3 on: 34 × 1.45
    RBControlSizes::set(&bar, RBControlSize::Small);
    // QPushButton keeps a computed size hint until a change event clears it; this one makes the
    // next call measure with the container's new size.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&save, &styleChange);
    // 31.9 rounded. It equals the 32 at the start by chance: that was regular at the default
    // scale, this is small at 1.45, so small is not raised to large.
    QCOMPARE(save.sizeHint().height(), 32); // 22 × 1.45
}

void ComponentsTest::longLabelWidensTheButton()
{
    QPushButton shortButton(QStringLiteral("OK"));
    QPushButton longButton(QStringLiteral("Send the settlement to the promoter now"));
    RBSecondaryButtonStyle::shared()->apply(&shortButton);
    RBSecondaryButtonStyle::shared()->apply(&longButton);
    QVERIFY(longButton.sizeHint().width() > shortButton.sizeHint().width() + 200);
    // With the minimum equal to the preferred width, a layout cannot squeeze the button and cut
    // its label.
    QCOMPARE(longButton.minimumSizeHint().width(), longButton.sizeHint().width());
}

void ComponentsTest::disabledPrimaryDoesNotLightUp()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Save"), &window);
    RBPrimaryButtonStyle::shared()->apply(button);
    window.show();
    button->setEnabled(false);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(!RBPrimaryButtonStyle::shared()->stateOf(button).hovered);
    // No coloured shadow while disabled.
    QVERIFY(button->graphicsEffect());
    // The effect stays on the button and is only switched off, so enabling the button can switch
    // it on again.
    QVERIFY(!button->graphicsEffect()->isEnabled());

    button->setEnabled(true);
    QVERIFY(button->graphicsEffect()->isEnabled());
    // Sent once more, because the one that came while the button was disabled left no hover
    // behind.
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(RBPrimaryButtonStyle::shared()->stateOf(button).hovered);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(!RBPrimaryButtonStyle::shared()->stateOf(button).hovered);
}

void ComponentsTest::destructiveButtonsUseTheDangerColour()
{
    QPushButton primary(QStringLiteral("Delete"));
    RBPrimaryButtonStyle::shared()->apply(&primary);
    QCOMPARE(RBPrimaryButtonStyle::baseColor(&primary), QColor(RB::tint()));
    RBButtonStyle::setRole(&primary, RBButtonStyle::Role::Cancel);
    QCOMPARE(RBPrimaryButtonStyle::baseColor(&primary), QColor(RB::tint()));
    RBButtonStyle::setRole(&primary, RBButtonStyle::Role::Destructive);
    QCOMPARE(RBPrimaryButtonStyle::baseColor(&primary), QColor(RB::danger()));
    primary.resize(primary.sizeHint());
    QVERIFY(contains(primary.grab().toImage(), QColor(RB::danger()), 20));

    // The secondary keeps its neutral fill and draws its label in the danger colour.
    QPushButton secondary(QStringLiteral("Delete tour"));
    RBSecondaryButtonStyle::shared()->apply(&secondary);
    RBButtonStyle::setRole(&secondary, RBButtonStyle::Role::Destructive);
    secondary.resize(secondary.sizeHint());
    const QImage image = secondary.grab().toImage();
    // The tolerance is wider than for the filled button, since here thin letter strokes carry the
    // colour and antialiasing lightens them.
    QVERIFY(contains(image, QColor(RB::danger()), 40));
    // Three pixels in at half height lies left of the label, so it shows the fill.
    QCOMPARE(image.pixelColor(3, image.height() / 2).rgb(), QColor(Qt::white).rgb());
}

void ComponentsTest::linkOpacity_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("opacity");
    QTest::newRow("idle") << true << false << false << 1.0;
    QTest::newRow("hovered") << true << true << false << 0.8;
    // Hovered is true as well, so this row proves that pressed wins: 0.55, neither 0.8 nor the
    // product 0.44.
    QTest::newRow("pressed") << true << true << true << 0.55;
    QTest::newRow("hovered while disabled") << false << true << false << 1.0;
}

void ComponentsTest::linkOpacity()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(double, opacity);
    RBButtonStyle::State state;
    state.enabled = enabled;
    state.hovered = hovered;
    state.pressed = pressed;
    QCOMPARE(RBLinkButtonStyle::opacity(state), opacity);
}

void ComponentsTest::linkButtonOpensOnlySafeAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    // The scheme decides: the web, mail, phone and calendar rows reach the hook once, the file,
    // script and share rows never do.
    QTest::newRow("https") << "https://example.org/venue" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("mail") << "mailto:office@example.org" << true;
    QTest::newRow("phone") << "tel:+4930123456" << true;
    QTest::newRow("calendar") << "webcal://example.org/tour.ics" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "smb://server/share" << false;
    QTest::newRow("empty") << "" << false;
}

void ComponentsTest::linkButtonOpensOnlySafeAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QList<QUrl> opened;
    // Records what the click asks to open. It refers to a local of this function, so it must not
    // be called after the return; cleanup() removes it.
    Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
    RBLinkButton link(QStringLiteral("Venue & site"), QStringLiteral("safari"), QUrl(address));
    QCOMPARE(link.toolTip(), QUrl(address).toString());
    QCOMPARE(link.text(), QStringLiteral("Venue && site")); // shown as given, no mnemonic
    link.click();
    QCOMPARE(opened.size(), opens ? 1 : 0);
}

void ComponentsTest::buttonBarKeepsTrailingButtonsAtTheEnd()
{
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *save = new QPushButton(QStringLiteral("Save"));
    RBSecondaryButtonStyle::shared()->apply(cancel);
    RBPrimaryButtonStyle::shared()->apply(save);
    RBButtonBar bar(new QLabel(QStringLiteral("Unsaved changes")), {cancel, save});
    bar.resize(600, bar.sizeHint().height());
    bar.show();
    QCOMPARE(save->geometry().right(), 599);
    // right() is the last pixel inside, hence the extra 1: with cancel ending at 519 and save
    // starting at 528, the gap is 528 - 519 - 1 = 8.
    QCOMPARE(save->x() - cancel->geometry().right() - 1, 8);
    QCOMPARE(save->size(), save->sizeHint());
    QCOMPARE(bar.leading()->font().pixelSize(), Fs::callout().pixelSize());
}

// In a narrow column the title wraps and every line shows ("Routing & tour", not "Routing &").
void ComponentsTest::emptyStateTitleIsNeverCut()
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *state = new RBEmptyState(QStringLiteral("map"), QStringLiteral("Routing & tour"));
    column->addWidget(state);
    host.resize(110, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QLabel *title = state->titleLabel();
    // Whole division counts only lines with full height: 40 pixels at a spacing of 20 make 2, 39
    // make 1.
    const int lines = title->height() / title->fontMetrics().lineSpacing();
    QVERIFY2(lines >= 2, qPrintable(QStringLiteral("%1 px for %2").arg(title->height()).arg(title->width())));
    QVERIFY(title->width() <= host.width());
}

void ComponentsTest::toolTipsShowServiceTextAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Winter Run");
    // A label left to detect the format itself would take this for rich text.
    QTest::newRow("markup") << QStringLiteral("<b>Winter</b> <a href='file:///etc/passwd'>Run</a>");
    QTest::newRow("ampersand and angle") << QStringLiteral("Rock & Roll <3");
}

// A tour called "<b>…</b>" shows its name with the brackets, never bold or as a link.
void ComponentsTest::toolTipsShowServiceTextAsItIs()
{
    QFETCH(QString, text);
    QLabel label(QStringLiteral("Tour"));
    label.resize(120, 30);
    RBWidgets::setPlainToolTip(&label, text);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &help);
    // The tip as it shows: its label holds the characters, as plain text.
    QLabel *tip = nullptr;
    QTRY_VERIFY([&] {
        // The tip is a private Qt class in a window of its own, so it is found by class name among
        // the top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = qobject_cast<QLabel *>(w);
        return tip != nullptr;
    }());
    QCOMPARE(tip->text(), text);
    // Needed besides the text, because text() returns the same characters even when they are drawn
    // as markup.
    QCOMPARE(tip->textFormat(), Qt::PlainText);
    // The next row searches for a visible tip and must not find this one.
    QToolTip::hideText();
}

void ComponentsTest::surfaceStrokeDrawnInParts_data()
{
    QTest::addColumn<QString>("appearance");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("scale");
    for (const char *mode : {"light", "dark"}) {
        for (const qreal scale : {1.0, 2.0, 1.5}) {
            QTest::addRow("%s card x%.1f", mode, scale) << QString::fromLatin1(mode) << QSize(420, 180) << 12.0 << scale;
            // Two radii of 12 make 24, more than the height of 22, so the corners take the whole
            // side and no straight part is left there.
            QTest::addRow("%s small x%.1f", mode, scale) << QString::fromLatin1(mode) << QSize(30, 22) << 12.0 << scale;
            QTest::addRow("%s square x%.1f", mode, scale) << QString::fromLatin1(mode) << QSize(60, 40) << 0.0 << scale;
        }
    }
}

// A card's surface looks as when its stroke was drawn whole (a rounded rectangle stroked inside
// the edge): in both appearances, at whole and fractional pixel ratios.
void ComponentsTest::surfaceStrokeDrawnInParts()
{
    QFETCH(QString, appearance);
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    QFETCH(qreal, scale);
    DesignTest::setAppearance(appearance);
    const auto canvas = [&] {
        // The image is sized in device pixels and painted in logical ones: 420 × 180 at 1.5 gives
        // 630 × 270.
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(QColor(RB::canvas()));
        return image;
    };
    QImage drawn = canvas();
    {
        // Lives in a block of its own, so that painting has ended before the image is read below.
        QPainter painter(&drawn);
        RBSurface::paint(painter, QRectF(QPointF(), size), radius);
    }
    QImage whole = canvas();
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF rect(QPointF(), size);
        QPainterPath shape;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, QColor(RB::surface()));
        QPen pen(QColor(RB::stroke()), 1.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A pen 1 wide paints half to either side, so the path is moved in by 0.5 to cover exactly
        // the outermost unit. The radius shrinks with it, 12 to 11.5, to stay concentric, and is
        // held at 0 for the square rows.
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, radius - 0.5),
                                std::max<qreal>(0, radius - 0.5));
    }
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor a = drawn.pixelColor(x, y), b = whole.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    }
    // The largest difference in one channel of one pixel counts; 1 of 255 is left for rounding.
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    DesignTest::setAppearance(QStringLiteral("light"));
}

// Widgets given one text colour share what was worked out for the first, but each keeps the
// colours it follows from its parent and those it holds as its own.
void ComponentsTest::foregroundKeepsWhatAWidgetFollows()
{
    QWidget parent;
    QPalette ground = parent.palette();
    ground.setColor(QPalette::Window, Qt::red);
    parent.setPalette(ground);
    auto *own = new QLabel(u"own"_s, &parent);
    QPalette red = own->palette();
    red.setColor(QPalette::Window, Qt::red); // its own, the same colour as its parent's for now
    own->setPalette(red);
    auto *follows = new QLabel(u"follows"_s, &parent);
    // The two palettes are equal in their colours though only own has set Window itself.
    // QPalette's comparison ignores that difference, so a result shared by colour alone would mix
    // the two up.
    QCOMPARE(follows->palette(), own->palette());
    RBWidgets::setForeground(own, QColor(Qt::blue));
    RBWidgets::setForeground(follows, QColor(Qt::blue));
    for (QLabel *label : {own, follows})
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Only now do the two differ: follows takes the parent's new green, while own holds on to red.
    ground.setColor(QPalette::Window, Qt::green);
    parent.setPalette(ground);
    QCOMPARE(follows->palette().color(QPalette::Window), QColor(Qt::green));
    QCOMPARE(own->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(follows->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

QTEST_MAIN(ComponentsTest)
#include "tst_components.moc"
