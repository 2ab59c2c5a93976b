#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

// The service's day strings ("yyyy-MM-dd") and their texts on screen.
//
// A day string names a calendar day, not an instant: it is read and written in UTC, so a day
// keeps its date whatever the user's time zone. Only "today" is taken in the user's own zone.
// Texts for the screen follow the interface language: "de_DE" when German, else "en_GB".
// An unreadable day is shown as it came.
namespace DayFormat {

// Reads the first ten characters (all of them when there are fewer) as "yyyy-MM-dd": ASCII
// digits, two-digit month and day, a day the calendar has. Whatever follows (a time, a zone)
// is ignored, so "2025-03-07T23:30:00+01:00" is 7 March.
std::optional<QDate> iso(const QString &text);

// The day string of a day; empty for an invalid date.
QString isoString(QDate day);

// Today's day string in the user's time zone.
QString todayISO();
// Today's day string at the instant `now` in `zone`.
QString todayISO(const QDateTime &now, const QTimeZone &zone);

// Abbreviated weekday, day and abbreviated month ("Fri, 7 Mar"); the input unchanged when it
// is not a readable day.
QString shortText(const QString &day);

// Full weekday, day, full month name and year; the input unchanged when unreadable.
QString longText(const QString &day);

// A day string, or a time stamp beginning with one, as the medium date ("7 Mar 2025");
// surrounding spaces and tabs are allowed. The input unchanged when unreadable.
QString date(const QString &iso);

// The one form every field that edits a date shows it in, by the interface language:
// "28.12.2026" in German, "28/12/2026" otherwise (a QDateEdit's display format).
QString fieldFormat();
// A day string shown in a text field that edits a date, in that form ("2026-12-28" →
// "28.12.2026"); anything else unchanged.
QString fieldText(const QString &iso);
// What the user typed in such a field as the day string the service keeps: the field's form
// and the day string itself are read, anything else stays as typed (the service says what is
// wrong with it).
QString fromFieldText(const QString &typed);
// The form, as the field's prompt shows it: "TT.MM.JJJJ", "DD/MM/YYYY".
QString fieldPlaceholder();

// The days from start to end as a medium date interval, writing the shared parts once; when
// either is unreadable, both as they came joined by " – ".
QString range(const QString &start, const QString &end);
// The same with the day and abbreviated month only ("28 Feb – 3 Mar", "3–5 Mar"); the years
// are written when they differ.
QString dayMonthRange(const QString &start, const QString &end);

// A moment on this computer's clock as the medium date and short time of the interface
// language ("7 Mar 2025, 15:04"; German "07.03.2025, 15:04").
QString moment(const QDateTime &local);
// The same with "yesterday", "today" or "tomorrow" (German also the day before yesterday and
// after tomorrow) for the date when it is near `today` on this computer's clock.
QString relativeMoment(const QDateTime &at, QDate today);

} // namespace DayFormat
