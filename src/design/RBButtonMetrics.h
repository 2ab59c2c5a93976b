#pragma once

#include "design/RBControlSize.h"

#include <QtGui/QFont>

// The size of a button for a control size at the current text size: label font, paddings,
// minimum height and corner radius. Paddings and height grow with the text size from 1.0 up
// (1.15 while it is unset); the font follows the stored text size itself, so a size below
// 1.0 makes the label smaller while the paddings stay.
struct RBButtonMetrics {
    explicit RBButtonMetrics(RBControlSize size);
    // The metrics for a stored text size (0 while unset).
    static RBButtonMetrics forScale(RBControlSize size, double textScale);

    QFont font;       // regular weight; the styles set their own
    int fontSize = 0; // pixel size of `font`
    qreal h = 0;      // horizontal padding on each side
    qreal v = 0;      // vertical padding above and below
    int minHeight = 0;
    qreal radius = 0;

private:
    RBButtonMetrics() = default;
};
