#include "advance/AdvanceOverview.h"

AdvanceStatus AdvanceStatus::decode(const Json::Object &o)
{
    return AdvanceStatus{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label"))};
}

AdvanceRow AdvanceRow::decode(const Json::Object &o)
{
    AdvanceRow r;
    r.date = o.required<QString>(QStringLiteral("date"));
    r.type = o.optional<QString>(QStringLiteral("type"));
    r.city = o.optional<QString>(QStringLiteral("city"));
    r.place = o.optional<QString>(QStringLiteral("place"));
    r.status = o.required<QString>(QStringLiteral("status"));
    r.done = o.required<qint64>(QStringLiteral("done"));
    r.total = o.required<qint64>(QStringLiteral("total"));
    r.filled = o.required<qint64>(QStringLiteral("filled"));
    r.fields = o.required<qint64>(QStringLiteral("fields"));
    r.link = o.required<bool>(QStringLiteral("link"));
    r.venueSubmittedAt = o.optional<QString>(QStringLiteral("venueSubmittedAt"));
    r.appliedAt = o.optional<QString>(QStringLiteral("appliedAt"));
    r.updatedAt = o.optional<QString>(QStringLiteral("updatedAt"));
    return r;
}

QString AdvanceRow::effectiveStatus() const
{
    if (status == QLatin1String("done") && total > 0 && done < total)
        return QStringLiteral("in_progress");
    return status;
}

AdvanceOverview AdvanceOverview::decode(const Json::Object &o)
{
    return AdvanceOverview{o.required<QList<AdvanceStatus>>(QStringLiteral("statuses")),
                           o.required<QList<AdvanceRow>>(QStringLiteral("rows"))};
}
