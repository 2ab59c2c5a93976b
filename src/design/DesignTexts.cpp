#include "design/DesignTexts.h"

namespace {

// English key → German text. Each English text at most once.
constexpr L10nPair kDeLook[] = {
    {"Appearance", "Darstellung"},
    {"Colour mode", "Modus"},
    {"Like the system", "Wie das System"},
    {"Light", "Hell"},
    {"Dark", "Dunkel"},
    {"Small", "Klein"},
    {"Medium", "Mittel"},
    {"Large", "Groß"},
    {"Extra large", "Sehr groß"},
    {"Loading day…", "Tag wird geladen …"},
    {"until", "bis"},
    {"Dismiss", "Ausblenden"},
    // The name a date field gives itself when its row names it not.
    {"Date", "Datum"},
    // What the picture of a question marks, for screen readers.
    {"Warning", "Warnung"},
    {"Question", "Frage"},
    {"Information", "Information"},
    {"Go", "Gehe zu"},
    {"Switch tour", "Tour wechseln"},
    {"Switch tour…", "Tour wechseln …"},
    {"Running today", "Läuft heute"},
    {"Choose a tour", "Tour wählen"},
    {"Click to choose", "Zum Auswählen klicken"},
    {"Choose a tour above.", "Wähle oben eine Tour."},
    {"New tour…", "Neue Tour …"},
    // The accent colours a printout or page can take, named by their key.
    {"Mint", "Mint"},
    {"Ocean", "Ozean"},
    {"Sunset", "Sonnenuntergang"},
    {"Plum", "Pflaume"},
    {"Graphite", "Graphit"},
    // The shared questions (Ask).
    {"Don't Save", "Nicht speichern"},
    {"Save your changes before closing?", "Änderungen vor dem Schließen sichern?"},
    {"Save your changes before switching tours?", "Änderungen vor dem Tourwechsel sichern?"},
    // Accessibility labels of the symbols that have their own drawing (RBSymbol::label).
    // They are keyed by their English text like every other text, so an English interface
    // reads English labels.
    {"More", "Mehr"},
    {"Add", "Hinzufügen"},
    {"Delete", "Löschen"},
    {"Close", "Schließen"},
    {"Edit", "Bearbeiten"},
    {"Share", "Teilen"},
    {"Search", "Suchen"},
    {"Refresh", "Aktualisieren"},
    {"Copy", "Kopieren"},
    {"Settings", "Einstellungen"},
    {"Filter", "Filter"},
    {"Back", "Zurück"},
    {"Forward", "Weiter"},
    {"Copied", "Kopiert"},
    {"Not an amount", "Kein Betrag"},
    // What readers hear of rows: an unread one, and the actions every row offers.
    {"Unread", "Ungelesen"},
    {"Open", "Öffnen"},
    {"Context menu", "Kontextmenü"},
    // What the upload road reports of a failed upload.
    {"Upload cancelled.", "Hochladen abgebrochen."},
    {"This file is too large.", "Diese Datei ist zu groß."},
};

} // namespace

std::span<const L10nPair> designTexts()
{
    return kDeLook;
}

void provideDesignTexts()
{
    L10n::provide(L10n::Table::DeLook, kDeLook);
}
