/*
 * Stacks one tour's lines from TourLines in a plain widget, keeps its own copy of the tour and
 * restyles the lines whenever the shared look changes.
 */
#include "app/views/TourRow.h"

#include "app/TourGroups.h"
#include "app/views/RunningDot.h"
#include "app/views/TourLines.h"
#include "core/DayFormat.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TourRow::TourRow(const Tour &tour, QWidget *parent) : QWidget(parent), m_tour(tour)
{
    RBWidgets::setPlainToolTip(this, tour.name);
    auto *column = RBBox::column(this, 1, {0, 2, 0, 2});

    // This local goes away with the constructor, but the labels belong to the row, so the pointers
    // taken from it stay valid.
    const TourLines lines(tour, Fs::scaled(7), this, column);
    m_dot = lines.dot;
    m_headline = lines.headline;
    m_name = lines.name;
    m_dates = lines.dates;

    connect(&AppLook::shared(), &AppLook::changed, this, &TourRow::applyLook);
    applyLook();
}

QString TourRow::headline() const
{
    return m_headline->text();
}

bool TourRow::showsDot() const
{
    // Reads the dot's own flag, so the answer holds even while the row is not on screen.
    return !m_dot->isHidden();
}

void TourRow::applyLook()
{
    m_dot->setDiameter(Fs::scaled(7));
    m_headline->setFont(Fs::system(Fs::scaled(13), QFont::DemiBold));
    RBWidgets::setForeground(m_headline, RB::label());
    // Without an artist there is no second line: the tour's name is the headline then.
    if (m_name) {
        m_name->setFont(Fs::system(Fs::scaled(12)));
        RBWidgets::setForeground(m_name, RB::secondaryLabel());
    }
    // The system font's digits are of even width already.
    m_dates->setFont(Fs::system(Fs::scaled(10)));
    RBWidgets::setForeground(m_dates, RB::secondaryLabel());
}
