/*
 * Splits a multipart/form-data request body into its parts by scanning from one boundary delimiter
 * to the next, and gives an empty list for another content type, a missing boundary or a part that
 * is cut off.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QRegularExpression>

namespace standin {

QList<FormPart> formParts(const Request &request)
{
    const QString type = request.header(QStringLiteral("content-type"));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("boundary=\"?([^\";]+)\"?")).match(type);
    if (!type.startsWith(QLatin1String("multipart/form-data")) || !m.hasMatch())
        return {};
    const QByteArray delimiter = "--" + m.captured(1).toLatin1();
    QList<FormPart> parts;
    qsizetype at = request.body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        // Two dashes right after the delimiter mark the closing one, so the scan ends here.
        if (request.body.mid(at, 2) == "--")
            break;
        at += 2; // CRLF
        const qsizetype headersEnd = request.body.indexOf("\r\n\r\n", at);
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0)
            return {};
        FormPart part;
        for (const QByteArray &line : request.body.mid(at, headersEnd - at).split('\n')) {
            const QString header = QString::fromUtf8(line).trimmed();
            if (header.startsWith(QLatin1String("Content-Disposition:"), Qt::CaseInsensitive)) {
                part.name = QRegularExpression(QStringLiteral("name=\"([^\"]*)\"")).match(header).captured(1);
                part.filename = QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(header).captured(1);
            } else if (header.startsWith(QLatin1String("Content-Type:"), Qt::CaseInsensitive)) {
                part.contentType = header.mid(13).trimmed();
            }
        }
        // Skips the four bytes of the blank line and stops before the CRLF that belongs to the
        // next delimiter.
        part.body = request.body.mid(headersEnd + 4, next - headersEnd - 4);
        parts << part;
        // Steps over that CRLF so that at points to the delimiter itself, as the loop expects.
        at = next + 2;
    }
    return parts;
}

} // namespace standin
