#include "app/views/TourCard.h"

#include "app/StoreNavigation.h"
#include "app/TourGroups.h"
#include "app/views/RunningDot.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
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

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    const bool running = TourGroups::runsToday(tour, DayFormat::todayISO());
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_dot = new RunningDot(Fs::scaled(8), this);
    m_dot->setVisible(running);
    m_headline = RBWidgets::textLabel(tour.artist.value_or(tour.name), false, this);
    m_headline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_running = RBWidgets::textLabel(L10n::t("Running today"), false, this);
    m_running->setVisible(running);
    nameLine->addWidget(m_dot, 0, Qt::AlignVCenter);
    nameLine->addWidget(m_headline, 1);
    nameLine->addWidget(m_running, 0, Qt::AlignVCenter);
    column->addLayout(nameLine);

    if (tour.artist) {
        m_name = RBWidgets::textLabel(tour.name, true, this);
        column->addWidget(m_name);
    }
    m_dates = RBWidgets::textLabel(DayFormat::range(tour.startDate, tour.endDate), false, this);
    column->addWidget(m_dates);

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
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, QColor(RB::surface()));
    QColor border = isHovered() ? QColor(RB::accent()) : QColor(RB::stroke());
    if (isHovered())
        border.setAlphaF(0.55f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}
