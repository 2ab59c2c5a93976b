/*
 * Carries the company settings from the stored record into editable form values and from there
 * into two JSON bodies. fill comes first and replaces the whole draft, putting defaults where the
 * record has gaps; applyPreset then follows changes of the country template. The invoicing texts
 * sit in one map under their JSON keys, so fill and invoicingKeys have to name the same keys.
 */
#include "company/CompanySettingsDraft.h"

#include "account/AccountFmt.h"

#include <QtCore/QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

const QStringList &CompanySettingsDraft::invoicingKeys()
{
    static const QStringList keys{u"legal_name"_s, u"address"_s,        u"country"_s,     u"vat_id"_s,
                                  u"tax_number"_s, u"email"_s,          u"phone"_s,       u"bank_name"_s,
                                  u"account_holder"_s, u"iban"_s,       u"bic"_s,         u"prefix"_s,
                                  u"next_number"_s, u"payment_days"_s,  u"vat_rate"_s,    u"footer"_s};
    return keys;
}

QString companyRateText(double rate)
{
    // Whole rates are written as integers, so 19.0 gives "19", while 7.7 takes the second return
    // and gives the shortest text that reads back as the same number. The finite test and the size
    // limit keep the cast within the range of qint64.
    if (std::isfinite(rate) && rate == std::trunc(rate) && std::abs(rate) < 1e15)
        return QString::number(static_cast<qint64>(rate));
    return QString::number(rate, 'g', QLocale::FloatingPointShortest);
}

void CompanySettingsDraft::fill(const CompanyInfo &info)
{
    name = info.name;
    // Anything but exactly "off" becomes "admins", an empty or unknown value included.
    pdfAccess = info.pdfAccess == u"off"_s ? u"off"_s : u"admins"_s;
    region = info.regional.region.value_or(u"eu"_s);
    paper = info.regional.paper.value_or(u"a4"_s);
    distance = info.regional.distanceUnit.value_or(u"km"_s);
    dateOrder = info.regional.dateOrder.value_or(u"dmy"_s);
    lastRegion = region; // filling shows what is stored, not the template's preset

    const CompanyInvoicing &i = info.invoicing;
    auto text = [](const std::optional<QString> &value, const QString &fallback = QString()) {
        return value.value_or(fallback);
    };
    inv.clear();
    inv.insert(u"legal_name"_s, text(i.legalName));
    inv.insert(u"address"_s, text(i.address));
    inv.insert(u"country"_s, text(i.country));
    inv.insert(u"vat_id"_s, text(i.vatId));
    inv.insert(u"tax_number"_s, text(i.taxNumber));
    inv.insert(u"email"_s, text(i.email));
    inv.insert(u"phone"_s, text(i.phone));
    inv.insert(u"bank_name"_s, text(i.bankName));
    inv.insert(u"account_holder"_s, text(i.accountHolder));
    inv.insert(u"iban"_s, text(i.iban));
    inv.insert(u"bic"_s, text(i.bic));
    inv.insert(u"prefix"_s, text(i.prefix, u"RE-"_s));
    inv.insert(u"next_number"_s, i.nextNumber ? QString::number(*i.nextNumber) : u"1"_s);
    inv.insert(u"payment_days"_s, i.paymentDays ? QString::number(*i.paymentDays) : u"14"_s);
    inv.insert(u"vat_rate"_s, i.vatRate ? companyRateText(*i.vatRate) : QString());
    inv.insert(u"footer"_s, text(i.footer));
    smallBusiness = i.smallBusiness.value_or(false);
}

bool CompanySettingsDraft::applyPreset(const QString &newRegion)
{
    // A repeat of the current template must not undo single choices. With "uk" and "km" stored,
    // fill sets lastRegion to "uk", so applyPreset("uk") stops here and "km" stays.
    if (newRegion == lastRegion)
        return false;
    lastRegion = newRegion;
    if (newRegion == u"uk"_s) {
        paper = u"a4"_s, distance = u"mi"_s, dateOrder = u"dmy"_s;
    } else if (newRegion == u"us"_s) {
        paper = u"letter"_s, distance = u"mi"_s, dateOrder = u"mdy"_s;
    } else if (newRegion == u"ca"_s) {
        paper = u"letter"_s, distance = u"km"_s, dateOrder = u"ymd"_s;
    } else {
        // Shared by "eu" and any template key not named above.
        paper = u"a4"_s, distance = u"km"_s, dateOrder = u"dmy"_s;
    }
    return true;
}

QJsonObject CompanySettingsDraft::companyBody() const
{
    return QJsonObject{{u"name"_s, name},
                       {u"pdf_access"_s, pdfAccess},
                       {u"regional"_s, QJsonObject{{u"region"_s, region},
                                                   {u"paper"_s, paper},
                                                   {u"distance_unit"_s, distance},
                                                   {u"date_order"_s, dateOrder}}}};
}

QJsonObject CompanySettingsDraft::invoicingBody() const
{
    QJsonObject body;
    // Numbers travel as the typed texts, for example "14" for payment_days. A key that is missing
    // from the map is sent as an empty text rather than left out.
    for (const QString &key : invoicingKeys())
        body.insert(key, inv.value(key));
    body.insert(u"small_business"_s, smallBusiness);
    return body;
}

bool CompanySettingsDraft::canSave() const
{
    // Trimmed for this test only; companyBody sends the name as typed.
    return !accountTrimBlanks(name).isEmpty();
}
