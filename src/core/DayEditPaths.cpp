/*
 * Builds the day editors' request paths, with day and item both extending tour, and supplies two
 * text helpers for their sheets.
 */
#include "core/DayEditPaths.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"

namespace DayEditPaths {

QString tour(const QString &tourID)
{
    return QStringLiteral("/api/v1/tours/") + API::segment(tourID);
}

QString day(const QString &tourID, const QString &date, const QString &rest)
{
    return tour(tourID) + QStringLiteral("/days/") + API::segment(date) + rest;
}

QString item(const QString &tourID, const QString &collection, const QString &id)
{
    // Only the identifiers are escaped; collection is inserted as it stands, so it must already be
    // valid path text.
    return tour(tourID) + QLatin1Char('/') + collection + QLatin1Char('/') + API::segment(id);
}

QString loadFailure(const AppStore &store)
{
    if (store.banner() && !store.banner()->isEmpty())
        return *store.banner();
    return L10n::t("This could not be loaded.");
}

} // namespace DayEditPaths

QString DayEditPaths::blankTrimmed(const QString &text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0, to = text.size();
    // For two spaces, from stops at 2, the second loop ends at once and the result is empty.
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}
