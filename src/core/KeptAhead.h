#pragma once

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DecodeFile.h"
#include "core/Json.h"
#include "core/Settings.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QString>

#include <optional>
#include <utility>

// An answer kept on disk, decoded on a worker thread before an area first asks for it: a stored
// session that opens while the service is out of reach shows the kept answers as the areas
// open, and decoding a large one there held up the opening. The copy is handed over once, and
// only while it is still the file's (its stamp unchanged since it was read).
//
// Touched on the main thread only; the worker only fills the future. A decoding still under way
// when the copy is dropped is not waited for.
// The tour a stored session opens with (the last one open), whose kept answers are worth
// decoding ahead; nothing without a stored session or a last tour.
inline QString keptSessionTour()
{
    if (!Settings::contains(QStringLiteral("user")))
        return QString();
    return Settings::value(QStringLiteral("lastTour")).toString();
}

template <class T>
class KeptAhead {
public:
    // Begins decoding the file at `path`, kept for `key` (a tour, say), replacing any copy
    // decoded ahead before.
    void prepare(const QString &key, const QString &path)
    {
        m_key = key;
        m_path = path;
        m_decoding = QtConcurrent::run([path] { return decode(path); });
    }

    // Begins decoding the copy kept under `cacheKeyOf(tour)` for the tour a stored session opens
    // with (keptSessionTour), when there is one.
    template <class KeyOf>
    void prepareForSession(KeyOf cacheKeyOf)
    {
        if (const QString tour = keptSessionTour(); !tour.isEmpty())
            prepare(tour, Cache::file(cacheKeyOf(tour)));
    }

    // The copy decoded ahead for `key` from `path`, taken once (waiting for the rest of its
    // decoding if it is still under way). Nothing when none was prepared for them, when it did
    // not decode, or when the file has been written anew since: the caller then reads the file
    // itself. Any copy prepared for something else is dropped too.
    std::optional<T> take(const QString &key, const QString &path)
    {
        const QString key0 = std::exchange(m_key, QString());
        const QString path0 = std::exchange(m_path, QString());
        QFuture<std::optional<Decoded>> decoding = std::exchange(m_decoding, {});
        if (!decoding.isValid() || key0 != key || path0 != path)
            return std::nullopt;
        decoding.waitForFinished();
        std::optional<Decoded> decoded = decoding.takeResult();
        if (!decoded || Cache::stampOf(path0) != decoded->stamp)
            return std::nullopt;
        return std::move(decoded->value);
    }

    // The kept answer of `cacheKey` (decoded ahead for `key`) as an area opening from it takes
    // it: while the service is out of reach or the session is being restored, the copy decoded
    // ahead; else, or when there is none, the copy the store reads from disk now (if any).
    std::optional<T> takeOrRead(const AppStore &store, const QString &key, const QString &cacheKey)
    {
        std::optional<T> kept;
        if (store.offlineSince() || store.restoring())
            kept = take(key, Cache::file(cacheKey));
        if (!kept)
            kept = store.keptCopy<T>(cacheKey);
        return kept;
    }

    // Drops any copy decoded ahead without waiting for it.
    void drop()
    {
        m_key.clear();
        m_path.clear();
        m_decoding = {};
    }

    // Whether a copy is waiting to be taken (tests).
    bool isPrepared() const { return m_decoding.isValid(); }

private:
    struct Decoded {
        T value;
        Cache::FileStamp stamp;
    };

    static std::optional<Decoded> decode(const QString &path)
    {
        const std::optional<Cache::FileStamp> before = Cache::stampOf(path);
        if (!before)
            return std::nullopt;
        std::optional<T> value = decodeFile<T>(path);
        if (!value || Cache::stampOf(path) != before) // unreadable, or written anew meanwhile
            return std::nullopt;
        return Decoded{std::move(*value), *before};
    }

    QString m_key;
    QString m_path;
    QFuture<std::optional<Decoded>> m_decoding;
};
