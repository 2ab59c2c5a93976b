/*
 * Supplies the plan pages' fixed lists and their texts, looked up by the enum value in tables that
 * run in the order of PlanPage::Value.
 */
#include "plan/PlanPage.h"

#include "core/L10n.h"
#include "core/Names.h"

const QList<PlanPage> &PlanPage::allCases()
{
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const QList<PlanPage> cases{routing, tour, tourbook, bunks, gear, imports, ai, designer};
    return cases;
}

const QList<PlanPage> &PlanPage::settingsPages()
{
    // Leaves out routing, bunks and gear.
    static const QList<PlanPage> pages{tour, tourbook, imports, ai, designer};
    return pages;
}

QString PlanPage::rawValue() const
{
    // Position matters: bunks has the value 3 and so takes the fourth word; a page inserted
    // mid-enum must be inserted here, too.
    static constexpr const char *words[]{"routing", "tour", "tourbook", "bunks", "gear", "imports", "ai", "designer"};
    return Names::word(words, m_value);
}

QString PlanPage::title() const
{
    static constexpr const char *titles[]{"Routing",   "Tour & settings", "Tourbook & PDFs", "Bunk plan",
                                          "Gear & carnet", "Import",      "AI import",       "Day Sheet Designer"};
    // Translated on each call; the table itself keeps the English text.
    return L10n::t(Names::of(titles, m_value));
}

QString PlanPage::subtitle() const
{
    static constexpr const char *subtitles[]{"Day types, places and drives", "Name, dates, currency, archive",
                                             "The whole tour in one PDF",    "Nightliner and bunks",
                                             "Gear list and carnet",         "CSV, Excel or calendar file",
                                             "Read emails, PDFs and photos", "Layout and design of the day sheet"};
    return L10n::t(Names::of(subtitles, m_value));
}
