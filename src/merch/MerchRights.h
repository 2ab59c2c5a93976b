#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A value and its display text: the item kinds and classes of goods of the item editor, the
// labels of the access page's rights.
struct MerchKeyLabel {
    QString key;
    QString label;

    static MerchKeyLabel decode(const Json::Object &o);
    bool operator==(const MerchKeyLabel &) const = default;
};

// An artist of the tour as the merch answers name it.
struct MerchArtist {
    QString id;
    QString name;
    std::optional<QString> shortName; // "short"

    static MerchArtist decode(const Json::Object &o);
    bool operator==(const MerchArtist &) const = default;
};

// One artist part the user may switch the merch figures to.
struct MerchScopeOption {
    QString key; // the value of the artist filter and of a show's part
    QString label;
    std::optional<QString> shortName; // "short"

    static MerchScopeOption decode(const Json::Object &o);
    bool operator==(const MerchScopeOption &) const = default;
};

// The artist part an answer belongs to, and the parts the user may choose from.
struct MerchScope {
    QString key; // "all" or an artist key
    std::optional<QString> label;
    bool multi = false;
    bool switcher = false;
    std::optional<QString> part;
    QList<MerchScopeOption> options;

    static MerchScope decode(const Json::Object &o);
    bool operator==(const MerchScope &) const = default;
};

// The six merch rights of one member, and of each rights preset.
struct MerchFlags {
    bool canCount = false;
    bool canEditItems = false;
    bool canOrders = false;
    bool seeCost = false;
    bool seeRevenue = false;
    bool seeProfit = false;

    static MerchFlags decode(const Json::Object &o);
    bool operator==(const MerchFlags &) const = default;
};

size_t qHash(const MerchFlags &flags, size_t seed = 0) noexcept;

// The signed-in user's merch rights in a tour, sent with every merch answer. The client never
// works rights out itself; it shows, hides and disables by these flags: the six a member's
// rights are made of, and what follows from the user's role in the tour.
struct MerchRights : MerchFlags {
    bool admin = false;
    bool multi = false;
    std::optional<bool> unset;
    std::optional<QString> preset;
    bool seeShared = false;
    bool unrestricted = false;
    std::optional<QStringList> visibleNames;
    QList<MerchArtist> artists;
    std::optional<QList<MerchArtist>> tourArtists;
    std::optional<MerchScope> scope;

    static MerchRights decode(const Json::Object &o);
    bool operator==(const MerchRights &) const = default;

    // What a user with limited rights sees and what is hidden from them ("You see: Shared, A ·
    // Not shown to you: revenue"); nothing for tour admins and for users who miss nothing.
    std::optional<QString> hiddenNote() const;
};
