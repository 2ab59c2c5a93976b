#pragma once

#include "core/Json.h"
#include "merch/MerchRights.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// Who a member of the access page is.
struct MerchAccessPerson {
    QString id; // the writes name the member by it
    QString name;
    std::optional<QString> groupName;
    std::optional<QString> groupColor;
    std::optional<QString> role;

    static MerchAccessPerson decode(const Json::Object &o);
    bool operator==(const MerchAccessPerson &) const = default;
};

// One member's merch access; identified by the member's id.
struct MerchAccessMember {
    MerchAccessPerson member;
    QString state; // "admin", "noaccess", "off", "unset", anything else: rights set up
    bool canToggle = false;
    bool editPerm = false;
    bool use = false;
    std::optional<QString> preset;
    MerchFlags flags;
    QStringList artistIds; // empty: all artists of the tour
    bool seeShared = false;

    static MerchAccessMember decode(const Json::Object &o);
    bool operator==(const MerchAccessMember &) const = default;
};

// A rights preset; "custom" stands for rights chosen one by one. Label and description are
// English and pass through the text lookup.
struct MerchPreset {
    QString key;
    QString label;
    QString description;

    static MerchPreset decode(const Json::Object &o);
    bool operator==(const MerchPreset &) const = default;
};

// The whole merch access page: the answer of its read and of every write on it.
struct MerchAccessResponse {
    QList<MerchAccessMember> members;
    QList<MerchPreset> presets;
    QMap<QString, MerchFlags> presetFlags; // by preset key, exactly as sent
    QList<MerchKeyLabel> flagLabels;
    QList<MerchArtist> tourArtists;

    static MerchAccessResponse decode(const Json::Object &o);
};
