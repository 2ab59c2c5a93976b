/*
 * Paints a kind's symbol centred on a filled circle, with diameter() giving both the fixed widget
 * size and the painted size.
 */
#include "comms/views/CommsKindIcon.h"

#include "comms/CommsKind.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBTone.h"

#include <QtGui/QPainter>

CommsKindIcon::CommsKindIcon(const QString &kind, std::optional<int> size, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_size(size)
{
    setFixedSize(sizeHint());
    setAccessibleName(CommsKind::label(kind));
    setToolTip(CommsKind::label(kind));
}

int CommsKindIcon::diameter() const
{
    // A given size is used as it is; only the default goes through Fs::scaled().
    if (m_size)
        return *m_size;
    return 2 * Fs::scaled(13);
}

void CommsKindIcon::paintEvent(QPaintEvent *)
{
    const RBTone tone = isWarning() ? RBTone(RBTone::Warning) : RBTone(RBTone::Neutral);
    const int d = diameter();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone.bg());
    painter.drawEllipse(QRectF(0, 0, d, d));
    // For a diameter of 20 the symbol is 9 wide and starts at (20 - 9) / 2.0 = 5.5; whole-number
    // division would shift it to 5.
    const int symbol = Fs::round(d * 0.45);
    const QColor color = isWarning() ? QColor(RB::warning()) : QColor(RB::secondaryLabel());
    const QPixmap pixmap = RBSymbol::pixmap(CommsKind::icon(m_kind), symbol, color, devicePixelRatioF());
    painter.drawPixmap(QPointF((d - symbol) / 2.0, (d - symbol) / 2.0), pixmap);
}
