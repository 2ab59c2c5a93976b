#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// Small text helpers the travel screens and editors share.

// The label of a room-type key: the known keys translated, any other non-empty key as it is,
// nothing for an absent or empty key.
std::optional<QString> travelRoomType(const std::optional<QString> &key);

// The text to show for a failed save: the service's single-room message in German while the
// interface is German, every other text unchanged.
QString travelError(const QString &message);

// A text without the blanks (spaces and tabs, not line breaks) at both ends.
QString travelTrimmed(const QString &text);

// A colour from "#" and six hexadecimal digits (the "#" optional, spaces and tabs around
// allowed); nothing for anything else.
std::optional<QColor> travelHexColor(const std::optional<QString> &text);

// A route length in whole kilometres, with "(estimate)" when it is one; nothing without a
// length.
std::optional<QString> travelDistanceText(const std::optional<double> &km, bool estimate);

// The count texts of items the filters hide: "1 more hidden by the filter" or the count put
// into "%d more hidden by the filter", looked up before the count goes in.
QString travelHiddenText(int count);

namespace TravelQuery {
// Percent-encodes a query value from its UTF-8 bytes, keeping only A–Z, a–z, 0–9 and "-._~".
QString encode(const QString &value);
} // namespace TravelQuery
