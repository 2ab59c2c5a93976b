/*
 * Turns merch figures, states and keys into display text. Money and counts both go through one
 * formatter, which takes its locale from the active interface language at each call, so a language
 * switch shows the next time a text is built. Labels stay English in the code and are translated
 * last; edit-field text bypasses the locale.
 */
#include "merch/MerchFmt.h"

#include "core/DayFormat.h"
#include "core/Decimal.h"
#include "core/L10n.h"
#include "core/WordTable.h"

#include <cmath>

namespace {

// Translates the template before filling it, because the lookup needs the placeholders still in
// place and a translation may order them differently. A show without a city leaves that spot
// empty.
QString upcomingText(const QString &tmpl, const MerchUpcoming &show)
{
    QString text = L10n::t(tmpl);
    text.replace(QStringLiteral("{city}"), show.city.value_or(QString()));
    text.replace(QStringLiteral("{date}"), DayFormat::shortText(show.date));
    return text;
}

} // namespace

QLocale MerchFmt::locale()
{
    // Made once each: a long tour's lists format thousands of figures.
    static const QLocale german(QLocale::German, QLocale::Germany);
    static const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return L10n::isGerman() ? german : english;
}

QString MerchFmt::formatter(double value, int digits)
{
    // NaN and infinity leave here, so they ignore both the locale and the requested digits.
    if (!std::isfinite(value))
        return Decimal::cFixed(value, 2);
    return Decimal::shown(value, digits, locale());
}

QString MerchFmt::money(std::optional<double> amount, const std::optional<QString> &currency)
{
    if (!amount)
        return QStringLiteral("–");
    QString text = formatter(*amount, 2);
    if (currency && !currency->isEmpty())
        text += QLatin1Char(' ') + *currency;
    return text;
}

QString MerchFmt::num(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    const QLocale loc = locale();
    QString text = formatter(*value, 3);
    const QString point = loc.decimalPoint();
    // Only zeros behind a decimal point may go; without this check a whole number could lose its
    // own. In English 12.5 goes from "12.500" to "12.5", and 1200 from "1,200.000" through
    // "1,200." to "1,200".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString MerchFmt::field(std::optional<double> value)
{
    // Never an exponent form ("1e-05"), which the merch fields would refuse.
    return value ? Decimal::editable(*value) : QString();
}

QString MerchFmt::statusLabel(const QString &status)
{
    static constexpr WordTable::Entry statuses[]{{"ordered", "Ordered"}, {"shipped", "Shipped"}, {"arrived", "Arrived"}};
    // Null for a status outside the table, which then reads as a draft.
    const char *text = WordTable::textFor(statuses, status);
    return L10n::t(text ? text : "Draft");
}

QString MerchFmt::scopeLabel(const QString &key, const QString &label)
{
    if (key == QLatin1String("shared"))
        return L10n::t("Shared");
    if (key == QLatin1String("all"))
        return L10n::t("All");
    return label;
}

QString MerchFmt::kindIcon(const std::optional<QString> &kind)
{
    static constexpr WordTable::Entry symbols[]{{"shirt", "tshirt"},       {"hoodie", "tshirt.fill"},
                                                {"vinyl", "opticaldisc"}, {"cd", "opticaldisc"},
                                                {"poster", "photo"},      {"bundle", "shippingbox"}};
    const char *symbol = WordTable::textFor(symbols, kind);
    return QString::fromLatin1(symbol ? symbol : "bag");
}

std::optional<std::pair<QString, RBTone>> MerchFmt::forecastText(const MerchForecast &forecast)
{
    if (forecast.state == QLatin1String("ok"))
        return std::pair{L10n::t("Enough for the rest of the tour"), RBTone(RBTone::Accent)};
    if (forecast.state != QLatin1String("short"))
        return std::nullopt;
    // An unknown number of covered shows counts as urgent: absent or 2 gives Danger, 3 gives
    // Warning.
    const RBTone tone = (!forecast.showsOk || *forecast.showsOk < 3) ? RBTone(RBTone::Danger) : RBTone(RBTone::Warning);
    // The last covered show takes precedence over the first one that falls short; with neither,
    // the text names no show.
    if (forecast.lastOk)
        return std::pair{upcomingText(QStringLiteral("Until {city}, {date}"), *forecast.lastOk), tone};
    if (forecast.shortAt)
        return std::pair{upcomingText(QStringLiteral("Not enough for {city}, {date}"), *forecast.shortAt), tone};
    return std::pair{L10n::t("Running short"), tone};
}
