/*
 * Finds the tour that runs today and loads its day for the tray panel. load() picks the tour, or
 * the next one to come, and fetches today's items, and tomorrow's only when nothing more starts
 * today. next(), current() and firstTomorrow() then answer from the stored days through sorted(),
 * without any request. load() emits changed at several stages, so listeners can show what is known
 * so far.
 */
#include "comms/CommsMenuModel.h"

#include "core/JsonFields.h"

#include "comms/CommsDate.h"
#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"

RB_JSON_DECODE(CommsMenuEvent, id, name, note, start, end, startLocal, endLocal, tbc, isNow)

QString CommsMenuEvent::timeText() const
{
    QStringList parts;
    if (startLocal)
        parts << *startLocal;
    if (endLocal)
        parts << *endLocal;
    // With only one of the two times it stands alone, without a dash.
    return parts.join(u'–');
}

RB_JSON_DECODE(CommsMenuDay, date, tz, entries, events, lodging)

CommsMenuModel &CommsMenuModel::shared()
{
    static CommsMenuModel *model = SignOut::resetting(new CommsMenuModel); // lives for the whole run
    return *model;
}

void CommsMenuModel::setDays(std::optional<CommsMenuDay> day, std::optional<CommsMenuDay> tomorrow)
{
    m_day = std::move(day);
    m_tomorrow = std::move(tomorrow);
    emit changed();
}

void CommsMenuModel::reset()
{
    m_tour.reset();
    m_day.reset();
    m_tomorrow.reset();
    m_nextTour.reset();
    m_loading = false;
    emit changed();
}

std::optional<QDateTime> CommsMenuModel::startOf(const CommsMenuEvent &e)
{
    // Only the service's instant times an item. A start written for display ("15:00") or as it
    // was typed names no day and no zone, so such an item is never under way or next.
    return CommsDate::parse(e.start);
}

// Gives nothing both for a missing and for an unreadable end; current() then goes by the service's
// isNow mark.
std::optional<QDateTime> CommsMenuModel::endOf(const CommsMenuEvent &e)
{
    if (!e.end || e.end->isEmpty())
        return std::nullopt;
    return CommsDate::parse(e.end);
}

// Items without a readable start are dropped. The stable sort keeps the service's order among
// items that start at the same moment.
QList<std::pair<QDateTime, CommsMenuEvent>> CommsMenuModel::sorted(const std::optional<CommsMenuDay> &day)
{
    QList<std::pair<QDateTime, CommsMenuEvent>> out;
    if (!day || !day->events)
        return out;
    for (const CommsMenuEvent &e : *day->events)
        if (const auto start = startOf(e))
            out.append({*start, e});
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

std::optional<CommsMenuEvent> CommsMenuModel::next(const QDateTime &after) const
{
    for (const auto &[start, e] : sorted(m_day))
        if (start > after)
            return e;
    return std::nullopt;
}

std::optional<CommsMenuEvent> CommsMenuModel::current(const QDateTime &at) const
{
    const auto items = sorted(m_day);
    // Goes backwards so that the item started last wins where two overlap. With 18:00–23:00 and
    // 20:00–21:00, 20:30 gives the second and 21:30 the first again. The end itself no longer
    // counts, so at 21:00 the second is over.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (it->first > at)
            continue;
        // Without a readable end only the service's own mark keeps an item under way.
        const auto end = endOf(it->second);
        if (end ? *end > at : isTrue(it->second.isNow))
            return it->second;
    }
    return std::nullopt;
}

std::optional<CommsMenuEvent> CommsMenuModel::firstTomorrow() const
{
    const auto items = sorted(m_tomorrow);
    if (items.isEmpty())
        return std::nullopt;
    return items.first().second;
}

std::optional<QString> CommsMenuModel::venue() const
{
    if (!m_day || !m_day->entries || m_day->entries->isEmpty())
        return std::nullopt;
    // Only the first location of the day's first entry is used; an empty name or city is skipped.
    const DayDetail::Entry &entry = m_day->entries->first();
    if (!entry.locations || entry.locations->isEmpty())
        return std::nullopt;
    const DayDetail::Location &location = entry.locations->first();
    QStringList parts;
    if (location.name && !location.name->isEmpty())
        parts << *location.name;
    if (location.city && !location.city->isEmpty())
        parts << *location.city;
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

QCoro::Task<> CommsMenuModel::load(AppStore &store)
{
    // Without a user nothing of an earlier tour may stay on show, so all four values are cleared
    // and no request is made.
    if (!store.user()) {
        m_tour.reset();
        m_day.reset();
        m_tomorrow.reset();
        m_nextTour.reset();
        emit changed();
        co_return;
    }
    // Becomes null if the store is destroyed while a request is under way.
    QPointer<AppStore> alive = &store;
    const quint64 session = store.session();
    // Asked after each wait, before the store or the model is touched again. The pointer is tested
    // first, as the session can only be read from a living store.
    const auto gone = [&] { return !alive || alive->session() != session; };
    m_loading = true;
    emit changed();
    if (store.tours().isEmpty()) {
        co_await store.loadTours();
        if (gone())
            co_return;
    }
    const QString today = DayFormat::todayISO();
    // ISO dates sort as text in calendar order, so plain comparison works. The first and the last
    // day both belong to the tour.
    const auto runs = [&](const Tour &t) { return t.startDate <= today && today <= t.endDate; };
    std::optional<Tour> running;
    // The selected tour goes first: if several run today, the panel follows the user's choice and
    // not the list order.
    if (const auto selected = store.selectedTour(); selected && runs(*selected))
        running = selected;
    for (const Tour &t : store.tours()) {
        if (running)
            break;
        if (runs(t))
            running = t;
    }
    m_tour = running;
    m_nextTour.reset();
    if (!running) {
        for (const Tour &t : store.tours())
            if (t.startDate > today && (!m_nextTour || t.startDate < m_nextTour->startDate))
                m_nextTour = t;
        m_day.reset();
        m_tomorrow.reset();
        m_loading = false;
        emit changed();
        co_return;
    }
    emit changed();

    const QString base = QStringLiteral("/api/v1/tours/") + API::segment(running->id) + QStringLiteral("/days/");
    const auto day = co_await store.fetch<CommsMenuDay>(base + API::segment(today),
                                                        QStringLiteral("day-") + running->id + u'-' + today);
    if (gone())
        co_return;
    m_day = day;
    // Cleared before the next request, so that an earlier load's tomorrow is not shown beside the
    // new day.
    m_tomorrow.reset();
    emit changed();
    if (!next(QDateTime::currentDateTimeUtc())) {
        if (const auto read = DayFormat::iso(today)) {
            const QString tomorrow = DayFormat::isoString(read->addDays(1));
            // On the tour's last day tomorrow lies outside it and no request goes out: a tour
            // ending 2025-03-07 asks for nothing on that day.
            if (running->startDate <= tomorrow && tomorrow <= running->endDate) {
                const auto next = co_await store.fetch<CommsMenuDay>(
                    base + API::segment(tomorrow), QStringLiteral("day-") + running->id + u'-' + tomorrow);
                if (gone())
                    co_return;
                m_tomorrow = next;
            }
        }
    }
    m_loading = false;
    emit changed();
}
