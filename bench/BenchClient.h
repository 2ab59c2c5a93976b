#pragma once

#include <QtCore/QtGlobal>

#include <QtCore/QStringList>

#include <functional>

class QLabel;
class QRegion;
class QVBoxLayout;
class QWidget;

// The client's side of the benchmark: each mode runs in a child process of its own.
namespace BenchClient {

enum class Mode {
    Cold,   // prints the time from start to today's day sheet painted and settled, then exits
    Memory, // prints the resident memory with the sheet on screen, then exits
    Switch, // prints the day switches and the plain-label pages, then exits
    Warm,   // shows today's day sheet, then quits the way a user does (what a run leaves for the next is kept)
    Visit,  // opens every area once (BenchAreas::visitAll), then quits the way a user does
    Answered, // with the service answering, prints the longest main-thread block from the first paint to the answers landed, then quits the way a user does
    Areas,  // measures every area (BenchAreas::measure), then exits
    MemoryAll, // opens every area once, then prints the resident memory and exits
    Refresh,   // with a stand-in of its own answering, refreshes the areas (BenchAreas::measureRefresh), then exits
    Rounds,    // with the service answering, rounds of every area opened and refreshed (BenchAreas::rounds), then exits
    Texts,     // writes the texts of today's day sheet's first paint to the file after the mode's argument (shownTexts), then exits
};

int run(int argc, char *argv[], Mode mode, int trials);

// The longest time (ms) the main thread spent in one event its loop handed it, the handlers and
// all they did at once, since the run's first paint or the last call (which starts again from
// 0); `what` gets the receiver's class and the event's type.
double longestBlock(QByteArray *what = nullptr);

// The baseline a screen is compared with: a page of plain labels, one per text, in a scroll
// area that fills a window of the screen's size.
class LabelPage {
public:
    explicit LabelPage(QWidget &host);
    // Builds a page of these texts in place of the one shown; its first label.
    QLabel *replace(const QStringList &texts);

private:
    QVBoxLayout *m_layout;
    QWidget *m_page = nullptr;
};

// Calls `then` once the window of the first widget that `matches` accepts has painted and
// settled, with the monotonic time (ns) at which its last paint pass ended (see SettledPaint).
// `ignore` and `ready` as SettledPaint::arm takes them.
void afterPaint(std::function<bool(QWidget *)> matches, std::function<void(qint64)> then,
                std::function<bool(QWidget *, const QRegion &)> ignore = nullptr, std::function<bool()> ready = nullptr);
// The watch afterPaint set counts a paint pass as ending now (SettledPaint::poke).
void pokePaint();
// The watch afterPaint set looks again whether it is ready (SettledPaint::wake).
void wakePaint();
// No watch is set any more.
void disarmPaint();

} // namespace BenchClient
