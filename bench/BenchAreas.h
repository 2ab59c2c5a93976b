#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QAbstractItemView;
class RoadbrindleApp;
namespace standin {
class Server;
}

// The areas of the client as a user reaches them, for the benchmark's client processes: each
// is opened the way a user opens it (the Go menu's key for a tab, the tab bar's item for an area
// inside a tab, the menu command for the company, the key of the platform console), and each
// run prints lines "<what>:<area> <value>" on stdout for the driver (BenchMain) to read.
namespace BenchAreas {

// The areas in the order they are visited.
QStringList names();

// The texts of the rows of `view` that are in view (its first column).
QStringList rowsInView(const QAbstractItemView &view);

// With `server` answering (the profile points at it), `trials` rounds over the areas of the main
// window: each opened, then refreshed (the refresh command's key) twice, first with the same
// answers ("refresh-same:<area> ms", "widgets-same:<area> n": the widgets the refresh built in
// the area's columns), then with one record of its longest list of named records changed
// ("refresh-changed:<area> ms", "widgets-changed:<area> n", "records:<area> n": that list's
// length). Points the profile at nothing again and exits when done.
void measureRefresh(RoadbrindleApp &app, standin::Server &server, int trials);

// The keys of the search rows: the areas whose first screen has a search field, and
// "<area>/<section>" for a section of an area's sidebar that has one.
QStringList searchKeys();

// How the editor row of an area names the command that opens it ("\"New invoice\"").
QString editorCommand(const QString &area);

// Opens every area once, waiting for each to settle and its answers to arrive, then calls
// `done`: the online run that fills the cache, and the memory measure. Like every measure here,
// each step comes from the main loop, as a user's actions come (no event loop of the
// benchmark's own), so the screens the program retires are deleted as they are for a user.
void visitAll(RoadbrindleApp &app, std::function<void()> done);

// With the service answering, `count` rounds of every area opened (from the day sheet) and, in
// the main window, refreshed; after each, once the program has been quiet for longer than it
// waits before letting go of memory, the heap in use ("round-heap:<n> KiB") and the resident
// memory ("round-resident:<n> KiB"). Points the profile at nothing again and exits when done.
void rounds(RoadbrindleApp &app, int count);

// `trials` rounds over every area, from the day sheet each time: the key press to the settled
// paint ("open:<area> ms"), a page of plain labels with the area's texts built and shown in a
// window of the same size ("labels:<area> ms", "rows:<area> n"), for the areas with a search
// field one keystroke in it to the list refiltered and settled ("search:<key> ms", see
// searchKeys()), and each area's first editor, reached as a user reaches it ("editor:<area> ms",
// in the first round only unless RB_BENCH_EDITORS is set). Exits when done.
void measure(RoadbrindleApp &app, int trials);

} // namespace BenchAreas
