/*
 * Checks how DayFormat reads calendar days and writes them in English and German. Tables of rows
 * give the expected texts: a function ending in _data fills the table, and the test it belongs to
 * runs once for a row. One test compares the texts with ICU over three decades of days instead,
 * and another asks for the same date from several threads at once. The language is a stored
 * setting that outlives a test, so a test whose result depends on it sets it first. Before any of
 * them, initTestCase moves the settings into a temporary directory and fixes the time zone.
 */
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Settings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <unicode/datefmt.h>
#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <ctime>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The choice stays in Settings until the next call, also across rows and tests. The DayFormat
// calls that follow write in that language.
void setGerman(bool german)
{
    Settings::setValue(QStringLiteral("language"), german ? QStringLiteral("de") : QStringLiteral("en"));
}

// Takes ISO text with its zone, such as "2025-03-06T23:30:00Z", and gives the same instant in UTC.
// Text that cannot be parsed gives an invalid QDateTime rather than an error.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

// Stands on both sides of the dash where the two ends of a range share no month, as in English "7
// Mar – 2 Apr 2025". It looks like an ordinary space in a failure message but does not compare
// equal to one.
const QString kThinSpace = QStringLiteral("\u2009");
const QString kEnDash = QStringLiteral("\u2013");

} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared, with initTestCase
// before the others. A new test must be a private slot too, and its table function must carry the
// same name plus _data.
class DayFormatTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void iso_data();
    void iso();
    void isoString();
    void todayISO_data();
    void todayISO();
    void todayISOIsTheLocalDay();

    void shortAndLong_data();
    void shortAndLong();
    void date_data();
    void date();
    void range_data();
    void range();
    void dateFields_data();
    void dateFields();

    void dayMonthRange_data();
    void dayMonthRange();
    void agreesWithLocaleData();

    void followsLanguageSwitch();
    void concurrentMediumDates();

private:
    // Holds the settings file while the tests run and is deleted with the test object, so the
    // user's own settings are neither read nor changed.
    QTemporaryDir m_config;
};

void DayFormatTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Has to come before the settings are first used, since the place of their file follows from
    // this variable. The next check stops the run if the file still lies elsewhere.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QVERIFY2(Settings::fileName().startsWith(m_config.path()), qPrintable(Settings::fileName()));
    // West of UTC, a day read as local midnight would show as the day before.
    qputenv("TZ", "America/Los_Angeles");
    // The C library keeps the zone it has read; this makes it take up the new TZ for local times
    // in this process.
    tzset();
}

void DayFormatTest::iso_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day"); // invalid: unreadable

    QTest::newRow("day") << "2025-03-07" << QDate(2025, 3, 7);
    QTest::newRow("time stamp with zone") << "2025-03-07T23:30:00+01:00" << QDate(2025, 3, 7);
    QTest::newRow("time stamp UTC") << "2025-03-07T10:00:00Z" << QDate(2025, 3, 7);
    // The first ten characters decide. What follows them is not checked, which is also why a time
    // stamp reads as the day written in it, whatever its zone.
    QTest::newRow("anything after ten characters") << "2025-03-07garbage" << QDate(2025, 3, 7);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "2025-02-29" << QDate();
    QTest::newRow("30 February") << "2025-02-30" << QDate();
    QTest::newRow("month 13") << "2025-13-01" << QDate();
    QTest::newRow("month 00") << "2025-00-10" << QDate();
    QTest::newRow("day 00") << "2025-03-00" << QDate();
    // QDate has no year 0, so this well-formed text names no day.
    QTest::newRow("year 0000") << "0000-01-01" << QDate();
    QTest::newRow("one-digit month and day") << "2025-3-7" << QDate();
    QTest::newRow("German order") << "07.03.2025" << QDate();
    QTest::newRow("slashes") << "2025/03/07" << QDate();
    QTest::newRow("month only") << "2025-03" << QDate();
    QTest::newRow("empty") << "" << QDate();
    // iso() does not trim, so the space shifts the ten characters and the text is refused. date()
    // is more lenient, as its own table shows.
    QTest::newRow("leading space") << " 2025-03-07" << QDate();
    // Ten characters long with dashes in the right places, but a general number parser would take
    // "+025" as 25. The sign must not pass for a digit.
    QTest::newRow("sign") << "+025-03-07" << QDate();
    // These full-width characters are digits to Unicode and would pass a general digit test. Here
    // ASCII digits alone count.
    QTest::newRow("non-ASCII digits") << QStringLiteral("\uff12\uff10\uff12\uff15-03-07") << QDate();
}

void DayFormatTest::iso()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);

    const auto read = DayFormat::iso(text);
    // An invalid QDate in the row stands for "no value expected". A failing QCOMPARE leaves the
    // function, so the value is looked at only when its presence is as expected.
    QCOMPARE(read.has_value(), day.isValid());
    if (read)
        QCOMPARE(*read, day);
}

void DayFormatTest::isoString()
{
    QCOMPARE(DayFormat::isoString(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
    // The year is padded to four digits, so what is written has the ten characters that iso()
    // reads.
    QCOMPARE(DayFormat::isoString(QDate(987, 12, 1)), QStringLiteral("0987-12-01"));
    QCOMPARE(DayFormat::isoString(QDate()), QString());
    // A time stamp read as its day writes back as that day.
    QCOMPARE(DayFormat::isoString(*DayFormat::iso("2025-03-07T23:30:00+01:00")), QStringLiteral("2025-03-07"));
}

void DayFormatTest::todayISO_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("today");

    // Berlin is one hour ahead of UTC in March: 23:30 on the 6th is 00:30 on the 7th there.
    QTest::newRow("Berlin 00:30 is already the 7th") << utc("2025-03-06T23:30:00Z") << "Europe/Berlin"_qba << "2025-03-07";
    QTest::newRow("same instant in UTC") << utc("2025-03-06T23:30:00Z") << "UTC"_qba << "2025-03-06";
    // Los Angeles is still eight hours behind on this date, so 07:00 UTC is 23:00 on the 6th.
    QTest::newRow("Los Angeles is still the 6th") << utc("2025-03-07T07:00:00Z") << "America/Los_Angeles"_qba << "2025-03-06";
    // Nine hours ahead makes this exactly 00:00 in Tokyo, the first instant that belongs to the
    // new day, month and year.
    QTest::newRow("Tokyo new year") << utc("2025-12-31T15:00:00Z") << "Asia/Tokyo"_qba << "2026-01-01";
}

void DayFormatTest::todayISO()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, zone);
    QFETCH(QString, today);

    const QTimeZone timeZone(zone);
    // A zone id the system's time zone data lacks fails here, not as a puzzling wrong day below.
    QVERIFY(timeZone.isValid());
    QCOMPARE(DayFormat::todayISO(now, timeZone), today);
}

// The day is read before and after the call because midnight may pass in between; either reading
// is then a right answer.
void DayFormatTest::todayISOIsTheLocalDay()
{
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    const QString today = DayFormat::todayISO();
    const QString after = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY2(today == before || today == after, qPrintable(today));
}

void DayFormatTest::shortAndLong_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");

    QTest::newRow("en") << false << "2025-03-07" << "Fri, 7 Mar" << "Friday, 7 March 2025";
    QTest::newRow("de") << true << "2025-03-07" << "Fr., 7. März" << "Freitag, 7. März 2025";
    QTest::newRow("en time stamp") << false << "2025-03-07T23:30:00+01:00" << "Fri, 7 Mar" << "Friday, 7 March 2025";
    QTest::newRow("de new year") << true << "2026-01-01" << "Do., 1. Jan." << "Donnerstag, 1. Januar 2026";
    // Text that is no real day comes back unchanged in both forms and both languages, so the user
    // sees what was sent instead of nothing.
    QTest::newRow("en 30 February") << false << "2025-02-30" << "2025-02-30" << "2025-02-30";
    QTest::newRow("de 30 February") << true << "2025-02-30" << "2025-02-30" << "2025-02-30";
    QTest::newRow("leading space as it came") << false << " 2025-03-07" << " 2025-03-07" << " 2025-03-07";
    QTest::newRow("empty") << true << "" << "" << "";
}

void DayFormatTest::shortAndLong()
{
    QFETCH(bool, german);
    QFETCH(QString, day);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);

    setGerman(german);
    QCOMPARE(DayFormat::shortText(day), shortText);
    QCOMPARE(DayFormat::longText(day), longText);
}

void DayFormatTest::date_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    for (bool german : {false, true}) {
        const QString lang = german ? QStringLiteral("de ") : QStringLiteral("en ");
        const QString day = german ? QStringLiteral("07.03.2025") : QStringLiteral("7 Mar 2025");
        // The language goes into the row's name, so that the two passes of the loop give names
        // that can be told apart in the results.
        auto row = [&](const char *name, const QString &text, const QString &shown) {
            QTest::newRow(qPrintable(lang + QLatin1String(name))) << german << text << shown;
        };
        row("day", "2025-03-07", day);
        row("time stamp", "2025-03-07T10:00:00Z", day);
        row("time stamp late in the day", "2025-03-07T23:30:00+01:00", day);
        // Spaces and tabs around a readable day are dropped before it is read.
        row("leading space", " 2025-03-07", day);
        row("tabs and spaces around", "\t2025-03-07 \t", day);
        // A line break is not among the characters dropped, so the day stays unreadable and the
        // text comes back with its break. A general trim would turn this row into a formatted
        // date.
        row("leading line break stays", "\n2025-03-07", "\n2025-03-07");
        row("one-digit month and day", "2025-3-7", "2025-3-7");
        row("German order", "07.03.2025", "07.03.2025");
        row("month only", "2025-03", "2025-03");
        row("empty", "", "");
        row("30 February", "2025-02-30", "2025-02-30");
        // Trimming serves the reading only: when it fails, the result is the text as given, spaces
        // included.
        row("30 February with spaces", " 2025-02-30 ", " 2025-02-30 ");
        row("short with spaces", "  2025-03  ", "  2025-03  ");
    }
}

void DayFormatTest::date()
{
    QFETCH(bool, german);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    setGerman(german);
    QCOMPARE(DayFormat::date(text), shown);
}

// A field that edits a date shows it in one form by language and keeps the day string.
void DayFormatTest::dateFields_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("day");    // as the service keeps it
    QTest::addColumn<QString>("shown");  // in the field
    QTest::addColumn<QString>("typed");  // what the user types
    QTest::addColumn<QString>("kept");   // what goes back
    QTest::newRow("en") << false << u"2026-12-28"_s << u"28/12/2026"_s << u"03/01/2027"_s << u"2027-01-03"_s;
    QTest::newRow("de") << true << u"2026-12-28"_s << u"28.12.2026"_s << u" 03.01.2027 "_s << u"2027-01-03"_s;
    // The ISO form is accepted in a field whatever form the language shows, and goes back as it
    // is.
    QTest::newRow("de, the day string typed") << true << u"2026-12-28"_s << u"28.12.2026"_s << u"2027-01-03"_s << u"2027-01-03"_s;
    // 31 February fits the German pattern but is no day, so the typed text is kept rather than
    // moved to a day in March.
    QTest::newRow("not a date stays") << true << u"soon"_s << u"soon"_s << u"31.02.2027"_s << u"31.02.2027"_s;
    QTest::newRow("empty") << false << QString() << QString() << QString() << QString();
}

void DayFormatTest::dateFields()
{
    QFETCH(bool, german);
    QFETCH(QString, day);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    setGerman(german);
    QCOMPARE(DayFormat::fieldText(day), shown);
    QCOMPARE(DayFormat::fromFieldText(typed), kept);
    // A field left untouched must give back the day it was filled from. For 28.12.2026 that is
    // 2026-12-28; for "soon" it is the word itself.
    QCOMPARE(DayFormat::fromFieldText(shown), day.trimmed());
    QCOMPARE(DayFormat::fieldPlaceholder(), german ? u"TT.MM.JJJJ"_s : u"DD/MM/YYYY"_s);
}

void DayFormatTest::range_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");

    QTest::newRow("en one day") << false << "2025-03-07" << "2025-03-07" << "7 Mar 2025";
    // Within one month the month and year are written once, and the dash stands without spaces.
    QTest::newRow("en same month") << false << "2025-03-07" << "2025-03-09" << "7" + kEnDash + "9 Mar 2025";
    QTest::newRow("en two months")
        << false << "2025-03-07" << "2025-04-02" << "7 Mar" + kThinSpace + kEnDash + kThinSpace + "2 Apr 2025";
    QTest::newRow("en two years")
        << false << "2025-12-30" << "2026-01-02" << "30 Dec 2025" + kThinSpace + kEnDash + kThinSpace + "2 Jan 2026";
    // The days are taken as written. The end, 01:00 UTC on the 9th, is still 17:00 on the 8th in
    // the zone set for these tests, yet the 9th is shown.
    QTest::newRow("en time stamps") << false << "2025-03-07T23:30:00+01:00" << "2025-03-09T01:00:00Z" << "7" + kEnDash + "9 Mar 2025";
    QTest::newRow("de one day") << true << "2025-03-07" << "2025-03-07" << "07.03.2025";
    QTest::newRow("de same month") << true << "2025-03-07" << "2025-03-09" << "07." + kEnDash + "09.03.2025";
    // German uses ordinary spaces around the dash here but thin ones between two years. Both
    // follow the locale data, so making them alike would break agreesWithLocaleData.
    QTest::newRow("de two months") << true << "2025-03-07" << "2025-04-02" << "07.03. " + kEnDash + " 02.04.2025";
    QTest::newRow("de two years")
        << true << "2025-12-30" << "2026-01-02" << "30.12.2025" + kThinSpace + kEnDash + kThinSpace + "02.01.2026";
    // A start after the end is shown as sent rather than refused.
    QTest::newRow("en end before start") << false << "2025-03-09" << "2025-03-07" << "9" + kEnDash + "7 Mar 2025";

    // One unreadable end is enough for both to be given back as they came, joined by a dash
    // between ordinary spaces. The readable start is then not formatted either.
    QTest::newRow("empty end") << false << "2025-03-07" << "" << "2025-03-07 " + kEnDash + " ";
    QTest::newRow("both empty") << true << "" << "" << " " + kEnDash + " ";
    QTest::newRow("unreadable start") << false << "soon" << "2025-03-09" << "soon " + kEnDash + " 2025-03-09";
    QTest::newRow("30 February") << true << "2025-02-30" << "2025-03-01" << "2025-02-30 " + kEnDash + " 2025-03-01";
    // Both ends would be readable once trimmed, but range() does not trim as date() does.
    QTest::newRow("inputs kept as they came") << false << " 2025-03-07" << "2025-03-09 " << " 2025-03-07 " + kEnDash + " 2025-03-09 ";
}

void DayFormatTest::range()
{
    QFETCH(bool, german);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, shown);

    setGerman(german);
    QCOMPARE(DayFormat::range(start, end), shown);
}

void DayFormatTest::dayMonthRange_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");

    const QString gap = kThinSpace + kEnDash + kThinSpace;
    QTest::newRow("en one day") << false << "2025-03-07" << "2025-03-07" << "7 Mar";
    QTest::newRow("en same month") << false << "2025-03-03" << "2025-03-05" << "3" + kEnDash + "5 Mar";
    QTest::newRow("en two months") << false << "2025-02-28" << "2025-03-03" << "28 Feb" + gap + "3 Mar";
    // This form leaves the year out, as in "28 Feb – 3 Mar", until the two ends lie in different
    // years; then both years are written.
    QTest::newRow("en two years") << false << "2025-12-30" << "2026-01-02" << "30 Dec 2025" + gap + "2 Jan 2026";
    QTest::newRow("de same month") << true << "2025-03-03" << "2025-03-05" << "3." + kEnDash + "5. M\u00e4rz";
    QTest::newRow("de two months") << true << "2025-02-28" << "2025-03-03" << "28. Feb." + gap + "3. M\u00e4rz";
    QTest::newRow("unreadable") << false << "2025-02-30" << "2025-03-03" << "2025-02-30 " + kEnDash + " 2025-03-03";
}

void DayFormatTest::dayMonthRange()
{
    QFETCH(bool, german);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, shown);

    setGerman(german);
    QCOMPARE(DayFormat::dayMonthRange(start, end), shown);
}

// The texts are written from tables of their own; here they are held against the Unicode
// locale data of en_GB and de_DE, as the system's locale library writes them, over decades of
// days, every kind of interval, times and the days around today.
void DayFormatTest::agreesWithLocaleData()
{
    // Both sides hold UTF-16, so the buffer can be taken over unit by unit. The length is passed
    // along, and QString makes its own copy, so the ICU string may go afterwards.
    const auto text = [](const icu::UnicodeString &u) {
        return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
    };
    // Midnight in UTC, to match the UTC zone given to the day and interval formats below. With
    // another zone on either side, the same instant could fall on a neighbouring day.
    const auto instant = [](QDate day) { return UDate(QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()); };
    // Moments, unlike plain days, are shown in local time, so their formats get the zone Qt
    // regards as the system's.
    const icu::UnicodeString systemZone = icu::UnicodeString::fromUTF8(QTimeZone::systemTimeZoneId().constData());
    for (const bool german : {false, true}) {
        setGerman(german);
        const icu::Locale locale = german ? icu::Locale("de", "DE") : icu::Locale("en", "GB");
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
        QVERIFY(U_SUCCESS(status));
        // A skeleton names only the fields wanted, such as weekday, day and month. The generator
        // finds the locale's pattern for them, with its order and punctuation.
        const auto formatter = [&](const char *skeleton) {
            auto made = std::make_unique<icu::SimpleDateFormat>(
                generator->getBestPattern(icu::UnicodeString(skeleton), status), locale, status);
            // The format takes ownership of the zone passed to it, here and in the other
            // adoptTimeZone calls.
            made->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
            return made;
        };
        const auto shortFormat = formatter("EEEdMMM");
        const auto longFormat = formatter("EEEEdMMMMyyyy");
        std::unique_ptr<icu::DateFormat> medium(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
        medium->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
        icu::UnicodeString mediumPattern;
        // Only SimpleDateFormat can tell its pattern, hence the cast. The pattern is reduced to a
        // skeleton below, so that intervals are written with the same fields as the medium date.
        static_cast<icu::SimpleDateFormat *>(medium.get())->toPattern(mediumPattern);
        const auto intervals = [&](const icu::UnicodeString &skeleton) {
            std::unique_ptr<icu::DateIntervalFormat> made(icu::DateIntervalFormat::createInstance(skeleton, locale, status));
            made->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
            return made;
        };
        const auto mediumIntervals = intervals(icu::DateTimePatternGenerator::staticGetSkeleton(mediumPattern, status));
        const auto dayMonthIntervals = intervals(icu::UnicodeString("dMMM"));
        std::unique_ptr<icu::DateFormat> moment(
            icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
        moment->adoptTimeZone(icu::TimeZone::createTimeZone(systemZone));
        // Near today this style writes words such as "yesterday" in place of the date; further
        // away it writes the medium date.
        std::unique_ptr<icu::DateFormat> relative(
            icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMediumRelative, icu::DateFormat::kShort, locale));
        relative->adoptTimeZone(icu::TimeZone::createTimeZone(systemZone));
        // ICU functions do nothing once the status holds a failure, so one check here covers the
        // calls above that were given it. QVERIFY could not stand in the lambdas, as it returns
        // without a value.
        QVERIFY(U_SUCCESS(status));

        const auto interval = [&](icu::DateIntervalFormat &format, QDate from, QDate to) {
            const icu::DateInterval between(instant(from), instant(to));
            icu::UnicodeString out;
            icu::FieldPosition position;
            format.format(&between, out, position, status);
            return text(out);
        };
        for (QDate day(1999, 12, 1); day <= QDate(2031, 1, 31); day = day.addDays(1)) {
            const QString iso = DayFormat::isoString(day);
            icu::UnicodeString a, b, c;
            QCOMPARE(DayFormat::shortText(iso), text(shortFormat->format(instant(day), a)));
            QCOMPARE(DayFormat::longText(iso), text(longFormat->format(instant(day), b)));
            QCOMPARE(DayFormat::date(iso), text(medium->format(instant(day), c)));
            // Days of the month divisible by three go on to the intervals; the single-day texts
            // above are compared for the whole span.
            if (day.day() % 3 != 0)
                continue;
            // The distances reach the same day, the same month, the next month and later years,
            // and the negative ones put the end before the start. From 3 March, 27 days lead to 30
            // March and 29 to 1 April; from 30 December, 2 days already change the year.
            for (const int apart : {0, 1, 2, 27, 29, 31, 45, 300, 366, 800, -2, -40, -400}) {
                const QDate other = day.addDays(apart);
                const QString otherIso = DayFormat::isoString(other);
                QCOMPARE(DayFormat::range(iso, otherIso), interval(*mediumIntervals, day, other));
                QCOMPARE(DayFormat::dayMonthRange(iso, otherIso), interval(*dayMonthIntervals, day, other));
            }
        }
        // 997 shares no factor with the 1440 minutes of a day, so the time of day shifts from step
        // to step. The loop takes 1586 steps, enough to meet each minute of the UTC day at least
        // once while crossing three years with their clock changes.
        for (qint64 minutes = 0; minutes < 3 * 366 * 24 * 60; minutes += 997) {
            const QDateTime at = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(minutes * 60);
            icu::UnicodeString out;
            QCOMPARE(DayFormat::moment(at.toLocalTime()), text(moment->format(UDate(at.toMSecsSinceEpoch()), out)));
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (int days = -4; days <= 4; ++days) {
            // The added hours can carry a moment over midnight into a neighbouring day, depending
            // on when the test runs. What counts is the calendar day, not the distance in hours.
            for (const int hours : {-11, 0, 9}) {
                const QDateTime at = now.addDays(days).addSecs(hours * 3600);
                icu::UnicodeString out;
                // ICU takes today from the clock by itself, while relativeMoment is told it, so
                // the current local day has to be passed for the two to agree.
                QCOMPARE(DayFormat::relativeMoment(at, QDate::currentDate()),
                         text(relative->format(UDate(at.toMSecsSinceEpoch()), out)));
            }
        }
    }
}

// Goes to German and back, because a format kept from the first language would show only after a
// switch. The last steps make sure that English returns for a day already written and for a new
// one.
void DayFormatTest::followsLanguageSwitch()
{
    setGerman(false);
    QCOMPARE(DayFormat::date("2025-03-07"), QStringLiteral("7 Mar 2025"));
    setGerman(true);
    QCOMPARE(DayFormat::date("2025-03-07"), QStringLiteral("07.03.2025"));
    QCOMPARE(DayFormat::shortText("2025-03-07"), QStringLiteral("Fr., 7. März"));
    QCOMPARE(DayFormat::range("2025-03-07", "2025-03-09"), "07." + kEnDash + "09.03.2025");
    setGerman(false);
    QCOMPARE(DayFormat::date("2025-03-08"), QStringLiteral("8 Mar 2025"));
    QCOMPARE(DayFormat::shortText("2025-03-07"), QStringLiteral("Fri, 7 Mar"));
}

void DayFormatTest::concurrentMediumDates()
{
    // The language is set before any thread exists, so the threads only read it.
    setGerman(true);
    constexpr int threadCount = 6;
    std::latch start(threadCount);
    // One counter for each thread, written by that thread alone, so no lock is needed.
    std::vector<int> wrong(threadCount, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            // Holds the threads until the last has started, so that their first calls meet.
            // Without it an early thread could be done before the next begins.
            start.arrive_and_wait();
            for (int n = 0; n < 200; ++n) {
                // Failures are counted instead of compared with QCOMPARE, which would only leave
                // the lambda and not the test.
                if (DayFormat::date(QStringLiteral("2025-03-07")) != QLatin1String("07.03.2025"))
                    ++wrong[i];
            }
        });
    }
    // Must come before the counters are read, and before the latch and vectors that the threads
    // use by reference go out of scope.
    for (auto &thread : threads)
        thread.join();
    for (int count : wrong)
        QCOMPARE(count, 0);
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(DayFormatTest)
#include "tst_dayformat.moc"
