#pragma once

#include "design/RBFirstShow.h"
#include "core/TourScope.h"
#include "core/PlaceData.h"
#include "design/PlaceEditor.h"
#include "core/PlaceResult.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class PlaceSearch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SheetFrame;

// A hit of the place search, as the routing page calls it.
using PlanPlaceHit = PlaceResult;

// "Place & day type" of one tour day, opened from the routing table: the day type, a search
// of venues, hotels and cities, and the place's fields. Saving sends them and reloads the
// plan overview, the day list and the open day, then closes.
//
// Nothing is saved over a place that has not loaded: the fields would start empty and a save
// would remove the day's place. A failed load says so and offers to try again.
class PlanPlaceSheet : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    PlanPlaceSheet(AppStore &store, const QString &date, QWidget *parent = nullptr);

    const QString &date() const { return m_date; }
    void use(const PlanPlaceHit &hit);
    QJsonObject payload() const;
    QCoro::Task<> save();
    QCoro::Task<> load();

    bool isLoaded() const { return m_loaded; }
    QString type() const { return m_type; }
    const std::optional<PlanPlaceHit> &picked() const { return m_picked; }
    QString timeZone() const { return m_tz; }

    SheetFrame *frame() const { return m_frame; }
    QComboBox *typePicker() const { return m_form.typePicker; }
    QLineEdit *queryField() const { return m_form.query; }
    QLineEdit *venueField() const { return m_form.venue; }
    QLineEdit *cityField() const { return m_form.city; }
    QLineEdit *addressField() const { return m_form.address; }
    QLabel *timeZoneLine() const { return m_form.tzLine; }
    QLabel *statusLine() const { return m_status; }
    QPushButton *retryButton() const { return m_retry; }
    PlaceSearch *search() const { return m_search; }
    QList<QPushButton *> resultRows() const;

signals:
    void loaded();

protected:
    void firstShown() override { load(); }

private:
    void fillTypes();
    void showResults();
    void refresh();

    AppStore &m_store;
    TourScope m_scope; // the tour the sheet was opened on
    QString m_date;
    QString m_type = QStringLiteral("TBD");
    QStringList m_types;
    QString m_tz;
    std::optional<PlanPlaceHit> m_picked;
    bool m_loaded = false;
    bool m_loadFailed = false;

    SheetFrame *m_frame;
    PlaceSearch *m_search;
    QWidget *m_statusRow;
    QWidget *m_spinner;
    QLabel *m_status;
    PlaceForm m_form;
    QPushButton *m_retry;
};
