/*
 * Makes the shared tour lines and hands their pointers to the caller for styling. Whether the dot
 * shows is decided here, once, from today's date.
 */
#include "app/views/TourLines.h"

#include "app/TourGroups.h"
#include "app/views/RunningDot.h"
#include "core/DayFormat.h"
#include "core/Tour.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TourLines::TourLines(const Tour &tour, int dotDiameter, QWidget *owner, QVBoxLayout *column)
{
    nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    dot = new RunningDot(dotDiameter, owner);
    dot->setVisible(TourGroups::runsToday(tour, DayFormat::todayISO()));
    headline = RBWidgets::textLabel(tour.artist.value_or(tour.name), false, owner);
    nameLine->addWidget(dot, 0, Qt::AlignVCenter);
    nameLine->addWidget(headline, 1);
    column->addLayout(nameLine);
    // Without an artist the headline already holds the tour's name, so `name` stays null and
    // callers must test it before use.
    if (tour.artist) {
        name = RBWidgets::textLabel(tour.name, true, owner);
        column->addWidget(name);
    }
    dates = RBWidgets::textLabel(DayFormat::range(tour.startDate, tour.endDate), false, owner);
    column->addWidget(dates);
}
