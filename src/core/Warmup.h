#pragma once

#include <functional>
#include <thread>
#include <vector>

// Work that the first window needs but that needs neither the application object nor a window,
// done on a thread of its own while the application object is made (which mostly waits for the
// display server), so that the first window finds it done. Each job must be safe off the main
// thread and leave its result where the main thread looks for it once `wait` has returned; a
// job that throws is dropped (the main thread then does the work itself when it needs it).
class Warmup {
public:
    // Settings of the process that must be made before any thread starts: the allocator keeps
    // one pool of memory for the main thread and one for all other threads. With a pool for
    // each thread (the default), every short-lived thread of the program (this one, a measure
    // ahead, Qt's own) leaves a pool behind whose freed memory stays resident.
    static void beforeThreads();

    explicit Warmup(std::vector<std::function<void()>> jobs);
    ~Warmup();
    Warmup(const Warmup &) = delete;
    Warmup &operator=(const Warmup &) = delete;

    // Returns once every job has run; returns at once after that.
    void wait();

private:
    std::thread m_thread;
};
