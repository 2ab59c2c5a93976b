#include "money/MoneyDocument.h"

#include "core/Desktop.h"

#include <QtCore/QMimeDatabase>
#include <QtCore/QStringList>

namespace MoneyDocument {

bool isDocument(const QString &path)
{
    if (Desktop::isRunnable(path))
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString name = type.name();
    // Vector images can carry scripts; they are shown, not opened.
    if (name.startsWith(QLatin1String("image/")) && !type.inherits(QStringLiteral("image/svg+xml")))
        return true;
    static const QStringList exact = {
        QStringLiteral("application/pdf"),          QStringLiteral("text/csv"),
        QStringLiteral("application/zip"),          QStringLiteral("application/msword"),
        QStringLiteral("application/vnd.ms-excel"), QStringLiteral("application/vnd.ms-powerpoint"),
        QStringLiteral("application/rtf"),
    };
    // Exact types: a program packed as an archive (jar, apk) inherits the ZIP type.
    return exact.contains(name) || name.startsWith(QLatin1String("application/vnd.openxmlformats-officedocument."))
        || name.startsWith(QLatin1String("application/vnd.oasis.opendocument."));
}

} // namespace MoneyDocument
