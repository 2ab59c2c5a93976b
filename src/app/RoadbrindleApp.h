#pragma once

#include <QtCore/QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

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

    // Names, desktop entry and icon of the running application; call right after creating
    // the QApplication.
    static void configure(QApplication &application);
    // What the start-up thread does while the application object is made (see Warmup), in
    // the order it does it, at idle priority; each job is safe beside the main thread's work.
    static std::vector<std::function<void()>> warmupJobs();
    // How long the start waits for those jobs before doing what is left itself: they are
    // done long before on a machine with time to spare.
    static constexpr std::chrono::milliseconds warmupPatience{25};

    AppStore &store() const { return *m_store; }
    MainWindow *mainWindow() const { return m_main.get(); }
    // The other windows once they have been opened (else null).
    AppWindow *settingsWindow() const { return m_settings; }
    AppWindow *platformWindow() const { return m_platform; }
    MenuBarExtra *menuBarExtra() const { return m_extra; }

    void show();
    void showSettings();
    void showPlatform();

private:
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<MainWindow> m_main;
    AppWindow *m_settings = nullptr;
    AppWindow *m_platform = nullptr;
    MenuBarExtra *m_extra = nullptr;
};
