#pragma once

#include "core/Warmup.h"

#include <QtCore/QObject>

#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <optional>

class AppStore;
class AppWindow;
class MainWindow;
class MenuBarExtra;
class QApplication;

// The application: the one AppStore that every window shares, the main window, the settings
// window (Ctrl+Comma), the platform console window (operators only, at most one) and the tray
// icon. Created once by main() after the areas have handed in their screens and texts.
class RoadbrindleApp : public QObject {
    Q_OBJECT

public:
    RoadbrindleApp();
    ~RoadbrindleApp() override;

    // The application's id on the desktop: its desktop entry's name, its icon's, its window
    // class and its name on the session bus.
    static QString desktopId();

    // Answers --help and --version (printed, then the exit status 0) before anything else
    // starts; nothing for a start that opens the window.
    static std::optional<int> answerCommandLine(int argc, char *argv[]);

    // Names, desktop entry and icon of the running application, and Qt's own texts (context
    // menus, file dialogs) in the interface language; call right after creating the
    // QApplication.
    static void configure(QApplication &application);
    // Loads Qt's own translation for the interface language (none for English); answers
    // whether one is in force.
    static bool installQtTranslation();
    // Starts the start-up thread (see Warmup) with what it does while the application object
    // is made, at idle priority; each job is safe beside the main thread's work. Also asks the
    // keyring for the session's token. Call once, before the application object.
    static Warmup startWarmup();
    // How long the start waits for that thread before doing what is left itself: its jobs are
    // done long before on a machine with time to spare.
    static constexpr std::chrono::milliseconds warmupPatience{25};

    AppStore &store() const { return *m_store; }
    MainWindow *mainWindow() const { return m_main.get(); }
    // The other windows once they have been opened (else null).
    AppWindow *settingsWindow() const { return m_settings; }
    AppWindow *platformWindow() const { return m_platform; }
    // The tray icon. The start makes it once the main window has painted (see show()); asked
    // for before that, it is made then.
    MenuBarExtra *menuBarExtra();

    void show();
    // Brings the main window to the front (a second start, the tray's "Open").
    void raiseMainWindow();
    void showSettings();
    void showPlatform();

private:
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<MainWindow> m_main;
    AppWindow *m_settings = nullptr;
    AppWindow *m_platform = nullptr;
    MenuBarExtra *m_extra = nullptr;
    QObject *m_firstPaint = nullptr; // waits for the main window's first paint
};
