/*
 * Holds German translations in two constant tables keyed by the English text, and registers them
 * with L10n. The key is the English wording itself, so a text reworded where it is looked up needs
 * the same change here. A "%@" in a key stands for a value and has to stay in the translation too.
 * Both tables can also be read directly as spans.
 */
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

// The shell's texts beyond the update check: menus and navigation titles, consulted with the
// navigation table.
constexpr L10nPair kDeShell[] = {
    {"Settings…", "Einstellungen …"},
    {"Quit Roadbrindle", "Roadbrindle beenden"},
    {"Save your changes before quitting?", "Änderungen vor dem Beenden sichern?"},
    {"No application on this computer opens this file.", "Kein Programm auf diesem Computer öffnet diese Datei."},
    {"No application on this computer opens this link.", "Kein Programm auf diesem Computer öffnet diesen Link."},
    {"Show in folder", "Im Ordner zeigen"},
    {"Copy address", "Adresse kopieren"},
    {"Open Roadbrindle", "Roadbrindle öffnen"},
    {"Refresh", "Aktualisieren"},
    {"Close", "Schließen"},
    {"Unsaved text", "Nicht gesicherter Text"},
    {"Your session ended before this was saved. Copy it to put it back where it belongs.",
     "Deine Sitzung ist abgelaufen, bevor das gesichert war. Kopiere es, um es wieder dort einzufügen, wo es hingehört."},
    {"All", "Alle"},
    {"Routing", "Routing"},
    {"Travel", "Reisen"},
    {"Plan", "Plan"},
    {"Flights", "Flüge"},
    {"Hotels", "Hotels"},
    {"Gear & carnet", "Equipment & Carnet"},
    {"Groups & rights", "Gruppen & Rechte"},
    {"Overview", "Übersicht"},
    {"Items", "Artikel"},
    {"Merch access", "Merch-Zugriff"},
    {"Budget", "Budget"},
    {"Invoices", "Rechnungen"},
    {"Money access", "Geld-Zugriff"},
    {"More tabs", "Weitere Tabs"},
};

} // namespace

// The span points at a constant with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const L10nPair> appTexts()
{
    return kDeUpdate;
}

std::span<const L10nPair> shellTexts()
{
    return kDeShell;
}

// Nothing else here passes the tables on, so these translations reach L10n only once this has run.
void provideAppTexts()
{
    L10n::provide(L10n::Table::DeUpdate, kDeUpdate);
    // The shell's pairs have no table of their own: they go in through provideMore() under DeNav,
    // while the update texts are provided as DeUpdate.
    L10n::provideMore(L10n::Table::DeNav, kDeShell);
}
