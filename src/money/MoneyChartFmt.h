#pragma once

#include <QtCore/QString>

// The short day labels of the money charts.
namespace MoneyChartFmt {

// The first ten characters read as a day, written as day and two-digit month in the interface
// language ("01/06", "01.06."); anything else comes back unchanged.
QString day(const QString &text);

} // namespace MoneyChartFmt
