#include "app/AppDelegate.h"
#include "app/RoadbrindleApp.h"
#include "app/UniqueInstance.h"
#include "core/Warmup.h"
#include "design/AppLook.h"
#include "main/Areas.h"

#include <QtWidgets/QApplication>

#include <vector>

int main(int argc, char *argv[])
{
    // --help and --version print their answer and end, before any window or keyring work.
    if (const std::optional<int> answered = RoadbrindleApp::answerCommandLine(argc, argv))
        return *answered;
    // Started before the application object, whose making mostly waits for the display server.
    Warmup::beforeThreads();
    Warmup warmup = RoadbrindleApp::startWarmup();
    // The window's class on X11 (its instance name, which Qt takes from "-name") is the desktop
    // id, as the desktop entry's StartupWMClass says: the dock groups the window with its
    // launcher. Wayland takes the id from the desktop file name (configure()).
    static char nameOption[] = "-name";
    static QByteArray id = RoadbrindleApp::desktopId().toLatin1();
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), {nameOption, id.data()});
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    QApplication application(count, arguments.data());
    RoadbrindleApp::configure(application);
    // A client runs already in this session: it shows its window, and this start ends.
    UniqueInstance instance;
    if (!instance.claim())
        return 0;

    // Every area hands in its German texts and its screens before the first window.
    Areas::provideAll();

    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();

    warmup.wait(RoadbrindleApp::warmupPatience);
    RoadbrindleApp roadbrindle;
    QObject::connect(&instance, &UniqueInstance::activated, &roadbrindle, &RoadbrindleApp::raiseMainWindow);
    roadbrindle.show();
    return application.exec();
}
