#include "money/views/MoneyScreens.h"

#include "app/ShellScreens.h"
#include "money/MoneyKeptCopies.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"

void provideMoneyScreens()
{
    // A stored session that opens while the service is out of reach shows the kept figures as
    // the area opens: they are decoded meanwhile, off the main thread.
    MoneyKeptCopies::prepare();
    ShellScreens::provide(
        TourSection::money, [](AppStore &store) -> QWidget * { return new MoneyListView(store); },
        [](AppStore &store) -> QWidget * { return new MoneyDetailView(store); });
}
