#include "design/RBSettleBeforePaint.h"

#include "core/AppEvents.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstring>
#include <utility>

namespace {

// A label whose text can be selected (or is rich text) shows it through a text document, and
// a resize leaves that document to be laid out again at the label's next paint. The new layout
// asks for the label to be painted, which from inside its own paint is a request for another
// paint of the window right after: every such label shown or resized painted the window twice.
// The labels resized are noted here, and their documents laid out before the window paints.
class TextAhead : public QObject {
public:
    static TextAhead &shared()
    {
        static auto *ahead = [] {
            auto *made = new TextAhead(QCoreApplication::instance());
            AppEvents::add(made, {QEvent::Resize});
            return made;
        }();
        return *ahead;
    }

    // Lays out the documents of the labels resized since the last time, at their new sizes.
    void layOut()
    {
        const QList<QPointer<QLabel>> resized = std::exchange(m_resized, {});
        for (const QPointer<QLabel> &label : resized) {
            // QLabel measures through its document after laying it out at its size; the
            // label's own measures may come from elsewhere, so QLabel's are asked.
            if (label && label->isVisible())
                label->QLabel::heightForWidth(label->width());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched->isWidgetType()) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && hasDocument(label) && !m_resized.contains(label))
                m_resized.append(label);
        }
        return false;
    }

private:
    using QObject::QObject;

    // QLabel keeps the document in a text control of its own, made only when it needs one.
    static bool hasDocument(const QLabel *label)
    {
        for (const QObject *child : label->children()) {
            if (std::strcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
                return true;
        }
        return false;
    }

    QList<QPointer<QLabel>> m_resized;
};

// A layout that moves its widgets asks its parent's layout for a new pass with a request of its
// own, posted during the pass: each nesting level needs a round. Three cover the windows here;
// a deeper change settles in the usual way, with a later paint.
constexpr int rounds = 3;

void settleLayouts()
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A widget shown asks to be painted with a posted request of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}

// What waits for the layouts (see afterLayout), in the order asked.
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};
QList<Waiting> &waiting()
{
    static QList<Waiting> all;
    return all;
}

// Runs what waits for the layouts; what that asks for in turn waits for the next time.
void runWaiting()
{
    const QList<Waiting> due = std::exchange(waiting(), {});
    for (const Waiting &w : due) {
        if (w.context)
            w.then();
    }
}

void settle()
{
    settleLayouts();
    if (!waiting().isEmpty()) {
        runWaiting();
        // A list scrolled or a widget moved asks for its own layout and paint.
        settleLayouts();
    }
    TextAhead::shared().layOut();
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
    TextAhead::shared();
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
    AppEvents::add(watching, {QEvent::Show});
}

void RBSettleBeforePaint::afterLayout(QObject *context, std::function<void()> then)
{
    if (!context || !then)
        return;
    const bool first = waiting().isEmpty();
    waiting().append({context, std::move(then)});
    // Where no window paints first: on the next turn, once the layouts posted before have run.
    if (first)
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            settleLayouts();
            runWaiting();
        });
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
