/*
 * Lays out one trip as a page of cards. create() makes the page with its title, day, delete path
 * and edit action, then adds the pills and the cards from top to bottom. The helpers above it each
 * build one card from the trip's optional fields, with a fallback where a value is missing. The
 * trip's mode decides between train and road content and picks some of the wording. Nothing here
 * follows later changes: the page shows the trip as it was passed in.
 */
#include "travel/views/TravelTransferDetail.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/TravelTime.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelDetailPage.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Text that is absent and text that is there but empty count the same, so callers test for both in
// one go.
bool empty(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

// Stacks the parts in the order given and skips null ones, so a caller can pass an optional part
// as it is. The layout makes the parts children of the box, which then owns them.
QWidget *column(const QList<QWidget *> &parts)
{
    auto *box = new QWidget;
    auto *layout = RBBox::column(box, 8);
    for (QWidget *part : parts) {
        if (part)
            layout->addWidget(part);
    }
    return box;
}

QWidget *timeCard(const TravelTransfer &x)
{
    auto *top = new QWidget;
    auto *row = RBBox::row(top, 8);
    auto *range = RBWidgets::textLabel(TravelTime::range(x.depTime, x.arrTime), false);
    range->setFont(Fs::title2());
    row->addWidget(range);
    // The mark needs a value of at least 1: an arrPlus of 1 reads "+1 day", while 0 or no value
    // adds nothing next to the times.
    if (x.arrPlus && *x.arrPlus >= 1) {
        auto *plus = RBWidgets::textLabel(QStringLiteral("+") + QString::number(*x.arrPlus) + QLatin1Char(' ') + L10n::t("day"), false);
        plus->setFont(Fs::weighted(Fs::caption(), QFont::Bold));
        RBWidgets::setForeground(plus, RB::warning());
        row->addWidget(plus);
    }
    row->addStretch();
    // A distance stored as text wins; otherwise the text is made from the route's kilometres, and
    // a missing estimate flag counts as "not an estimate".
    const std::optional<QString> distance = !empty(x.distance) ? x.distance : travelDistanceText(x.routeKm, x.routeEstimate.value_or(false));
    // A train arrives by its timetable: only a drive's arrival is worked out from the drive.
    const bool train = x.modeOrTransfer() == QLatin1String("train");
    // The remark needs an arrival time that nobody set by hand. A missing arriveManual counts as
    // not set by hand, so a drive with an arrival of 18:00 and no flag gets it, and a train never
    // does.
    const std::optional<QString> arrival = x.arrTime && !x.arriveManual.value_or(false) && !train
        ? std::optional<QString>(L10n::t("worked out from the drive"))
        : std::nullopt;
    QWidget *grid = TravelCards::infoGrid({{L10n::t("Duration"), x.duration}, {L10n::t("Distance"), distance}, {L10n::t("Arrival"), arrival}});
    return new RBCard(L10n::t("Time"), QStringLiteral("clock"), 16, column({top, grid}));
}

// A train gets its card even when its fields are empty. A road trip without vehicle, company,
// driver or phone gets none, and the caller receives nullptr.
QWidget *vehicleCard(const TravelTransfer &x)
{
    if (x.modeOrTransfer() == QLatin1String("train")) {
        QList<QWidget *> parts{TravelCards::infoGrid({{L10n::t("Train"), x.trainNumber},
                                                      {L10n::t("Operator"), x.trainOperator},
                                                      {L10n::t("Platform"), x.platform},
                                                      {L10n::t("Coach & seats"), x.seats},
                                                      {L10n::t("Booking code"), x.bookingRef}})};
        const QList<TravelTrainLeg> legs = x.trainLegs.value_or(QList<TravelTrainLeg>());
        // A single leg has no change to show, so the legs are listed from two on. A line reads
        // "10:00 Köln → 12:10 Mainz · ICE 597"; a missing value leaves its spot blank and the
        // separators stay.
        if (legs.size() >= 2) {
            parts.append(TravelCards::divider());
            for (const TravelTrainLeg &leg : legs) {
                auto *line = RBWidgets::textLabel(leg.depTime.value_or(QString()) + QLatin1Char(' ') + leg.from.value_or(QString())
                                                      + QStringLiteral(" → ") + leg.arrTime.value_or(QString()) + QLatin1Char(' ')
                                                      + leg.to.value_or(QString()) + QStringLiteral(" · ") + leg.train.value_or(QString()),
                                                  true);
                line->setFont(Fs::callout());
                parts.append(line);
            }
        }
        return new RBCard(L10n::t("Train"), QStringLiteral("tram"), 16, column(parts));
    }
    // One filled value out of the four is enough for the card.
    if (empty(x.vehicle) && empty(x.company) && empty(x.driverName) && empty(x.driverPhone))
        return nullptr;
    QList<QWidget *> parts{TravelCards::infoGrid({{L10n::t("Vehicle"), x.vehicle}, {L10n::t("Company"), x.company}, {L10n::t("Driver"), x.driverName}})};
    if (!empty(x.driverPhone))
        parts.append(TravelCards::phoneRow(*x.driverPhone));
    return new RBCard(L10n::t("Vehicle"), QStringLiteral("car"), 16, column(parts));
}

// Assigned riders and free-text guests are independent: either can appear alone, and the "no one"
// line needs both to be missing.
QWidget *ridersCard(const TravelTransfer &x)
{
    const QList<TravelRider> riders = x.passengers.value_or(QList<TravelRider>());
    QList<QWidget *> parts;
    if (riders.isEmpty() && empty(x.guests))
        parts.append(TravelCards::secondaryText(L10n::t("No one assigned yet.")));
    if (!riders.isEmpty()) {
        QStringList names;
        for (const TravelRider &r : riders) {
            // A rider without a name is left out of the list, though still counted as assigned by
            // the test above.
            if (r.name)
                names.append(*r.name);
        }
        parts.append(TravelCards::selectableText(names.join(QStringLiteral(", "))));
    }
    if (!empty(x.guests))
        parts.append(TravelCards::secondaryText(L10n::t("Others") + QStringLiteral(": ") + *x.guests));
    QWidget *audience;
    const QList<TravelAudience> groups = x.audience.value_or(QList<TravelAudience>());
    // onlyPassengers outranks the groups, so a trip with both reads "Only the riders". Without the
    // flag, an empty group list means everyone, and only a filled one becomes chips.
    if (x.onlyPassengers.value_or(false) || groups.isEmpty()) {
        auto *label = RBWidgets::textLabel(x.onlyPassengers.value_or(false) ? L10n::t("Only the riders") : L10n::t("Everyone"), false);
        label->setFont(Fs::caption());
        audience = label;
    } else {
        audience = TravelCards::chips(groups);
    }
    parts.append(TravelCards::visibleTo(audience));
    const QString title = x.modeOrTransfer() == QLatin1String("transfer") ? L10n::t("Who rides") : L10n::t("Who travels");
    return new RBCard(title, QStringLiteral("person.2"), 16, column(parts));
}

} // namespace

namespace TravelTransferDetail {

// No parent is passed to the page, so the caller has to take it over.
TravelDetailPage *create(AppStore &store, const TravelTransfer &x)
{
    const QString mode = x.modeOrTransfer();
    std::optional<QString> subtitle;
    // left(10) keeps the date part alone: "2025-03-14T20:00" becomes "2025-03-14". A day that
    // DayFormat::iso() does not accept is shown as it came.
    if (x.day)
        subtitle = DayFormat::iso(*x.day) ? DayFormat::longText(x.day->left(10)) : *x.day;
    // Without a base there is no address to delete at, and the page gets no delete path.
    const std::optional<QString> base = TravelModel::base(store);
    const std::optional<QString> deletePath =
        base ? std::optional<QString>(*base + QStringLiteral("/transfers/") + API::segment(x.id)) : std::nullopt;
    // The edit action runs on a later click, when the caller's trip may be gone, so the lambda
    // carries its own copy.
    const TravelTransfer copy = x;
    auto *page = new TravelDetailPage(store, x.title(), subtitle, x.canEdit.value_or(false), deletePath,
                                      mode == QLatin1String("transfer") ? L10n::t("Delete this transfer?") : L10n::t("Delete this trip?"),
                                      [copy] { TravelModel::shared().setEditor(TravelEditor::forTransfer(copy, copy.modeOrTransfer())); });
    QList<RBPill *> pills;
    if (x.mine.value_or(false))
        pills.append(new RBPill(L10n::t("You"), RBTone::Accent));
    pills.append(new RBPill(x.kindTitle(), RBTone::Info));
    if (!empty(x.vehicleLabel))
        pills.append(new RBPill(L10n::t(*x.vehicleLabel), RBTone::Neutral));
    page->add(TravelCards::pills(pills));
    page->add(timeCard(x));
    page->add(new RBCard(L10n::t("Route"), QStringLiteral("point.topleft.down.curvedto.point.bottomright.up"), 16,
                         column({TravelCards::placeRow(L10n::t("From"), x.fromLabel, x.fromAddress), TravelCards::divider(),
                                 TravelCards::placeRow(L10n::t("To"), x.toLabel, x.toAddress)})));
    page->add(vehicleCard(x));
    page->add(ridersCard(x));
    page->add(TravelCards::noteCard(x.notes));
    return page;
}

} // namespace TravelTransferDetail
