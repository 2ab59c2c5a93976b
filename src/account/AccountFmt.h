#pragma once

#include "core/JSONValue.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// The small value formats of the account, company and console screens, so that a day, a time
// stamp, an amount or a colour reads the same on each of them. Language-dependent results use
// "de_DE" while German is active and "en_GB" otherwise, asked afresh at every call.
namespace AccountFmt {

inline constexpr QChar missing = QChar(0x2013); // shown for a day or time stamp that can't be read

// The day of the first ten characters ("yyyy-MM-dd"), as a medium date; "–" otherwise.
QString date(const std::optional<QString> &text);
// An internet date-time (with or without fractional seconds) as a medium date and short local
// time; anything else as date().
QString stamp(const std::optional<QString> &text);
// An amount in units of the currency; "EUR" when no code is given.
QString money(double amount, const std::optional<QString> &currency = std::nullopt);
// "#rrggbb" (surrounding blanks allowed); the system gray for anything else.
QColor hex(const std::optional<QString> &text);
// "#rrggbb" in lower case; "#8a8f98" for a colour that has no RGB form.
QString hexString(const QColor &color);
// The gray that stands for a colour that can't be read.
QColor systemGray();

} // namespace AccountFmt

// "3 tours": the count in plain digits and the translated singular (for exactly 1) or plural.
QString accountCount(qint64 count, const char *singular, const char *plural);
// The present, non-empty parts joined with " · ".
QString accountJoin(const QList<std::optional<QString>> &parts);
// A whole number read from a loosely typed value: true 1, false 0, a number truncated toward
// zero, a strictly written base-10 text; nothing for anything else or out of range.
std::optional<qint64> accountInt(const JSONValue &value);
// A base-10 integer: an optional sign, then ASCII digits only, within the signed 64-bit range.
std::optional<qint64> accountParseInt(const QString &text);
// The label of a company role: "Owner", "Admin", and "Tour manager" for "member" and every
// other key; translated.
QString accountRoleLabel(const QString &role);
// Without spaces, the other Unicode spaces and tabs at both ends; line breaks stay.
QString accountTrimBlanks(const QString &text);
