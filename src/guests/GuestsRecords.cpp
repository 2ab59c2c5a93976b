#include "guests/GuestsRecords.h"

#include "core/L10n.h"

#include <QtCore/QStringList>

namespace {

QString s(const char *key)
{
    return QString::fromLatin1(key);
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

GuestsShowDay GuestsShowDay::decode(const Json::Object &o)
{
    return GuestsShowDay{
        o.required<QString>(s("date")),           o.optional<QString>(s("type")),
        o.optional<QString>(s("city")),           o.optional<QString>(s("place")),
        o.optional<QString>(s("status")),         o.optional<qint64>(s("total")),
        o.optional<qint64>(s("approved")),        o.optional<qint64>(s("pending")),
        o.optional<qint64>(s("pendingRequests")),
    };
}

GuestsDaysResponse GuestsDaysResponse::decode(const Json::Object &o)
{
    return GuestsDaysResponse{
        o.required<bool>(s("manager")),
        o.required<bool>(s("canExport")),
        o.optional<QString>(s("defaultDate")),
        o.optional<qint64>(s("defaultLimit")),
        o.required<QList<GuestsShowDay>>(s("days")),
    };
}

GuestsEntry GuestsEntry::decode(const Json::Object &o)
{
    return GuestsEntry{o.optional<QString>(s("type")), o.optional<QString>(s("place")), o.optional<QString>(s("city"))};
}

QString GuestsEntry::line() const
{
    QStringList parts;
    if (present(place))
        parts.append(*place);
    if (present(city) && (!place || *city != *place))
        parts.append(*city);
    return parts.join(QStringLiteral(", "));
}

GuestsSettings GuestsSettings::decode(const Json::Object &o)
{
    return GuestsSettings{
        o.required<bool>(s("enabled")),
        o.required<bool>(s("adminOnly")),
        o.required<qint64>(s("totalTickets")),
        o.required<bool>(s("requireApproval")),
        o.required<bool>(s("showAllRequests")),
        o.optional<qint64>(s("maxPerPerson")),
        o.required<bool>(s("own")),
        o.optional<QString>(s("cutoffAt")),
        o.optional<QString>(s("cutoffDate")),
        o.optional<QString>(s("cutoffTime")),
    };
}

GuestsSummary GuestsSummary::decode(const Json::Object &o)
{
    return GuestsSummary{
        o.required<qint64>(s("approved")),        o.required<qint64>(s("pending")),
        o.required<qint64>(s("checkedIn")),       o.required<qint64>(s("pendingRequests")),
        o.required<qint64>(s("total")),           o.optional<qint64>(s("left")),
    };
}

GuestsPass GuestsPass::decode(const Json::Object &o)
{
    return GuestsPass{o.required<QString>(s("id")), o.required<QString>(s("name")), o.optional<qint64>(s("quota")),
                      o.optional<qint64>(s("used"))};
}

GuestsRow GuestsRow::decode(const Json::Object &o)
{
    return GuestsRow{
        o.required<QString>(s("id")),
        o.optional<QString>(s("day")),
        o.optional<QString>(s("firstName")),
        o.required<QString>(s("lastName")),
        o.required<qint64>(s("quantity")),
        o.required<qint64>(s("plus")),
        o.optional<QString>(s("passTypeId")),
        o.optional<QString>(s("passName")),
        o.optional<QString>(s("affiliation")),
        o.optional<QString>(s("notes")),
        o.required<bool>(s("aftershow")),
        o.required<QString>(s("status")),
        o.optional<QString>(s("requestedName")),
        o.required<bool>(s("mine")),
        o.required<bool>(s("canEdit")),
        o.required<bool>(s("canDelete")),
        o.required<bool>(s("checkedIn")),
        o.optional<QString>(s("checkedInLocal")),
        o.optional<QString>(s("email")),
        o.optional<QString>(s("phone")),
    };
}

QString GuestsRow::info() const
{
    QStringList parts;
    if (present(affiliation))
        parts.append(*affiliation);
    if (aftershow)
        parts.append(L10n::t("Aftershow"));
    if (present(notes))
        parts.append(*notes);
    return parts.join(QStringLiteral(" · "));
}

QString GuestsRow::displayName() const
{
    return present(firstName) ? lastName + QStringLiteral(", ") + *firstName : lastName;
}

GuestsExport GuestsExport::decode(const Json::Object &o)
{
    return GuestsExport{o.required<QString>(s("pdf")), o.required<QString>(s("csv"))};
}

GuestsDayData GuestsDayData::decode(const Json::Object &o)
{
    return GuestsDayData{
        o.required<QString>(s("date")),
        o.optional<GuestsEntry>(s("entry")),
        o.required<bool>(s("manager")),
        o.required<bool>(s("canExport")),
        o.required<bool>(s("closed")),
        o.required<bool>(s("canRequest")),
        o.required<bool>(s("onlyOwn")),
        o.required<bool>(s("isFuture")),
        o.required<GuestsSettings>(s("settings")),
        o.required<GuestsSummary>(s("summary")),
        o.required<QList<GuestsPass>>(s("passes")),
        o.required<QList<GuestsRow>>(s("rows")),
        o.optional<GuestsExport>(s("export")),
    };
}

GuestsSettingsResponse GuestsSettingsResponse::decode(const Json::Object &o)
{
    return GuestsSettingsResponse{o.required<GuestsSettings>(s("settings")), o.required<QList<GuestsPass>>(s("passes"))};
}

GuestsLimitDay GuestsLimitDay::decode(const Json::Object &o)
{
    return GuestsLimitDay{
        o.required<QString>(s("date")),      o.optional<QString>(s("type")),     o.optional<QString>(s("city")),
        o.optional<QString>(s("place")),     o.optional<JSONValue>(s("capacity")), o.optional<QString>(s("status")),
        o.required<qint64>(s("total")),      o.required<bool>(s("own")),         o.required<qint64>(s("approved")),
        o.required<qint64>(s("pending")),
    };
}

GuestsLimits GuestsLimits::decode(const Json::Object &o)
{
    return GuestsLimits{o.required<qint64>(s("default")), o.required<QList<GuestsLimitDay>>(s("days"))};
}

GuestsCheckInResult GuestsCheckInResult::decode(const Json::Object &o)
{
    return GuestsCheckInResult{o.required<QString>(s("id")), o.required<bool>(s("checkedIn")),
                               o.optional<QString>(s("checkedInLocal"))};
}
