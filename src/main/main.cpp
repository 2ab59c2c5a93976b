#include "advance/AdvanceTexts.h"
#include "advance/views/AdvanceScreens.h"
#include "account/AccountTexts.h"
#include "account/views/AccountScreens.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyScreens.h"
#include "admin/AdminTexts.h"
#include "admin/views/AdminScreens.h"
#include "app/AppDelegate.h"
#include "app/AppTexts.h"
#include "app/RoadbrindleApp.h"
#include "app/UniqueInstance.h"
#include "crew/CrewTexts.h"
#include "crew/views/CrewScreens.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsScreens.h"
#include "core/Warmup.h"
#include "days/DayEditTexts.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "files/FilesTexts.h"
#include "files/views/FilesScreens.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchScreens.h"
#include "guests/GuestsTexts.h"
#include "guests/views/GuestsScreens.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanBusTexts.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/PlanBookTexts.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanBookScreens.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelScreens.h"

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
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideAccountTexts();
    providePlanTexts();
    providePlanImportTexts();
    providePlanImportScreens();
    providePlanBusTexts();
    providePlanBusScreens();
    providePlanBookTexts();
    providePlanBookScreens();
    provideDaysScreens();
    provideFilesTexts();
    provideFilesScreens();
    provideMerchTexts();
    provideMerchScreens();
    provideCrewTexts();
    provideCrewScreens();
    provideGuestsTexts();
    provideGuestsScreens();
    provideAdvanceTexts();
    provideAdvanceScreens();
    provideCommsTexts();
    provideCommsScreens();
    provideMoneyTexts();
    provideMoneyScreens();
    provideTravelTexts();
    provideTravelScreens();
    provideAccountScreens();
    providePlanScreens();
    provideCompanyTexts();
    provideCompanyScreens();
    provideAdminTexts();
    provideAdminScreens();

    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();

    warmup.wait(RoadbrindleApp::warmupPatience);
    RoadbrindleApp roadbrindle;
    QObject::connect(&instance, &UniqueInstance::activated, &roadbrindle, &RoadbrindleApp::raiseMainWindow);
    roadbrindle.show();
    return application.exec();
}
