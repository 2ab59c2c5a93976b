#include "app/views/TourRow.h"

#include "app/TourGroups.h"
#include "app/views/RunningDot.h"
#include "core/DayFormat.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TourRow::TourRow(const Tour &tour, QWidget *parent) : QWidget(parent), m_tour(tour)
{
    RBWidgets::setPlainToolTip(this, tour.name);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(1);

    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_dot = new RunningDot(Fs::scaled(7), this);
    m_dot->setVisible(TourGroups::runsToday(tour, DayFormat::todayISO()));
    m_headline = RBWidgets::textLabel(tour.artist.value_or(tour.name), false, this);
    nameLine->addWidget(m_dot, 0, Qt::AlignVCenter);
    nameLine->addWidget(m_headline, 1);
    column->addLayout(nameLine);

    if (tour.artist) {
        m_name = RBWidgets::textLabel(tour.name, true, this);
        column->addWidget(m_name);
    }
    m_dates = RBWidgets::textLabel(DayFormat::range(tour.startDate, tour.endDate), false, this);
    column->addWidget(m_dates);

    connect(&AppLook::shared(), &AppLook::changed, this, &TourRow::applyLook);
    applyLook();
}

QString TourRow::headline() const
{
    return m_headline->text();
}

bool TourRow::showsDot() const
{
    return !m_dot->isHidden();
}

void TourRow::applyLook()
{
    m_dot->setDiameter(Fs::scaled(7));
    m_headline->setFont(Fs::system(Fs::scaled(13), QFont::DemiBold));
    RBWidgets::setForeground(m_headline, RB::label());
    if (m_name) {
        m_name->setFont(Fs::system(Fs::scaled(12)));
        RBWidgets::setForeground(m_name, RB::secondaryLabel());
    }
    // The system font's digits are of even width already.
    m_dates->setFont(Fs::system(Fs::scaled(10)));
    RBWidgets::setForeground(m_dates, RB::secondaryLabel());
}
