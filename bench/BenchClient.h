#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QWidget;

// The client's side of the benchmark: each mode runs in a child process of its own.
namespace BenchClient {

enum class Mode {
    Cold,   // prints the time from start to today's day sheet painted and settled, then exits
    Memory, // prints the resident memory with the sheet on screen, then exits
    Switch, // prints the day switches and the plain-label pages, then exits
    Warm,   // shows today's day sheet, then quits the way a user does (what a run leaves for the next is kept)
};

int run(int argc, char *argv[], Mode mode, int trials);

// Calls `then` once the window of the first widget that `matches` accepts has painted and
// settled, with the monotonic time (ns) at which its last paint pass ended (see SettledPaint).
void afterPaint(std::function<bool(QWidget *)> matches, std::function<void(qint64)> then);

} // namespace BenchClient
