/*
 * Answers requests for a symbol's coverage from a table in memory, which the first request fills
 * from a cache file if its stamp still matches. A miss is drawn through the icon, reduced to alpha
 * and entered in the table, which marks the table dirty and arranges one delayed save. The
 * functions share a single Store, and load() must come before a lookup or insertion, because it
 * replaces the whole table and sets the stamp that save() writes.
 */
#include "design/RBSymbolShapes.h"

#include "core/Cache.h"
#include "design/RBSymbol.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <cstring>

namespace {

constexpr quint32 kMagic = 0x52425359; // "RBSY"
// Part of the file's header and of the stamp: raise it when the file's layout or the way draw()
// renders changes, so that older files are turned down.
constexpr quint32 kVersion = 1;
// Shapes are small (a symbol is drawn at a few sizes); a larger one is not worth the file.
constexpr int kMaxEdge = 256;
// Limits the table and the count a file may claim. Once it is reached, further shapes are still
// drawn, but anew at each request.
constexpr int kMaxKept = 4096;

struct Store {
    QHash<QString, QImage> shapes;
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

// One entry per symbol, size and state: "plus" at 44 by 44 in the Off state, whose value is 1,
// gives "plus|44x44|1".
QString keyOf(const QString &symbol, const QSize &device, QIcon::State state)
{
    return symbol + QLatin1Char('|') + QString::number(device.width()) + QLatin1Char('x') +
           QString::number(device.height()) + QLatin1Char('|') + QString::number(int(state));
}

// A path that does not exist adds nothing, so the stamp also changes when a file appears or goes
// away.
void addFileStamp(QString &out, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    out += path + QLatin1Char(':') + QString::number(info.size()) + QLatin1Char(':') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
}

// What the shapes depend on: the program (its own drawings are compiled in), the Qt that
// rasterises them, and the icon themes the symbols come from.
QString stamp()
{
    RBSymbol::useBreeze();
    QString out = QStringLiteral("%1\n%2\n").arg(kVersion).arg(QString::fromLatin1(qVersion()));
    addFileStamp(out, QCoreApplication::applicationFilePath());
    const QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName()};
    out += themes.join(QLatin1Char(',')) + QLatin1Char('\n');
    // A folder's own time moves when an entry directly in it comes or goes, not when a file there
    // is rewritten, so the index and the icon cache are stamped too.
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

// The shapes of the file, when it reads back whole and was written under the same stamp.
QHash<QString, QImage> readFile(const QString &expectedStamp)
{
    QFile file(RBSymbolShapes::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(file.readAll());
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    QString fileStamp;
    in >> magic >> version >> fileStamp >> count;
    // The count is checked before it is used, as a damaged one would otherwise decide how much
    // reserve() allocates.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || fileStamp != expectedStamp ||
        count > quint32(kMaxKept))
        return {};
    QHash<QString, QImage> out;
    out.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        quint16 width = 0, height = 0;
        QByteArray bits;
        in >> key >> width >> height >> bits;
        // The copy below reads width times height bytes, so the length has to match exactly. One
        // bad entry discards the whole file.
        if (in.status() != QDataStream::Ok || width == 0 || height == 0 || width > kMaxEdge || height > kMaxEdge ||
            bits.size() != qsizetype(width) * height)
            return {};
        QImage shape(width, height, QImage::Format_Alpha8);
        // Copied row by row because QImage pads its lines to four bytes: a row 22 pixels wide
        // takes 22 bytes in the file but 24 in memory.
        for (int y = 0; y < height; ++y)
            std::memcpy(shape.scanLine(y), bits.constData() + qsizetype(y) * width, width);
        out.insert(key, shape);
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
    // Set before reading, so a missing or refused file leaves an empty table and is not tried
    // again at each request.
    s.loaded = true;
    s.stamp = stamp();
    s.shapes = readFile(s.stamp);
}

void scheduleSave()
{
    Store &s = store();
    // Marked even when a save is already waiting: that save writes the table as it stands when the
    // timer fires, this shape included.
    s.dirty = true;
    if (s.saveScheduled || !QCoreApplication::instance())
        return;
    s.saveScheduled = true;
    // A moment after the window showed what it needed, and in any case before the program ends.
    QTimer::singleShot(3000, QCoreApplication::instance(), [] { RBSymbolShapes::save(); });
    // A static initialiser runs once, so repeated calls do not add further connections to the quit
    // signal.
    static const bool connected = [] {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { RBSymbolShapes::save(); });
        return true;
    }();
    Q_UNUSED(connected);
}

QImage draw(const QIcon &source, const QSize &device, QIcon::State state)
{
    QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap drawn = source.pixmap(device, 1.0, QIcon::Normal, state);
    // An icon may return a pixmap smaller than asked for: 16 by 16 for a device of 44 by 22 is
    // enlarged to 22 by 22 and starts at x = 11.
    const QSize s = drawn.size().scaled(device, Qt::KeepAspectRatio);
    const QRect target(QPoint((device.width() - s.width()) / 2, (device.height() - s.height()) / 2), s);
    p.drawPixmap(target, drawn);
    p.end();
    return canvas.convertToFormat(QImage::Format_Alpha8);
}

} // namespace

namespace RBSymbolShapes {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Roadbrindle/symbols.bin");
}

QImage shape(const QString &symbol, const QSize &device, QIcon::State state, const std::function<QIcon()> &source)
{
    if (device.isEmpty())
        return {};
    load();
    Store &s = store();
    const QString key = keyOf(symbol, device, state);
    if (const auto known = s.shapes.constFind(key); known != s.shapes.constEnd())
        return *known;
    const QIcon icon = source();
    if (icon.isNull())
        return {};
    const QImage drawn = draw(icon, device, state);
    if (device.width() <= kMaxEdge && device.height() <= kMaxEdge && s.shapes.size() < kMaxKept) {
        s.shapes.insert(key, drawn);
        scheduleSave();
    }
    return drawn;
}

QImage tinted(const QImage &shape, const QColor &color)
{
    // Only the alpha of the converted shape matters: SourceIn replaces its colour and multiplies
    // the new colour's alpha by the coverage, so half coverage under an opaque red gives a
    // half-transparent red.
    QImage out = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    p.end();
    return out;
}

void save()
{
    Store &s = store();
    // Cleared before the early return, or a timer that finds nothing to write would block later
    // saves from being scheduled.
    s.saveScheduled = false;
    if (!s.dirty)
        return;
    s.dirty = false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // The whole table goes out, shapes read from the earlier file included, since the new file
    // replaces it. The order of fields must match readFile().
    out << kMagic << kVersion << s.stamp << quint32(s.shapes.size());
    for (auto it = s.shapes.cbegin(); it != s.shapes.cend(); ++it) {
        const QImage &shape = it.value();
        QByteArray bits;
        bits.reserve(qsizetype(shape.width()) * shape.height());
        for (int y = 0; y < shape.height(); ++y)
            bits.append(reinterpret_cast<const char *>(shape.constScanLine(y)), shape.width());
        out << it.key() << quint16(shape.width()) << quint16(shape.height()) << bits;
    }
    QDir().mkpath(QFileInfo(filePath()).path());
    // Nothing is lost when this fails: the shapes are drawn again at the next start.
    Cache::writeAtomically(filePath(), bytes);
}

// Shapes not yet saved are dropped as well, and a save still waiting then finds nothing dirty and
// leaves the file alone.
void forgetForTesting()
{
    store() = Store{};
}

} // namespace RBSymbolShapes
