/*
 * Looks up a section's key, title and symbol by its enum value, so the word tables must follow the
 * order of CompanySection::Value: team, value 1, gives "team", "Team" and "person.2".
 */
#include "company/CompanySection.h"

#include "core/L10n.h"
#include "core/Names.h"

const QList<CompanySection> &CompanySection::allCases()
{
    static const QList<CompanySection> all{settings, team, artists, dayTypes, invoices};
    return all;
}

QString CompanySection::rawValue() const
{
    // CompanyModel records failed loads under these words, so they must stay distinct.
    static constexpr const char *words[]{"settings", "team", "artists", "dayTypes", "invoices"};
    return Names::word(words, m_value);
}

QString CompanySection::title() const
{
    static constexpr const char *titles[]{"Settings", "Team", "Artists", "Day types", "Invoices"};
    return L10n::t(Names::of(titles, m_value));
}

QString CompanySection::symbol() const
{
    static constexpr const char *symbols[]{"building.2", "person.2", "music.mic", "calendar.badge.clock", "doc.text"};
    return Names::word(symbols, m_value);
}
