/*
 * Gives each section of a tour its fixed text, its translated title and the rule for offering it.
 * The raw value is the text everything else leans on: fromRawValue() searches by it and the hash
 * is taken from it, while title() may change with the language and must not serve as a key.
 */
#include "core/TourSection.h"

#include "core/L10n.h"

const QList<TourSection> &TourSection::allCases()
{
    // Written out apart from the enumeration: a section missing here would never be found by
    // fromRawValue().
    static const QList<TourSection> cases{days, crew, travel, messages, guests, advance, merch, money, files, plan};
    return cases;
}

std::optional<TourSection> TourSection::fromRawValue(const QString &rawValue)
{
    for (const TourSection section : allCases()) {
        if (section.rawValue() == rawValue)
            return section;
    }
    return std::nullopt;
}

QString TourSection::rawValue() const
{
    switch (m_value) {
    case days:
        return QStringLiteral("days");
    case crew:
        return QStringLiteral("crew");
    case travel:
        return QStringLiteral("travel");
    case messages:
        return QStringLiteral("messages");
    case guests:
        return QStringLiteral("guests");
    case advance:
        return QStringLiteral("advance");
    case merch:
        return QStringLiteral("merch");
    case money:
        return QStringLiteral("money");
    case files:
        return QStringLiteral("files");
    case plan:
        return QStringLiteral("plan");
    }
    return QString();
}

QString TourSection::title() const
{
    switch (m_value) {
    case days:
        return L10n::t("Days");
    case crew:
        return L10n::t("Crew");
    case travel:
        return L10n::t("Travel & Hotels");
    case messages:
        return L10n::t("Messages");
    case guests:
        return L10n::t("Guest list");
    case advance:
        return L10n::t("Advancing");
    case merch:
        return L10n::t("Merch");
    case money:
        return L10n::t("Money");
    case files:
        return L10n::t("Files");
    case plan:
        return L10n::t("Routing & tour");
    }
    return QString();
}

// Only three sections name an area; the others return before the rights are looked at. With `edit`
// false and the areas {"merch": true}, merch is offered and money is not.
bool TourSection::visible(const std::optional<TourAccess> &access) const
{
    QString area;
    switch (m_value) {
    case advance:
        area = QStringLiteral("advancing"); // the area's name, not the section's
        break;
    case merch:
        area = QStringLiteral("merch");
        break;
    case money:
        area = QStringLiteral("money");
        break;
    default:
        return true;
    }
    // Rights not known yet hide the guarded sections rather than showing them for a moment.
    if (!access)
        return false;
    if (access->edit)
        return true;
    return access->areas.value(area, false);
}

size_t qHash(TourSection section, size_t seed) noexcept
{
    // Equal sections have equal raw values, so they hash alike, as QHash and QSet require.
    return qHash(section.rawValue(), seed);
}
