/*
 * Builds a dialog of clickable tiles, grouped by subject, and reports the picked one through the
 * callback given to the constructor. The constructor does nearly all the work: it reads the
 * store's rights once, works out how many tile columns fit, and adds a group only where it has
 * tiles. Each tile is tied to its own NewEntryChoice, which a click passes on; nothing here closes
 * the sheet after a click.
 */
#include "days/NewEntrySheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DayText.h"
#include "design/DayUi.h"
#include "design/EventIcon.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBFlowLayout.h"
#include "design/RBSectionHeader.h"
#include "design/RBSymbolView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <cmath>

namespace {

// One tile of the sheet: symbol, title, optional second line; soft accent while hovered.
class NewEntryTile : public QAbstractButton {
public:
    NewEntryTile(const QString &title, const QString &icon, const std::optional<QString> &sub)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setToolTip(sub ? title + QStringLiteral(" – ") + *sub : title);
        setAccessibleName(title);
        auto *column = RBBox::column(this, 4, {12, 12, 12, 12});
        auto *symbol = new RBSymbolView(icon);
        symbol->setSymbolSize(Fs::scaled(15));
        symbol->setColor(RB::accent());
        column->addWidget(symbol, 0, Qt::AlignLeft);
        QLabel *name = DayUi::label(title, Fs::weighted(Fs::body(), QFont::Medium), DayUi::Tone::Primary, true);
        column->addWidget(name);
        if (sub)
            column->addWidget(DayUi::label(*sub, Fs::caption(), DayUi::Tone::Secondary, true));
        column->addStretch();
        // Runs after the last label is added: mouse events then pass through the symbol and labels
        // to the button, which needs them for its click. The cast skips the layout, which is a
        // child too.
        for (QObject *child : children()) {
            if (auto *w = qobject_cast<QWidget *>(child))
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(RB::stroke()), 1));
        p.setBrush(underMouse() ? QColor(RB::accentSoft()) : QColor(RB::fill()));
        // The half-pixel inset keeps the 1-pixel outline inside the widget; without it the outer
        // half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

// These keys have to match the rights the constructor asks for: a group added there under another
// right would not count here.
bool NewEntrySheet::anyRight(const AppStore &store)
{
    for (const char *key : {"travel", "schedule", "lodging", "notes", "contacts", "documents"}) {
        if (store.can(QLatin1String(key)))
            return true;
    }
    return false;
}

// English names in the order of the tiles. They serve as translation keys, as input for the symbol
// rules and as payload, and the constructor compares "Show" and "Support" literally, so a renamed
// entry has to change there as well.
const QStringList &NewEntrySheet::presets()
{
    static const QStringList names{
        QStringLiteral("Load-in"), QStringLiteral("Soundcheck"), QStringLiteral("Catering"), QStringLiteral("Doors"),
        QStringLiteral("Support"), QStringLiteral("Show"), QStringLiteral("Changeover"), QStringLiteral("Curfew"),
        QStringLiteral("Load-out"), QStringLiteral("Interview"), QStringLiteral("Meet & Greet"), QStringLiteral("Bus call")};
    return names;
}

int NewEntrySheet::sheetWidth()
{
    const double scale = Fs::textScale();
    if (scale <= 0 || scale / 1.15 < 1)
        return 624;
    return Fs::round(1.2 * Fs::round(520 * scale / 1.15));
}

// Unlike the sheet's width this also shrinks below scale 1.15: scale 1 gives 130.
int NewEntrySheet::tileWidth()
{
    const double scale = Fs::textScale();
    return scale > 0 ? Fs::round(130 * scale) : 150;
}

QString NewEntrySheet::title(const QString &date)
{
    return L10n::t("New entry") + QStringLiteral(" · ") + DayText::shortDay(date);
}

NewEntrySheet::NewEntrySheet(AppStore &store, const QString &date, std::function<void(const NewEntryChoice &)> choose,
                             QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(L10n::t("New entry"));
    auto *column = RBBox::column(this, 0);
    QLabel *heading = DayUi::label(title(date), Fs::title2());
    heading->setContentsMargins(24, 24, 24, 8);
    column->addWidget(heading);

    auto *groups = new QWidget;
    auto *groupsColumn = RBBox::column(groups, 16, {24, 8, 24, 8});
    // 48 is the left and right margin of the groups; the added 8 makes up for the last tile having
    // no gap after it. At scale 1 that is 584 / 138, so 4 columns; with the scale unset 584 / 158,
    // so 3. The minimum of 1 keeps the divisions by this number below valid.
    const int columns = std::max(1, (sheetWidth() - 48 + 8) / (tileWidth() + 8));
    auto addGroup = [&](const QString &name, const QList<std::tuple<QString, QString, std::optional<QString>, NewEntryChoice>> &tiles) {
        if (tiles.isEmpty())
            return;
        auto *group = new QVBoxLayout;
        group->setSpacing(8);
        group->addWidget(new RBSectionHeader(name));
        auto *grid = RBBox::grid(nullptr, 8, 8);
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            const auto &[tileTitle, icon, sub, choice] = tiles.at(i);
            auto *tile = new NewEntryTile(tileTitle, icon, sub);
            // The lambda keeps copies of callback and choice, since the constructor's parameter
            // and the tile list are gone by the time of a click.
            const NewEntryChoice picked = choice;
            connect(tile, &QAbstractButton::clicked, this, [choose, picked] { choose(picked); });
            grid->addWidget(tile, int(i / columns), int(i % columns), Qt::AlignTop);
        }
        // Columns without a tile get the same stretch, so a group of one tile does not spread it
        // over the whole row.
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        group->addLayout(grid);
        groupsColumn->addLayout(group);
    };
    using K = NewEntryChoice::Kind;
    if (store.can(QStringLiteral("travel"))) {
        addGroup(L10n::t("Travel"), {
            {L10n::t("Drive"), QStringLiteral("truck.box"), L10n::t("Sprinter, nightliner, car"), {K::Travel, QStringLiteral("drive")}},
            {L10n::t("Flight"), QStringLiteral("airplane"), std::nullopt, {K::Travel, QStringLiteral("flight")}},
            {L10n::t("Transfer"), QStringLiteral("bus"), L10n::t("Shuttle, taxi, bus call"), {K::Travel, QStringLiteral("transfer")}},
            {L10n::t("Train"), QStringLiteral("train"), std::nullopt, {K::Travel, QStringLiteral("train")}},
        });
    }
    if (store.can(QStringLiteral("schedule"))) {
        QList<std::tuple<QString, QString, std::optional<QString>, NewEntryChoice>> tiles;
        const std::optional<Tour> tour = store.selectedTour();
        for (const QString &name : presets()) {
            const bool act = name == QLatin1String("Show") || name == QLatin1String("Support");
            // The Show tile keeps its title but hands over the artist's name when the selected
            // tour has one; otherwise the payload stays "Show".
            QString chosen = name;
            if (name == QLatin1String("Show") && tour && tour->artist && !tour->artist->isEmpty())
                chosen = *tour->artist;
            tiles.append({L10n::t(name), act ? QStringLiteral("music.mic") : EventIcon::symbol(name), std::nullopt, {K::Event, chosen}});
        }
        tiles.append({L10n::t("Other …"), QStringLiteral("pencil"), std::nullopt, {K::Event, QString()}});
        addGroup(L10n::t("Schedule"), tiles);
    }
    // Subjects with a single tile share one group; with none of these rights the list stays empty
    // and addGroup leaves out the heading as well.
    QList<std::tuple<QString, QString, std::optional<QString>, NewEntryChoice>> more;
    if (store.can(QStringLiteral("lodging")))
        more.append({L10n::t("Hotel"), QStringLiteral("bed.double"), std::nullopt, {K::Hotel, {}}});
    if (store.can(QStringLiteral("notes")))
        more.append({L10n::t("Note"), QStringLiteral("note.text"), std::nullopt, {K::Note, {}}});
    if (store.can(QStringLiteral("contacts")))
        more.append({L10n::t("Contact on site"), QStringLiteral("person.badge.plus"), std::nullopt, {K::Contact, {}}});
    if (store.can(QStringLiteral("documents")))
        more.append({L10n::t("File"), QStringLiteral("doc.badge.arrow.up"), std::nullopt, {K::File, {}}});
    addGroup(L10n::t("More for this day"), more);
    groupsColumn->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(groups);
    column->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(24, 24, 24, 24);
    footer->addStretch();
    auto *cancel = new QPushButton(L10n::t("Cancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then
    // cancel the sheet.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    footer->addWidget(cancel);
    column->addLayout(footer);

    setFixedWidth(sheetWidth());
    setMinimumHeight(420);
    resize(sheetWidth(), 560);
}
