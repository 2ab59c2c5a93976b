#pragma once

// Every area's screens and German tables, handed in as the program does at start-up, for the
// tests that open the whole program's window. Test targets in tests/main get these areas'
// libraries through rb_tests.

#include "account/views/AccountScreens.h"
#include "admin/views/AdminScreens.h"
#include "advance/views/AdvanceScreens.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyScreens.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "support/AllTexts.h"
#include "travel/views/TravelScreens.h"

namespace test {

inline void provideAllScreens()
{
    provideAllTexts();
    provideDaysScreens();
    provideCrewScreens();
    provideTravelScreens();
    provideCommsScreens();
    provideGuestsScreens();
    provideAdvanceScreens();
    provideMerchScreens();
    provideMoneyScreens();
    provideFilesScreens();
    provideAccountScreens();
    providePlanScreens();
    providePlanBusScreens();
    providePlanBookScreens();
    providePlanImportScreens();
    provideCompanyTexts();
    provideCompanyScreens();
    provideAdminScreens();
}

} // namespace test
