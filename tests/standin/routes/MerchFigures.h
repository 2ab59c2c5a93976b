#pragma once

#include <QtCore/QJsonObject>

// The figures the service works out from a tour's merch counts, as the stand-in keeps them in
// a "merch/*.json" file (see MerchRoutes.cpp).
namespace standin {

// Brings every derived figure of the file in line with its counts, items and orders: each
// counted row's "sold" (In + Added − Comps − Out) and the count's "missing"; each saved count's
// settlement ("result": pieces, gross, tax, venue cuts, card fees, net, cost of goods, profit,
// per head, with the rates applied); the overview's show rows (their result and state), its
// totals, and its stock rows ("sold", "stock", "on_order", "per100"). Amounts are kept to the
// cent. The answers of an artist filter ("by_artist", "days_by_artist") are the fixture's own.
void settleMerch(QJsonObject &file);

} // namespace standin
