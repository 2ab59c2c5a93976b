#pragma once

#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The kind of travel the travel list shows.
//
// Used like an enumeration: TravelKind::flights, switch (kind), kind == TravelKind::all.
class TravelKind {
public:
    enum Value { all, flights, trains, drives, transfers, hotels };

    constexpr TravelKind(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<TravelKind> &allCases();
    static std::optional<TravelKind> fromRawValue(const QString &rawValue) { return Names::fromRawValue<TravelKind>(rawValue); }
    QString rawValue() const;
    // The headline of an empty list of this kind, translated.
    QString emptyTitle() const;
    // The prompt of the detail column while nothing is selected, translated.
    QString selectHint() const;

private:
    Value m_value;
};
