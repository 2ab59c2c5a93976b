/*
 * Checks the look and behaviour of the design widgets by building them directly, without the
 * application's own pages. QtTest calls the slots one by one and runs a test with a matching _data
 * slot once for each row of its table. Tests share two global settings, the text scale and the
 * language. A test sets them before it builds the widgets that depend on them, and cleanup() puts
 * both back, so no test sees another's values. Timed or queued effects are awaited through the
 * event loop, while hover is simulated by sending Enter and Leave events straight to a row.
 */
#include "DesignTest.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBCopyButton.h"
#include "design/RBDateField.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBEmptyState.h"
#include "design/RBFilterChip.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoadFailed.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"
#include "design/RBMascotImage.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBPushLoader.h"
#include "design/RBSaveBar.h"
#include "design/RBTextEditor.h"
#include "design/RBTwoLineRow.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// Gives the tone a metatype, so that it can be a column type in the data tables and be read back
// with QFETCH. The macro has to stand at global scope, before the first addColumn<RBTone>().
Q_DECLARE_METATYPE(RBTone)

// Mascot, loading figure, empty and message views, rows, copy, chips, editor and save bar.
class ViewsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these two by name: initTestCase() runs once before the first test, and if it
    // fails none of the tests run. cleanup() runs after each test, and after each single row of a
    // data-driven one.
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending. The
    // two are matched by name only, so rename both together; a test whose table is not found fails
    // at its first QFETCH.
    void mascotHeights_data();
    void mascotHeights();
    void emptyStatePose_data();
    void emptyStatePose();
    void emptyStateActionRunsTheCallback();
    void emptyStateMessageWidth_data();
    void emptyStateMessageWidth();
    void missingPoseShowsTheFallbackSymbol();
    void loaderHeights_data();
    void loaderHeights();
    void loaderDashes_data();
    void loaderDashes();
    void loaderRocksWithinItsRange();
    void loaderStandsStillWithReducedMotion();
    void loaderAnimatesOnlyWhileShown();
    void loadingTextIsTranslated();
    void inlineMessageSymbols_data();
    void inlineMessageSymbols();
    void inlineMessageWraps();
    void iconLabelColours_data();
    void iconLabelColours();
    void emptyCardLineAction();
    void listIconWidth_data();
    void listIconWidth();
    void listIconWithoutSymbolTakesNoSpace();
    void listRowDetailLine_data();
    void listRowDetailLine();
    void listRowHelpAndDimming();
    void twoLineRowDimsBothLines();
    void copyButtonCopiesAndConfirms();
    void copyButtonShowsOnlyWhileTheRowIsHovered();
    void copyableRowOffersCopyOnlyWithAValue();
    void revealOnHover();
    void chipDot_data();
    void chipDot();
    void chipHelpAndSelection();
    void textEditorPlaceholderAndFont();
    void monospacedTextStandsInColumns_data();
    void monospacedTextStandsInColumns();
    void monospacedFamilyOfAProportionalFont();
    void saveBarStatus_data();
    void saveBarStatus();
    void saveBarButtonAndShortcut();
    void dateFieldTakesTheTypedDay_data();
    void dateFieldTakesTheTypedDay();
    void loadFailedTriesAgain();
    void loadStatesShowOnePage_data();
    void loadStatesShowOnePage();
    void loadStatesOfAReadThatKeepsWhatItFound_data();
    void loadStatesOfAReadThatKeepsWhatItFound();

private:
    // Holds the settings for the whole run and is deleted with the test object, so a run neither
    // reads nor changes the settings of the person who starts it.
    QTemporaryDir m_dir;
};

// The settings are redirected before the look is installed, so whatever the look reads from them
// comes from the temporary directory.
void ViewsTest::initTestCase()
{
    QVERIFY(DesignTest::useSettingsIn(m_dir));
    AppLook::install(false);
}

// Many tests state sizes for the unset scale without setting it themselves and so rely on this
// reset. An invalid QVariant stands for "no scale stored", which is not the same as 1.0: unset
// sizes come out 1.15 times as large.
void ViewsTest::cleanup()
{
    DesignTest::setGerman(false);
    DesignTest::setTextScale(QVariant());
}

// An invalid scale means none is stored, which gives a factor of 1.15. For the mascot the factor
// is held between 1 and 1.35, and the product is rounded to the nearest pixel.
void ViewsTest::mascotHeights_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("height");
    QTest::newRow("full, unset: 172.5 rounds up") << QVariant() << true << false << 173;
    QTest::newRow("full, 1.0") << QVariant(1.0) << true << false << 150;
    // 150 * 1.35 = 202.5, which rounds up to 203. Without the cap it would be 150 * 1.45 = 217.5.
    QTest::newRow("full, 1.45: capped at 1.35") << QVariant(1.45) << true << false << 203;
    QTest::newRow("full, 0.9: at least 1") << QVariant(0.9) << true << false << 150;
    QTest::newRow("full compact, unset") << QVariant() << true << true << 120;
    // Both quiet rows fit a base of 76, although one is compact and the other is not: 76 * 1.15 =
    // 87.4 gives 87, and 76 * 1.35 = 102.6 gives 103. Compact matters for the full form only.
    QTest::newRow("quiet, unset") << QVariant() << false << false << 87;
    QTest::newRow("quiet, 1.45") << QVariant(1.45) << false << true << 103;
}

void ViewsTest::mascotHeights()
{
    QFETCH(QVariant, scale);
    QFETCH(bool, full);
    QFETCH(bool, compact);
    QFETCH(int, height);
    DesignTest::setTextScale(scale);
    QCOMPARE(RBEmptyState::mascotHeight(full, compact), height);
}

// The QVariant columns tell "not given" (invalid) from "given but empty", a difference the view
// acts on. The view is full as soon as a message is set, even an empty one, or a callback is
// given. The button needs both a title and a callback.
void ViewsTest::emptyStatePose_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QVariant>("message");
    QTest::addColumn<QVariant>("actionTitle");
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("pose");
    QTest::addColumn<bool>("button");
    QTest::newRow("title only: sleeping") << "tray" << QVariant() << QVariant() << false << false << "schlaf" << false;
    // In the quiet form the icon does not choose the pose, with this one exception; compare the
    // last row, where "tshirt" still gives the sleeping pose.
    QTest::newRow("microphone keeps its pose, small") << "music.mic" << QVariant() << QVariant() << false << false
                                                      << "dj" << false;
    QTest::newRow("message: full") << "person.3" << QVariant("Invite your crew") << QVariant() << false << true
                                   << "gitarre" << false;
    QTest::newRow("set but empty message: full") << "bus" << QVariant(QString()) << QVariant() << false << true
                                                 << "fahrer" << false;
    QTest::newRow("action without message: full") << "ticket" << QVariant() << QVariant("Add") << true << true
                                                  << "soldout" << true;
    QTest::newRow("action callback without title: full, no button") << "map" << QVariant() << QVariant() << true
                                                                     << true << "weltkarte" << false;
    QTest::newRow("title without callback: no button") << "tshirt" << QVariant() << QVariant("Add") << false
                                                       << false << "schlaf" << false;
}

void ViewsTest::emptyStatePose()
{
    QFETCH(QString, icon);
    QFETCH(QVariant, message);
    QFETCH(QVariant, actionTitle);
    QFETCH(bool, withAction);
    QFETCH(bool, full);
    QFETCH(QString, pose);
    QFETCH(bool, button);
    // Turns the table's invalid values into nullopt and nullptr, so that the constructor sees "not
    // given" and not an empty text or an empty action. The false is the compact flag.
    RBEmptyState state(icon, QStringLiteral("Nothing here"),
                       message.isValid() ? std::optional<QString>(message.toString()) : std::nullopt,
                       actionTitle.isValid() ? std::optional<QString>(actionTitle.toString()) : std::nullopt,
                       QStringLiteral("plus"), false, withAction ? std::function<void()>([] {}) : nullptr);
    QCOMPARE(state.isFull(), full);
    QCOMPARE(state.mascot()->pose(), pose);
    // 173 and 87 are the heights at the unset scale, so this line depends on the scale having been
    // reset after the preceding test.
    QCOMPARE(state.mascot()->mascotHeight(), full ? 173 : 87);
    // Only the quiet mascot has to carry an opacity effect. A view without one counts as fully
    // opaque, so the full form passes whether it has no effect or one set to 1.0.
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(state.mascot()->graphicsEffect());
    QCOMPARE(opacity ? opacity->opacity() : 1.0, full ? 1.0 : 0.9);
    QCOMPARE(state.actionButton() != nullptr, button);
    QCOMPARE(state.messageLabel() != nullptr, message.isValid());
    QCOMPARE(state.titleLabel()->font().pixelSize(), full ? Fs::title3().pixelSize() : Fs::body().pixelSize());
    QCOMPARE(state.titleLabel()->palette().color(QPalette::WindowText),
             full ? QColor(RB::label()) : QColor(RB::secondaryLabel()));
}

void ViewsTest::emptyStateActionRunsTheCallback()
{
    int runs = 0;
    // There is no message here, so it is the callback alone that makes the view full. With compact
    // set, the title takes the headline font in place of title3 and the mascot shrinks from 173 to
    // 120.
    RBEmptyState state(QStringLiteral("person.3"), QStringLiteral("No crew yet"), std::nullopt,
                       QStringLiteral("Invite"), QStringLiteral("person.badge.plus"), true, [&] { ++runs; });
    QCOMPARE(state.titleLabel()->font().pixelSize(), Fs::headline().pixelSize()); // full and compact
    QCOMPARE(state.mascotHeight(), 120);
    state.actionButton()->click();
    QCOMPARE(runs, 1);
    QCOMPARE(RBControlSizes::of(state.actionButton()), RBControlSize::Large);
}

// The limit is 380 times the scale: 380 * 1.15 = 437, 380 * 1.3 = 494, 380 * 0.9 = 342. Unlike the
// mascot's factor it is not held at 1 or above, so the column of text keeps its number of words
// per line as the letters grow or shrink.
void ViewsTest::emptyStateMessageWidth_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("width");
    QTest::newRow("unset") << QVariant() << 437;
    QTest::newRow("1.3, not clamped") << QVariant(1.3) << 494;
    QTest::newRow("0.9, not clamped") << QVariant(0.9) << 342;
}

void ViewsTest::emptyStateMessageWidth()
{
    QFETCH(QVariant, scale);
    QFETCH(int, width);
    DesignTest::setTextScale(scale);
    RBEmptyState state(QStringLiteral("tray"), QStringLiteral("Nothing"), QStringLiteral("Long message"));
    QCOMPARE(RBEmptyState::messageWidth(), width);
    QCOMPARE(state.messageLabel()->maximumWidth(), width);
    // In a column wider than the message's limit, the message stands centred under the title
    // (not at the column's left edge), as wide as its limit.
    state.resize(1000, 600);
    state.show();
    // The layout gives the labels their final geometry once the window is shown, so the positions
    // are read only after it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&state));
    const QRect title = state.titleLabel()->geometry();
    const QRect message = state.messageLabel()->geometry();
    QCOMPARE(message.width(), width);
    // One pixel of tolerance, since centres are whole numbers: an odd and an even width centred in
    // the same column can differ by one.
    QVERIFY2(std::abs(message.center().x() - title.center().x()) <= 1,
             qPrintable(QStringLiteral("message centre %1, title centre %2").arg(message.center().x()).arg(title.center().x())));
}

void ViewsTest::missingPoseShowsTheFallbackSymbol()
{
    // Without a drawing the widget asks only for the room of its fallback symbol, 30 pixels for a
    // requested height of 100, and not for the full square.
    RBMascotImage missing(QStringLiteral("no-such-pose"), 100, QStringLiteral("tray"));
    QVERIFY(!missing.hasArt());
    QCOMPARE(missing.fallbackSize(), 30);
    QCOMPARE(missing.sizeHint(), QSize(30, 30));
    RBMascotImage present(QStringLiteral("kaffee"), 100, QStringLiteral("tray"));
    QVERIFY(present.hasArt());
    QCOMPARE(present.sizeHint(), QSize(100, 100));
    QVERIFY(present.accessibleName().isEmpty()); // decoration
    // A wide pose keeps its proportions (read from the drawing before it is drawn).
    QCOMPARE(RBAssets::viewSize(QStringLiteral("mascot.schieben")), std::optional<QSizeF>(QSizeF(175, 120)));
    // The requested height equals the drawing's own height of 120, so the width must come out as
    // its own 175 with no scaling in between. A mascot assumed to be square would ask for 120 by
    // 120.
    RBMascotImage wide(QStringLiteral("schieben"), 120, QStringLiteral("tray"));
    QCOMPARE(wide.sizeHint(), QSize(175, 120));
    QCOMPARE(RBAssets::viewSize(QStringLiteral("mascot.no-such-pose")), std::nullopt);
    // What shows is the drawing, not the fallback symbol.
    present.resize(present.sizeHint());
    QImage shown(present.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With it the picture would be filled
    // behind the figure and could not equal the one painted on a transparent image below.
    present.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage drawn(present.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    QIcon(RBAssets::path(QStringLiteral("mascot.kaffee"))).paint(&painter, QRect(QPoint(), present.size()));
    // The painter has to be finished before the image is compared, as an image should not be read
    // while a painter is still active on it.
    painter.end();
    // Compares pixel by pixel, which works because both images have the same size and format and
    // start out transparent.
    QCOMPARE(shown, drawn);
}

// The base is 78 and the factor is held between 1 and 1.3, a lower cap than the mascot's 1.35. 78
// * 1.2 = 93.6 gives 94, and 78 * 1.3 = 101.4 gives 101.
void ViewsTest::loaderHeights_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("height");
    QTest::newRow("unset: 89.7 rounds to 90") << QVariant() << 90;
    QTest::newRow("1.0") << QVariant(1.0) << 78;
    QTest::newRow("1.2") << QVariant(1.2) << 94;
    QTest::newRow("1.45: capped at 1.3") << QVariant(1.45) << 101;
    QTest::newRow("0.9: at least 1") << QVariant(0.9) << 78;
}

void ViewsTest::loaderHeights()
{
    QFETCH(QVariant, scale);
    QFETCH(int, height);
    DesignTest::setTextScale(scale);
    QCOMPARE(RBLoading::loaderHeight(), height);
    // Built after the scale is set, to show that the figure inside the view is given the same
    // height that the static function reports.
    RBLoading loading;
    QCOMPARE(loading.loader()->loaderHeight(), height);
}

// A dash is 0.09 of the height but at least 6, and the gap is 1.1 dashes. At 100 that is 9 and
// 9.9; at 60 the dash would be 5.4, so it is raised to 6 and the gap follows with 6.6. The size
// hint is 1.15 * 1.75 * height wide, rounded up (201.25 gives 202, 120.75 gives 121), and 4 pixels
// taller than the figure.
void ViewsTest::loaderDashes_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("dash");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QSize>("size");
    QTest::newRow("60: dashes raised to 6") << 60 << 6.0 << 6.6 << QSize(121, 64);
    QTest::newRow("100") << 100 << 9.0 << 9.9 << QSize(202, 104);
}

void ViewsTest::loaderDashes()
{
    QFETCH(int, height);
    QFETCH(double, dash);
    QFETCH(double, gap);
    QFETCH(QSize, size);
    // frame() takes the time as an argument, so one moment of the animation can be examined
    // without running a timer. Dash length and gap have to be the same whatever the moment; only
    // the positions depend on it.
    const RBPushLoader::Frame f = RBPushLoader::frame(12.34, height, false);
    QVERIFY(qFuzzyCompare(f.dashLength, dash));
    QVERIFY(qFuzzyCompare(f.dashPeriod - f.dashLength, gap));
    for (const RBPushLoader::Dash &d : f.dashes) {
        // The limit is the unrounded width behind the size hint, 201.25 at a height of 100. A dash
        // may reach past the edge but must not begin beyond it.
        QVERIFY(d.rect.left() < 1.15 * 1.75 * height);
        QVERIFY(d.opacity >= 0 && d.opacity <= 0.55);
    }
    QCOMPARE(RBPushLoader(height).sizeHint(), size);
}

void ViewsTest::loaderRocksWithinItsRange()
{
    // Samples 200 or so moments between 0 and 2, since a single frame could lie within the range
    // by luck.
    for (double t = 0; t < 2; t += 0.01) {
        const RBPushLoader::Frame f = RBPushLoader::frame(t, 80, false);
        // The extra 1e-9 absorbs floating-point error at the turning points, where the computed
        // tilt may miss -3.2 or -0.8 by a last digit. The same holds for the bob, which at height
        // 80 goes up to 80 * 0.035 = 2.8.
        QVERIFY(f.tilt >= -3.2 - 1e-9 && f.tilt <= -0.8 + 1e-9);
        QVERIFY(f.bob >= 0 && f.bob <= 80 * 0.035 + 1e-9);
        QCOMPARE(f.puffs.size(), 3);
        for (const RBPushLoader::Puff &p : f.puffs)
            QVERIFY(p.opacity > 0 && p.opacity <= 0.35);
    }
    // Two loaders read the same clock, so they move in step.
    QCOMPARE(RBPushLoader::frame(5.5, 80, false).tilt, RBPushLoader::frame(5.5, 80, false).tilt);
}

void ViewsTest::loaderStandsStillWithReducedMotion()
{
    const RBPushLoader::Frame f = RBPushLoader::frame(3.7, 80, true);
    // -2.0 is the middle of the range the moving figure rocks through, from -3.2 to -0.8, so the
    // still figure looks like a moving one at rest.
    QCOMPARE(f.tilt, -2.0);
    // QCOMPARE allows doubles a relative difference only, so against 0.0 it accepts nothing but an
    // exact zero.
    QCOMPARE(f.bob, 0.0);
    QVERIFY(f.puffs.isEmpty());
    RBPushLoader loader(80);
    // Set before the loader is shown, so that showing it is what must not start the animation. The
    // test below covers the other order, switching it while the animation runs.
    loader.setReduceMotion(true);
    loader.show();
    QVERIFY(!loader.isAnimating());
    QCOMPARE(loader.accessibleName(), QStringLiteral("Loading…"));
}

void ViewsTest::loaderAnimatesOnlyWhileShown()
{
    QWidget page;
    // The loader is a child, so it is shown and hidden through its page and never directly. Qt
    // delivers these events to children within show() and hide(), which is why the state can be
    // checked at once.
    auto *loader = new RBPushLoader(60, &page);
    QVERIFY(!loader->isAnimating());
    page.show();
    QVERIFY(loader->isAnimating());
    page.hide();
    QVERIFY(!loader->isAnimating());
    page.show();
    QVERIFY(loader->isAnimating());
    loader->setReduceMotion(true);
    QVERIFY(!loader->isAnimating());
    RBProgressSpinner spinner;
    QVERIFY(!spinner.isSpinning());
    spinner.show();
    QVERIFY(spinner.isSpinning());
    spinner.hide();
    QVERIFY(!spinner.isSpinning());
}

void ViewsTest::loadingTextIsTranslated()
{
    RBLoading english;
    QCOMPARE(english.textLabel()->text(), QStringLiteral("Loading…"));
    DesignTest::setGerman(true);
    // The first view was built in English and this one after the switch; the language counts when
    // the view is built.
    RBLoading german;
    QCOMPARE(german.textLabel()->text(), L10n::t("Loading…"));
    // The comparison above would also hold if the translation gave the English text back
    // unchanged, so this asks for a text that really differs.
    QVERIFY(german.textLabel()->text() != QStringLiteral("Loading…"));
    RBLoading own(QStringLiteral("Loading day…"));
    QCOMPARE(own.textLabel()->text(), QStringLiteral("Loading day…")); // callers translate their own
}

// An empty icon means "take the symbol that goes with the tone". The three calm tones and a custom
// colour share the info symbol; accent, warning and danger have their own. An icon given by the
// caller replaces the symbol but leaves the tone's colour, as the last row shows.
void ViewsTest::inlineMessageSymbols_data()
{
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QColor>("color");
    QTest::newRow("info") << RBTone(RBTone::Info) << "" << "info.circle.fill" << QColor("#1F5FBF");
    // Expected values here are the light variants, so the table holds for the light look only.
    QTest::newRow("neutral") << RBTone(RBTone::Neutral) << "" << "info.circle.fill" << RB::secondaryLabel().light();
    QTest::newRow("special") << RBTone(RBTone::Special) << "" << "info.circle.fill" << QColor("#6941C6");
    QTest::newRow("accent") << RBTone(RBTone::Accent) << "" << "checkmark.circle.fill" << QColor("#0A7D48");
    QTest::newRow("warning") << RBTone(RBTone::Warning) << "" << "exclamationmark.triangle.fill"
                             << QColor("#9A5B00");
    QTest::newRow("danger") << RBTone(RBTone::Danger) << "" << "exclamationmark.octagon.fill" << QColor("#B42318");
    QTest::newRow("custom") << RBTone::custom(QColor("#008080")) << "" << "info.circle.fill" << QColor("#008080");
    QTest::newRow("own symbol") << RBTone(RBTone::Warning) << "lock" << "lock" << QColor("#9A5B00");
}

void ViewsTest::inlineMessageSymbols()
{
    QFETCH(RBTone, tone);
    QFETCH(QString, icon);
    QFETCH(QString, symbol);
    QFETCH(QColor, color);
    RBInlineMessage message(QStringLiteral("The guest list is closed."), tone, icon);
    QCOMPARE(message.symbol(), symbol);
    QCOMPARE(message.symbolView()->name(), symbol);
    QCOMPARE(message.symbolView()->color(), color);
    // The box is the tone's soft colour.
    message.resize(400, message.heightForWidth(400) > 0 ? message.heightForWidth(400) : message.sizeHint().height());
    // Half way along the 400 pixel width and two pixels below the top edge: inside the box, but
    // clear of its corners and above the text.
    const QColor drawn = DesignTest::pixel(&message, QPoint(200, 2));
    // A translucent background would be mixed with what lies behind it, and the pixel would not be
    // the tone's own colour. So only an opaque one is compared.
    if (tone.bg().alpha() == 255)
        QCOMPARE(drawn.rgb(), tone.bg().rgb());
}

void ViewsTest::inlineMessageWraps()
{
    // Each of the 40 letters becomes "word ", which gives 200 characters with a blank after each
    // word, so the line can break almost anywhere.
    RBInlineMessage message(QString(40, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("word ")),
                            RBTone::Danger);
    QVERIFY(message.hasHeightForWidth());
    // The same text has to need more height at 150 pixels than at 1000. Layouts ask for this
    // height, so a label that wrapped without reporting it would be cut off.
    QVERIFY(message.heightForWidth(150) > message.heightForWidth(1000));
    QCOMPARE(message.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// The tone column needs some value even in the row that passes none, so hasTone says whether it is
// used. No tone and the neutral tone must look alike.
void ViewsTest::iconLabelColours_data()
{
    QTest::addColumn<bool>("hasTone");
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QColor>("color");
    QTest::newRow("no tone") << false << RBTone() << RB::secondaryLabel().light();
    QTest::newRow("neutral") << true << RBTone(RBTone::Neutral) << RB::secondaryLabel().light();
    QTest::newRow("danger") << true << RBTone(RBTone::Danger) << QColor("#B42318");
}

void ViewsTest::iconLabelColours()
{
    QFETCH(bool, hasTone);
    QFETCH(RBTone, tone);
    QFETCH(QColor, color);
    RBIconLabel label(QStringLiteral("Europe/Berlin"), QStringLiteral("clock"),
                      hasTone ? std::optional<RBTone>(tone) : std::nullopt);
    QCOMPARE(label.symbolColor(), color);
    // The symbol has to follow a font set after the label was built, not just the one it began
    // with.
    label.setFont(Fs::callout());
    QCOMPARE(label.symbolView()->symbolSize(), Fs::callout().pixelSize());
}

void ViewsTest::emptyCardLineAction()
{
    // A button appears only when there is both a title and a callback; the last lines of this test
    // check the case of a title alone.
    RBEmptyCardLine plain(QStringLiteral("No hotel yet"));
    QVERIFY(!plain.actionButton());
    int runs = 0;
    RBEmptyCardLine line(QStringLiteral("No hotel yet"), QStringLiteral("Add hotel"), QStringLiteral("plus"),
                         [&] { ++runs; });
    // The height is taken from the width, as a layout would do it, because the line may need one
    // row or two.
    line.resize(600, line.heightForWidth(600));
    line.show();
    QVERIFY(line.actionButton());
    // Compares the middles, since the button and the text differ in height and their top edges
    // need not agree.
    QCOMPARE(line.actionButton()->y() + line.actionButton()->height() / 2,
             line.textLabel()->y() + line.textLabel()->height() / 2); // on the same line
    line.actionButton()->click();
    QCOMPARE(runs, 1);
    // Too narrow: the action wraps below the text.
    const int narrow = line.textLabel()->sizeHint().width() + 10;
    line.resize(narrow, line.heightForWidth(narrow));
    QVERIFY(line.actionButton()->y() > line.textLabel()->y());
    RBEmptyCardLine noCallback(QStringLiteral("No hotel yet"), QStringLiteral("Add hotel"));
    QVERIFY(!noCallback.actionButton());
}

// The column is 19.5 times the scale and is always rounded up, so that the symbol is not squeezed:
// 19.5 * 1.15 = 22.425 gives 23, where rounding to the nearest would give 22. The symbol is 13
// times the scale, rounded to the nearest: 14.95 gives 15 and 16.9 gives 17. Neither is capped at
// 1.45.
void ViewsTest::listIconWidth_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("symbol");
    QTest::newRow("unset") << QVariant() << 23 << 15;
    QTest::newRow("1.0: 19.5 rounds up") << QVariant(1.0) << 20 << 13;
    QTest::newRow("1.3") << QVariant(1.3) << 26 << 17;
    QTest::newRow("1.45") << QVariant(1.45) << 29 << 19;
}

void ViewsTest::listIconWidth()
{
    QFETCH(QVariant, scale);
    QFETCH(int, width);
    QFETCH(int, symbol);
    DesignTest::setTextScale(scale);
    QCOMPARE(RBListIcon::columnWidth(), width);
    RBListIcon icon(QStringLiteral("bed.double"), RBTone::Accent);
    QCOMPARE(icon.sizeHint().width(), width);
    QCOMPARE(icon.symbolSize(), symbol);
    QCOMPARE(icon.color(), QColor(RB::accent()));
}

void ViewsTest::listIconWithoutSymbolTakesNoSpace()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new RBListIcon(QString());
    auto *title = new QLabel(QStringLiteral("Title"));
    layout->addWidget(icon);
    layout->addWidget(title);
    row.resize(300, 30);
    row.show();
    // The icon must have hidden itself: a child that is not explicitly hidden would have been
    // shown along with the row.
    QVERIFY(!icon->isVisible());
    // A layout skips a hidden widget together with the spacing next to it. With the icon merely
    // empty but visible, the title would start at 8 or further right.
    QCOMPARE(title->x(), 0);
    RBListIcon neutral(QStringLiteral("tag"));
    QCOMPARE(neutral.color(), QColor(RB::secondaryLabel()));
}

// An empty detail counts as none, unlike the empty message of the empty state. The second line
// exists when there is a detail text or a pill, and the detail label only for a text, so a pill
// can stand there alone.
void ViewsTest::listRowDetailLine_data()
{
    QTest::addColumn<QVariant>("detail");
    QTest::addColumn<bool>("pill");
    QTest::addColumn<bool>("line");
    QTest::addColumn<bool>("detailShown");
    QTest::newRow("empty detail, no pill: title alone") << QVariant(QString()) << false << false << false;
    QTest::newRow("empty detail, pill: pill under the title") << QVariant(QString()) << true << true << false;
    QTest::newRow("detail") << QVariant("Berlin") << false << true << true;
    QTest::newRow("no detail") << QVariant() << false << false << false;
}

void ViewsTest::listRowDetailLine()
{
    QFETCH(QVariant, detail);
    QFETCH(bool, pill);
    QFETCH(bool, line);
    QFETCH(bool, detailShown);
    RBListRow row(QStringLiteral("Hotel Adlon"),
                  detail.isValid() ? std::optional<QString>(detail.toString()) : std::nullopt,
                  pill ? new RBPill(QStringLiteral("Booked"), RBTone::Accent) : nullptr);
    QCOMPARE(row.detailLine() != nullptr, line);
    QCOMPARE(row.detailLabel() != nullptr, detailShown);
    QCOMPARE(row.hasDetail(), detailShown);
}

void ViewsTest::listRowHelpAndDimming()
{
    // With no help text given, the title serves as the tooltip, so a title too long for its row
    // can still be read.
    RBListRow plain(QStringLiteral("Anna Berg"));
    QCOMPARE(plain.toolTip(), QStringLiteral("Anna Berg"));
    QVERIFY(!plain.graphicsEffect());
    RBListRow helped(QStringLiteral("Anna Berg"), QStringLiteral("FOH"), nullptr, QStringLiteral("Sound engineer"),
                     true);
    QCOMPARE(helped.toolTip(), QStringLiteral("Sound engineer"));
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(helped.graphicsEffect());
    QVERIFY(opacity);
    QCOMPARE(opacity->opacity(), 0.55);
    QVERIFY(helped.isEnabled()); // dimmed rows still react
}

namespace {
// Fixes the texts, the tone and the sizes, so two instances differ in nothing but the dimming, and
// a difference in their pictures can come only from that.
class TwoLines : public RBTwoLineRow
{
public:
    explicit TwoLines(bool dimmed)
        : RBTwoLineRow(QStringLiteral("Hotel Adlon"), QStringLiteral("Unter den Linden 77"), {}, RBTone::Neutral,
                       dimmed, 4, 8, nullptr)
    {
        applyLook();
    }
};

// The darkest grey drawn inside a rectangle of the row's picture (the text's ink).
int darkestInk(QWidget &row, const QRect &area)
{
    // grab() draws the row without it having to be on screen. The picture is in device pixels
    // while the area is in widget coordinates, hence the factor below.
    const QImage image = row.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Starts at white, which is also the result for an empty area. The area has to lie inside the
    // row, since reading a pixel outside the image is not valid.
    int darkest = 255;
    // QRect's bottom and right are inclusive, so one is added before scaling. An area from 4 to 23
    // at ratio 2 covers the image rows 8 to 47; without the addition the last widget row would be
    // missed.
    for (int y = int(area.top() * ratio); y < int((area.bottom() + 1) * ratio); ++y)
        for (int x = int(area.left() * ratio); x < int((area.right() + 1) * ratio); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}
} // namespace

void ViewsTest::twoLineRowDimsBothLines()
{
    // A dimmed row (a cancelled or past record) draws its title and its detail line lighter,
    // and the detail the same shade whichever way it is drawn.
    TwoLines plain(false);
    TwoLines dimmed(true);
    for (TwoLines *row : {&plain, &dimmed}) {
        row->resize(320, row->sizeHint().height());
        // A widget is normally polished when it is first shown. These rows never are, so the
        // style's fonts and colours are applied here, before the rectangles are read and the text
        // is drawn.
        row->ensurePolished();
    }
    const int plainTitle = darkestInk(plain, plain.titleRect());
    const int plainDetail = darkestInk(plain, plain.detailRect());
    const int dimmedTitle = darkestInk(dimmed, dimmed.titleRect());
    const int dimmedDetail = darkestInk(dimmed, dimmed.detailRect());
    // Tells a detail line that is not drawn at all from one that is drawn but not dimmed. An area
    // without text would give the light background.
    QVERIFY2(plainDetail < 200, "the detail line is drawn");
    // A higher grey is a lighter one. The margins, 40 of 255 here and 30 below, keep small
    // differences in smoothing from passing as dimming: a plain title of 30 needs a dimmed one of
    // at least 71.
    QVERIFY2(dimmedTitle > plainTitle + 40, qPrintable(QStringLiteral("title %1 vs %2").arg(dimmedTitle).arg(plainTitle)));
    QVERIFY2(dimmedDetail > plainDetail + 30,
             qPrintable(QStringLiteral("detail %1 vs %2").arg(dimmedDetail).arg(plainDetail)));
}

void ViewsTest::copyButtonCopiesAndConfirms()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Puts something with a second format on the clipboard first, so that a copy which only
    // replaced the text would leave the HTML behind and be noticed. The clipboard takes ownership
    // of the data.
    auto *old = new QMimeData;
    old->setHtml(QStringLiteral("<b>old</b>"));
    old->setText(QStringLiteral("old"));
    clipboard->setMimeData(old);

    RBCopyButton button(QStringLiteral("+49 30 123456"));
    button.show();
    // isShown() is the button's own idea of being revealed. With no hover row around it there is
    // nothing that could reveal it, so it has to be shown from the start.
    QVERIFY(button.isShown()); // outside any hover row
    QCOMPARE(button.toolTip(), QStringLiteral("Copy"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Copy: +49 30 123456"));
    button.click();
    QCOMPARE(clipboard->text(), QStringLiteral("+49 30 123456"));
    QVERIFY(!clipboard->mimeData()->hasHtml()); // the clipboard was replaced, not added to
    QVERIFY(button.isCopied());
    QCOMPARE(button.toolTip(), QStringLiteral("Copied"));

    // A second press does not extend the first one's time.
    QTest::qWait(600);
    button.click();
    // Counted from the second press, the confirmation may last 900 ms at most, which is about 1500
    // ms after the first. A press that started the full time anew would go past this limit if that
    // time is longer than 900 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!button.isCopied(), 900);
    QCOMPARE(button.toolTip(), QStringLiteral("Copy"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Copy: +49 30 123456"));
}

void ViewsTest::copyButtonShowsOnlyWhileTheRowIsHovered()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->addWidget(new QLabel(QStringLiteral("office@example.org")));
    auto *button = new RBCopyButton(QStringLiteral("office@example.org"));
    layout->addWidget(button);
    rbCopyable(&row, QStringLiteral("office@example.org"));
    row.move(3000, 3000); // away from the pointer, which would hover it
    row.show();
    // Sent by hand and handled before sendEvent() returns, so the test depends neither on the real
    // pointer nor on the event loop.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    QVERIFY(!button->isShown());
    // The unrevealed button keeps its place in the row but lets the mouse through, so a click
    // there reaches the row and does not copy unseen.
    QVERIFY(button->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Taken while the button is not revealed, to compare with the same rectangle once it is.
    const QRect before = button->geometry();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&row, &enter);
    QVERIFY(button->isShown());
    QCOMPARE(button->geometry(), before); // the row does not move
    button->click();
    // The pointer leaves while the confirmation is still on. The button may go only when that time
    // is over, which the wait at the end allows for.
    QCoreApplication::sendEvent(&row, &leave);
    QVERIFY(button->isShown()); // the check mark stays while copied
    QTRY_VERIFY_WITH_TIMEOUT(!button->isShown(), 2000);
}

void ViewsTest::copyableRowOffersCopyOnlyWithAValue()
{
    QWidget empty;
    rbCopyable(&empty, QString());
    // A row without a value still gets the modifier, because other things in the row, such as
    // buttons revealed on hover, depend on it. Only the menu is left out, and the row keeps its
    // default context menu handling.
    RBHoverRowModifier *none = RBHoverRowModifier::of(&empty);
    QVERIFY(none);
    QVERIFY(!none->hasContextMenu());
    QCOMPARE(empty.contextMenuPolicy(), Qt::DefaultContextMenu);

    QWidget row;
    rbCopyable(&row, QStringLiteral("ABC-123"));
    RBHoverRowModifier *modifier = RBHoverRowModifier::of(&row);
    QVERIFY(modifier->hasContextMenu());
    QCOMPARE(row.contextMenuPolicy(), Qt::CustomContextMenu);
    // The menu is built but not opened, as an open one would wait for the user. It has no parent,
    // so the unique_ptr has to delete it.
    std::unique_ptr<QMenu> menu(modifier->createContextMenu(nullptr));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
    menu->actions().first()->trigger();
    // The entry runs from the event loop, after the menu has closed.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ABC-123"));
}

void ViewsTest::revealOnHover()
{
    QWidget outside;
    auto *free = new QPushButton(QStringLiteral("Edit"), &outside);
    rbRevealOnHover(free);
    outside.show();
    QVERIFY(free->isVisible()); // no hover row: always shown

    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    layout->addWidget(edit);
    // The button is registered first and the row becomes a hover row afterwards. Callers may build
    // their rows in either order, so the button has to find the row later on.
    rbRevealOnHover(edit); // before the row exists
    rbCopyable(&row, QString());
    // Far from where the pointer is likely to be, as a real Enter event would reveal the button
    // unasked.
    row.move(3000, 3000);
    row.show();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    QVERIFY(!edit->isVisible());
    // Here the button is really hidden, so its size must be kept by the policy. Otherwise the
    // row's other contents would shift each time the pointer comes and goes.
    QVERIFY(edit->sizePolicy().retainSizeWhenHidden());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&row, &enter);
    QVERIFY(edit->isVisible());
    QCoreApplication::sendEvent(&row, &leave);
    QVERIFY(!edit->isVisible());

    // Made before it has a parent, it is no window of its own; it shows with the row it joins.
    auto *early = new QPushButton(QStringLiteral("Edit"));
    rbRevealOnHover(early);
    // Showing a widget that has no parent would open it as a window, so it has to stay hidden
    // until it joins a row.
    QVERIFY(!early->isVisible());
    layout->addWidget(early);
    QCoreApplication::sendEvent(&row, &enter);
    // Retried rather than checked once, so the button may take a turn of the event loop to notice
    // the row it has joined.
    QTRY_VERIFY(early->isVisible());
    QVERIFY(!early->isWindow());
}

// The dot is 6 times the scale and keeps its fraction: 6 * 1.15 = 6.9 and 6 * 1.45 = 8.7.
void ViewsTest::chipDot_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<double>("diameter");
    QTest::newRow("unset") << QVariant() << 6.9;
    QTest::newRow("1.0") << QVariant(1.0) << 6.0;
    QTest::newRow("1.45: not rounded") << QVariant(1.45) << 8.7;
}

void ViewsTest::chipDot()
{
    QFETCH(QVariant, scale);
    QFETCH(double, diameter);
    DesignTest::setTextScale(scale);
    QVERIFY(qFuzzyCompare(RBFilterChip::dotDiameter(), diameter));
    RBFilterChip neutral(QStringLiteral("All"), std::nullopt, RBTone::Neutral, false, {});
    RBFilterChip toned(QStringLiteral("All"), std::nullopt, RBTone::Danger, false, {});
    // The dot and its gap (5) precede the label only for a tone other than neutral.
    const int extra = toned.sizeHint().width() - neutral.sizeHint().width();
    QVERIFY2(extra >= int(diameter) + 5 && extra <= int(std::ceil(diameter)) + 5 + 1, qPrintable(QString::number(extra)));
}

void ViewsTest::chipHelpAndSelection()
{
    int presses = 0;
    // A count of 0 is still a count and shows in the tooltip; only nullopt leaves it out, as the
    // next chip shows.
    RBFilterChip chip(QStringLiteral("Open"), 0, RBTone::Warning, false, [&] { ++presses; });
    QCOMPARE(chip.toolTip(), QStringLiteral("Open: 0"));
    RBFilterChip plain(QStringLiteral("Open"), std::nullopt, RBTone::Warning, false, {});
    QCOMPARE(plain.toolTip(), QStringLiteral("Open"));

    // Gives the chip the area it asks for, so that its centre is a sensible place to click without
    // a layout.
    chip.resize(chip.sizeHint());
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    QCOMPARE(presses, 1);
    QVERIFY(!chip.isSelected()); // the caller decides
    QCOMPARE(chip.font().weight(), QFont::Normal);
    chip.setSelected(true);
    QVERIFY(chip.isSelected());
    QCOMPARE(chip.font().weight(), QFont::DemiBold);
    // A click on a selected chip does not clear it either. The chip reports the press, and its
    // state changes through setSelected() alone.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    QVERIFY(chip.isSelected());
    QCOMPARE(presses, 2);
}

void ViewsTest::textEditorPlaceholderAndFont()
{
    // Set before the editor is built, because its font is checked against this scale. Both sizes
    // fit a base of 12: 12 * 1.3 = 15.6 gives 16, and 12 * 1.15 = 13.8 gives 14.
    DesignTest::setTextScale(1.3);
    RBTextEditor mono(QStringLiteral("Rider"), QStringLiteral("Paste the rider here"), QString(), true, 120, 300);
    QCOMPARE(RBTextEditor::monospacedSize(), 16);
    QCOMPARE(mono.editor()->font().pixelSize(), 16);
    QVERIFY(!mono.hintLabel()); // an empty hint shows no line
    QCOMPARE(mono.editingArea()->minimumHeight(), 120);
    QCOMPARE(mono.editingArea()->maximumHeight(), 300);
    QCOMPARE(mono.editor()->placeholderText(), QStringLiteral("Paste the rider here"));

    // Listens only once the editor is set up, so the count covers the typed letter alone: one key,
    // one signal, carrying the whole text.
    QSignalSpy changed(&mono, &RBTextEditor::textChanged);
    mono.show();
    QTest::keyClicks(mono.editor(), QStringLiteral("x"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("x"));

    DesignTest::setTextScale(QVariant());
    QCOMPARE(RBTextEditor::monospacedSize(), 14);
    // No title and no placeholder, and the monospaced flag left at its default, which gives the
    // body font.
    RBTextEditor body(std::nullopt, std::nullopt, QStringLiteral("Shown to the crew"));
    QCOMPARE(body.editor()->font().pixelSize(), Fs::body().pixelSize());
    QVERIFY(body.hintLabel());
    QCOMPARE(body.hintLabel()->font().pixelSize(), Fs::caption().pixelSize());
}

// What a user sees of a monospaced editor: after a line of narrow letters the caret stands where
// it stands after the same number of wide letters, digits or signs. Whether the font calls
// itself fixed pitch does not matter (some that set even columns do not).
void ViewsTest::monospacedTextStandsInColumns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("wide letters") << QStringLiteral("WWWWWWWWWWWW");
    QTest::newRow("digits") << QStringLiteral("000000000000");
    QTest::newRow("points") << QStringLiteral("............");
    QTest::newRow("blanks and underscores") << QStringLiteral("_ _ _ _ _ _ ");
}

void ViewsTest::monospacedTextStandsInColumns()
{
    QFETCH(QString, typed);
    RBTextEditor mono(QStringLiteral("Rider"), QString(), QString(), true, 120, 300);
    // Wide enough for twelve characters on one line. If the line wrapped, the caret would be back
    // near the left edge and its position would say nothing about the columns.
    mono.resize(600, 200);
    mono.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mono));
    // Empties the editor, types the text as a user would and gives the caret's horizontal
    // position. Each call starts over, so the results can be compared in any order.
    const auto caretAfter = [&](const QString &text) {
        mono.editor()->clear();
        QTest::keyClicks(mono.editor(), text);
        return mono.editor()->cursorRect().left();
    };
    const int narrow = caretAfter(QStringLiteral("iiiiiiiiiiii"));
    // Proves that typing moves the caret at all. If no key arrived, each text would give the same
    // position and the comparison below would pass for nothing.
    QVERIFY(narrow > caretAfter(QString()));
    QCOMPARE(caretAfter(typed), narrow);
}

// A proportional font asked for as the monospaced one gives way to a family whose glyphs have one
// advance; a fixed one is kept.
void ViewsTest::monospacedFamilyOfAProportionalFont()
{
    // Measures with the named family alone. The large pixel size makes differences between narrow
    // and wide letters plain.
    const auto width = [](const QString &family, const QString &text) {
        QFont font;
        font.setFamilies({family});
        font.setPixelSize(30);
        return QFontMetricsF(font).horizontalAdvance(text);
    };
    const QFont proportional = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString chosen = Fs::monospacedFamily(proportional);
    QCOMPARE(width(chosen, QStringLiteral("iiiiii")), width(chosen, QStringLiteral("WWWWWW")));
    // The system's general font may itself have even columns, and then it may be kept. Only when
    // its narrow and wide letters differ must another family have been chosen.
    if (width(QFontInfo(proportional).family(), QStringLiteral("iiiiii")) != width(QFontInfo(proportional).family(), QStringLiteral("WWWWWW")))
        QVERIFY(chosen != QFontInfo(proportional).family());

    // QFontInfo gives the family really used, which can differ from the one the font asks for. The
    // result is compared with that one.
    const QString kept = QFontInfo(Fs::monospaced(14)).family();
    QCOMPARE(Fs::monospacedFamily(Fs::monospaced(14)), kept);
}

// Set-but-empty is treated differently on the two sides: an empty error still shows its symbol, so
// a failure is not lost for want of a text, while an empty info shows nothing.
void ViewsTest::saveBarStatus_data()
{
    QTest::addColumn<QVariant>("error");
    QTest::addColumn<QVariant>("info");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("text");
    QTest::newRow("error wins over info") << QVariant("Could not save") << QVariant("Saved") << true
                                          << "exclamationmark.octagon.fill" << "Could not save";
    QTest::newRow("set but empty error") << QVariant(QString()) << QVariant() << true
                                         << "exclamationmark.octagon.fill" << "";
    QTest::newRow("info") << QVariant() << QVariant("Saved") << true << "checkmark.circle.fill" << "Saved";
    QTest::newRow("empty info shows nothing") << QVariant() << QVariant(QString()) << false << "" << "";
    QTest::newRow("nothing") << QVariant() << QVariant() << false << "" << "";
}

void ViewsTest::saveBarStatus()
{
    QFETCH(QVariant, error);
    QFETCH(QVariant, info);
    QFETCH(bool, shown);
    QFETCH(QString, symbol);
    QFETCH(QString, text);
    RBSaveBar bar(QStringLiteral("Save"), [] {});
    bar.setError(error.isValid() ? std::optional<QString>(error.toString()) : std::nullopt);
    // Set after the error on purpose: the error has to win by rank, not because it came last.
    bar.setInfo(info.isValid() ? std::optional<QString>(info.toString()) : std::nullopt);
    // isVisible() is true only when the parents are shown too, so without this the rows that
    // expect a status would fail.
    bar.show();
    QCOMPARE(bar.status()->isVisible(), shown);
    if (shown) {
        QCOMPARE(bar.status()->symbolView()->name(), symbol);
        QCOMPARE(bar.status()->titleLabel()->text(), text);
        QCOMPARE(bar.status()->symbolColor(),
                 symbol.startsWith(QLatin1String("exclamation")) ? QColor(RB::danger()) : QColor(RB::accent()));
    }
}

void ViewsTest::saveBarButtonAndShortcut()
{
    int saves = 0;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *bar = new RBSaveBar(QStringLiteral("Save"), [&] { ++saves; });
    layout->addWidget(bar);
    window.show();
    // Shortcuts act only in the active window, so the key presses below would go unheard until it
    // is active.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The text between the brackets names the shortcut and is written differently on each
    // platform, so only its frame is checked.
    QVERIFY(bar->button()->toolTip().startsWith(QStringLiteral("Save (")));
    QVERIFY(bar->button()->toolTip().endsWith(QLatin1Char(')')));

    // A shortcut presses the button visibly, so the click arrives a moment later.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(saves, 1);
    // Unlike the shortcut, click() runs the callback before it returns, so no waiting is needed.
    bar->button()->click();
    QCOMPARE(saves, 2);

    bar->setBusy(true);
    QVERIFY(bar->spinner()->isVisible());
    QVERIFY(!bar->button()->isEnabled());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // A shortcut's click arrives late, so its absence can be seen only after a pause. Comparing at
    // once would pass even if a save were on its way.
    QTest::qWait(300);
    QCOMPARE(saves, 2);

    bar->setBusy(false);
    QVERIFY(!bar->spinner()->isVisible());
    // A second reason for a disabled button, independent of being busy: here there is no spinner,
    // yet the shortcut must be just as dead.
    bar->setCanSave(false);
    QVERIFY(!bar->button()->isEnabled());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(300);
    QCOMPARE(saves, 2);
    // Shows that the shortcut comes back with the button, so the silence above was the disabled
    // state and not a lost window focus.
    bar->setCanSave(true);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(saves, 3);
}

// Day and month differ in both dates, so a month-first form would be noticed: 5 January has to
// read 05/01, and 28 cannot be a month at all.
void ViewsTest::dateFieldTakesTheTypedDay_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::newRow("English") << false << u"05/01/2026"_s << u"28/12/2026"_s;
    QTest::newRow("German") << true << u"05.01.2026"_s << u"28.12.2026"_s;
}

// The field shows a day in the one form of the language and reads a day typed in it as the
// day text; showing a day, or today for an empty text, reports nothing.
void ViewsTest::dateFieldTakesTheTypedDay()
{
    QFETCH(bool, german);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    // Comes before the fields are built, since the form of the date and the accessible name belong
    // to the language they are built in.
    DesignTest::setGerman(german);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *field = new RBDateField(u"2026-01-05"_s);
    auto *empty = new RBDateField(QString());
    column->addWidget(field);
    column->addWidget(empty);
    QStringList reported;
    connect(field, &RBDateField::textChanged, this, [&](const QString &iso) { reported << iso; });
    connect(empty, &RBDateField::textChanged, this, [&](const QString &iso) { reported << iso; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(field->edit()->text(), shown);
    // The empty field displays today, by the UTC calendar, but its text stays empty: a day nobody
    // chose must not look like a chosen one to the caller.
    QCOMPARE(empty->text(), QString());
    QCOMPARE(empty->edit()->date(), QDateTime::currentDateTimeUtc().date());
    // Setting the text from code is silent. If it were reported, a view that fills its fields
    // would take its own values for edits by the user.
    field->setText(u"2026-02-01"_s);
    QCOMPARE(reported, QStringList());
    QCOMPARE(field->edit()->accessibleName(), german ? u"Datum"_s : u"Date"_s);

    // The focus given to the field has to land in the editor inside it, or typing would go
    // nowhere.
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field->edit());
    // Day, month and year, each section moving on to the next when it is full.
    field->edit()->setSelectedSection(QDateTimeEdit::DaySection); // as Tab enters the field
    // Only digits, no separators. From 1 February 2026, typing 28 gives 28 February, 12 then gives
    // 28 December, and 2026 leaves the year as it is. Each step is a day that exists, so nothing
    // is corrected on the way.
    QTest::keyClicks(field->edit(), u"28122026"_s);
    QCOMPARE(field->edit()->text(), typed);
    QCOMPARE(field->text(), u"2026-12-28"_s);
    // Only the last report counts, because filling the sections one after another can report the
    // days in between.
    QCOMPARE(reported.last(), u"2026-12-28"_s);
}

// The view stands for a failed read: its message, and a button that reads again.
void ViewsTest::loadFailedTriesAgain()
{
    int tries = 0;
    RBLoadFailed failed(u"Could not load."_s, u"Try again"_s, [&] { ++tries; }, RBLoadFailed::Place::page);
    failed.show();
    QCOMPARE(failed.message(), u"Could not load."_s);
    // The message can change while the view is shown, so one view can serve for failures with
    // different reasons.
    failed.setMessage(u"The server is not reachable."_s);
    QCOMPARE(failed.message(), u"The server is not reachable."_s);
    QCOMPARE(failed.retryButton()->text(), u"Try again"_s);
    QTest::mouseClick(failed.retryButton(), Qt::LeftButton);
    QCOMPARE(tries, 1);
}

// A view's read in one stack: the page each state asks for shows, in the view (never a window
// of its own), and the failed page says why and reads again from the keyboard.
void ViewsTest::loadStatesShowOnePage_data()
{
    QTest::addColumn<QString>("failure"); // empty: none
    QTest::addColumn<QString>("otherwise");
    QTest::addColumn<QString>("shown");
    QTest::newRow("failed before anything was read") << u"The server is not reachable."_s << u"loading"_s
                                                     << u"failed"_s;
    QTest::newRow("failed, where nothing was found") << u"Could not load."_s << u"empty"_s << u"failed"_s;
    QTest::newRow("nothing found") << QString() << u"empty"_s << u"empty"_s;
    QTest::newRow("not read yet") << QString() << u"loading"_s << u"loading"_s;
}

void ViewsTest::loadStatesShowOnePage()
{
    QFETCH(QString, failure);
    QFETCH(QString, otherwise);
    QFETCH(QString, shown);
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    column->addWidget(new QLabel(u"Header"_s));
    int tries = 0;
    auto *loading = new RBLoading(u"Loading users…"_s);
    loading->setObjectName(u"loading"_s);
    auto *failed = new RBLoadFailed(u"Could not load."_s, u"Try again"_s, [&] { ++tries; }, RBLoadFailed::Place::page);
    failed->setObjectName(u"failed"_s);
    auto *empty = new RBEmptyState(u"person.3"_s, u"No users found"_s);
    empty->setObjectName(u"empty"_s);
    auto *content = new QLabel(u"Ada Lovelace"_s);
    content->setObjectName(u"content"_s);
    // The pages are handed over in the order loading, failed, empty, content, and the stack is
    // placed in the column below the header. It starts on the loading page.
    auto *states = new RBLoadStates({loading, failed, empty, content}, column);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(states->currentWidget(), loading); // until the view says otherwise

    const QList<QWidget *> pages{loading, failed, empty, content};
    // Lists the visible pages by name and adds an entry for a page that has become a window of its
    // own. Comparing the whole list with one name therefore checks three things: the right page
    // shows, the others do not, and none has left the host.
    const auto showing = [&] {
        QStringList visible;
        for (QWidget *page : pages) {
            if (page->window() != &host)
                visible << page->objectName() + u" in a window of its own"_s;
            if (page->isVisible())
                visible << page->objectName();
        }
        return visible;
    };
    // Moves away from the loading page first. Without this, the row that expects loading would
    // pass even if the next call did nothing.
    states->showContent();
    QCOMPARE(showing(), QStringList{u"content"_s});
    // The cast gives both branches of the choice the same pointer type, which the conditional
    // operator needs for two different widget classes.
    states->showFailedOr(failure.isEmpty() ? std::nullopt : std::optional(failure),
                         otherwise == u"empty"_s ? empty : static_cast<QWidget *>(loading));
    QCOMPARE(showing(), QStringList{shown});
    // What follows needs the failed page; its button could not take the key on a page that is not
    // shown.
    if (shown != u"failed"_s)
        return;
    QCOMPARE(failed->message(), failure);
    failed->retryButton()->setFocus();
    QTest::keyClick(failed->retryButton(), Qt::Key_Space);
    QCOMPARE(tries, 1);
    // Leaving the failed page must work as well, as happens when the next read succeeds but finds
    // nothing.
    states->showEmpty();
    QCOMPARE(showing(), QStringList{u"empty"_s});
}

// A list that keeps what it last found: "nothing" shows only when the service said so, and a
// failed read where nothing was found says why.
void ViewsTest::loadStatesOfAReadThatKeepsWhatItFound_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("failure"); // empty: none
    QTest::addColumn<QString>("shown");   // empty: the view shows what it found
    QTest::newRow("not answered yet") << false << false << QString() << u"loading"_s;
    QTest::newRow("not answered yet, a failure standing") << false << false << u"Could not load."_s << u"loading"_s;
    QTest::newRow("nothing there") << true << false << QString() << u"empty"_s;
    QTest::newRow("failed, nothing found") << true << false << u"The server is not reachable."_s << u"failed"_s;
    QTest::newRow("found, the next read failed") << true << true << u"Could not load."_s << QString();
    QTest::newRow("found") << true << true << QString() << QString();
}

void ViewsTest::loadStatesOfAReadThatKeepsWhatItFound()
{
    QFETCH(bool, answered);
    QFETCH(bool, found);
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QWidget host;
    auto *loading = new RBLoading(u"Loading errors…"_s);
    loading->setObjectName(u"loading"_s);
    auto *failed = new RBLoadFailed(u"Could not load."_s, u"Try again"_s, [] {}, RBLoadFailed::Place::page);
    failed->setObjectName(u"failed"_s);
    auto *empty = new RBEmptyState(u"checkmark.seal"_s, u"No errors"_s);
    empty->setObjectName(u"empty"_s);
    auto *content = new QLabel(u"E-1042"_s);
    content->setObjectName(u"content"_s);
    // Lives on the stack but has the host as its parent, so it must be declared after it. It is
    // then destroyed first and takes itself off the host, which would otherwise delete it.
    RBLoadStates states({loading, failed, empty, content}, &host);
    // Stands for the state after an earlier read, so the rows that expect no change have a page to
    // keep.
    states.showContent();
    // The result tells the view whether to fill in its own content: true when something was found,
    // false when the stack has put up a page instead.
    const bool show = states.showUnlessFound(answered, found, failure.isEmpty() ? std::nullopt : std::optional(failure));
    QCOMPARE(show, shown.isEmpty());
    // Left to the view when it found something: the content it shows until it is filled again.
    QCOMPARE(states.currentWidget()->objectName(), shown.isEmpty() ? u"content"_s : shown);
    if (shown == u"failed"_s)
        QCOMPARE(failed->message(), failure);
}

// Provides main() with a QApplication, which widgets need before they can be made. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
