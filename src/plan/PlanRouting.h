#pragma once

#include "plan/PlanRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The routing table's logic: which days fold into runs of empty days, and the short texts of
// its rows. Pure functions of the plan overview and today's date; nothing is sent or kept.

// One entry of the routing table: a day of its own, or a run of at least three empty days.
class PlanRoutingItem {
public:
    static PlanRoutingItem day(const PlanDay &day) { return PlanRoutingItem(QList<PlanDay>{day}, false); }
    static PlanRoutingItem run(const QList<PlanDay> &days) { return PlanRoutingItem(days, true); }

    bool isRun() const { return m_run; }
    // The day of a day item; the first day of a run.
    const PlanDay &first() const { return m_days.first(); }
    const QList<PlanDay> &days() const { return m_days; }
    // The day's date, or "run-" and the run's first date: keys the rows and the opened runs.
    QString id() const;

    bool operator==(const PlanRoutingItem &) const = default;

private:
    PlanRoutingItem(const QList<PlanDay> &days, bool run) : m_days(days), m_run(run) {}

    QList<PlanDay> m_days;
    bool m_run;
};

// The routing page's sheet request: the place and day-type sheet of one day.
struct PlanRoutingSheet {
    QString date;
    QString id() const { return QStringLiteral("place-") + date; }
    bool operator==(const PlanRoutingSheet &) const = default;
};

// Whether the day carries nothing and may fold into a run; today never does.
bool planIsEmptyDay(const PlanDay &day, bool autoHide, const QString &today);
bool planIsEmptyDay(const PlanDay &day, bool autoHide);
// The days as table items, in their order: maximal stretches of at least `minRun` empty days
// become runs, shorter stretches stay single days.
QList<PlanRoutingItem> planRoutingItems(const QList<PlanDay> &days, bool autoHide, int minRun, const QString &today);
QList<PlanRoutingItem> planRoutingItems(const QList<PlanDay> &days, bool autoHide, int minRun);

// "3 days · 1 show".
QString planCountLine(const PlanCounts &counts);
// The label of a run: off days, open days (all untyped) or free days.
QString planRunLabel(const QList<PlanDay> &days);
// "from Hamburg · 290 km · 3:10 h · over 12 h".
QString planLegLine(const PlanLeg &leg, const QString &km);
// "28 Feb – 3 Mar", in UTC; both texts joined by " – " when either is not a day.
QString planShortRange(const QString &from, const QString &to);

// The status line under a day's type ("Hold 2"); none for a confirmed day or no status.
std::optional<QString> planStatusLine(const PlanDay &day);
// The help text of a day's day-bar mark.
QString planBarHelp(const PlanDay &day, bool canEdit);

// The open items of a day as one line: "Contract (Sent) · Rider".
QString planTodoText(const QList<PlanTodo> &todos);
// A show close ahead (today and the next 13 days) whose contract is not under way.
bool planContractOverdue(const QString &date, const QList<PlanTodo> &todos, const QString &today);
bool planContractOverdue(const QString &date, const QList<PlanTodo> &todos);
// What the maps button searches for ("Arena, Main St 1"); none when the day has neither an
// address nor a city.
std::optional<QString> planMapsQuery(const PlanDay &day);
