#pragma once

#include <QtCore/QString>

#include <optional>

// Money numbers as text in the interface language ("de_DE" when German, else "en_GB"), with
// the locale's grouping. Ties round half to even as the core's Decimal rounds every shown
// amount, so 0.125 shows 0.12 and 2.675 shows 2.68, however the binary value falls.
namespace MoneyFmt {

// "–" when missing, else the whole number with grouping (1,234).
QString integer(std::optional<qint64> value);
// "–" when missing, else two fraction digits (1,234.50).
QString num(std::optional<double> value);
// "–" when missing, else num() and the currency after a blank when one is given (1,234.50 EUR).
QString amount(std::optional<double> value, const std::optional<QString> &currency);
// "" when missing, else the shortest editable form with at most four decimals, "." as the
// decimal mark and no grouping (19.5, 0.1235, 100): C's "%.4f" without its trailing zeros.
QString plain(std::optional<double> value);

// The text an editor field starts with: the shortest decimal text that reads back as the same
// number ("2000", "15.825", "0.00001"), "." as the decimal mark, no grouping; "" when missing.
// Unlike plain() it never rounds, so saving one field cannot change another stored value.
QString editable(std::optional<double> value);

// The short day label of lists ("Sun, 1 Jun"): the first ten characters read as a day, else
// the whole text unchanged.
QString day(const QString &text);

} // namespace MoneyFmt
