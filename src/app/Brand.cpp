/*
 * Supplies the brand's highlight colour, built on first use and then shared.
 */
#include "app/Brand.h"

#include "design/RB.h"

namespace Brand {

const RBDynamicColor &pop()
{
    static const RBDynamicColor color = RB::dynamic(QStringLiteral("pop"), QColor(232, 159, 28), QColor(255, 194, 61));
    return color;
}

} // namespace Brand
