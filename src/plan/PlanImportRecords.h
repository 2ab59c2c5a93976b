#pragma once

#include "plan/PlanAIRecords.h"

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The file import of a tour: the overview, one import job with its column assignment and
// preview rows, the outcome of applying it, the recent imports and the answer of an undo. The
// service parses the files; these records only carry what it found. Decoded only.
//
// Field keys stay in snake case where they are values (a field's key, `required`, `missing`,
// the values of `mapping`); as the keys of a row's values they arrive in camel case and are read
// through planVal.

struct PlanImportField {
    QString key;   // snake case: the value stored in a mapping
    QString label; // English, shown through the text lookup

    static PlanImportField decode(const Json::Object &o);
    bool operator==(const PlanImportField &) const = default;
};

// One preview row: ready when ok and not outside, outside the tour when both, skipped when not ok.
struct PlanImportRow {
    qint64 n = 0;
    std::optional<QMap<QString, QString>> values; // keys in camel case; null values left out
    std::optional<QString> date;
    bool ok = false;
    std::optional<bool> outside;
    std::optional<QString> problem;
    std::optional<QString> start;
    std::optional<QString> end;
    std::optional<QString> name;

    static PlanImportRow decode(const Json::Object &o);
    bool operator==(const PlanImportRow &) const = default;
};

struct PlanImportResult {
    std::optional<qint64> created;
    std::optional<qint64> skipped;
    std::optional<qint64> cleared;
    std::optional<qint64> invalid;
    std::optional<qint64> outside;
    std::optional<qint64> rows;
    std::optional<bool> undo;
    std::optional<QString> kind;

    static PlanImportResult decode(const Json::Object &o);
    bool operator==(const PlanImportResult &) const = default;
};

struct PlanImportJob {
    QString id;
    QString kind;
    std::optional<QString> filename;
    QList<QString> columns;
    QList<QString> kinds;
    QMap<QString, QString> mapping; // column position ("0" is the first) → field key
    bool applied = false;
    std::optional<bool> undone;
    std::optional<PlanImportResult> result;
    QList<PlanImportField> fields;
    QList<QString> required; // a key, or alternatives joined by "|"
    std::optional<bool> isAdmin;
    std::optional<bool> realAdmin;
    std::optional<QList<QString>> missing;
    std::optional<qint64> nOk;
    std::optional<qint64> nOut;
    std::optional<qint64> nBad;
    std::optional<qint64> nRows;
    std::optional<QString> first;
    std::optional<QString> last;
    std::optional<QList<PlanImportRow>> rows;
    std::optional<qint64> mailed;

    static PlanImportJob decode(const Json::Object &o);
};

struct PlanImportRecent {
    QString id;
    QString kind;
    std::optional<QString> filename;
    std::optional<QString> user;
    std::optional<QString> at;
    std::optional<bool> undone;
    std::optional<qint64> created;
    std::optional<bool> canUndo;

    static PlanImportRecent decode(const Json::Object &o);
    bool operator==(const PlanImportRecent &) const = default;
};

struct PlanImportOverview {
    QList<QString> kinds;
    std::optional<QList<QString>> samples;
    QList<PlanImportRecent> recent;
    PlanAIInfo ai;

    static PlanImportOverview decode(const Json::Object &o);
};

// The answer of an undo: how many entries (for an assisted import: changes) went.
struct PlanRemoved {
    qint64 removed = 0;

    static PlanRemoved decode(const Json::Object &o);
};
