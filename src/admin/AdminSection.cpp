/*
 * Keeps one constant table of the console sections and answers every question about them from it.
 * Lookups by section index the table directly, while lookups by raw name search it.
 */
#include "admin/AdminSection.h"

namespace AdminSections {

namespace {

struct Row {
    AdminSection section;
    const char *raw;
    const char *title;
    const char *symbol;
};

// Rows must stand in the order of the enum, because row() uses the enum value as the index: mail
// is 6 and so reads kRows[6]. A new section needs its row at the matching place.
constexpr Row kRows[] = {
    {AdminSection::overview, "overview", "Overview", "chart.bar.xaxis"},
    {AdminSection::companies, "companies", "Companies", "building.2"},
    {AdminSection::finance, "finance", "Finance", "eurosign"},
    {AdminSection::users, "users", "Users", "person.3"},
    {AdminSection::errors, "errors", "Errors", "exclamationmark.octagon"},
    {AdminSection::feedback, "feedback", "Feedback", "bubble.left.and.exclamationmark.bubble.right"},
    {AdminSection::mail, "mail", "Mail", "envelope.badge.shield.half.filled"},
    {AdminSection::settings, "settings", "Sign-up & limits", "slider.horizontal.3"},
};

const Row &row(AdminSection section)
{
    return kRows[static_cast<int>(section)];
}

} // namespace

QList<AdminSection> all()
{
    QList<AdminSection> sections;
    for (const Row &r : kRows)
        sections.append(r.section);
    return sections;
}

QString rawValue(AdminSection section)
{
    return QString::fromLatin1(row(section).raw);
}

// The match is exact and case-sensitive: "mail" finds the section, "Mail" gives none.
std::optional<AdminSection> fromRaw(const QString &raw)
{
    for (const Row &r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.section;
    }
    return std::nullopt;
}

const char *title(AdminSection section)
{
    return row(section).title;
}

QString symbol(AdminSection section)
{
    return QString::fromLatin1(row(section).symbol);
}

} // namespace AdminSections
