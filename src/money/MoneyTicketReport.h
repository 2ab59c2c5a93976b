#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One show line found in a ticket report; the gross stays as written in the report.
struct MoneyTicketRow {
    std::optional<QString> date, city, venue;
    std::optional<qint64> sold, comps;
    std::optional<QString> gross;
    std::optional<qint64> capacity;
    std::optional<QString> currency, day, match;

    static MoneyTicketRow decode(const Json::Object &o);
    bool operator==(const MoneyTicketRow &) const = default;
};

// A show of the tour that a report line can be matched to.
struct MoneyTicketShow {
    QString date;
    std::optional<QString> city, place;

    const QString &id() const { return date; }
    static MoneyTicketShow decode(const Json::Object &o);
    bool operator==(const MoneyTicketShow &) const = default;
};

// The answer of reading a ticket report.
struct MoneyTicketRead {
    std::optional<QString> reportDate;
    QList<MoneyTicketRow> rows;
    QList<MoneyTicketShow> shows;

    static MoneyTicketRead decode(const Json::Object &o);
};

// The answer of applying the confirmed lines.
struct MoneyTicketApplied {
    qint64 added = 0;

    static MoneyTicketApplied decode(const Json::Object &o);
};
