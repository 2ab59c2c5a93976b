#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppStore;
class QSystemTrayIcon;
class QWidget;

// The tray icon: a bell that marks unread inbox items; activating it opens a frameless panel
// with today's and tomorrow's schedule (its content comes with the inbox's area).
class MenuBarExtra : public QObject {
    Q_OBJECT

public:
    explicit MenuBarExtra(AppStore &store, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // Made on first use, or once the main window has first been drawn (see showAfterFirstPaint):
    // setting it up asks the session bus and the display server and waits for their answers.
    QSystemTrayIcon *trayIcon();
    // Puts the icon into the tray once `window` has been drawn for the first time.
    void showAfterFirstPaint(QWidget *window);
    QWidget *panel() const { return m_panel; }
    QString symbol() const { return m_symbol; }
    // Opens the panel, or closes it when it is open.
    void toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    AppStore &m_store;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<QWidget> m_panel;
    QString m_symbol;
};
