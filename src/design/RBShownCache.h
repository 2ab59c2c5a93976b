#pragma once

#include "core/HeapTrim.h"

#include <QtCore/QCache>

#include <utility>

// A cache of what the screens measure or draw (shaped lines, what a text's wrapping is known to
// be, symbols' pictures), kept while the screens on show ask for it: each quiet point (HeapTrim) lets go of what
// was not asked for since the quiet point before, where a plain QCache filled up to its ceiling
// over a day of screens opened and left (texts that change, a clock's, a refresh's time, come
// back new each time). Within a busy stretch the ceiling (of costs, as QCache counts them) holds,
// the least lately asked for going first. Main thread only; lives for the run.
template <class Key, class T>
class RBShownCache {
public:
    explicit RBShownCache(qsizetype maxCost) : m_cache(maxCost)
    {
        HeapTrim::atQuiet([this] { dropUnasked(); });
    }
    RBShownCache(const RBShownCache &) = delete;
    RBShownCache &operator=(const RBShownCache &) = delete;

    T *object(const Key &key)
    {
        Entry *found = m_cache.object(key);
        if (!found)
            return nullptr;
        found->asked = m_period;
        return &found->value;
    }

    // Makes the value kept under `key` from `args`, at a cost; what the cache owns from now on,
    // or null (nothing kept) when the cost is above the ceiling.
    template <class... Args>
    T *insert(const Key &key, qsizetype cost, Args &&...args)
    {
        auto *entry = new Entry(m_period, std::forward<Args>(args)...);
        T *value = &entry->value;
        return m_cache.insert(key, entry, cost) ? value : nullptr;
    }

    qsizetype size() const { return m_cache.size(); }
    void clear() { m_cache.clear(); }

private:
    struct Entry {
        template <class... Args>
        explicit Entry(quint64 period, Args &&...args) : asked(period), value(std::forward<Args>(args)...)
        {
        }
        quint64 asked;
        T value;
    };

    void dropUnasked()
    {
        const QList<Key> keys = m_cache.keys();
        for (const Key &key : keys) {
            if (const Entry *entry = m_cache.object(key); entry && entry->asked < m_period)
                m_cache.remove(key);
        }
        ++m_period;
    }

    QCache<Key, Entry> m_cache;
    quint64 m_period = 0;
};
