/*
 * Decodes the hits of a place search and derives a list identifier for each.
 */
#include "plan/PlanPlaceRecords.h"

#include "core/JsonFields.h"

#include <QtCore/QStringList>

QString PlanPlaceHit::id() const
{
    QStringList parts;
    for (const std::optional<QString> &text : {label, sub, address})
        if (text)
            parts << *text;
    // A coordinate without a text form is skipped like a missing one: label "Bern" and a latitude
    // shown as "46.9" give "Bern|46.9".
    for (const std::optional<JSONValue> &coordinate : {lat, lng})
        if (coordinate)
            if (const std::optional<QString> shown = coordinate->text())
                parts << *shown;
    return parts.join(QLatin1Char('|'));
}

RB_JSON_DECODE(PlanPlaceHit, label, sub, name, kind, address, city, cc, lat, lng, tz)

RB_JSON_DECODE(PlanPlaceHits, results)
