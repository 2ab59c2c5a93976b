#pragma once

#include "core/Json.h"
#include "money/MoneyBudget.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One document file of a matrix cell; `url` is its path on the service.
struct MoneyPaperDoc {
    QString id, name;
    std::optional<QString> status, mime;
    QString url;

    static MoneyPaperDoc decode(const Json::Object &o);
    bool operator==(const MoneyPaperDoc &) const = default;
};

// The documents of one kind for one day.
struct MoneyPaperCell {
    QString kind;
    std::optional<QString> status;
    qint64 n = 0;
    QList<MoneyPaperDoc> docs;

    const QString &id() const { return kind; }
    static MoneyPaperCell decode(const Json::Object &o);
    bool operator==(const MoneyPaperCell &) const = default;
};

// One day of the contracts-and-riders matrix.
struct MoneyPaperRow {
    QString date;
    std::optional<QString> city, place, type, status;
    bool isShow = false;
    QList<MoneyPaperCell> cells;
    std::optional<QStringList> contractStates;

    const QString &id() const { return date; }
    static MoneyPaperRow decode(const Json::Object &o);
    bool operator==(const MoneyPaperRow &) const = default;
};

// How many shows have one document kind done.
struct MoneyPaperTotal {
    QString kind;
    qint64 done = 0;
    qint64 any = 0;

    const QString &id() const { return kind; }
    static MoneyPaperTotal decode(const Json::Object &o);
    bool operator==(const MoneyPaperTotal &) const = default;
};

// The contracts-and-riders matrix of a tour.
struct MoneyPapers {
    QList<MoneyPaperRow> rows;
    std::optional<qint64> shows;
    QList<MoneyPaperTotal> totals;
    QList<MoneyKeyLabel> kinds;
    QList<MoneyKeyLabel> statuses;

    static MoneyPapers decode(const Json::Object &o);
    bool operator==(const MoneyPapers &) const = default;
};
