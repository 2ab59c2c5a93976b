/*
 * Measures and paints buttons as bare labels through RBButtonLabelStyle, using one style object
 * for the whole application. The button's state picks the colour and the opacity.
 */
#include "design/RBLinkButtonStyle.h"

#include "design/RB.h"
#include "design/RBButtonLabelStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

RBLinkButtonStyle *RBLinkButtonStyle::shared()
{
    // The QPointer becomes null when qApp deletes the style, so a later call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<RBLinkButtonStyle> style;
    if (!style)
        style = new RBLinkButtonStyle(qApp);
    return style;
}

qreal RBLinkButtonStyle::opacity(const State &state)
{
    // Tested before hover, so a button both hovered and pressed gets 0.55, not 0.8.
    if (state.pressed)
        return 0.55;
    if (state.hovered && state.enabled)
        return 0.8;
    return 1.0;
}

QSize RBLinkButtonStyle::buttonSize(const QPushButton *button) const
{
    return RBButtonLabelStyle::size(button->font(), button->text(), button->icon());
}

void RBLinkButtonStyle::paintButton(QPainter *p, const QPushButton *button, const State &state) const
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setOpacity(opacity(state));
    const QColor fg = state.enabled ? QColor(RB::accent()) : QColor(RB::secondaryLabel());
    const QSize label = RBButtonLabelStyle::size(button->font(), button->text(), button->icon());
    // Left-aligned: a link reads like text even when its button is wider.
    const QRect r(0, 0, std::min(button->width(), label.width()), button->height());
    RBButtonLabelStyle::paint(p, r, button->font(), button->text(), button->icon(), fg, button->devicePixelRatioF());
    if (state.focused) {
        // Undoes the label's dimming, so the focus frame keeps its full strength.
        p->setOpacity(1);
        p->setPen(QPen(QColor(RB::accent()), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the whole 1-wide line inside the button: at a width of 100 it
        // is centred on 0.5 and 99.5.
        p->drawRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
