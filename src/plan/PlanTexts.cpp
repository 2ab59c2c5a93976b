#include "plan/PlanTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDePlan[] = {
    // Files: the file tile of a day's "New entry".
    {"File", "Datei"},

    // Plan pages: titles and subtitles.
    {"Tour & settings", "Tour & Einstellungen"},
    {"Tourbook & PDFs", "Tourbook & PDFs"},
    {"Bunk plan", "Kojenplan"},
    {"Gear & carnet", "Equipment & Carnet"},
    {"Import", "Import"},
    {"AI import", "KI-Import"},
    {"Day Sheet Designer", "Tagesplan-Designer"},
    {"Day types, places and drives", "Tagestypen, Orte und Fahrten"},
    {"Name, dates, currency, archive", "Name, Daten, Währung, Archiv"},
    {"The whole tour in one PDF", "Die ganze Tour in einem PDF"},
    {"Nightliner and bunks", "Nightliner und Kojen"},
    {"Gear list and carnet", "Equipmentliste und Carnet"},
    {"CSV, Excel or calendar file", "CSV-, Excel- oder Kalenderdatei"},
    {"Read emails, PDFs and photos", "E-Mails, PDFs und Fotos auslesen"},
    {"Layout and design of the day sheet", "Aufbau und Gestaltung des Tagesplans"},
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
