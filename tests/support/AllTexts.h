#pragma once

// Every area's German table, for tests that look German up as the program does: they hand them
// in as it does (Areas::provideTexts), and look at them one by one (areaTables). Test targets get
// these areas' libraries through rb_tests.

#include "account/AccountTexts.h"
#include "admin/AdminTexts.h"
#include "advance/AdvanceTexts.h"
#include "app/AppTexts.h"
#include "comms/CommsTexts.h"
#include "company/CompanyTexts.h"
#include "core/CoreTexts.h"
#include "core/L10n.h"
#include "crew/CrewTexts.h"
#include "days/DayEditTexts.h"
#include "days/DayTexts.h"
#include "design/DesignTexts.h"
#include "files/FilesTexts.h"
#include "guests/GuestsTexts.h"
#include "main/Areas.h"
#include "merch/MerchTexts.h"
#include "money/MoneyTexts.h"
#include "plan/PlanBookTexts.h"
#include "plan/PlanBusTexts.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanTexts.h"
#include "travel/TravelTexts.h"

#include <span>
#include <vector>

namespace test {

// One list of German texts and the area whose screens show them in those words.
struct AreaTable {
    L10n::Area area;
    const char *name;
    std::span<const L10nPair> pairs;
};

// Every area's own lists. The shell also shows the texts kept in the appearance table (the tour
// switcher, the status bar); the import pages' field labels are the import's words.
inline std::vector<AreaTable> areaTables()
{
    using L10n::Area;
    return {
        {Area::Core, "core", CoreTexts::de()},
        {Area::Core, "core", CoreTexts::deMore()},
        {Area::Design, "design", designTexts()},
        {Area::App, "app", appTexts()},
        {Area::App, "app", shellTexts()},
        {Area::App, "app", CoreTexts::deNav()},
        {Area::App, "app", designTexts()},
        {Area::Days, "days", dayEditTexts()},
        {Area::Days, "days", dayTexts()},
        {Area::Days, "days", CoreTexts::deDay2()},
        {Area::Crew, "crew", crewTexts()},
        {Area::Travel, "travel", travelTexts()},
        {Area::Travel, "travel", CoreTexts::deTravel2()},
        {Area::Comms, "comms", commsTexts()},
        {Area::Guests, "guests", guestsTexts()},
        {Area::Advance, "advance", advanceTexts()},
        {Area::Merch, "merch", merchTexts()},
        {Area::Money, "money", moneyTexts()},
        {Area::Files, "files", filesTexts()},
        {Area::Plan, "plan", planTexts()},
        {Area::Plan, "plan", planBusTexts()},
        {Area::Plan, "plan", planBookTexts()},
        {Area::PlanImport, "plan import", planImportTexts()},
        {Area::Account, "account", accountTexts()},
        {Area::Company, "company", companyTexts()},
        {Area::Admin, "admin", adminTexts()},
    };
}

} // namespace test
