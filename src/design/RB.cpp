/*
 * Defines the interface's colours. Each RB_TOKEN line gives a function name, a key, and the colour
 * for light and then for dark appearance, built with the hex() and white() helpers. The two brand
 * colours at the end are fixed and do not change with the appearance.
 */
#include "design/RB.h"

#include "design/RBToken.h"

namespace {

// `alpha` replaces the opacity of the parsed colour: hex("#2DBE7A", 0.14) is that green at 14
// percent.
QColor hex(const char *text, qreal alpha = 1.0)
{
    QColor c = QColor::fromString(QLatin1String(text));
    c.setAlphaF(float(alpha));
    return c;
}

// A grey from its white level (0 black, 1 white) and opacity.
QColor white(qreal level, qreal alpha)
{
    // white(0, 0.06) is black at 6 percent, a faint darkening of whatever lies beneath.
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

} // namespace

namespace RB {

// Puts "rb." before the name, so "accent" becomes "rb.accent".
RBDynamicColor dynamic(const QString &name, const QColor &light, const QColor &dark)
{
    return RBDynamicColor(QStringLiteral("rb.") + name, light, dark);
}

// In dark appearance, each soft colour with a hue is its strong partner's dark value at 14
// percent. Change the two together, or the pair no longer matches.
RB_TOKEN(accent, "accent", hex("#0A7D48"), hex("#2DBE7A"))
RB_TOKEN(tint, "tint", hex("#0A7D48"), hex("#1C8F5A"))
RB_TOKEN(accentSoft, "accentSoft", hex("#E5F4EC"), hex("#2DBE7A", 0.14))
RB_TOKEN(warning, "warning", hex("#9A5B00"), hex("#E9A847"))
RB_TOKEN(warningSoft, "warningSoft", hex("#FCF1DE"), hex("#E9A847", 0.14))
RB_TOKEN(danger, "danger", hex("#B42318"), hex("#F2836B"))
RB_TOKEN(dangerSoft, "dangerSoft", hex("#FBE9E7"), hex("#F2836B", 0.14))
RB_TOKEN(info, "info", hex("#1F5FBF"), hex("#7AAEFF"))
RB_TOKEN(infoSoft, "infoSoft", hex("#E8F0FC"), hex("#7AAEFF", 0.14))
RB_TOKEN(special, "special", hex("#6941C6"), hex("#B692F6"))
RB_TOKEN(specialSoft, "specialSoft", hex("#F1ECFB"), hex("#B692F6", 0.14))
RB_TOKEN(neutralSoft, "neutralSoft", white(0, 0.06), white(1, 0.10))
RB_TOKEN(canvas, "canvas", hex("#F4F4F6"), hex("#1C1C1E"))
RB_TOKEN(surface, "surface", white(1, 1), white(1, 0.055))
RB_TOKEN(stroke, "stroke", white(0, 0.08), white(1, 0.09))
RB_TOKEN(canvasList, "canvasList", hex("#FFFFFF"), hex("#232325"))
RB_TOKEN(fill, "fill", white(0, 0.04), white(1, 0.06))

RB_TOKEN(label, "system.label", white(0, 0.85), white(1, 0.85))
RB_TOKEN(secondaryLabel, "system.secondaryLabel", white(0, 0.50), white(1, 0.55))
RB_TOKEN(tertiaryLabel, "system.tertiaryLabel", white(0, 0.26), white(1, 0.25))
RB_TOKEN(separator, "system.separator", white(0, 0.10), white(1, 0.10))
RB_TOKEN(textBackground, "system.textBackground", hex("#FFFFFF"), hex("#1E1E1E"))

QColor brandMint()
{
    return hex("#13D47F");
}

QColor brandInk()
{
    return hex("#12201A");
}

} // namespace RB
