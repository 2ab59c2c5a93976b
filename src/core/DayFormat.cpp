#include "core/DayFormat.h"

#include "core/L10n.h"

#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>

#include <unicode/datefmt.h>
#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace DayFormat {
namespace {

// Julian day number of 1970-01-01, the origin of ICU's instants.
constexpr qint64 kUnixEpochJulianDay = 2440588;

icu::Locale interfaceLocale()
{
    return L10n::isGerman() ? icu::Locale("de", "DE") : icu::Locale("en", "GB");
}

// 00:00 UTC of the day, in ICU's milliseconds since the epoch.
UDate instant(QDate day)
{
    return UDate(day.toJulianDay() - kUnixEpochJulianDay) * U_MILLIS_PER_DAY;
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::TimeZone *utc()
{
    return icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC"));
}

// The locale's pattern for a template. Working it out loads the locale's whole pattern data,
// which costs far more than the formatting, and the answer never changes while the process
// runs; so each (locale, template) is worked out once.
std::optional<icu::UnicodeString> bestPattern(const icu::Locale &locale, const char *skeleton)
{
    static QMutex lock;
    static std::map<std::pair<std::string, std::string>, icu::UnicodeString> patterns;
    const auto key = std::make_pair(std::string(locale.getName()), std::string(skeleton));
    QMutexLocker locker(&lock);
    if (const auto found = patterns.find(key); found != patterns.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    if (U_FAILURE(status))
        return std::nullopt;
    patterns.emplace(key, pattern);
    return pattern;
}

// A day as the locale writes the template's fields. The formatters are kept per (locale,
// template): making one loads locale data and costs far more than formatting, and the day strip
// formats hundreds of days. Keyed by the locale, so a change of interface language is followed.
QString styled(const char *skeleton, QDate day, const QString &fallback)
{
    static QMutex lock;
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    const icu::Locale locale = interfaceLocale();
    const auto key = std::make_pair(std::string(locale.getName()), std::string(skeleton));
    QMutexLocker locker(&lock);
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        locker.unlock(); // bestPattern takes its own lock
        const auto pattern = bestPattern(locale, skeleton);
        if (!pattern)
            return fallback;
        UErrorCode status = U_ZERO_ERROR;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(*pattern, locale, status);
        if (U_FAILURE(status))
            return fallback;
        formatter->adoptTimeZone(utc());
        locker.relock();
        found = formatters.try_emplace(key, std::move(formatter)).first;
    }
    icu::UnicodeString text;
    found->second->format(instant(day), text);
    return fromIcu(text);
}

// The medium date formatter of the current interface language, kept between calls and made
// again when the language changes. Guarded, so that a call off the main thread is safe too.
struct MediumDate {
    QMutex lock;
    std::string localeName;
    std::unique_ptr<icu::DateFormat> formatter;
};

MediumDate &mediumDateCache()
{
    static MediumDate cache;
    return cache;
}

std::unique_ptr<icu::DateFormat> makeMediumDate(const icu::Locale &locale)
{
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
    if (formatter)
        formatter->adoptTimeZone(utc());
    return formatter;
}

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

std::optional<QDate> iso(const QString &text)
{
    const QStringView head = QStringView(text).left(10);
    if (head.size() != 10 || head[4] != u'-' || head[7] != u'-')
        return std::nullopt;
    const auto number = [&](qsizetype from, qsizetype length) -> int {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = head[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year <= 0 || month < 0 || day < 0) // the calendar has no year 0
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString isoString(QDate day)
{
    if (!day.isValid())
        return {};
    return day.toString(u"yyyy-MM-dd");
}

QString todayISO()
{
    return todayISO(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
}

QString todayISO(const QDateTime &now, const QTimeZone &zone)
{
    return isoString(now.toTimeZone(zone).date());
}

QString shortText(const QString &day)
{
    const auto read = iso(day);
    return read ? styled("EEEdMMM", *read, day) : day;
}

QString longText(const QString &day)
{
    const auto read = iso(day);
    return read ? styled("EEEEdMMMMyyyy", *read, day) : day;
}

QString date(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isSpaceOrTab(text[from]))
        ++from;
    while (to > from && isSpaceOrTab(text[to - 1]))
        --to;
    const QString trimmed = text.mid(from, to - from);
    if (trimmed.size() < 10)
        return text;
    static const QRegularExpression dayStart(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    if (!dayStart.match(trimmed).hasMatch())
        return text;
    const auto read = iso(trimmed.left(10));
    if (!read)
        return text;

    const icu::Locale locale = interfaceLocale();
    MediumDate &cache = mediumDateCache();
    QMutexLocker lock(&cache.lock);
    if (!cache.formatter || cache.localeName != locale.getName()) {
        cache.formatter = makeMediumDate(locale);
        cache.localeName = cache.formatter ? locale.getName() : std::string();
    }
    if (!cache.formatter)
        return text;
    icu::UnicodeString out;
    cache.formatter->format(instant(*read), out);
    return fromIcu(out);
}

namespace {

// The interval of two days in the interface language: the skeleton's fields, the parts both
// days share written once. Empty skeleton: the fields of the locale's medium date. One
// formatter per locale and skeleton is kept, as for the other texts.
QString interval(const QString &start, const QString &end, const std::string &skeletonText)
{
    const QString joined = start + QStringLiteral(" \u2013 ") + end;
    const auto from = iso(start);
    const auto to = iso(end);
    if (!from || !to)
        return joined;

    static QMutex lock;
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::DateIntervalFormat>> formatters;
    const icu::Locale locale = interfaceLocale();
    QMutexLocker locker(&lock);
    std::unique_ptr<icu::DateIntervalFormat> &formatter = formatters[{locale.getName(), skeletonText}];
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString skeleton = icu::UnicodeString::fromUTF8(skeletonText);
        if (skeletonText.empty()) {
            std::unique_ptr<icu::DateFormat> medium(
                icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
            if (!medium || medium->getDynamicClassID() != icu::SimpleDateFormat::getStaticClassID())
                return joined;
            icu::UnicodeString pattern;
            static_cast<icu::SimpleDateFormat *>(medium.get())->toPattern(pattern);
            skeleton = icu::DateTimePatternGenerator::staticGetSkeleton(pattern, status);
        }
        formatter.reset(icu::DateIntervalFormat::createInstance(skeleton, locale, status));
        if (U_FAILURE(status) || !formatter) {
            formatter.reset();
            return joined;
        }
        formatter->adoptTimeZone(utc());
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateInterval between(instant(*from), instant(*to));
    icu::UnicodeString out;
    icu::FieldPosition position;
    formatter->format(&between, out, position, status);
    if (U_FAILURE(status))
        return joined;
    return fromIcu(out);
}

} // namespace

QString range(const QString &start, const QString &end)
{
    return interval(start, end, std::string());
}

QString range(const QString &start, const QString &end, const char *skeleton)
{
    return interval(start, end, std::string(skeleton));
}

QString moment(const QDateTime &local)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, interfaceLocale()));
    if (!format)
        return local.toString(Qt::ISODate);
    icu::UnicodeString out;
    format->format(UDate(local.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

} // namespace DayFormat
