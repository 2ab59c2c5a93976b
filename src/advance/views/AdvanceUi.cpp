#include "advance/views/AdvanceUi.h"

#include "design/RB.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>

namespace AdvanceUi {

void replace(QBoxLayout *layout, QPointer<QWidget> &current, QWidget *widget)
{
    if (current) {
        layout->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    current = widget;
    layout->addWidget(widget);
}

void FillPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::fill()));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace AdvanceUi
