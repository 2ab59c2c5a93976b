/*
 * Makes the selections that carry an id; the constructor taking one is private, so callers get
 * them only here.
 */
#include "merch/MerchSelection.h"

MerchSelection MerchSelection::forShow(const QString &id)
{
    return MerchSelection(show, id);
}

MerchSelection MerchSelection::forItem(const QString &id)
{
    return MerchSelection(item, id);
}

MerchSelection MerchSelection::forOrder(const QString &id)
{
    return MerchSelection(order, id);
}
