#include "merch/views/MerchScreens.h"

#include "app/ShellScreens.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchListColumn.h"

void provideMerchScreens()
{
    ShellScreens::provide(
        TourSection::merch, [](AppStore &store) -> QWidget * { return new MerchListColumn(store); },
        [](AppStore &store) -> QWidget * { return new MerchDetailColumn(store); });
}
