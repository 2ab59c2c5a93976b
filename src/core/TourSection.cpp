/*
 * Gives a section its raw word, its translated title and its visibility under the user's rights.
 * Both text tables follow the order of the enumerators, so a change there must be made in each.
 */
#include "core/TourSection.h"

#include "core/L10n.h"
#include "core/Names.h"

const QList<TourSection> &TourSection::allCases()
{
    static const QList<TourSection> cases{days, crew, travel, messages, guests, advance, merch, money, files, plan};
    return cases;
}

QString TourSection::rawValue() const
{
    static constexpr const char *words[]{"days",    "crew",  "travel", "messages", "guests",
                                         "advance", "merch", "money",  "files",    "plan"};
    return Names::word(words, m_value);
}

QString TourSection::title() const
{
    static constexpr const char *titles[]{"Days",      "Crew",  "Travel & Hotels", "Messages", "Guest list",
                                          "Advancing", "Merch", "Money",           "Files",    "Routing & tour"};
    return L10n::t(Names::of(titles, m_value));
}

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
    // A section added without a case of its own is offered to everyone, even before any rights are
    // known.
    default:
        return true;
    }
    if (!access)
        return false;
    if (access->edit)
        return true;
    // With edit off and areas holding only merch as true, merch is offered while money, having no
    // entry, stays hidden.
    return access->areas.value(area, false);
}

size_t qHash(TourSection section, size_t seed) noexcept
{
    return qHash(section.rawValue(), seed);
}
