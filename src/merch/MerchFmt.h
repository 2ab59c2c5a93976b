#pragma once

#include "design/RBTone.h"
#include "merch/MerchStock.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>
#include <utility>

// The one place where the merch screens turn figures into text. Numbers follow the interface
// language (German: "1.234,50", else "1,234.50"); ties round to even; an absent figure is "–".
namespace MerchFmt {

// The locale of number texts: de_DE while German is active, else en_GB.
QLocale locale();

// `value` with exactly `digits` decimals, grouped, in the interface language.
QString formatter(double value, int digits);

// Two decimals and the currency code behind a blank (when there is one); "–" when absent.
QString money(std::optional<double> amount, const std::optional<QString> &currency = std::nullopt);

// 0 to 3 decimals without trailing zeros; "–" when absent.
QString num(std::optional<double> value);

// Text for an edit field, always with a point: "12", "12.5", "" when absent.
QString field(std::optional<double> value);

// "Ordered", "Shipped", "Arrived", else "Draft" (translated).
QString statusLabel(const QString &status);

// The name of an artist scope: "Shared" and "All" in the interface language, else the service's
// label.
QString scopeLabel(const QString &key, const QString &label);

// The symbol of an item kind ("tshirt", "opticaldisc", …; "bag" for any other).
QString kindIcon(const std::optional<QString> &kind);

// The forecast line of a size with its tone, or nothing for a state other than "ok" and
// "short".
std::optional<std::pair<QString, RBTone>> forecastText(const MerchForecast &forecast);

} // namespace MerchFmt
