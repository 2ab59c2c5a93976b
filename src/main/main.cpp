#include "app/AppDelegate.h"
#include "app/AppTexts.h"
#include "app/RoadbrindleApp.h"
#include "days/DayEditTexts.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelScreens.h"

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
    provideTravelTexts();
    provideTravelScreens();

    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();

    RoadbrindleApp roadbrindle;
    roadbrindle.show();
    return application.exec();
}
