#include "app/ShellCommands.h"

namespace {

ShellCommands::MenuEnd &toursMenuEnd()
{
    static ShellCommands::MenuEnd add;
    return add;
}

} // namespace

namespace ShellCommands {

void provideToursMenuEnd(MenuEnd add)
{
    toursMenuEnd() = std::move(add);
}

void addToursMenuEnd(AppStore &store, QMenu *menu)
{
    if (toursMenuEnd())
        toursMenuEnd()(store, menu);
}

} // namespace ShellCommands
