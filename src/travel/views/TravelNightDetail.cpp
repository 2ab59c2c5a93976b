/*
 * Builds the page for one night from the night itself and the stays in TravelModel's loaded data.
 * create() first asks single() whether one known stay covers the night, and if so hands over to
 * the hotel page. Otherwise it builds a scrolling page with the day on top and either a card per
 * hotel or one card that explains why there is none. The page is a snapshot: nothing here listens
 * to the model, and the buttons act on the store or on TravelModel when clicked.
 */
#include "travel/views/TravelNightDetail.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPageHeader.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "travel/TravelModel.h"
#include "travel/TravelTime.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelHotelDetail.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// Finds the full stay behind a night with exactly one hotel by matching ids in the loaded
// lodgings. No hotel, two or more, lodgings not loaded or an id not among them give nullopt, and
// create() then builds the day page.
std::optional<TravelHotel> single(const TravelNight &n)
{
    const QList<TravelNightHotel> hotels = n.hotelList();
    const auto &data = TravelModel::shared().data();
    if (hotels.size() != 1 || !data || !data->lodgings)
        return std::nullopt;
    for (const TravelHotel &h : *data->lodgings) {
        if (h.id == hotels.first().id)
            return h;
    }
    return std::nullopt;
}

// Tells whether "Open hotel" has a target: selecting "h:" + id makes sense only for a stay that
// the loaded data holds. Without data or lodgings the answer is no.
bool inOverview(const QString &id)
{
    const auto &data = TravelModel::shared().data();
    if (!data || !data->lodgings)
        return false;
    return std::any_of(data->lodgings->begin(), data->lodgings->end(), [&](const TravelHotel &h) { return h.id == id; });
}

} // namespace

namespace TravelNightDetail {

// The page comes back without a parent, so the caller takes ownership. The store must outlive it,
// because "Open day" keeps a pointer to the store.
QWidget *create(AppStore &store, const TravelNight &n)
{
    if (const auto stay = single(n))
        return TravelHotelDetail::create(store, *stay);

    auto *page = new QScrollArea;
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    // With the vertical bar always on, the cards keep their width whether or not they overflow.
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rbCanvas(page->viewport());
    auto *inner = new QWidget;
    auto *column = RBBox::column(inner, 16, {24, 24, 24, 24});

    auto *openDay = new QPushButton(RBSymbol::icon(QStringLiteral("calendar")), L10n::t("Open day"));
    RBSecondaryButtonStyle::shared()->apply(openDay);
    AppStore *s = &store;
    // A copy for the click handlers, which run long after the caller's night may be gone.
    const QString date = n.date;
    QObject::connect(openDay, &QPushButton::clicked, openDay, [s, date] {
        s->setSection(TourSection::days);
        s->setSelectedDate(date);
    });
    // place() gives a lone dash when there is no place to name; the header then gets no subtitle
    // instead of the dash. A date that does not parse is shown as it came, and of one that does
    // only the first ten characters, the day, are formatted.
    const QString place = n.place();
    column->addWidget(new RBPageHeader(DayFormat::iso(n.date) ? DayFormat::longText(n.date.left(10)) : n.date,
                                       place == QStringLiteral("–") ? std::nullopt : std::optional<QString>(place), QString(), openDay));

    const QList<TravelNightHotel> hotels = n.hotelList();
    // Reached with several hotels, or with one that single() could not find. If a night has hotels
    // 4 and 5 and only 4 is among the lodgings, both get a card but the button of 5 is disabled.
    for (const TravelNightHotel &h : hotels) {
        auto *open = new QPushButton(L10n::t("Open hotel"));
        RBLinkButtonStyle::shared()->apply(open);
        open->setEnabled(inOverview(h.id));
        const QString id = h.id;
        QObject::connect(open, &QPushButton::clicked, open, [id] { TravelModel::shared().setSelection(QStringLiteral("h:") + id); });
        const std::optional<QString> room = h.myRoom ? h.myRoom->room : std::nullopt;
        QWidget *grid = TravelCards::infoGrid({{L10n::t("Address"), h.fullAddress()},
                                               {L10n::t("Check-in"), TravelTime::dayTime(h.checkIn, h.checkInTime)},
                                               {L10n::t("Check-out"), TravelTime::dayTime(h.checkOut, h.checkOutTime)},
                                               {L10n::t("Conf."), h.confirmation},
                                               {L10n::t("Your room"), room}});
        column->addWidget(new RBCard(h.name ? *h.name : L10n::t("Hotel"), QStringLiteral("bed.double"), 16, grid, open));
    }
    // "bus" and "end" have a card of their own; every other state falls to the last branch and
    // reads as a missing hotel. Only there is "Add hotel" the primary button, as the other two
    // nights need no hotel.
    if (hotels.isEmpty()) {
        const QString state = n.effectiveState();
        QString title, icon, text;
        bool primary = false, secondaryStyle = true;
        if (state == QLatin1String("bus")) {
            title = L10n::t("Night on the bus");
            icon = QStringLiteral("bus");
            // Several entries are joined with commas; no list at all gives an empty text, and the
            // line is then left out below.
            text = n.bus.value_or(QStringList()).join(QStringLiteral(", "));
            secondaryStyle = false;
        } else if (state == QLatin1String("end")) {
            title = L10n::t("Last day");
            icon = QStringLiteral("flag");
            text = L10n::t("Tour ends – add a hotel only if you need one.");
        } else {
            title = L10n::t("No hotel");
            icon = QStringLiteral("calendar.badge.exclamationmark");
            text = L10n::t("No hotel for this night yet.");
            primary = true;
        }
        auto *content = new QWidget;
        auto *lines = RBBox::column(content, 8);
        if (!text.isEmpty())
            lines->addWidget(secondaryStyle ? TravelCards::secondaryText(text) : TravelCards::selectableText(text));
        // Who may not edit lodgings still gets the explanation, without the button.
        if (TravelModel::shared().canLodging()) {
            auto *add = new QPushButton(RBSymbol::icon(QStringLiteral("bed.double")), L10n::t("Add hotel"));
            if (primary)
                RBPrimaryButtonStyle::shared()->apply(add);
            else
                RBSecondaryButtonStyle::shared()->apply(add);
            // Hands the night's day along with the kind, so that the new hotel is added for this
            // night.
            QObject::connect(add, &QPushButton::clicked, add, [date] { TravelModel::shared().add(TravelKind::hotels, date); });
            lines->addWidget(add, 0, Qt::AlignLeft);
            // The list's own "Add hotel" adds one for no night in particular: this one is heard
            // with its night.
            RBAccessible::nameAfter(content, DayFormat::iso(date) ? DayFormat::longText(date.left(10)) : date);
        }
        column->addWidget(new RBCard(title, icon, 16, content));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading over the
    // page.
    column->addStretch(1);
    // Comes last, with the content laid out, and gives the scroll area ownership of it.
    page->setWidget(new RBReadableColumn(inner));
    return page;
}

} // namespace TravelNightDetail
