/*
 * Holds the design tokens, the tones and the application palette to fixed colours in the light and
 * the dark mode. Colours are checked in two ways: by resolving a token for a mode given as an
 * argument, and by switching the whole application's appearance and reading the token as a plain
 * colour. The appearance is shared by all tests, so it is set back to light after each data row,
 * and tests that name no mode rely on that. Settings go to a temporary directory before the first
 * test.
 */
#include "DesignTest.h"

#include "design/RB.h"
#include "design/RBPalette.h"
#include "design/RBTone.h"

#include <QtTest/QtTest>

// Lets an RBTone be stored in a QVariant, which QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(RBTone)

class TokensTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. If it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(DesignTest::useSettingsIn(m_dir)); }
    // Runs after every data row, also after a failed one, so a test may switch to dark and return
    // without switching back.
    void cleanup() { DesignTest::setAppearance(QStringLiteral("light")); }

    void tokenValues_data();
    void tokenValues();
    void tokensFollowTheColourMode();
    void softTokensAreTranslucentOnlyWhenDark();
    void toneBackgrounds_data();
    void toneBackgrounds();
    void toneColours_data();
    void toneColours();
    void toneEquality_data();
    void toneEquality();
    void paletteComesFromTheTokens();

private:
    // Belongs to the test object because the directory is deleted with it and has to last for the
    // whole run.
    QTemporaryDir m_dir;
};

void TokensTest::tokenValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    // The hex values are opaque. The values built with fromRgbF carry an alpha as fourth part, as
    // in the dark accentSoft, which is the dark accent #2DBE7A at 14 percent.
    const QList<std::pair<RBDynamicColor, std::pair<QColor, QColor>>> rows = {
        {RB::accent(), {QColor("#0A7D48"), QColor("#2DBE7A")}},
        {RB::tint(), {QColor("#0A7D48"), QColor("#1C8F5A")}},
        {RB::warning(), {QColor("#9A5B00"), QColor("#E9A847")}},
        {RB::danger(), {QColor("#B42318"), QColor("#F2836B")}},
        {RB::info(), {QColor("#1F5FBF"), QColor("#7AAEFF")}},
        {RB::special(), {QColor("#6941C6"), QColor("#B692F6")}},
        {RB::canvas(), {QColor("#F4F4F6"), QColor("#1C1C1E")}},
        {RB::canvasList(), {QColor("#FFFFFF"), QColor("#232325")}},
        {RB::accentSoft(), {QColor("#E5F4EC"), QColor::fromRgbF(0x2D / 255.f, 0xBE / 255.f, 0x7A / 255.f, 0.14f)}},
        {RB::neutralSoft(), {QColor::fromRgbF(0, 0, 0, 0.06f), QColor::fromRgbF(1, 1, 1, 0.10f)}},
        {RB::surface(), {QColor(Qt::white), QColor::fromRgbF(1, 1, 1, 0.055f)}},
        {RB::stroke(), {QColor::fromRgbF(0, 0, 0, 0.08f), QColor::fromRgbF(1, 1, 1, 0.09f)}},
        {RB::fill(), {QColor::fromRgbF(0, 0, 0, 0.04f), QColor::fromRgbF(1, 1, 1, 0.06f)}},
    };
    // Each row is named after the token's own name(), and the same name is what tokenValues looks
    // the token up by. This way the names are checked along with the colours.
    for (const auto &[color, values] : rows)
        QTest::newRow(qPrintable(color.name())) << color.name() << values.first << values.second;
}

void TokensTest::tokenValues()
{
    QFETCH(QString, name);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    const QHash<QString, const RBDynamicColor *> tokens = {
        {"rb.accent", &RB::accent()},         {"rb.tint", &RB::tint()},         {"rb.warning", &RB::warning()},
        {"rb.danger", &RB::danger()},         {"rb.info", &RB::info()},         {"rb.special", &RB::special()},
        {"rb.canvas", &RB::canvas()},         {"rb.canvasList", &RB::canvasList()},
        {"rb.accentSoft", &RB::accentSoft()}, {"rb.neutralSoft", &RB::neutralSoft()},
        {"rb.surface", &RB::surface()},       {"rb.stroke", &RB::stroke()},     {"rb.fill", &RB::fill()},
    };
    // A name missing from the table gives a null pointer, and the check below ends the test before
    // it is used.
    const RBDynamicColor *token = tokens.value(name);
    QVERIFY(token);
    // Compared as 8-bit rgba values: QColor's own == also looks at the finer stored channels and
    // could tell apart two colours that are the same on screen.
    QCOMPARE(token->resolve(false).rgba(), light.rgba());
    QCOMPARE(token->resolve(true).rgba(), dark.rgba());
}

void TokensTest::tokensFollowTheColourMode()
{
    DesignTest::setAppearance(QStringLiteral("dark"));
    // Converting a token to QColor resolves it for the mode in force at that moment. Accent and
    // tint are the same green in light mode, so only the dark values tell the two apart.
    QCOMPARE(QColor(RB::accent()), QColor("#2DBE7A"));
    QCOMPARE(QColor(RB::tint()), QColor("#1C8F5A"));
    DesignTest::setAppearance(QStringLiteral("light"));
    QCOMPARE(QColor(RB::accent()), QColor("#0A7D48"));
    QCOMPARE(QColor(RB::tint()), QColor("#0A7D48"));
    // The brand colours do not change with the appearance.
    QCOMPARE(RB::brandMint(), QColor("#13D47F"));
    QCOMPARE(RB::brandInk(), QColor("#12201A"));
}

void TokensTest::softTokensAreTranslucentOnlyWhenDark()
{
    // neutralSoft is left out on purpose: it is translucent in light mode too, with an alpha of
    // 0.06.
    for (const RBDynamicColor *soft : {&RB::accentSoft(), &RB::warningSoft(), &RB::dangerSoft(), &RB::infoSoft(),
                                       &RB::specialSoft()}) {
        QCOMPARE(soft->resolve(false).alpha(), 255);
        // QColor keeps alpha in 16 bits, so 0.14 comes back as 9175 / 65535, about 0.140002. That
        // calls for a tolerance.
        QVERIFY(std::abs(soft->resolve(true).alphaF() - 0.14f) < 0.001f);
    }
}

void TokensTest::toneBackgrounds_data()
{
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QColor>("soft");
    QTest::addColumn<QColor>("solid");
    QTest::newRow("neutral") << RBTone(RBTone::Neutral) << QColor(RB::neutralSoft().light()) << QColor("#6B7280");
    QTest::newRow("accent: brand mint in both modes") << RBTone(RBTone::Accent) << QColor("#E5F4EC") << QColor("#13D47F");
    QTest::newRow("info") << RBTone(RBTone::Info) << QColor("#E8F0FC") << QColor("#1F5FBF");
    QTest::newRow("warning") << RBTone(RBTone::Warning) << QColor("#FCF1DE") << QColor("#FFC23D");
    QTest::newRow("danger") << RBTone(RBTone::Danger) << QColor("#FBE9E7") << QColor("#D92D20");
    QTest::newRow("special") << RBTone(RBTone::Special) << QColor("#F1ECFB") << QColor("#6941C6");
    // A custom colour that is translucent itself: its soft background multiplies the alphas, 0.5 x
    // 0.14 = 0.07, while the solid background stays the colour as given.
    QColor half(10, 20, 30);
    half.setAlphaF(0.5f);
    QColor halfSoft = half;
    halfSoft.setAlphaF(0.07f);
    QTest::newRow("custom, already translucent") << RBTone::custom(half) << halfSoft << half;
}

void TokensTest::toneBackgrounds()
{
    QFETCH(RBTone, tone);
    QFETCH(QColor, soft);
    QFETCH(QColor, solid);
    // rgb() leaves the alpha out, so it is compared on its own with a tolerance. Both checks must
    // come before the switch to dark, because the expected soft colours are the light ones.
    QCOMPARE(tone.bg().rgb(), soft.rgb());
    QVERIFY(std::abs(tone.bg().alphaF() - soft.alphaF()) < 0.001f);
    QCOMPARE(tone.solidBg(), solid);
    DesignTest::setAppearance(QStringLiteral("dark"));
    QCOMPARE(tone.solidBg(), solid); // solid backgrounds are fixed
}

void TokensTest::toneColours_data()
{
    QTest::addColumn<RBTone>("tone");
    QTest::addColumn<QColor>("light");
    QTest::newRow("neutral is the secondary text colour") << RBTone(RBTone::Neutral) << RB::secondaryLabel().light();
    QTest::newRow("accent") << RBTone(RBTone::Accent) << QColor("#0A7D48");
    QTest::newRow("info") << RBTone(RBTone::Info) << QColor("#1F5FBF");
    QTest::newRow("warning") << RBTone(RBTone::Warning) << QColor("#9A5B00");
    QTest::newRow("danger") << RBTone(RBTone::Danger) << QColor("#B42318");
    QTest::newRow("special") << RBTone(RBTone::Special) << QColor("#6941C6");
    QTest::newRow("custom") << RBTone::custom(QColor("#123456")) << QColor("#123456");
}

void TokensTest::toneColours()
{
    QFETCH(RBTone, tone);
    QFETCH(QColor, light);
    // color() is read in the mode in force, which is light because cleanup() restores it.
    QCOMPARE(tone.color(), light);
}

void TokensTest::toneEquality_data()
{
    QTest::addColumn<RBTone>("a");
    QTest::addColumn<RBTone>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("neutral, neutral") << RBTone(RBTone::Neutral) << RBTone(RBTone::Neutral) << true;
    // #6B7280 is also the solid background of the neutral tone, but a custom tone that looks like
    // a built-in one is not equal to it.
    QTest::newRow("custom grey, neutral") << RBTone::custom(QColor("#6B7280")) << RBTone(RBTone::Neutral) << false;
    QTest::newRow("equal customs") << RBTone::custom(QColor("#112233")) << RBTone::custom(QColor("#112233")) << true;
    // The two colours differ by one step of blue, 33 against 34, which is enough to make the tones
    // unequal.
    QTest::newRow("different customs") << RBTone::custom(QColor("#112233")) << RBTone::custom(QColor("#112234"))
                                       << false;
    QTest::newRow("accent, info") << RBTone(RBTone::Accent) << RBTone(RBTone::Info) << false;
}

void TokensTest::toneEquality()
{
    QFETCH(RBTone, a);
    QFETCH(RBTone, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Equality has to hold in both directions, so each pair is also compared the other way round.
    QCOMPARE(b == a, equal);
}

void TokensTest::paletteComesFromTheTokens()
{
    // make() takes the mode as an argument, so both palettes can be checked while the application
    // stays light.
    QCOMPARE(RBPalette::make(false).color(QPalette::Window), QColor("#F4F4F6"));
    QCOMPARE(RBPalette::make(true).color(QPalette::Window), QColor("#1C1C1E"));
    // The dark highlight is the tint #1C8F5A, not the brighter accent #2DBE7A.
    QCOMPARE(RBPalette::make(true).color(QPalette::Highlight), QColor("#1C8F5A"));
    DesignTest::setAppearance(QStringLiteral("dark"));
    // The application's own palette has to be the dark one as soon as the appearance is switched,
    // with no event loop in between.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#1C1C1E"));
}

QTEST_MAIN(TokensTest)
#include "tst_tokens.moc"
