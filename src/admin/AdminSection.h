#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The console's sidebar sections, in the sidebar's order.
enum class AdminSection { overview, companies, finance, users, errors, feedback, mail, settings };

namespace AdminSections {

QList<AdminSection> all();
// The case name ("overview", …); the section's identity.
QString rawValue(AdminSection section);
std::optional<AdminSection> fromRaw(const QString &raw);
// The English title (translate it for the screen) and the symbol name.
const char *title(AdminSection section);
QString symbol(AdminSection section);

} // namespace AdminSections
