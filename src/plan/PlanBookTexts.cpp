#include "plan/PlanBookTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDePlanBook[] = {
    {"Tour details", "Tourdaten"},
};

} // namespace

std::span<const L10nPair> planBookTexts()
{
    return kDePlanBook;
}

void providePlanBookTexts()
{
    L10n::provide(L10n::Table::DePlan, kDePlanBook, 3);
}
