#include "design/RBSettleBeforePaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

// A layout that moves its widgets asks its parent's layout for a new pass with a request of its
// own, posted during the pass: each nesting level needs a round. Three cover the windows here;
// a deeper change settles in the usual way, with a later paint.
constexpr int rounds = 3;

void settle()
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A widget shown asks to be painted with a posted request of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}

} // namespace

RBSettleBeforePaint::RBSettleBeforePaint(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    watchSurface();
}

void RBSettleBeforePaint::install(QWidget *window)
{
    Q_ASSERT(window && window->isWindow());
    new RBSettleBeforePaint(window);
}

void RBSettleBeforePaint::watchSurface()
{
    // The window's surface (made when it is first shown) is told of its exposure; the widget
    // itself of the updates asked for.
    if (QWindow *surface = m_window->windowHandle())
        surface->installEventFilter(this); // installed once however often this runs
}

bool RBSettleBeforePaint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
        if (watched == m_window)
            watchSurface();
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        settle();
        break;
    default:
        break;
    }
    return false;
}
