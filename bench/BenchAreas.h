#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class RoadbrindleApp;

// The areas of the client as a user reaches them, for the benchmark's client processes: each
// is opened the way a user opens it (the Go menu's key for a tab, the tab bar's item for an area
// inside a tab, the menu command for the company, the key of the platform console), and each
// run prints lines "<what>:<area> <value>" on stdout for the driver (BenchMain) to read.
namespace BenchAreas {

// The areas in the order they are visited.
QStringList names();

// Hands in every area's texts and screens, as main() does.
void provideEverything();

// Opens every area once, waiting for each to settle and its answers to arrive, then calls
// `done`: the online run that fills the cache, and the memory measure.
void visitAll(RoadbrindleApp &app, std::function<void()> done);

// `trials` rounds over every area, from the day sheet each time: the key press to the settled
// paint ("open:<area> ms"), a page of plain labels with the area's texts built and shown in a
// window of the same size ("labels:<area> ms", "rows:<area> n"), for the areas with a search
// field one keystroke in it ("search:<area> ms", "searchlabels:<area> ms" for a page of that
// many labels), and for some an editor sheet ("editor:<area> ms"). Exits when done.
void measure(RoadbrindleApp &app, int trials);

} // namespace BenchAreas
