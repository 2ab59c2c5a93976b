#pragma once

#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The pages of the plan section.
//
// Used like an enumeration: PlanPage::routing, switch (page), page == PlanPage::bunks.
class PlanPage {
public:
    enum Value { routing, tour, tourbook, bunks, gear, imports, ai, designer };

    constexpr PlanPage(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<PlanPage> &allCases();
    static std::optional<PlanPage> fromRawValue(const QString &rawValue) { return Names::fromRawValue<PlanPage>(rawValue); }
    // The pages that belong to the tour settings item of the navigation, in order.
    static const QList<PlanPage> &settingsPages();
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // Title and subtitle in the interface language.
    QString title() const;
    QString subtitle() const;

private:
    Value m_value;
};
