#pragma once

#include <QtGui/QColor>

// The two colours of the books: income in the accent colour, expenses in the secondary text
// colour at 0.45. Asked afresh, so they follow the colour mode.
namespace AdminFinColor {
QColor income();
QColor expense();
} // namespace AdminFinColor
