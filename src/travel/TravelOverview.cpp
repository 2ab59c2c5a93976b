/*
 * Decodes a tour's travel answer and the reply to a save, and derives from that reply which row to
 * select.
 */
#include "travel/TravelOverview.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelOverview, canTravel, canLodging, admin, flightLookup, flights, transfers, lodgings)

RB_JSON_DECODE(TravelSaved, id)

std::optional<QString> TravelSaved::selection(const QByteArray &reply, const QString &prefix,
                                              const std::optional<QString> &edited)
{
    try {
        // A reply that decodes without an id falls through to `edited`, just like one that fails
        // to decode.
        if (const auto saved = Json::decode<TravelSaved>(reply); saved.id)
            return prefix + *saved.id;
    } catch (const Json::DecodeError &) {
        // The write happened all the same: the record edited stays chosen.
    }
    if (edited)
        return prefix + *edited;
    return std::nullopt;
}
