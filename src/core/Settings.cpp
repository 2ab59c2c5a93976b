#include "core/Settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSettings>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<QSettings> openFile()
{
    return std::make_unique<QSettings>(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
}

// Every key of `file` with its value.
QHash<QString, QVariant> valuesOf(const QSettings &file)
{
    QHash<QString, QVariant> values;
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

// One change not yet on disk: a key's new value, or a key removed with every key under it (all
// of them when the key is empty).
struct Change {
    QString key;
    std::optional<QVariant> value;

    // Whether this change decides what `key` ends as.
    bool decides(const QString &other) const
    {
        if (value)
            return other == key;
        if (key.isEmpty() || other == key)
            return true;
        return other.size() > key.size() && other.startsWith(key) && other.at(key.size()) == QLatin1Char('/');
    }

    // Whether this change, made later, leaves nothing of `earlier` on disk.
    bool overrides(const Change &earlier) const
    {
        if (earlier.value)
            return decides(earlier.key);
        return !value && (key.isEmpty() || (!earlier.key.isEmpty() && decides(earlier.key)));
    }

    void applyTo(QHash<QString, QVariant> &values) const
    {
        if (value) {
            values.insert(key, *value);
            return;
        }
        values.removeIf([this](const QHash<QString, QVariant>::iterator &it) { return decides(it.key()); });
    }

    void applyTo(QSettings &file) const
    {
        if (value)
            file.setValue(key, *value);
        else
            file.remove(key); // with every key under it; all of them for an empty key
    }
};

// What the program reads (the file as read at the first call, with every change since) and the
// changes its thread has still to write. Only that thread touches the file after the first read:
// within one process QSettings holds a lock for a file through its disk's sync, and any handle
// read or made meanwhile waits for it.
class Store {
public:
    // Never destroyed: its thread may still be waiting for work when the program ends.
    static Store &instance()
    {
        static Store *store = new Store;
        return *store;
    }

    QVariant value(const QString &key, const QVariant &fallback)
    {
        std::lock_guard lock(m_mutex);
        load();
        const auto it = m_values.constFind(key);
        return it == m_values.cend() ? fallback : *it;
    }

    bool contains(const QString &key)
    {
        std::lock_guard lock(m_mutex);
        load();
        return m_values.contains(key);
    }

    QString fileName()
    {
        std::lock_guard lock(m_mutex);
        load();
        return m_fileName;
    }

    void change(Change change)
    {
        std::call_once(m_started, [this] { std::thread([this] { run(); }).detach(); });
        if (QCoreApplication::instance() && !m_waitsAtTheEnd.exchange(true))
            qAddPostRoutine(&Settings::settle);
        std::lock_guard lock(m_mutex);
        load();
        change.applyTo(m_values);
        // What this change overrides need not be written first: the changes waiting stay as
        // few as the keys they touch, however often a key changes while a write is slow.
        std::erase_if(m_pending, [&](const Change &earlier) { return change.overrides(earlier); });
        m_pending.push_back(std::move(change));
        m_work.notify_one();
    }

    void settle()
    {
        std::unique_lock lock(m_mutex);
        m_written.wait(lock, [&] { return m_pending.empty() && !m_busy; });
    }

private:
    // Under the lock.
    void load()
    {
        if (m_loaded)
            return;
        m_loaded = true;
        const std::unique_ptr<QSettings> file = openFile();
        m_fileName = file->fileName();
        Settings::makePrivate(m_fileName);
        m_values = valuesOf(*file);
    }

    void run()
    {
        const std::unique_ptr<QSettings> file = openFile();
        for (;;) {
            std::vector<Change> batch;
            {
                std::unique_lock lock(m_mutex);
                m_work.wait(lock, [&] { return !m_pending.empty(); });
                batch.swap(m_pending);
                m_busy = true;
            }
            for (const Change &change : batch)
                change.applyTo(*file);
            file->sync(); // a failed write keeps the file before, whole
            // A handle's first change asks its thread's loop to write it later; this thread has
            // no loop, and the ask would stay queued for good.
            QCoreApplication::removePostedEvents(file.get(), QEvent::UpdateRequest);
            // The file as it is now, with what another program wrote there since the last
            // write; the changes made while this one was written still go on top of it.
            QHash<QString, QVariant> now = valuesOf(*file);
            std::lock_guard lock(m_mutex);
            for (const Change &change : m_pending)
                change.applyTo(now);
            m_values = std::move(now);
            m_busy = false;
            m_written.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work, m_written;
    bool m_loaded = false;
    QString m_fileName;
    QHash<QString, QVariant> m_values;
    std::vector<Change> m_pending;
    bool m_busy = false;
    std::once_flag m_started;
    std::atomic<bool> m_waitsAtTheEnd = false;
};

} // namespace

namespace Settings {

QVariant value(const QString &key, const QVariant &fallback)
{
    return Store::instance().value(key, fallback);
}

bool contains(const QString &key)
{
    return Store::instance().contains(key);
}

void setValue(const QString &key, const QVariant &value)
{
    Store::instance().change({key, value});
}

void remove(const QString &key)
{
    if (!key.isEmpty())
        Store::instance().change({key, std::nullopt});
}

void clear()
{
    Store::instance().change({QString(), std::nullopt});
}

QString fileName()
{
    return Store::instance().fileName();
}

void settle()
{
    Store::instance().settle();
}

void makePrivate(const QString &fileName)
{
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Writes replace the file with a copy that keeps the mode of the one it replaces, so an
    // empty private file created now stays private.
    QFile file(fileName);
    if (!file.exists()) {
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
    }
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace Settings
