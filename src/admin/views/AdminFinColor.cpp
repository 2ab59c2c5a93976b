/*
 * Derives both colours from the palette at each call; an expense at alpha 0.8 comes out at 0.36.
 */
#include "admin/views/AdminFinColor.h"

#include "design/RB.h"

namespace AdminFinColor {

QColor income()
{
    return RB::accent();
}

QColor expense()
{
    QColor color = RB::secondaryLabel();
    color.setAlphaF(color.alphaF() * 0.45f);
    return color;
}

} // namespace AdminFinColor
