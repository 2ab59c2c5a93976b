#include "plan/PlanTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDePlan[] = {
    // Files: the file tile of a day's "New entry".
    {"File", "Datei"},
};

} // namespace

std::span<const L10nPair> planTexts()
{
    return kDePlan;
}

void providePlanTexts()
{
    L10n::provide(L10n::Table::DePlan, kDePlan);
}
