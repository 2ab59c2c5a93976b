/*
 * Extends one tour prefix into the longer request paths, and adds two small text helpers.
 */
#include "core/DayEditPaths.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Text.h"

namespace DayEditPaths {

QString tour(const QString &tourID)
{
    return QStringLiteral("/api/v1/tours/") + API::segment(tourID);
}

QString day(const QString &tourID, const QString &date, const QString &rest)
{
    // rest is appended unescaped to keep its slashes, so the caller must escape identifiers inside
    // it.
    return tour(tourID) + QStringLiteral("/days/") + API::segment(date) + rest;
}

QString item(const QString &tourID, const QString &collection, const QString &id)
{
    return tour(tourID) + QLatin1Char('/') + collection + QLatin1Char('/') + API::segment(id);
}

QString loadFailure(const AppStore &store)
{
    // An empty banner counts as none and falls through to the general text.
    if (store.banner() && !store.banner()->isEmpty())
        return *store.banner();
    return L10n::t("This could not be loaded.");
}

} // namespace DayEditPaths

QString DayEditPaths::blankTrimmed(const QString &text)
{
    return Text::trimSpacesAndTabs(text);
}
