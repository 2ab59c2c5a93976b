#include "admin/AdminRecords.h"

using namespace Qt::StringLiterals;

AdminKeyLabel AdminKeyLabel::decode(const Json::Object &o)
{
    return AdminKeyLabel{o.required<QString>(u"key"_s), o.required<QString>(u"label"_s)};
}

AdminUsage AdminUsage::decode(const Json::Object &o)
{
    return AdminUsage{o.required<qint64>(u"n"_s), o.required<QString>(u"cost"_s)};
}

AdminChat AdminChat::decode(const Json::Object &o)
{
    return AdminChat{o.required<qint64>(u"n"_s), o.required<QString>(u"cost"_s), o.required<qint64>(u"limit"_s),
                     o.required<bool>(u"on"_s)};
}

AdminSettings AdminSettings::decode(const Json::Object &o)
{
    return AdminSettings{o.required<bool>(u"signupOpen"_s), o.optional<JSONValue>(u"aiMonthlyLimit"_s),
                         o.required<bool>(u"chatEnabled"_s), o.required<qint64>(u"chatMonthlyLimit"_s)};
}

AdminLog AdminLog::decode(const Json::Object &o)
{
    return AdminLog{o.optional<QString>(u"at"_s),     o.required<QString>(u"action"_s),
                    o.optional<QString>(u"detail"_s), o.optional<QString>(u"user"_s),
                    o.optional<QString>(u"org"_s),    o.optional<QString>(u"orgId"_s)};
}

AdminOrgRow AdminOrgRow::decode(const Json::Object &o)
{
    AdminOrgRow r;
    r.id = o.required<QString>(u"id"_s);
    r.name = o.required<QString>(u"name"_s);
    r.nTours = o.required<qint64>(u"nTours"_s);
    r.nToursAll = o.optional<qint64>(u"nToursAll"_s);
    r.nTeam = o.required<qint64>(u"nTeam"_s);
    r.nUsers = o.optional<qint64>(u"nUsers"_s);
    r.lastLogin = o.optional<QString>(u"lastLogin"_s);
    r.owners = o.optional<QString>(u"owners"_s);
    r.createdAt = o.optional<QString>(u"createdAt"_s);
    r.xrvLink = o.optional<bool>(u"xrvLink"_s);
    r.isDemo = o.optional<bool>(u"isDemo"_s);
    return r;
}

AdminOverview AdminOverview::decode(const Json::Object &o)
{
    AdminOverview v;
    v.nOrgs = o.required<qint64>(u"nOrgs"_s);
    v.mrr = o.required<qint64>(u"mrr"_s);
    v.paidMonth = o.required<qint64>(u"paidMonth"_s);
    v.nUsers = o.required<qint64>(u"nUsers"_s);
    v.nActiveUsers = o.required<qint64>(u"nActiveUsers"_s);
    v.nTours = o.required<qint64>(u"nTours"_s);
    v.recent = o.required<QList<AdminOrgRow>>(u"recent"_s);
    v.log = o.required<QList<AdminLog>>(u"log"_s);
    v.ai = o.required<AdminUsage>(u"ai"_s);
    v.chat = o.required<AdminChat>(u"chat"_s);
    v.settings = o.required<AdminSettings>(u"settings"_s);
    return v;
}

AdminOrgsResponse AdminOrgsResponse::decode(const Json::Object &o)
{
    return AdminOrgsResponse{o.required<QList<AdminOrgRow>>(u"orgs"_s)};
}

AdminMember AdminMember::decode(const Json::Object &o)
{
    return AdminMember{o.required<QString>(u"userId"_s), o.optional<QString>(u"name"_s),
                       o.required<QString>(u"email"_s), o.required<QString>(u"role"_s),
                       o.optional<QString>(u"lastLogin"_s)};
}

AdminOrgDetail AdminOrgDetail::decode(const Json::Object &o)
{
    AdminOrgDetail d;
    d.id = o.required<QString>(u"id"_s);
    d.name = o.required<QString>(u"name"_s);
    d.xrvLink = o.required<bool>(u"xrvLink"_s);
    d.isDemo = o.required<bool>(u"isDemo"_s);
    d.createdAt = o.optional<QString>(u"createdAt"_s);
    d.nTours = o.required<qint64>(u"nTours"_s);
    d.nTeam = o.required<qint64>(u"nTeam"_s);
    d.members = o.required<QList<AdminMember>>(u"members"_s);
    d.invites = o.required<QList<CompanyInvite>>(u"invites"_s);
    d.tours = o.required<QList<CompanyTourRef>>(u"tours"_s);
    d.log = o.required<QList<AdminLog>>(u"log"_s);
    return d;
}

AdminActionResult AdminActionResult::decode(const Json::Object &o)
{
    return AdminActionResult{o.optional<QString>(u"message"_s), o.required<bool>(u"deleted"_s),
                             o.optional<QString>(u"link"_s), o.optional<bool>(u"mailed"_s),
                             o.optional<AdminOrgDetail>(u"org"_s)};
}

AdminCreateResult AdminCreateResult::decode(const Json::Object &o)
{
    return AdminCreateResult{o.required<QString>(u"id"_s), o.required<QString>(u"link"_s),
                             o.optional<bool>(u"existing"_s), o.optional<bool>(u"mailed"_s)};
}

AdminUser AdminUser::decode(const Json::Object &o)
{
    AdminUser u;
    u.id = o.required<QString>(u"id"_s);
    u.name = o.optional<QString>(u"name"_s);
    u.email = o.required<QString>(u"email"_s);
    u.lastLoginAt = o.optional<QString>(u"lastLoginAt"_s);
    u.createdAt = o.optional<QString>(u"createdAt"_s);
    u.emailVerifiedAt = o.optional<QString>(u"emailVerifiedAt"_s);
    u.hasPw = o.optional<bool>(u"hasPw"_s);
    u.orgs = o.optional<QString>(u"orgs"_s);
    u.nTours = o.optional<qint64>(u"nTours"_s);
    return u;
}

AdminUsersResponse AdminUsersResponse::decode(const Json::Object &o)
{
    return AdminUsersResponse{o.required<QList<AdminUser>>(u"users"_s)};
}

AdminError AdminError::decode(const Json::Object &o)
{
    AdminError e;
    e.id = o.required<qint64>(u"id"_s);
    e.ref = o.required<QString>(u"ref"_s);
    e.method = o.optional<QString>(u"method"_s);
    e.path = o.optional<QString>(u"path"_s);
    e.message = o.optional<QString>(u"message"_s);
    e.trace = o.optional<QString>(u"trace"_s);
    e.mailed = o.optional<bool>(u"mailed"_s);
    e.createdAt = o.optional<QString>(u"createdAt"_s);
    e.userName = o.optional<QString>(u"userName"_s);
    e.userEmail = o.optional<QString>(u"userEmail"_s);
    e.nSame = o.optional<qint64>(u"nSame"_s);
    return e;
}

AdminErrorsResponse AdminErrorsResponse::decode(const Json::Object &o)
{
    return AdminErrorsResponse{o.required<QList<AdminError>>(u"errors"_s)};
}

AdminFeedback AdminFeedback::decode(const Json::Object &o)
{
    AdminFeedback f;
    f.id = o.required<QString>(u"id"_s);
    f.kind = o.required<QString>(u"kind"_s);
    f.message = o.required<QString>(u"message"_s);
    f.page = o.optional<QString>(u"page"_s);
    f.status = o.required<QString>(u"status"_s);
    f.createdAt = o.optional<QString>(u"createdAt"_s);
    f.userName = o.optional<QString>(u"userName"_s);
    f.userEmail = o.optional<QString>(u"userEmail"_s);
    f.tourName = o.optional<QString>(u"tourName"_s);
    f.errorRef = o.optional<QString>(u"errorRef"_s);
    return f;
}

AdminFeedbackResponse AdminFeedbackResponse::decode(const Json::Object &o)
{
    return AdminFeedbackResponse{o.required<QList<AdminFeedback>>(u"feedback"_s),
                                 o.required<QMap<QString, QString>>(u"kinds"_s)};
}

AdminMailCheck AdminMailCheck::decode(const Json::Object &o)
{
    return AdminMailCheck{o.required<QString>(u"key"_s), o.required<QString>(u"label"_s), o.optional<bool>(u"ok"_s),
                          o.optional<QString>(u"value"_s), o.optional<QString>(u"hint"_s)};
}

AdminMail AdminMail::decode(const Json::Object &o)
{
    AdminMail m;
    m.via = o.optional<QString>(u"via"_s);
    m.from = o.optional<QString>(u"from"_s);
    m.domain = o.optional<QString>(u"domain"_s);
    m.host = o.optional<QString>(u"host"_s);
    m.port = o.optional<qint64>(u"port"_s);
    m.user = o.optional<QString>(u"user"_s);
    m.replyTo = o.optional<QString>(u"replyTo"_s);
    m.dev = o.optional<bool>(u"dev"_s);
    m.ownDomain = o.optional<bool>(u"ownDomain"_s);
    m.checks = o.required<QList<AdminMailCheck>>(u"checks"_s);
    m.smtpOk = o.optional<bool>(u"smtpOk"_s);
    return m;
}
