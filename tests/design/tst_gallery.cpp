/*
 * Qt Test program that draws the design components into PNG files and makes only coarse checks on
 * the result: each file was written, the gallery pages exceed a minimum file size, and one corner
 * pixel has the canvas colour. The setup slot redirects the settings, installs the look and
 * creates the output folder, which everything after it relies on. The data-driven slot builds two
 * long-lived pages on its first row, then for each row changes text scale and appearance and
 * passes both pages to one routine that sizes, grabs and writes them. The last slot builds
 * short-lived sheets of symbols and mascots for each mode instead. Scale and appearance are set
 * globally, not per page, so a slot inherits whatever the previous one left.
 */
#include "DesignTest.h"

#include "design/AppearanceSettingsSection.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBButtonBar.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBCountBadge.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBEmptyState.h"
#include "design/RBFilterChip.h"
#include "design/RBFlowLayout.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBLabel.h"
#include "design/RBLinkButton.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBMascotImage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBReadableColumn.h"
#include "design/RBSaveBar.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBTextEditor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Renders every component in both colour modes at the smallest and the largest text size into
// PNG files under $RB_TEST_OUTPUT/design-gallery, for a person to look at. The pages are built
// once and re-rendered after each change of look, as a running application would.
class GalleryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if a check in it fails.
    void initTestCase();
    // Tied to renderPages by the _data suffix alone; renaming one without the other would leave
    // renderPages without its rows.
    void renderPages_data();
    void renderPages();
    void renderSymbolsAndMascots();

private:
    QString outputPath(const QString &name) const;
    QWidget *buildComponents();
    QWidget *buildStates();
    // Needs a page that has a layout. A failed check in here marks the test as failed but returns
    // only from this helper, so the caller carries on with its next statement.
    void save(QWidget *page, const QString &name, int width = 1000);

    // Holds the settings for the run and is deleted together with the test object. The pictures go
    // under m_output instead, so they outlive the run.
    QTemporaryDir m_dir;
    // The root folder without the design-gallery part, which outputPath adds.
    QString m_output;
    // Null until the first data row of renderPages runs. That null is also the sign that m_states
    // has still to be built.
    std::unique_ptr<QWidget> m_components;
    // Built in the same step as m_components and never checked on its own.
    std::unique_ptr<QWidget> m_states;
};

namespace {

// Returns a button without a parent; the layout or component it is handed to takes it over. The
// style is one object shared by many buttons, so whatever concerns a single button has to be set
// on the button.
QPushButton *styled(const QString &text, RBButtonStyle *style, const QString &symbol = {})
{
    auto *b = new QPushButton(text);
    // Without a symbol the button keeps no icon at all, rather than an empty one.
    if (!symbol.isEmpty())
        b->setIcon(RBSymbol::icon(symbol));
    style->apply(b);
    return b;
}

// Lays the widgets side by side and lets them wrap, so a long line grows in height instead of
// forcing the page wider.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 8)
{
    auto *w = new QWidget;
    auto *flow = new RBFlowLayout(spacing, 8, w);
    for (QWidget *child : widgets)
        flow->addWidget(child);
    // A wrapping row is taller the narrower it gets, so its policy declares that height depends on
    // width. The widget stores a copy of the policy, which is why the flag is set before the
    // policy is handed over.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    w->setSizePolicy(p);
    return w;
}

// Stacks the widgets from top to bottom. An empty list is fine and gives a container with its
// layout in place, to be filled later.
QWidget *column(std::initializer_list<QWidget *> widgets, int spacing = 8)
{
    auto *w = new QWidget;
    auto *box = new QVBoxLayout(w);
    // The style's default margins would indent a nested column against its neighbours in the same
    // card.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    for (QWidget *child : widgets)
        box->addWidget(child);
    return w;
}

} // namespace

void GalleryTest::initTestCase()
{
    // Comes first, so that the settings already point to the temporary folder when the look is
    // installed and the components are built.
    QVERIFY(DesignTest::useSettingsIn(m_dir));
    AppLook::install(false);
    // The default under the system's temporary folder applies only when the variable is not set.
    m_output = qEnvironmentVariable("RB_TEST_OUTPUT", QDir::temp().filePath(QStringLiteral("rb-test-output")));
    // An empty name gives the gallery folder itself. mkpath also creates missing parents and
    // succeeds if the folder is already there, so repeated runs write over the earlier pictures.
    QVERIFY(QDir().mkpath(outputPath(QString())));
}

QString GalleryTest::outputPath(const QString &name) const
{
    // With the root /tmp/out, the name states-dark-1.00.png becomes
    // /tmp/out/design-gallery/states-dark-1.00.png. Nothing is created here.
    return QDir(m_output).filePath(QStringLiteral("design-gallery/") + name);
}

// Returns a page without a parent, which the caller must own. Each family of components gets one
// card in a single vertical layout, and the widgets made here are handed on to a layout or an
// enclosing component.
QWidget *GalleryTest::buildComponents()
{
    auto *page = new QWidget;
    rbCanvas(page);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(24, 24, 24, 24);
    box->setSpacing(16);

    auto *headerAccessory = row({styled(QStringLiteral("Share"), RBSecondaryButtonStyle::shared(),
                                        QStringLiteral("square.and.arrow.up")),
                                 styled(QStringLiteral("New show"), RBPrimaryButtonStyle::shared(),
                                        QStringLiteral("plus"))});
    box->addWidget(new RBPageHeader(QStringLiteral("Spring Tour 2025"), QStringLiteral("The Brindles · 24 shows"),
                                    QStringLiteral("music.mic"), headerAccessory));

    // Pills and badges.
    auto *pills = new QWidget;
    auto *pillFlow = new RBFlowLayout(6, 6, pills);
    const QList<std::pair<RBTone, QString>> tones = {
        {RBTone::Neutral, QStringLiteral("Neutral")}, {RBTone::Accent, QStringLiteral("Confirmed")},
        {RBTone::Info, QStringLiteral("Sent")},       {RBTone::Warning, QStringLiteral("Hold 2")},
        {RBTone::Danger, QStringLiteral("Cancelled")}, {RBTone::Special, QStringLiteral("Special")},
        {RBTone::custom(QColor("#008080")), QStringLiteral("Custom")}};
    for (const auto &[tone, text] : tones)
        pillFlow->addWidget(new RBPill(text, tone));
    // The second pass takes the same tones in the solid style. Only the Warning pill gets a
    // symbol, so pills with and without one stand side by side.
    for (const auto &[tone, text] : tones)
        pillFlow->addWidget(new RBPill(text, tone, tone.kind() == RBTone::Warning ? QStringLiteral("clock") : QString(),
                                       RBPill::Style::Solid));
    pillFlow->addWidget(new RBCountBadge(3));
    pillFlow->addWidget(new RBCountBadge(128));
    box->addWidget(new RBCard(QStringLiteral("Pills and badges"), QStringLiteral("tag"), 16, pills));

    // Statistics.
    auto *grid = new RBStatGrid(3);
    grid->addTile(new RBStatTile(QStringLiteral("Tickets sold"), QStringLiteral("1,204"), QStringLiteral("of 2,000")));
    grid->addTile(new RBStatTile(QStringLiteral("Gross"), QStringLiteral("€ 48,160.00"), std::nullopt, RBTone::Accent));
    grid->addTile(new RBStatTile(QStringLiteral("Open requests"), QStringLiteral("7"), QStringLiteral("guest list"),
                                 RBTone::Warning));
    // A value much longer than the others, to show what a tile does with text that may not fit its
    // width.
    grid->addTile(new RBStatTile(QStringLiteral("A very long value"), QStringLiteral("€ 1,234,567,890.00"),
                                 std::nullopt, RBTone::Neutral));
    box->addWidget(new RBCard(QStringLiteral("Statistics"), QStringLiteral("chart.bar"), 16, grid,
                              styled(QStringLiteral("Export"), RBLinkButtonStyle::shared())));

    // Buttons.
    auto *destructive = styled(QStringLiteral("Delete"), RBPrimaryButtonStyle::shared(), QStringLiteral("trash"));
    // The role is set on the button and not on the shared style, so the other primary buttons keep
    // their look. The control sizes further down work in the same way.
    RBButtonStyle::setRole(destructive, RBButtonStyle::Role::Destructive);
    auto *destructive2 = styled(QStringLiteral("Remove"), RBSecondaryButtonStyle::shared());
    RBButtonStyle::setRole(destructive2, RBButtonStyle::Role::Destructive);
    auto *disabled = styled(QStringLiteral("Disabled"), RBPrimaryButtonStyle::shared());
    disabled->setEnabled(false);
    auto *disabled2 = styled(QStringLiteral("Disabled"), RBSecondaryButtonStyle::shared());
    disabled2->setEnabled(false);
    auto *small = styled(QStringLiteral("Small"), RBSecondaryButtonStyle::shared());
    RBControlSizes::set(small, RBControlSize::Small);
    auto *large = styled(QStringLiteral("Large"), RBPrimaryButtonStyle::shared());
    RBControlSizes::set(large, RBControlSize::Large);
    // The first line holds eight buttons and can wrap, which matters at the large text scale.
    auto *buttons = column({
        row({styled(QStringLiteral("Save"), RBPrimaryButtonStyle::shared()),
             styled(QStringLiteral("Cancel"), RBSecondaryButtonStyle::shared()), destructive, destructive2, disabled,
             disabled2, small, large}),
        row({new RBLinkButton(QStringLiteral("example.org"), QStringLiteral("safari"),
                              QUrl(QStringLiteral("https://example.org"))),
             new RBLinkButton(QStringLiteral("+49 30 123456"), QStringLiteral("phone"),
                              QUrl(QStringLiteral("tel:+4930123456"))),
             new RBLabel(QStringLiteral("Guest list settings"), QStringLiteral("gearshape"))}),
        new RBButtonBar(new QLabel(QStringLiteral("Two changes not saved")),
                        {styled(QStringLiteral("Discard"), RBSecondaryButtonStyle::shared()),
                         styled(QStringLiteral("Save"), RBPrimaryButtonStyle::shared())}),
    });
    box->addWidget(new RBCard(QStringLiteral("Buttons"), QStringLiteral("hand.raised"), 16, buttons));

    // Rows.
    auto *rows = column({}, 4);
    // The cast holds only because column() installs a QVBoxLayout. Giving column() another kind of
    // layout would make it undefined behaviour without a compiler error.
    auto *rowsBox = static_cast<QVBoxLayout *>(rows->layout());
    rowsBox->addWidget(new RBListRow(QStringLiteral("Hotel Adlon"), QStringLiteral("Unter den Linden 77, Berlin"),
                                     new RBPill(QStringLiteral("Booked"), RBTone::Accent), std::nullopt, false,
                                     new RBListIcon(QStringLiteral("bed.double"), RBTone::Info),
                                     new QLabel(QStringLiteral("3 nights"))));
    rowsBox->addWidget(new RBListRow(QStringLiteral("Flight LH 123 to Munich"), QString(),
                                     new RBPill(QStringLiteral("Changed"), RBTone::Warning), std::nullopt, false,
                                     new RBListIcon(QStringLiteral("airplane")), new QLabel(QStringLiteral("08:15"))));
    // The row without extras: no pill and no widget at the end, and the only one of the three with
    // the flag set to true.
    rowsBox->addWidget(new RBListRow(QStringLiteral("Dimmed row"), QStringLiteral("Hidden from the crew"), nullptr,
                                     std::nullopt, true, new RBListIcon(QStringLiteral("eye.slash")), nullptr));
    auto *copyRow = new QWidget;
    auto *copyBox = new QHBoxLayout(copyRow);
    copyBox->setContentsMargins(0, 0, 0, 0);
    copyBox->addWidget(new RBIconLabel(QStringLiteral("office@example.org"), QStringLiteral("envelope")));
    copyBox->addWidget(new RBCopyButton(QStringLiteral("office@example.org")));
    copyBox->addStretch(1);
    rbCopyable(copyRow, QStringLiteral("office@example.org"));
    // No pointer rests on the row while the page is grabbed, so the hovered look has to be
    // switched on by hand to get into the picture.
    RBHoverRowModifier::of(copyRow)->setHovered(true);
    rowsBox->addWidget(copyRow);
    auto *actions = new RBActionRow(12);
    // These are plain buttons that do not go through styled(), so any styling they show comes from
    // the action row or the application's look.
    actions->addWidget(new QPushButton(RBSymbol::icon(QStringLiteral("pencil")), QStringLiteral("Edit")));
    actions->addWidget(new QPushButton(RBSymbol::icon(QStringLiteral("doc.on.doc")), QStringLiteral("Duplicate")));
    actions->addWidget(new QPushButton(RBSymbol::icon(QStringLiteral("trash")), QStringLiteral("Delete")));
    rowsBox->addWidget(actions);
    // The callback is empty because nothing in the gallery clicks the button.
    rowsBox->addWidget(new RBEmptyCardLine(QStringLiteral("No hotel for this night yet"), QStringLiteral("Add hotel"),
                                           QStringLiteral("plus"), [] {}));
    box->addWidget(new RBCard(QStringLiteral("Rows"), QStringLiteral("list.bullet"), 16, rows));

    // Messages and chips.
    auto *messages = column({new RBInlineMessage(QStringLiteral("Saved."), RBTone::Accent),
                             new RBInlineMessage(QStringLiteral("The venue has not confirmed the load-in time yet."),
                                                 RBTone::Warning),
                             new RBInlineMessage(QStringLiteral("No connection to Roadbrindle."), RBTone::Danger),
                             new RBInlineMessage(QStringLiteral("Times are local to the venue."), RBTone::Info),
                             new RBInlineMessage(QStringLiteral("The guest list is closed."), RBTone::Neutral,
                                                 QStringLiteral("lock")),
                             row({new RBFilterChip(QStringLiteral("All"), 24, RBTone::Neutral, true, {}),
                                  new RBFilterChip(QStringLiteral("Open"), 3, RBTone::Warning, false, {}),
                                  new RBFilterChip(QStringLiteral("Declined"), 0, RBTone::Danger, false, {}),
                                  new RBFilterChip(QStringLiteral("VIP"), std::nullopt, RBTone::Special, false, {})},
                                 6)});
    // The chips in this card carry the counts 24, 3, 0 and none. A count of zero and a missing
    // count are separate cases, and only the first chip is selected.
    box->addWidget(new RBCard(QStringLiteral("Messages and filters"), QStringLiteral("bubble.left"), 16, messages));

    // Input.
    auto *editor = new RBTextEditor(QStringLiteral("Notes"), QStringLiteral("Anything the crew should know"),
                                    QStringLiteral("Shown on the day sheet."), false, 80, 120);
    auto *mono = new RBTextEditor(QStringLiteral("Rider"), std::nullopt, std::nullopt, true, 60, 80);
    mono->setText(QStringLiteral("2 × SM58\n1 × DI box"));
    // Two bars, so that the error and the busy state can be seen in the same picture.
    auto *saveError = new RBSaveBar(QStringLiteral("Save"), [] {});
    saveError->setError(QStringLiteral("The server refused the change."));
    auto *saveBusy = new RBSaveBar(QStringLiteral("Save"), [] {});
    saveBusy->setInfo(QStringLiteral("Saved"));
    saveBusy->setBusy(true);
    box->addWidget(new RBCard(QStringLiteral("Input"), QStringLiteral("square.and.pencil"), 16,
                              column({editor, mono, saveError, saveBusy, new AppearanceSettingsSection})));
    // Takes up any spare height, so the cards stay together at the top instead of being pulled
    // apart.
    box->addStretch(1);
    return page;
}

// Returns a page without a parent, like buildComponents: a grid of two rows and three columns with
// one framed state in each cell.
QWidget *GalleryTest::buildStates()
{
    auto *page = new QWidget;
    rbCanvas(page);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(16);
    // The surface's layout becomes the owner of the widget, and the grid in turn takes the
    // surface.
    const auto framed = [](QWidget *w) {
        auto *surface = new RBSurface(12);
        auto *box = new QVBoxLayout(surface);
        box->addWidget(w);
        // Three frames of 360, two gaps of 16 and two margins of 16 need at least 1144 pixels
        // across. That is more than the default width of save(), so renderPages passes 1200 for
        // this page; a wider frame or a fourth column needs a new width there.
        surface->setMinimumSize(360, 330);
        return surface;
    };
    // The three empty states differ in content: a title alone, a message with an action, and a
    // message without one.
    grid->addWidget(framed(new RBEmptyState(QStringLiteral("tray"), QStringLiteral("Nothing selected"))), 0, 0);
    grid->addWidget(framed(new RBEmptyState(QStringLiteral("person.3"), QStringLiteral("No crew yet"),
                                            QStringLiteral("Invite the people who travel with you."),
                                            QStringLiteral("Invite"), QStringLiteral("person.badge.plus"), false,
                                            [] {})),
                    0, 1);
    grid->addWidget(framed(new RBEmptyState(QStringLiteral("bus"), QStringLiteral("No transfers"),
                                            QStringLiteral("Add the first drive of this day."), std::nullopt, {}, true)),
                    0, 2);
    grid->addWidget(framed(new RBLoading()), 1, 0);
    grid->addWidget(framed(new RBLoading(QStringLiteral("Loading day…"))), 1, 1);
    // A symbol without a drawing shows the missing mark; a pose without one its symbol.
    grid->addWidget(framed(column({new RBLabel(QStringLiteral("A symbol without a drawing"),
                                               QStringLiteral("no.such.symbol")),
                                   new RBMascotImage(QStringLiteral("no-such-pose"), 120, QStringLiteral("tray"))})),
                    1, 2);
    return page;
}

void GalleryTest::save(QWidget *page, const QString &name, int width)
{
    // The page is as tall as its content at the gallery's width, not as its narrowest form.
    page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The page is not hidden again afterwards, so from the second data row on it is already
    // visible and takes the new look while on screen.
    page->show();
    // Lets pending style, font and layout events run first; otherwise the height below could be
    // measured with the previous scale.
    QCoreApplication::processEvents();
    // Recomputes a layout that is still marked as out of date, so the measurement uses current
    // sizes.
    page->layout()->activate();
    // Wrapping content has a different height at each width, so the layout is asked for its height
    // at exactly this width. The plain size hint serves only pages whose height does not depend on
    // width.
    const int height = page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
    page->resize(width, height);
    // The resize sets off another round of layout, which has to finish before the grab.
    QCoreApplication::processEvents();
    const QImage image = page->grab().toImage();
    QVERIFY(image.save(outputPath(name)));
    // A rough lower bound in bytes that catches a file with next to nothing in it; it says nothing
    // about whether the picture is right.
    QVERIFY(QFileInfo(outputPath(name)).size() > 1000);
}

void GalleryTest::renderPages_data()
{
    // The column names and types must match the QFETCH lines in renderPages, which look them up by
    // name while the test runs.
    QTest::addColumn<QString>("mode");
    // Values for this column must be written as doubles: 1.0 and not 1, since Qt Test checks the
    // type of each value against its column.
    QTest::addColumn<double>("scale");
    // The first row also pays for building the pages. The order switches mode on every row and
    // scale halfway, so the same widgets go from light to dark and back.
    QTest::newRow("light 1.0") << "light" << 1.0;
    QTest::newRow("dark 1.0") << "dark" << 1.0;
    QTest::newRow("light 1.45") << "light" << 1.45;
    QTest::newRow("dark 1.45") << "dark" << 1.45;
}

void GalleryTest::renderPages()
{
    QFETCH(QString, mode);
    QFETCH(double, scale);
    if (!m_components) {
        // The page shows the missing mark on purpose; it is reported once.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no drawing for the symbol")));
        // Built before this row's scale and mode are set, so even the first picture depends on the
        // components following a later change of look.
        m_components.reset(buildComponents());
        // This page holds the label with the unknown symbol. Qt Test fails the row if an expected
        // message does not arrive, so removing that label means removing the ignoreMessage call
        // too.
        m_states.reset(buildStates());
    }
    DesignTest::setTextScale(scale);
    DesignTest::setAppearance(mode);
    // Two decimals keep the names regular: light at 1.0 gives light-1.00.png and dark at 1.45
    // gives dark-1.45.png. Mode and scale together keep the four rows from overwriting each other.
    const QString suffix = mode + QStringLiteral("-") + QString::number(scale, 'f', 2) + QStringLiteral(".png");
    save(m_components.get(), QStringLiteral("components-") + suffix);
    save(m_states.get(), QStringLiteral("states-") + suffix, 1200);
    // The page was recoloured in place: its corner shows this mode's canvas.
    const QImage image(outputPath(QStringLiteral("components-") + suffix));
    // The point (2, 2) lies within the page's margin of 24, where no card can cover the canvas.
    // The colour is read back from the written file, so the check covers saving as well.
    QCOMPARE(image.pixelColor(2, 2).rgb(), RB::canvas().resolve(mode == QLatin1String("dark")).rgb());
}

// Builds its sheets anew for each mode, after the look is set, so unlike renderPages it does not
// exercise recolouring.
void GalleryTest::renderSymbolsAndMascots()
{
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        DesignTest::setAppearance(mode);
        // The last row of renderPages leaves the scale at 1.45, so it is put back here.
        DesignTest::setTextScale(1.0);
        // Lives on the stack and deletes its cells at the end of each pass, so the children must
        // be created with new.
        QWidget symbols;
        rbCanvas(&symbols);
        auto *grid = new QGridLayout(&symbols);
        // The list comes from RBSymbol itself, so a symbol added to it appears here without a
        // change to the test.
        const QStringList names = RBSymbol::names();
        for (int i = 0; i < names.size(); ++i) {
            auto *cell = new QWidget;
            auto *box = new QHBoxLayout(cell);
            box->setContentsMargins(2, 2, 2, 2);
            auto *view = new RBSymbolView(names[i]);
            view->setSymbolSize(18);
            box->addWidget(view);
            auto *label = new QLabel(names[i]);
            label->setFont(Fs::system(9));
            box->addWidget(label, 1);
            // Six cells to a row: the symbol with index 13 lands in row 2, column 1, both counted
            // from zero.
            grid->addWidget(cell, i / 6, i % 6);
        }
        symbols.resize(1200, symbols.sizeHint().height());
        symbols.show();
        QVERIFY(symbols.grab().save(outputPath(QStringLiteral("symbols-") + mode + QStringLiteral(".png"))));

        QWidget mascots;
        rbCanvas(&mascots);
        auto *flow = new RBFlowLayout(12, 12, &mascots);
        // Unlike the symbols, the poses are listed by hand, so a new one must be added here to be
        // drawn. The conversion below expects Latin-1 names.
        for (const char *pose : {"dj", "merch", "karton", "gitarre", "wuetend", "muede", "laptop", "soldout",
                                 "rucksack", "fahrer", "weltkarte", "clipboard", "leuchtstab", "kamera", "sign",
                                 "kaffee", "schlaf", "schieben"})
            flow->addWidget(new RBMascotImage(QString::fromLatin1(pose), 120, QStringLiteral("sparkles")));
        auto *brand = new RBMascotImage(QStringLiteral("missing"), 120, QStringLiteral("sparkles"));
        flow->addWidget(brand);
        // Asked of the flow layout after the last widget is added, since the height at this width
        // depends on how many lines the mascots wrap into.
        mascots.resize(1000, flow->heightForWidth(1000));
        mascots.show();
        QVERIFY(mascots.grab().save(outputPath(QStringLiteral("mascots-") + mode + QStringLiteral(".png"))));
    }
}

// Creates the application object before the test object, so the pages held by the test are
// destroyed while the application still exists.
QTEST_MAIN(GalleryTest)
#include "tst_gallery.moc"
