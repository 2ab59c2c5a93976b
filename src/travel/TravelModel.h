#pragma once

#include "travel/TravelEditor.h"
#include "travel/TravelHotelNights.h"
#include "travel/TravelKind.h"
#include "travel/TravelOptions.h"
#include "travel/TravelOverview.h"

#include "core/Answers.h"
#include "core/OffScreen.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The one travel model: the travel overview, editing options and hotel nights of the selected
// tour, the list filters (kind, past bookings, only mine), the selection and the editor sheet
// to show. The navigation sets the kind; the travel screens read the filtered lists and the
// selected record and redraw on changed().
class TravelModel : public QObject {
    Q_OBJECT

public:
    static TravelModel &shared();

    // --- Published values -----------------------------------------------------------------
    const std::optional<TravelOverview> &data() const { return m_data; }
    const std::optional<TravelOptions> &options() const { return m_options; }
    const std::optional<TravelHotelNights> &nights() const { return m_nights; }
    bool loading() const { return m_loading; }
    bool nightsLoading() const { return m_nightsLoading; }
    const std::optional<TravelEditor> &editor() const { return m_editor; }
    bool onlyMine() const { return m_onlyMine; }
    bool showPast() const { return m_showPast; }
    TravelKind kind() const { return m_kind; }

    // A kind other than the current one also drops the selection: the selected entry may not
    // be listed under the new kind.
    void setKind(TravelKind value);
    // The selected entry, by its prefixed identifier ("f:", "t:", "h:", "n:").
    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &value);
    void setEditor(const std::optional<TravelEditor> &value);
    void setOnlyMine(bool value);
    // Also kept in the setting "travelShowPast".
    void setShowPast(bool value);

    // The check-in day of the next new hotel; the hotel editor takes and clears it.
    const std::optional<QString> &newHotelDate() const { return m_newHotelDate; }
    void setNewHotelDate(const std::optional<QString> &value) { m_newHotelDate = value; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Grows whenever what the lists show may have changed (records, kind, filters), so that
    // views rebuild their rows only then and not for a selection or editor change.
    quint64 listVersion() const { return m_listVersion; }

    // --- Operations -----------------------------------------------------------------------
    QCoro::Task<> load(AppStore &store);
    // Begins decoding, on a worker thread, the kept bookings of the tour a stored session opens
    // with (or of `tour`), for the first load while copies show first to take instead of
    // decoding a large tour's bookings (some 700 KB) on the main thread as the area opens.
    static void prepareKeptCopy();
    static void prepareKeptCopy(const QString &tour);
    // Whether a copy decoded ahead waits to be taken (tests).
    static bool keptCopyPrepared();
    QCoro::Task<> loadOptions(AppStore &store, bool force);
    QCoro::Task<> loadNights(AppStore &store);
    // After an editor saved: reload, select the saved item, reload the open day.
    QCoro::Task<> saved(AppStore &store, std::optional<QString> select);
    // Deletes a booking (a failure goes to the status bar), then reloads.
    QCoro::Task<> remove(AppStore &store, QString path);
    // Opens the editor for a new booking of a kind; a day only matters for hotels.
    void add(TravelKind kind, const std::optional<QString> &date);

    // "/api/v1/tours/" + the selected tour as one path segment, or nothing without a tour. Every
    // travel request starts from it; identifiers appended to it go through API::segment too.
    static std::optional<QString> base(const AppStore &store);
    // The day a new item starts on: the selected date within the tour, else today within the
    // tour, else the tour's first day; today without a tour.
    static QString defaultDay(const AppStore &store);
    static QString defaultDay(const AppStore &store, const QString &today);

    // --- Derived values -------------------------------------------------------------------
    bool canTravel() const;
    bool canLodging() const;
    bool isAdmin() const;
    bool canAddKind() const;
    QList<TravelFlight> flights() const;
    QList<TravelTransfer> transfers() const;
    QList<TravelHotel> hotels() const;
    QList<TravelFlight> kindFlights() const;
    QList<TravelTransfer> kindTransfers() const;
    QList<TravelHotel> kindHotels() const;
    int hiddenCount() const;
    std::optional<TravelFlight> selectedFlight() const;
    std::optional<TravelTransfer> selectedTransfer() const;
    std::optional<TravelHotel> selectedHotel() const;
    std::optional<TravelNight> selectedNight() const;

    // Whether a ground trip is past at an instant: its arrival (else departure) more than six
    // hours back, else, without a readable moment, its day before today.
    static bool isPast(const TravelTransfer &trip, const QDateTime &now, const QString &today);

    // Back to the state of a fresh start (sign-out).
    void reset();
    // At a quiet point where no screen shows the bookings (OffScreen): they go, with the lists
    // made from them, to be read back from their kept copy when a screen asks again.
    void letGo();
    // Puts records in place without the service (tests of the derived lists).
    void setRecordsForTesting(const std::optional<TravelOverview> &data, const std::optional<TravelHotelNights> &nights);

signals:
    void changed();

private:
    TravelModel();
    void publish(bool listChanged);

    // The derived lists, worked out once per list version (and again after a minute, since
    // what counts as past moves with the clock): a tour of a thousand bookings filters at
    // every redraw otherwise.
    struct Lists {
        quint64 version = 0;
        QDateTime at;
        QString today;
        QList<TravelFlight> flights, kindFlights;
        QList<TravelTransfer> transfers, kindTransfers;
        QList<TravelHotel> hotels, kindHotels;
        int hiddenCount = 0;
    };
    const Lists &lists() const;
    mutable std::optional<Lists> m_lists;

    std::optional<TravelOverview> m_data;
    // The overview's reads: the screen's own and a refresh can be out at once, and only the
    // last one asked is applied.
    AnswerGate m_dataGate;
    AnswerGate m_nightsGate;
    std::optional<TravelOptions> m_options;
    std::optional<QString> m_selection;
    bool m_loading = false;
    std::optional<TravelEditor> m_editor;
    bool m_onlyMine = false;
    bool m_showPast = false;
    TravelKind m_kind = TravelKind::all;
    std::optional<TravelHotelNights> m_nights;
    bool m_nightsLoading = false;

    std::optional<QString> m_newHotelDate;
    std::optional<QString> m_tourID;
    std::optional<QString> m_optionsTour;
    quint64 m_listVersion = 0;
    OffScreen::Held m_held; // the bookings of m_tourID against their copy on disk
};
