/*
 * Holds the fixed English-to-German pairs of the money screens and gives them out in two ways: as
 * a read-only view to walk through, and as the DeMoney table handed to the text lookup. The
 * English text doubles as the key, so rewording an English literal at a call site means changing
 * its key here too, dashes and quotation marks included. A German text has to keep the
 * placeholders of its key in the same order, because MoneyText::format() fills them by position:
 * "%d shows" with 3 becomes "3 Shows".
 */
#include "money/MoneyTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDeMoney[] = {
    // Shown by the day sheet and the navigation.
    {"Settlement", "Abrechnung"},
    {"Budget", "Budget"},
    {"Invoices", "Rechnungen"},
    {"Money access", "Geld-Zugriff"},
    {"Overview", "Übersicht"},
    {"Money", "Geld"},
    // Reading the money.
    {"Could not read the answer from the server.", "Die Antwort des Servers konnte nicht gelesen werden."},
    {"This file is not on the Roadbrindle server, so it was not opened.",
     "Diese Datei liegt nicht auf dem Roadbrindle-Server und wurde deshalb nicht geöffnet."},
    {"No access to the money of this tour", "Kein Zugriff auf die Finanzen dieser Tour"},
    {"Deals, settlements, budget and invoices of this tour will show here.",
     "Deals, Abrechnungen, Budget und Rechnungen dieser Tour erscheinen hier."},
    {"Other", "Sonstiges"},
    // Invoices.
    {"Invoice", "Rechnung"},
    {"Pro forma invoice", "Proforma-Rechnung"},
    {"Credit note", "Gutschrift"},
    {"Draft", "Entwurf"},
    {"Issued", "Ausgestellt"},
    {"Sent", "Versendet"},
    {"Paid", "Bezahlt"},
    {"Cancelled", "Storniert"},
    {"VAT charged", "mit USt."},
    {"Reverse charge (EU)", "Reverse Charge (EU)"},
    {"No VAT – customer abroad", "Keine USt. – Kunde im Ausland"},
    {"No VAT – small business", "Keine USt. – Kleinunternehmer"},
    // Deals and contracts.
    {"Guarantee vs. %", "Garantie vs. %"},
    {"Guarantee plus %", "Garantie plus %"},
    {"Door deal", "Door-Deal"},
    {"Guarantee (flat fee)", "Garantie (Festgage)"},
    {"sent", "versendet"},
    {"signed", "unterschrieben"},
    {"not sent yet", "noch nicht versendet"},
    // Contracts and riders.
    {"Contracts & riders", "Verträge & Rider"},
    {"Contracts, riders, stage plots and settlements for every show – with their status.",
     "Verträge, Rider, Bühnenpläne und Abrechnungen für jede Show – mit ihrem Stand."},
    {"No shows yet", "Noch keine Shows"},
    {"Upload files in the browser", "Dateien im Browser hochladen"},
    {"Show", "Show"},
    {"Contract", "Vertrag"},
    {"1 show", "1 Show"},
    {"%d shows", "%d Shows"},
    {"Open a file", "Datei öffnen"},
    {"Commented", "Kommentiert"},
    {"Signed", "Unterschrieben"},
    {"Final", "Endfassung"},
    {"Uploaded", "Hochgeladen"},
    // Money access.
    {"Who may change money, and which artists they see. People need the area “Money” in groups & rights first.",
     "Wer Finanzen ändern darf und welche Künstler er sieht. Dafür braucht man zuerst den Bereich „Geld“ unter Gruppen & Rechte."},
    {"Nobody else has the area “Money” yet.", "Sonst hat noch niemand den Bereich „Geld“."},
    {"Tour admin", "Tour-Admin"},
    {"Tour admin – always full access.", "Tour-Admin – immer voller Zugriff."},
    {"No access set yet: can only read, sees no artists.",
     "Noch kein Zugriff festgelegt: kann nur lesen, sieht keine Künstler."},
    {"Can change", "Darf ändern"},
    {"Artists (none ticked = all)", "Künstler (keiner angehakt = alle)"},
    {"Save", "Speichern"},
    {"Back to full access", "Zurück zu vollem Zugriff"},
    {"Saved", "Gespeichert"},
};

} // namespace

// The view points straight at the constant array, which lives as long as the program, so callers
// may keep it. Its length comes from the array type; a new pair needs no count changed.
std::span<const L10nPair> moneyTexts()
{
    return kDeMoney;
}

// Registers the same array that moneyTexts() shows. MoneyAccessPage, for one, looks its texts up
// once while it is being built, so the table has to be in place before such a page is made.
void provideMoneyTexts()
{
    L10n::provide(L10n::Table::DeMoney, kDeMoney);
}
