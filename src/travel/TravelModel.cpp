#include "travel/TravelModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/KeptAhead.h"
#include "core/OffScreen.h"
#include "core/Settings.h"
#include "travel/TravelTime.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <utility>

namespace {

const char *const showPastKey = "travelShowPast";

// An absent flag counts as false: a missing permission withholds editing, and a flight without a
// past flag stays listed.
bool isTrue(const std::optional<bool> &flag)
{
    return flag.value_or(false);
}

template <class T>
QList<T> listOf(const std::optional<QList<T>> &list)
{
    return list.value_or(QList<T>());
}

// The fetch, the decoding ahead, the reading back and the check in letGo() share this key; if one
// of them used another, the kept copy would not be found.
QString overviewKey(const QString &tour)
{
    return QStringLiteral("travel-") + tour;
}

// The kept bookings of a stored session's tour, decoded ahead; lives for the whole run.
KeptAhead<TravelOverview> &overviewAhead()
{
    static auto *copy = new KeptAhead<TravelOverview>;
    return *copy;
}

// The mode a ground trip counts under.
QString modeOf(const TravelTransfer &trip)
{
    return trip.modeOrTransfer();
}

// Gives nothing for all, flights and hotels, so a caller may dereference the result just for the
// three ground kinds.
std::optional<QString> modeOfKind(TravelKind kind)
{
    switch (kind) {
    case TravelKind::trains:
        return QStringLiteral("train");
    case TravelKind::drives:
        return QStringLiteral("drive");
    case TravelKind::transfers:
        return QStringLiteral("transfer");
    default:
        return std::nullopt;
    }
}

} // namespace

TravelModel &TravelModel::shared()
{
    static TravelModel *model = OffScreen::lettingGo(SignOut::resetting(new TravelModel)); // lives for the whole run
    return *model;
}

void TravelModel::letGo()
{
    // What an editor or a load under way works on stays, and so do bookings with no copy on
    // disk to come back from.
    if (!m_tourID || m_loading || m_editor || !OffScreen::letGoOf(m_data, m_held, overviewKey(*m_tourID)))
        return;
    m_lists.reset();
    ++m_listVersion;
}

TravelModel::TravelModel()
{
    m_showPast = Settings::value(QLatin1String(showPastKey), false).toBool();
}

// The version rises before the signal goes out, so a view that compares listVersion() while
// handling changed() already sees the new number.
void TravelModel::publish(bool listChanged)
{
    if (listChanged)
        ++m_listVersion;
    emit changed();
}

void TravelModel::setKind(TravelKind value)
{
    // Compared before the assignment. Setting the current kind again keeps the selection and the
    // list version but still emits changed().
    const bool different = value != m_kind;
    m_kind = value;
    if (different)
        m_selection.reset();
    publish(different);
}

void TravelModel::setSelection(const std::optional<QString> &value)
{
    m_selection = value;
    publish(false);
}

void TravelModel::setEditor(const std::optional<TravelEditor> &value)
{
    m_editor = value;
    publish(false);
}

void TravelModel::setOnlyMine(bool value)
{
    m_onlyMine = value;
    publish(true);
}

void TravelModel::setShowPast(bool value)
{
    m_showPast = value;
    Settings::setValue(QLatin1String(showPastKey), value);
    publish(true);
}

QCoro::Task<> TravelModel::load(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_data.reset();
        m_options.reset();
        m_selection.reset();
        m_nights.reset();
        m_tourID.reset();
        publish(true);
        co_return;
    }
    const bool otherTour = m_tourID != tour;
    if (otherTour) {
        m_data.reset();
        m_options.reset();
        m_optionsTour.reset();
        m_selection.reset();
        m_nights.reset();
        m_tourID = tour;
        m_held = {};
    }
    // Named, not temporaries: this compiler destroys temporaries of a co_await expression twice.
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/travel");
    const std::optional<QString> key = overviewKey(*tour);
    // While the service is out of reach the read below ends with the kept copy anyway: it shows
    // at once, so that the lists open with their bookings instead of the loading figure. It is
    // mostly decoded ahead on a worker thread by now; else read here.
    bool listChanged = otherTour;
    // Let go of while no screen showed them: read back whatever the service's state.
    if (OffScreen::takeBack(store, m_data, m_held, *key, [&] { return overviewAhead().takeOrRead(store, *tour, *key); }))
        listChanged = true;
    overviewAhead().drop(); // taken, or the service answers and its answer is read instead
    if (!m_nights && m_kind == TravelKind::hotels) {
        m_nights = store.keptCopy<TravelHotelNights>(QStringLiteral("hotel-nights-") + *tour);
        listChanged = listChanged || m_nights.has_value();
    }
    m_loading = true;
    publish(listChanged);
    QPointer<AppStore> guard = &store;
    const AnswerGate::Ticket ticket = m_dataGate.ask(store);
    std::optional<TravelOverview> answer = co_await store.fetch<TravelOverview>(path, key);
    if (!guard)
        co_return;
    // An older read answered after a newer one would put older bookings back: the newer one
    // applies its own answer and ends the loading.
    if (!m_dataGate.isLatest(ticket)) {
        if (!m_dataGate.isCurrent(ticket))
            m_loading = false; // another tour or session: its own read ends the loading
        publish(false);
        co_return;
    }
    m_loading = false;
    // The lists are built again only when the answer differs from what they show: the
    // five-minute refresh mostly brings the same bookings.
    const bool different = answer && answer != m_data;
    if (answer)
        m_held.kept = true; // what shows is the read's, changed or not
    if (different)
        m_data = std::move(answer);
    publish(different);
    if (m_kind == TravelKind::hotels)
        co_await loadNights(store);
    if (!guard)
        co_return;
    if (canTravel() || canLodging())
        co_await loadOptions(store, false);
}

QCoro::Task<> TravelModel::loadOptions(AppStore &store, bool force)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour || !(canTravel() || canLodging()))
        co_return;
    // Options already held for this tour are reused unless the caller forces a new read.
    // m_optionsTour is compared as well, so that another tour's options do not pass for this
    // one's.
    if (!force && m_optionsTour == tour && m_options)
        co_return;
    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/travel/options");
    const std::optional<QString> key = QStringLiteral("travel-options-") + *tour;
    std::optional<TravelOptions> answer = co_await store.fetch<TravelOptions>(path, key);
    // The answer is dropped when the session or the selected tour changed during the await. The
    // guard is tested before it is dereferenced. On a failed read the old options and their tour
    // stay as they were.
    if (!answer || !guard || guard->session() != session || guard->selectedTourID() != tour)
        co_return;
    m_options = std::move(answer);
    m_optionsTour = tour;
    // The lists are not made from the options, so their version stays.
    publish(false);
}

QCoro::Task<> TravelModel::loadNights(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_nights.reset();
        publish(true);
        co_return;
    }
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/hotel-nights");
    const std::optional<QString> key = QStringLiteral("hotel-nights-") + *tour;
    bool listChanged = false;
    // A copy from disk fills in just while no nights are held; it must not replace nights fetched
    // earlier.
    if (!m_nights) {
        m_nights = store.keptCopy<TravelHotelNights>(*key);
        listChanged = m_nights.has_value();
    }
    m_nightsLoading = true;
    publish(listChanged);
    QPointer<AppStore> guard = &store;
    const AnswerGate::Ticket ticket = m_nightsGate.ask(store);
    std::optional<TravelHotelNights> answer = co_await store.fetch<TravelHotelNights>(path, key);
    if (!guard)
        co_return;
    if (!m_nightsGate.isLatest(ticket)) {
        // When a newer read of the same tour and session has overtaken this one, that read ends
        // the loading. After a change of tour or session the flag is cleared here, since the new
        // tour may be shown under a kind that reads no nights.
        if (!m_nightsGate.isCurrent(ticket))
            m_nightsLoading = false;
        publish(false);
        co_return;
    }
    m_nightsLoading = false;
    // A failed read ends the loading but keeps the nights already shown.
    if (!answer) {
        publish(false);
        co_return;
    }
    // As with the bookings, equal nights do not raise the list version and so cause no rebuilding
    // of rows.
    const bool different = answer != m_nights;
    if (different)
        m_nights = std::move(answer);
    publish(different);
}

QCoro::Task<> TravelModel::saved(AppStore &store, std::optional<QString> select)
{
    QPointer<AppStore> guard = &store;
    co_await load(store);
    if (!guard)
        co_return;
    // The selection waits for the reload, since the selected record is looked up in the loaded
    // bookings and a new one is not among them before.
    if (select) {
        // In the hotels kind a selected night survives the saving of a stay: with "n:" selected
        // and "h:7" saved, the night stays open. With nothing or a stay selected, "h:7" becomes
        // the selection.
        const bool keepNight = m_kind == TravelKind::hotels && select->startsWith(QLatin1String("h:")) && m_selection
            && m_selection->startsWith(QLatin1String("n:"));
        if (!keepNight)
            setSelection(select);
    }
    co_await store.loadDay();
}

// The path is taken by value because the coroutine still needs it after suspending, when a
// caller's string may be gone.
QCoro::Task<> TravelModel::remove(AppStore &store, QString path)
{
    QPointer<AppStore> guard = &store;
    // Named rather than passed as a temporary, for the reason given in load().
    const QString method = QStringLiteral("DELETE");
    const std::optional<QString> failure = co_await store.trySend(path, method);
    if (!guard)
        co_return;
    // After a failure the booking still stands, so the selection and the lists are left alone.
    if (failure) {
        store.setBanner(*failure);
        co_return;
    }
    // Dropped before the reload, so that the detail no longer points at the deleted booking while
    // the read is under way.
    setSelection(std::nullopt);
    co_await load(store);
    if (!guard)
        co_return;
    co_await store.loadDay();
}

void TravelModel::add(TravelKind kind, const std::optional<QString> &date)
{
    switch (kind) {
    case TravelKind::all:
    case TravelKind::flights:
        // The mixed list has no editor of its own, so adding from it opens the flight editor.
        setEditor(TravelEditor::forFlight(std::nullopt));
        return;
    case TravelKind::trains:
    case TravelKind::drives:
    case TravelKind::transfers:
        // The dereference holds because modeOfKind() has a mode for each of these three kinds.
        setEditor(TravelEditor::forTransfer(std::nullopt, *modeOfKind(kind)));
        return;
    case TravelKind::hotels:
        // Set before the editor, since setEditor() emits changed() at once and whoever opens the
        // sheet on that signal needs the day in place.
        m_newHotelDate = date;
        setEditor(TravelEditor::forHotel(std::nullopt));
        return;
    }
}

std::optional<QString> TravelModel::base(const AppStore &store)
{
    if (!store.selectedTourID())
        return std::nullopt;
    return QStringLiteral("/api/v1/tours/") + API::segment(*store.selectedTourID());
}

QString TravelModel::defaultDay(const AppStore &store)
{
    return defaultDay(store, DayFormat::todayISO());
}

// Takes today as a parameter so that the result does not depend on the clock. For a tour from the
// 1st to the 20th with the 25th selected, a today of the 10th gives the 10th, and a today of the
// 28th gives the 1st.
QString TravelModel::defaultDay(const AppStore &store, const QString &today)
{
    const std::optional<Tour> tour = store.selectedTour();
    if (!tour)
        return today;
    const QString &start = tour->startDate, &end = tour->endDate;
    // The days are compared as text, which follows the calendar as long as they are written year
    // first; both ends of the tour count as inside.
    if (const auto &date = store.selectedDate(); date && start <= *date && *date <= end)
        return *date;
    if (start <= today && today <= end)
        return today;
    return start;
}

bool TravelModel::canTravel() const
{
    return m_data && isTrue(m_data->canTravel);
}

bool TravelModel::canLodging() const
{
    return m_data && isTrue(m_data->canLodging);
}

bool TravelModel::isAdmin() const
{
    return m_data && isTrue(m_data->admin);
}

// Stays have a permission of their own; the mixed list follows the travel one, matching the flight
// editor that add() opens for it.
bool TravelModel::canAddKind() const
{
    return m_kind == TravelKind::hotels ? canLodging() : canTravel();
}

bool TravelModel::isPast(const TravelTransfer &trip, const QDateTime &now, const QString &today)
{
    const std::optional<QString> &stamp = trip.arr ? trip.arr : trip.dep;
    if (stamp && !stamp->isEmpty()) {
        // 21600 seconds are six hours: a trip arriving at 14:00 becomes past once it is later than
        // 20:00. The parsed moment decides alone; the day is not looked at then.
        if (const auto moment = TravelTime::parse(*stamp))
            return *moment < now.addSecs(-21600);
    }
    // A trip without a day compares as an empty string, which sorts before today, so it counts as
    // past.
    return trip.day.value_or(QString()) < today;
}

// Rebuilds the cached lists when they are stale and returns a reference into the cache, which
// holds until the next rebuild.
const TravelModel::Lists &TravelModel::lists() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString today = DayFormat::todayISO();
    // The day is compared besides the age, so that a list made just before midnight is not used
    // for the next day.
    if (m_lists && m_lists->version == m_listVersion && m_lists->today == today && m_lists->at.secsTo(now) < 60)
        return *m_lists;
    Lists l;
    l.version = m_listVersion;
    l.at = now;
    l.today = today;

    const QList<TravelFlight> allFlights = listOf(m_data ? m_data->flights : std::nullopt);
    for (const TravelFlight &f : allFlights) {
        // Flights rely on the past flag sent with them, whereas ground trips below are judged
        // against the clock.
        if (isTrue(f.past) && !m_showPast)
            continue;
        if (m_onlyMine && !isTrue(f.mine))
            continue;
        l.flights.append(f);
    }
    // Departures are compared as text. A flight without one sorts first, and the stable sort
    // leaves equal departures in the order they were received.
    std::stable_sort(l.flights.begin(), l.flights.end(), [](const TravelFlight &a, const TravelFlight &b) {
        return a.dep.value_or(QString()) < b.dep.value_or(QString());
    });

    const QList<TravelTransfer> allTrips = listOf(m_data ? m_data->transfers : std::nullopt);
    for (const TravelTransfer &x : allTrips) {
        if (!m_showPast && isPast(x, now, today))
            continue;
        if (m_onlyMine && !isTrue(x.mine))
            continue;
        l.transfers.append(x);
    }
    std::stable_sort(l.transfers.begin(), l.transfers.end(), [](const TravelTransfer &a, const TravelTransfer &b) {
        return a.dep.value_or(QString()) < b.dep.value_or(QString());
    });

    const QList<TravelHotel> allHotels = listOf(m_data ? m_data->lodgings : std::nullopt);
    for (const TravelHotel &h : allHotels) {
        // A stay remains listed through its check-out day and is past from the day after. One
        // without a check-out compares as empty and counts as past.
        if (!m_showPast && h.checkOut.value_or(QString()) < today)
            continue;
        // Stays carry no "mine" flag here; having a room in one is what makes it the user's own.
        if (m_onlyMine && !h.myRoom)
            continue;
        l.hotels.append(h);
    }
    std::stable_sort(l.hotels.begin(), l.hotels.end(), [](const TravelHotel &a, const TravelHotel &b) {
        // Stays with the same check-in are ordered by name, and a missing check-in or name sorts
        // first.
        const QString ai = a.checkIn.value_or(QString()), bi = b.checkIn.value_or(QString());
        if (ai != bi)
            return ai < bi;
        return a.name.value_or(QString()) < b.name.value_or(QString());
    });

    // The lists of the kind are taken from the filtered and sorted ones, so they need neither step
    // again.
    if (m_kind == TravelKind::all || m_kind == TravelKind::flights)
        l.kindFlights = l.flights;
    if (m_kind == TravelKind::all) {
        l.kindTransfers = l.transfers;
        l.kindHotels = l.hotels;
    } else if (const std::optional<QString> mode = modeOfKind(m_kind)) {
        for (const TravelTransfer &x : l.transfers) {
            if (modeOf(x) == *mode)
                l.kindTransfers.append(x);
        }
    }

    // The total of the kind counts the records unfiltered; the hotels kind hides nothing.
    qsizetype total = 0;
    if (m_data) {
        switch (m_kind) {
        case TravelKind::all:
            total = allFlights.size() + allTrips.size() + allHotels.size();
            break;
        case TravelKind::flights:
            total = allFlights.size();
            break;
        case TravelKind::hotels:
            total = 0;
            break;
        default: {
            const QString mode = *modeOfKind(m_kind);
            // Counted over the unfiltered trips of this mode alone, so that hidden drives do not
            // show up in the number for trains.
            total = std::count_if(allTrips.begin(), allTrips.end(), [&](const TravelTransfer &x) { return modeOf(x) == mode; });
            break;
        }
        }
    }
    const qsizetype shown = l.kindFlights.size() + l.kindTransfers.size() + l.kindHotels.size();
    // Both filters add to the number: with 12 flights, 2 hidden as past and 1 more as not the
    // user's own, 9 are shown and 3 are hidden.
    l.hiddenCount = m_kind == TravelKind::hotels ? 0 : int(std::max<qsizetype>(0, total - shown));
    m_lists = std::move(l);
    return *m_lists;
}

// This accessor and the list accessors after it return copies, because a reference from lists()
// would not outlast the next rebuild. Qt shares the list data, so a copy costs little.
QList<TravelFlight> TravelModel::flights() const
{
    return lists().flights;
}

QList<TravelTransfer> TravelModel::transfers() const
{
    return lists().transfers;
}

QList<TravelHotel> TravelModel::hotels() const
{
    return lists().hotels;
}

QList<TravelFlight> TravelModel::kindFlights() const
{
    return lists().kindFlights;
}

QList<TravelTransfer> TravelModel::kindTransfers() const
{
    return lists().kindTransfers;
}

QList<TravelHotel> TravelModel::kindHotels() const
{
    return lists().kindHotels;
}

int TravelModel::hiddenCount() const
{
    return lists().hiddenCount;
}

// Looks in the unfiltered bookings, so a selected flight stays open in the detail when a filter
// hides its row. "f:42" loses its two-character prefix and is searched as "42"; a booking gone
// after a reload gives nothing.
std::optional<TravelFlight> TravelModel::selectedFlight() const
{
    if (!m_selection || !m_selection->startsWith(QLatin1String("f:")) || !m_data)
        return std::nullopt;
    const QString id = m_selection->mid(2);
    for (const TravelFlight &f : listOf(m_data->flights)) {
        if (f.id == id)
            return f;
    }
    return std::nullopt;
}

std::optional<TravelTransfer> TravelModel::selectedTransfer() const
{
    if (!m_selection || !m_selection->startsWith(QLatin1String("t:")) || !m_data)
        return std::nullopt;
    const QString id = m_selection->mid(2);
    for (const TravelTransfer &x : listOf(m_data->transfers)) {
        if (x.id == id)
            return x;
    }
    return std::nullopt;
}

// Searches the overview's stays and not those listed under a night, so it needs m_data even in the
// hotels kind.
std::optional<TravelHotel> TravelModel::selectedHotel() const
{
    if (!m_selection || !m_selection->startsWith(QLatin1String("h:")) || !m_data)
        return std::nullopt;
    const QString id = m_selection->mid(2);
    for (const TravelHotel &h : listOf(m_data->lodgings)) {
        if (h.id == id)
            return h;
    }
    return std::nullopt;
}

// A night has no identifier of its own: the text after "n:" is its date, looked up in the hotel
// nights instead of the overview.
std::optional<TravelNight> TravelModel::selectedNight() const
{
    if (!m_selection || !m_selection->startsWith(QLatin1String("n:")) || !m_nights)
        return std::nullopt;
    const QString date = m_selection->mid(2);
    for (const TravelNight &n : listOf(m_nights->nights)) {
        if (n.date == date)
            return n;
    }
    return std::nullopt;
}

void TravelModel::reset()
{
    overviewAhead().drop(); // another session's copy is not kept around
    m_data.reset();
    m_options.reset();
    m_selection.reset();
    m_loading = false;
    m_editor.reset();
    m_onlyMine = false;
    m_showPast = Settings::value(QLatin1String(showPastKey), false).toBool();
    m_kind = TravelKind::all;
    m_nights.reset();
    m_nightsLoading = false;
    m_newHotelDate.reset();
    m_tourID.reset();
    m_optionsTour.reset();
    m_held = {};
    publish(true);
}

void TravelModel::prepareKeptCopy()
{
    overviewAhead().prepareForSession(overviewKey);
}

void TravelModel::prepareKeptCopy(const QString &tour)
{
    // The file is named through the same key that load() hands to the slot when it takes the copy.
    overviewAhead().prepare(tour, Cache::file(overviewKey(tour)));
}

bool TravelModel::keptCopyPrepared()
{
    return overviewAhead().isPrepared();
}

void TravelModel::setRecordsForTesting(const std::optional<TravelOverview> &data, const std::optional<TravelHotelNights> &nights)
{
    m_data = data;
    m_held = OffScreen::Held{data.has_value(), false}; // as if read
    m_nights = nights;
    publish(true);
}
