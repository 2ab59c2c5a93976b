#pragma once

#include <QtCore/QString>

// The tray icon's face: a bell, with a mark while something in the inbox is unread.
namespace CommsMenuBarLabel {

QString symbol(int unread);

} // namespace CommsMenuBarLabel
