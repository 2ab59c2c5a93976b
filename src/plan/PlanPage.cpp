/*
 * Gives each page its raw text, its translated title and subtitle, and its place in two ordered
 * lists. fromRawValue has no table of its own: it compares against rawValue for the pages in
 * allCases, so a page missing from either cannot be found by its text. The order of allCases is
 * also the order in which PlanModel::pages returns the visible pages.
 */
#include "plan/PlanPage.h"

#include "core/L10n.h"

const QList<PlanPage> &PlanPage::allCases()
{
    static const QList<PlanPage> cases{routing, tour, tourbook, bunks, gear, imports, ai, designer};
    return cases;
}

const QList<PlanPage> &PlanPage::settingsPages()
{
    // Routing, bunks and gear are left out, so a new page that belongs to the settings has to be
    // added here as well as to allCases.
    static const QList<PlanPage> pages{tour, tourbook, imports, ai, designer};
    return pages;
}

std::optional<PlanPage> PlanPage::fromRawValue(const QString &rawValue)
{
    // The match is exact, case included; unknown or empty text gives no page.
    for (const PlanPage page : allCases()) {
        if (page.rawValue() == rawValue)
            return page;
    }
    return std::nullopt;
}

QString PlanPage::rawValue() const
{
    switch (m_value) {
    case routing:
        return QStringLiteral("routing");
    case tour:
        return QStringLiteral("tour");
    case tourbook:
        return QStringLiteral("tourbook");
    case bunks:
        return QStringLiteral("bunks");
    case gear:
        return QStringLiteral("gear");
    case imports:
        return QStringLiteral("imports");
    case ai:
        return QStringLiteral("ai");
    case designer:
        return QStringLiteral("designer");
    }
    // Reached only by a value outside the enumeration. With no default label above, a compiler can
    // warn about a page that is not handled.
    return QString();
}

QString PlanPage::title() const
{
    switch (m_value) {
    case routing: return L10n::t("Routing");
    case tour: return L10n::t("Tour & settings");
    case tourbook: return L10n::t("Tourbook & PDFs");
    case bunks: return L10n::t("Bunk plan");
    case gear: return L10n::t("Gear & carnet");
    case imports: return L10n::t("Import");
    case ai: return L10n::t("AI import");
    case designer: return L10n::t("Day Sheet Designer");
    }
    return QString();
}

QString PlanPage::subtitle() const
{
    switch (m_value) {
    case routing: return L10n::t("Day types, places and drives");
    case tour: return L10n::t("Name, dates, currency, archive");
    case tourbook: return L10n::t("The whole tour in one PDF");
    case bunks: return L10n::t("Nightliner and bunks");
    case gear: return L10n::t("Gear list and carnet");
    case imports: return L10n::t("CSV, Excel or calendar file");
    case ai: return L10n::t("Read emails, PDFs and photos");
    case designer: return L10n::t("Layout and design of the day sheet");
    }
    return QString();
}
