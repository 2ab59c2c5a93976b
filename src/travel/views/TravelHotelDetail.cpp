/*
 * Turns one hotel stay into a page of cards stacked from top to bottom. The public create() makes
 * the page and decides from the stay's data and its edit flag which cards appear, while the
 * helpers above it each build one card and hand it back without a parent, so the caller must place
 * it. Missing values are settled while building: a row is dropped, or a placeholder text stands
 * in. The click handlers hold their own copies of the stay or of finished strings, because the
 * reference passed in need not live as long as the page.
 */
#include "travel/views/TravelHotelDetail.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Maps.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/TravelTime.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelDetailPage.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Null parts are skipped, so a card can pass an optional row as nullptr instead of assembling its
// list by condition. The layout makes each remaining part a child of the box, which then owns it.
QWidget *vbox(const QList<QWidget *> &parts, int spacing = 8)
{
    auto *box = new QWidget;
    auto *layout = RBBox::column(box, spacing);
    for (QWidget *part : parts) {
        if (part)
            layout->addWidget(part);
    }
    return box;
}

// With an empty text the button shows only its icon, and the tooltip becomes the accessible name,
// so a screen reader still has something to say.
QToolButton *toolButton(const QString &icon, const QString &text, const QString &tooltip)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(RBSymbol::icon(icon));
    if (!text.isEmpty()) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setToolTip(tooltip);
    button->setAccessibleName(text.isEmpty() ? tooltip : text);
    return button;
}

// The room's number heads the card, or a greyed line when none is assigned. The type pill appears
// only when travelRoomType() knows a name for the type.
QWidget *myRoomCard(const TravelMyRoom &room)
{
    auto *top = new QWidget;
    auto *row = RBBox::row(top, 8);
    QLabel *label;
    if (room.room) {
        label = RBWidgets::textLabel(L10n::t("Room") + QLatin1Char(' ') + *room.room, false);
        label->setFont(Fs::title3());
    } else {
        label = RBWidgets::textLabel(L10n::t("Room not assigned yet"), false);
        RBWidgets::setForeground(label, RB::secondaryLabel());
    }
    row->addWidget(label);
    if (const auto type = travelRoomType(room.roomType))
        row->addWidget(new RBPill(*type, RBTone::Neutral));
    row->addStretch();
    // Stays null when nobody shares the room, and vbox() then leaves the row out.
    QWidget *mates = nullptr;
    if (room.mates && !room.mates->isEmpty())
        mates = TravelCards::secondaryText(L10n::t("With") + QLatin1Char(' ') + room.mates->join(QStringLiteral(", ")));
    return new RBCard(L10n::t("Your room"), QStringLiteral("key"), 16, vbox({top, mates}));
}

QWidget *stayCard(const TravelHotel &h)
{
    auto *box = new QWidget;
    auto *grid = RBBox::grid(box, 16, 6);
    int row = 0;
    // Captures the row counter by reference, so an optional row that is skipped leaves no gap:
    // without nights the confirmation lands in row 2, with them in row 3.
    auto add = [&](const QString &label, QWidget *value) {
        grid->addWidget(TravelCards::secondaryText(label, false), row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(value, row, 1);
        ++row;
    };
    add(L10n::t("Check-in"), RBWidgets::textLabel(TravelTime::dayTime(h.checkIn, h.checkInTime), false));
    add(L10n::t("Check-out"), RBWidgets::textLabel(TravelTime::dayTime(h.checkOut, h.checkOutTime), false));
    // A count of zero or less is treated like a missing one and gets no row.
    if (h.nights && *h.nights >= 1)
        add(L10n::t("Nights"), RBWidgets::textLabel(QString::number(*h.nights), false));
    if (h.confirmation && !h.confirmation->isEmpty()) {
        auto *cell = new QWidget;
        auto *line = RBBox::row(cell, 4);
        auto *code = new QLabel(*h.confirmation);
        code->setFont(Fs::monospaced(Fs::scaled(13)));
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(code);
        line->addWidget(new RBCopyButton(*h.confirmation));
        line->addStretch();
        rbCopyable(cell, *h.confirmation);
        add(L10n::t("Confirmation"), cell);
    }
    // The value column takes the spare width, which keeps the labels in a narrow column on the
    // left.
    grid->setColumnStretch(1, 1);
    return new RBCard(L10n::t("Stay"), QStringLiteral("calendar"), 16, box);
}

// The map button exists only with an address; without one the accessory stays null and a
// placeholder text fills the card. The phone row is independent of both.
QWidget *addressCard(const TravelHotel &h)
{
    const std::optional<QString> address = h.fullAddress();
    QToolButton *map = nullptr;
    if (address) {
        map = toolButton(QStringLiteral("map"), L10n::t("Map"), L10n::t("Open in Maps"));
        // The name goes in front of the address when there is one: "Astoria" and "Main Street 1"
        // give "Astoria, Main Street 1". The string is built now and copied into the handler.
        const QString query = h.name ? *h.name + QStringLiteral(", ") + *address : *address;
        QObject::connect(map, &QToolButton::clicked, map, [query] { Maps::open(query); });
    }
    QWidget *text = address ? TravelCards::selectableText(*address) : TravelCards::secondaryText(L10n::t("No address yet."));
    QWidget *phone = h.phone && !h.phone->isEmpty() ? TravelCards::phoneRow(*h.phone) : nullptr;
    return new RBCard(L10n::t("Address"), QStringLiteral("mappin.and.ellipse"), 16, vbox({text, phone}), map);
}

QWidget *amenitiesCard(const QList<TravelAmenity> &amenities)
{
    QList<QWidget *> rows;
    // One fixed width for every icon lines up the names beside them, and it follows the text size:
    // a scaled size of 13 gives 18.2, rounded to 18.
    const int iconWidth = int(std::lround(Fs::scaled(13) * 1.4));
    for (const TravelAmenity &a : amenities) {
        auto *row = new QWidget;
        auto *line = RBBox::row(row, 10);
        auto *icon = new RBSymbolView(a.icon());
        icon->setFixedWidth(iconWidth);
        RBWidgets::setForeground(icon, RB::secondaryLabel());
        line->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        // An amenity without a name shows its id; either one goes through the translation first.
        auto *name = RBWidgets::textLabel(L10n::t(a.name ? *a.name : a.id), false);
        name->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
        head->addWidget(name);
        if (a.hours)
            head->addWidget(TravelCards::secondaryText(*a.hours, false));
        head->addStretch();
        texts->addLayout(head);
        if (a.info && !a.info->isEmpty()) {
            // The cast is unchecked, so selectableText() must go on returning a QLabel; it is
            // needed here for setFont().
            auto *info = static_cast<QLabel *>(TravelCards::selectableText(*a.info));
            info->setFont(Fs::callout());
            RBWidgets::setForeground(info, RB::secondaryLabel());
            texts->addWidget(info);
        }
        line->addLayout(texts, 1);
        // Only the amenity whose id is exactly "wifi" offers its info for copying; other rows pass
        // an empty string to rbCopyable().
        const bool wifi = a.id == QLatin1String("wifi");
        if (wifi && a.info && !a.info->isEmpty())
            line->addWidget(new RBCopyButton(*a.info), 0, Qt::AlignTop);
        rbCopyable(row, wifi && a.info ? *a.info : QString());
        rows.append(row);
    }
    return new RBCard(L10n::t("At the hotel"), QStringLiteral("sparkles"), 16, vbox(rows));
}

QWidget *roomListCard(AppStore &store, const TravelHotel &h)
{
    auto *accessory = new QWidget;
    auto *buttons = RBBox::row(accessory, 4);
    // The export needs a selected tour for its path and at least one entry in nRooming. That count
    // is separate from the rooms list drawn below, so the button doesn't depend on the rows shown.
    if (store.selectedTourID() && h.nRooming && *h.nRooming >= 1) {
        auto *csv = toolButton(QStringLiteral("tablecells"), QString(), L10n::t("Export (CSV)"));
        const QString path = QStringLiteral("/t/") + API::segment(*store.selectedTourID()) + QStringLiteral("/lodging/") + API::segment(h.id)
            + QStringLiteral("/rooms.csv");
        const QString name = TravelHotelDetail::roomsFileName(h);
        // The handler keeps a plain pointer to the store, which must therefore outlive the button.
        AppStore *s = &store;
        QObject::connect(csv, &QToolButton::clicked, csv, [s, path, name] { s->downloadAndOpen(path, name); });
        buttons->addWidget(csv);
    }
    auto *edit = toolButton(QStringLiteral("pencil"), L10n::t("Edit room list"), L10n::t("Edit room list"));
    const TravelHotel copy = h;
    QObject::connect(edit, &QToolButton::clicked, edit, [copy] { TravelModel::shared().setEditor(TravelEditor::forRooms(copy)); });
    buttons->addWidget(edit);

    // A missing list and an empty one look the same to the reader.
    const QList<TravelRoom> rooms = h.rooms.value_or(QList<TravelRoom>());
    QWidget *content;
    if (rooms.isEmpty()) {
        content = TravelCards::secondaryText(L10n::t("No rooms assigned yet."));
    } else {
        content = new QWidget;
        auto *grid = RBBox::grid(content, 16, 6);
        for (qsizetype i = 0; i < rooms.size(); ++i) {
            const TravelRoom &room = rooms.at(i);
            // Each room fills all three columns, with a dash for a missing number and empty text
            // for an unknown type, so the columns stay aligned.
            auto *number = RBWidgets::textLabel(room.room ? *room.room : QStringLiteral("–"), false);
            number->setFont(Fs::weighted(Fs::body(), QFont::DemiBold));
            grid->addWidget(number, int(i), 0);
            grid->addWidget(TravelCards::secondaryText(travelRoomType(room.roomType).value_or(QString()), false), int(i), 1);
            QWidget *people = TravelCards::selectableText(room.people.value_or(QStringList()).join(QStringLiteral(", ")));
            // A name without a break in it never widens the page past the card's buttons: it
            // is cut at the column's edge instead (the whole name stays selectable).
            people->setMinimumWidth(1);
            grid->addWidget(people, int(i), 2);
        }
        grid->setColumnStretch(2, 1);
    }
    return new RBCard(L10n::t("Room list"), QStringLiteral("list.bullet.rectangle"), 16, content, accessory);
}

} // namespace

namespace TravelHotelDetail {

// A stay named "Astoria" from 2025-05-01 gives "Rooms Astoria 2025-05-01.csv". A missing name or
// day adds nothing, but the spaces around it remain.
QString roomsFileName(const TravelHotel &h)
{
    return QStringLiteral("Rooms ") + h.name.value_or(QString()) + QLatin1Char(' ') + h.checkIn.value_or(QString()) + QStringLiteral(".csv");
}

TravelDetailPage *create(AppStore &store, const TravelHotel &h)
{
    // Without a base there is no delete path either, and the page receives nullopt in its place.
    const std::optional<QString> base = TravelModel::base(store);
    const std::optional<QString> deletePath =
        base ? std::optional<QString>(*base + QStringLiteral("/lodgings/") + API::segment(h.id)) : std::nullopt;
    const TravelHotel copy = h;
    // A missing edit flag counts as no permission, here and for the room list below.
    auto *page = new TravelDetailPage(store, h.name ? *h.name : L10n::t("Hotel"), h.city, h.canEdit.value_or(false), deletePath,
                                      L10n::t("Delete this hotel?"), [copy] { TravelModel::shared().setEditor(TravelEditor::forHotel(copy)); });
    if (h.myRoom)
        page->add(myRoomCard(*h.myRoom));
    page->add(stayCard(h));
    page->add(addressCard(h));
    if (h.amenities && !h.amenities->isEmpty())
        page->add(amenitiesCard(*h.amenities));
    if (h.canEdit.value_or(false))
        page->add(roomListCard(store, h));
    if (h.audience && !h.audience->isEmpty())
        page->add(TravelCards::visibleTo(TravelCards::chips(*h.audience)));
    // The notes are handed over as they are, without the emptiness test that amenities and
    // audience get above.
    page->add(TravelCards::noteCard(h.notes));
    return page;
}

} // namespace TravelHotelDetail
