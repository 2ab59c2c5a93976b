#include "design/RBSettleBeforePaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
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
    static const char *const installed = "rbSettlesBeforePaint";
    if (window->property(installed).toBool())
        return;
    window->setProperty(installed, true);
    new RBSettleBeforePaint(window);
}

namespace {

// Installs the settling on each window and sheet as it is first shown.
class EveryWindow : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet))
                RBSettleBeforePaint::install(widget);
        }
        return false;
    }
};

} // namespace

void RBSettleBeforePaint::installOnEveryWindow()
{
    static EveryWindow *watching = nullptr;
    if (watching || !qApp)
        return;
    watching = new EveryWindow(qApp);
    qApp->installEventFilter(watching);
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
        // The display server's, never a posted one, so settling here cannot feed itself; and
        // an update earlier in this turn may have settled before a widget was shown since (the
        // service's answer came in between), which would then ask for a second paint.
        settle();
        break;
    case QEvent::UpdateRequest:
        // Once per turn of the event loop. Sending posted requests from here, inside the loop's
        // own sending of them, lets it go on to those posted meanwhile too: a layout that asks
        // for pass after pass (one that never settles) would otherwise hold the application in
        // that one turn, with no timer, input or answer handled again.
        if (!m_settled) {
            m_settled = true;
            settle();
            QTimer::singleShot(0, this, [this] { m_settled = false; });
        }
        break;
    default:
        break;
    }
    return false;
}
