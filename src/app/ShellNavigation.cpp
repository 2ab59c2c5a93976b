/*
 * Keeps one Section per TourSection in a shared hash and forwards to its functions, each of which
 * may be empty.
 */
#include "app/ShellNavigation.h"

#include "core/HandedIn.h"

#include <QtCore/QHash>

namespace {

using NavigationSections = QHash<TourSection, ShellNavigation::Section>;

} // namespace

namespace ShellNavigation {

void provide(TourSection section, Section given)
{
    handedIn<NavigationSections>().insert(section, std::move(given));
}

// An unknown section and one without an `open` function are treated alike: nothing moves.
void open(TourSection section, AppStore &store, std::optional<NavItem> item)
{
    const auto found = handedIn<NavigationSections>().constFind(section);
    if (found != handedIn<NavigationSections>().cend() && found->open)
        found->open(store, item);
}

std::optional<NavPosition> position(TourSection section)
{
    const auto found = handedIn<NavigationSections>().constFind(section);
    if (found == handedIn<NavigationSections>().cend() || !found->position)
        return std::nullopt;
    return found->position();
}

// Reaches only the sections present at the time of the call, so sections must be provided before
// anyone follows them. Each gets its own copy of `changed`, in no particular order.
void follow(const QObject *context, const std::function<void()> &changed)
{
    for (const Section &section : std::as_const(handedIn<NavigationSections>())) {
        if (section.follow)
            section.follow(context, changed);
    }
}

} // namespace ShellNavigation
