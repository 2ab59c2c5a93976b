#pragma once

#include <functional>

class AppStore;
class QMenu;

// Where the commands of the areas plug into the shell's menus: the area that owns a command
// hands in how it is added, once at start-up, as the screens are through ShellScreens. A menu
// nobody added to shows only the shell's own commands.
namespace ShellCommands {

// Adds an area's commands at the end of the "Tours" menu (owned by `menu`).
using MenuEnd = std::function<void(AppStore &store, QMenu *menu)>;

// Hands in (or replaces) the end of the "Tours" menu.
void provideToursMenuEnd(MenuEnd add);
// Adds what was handed in; nothing when nothing was.
void addToursMenuEnd(AppStore &store, QMenu *menu);

} // namespace ShellCommands
