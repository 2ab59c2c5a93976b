#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"
#include "plan/PlanKeyLabel.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A group or tag that may see a private file.
struct FilesAudience {
    std::optional<QString> name;
    QString key;

    static FilesAudience decode(const Json::Object &o);
    bool operator==(const FilesAudience &) const = default;
};

// One file of a tour; identified by its id.
struct FilesDoc {
    QString id;
    QString name;
    std::optional<QString> mime;
    std::optional<JSONValue> size;    // bytes, normally a number
    std::optional<JSONValue> version; // a number or a text
    std::optional<QString> note;
    std::optional<QString> day; // absent: the whole tour
    std::optional<bool> restricted;
    std::optional<QString> updated; // ISO 8601
    std::optional<QList<FilesAudience>> audience;
    QString url; // path on the server that opens the file
    std::optional<QString> kind;      // "other" counts as none
    std::optional<QString> docStatus; // "none" counts as none
    std::optional<QString> kindLabel;
    std::optional<QString> statusLabel;
    std::optional<QStringList> audienceKeys;
    std::optional<QString> download; // path for a saved copy when it differs from url
    std::optional<bool> canEdit;

    static FilesDoc decode(const Json::Object &o);
    bool operator==(const FilesDoc &) const = default;

    // The version as a whole number: 1 when absent or unreadable.
    qint64 versionNumber() const;
    bool isRestricted() const { return restricted.value_or(false); }
};

// The files of a tour (GET …/files) with the choices of the upload and edit sheets.
struct FilesListing {
    QList<FilesDoc> files;
    bool canEdit = false;
    QList<PlanKeyLabel> kinds;
    QList<PlanKeyLabel> statuses;
    std::optional<qint64> maxMb;

    static FilesListing decode(const Json::Object &o);
    bool operator==(const FilesListing &) const = default;
};
