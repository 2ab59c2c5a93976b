/*
 * Picks a symbol by looking for telling pieces of the MIME type, where the first match wins; a
 * missing type counts as empty text and ends at "doc".
 */
#include "core/FileSymbol.h"

QString FileSymbol::ofMime(const std::optional<QString> &mime)
{
    const QString m = mime.value_or(QString());
    if (m.contains(QLatin1String("pdf")))
        return QStringLiteral("doc.richtext");
    if (m.startsWith(QLatin1String("image")))
        return QStringLiteral("photo");
    // "sheet" matches both the OpenXML and the OpenDocument spreadsheet types.
    if (m.contains(QLatin1String("sheet")) || m.contains(QLatin1String("excel")) || m.contains(QLatin1String("csv")))
        return QStringLiteral("tablecells");
    if (m.startsWith(QLatin1String("audio")))
        return QStringLiteral("waveform");
    if (m.startsWith(QLatin1String("video")))
        return QStringLiteral("film");
    if (m.contains(QLatin1String("zip")))
        return QStringLiteral("doc.zipper");
    return QStringLiteral("doc");
}
