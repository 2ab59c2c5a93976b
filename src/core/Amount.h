#pragma once

#include "core/JSONValue.h"

#include <QtCore/QString>

#include <optional>

// The one reader of amounts and quantities that reach the client as text (invoice lines,
// settlement extras): people write them with either decimal mark, with grouping and with a
// typographic minus, and none of that may turn a figure into 0.
namespace Amount {

// Reads "1200", "-5", "2,5", "1.200,00", "1,234.50", "1 200,00", "1'200.50" and "−3" (U+2212).
// Blanks of any width and apostrophes are grouping. With both "." and "," the later one is the
// decimal mark; a mark that occurs more than once groups; a single one is the decimal mark.
// Groups after the first must have three digits. Anything else (letters, a currency, two
// signs, an empty text) gives nothing.
std::optional<double> parse(const QString &text);

// A JSON number as it is, a text through parse(); any other value gives nothing.
std::optional<double> read(const JSONValue &value);

} // namespace Amount
