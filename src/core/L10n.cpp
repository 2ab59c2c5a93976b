#include "core/L10n.h"

#include "core/CoreTexts.h"
#include "core/Settings.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QSettings>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace L10n {
namespace {

constexpr auto kTableCount = static_cast<std::size_t>(Table::Count);

// A built table: English text (in composed Unicode form) to German text.
using Built = QHash<QString, QString>;

QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// The part that provideMore() hands in: after every numbered part of the table.
constexpr int kMorePart = 1000;

struct Tables {
    // Guards the lists below and every build and publication. Lookups never take it once the
    // tables are built.
    QMutex writeLock;
    std::array<std::span<const L10nPair>, kTableCount> lists{};
    // Further parts of shared tables, by table and part number (part 0 is `lists`).
    std::array<std::map<int, std::span<const L10nPair>>, kTableCount> moreParts{};
    std::atomic<bool> built{false};
    std::array<std::atomic<const Built *>, kTableCount> published{};
    // Every table ever published stays alive until the process ends: a reader on another
    // thread may still be probing one that a later provide() has replaced.
    std::vector<std::unique_ptr<const Built>> owned;

    Tables()
    {
        lists[static_cast<std::size_t>(Table::De)] = CoreTexts::de();
        lists[static_cast<std::size_t>(Table::DeNav)] = CoreTexts::deNav();
        lists[static_cast<std::size_t>(Table::DeDay2)] = CoreTexts::deDay2();
        lists[static_cast<std::size_t>(Table::DeTravel2)] = CoreTexts::deTravel2();
        moreParts[static_cast<std::size_t>(Table::De)][kMorePart] = CoreTexts::deMore();
        for (auto &p : published)
            p.store(nullptr, std::memory_order_relaxed);
    }

    // With writeLock held.
    void buildAndPublish(std::size_t index)
    {
        std::vector<std::span<const L10nPair>> parts{lists[index]};
        for (const auto &part : moreParts[index])
            parts.push_back(part.second);
        auto table = std::make_unique<Built>();
        for (const auto &list : parts) {
            for (const L10nPair &pair : list) {
                const QString key = canonical(QString::fromUtf8(pair.en));
                // A text listed twice keeps its first German text.
                if (!table->contains(key))
                    table->insert(key, QString::fromUtf8(pair.de));
            }
        }
        published[index].store(table.get(), std::memory_order_release);
        owned.push_back(std::move(table));
    }

    void ensureBuilt()
    {
        if (built.load(std::memory_order_acquire))
            return;
        QMutexLocker lock(&writeLock);
        if (built.load(std::memory_order_relaxed))
            return;
        for (std::size_t i = 0; i < kTableCount; ++i)
            buildAndPublish(i);
        built.store(true, std::memory_order_release);
    }
};

Tables &tables()
{
    static Tables instance; // thread-safe one-time construction
    return instance;
}

// The stand-in for the system's language list, used by tests only.
std::atomic<bool> g_fakeLanguagesSet{false};
QMutex g_fakeLanguagesLock;
QStringList g_fakeLanguages;

QStringList systemLanguages()
{
    if (g_fakeLanguagesSet.load(std::memory_order_acquire)) {
        QMutexLocker lock(&g_fakeLanguagesLock);
        if (g_fakeLanguagesSet.load(std::memory_order_relaxed))
            return g_fakeLanguages;
    }
    // The system's languages are those the program started with; asking the locale again
    // for every text on screen built the whole list each time.
    static const QStringList languages = QLocale::system().uiLanguages();
    return languages;
}

// Tests learn of every German lookup that found no table holding its text.
QMutex g_missLock;
std::function<void(const QString &)> g_missHook;

void reportMiss(const QString &english)
{
    QMutexLocker lock(&g_missLock);
    if (g_missHook)
        g_missHook(english);
}

} // namespace

bool isGerman()
{
    // Runs for every text on screen: read through the kept handle.
    const QString language = Settings::value(QStringLiteral("language")).toString();
    if (language == QLatin1String("de"))
        return true;
    if (language == QLatin1String("en"))
        return false;
    const QStringList preferred = systemLanguages();
    if (preferred.isEmpty())
        return false;
    return preferred.first().startsWith(QLatin1String("de"));
}

QString t(const QString &english)
{
    if (!isGerman())
        return english;
    Tables &all = tables();
    all.ensureBuilt();
    const QString key = canonical(english);
    for (const auto &slot : all.published) {
        const Built *table = slot.load(std::memory_order_acquire);
        if (!table || table->isEmpty())
            continue;
        const auto it = table->constFind(key);
        if (it != table->constEnd())
            return it.value();
    }
    reportMiss(english);
    return english;
}

QString t(const char *english)
{
    return t(QString::fromUtf8(english));
}

void provide(Table table, std::span<const L10nPair> pairs)
{
    provide(table, pairs, 0);
}

void provide(Table table, std::span<const L10nPair> pairs, int part)
{
    const auto index = static_cast<std::size_t>(table);
    if (index >= kTableCount || part < 0)
        return;
    Tables &all = tables();
    QMutexLocker lock(&all.writeLock);
    if (part == 0)
        all.lists[index] = pairs;
    else
        all.moreParts[index][part] = pairs;
    // Once German lookups have started, a table handed in late goes live at once.
    if (all.built.load(std::memory_order_relaxed))
        all.buildAndPublish(index);
}

void provideMore(Table table, std::span<const L10nPair> pairs)
{
    provide(table, pairs, kMorePart);
}

std::span<const L10nPair> pairs(Table table)
{
    return pairs(table, 0);
}

std::span<const L10nPair> pairs(Table table, int part)
{
    const auto index = static_cast<std::size_t>(table);
    if (index >= kTableCount || part < 0)
        return {};
    Tables &all = tables();
    QMutexLocker lock(&all.writeLock);
    if (part == 0)
        return all.lists[index];
    const auto it = all.moreParts[index].find(part);
    return it == all.moreParts[index].end() ? std::span<const L10nPair>() : it->second;
}

void setSystemLanguagesForTesting(std::optional<QStringList> languages)
{
    QMutexLocker lock(&g_fakeLanguagesLock);
    g_fakeLanguages = languages.value_or(QStringList());
    g_fakeLanguagesSet.store(languages.has_value(), std::memory_order_release);
}

void setMissHookForTesting(std::function<void(const QString &)> hook)
{
    QMutexLocker lock(&g_missLock);
    g_missHook = std::move(hook);
}

bool tablesBuiltForTesting()
{
    return tables().built.load(std::memory_order_acquire);
}

} // namespace L10n
