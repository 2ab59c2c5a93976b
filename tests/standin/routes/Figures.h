#pragma once

#include <QtCore/QJsonObject>

#include <cmath>
#include <optional>

// What the figures the stand-in works out share (see MerchFigures.h, MoneyFigures.h).
namespace standin::figures {

// An amount kept to the cent, as the service keeps its amounts.
inline double cents(double value)
{
    return std::round(value * 100) / 100;
}

// The number under `key`; nothing when it is missing or no number.
inline std::optional<double> number(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

} // namespace standin::figures
