/*
 * Lists each kind as it is constructed, so holding() can count those with rows.
 */
#include "design/RBKeptRows.h"

#include <QtCore/QList>

namespace {

QList<RBKeptRowsBase *> &all()
{
    // Made at the first call, so kinds constructed as globals can register in any order.
    static QList<RBKeptRowsBase *> kinds; // each lives for the run
    return kinds;
}

} // namespace

RBKeptRowsBase::RBKeptRowsBase()
{
    all().append(this);
    HeapTrim::atQuiet([this] { letGo(); });
}

int RBKeptRowsBase::holding()
{
    int kinds = 0;
    for (const RBKeptRowsBase *kept : std::as_const(all()))
        kinds += kept->holds() ? 1 : 0;
    return kinds;
}
