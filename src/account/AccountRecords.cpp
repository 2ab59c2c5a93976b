/*
 * Turns the service's JSON objects into the account records, nested ones included, mostly through
 * a macro that names the members to read.
 */
#include "account/AccountRecords.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(AccountKV, key, value)

AccountProfileField AccountProfileField::decode(const Json::Object &o)
{
    AccountProfileField f;
    RB_JSON_READ(o, f, key, label, kind, hint, sensitive, required);
    // Without the key, f.options stays nullopt, which is different from a list that has no
    // entries.
    if (auto options = o.optional<QList<QString>>(u"options"_s))
        f.options = QStringList(*options);
    return f;
}

RB_JSON_DECODE(AccountProfileSection, key, title, fields)

RB_JSON_DECODE(AccountProfile, name, email, values, updated, unreadable, filled, total, sections)

RB_JSON_DECODE(AccountMessage, ok, message)

RB_JSON_DECODE(AccountDeletePlan::Org, name, tours)

RB_JSON_DECODE(AccountDeletePlan::Blocker, org, why)

RB_JSON_DECODE(AccountDeletePlan, removeOrgs, blockers, needsPassword, email)
