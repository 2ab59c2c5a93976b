#pragma once

#include "app/NavPosition.h"
#include "core/ShellListeners.h"
#include "core/TourSection.h"

#include <functional>
#include <optional>

class AppStore;

// Where the sections' models meet the tour navigation: the area that owns a section hands in,
// once at start-up as its screens are through ShellScreens, how choosing one of its items moves
// its model (a page, a kind, a selection), where its model says the user is, and the model the
// tab bars follow. A section nobody handed in opens on its first item and moves nothing.
namespace ShellNavigation {

struct Section {
    // Moves the section's model to what `item` shows; none is the tab itself (travel's "all").
    std::function<void(AppStore &store, std::optional<NavItem> item)> open;
    // The tab and item the section's model shows now.
    std::function<NavPosition()> position;
    // The section's model: the screens hear it too, so a screen taken down is cut off from it.
    const QObject *model = nullptr;
    // Connects `changed` to the model's changes, as one of the frame's listeners.
    std::function<void(const QObject *context, std::function<void()> changed)> follow;
};

void provide(TourSection section, Section handedIn);

// Hands in a section model with a `changed()` signal.
template <typename Model>
void provide(TourSection section, Model &model, std::function<void(AppStore &, std::optional<NavItem>)> open,
             std::function<NavPosition()> position)
{
    Section handedIn;
    handedIn.open = std::move(open);
    handedIn.position = std::move(position);
    handedIn.model = &model;
    handedIn.follow = [&model](const QObject *context, std::function<void()> changed) {
        ShellListeners::connect(&model, &Model::changed, context, std::move(changed));
    };
    provide(section, std::move(handedIn));
}

// Moves the section's model for `item` (nothing when the section handed in nothing).
void open(TourSection section, AppStore &store, std::optional<NavItem> item);
// Where the section's model says the user is; none when the section handed in nothing.
std::optional<NavPosition> position(TourSection section);
// Connects `changed` to every handed-in section model.
void follow(const QObject *context, const std::function<void()> &changed);

} // namespace ShellNavigation
