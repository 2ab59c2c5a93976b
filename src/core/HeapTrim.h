#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <cstddef>
#include <functional>

// Hands the memory the allocator holds free back to the system once the program has been
// quiet for a while after a change of what it shows. Leaving a screen frees its widgets and
// the answers it was built from, and a new answer's decoding frees its buffers; the allocator
// keeps all of that, scattered among live memory, and the process stays as large as its
// largest moment. Trimming takes a few milliseconds, and memory handed back costs a page
// fault each time it is taken again, which the next screens built pay: so it waits for a real
// pause (a user reading, or away), not the moment between two screens. Each change starts the
// wait again, and so does the user's input (a key, a click, the wheel): a user at work in one
// screen, typing or choosing without changing what the store publishes, is not pausing, and
// the quiet point's work (letting go of the areas visited a moment ago, trimming) would come
// in the middle of it. A busy stretch trims once at its end.
class HeapTrim : public QObject {
    Q_OBJECT
public:
    // Trims once things have been quiet for `quietMs` after a change.
    explicit HeapTrim(QObject *parent = nullptr, int quietMs = quiet);

    // Something changed on screen: start the wait again.
    void changed();

    static constexpr int quiet = 10000; // ms
    // Below this much held free, or this little moved (or grown resident) since the last trim, a
    // trim is not worth its time.
    static constexpr std::size_t worthTrimming = 4 * 1024 * 1024;
    static constexpr std::size_t worthTrimmingAgain = 1024 * 1024;

    // Trims now where it is worth it (see above); whether it did.
    bool trimNow();

    // Work done at each quiet point before the trim, for the whole run: a cache of pictures
    // lets go of what the screens shown since the last quiet point did not use. The caches
    // then hold what the screens on show need, rather than filling up to a ceiling over a day
    // of screens opened and left. The worker threads left idle end there too.
    static void atQuiet(std::function<void()> release);
    // The quiet point's work without waiting for it (tests).
    void quietNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void waited();

    int m_quietMs;
    QTimer m_timer;
    // Since the user's last input; the wait is put off at its end by what came since rather than
    // started again at every key, which the filter sees for each widget it passes through.
    QElapsedTimer m_sinceInput;
    // The allocator's figures right after the last trim: the free memory it still counts then
    // is mostly handed back already. They do not tell free memory handed back from free memory
    // taken again since and let go once more (a screen built and left where another was): its
    // pages are resident again while the figures stand where they stood. The resident size after
    // the trim tells.
    std::size_t m_usedAfter = 0, m_freeAfter = 0, m_residentAfter = 0;
    bool m_trimmed = false;
};
