#pragma once

#include <QtCore/QString>

class AppStore;

// The request paths of the day editors. Every identifier goes through API::segment, so an
// identifier holding "/", "?" or blanks still names exactly one resource.
namespace DayEditPaths {

// "/api/v1/tours/" + tour.
QString tour(const QString &tourID);
// "/api/v1/tours/" + tour + "/days/" + date + rest (rest starts with "/").
QString day(const QString &tourID, const QString &date, const QString &rest);
// "/api/v1/tours/" + tour + "/" + collection + "/" + id.
QString item(const QString &tourID, const QString &collection, const QString &id);

// The text for a sheet whose record could not be loaded: the store's own message of the
// failure (it has just put it into the status bar), else a general one.
QString loadFailure(const AppStore &store);

} // namespace DayEditPaths

namespace DayEditPaths {

// The text without the spaces and tabs at its ends (line breaks stay): what counts as typed
// for a name or title that must not be blank.
QString blankTrimmed(const QString &text);

} // namespace DayEditPaths
