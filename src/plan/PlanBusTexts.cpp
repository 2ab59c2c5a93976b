/*
 * Holds the German wording for the bunk and gear screens as one constant array and offers it in
 * two ways: planBusTexts() lets a caller read the pairs, providePlanBusTexts() registers them with
 * L10n. The English text itself is the key, so a changed English string in a screen needs the same
 * change here. Keys differ by case: "top" serves the slot label, "Top" the drawing, and both must
 * stay. Punctuation counts as well, such as the single character "…" or the "·" in the layout
 * names.
 */
#include "plan/PlanBusTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDePlanBus[] = {
    // Slots and wishes.
    {"lower deck", "Unterdeck"},
    {"upper deck", "Oberdeck"},
    {"Star suite", "Star-Suite"},
    {"left", "links"},
    {"right", "rechts"},
    {"top", "oben"},
    {"middle", "Mitte"},
    {"bottom", "unten"},
    {"prefers top", "möchte oben"},
    {"prefers middle", "möchte Mitte"},
    {"prefers bottom", "möchte unten"},

    // Bunk plan page.
    {"Pick the nightliner and assign the bunks. Wishes from the crew profiles are shown next to each name.",
     "Nightliner wählen und Kojen verteilen. Wünsche aus den Crew-Profilen stehen neben jedem Namen."},
    {"Loading bunk plan…", "Kojenplan wird geladen …"},
    {"Bunk plan not loaded", "Kojenplan nicht geladen"},
    {"Check the connection and try again.", "Prüfe die Verbindung und versuch es noch mal."},
    {"Try again", "Erneut versuchen"},
    {"Your bunk", "Deine Koje"},
    {"No vehicle yet.", "Noch kein Fahrzeug."},
    {"Add the nightliner: a standard layout, the bus of your bus company or your own number of bunks.",
     "Nightliner anlegen: ein Standard-Layout, der Bus deiner Busfirma oder eine eigene Kojenzahl."},
    {"Add vehicle", "Fahrzeug hinzufügen"},
    {"The tour manager hasn't set up a bus yet.", "Das Tourmanagement hat noch keinen Bus angelegt."},
    {"Export", "Exportieren"},
    {"Export the bunk plan (PDF or CSV)", "Kojenplan exportieren (PDF oder CSV)"},
    {"Bunk plan PDF", "Kojenplan als PDF"},
    {"Bunk list (CSV)", "Kojenliste (CSV)"},
    {"Delete %@?", "%@ löschen?"},
    {"The vehicle and its bunk plan are removed.", "Das Fahrzeug und sein Kojenplan werden entfernt."},
    {"Delete", "Löschen"},
    {"Cancel", "Abbrechen"},

    // Vehicle card.
    {"%d of %d bunks taken", "%d von %d Kojen belegt"},
    {"Lower deck", "Unterdeck"},
    {"Upper deck", "Oberdeck"},
    {"Assign bunks", "Kojen verteilen"},
    {"or click a bunk in the drawing", "oder eine Koje in der Zeichnung anklicken"},
    {"Bunk plan of this vehicle as PDF", "Kojenplan dieses Fahrzeugs als PDF"},
    {"Fill free bunks", "Freie Kojen füllen"},
    {"Places people without a bunk – their wish first", "Verteilt Leute ohne Koje – ihr Wunsch zuerst"},
    {"Everyone", "Alle"},
    {"Edit", "Bearbeiten"},
    {"Edit vehicle", "Fahrzeug bearbeiten"},
    {"Delete vehicle", "Fahrzeug löschen"},
    {"1 person placed", "1 Person verteilt"},
    {"%d people placed", "%d Personen verteilt"},
    {"%d without a bunk (vehicle full)", "%d ohne Koje (Fahrzeug voll)"},

    // Standard layouts, as the service names them.
    {"Single deck · 8 bunks", "Eindecker · 8 Kojen"},
    {"Single deck · 12 bunks", "Eindecker · 12 Kojen"},
    {"Double decker · 12 bunks + star suite", "Doppeldecker · 12 Kojen + Star-Suite"},
    {"Double decker · 16 bunks", "Doppeldecker · 16 Kojen"},
    {"Double decker · 22 bunks (crew bus)", "Doppeldecker · 22 Kojen (Crewbus)"},

    // Bus drawing.
    {"Door", "Tür"},
    {"Driver", "Fahrer"},
    {"Luggage bay", "Gepäckraum"},
    {"Storage", "Stauraum"},
    {"Lounge", "Lounge"},
    {"Front lounge", "Vordere Lounge"},
    {"Back lounge", "Hintere Lounge"},
    {"Upper lounge", "Obere Lounge"},
    {"Top", "Oben"},
    {"Middle", "Mitte"},
    {"Bottom", "Unten"},
    {"WC", "WC"},
    {"Shower", "Dusche"},
    {"Kitchen", "Küche"},
    {"Stairs", "Treppe"},
    {"Wardrobe", "Schrank"},
    {"Fridge", "Kühlschrank"},
    {"Sofa", "Sofa"},
    {"Table", "Tisch"},

    // Bunk cells, assignment and bunk list.
    {"free", "frei"},
    {"click to assign", "klicken zum Zuweisen"},
    {"Person", "Person"},
    {"Free / guest", "Frei / Gast"},
    {"or guest name", "oder Name eines Gasts"},
    {"Clear bunk", "Koje leeren"},
    {"Save", "Speichern"},
    {"Guest", "Gast"},
    {"Choosing a person who already has a bunk in this vehicle moves them. Guests: click the bunk in the drawing.",
     "Wer schon eine Koje in diesem Fahrzeug hat, wird umgelegt. Gäste: die Koje in der Zeichnung anklicken."},

    // Vehicle editor.
    {"Name", "Name"},
    {"e.g. Nightliner", "z. B. Nightliner"},
    {"Bus layout", "Bus-Layout"},
    {"Own layout – set the number of bunks", "Eigenes Layout – Kojenzahl festlegen"},
    {"Standard nightliners", "Standard-Nightliner"},
    {"Number of bunks", "Anzahl Kojen"},
    {"Decks", "Decks"},
    {"Single deck", "Eindecker"},
    {"Double decker", "Doppeldecker"},
    {"Levels", "Ebenen"},
    {"Bunks on the lower deck", "Kojen im Unterdeck"},
    {"Bus company", "Busfirma"},
    {"optional", "optional"},
    {"Only for part of the tour", "Nur für einen Teil der Tour"},
    {"From", "Von"},
    {"To", "Bis"},
    {"Notes", "Notizen"},
    {"Company layouts follow what the companies publish – the exact bus can differ, so check with them.",
     "Firmen-Layouts folgen den Angaben der Busfirmen – der genaue Bus kann abweichen, also bitte nachfragen."},
    {"1 bunk no longer exists and was cleared", "1 Koje gibt es nicht mehr und wurde geleert"},
    {"%d bunks no longer exist and were cleared", "%d Kojen gibt es nicht mehr und wurden geleert"},

    // Gear page.
    {"Everything you ship or carry – for the ATA carnet and customs.",
     "Alles, was ihr verschickt oder mitnehmt – für das Carnet ATA und den Zoll."},
    {"Loading gear…", "Equipment wird geladen …"},
    {"Gear not loaded", "Equipment nicht geladen"},
    {"Items", "Positionen"},
    {"1 piece", "1 Stück"},
    {"%d pieces", "%d Stück"},
    {"Cases", "Cases"},
    {"Value", "Wert"},
    {"Weight", "Gewicht"},
    {"1 item without value or country of origin", "1 Position ohne Wert oder Ursprungsland"},
    {"%d items without value or country of origin", "%d Positionen ohne Wert oder Ursprungsland"},
    {"Carnet number", "Carnet-Nummer"},
    {"No gear yet", "Noch kein Equipment"},
    {"Add items one by one or paste the list from Excel or Numbers.",
     "Positionen einzeln anlegen oder die Liste aus Excel oder Numbers einfügen."},
    {"Add item", "Position hinzufügen"},
    {"Paste from Excel", "Aus Excel einfügen"},
    {"Copy gear from another tour", "Equipment aus anderer Tour kopieren"},
    {"The tour manager hasn't added gear yet.", "Das Tourmanagement hat noch kein Equipment angelegt."},
    {"Double-click an item to edit it.", "Doppelklick auf eine Position, um sie zu bearbeiten."},
    {"Copy 1 item from %@?", "1 Position aus %@ kopieren?"},
    {"Copy %d items from %@?", "%d Positionen aus %@ kopieren?"},
    {"The items are added to this tour's list.", "Die Positionen werden der Liste dieser Tour hinzugefügt."},
    {"Copy", "Kopieren"},
    {"1 item copied", "1 Position kopiert"},
    {"%d items copied", "%d Positionen kopiert"},
    {"Export: carnet PDF or gear list (CSV)", "Export: Carnet-PDF oder Equipmentliste (CSV)"},
    {"Carnet PDF", "Carnet-PDF"},
    {"Gear list (CSV)", "Equipmentliste (CSV)"},
    {"More", "Mehr"},
    {"Paste from Excel, carnet details, copy from another tour",
     "Aus Excel einfügen, Carnet-Angaben, aus anderer Tour kopieren"},
    {"Carnet details", "Carnet-Angaben"},

    // Gear table.
    {"Case", "Case"},
    {"Description", "Beschreibung"},
    {"Qty", "Menge"},
    {"Origin", "Ursprung"},
    {"Value missing", "Wert fehlt"},
    {"Country of origin missing", "Ursprungsland fehlt"},

    // Gear editor, paste and settings.
    {"Edit item", "Position bearbeiten"},
    {"e.g. Snare drum", "z. B. Snare-Drum"},
    {"e.g. Case 1", "z. B. Case 1"},
    {"Manufacturer", "Hersteller"},
    {"Model", "Modell"},
    {"Serial number", "Seriennummer"},
    {"Value per piece", "Wert pro Stück"},
    {"Country of origin", "Ursprungsland"},
    {"Weight (kg)", "Gewicht (kg)"},
    {"Dimensions", "Maße"},
    {"e.g. 60 × 40 × 40 cm", "z. B. 60 × 40 × 40 cm"},
    {"Country of origin as a 2-letter code, e.g. US, JP, DE.", "Ursprungsland als Code aus 2 Buchstaben, z. B. US, JP, DE."},
    {"Copy the rows in Excel or Numbers and paste them here, one item per line. Columns are found from the header row – otherwise: case, description, manufacturer, model, serial number, qty, value, origin, weight, dimensions.",
     "Zeilen in Excel oder Numbers kopieren und hier einfügen, eine Position pro Zeile. Spalten werden an der Kopfzeile erkannt – sonst: Case, Beschreibung, Hersteller, Modell, Seriennummer, Menge, Wert, Ursprung, Gewicht, Maße."},
    {"1 item imported", "1 Position importiert"},
    {"%d items imported", "%d Positionen importiert"},
    {"Currency of the values", "Währung der Werte"},
    {"Home currency of the tour", "Heimatwährung der Tour"},
    {"Holder (name and address)", "Inhaber (Name und Adresse)"},
    {"Row %d", "Zeile %d"},
    {"No connection to Roadbrindle.", "Keine Verbindung zu Roadbrindle."},

    // Accessibility labels of the symbols these screens show.
    {"bed", "Bett"},
    {"exclamationmark", "Ausrufezeichen"},
};

} // namespace

// Some keys are not written out where they are looked up. planSlotLabel() passes the last piece of
// a slot identifier straight to L10n::t(), so "top", "middle" and "bottom" have to stay in lower
// case here even if a search for them finds no caller. With German active, the slot "2-R1-middle"
// of a double decker looks up "upper deck", "right" and "middle" and becomes "Oberdeck · rechts 1
// · Mitte". The standard layout names likewise have to match the service's text character for
// character.
std::span<const L10nPair> planBusTexts()
{
    // The span points into the constant array, which has static storage, so it stays valid for the
    // whole run and nothing is copied. Its length comes from the array type, so an added pair is
    // included without a count to adjust.
    return kDePlanBus;
}

// Texts with placeholders must keep the same ones in the same order on both sides, because "%d"
// and "%@" carry no position number. "Copy %d items from %@?" takes a number and then a name, and
// so does "%d Positionen aus %@ kopieren?"; swapping them in the German text would pair the wrong
// value with each. One and many are separate keys, "1 piece" beside "%d pieces", so a new counted
// text needs two pairs.
void providePlanBusTexts()
{
    // The plan table is put together from several parts, and the tour book texts go into the same
    // DePlan table under part 3. The part given here must therefore differ from those of the other
    // text files.
    L10n::provide(L10n::Table::DePlan, kDePlanBus, L10n::TablePart::PlanBus);
}
