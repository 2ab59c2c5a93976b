#include "account/AccountTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDeAccount[] = {
    // Sign-in screen
    {"Days, crew, travel and guests of your tours – in one place.",
     "Tage, Crew, Reisen und Gäste deiner Touren – an einem Ort."},
    {"Hide server", "Server ausblenden"},
    {"Login link", "Anmeldelink"},
    {"Only needed for a self-hosted Roadbrindle.", "Nur nötig für ein selbst betriebenes Roadbrindle."},
    {"Other server…", "Anderer Server …"},
    {"Sign-in method", "Anmeldeart"},
    // Settings window and profile
    {"My profile", "Mein Profil"},
    {"Profile", "Profil"},
    {"Notifications", "Mitteilungen"},
    {"Security", "Sicherheit"},
    {"Not signed in", "Nicht angemeldet"},
    {"Sign in to Roadbrindle first.", "Melde dich zuerst bei Roadbrindle an."},
    {"Time format", "Zeitformat"},
    {"Language & region", "Sprache & Region"},
    {"About", "Über"},
    {"Preview", "Vorschau"},
    {"Show day", "Show"},
    {"Applies to all windows right away.", "Gilt sofort für alle Fenster."},
    {"%d of %d filled in", "%d von %d ausgefüllt"},
    {"Delete account…", "Konto löschen …"},
    {"You have no password: sign out, sign in again and delete within 15 minutes.",
     "Du hast kein Passwort: abmelden, neu anmelden und innerhalb von 15 Minuten löschen."},
    {"This company is linked to XRV and cannot be deleted here.",
     "Diese Firma ist mit XRV verbunden und kann hier nicht gelöscht werden."},
    {"Owner", "Inhaber"},
    {"Admin", "Admin"},
    {"Tour manager", "Tourmanager"},
    {"Your companies", "Deine Firmen"},
    {"Day sheet PDF", "Day Sheet (PDF)"},
    {"used on %d days", "an %d Tagen genutzt"},
    {"used on 1 day", "an 1 Tag genutzt"},
    {"Not used yet", "Noch nicht genutzt"},
    {"Delete “%@”?", "„%@“ löschen?"},
    {"tours", "Touren"},
    {"tour", "Tour"},
    {"people", "Personen"},
    {"person", "Person"},
    {"companies", "Firmen"},
    {"company", "Firma"},
    {"valid until", "gültig bis"},
    {"never", "nie"},
    {"you", "du"},
    {"times", "mal"},
    {"Platform (Superadmin)…", "Plattform (Superadmin) …"},
    {"Platform", "Plattform"},
    {"Copied", "Kopiert"},
    {"Please confirm your email address first (Settings › Security).",
     "Bitte bestätige zuerst deine E-Mail-Adresse (Einstellungen › Sicherheit)."},
};

} // namespace

std::span<const L10nPair> accountTexts()
{
    return kDeAccount;
}

void provideAccountTexts()
{
    L10n::provide(L10n::Table::DeAccount, kDeAccount);
}
