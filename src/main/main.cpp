#include "account/AccountTexts.h"
#include "account/views/AccountScreens.h"
#include "app/AppDelegate.h"
#include "app/AppTexts.h"
#include "app/RoadbrindleApp.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsScreens.h"
#include "days/DayEditTexts.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    RoadbrindleApp::configure(application);

    // Every area hands in its German texts and its screens before the first window.
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideDaysScreens();
    provideCommsTexts();
    provideCommsScreens();
    provideAccountTexts();
    provideAccountScreens();

    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();

    RoadbrindleApp roadbrindle;
    roadbrindle.show();
    return application.exec();
}
