#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One status a show's advance can have. The client relies on the keys "done", "in_progress"
// and "sent"; the label is English and always shown translated.
struct AdvanceStatus {
    QString key;
    QString label;

    static AdvanceStatus decode(const Json::Object &o);
    bool operator==(const AdvanceStatus &) const = default;
};

// One show day of the advance overview.
struct AdvanceRow {
    QString date;
    std::optional<QString> type;
    std::optional<QString> city;
    std::optional<QString> place;
    QString status;
    qint64 done = 0;   // checklist items ticked
    qint64 total = 0;  // checklist items in all
    qint64 filled = 0; // fields holding a value
    qint64 fields = 0; // fields in all
    bool link = false; // a venue link exists
    std::optional<QString> venueSubmittedAt;
    std::optional<QString> appliedAt;
    std::optional<QString> updatedAt;

    static AdvanceRow decode(const Json::Object &o);
    bool operator==(const AdvanceRow &) const = default;

    // The status the screens show: a show marked done with checklist items still open is
    // in progress.
    QString effectiveStatus() const;
};

// The advance overview of a tour: the statuses offered and the show days in the service's order.
struct AdvanceOverview {
    QList<AdvanceStatus> statuses;
    QList<AdvanceRow> rows;

    static AdvanceOverview decode(const Json::Object &o);
    bool operator==(const AdvanceOverview &) const = default;
};
