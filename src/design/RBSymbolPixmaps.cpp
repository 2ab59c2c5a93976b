#include "design/RBSymbolPixmaps.h"

#include <QtCore/QCache>

namespace {

// In kilobytes: some two thousand symbols of 22 pixels at twice the pixel ratio.
constexpr qsizetype limitKb = 8 * 1024;

QCache<QString, QPixmap> &kept()
{
    static QCache<QString, QPixmap> cache(limitKb);
    return cache;
}

} // namespace

namespace RBSymbolPixmaps {

QString key(char kind, const QString &name, std::initializer_list<quint64> words)
{
    QString out;
    out.reserve(2 + name.size() + 4 * qsizetype(words.size()));
    out.append(QLatin1Char(kind));
    out.append(name);
    out.append(QChar(0)); // a name ends here, so no name runs into the words
    for (const quint64 word : words) {
        for (int shift = 0; shift < 64; shift += 16)
            out.append(QChar(char16_t((word >> shift) & 0xffff)));
    }
    return out;
}

QPixmap find(const QString &key)
{
    const QPixmap *found = kept().object(key);
    return found ? *found : QPixmap();
}

void keep(const QString &key, const QPixmap &pixmap)
{
    const qsizetype kb = std::max<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024);
    kept().insert(key, new QPixmap(pixmap), kb);
}

void forgetForTesting()
{
    kept().clear();
}

} // namespace RBSymbolPixmaps
