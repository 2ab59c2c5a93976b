#pragma once

#include "core/TourScope.h"
#include "design/PlaceEditor.h"

#include <QCoroTask>

#include <optional>

class AppStore;
class QLabel;
class QPushButton;

// A hit of the place search, as the routing page calls it.
using PlanPlaceHit = PlaceResult;

// "Place & day type" of one tour day, opened from the routing table: the day type, a search
// of venues, hotels and cities, and the place's fields. Saving sends them and reloads the
// plan overview, the day list and the open day, then closes.
//
// Nothing is saved over a place that has not loaded: the fields would start empty and a save
// would remove the day's place. A failed load says so and offers to try again.
class PlanPlaceSheet : public PlaceSheet {
    Q_OBJECT

public:
    PlanPlaceSheet(AppStore &store, const QString &date, QWidget *parent = nullptr);

    const QString &date() const { return m_date; }
    QCoro::Task<> save();
    QCoro::Task<> load();

    QLabel *statusLine() const { return m_status; }
    QPushButton *retryButton() const { return m_retry; }

protected:
    void firstShown() override { load(); }

private:
    void refresh() override;

    TourScope m_scope; // the tour the sheet was opened on
    QString m_date;
    QWidget *m_statusRow;
    QWidget *m_spinner;
    QLabel *m_status;
    QPushButton *m_retry;
};
