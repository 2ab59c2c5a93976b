#pragma once

#include "crew/CrewRecords.h"
#include "design/RBTone.h"

#include <QtCore/QSet>
#include <QtGui/QColor>

#include <optional>

// The colour of a group or tag: six hex digits (one leading "#" allowed), else grey.
namespace CrewHex {
QColor color(const std::optional<QString> &hex);
QColor gray();
} // namespace CrewHex

// The status of a person as a pill and a help text: passport warning, profile progress,
// invited or not.
namespace CrewStatus {

struct Pill {
    QString text;
    RBTone tone;
    QString icon;
    bool operator==(const Pill &) const = default;
};

std::optional<Pill> pill(const CrewMember &m, bool showComplete);
std::optional<QString> help(const CrewMember &m);
// "Missing: …" of the profile's missing fields, each translated.
std::optional<QString> missingHelp(const CrewMember &m);
// "Missing: …" of a list of labels (the signed-in user's own hint).
QString missingLine(const QStringList &missing);

} // namespace CrewStatus

// Ticks or unticks a key of a set of keys (areas, groups, tags, people).
void crewToggle(QSet<QString> &set, const QString &key, bool on);
// A set of keys as the service wants it: sorted ascending.
QStringList crewSorted(const QSet<QString> &set);
