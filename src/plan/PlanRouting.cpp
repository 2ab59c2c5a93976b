/*
 * Turns the days of a plan overview into what the routing page lists, and words the lines shown
 * with them. planRoutingItems walks the days in order, asks planIsEmptyDay about each and folds
 * long enough stretches of empty days into runs; planRunLabel names such a stretch. The other
 * functions each build one text or answer one question from a day, its leg or its open items.
 * Nothing is kept between calls, and rules that depend on the current day take it as a parameter,
 * with overloads that fill in today.
 */
#include "plan/PlanRouting.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtCore/QStringList>

namespace {

const QString kTBD = QStringLiteral("TBD");
const QString kSep = QStringLiteral(" · ");

bool filled(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// "1 day" or "%d days" with n: the singular for exactly one, the format for every other count.
QString counted(qint64 n, const char *one, const char *many)
{
    // The format is looked up before the number goes in, so one entry for "%d days" serves all
    // counts but one.
    return n == 1 ? L10n::t(one) : L10n::t(many).replace(QStringLiteral("%d"), QString::number(n));
}

} // namespace

QString PlanRoutingItem::id() const
{
    // An item for a single day must hold that day, as first() needs a non-empty list. The prefix
    // below keeps a run apart from a day item of the same date: "run-2025-05-01" against
    // "2025-05-01".
    if (!m_run)
        return m_days.first().date;
    return QStringLiteral("run-") + (m_days.isEmpty() ? QString() : m_days.first().date);
}

// A day counts as empty only if it passes every test below; a single sign of planning keeps it
// listed by itself.
bool planIsEmptyDay(const PlanDay &day, bool autoHide, const QString &today)
{
    // The service keeps this day in the day bar although it hides empty days: it is wanted.
    if (autoHide && day.autoHidden && !*day.autoHidden)
        return false;
    // An off day counts as untyped whatever its type says; otherwise the type has to be missing or
    // "TBD".
    const bool untyped = day.kind == QLatin1String("off") || day.type.value_or(kTBD) == kTBD;
    if (!untyped)
        return false;
    if (filled(day.place) || filled(day.city))
        return false;
    // An option, a hold or a cancellation is information in itself, so such a day is not folded
    // away.
    if (day.status.value_or(QStringLiteral("confirmed")) != QLatin1String("confirmed"))
        return false;
    if (day.leg)
        return false;
    if (day.todo && !day.todo->isEmpty())
        return false;
    // Today stays visible even with nothing planned. The dates are compared as text, so both must
    // be written the same way.
    return day.date != today;
}

bool planIsEmptyDay(const PlanDay &day, bool autoHide)
{
    return planIsEmptyDay(day, autoHide, DayFormat::todayISO());
}

QList<PlanRoutingItem> planRoutingItems(const QList<PlanDay> &days, bool autoHide, int minRun, const QString &today)
{
    QList<PlanRoutingItem> items;
    QList<PlanDay> buffer;
    auto flush = [&] {
        // With minRun 3, two empty days in a row come out as two day items and three as one run.
        // The second test matters for a minRun of 0 or less, where an empty buffer would otherwise
        // become a run without days.
        if (buffer.size() >= minRun && !buffer.isEmpty()) {
            items << PlanRoutingItem::run(buffer);
        } else {
            for (const PlanDay &day : std::as_const(buffer))
                items << PlanRoutingItem::day(day);
        }
        buffer.clear();
    };
    for (const PlanDay &day : days) {
        if (planIsEmptyDay(day, autoHide, today)) {
            buffer << day;
        } else {
            // The collected empty days come before this one, so they go out first to keep the
            // order of the dates.
            flush();
            items << PlanRoutingItem::day(day);
        }
    }
    // A stretch that reaches the end of the tour has no later day to flush it; without this call
    // its days would be lost.
    flush();
    return items;
}

QList<PlanRoutingItem> planRoutingItems(const QList<PlanDay> &days, bool autoHide, int minRun)
{
    // Today is read once here, so the whole list is judged against the same date even around
    // midnight.
    return planRoutingItems(days, autoHide, minRun, DayFormat::todayISO());
}

QString planCountLine(const PlanCounts &counts)
{
    return counted(counts.days.value_or(0), "1 day", "%d days") + kSep +
           counted(counts.shows.value_or(0), "1 show", "%d shows");
}

QString planRunLabel(const QList<PlanDay> &days)
{
    const qint64 n = days.size();
    // Off days are tested first, so a run of off days without a type is called off rather than
    // open. A mixture of off and open days fails both tests and is called free.
    const bool allOff = std::all_of(days.begin(), days.end(), [](const PlanDay &d) { return d.kind == QLatin1String("off"); });
    if (allOff)
        return counted(n, "1 off day", "%d off days");
    const bool allOpen = std::all_of(days.begin(), days.end(), [](const PlanDay &d) { return d.type.value_or(kTBD) == kTBD; });
    if (allOpen)
        return counted(n, "1 open day", "%d open days");
    return counted(n, "1 free day", "%d free days");
}

QString planLegLine(const PlanLeg &leg, const QString &km)
{
    // The distance is the caller's finished text, not leg.km. With "155 km" and a time of "2 h"
    // the line reads "from Bern · 155 km · 2 h".
    QString line = L10n::t("from %@").replace(QStringLiteral("%@"), leg.from.value_or(QString())) + kSep + km;
    if (filled(leg.time))
        line += kSep + *leg.time;
    if (leg.isLong.value_or(false))
        line += kSep + L10n::t("over 12 h");
    return line;
}

QString planShortRange(const QString &from, const QString &to)
{
    // If either end is not a date, both texts are shown as they came, joined by a dash.
    if (!DayFormat::iso(from.left(10)) || !DayFormat::iso(to.left(10)))
        return from + QStringLiteral(" \u2013 ") + to;
    return DayFormat::dayMonthRange(from.left(10), to.left(10));
}

std::optional<QString> planStatusLine(const PlanDay &day)
{
    // Confirmed is the normal case and gets no line; a missing status counts as confirmed.
    if (!day.status || *day.status == QLatin1String("confirmed"))
        return std::nullopt;
    QString label;
    if (*day.status == QLatin1String("option"))
        label = L10n::t("Option");
    else if (*day.status == QLatin1String("hold"))
        label = L10n::t("Hold");
    else if (*day.status == QLatin1String("cancelled"))
        label = L10n::t("Cancelled");
    else
        label = L10n::t("Confirmed");
    // A hold with number 2 reads "Hold 2"; a number that is missing or has no text leaves the
    // label alone.
    if (const std::optional<QString> number = day.holdNo ? day.holdNo->text() : std::nullopt; filled(number))
        label += QLatin1Char(' ') + *number;
    return label;
}

QString planBarHelp(const PlanDay &day, bool canEdit)
{
    const bool hidden = day.hidden.value_or(false);
    QString help = L10n::t(hidden ? "Hidden from the day bar" : "Shown in the day bar") + QStringLiteral(" (") +
                   L10n::t(day.manual ? "set by hand" : "automatic") + QLatin1Char(')');
    // The hint names what a click would do, the opposite of the present state, and is left out for
    // users who cannot edit.
    if (canEdit)
        help += QStringLiteral(" \u2013 ") + L10n::t(hidden ? "click to show" : "click to hide");
    return help;
}

QString planTodoText(const QList<PlanTodo> &todos)
{
    QStringList parts;
    for (const PlanTodo &todo : todos) {
        QString text = L10n::t(todo.label);
        // The state is added only to an item in progress that has one: label "Contract" with state
        // "sent" gives "Contract (Sent)".
        if (todo.wip.value_or(false) && todo.state) {
            QString state;
            if (*todo.state == QLatin1String("progress"))
                state = L10n::t("In progress");
            else if (*todo.state == QLatin1String("sent"))
                state = L10n::t("Sent");
            else if (*todo.state == QLatin1String("commented"))
                state = L10n::t("Commented");
            else if (*todo.state == QLatin1String("open"))
                state = L10n::t("Not started");
            else if (*todo.state == QLatin1String("none"))
                state = L10n::t("Not sent");
            else
                state = L10n::t(*todo.state);
            // An empty state would otherwise leave a bare pair of brackets.
            if (!state.isEmpty())
                text += QStringLiteral(" (") + state + QLatin1Char(')');
        }
        parts << text;
    }
    return parts.join(kSep);
}

bool planContractOverdue(const QString &date, const QList<PlanTodo> &todos, const QString &today)
{
    // Only a contract item that is not marked as in progress counts; without one there is nothing
    // overdue.
    const auto contract = std::find_if(todos.begin(), todos.end(), [](const PlanTodo &t) {
        return t.field == QLatin1String("contract_state") && !t.wip.value_or(false);
    });
    if (contract == todos.end())
        return false;
    const std::optional<QDate> show = DayFormat::iso(date.left(10));
    const std::optional<QDate> now = DayFormat::iso(today.left(10));
    if (!show || !now)
        return false;
    const qint64 days = now->daysTo(*show);
    // With today on the 1st, a show on the 14th is 13 days off and counts, one on the 15th does
    // not. A show today counts, a past one does not.
    return days >= 0 && days < 14;
}

bool planContractOverdue(const QString &date, const QList<PlanTodo> &todos)
{
    return planContractOverdue(date, todos, DayFormat::todayISO());
}

std::optional<QString> planMapsQuery(const PlanDay &day)
{
    std::optional<QString> where;
    // The address wins over the city, and an empty address falls back to it. A venue alone gives
    // no query, since a place is required below.
    if (filled(day.address))
        where = day.address;
    else if (day.city)
        where = day.city;
    if (!filled(where))
        return std::nullopt;
    QStringList parts;
    if (filled(day.venue))
        parts << *day.venue;
    parts << *where;
    return parts.join(QStringLiteral(", "));
}
