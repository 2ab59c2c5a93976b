#pragma once

#include "plan/PlanImportRecords.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The texts of the import pages that do not need a widget: kind names and symbols, the meta
// line of a recent import, the names of missing columns and the cells of the preview.

// "Routing", "Schedule item", …; a kind the table does not know is its own label, not looked up.
QString planKindLabel(const QString &kind);
// The symbol of a kind; "doc" for a kind the table does not know.
QString planKindIcon(const QString &kind);

// Person, time and tail joined by " · ": a given person counts even when empty; the time
// stamp (fractions of seconds allowed) shows as the date and short time of the interface
// language in the user's time zone, and is left out when it is no internet time stamp.
QString planMetaLine(const std::optional<QString> &person, const std::optional<QString> &time, const QString &tail);

// The looked-up format with its "%d" and "%@" placeholders filled in order, after the lookup
// so that German keeps its own word order.
QString planFill(const char *english, const QStringList &values);
// "1 suggestion" for one, else the plural format filled with the count.
QString planCount(qint64 count, const char *one, const char *many);

// Whether some required entry of the job names the key (alternatives count too).
bool planRequired(const PlanImportJob &job, const QString &key);
// The missing entries by their field labels: alternatives joined by " / ", entries by ", ".
QString planMissingText(const PlanImportJob &job, const QList<QString> &missing);
// The text of a preview cell: the row's date as a short day for the key "date", else the
// row's value under the key (camel case first), else empty.
QString planImportCell(const PlanImportRow &row, const QString &key);

// The label of a field of an assisted import; a key the table does not know shows as it is.
QString planAIFieldLabel(const QString &key);
