#pragma once

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <optional>

// The symbol of a schedule item by its name (a flight gets an aeroplane, soundcheck a
// waveform), and whether an item is the act's own performance.
namespace EventIcon {

struct Rule {
    QString symbol;
    QRegularExpression pattern; // case-insensitive, searched anywhere in the name
};

// The rule table in its fixed order; built once, on first use.
const QList<Rule> &rules();
// Builds the table and compiles its patterns, so that the first day sheet does not wait for
// them. Safe off the main thread, also beside other uses (a pattern compiles under a lock of
// its own).
void prepare();
// The symbol of the first rule that finds a match in the trimmed name; "clock" without one.
QString symbol(const QString &name);
// "Support …", "Show", "Show: …", "Headliner …", "Main act …", or the tour's artist's name.
bool isAct(const QString &name, const std::optional<QString> &artist);

} // namespace EventIcon
