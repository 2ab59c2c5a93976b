/*
 * Shows one tour as a button, taking its text lines from TourLines and adding a running label to
 * the first. The card keeps its own copy of the tour, and its texts stay as built: applyLook sets
 * only sizes, fonts and colours again when the shared look changes.
 */
#include "app/views/TourCard.h"

#include "app/StoreNavigation.h"
#include "app/TourGroups.h"
#include "app/views/RunningDot.h"
#include "app/views/TourLines.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TourCard::TourCard(AppStore &store, const Tour &tour, QWidget *parent) : HoverButton(parent), m_store(store), m_tour(tour)
{
    setObjectName(QStringLiteral("tourCard"));
    RBWidgets::setPlainToolTip(this, tour.name);
    setAccessibleName(tour.artist ? *tour.artist + QStringLiteral(", ") + tour.name : tour.name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *column = RBBox::column(this, 4, {12, 12, 12, 12});

    const TourLines lines(tour, Fs::scaled(8), this, column);
    m_dot = lines.dot;
    m_headline = lines.headline;
    m_name = lines.name;
    m_dates = lines.dates;
    // An ignored width lets the headline shrink below its text, so a long artist does not force
    // the card wider.
    m_headline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_running = RBWidgets::textLabel(L10n::t("Running today"), false, this);
    // The dot already carries the answer to whether the tour runs today; its own hidden flag is
    // valid before the card is shown.
    m_running->setVisible(!m_dot->isHidden());
    lines.nameLine->addWidget(m_running, 0, Qt::AlignVCenter);

    // This comes after the last label is added, so the running label is covered too and clicks on
    // text reach the card.
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this, [this] { StoreNavigation::openTour(m_store, m_tour.id); });
    connect(&AppLook::shared(), &AppLook::changed, this, &TourCard::applyLook);
    applyLook();
}

QString TourCard::headline() const
{
    return m_headline->text();
}

QString TourCard::subtitle() const
{
    // The name label exists only under an artist, hence the null check here and in applyLook.
    return m_name ? m_name->text() : QString();
}

bool TourCard::showsRunning() const
{
    return !m_dot->isHidden() && !m_running->isHidden();
}

void TourCard::applyLook()
{
    m_dot->setDiameter(Fs::scaled(8));
    m_headline->setFont(Fs::headline());
    RBWidgets::setForeground(m_headline, RB::label());
    m_running->setFont(Fs::system(Fs::scaled(10), QFont::DemiBold));
    RBWidgets::setForeground(m_running, RB::accent());
    if (m_name) {
        m_name->setFont(Fs::system(Fs::scaled(12)));
        RBWidgets::setForeground(m_name, RB::secondaryLabel());
    }
    m_dates->setFont(Fs::system(Fs::scaled(10)));
    RBWidgets::setForeground(m_dates, RB::secondaryLabel());
    updateGeometry();
}

void TourCard::paintBackground(QPainter &painter)
{
    QPainterPath shape;
    // Half a pixel inside the edge, the 1 pixel outline covers whole pixels: its left side,
    // centred on 0.5, spans 0 to 1.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, QColor(RB::surface()));
    QColor border = isHovered() ? QColor(RB::accent()) : QColor(RB::stroke());
    if (isHovered())
        border.setAlphaF(0.55f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}
