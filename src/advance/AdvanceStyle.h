#pragma once

#include "design/RBTone.h"

#include <QtCore/QString>

// How advancing looks: the tone of a status key and the symbol of a section card.
namespace AdvanceStyle {

// "sent" warning, "in_progress" info, "done" accent, any other key neutral.
RBTone tone(const QString &status);
// The symbol of a section by its key; "text.bubble" for a key not known.
QString icon(const QString &sectionKey);

} // namespace AdvanceStyle
