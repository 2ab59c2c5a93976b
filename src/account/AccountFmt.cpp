/*
 * Turns loosely typed account values into display text in the app's language, and reads numbers
 * and colours back out of them. Absent or unreadable input never raises an error: dates fall back
 * to the `missing` text, colours to a grey, numbers to nullopt. The formatters share one locale
 * and one date pattern, both looked up from the current language on each call.
 */
#include "account/AccountFmt.h"

#include "core/L10n.h"
#include "core/Text.h"
#include "core/WordTable.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QLocale locale()
{
    return QLocale(L10n::isGerman() ? u"de_DE"_s : u"en_GB"_s);
}

QString mediumDateFormat()
{
    return L10n::isGerman() ? u"dd.MM.yyyy"_s : u"d MMM yyyy"_s;
}

struct Currency {
    const char *code;
    const char *symbol;
    int decimals;
};

constexpr Currency kCurrencies[] = {
    {"EUR", "€", 2}, {"GBP", "£", 2},  {"USD", "US$", 2}, {"CHF", "CHF", 2}, {"CAD", "CA$", 2},
    {"AUD", "A$", 2}, {"JPY", "JP¥", 0}, {"SEK", "SEK", 2}, {"NOK", "NOK", 2}, {"DKK", "DKK", 2},
    {"PLN", "PLN", 2}, {"CZK", "CZK", 2},
};

} // namespace

namespace AccountFmt {

QString date(const std::optional<QString> &text)
{
    if (!text)
        return QString(missing);
    // Only the first ten characters count, so "2025-03-01T23:30:00Z" gives 1 March with no time
    // zone conversion.
    const QDate day = QDate::fromString(text->left(10), u"yyyy-MM-dd"_s);
    if (!day.isValid())
        return QString(missing);
    return locale().toString(day, mediumDateFormat());
}

QString stamp(const std::optional<QString> &text)
{
    if (!text)
        return QString(missing);
    // Seconds and an offset are required: Qt would read a time without an offset as local time.
    // Such texts show their day alone.
    static const QRegularExpression internet(
        uR"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    QDateTime instant;
    if (internet.match(*text).hasMatch())
        instant = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // Also reached when the pattern matches but the time is impossible: "2025-03-01T25:00:00Z"
    // still shows its day.
    if (!instant.isValid())
        return date(text);
    return locale().toString(instant.toLocalTime(), mediumDateFormat() + u", HH:mm"_s);
}

// A null or blank currency counts as EUR. The lookup is case-sensitive, and an unlisted code
// serves as its own symbol with two decimals.
QString money(double amount, const std::optional<QString> &currency)
{
    QString code = currency ? accountTrimBlanks(*currency) : QString();
    if (code.isEmpty())
        code = u"EUR"_s;
    QString symbol = code;
    int decimals = 2;
    for (const Currency &c : kCurrencies) {
        if (code == QLatin1String(c.code)) {
            symbol = QString::fromUtf8(c.symbol);
            decimals = c.decimals;
        }
    }
    QString text = locale().toCurrencyString(amount, symbol, decimals);
    if (text.isEmpty())
        return QString::asprintf("%.2f", amount);
    // A symbol that ends in a letter ("DKK", "CHF") written right before the figure would run
    // into it ("DKK12,500.00"): a no-break space keeps them apart, as the locale does for a code.
    const qsizetype at = symbol.isEmpty() ? -1 : text.indexOf(symbol);
    // German puts the symbol after the figure, so no digit follows it and nothing is inserted.
    // "US$" ends in no letter and stays tight. The size test must precede at(), which may not
    // index past the end.
    if (at >= 0 && symbol.back().isLetter() && at + symbol.size() < text.size() && text.at(at + symbol.size()).isDigit())
        text.insert(at + symbol.size(), QChar(0xa0));
    return text;
}

QColor systemGray()
{
    return QColor(142, 142, 147);
}

QColor hex(const std::optional<QString> &text)
{
    if (!text)
        return systemGray();
    const QString trimmed = accountTrimBlanks(*text);
    if (!trimmed.startsWith(u'#') || trimmed.size() != 7)
        return systemGray();
    bool ok = false;
    const qlonglong value = trimmed.mid(1).toLongLong(&ok, 16);
    if (!ok)
        return systemGray();
    const auto bits = static_cast<quint64>(value);
    // "#ff8800" splits into 255, 136 and 0.
    return QColor::fromRgb(int((bits >> 16) & 0xff), int((bits >> 8) & 0xff), int(bits & 0xff));
}

QString hexString(const QColor &color)
{
    if (!color.isValid())
        return u"#8a8f98"_s;
    const QColor rgb = color.toRgb();
    // Rounded, since a float just under 142 would otherwise be cut to 141; systemGray() gives
    // "#8e8e93".
    auto component = [](float f) { return int(std::round(double(f) * 255.0)); };
    return QString::asprintf("#%02x%02x%02x", component(rgb.redF()), component(rgb.greenF()),
                             component(rgb.blueF()));
}

} // namespace AccountFmt

QString accountCount(qint64 count, const char *singular, const char *plural)
{
    return QString::number(count) + u' ' + L10n::t(count == 1 ? singular : plural);
}

// Null and empty parts leave no stray separator: "A", null, "", "B" gives "A · B".
QString accountJoin(const QList<std::optional<QString>> &parts)
{
    QStringList kept;
    for (const auto &part : parts) {
        if (part && !part->isEmpty())
            kept << *part;
    }
    return kept.join(u" · "_s);
}

std::optional<qint64> accountParseInt(const QString &text)
{
    // \z, not $: "$" also matches before a final line break, and "42\n" is no number.
    static const QRegularExpression strict(u"^[+-]?[0-9]+\\z"_s);
    if (!strict.match(text).hasMatch())
        return std::nullopt;
    // The pattern lets any number of digits through, so overflow shows up here:
    // "9223372036854775808" gives nullopt.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> accountInt(const JSONValue &value)
{
    switch (value.kind()) {
    case JSONValue::Kind::Bool:
        return value.toBool() ? 1 : 0;
    case JSONValue::Kind::Number: {
        const double d = std::trunc(value.toNumber());
        // The bounds differ because -2^63 fits a qint64 but 2^63 does not, and casting a double
        // outside the range is undefined. Fractions are cut towards zero: -2.9 gives -2.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    case JSONValue::Kind::String:
        return accountParseInt(value.toString());
    default:
        return std::nullopt;
    }
}

QString accountRoleLabel(const QString &role)
{
    static constexpr WordTable::Entry roles[]{{"owner", "Owner"}, {"admin", "Admin"}};
    const char *text = WordTable::textFor(roles, role);
    // Any role not in the table, an empty one included, reads as "Tour manager".
    return L10n::t(text ? text : "Tour manager");
}

QString accountTrimBlanks(const QString &text)
{
    return Text::trimBlanks(text);
}
