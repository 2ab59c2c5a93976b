#include "core/HeapTrim.h"

#include "core/AppEvents.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QThreadPool>

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

// Resident bytes of the process, 0 when they cannot be read.
std::size_t resident()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    // statm counts pages, the second figure being the resident ones: 1000 pages of 4096 bytes give
    // 4,096,000.
    unsigned long size = 0, pages = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &pages) == 2;
    std::fclose(statm);
    return read ? std::size_t(pages) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

QList<std::function<void()>> &releases()
{
    static QList<std::function<void()>> all;
    return all;
}

} // namespace

HeapTrim::HeapTrim(QObject *parent, int quietMs) : QObject(parent), m_quietMs(quietMs)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMs);
    connect(&m_timer, &QTimer::timeout, this, &HeapTrim::waited);
    // The user's input: a key (ShortcutOverride alone for a key that a shortcut takes), a click,
    // the wheel, a touch, a composed character.
    AppEvents::add(this, {QEvent::KeyPress, QEvent::ShortcutOverride, QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                          QEvent::Wheel, QEvent::TouchBegin, QEvent::InputMethod});
}

bool HeapTrim::eventFilter(QObject *, QEvent *)
{
    // Only the input named above comes here.
    m_sinceInput.start();
    if (!m_timer.isActive())
        m_timer.start(m_quietMs);
    return false;
}

void HeapTrim::waited()
{
    const qint64 left = m_sinceInput.isValid() ? m_quietMs - m_sinceInput.elapsed() : 0;
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    quietNow();
}

void HeapTrim::atQuiet(std::function<void()> release)
{
    releases().append(std::move(release));
}

void HeapTrim::quietNow()
{
    for (const auto &release : std::as_const(releases()))
        release();
    // The pool's threads wait half a minute after their last decoding before they end, each
    // keeping resident the stack its deepest job touched. At a quiet point none is busy (a busy
    // one is not waited for), and starting one again for the next decoding costs a fraction of
    // a millisecond; the stack of a thread that ended goes back to the system.
    QThreadPool::globalInstance()->waitForDone(0);
    trimNow();
}

void HeapTrim::changed()
{
    m_timer.start(m_quietMs);
}

bool HeapTrim::trimNow()
{
#if defined(__GLIBC__)
    // The figures are unsigned, so the smaller is taken from the larger.
    const auto distance = [](std::size_t a, std::size_t b) { return a > b ? a - b : b - a; };
    const struct mallinfo2 before = mallinfo2();
    if (before.fordblks < worthTrimming)
        return false;
    // Used down by 600,000 bytes and free up by as much adds up to 1,200,000, past the 1,048,576
    // limit, so it trims again.
    if (m_trimmed && distance(before.uordblks, m_usedAfter) + distance(before.fordblks, m_freeAfter) < worthTrimmingAgain
        && resident() < m_residentAfter + worthTrimmingAgain)
        return false;
    malloc_trim(0);
    const struct mallinfo2 after = mallinfo2();
    m_usedAfter = after.uordblks;
    m_freeAfter = after.fordblks;
    m_residentAfter = resident();
    m_trimmed = true;
    return true;
#else
    return false;
#endif
}
