#pragma once

#include "core/DayOptions.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

class AppStore;

// The day options of the open tour, loaded once per tour and shared by every day editor and
// the files screens: the first editor that opens loads them, later ones reuse them until the
// tour changes or the schedule tools force a reload.
//
// The options published here always belong to the selected tour: they are cleared when
// another tour is selected and at sign-out, and an answer that arrives for a tour that is
// no longer selected (or for an earlier session) is dropped, so one tour's audience groups
// and templates never reach another tour's editor.
class DayEditModel : public QObject {
    Q_OBJECT

public:
    static DayEditModel &shared();

    // The options of tourID(); nothing until a load succeeded for the selected tour.
    const std::optional<DayOptions> &options() const { return m_options; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Loads the selected tour's options through the store's fetch (cache key "dayopts-" +
    // tour, so a stored copy stands in when the service cannot be reached). Without force it
    // does nothing while the options of the selected tour are held. Never throws; failures
    // go to the status bar and leave the options as they were.
    QCoro::Task<> load(AppStore &store, bool force = false);

    // For screens that come and go with every reload of the day (the day type menu): loads
    // the selected tour's options only once per tour, whether that load succeeds or fails.
    QCoro::Task<> loadOnce(AppStore &store);

    // Forgets the options (sign-out, and tests between cases).
    void reset();

signals:
    void changed();

private:
    DayEditModel() = default;
    void follow(AppStore &store);
    void onTourChanged();
    void onUserChanged();

    std::optional<DayOptions> m_options;
    std::optional<QString> m_tourID;
    std::optional<QString> m_attemptedTour; // of loadOnce
    QPointer<AppStore> m_store;
    QMetaObject::Connection m_tourConnection;
    QMetaObject::Connection m_userConnection;
};
