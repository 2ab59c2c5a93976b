#include "comms/CommsItemActions.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/TourSection.h"

#include <QtCore/QUrl>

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
    const std::optional<QString> path = item.target && item.target->path ? item.target->path : item.url;
    if (!path)
        return std::nullopt;
    // A page of the service (a path on it) or of the web; a link of another kind (a file on
    // this computer, a mail address) is no page the browser is offered for.
    const QUrl url(*path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (!scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return path;
}

} // namespace CommsItemActions
