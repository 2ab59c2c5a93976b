/*
 * Holds one replaceable presenter for the travel editor sheet; the latest provided counts, and
 * present does nothing without one.
 */
#include "travel/TravelSheetHost.h"

namespace {

TravelSheetHost::Presenter &presenter()
{
    static TravelSheetHost::Presenter p;
    return p;
}

} // namespace

namespace TravelSheetHost {

void provide(Presenter p)
{
    presenter() = std::move(p);
}

void present(AppStore &store, QWidget *parent)
{
    if (presenter())
        presenter()(store, parent);
}

} // namespace TravelSheetHost
