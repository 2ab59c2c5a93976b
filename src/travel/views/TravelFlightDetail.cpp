/*
 * Shows one flight with its legs, passengers and note, and runs its status refresh. The page is
 * not patched in place: build() discards the old one and makes another from m_flight, m_refreshing
 * and the shared model. refresh() sets the flag, rebuilds and starts runRefresh(), which posts the
 * request, reloads the model, takes over the new record and rebuilds again. Anything a page
 * callback needs later must therefore be captured by value or through a guarded pointer.
 */
#include "travel/views/TravelFlightDetail.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBDot.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelLegCard.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The passenger's group colour as a small dot; without a group, a faint grey.
QWidget *groupDot(std::optional<QColor> colour)
{
    const auto shown = [colour] {
        if (colour)
            return *colour;
        QColor grey(RB::secondaryLabel());
        grey.setAlphaF(0.4);
        return grey;
    };
    // Rounded to a whole number of pixels: 7 at scale 1.0, 8 at the fallback of 1.15.
    return new RBDot(shown, qreal(std::lround(7 * (Fs::textScale() > 0 ? Fs::textScale() : 1.15))));
}

QLabel *head(const QString &text)
{
    auto *label = RBWidgets::textLabel(text, false);
    label->setFont(Fs::caption2());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

TravelFlightDetail::TravelFlightDetail(AppStore &store, const TravelFlight &flight, QWidget *parent)
    : QWidget(parent), m_store(store), m_flight(flight)
{
    m_layout = RBBox::column(this);
    build();
}

bool TravelFlightDetail::canRefresh(const TravelFlight &flight, bool flightLookup)
{
    // A flight with no past flag counts as not past, so refreshing stays possible for it.
    if (!flightLookup || flight.past.value_or(false))
        return false;
    // One leg with a flight code is enough, since the request is made for the whole flight.
    for (const TravelLeg &leg : flight.legList()) {
        if (leg.code && !leg.code->isEmpty())
            return true;
    }
    return false;
}

QString TravelFlightDetail::subtitle(const TravelFlight &flight)
{
    QStringList parts;
    if (flight.depDate) {
        // The first ten characters of an ISO text are its date, as in "2030-05-04T09:30". Text
        // that is not a date is shown as it came, so nothing the user entered is lost.
        const QString date = DayFormat::iso(*flight.depDate) ? DayFormat::longText(flight.depDate->left(10)) : *flight.depDate;
        if (!date.isEmpty())
            parts.append(date);
    }
    if (flight.label && !flight.label->isEmpty())
        parts.append(*flight.label);
    // Joining a list puts the dot only between two parts; a date or a label alone stands without
    // it.
    return parts.join(QStringLiteral(" · "));
}

QString TravelFlightDetail::passengersFileName(const TravelFlight &flight)
{
    return QStringLiteral("Passengers ") + flight.title() + QLatin1Char(' ') + flight.depDate.value_or(QString()) + QStringLiteral(".csv");
}

void TravelFlightDetail::build()
{
    // deleteLater is needed because a click on the refresh button inside this very page can lead
    // here; deleting it at once would destroy the button while its signal is still being handled.
    if (m_page) {
        m_layout->removeWidget(m_page);
        m_page->deleteLater();
    }
    const TravelFlight &f = m_flight;
    const std::optional<QString> base = TravelModel::base(m_store);
    // Without a base path there is no delete path, and the page then leaves its Delete button out.
    const std::optional<QString> deletePath = base ? std::optional<QString>(*base + QStringLiteral("/flights/") + API::segment(f.id)) : std::nullopt;
    // The edit callback keeps its own copy, so the editor opens on the record this page was built
    // from.
    const TravelFlight copy = f;
    m_page = new TravelDetailPage(m_store, f.route ? *f.route : f.title(), subtitle(f), f.canEdit.value_or(false), deletePath,
                                  L10n::t("Delete this flight?"),
                                  [copy] { TravelModel::shared().setEditor(TravelEditor::forFlight(copy)); });
    QList<RBPill *> pills;
    if (f.mine.value_or(false))
        pills.append(new RBPill(L10n::t("You are on this flight"), RBTone::Accent));
    // Only "charter" is told apart; any other type, or none, is shown as an airline flight.
    pills.append(new RBPill(f.type == QStringLiteral("charter") ? L10n::t("Charter") : L10n::t("Airline"), RBTone::Neutral));
    pills.append(new RBPill(f.visibleAll.value_or(false) ? L10n::t("Everyone sees it") : L10n::t("Only passengers see it"), RBTone::Neutral,
                            QStringLiteral("eye")));
    m_page->add(TravelCards::pills(pills));

    const QList<TravelLeg> legs = f.legList();
    const auto &data = TravelModel::shared().data();
    // The model may have no data yet, so that is checked first; no data and no lookup flag both
    // mean no refresh.
    const bool refreshable = canRefresh(f, data && data->flightLookup.value_or(false));
    QPointer<TravelFlightDetail> self = this;
    for (qsizetype i = 0; i < legs.size(); ++i) {
        // A single leg is just "Flight"; with two legs the titles are "Flight 1" and "Flight 2".
        const QString title = legs.size() < 2 ? L10n::t("Flight") : L10n::t("Flight") + QLatin1Char(' ') + QString::number(i + 1);
        std::function<void()> onRefresh;
        // Only the first card gets the refresh, as one request covers the flight and a button per
        // leg would repeat it. The guarded pointer makes a late call do nothing once this widget
        // is gone.
        if (i == 0 && refreshable)
            onRefresh = [self] { if (self) self->refresh(); };
        m_page->add(TravelLegCard::create(legs.at(i), title, m_refreshing, onRefresh));
    }

    // Passengers.
    const QList<TravelPassenger> passengers = f.passengerList();
    QWidget *content;
    if (passengers.isEmpty()) {
        content = TravelCards::secondaryText(L10n::t("No passengers yet."));
    } else {
        content = new QWidget;
        auto *grid = new QGridLayout(content);
        RBAccessible::setGridTable(content);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(6);
        grid->addWidget(head(L10n::t("Name")), 0, 0);
        grid->addWidget(head(L10n::t("Booking code")), 0, 1);
        grid->addWidget(head(L10n::t("Seat")), 0, 2);
        const QFont mono = Fs::monospaced(Fs::scaled(13));
        for (qsizetype i = 0; i < passengers.size(); ++i) {
            const TravelPassenger &p = passengers.at(i);
            // Row 0 holds the column heads, so passenger 0 goes to row 1.
            const int row = int(i) + 1;
            auto *nameCell = new QWidget;
            auto *nameRow = RBBox::row(nameCell, 6);
            nameRow->addWidget(groupDot(travelHexColor(p.groupColor)), 0, Qt::AlignVCenter);
            auto *name = RBWidgets::textLabel(p.name.value_or(QString()), true);
            if (p.isMe.value_or(false))
                name->setFont(Fs::weighted(Fs::body(), QFont::DemiBold));
            nameRow->addWidget(name, 1);
            if (p.guest.value_or(false)) {
                auto *guest = RBWidgets::textLabel(L10n::t("Guest"), false);
                guest->setFont(Fs::caption());
                RBWidgets::setForeground(guest, RB::secondaryLabel());
                nameRow->addWidget(guest);
            }
            grid->addWidget(nameCell, row, 0);
            auto *codeCell = new QWidget;
            auto *codeRow = RBBox::row(codeCell, 4);
            // A dash marks an absent code. It is display only: the copy button below appears just
            // for a code that is present and not empty, so the dash is never what it copies.
            auto *code = new QLabel(p.recordLocator ? *p.recordLocator : QStringLiteral("–"));
            code->setFont(mono);
            code->setTextInteractionFlags(Qt::TextSelectableByMouse);
            codeRow->addWidget(code);
            if (p.recordLocator && !p.recordLocator->isEmpty())
                codeRow->addWidget(new RBCopyButton(*p.recordLocator));
            codeRow->addStretch();
            // Passengers of one booking share its code: readers hear whose copy button it is.
            RBAccessible::nameAfter(codeCell, name->text());
            rbCopyable(codeCell, p.recordLocator.value_or(QString()));
            grid->addWidget(codeCell, row, 1);
            auto *seat = new QLabel(p.seat ? *p.seat : QStringLiteral("–"));
            seat->setFont(mono);
            grid->addWidget(seat, row, 2);
        }
        grid->setColumnStretch(0, 1);
    }
    // Stays null unless the user is an admin, a tour is selected and there are passengers; the
    // card is then made without the button.
    QToolButton *csv = nullptr;
    if (TravelModel::shared().isAdmin() && m_store.selectedTourID() && !passengers.isEmpty()) {
        csv = new QToolButton;
        csv->setAutoRaise(true);
        csv->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        csv->setIcon(RBSymbol::icon(QStringLiteral("tablecells")));
        csv->setText(L10n::t("CSV"));
        csv->setToolTip(L10n::t("Passenger list (CSV)"));
        const QString path = QStringLiteral("/t/") + API::segment(*m_store.selectedTourID()) + QStringLiteral("/travel/flights/")
            + API::segment(f.id) + QStringLiteral("/passengers.csv");
        const QString name = passengersFileName(f);
        AppStore *store = &m_store;
        // Path, name and store pointer are captured by value because they are locals of build(),
        // which has long returned when the button is clicked.
        connect(csv, &QToolButton::clicked, this, [store, path, name] { store->downloadAndOpen(path, name); });
    }
    m_page->add(new RBCard(L10n::t("Passengers"), QStringLiteral("person.2"), 16, content, csv));
    // noteCard gives null for a flight without notes, and add() skips that.
    m_page->add(TravelCards::noteCard(f.notes));
    m_layout->addWidget(m_page);
}

void TravelFlightDetail::refresh()
{
    // One refresh at a time: a second call while the first is waiting would post the request
    // again.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The flag is set before this rebuild because the leg cards receive it as they are made; the
    // other way round they would not show the running refresh.
    build();
    QPointer<TravelFlightDetail> self = this;
    AppStore *store = &m_store;
    const std::optional<QString> base = TravelModel::base(m_store);
    const QString id = m_flight.id;
    runRefresh(self, store, base, id);
}

// A coroutine outlives the call in refresh(), so path and id arrive by value. The page comes as a
// QPointer because a change of selection may destroy it during either wait.
QCoro::Task<> TravelFlightDetail::runRefresh(QPointer<TravelFlightDetail> self, AppStore *store, std::optional<QString> base, QString id)
{
    QPointer<AppStore> guard = store;
    if (base) {
        const QString path = *base + QStringLiteral("/flights/") + API::segment(id) + QStringLiteral("/status");
        const QString method = QStringLiteral("POST");
        const std::optional<QString> failure = co_await store->trySend(path, method);
        // The store is checked after the wait and before its next use, as it may have gone in the
        // meantime.
        if (!guard)
            co_return;
        // A failed request is reported but does not end the refresh: the reload below still runs,
        // and the flag is still cleared.
        if (failure)
            store->setBanner(*failure);
    }
    // The reload runs whether or not the page is still there.
    co_await TravelModel::shared().load(*store);
    // From here on only the page is touched, so there is nothing left to do without it.
    if (!self)
        co_return;
    self->m_refreshing = false;
    // The selection may have moved to another flight during the wait. Its record is taken only
    // when the id matches; otherwise the page keeps the one it has.
    if (const auto reloaded = TravelModel::shared().selectedFlight(); reloaded && reloaded->id == self->m_flight.id)
        self->m_flight = *reloaded;
    // Rebuilt even when no new record was taken, because the cards on screen were made with the
    // refreshing flag set.
    self->build();
}
