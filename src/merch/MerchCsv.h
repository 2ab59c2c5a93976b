#pragma once

#include "merch/MerchOverview.h"

#include <QtCore/QString>

// The merch CSV export: the shows block (money columns by the user's rights) and the stock
// block, separated by an empty line; every field quoted, line feeds only, numbers with a point
// and no grouping whatever the interface language.
namespace MerchCsv {

// The whole file; needs the overview's rights (without them there is nothing to export).
QString text(const MerchOverview &overview);

// "Merch <tour>.csv", every "/" of the tour name a "-", made safe for the disk.
QString fileName(const QString &tourName);

// One field as written: in double quotes, inner quotes doubled. A text that a spreadsheet
// would run as a formula (leading "=", "+", "-", "@", tab or carriage return) gets a leading
// "'"; numbers are passed with `number` set and stay as they are.
QString quote(const QString &field, bool number = false);

} // namespace MerchCsv
