#include "crew/views/CrewAvatar.h"

#include "crew/CrewStatus.h"
#include "crew/views/CrewSmallViews.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBTextLine.h"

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
    // The initials are measured and drawn from their line shaped once for the run: every row of
    // a roster made again paints the same few initials in the same font.
    QFont f = Fs::system(Fs::round(side() * 0.38), QFont::DemiBold);
    const int width = RBTextLine::width(f, m_initials);
    if (width > side() - 4)
        f.setPixelSize(std::max(1, int(f.pixelSize() * std::max(0.7, double(side() - 4) / width))));
    p.setFont(f);
    p.setPen(QColor(RB::secondaryLabel()));
    RBTextLine::draw(p, rect(), m_initials, Qt::AlignCenter);
}
