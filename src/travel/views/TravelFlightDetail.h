#pragma once

#include "travel/TravelFlight.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QVBoxLayout;
class TravelDetailPage;

// The page of one flight: pills, one card per leg (the first with the live status refresh),
// the passengers with their booking codes and seats (CSV for travel admins) and the notes.
class TravelFlightDetail : public QWidget {
    Q_OBJECT

public:
    TravelFlightDetail(AppStore &store, const TravelFlight &flight, QWidget *parent = nullptr);

    const TravelFlight &flight() const { return m_flight; }
    TravelDetailPage *page() const { return m_page; }
    bool isRefreshing() const { return m_refreshing; }
    // Whether the status refresh is offered: lookup available, not past, a leg with a code.
    static bool canRefresh(const TravelFlight &flight, bool flightLookup);
    // The day of departure in full and the label, joined by " · ".
    static QString subtitle(const TravelFlight &flight);
    // "Passengers <title> <dep date>.csv".
    static QString passengersFileName(const TravelFlight &flight);
    // Starts the status refresh.
    void refresh();

private:
    void build();
    static QCoro::Task<> runRefresh(QPointer<TravelFlightDetail> self, AppStore *store, std::optional<QString> base, QString id);

    AppStore &m_store;
    TravelFlight m_flight;
    bool m_refreshing = false;
    QVBoxLayout *m_layout;
    TravelDetailPage *m_page = nullptr;
};
