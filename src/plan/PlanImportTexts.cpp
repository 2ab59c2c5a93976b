/*
 * Holds the German wording of both import pages in one table and offers it in two ways: as a
 * read-only view and by registering it with the text lookup. The English text is the key, so
 * rewording a sentence in a page means changing it here too, down to its "…", "–" and curly
 * quotes. The two pages share rows, such as "Date", "Name" and "Cancel", so a text needed by one
 * may already stand in the group of the other. A text with a count has two rows, one written out
 * for 1 and one with "%d" for the rest.
 */
#include "plan/PlanImportTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDePlanImport[] = {
    // The import page.
    {"Import", "Import"},
    {"Routing, schedule or crew from a CSV, Excel or calendar file. You check everything before it is saved.",
     "Routing, Zeitplan oder Crew aus einer CSV-, Excel- oder Kalenderdatei. Du prüfst alles, bevor es gespeichert wird."},
    {"Loading import…", "Import wird geladen …"},
    {"Import not loaded", "Import nicht geladen"},
    {"Check the connection and try again.", "Prüfe die Verbindung und versuch es noch mal."},
    {"Try again", "Erneut versuchen"},
    {"Text to read", "Zu lesender Text"},
    {"File", "Datei"},
    {"Recent imports", "Letzte Importe"},
    {"Preview", "Vorschau"},
    {"Options", "Optionen"},
    {"Import done", "Import fertig"},

    // Kinds of data.
    {"Routing", "Routing"},
    {"Schedule", "Zeitplan"},
    {"Schedule item", "Programmpunkt"},
    {"Crew", "Crew"},
    {"Hotel", "Hotel"},
    {"Flight", "Flug"},
    {"Contact", "Kontakt"},
    {"Note", "Notiz"},

    // Upload.
    {"What is in the file?", "Was steht in der Datei?"},
    {"Find out automatically", "Automatisch erkennen"},
    {"Drop a CSV, Excel (.xlsx) or calendar (.ics) file here",
     "Zieh eine CSV-, Excel- (.xlsx) oder Kalenderdatei (.ics) hierher"},
    {"Choose file…", "Datei wählen …"},
    {"Or paste rows from a spreadsheet", "Oder füg Zeilen aus einer Tabelle ein"},
    {"Sample files", "Beispieldateien"},
    {"Download a sample CSV with the right columns", "Eine Beispiel-CSV mit den richtigen Spalten laden"},
    {"Read pasted text", "Eingefügten Text lesen"},
    {"Could not open the file.", "Datei ließ sich nicht öffnen."},
    {"CSV, Excel or calendar files", "CSV-, Excel- oder Kalenderdateien"},
    {"PDFs and images", "PDFs und Bilder"},

    // Recent imports and undo.
    {"%d created", "%d angelegt"},
    {"Undone", "Rückgängig gemacht"},
    {"Undo", "Rückgängig"},
    {"Import undone: 1 entry removed.", "Import rückgängig gemacht: 1 Eintrag entfernt."},
    {"Import undone: %d entries removed.", "Import rückgängig gemacht: %d Einträge entfernt."},

    // Columns and preview.
    {"Import as", "Importieren als"},
    {"Ready", "Bereit"},
    {"Outside tour", "Außerhalb der Tour"},
    {"Skipped", "Übersprungen"},
    {"Dates", "Daten"},
    {"Columns", "Spalten"},
    {"Tell us what each column is. Columns set to “–” are ignored.",
     "Sag uns, was in jeder Spalte steht. Spalten mit „–“ werden ignoriert."},
    {"Column %d", "Spalte %d"},
    {"Please assign the required columns first.", "Bitte ordne zuerst die Pflichtspalten zu."},
    {"… and 1 more row", "… und 1 weitere Zeile"},
    {"… and %d more rows", "… und %d weitere Zeilen"},

    // Fields and row problems the service names.
    {"Date", "Datum"},
    {"Day type", "Tagestyp"},
    {"Venue", "Venue"},
    {"City", "Stadt"},
    {"Address", "Adresse"},
    {"Name", "Name"},
    {"Start", "Beginn"},
    {"End", "Ende"},
    {"Location", "Ort"},
    {"Role", "Rolle"},
    {"Email", "E-Mail"},
    {"Phone", "Telefon"},
    {"No date", "Kein Datum"},
    {"Not a date", "Kein gültiges Datum"},
    {"No name", "Kein Name"},
    {"Already in the tour", "Schon in der Tour"},

    // Options, apply and result.
    {"Extend the tour to %@ so these rows fit", "Tour auf %@ verlängern, damit diese Zeilen passen"},
    {"Rows outside the tour dates are skipped. A tour admin can change the dates under Tour details.",
     "Zeilen außerhalb der Tourdaten werden übersprungen. Ein Tour-Admin kann die Daten unter Tourdetails ändern."},
    {"Clear the existing schedule of these days first", "Den bisherigen Zeitplan dieser Tage zuerst leeren"},
    {"Otherwise items with the same name and time are skipped, everything else is added.",
     "Sonst werden Punkte mit gleichem Namen und gleicher Zeit übersprungen, alles andere kommt dazu."},
    {"Existing days are overwritten with the file; days not in the file stay as they are. Routing cannot be undone – "
     "check the preview first.",
     "Bestehende Tage werden mit der Datei überschrieben; Tage, die nicht in der Datei stehen, bleiben, wie sie sind. "
     "Routing lässt sich nicht rückgängig machen – prüf zuerst die Vorschau."},
    {"Email an invite to everyone with an address", "Allen mit Adresse eine Einladung mailen"},
    {"Cancel", "Abbrechen"},
    {"Import 1 row", "1 Zeile importieren"},
    {"Import %d rows", "%d Zeilen importieren"},
    {"Created", "Angelegt"},
    {"Rows in the file", "Zeilen in der Datei"},
    {"Skipped (already there)", "Übersprungen (schon vorhanden)"},
    {"Rows with problems", "Zeilen mit Problemen"},
    {"1 invite emailed.", "1 Einladung gemailt."},
    {"%d invites emailed.", "%d Einladungen gemailt."},
    {"This import was undone.", "Dieser Import wurde rückgängig gemacht."},
    {"Undo import", "Import rückgängig machen"},
    {"Import another file", "Weitere Datei importieren"},

    // The assisted import.
    {"AI import", "KI-Import"},
    {"Paste an advance email or drop a PDF or photo. The AI suggests entries – you check them before anything is saved.",
     "Füg eine Advance-Mail ein oder zieh ein PDF oder Foto hierher. Die KI schlägt Einträge vor – du prüfst sie, bevor "
     "etwas gespeichert wird."},
    {"Loading AI import…", "KI-Import wird geladen …"},
    {"AI import not loaded", "KI-Import nicht geladen"},
    {"Source", "Quelle"},
    {"Recent AI imports", "Letzte KI-Importe"},
    {"Drop a PDF or photo here", "Zieh ein PDF oder Foto hierher"},
    {"Remove file", "Datei entfernen"},
    {"The AI is reading … this can take up to a minute.", "Die KI liest … das kann bis zu einer Minute dauern."},
    {"Read with AI", "Mit KI lesen"},
    {"Paste text or add a file first", "Füg zuerst Text ein oder hänge eine Datei an"},
    {"%d of %d AI imports used this month", "%d von %d KI-Importen in diesem Monat genutzt"},
    {"1 suggestion", "1 Vorschlag"},
    {"%d suggestions", "%d Vorschläge"},
    {"Applied", "Übernommen"},
    {"Open", "Öffnen"},

    // The review.
    {"Suggestions", "Vorschläge"},
    {"New AI import", "Neuer KI-Import"},
    {"Nothing found to import.", "Nichts zum Importieren gefunden."},
    {"Try a different text or file.", "Versuch es mit einem anderen Text oder einer anderen Datei."},
    {"Undo this import", "Diesen Import rückgängig machen"},
    {"Save 1 change", "1 Änderung speichern"},
    {"Save %d changes", "%d Änderungen speichern"},
    {"Include this suggestion", "Diesen Vorschlag übernehmen"},
    {"unsure", "unsicher"},
    {"Saved", "Gespeichert"},
    {"Now", "Jetzt"},
    {"1 change saved. You can undo it below.", "1 Änderung gespeichert. Du kannst sie unten rückgängig machen."},
    {"%d changes saved. You can undo them below.", "%d Änderungen gespeichert. Du kannst sie unten rückgängig machen."},
    {"Undone: 1 change removed.", "Rückgängig gemacht: 1 Änderung entfernt."},
    {"Undone: %d changes removed.", "Rückgängig gemacht: %d Änderungen entfernt."},
    {"Check-in", "Check-in"},
    {"Check-in time", "Check-in-Zeit"},
    {"Check-out", "Check-out"},
    {"Check-out time", "Check-out-Zeit"},
    {"Confirmation", "Buchungsnummer"},
    {"Notes", "Notizen"},
    {"From", "Von"},
    {"To", "Nach"},
    {"Departure", "Abflug"},
    {"Arrival", "Ankunft"},
    {"Arrival date", "Ankunftsdatum"},
    {"Passengers", "Passagiere"},
    {"Booking code", "Buchungscode"},
    {"Company", "Firma"},
    {"Title", "Titel"},
    {"Text", "Text"},
};

} // namespace

// Gives access to the table, which is otherwise hidden in this file by the unnamed namespace.
// Placeholders matter to anyone changing a row: planFill fills them in order after the lookup, so
// the German text needs the same ones in the same sequence as the English. For 3 of 20, "%d von %d
// KI-Importen in diesem Monat genutzt" becomes "3 von 20 KI-Importen in diesem Monat genutzt";
// turning the sentence round would swap the numbers.
std::span<const L10nPair> planImportTexts()
{
    // Nothing is copied: the span points into the constexpr array, which exists for the whole run
    // of the program, so callers may keep it. Its length comes from the array itself, and a row
    // added to the table is included without a count to adjust.
    return kDePlanImport;
}

// Has to run before the pages look up their German texts, since the table does not register
// itself. The rows are constants built into the program, so the call depends on no other set-up in
// this file and reads nothing from disk.
void providePlanImportTexts()
{
    // Passes the same array that planImportTexts returns, so what is registered and what can be
    // inspected cannot drift apart. The rows go into the DePlan table under their own part name,
    // PlanImport; a new group of import texts belongs in the array above and needs no further call
    // here.
    L10n::provide(L10n::Table::DePlan, kDePlanImport, L10n::TablePart::PlanImport);
}
