#include "design/RBSymbolPixmaps.h"

#include "core/HeapTrim.h"
#include "design/RBShownCache.h"

#include <QtGui/QPixmapCache>

#include <algorithm>

namespace {

// In kilobytes: some two thousand symbols of 22 pixels at twice the pixel ratio, for a busy
// stretch without a quiet point.
constexpr qsizetype limitKb = 8 * 1024;

// Qt's own pictures (the style's panels and frames, icons of the theme) that stay through a
// quiet point: those used last, as many as the screens on show take.
constexpr int qtKeptKb = 2 * 1024;

RBShownCache<QString, QPixmap> &kept()
{
    static auto *pictures = [] {
        auto *made = new RBShownCache<QString, QPixmap>(limitKb);
        // At each quiet point Qt's pixmap cache, too, comes down to what it gave out last; it
        // may fill to its ceiling again in a busy stretch.
        HeapTrim::atQuiet([] {
            const int limit = QPixmapCache::cacheLimit();
            if (limit > qtKeptKb) {
                QPixmapCache::setCacheLimit(qtKeptKb); // lets go of those used least lately
                QPixmapCache::setCacheLimit(limit);
            }
        });
        return made;
    }();
    return *pictures;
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
    kept().insert(key, kb, pixmap);
}

void forgetForTesting()
{
    kept().clear();
}

int countForTesting()
{
    return int(kept().size());
}

} // namespace RBSymbolPixmaps
