#include "comms/CommsItemActions.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/TourSection.h"

namespace CommsItemActions {

std::optional<QString> openTitle(const CommsItem &item)
{
    if (!item.target)
        return std::nullopt;
    const CommsTarget &target = *item.target;
    if (!target.tourId) {
        if (target.area == QStringLiteral("profile"))
            return L10n::t("Open my profile");
        return std::nullopt;
    }
    if (target.date) {
        const auto day = DayFormat::iso(target.date->left(10));
        const QString text = day ? DayFormat::shortText(DayFormat::isoString(*day)) : *target.date;
        return L10n::t("Open day") + QStringLiteral(" · ") + text;
    }
    if (target.section) {
        if (const auto section = TourSection::fromRawValue(*target.section); section && *section != TourSection::days)
            return L10n::t("Open") + QStringLiteral(" · ") + section->title();
    }
    return L10n::t("Open tour");
}

std::optional<QString> webPath(const CommsItem &item)
{
    if (item.target && item.target->path)
        return item.target->path;
    return item.url;
}

} // namespace CommsItemActions
