#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <optional>

// The service's words for a closed set (a status, a kind of deal) and the English text each is
// shown by, written once as a table: the caller looks the text up in its own area's German.
namespace WordTable {

struct Entry {
    const char *word;
    const char *text;
};

// The text for `word`; null where the table has none.
template <std::size_t N>
const char *textFor(const Entry (&table)[N], const QString &word)
{
    for (const Entry &entry : table) {
        if (word == QLatin1String(entry.word))
            return entry.text;
    }
    return nullptr;
}

template <std::size_t N>
const char *textFor(const Entry (&table)[N], const std::optional<QString> &word)
{
    return word ? textFor(table, *word) : nullptr;
}

} // namespace WordTable
