#include "company/views/CompanyScreens.h"

#include "app/ShellScreens.h"
#include "company/views/CompanyDetailView.h"
#include "company/views/CompanyListView.h"

void provideCompanyScreens()
{
    ShellScreens::provide(
        AppArea::company, [](AppStore &store) -> QWidget * { return new CompanyListView(store); },
        [](AppStore &store) -> QWidget * { return new CompanyDetailView(store); });
}
