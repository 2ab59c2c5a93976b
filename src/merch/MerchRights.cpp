#include "merch/MerchRights.h"

#include "core/L10n.h"

MerchKeyLabel MerchKeyLabel::decode(const Json::Object &o)
{
    return MerchKeyLabel{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label"))};
}

MerchArtist MerchArtist::decode(const Json::Object &o)
{
    return MerchArtist{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                       o.optional<QString>(QStringLiteral("short"))};
}

MerchScopeOption MerchScopeOption::decode(const Json::Object &o)
{
    return MerchScopeOption{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label")),
                            o.optional<QString>(QStringLiteral("short"))};
}

MerchScope MerchScope::decode(const Json::Object &o)
{
    MerchScope s;
    s.key = o.required<QString>(QStringLiteral("key"));
    s.label = o.optional<QString>(QStringLiteral("label"));
    s.multi = o.required<bool>(QStringLiteral("multi"));
    s.switcher = o.required<bool>(QStringLiteral("switcher"));
    s.part = o.optional<QString>(QStringLiteral("part"));
    s.options = o.required<QList<MerchScopeOption>>(QStringLiteral("options"));
    return s;
}

MerchFlags MerchFlags::decode(const Json::Object &o)
{
    return MerchFlags{
        o.required<bool>(QStringLiteral("canCount")),   o.required<bool>(QStringLiteral("canEditItems")),
        o.required<bool>(QStringLiteral("canOrders")),  o.required<bool>(QStringLiteral("seeCost")),
        o.required<bool>(QStringLiteral("seeRevenue")), o.required<bool>(QStringLiteral("seeProfit")),
    };
}

size_t qHash(const MerchFlags &f, size_t seed) noexcept
{
    return qHashMulti(seed, f.canCount, f.canEditItems, f.canOrders, f.seeCost, f.seeRevenue, f.seeProfit);
}

MerchRights MerchRights::decode(const Json::Object &o)
{
    MerchRights r;
    r.canCount = o.required<bool>(QStringLiteral("canCount"));
    r.canEditItems = o.required<bool>(QStringLiteral("canEditItems"));
    r.canOrders = o.required<bool>(QStringLiteral("canOrders"));
    r.seeCost = o.required<bool>(QStringLiteral("seeCost"));
    r.seeRevenue = o.required<bool>(QStringLiteral("seeRevenue"));
    r.seeProfit = o.required<bool>(QStringLiteral("seeProfit"));
    r.admin = o.required<bool>(QStringLiteral("admin"));
    r.multi = o.required<bool>(QStringLiteral("multi"));
    r.unset = o.optional<bool>(QStringLiteral("unset"));
    r.preset = o.optional<QString>(QStringLiteral("preset"));
    r.seeShared = o.required<bool>(QStringLiteral("seeShared"));
    r.unrestricted = o.required<bool>(QStringLiteral("unrestricted"));
    if (auto names = o.optional<QList<QString>>(QStringLiteral("visibleNames")))
        r.visibleNames = QStringList(*names);
    r.artists = o.required<QList<MerchArtist>>(QStringLiteral("artists"));
    r.tourArtists = o.optional<QList<MerchArtist>>(QStringLiteral("tourArtists"));
    r.scope = o.optional<MerchScope>(QStringLiteral("scope"));
    return r;
}

std::optional<QString> MerchRights::hiddenNote() const
{
    if (admin)
        return std::nullopt;
    QStringList hidden;
    if (!seeCost)
        hidden << L10n::t("cost prices");
    if (!seeRevenue)
        hidden << L10n::t("revenue");
    if (!seeProfit)
        hidden << L10n::t("profit");

    QStringList parts;
    if (multi && unrestricted) {
        parts << L10n::t("You see: all artists");
    } else if (multi) {
        QStringList names;
        if (seeShared)
            names << L10n::t("Shared");
        if (visibleNames)
            names << *visibleNames;
        parts << L10n::t("You see: {names}").replace(QStringLiteral("{names}"), names.join(QStringLiteral(", ")));
    }
    if (!hidden.isEmpty())
        parts << L10n::t("Not shown to you: {what}").replace(QStringLiteral("{what}"), hidden.join(QStringLiteral(", ")));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}
