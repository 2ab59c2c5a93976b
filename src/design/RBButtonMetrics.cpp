/*
 * Scales one row of base values per control size into a button's font, paddings, height and
 * radius.
 */
#include "design/RBButtonMetrics.h"

#include "design/Fs.h"

RBButtonMetrics::RBButtonMetrics(RBControlSize size) : RBButtonMetrics(forScale(size, Fs::textScale()))
{
}

RBButtonMetrics RBButtonMetrics::forScale(RBControlSize size, double s)
{
    struct Base {
        int font, h, v, minHeight, radius, unsetFont;
    };
    Base base;
    switch (size) {
    case RBControlSize::Mini:
    case RBControlSize::Small: base = {10, 9, 3, 22, 6, 12}; break;
    case RBControlSize::Large: base = {13, 16, 7, 34, 9, 15}; break;
    case RBControlSize::Regular:
    default: base = {12, 12, 5, 28, 7, 14}; break;
    }
    const double f = s > 0 ? std::max(s, 1.0) : 1.15;
    RBButtonMetrics m;
    // A stored 0.8 scales the Regular font from 12 to 9.6 before rounding but leaves its padding
    // at 12; at 0 they become 14 and 13.8.
    m.fontSize = s > 0 ? Fs::round(base.font * s) : base.unsetFont;
    m.font = Fs::system(m.fontSize);
    m.h = base.h * f;
    m.v = base.v * f;
    m.minHeight = Fs::round(base.minHeight * f);
    m.radius = base.radius;
    return m;
}
