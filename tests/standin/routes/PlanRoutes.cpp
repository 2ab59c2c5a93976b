#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

// The plan family. GET …/plan answers the tour's overview: the "overview" of a "plan/*.json"
// file ({"tour", "overview"}) when the dataset has one for the tour, else one made from the
// tour list (with the fields of the tour's optional "plan" object), the day list and the open
// items of the tour's outlook file, with the caller's rights ("edit" gives can_edit, "admin",
// "pdf").
namespace standin {

namespace {

const QJsonArray kDayTypes{QStringLiteral("show"), QStringLiteral("off"), QStringLiteral("travel"),
                           QStringLiteral("rehearsal"), QStringLiteral("promo"), QStringLiteral("TBD")};

// The open items of a day in the tour's outlook file, by date.
QHash<QString, QJsonArray> outlookTodos(const State &state, const QString &tourId)
{
    QHash<QString, QJsonArray> out;
    for (auto it = state.files.constBegin(); it != state.files.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("outlook/")))
            continue;
        const QJsonObject file = it.value().toObject();
        if (file.value(QLatin1String("tour")).toString() != tourId)
            continue;
        for (const QJsonValue &day : file.value(QLatin1String("plan")).toObject().value(QLatin1String("days")).toArray()) {
            QJsonArray todos;
            for (const QJsonValue &todo : day.toObject().value(QLatin1String("todo")).toArray()) {
                QJsonObject item = todo.toObject();
                if (!item.contains(QLatin1String("field")))
                    item.insert(QStringLiteral("field"), item.value(QLatin1String("label")).toString().toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
                todos.append(item);
            }
            out.insert(day.toObject().value(QLatin1String("date")).toString(), todos);
        }
    }
    return out;
}

QJsonObject madeOverview(const State &state, const Tour &tour, const QJsonObject &rights)
{
    const QJsonObject &r = tour.record;
    QJsonObject planTour{{QStringLiteral("id"), tour.id()},
                         {QStringLiteral("name"), tour.name()},
                         {QStringLiteral("artist"), r.value(QLatin1String("artist"))},
                         {QStringLiteral("start_date"), r.value(QLatin1String("start_date"))},
                         {QStringLiteral("end_date"), r.value(QLatin1String("end_date"))},
                         {QStringLiteral("can_edit"), rights.value(QLatin1String("edit")).toBool()},
                         {QStringLiteral("admin"), rights.value(QLatin1String("admin")).toBool()},
                         {QStringLiteral("pdf"), rights.value(QLatin1String("pdf")).toBool()}};
    if (!tour.tz.isEmpty())
        planTour.insert(QStringLiteral("tz"), tour.tz);
    // Plan-only fields of the tour (import kinds, assisted import, currency, sheet text and
    // the like) come from the optional "plan" object of its record in tours.json.
    const QJsonObject extra = r.value(QLatin1String("plan")).toObject();
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        planTour.insert(it.key(), it.value());
    if (tour.days.value(QLatin1String("hide_off_days")).isBool())
        planTour.insert(QStringLiteral("hide_off_days"), tour.days.value(QLatin1String("hide_off_days")));

    const QHash<QString, QJsonArray> todos = outlookTodos(state, tour.id());
    QJsonArray days;
    int shows = 0, hidden = 0;
    for (const QJsonValue &value : tour.days.value(QLatin1String("days")).toArray()) {
        const QJsonObject summary = value.toObject();
        QJsonObject day{{QStringLiteral("date"), summary.value(QLatin1String("date"))}};
        for (const char *key : {"type", "place", "city", "status"}) {
            if (summary.value(QLatin1String(key)).isString())
                day.insert(QLatin1String(key), summary.value(QLatin1String(key)));
        }
        const QString type = summary.value(QLatin1String("type")).toString();
        if (type == QLatin1String("off"))
            day.insert(QStringLiteral("kind"), QStringLiteral("off"));
        if (type == QLatin1String("show"))
            ++shows;
        if (summary.value(QLatin1String("hidden")).isBool()) {
            day.insert(QStringLiteral("hidden"), summary.value(QLatin1String("hidden")));
            hidden += summary.value(QLatin1String("hidden")).toBool() ? 1 : 0;
        }
        const QString date = summary.value(QLatin1String("date")).toString();
        if (todos.contains(date))
            day.insert(QStringLiteral("todo"), todos.value(date));
        days.append(day);
    }
    return QJsonObject{{QStringLiteral("tour"), planTour},
                       {QStringLiteral("day_types"), kDayTypes},
                       {QStringLiteral("days"), days},
                       {QStringLiteral("counts"),
                        QJsonObject{{QStringLiteral("days"), days.size()}, {QStringLiteral("shows"), shows},
                                    {QStringLiteral("hidden"), hidden}, {QStringLiteral("manual"), 0}}}};
}

Answer overview(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    for (auto it = call.state.files.constBegin(); it != call.state.files.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("plan/")))
            continue;
        const QJsonObject file = it.value().toObject();
        if (file.value(QLatin1String("tour")).toString() == tour->id() && file.value(QLatin1String("overview")).isObject())
            return Answer::json(file.value(QLatin1String("overview")).toObject());
    }
    return Answer::json(madeOverview(call.state, *tour, tour->access.value(call.user->id)));
}

} // namespace

void addPlanRoutes(Router &router)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/{tour}/plan"), Access::Bearer, overview);
}

} // namespace standin
