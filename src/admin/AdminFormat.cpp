/*
 * Builds display texts, editor texts and editor identities from the console's records. The
 * functions keep no state between calls, and most absent values get a fallback such as the missing
 * mark, an empty text or no value.
 */
#include "admin/AdminFormat.h"

#include "account/AccountFmt.h"
#include "account/AccountRecords.h"
#include "core/Amount.h"
#include "core/Decimal.h"
#include "core/L10n.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace AdminFormat {

QString amountText(qint64 cents)
{
    // asprintf() writes a point whatever the locale: 1234 gives "12.34" and 5 gives "0.05".
    return QString::asprintf("%.2f", double(cents) / 100.0);
}

QString vatText(const std::optional<double> &vat)
{
    if (!vat || !std::isfinite(*vat))
        return {};
    const double value = *vat;
    // The range is tested before the cast, since converting a double outside it is undefined. The
    // upper bound is exclusive because the largest qint64 rounds up to 2^63 as a double, which no
    // longer fits.
    if (value == std::trunc(value) && value >= double(std::numeric_limits<qint64>::min())
        && value < double(std::numeric_limits<qint64>::max()))
        return QString::number(qint64(value));
    return Decimal::editable(value); // never an exponent form, which the field would refuse
}

QString cost(const QString &text)
{
    // The service writes its costs ready-made in English form, the euro sign first ("€12.87").
    static constexpr std::pair<char16_t, const char *> kSigns[] = {{u'\u20AC', "EUR"}, {u'\u00A3', "GBP"}, {u'$', "USD"}};
    const QString trimmed = text.trimmed();
    // "€12.87" loses its sign, 12.87 is parsed with a point as the decimal mark and formatted as
    // EUR. If the rest is no number, the text goes back untouched, outer spaces included.
    for (const auto &[sign, code] : kSigns) {
        if (!trimmed.startsWith(QChar(sign)))
            continue;
        const std::optional<double> value = Amount::parse(trimmed.mid(1), u'.');
        return value ? AccountFmt::money(*value, QString::fromLatin1(code)) : text;
    }
    return text;
}

QString money(qint64 cents, const std::optional<QString> &currency)
{
    return AccountFmt::money(double(cents) / 100.0, currency);
}

QString entrySheetId(const std::optional<AdminFinRow> &row)
{
    // The prefixes "e-" and "r-" keep a booking and a recurring entry apart even if their numbers
    // are equal.
    return row ? u"e-"_s + row->id() : u"e-new"_s;
}

QString recurringSheetId(const std::optional<AdminRecurring> &rec)
{
    return rec ? u"r-"_s + QString::number(rec->id) : u"r-new"_s;
}

QString rowTitle(const AdminFinRow &row)
{
    // Label first, then category, then the missing mark.
    if (row.label)
        return *row.label;
    if (row.category)
        return *row.category;
    return QString(AccountFmt::missing);
}

QString rowDetails(const AdminFinRow &row)
{
    // The company's name stands in only when the row names no party.
    return accountJoin({row.party ? row.party : row.orgName, row.category, row.method, row.invoiceNo});
}

QString rowAmount(const AdminFinRow &row)
{
    // The sign follows from the kind alone and uses the true minus character, so the amount is
    // expected without a sign of its own.
    const QString sign = row.kind == "in"_L1 ? u"+"_s : QString(QChar(0x2212));
    return sign + money(row.amountCents, row.currency);
}

std::optional<QString> rowPill(const AdminFinRow &row)
{
    // Being unpaid is tested before the origin, so an open subscription row reads "Open (unpaid)",
    // with its due date if there is one, and not "Subscription".
    if (row.status == "open"_L1) {
        QString text = L10n::t("Open (unpaid)");
        if (row.due)
            text += u" · "_s + AccountFmt::date(row.due);
        return text;
    }
    if (row.src == "pay"_L1)
        return L10n::t("Subscription");
    return std::nullopt;
}

QString intervalText(const AdminFinance &finance, const QString &key)
{
    // The first interval with this key wins.
    for (const AdminKeyLabel &interval : finance.intervals) {
        if (interval.key == key)
            return L10n::t(interval.label);
    }
    return L10n::t(key);
}

QString mailVia(const AdminMail &mail)
{
    QString text = mail.via.value_or(QString(AccountFmt::missing));
    // Host and port are added independently: "smtp" with a host and port 587 gives "smtp ·
    // host:587", without a host "smtp:587".
    if (mail.host && !mail.host->isEmpty())
        text += u" · "_s + *mail.host;
    if (mail.port)
        text += u":"_s + QString::number(*mail.port);
    return text;
}

std::optional<QString> replyMessage(const QByteArray &answer)
{
    // A decoding error ends here, so a caller cannot mistake an unreadable reply for a failed
    // write.
    try {
        return Json::decode<AccountMessage>(answer).message;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace AdminFormat
