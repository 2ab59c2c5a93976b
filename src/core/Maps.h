#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// The one way an address goes to a map: the OpenStreetMap search for a text, or the map at a
// point, opened in the browser. Travel and plan screens use it too.
namespace Maps {

// "https://www.openstreetmap.org/search?query=" + the text percent-encoded (spaces as %20).
QUrl url(const QString &query);
// "https://www.openstreetmap.org/?mlat=…&mlon=…".
QUrl url(double latitude, double longitude);
// Opens the search for a text; an empty text does nothing.
void open(const QString &query);

} // namespace Maps
