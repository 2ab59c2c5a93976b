/*
 * Decodes the replies of the form helpers: prefill, route preview, place search and place detail.
 */
#include "travel/TravelPlaces.h"

#include "core/JsonFields.h"

TravelPlaceOption TravelPlaceOption::decode(const Json::Object &o)
{
    QString label = o.required<QString>(QStringLiteral("label"));
    // Only label is asked for as required. The values go by position, so their order must stay
    // that of the struct: label, address, kind.
    return TravelPlaceOption{std::move(label), o.optional<QString>(QStringLiteral("address")),
                             o.optional<QString>(QStringLiteral("kind"))};
}

RB_JSON_DECODE(TravelRouteSuggestion, fromLabel, fromAddress, toLabel, toAddress, toHotel)

RB_JSON_DECODE(TravelPrefill::Values, fromLabel, fromAddress, toLabel, toAddress)

RB_JSON_DECODE(TravelPrefill, values, places, routes)

RB_JSON_DECODE(TravelRoutePreview, ok, pending, dist, time, minutes, estimate, unit, arrive, plus)

RB_JSON_DECODE(TravelPlaceHit, label, sub, name, kind, address, city, cc, lat, lng, tz, placeId)

RB_JSON_DECODE(TravelPlaceSearchResponse, results)

RB_JSON_DECODE(TravelPlaceDetailResponse, result)
