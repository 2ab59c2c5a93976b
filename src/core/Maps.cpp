/*
 * Builds OpenStreetMap addresses as strictly parsed QUrls and hands a text search to the desktop.
 */
#include "core/Maps.h"

#include "core/Desktop.h"

namespace Maps {

QUrl url(const QString &query)
{
    // Encoding keeps "&" and "#" inside the query value: "A & B" becomes "A%20%26%20B".
    const QByteArray encoded = QUrl::toPercentEncoding(query);
    return QUrl(QStringLiteral("https://www.openstreetmap.org/search?query=") + QString::fromLatin1(encoded),
                QUrl::StrictMode);
}

QUrl url(double latitude, double longitude)
{
    // Ten significant digits: 59.32932351234 is written as 59.32932351.
    return QUrl(QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2")
                    .arg(QString::number(latitude, 'g', 10), QString::number(longitude, 'g', 10)),
                QUrl::StrictMode);
}

void open(const QString &query)
{
    if (query.isEmpty())
        return;
    const QUrl address = url(query);
    if (address.isValid())
        Desktop::openUrl(address);
}

} // namespace Maps
