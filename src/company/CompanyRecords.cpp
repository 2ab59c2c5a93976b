#include "company/CompanyRecords.h"

using namespace Qt::StringLiterals;

CompanyRegional CompanyRegional::decode(const Json::Object &o)
{
    return CompanyRegional{o.optional<QString>(u"region"_s), o.optional<QString>(u"paper"_s),
                           o.optional<QString>(u"distanceUnit"_s), o.optional<QString>(u"dateOrder"_s)};
}

CompanyInvoicing CompanyInvoicing::decode(const Json::Object &o)
{
    CompanyInvoicing i;
    i.legalName = o.optional<QString>(u"legalName"_s);
    i.address = o.optional<QString>(u"address"_s);
    i.country = o.optional<QString>(u"country"_s);
    i.vatId = o.optional<QString>(u"vatId"_s);
    i.taxNumber = o.optional<QString>(u"taxNumber"_s);
    i.email = o.optional<QString>(u"email"_s);
    i.phone = o.optional<QString>(u"phone"_s);
    i.bankName = o.optional<QString>(u"bankName"_s);
    i.iban = o.optional<QString>(u"iban"_s);
    i.bic = o.optional<QString>(u"bic"_s);
    i.accountHolder = o.optional<QString>(u"accountHolder"_s);
    i.prefix = o.optional<QString>(u"prefix"_s);
    i.nextNumber = o.optional<qint64>(u"nextNumber"_s);
    i.paymentDays = o.optional<qint64>(u"paymentDays"_s);
    i.smallBusiness = o.optional<bool>(u"smallBusiness"_s);
    i.footer = o.optional<QString>(u"footer"_s);
    i.vatRate = o.optional<double>(u"vatRate"_s);
    return i;
}

CompanyInfo CompanyInfo::decode(const Json::Object &o)
{
    CompanyInfo c;
    c.id = o.required<QString>(u"id"_s);
    c.name = o.required<QString>(u"name"_s);
    c.role = o.required<QString>(u"role"_s);
    c.pdfAccess = o.required<QString>(u"pdfAccess"_s);
    c.hasLogo = o.required<bool>(u"hasLogo"_s);
    c.logoUrl = o.required<QString>(u"logoUrl"_s);
    c.xrvLink = o.required<bool>(u"xrvLink"_s);
    c.regional = o.required<CompanyRegional>(u"regional"_s);
    c.invoicing = o.required<CompanyInvoicing>(u"invoicing"_s);
    c.issuerReady = o.required<bool>(u"issuerReady"_s);
    return c;
}

CompanyTourRef CompanyTourRef::decode(const Json::Object &o)
{
    CompanyTourRef t;
    t.id = o.required<QString>(u"id"_s);
    t.name = o.required<QString>(u"name"_s);
    t.artist = o.optional<QString>(u"artist"_s);
    t.startDate = o.optional<QString>(u"startDate"_s);
    t.endDate = o.optional<QString>(u"endDate"_s);
    t.archived = o.optional<bool>(u"archived"_s);
    t.nPeople = o.optional<qint64>(u"nPeople"_s);
    return t;
}

CompanyMember CompanyMember::decode(const Json::Object &o)
{
    CompanyMember m;
    m.userId = o.required<QString>(u"userId"_s);
    m.name = o.optional<QString>(u"name"_s);
    m.email = o.required<QString>(u"email"_s);
    m.role = o.required<QString>(u"role"_s);
    m.canCreateTours = o.optional<bool>(u"canCreateTours"_s);
    m.lastLogin = o.optional<QString>(u"lastLogin"_s);
    m.tours = o.optional<QList<CompanyTourRef>>(u"tours"_s);
    return m;
}

CompanyInvite CompanyInvite::decode(const Json::Object &o)
{
    CompanyInvite i;
    i.id = o.required<QString>(u"id"_s);
    i.email = o.required<QString>(u"email"_s);
    i.name = o.optional<QString>(u"name"_s);
    i.role = o.required<QString>(u"role"_s);
    i.expiresAt = o.optional<QString>(u"expiresAt"_s);
    i.createdAt = o.optional<QString>(u"createdAt"_s);
    return i;
}

CompanyTeam CompanyTeam::decode(const Json::Object &o)
{
    CompanyTeam t;
    t.me = o.required<QString>(u"me"_s);
    t.role = o.required<QString>(u"role"_s);
    t.members = o.required<QList<CompanyMember>>(u"members"_s);
    t.invites = o.required<QList<CompanyInvite>>(u"invites"_s);
    t.tours = o.required<QList<CompanyTourRef>>(u"tours"_s);
    t.emailVerified = o.required<bool>(u"emailVerified"_s);
    return t;
}

CompanyInviteResult CompanyInviteResult::decode(const Json::Object &o)
{
    CompanyInviteResult r;
    r.link = o.required<QString>(u"link"_s);
    r.email = o.required<QString>(u"email"_s);
    r.mailed = o.optional<bool>(u"mailed"_s);
    r.message = o.optional<QString>(u"message"_s);
    r.team = o.required<CompanyTeam>(u"team"_s);
    return r;
}

CompanyArtistRef CompanyArtistRef::decode(const Json::Object &o)
{
    return CompanyArtistRef{o.required<QString>(u"id"_s), o.required<QString>(u"name"_s)};
}

CompanyArtist CompanyArtist::decode(const Json::Object &o)
{
    CompanyArtist a;
    a.id = o.required<QString>(u"id"_s);
    a.name = o.required<QString>(u"name"_s);
    a.website = o.optional<QString>(u"website"_s);
    a.homeBase = o.optional<QString>(u"homeBase"_s);
    a.notes = o.optional<QString>(u"notes"_s);
    a.hasLogo = o.required<bool>(u"hasLogo"_s);
    a.archived = o.required<bool>(u"archived"_s);
    a.xrv = o.optional<bool>(u"xrv"_s);
    a.nTours = o.optional<qint64>(u"nTours"_s);
    a.nNow = o.optional<qint64>(u"nNow"_s);
    a.nUpcoming = o.optional<qint64>(u"nUpcoming"_s);
    a.nArchivedTours = o.optional<qint64>(u"nArchivedTours"_s);
    a.nextStart = o.optional<QString>(u"nextStart"_s);
    a.logoUrl = o.optional<QString>(u"logoUrl"_s);
    a.tours = o.optional<QList<CompanyTourRef>>(u"tours"_s);
    a.mergeInto = o.optional<QList<CompanyArtistRef>>(u"mergeInto"_s);
    a.message = o.optional<QString>(u"message"_s);
    return a;
}

CompanyArtistsResponse CompanyArtistsResponse::decode(const Json::Object &o)
{
    return CompanyArtistsResponse{o.required<QList<CompanyArtist>>(u"artists"_s), o.required<qint64>(u"nArchived"_s)};
}

CompanyDayType CompanyDayType::decode(const Json::Object &o)
{
    return CompanyDayType{o.required<QString>(u"id"_s), o.required<QString>(u"name"_s),
                          o.required<QString>(u"color"_s), o.required<qint64>(u"sort"_s),
                          o.required<qint64>(u"nUsed"_s)};
}

CompanyDayTypesResponse CompanyDayTypesResponse::decode(const Json::Object &o)
{
    return CompanyDayTypesResponse{o.required<QList<CompanyDayType>>(u"dayTypes"_s)};
}

CompanyInvoice CompanyInvoice::decode(const Json::Object &o)
{
    CompanyInvoice i;
    i.id = o.required<QString>(u"id"_s);
    i.number = o.optional<QString>(u"number"_s);
    i.status = o.optional<QString>(u"status"_s);
    i.issueDate = o.optional<QString>(u"issueDate"_s);
    i.customer = o.optional<QString>(u"customer"_s);
    i.artist = o.optional<QString>(u"artist"_s);
    i.tour = o.optional<QString>(u"tour"_s);
    i.gross = o.optional<double>(u"gross"_s);
    i.currency = o.optional<QString>(u"currency"_s);
    i.proforma = o.optional<bool>(u"proforma"_s);
    i.pdf = o.required<QString>(u"pdf"_s);
    return i;
}

CompanyBilling CompanyBilling::decode(const Json::Object &o)
{
    return CompanyBilling{o.required<QList<CompanyInvoice>>(u"invoices"_s), o.required<QString>(u"invoicesCsv"_s)};
}

QString CompanyTourRef::label() const
{
    if (artist && !artist->isEmpty())
        return *artist + QStringLiteral(" – ") + name;
    return name;
}
