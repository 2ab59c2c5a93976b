/*
 * Maps the company sections to their stored keys, translated titles and symbol names, and back
 * from a key to a section. The switches have no default branch, so a compiler can warn when a new
 * section is missing from one of them.
 */
#include "company/CompanySection.h"

#include "core/L10n.h"

const QList<CompanySection> &CompanySection::allCases()
{
    // A new section has to be added here as well: fromRawValue searches this list and would not
    // find it otherwise.
    static const QList<CompanySection> all{settings, team, artists, dayTypes, invoices};
    return all;
}

std::optional<CompanySection> CompanySection::fromRawValue(const QString &rawValue)
{
    // The match is exact, including case: "dayTypes" is found, "daytypes" and an empty text give
    // nullopt.
    for (const CompanySection section : allCases()) {
        if (section.rawValue() == rawValue)
            return section;
    }
    return std::nullopt;
}

QString CompanySection::rawValue() const
{
    switch (m_value) {
    case settings: return QStringLiteral("settings");
    case team: return QStringLiteral("team");
    case artists: return QStringLiteral("artists");
    case dayTypes: return QStringLiteral("dayTypes");
    case invoices: return QStringLiteral("invoices");
    }
    return QString();
}

QString CompanySection::title() const
{
    switch (m_value) {
    case settings: return L10n::t("Settings");
    case team: return L10n::t("Team");
    case artists: return L10n::t("Artists");
    case dayTypes: return L10n::t("Day types");
    case invoices: return L10n::t("Invoices");
    }
    return QString();
}

QString CompanySection::symbol() const
{
    switch (m_value) {
    case settings: return QStringLiteral("building.2");
    case team: return QStringLiteral("person.2");
    case artists: return QStringLiteral("music.mic");
    case dayTypes: return QStringLiteral("calendar.badge.clock");
    case invoices: return QStringLiteral("doc.text");
    }
    return QString();
}
