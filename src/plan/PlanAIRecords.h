#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The assisted import: the service reads a pasted text, a PDF or a photo and answers with
// suggestions that the user picks, corrects and saves. Decoded only.
//
// Suggestion values arrive with their keys in camel case ("day_type" as "dayType") while the
// import's field lists name fields in snake case, so values are read through planVal. The keys
// of `fields` (kinds) and `errors` (suggestion identifiers) are kept exactly as sent, so that
// they match a suggestion's kind and identifier whatever those look like.

struct PlanAIRecent {
    QString id;
    std::optional<QString> summary;
    std::optional<QString> filename;
    std::optional<QString> at;
    std::optional<bool> applied;
    std::optional<bool> undone;
    std::optional<qint64> n;
    std::optional<QString> user;

    static PlanAIRecent decode(const Json::Object &o);
    bool operator==(const PlanAIRecent &) const = default;
};

// Whether the assisted import is on for the tour, this month's count and the recent imports.
struct PlanAIInfo {
    bool enabled = false;
    QList<QString> kinds;
    std::optional<qint64> used;
    std::optional<qint64> limit;
    std::optional<QString> provider;
    std::optional<QList<PlanAIRecent>> recent;

    static PlanAIInfo decode(const Json::Object &o);
};

struct PlanAIProposal {
    QString id;
    QString kind;
    std::optional<QMap<QString, QString>> values;  // keys in camel case
    std::optional<QString> problem;
    std::optional<QString> info;
    std::optional<QMap<QString, QString>> current; // keys in camel case
    std::optional<QString> confidence;             // "low" marks an unsure suggestion
    std::optional<QString> quote;

    static PlanAIProposal decode(const Json::Object &o);
    bool operator==(const PlanAIProposal &) const = default;
};

struct PlanAIImport {
    QString id;
    std::optional<QString> summary;
    std::optional<QString> filename;
    std::optional<QString> source;
    bool applied = false;
    bool undone = false;
    QMap<QString, QList<QString>> fields; // kind → field keys in snake case, in display order
    std::optional<QList<QString>> textarea;
    QList<PlanAIProposal> proposals;
    QList<QString> done;
    std::optional<QMap<QString, QString>> errors; // suggestion identifier → message

    static PlanAIImport decode(const Json::Object &o);
};

// A map of texts whose keys the service's decoder turns into camel case, as every record key.
// Null values count as no value and are left out.
std::optional<QMap<QString, QString>> planCamelTexts(const Json::Object &o, const QString &field);
