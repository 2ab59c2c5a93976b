#pragma once

#include "core/Json.h"
#include "money/MoneyOverview.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The money rights of one member.
struct MoneyAccessRow {
    QString memberId;
    std::optional<QString> name, group;
    bool admin = false;
    bool hasRow = false;
    bool canEdit = false;
    QStringList artistIds; // for a member with rights of their own, empty means all artists

    const QString &id() const { return memberId; }
    static MoneyAccessRow decode(const Json::Object &o);
    bool operator==(const MoneyAccessRow &) const = default;
};

// Who has the area "Money" and which artists the tour has; also the answer of a saved change.
struct MoneyAccessList {
    QList<MoneyAccessRow> rows;
    QList<MoneyArtist> artists;

    static MoneyAccessList decode(const Json::Object &o);
    bool operator==(const MoneyAccessList &) const = default;
};
