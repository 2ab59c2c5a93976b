/*
 * Holds the guest list's shared state: the tour's shows, the selected show's list, the table
 * filters and the door check-in. load() reads the shows and settles the selection in takeDays(),
 * loadDetail() reads the selected day, and reload() reads both after a change. The actions use the
 * store kept by remember(), which load() and loadDetail() call first. While a read waits, a newer
 * read, another tour or another selection can overtake it, so tickets and load numbers decide
 * whether its answer still counts. Setters finish in announce(), which tells the listeners.
 */
#include "guests/GuestsModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "guests/GuestsText.h"

#include <algorithm>

namespace {

// Whether a request's texts hold the query (lower-cased already; empty matches all).
bool matches(const GuestsRow &row, const QString &query)
{
    if (query.isEmpty())
        return true;
    // A missing text matches nothing, and the query has to lie within one text: "ann lee" doesn't
    // find first name Ann with last name Lee.
    const QList<std::optional<QString>> texts{row.lastName, row.firstName, row.affiliation,
                                              row.requestedName, row.passName, row.notes};
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::optional<QString> &text) { return text && text->toLower().contains(query); });
}

// Prepares typed text for matches(), which lower-cases only the row's side: " Ann " becomes "ann",
// and blanks alone become the empty query that keeps every row.
QString queryOf(const QString &search)
{
    return GuestsText::trimBlanks(search).toLower();
}

} // namespace

GuestsModel &GuestsModel::shared()
{
    static GuestsModel *model = OffScreen::lettingGo(SignOut::resetting(new GuestsModel)); // lives for the whole run
    return *model;
}

// Emits the narrow signal and then changed(), so a listener can follow one part or the whole
// model. The value must be stored before the call, because listeners may read it at once.
void GuestsModel::announce(void (GuestsModel::*signal)())
{
    emit(this->*signal)();
    emit changed();
}

// --- Setters ----------------------------------------------------------------------------

void GuestsModel::setDays(const std::optional<GuestsDaysResponse> &value)
{
    if (m_days == value)
        return;
    m_days = value;
    announce(&GuestsModel::daysChanged);
}

void GuestsModel::setDetail(const std::optional<GuestsDayData> &value)
{
    // Stored and announced even when equal; loadDetail() compares first where a redraw would be
    // wasted.
    m_detail = value;
    announce(&GuestsModel::detailChanged);
}

void GuestsModel::setSelection(const std::optional<GuestsSelection> &value)
{
    if (m_selection == value)
        return;
    m_selection = value;
    announce(&GuestsModel::selectionChanged);
}

void GuestsModel::setSheet(const std::optional<GuestsSheet> &value)
{
    if (m_sheet == value)
        return;
    m_sheet = value;
    announce(&GuestsModel::sheetChanged);
}

void GuestsModel::setLoaded(bool value)
{
    if (m_loaded == value)
        return;
    m_loaded = value;
    announce(&GuestsModel::loadedChanged);
}

void GuestsModel::setFilter(GuestsFilter value)
{
    if (m_filter == value)
        return;
    m_filter = value;
    announce(&GuestsModel::tableChanged);
}

void GuestsModel::setSearch(const QString &value)
{
    if (m_search == value)
        return;
    m_search = value;
    announce(&GuestsModel::tableChanged);
}

void GuestsModel::setCheckInMode(bool value)
{
    if (m_checkInMode == value)
        return;
    m_checkInMode = value;
    announce(&GuestsModel::checkInChanged);
}

void GuestsModel::setCheckSearch(const QString &value)
{
    if (m_checkSearch == value)
        return;
    m_checkSearch = value;
    // Another query gives other rows, so the old index would point at a different guest. It is set
    // directly to let one signal cover both changes.
    m_highlight = 0;
    announce(&GuestsModel::checkInChanged);
}

void GuestsModel::setHighlight(int value)
{
    if (m_highlight == value)
        return;
    m_highlight = value;
    announce(&GuestsModel::checkInChanged);
}

void GuestsModel::setToast(const std::optional<QString> &value)
{
    // An equal text is announced too: approving two guests in a row has to show "Approved" twice.
    m_toast = value;
    announce(&GuestsModel::toastChanged);
}

void GuestsModel::setFutureAsk(const std::optional<GuestsRow> &value)
{
    if (m_futureAsk == value)
        return;
    m_futureAsk = value;
    announce(&GuestsModel::futureAskChanged);
}

void GuestsModel::setBusyRow(const std::optional<QString> &value)
{
    if (m_busyRow == value)
        return;
    m_busyRow = value;
    announce(&GuestsModel::busyRowChanged);
}

void GuestsModel::open(const GuestsSelection &selection)
{
    // Kept besides the selection itself because load() may find another tour and would otherwise
    // clear what was just opened.
    m_pendingSelection = selection;
    setSelection(selection);
}

void GuestsModel::letGo()
{
    // Nothing is dropped while a sheet, a question, an action or a read of the shows still depends
    // on it.
    if (!m_tourID || m_sheet || m_futureAsk || m_busyRow || m_loading)
        return;
    const QString key = QStringLiteral("guests-") + *m_tourID;
    // Only when the shows really went does the model count as not loaded; the detail is held under
    // its own key, the tour's key plus its date.
    if (OffScreen::letGoOf(m_days, m_daysHeld, key))
        m_loaded = false;
    if (m_detail)
        OffScreen::letGoOf(m_detail, m_detailHeld, key + QLatin1Char('-') + m_detail->date);
}

void GuestsModel::reset()
{
    // The fields are cleared directly and the signals follow at the end, so no listener sees a
    // half-cleared model, such as a selection without its shows.
    m_daysHeld = {};
    m_detailHeld = {};
    m_pendingSelection.reset();
    m_confirmedFuture.clear();
    m_tourID.reset();
    m_loading = false;
    m_filter = GuestsFilter::all;
    m_search.clear();
    m_checkInMode = false;
    m_checkSearch.clear();
    m_highlight = 0;
    m_busyRow.reset();
    m_futureAsk.reset();
    m_sheet.reset();
    m_toast.reset();
    m_selection.reset();
    m_detail.reset();
    m_days.reset();
    m_loaded = false;
    m_detailFailed = false;
    for (auto signal : {&GuestsModel::daysChanged, &GuestsModel::detailChanged, &GuestsModel::selectionChanged,
                        &GuestsModel::sheetChanged, &GuestsModel::loadedChanged, &GuestsModel::tableChanged,
                        &GuestsModel::checkInChanged, &GuestsModel::toastChanged, &GuestsModel::futureAskChanged,
                        &GuestsModel::busyRowChanged})
        emit(this->*signal)();
    emit changed();
}

void GuestsModel::remember(AppStore &store)
{
    if (m_store == &store)
        return;
    m_store = &store;
}

AppStore *GuestsModel::store() const
{
    return m_store.data();
}

std::optional<QString> GuestsModel::base(const AppStore &store)
{
    // Empty without a selected tour. Callers dereference the result right away, so they check
    // selectedTourID() first.
    if (!store.selectedTourID())
        return std::nullopt;
    return QStringLiteral("/api/v1/tours/") + API::segment(*store.selectedTourID());
}

// --- Loading -----------------------------------------------------------------------------

QCoro::Task<> GuestsModel::load(AppStore &store)
{
    remember(store);
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_tourID.reset();
        setDays(std::nullopt);
        setDetail(std::nullopt);
        setSelection(std::nullopt);
        setLoaded(false);
        co_return;
    }
    if (!m_tourID || *m_tourID != *tour) {
        m_tourID = tour;
        // The marks belong to the old tour's data and go before the setters announce anything. The
        // filter is left as it is, while both searches and the check-in mode start afresh.
        m_daysHeld = {};
        m_detailHeld = {};
        setDays(std::nullopt);
        setDetail(std::nullopt);
        setSelection(m_pendingSelection);
        setLoaded(false);
        setCheckInMode(false);
        setSearch(QString());
        setCheckSearch(QString());
        setToast(std::nullopt);
        m_confirmedFuture.clear();
    }
    // Spent now, also when the tour is the same and open() has set the selection already; left
    // over, it would come up at a later change of tour.
    m_pendingSelection.reset();
    const QString t = *tour;
    const QString key = QStringLiteral("guests-") + t;
    // Let go of while no screen showed them: read back whatever the service's state. While the
    // service is out of reach the read below ends with the kept copy anyway: it shows at once,
    // so that the list opens with its shows instead of the loading figure.
    if (std::optional<GuestsDaysResponse> kept = OffScreen::takeBackUnless<GuestsDaysResponse>(
            m_days.has_value(), store, m_daysHeld, key, [&] { return store.keptCopy<GuestsDaysResponse>(key); }))
        takeDays(kept);
    // Set after the kept copy, since takeDays() clears it: shows on screen don't mean the read is
    // over. loadedChanged stands for this flag as well as for m_loaded.
    m_loading = true;
    announce(&GuestsModel::loadedChanged);

    // Ticket and number are taken before the wait. The number tells overlapping reads apart, and
    // reload() counts with the same one.
    const AnswerGate::Ticket ticket = m_answers.ask(store);
    const quint64 load = ++m_daysLoads;
    const std::optional<GuestsDaysResponse> answer = co_await store.fetch<GuestsDaysResponse>(*base(store) + QStringLiteral("/guests"), key);
    // Two reads overlap (a refresh while the screen's own read is out): an older answer that
    // comes last must not put older shows back. The newer read ends the loading.
    if (load != m_daysLoads)
        co_return;
    // Only the newest read gets here. Its answer no longer fits, but no other read is left to end
    // the loading, so it does that itself.
    if (!m_answers.isCurrent(ticket) || m_tourID != t) {
        m_loading = false;
        announce(&GuestsModel::loadedChanged);
        co_return;
    }
    takeDays(answer);
}

void GuestsModel::takeDays(const std::optional<GuestsDaysResponse> &answer)
{
    // Also true after a failed read: the first loading is over, and shows already on screen stay.
    m_loaded = true;
    if (!answer) {
        m_loading = false;
        announce(&GuestsModel::loadedChanged);
        return;
    }
    setDays(answer);
    m_daysHeld.kept = true; // a read's, as kept on disk
    auto hasShow = [&](const QString &date) {
        return std::any_of(answer->days.begin(), answer->days.end(), [&](const GuestsShowDay &d) { return d.date == date; });
    };
    const std::optional<QString> first =
        answer->days.isEmpty() ? std::nullopt : std::optional<QString>(answer->days.first().date);
    // The selection survives a read as long as it still exists. With shows on 6 and 7 June, a
    // selected 8 June gives way to 6 June. With nothing selected, the service's default date wins
    // if it is among the shows, else the first show; with no shows the selection ends up empty.
    std::optional<GuestsSelection> next = m_selection;
    if (next && next->kind == GuestsSelection::Kind::limits) {
        // The limits pane is for managers. Anyone else is left without a selection here, not moved
        // to a show.
        if (!answer->manager)
            next.reset();
    } else if (!next) {
        if (answer->defaultDate && hasShow(*answer->defaultDate))
            next = GuestsSelection::day(*answer->defaultDate);
        else if (first)
            next = GuestsSelection::day(*first);
    } else if (!hasShow(next->date)) {
        next = first ? std::optional(GuestsSelection::day(*first)) : std::nullopt;
    }
    // Comes after setDays(), so that a listener to the selection finds the selected show in the
    // list.
    setSelection(next);
    m_loading = false;
    announce(&GuestsModel::loadedChanged);
}

// Reads the list of the selected day. Until the answer comes it shows a kept copy where there is
// one, or leaves the list of the same day in place.
QCoro::Task<> GuestsModel::loadDetail(AppStore &store)
{
    remember(store);
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour || !m_selection || !m_selection->isDay()) {
        setDetail(std::nullopt);
        co_return;
    }
    // Copied, because the selection can change during the wait.
    const QString date = m_selection->date;
    m_detailFailed = false; // a failure shows only with no list on screen: the reset below announces it
    const QString t = *tour;
    const QString key = QStringLiteral("guests-") + t + QLatin1Char('-') + date;
    // Let go of while no screen showed it: read back whatever the service's state, and shown
    // as the user left it. Otherwise the list of another show gives way, and the kept copy
    // shows at once while the service is out of reach.
    if (!m_detail || m_detail->date != date) {
        // True only when the list was let go of, not when another show's list is being replaced.
        // It is worked out before takeBack() gets the same mark to work with.
        const bool back = !m_detail && m_detailHeld.letGo;
        std::optional<GuestsDayData> kept;
        OffScreen::takeBack(store, kept, m_detailHeld, key, [&] { return store.keptCopy<GuestsDayData>(key); });
        const bool shows = kept && kept->date == date;
        // A list that comes back keeps the user's highlight. In the other cases the old rows go
        // first and the highlight returns to the top, even if a kept copy follows at once.
        if (!back || !shows) {
            setDetail(std::nullopt);
            setHighlight(0);
        }
        if (shows)
            setDetail(kept);
    } else {
        OffScreen::dateShown(store, m_detailHeld, key);
    }
    const AnswerGate::Ticket ticket = m_answers.ask(store, date);
    const quint64 load = ++m_detailLoads;
    const std::optional<GuestsDayData> answer =
        co_await store.fetch<GuestsDayData>(*base(store) + QStringLiteral("/guests/") + API::segment(date), key);
    // A later read (after a check-in, say) answers for the newer state: an older answer that
    // arrives after it must not undo what the list already shows.
    const QString shown = m_selection && m_selection->isDay() ? m_selection->date : QString();
    // The ticket was asked for one date and is checked against the one selected now: if the user
    // moved from 6 to 7 June meanwhile, the answer for 6 June is dropped. The number sorts out two
    // reads of the same date.
    if (!m_answers.isCurrent(ticket, shown) || load != m_detailLoads)
        co_return;
    if (answer) {
        if (answer != m_detail) // the kept copy again, or the same list: nothing to draw
            setDetail(answer);
        m_detailHeld.kept = true;
    } else if (!m_detail) {
        // With a list on screen a failed read changes nothing; the failure is told only when there
        // is nothing else to show.
        m_detailFailed = true;
        announce(&GuestsModel::detailChanged);
    }
}

// Refreshes the open list first and then the shows, whose rows carry counts that a change to a
// request can alter.
QCoro::Task<> GuestsModel::reload(AppStore &store)
{
    // The store can go away during either wait, so it is checked after each before it is used
    // again.
    QPointer<AppStore> alive = &store;
    co_await loadDetail(store);
    if (!alive || !store.selectedTourID())
        co_return;
    const QString t = *store.selectedTourID();
    const AnswerGate::Ticket ticket = m_answers.ask(store);
    // It takes its turn among the reads of the shows: an older one answered after it changes
    // nothing, and it changes nothing when a newer one was asked meanwhile.
    const quint64 load = ++m_daysLoads;
    const std::optional<GuestsDaysResponse> answer =
        co_await store.fetch<GuestsDaysResponse>(*base(store) + QStringLiteral("/guests"), QStringLiteral("guests-") + t);
    if (!alive || load != m_daysLoads)
        co_return;
    const bool current = m_answers.isCurrent(ticket) && m_tourID == t;
    if (m_loading) {
        // It overtook the screen's own read, which leaves the loading to it.
        if (current) {
            takeDays(answer);
        } else {
            m_loading = false;
            announce(&GuestsModel::loadedChanged);
        }
    } else if (answer && current) {
        // Unlike takeDays(), this leaves the selection alone: a refresh after an action doesn't
        // move the user. A failed read keeps the old shows.
        setDays(answer);
        m_daysHeld.kept = true;
    }
}

// --- The table ---------------------------------------------------------------------------

QList<GuestsRow> GuestsModel::visibleRows() const
{
    QList<GuestsRow> out;
    if (!m_detail)
        return out;
    // Prepared once for the whole loop. A row has to pass both filter and search, and the rows
    // keep the order of the detail.
    const QString query = queryOf(m_search);
    for (const GuestsRow &row : m_detail->rows) {
        if (m_filter.admits(row) && matches(row, query))
            out.append(row);
    }
    return out;
}

int GuestsModel::count(GuestsFilter filter) const
{
    // Counts over the whole list, whatever the search holds, so typing doesn't change the numbers.
    if (!m_detail)
        return 0;
    return int(std::count_if(m_detail->rows.begin(), m_detail->rows.end(),
                             [&](const GuestsRow &row) { return filter.admits(row); }));
}

// --- Actions -----------------------------------------------------------------------------

QCoro::Task<> GuestsModel::act(GuestsRow row, QString action)
{
    // The row and the action are taken by value because the coroutine outlives the call: after the
    // first wait a reference to the caller's row could dangle.
    QPointer<AppStore> store = m_store;
    if (!store || !store->selectedTourID())
        co_return;
    // Marks the row until the reload is done, and also keeps letGo() from dropping the list
    // meanwhile.
    setBusyRow(row.id);
    // For tour 7, row 12 and "approve" this gives /api/v1/tours/7/guests/requests/12/approve.
    const QString path = *base(*store) + QStringLiteral("/guests/requests/") + API::segment(row.id) + QLatin1Char('/')
        + API::segment(action);
    const std::optional<QString> error = co_await store->trySend(path, QStringLiteral("POST"));
    if (store && error) {
        // A refusal is no success; a 401 has signed out: nothing left to tell or reload.
        if (store->user()) {
            store->setBanner(error);
            co_await reload(*store);
        }
    } else if (store) {
        if (action == QLatin1String("approve"))
            setToast(L10n::t("Approved"));
        else if (action == QLatin1String("decline"))
            setToast(L10n::t("Declined"));
        else
            setToast(L10n::t("Saved"));
        // Awaited, so the row stays busy until its new status has been read.
        co_await reload(*store);
    }
    setBusyRow(std::nullopt);
}

QCoro::Task<> GuestsModel::remove(GuestsRow row)
{
    QPointer<AppStore> store = m_store;
    if (!store || !store->selectedTourID())
        co_return;
    const QString path = *base(*store) + QStringLiteral("/guests/requests/") + API::segment(row.id);
    const std::optional<QString> error = co_await store->trySend(path, QStringLiteral("DELETE"));
    if (!store)
        co_return;
    if (error && store->user())
        store->setBanner(error);
    else if (!error)
        setToast(L10n::t("Deleted"));
    // Also after a refusal, so that the list shows what the service holds now.
    co_await reload(*store);
}

// --- Door check-in -----------------------------------------------------------------------

QList<GuestsRow> GuestsModel::checkRows() const
{
    // Guests already checked in stay in the list, so that a check-in can be undone. The highlight
    // is an index into exactly these rows.
    QList<GuestsRow> out;
    if (!m_detail)
        return out;
    const QString query = queryOf(m_checkSearch);
    for (const GuestsRow &row : m_detail->rows) {
        if (row.status == QLatin1String("approved") && matches(row, query))
            out.append(row);
    }
    return out;
}

void GuestsModel::moveHighlight(int step)
{
    const int n = int(checkRows().size());
    // Stops at the ends without wrapping: with three rows, a step down from 2 stays at 2. The
    // empty list is handled apart, as std::clamp needs an upper bound that isn't below the lower
    // one.
    setHighlight(n == 0 ? 0 : std::clamp(m_highlight + step, 0, n - 1));
}

// Sends the opposite of the row's check-in state, then patches the shown list from the answer, so
// that the door sees the result before the full read arrives.
QCoro::Task<> GuestsModel::toggleCheckIn(GuestsRow row, bool confirmed)
{
    QPointer<AppStore> store = m_store;
    if (!store || !store->selectedTourID() || !m_detail)
        co_return;
    if (row.status != QLatin1String("approved"))
        co_return;
    const QString date = m_detail->date;
    // Only a check-in for a future show asks first; undoing one doesn't. The question ends this
    // call, and a second call with confirmed set goes on and remembers the date, so later guests
    // of that show aren't asked about.
    if (!row.checkedIn && m_detail->isFuture) {
        if (confirmed)
            m_confirmedFuture.insert(date);
        else if (!m_confirmedFuture.contains(date)) {
            setFutureAsk(row);
            co_return;
        }
    } else if (confirmed) {
        m_confirmedFuture.insert(date);
    }
    setBusyRow(row.id);
    const QString path =
        *base(*store) + QStringLiteral("/guests/requests/") + API::segment(row.id) + QStringLiteral("/checkin");
    QJsonObject body;
    // Taken from the row as it was passed in, which is what the user saw, even if a read has
    // replaced the list since.
    body.insert(QStringLiteral("on"), !row.checkedIn);
    const quint64 session = store->session();
    const AppStore::Written<QByteArray> sent = co_await store->write<QByteArray>(path, QStringLiteral("POST"), body);
    const QByteArray answer = sent.value.value_or(QByteArray());
    const std::optional<QString> &failure = sent.error;
    // A changed session means a sign-out happened during the wait, perhaps followed by another
    // sign-in; the answer must not touch the new session's list.
    if (!store || store->session() != session) {
        setBusyRow(std::nullopt);
        co_return;
    }
    if (failure) {
        // A 401 has signed out already; there is nothing left to tell.
        if (store->user())
            store->setBanner(failure);
    } else {
        std::optional<GuestsCheckInResult> result;
        try {
            result = Json::decode<GuestsCheckInResult>(answer);
        } catch (const Json::DecodeError &) {
            // Ignored: the reload below shows the service's state.
        }
        if (result && m_detail) {
            // Changed as a copy and handed to setDetail(), so that row and summary are announced
            // together.
            GuestsDayData detail = *m_detail;
            for (GuestsRow &r : detail.rows) {
                if (r.id != result->id)
                    continue;
                // A read during the wait may have brought the new state already, and its tickets
                // must not count twice: with 10 checked in and a quantity of 3, the first change
                // gives 13 and a repeated answer leaves 13.
                const bool changedState = r.checkedIn != result->checkedIn;
                r.checkedIn = result->checkedIn;
                r.checkedInLocal = result->checkedInLocal;
                if (changedState)
                    detail.summary.checkedIn += result->checkedIn ? r.quantity : -r.quantity;
                const QString name = r.displayName();
                setDetail(detail);
                m_detailHeld.kept = false; // the check-in's answer: the copy on disk is the read's before it
                setToast(result->checkedIn ? L10n::t("Checked in") + QStringLiteral(": ") + name
                                           : L10n::t("Check-in undone"));
                break;
            }
        }
    }
    loadDetail(*store); // not awaited: the whole list is read again on its own
    setBusyRow(std::nullopt);
}

// Answers true for a key the check-in used, which the key monitor then swallows. Keys are left
// alone outside check-in mode, under a sheet or question, and in other windows.
bool GuestsModel::handleKey(const GuestsKeyEvent &event)
{
    if (!m_checkInMode || m_sheet || m_futureAsk)
        return false;
    if (!event.inCheckInWindow || event.windowIsSheet || event.windowHasSheet)
        return false;
    // Shift isn't in the list and doesn't stop a key from being used here.
    if (event.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // On a focused button (Done, a row's own button) Return presses it, as a click does.
        if (event.onButton)
            return false;
        const QList<GuestsRow> rows = checkRows();
        if (!rows.isEmpty()) {
            // The list can have shrunk under the highlight since it was set: with highlight 4 and
            // three rows left, row 2 is taken.
            const GuestsRow row = rows.at(std::clamp(m_highlight, 0, int(rows.size()) - 1));
            toggleCheckIn(row, false); // runs on by itself; the key is answered at once
        }
        // Used up even when no guest matches, so that Return does nothing else in the window.
        return true;
    }
    case Qt::Key_Escape:
        // Escape works in two steps: the first press clears the search, and with an empty search
        // it leaves the check-in.
        if (!m_checkSearch.isEmpty()) {
            setCheckSearch(QString());
            setHighlight(0);
        } else {
            setCheckInMode(false);
        }
        return true;
    case Qt::Key_Down:
        moveHighlight(1);
        return true;
    case Qt::Key_Up:
        moveHighlight(-1);
        return true;
    // Other keys, letters included, go on to the focused widget.
    default:
        return false;
    }
}
