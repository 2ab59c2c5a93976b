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
