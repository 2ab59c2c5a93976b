#include "company/views/CompanyScreens.h"

#include "app/ShellScreens.h"
#include "company/CompanyKeptInfo.h"
#include "company/views/CompanyDetailView.h"
#include "company/views/CompanyListView.h"

void provideCompanyScreens()
{
    // A stored session that opens while the service is out of reach shows the kept company
    // record as the area first opens: it is decoded meanwhile, off the main thread.
    CompanyKeptInfo::prepare();
    ShellScreens::provide(
        AppArea::company, [](AppStore &store) -> QWidget * { return new CompanyListView(store); },
        [](AppStore &store) -> QWidget * { return new CompanyDetailView(store); });
}
