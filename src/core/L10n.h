#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <span>

// The text lookup. Every visible text is written in English; the English text is the key,
// and while German is the interface language the first of fifteen English-to-German tables
// that holds the key gives the text to show.
//
// The core owns four tables (De, DeNav, DeDay2, DeTravel2); every other area hands its own
// table in through provide() at start-up (see app's text registration). A table that nobody
// provided is empty and skipped, so that area's texts show in English.
//
// t() and isGerman() may be called from any thread.
struct L10nPair {
    const char *en; // UTF-8
    const char *de; // UTF-8
};

namespace L10n {

// The order in which the lookup consults the tables.
enum class Table {
    De,
    DeDay,
    DeCrew,
    DeTravel,
    DeComms,
    DeMerch,
    DeMoney,
    DeGuests,
    DePlan,
    DeAccount,
    DeUpdate,
    DeLook,
    DeNav,
    DeDay2,
    DeTravel2,
    Count
};

// True when the interface language is German: the setting "language" is "de"; "en" gives
// English; anything else follows the first of the system's preferred languages. Worked out
// again at every call.
bool isGerman();

// The text to show for an English text.
QString t(const QString &english);
QString t(const char *english);

// Hands in an area's table. The pairs must outlive the process (a static array). Providing a
// table again replaces it.
void provide(Table table, std::span<const L10nPair> pairs);
// Hands in one part of a table that two areas share (the guest list and advancing share
// DeGuests): the lookup reads the parts in the order of their numbers, part 0 being what
// provide() without a part hands in. Providing a part again replaces that part only.
void provide(Table table, std::span<const L10nPair> pairs, int part);

// Hands in the texts of an area that its table's own list lacks; they are consulted after that
// list, within the same table. Providing again replaces them.
void provideMore(Table table, std::span<const L10nPair> pairs);

// The table's pairs as provided (or built in), for tests that check a whole table.
std::span<const L10nPair> pairs(Table table);
std::span<const L10nPair> pairs(Table table, int part);

// Tests stand in for the system's list of preferred languages; nullopt returns to the real one.
void setSystemLanguagesForTesting(std::optional<QStringList> languages);

// Tests hear of every German lookup whose text no table holds (an empty hook stops it).
void setMissHookForTesting(std::function<void(const QString &)> hook);

// Whether the first German lookup has built the tables yet (tests check that English builds
// nothing).
bool tablesBuiltForTesting();

} // namespace L10n
