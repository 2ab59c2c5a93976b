#include "DesignTest.h"

#include "core/HeapTrim.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBInlineMessage.h"
#include "design/RBLabel.h"
#include "design/RBMascot.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolPixmaps.h"
#include "design/RBRasterCache.h"
#include "design/RBSymbolView.h"

#include <QtCore/QDataStream>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

// Symbol names the areas still to come will use, beside those the sources use today.
const char *const kUsedSymbols[] = {
    "airplane", "airplane.departure", "archivebox", "arrow.clockwise", "arrow.counterclockwise", "arrow.down",
    "arrow.down.circle", "arrow.down.doc", "arrow.down.left", "arrow.right", "arrow.triangle.2.circlepath",
    "arrow.up", "arrow.up.forward.app", "arrow.up.right", "arrow.uturn.backward", "bag", "banknote",
    "bed.double", "bell", "bell.badge", "bell.slash", "book.closed", "bubble.left",
    "bubble.left.and.bubble.right", "bubble.left.and.exclamationmark.bubble.right", "building.2", "bus",
    "calendar", "calendar.badge.exclamationmark", "calendar.badge.plus", "car", "car.2", "cart.badge.plus",
    "chart.bar", "chart.bar.doc.horizontal", "chart.bar.xaxis", "chart.line.uptrend.xyaxis", "chart.pie",
    "checklist", "checkmark", "checkmark.circle", "checkmark.circle.fill", "checkmark.message",
    "checkmark.seal", "checkmark.seal.fill", "chevron.down", "chevron.left", "chevron.right",
    "chevron.up.chevron.down", "circle", "clock", "clock.arrow.circlepath", "clock.badge", "crown",
    "cup.and.saucer", "doc", "doc.badge.arrow.up", "doc.badge.plus", "doc.on.clipboard", "doc.on.doc",
    "doc.plaintext", "doc.richtext", "doc.text", "doc.text.image", "doc.text.magnifyingglass", "doc.zipper",
    "door.left.hand.open", "drop", "dumbbell", "ellipsis", "ellipsis.circle", "envelope", "envelope.badge",
    "envelope.badge.shield.half.filled", "envelope.open", "eurosign", "eurosign.circle",
    "exclamationmark.bubble", "exclamationmark.circle", "exclamationmark.octagon",
    "exclamationmark.octagon.fill", "exclamationmark.triangle", "exclamationmark.triangle.fill", "eye",
    "eye.slash", "film", "flag", "folder", "fork.knife", "gearshape", "globe", "hand.raised",
    "hand.raised.fill", "hourglass", "info.circle", "info.circle.fill", "iphone", "ladybug",
    "line.3.horizontal.decrease", "line.3.horizontal.decrease.circle",
    "line.3.horizontal.decrease.circle.fill", "link", "link.badge.plus", "list.bullet",
    "list.bullet.clipboard", "list.bullet.rectangle", "list.clipboard", "list.number", "lock", "lock.shield",
    "macwindow", "magnifyingglass", "map", "mappin.and.ellipse", "minus", "minus.circle", "moon.zzz",
    "music.mic", "note.text", "number", "number.square", "opticaldisc", "paintbrush", "pencil", "key", "paperclip",
    "paperplane", "parkingsign", "percent", "person", "person.2", "person.3", "person.badge.key",
    "person.badge.minus", "person.badge.plus", "person.badge.shield.checkmark", "person.crop.circle",
    "person.crop.circle.badge.exclamationmark", "person.crop.circle.badge.questionmark",
    "person.crop.rectangle", "person.text.rectangle", "phone", "photo", "plus",
    "point.topleft.down.curvedto.point.bottomright.up", "power", "printer", "questionmark.bubble",
    "questionmark.circle", "refrigerator", "repeat", "safari", "shippingbox", "shower", "signature",
    "slider.horizontal.3", "sofa", "sparkles", "speaker.wave.2", "square.and.arrow.down",
    "square.and.arrow.up", "square.and.pencil", "square.grid.2x2", "square.grid.3x2", "square.on.square",
    "square.stack", "star", "star.fill", "suitcase", "table.furniture", "tablecells", "tag", "text.alignleft",
    "text.bubble", "ticket", "toilet", "tram", "trash", "tray", "tray.and.arrow.down", "tray.and.arrow.up",
    "truck.box", "tshirt", "tshirt.fill", "wand.and.stars", "waveform", "wifi", "wifi.exclamationmark",
    "wifi.slash", "wineglass", "xmark", "xmark.circle", "xmark.circle.fill",
};

// Literals on symbol lines that name something else: mascot poses, the icon theme's folders,
// appearance modes and the application's own icon.
const QSet<QString> kNotSymbols = {
    QStringLiteral("app.icon"), QStringLiteral("breeze"), QStringLiteral("hicolor"), QStringLiteral("icons"),
    QStringLiteral("roadbrindle"), QStringLiteral("kaffee"), QStringLiteral("schlaf"), QStringLiteral("system"),
    QStringLiteral("light"), QStringLiteral("dark"),
    // A vehicle type a symbol function compares with, and a page key of the travel detail column.
    QStringLiteral("nightliner"), QStringLiteral("placeholder"),
};

// Every symbol name the sources hand to the symbol drawing, read from src/: literals on lines
// that draw a symbol (icon, symbol, setName, empty states, placeholders), the symbol of a
// "text, symbol" tile, and what the functions named after icons or symbols return.
QMap<QString, QString> symbolNamesInSources()
{
    static const QRegularExpression name(QStringLiteral(R"re(^[a-z][a-z0-9]*(\.[a-z0-9]+)*$)re"));
    static const QRegularExpression context(
        QStringLiteral(R"re([Ii]con|[Ss]ymbol|setName\(|RBEmptyState\(|Placeholder\(|textButton\(|RBInlineMessage\()re"));
    static const QRegularExpression tile(QStringLiteral(R"re(\{L10n::t\("[^"]*"\),\s*QStringLiteral\("([^"]*)"\))re"));
    static const QRegularExpression definition(QStringLiteral(R"re(^[A-Za-z][^;(]*?\b(\w+)\s*\()re"));
    static const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\("([^"]*)"\))re"));
    // A row of a table from symbol to the words that call for it ({"fork.knife", R"(dinner|…)"}).
    static const QRegularExpression rule(QStringLiteral(R"re(^\s*\{"([^"]*)",\s*R")re"));
    QMap<QString, QString> found;
    const QString root = QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/../src");
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/RBMascot.cpp")))
            continue; // poses and their symbols are checked by the mascot tests
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool inSymbolFunction = false;
        int number = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++number;
            if (const auto def = definition.match(line); def.hasMatch())
                inSymbolFunction = def.captured(1).contains(QRegularExpression(QStringLiteral("[Ii]con|[Ss]ymbol")));
            if (line.trimmed().startsWith(QLatin1String("//")))
                continue;
            QStringList candidates;
            if (context.match(line).hasMatch() || (inSymbolFunction && line.contains(QLatin1String("return")))) {
                for (auto m = literal.globalMatch(line); m.hasNext();)
                    candidates << m.next().captured(1);
            }
            for (auto m = tile.globalMatch(line); m.hasNext();)
                candidates << m.next().captured(1);
            if (const auto m = rule.match(line); m.hasMatch())
                candidates << m.captured(1);
            for (const QString &candidate : std::as_const(candidates)) {
                if (name.match(candidate).hasMatch() && !kNotSymbols.contains(candidate) && !found.contains(candidate))
                    found.insert(candidate, QFileInfo(path).fileName() + QLatin1Char(':') + QString::number(number));
            }
        }
    }
    return found;
}

// Opaque pixels of an image, and whether all of them have one colour.
int opaquePixels(const QImage &image, const QColor &only, bool *allThatColour)
{
    int count = 0;
    *allThatColour = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 64)
                continue; // faint edge pixels carry rounding noise
            ++count;
            // Edge pixels are blended; the body of the shape is the colour itself.
            const int tolerance = c.alpha() > 200 ? 2 : 40;
            if (std::abs(c.red() - only.red()) > tolerance || std::abs(c.green() - only.green()) > tolerance ||
                std::abs(c.blue() - only.blue()) > tolerance)
                *allThatColour = false;
        }
    }
    return count;
}

} // namespace

class SymbolsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { DesignTest::setGerman(false); }

    void everyUsedSymbolResolves_data();
    void everyUsedSymbolResolves();
    void contactSheet();
    void unknownSymbolIsVisiblyMissing();
    void symbolsAreTintedWithTheCallersColour();
    void ownDrawingsWinOverTheTheme();
    void symbolsFollowAThemeChange();
    void labels_data();
    void labels();
    void labelTitleIsShownAsGiven();
    void mascotPoses_data();
    void mascotPoses();
    void everyPoseHasArt();
    void brandArtIsThere();
    void shapesAreKeptForTheNextStart();
    void symbolPicturesOutliveQtsPixmapCache();
    void picturesOfScreensLeftGoAtQuietPoints();
    void unreadableShapeFileIsDrawnAnew_data();
    void unreadableShapeFileIsDrawnAnew();
    void toolBarOverflowUsesASymbol();
    void countsAreNoPercentAndNoneIsNoSymbol();

private:
    QTemporaryDir m_dir;
};

void SymbolsTest::initTestCase()
{
    QVERIFY(DesignTest::useSettingsIn(m_dir));
    AppLook::install(false);
}

void SymbolsTest::everyUsedSymbolResolves_data()
{
    QTest::addColumn<QString>("name");
    QMap<QString, QString> names = symbolNamesInSources();
    QVERIFY(names.size() > 50);
    QVERIFY(names.contains(QStringLiteral("train")));      // the tile of "New entry"
    QVERIFY(names.contains(QStringLiteral("fork.knife"))); // catering in the schedule
    for (const char *name : kUsedSymbols) {
        if (!names.contains(QLatin1String(name)))
            names.insert(QString::fromLatin1(name), QStringLiteral("still to come"));
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')'))) << it.key();
}

// Every symbol the sources use, drawn side by side with its name, for a reviewer to check that
// each drawing shows what its name says.
void SymbolsTest::contactSheet()
{
    const QMap<QString, QString> names = symbolNamesInSources();
    const int cell = 150, rowHeight = 40, columns = 6;
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * rowHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(QFont(QStringLiteral("Sans"), 7));
    int i = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it, ++i) {
        const QPoint at((i % columns) * cell + 4, (i / columns) * rowHeight + 4);
        painter.drawPixmap(at, RBSymbol::pixmap(it.key(), 22, Qt::black));
        painter.drawText(QRect(at + QPoint(28, 0), QSize(cell - 32, 24)), Qt::AlignVCenter | Qt::TextWrapAnywhere, it.key());
    }
    painter.end();
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/design");
    QDir().mkpath(folder);
    QVERIFY(sheet.save(folder + QStringLiteral("/symbols-in-use.png")));
}

void SymbolsTest::everyUsedSymbolResolves()
{
    QFETCH(QString, name);
    QVERIFY2(RBSymbol::resolves(name), qPrintable(name + QStringLiteral(" → ") + RBSymbol::themeName(name)));
    QVERIFY(RBSymbol::names().contains(name));
    // At the sizes the screens use, the symbol is a shape: not next to nothing, and not a
    // solid block (which is what a coloured icon becomes when it is tinted).
    for (int size : {13, 16, 22, 32}) {
        bool mono = false;
        const QImage image = RBSymbol::pixmap(name, size, Qt::black).toImage();
        const int opaque = opaquePixels(image, Qt::black, &mono);
        QVERIFY2(opaque > size / 2, qPrintable(QStringLiteral("next to nothing at %1").arg(size)));
        QVERIFY2(opaque < 0.75 * size * size, qPrintable(QStringLiteral("a solid block at %1").arg(size)));
    }
}

void SymbolsTest::unknownSymbolIsVisiblyMissing()
{
    QVERIFY(!RBSymbol::resolves(QStringLiteral("no.such.symbol")));
    QVERIFY(!RBSymbol::resolves(QString()));
    QVERIFY(RBSymbol::themeName(QStringLiteral("no.such.symbol")).isEmpty());
    // Drawn as the missing mark, not as a blank.
    bool mono = false;
    QTest::ignoreMessage(QtWarningMsg, "RBSymbol: no drawing for the symbol \"no.such.symbol\"");
    const QImage image = RBSymbol::pixmap(QStringLiteral("no.such.symbol"), 20, Qt::black).toImage();
    QVERIFY(opaquePixels(image, Qt::black, &mono) > 20);
}

void SymbolsTest::symbolsAreTintedWithTheCallersColour()
{
    for (const QString &name : {QStringLiteral("plus"), QStringLiteral("bed.double")}) {
        bool allRed = false;
        const QImage image = RBSymbol::pixmap(name, 24, QColor(200, 0, 0)).toImage();
        QVERIFY(opaquePixels(image, QColor(200, 0, 0), &allRed) > 0);
        QVERIFY2(allRed, qPrintable(name));
    }
    // A symbol view in a token colour follows the colour mode.
    RBSymbolView view(QStringLiteral("plus"));
    view.setColor(RB::accent());
    DesignTest::setAppearance(QStringLiteral("dark"));
    QCOMPARE(view.color(), QColor("#2DBE7A"));
    DesignTest::setAppearance(QStringLiteral("light"));
    QCOMPARE(view.color(), QColor("#0A7D48"));
}

void SymbolsTest::ownDrawingsWinOverTheTheme()
{
    QCOMPARE(RBSymbol::asset(QStringLiteral("bed.double")), std::optional<QString>(QStringLiteral("rb.bed.double")));
    QCOMPARE(RBSymbol::asset(QStringLiteral("plus")), std::nullopt);
    QCOMPARE(RBSymbol::asset(QStringLiteral("plus")), std::nullopt); // remembered answer, same result
    QVERIFY(RBAssets::has(QStringLiteral("rb.checkmark.circle.fill")));
    QVERIFY(!RBAssets::has(QStringLiteral("../rb.plus")));
}

namespace {

// An icon theme in `root` named `theme` whose only icon, when `colour` is valid, is a 16-pixel
// square of that colour named `icon`.
bool writeTheme(const QString &root, const QString &theme, const QString &icon, const QColor &colour)
{
    const QString dir = root + QLatin1Char('/') + theme;
    if (!QDir().mkpath(dir + QStringLiteral("/16x16/actions")))
        return false;
    QFile index(dir + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    index.write("[Icon Theme]\nName=" + theme.toUtf8() +
                "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
    index.close();
    if (!colour.isValid())
        return true;
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(colour);
    return square.save(dir + QStringLiteral("/16x16/actions/") + icon + QStringLiteral(".png"));
}

QColor centreOf(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
}

} // namespace

// A symbol is looked up in the icon theme once, and the answer kept: the same symbol asked for
// again shows the same drawing, and once the theme changes it shows the new theme's (or none,
// when the new theme has no such icon), and the first theme's again when it comes back.
void SymbolsTest::symbolsFollowAThemeChange()
{
    const QString symbol = QStringLiteral("ladybug");
    const QString icon = RBSymbol::themeName(symbol);
    QVERIFY(!icon.isEmpty());
    QVERIFY(!RBSymbol::asset(symbol));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTheme(root.path(), QStringLiteral("rbtest-red"), icon, QColor(Qt::red)));
    QVERIFY(writeTheme(root.path(), QStringLiteral("rbtest-blue"), icon, QColor(Qt::blue)));
    QVERIFY(writeTheme(root.path(), QStringLiteral("rbtest-none"), icon, QColor()));

    RBSymbol::useBreeze();
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(fallback);
        QIcon::setThemeName(theme);
    });
    QIcon::setThemeSearchPaths(QStringList{root.path()});
    QIcon::setFallbackThemeName(QStringLiteral("rbtest-none"));

    const struct {
        const char *theme;
        QColor colour; // invalid: the theme has no such icon
    } steps[] = {
        {"rbtest-red", QColor(Qt::red)},   {"rbtest-red", QColor(Qt::red)}, {"rbtest-blue", QColor(Qt::blue)},
        {"rbtest-none", QColor()},         {"rbtest-red", QColor(Qt::red)},
    };
    for (const auto &step : steps) {
        QIcon::setThemeName(QString::fromLatin1(step.theme));
        QCOMPARE(RBSymbol::resolves(symbol), step.colour.isValid());
        if (step.colour.isValid())
            QCOMPARE(centreOf(RBSymbol::drawing(symbol)), step.colour);
    }
}

void SymbolsTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("plus") << "plus" << "Add" << "Hinzufügen";
    QTest::newRow("ellipsis") << "ellipsis" << "More" << "Mehr";
    QTest::newRow("ellipsis.circle") << "ellipsis.circle" << "More" << "Mehr";
    QTest::newRow("trash") << "trash" << "Delete" << "Löschen";
    QTest::newRow("xmark") << "xmark" << "Close" << "Schließen";
    QTest::newRow("pencil") << "pencil" << "Edit" << "Bearbeiten";
    QTest::newRow("share") << "square.and.arrow.up" << "Share" << "Teilen";
    QTest::newRow("search") << "magnifyingglass" << "Search" << "Suchen";
    QTest::newRow("refresh") << "arrow.clockwise" << "Refresh" << "Aktualisieren";
    QTest::newRow("copy") << "doc.on.doc" << "Copy" << "Kopieren";
    QTest::newRow("settings") << "gearshape" << "Settings" << "Einstellungen";
    QTest::newRow("filter") << "line.3.horizontal.decrease" << "Filter" << "Filter";
    QTest::newRow("back") << "chevron.left" << "Back" << "Zurück";
    QTest::newRow("forward") << "chevron.right" << "Forward" << "Weiter";
    QTest::newRow("other: the part before the first dot") << "person.crop.circle" << "person" << "person";
    QTest::newRow("no dot") << "tray" << "tray" << "tray";
    QTest::newRow("empty") << "" << "" << "";
}

void SymbolsTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, german);
    DesignTest::setGerman(false);
    QCOMPARE(RBSymbol::label(name), english);
    DesignTest::setGerman(true);
    // An earlier table may hold the same English text; it gives the same German text.
    QCOMPARE(RBSymbol::label(name), L10n::t(english));
    if (name == QLatin1String("plus") || name == QLatin1String("chevron.left") || name.isEmpty() ||
        name == QLatin1String("tray"))
        QCOMPARE(RBSymbol::label(name), german);
}

void SymbolsTest::labelTitleIsShownAsGiven()
{
    DesignTest::setGerman(true);
    RBLabel label(QStringLiteral("Settings"), QStringLiteral("gearshape"));
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("Settings")); // callers translate titles
    QCOMPARE(QAccessible::queryAccessibleInterface(label.symbolView())->text(QAccessible::Name), L10n::t("Settings"));
    label.setFont(Fs::title2());
    QCOMPARE(label.symbolView()->symbolSize(), Fs::title2().pixelSize());
}

void SymbolsTest::mascotPoses_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("pose");
    const QList<std::pair<const char *, const char *>> rows = {
        {"music.mic", "dj"}, {"tshirt", "merch"}, {"shippingbox", "karton"}, {"folder", "karton"},
        {"doc.on.doc", "karton"}, {"square.and.arrow.down", "karton"}, {"person.3", "gitarre"},
        {"person.2", "gitarre"}, {"lock", "wuetend"}, {"hand.raised", "wuetend"}, {"wifi.slash", "muede"},
        {"calendar.badge.exclamationmark", "muede"}, {"chart.pie", "laptop"}, {"eurosign.circle", "soldout"},
        {"ticket", "soldout"}, {"airplane", "rucksack"}, {"car.2", "fahrer"}, {"bus", "fahrer"},
        {"magnifyingglass", "weltkarte"}, {"book.closed", "clipboard"}, {"checkmark.seal", "leuchtstab"},
        {"tag", "kamera"}, {"exclamationmark.bubble", "sign"}, {"tray", "kaffee"}, {"Tray", "kaffee"},
        {"Music.mic", "kaffee"}, {"", "kaffee"}, {"star", "kaffee"},
    };
    for (const auto &[symbol, pose] : rows)
        QTest::newRow(*symbol ? symbol : "(empty)") << QString::fromLatin1(symbol) << QString::fromLatin1(pose);
}

void SymbolsTest::mascotPoses()
{
    QFETCH(QString, symbol);
    QFETCH(QString, pose);
    QCOMPARE(RBMascot::name(symbol), pose);
}

void SymbolsTest::everyPoseHasArt()
{
    for (const char *pose : {"dj", "merch", "karton", "gitarre", "wuetend", "muede", "laptop", "soldout", "rucksack",
                             "fahrer", "weltkarte", "clipboard", "leuchtstab", "kamera", "sign", "kaffee", "schieben",
                             "schlaf"})
        QVERIFY2(RBAssets::has(QStringLiteral("mascot.") + QLatin1String(pose)), pose);
}

void SymbolsTest::brandArtIsThere()
{
    QVERIFY(RBAssets::has(QStringLiteral("brand.brindle")));
    QVERIFY(RBAssets::has(QStringLiteral("app.icon")));
    const QImage drawn = QIcon(RBAssets::path(QStringLiteral("app.icon"))).pixmap(64).toImage();
    QVERIFY(!drawn.isNull());
    // Through the raster cache, also from the file of an earlier run, the same picture.
    const QIcon cached = RBRasterCache::pictureIcon(QStringLiteral("app.icon"));
    QCOMPARE(cached.pixmap(64).toImage().convertToFormat(drawn.format()), drawn);
    RBRasterCache::save();
    RBRasterCache::forgetForTesting();
    QCOMPARE(cached.pixmap(64).toImage().convertToFormat(drawn.format()), drawn);
}

// A later start draws the symbols from the shapes an earlier one kept, without their
// drawings, and draws them exactly as the drawings would.
void SymbolsTest::shapesAreKeptForTheNextStart()
{
    RBRasterCache::forgetForTesting();
    QFile::remove(RBRasterCache::filePath());
    int drawn = 0;
    const auto source = [&drawn] {
        ++drawn;
        return RBSymbol::drawing(QStringLiteral("bed.double"));
    };
    const QImage first = RBRasterCache::shape(QStringLiteral("bed.double"), QSize(22, 22), QIcon::Off, source);
    const QImage bus = RBRasterCache::shape(QStringLiteral("bus"), QSize(16, 16), QIcon::Off,
                                             [] { return RBSymbol::drawing(QStringLiteral("bus")); });
    QCOMPARE(drawn, 1);
    QCOMPARE(first.format(), QImage::Format_Alpha8);
    QVERIFY(first.size() == QSize(22, 22) && !bus.isNull());
    RBRasterCache::shape(QStringLiteral("bed.double"), QSize(22, 22), QIcon::Off, source);
    QCOMPARE(drawn, 1); // held in memory
    RBRasterCache::save();
    QVERIFY(QFile::exists(RBRasterCache::filePath()));

    RBRasterCache::forgetForTesting(); // as a new start sees it
    drawn = 0;
    QCOMPARE(RBRasterCache::shape(QStringLiteral("bed.double"), QSize(22, 22), QIcon::Off, source), first);
    QCOMPARE(drawn, 0);
    QCOMPARE(RBRasterCache::shape(QStringLiteral("bus"), QSize(16, 16), QIcon::Off, [] { return QIcon(); }), bus);
    // Another size is drawn from the drawing.
    RBRasterCache::shape(QStringLiteral("bed.double"), QSize(13, 13), QIcon::Off, source);
    QCOMPARE(drawn, 1);

    // The symbol painted from a kept shape is the one painted from its drawing.
    const QImage painted = RBSymbol::pixmap(QStringLiteral("tshirt"), 20, QColor(200, 0, 0)).toImage();
    RBRasterCache::save();
    RBRasterCache::forgetForTesting();
    RBSymbolPixmaps::forgetForTesting();
    QCOMPARE(RBSymbol::pixmap(QStringLiteral("tshirt"), 20, QColor(200, 0, 0)).toImage(), painted);
}

// Qt's own pixmap cache lets go of pictures not asked for lately, a part every few seconds: the
// symbols' pictures stay kept through that, and a colour or size of their own is drawn anew.
void SymbolsTest::symbolPicturesOutliveQtsPixmapCache()
{
    const QPixmap plain = RBSymbol::pixmap(QStringLiteral("bed.double"), 22, QColor(200, 0, 0));
    const QIcon icon = RBSymbol::icon(QStringLiteral("bus"), QColor(0, 0, 200));
    const QPixmap fromIcon = icon.pixmap(QSize(16, 16));
    QPixmapCache::clear(); // what its periodic flush comes to after a quiet while
    QCOMPARE(RBSymbol::pixmap(QStringLiteral("bed.double"), 22, QColor(200, 0, 0)).cacheKey(), plain.cacheKey());
    QCOMPARE(icon.pixmap(QSize(16, 16)).cacheKey(), fromIcon.cacheKey());
    QVERIFY(RBSymbol::pixmap(QStringLiteral("bed.double"), 22, QColor(0, 200, 0)).cacheKey() != plain.cacheKey());
    QVERIFY(RBSymbol::pixmap(QStringLiteral("bed.double"), 20, QColor(200, 0, 0)).cacheKey() != plain.cacheKey());
    QVERIFY(icon.pixmap(QSize(24, 24)).cacheKey() != fromIcon.cacheKey());
}

// Over a day of screens opened and left, the pictures kept are those of the screens on show: a
// quiet point lets go of the symbols not asked for since the quiet point before, and empties
// Qt's pixmap cache, whose style pictures of screens left would otherwise stay.
void SymbolsTest::picturesOfScreensLeftGoAtQuietPoints()
{
    RBSymbolPixmaps::forgetForTesting();
    QPixmapCache::clear();
    HeapTrim quiet;
    const QColor red(200, 0, 0);
    const qint64 shown = RBSymbol::pixmap(QStringLiteral("bed.double"), 22, red).cacheKey();
    const qint64 left = RBSymbol::pixmap(QStringLiteral("bus"), 22, red).cacheKey();
    quiet.quietNow(); // both were asked for since the last one
    const int both = RBSymbolPixmaps::countForTesting();
    QVERIFY(both >= 2);
    QCOMPARE(RBSymbol::pixmap(QStringLiteral("bed.double"), 22, red).cacheKey(), shown); // still on show
    quiet.quietNow();
    QVERIFY(RBSymbolPixmaps::countForTesting() < both);
    QCOMPARE(RBSymbol::pixmap(QStringLiteral("bed.double"), 22, red).cacheKey(), shown);
    QVERIFY(RBSymbol::pixmap(QStringLiteral("bus"), 22, red).cacheKey() != left); // drawn anew

    // Twenty pictures of 256 KiB, the last asked for just before the quiet point, and one under
    // a key as the style keeps them: none stays, and the cache fills to its ceiling again
    // afterwards.
    const int limit = QPixmapCache::cacheLimit();
    const auto fill = [] {
        QList<QPixmapCache::Key> keys;
        for (int i = 0; i < 20; ++i) {
            QPixmap picture(256, 256);
            picture.fill(QColor(i, 0, 0));
            keys << QPixmapCache::insert(picture);
        }
        return keys;
    };
    QList<QPixmapCache::Key> keys = fill();
    QPixmap found;
    QPixmap styled(64, 24);
    styled.fill(Qt::gray);
    QVERIFY(QPixmapCache::insert(QStringLiteral("combobox-frame"), styled));
    for (int i = 15; i < 20; ++i)
        QVERIFY(QPixmapCache::find(keys.at(i), &found));
    quiet.quietNow();
    for (const QPixmapCache::Key &key : std::as_const(keys))
        QVERIFY(!QPixmapCache::find(key, &found));
    QVERIFY(!QPixmapCache::find(QStringLiteral("combobox-frame"), &found));
    QCOMPARE(QPixmapCache::cacheLimit(), limit);
    keys = fill();
    for (int i = 15; i < 20; ++i)
        QVERIFY(QPixmapCache::find(keys.at(i), &found));
}

// A file cut short, overwritten, or written for other drawings is not used: the shapes are
// drawn from the drawings again.
void SymbolsTest::unreadableShapeFileIsDrawnAnew_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("cut short") << 0;
    QTest::newRow("garbage") << 1;
    QTest::newRow("other drawings") << 2;
    QTest::newRow("bytes after the end") << 3;
}

void SymbolsTest::unreadableShapeFileIsDrawnAnew()
{
    QFETCH(int, damage);
    RBRasterCache::forgetForTesting();
    QFile::remove(RBRasterCache::filePath());
    const auto source = [] { return RBSymbol::drawing(QStringLiteral("ticket")); };
    const QImage kept = RBRasterCache::shape(QStringLiteral("ticket"), QSize(18, 18), QIcon::Off, source);
    RBRasterCache::save();

    QFile file(RBRasterCache::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    switch (damage) {
    case 0: bytes.chop(40); break;
    case 1: bytes = QByteArray(bytes.size(), 'x'); break;
    case 2: {
        // The stamp names the program, which a rebuild changes: change one character of it.
        QByteArray program;
        QDataStream stream(&program, QIODevice::WriteOnly);
        stream << QCoreApplication::applicationFilePath();
        const qsizetype at = bytes.indexOf(program.mid(4)); // without the length
        QVERIFY(at > 0);
        bytes[at + program.size() - 5] = 'Q';
        break;
    }
    case 3: bytes.append("more"); break;
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    RBRasterCache::forgetForTesting();
    int drawn = 0;
    const QImage again = RBRasterCache::shape(QStringLiteral("ticket"), QSize(18, 18), QIcon::Off, [&drawn, source] {
        ++drawn;
        return source();
    });
    QCOMPARE(drawn, 1);
    QCOMPARE(again, kept);
}

// Tool bars get their overflow button's image from the symbols, not from Qt's image files
// (which made every tool bar load all image format plugins).
void SymbolsTest::toolBarOverflowUsesASymbol()
{
    const QIcon icon = qApp->style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(16).toImage(), RBSymbol::icon(QStringLiteral("chevron.right.2")).pixmap(16).toImage());
}

QTEST_MAIN(SymbolsTest)
#include "tst_symbols.moc"

// A count is drawn as a count, never as a percent sign; a message asked for no symbol shows none
// (not the missing mark), and one without a choice shows its tone's.
void SymbolsTest::countsAreNoPercentAndNoneIsNoSymbol()
{
    for (const QString &count : {QStringLiteral("number"), QStringLiteral("number.square")})
        QVERIFY2(RBSymbol::themeName(count) != RBSymbol::themeName(QStringLiteral("percent")), qPrintable(count));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *plain = new RBInlineMessage(QStringLiteral("Refused."), RBTone::Danger, QStringLiteral("none"));
    auto *toned = new RBInlineMessage(QStringLiteral("Refused."), RBTone::Danger);
    layout->addWidget(plain);
    layout->addWidget(toned);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!plain->findChild<RBSymbolView *>()->isVisible());
    QVERIFY(toned->findChild<RBSymbolView *>()->isVisible());
}
