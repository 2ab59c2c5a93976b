#include "crew/views/CrewAvatar.h"

#include "crew/CrewStatus.h"
#include "crew/views/CrewSmallViews.h"
#include "design/Fs.h"
#include "design/RB.h"

#include <QtGui/QPainter>

CrewAvatar::CrewAvatar(const QString &initials, const std::optional<QString> &color, int size, bool ring, QWidget *parent)
    : QWidget(parent), m_initials(initials), m_color(color), m_size(size), m_ring(ring)
{
    setFixedSize(sizeHint());
    setAccessibleName(initials);
}

int CrewAvatar::side() const
{
    return Fs::round(crewScaled(m_size));
}

void CrewAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.75, 0.75, side() - 1.5, side() - 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::neutralSoft()));
    p.drawEllipse(r);
    if (m_ring) {
        p.setPen(QPen(CrewHex::color(m_color), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
    QFont f = Fs::system(Fs::round(side() * 0.38), QFont::DemiBold);
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(m_initials);
    if (width > side() - 4)
        f.setPixelSize(std::max(1, int(f.pixelSize() * std::max(0.7, double(side() - 4) / width))));
    p.setFont(f);
    p.setPen(QColor(RB::secondaryLabel()));
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}
