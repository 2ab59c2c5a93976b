#include "admin/views/AdminScreens.h"

#include "admin/views/AdminRootView.h"
#include "app/ShellScreens.h"

void provideAdminScreens()
{
    ShellScreens::providePlatform([](AppStore &store) -> QWidget * { return new AdminRootView(store); });
}
