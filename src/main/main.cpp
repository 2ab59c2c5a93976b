#include "account/AccountTexts.h"
#include "app/AppDelegate.h"
#include "app/AppTexts.h"
#include "app/RoadbrindleApp.h"
#include "days/DayEditTexts.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "plan/PlanTexts.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    RoadbrindleApp::configure(application);

    // Every area hands in its German texts and its screens before the first window.
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideAccountTexts();
    providePlanTexts();
    provideDaysScreens();

    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();

    RoadbrindleApp roadbrindle;
    roadbrindle.show();
    return application.exec();
}
