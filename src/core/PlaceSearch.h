#pragma once

#include "core/PlaceResult.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <QCoroTask>

class AppStore;

// The place search behind the place editor's search field. Every change of the query
// restarts it: a query of fewer than three characters (after trimming spaces and tabs)
// empties the hits at once; a longer one is sent only after it has stayed unchanged for
// 0.35 seconds, to "/places/search" with the items q, tour and date. An answer is applied
// only while its query is still the current one, so a slow answer to an older query never
// replaces the hits of the newer one.
class PlaceSearch : public QObject {
    Q_OBJECT

public:
    explicit PlaceSearch(AppStore &store, QObject *parent = nullptr);

    void setQuery(const QString &query);
    // The day the hits are searched for; without one, the store's selected day.
    void setDay(const std::optional<QString> &day) { m_day = day; }
    // A request is out for the current query.
    bool searching() const { return m_searching; }
    const QString &query() const { return m_query; }
    const QList<PlaceResult> &results() const { return m_results; }
    // Empties the hits (after one was chosen).
    void clear();

    // The query without surrounding spaces (every Unicode space separator) and tabs; line
    // breaks stay.
    static QString trimmed(const QString &query);
    // "/places/search?q=…&tour=…&date=…", every value percent-encoded; the date item has
    // no value when no day is selected.
    static QString path(const QString &query, const QString &tour, const std::optional<QString> &date);

    static constexpr int debounceMs = 350;
    static constexpr int minimumLength = 3;

signals:
    void resultsChanged();
    void searchingChanged();

private:
    QCoro::Task<> run(quint64 generation);
    void setResults(const QList<PlaceResult> &results);
    void setSearching(bool searching);

    AppStore &m_store;
    QString m_query;
    QList<PlaceResult> m_results;
    QTimer m_debounce;
    quint64 m_generation = 0;
    std::optional<QString> m_day;
    bool m_searching = false;
};
