#pragma once

#include "core/Json.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the service says before a tour is created (GET /api/v1/tours/new): whether the user
// may create one here, and the artist names the company already knows.
struct PlanNewTourOptions {
    bool canCreate = false;
    std::optional<QStringList> artistNames;
    std::optional<QString> tz;

    static PlanNewTourOptions decode(const Json::Object &o);
    bool operator==(const PlanNewTourOptions &) const = default;
};

// The answer of a create: the new tour's identifier.
struct PlanCreated {
    QString id;

    static PlanCreated decode(const Json::Object &o);
};

// The new-tour form's rules, apart from the sheet.
namespace PlanNewTour {

// Blanks (spaces, tabs) off both ends.
QString trimmed(const QString &text);
// The known names to offer under the artist field (at most eight).
QStringList artistHits(const QString &artist, const std::optional<PlanNewTourOptions> &options);
// Time zones whose identifier holds the query (a blank standing for "_"), at most eight, from
// the query's second character on.
QStringList tzHits(const QString &query, const QStringList &zones);
QStringList tzHits(const QString &query);
// The number of days from start to end, both counted; 0 when either is not a day.
int days(const QString &start, const QString &end);
// Whether the form may be sent.
bool canSave(const std::optional<PlanNewTourOptions> &options, const QString &artist, const QString &name,
             const QString &start, const QString &end);
// The create request's body.
QJsonObject body(const QString &artist, const QString &name, const QString &start, const QString &end, const QString &tz);

} // namespace PlanNewTour
