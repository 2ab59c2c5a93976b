#pragma once

#include <QtCore/QString>

class QLocale;

// Amounts as the service's figures are shown, in one place for every area.
//
// Rounding to a number of decimals sends a tie to the even digit, the way bookkeeping rounds and
// the way the platform's number formatter does. A tie is judged on the shortest decimal text that
// reads back as the stored number: 2.675 is a tie (and gives 2.68) although its binary value lies
// a hair below it, so a figure rounds the same as the service's decimal text of it. Qt's own
// formatting rounds ties away from zero, so the texts round here first and format the result.
//
// Where a file format is C's printf ("%.2f"), cFixed() writes exactly what C writes.
//
// Every negative amount on screen carries the typographic minus "−" (U+2212), in every area and
// both languages: shown() and minus() are the one place that decides it.
namespace Decimal {

// The sign of every negative figure on screen.
inline constexpr char16_t minusSign = u'\u2212';

// `value` rounded half to even to `digits` fraction digits (0 to 15) in `locale`'s form, its
// grouping and decimal mark, with "−" before a negative result ("−1,234.50", "−1.234,50"); a
// result of zero has no sign. NaN and infinities give their plain text.
QString shown(double value, int digits, const QLocale &locale);

// A whole number in `locale`'s form with grouping and "−" for a negative one ("−1,200").
QString shown(qint64 value, const QLocale &locale);

// `text` with a leading hyphen-minus turned into "−" (for a figure formatted elsewhere).
QString minus(QString text);

// The digits of `value` rounded half to even to `digits` fraction digits (0 to 15): "." as the
// decimal mark, no grouping, "-" only for a result other than zero ("1234.50", "0.12").
// NaN and infinities give their plain text.
QString roundedText(double value, int digits);

// The text an editor field starts with: the shortest decimal text that reads back as `value`
// ("2000", "15.825", "0.00001"), "." as the decimal mark, no grouping and never an exponent,
// so that the field's own reader takes it back. NaN and infinities give their plain text.
QString editable(double value);

// A figure the service sends as text in its own form ("1,450.00", "106.7": "." as the decimal
// mark, "," grouping) shown in `locale`'s form with as many fraction digits as it came with
// ("1.450,00", "106,7" in German). A text that is no such figure is given back as it came.
QString figure(const QString &serviceText, const QLocale &locale);

// roundedText() as a number. NaN, infinities and a `digits` outside 0 to 15 leave the value as
// it is.
double roundHalfEven(double value, int digits);

// What C's printf writes for "%.<digits>f" in the C locale: the exact binary value rounded to
// `digits` decimals (0 to 17), a true tie to even, "." whatever the locale, "-" for any negative
// value ("0.125" gives "0.12", "2.675" gives "2.67", "-0.001" gives "-0.00").
QString cFixed(double value, int digits);

} // namespace Decimal
