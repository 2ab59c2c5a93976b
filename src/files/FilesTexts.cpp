/*
 * Holds the German wording of the files screens as a fixed table of English and German pairs. The
 * views pass the English text to L10n::t, so it doubles as the key of its entry. provideFilesTexts
 * hands the table to the lookup as the Files part of DePlan, and filesTexts lends the same array
 * to readers.
 */
#include "files/FilesTexts.h"

namespace {

// The first text must match the view's literal character for character, including ellipsis and
// capitals: "Private" serves the pill, "private" the line telling who sees a file. Markers such as
// {n}, {name} and {names} must stand unchanged in the German, since they are filled in after the
// lookup: in confirmDelete, "Delete {name}?" with rider.pdf becomes "rider.pdf löschen?".
constexpr L10nPair kDeFiles[] = {
    {"Files", "Dateien"},
    {"Loading files…", "Dateien werden geladen …"},
    {"Files not loaded", "Dateien nicht geladen"},
    {"Check the connection and try again.", "Prüfe die Verbindung und versuch es noch mal."},
    {"Try again", "Erneut versuchen"},
    {"No files yet", "Noch keine Dateien"},
    {"Drop files from the file manager here – riders, stage plots, contracts.",
     "Zieh Dateien aus dem Dateimanager hierher – Rider, Bühnenpläne, Verträge."},
    {"Upload files", "Dateien hochladen"},
    {"or drop them from the file manager", "oder aus dem Dateimanager hierher ziehen"},
    {"No files match your search.", "Keine Dateien passen zu deiner Suche."},
    {"Search files", "Dateien durchsuchen"},
    {"Clear search", "Suche leeren"},
    {"Whole tour", "Ganze Tour"},
    {"Private", "Privat"},
    {"private", "privat"},
    {"Open", "Öffnen"},
    {"Save a copy…", "Kopie sichern …"},
    {"Upload 1 file", "1 Datei hochladen"},
    {"Upload {n} files", "{n} Dateien hochladen"},
    {"Upload", "Hochladen"},
    {"Up to {n} MB per file.", "Bis zu {n} MB pro Datei."},
    {"Day", "Tag"},
    {"Note", "Notiz"},
    {"Type", "Art"},
    {"Status", "Status"},
    {"Other", "Sonstiges"},
    {"No status", "Kein Status"},
    {"Only people chosen above (private)", "Nur die oben Gewählten (privat)"},
    {"Stop upload", "Hochladen abbrechen"},
    {"Upload cancelled.", "Hochladen abgebrochen."},
    {"Upload large files?", "Große Dateien hochladen?"},
    {"These files are larger than 100 MB: {names}", "Diese Dateien sind größer als 100 MB: {names}"},
    {"Larger than {n} MB: {names}", "Größer als {n} MB: {names}"},
    {"1 file uploaded", "1 Datei hochgeladen"},
    {"{n} files uploaded", "{n} Dateien hochgeladen"},
    {"Edit file", "Datei bearbeiten"},
    {"Name", "Name"},
    {"Select a file", "Wähl eine Datei"},
    {"Edit", "Bearbeiten"},
    {"New version…", "Neue Version …"},
    {"Delete", "Löschen"},
    {"Cancel", "Abbrechen"},
    {"Save", "Speichern"},
    {"Delete this file", "Diese Datei löschen"},
    {"Details", "Details"},
    {"Drop a file here to upload a new version. The link stays the same.",
     "Zieh eine Datei hierher, um eine neue Version hochzuladen. Der Link bleibt gleich."},
    {"Size", "Größe"},
    {"Version", "Version"},
    {"Updated", "Geändert"},
    {"Who sees it", "Wer sieht es"},
    {"Only admins", "Nur Admins"},
    {"Everyone", "Alle"},
    {"Could not open the file.", "Datei ließ sich nicht öffnen."},
    {"New version uploaded. The link stays the same.", "Neue Version hochgeladen. Der Link bleibt gleich."},
    {"Delete {name}?", "{name} löschen?"},
    {"The file is removed for everyone.", "Die Datei wird für alle entfernt."},
    {"This file is too large.", "Diese Datei ist zu groß."},
    {"Select a tour", "Wähle eine Tour"},
};

} // namespace

// The span points into the constant array, so it stays valid for the whole run and owns nothing.
std::span<const L10nPair> filesTexts()
{
    return kDeFiles;
}

// The part keeps these entries apart from the other texts provided for DePlan.
void provideFilesTexts()
{
    L10n::provide(L10n::Table::DePlan, kDeFiles, L10n::TablePart::Files);
}
