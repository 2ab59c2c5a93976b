#include "core/DayFormat.h"

#include "core/L10n.h"

#include <array>

namespace DayFormat {
namespace {

// The two interface languages write dates as the Unicode locale data has them for en_GB and
// de_DE. Only these two are ever shown, so their names and patterns are kept here instead of
// loading a locale library's data at start.
struct Words {
    std::array<const char16_t *, 7> shortDays; // Monday first, as QDate::dayOfWeek counts
    std::array<const char16_t *, 7> days;
    std::array<const char16_t *, 12> shortMonths;
    std::array<const char16_t *, 12> months;
    const char16_t *shortText;  // weekday, day, month
    const char16_t *longText;   // weekday, day, month, year, all in full
    const char16_t *medium;     // the medium date
    const char16_t *dayMonth;   // day and abbreviated month
};

constexpr Words kEnglish{
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
    {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sept", u"Oct", u"Nov", u"Dec"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
     u"November", u"December"},
    u"EEE, d MMM",
    u"EEEE, d MMMM yyyy",
    u"d MMM y",
    u"d MMM",
};

constexpr Words kGerman{
    {u"Mo.", u"Di.", u"Mi.", u"Do.", u"Fr.", u"Sa.", u"So."},
    {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"},
    {u"Jan.", u"Feb.", u"M\u00e4rz", u"Apr.", u"Mai", u"Juni", u"Juli", u"Aug.", u"Sept.", u"Okt.", u"Nov.", u"Dez."},
    {u"Januar", u"Februar", u"M\u00e4rz", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
     u"November", u"Dezember"},
    u"EEE, d. MMM",
    u"EEEE, d. MMMM yyyy",
    u"dd.MM.y",
    u"d. MMM",
};

const Words &words()
{
    return L10n::isGerman() ? kGerman : kEnglish;
}

// Writes a day (and a time of day) in a pattern of the letters d, dd, EEE, EEEE, M, MM, MMM,
// MMMM, y, yyyy, HH and mm; every other character stands for itself.
QString fill(const Words &w, QStringView pattern, QDate day, QTime time = {})
{
    QString out;
    out.reserve(pattern.size() + 12);
    const auto number = [&out](int value, int width) {
        const QString digits = QString::number(value);
        for (qsizetype i = digits.size(); i < width; ++i)
            out += u'0';
        out += digits;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar letter = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        switch (letter.unicode()) {
        case u'd': number(day.day(), int(run)); break;
        case u'y': number(day.year(), int(run)); break;
        case u'H': number(time.hour(), int(run)); break;
        case u'm': number(time.minute(), int(run)); break;
        case u'E':
            out += QStringView(run >= 4 ? w.days[day.dayOfWeek() - 1] : w.shortDays[day.dayOfWeek() - 1]);
            break;
        case u'M':
            if (run >= 4)
                out += QStringView(w.months[day.month() - 1]);
            else if (run == 3)
                out += QStringView(w.shortMonths[day.month() - 1]);
            else
                number(day.month(), int(run));
            break;
        default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

// The interval patterns: the first day in `first`, the second in `second`, chosen by the
// largest field in which the two days differ.
struct IntervalPatterns {
    const char16_t *first;
    const char16_t *second;
};

struct Intervals {
    IntervalPatterns day, month, year;
};

// The medium date's intervals ("7–9 Mar 2025", "07.–09.03.2025").
constexpr Intervals kEnglishMedium{{u"d", u"\u2013d MMM y"},
                                   {u"d MMM", u"\u2009\u2013\u2009d MMM y"},
                                   {u"d MMM y", u"\u2009\u2013\u2009d MMM y"}};
constexpr Intervals kGermanMedium{{u"dd.", u"\u2013dd.MM.y"},
                                  {u"dd.MM.", u" \u2013 dd.MM.y"},
                                  {u"dd.MM.y", u"\u2009\u2013\u2009dd.MM.y"}};
// Day and abbreviated month ("7–9 Mar", "7 Mar – 6 Apr"); the years when they differ.
constexpr Intervals kEnglishDayMonth{{u"d", u"\u2013d MMM"},
                                     {u"d MMM", u"\u2009\u2013\u2009d MMM"},
                                     {u"d MMM y", u"\u2009\u2013\u2009d MMM y"}};
constexpr Intervals kGermanDayMonth{{u"d.", u"\u2013d. MMM"},
                                    {u"d. MMM", u"\u2009\u2013\u2009d. MMM"},
                                    {u"d. MMM y", u"\u2009\u2013\u2009d. MMM y"}};

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

// "7 Mar 2025, 15:04": the medium date, a comma and the 24-hour time, in both languages.
QString dateAndTime(const Words &w, const QDateTime &local)
{
    return fill(w, QStringView(w.medium), local.date()) + QStringLiteral(", ") + fill(w, u"HH:mm", local.date(), local.time());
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
    // Read again at most once a second: a screen asks for every row it makes, and each reading
    // looks the system's time zone up. A zone set anew (TZ) reads at once.
    static QString value;
    static qint64 readAt = 0;
    static QByteArray zoneSetting;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray zone = qgetenv("TZ");
    if (value.isEmpty() || now < readAt || now - readAt >= 1000 || zone != zoneSetting) {
        value = todayISO(QDateTime::fromMSecsSinceEpoch(now), QTimeZone::systemTimeZone());
        readAt = now;
        zoneSetting = zone;
    }
    return value;
}

QString todayISO(const QDateTime &now, const QTimeZone &zone)
{
    return isoString(now.toTimeZone(zone).date());
}

QString shortText(const QString &day)
{
    const auto read = iso(day);
    if (!read)
        return day;
    const Words &w = words();
    return fill(w, QStringView(w.shortText), *read);
}

QString longText(const QString &day)
{
    const auto read = iso(day);
    if (!read)
        return day;
    const Words &w = words();
    return fill(w, QStringView(w.longText), *read);
}

QString fieldFormat()
{
    return L10n::isGerman() ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd/MM/yyyy");
}

QString fieldText(const QString &day)
{
    const auto read = iso(day.trimmed());
    return read ? read->toString(fieldFormat()) : day;
}

QString fromFieldText(const QString &typed)
{
    const QString text = typed.trimmed();
    const QDate day = QDate::fromString(text, fieldFormat());
    return day.isValid() ? isoString(day) : text;
}

QString fieldPlaceholder()
{
    return L10n::isGerman() ? QStringLiteral("TT.MM.JJJJ") : QStringLiteral("DD/MM/YYYY");
}

QString date(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isSpaceOrTab(text[from]))
        ++from;
    while (to > from && isSpaceOrTab(text[to - 1]))
        --to;
    // Ten characters of a day string, then the end or whatever a time stamp adds.
    if (to - from < 10)
        return text;
    const auto read = iso(text.mid(from, 10));
    if (!read)
        return text;
    const Words &w = words();
    return fill(w, QStringView(w.medium), *read);
}

namespace {

// Two days in the language's interval patterns: the parts both days share written once.
QString interval(const QString &start, const QString &end, bool dayMonth)
{
    const auto from = iso(start);
    const auto to = iso(end);
    if (!from || !to)
        return start + QStringLiteral(" \u2013 ") + end;
    const bool german = L10n::isGerman();
    const Words &w = german ? kGerman : kEnglish;
    if (*from == *to)
        return fill(w, QStringView(dayMonth ? w.dayMonth : w.medium), *from);
    const Intervals &patterns = dayMonth ? (german ? kGermanDayMonth : kEnglishDayMonth)
                                         : (german ? kGermanMedium : kEnglishMedium);
    const IntervalPatterns &chosen = from->year() != to->year()     ? patterns.year
                                     : from->month() != to->month() ? patterns.month
                                                                    : patterns.day;
    return fill(w, QStringView(chosen.first), *from) + fill(w, QStringView(chosen.second), *to);
}

} // namespace

QString range(const QString &start, const QString &end)
{
    return interval(start, end, false);
}

QString dayMonthRange(const QString &start, const QString &end)
{
    return interval(start, end, true);
}

QString moment(const QDateTime &local)
{
    return dateAndTime(words(), local.toLocalTime());
}

QString relativeMoment(const QDateTime &at, QDate today)
{
    const QDateTime local = at.toLocalTime();
    const bool german = L10n::isGerman();
    const qint64 days = today.daysTo(local.date());
    // Yesterday to tomorrow by name; German names the day before yesterday and after tomorrow too.
    static constexpr std::array<const char16_t *, 5> kEnglishDays{nullptr, u"yesterday", u"today", u"tomorrow", nullptr};
    static constexpr std::array<const char16_t *, 5> kGermanDays{u"vorgestern", u"gestern", u"heute", u"morgen",
                                                                 u"\u00fcbermorgen"};
    const char16_t *name = days >= -2 && days <= 2 ? (german ? kGermanDays : kEnglishDays)[size_t(days + 2)] : nullptr;
    const Words &w = german ? kGerman : kEnglish;
    if (!name)
        return dateAndTime(w, local);
    return QString::fromUtf16(name) + QStringLiteral(", ") + fill(w, u"HH:mm", local.date(), local.time());
}

} // namespace DayFormat
