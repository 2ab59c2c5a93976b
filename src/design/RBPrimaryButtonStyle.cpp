/*
 * Supplies the colours, fill and shadow of the main action's button to the filled button style it
 * derives from. The role of the button picks the base colour, which the fill, its key and the
 * shadow share; the hover amount in the state drives the sheen and the shadow's growth.
 */
#include "design/RBPrimaryButtonStyle.h"

#include "design/RBBands.h"
#include "design/RBKeptPictures.h"

#include "design/RB.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <bit>

RBPrimaryButtonStyle::RBPrimaryButtonStyle(QObject *parent) : RBFilledButtonStyle(parent, QFont::DemiBold, 0.06)
{
}

RBPrimaryButtonStyle *RBPrimaryButtonStyle::shared()
{
    // The style is owned by the application object and dies with it. QPointer then turns null, so
    // a later call makes a new one instead of returning a dangling pointer.
    static QPointer<RBPrimaryButtonStyle> style;
    if (!style)
        style = new RBPrimaryButtonStyle(qApp);
    return style;
}

QColor RBPrimaryButtonStyle::baseColor(const QWidget *button)
{
    return role(button) == Role::Destructive ? QColor(RB::danger()) : QColor(RB::tint());
}

QColor RBPrimaryButtonStyle::foreground(const QPushButton *) const
{
    return Qt::white;
}

void RBPrimaryButtonStyle::paintBackground(QPainter *p, const QRectF &r, qreal radius, const QPushButton *button,
                                           const State &state) const
{
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    // The sheen: white fading to nothing from top to bottom, stronger while hovered.
    QLinearGradient sheen(r.topLeft(), r.bottomLeft());
    // The top of the sheen goes from 0.12 opacity at rest to 0.20 at full hover.
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(0.12 + 0.08 * state.hover)));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    QPainterPath inner;
    // The 0.5 wide border is centred on its path, so an inset of 0.25 puts its outer edge exactly
    // on the shape's edge.
    inner.addRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    RBBands::paint(*p, r, [&] {
        p->fillPath(shape, baseColor(button));
        p->fillPath(shape, sheen);
        // Inner border.
        p->strokePath(inner, QPen(QColor::fromRgbF(0, 0, 0, 0.12f), 0.5));
    });
}

QByteArray RBPrimaryButtonStyle::backgroundKey(const QPushButton *button, const State &state) const
{
    // Holds the two values that change the colours painted above, fill and hover. Anything else
    // paintBackground() comes to depend on belongs in here too.
    return RBKeptPictures::key({quint64(baseColor(button).rgba64()), std::bit_cast<quint64>(double(state.hover))});
}

RBFilledButtonStyle::Shadow RBPrimaryButtonStyle::shadow(const QPushButton *button, const State &state) const
{
    QColor c = baseColor(button);
    c.setAlphaF(state.enabled ? 0.28f : 0.0f);
    // At full hover the blur value goes from 3 to 6 and the offset from 1 to 2; a disabled
    // button's shadow is fully transparent.
    return {c, 3 + 3 * state.hover, 1 + state.hover};
}
