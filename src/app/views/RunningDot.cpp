/*
 * Paints a filled circle in the mint colour; the widget asks the layout for exactly its diameter,
 * which setDiameter() can change later.
 */
#include "app/views/RunningDot.h"

#include "core/L10n.h"
#include "design/RB.h"

#include <QtGui/QPainter>

RunningDot::RunningDot(int diameter, QWidget *parent) : QWidget(parent), m_diameter(diameter)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(L10n::t("Running today"));
    setAccessibleName(L10n::t("Running today"));
}

void RunningDot::setDiameter(int diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    updateGeometry();
    update();
}

void RunningDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RB::brandMint());
    // The shorter side is the diameter, centred: a 10 by 6 widget gets a 6 wide circle at x 2, y
    // 0.
    const qreal d = std::min(width(), height());
    painter.drawEllipse(QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d));
}
