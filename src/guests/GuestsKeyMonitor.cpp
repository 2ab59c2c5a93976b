/*
 * Passes key presses to one handler between start() and stop(), which add and remove this object
 * as a filter through AppEvents. eventFilter() describes a press that reaches a widget and returns
 * the handler's answer: true ends the press there, false lets it go on.
 */
#include "guests/GuestsKeyMonitor.h"

#include "core/AppEvents.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

GuestsKeyMonitor::GuestsKeyMonitor(QObject *parent) : QObject(parent) {}

GuestsKeyMonitor::~GuestsKeyMonitor()
{
    stop();
}

void GuestsKeyMonitor::start(QWidget *screen, Handler handler)
{
    stop();
    m_screen = screen;
    m_handler = std::move(handler);
    if (qApp) {
        AppEvents::add(this, {QEvent::KeyPress});
        m_running = true;
    }
}

void GuestsKeyMonitor::stop()
{
    if (m_running)
        AppEvents::remove(this);
    m_running = false;
    m_handler = nullptr;
    m_screen = nullptr;
}

GuestsKeyEvent GuestsKeyMonitor::describe(const QWidget *receiver, const QKeyEvent &event, const QWidget *screen)
{
    GuestsKeyEvent out;
    out.key = event.key();
    out.modifiers = event.modifiers();
    const QWidget *window = receiver ? receiver->window() : nullptr;
    // With no receiver the key and modifiers are filled in and the window facts keep their
    // defaults.
    if (!window)
        return out;
    out.windowIsSheet = window->windowType() == Qt::Sheet || qobject_cast<const QDialog *>(window) != nullptr;
    const auto dialogs = window->findChildren<QDialog *>();
    // A closed dialog can live on as a child of the window, so only a visible one counts.
    out.windowHasSheet = std::any_of(dialogs.begin(), dialogs.end(), [](QDialog *d) { return d->isVisible(); });
    // The screen arrives from a QPointer: once it is destroyed this is null and the answer is
    // false.
    out.inCheckInWindow = screen && screen->isVisible() && screen->window() == window;
    out.onButton = qobject_cast<const QAbstractButton *>(receiver) != nullptr;
    return out;
}

bool GuestsKeyMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses reach the window first and then its focus widget; the widget's is the one.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_handler)
        return false;
    const GuestsKeyEvent key =
        describe(static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event), m_screen.data());
    const Handler handler = m_handler; // the handler may stop this monitor
    return handler(key);
}
