#pragma once

#include <QtCore/QString>

// The short day labels of the money charts.
namespace MoneyChartFmt {

// The day-and-month form of the interface language, without the year, as the locale data
// writes it with two-digit day and month ("dd/MM" in British English, "dd.MM." in German).
QString dayPattern();

// The first ten characters read as a day, written in that form ("01/06", "01.06."); anything
// else comes back unchanged.
QString day(const QString &text);

} // namespace MoneyChartFmt
