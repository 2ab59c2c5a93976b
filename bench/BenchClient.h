#pragma once

#include <functional>

class QWidget;

// The client's side of the benchmark: each mode runs in a child process of its own.
namespace BenchClient {

enum class Mode {
    Cold,   // exits as soon as today's day sheet has painted
    Memory, // prints the resident memory with the sheet on screen, then exits
    Switch, // prints the day switches and the plain-label pages, then exits
};

int run(int argc, char *argv[], Mode mode, int trials);

// Calls `then` once, on the next turn of the event loop after the first paint of a widget that
// `matches` accepts (so the whole paint pass is included).
void afterPaint(std::function<bool(QWidget *)> matches, std::function<void()> then);

} // namespace BenchClient
