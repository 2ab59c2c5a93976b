#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

// The signed-in user's own records: the profile with the form the service describes, and the
// reply of an account action.

// One stored value of the profile.
struct AccountKV {
    QString key, value;

    static AccountKV decode(const Json::Object &o);
    bool operator==(const AccountKV &) const = default;
};

// One typed field of the profile form. `kind` is "select", "textarea", "date" or anything
// else for a one-line text.
struct AccountProfileField {
    QString key, label, kind;
    std::optional<QString> hint;
    bool sensitive = false;
    bool required = false;
    std::optional<QStringList> options;

    static AccountProfileField decode(const Json::Object &o);
    bool operator==(const AccountProfileField &) const = default;
};

struct AccountProfileSection {
    QString key, title;
    QList<AccountProfileField> fields;

    static AccountProfileSection decode(const Json::Object &o);
    bool operator==(const AccountProfileSection &) const = default;
};

struct AccountProfile {
    QString name;
    std::optional<QString> email;
    QList<AccountKV> values;
    std::optional<QString> updated;
    bool unreadable = false; // the stored profile could not be read: saving is blocked
    qint64 filled = 0;
    qint64 total = 0;
    QList<AccountProfileSection> sections;

    static AccountProfile decode(const Json::Object &o);
};

struct AccountMessage {
    std::optional<bool> ok;
    std::optional<QString> message;

    static AccountMessage decode(const Json::Object &o);
};

// What deleting the account would do, as the service plans it.
struct AccountDeletePlan {
    struct Org {
        QString name;
        std::optional<qint64> tours;
        static Org decode(const Json::Object &o);
        bool operator==(const Org &) const = default;
    };
    struct Blocker {
        QString org;
        QString why; // "xrv", or anything else for a company that still has other people
        static Blocker decode(const Json::Object &o);
        bool operator==(const Blocker &) const = default;
    };

    QList<Org> removeOrgs;
    QList<Blocker> blockers;
    bool needsPassword = false;
    QString email;

    static AccountDeletePlan decode(const Json::Object &o);
};
