#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppStore;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The tray icon: the brand's symbol, drawn light with a dark edge so that it reads on light and
// dark panels, with a dot while inbox items are unread; activating it opens a frameless panel
// with today's and tomorrow's schedule (its content comes with the inbox's area), kept within
// the screen's free area whichever edge the tray is on. The panel takes the keyboard when it
// opens (Tab through it, Escape closes it) and closes when another window takes over; readers
// find it among the program's windows. Its context menu opens the main window, refreshes and
// quits. A tray host that starts after the application (a panel restarted) gets the icon again.
class MenuBarExtra : public QObject {
    Q_OBJECT

public:
    explicit MenuBarExtra(AppStore &store, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QWidget *panel() const { return m_panel; }
    QString symbol() const { return m_symbol; }
    QMenu *menu() const { return m_menu; }
    // Opens the panel, or closes it when it is open.
    void toggle();
    // Where the panel goes for a tray icon at `anchor` on a screen whose free area is `area`:
    // below the icon, above it when there is no room below, always within the area.
    static QPoint panelPosition(const QRect &anchor, const QSize &panel, const QRect &area);

signals:
    // The context menu's "Open Roadbrindle".
    void openRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // A tray host came (back): the icon registers with it again.
    void hostAppeared();

    AppStore &m_store;
    QSystemTrayIcon *m_tray;
    QPointer<QWidget> m_panel;
    QMenu *m_menu = nullptr;
    QString m_symbol;
};
