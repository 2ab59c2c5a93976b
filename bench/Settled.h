#pragma once

#include <QtCore/QTimer>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <functional>

// Nanoseconds on the monotonic clock, which every process of the machine shares: a parent
// passes its start time to a child this way.
inline qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits for a screen to be painted and settled: from the first paint of a widget that
// `matches` accepts, every further paint of that window counts, and once the window has not
// painted for `quietMs`, `then` gets the time at which its last paint pass ended. A screen
// whose layout settles in several passes is thus measured to the last of them, and so is one
// whose work goes on in handlers that block the event loop for longer than the quiet time.
//
// Two refinements for the measures that need them: paints that `ignore` accepts (a widget and
// the region it paints) neither start nor extend the watch (a field's own animation while the
// list beside it is what the user waits for), and while `ready` says no, a quiet window does
// not end the watch: it ends once it is ready and quiet, counting from the last paint or from
// poke(), whichever came later (an answer that changes nothing on screen is done when it has
// been handled).
class SettledPaint : public QObject {
public:
    static constexpr int quietMs = 60;
    static constexpr int lateMs = 25;

    explicit SettledPaint(QObject *parent = nullptr) : QObject(parent)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietMs);
        connect(&m_quiet, &QTimer::timeout, this, [this] {
            // Woken (see wake()) before the first paint of the screen, or not ready yet: a
            // paint or a poke starts the quiet again.
            if (!m_settled || (m_ready && !m_ready()))
                return;
            // A timer that comes late had the event loop busy in a handler, which may have
            // changed the screen without painting yet: the quiet starts again from now, so
            // that the paint that handler brings is still counted.
            const qint64 now = monotonicNs();
            if (now - m_quietFrom > (quietMs + lateMs) * qint64(1000000)) {
                startQuiet(now);
                return;
            }
            auto done = std::move(m_then);
            m_then = nullptr;
            m_matches = nullptr;
            m_ignore = nullptr;
            m_ready = nullptr;
            if (done)
                done(m_settled);
        });
        qApp->installEventFilter(this);
    }

    void arm(std::function<bool(QWidget *)> matches, std::function<void(qint64)> then,
             std::function<bool(QWidget *, const QRegion &)> ignore = nullptr, std::function<bool()> ready = nullptr)
    {
        m_matches = std::move(matches);
        m_then = std::move(then);
        m_ignore = std::move(ignore);
        m_ready = std::move(ready);
        m_window = nullptr;
        m_settled = 0;
    }

    // Counts as a paint pass ending now (see above).
    void poke()
    {
        if (!m_then)
            return;
        m_settled = std::max(m_settled, monotonicNs());
        startQuiet(monotonicNs());
    }

    // Looks again, once quiet, whether the watch is ready, without counting a paint pass as
    // ending now: for something the measure waits for besides the paints.
    void wake()
    {
        if (m_then)
            startQuiet(monotonicNs());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !m_then || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (m_ignore && m_ignore(widget, static_cast<QPaintEvent *>(event)->region()))
            return false;
        if (!m_window) {
            if (!m_matches(widget))
                return false;
            m_window = widget->window();
        } else if (widget->window() != m_window) {
            return false;
        }
        if (!m_stampPending) {
            // Stamped on the next turn of the event loop, once the whole paint pass is done.
            m_stampPending = true;
            QTimer::singleShot(0, this, [this] {
                m_stampPending = false;
                m_settled = monotonicNs();
                startQuiet(m_settled);
            });
        }
        return false;
    }

private:
    void startQuiet(qint64 now)
    {
        m_quietFrom = now;
        m_quiet.start();
    }

    std::function<bool(QWidget *)> m_matches;
    std::function<void(qint64)> m_then;
    std::function<bool(QWidget *, const QRegion &)> m_ignore;
    std::function<bool()> m_ready;
    QWidget *m_window = nullptr;
    bool m_stampPending = false;
    qint64 m_settled = 0;
    qint64 m_quietFrom = 0;
    QTimer m_quiet;
};

// The start time the benchmark passed to this process, or now when none was passed.
inline qint64 startedNs()
{
    bool ok = false;
    const qint64 started = qEnvironmentVariable("RB_BENCH_STARTED_NS").toLongLong(&ok);
    return ok ? started : monotonicNs();
}
