/*
 * Draws eight spokes in a circle whose brightness depends on how long ago the current step passed
 * them. tick() moves the step on and asks for a repaint; paintEvent() works out each spoke from
 * the step alone.
 */
#include "design/RBProgressSpinner.h"

#include "core/L10n.h"
#include "design/RB.h"

#include <QtGui/QPainter>

namespace {
constexpr int kSpokes = 8;
}

RBProgressSpinner::RBProgressSpinner(RBControlSize size, QWidget *parent) : RBAnimated(100, Qt::CoarseTimer, parent), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(L10n::t("Loading…"));
}

int RBProgressSpinner::edge(RBControlSize size)
{
    switch (size) {
    case RBControlSize::Mini: return 12;
    case RBControlSize::Small: return 16;
    case RBControlSize::Large: return 32;
    case RBControlSize::Regular:
    default: return 24;
    }
}

QSize RBProgressSpinner::sizeHint() const
{
    return QSize(edge(m_size), edge(m_size));
}

void RBProgressSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal e = std::min(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    QColor c = RB::secondaryLabel();
    const qreal alpha = c.alphaF();
    // A tenth of the edge, but at least 1.5: 2.4 at an edge of 24, and 1.5 at 12.
    QPen pen(c, std::max(1.5, e / 10.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        // Opacity falls from 1 at age 0 to 0.3 at age 7, times the colour's own alpha. At step 2,
        // spoke 1 has age 1 and spoke 3 has age 7.
        c.setAlphaF(float(alpha * (1.0 - age / double(kSpokes) * 0.8)));
        pen.setColor(c);
        p.setPen(pen);
        p.save();
        p.rotate(i * 360.0 / kSpokes);
        p.drawLine(QPointF(0, -e * 0.22), QPointF(0, -e * 0.42));
        p.restore();
    }
}

void RBProgressSpinner::tick()
{
    // Eight steps at 100 ms make a turn of about 0.8 seconds.
    m_step = (m_step + 1) % kSpokes;
    update();
}
