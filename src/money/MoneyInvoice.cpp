/*
 * Decodes invoices, the invoice list and their parts from JSON, and derives what the invoice page
 * shows: line figures, the title and the customer's country name. A line keeps quantity and price
 * as raw JSON values; quantity and unitPrice interpret them on each call, total multiplies the
 * two, and fieldText turns the same raw value into editor text.
 */
#include "money/MoneyInvoice.h"

#include "core/JsonFields.h"

#include "core/L10n.h"
#include "core/Amount.h"
#include "money/MoneyFmt.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(MoneyInvoiceRow, id, number, kind, refNumber, status, isProforma, issueDate, dueDate, paidOn,
               customerName, customerCountry, day, artistName, currency, net, vat, gross, overdue)

QString MoneyInvoiceShow::id() const
{
    return date + u'|' + artist.id;
}

RB_JSON_DECODE(MoneyInvoiceShow, date, city, artist, summary)

RB_JSON_DECODE(MoneyIssuer, country, ready, smallBusiness, legalName, vatId, portugal)

RB_JSON_DECODE(MoneyInvoices, rows, shows, issuer, edit, multi, statuses, csv)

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
    // Missing values already have their defaults here, so a gap means a value that could not be
    // read: quantity 3 without a price totals 3 * 0 = 0, while an unreadable quantity leaves no
    // total.
    const auto q = quantity(), p = unitPrice();
    if (!q || !p)
        return std::nullopt;
    return *q * *p;
}

QString MoneyInvLine::fieldText(const std::optional<JSONValue> &value)
{
    if (!value)
        return QString();
    // Typed text goes back untouched, even when it does not read as a number, so the user can
    // correct it.
    if (value->kind() == JSONValue::Kind::String)
        return value->toString();
    if (value->kind() == JSONValue::Kind::Number)
        return MoneyFmt::editable(value->toNumber());
    return QString();
}

RB_JSON_DECODE(MoneyInvLine, label, qty, price)

RB_JSON_DECODE(MoneyVatSuggestion, mode, rate, check, reverseHint)

RB_JSON_DECODE(MoneyCountry, code, name)

QString MoneyInvoice::title() const
{
    // The credit note is tested first and keeps its title even with isProforma set; an unset kind
    // compares unequal and an unset flag counts as false, which leaves "Invoice".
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

RB_JSON_DECODE(MoneyInvoice, id, number, kind, refNumber, status, isProforma, issueDate, dueDate, paidOn,
               customerName, customerCountry, day, currency, net, vat, gross, overdue, lang, serviceDate,
               customerAddress, customerVatId, customerEmail, lines, vatMode, vatRate, vatManual, taxNote, note,
               refInvoiceId, suggestion, issuer, edit, maxLines, modes, countries, rates, pdf)
