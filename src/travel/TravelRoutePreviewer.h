#pragma once

#include "travel/TravelPlaces.h"
#include "travel/TravelTransferDraft.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

class AppStore;

// When the ground-trip editor asks the service for the drive between its two places: after
// the inputs have been still for a moment (at once when the sheet opens or a quick route is
// picked), dropping a question that a newer one replaces, and asking again while the service
// says it is still working the route out (at most seven requests). Holds what the preview row
// shows. Lives as long as its sheet; a previewer that is gone drops every answer.
class TravelRoutePreviewer : public QObject {
    Q_OBJECT

public:
    static constexpr int debounceMs = 900;
    static constexpr int pollMs = 1500;
    static constexpr int maxRequests = 7;

    explicit TravelRoutePreviewer(QObject *parent = nullptr);

    const std::optional<TravelRoutePreview> &preview() const { return m_preview; }
    bool busy() const { return m_busy; }
    bool failed() const { return m_failed; }
    // The route key the last schedule was for.
    const QString &key() const { return m_key; }
    // Tests shorten the waits.
    void setIntervalsForTesting(int debounce, int poll);
    int debounce() const { return m_debounce; }

    // Asks for the preview of the draft's route after `delayMs`; replaces any earlier request.
    void schedule(AppStore &store, const TravelTransferDraft &draft, int delayMs);
    // Drops the running request (the sheet goes away).
    void cancel() { ++m_generation; }

signals:
    void changed();

private:
    static QCoro::Task<> run(QPointer<TravelRoutePreviewer> self, QPointer<AppStore> store, QString path, quint64 generation, int delayMs);

    std::optional<TravelRoutePreview> m_preview;
    bool m_busy = false;
    bool m_failed = false;
    QString m_key;
    quint64 m_generation = 0;
    int m_debounce = debounceMs;
    int m_poll = pollMs;
};
