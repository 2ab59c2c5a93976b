/*
 * Holds the German wording of the plan screens as one constant array of pairs, the English text
 * first. planTexts gives read access to the array and providePlanTexts registers the same one with
 * the text lookup, so both work from identical entries. The English wording is itself the key:
 * whoever changes a text where a screen asks for it, even by one character, has to change its pair
 * here as well. Nothing is built or altered at run time, so the functions share no changing state.
 */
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

    // Day fields.
    {"Choose a day", "Tag wählen"},
    {"Not a day. Type it like %@.", "Kein Tag. Gib ihn so ein: %@."},

    // Routing: the page, its table and rows.
    {"Loading tour…", "Tour wird geladen …"},
    {"1 day", "1 Tag"},
    {"%d days", "%d Tage"},
    {"1 off day", "1 Off-Day"},
    {"%d off days", "%d Off-Days"},
    {"1 open day", "1 offener Tag"},
    {"%d open days", "%d offene Tage"},
    {"1 free day", "1 freier Tag"},
    {"%d free days", "%d freie Tage"},
    {"from %@", "ab %@"},
    {"over 12 h", "über 12 h"},
    {"Hidden from the day bar", "In der Tagesleiste ausgeblendet"},
    {"Shown in the day bar", "In der Tagesleiste sichtbar"},
    {"set by hand", "von Hand gesetzt"},
    {"click to show", "klicken zum Einblenden"},
    {"click to hide", "klicken zum Ausblenden"},
    {"Not sent", "Nicht gesendet"},
    {"Add place", "Ort hinzufügen"},
    {"Add place and day type", "Ort und Tagestyp hinzufügen"},
    {"All set", "Alles erledigt"},
    {"Contract missing", "Vertrag fehlt"},
    {"%d open", "%d offen"},
    {"Open this day", "Diesen Tag öffnen"},
    {"Show in the day bar", "In der Tagesleiste zeigen"},
    {"Hide from the day bar", "In der Tagesleiste ausblenden"},
    {"Add place…", "Ort hinzufügen …"},
    {"Where", "Wo"},
    {"Day bar", "Tagesleiste"},
    {"✓ = the day is shown in the day bar of the app. Click to show or hide it.",
     "✓ = der Tag steht in der Tagesleiste der App. Klicken zum Ein- oder Ausblenden."},
    {"Collapse these days", "Diese Tage zuklappen"},
    {"Show these days", "Diese Tage zeigen"},
    {"Not shown in the day bar", "Nicht in der Tagesleiste"},
    {"View", "Ansicht"},
    {"View: show every empty day, month view in the browser", "Ansicht: alle leeren Tage zeigen, Monatsansicht im Browser"},
    {"Show empty days", "Leere Tage zeigen"},
    {"Month view in the browser", "Monatsansicht im Browser"},
    {"Loading routing…", "Routing wird geladen …"},
    {"Routing not loaded", "Routing nicht geladen"},
    {"Under each show: what is still open (planning, contract, riders). Done items disappear. Red only when a show is "
     "less than 14 days away without a contract.",
     "Unter jeder Show: was noch offen ist (Planung, Vertrag, Rider). Erledigtes verschwindet. Rot nur, wenn eine Show "
     "weniger als 14 Tage entfernt ist und kein Vertrag vorliegt."},

    // Routing: the day-bar card.
    {"1 day is hidden from the day bar.", "1 Tag ist in der Tagesleiste ausgeblendet."},
    {"%d days are hidden from the day bar.", "%d Tage sind in der Tagesleiste ausgeblendet."},
    {"All days are shown in the day bar.", "Alle Tage stehen in der Tagesleiste."},
    {"Hide empty days off automatically", "Leere Tage automatisch ausblenden"},
    {"Click ✓ or – in the “Day bar” column to show or hide a single day by hand.",
     "Klicke ✓ oder – in der Spalte „Tagesleiste“, um einen einzelnen Tag von Hand ein- oder auszublenden."},
    {"Reset manual choices (%d)", "Manuelle Auswahl zurücksetzen (%d)"},

    // Routing: day types and open items as the service names them.
    {"TBD", "TBD"}, // the trade's own word, as the day editors show it
    {"show", "Show"},
    {"festival", "Festival"},
    {"festival show", "Festival-Show"},
    {"off", "Off"},
    {"travel", "Reise"},
    {"rehearsal", "Probe"},
    {"promo", "Promo"},
    {"Parking permit", "Parkgenehmigung"},
    {"Rider", "Rider"},
    {"Rider confirmation", "Rider-Bestätigung"},
    {"Contract state", "Vertragsstatus"},
    {"Technical advance", "Technisches Advancing"},

    // Place sheet.
    {"Use this place", "Diesen Ort übernehmen"},
    {"Searching…", "Suche …"},
    {"No places found. Enter the place below.", "Keine Orte gefunden. Trag den Ort unten ein."},

    // New tour.
    {"Create tour", "Tour anlegen"},
    {"Use", "Übernehmen"},
    {"Tour name", "Tourname"},
    {"e.g. Europe 2027", "z. B. Europa 2027"},
    {"First day", "Erster Tag"},
    {"That is %d days. Is the year of the last day right?", "Das sind %d Tage. Stimmt das Jahr des letzten Tags?"},
    {"Time zone of the tour", "Zeitzone der Tour"},
    {"Search time zone, e.g. Berlin", "Zeitzone suchen, z. B. Berlin"},
    {"Each day uses the time zone of its place. This one is used where a day has no place yet.",
     "Jeder Tag nutzt die Zeitzone seines Orts. Diese gilt, wo ein Tag noch keinen Ort hat."},
    {"After creating the tour you can enter the routing: day types and places for every day.",
     "Nach dem Anlegen kannst du das Routing eintragen: Tagestypen und Orte für jeden Tag."},
    {"You can't create tours in this company. Ask an admin of your company.",
     "Du kannst in dieser Firma keine Touren anlegen. Frag einen Admin deiner Firma."},
    {"The tour was created. Choose it in the tour list.", "Die Tour wurde angelegt. Wähle sie in der Tourliste."},
};

} // namespace

// Gives a view of the array, not a copy. Whoever walks it can rely on one rule that all pairs keep
// and new ones must keep too: a placeholder in the key stands in the German text in the same form,
// and no text has more than one. "%d open" goes with "%d offen", and "from %@" with "ab %@". A
// translation that dropped it would lose the value to be filled in.
std::span<const L10nPair> planTexts()
{
    // The span takes its length from the array's type, so an added pair needs no count changed.
    // Counted texts come as two pairs, since the noun changes: "1 day" gives "1 Tag", while 3 days
    // go through "%d days" to "3 Tage".
    return kDePlan;
}

// Registers the pairs under their exact keys. "Add place" and "Add place…" are two entries, told
// apart only by the ellipsis, which is one character and not three dots. A long key split over two
// source lines is still a single string, because the compiler joins the pieces; the space at the
// end of the first piece belongs to the key.
void providePlanTexts()
{
    // The array has static storage, so it stays in place until the program ends, even if the
    // lookup keeps pointing into it.
    L10n::provide(L10n::Table::DePlan, kDePlan, L10n::TablePart::Plan);
}
