#include "design/RBCountBadge.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

RBCountBadge::RBCountBadge(int count, QWidget *parent) : QWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString::number(count));
    connect(&AppLook::shared(), &AppLook::changed, this, &RBCountBadge::applyLook);
    applyLook();
}

void RBCountBadge::setCount(int count)
{
    m_count = count;
    setAccessibleName(QString::number(count));
    updateGeometry();
    update();
}

void RBCountBadge::applyLook()
{
    setFont(Fs::weighted(Fs::caption(), QFont::Bold));
    updateGeometry();
    update();
}

QSize RBCountBadge::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(QString::number(m_count)) + 12, fm.height() + 2);
}

void RBCountBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(capsule, RB::brandMint());
    p.setPen(RB::brandInk());
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
}
