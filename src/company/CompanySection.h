#pragma once

#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The sections of the company area, in the order of its sidebar.
//
// Used like an enumeration: CompanySection::team, switch (section).
class CompanySection {
public:
    enum Value { settings, team, artists, dayTypes, invoices };

    constexpr CompanySection(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<CompanySection> &allCases();
    static std::optional<CompanySection> fromRawValue(const QString &rawValue) { return Names::fromRawValue<CompanySection>(rawValue); }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    // Translated.
    QString title() const;
    // The symbol beside the title in the sidebar.
    QString symbol() const;

private:
    Value m_value;
};
