#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

namespace standin {

namespace {

// The travel file of a tour ("travel/*.json": {"tour", "overview", "options", "nights"}), by its
// key in the dataset; empty when the dataset has none for the tour.
QString travelFile(const State &state, const QString &tourId)
{
    for (auto it = state.files.constBegin(); it != state.files.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1String("travel/"))
            && it.value().toObject().value(QLatin1String("tour")).toString() == tourId)
            return it.key();
    }
    return QString();
}

Answer part(Call &call, const QString &name)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString file = travelFile(call.state, tour->id());
    if (file.isEmpty())
        return Answer::json({});
    return Answer::json(call.state.files.value(file).toObject().value(name).toObject());
}

// Removes the element with `id` from the overview's list `list` (and, for stays, from the
// nights they cover). 404 when there is none.
Answer removeBooking(Call &call, const QString &list, const QString &param)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString file = travelFile(call.state, tour->id());
    if (file.isEmpty())
        return Answer::notFound();
    QJsonObject travel = call.state.files.value(file).toObject();
    QJsonObject overview = travel.value(QLatin1String("overview")).toObject();
    QJsonArray items = overview.value(list).toArray();
    const QString id = call.param(param);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).toObject().value(QLatin1String("id")).toString() != id)
            continue;
        items.removeAt(i);
        overview.insert(list, items);
        travel.insert(QStringLiteral("overview"), overview);
        if (list == QLatin1String("lodgings")) {
            QJsonObject nights = travel.value(QLatin1String("nights")).toObject();
            QJsonArray all = nights.value(QLatin1String("nights")).toArray();
            for (qsizetype n = 0; n < all.size(); ++n) {
                QJsonObject night = all.at(n).toObject();
                QJsonArray hotels = night.value(QLatin1String("hotels")).toArray();
                for (qsizetype h = hotels.size() - 1; h >= 0; --h) {
                    if (hotels.at(h).toObject().value(QLatin1String("id")).toString() == id)
                        hotels.removeAt(h);
                }
                night.insert(QStringLiteral("hotels"), hotels);
                all.replace(n, night);
            }
            nights.insert(QStringLiteral("nights"), all);
            travel.insert(QStringLiteral("nights"), nights);
        }
        call.state.files.insert(file, travel);
        return Answer::noContent();
    }
    return Answer::notFound();
}

// The live status of a flight: the service asks the flight search and stores what it says on
// the legs. The stand-in's search says every leg is on time at its gate.
Answer flightStatus(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString file = travelFile(call.state, tour->id());
    QJsonObject travel = call.state.files.value(file).toObject();
    QJsonObject overview = travel.value(QLatin1String("overview")).toObject();
    QJsonArray flights = overview.value(QLatin1String("flights")).toArray();
    for (qsizetype i = 0; i < flights.size(); ++i) {
        QJsonObject flight = flights.at(i).toObject();
        if (flight.value(QLatin1String("id")).toString() != call.param(QStringLiteral("flight")))
            continue;
        QJsonArray legs = flight.value(QLatin1String("legs")).toArray();
        for (qsizetype l = 0; l < legs.size(); ++l) {
            QJsonObject leg = legs.at(l).toObject();
            leg.insert(QStringLiteral("has_status"), true);
            leg.insert(QStringLiteral("status"), QStringLiteral("scheduled"));
            leg.insert(QStringLiteral("status_text"), QStringLiteral("On time"));
            if (!leg.contains(QLatin1String("dep_gate")))
                leg.insert(QStringLiteral("dep_gate"), QStringLiteral("B%1").arg(20 + l));
            legs.replace(l, leg);
        }
        flight.insert(QStringLiteral("legs"), legs);
        flights.replace(i, flight);
        overview.insert(QStringLiteral("flights"), flights);
        travel.insert(QStringLiteral("overview"), overview);
        call.state.files.insert(file, travel);
        return Answer::json({{QStringLiteral("ok"), true}});
    }
    return Answer::notFound();
}

// A CSV file the service makes: a header line and one line per entry.
Answer csv(const QStringList &lines)
{
    return {200, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

Answer transfersCsv(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject overview =
        call.state.files.value(travelFile(call.state, tour->id())).toObject().value(QLatin1String("overview")).toObject();
    QStringList lines{QStringLiteral("day,label,from,to")};
    for (const QJsonValue &trip : overview.value(QLatin1String("transfers")).toArray()) {
        const QJsonObject o = trip.toObject();
        lines.append(QStringList{o.value(QLatin1String("day")).toString(), o.value(QLatin1String("label")).toString(),
                                 o.value(QLatin1String("from_label")).toString(), o.value(QLatin1String("to_label")).toString()}
                         .join(QLatin1Char(',')));
    }
    return csv(lines);
}

Answer listCsv(Call &call, const QString &list, const QString &param, const QString &entries, const QString &header)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject overview =
        call.state.files.value(travelFile(call.state, tour->id())).toObject().value(QLatin1String("overview")).toObject();
    for (const QJsonValue &item : overview.value(list).toArray()) {
        const QJsonObject o = item.toObject();
        if (o.value(QLatin1String("id")).toString() != call.param(param))
            continue;
        QStringList lines{header};
        for (const QJsonValue &entry : o.value(entries).toArray()) {
            const QJsonObject e = entry.toObject();
            QStringList people;
            for (const QJsonValue &p : e.value(QLatin1String("people")).toArray())
                people.append(p.toString());
            lines.append(QStringList{e.value(QLatin1String("name")).toString() + e.value(QLatin1String("room")).toString(),
                                     e.value(QLatin1String("seat")).toString() + people.join(QLatin1Char(' '))}
                             .join(QLatin1Char(',')));
        }
        return csv(lines);
    }
    return Answer::notFound();
}

} // namespace

void addTravelRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), del = QStringLiteral("DELETE");
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    router.add(get, tour + QStringLiteral("/travel"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("overview")); });
    router.add(get, tour + QStringLiteral("/travel/options"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("options")); });
    router.add(get, tour + QStringLiteral("/hotel-nights"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("nights")); });
    router.add(del, tour + QStringLiteral("/flights/{flight}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("flights"), QStringLiteral("flight")); });
    router.add(del, tour + QStringLiteral("/transfers/{trip}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("transfers"), QStringLiteral("trip")); });
    router.add(del, tour + QStringLiteral("/lodgings/{stay}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("lodgings"), QStringLiteral("stay")); });
    router.add(post, tour + QStringLiteral("/flights/{flight}/status"), Access::Bearer, flightStatus);
    router.add(get, QStringLiteral("/t/{tour}/travel/transfers.csv"), Access::Bearer, transfersCsv);
    router.add(get, QStringLiteral("/t/{tour}/travel/flights/{flight}/passengers.csv"), Access::Bearer, [](Call &call) {
        return listCsv(call, QStringLiteral("flights"), QStringLiteral("flight"), QStringLiteral("passengers"),
                       QStringLiteral("name,seat"));
    });
    router.add(get, QStringLiteral("/t/{tour}/lodging/{stay}/rooms.csv"), Access::Bearer, [](Call &call) {
        return listCsv(call, QStringLiteral("lodgings"), QStringLiteral("stay"), QStringLiteral("rooms"),
                       QStringLiteral("room,people"));
    });
}

} // namespace standin
