#pragma once

#include "core/DayDetail.h"
#include "core/JSONValue.h"
#include "core/Tour.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <QCoroTask>

#include <optional>

class AppStore;

// One item of a day's schedule, as the tray panel reads it.
struct CommsMenuEvent {
    QString id;
    QString name;
    std::optional<QString> note;
    std::optional<QString> start;
    std::optional<QString> end;
    std::optional<QString> startLocal;
    std::optional<QString> endLocal;
    std::optional<JSONValue> tbc;
    std::optional<JSONValue> isNow;
    static CommsMenuEvent decode(const Json::Object &o);
    bool operator==(const CommsMenuEvent &) const = default;
    // "18:00–19:30", the times present joined by an en dash.
    QString timeText() const;
};

// The part of a day sheet the tray panel shows.
struct CommsMenuDay {
    QString date;
    std::optional<QString> tz;
    std::optional<QList<DayDetail::Entry>> entries;
    std::optional<QList<CommsMenuEvent>> events;
    std::optional<QList<DayDetail::Lodging>> lodging;
    static CommsMenuDay decode(const Json::Object &o);
};

// What the tray panel shows: the tour running today (else the next one), today's schedule and,
// once nothing more is due today, tomorrow's.
class CommsMenuModel : public QObject {
    Q_OBJECT

public:
    static CommsMenuModel &shared();

    const std::optional<Tour> &tour() const { return m_tour; }
    const std::optional<CommsMenuDay> &day() const { return m_day; }
    const std::optional<CommsMenuDay> &tomorrow() const { return m_tomorrow; }
    const std::optional<Tour> &nextTour() const { return m_nextTour; }
    bool loading() const { return m_loading; }

    QCoro::Task<> load(AppStore &store);
    std::optional<CommsMenuEvent> next(const QDateTime &after) const;
    // When an item starts and ends: the service's instants ("start", "end"); nothing when the
    // text is missing or no instant.
    static std::optional<QDateTime> startOf(const CommsMenuEvent &e);
    static std::optional<QDateTime> endOf(const CommsMenuEvent &e);
    std::optional<CommsMenuEvent> current(const QDateTime &at) const;
    std::optional<CommsMenuEvent> firstTomorrow() const;
    std::optional<QString> venue() const;

    // Tests and the panel's previews set the days directly.
    void setDays(std::optional<CommsMenuDay> day, std::optional<CommsMenuDay> tomorrow);
    void reset();

signals:
    void changed();

private:
    CommsMenuModel() = default;
    static QList<std::pair<QDateTime, CommsMenuEvent>> sorted(const std::optional<CommsMenuDay> &day);

    std::optional<Tour> m_tour;
    std::optional<CommsMenuDay> m_day;
    std::optional<CommsMenuDay> m_tomorrow;
    std::optional<Tour> m_nextTour;
    bool m_loading = false;
};
