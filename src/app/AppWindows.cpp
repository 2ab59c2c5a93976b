#include "app/AppWindows.h"

AppWindows &AppWindows::shared()
{
    static AppWindows *windows = new AppWindows; // lives for the whole run
    return *windows;
}
