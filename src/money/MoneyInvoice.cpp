#include "money/MoneyInvoice.h"

#include "core/L10n.h"
#include "core/Amount.h"
#include "money/MoneyFmt.h"

using namespace Qt::StringLiterals;

MoneyInvoiceRow MoneyInvoiceRow::decode(const Json::Object &o)
{
    MoneyInvoiceRow r;
    r.id = o.required<QString>(u"id"_s);
    r.number = o.optional<QString>(u"number"_s);
    r.kind = o.optional<QString>(u"kind"_s);
    r.refNumber = o.optional<QString>(u"refNumber"_s);
    r.status = o.required<QString>(u"status"_s);
    r.isProforma = o.optional<bool>(u"isProforma"_s);
    r.issueDate = o.optional<QString>(u"issueDate"_s);
    r.dueDate = o.optional<QString>(u"dueDate"_s);
    r.paidOn = o.optional<QString>(u"paidOn"_s);
    r.customerName = o.optional<QString>(u"customerName"_s);
    r.customerCountry = o.optional<QString>(u"customerCountry"_s);
    r.day = o.optional<QString>(u"day"_s);
    r.artistName = o.optional<QString>(u"artistName"_s);
    r.currency = o.optional<QString>(u"currency"_s);
    r.net = o.optional<double>(u"net"_s);
    r.vat = o.optional<double>(u"vat"_s);
    r.gross = o.optional<double>(u"gross"_s);
    r.overdue = o.optional<bool>(u"overdue"_s);
    return r;
}

QString MoneyInvoiceShow::id() const
{
    return date + u'|' + artist.id;
}

MoneyInvoiceShow MoneyInvoiceShow::decode(const Json::Object &o)
{
    MoneyInvoiceShow s;
    s.date = o.required<QString>(u"date"_s);
    s.city = o.optional<QString>(u"city"_s);
    s.artist = o.required<MoneyArtist>(u"artist"_s);
    s.summary = o.optional<QString>(u"summary"_s);
    return s;
}

MoneyIssuer MoneyIssuer::decode(const Json::Object &o)
{
    MoneyIssuer i;
    i.country = o.optional<QString>(u"country"_s);
    i.ready = o.required<bool>(u"ready"_s);
    i.smallBusiness = o.optional<bool>(u"smallBusiness"_s);
    i.legalName = o.optional<QString>(u"legalName"_s);
    i.vatId = o.optional<QString>(u"vatId"_s);
    i.portugal = o.optional<bool>(u"portugal"_s);
    return i;
}

MoneyInvoices MoneyInvoices::decode(const Json::Object &o)
{
    MoneyInvoices v;
    v.rows = o.required<QList<MoneyInvoiceRow>>(u"rows"_s);
    v.shows = o.required<QList<MoneyInvoiceShow>>(u"shows"_s);
    v.issuer = o.required<MoneyIssuer>(u"issuer"_s);
    v.edit = o.required<bool>(u"edit"_s);
    v.multi = o.required<bool>(u"multi"_s);
    v.statuses = o.required<QList<MoneyKeyLabel>>(u"statuses"_s);
    v.csv = o.optional<QString>(u"csv"_s);
    return v;
}

std::optional<double> MoneyInvLine::quantity() const
{
    return qty ? Amount::read(*qty) : std::optional<double>(1);
}

std::optional<double> MoneyInvLine::unitPrice() const
{
    return price ? Amount::read(*price) : std::optional<double>(0);
}

std::optional<double> MoneyInvLine::total() const
{
    const auto q = quantity(), p = unitPrice();
    if (!q || !p)
        return std::nullopt;
    return *q * *p;
}

QString MoneyInvLine::fieldText(const std::optional<JSONValue> &value)
{
    if (!value)
        return QString();
    if (value->kind() == JSONValue::Kind::String)
        return value->toString();
    if (value->kind() == JSONValue::Kind::Number)
        return MoneyFmt::editable(value->toNumber());
    return QString();
}

MoneyInvLine MoneyInvLine::decode(const Json::Object &o)
{
    MoneyInvLine l;
    l.label = o.optional<QString>(u"label"_s);
    l.qty = o.optional<JSONValue>(u"qty"_s);
    l.price = o.optional<JSONValue>(u"price"_s);
    return l;
}

MoneyVatSuggestion MoneyVatSuggestion::decode(const Json::Object &o)
{
    MoneyVatSuggestion s;
    s.mode = o.optional<QString>(u"mode"_s);
    s.rate = o.optional<double>(u"rate"_s);
    s.check = o.optional<bool>(u"check"_s);
    s.reverseHint = o.optional<bool>(u"reverseHint"_s);
    return s;
}

MoneyCountry MoneyCountry::decode(const Json::Object &o)
{
    MoneyCountry c;
    c.code = o.required<QString>(u"code"_s);
    c.name = o.required<QString>(u"name"_s);
    return c;
}

QString MoneyInvoice::title() const
{
    const char *kindText = kind == u"credit_note"_s   ? "Credit note"
                           : isProforma.value_or(false) ? "Pro forma invoice"
                                                        : "Invoice";
    return L10n::t(kindText) + u' ' + (number ? *number : L10n::t("Draft"));
}

std::optional<QString> MoneyInvoice::countryName() const
{
    if (!customerCountry)
        return std::nullopt;
    for (const MoneyCountry &country : countries.value_or(QList<MoneyCountry>())) {
        if (country.code == *customerCountry)
            return country.name;
    }
    return customerCountry;
}

MoneyInvoice MoneyInvoice::decode(const Json::Object &o)
{
    MoneyInvoice i;
    i.id = o.required<QString>(u"id"_s);
    i.number = o.optional<QString>(u"number"_s);
    i.kind = o.optional<QString>(u"kind"_s);
    i.refNumber = o.optional<QString>(u"refNumber"_s);
    i.status = o.required<QString>(u"status"_s);
    i.isProforma = o.optional<bool>(u"isProforma"_s);
    i.issueDate = o.optional<QString>(u"issueDate"_s);
    i.dueDate = o.optional<QString>(u"dueDate"_s);
    i.paidOn = o.optional<QString>(u"paidOn"_s);
    i.customerName = o.optional<QString>(u"customerName"_s);
    i.customerCountry = o.optional<QString>(u"customerCountry"_s);
    i.day = o.optional<QString>(u"day"_s);
    i.currency = o.optional<QString>(u"currency"_s);
    i.net = o.optional<double>(u"net"_s);
    i.vat = o.optional<double>(u"vat"_s);
    i.gross = o.optional<double>(u"gross"_s);
    i.overdue = o.optional<bool>(u"overdue"_s);
    i.lang = o.optional<QString>(u"lang"_s);
    i.serviceDate = o.optional<QString>(u"serviceDate"_s);
    i.customerAddress = o.optional<QString>(u"customerAddress"_s);
    i.customerVatId = o.optional<QString>(u"customerVatId"_s);
    i.customerEmail = o.optional<QString>(u"customerEmail"_s);
    i.lines = o.required<QList<MoneyInvLine>>(u"lines"_s);
    i.vatMode = o.optional<QString>(u"vatMode"_s);
    i.vatRate = o.optional<double>(u"vatRate"_s);
    i.vatManual = o.optional<bool>(u"vatManual"_s);
    i.taxNote = o.optional<QString>(u"taxNote"_s);
    i.note = o.optional<QString>(u"note"_s);
    i.refInvoiceId = o.optional<QString>(u"refInvoiceId"_s);
    i.suggestion = o.optional<MoneyVatSuggestion>(u"suggestion"_s);
    i.issuer = o.optional<MoneyIssuer>(u"issuer"_s);
    i.edit = o.optional<bool>(u"edit"_s);
    i.maxLines = o.optional<qint64>(u"maxLines"_s);
    i.modes = o.optional<QList<MoneyKeyLabel>>(u"modes"_s);
    i.countries = o.optional<QList<MoneyCountry>>(u"countries"_s);
    i.rates = o.optional<QMap<QString, double>>(u"rates"_s);
    i.pdf = o.optional<QString>(u"pdf"_s);
    return i;
}
