#include "app/ShellNavigation.h"

#include <QtCore/QHash>

namespace {

QHash<TourSection, ShellNavigation::Section> &sections()
{
    static QHash<TourSection, ShellNavigation::Section> s;
    return s;
}

} // namespace

namespace ShellNavigation {

void provide(TourSection section, Section handedIn)
{
    sections().insert(section, std::move(handedIn));
}

void open(TourSection section, AppStore &store, std::optional<NavItem> item)
{
    const auto found = sections().constFind(section);
    if (found != sections().cend() && found->open)
        found->open(store, item);
}

std::optional<NavPosition> position(TourSection section)
{
    const auto found = sections().constFind(section);
    if (found == sections().cend() || !found->position)
        return std::nullopt;
    return found->position();
}

void follow(const QObject *context, const std::function<void()> &changed)
{
    for (const Section &section : std::as_const(sections())) {
        if (section.follow)
            section.follow(context, changed);
    }
}

} // namespace ShellNavigation
