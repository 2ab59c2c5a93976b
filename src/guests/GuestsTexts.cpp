/*
 * Holds the German guest-list texts as a constant table and merges them into the lookup's table
 * DeGuests. The merge copies what that table holds at the moment, appends the pairs whose English
 * key is not there yet, and hands the combined list back to the lookup. The lookup is given a view
 * of the list, not a list of its own, so the storage behind it is kept in static variables.
 * Calling the merge again is cheap while the table is still the list handed in last; once another
 * list has taken its place, the merge runs anew.
 */
#include "guests/GuestsTexts.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

namespace {

// English key → German text, each key once.
constexpr L10nPair kDeGuests[] = {
    {"Manage", "Verwalten"},
    {"Limits per show", "Limits pro Show"},
    {"Shows", "Shows"},
    {"No shows yet", "Noch keine Shows"},
    {"Guest list", "Gästeliste"},
    {"Tickets approved", "Tickets freigegeben"},
    {"waiting", "warten"},
    {"Check in", "Abhaken"},
    {"Cancel", "Abbrechen"},
    {"Guest list settings", "Gästeliste-Einstellungen"},
    {"Door list (PDF)", "Liste für die Abendkasse (PDF)"},
    {"Door list", "Gästeliste Abendkasse"},
    {"Add guest", "Gast hinzufügen"},
    {"Request guests", "Gäste anfragen"},
    {"The guest list for this show is closed.", "Die Gästeliste für diese Show ist geschlossen."},
    {"You see your own requests. The tour manager approves them.",
     "Du siehst deine eigenen Anfragen. Das Tour-Management gibt sie frei."},
    {"Delete", "Löschen"},
    {"No guests for this show yet", "Noch keine Gäste für diese Show"},
    {"Band and crew request their guests here. You approve them and print the door list for the box office.",
     "Band und Crew tragen hier ihre Gäste ein. Du gibst frei und druckst die Liste für die Abendkasse."},
    {"Request tickets for your friends and family. The tour manager approves them.",
     "Frag Tickets für Freunde und Familie an. Das Tour-Management gibt sie frei."},
    {"1 ticket", "1 Ticket"},
    {"{n} tickets", "{n} Tickets"},
    {"1 ticket left", "noch 1 Ticket frei"},
    {"{n} tickets left", "noch {n} Tickets frei"},
    {"No limit set", "Kein Limit gesetzt"},
    {"Waiting for approval", "Wartet auf Freigabe"},
    {"Tickets checked in", "Tickets eingecheckt"},
    {"Tick guests off at the door", "Hak die Gäste am Einlass ab"},
    {"Passes", "Pässe"},
    {"Nobody found.", "Niemand gefunden."},
    {"Waiting", "Wartet"},
    {"Arrived", "Da"},
    {"Approved", "Freigegeben"},
    {"Declined", "Abgelehnt"},
    {"Tickets", "Tickets"},
    {"Requested by", "Angefragt von"},
    {"Approve", "Freigeben"},
    {"Decline", "Ablehnen"},
    {"Undo", "Rückgängig"},
    {"Edit", "Bearbeiten"},
    {"Check-in", "Check-in"},
    {"Done", "Fertig"},
    {"No approved guests yet.", "Noch keine freigegebenen Gäste."},
    {"Aftershow", "Aftershow"},
    {"All", "Alle"},
    {"Saved", "Gespeichert"},
    {"Deleted", "Gelöscht"},
    {"Checked in", "Angekommen"},
    {"Edit guest", "Gast bearbeiten"},
    {"Send request", "Anfrage senden"},
    {"Save", "Speichern"},
    {"First name", "Vorname"},
    {"Last name", "Nachname"},
    {"Pass", "Pass"},
    {"Email", "E-Mail"},
    {"Phone", "Telefon"},
    {"Note", "Notiz"},
    {"Guest added", "Gast hinzugefügt"},
    {"Request sent", "Anfrage gesendet"},
    {"Apply to", "Gilt für"},
    {"This show only", "Nur diese Show"},
    {"All shows", "Alle Shows"},
    {"Tickets for this show", "Tickets für diese Show"},
    {"no limit", "kein Limit"},
    {"Max. per person", "Max. pro Person"},
    {"Request deadline (this show)", "Anfrageschluss (diese Show)"},
    {"Date", "Datum"},
    {"Time", "Uhrzeit"},
    {"After that, only admins can add guests.", "Danach können nur noch Admins Gäste eintragen."},
    {"Requests need approval", "Anfragen brauchen eine Freigabe"},
    {"Everyone sees all requests", "Alle sehen alle Anfragen"},
    {"Only admins add guests", "Nur Admins tragen Gäste ein"},
    {"Passes and limits per show", "Pässe und Limits pro Show"},
    {"New pass", "Neuer Pass"},
    {"e.g. Meet & Greet", "z. B. Meet & Greet"},
    {"Capacity", "Kapazität"},
    {"No show days yet", "Noch keine Show-Tage"},
    {"Mark days as “Show day” in the routing, then they appear here.",
     "Markier Tage im Routing als „Show-Tag“, dann tauchen sie hier auf."},
    {"Open day", "Tag öffnen"},
    {"No place yet", "Noch kein Ort"},
    {"1 waiting", "1 wartet"},
    {"Guest", "Gast"},
    {"Backstage", "Backstage"},
    {"All Access", "All Access"},
    {"Photo", "Foto"},
    {"Guest list not available", "Gästeliste nicht verfügbar"},
    {"Select a show", "Wähl eine Show"},
    {"The show is in the future. Check in anyway?", "Die Show ist erst noch. Trotzdem einchecken?"},
    {"Check-in mode", "Check-in-Modus"},
    {"Door list (CSV)", "Abendkassen-Liste (CSV)"},
    {"Door list for the box office", "Liste für die Abendkasse"},
    {"Request deadline", "Anfrageschluss"},
    {"Delete this guest?", "Diesen Gast löschen?"},
    {"Search guests", "Gäste suchen"},
    {"(you)", "(du)"},
    {"Back to waiting", "Zurück auf wartend"},
    {"Undo check-in", "Check-in zurücknehmen"},
    {"Copy email", "E-Mail kopieren"},
    {"Type a name …", "Namen eingeben …"},
    {"↑ ↓ choose · Return checks in or undoes · Esc clears the search",
     "↑ ↓ auswählen · Return checkt ein oder nimmt zurück · Esc leert die Suche"},
    {"Check-in undone", "Check-in zurückgenommen"},
    {"Company / relation", "Firma / Beziehung"},
    {"Companions (+1)", "Begleitung (+1)"},
    {"Guest only", "Nur Gast"},
    {"tickets", "Tickets"},
    {"No pass", "Kein Pass"},
    {"Up to {n} tickets per person", "Bis zu {n} Tickets pro Person"},
    {"Up to 1 ticket per person", "Bis zu 1 Ticket pro Person"},
    {"The tour manager approves your request.", "Der Tourmanager gibt deine Anfrage frei."},
    {"Ticket limit for each show. Empty or 0 means no limit.", "Ticket-Limit je Show. Leer oder 0 heißt kein Limit."},
    {"Default for shows without their own limit", "Standard für Shows ohne eigenes Limit"},
    {"Check your connection and reload (⌘R).", "Prüf die Verbindung und lade neu (⌘R)."},
    {"Next show", "Nächste Show"},
    {"Previous show", "Vorige Show"},
    {"Open this day in Days", "Diesen Tag unter Tage öffnen"},
    {"Check-in mode for the door", "Check-in-Modus für den Einlass"},
    {"Clear search", "Suche leeren"},
    {"Leave check-in mode", "Check-in-Modus verlassen"},
    {"Loading guest list…", "Gästeliste wird geladen …"},
    {"Loading guests…", "Gäste werden geladen …"},
    {"Quota used up", "Kontingent ausgeschöpft"},
    {"Show all guests", "Alle Gäste zeigen"},
    {"Contact (optional)", "Kontakt (optional)"},
    {"Loading limits…", "Limits werden geladen …"},
    {"Rules", "Regeln"},
    {"Tickets per show", "Tickets pro Show"},
    // Texts of the guest-list screens that the table above leaves out.
    {"Today", "Heute"},
    {"Try again", "Erneut versuchen"},
    {"The guest list of this show could not be loaded.", "Die Gästeliste dieser Show konnte nicht geladen werden."},
    {"The ticket limits could not be loaded.", "Die Ticket-Limits konnten nicht geladen werden."},
    {"The guest-list rules could not be loaded.", "Die Regeln der Gästeliste konnten nicht geladen werden."},
};

} // namespace

// A German text whose English key contains "{n}" must contain "{n}" as well, since
// GuestsText::withNumber replaces it after the translation; without it the number would vanish
// from the German screen.
std::span<const L10nPair> guestsTexts()
{
    // The array has static storage, so the returned view stays valid for the whole run.
    return kDeGuests;
}

// The order of steps matters: read the current table, build the new list completely, set the old
// one aside, and only then hand over the new one. The lookup therefore gets a finished list.
void provideGuestsTexts()
{
    // The merged list lives for the rest of the run, as the lookup asks of every table.
    static std::vector<L10nPair> merged;
    // This is a view of the list in the table now, which may be the merged list of an earlier call
    // or one that came from elsewhere.
    const std::span<const L10nPair> current = L10n::pairs(L10n::Table::DeGuests);
    // Addresses are compared, not contents: the same address means the table still shows the list
    // built here. The test for an empty list covers the first call, when both addresses may be
    // null although nothing has been merged.
    if (current.data() == merged.data() && !merged.empty())
        return; // handed in already, and nothing came in since
    // Working on a copy keeps the list now in use unchanged while this one grows. Copying a pair
    // is enough, because the added texts are string literals that outlive it.
    std::vector<L10nPair> next(current.begin(), current.end());
    // The set holds the keys that were in the table before this merge. It need not grow in the
    // loop below, because kDeGuests has each key once.
    QSet<QString> keys;
    for (const L10nPair &pair : next)
        keys.insert(QString::fromUtf8(pair.en));
    // With 10 pairs in the table, 2 of them under keys that also occur here, the new list has
    // those 10 followed by all pairs of kDeGuests but 2.
    for (const L10nPair &pair : kDeGuests) {
        // A pair already in the table wins and keeps its German text. The comparison is
        // case-sensitive, so "Waiting" (Wartet) and "waiting" (warten) are two keys and both get
        // in.
        if (!keys.contains(QString::fromUtf8(pair.en)))
            next.push_back(pair);
    }
    // Earlier merged lists stay alive: a lookup on another thread may still be reading one.
    static std::vector<std::vector<L10nPair>> retired;
    // Moving a vector hands on its buffer without copying the pairs, so views of the old list
    // still point at valid memory. On the first call this merely stores an empty list.
    retired.push_back(std::move(merged));
    // The buffer moves again, so its address is now that of merged, which the check at the top
    // compares on the next call.
    merged = std::move(next);
    // From here on merged must not be changed in place: growing it could move the buffer away from
    // under the lookup's view.
    L10n::provide(L10n::Table::DeGuests, merged);
}
