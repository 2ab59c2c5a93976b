/*
 * Picks a day type's colour by searching the lowercased name for English and German word parts, so
 * the search words must be lowercase too.
 */
#include "days/DayTypeColor.h"

#include "design/TypeChip.h"

namespace {

bool holdsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace

namespace DayTypeColor {

QColor color(const std::optional<QString> &type)
{
    const QString t = type.value_or(QString()).toLower();
    if (TypeChip::isShow(t))
        return QColor(0x13, 0xC4, 0x77);
    // The first match wins: after the show test, "travel/off" turns amber here and never reaches
    // the blue of "off".
    if (holdsAny(t, {"travel", "transfer", "drive", "fahr"}))
        return QColor(0xF0, 0xA4, 0x00);
    if (holdsAny(t, {"off", "frei"}))
        return QColor(0x3B, 0x82, 0xF6);
    if (holdsAny(t, {"rehears", "probe"}))
        return QColor(0x8B, 0x5C, 0xF6);
    if (holdsAny(t, {"press", "promo"}))
        return QColor(0xEC, 0x48, 0x99);
    return QColor(0x94, 0xA3, 0x9B);
}

} // namespace DayTypeColor
