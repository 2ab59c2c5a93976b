#pragma once

#include <QtCore/QString>

#include <optional>

// Removes blank characters (tabs and the space separators, not line breaks) at both ends,
// as the crew screens trim names before they send them.
QString crewTrimmed(const QString &text);

// The name a person is shown under. The service keeps names as they were typed: empty, or
// an e-mail address where nobody typed a name; those are turned into a readable name.
namespace CrewName {

// Trimmed, contains "@" and no space.
bool looksLikeEmail(const QString &text);
// Blank, or an e-mail address: the shown name has to be derived.
bool isFallback(const QString &name);
// The trimmed name; for a fallback, words made from the part before "@" ("anna.berg@…" →
// "Anna Berg"), else `missing` when given, else "Name missing".
QString display(const QString &name, const std::optional<QString> &missing = std::nullopt);

} // namespace CrewName
