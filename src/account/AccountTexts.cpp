/*
 * Holds the German texts as a constant table keyed by the English text, and gives it out in two
 * ways: as a read-only view and by handing it to the text lookup. Screens pass the English text
 * itself to L10n::t(), so a key has to equal that text character for character, including "…" and
 * "–": "Delete account" and "Delete account…" are two entries. A wording changed in a screen must
 * be changed here as well. Long keys are split over several literals, which the compiler joins, so
 * the split may differ from the one in the screen.
 */
#include "account/AccountTexts.h"

namespace {

// English key → German text.
constexpr L10nPair kDeAccount[] = {
    // Settings window, General and Appearance tabs
    {"Profile", "Profil"},
    {"Notifications", "Mitteilungen"},
    {"Security", "Sicherheit"},
    {"Sign in to Roadbrindle first.", "Melde dich zuerst bei Roadbrindle an."},
    {"Not signed in", "Nicht angemeldet"},
    {"Time format", "Zeitformat"},
    {"About", "Über"},
    {"Applies to all windows right away.", "Gilt sofort für alle Fenster."},
    {"Preview", "Vorschau"},
    {"Show day", "Show"},
    {"Language & region", "Sprache & Region"},
    {"General", "Allgemein"},
    {"Appearance", "Darstellung"},
    {"Account", "Konto"},
    {"Language", "Sprache"},
    {"System", "System"},
    {"Language changes apply after a restart.", "Sprachänderungen gelten nach einem Neustart."},
    {"Version", "Version"},
    {"Server", "Server"},
    {"Check for updates…", "Nach Updates suchen …"},
    {"Today", "Heute"},
    {"Soundcheck", "Soundcheck"},
    {"Doors", "Einlass"},
    {"Show", "Show"},
    {"Settings", "Einstellungen"},
    // Profile tab
    {"My profile", "Mein Profil"},
    {"Your tour managers see it under Crew. Fill it in once – it is used on every tour.",
     "Deine Tourmanager sehen es unter Crew. Einmal ausfüllen – es gilt auf jeder Tour."},
    {"Your saved profile could not be read, so it cannot be changed right now. Nothing was lost – please contact us.",
     "Dein gespeichertes Profil konnte nicht gelesen werden und lässt sich gerade nicht ändern. Es ist nichts "
     "verloren – bitte melde dich bei uns."},
    {"Locked fields are stored encrypted. Only the tour managers of your tours see them.",
     "Felder mit Schloss werden verschlüsselt gespeichert. Nur die Tourmanager deiner Touren sehen sie."},
    {"Stored encrypted", "Verschlüsselt gespeichert"},
    {"Saved", "Gespeichert"},
    {"Contact", "Kontakt"},
    {"Food", "Essen"},
    {"Fields filled in", "Ausgefüllte Felder"},
    {"%d of %d filled in", "%d von %d ausgefüllt"},
    {"Profile could not be loaded", "Profil konnte nicht geladen werden"},
    {"Check your connection and try again.", "Prüfe deine Verbindung und versuche es noch einmal."},
    {"Try again", "Erneut versuchen"},
    {"Loading profile…", "Profil wird geladen …"},
    {"Name", "Name"},
    {"Email", "E-Mail"},
    {"Save", "Sichern"},
    {"Travel", "Reise"},
    {"Mobile phone", "Handynummer"},
    {"With country code", "Mit Ländervorwahl"},
    {"Date of birth", "Geburtsdatum"},
    {"Home address", "Wohnadresse"},
    {"For visas and insurance", "Für Visa und Versicherung"},
    {"Diet", "Ernährung"},
    {"Vegetarian", "Vegetarisch"},
    {"Vegan", "Vegan"},
    {"No pork", "Kein Schwein"},
    {"Allergies", "Allergien"},
    {"Passport number", "Passnummer"},
    {"Seat", "Sitzplatz"},
    {"Window", "Fenster"},
    {"Aisle", "Gang"},
    {"Frequent flyer number", "Vielfliegernummer"},
    // Security tab
    {"Set a password", "Passwort festlegen"},
    {"Change password", "Passwort ändern"},
    {"Current password", "Aktuelles Passwort"},
    {"New password", "Neues Passwort"},
    {"Repeat new password", "Neues Passwort wiederholen"},
    {"At least 8 characters. Other devices are logged out afterwards.",
     "Mindestens 8 Zeichen. Andere Geräte werden danach abgemeldet."},
    {"Save password", "Passwort sichern"},
    {"Devices", "Geräte"},
    {"Lost a phone or used a shared computer? Log out everywhere except here. Push notifications to the other "
     "devices stop and your calendar link is renewed.",
     "Handy verloren oder einen fremden Computer benutzt? Melde dich überall außer hier ab. Push-Mitteilungen an "
     "die anderen Geräte hören auf und dein Kalender-Link wird erneuert."},
    {"Log out other devices", "Andere Geräte abmelden"},
    {"Email address", "E-Mail-Adresse"},
    {"Your email address is not confirmed yet.", "Deine E-Mail-Adresse ist noch nicht bestätigt."},
    {"Send confirmation link", "Bestätigungslink senden"},
    {"Password saved. Other devices were logged out.", "Passwort gesichert. Andere Geräte wurden abgemeldet."},
    {"All other devices are logged out.", "Alle anderen Geräte sind abgemeldet."},
    {"We sent you a confirmation link.", "Wir haben dir einen Bestätigungslink geschickt."},
    {"Wrong email or password.", "E-Mail oder Passwort falsch."},
    {"At least 8 characters.", "Mindestens 8 Zeichen."},
    {"The passwords do not match.", "Die Passwörter stimmen nicht überein."},
    {"That did not work.", "Das hat nicht geklappt."},
    // Account tab
    {"Your data", "Deine Daten"},
    {"Download everything we store about you as a JSON file: account, profile, tours, messages and devices.",
     "Lade alles herunter, was wir über dich speichern, als JSON-Datei: Konto, Profil, Touren, Nachrichten und "
     "Geräte."},
    {"Download my data", "Meine Daten herunterladen"},
    {"Delete account", "Konto löschen"},
    {"Delete account…", "Konto löschen …"},
    {"Deleting is final. Your account, your profile and your logins are removed right away. On tours of other "
     "companies you stay listed with name and role only.",
     "Löschen ist endgültig. Dein Konto, dein Profil und deine Anmeldungen werden sofort entfernt. Auf Touren "
     "anderer Firmen bleibst du nur mit Name und Rolle gelistet."},
    {"These companies are deleted too (you are the only member):",
     "Diese Firmen werden mitgelöscht (du bist das einzige Mitglied):"},
    {"This company is linked to XRV and cannot be deleted here.",
     "Diese Firma ist mit XRV verbunden und kann hier nicht gelöscht werden."},
    {"First make someone else owner of your company, or remove the other people.",
     "Mach zuerst jemand anderen zum Inhaber deiner Firma oder entferne die anderen Personen."},
    {"Type your email address to confirm", "Gib zur Bestätigung deine E-Mail-Adresse ein"},
    {"You have no password: sign out, sign in again and delete within 15 minutes.",
     "Du hast kein Passwort: abmelden, neu anmelden und innerhalb von 15 Minuten löschen."},
    {"Delete your account for good?", "Dein Konto endgültig löschen?"},
    {"This cannot be undone.", "Das kann nicht rückgängig gemacht werden."},
    {"Owner", "Inhaber"},
    {"Admin", "Admin"},
    {"Tour manager", "Tourmanager"},
    {"Checking…", "Wird geprüft …"},
    {"Could not load. Check your connection.", "Konnte nicht laden. Prüfe deine Verbindung."},
    {"Signed in", "Angemeldet"},
    {"Signed in as", "Angemeldet als"},
    {"Company", "Firma"},
    {"Sign out", "Abmelden"},
    {"Password", "Passwort"},
    {"Cancel", "Abbrechen"},
    {"Save my data", "Meine Daten sichern"},
    {"Saved to %@", "Gespeichert unter %@"},
    {"The file could not be written.", "Die Datei konnte nicht geschrieben werden."},
    // Shared by the company and console screens
    {"tours", "Touren"},
    {"tour", "Tour"},
    {"people", "Personen"},
    {"person", "Person"},
    {"companies", "Firmen"},
    {"company", "Firma"},
};

} // namespace

// Gives a view of the table without copying it. The array is a constant with static storage, so
// the view stays valid for the whole run and callers may keep it. The array itself is local to
// this file, which makes this function the way for other code to read the entries, for example to
// go through the keys.
std::span<const L10nPair> accountTexts()
{
    // The length of the span comes from the array type, so a new row needs no count to be updated.
    // Placeholders must survive translation: "%d of %d filled in" has two "%d" in both languages
    // and in the same order, and AccountDataTab::exportData() replaces the "%@" of "Saved to %@"
    // with the path. The key that ends in "only member):" has no trailing blank, because
    // refreshPlan() adds one before the company names.
    return kDeAccount;
}

// Has to run before the account widgets are built. AccountAppearanceTab and AccountDataTab call
// L10n::t() in their constructors and store the results in labels and buttons, so a table handed
// over later would not change the texts they already show.
void provideAccountTexts()
{
    // Registers the same array that accountTexts() shows, so the two can't drift apart. Some
    // entries state a rule that code elsewhere enforces: both "At least 8 characters" texts repeat
    // AccountPasswordRules::minimumLength, so a new minimum means changing the keys, their German
    // texts and the screens that use them together.
    L10n::provide(L10n::Table::DeAccount, kDeAccount);
}
