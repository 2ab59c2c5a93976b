#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <optional>

// The words of a closed set used like an enumeration (a class with `enum Value`, `allCases()`
// and `rawValue()`): each kind of word is one table, written in the order of the enumeration,
// so a value's word is found by its place and a word's value by the same table.
namespace Names {

// The entry of `value` in `table`; "" for a value past the table's end.
template <typename Value, std::size_t N>
constexpr const char *of(const char *const (&table)[N], Value value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table[index] : "";
}

// The entry of `value` as text: a raw value, a symbol's name.
template <typename Value, std::size_t N>
QString word(const char *const (&table)[N], Value value)
{
    return QString::fromLatin1(of(table, value));
}

// The case whose raw value is exactly `raw`; nothing for any other text.
template <typename Set>
std::optional<Set> fromRawValue(const QString &raw)
{
    for (const Set value : Set::allCases()) {
        if (value.rawValue() == raw)
            return value;
    }
    return std::nullopt;
}

} // namespace Names
