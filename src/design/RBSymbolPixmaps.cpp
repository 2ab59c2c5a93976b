#include "design/RBSymbolPixmaps.h"

#include "core/HeapTrim.h"
#include "design/RBShownCache.h"

#include <QtGui/QPixmapCache>

#include <algorithm>

namespace {

// In kilobytes: some two thousand symbols of 22 pixels at twice the pixel ratio, for a busy
// stretch without a quiet point.
constexpr qsizetype limitKb = 8 * 1024;

RBShownCache<QString, QPixmap> &kept()
{
    static auto *pictures = [] {
        auto *made = new RBShownCache<QString, QPixmap>(limitKb);
        // At each quiet point Qt's pixmap cache is emptied; it may fill to its ceiling again in
        // a busy stretch. The style keys its pictures (a combo box's frame, a panel) by the
        // palette of the widget drawn and its size, and each screen made anew has palettes of its
        // own: the pictures of screens left are never asked for again. Kept down to those used
        // last (2 MiB), they filled that much up round after round of areas opened, where the
        // screen on show draws its few again at its next paint, in well under a frame.
        HeapTrim::atQuiet([] { QPixmapCache::clear(); });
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
