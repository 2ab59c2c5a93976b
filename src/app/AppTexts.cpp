#include "app/AppTexts.h"

namespace {

// English key → German text.
constexpr L10nPair kDeUpdate[] = {
    {"Could not check for updates.",
     "Die Suche nach Updates hat nicht geklappt. Prüfe die Verbindung und versuch es später noch mal."},
    {"Roadbrindle %@ is available.", "Roadbrindle %@ ist da."},
    {"Roadbrindle is up to date.", "Roadbrindle ist aktuell."},
    {"Download update", "Update laden"},
    {"OK", "OK"},
    {"Later", "Später"},
    {"Check for updates…", "Nach Updates suchen …"},
};

} // namespace

std::span<const L10nPair> appTexts()
{
    return kDeUpdate;
}

void provideAppTexts()
{
    L10n::provide(L10n::Table::DeUpdate, kDeUpdate);
}
