#include "core/L10n.h"

#include "core/CoreTexts.h"
#include "core/Settings.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QMutex>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace L10n {
namespace {

constexpr auto kTableCount = static_cast<std::size_t>(Table::Count);
constexpr auto kAreaCount = static_cast<std::size_t>(Area::Count);

QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// The part that provideMore() hands in: after every numbered part of the table.
constexpr int kMorePart = 1000;
// Every part of a table.
constexpr int kAnyPart = -1;

// A table, or one part of it, that an area reads as its own.
struct OwnPart {
    Table table;
    int part;
};

// Each area's own tables, in the order the area reads them. The appearance table also holds
// the shell's texts (the tour switcher, the status bar), so the shell reads it as its own. The
// plan table's first part holds texts of the files screens too, and the account table's first
// part texts of the company area and the console ("Platform"), so those areas read it after
// their own part. The import pages read the import part before the plan's other parts: their
// "To" is a place.
std::vector<OwnPart> ownParts(Area area)
{
    switch (area) {
    case Area::Shared:
    case Area::Count:
        return {};
    case Area::Core:
        return {{Table::De, kAnyPart}};
    case Area::Design:
        return {{Table::DeLook, kAnyPart}};
    case Area::App:
        return {{Table::DeUpdate, kAnyPart}, {Table::DeLook, kAnyPart}, {Table::DeNav, kAnyPart}};
    case Area::Days:
        return {{Table::DeDay, kAnyPart}, {Table::DeDay2, kAnyPart}};
    case Area::Crew:
        return {{Table::DeCrew, kAnyPart}};
    case Area::Travel:
        return {{Table::DeTravel, kAnyPart}, {Table::DeTravel2, kAnyPart}};
    case Area::Comms:
        return {{Table::DeComms, kAnyPart}};
    case Area::Guests:
        return {{Table::DeGuests, TablePart::Guests}};
    case Area::Advance:
        return {{Table::DeGuests, TablePart::Advance}};
    case Area::Merch:
        return {{Table::DeMerch, kAnyPart}};
    case Area::Money:
        return {{Table::DeMoney, kAnyPart}};
    case Area::Files:
        return {{Table::DePlan, TablePart::Files}, {Table::DePlan, TablePart::Plan}};
    case Area::Plan:
        return {{Table::DePlan, TablePart::Plan},
                {Table::DePlan, TablePart::PlanBus},
                {Table::DePlan, TablePart::PlanBook},
                {Table::DePlan, TablePart::PlanImport}};
    case Area::PlanImport:
        return {{Table::DePlan, TablePart::PlanImport},
                {Table::DePlan, TablePart::Plan},
                {Table::DePlan, TablePart::PlanBus},
                {Table::DePlan, TablePart::PlanBook}};
    case Area::Account:
        return {{Table::DeAccount, TablePart::Account}};
    case Area::Company:
        return {{Table::DeAccount, TablePart::Company}, {Table::DeAccount, TablePart::Account}};
    case Area::Admin:
        return {{Table::DeAccount, TablePart::Console}, {Table::DeAccount, TablePart::Account}};
    }
    return {};
}

// One English text (in composed Unicode form) of the built tables: the German the shared
// chain gives, the areas whose own tables give another, and which areas' own tables hold it.
struct Entry {
    QString german;
    std::vector<std::pair<Area, QString>> byArea;
    quint32 holders = 0; // bit n: Area n
};
static_assert(kAreaCount <= 32);
using Built = QHash<QString, Entry>;

struct Tables {
    // Guards the lists below and every build and publication. Lookups never take it while
    // the published tables are current.
    QMutex writeLock;
    // Every part of every table, part 0 being what provide() without a part hands in.
    std::array<std::map<int, std::span<const L10nPair>>, kTableCount> parts{};
    std::atomic<bool> everBuilt{false};
    // Null until the first German lookup, and again after a table was handed in since.
    std::atomic<const Built *> published{nullptr};
    // Every table ever published stays alive until the process ends: a reader on another
    // thread may still be probing one that a later provide() has replaced.
    std::vector<std::unique_ptr<const Built>> owned;

    Tables()
    {
        parts[static_cast<std::size_t>(Table::De)][0] = CoreTexts::de();
        parts[static_cast<std::size_t>(Table::DeNav)][0] = CoreTexts::deNav();
        parts[static_cast<std::size_t>(Table::DeDay2)][0] = CoreTexts::deDay2();
        parts[static_cast<std::size_t>(Table::DeTravel2)][0] = CoreTexts::deTravel2();
        parts[static_cast<std::size_t>(Table::De)][kMorePart] = CoreTexts::deMore();
    }

    // With writeLock held. One hash answers every context: one probe per lookup, however many
    // tables there are.
    const Built *build()
    {
        auto table = std::make_unique<Built>();
        // The shared chain: the tables in their order, each one's parts in the order of their
        // numbers; a text listed twice keeps its first German text.
        for (const auto &tableParts : parts) {
            for (const auto &[number, list] : tableParts) {
                for (const L10nPair &pair : list) {
                    const QString key = canonical(QString::fromUtf8(pair.en));
                    if (!table->contains(key))
                        table->insert(key, Entry{QString::fromUtf8(pair.de), {}});
                }
            }
        }
        // Each area's own German where it differs from the chain's. The area's parts are read
        // from last to first and each list backwards, so the first of them that holds a text
        // has the last word.
        for (std::size_t a = 0; a < kAreaCount; ++a) {
            const auto area = static_cast<Area>(a);
            const std::vector<OwnPart> own = ownParts(area);
            for (auto part = own.rbegin(); part != own.rend(); ++part) {
                const std::vector<std::span<const L10nPair>> lists = listsOf(*part);
                for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
                    for (auto pair = it->rbegin(); pair != it->rend(); ++pair)
                        setOwn(*table, area, canonical(QString::fromUtf8(pair->en)), QString::fromUtf8(pair->de));
                }
            }
        }
        const Built *result = table.get();
        owned.push_back(std::move(table));
        published.store(result, std::memory_order_release);
        everBuilt.store(true, std::memory_order_release);
        return result;
    }

    std::vector<std::span<const L10nPair>> listsOf(OwnPart own) const
    {
        std::vector<std::span<const L10nPair>> lists;
        for (const auto &[number, list] : parts[static_cast<std::size_t>(own.table)]) {
            if (own.part == kAnyPart || own.part == number)
                lists.push_back(list);
        }
        return lists;
    }

    static void setOwn(Built &table, Area area, const QString &key, const QString &german)
    {
        Entry &entry = table[key]; // present: the chain holds every part
        entry.holders |= quint32(1) << static_cast<unsigned>(area);
        auto &byArea = entry.byArea;
        const auto mine = std::find_if(byArea.begin(), byArea.end(), [area](const auto &o) { return o.first == area; });
        if (german == entry.german) {
            if (mine != byArea.end())
                byArea.erase(mine);
        } else if (mine != byArea.end()) {
            mine->second = german;
        } else {
            byArea.emplace_back(area, german);
        }
    }

    const Built *current()
    {
        if (const Built *built = published.load(std::memory_order_acquire))
            return built;
        QMutexLocker lock(&writeLock);
        if (const Built *built = published.load(std::memory_order_relaxed))
            return built;
        return build();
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

QString lookup(Area area, const QString &english)
{
    if (!isGerman())
        return english;
    const Built *table = tables().current();
    const auto it = table->constFind(canonical(english));
    if (it == table->constEnd()) {
        reportMiss(english);
        return english;
    }
    for (const auto &[other, german] : it->byArea) {
        if (other == area)
            return german;
    }
    return it->german;
}

QString lookup(Area area, const char *english)
{
    return lookup(area, QString::fromUtf8(english));
}

std::vector<Area> areasHolding(const QString &english)
{
    const Built *table = tables().current();
    const auto it = table->constFind(canonical(english));
    std::vector<Area> areas;
    for (std::size_t a = 0; it != table->constEnd() && a < kAreaCount; ++a) {
        if (it->holders & (quint32(1) << a))
            areas.push_back(static_cast<Area>(a));
    }
    return areas;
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
    all.parts[index][part] = pairs;
    // Once German lookups have started, a table handed in late goes live at the next lookup.
    all.published.store(nullptr, std::memory_order_release);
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
    const auto it = all.parts[index].find(part);
    return it == all.parts[index].end() ? std::span<const L10nPair>() : it->second;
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
    return tables().everBuilt.load(std::memory_order_acquire);
}

} // namespace L10n
