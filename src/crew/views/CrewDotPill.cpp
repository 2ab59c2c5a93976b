/*
 * Measures and paints a capsule from left to right: 7 px margin, dot, 4 px gap, text, 7 px margin.
 * The size hint and the painting use the same numbers and must be changed together.
 */
#include "crew/views/CrewDotPill.h"

#include "crew/views/CrewSmallViews.h"
#include "design/Fs.h"
#include "design/RB.h"

#include <QtGui/QPainter>

CrewDotPill::CrewDotPill(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color)
{
    setFont(Fs::weighted(Fs::caption2(), QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize CrewDotPill::sizeHint() const
{
    const QFontMetrics fm(font());
    // Rounded up so the text is not cut: a dot of 6.9 and a text of 40 give 64.9, so 65 px.
    return {int(std::ceil(7 + crewScaled(6) + 4 + fm.horizontalAdvance(m_text) + 7)), fm.height() + 4};
}

void CrewDotPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::neutralSoft()));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const double dot = crewScaled(6);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(7, (height() - dot) / 2.0, dot, dot));
    p.setPen(QColor(RB::label()));
    p.drawText(QRectF(7 + dot + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
