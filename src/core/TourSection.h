#pragma once

#include "core/Names.h"
#include "core/TourAccess.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The ten sections of a tour, in the order of the navigation.
//
// Used like an enumeration: TourSection::plan, switch (section), section == TourSection::days.
class TourSection {
public:
    enum Value { days, crew, travel, messages, guests, advance, merch, money, files, plan };

    constexpr TourSection(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<TourSection> &allCases();
    // The section whose raw value is exactly this text (letter case counts); nothing for any
    // other text. Callers that take a section from the service fall back to days.
    static std::optional<TourSection> fromRawValue(const QString &rawValue) { return Names::fromRawValue<TourSection>(rawValue); }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The section's name in the interface language.
    QString title() const;
    // Whether the section is offered to the user. Advancing, merch and money need their area
    // right (or the edit right); every other section is always offered. Callers fall back to
    // days for a section that is not offered.
    bool visible(const std::optional<TourAccess> &access) const;

private:
    Value m_value;
};

size_t qHash(TourSection section, size_t seed = 0) noexcept;
