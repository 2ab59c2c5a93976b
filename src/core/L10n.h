#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

// The text lookup. Every visible text is written in English; the English text is the key,
// and while German is the interface language one of fifteen English-to-German tables gives
// the text to show.
//
// Areas were written apart, so one English text can mean different things in two areas
// ("Platform" is a train's platform in travel and the service's platform in the console).
// So the lookup has a context, as Qt's translation contexts do: each area's screens ask their
// own table first and then the shared chain, every table in a fixed order, the first that
// holds the text giving it. The context is the area whose library the call is compiled into:
// its build names it (RB_TEXT_AREA=Merch), and L10n::t below passes it on. Code built without
// one asks the shared chain only.
//
// The core owns four tables (De, DeNav, DeDay2, DeTravel2); every other area hands its own
// table in through provide() at start-up (see app's text registration). A table that nobody
// provided is empty and skipped, so that area's texts show in English.
//
// t(), lookup() and isGerman() may be called from any thread.
struct L10nPair {
    const char *en; // UTF-8
    const char *de; // UTF-8
};

namespace L10n {

// The order in which the shared chain consults the tables.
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

// Whose screens a text is shown on: the context of a lookup. Shared is no area's: the chain
// only.
enum class Area {
    Shared,
    Core,
    Design,
    App,
    Days,
    Crew,
    Travel,
    Comms,
    Guests,
    Advance,
    Merch,
    Money,
    Files,
    Plan,
    PlanImport, // the import pages' own words where the plan's other pages say otherwise
    Account,
    Company,
    Admin,
    Count
};

// The parts of the tables that several areas share. Each part is its area's own table.
namespace TablePart {
constexpr int Guests = 0;     // DeGuests: the guest list
constexpr int Advance = 1;    // DeGuests: advancing
constexpr int Plan = 0;       // DePlan: routing and tour
constexpr int Files = 1;      // DePlan: the files section
constexpr int PlanBus = 2;    // DePlan: bunks and gear
constexpr int PlanBook = 3;   // DePlan: tour page, tour book, designer
constexpr int PlanImport = 4; // DePlan: imports
constexpr int Account = 0;    // DeAccount: settings and sign-in
constexpr int Company = 23;   // DeAccount: the company area
constexpr int Console = 24;   // DeAccount: the platform console
} // namespace TablePart

// True when the interface language is German: the setting "language" is "de"; "en" gives
// English; anything else follows the first of the system's preferred languages. Worked out
// again at every call.
bool isGerman();

// The text to show for an English text on the screens of an area: the area's own table
// first, then the shared chain.
QString lookup(Area area, const QString &english);
QString lookup(Area area, const char *english);

// Which areas' own tables hold an English text (an area that holds it in several of its
// parts is named once), in the order of Area.
std::vector<Area> areasHolding(const QString &english);

// Hands in an area's table. The pairs must outlive the process (a static array). Providing a
// table again replaces it.
void provide(Table table, std::span<const L10nPair> pairs);
// Hands in one part of a table that several areas share (the guest list and advancing share
// DeGuests; see TablePart): the chain reads the parts in the order of their numbers, part 0 being
// what provide() without a part hands in. Providing a part again replaces that part only.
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

// The context of the code being compiled. Internal linkage, so that libraries built with
// different contexts never share one definition.
namespace {
#ifdef RB_TEXT_AREA
constexpr Area textArea = Area::RB_TEXT_AREA;
#else
constexpr Area textArea = Area::Shared;
#endif

// The text to show for an English text, on this area's screens.
inline QString t(const QString &english)
{
    return lookup(textArea, english);
}
inline QString t(const char *english)
{
    return lookup(textArea, english);
}
} // namespace

} // namespace L10n
