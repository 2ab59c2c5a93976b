/*
 * Keeps a single callback, which a second provideToursMenuEnd overwrites, and calls it with the
 * store and menu passed in.
 */
#include "app/ShellCommands.h"

#include "core/HandedIn.h"

namespace {

// Only a tag, never defined: it gives this callback its own instantiation of handedIn.
struct ToursMenuEnd;

} // namespace

namespace ShellCommands {

void provideToursMenuEnd(MenuEnd add)
{
    handedIn<MenuEnd, ToursMenuEnd>() = std::move(add);
}

void addToursMenuEnd(AppStore &store, QMenu *menu)
{
    if (const MenuEnd &add = handedIn<MenuEnd, ToursMenuEnd>())
        add(store, menu);
}

} // namespace ShellCommands
