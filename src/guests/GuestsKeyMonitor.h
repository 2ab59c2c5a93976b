#pragma once

#include "guests/GuestsModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Routes the application's key presses to the door check-in while its screen is shown. The
// handler sees every key press of the application, told whether it was typed in the window
// of the check-in screen; a press the handler uses is swallowed, any other goes on as usual.
class GuestsKeyMonitor : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(const GuestsKeyEvent &)>;

    explicit GuestsKeyMonitor(QObject *parent = nullptr);
    ~GuestsKeyMonitor() override;

    // Starts watching for `screen` (the check-in screen); a monitor started before stops first.
    void start(QWidget *screen, Handler handler);
    void stop();
    bool isRunning() const { return m_running; }

    // A key press as the check-in sees it, for the widget that receives it.
    static GuestsKeyEvent describe(const QWidget *receiver, const QKeyEvent &event, const QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_running = false;
    QPointer<QWidget> m_screen;
    Handler m_handler;
};
