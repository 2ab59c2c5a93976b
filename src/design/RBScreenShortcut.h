#pragma once

#include <functional>

class QKeySequence;
class QShortcut;
class QWidget;

namespace RB {

// A screen's shortcut: it works wherever the focus is in the screen's window while the screen
// shows, and never while a sheet or question (a modal dialog) is open over that window. The
// shortcut belongs to the screen and goes with it.
//
//     RB::screenShortcut(this, QKeySequence::New, [this] { m_new->click(); });
QShortcut *screenShortcut(QWidget *screen, const QKeySequence &keys, std::function<void()> action);

} // namespace RB
