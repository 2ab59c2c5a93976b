#pragma once

#include "core/JSONValue.h"

#include <QtCore/QString>

#include <optional>

// The one reader of amounts and counts that people type or that reach the client as text
// (invoice lines, settlement extras): people write them with either decimal mark, with grouping
// and with a typographic minus, and none of that may turn a figure into another one.
namespace Amount {

// Reads a typed amount by the interface language (L10n::isGerman()): parse(text, ',') in German,
// parse(text, '.') in English.
std::optional<double> parse(const QString &text);

// Reads "1200", "-5", "2,5", "1.200,00", "1,234.50", "1 200,00", "1'200.50" and "−3" (U+2212),
// with `decimalMark` ('.' or ',') as the language's decimal mark and the other one as its
// grouping mark. Blanks of any width and apostrophes are grouping. With both "." and "," the
// later one is the decimal mark; a mark that occurs more than once groups. A single decimal mark
// is the decimal mark; a single grouping mark groups when exactly three digits follow it and a
// whole number other than 0 stands before it ("8.000" is 8000 in German, "1,000" is 1000 in
// English), and is read as the decimal mark otherwise ("1,5" in English is 1.5). Groups after
// the first must have three digits. Anything else (letters, a currency, two signs, an empty
// text) gives nothing.
std::optional<double> parse(const QString &text, QChar decimalMark);

// Reads a typed count: a whole number, with grouping by either mark or blanks ("1.934",
// "1,934" and "1 934" are 1934 in both languages), or an amount parse() reads as a whole number
// ("1.934,00" in German). A fraction ("1,5") or anything else gives nothing.
std::optional<qint64> count(const QString &text);

// A JSON number as it is, a text through parse(); any other value gives nothing.
std::optional<double> read(const JSONValue &value);

} // namespace Amount
