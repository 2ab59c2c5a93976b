#pragma once

// Every area's German table, as the program hands them in at start-up: for tests that walk
// screens of several areas in German.

#include "account/AccountTexts.h"
#include "advance/AdvanceTexts.h"
#include "app/AppTexts.h"
#include "comms/CommsTexts.h"
#include "crew/CrewTexts.h"
#include "days/DayEditTexts.h"
#include "design/DesignTexts.h"
#include "files/FilesTexts.h"
#include "guests/GuestsTexts.h"
#include "merch/MerchTexts.h"
#include "money/MoneyTexts.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanBookTexts.h"
#include "plan/PlanTexts.h"
#include "plan/PlanBusTexts.h"
#include "travel/TravelTexts.h"

namespace test {

inline void provideAllTexts()
{
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideAccountTexts();
    providePlanTexts();
    providePlanImportTexts();
    providePlanBusTexts();
    providePlanBookTexts();
    provideFilesTexts();
    provideMerchTexts();
    provideCrewTexts();
    provideGuestsTexts();
    provideAdvanceTexts();
    provideCommsTexts();
    provideMoneyTexts();
    provideTravelTexts();
}

} // namespace test
