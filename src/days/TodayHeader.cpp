/*
 * Chooses once, at construction, which of two cards today's header holds. The show block is tested
 * first, then the entry types.
 */
#include "days/TodayHeader.h"

#include "days/TodayOffCard.h"
#include "days/TodayShowCard.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"

#include <QtWidgets/QBoxLayout>

bool TodayHeader::isShowDay(const DayDetail &day)
{
    if (day.show)
        return true;
    // value_or returns a temporary list; the range-for keeps it alive for the whole loop.
    for (const DayDetail::Entry &entry : day.entries.value_or(QList<DayDetail::Entry>())) {
        if (TypeChip::isShow(entry.type))
            return true;
    }
    return false;
}

TodayHeader::TodayHeader(AppStore &store, const DayDetail &day, QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    if (isShowDay(day))
        layout->addWidget(new TodayShowCard(day));
    else
        layout->addWidget(new TodayOffCard(store, day.date));
}
