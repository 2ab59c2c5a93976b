#include "core/Cache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTextBoundaryFinder>

#include "core/L10n.h"

#include <unicode/uchar.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

QString ensureFolder(QStandardPaths::StandardLocation base, const QString &sub)
{
    const QString root = QStandardPaths::writableLocation(base);
    const QString path = root + QStringLiteral("/Roadbrindle/") + sub;
    if (!QDir(path).exists())
        QDir().mkpath(path);
    // Also when it already existed with wider modes: it holds the user's tours.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if ((QFileInfo(path).permissions() & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) != 0)
        QFile::setPermissions(path, owner);
    return path;
}

bool keepsCharacter(char32_t scalar)
{
    if (scalar == U'-')
        return true;
    if (u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_ALPHABETIC))
        return true;
    return u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::optional<QString> writeNow(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (out.write(bytes) != bytes.size()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return error;
    }
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

// The thread that writes what keep() hands it. Syncing a file to the disk takes up to tens of
// milliseconds each (a refresh writes a dozen answers), which held up the window. At most one
// write of a file waits at a time (a newer answer replaces a waiting one), so the writes of a
// file land in their order whichever file is written first; one that someone waits for is
// written next.
class Writer {
public:
    // Never destroyed: its thread may still be waiting for work when the program ends.
    static Writer &instance()
    {
        static Writer *writer = new Writer;
        return *writer;
    }

    void add(const QString &path, const QByteArray &bytes)
    {
        std::call_once(m_started, [this] {
            std::thread([this] { run(); }).detach();
            // What was handed in before the program ends is written before it ends.
            if (QCoreApplication::instance())
                qAddPostRoutine(&Cache::settle);
        });
        std::lock_guard lock(m_mutex);
        if (!m_queued.contains(path))
            m_order.push_back(path);
        m_queued.insert(path, bytes);
        m_work.notify_one();
    }

    void waitFor(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        if (!pending(path))
            return;
        ++m_wanted[path];
        m_work.notify_one();
        m_landed.wait(lock, [&] { return !pending(path); });
        if (--m_wanted[path] == 0)
            m_wanted.remove(path);
    }

    void setDelay(int ms) { m_delayMs = ms; }

    bool writing(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        return pending(path);
    }

    void settle()
    {
        std::unique_lock lock(m_mutex);
        m_landed.wait(lock, [&] { return m_order.empty() && m_inFlight.isNull(); });
    }

    void cancel()
    {
        std::unique_lock lock(m_mutex);
        m_order.clear();
        m_queued.clear();
        m_landed.notify_all();
        m_landed.wait(lock, [&] { return m_inFlight.isNull(); });
    }

private:
    bool pending(const QString &path) const { return m_queued.contains(path) || m_inFlight == path; }

    void run()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return !m_order.empty(); });
            auto next = std::find_if(m_order.begin(), m_order.end(), [&](const QString &path) { return m_wanted.contains(path); });
            if (next == m_order.end())
                next = m_order.begin();
            const QString path = *next;
            m_order.erase(next);
            QByteArray bytes = m_queued.take(path);
            m_inFlight = path;
            lock.unlock();
            if (const int delay = m_delayMs.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            writeNow(path, bytes); // a failed write is ignored: the file kept before stays whole
            bytes = QByteArray();
            lock.lock();
            m_inFlight = QString();
            m_landed.notify_all();
        }
    }

    std::once_flag m_started;
    std::mutex m_mutex;
    std::condition_variable m_work, m_landed;
    std::deque<QString> m_order;
    QHash<QString, QByteArray> m_queued;
    QHash<QString, int> m_wanted;
    QString m_inFlight;
    std::atomic<int> m_delayMs = 0;
};

QString pathOf(const QString &key)
{
    return Cache::dir() + QLatin1Char('/') + Cache::fileName(key);
}

} // namespace

namespace Cache {

QString dir()
{
    return ensureFolder(QStandardPaths::GenericDataLocation, QStringLiteral("cache"));
}

QString files()
{
    return ensureFolder(QStandardPaths::GenericCacheLocation, QStringLiteral("files"));
}

QString downloads()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder)))
        return folder;
    return QDir::tempPath();
}

QString freeFileName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    QString extension;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.size() - dot <= 16)
        extension = name.mid(dot);
    const QString stem = name.left(name.size() - extension.size());
    constexpr qsizetype maxBytes = 255;
    for (qint64 counter = 2;; ++counter) {
        const QString tail = QLatin1Char(' ') + QString::number(counter) + extension;
        // A long stem gives way to the counter, a whole character at a time.
        QString cut = stem;
        if ((cut + tail).toUtf8().size() > maxBytes) {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, cut);
            finder.toEnd();
            while ((cut + tail).toUtf8().size() > maxBytes && finder.toPreviousBoundary() > 0)
                cut = stem.left(finder.position());
        }
        const QString candidate = cut.trimmed() + tail;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return dir.filePath(candidate);
    }
}

QString partFile(const QString &folder)
{
    QTemporaryFile part(folder + QStringLiteral("/.roadbrindle-XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open())
        return {};
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return part.fileName();
}

std::optional<QString> placeFreely(const QString &part, const QString &folder, const QString &name)
{
    const QString cleaned = safeFileName(name);
    const QByteArray from = QFile::encodeName(part);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString target = freeFileName(folder, cleaned);
        // A hard link fails when the name exists, where a rename would replace the file.
        if (::link(from.constData(), QFile::encodeName(target).constData()) == 0) {
            QFile::remove(part);
            return target;
        }
        if (errno == EEXIST)
            continue; // taken since it was looked at: the next free one
        // A file system without hard links: a rename that refuses an existing name.
        if (QFile::rename(part, target))
            return target;
        if (!QFileInfo::exists(target))
            break;
    }
    QFile::remove(part);
    return std::nullopt;
}

Saved saveToDownloads(const QString &name, const QByteArray &bytes)
{
    const QString folder = downloads();
    const QString part = partFile(folder);
    if (part.isEmpty())
        return {QString(), L10n::t("Could not save the file.")};
    if (const auto error = writeAtomically(part, bytes)) {
        QFile::remove(part);
        return {QString(), *error};
    }
    if (const auto placed = placeFreely(part, folder, name))
        return {*placed, QString()};
    return {QString(), L10n::t("Could not save the file.")};
}

QString savedMessage(const QString &path)
{
    QString shown = QDir::toNativeSeparators(path);
    const QString home = QDir::homePath();
    if (shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return L10n::t("Saved to %@").replace(QStringLiteral("%@"), shown);
}

QString fileName(const QString &key)
{
    QString out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, key);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QString cluster = key.mid(start, end - start);
        const char32_t first = cluster.isEmpty() ? 0 : cluster.toUcs4().value(0);
        out += keepsCharacter(first) ? cluster : QStringLiteral("_");
        start = end;
    }
    return out + QStringLiteral(".json");
}

QString path(const QString &key)
{
    return pathOf(key);
}

QString file(const QString &key)
{
    const QString path = pathOf(key);
    Writer::instance().waitFor(path);
    return path;
}

void keep(const QString &key, const QByteArray &bytes)
{
    Writer::instance().add(pathOf(key), bytes);
}

void keepFile(const QString &path, const QByteArray &bytes)
{
    Writer::instance().add(path, bytes);
}

void settle()
{
    Writer::instance().settle();
}

bool writing(const QString &path)
{
    return Writer::instance().writing(path);
}

void setWriteDelayForTests(int ms)
{
    Writer::instance().setDelay(ms);
}

void clear()
{
    Writer::instance().cancel();
    QDir(dir()).removeRecursively();
    QDir(files()).removeRecursively();
}

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    Writer::instance().waitFor(path);
    return writeNow(path, bytes);
}

QString safeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        if (c == QLatin1Char('/'))
            out += QLatin1Char('-');
        else if (c == QLatin1Char('"'))
            out += QLatin1Char('\''); // a save panel reads quoted parts as names of their own
        else if (category == QChar::Other_Control || category == QChar::Other_Format
                 || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            continue;
        else
            out += c;
    }
    // Blanks and leading dots by turns until neither is left, so that " . .desktop" cannot
    // end as a hidden file nor ". .." as the parent folder.
    for (QString before; before != out;) {
        before = out;
        out = out.trimmed();
        while (out.startsWith(QLatin1Char('.')))
            out.remove(0, 1);
    }
    if (out.isEmpty())
        return QStringLiteral("Download");

    // File systems take names of up to 255 bytes; shorten the stem and keep the extension.
    constexpr qsizetype maxBytes = 255;
    if (out.toUtf8().size() <= maxBytes)
        return out;
    QString extension;
    const qsizetype dot = out.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && out.size() - dot <= 16)
        extension = out.mid(dot);
    QString stem = out.left(out.size() - extension.size());
    const qsizetype budget = maxBytes - extension.toUtf8().size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stem);
    qsizetype cut = 0;
    qsizetype bytes = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        bytes += stem.mid(cut, end - cut).toUtf8().size();
        if (bytes > budget)
            break;
        cut = end;
    }
    stem = stem.left(cut).trimmed();
    return stem.isEmpty() ? QStringLiteral("Download") + extension : stem + extension;
}

QDateTime modificationTime(const QString &path)
{
    Writer::instance().waitFor(path);
    const QDateTime time = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    return time.isValid() ? time : QDateTime::currentDateTime();
}


std::optional<FileStamp> stampOf(const QString &path)
{
    Writer::instance().waitFor(path); // the file as the writes handed in leave it
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec),
                     qint64(info.st_mtim.tv_nsec)};
}

} // namespace Cache
