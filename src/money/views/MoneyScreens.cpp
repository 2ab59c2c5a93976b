#include "money/views/MoneyScreens.h"

#include "app/ShellScreens.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"

void provideMoneyScreens()
{
    ShellScreens::provide(
        TourSection::money, [](AppStore &store) -> QWidget * { return new MoneyListView(store); },
        [](AppStore &store) -> QWidget * { return new MoneyDetailView(store); });
}
