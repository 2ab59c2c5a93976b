#include "core/Decimal.h"

#include <QtCore/QString>

#include <cmath>

double Decimal::roundHalfEven(double value, int digits)
{
    if (!std::isfinite(value) || digits < 0 || digits > 15)
        return value;
    // The exact decimal expansion of the stored double tells a true tie ("0.125") from a
    // value that only prints like one ("1.005" is 1.00499999…).
    const QString exact = QString::number(std::fabs(value), 'f', 60);
    const qsizetype point = exact.indexOf(QLatin1Char('.'));
    const QString kept = exact.left(point + 1 + digits);
    const QString rest = exact.mid(point + 1 + digits);
    bool up = false;
    if (!rest.isEmpty() && rest.at(0) > QLatin1Char('5')) {
        up = true;
    } else if (!rest.isEmpty() && rest.at(0) == QLatin1Char('5')) {
        bool beyond = false;
        for (qsizetype i = 1; i < rest.size() && !beyond; ++i)
            beyond = rest.at(i) != QLatin1Char('0');
        if (beyond) {
            up = true;
        } else {
            QChar last = kept.back();
            if (last == QLatin1Char('.'))
                last = kept.at(kept.size() - 2);
            up = (last.digitValue() % 2) == 1;
        }
    }
    const double scale = std::pow(10.0, digits);
    double magnitude = std::floor(kept.toDouble() * scale + 0.5); // kept holds `digits` decimals exactly
    if (up)
        magnitude += 1.0;
    const double rounded = magnitude / scale;
    return std::signbit(value) ? -rounded : rounded;
}
