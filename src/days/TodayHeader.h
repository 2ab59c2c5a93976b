#pragma once

#include "core/DayDetail.h"

#include <QtWidgets/QWidget>

class AppStore;

// What today's day sheet shows under its header: "Now & next" on a show day, the outlook to
// the next show on any other day.
class TodayHeader : public QWidget {
    Q_OBJECT

public:
    TodayHeader(AppStore &store, const DayDetail &day, QWidget *parent = nullptr);

    // A show block, or an entry whose type names a show.
    static bool isShowDay(const DayDetail &day);
};
