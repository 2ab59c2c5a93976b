/*
 * Decodes flights with their legs and passengers from JSON and works out the name a flight is
 * shown under. The leg and passenger types are decoded on their own, and the flight holds them as
 * optional lists.
 */
#include "travel/TravelFlight.h"

#include "core/JsonFields.h"

#include "core/L10n.h"

#include <QtCore/QStringList>

RB_JSON_DECODE(TravelLeg, seq, code, airline, number, numberInput, from, to, fromInput, toInput, fromName, toName,
               fromCity, toCity, dep, arr, depTz, arrTz, depDate, depTime, arrDate, arrTime, plusDays, duration,
               terminal, arrTerminal, tail, aircraft, status, statusText, hasStatus, depGate, arrGate, belt, delayMin,
               depEstTime, arrEstTime)

RB_JSON_DECODE(TravelPassenger, memberId, name, guest, group, groupColor, recordLocator, seat, isMe)

RB_JSON_DECODE(TravelFlight, id, type, label, notes, route, day, dep, arr, depDate, depTime, arrDate, arrTime, mine,
               visibleAll, showLocators, showSeats, past, canEdit, legs, passengers)

QString TravelFlight::title() const
{
    if (label && !label->isEmpty())
        return *label;
    QStringList codes;
    // A leg with an absent or empty code is skipped, so no stray separator appears: codes "AB 1",
    // none and "AB 2" give "AB 1 / AB 2".
    for (const TravelLeg &leg : legList()) {
        if (leg.code && !leg.code->isEmpty())
            codes.append(*leg.code);
    }
    return codes.isEmpty() ? L10n::t("Flight") : codes.join(QStringLiteral(" / "));
}
