#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

namespace standin {

namespace {

// Hides a day from the day list or shows it again: the day's "hidden" flag follows.
Answer setVisible(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonValue visible = call.request.json().value(QLatin1String("visible"));
    if (!visible.isBool())
        return Answer::message(422, QStringLiteral("Say whether the day is visible."));
    const QString date = call.param(QStringLiteral("date"));
    QJsonArray days = tour->days.value(QLatin1String("days")).toArray();
    for (qsizetype i = 0; i < days.size(); ++i) {
        QJsonObject day = days.at(i).toObject();
        if (day.value(QLatin1String("date")).toString() != date)
            continue;
        day.insert(QStringLiteral("hidden"), !visible.toBool());
        day.insert(QStringLiteral("manual"), true); // set by hand: automatic hiding leaves it alone
        days.replace(i, day);
        tour->days.insert(QStringLiteral("days"), days);
        return Answer::noContent();
    }
    return Answer::notFound();
}

// The part of a tour's outlook file ("outlook/*.json": {"tour", "guests", "plan"})
// that one section answers; an empty list when the dataset has none for the tour.
Answer outlook(Call &call, const QString &part, const QString &listKey)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject file = call.state.files.value(call.state.tourFile(QLatin1String("outlook/"), tour->id())).toObject();
    if (file.value(part).isObject())
        return Answer::json(file.value(part).toObject());
    return Answer::json({{listKey, QJsonArray()}});
}

} // namespace

void addDaySheetRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/days/{date}/visible"), Access::Bearer, setVisible);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/guests"), Access::Bearer,
               [](Call &call) { return outlook(call, QStringLiteral("guests"), QStringLiteral("days")); });
}

} // namespace standin
