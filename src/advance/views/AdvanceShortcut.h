#pragma once

#include <QtGui/QKeySequence>
#include <QtCore/QString>

// The keys of the advance sheet and how tooltips name them (in the desktop's own words).
namespace AdvanceShortcut {

QKeySequence save();
QKeySequence saveAndApply();
QKeySequence previous();
QKeySequence next();
// " (Ctrl+S)".
QString hint(const QKeySequence &keys);
// A translated text that names the refresh key as "{key}", with the desktop's name of the key.
QString withRefreshKey(const QString &text);

} // namespace AdvanceShortcut
