#pragma once

#include <QtCore/QString>

#include <optional>

// The symbol of a schedule item by its name (a flight gets an aeroplane, soundcheck a
// waveform), and whether an item is the act's own performance.
namespace EventIcon {

// Builds the table of names each symbol is known by, so that the first day sheet finds it
// made. Safe off the main thread, also beside other uses.
void prepare();
// The symbol of the first rule that finds one of its names in the trimmed name, in any case;
// "clock" without one. A rule's name may have to start or end at a word's edge ("gym" is not
// found in "gymnastics").
QString symbol(const QString &name);
// "Support …", "Show", "Show: …", "Headliner …", "Main act …", or the tour's artist's name.
bool isAct(const QString &name, const std::optional<QString> &artist);

} // namespace EventIcon
