#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppStore;
class QSystemTrayIcon;
class QWidget;

// The tray icon: a bell that marks unread inbox items; activating it opens a frameless panel
// with today's and tomorrow's schedule (its content comes with the inbox's area). The panel
// takes the keyboard when it opens (Tab through it, Escape closes it) and closes when another
// window takes over; readers find it among the program's windows.
class MenuBarExtra : public QObject {
    Q_OBJECT

public:
    explicit MenuBarExtra(AppStore &store, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QWidget *panel() const { return m_panel; }
    QString symbol() const { return m_symbol; }
    // Opens the panel, or closes it when it is open.
    void toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    AppStore &m_store;
    QSystemTrayIcon *m_tray;
    QPointer<QWidget> m_panel;
    QString m_symbol;
};
