/*
 * Turns typed text into place hits. setQuery either empties the hits or starts a single-shot
 * timer, whose timeout launches the run coroutine that fetches and publishes the answer. A
 * generation counter, raised by every setQuery, ties an answer to its query. Setting the day alone
 * sends nothing.
 */
#include "core/PlaceSearch.h"

#include "core/AppStore.h"
#include "core/Text.h"

#include <QtCore/QUrl>

PlaceSearch::PlaceSearch(AppStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { run(m_generation); });
}

QString PlaceSearch::trimmed(const QString &query)
{
    return Text::trimBlanks(query);
}

QString PlaceSearch::path(const QString &query, const QString &tour, const std::optional<QString> &date)
{
    auto item = [](const char *key, const QString &value) {
        return QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QString path = QStringLiteral("/places/search?") + item("q", query) + QLatin1Char('&') + item("tour", tour);
    // Without a date the item is bare: "oslo" and tour "7" give
    // "/places/search?q=oslo&tour=7&date".
    path += date ? QLatin1Char('&') + item("date", *date) : QStringLiteral("&date");
    return path;
}

void PlaceSearch::setQuery(const QString &query)
{
    m_query = query;
    ++m_generation; // whatever runs now answers an older query
    // Stopped before the length check, so shortening "osl" to "os" also cancels the pending
    // request.
    m_debounce.stop();
    if (trimmed(query).size() < minimumLength || !m_store.selectedTourID()) {
        setResults({});
        // An outdated run leaves the flag alone, so it has to be lowered here.
        setSearching(false);
        return;
    }
    m_debounce.start();
}

void PlaceSearch::clear()
{
    setQuery(QString());
}

void PlaceSearch::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    emit searchingChanged();
}

void PlaceSearch::setResults(const QList<PlaceResult> &results)
{
    m_results = results;
    emit resultsChanged();
}

QCoro::Task<> PlaceSearch::run(quint64 generation)
{
    AppStore &store = m_store;
    const QString query = trimmed(m_query);
    // Checked again because the tour may have been deselected during the wait, and it is
    // dereferenced below.
    if (query.size() < minimumLength || !store.selectedTourID())
        co_return;
    // The object may be destroyed while the coroutine is suspended, so this guard is tested before
    // any member is touched.
    QPointer<PlaceSearch> self = this;
    const QString address = path(query, *store.selectedTourID(), m_day ? m_day : store.selectedDate());
    setSearching(true);
    std::optional<PlaceSearchResponse> answer = co_await store.fetch<PlaceSearchResponse>(address);
    // Only the newest query changes the state; an older one's answer is dropped whole.
    if (!self || generation != m_generation)
        co_return;
    setSearching(false);
    // Without an answer the earlier hits stay.
    if (!answer)
        co_return;
    setResults(answer->results);
}
