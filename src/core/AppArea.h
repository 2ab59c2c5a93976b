#pragma once

#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The two areas outside tours.
//
// Used like an enumeration: AppArea::inbox, switch (area), area == AppArea::company.
class AppArea {
public:
    enum Value { inbox, company };

    constexpr AppArea(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<AppArea> &allCases();
    // The area whose raw value is exactly this text (letter case counts); nothing otherwise.
    static std::optional<AppArea> fromRawValue(const QString &rawValue) { return Names::fromRawValue<AppArea>(rawValue); }

    QString rawValue() const;
    QString id() const { return rawValue(); }

private:
    Value m_value;
};

size_t qHash(AppArea area, size_t seed = 0) noexcept;
