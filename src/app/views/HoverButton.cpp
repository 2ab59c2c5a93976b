/*
 * Takes its size from the layout installed on it and keeps m_hover in step with the pointer, so
 * that a subclass can draw its background by it.
 */
#include "app/views/HoverButton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLayout>

HoverButton::HoverButton(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
}

QSize HoverButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(0, 0);
}

QSize HoverButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize(0, 0);
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // Set before the signal goes out, so a slot that asks isHovered() already gets the new value.
    m_hover = true;
    emit hoverChanged(true);
    update();
}

void HoverButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    emit hoverChanged(false);
    update();
}

void HoverButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
}

void HoverButton::paintBackground(QPainter &)
{
}
