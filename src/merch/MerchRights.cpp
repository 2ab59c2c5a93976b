/*
 * Decodes the merch rights sent with an answer and words the note that tells a user what those
 * rights leave out. Where a key and its member have the same name, the member lists do the
 * reading; the rest is read by hand.
 */
#include "merch/MerchRights.h"

#include "core/JsonFields.h"

#include "core/L10n.h"

RB_JSON_DECODE(MerchKeyLabel, key, label)

MerchArtist MerchArtist::decode(const Json::Object &o)
{
    // "short" is a C++ keyword, so no member can bear the key's name and the fields are read one
    // by one, in the order the struct declares them.
    return MerchArtist{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                       o.optional<QString>(QStringLiteral("short"))};
}

MerchScopeOption MerchScopeOption::decode(const Json::Object &o)
{
    return MerchScopeOption{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label")),
                            o.optional<QString>(QStringLiteral("short"))};
}

RB_JSON_DECODE(MerchScope, key, label, multi, switcher, part, options)

RB_JSON_DECODE(MerchFlags, canCount, canEditItems, canOrders, seeCost, seeRevenue, seeProfit)

size_t qHash(const MerchFlags &f, size_t seed) noexcept
{
    // Equal flags must hash alike, so only members that operator== compares may go in here.
    return qHashMulti(seed, f.canCount, f.canEditItems, f.canOrders, f.seeCost, f.seeRevenue, f.seeProfit);
}

MerchRights MerchRights::decode(const Json::Object &o)
{
    MerchRights r;
    RB_JSON_READ(o, r, canCount, canEditItems, canOrders, seeCost, seeRevenue, seeProfit, admin, multi, unset, preset,
                 seeShared, unrestricted);
    if (auto names = o.optional<QList<QString>>(QStringLiteral("visibleNames")))
        r.visibleNames = QStringList(*names);
    RB_JSON_READ(o, r, artists, tourArtists, scope);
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
    // Without multi there is no artist part, so a user who may see all three figures gets no note.
    // With multi the artist part is there even if nothing is hidden.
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
