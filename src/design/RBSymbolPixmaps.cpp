#include "design/RBSymbolPixmaps.h"

#include "core/HeapTrim.h"

#include <QtCore/QHash>
#include <QtGui/QPixmapCache>

#include <algorithm>

namespace {

// In kilobytes: some two thousand symbols of 22 pixels at twice the pixel ratio, for a busy
// stretch without a quiet point.
constexpr qsizetype limitKb = 8 * 1024;

// Qt's own pictures (the style's panels and frames, icons of the theme) that stay through a
// quiet point: those used last, as many as the screens on show take (a screen of the large
// tour uses some hundreds of kilobytes of them).
constexpr int qtKeptKb = 2 * 1024;

struct Kept {
    QPixmap picture;
    qsizetype kb = 0;
    quint64 used = 0; // the quiet period it was last asked for in
};

struct Pictures {
    QHash<QString, Kept> byKey;
    qsizetype kb = 0;
    quint64 period = 0;

    void remove(QHash<QString, Kept>::iterator at)
    {
        kb -= at->kb;
        byKey.erase(at);
    }

    // Lets go of what was not asked for since period `since`.
    void dropUsedBefore(quint64 since)
    {
        for (auto it = byKey.begin(); it != byKey.end();) {
            if (it->used < since) {
                kb -= it->kb;
                it = byKey.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Pictures &kept()
{
    static Pictures *pictures = [] {
        auto *made = new Pictures;
        // At each quiet point what the screens shown since the one before did not ask for goes:
        // the screen on show keeps its pictures, a screen left long ago draws them again from
        // their shapes, some microseconds each.
        HeapTrim::atQuiet([made] {
            made->dropUsedBefore(made->period);
            ++made->period;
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
    Pictures &pictures = kept();
    const auto found = pictures.byKey.find(key);
    if (found == pictures.byKey.end())
        return QPixmap();
    found->used = pictures.period;
    return found->picture;
}

void keep(const QString &key, const QPixmap &pixmap)
{
    Pictures &pictures = kept();
    const qsizetype kb = std::max<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024);
    if (kb > limitKb)
        return;
    if (const auto before = pictures.byKey.find(key); before != pictures.byKey.end())
        pictures.remove(before);
    // Past the ceiling without a quiet point between, the pictures of earlier periods go first,
    // and then all but this one.
    if (pictures.kb + kb > limitKb)
        pictures.dropUsedBefore(pictures.period);
    if (pictures.kb + kb > limitKb)
        pictures.dropUsedBefore(pictures.period + 1);
    pictures.byKey.insert(key, Kept{pixmap, kb, pictures.period});
    pictures.kb += kb;
}

void forgetForTesting()
{
    Pictures &pictures = kept();
    pictures.byKey.clear();
    pictures.kb = 0;
}

int countForTesting()
{
    return int(kept().byKey.size());
}

} // namespace RBSymbolPixmaps
