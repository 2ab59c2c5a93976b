/*
 * Looks a raster up in a table in memory, which is filled from one file at the first request, and
 * draws it from its icon only when the table lacks it. Shapes and pictures both go through kept(),
 * which loads, looks up, draws, stores and schedules a save in that order. The table, the stamp
 * and the save flags sit in one Store without a lock. saveWith() and readFile() are the two halves
 * of the file's format, so a change to one needs the same change in the other.
 */
#include "design/RBRasterCache.h"

#include "core/Cache.h"
#include "design/RBAssets.h"
#include "design/RBSymbol.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <cmath>
#include <cstring>

namespace RBRasterCache {
// save() with the file written by `write`.
static void saveWith(void (*write)(const QString &, const QByteArray &));
} // namespace RBRasterCache

namespace {

constexpr quint32 kMagic = 0x52425243; // "RBRC"
constexpr quint32 kVersion = 1;
// Rasters are small (a symbol or icon is drawn at a few sizes); a larger one is not worth the file.
constexpr int kMaxEdge = 256;
// Bounds the table in memory as well as the count accepted from a file. Nothing is evicted: once
// the table is full, a new raster is drawn again at each request.
constexpr int kMaxKept = 4096;

struct Store {
    QHash<QString, QImage> rasters;
    QString stamp;
    bool loaded = false;
    bool dirty = false;
    bool saveScheduled = false;
};

Store &store()
{
    static Store s;
    return s;
}

// A symbol "folder" at 16 × 16, state Off, gives "s|folder|16x16|1" (QIcon::Off is 1). The kind
// keeps a symbol and a picture of the same name apart.
QString keyOf(QLatin1Char kind, const QString &name, const QSize &device, QIcon::State state)
{
    return QString(kind) + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(device.width()) +
           QLatin1Char('x') + QString::number(device.height()) + QLatin1Char('|') + QString::number(int(state));
}

// The formats kept, and their bytes per pixel.
int bytesPerPixel(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Alpha8:
        return 1;
    case QImage::Format_ARGB32_Premultiplied:
        return 4;
    default:
        // Zero marks a format the file does not hold; readFile() then drops the whole file.
        return 0;
    }
}

// A missing file adds nothing, so one that appears or vanishes later changes the stamp as much as
// an edited one.
void addFileStamp(QString &out, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    out += path + QLatin1Char(':') + QString::number(info.size()) + QLatin1Char(':') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
}

// What the rasters depend on: the program (its own drawings are compiled in), the Qt that
// rasterises them, and the icon themes the symbols come from.
QString stamp()
{
    // Comes before the theme names and search paths are read, so that the stamp describes what it
    // leaves set.
    RBSymbol::useBreeze();
    QString out = QStringLiteral("%1\n%2\n").arg(kVersion).arg(QString::fromLatin1(qVersion()));
    addFileStamp(out, QCoreApplication::applicationFilePath());
    const QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName()};
    out += themes.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const QString &base : QIcon::themeSearchPaths()) {
        for (const QString &theme : themes) {
            const QString dir = base + QLatin1Char('/') + theme;
            addFileStamp(out, dir);
            addFileStamp(out, dir + QStringLiteral("/index.theme"));
            addFileStamp(out, dir + QStringLiteral("/icon-theme.cache"));
        }
    }
    return out;
}

// The rasters of the file, when it reads back whole and was written under the same stamp.
QHash<QString, QImage> readFile(const QString &expectedStamp)
{
    QFile file(RBRasterCache::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(file.readAll());
    // Must equal the version set in saveWith(), as the encoding of strings and byte arrays depends
    // on it.
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    QString fileStamp;
    in >> magic >> version >> fileStamp >> count;
    // The count is checked before reserve() asks for memory by it.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || fileStamp != expectedStamp ||
        count > quint32(kMaxKept))
        return {};
    QHash<QString, QImage> out;
    out.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        quint8 format = 0;
        quint16 width = 0, height = 0;
        QByteArray bits;
        in >> key >> format >> width >> height >> bits;
        const int depth = bytesPerPixel(QImage::Format(format));
        // Rows lie in the file without padding: a 16 × 16 premultiplied raster has lines of 64
        // bytes and needs exactly 1024, the same size in Alpha8 needs 256.
        const qsizetype line = qsizetype(width) * depth;
        if (in.status() != QDataStream::Ok || depth == 0 || width == 0 || height == 0 || width > kMaxEdge ||
            height > kMaxEdge || bits.size() != line * height)
            return {};
        QImage raster(width, height, QImage::Format(format));
        // Copied row by row because QImage pads its lines to four bytes: an Alpha8 raster 18 wide
        // has 18 bytes a line in the file but 20 in memory.
        for (int y = 0; y < height; ++y)
            std::memcpy(raster.scanLine(y), bits.constData() + qsizetype(y) * line, line);
        out.insert(key, raster);
    }
    if (!in.atEnd())
        return {};
    return out;
}

void load()
{
    Store &s = store();
    if (s.loaded)
        return;
    // Set whether or not the file can be used, so it is tried once and not at every request.
    s.loaded = true;
    s.stamp = stamp();
    s.rasters = readFile(s.stamp);
}

void scheduleSave()
{
    Store &s = store();
    s.dirty = true;
    // One timer serves all rasters drawn until it fires. Without an application there is no timer,
    // but the dirty flag stays set for a direct save().
    if (s.saveScheduled || !QCoreApplication::instance())
        return;
    s.saveScheduled = true;
    // A moment after the window showed what it needed, and in any case before the program ends.
    // Its write (and the disk's sync) is left to the cache's writer thread: the window is in use
    // by then.
    QTimer::singleShot(3000, QCoreApplication::instance(), [] { RBRasterCache::saveWith(&Cache::keepFile); });
    // The static makes the connection once, though this point is reached again after each save.
    static const bool connected = [] {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { RBRasterCache::save(); });
        return true;
    }();
    Q_UNUSED(connected);
}

// The source drawn at the size, centred and keeping its proportions.
QImage draw(const QIcon &source, const QSize &device, QIcon::State state)
{
    QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // The ratio is 1.0 because the size is already in device pixels. The pixmap may come back
    // smaller or in other proportions: 16 × 8 for a 32 × 32 canvas is scaled to 32 × 16 and placed
    // at (0, 8).
    const QPixmap drawn = source.pixmap(device, 1.0, QIcon::Normal, state);
    const QSize s = drawn.size().scaled(device, Qt::KeepAspectRatio);
    const QRect target(QPoint((device.width() - s.width()) / 2, (device.height() - s.height()) / 2), s);
    p.drawPixmap(target, drawn);
    p.end();
    return canvas;
}

QImage kept(const QString &key, const QSize &device, QIcon::State state, QImage::Format format,
            const std::function<QIcon()> &source)
{
    if (device.isEmpty())
        return {};
    load();
    Store &s = store();
    if (const auto known = s.rasters.constFind(key); known != s.rasters.constEnd())
        return *known;
    // Asked for only on a miss, which spares finding the icon when the raster is known.
    const QIcon icon = source();
    if (icon.isNull())
        return {};
    const QImage drawn = draw(icon, device, state).convertToFormat(format);
    // The edge limit must not exceed the one in readFile(), where a single larger raster would
    // make the whole file be ignored.
    if (device.width() <= kMaxEdge && device.height() <= kMaxEdge && s.rasters.size() < kMaxKept) {
        s.rasters.insert(key, drawn);
        scheduleSave();
    }
    return drawn;
}

// The application's coloured drawings at any size, through the cache.
class PictureEngine : public QIconEngine
{
public:
    explicit PictureEngine(QString asset) : m_asset(std::move(asset)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        RBRasterCache::drawPicture(*painter, rect, m_asset);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        QPixmap out = QPixmap::fromImage(RBRasterCache::picture(m_asset, size * scale));
        out.setDevicePixelRatio(scale);
        return out;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new PictureEngine(m_asset); }
    QString key() const override { return QStringLiteral("RBPictureEngine"); }
    bool isNull() override { return false; }

private:
    QString m_asset;
};

} // namespace

namespace RBRasterCache {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Roadbrindle/rasters.bin");
}

QImage shape(const QString &symbol, const QSize &device, QIcon::State state, const std::function<QIcon()> &source)
{
    return kept(keyOf(QLatin1Char('s'), symbol, device, state), device, state, QImage::Format_Alpha8, source);
}

QImage tinted(const QImage &shape, const QColor &color)
{
    QImage out = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // Keeps the shape's alpha and takes the colour from the fill: a pixel of coverage 128 under an
    // opaque colour ends up about half opaque.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    p.end();
    return out;
}

QImage picture(const QString &asset, const QSize &device)
{
    // The state is fixed, so a picture has one raster per size. The lambda may hold the asset by
    // reference because kept() calls it before returning.
    return kept(keyOf(QLatin1Char('p'), asset, device, QIcon::Off), device, QIcon::Off,
                QImage::Format_ARGB32_Premultiplied, [&asset] {
                    const QString path = RBAssets::path(asset);
                    return path.isEmpty() ? QIcon() : QIcon(path);
                });
}

QIcon pictureIcon(const QString &asset)
{
    return QIcon(new PictureEngine(asset));
}

bool drawPicture(QPainter &painter, const QRectF &target, const QString &asset)
{
    // Rounded up to whole pixels: a target 20.5 wide at a ratio of 1.5 needs 30.75 and gets 31,
    // which drawImage() fits back into the target.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage art =
        picture(asset, QSize(int(std::ceil(target.width() * dpr)), int(std::ceil(target.height() * dpr))));
    if (art.isNull())
        return false;
    painter.drawImage(target, art);
    return true;
}

void save()
{
    saveWith([](const QString &path, const QByteArray &bytes) { Cache::writeAtomically(path, bytes); });
}

static void saveWith(void (*write)(const QString &, const QByteArray &))
{
    Store &s = store();
    // Cleared even when there is nothing to write, so that the next new raster can start a timer
    // again.
    s.saveScheduled = false;
    if (!s.dirty)
        return;
    // A failed write is not repeated by itself; the next new raster sets the flag again and the
    // whole table is written.
    s.dirty = false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << s.stamp << quint32(s.rasters.size());
    for (auto it = s.rasters.cbegin(); it != s.rasters.cend(); ++it) {
        const QImage &raster = it.value();
        const qsizetype line = qsizetype(raster.width()) * bytesPerPixel(raster.format());
        QByteArray bits;
        bits.reserve(line * raster.height());
        for (int y = 0; y < raster.height(); ++y)
            bits.append(reinterpret_cast<const char *>(raster.constScanLine(y)), line);
        out << it.key() << quint8(raster.format()) << quint16(raster.width()) << quint16(raster.height()) << bits;
    }
    QDir().mkpath(QFileInfo(filePath()).path());
    // Nothing is lost when this fails: they are drawn again at the next start.
    write(filePath(), bytes);
}

void forgetForTesting()
{
    // Rasters not yet saved are dropped too. A timer still running then finds nothing dirty,
    // unless new ones were drawn meanwhile.
    store() = Store{};
}

} // namespace RBRasterCache
