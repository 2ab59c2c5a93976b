#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

// The plan family. GET …/plan answers the tour's overview: the "overview" of a "plan/*.json"
// file ({"tour", "overview"}) when the dataset has one for the tour, else one made from the
// tour list (with the fields of the tour's optional "plan" object), the day list (with the
// place's venue and address from the day sheets, and the routing extras of a "plan/*.json"
// file's "days" object by date) and the open items of the tour's outlook file, with the
// caller's rights ("edit" gives can_edit, "admin", "pdf"). Because the made overview is read
// from the day list, the routing writes (type, place, visible, off-days) show in it at once.
//
// POST …/off-days switches the tour's automatic hiding of empty days ({"hide"}) or forgets
// the days set by hand ({"reset": true}); the hidden flags of the days not set by hand follow.
// GET /api/v1/tours/new answers whether the caller may create tours (an administrator of one
// of their tours may) and the artists of their tours; POST /api/v1/tours/new makes the tour,
// with the caller as its administrator and one untyped day (with its sheet) per date, and
// answers its "id".
namespace standin {

namespace {

bool isText(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).isString() && !o.value(QLatin1String(key)).toString().isEmpty();
}

// The tour's "plan/*.json" file of routing extras ({"tour", "show_ok"?, "days": {date: {…}}}).
QJsonObject planExtras(const State &state, const QString &tourId)
{
    for (auto it = state.files.constBegin(); it != state.files.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("plan/")))
            continue;
        const QJsonObject file = it.value().toObject();
        if (file.value(QLatin1String("tour")).toString() == tourId && file.value(QLatin1String("days")).isObject())
            return file;
    }
    return {};
}

// A day of the list that carries nothing: no type (or an off day) and no place.
bool emptyDay(const QJsonObject &day)
{
    const QString type = day.value(QLatin1String("type")).toString();
    const bool untyped = type.isEmpty() || type == QLatin1String("TBD") || type == QLatin1String("off");
    return untyped && !isText(day, "place");
}

// The hidden flags of the days nobody set by hand follow the tour's automatic setting.
void applyAutoHide(Tour &tour)
{
    const bool hide = tour.days.value(QLatin1String("hide_off_days")).toBool(true);
    QJsonArray days = tour.days.value(QLatin1String("days")).toArray();
    for (qsizetype i = 0; i < days.size(); ++i) {
        QJsonObject day = days.at(i).toObject();
        if (day.value(QLatin1String("manual")).toBool())
            continue;
        day.insert(QStringLiteral("hidden"), hide && emptyDay(day));
        days.replace(i, day);
    }
    tour.days.insert(QStringLiteral("days"), days);
}

const QJsonArray kDayTypes{QStringLiteral("show"), QStringLiteral("off"), QStringLiteral("travel"),
                           QStringLiteral("rehearsal"), QStringLiteral("promo"), QStringLiteral("TBD")};

// The open items of a day in the tour's outlook file, by date.
QHash<QString, QJsonArray> outlookTodos(const State &state, const QString &tourId)
{
    QHash<QString, QJsonArray> out;
    const QJsonObject file = state.files.value(state.tourFile(QLatin1String("outlook/"), tourId)).toObject();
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
    const QJsonObject file = planExtras(state, tour.id());
    const QJsonObject extras = file.value(QLatin1String("days")).toObject();
    QJsonArray days;
    int shows = 0, hidden = 0, manual = 0;
    for (const QJsonValue &value : tour.days.value(QLatin1String("days")).toArray()) {
        const QJsonObject summary = value.toObject();
        QJsonObject day{{QStringLiteral("date"), summary.value(QLatin1String("date"))}};
        for (const char *key : {"type", "place", "city", "status"}) {
            if (summary.value(QLatin1String(key)).isString())
                day.insert(QLatin1String(key), summary.value(QLatin1String(key)));
        }
        if (summary.value(QLatin1String("manual")).toBool())
            day.insert(QStringLiteral("manual"), true);
        // The place as the day sheet holds it: venue and address.
        const QJsonObject location = tour.sheets.value(summary.value(QLatin1String("date")).toString())
                                         .value(QLatin1String("entries")).toArray().at(0).toObject()
                                         .value(QLatin1String("locations")).toArray().at(0).toObject();
        if (isText(location, "name"))
            day.insert(QStringLiteral("venue"), location.value(QLatin1String("name")));
        if (isText(location, "address"))
            day.insert(QStringLiteral("address"), location.value(QLatin1String("address")));
        const QJsonObject more = extras.value(summary.value(QLatin1String("date")).toString()).toObject();
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            day.insert(it.key(), it.value());
        const QString type = summary.value(QLatin1String("type")).toString();
        if (type == QLatin1String("off"))
            day.insert(QStringLiteral("kind"), QStringLiteral("off"));
        if (type.contains(QLatin1String("show")))
            ++shows;
        if (summary.value(QLatin1String("hidden")).isBool()) {
            day.insert(QStringLiteral("hidden"), summary.value(QLatin1String("hidden")));
            hidden += summary.value(QLatin1String("hidden")).toBool() ? 1 : 0;
        }
        const QString date = summary.value(QLatin1String("date")).toString();
        if (todos.contains(date) && !day.contains(QLatin1String("todo")))
            day.insert(QStringLiteral("todo"), todos.value(date));
        manual += summary.value(QLatin1String("manual")).toBool() ? 1 : 0;
        days.append(day);
    }
    // The tour's day types as the day editors know them, else a common set.
    QJsonArray dayTypes = kDayTypes;
    const QJsonArray optionTypes = state.files.value(state.tourFile(QLatin1String("day-options/"), tour.id()))
                                       .toObject()
                                       .value(QLatin1String("day_types"))
                                       .toArray();
    if (!optionTypes.isEmpty())
        dayTypes = optionTypes;
    QJsonObject overview{{QStringLiteral("tour"), planTour},
                       {QStringLiteral("day_types"), dayTypes},
                       {QStringLiteral("days"), days},
                       {QStringLiteral("counts"),
                        QJsonObject{{QStringLiteral("days"), days.size()}, {QStringLiteral("shows"), shows},
                                    {QStringLiteral("hidden"), hidden}, {QStringLiteral("manual"), manual}}}};
    if (file.value(QLatin1String("show_ok")).isBool())
        overview.insert(QStringLiteral("show_ok"), file.value(QLatin1String("show_ok")));
    return overview;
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

Answer offDays(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    if (!tour->access.value(call.user->id).value(QLatin1String("edit")).toBool())
        return Answer::message(403, QStringLiteral("You can't change the routing of this tour."));
    const QJsonObject body = call.request.json();
    if (body.value(QLatin1String("reset")).toBool()) {
        QJsonArray days = tour->days.value(QLatin1String("days")).toArray();
        for (qsizetype i = 0; i < days.size(); ++i) {
            QJsonObject day = days.at(i).toObject();
            day.remove(QStringLiteral("manual"));
            days.replace(i, day);
        }
        tour->days.insert(QStringLiteral("days"), days);
    } else if (body.value(QLatin1String("hide")).isBool()) {
        tour->days.insert(QStringLiteral("hide_off_days"), body.value(QLatin1String("hide")));
    } else {
        return Answer::message(422, QStringLiteral("Say whether empty days are hidden."));
    }
    applyAutoHide(*tour);
    return Answer::json({{QStringLiteral("ok"), true}});
}

Answer newTourOptions(Call &call)
{
    bool admin = false;
    QStringList artists;
    for (const Tour &tour : std::as_const(call.state.tours)) {
        if (!tour.hasMember(call.user->id))
            continue;
        admin = admin || tour.access.value(call.user->id).value(QLatin1String("admin")).toBool();
        const QString artist = tour.record.value(QLatin1String("artist")).toString();
        if (!artist.isEmpty() && !artists.contains(artist))
            artists << artist;
    }
    return Answer::json({{QStringLiteral("can_create"), admin},
                         {QStringLiteral("artist_names"), QJsonArray::fromStringList(artists)},
                         {QStringLiteral("tz"), QStringLiteral("Europe/Berlin")}});
}

Answer newTour(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString artist = body.value(QLatin1String("artist")).toString().trimmed();
    const QString name = body.value(QLatin1String("name")).toString().trimmed();
    const QDate start = QDate::fromString(body.value(QLatin1String("start_date")).toString(), Qt::ISODate);
    const QDate end = QDate::fromString(body.value(QLatin1String("end_date")).toString(), Qt::ISODate);
    if (artist.isEmpty() || name.isEmpty())
        return Answer::message(422, QStringLiteral("Enter the artist and the tour name."));
    if (!start.isValid() || !end.isValid() || end < start)
        return Answer::message(422, QStringLiteral("The last day is before the first day."));
    Tour tour;
    const QString id = call.state.newId(QStringLiteral("t-new-"));
    tour.record = QJsonObject{{QStringLiteral("id"), id},
                              {QStringLiteral("name"), name},
                              {QStringLiteral("artist"), artist},
                              {QStringLiteral("start_date"), start.toString(Qt::ISODate)},
                              {QStringLiteral("end_date"), end.toString(Qt::ISODate)}};
    tour.tz = body.value(QLatin1String("tz")).toString();
    QJsonObject can;
    for (const char *area : {"schedule", "travel", "lodging", "notes", "contacts", "documents", "advancing", "merch", "money"})
        can.insert(QLatin1String(area), true);
    tour.access.insert(call.user->id, QJsonObject{{QStringLiteral("perm"), QStringLiteral("admin")},
                                                  {QStringLiteral("admin"), true},
                                                  {QStringLiteral("pdf"), true},
                                                  {QStringLiteral("edit"), true},
                                                  {QStringLiteral("can"), can},
                                                  {QStringLiteral("member_id"), QJsonValue()}});
    QJsonArray days;
    for (QDate day = start; day <= end; day = day.addDays(1))
        days.append(QJsonObject{{QStringLiteral("date"), day.toString(Qt::ISODate)}});
    tour.days = QJsonObject{{QStringLiteral("hide_off_days"), true}, {QStringLiteral("days"), days}};
    applyAutoHide(tour);
    // Each day opens as a sheet of its own, so that its type, place and schedule can be set.
    tour.addMissingSheets();
    call.state.tours.append(tour);
    return Answer::json({{QStringLiteral("id"), id}}, 201);
}

} // namespace

void addPlanRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    router.add(get, QStringLiteral("/api/v1/tours/new"), Access::Bearer, newTourOptions);
    router.add(post, QStringLiteral("/api/v1/tours/new"), Access::Bearer, newTour);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/plan"), Access::Bearer, overview);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/off-days"), Access::Bearer, offDays);
}

} // namespace standin
