#pragma once

#include <QtCore/QString>

// The tray icon's face: the microphone, or a bell with a mark while something in the inbox is
// unread; its tooltip names the count.
namespace CommsMenuBarLabel {

QString symbol(int unread);
// "3 unread", or "Roadbrindle" while nothing is unread.
QString accessibleLabel(int unread);

} // namespace CommsMenuBarLabel
