#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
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

    enum class Priority {
        Normal,
        // Runs only on processor time nothing else wants. Work beside the main thread slows
        // its waits on the display server, which is what making the application object mostly
        // is; at idle priority the jobs give way to it. On a busy machine they may not run at
        // all for a while: wait with patience, and let the main thread do what they did not.
        Idle,
    };

    explicit Warmup(std::vector<std::function<void()>> jobs, Priority priority = Priority::Normal);
    ~Warmup(); // waits for the jobs, however long they take
    Warmup(const Warmup &) = delete;
    Warmup &operator=(const Warmup &) = delete;

    // Returns once every job has run; returns at once after that.
    void wait();
    // The same, giving up after `patience`: true when the jobs are done. Jobs still running
    // then go on beside the main thread, so they must be safe to run beside the work they
    // spare (the main thread does that work itself where it finds no result).
    bool wait(std::chrono::milliseconds patience);

    // Work that a job does ahead and that the main thread may come to need before the job has
    // done it: whichever side comes first does it, once. The other finds it done, or under way
    // and waits for it, instead of doing it a second time beside it (work whose second doing
    // only drops its result, as the font configuration's read, still costs its whole time).
    class Once {
    public:
        explicit Once(std::function<void()> work);
        Once(const Once &) = delete;
        Once &operator=(const Once &) = delete;

        // The job's side: does the work unless it is done or under way.
        void run();
        // The side that needs it: true once the work is done, by this call when nobody has
        // begun it; false when it is under way elsewhere and `patience` runs out first (a job
        // at idle priority on a busy machine), or when it throws here, and the caller does
        // without it. Work that throws counts as not begun.
        bool need(std::chrono::milliseconds patience);

    private:
        enum class State { NotBegun, UnderWay, Done };
        bool doClaimed(std::unique_lock<std::mutex> &lock); // true when the work was done

        const std::function<void()> m_work;
        std::mutex m_mutex;
        std::condition_variable m_changed;
        State m_state = State::NotBegun;
    };

private:
    // Told by the thread once the jobs have run (it is joined before the object goes).
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    bool m_done = false;
    std::thread m_thread;
};
