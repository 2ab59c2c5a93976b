#pragma once

#include "core/Names.h"
#include "guests/GuestsRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The status filter of the guest table.
class GuestsFilter {
public:
    enum Value { all, pending, approved, arrived, declined };

    constexpr GuestsFilter(Value value = all) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<GuestsFilter> &allCases();
    // Exactly "all", "pending", "approved", "arrived" or "declined"; nothing for any other text.
    static std::optional<GuestsFilter> fromRawValue(const QString &raw) { return Names::fromRawValue<GuestsFilter>(raw); }
    QString rawValue() const;
    // Whether the filter keeps a request (by its status and check-in).
    bool admits(const GuestsRow &row) const;

private:
    Value m_value;
};

// The sheet the guest list shows; a new identity presents a new sheet.
struct GuestsSheet {
    enum class Kind { edit, add, settings };
    Kind kind = Kind::add;
    std::optional<GuestsRow> row; // for edit

    static GuestsSheet edit(const GuestsRow &row) { return GuestsSheet{Kind::edit, row}; }
    static GuestsSheet add() { return GuestsSheet{Kind::add, std::nullopt}; }
    static GuestsSheet settings() { return GuestsSheet{Kind::settings, std::nullopt}; }
    // "edit-<id>", "add" or "settings".
    QString id() const;
    bool operator==(const GuestsSheet &) const = default;
};

// What the guest list's detail column shows: one show's guest list, or the ticket limits.
struct GuestsSelection {
    enum class Kind { day, limits };
    Kind kind = Kind::day;
    QString date; // for day

    static GuestsSelection day(const QString &date) { return GuestsSelection{Kind::day, date}; }
    static GuestsSelection limits() { return GuestsSelection{Kind::limits, QString()}; }
    bool isDay() const { return kind == Kind::day; }
    bool operator==(const GuestsSelection &) const = default;
};
