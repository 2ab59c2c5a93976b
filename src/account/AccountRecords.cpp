#include "account/AccountRecords.h"

using namespace Qt::StringLiterals;

AccountKV AccountKV::decode(const Json::Object &o)
{
    return AccountKV{o.required<QString>(u"key"_s), o.required<QString>(u"value"_s)};
}

AccountProfileField AccountProfileField::decode(const Json::Object &o)
{
    AccountProfileField f;
    f.key = o.required<QString>(u"key"_s);
    f.label = o.required<QString>(u"label"_s);
    f.kind = o.required<QString>(u"kind"_s);
    f.hint = o.optional<QString>(u"hint"_s);
    f.sensitive = o.required<bool>(u"sensitive"_s);
    f.required = o.required<bool>(u"required"_s);
    if (auto options = o.optional<QList<QString>>(u"options"_s))
        f.options = QStringList(*options);
    return f;
}

AccountProfileSection AccountProfileSection::decode(const Json::Object &o)
{
    return AccountProfileSection{o.required<QString>(u"key"_s), o.required<QString>(u"title"_s),
                                 o.required<QList<AccountProfileField>>(u"fields"_s)};
}

AccountProfile AccountProfile::decode(const Json::Object &o)
{
    AccountProfile p;
    p.name = o.required<QString>(u"name"_s);
    p.email = o.optional<QString>(u"email"_s);
    p.values = o.required<QList<AccountKV>>(u"values"_s);
    p.updated = o.optional<QString>(u"updated"_s);
    p.unreadable = o.required<bool>(u"unreadable"_s);
    p.filled = o.required<qint64>(u"filled"_s);
    p.total = o.required<qint64>(u"total"_s);
    p.sections = o.required<QList<AccountProfileSection>>(u"sections"_s);
    return p;
}

AccountMessage AccountMessage::decode(const Json::Object &o)
{
    return AccountMessage{o.optional<bool>(u"ok"_s), o.optional<QString>(u"message"_s)};
}

AccountDeletePlan::Org AccountDeletePlan::Org::decode(const Json::Object &o)
{
    return Org{o.required<QString>(u"name"_s), o.optional<qint64>(u"tours"_s)};
}

AccountDeletePlan::Blocker AccountDeletePlan::Blocker::decode(const Json::Object &o)
{
    return Blocker{o.required<QString>(u"org"_s), o.required<QString>(u"why"_s)};
}

AccountDeletePlan AccountDeletePlan::decode(const Json::Object &o)
{
    AccountDeletePlan p;
    p.removeOrgs = o.required<QList<Org>>(u"removeOrgs"_s);
    p.blockers = o.required<QList<Blocker>>(u"blockers"_s);
    p.needsPassword = o.required<bool>(u"needsPassword"_s);
    p.email = o.required<QString>(u"email"_s);
    return p;
}
