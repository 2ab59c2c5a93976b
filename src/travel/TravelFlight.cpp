#include "travel/TravelFlight.h"

#include "core/L10n.h"

#include <QtCore/QStringList>

TravelLeg TravelLeg::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelLeg leg;
    leg.seq = o.optional<qint64>(QStringLiteral("seq"));
    leg.code = text("code");
    leg.airline = text("airline");
    leg.number = text("number");
    leg.numberInput = text("numberInput");
    leg.from = text("from");
    leg.to = text("to");
    leg.fromInput = text("fromInput");
    leg.toInput = text("toInput");
    leg.fromName = text("fromName");
    leg.toName = text("toName");
    leg.fromCity = text("fromCity");
    leg.toCity = text("toCity");
    leg.dep = text("dep");
    leg.arr = text("arr");
    leg.depTz = text("depTz");
    leg.arrTz = text("arrTz");
    leg.depDate = text("depDate");
    leg.depTime = text("depTime");
    leg.arrDate = text("arrDate");
    leg.arrTime = text("arrTime");
    leg.plusDays = o.optional<qint64>(QStringLiteral("plusDays"));
    leg.duration = text("duration");
    leg.terminal = text("terminal");
    leg.arrTerminal = text("arrTerminal");
    leg.tail = text("tail");
    leg.aircraft = text("aircraft");
    leg.status = text("status");
    leg.statusText = text("statusText");
    leg.hasStatus = o.optional<bool>(QStringLiteral("hasStatus"));
    leg.depGate = text("depGate");
    leg.arrGate = text("arrGate");
    leg.belt = text("belt");
    leg.delayMin = o.optional<qint64>(QStringLiteral("delayMin"));
    leg.depEstTime = text("depEstTime");
    leg.arrEstTime = text("arrEstTime");
    return leg;
}

TravelPassenger TravelPassenger::decode(const Json::Object &o)
{
    return TravelPassenger{
        o.optional<QString>(QStringLiteral("memberId")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<bool>(QStringLiteral("guest")),
        o.optional<QString>(QStringLiteral("group")),
        o.optional<QString>(QStringLiteral("groupColor")),
        o.optional<QString>(QStringLiteral("recordLocator")),
        o.optional<QString>(QStringLiteral("seat")),
        o.optional<bool>(QStringLiteral("isMe")),
    };
}

TravelFlight TravelFlight::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    auto flag = [&o](const char *field) { return o.optional<bool>(QLatin1String(field)); };
    TravelFlight f;
    f.id = o.required<QString>(QStringLiteral("id"));
    f.type = text("type");
    f.label = text("label");
    f.notes = text("notes");
    f.route = text("route");
    f.day = text("day");
    f.dep = text("dep");
    f.arr = text("arr");
    f.depDate = text("depDate");
    f.depTime = text("depTime");
    f.arrDate = text("arrDate");
    f.arrTime = text("arrTime");
    f.mine = flag("mine");
    f.visibleAll = flag("visibleAll");
    f.showLocators = flag("showLocators");
    f.showSeats = flag("showSeats");
    f.past = flag("past");
    f.canEdit = flag("canEdit");
    f.legs = o.optional<QList<TravelLeg>>(QStringLiteral("legs"));
    f.passengers = o.optional<QList<TravelPassenger>>(QStringLiteral("passengers"));
    return f;
}

QString TravelFlight::title() const
{
    if (label && !label->isEmpty())
        return *label;
    QStringList codes;
    for (const TravelLeg &leg : legList()) {
        if (leg.code && !leg.code->isEmpty())
            codes.append(*leg.code);
    }
    return codes.isEmpty() ? L10n::t("Flight") : codes.join(QStringLiteral(" / "));
}
