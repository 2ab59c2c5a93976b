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

MiddleElidedLabel::MiddleElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void MiddleElidedLabel::setFullText(const QString &text)
{
    m_full = text;
    setToolTip(text);
    fit();
    updateGeometry();
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 8, QLabel::minimumSizeHint().height());
}

QSize MiddleElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height());
}

void MiddleElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void MiddleElidedLabel::fit()
{
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(width(), 1)));
}

} // namespace AdvanceUi
