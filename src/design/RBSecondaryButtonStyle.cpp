/*
 * Draws an outlined button whose fill and border slide together from their resting to their
 * hovered colours as the hover amount grows. coloursOf works out that pair afresh on each call,
 * and both the painting and the background key go through it, so the key follows what is drawn.
 */
#include "design/RBSecondaryButtonStyle.h"

#include "design/RB.h"
#include "design/RBKeptPictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    const auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

struct Colours {
    QColor fill;
    QColor stroke;
};

Colours coloursOf(qreal hover)
{
    QColor idle = RB::stroke();
    // Capped because the product can pass full opacity: an alpha of 0.5 becomes 0.8, while 0.7
    // would give 1.12 and is held at 1.
    idle.setAlphaF(std::min(1.0f, idle.alphaF() * 1.6f)); // a stronger hairline than cards have
    QColor hovered = RB::accent();
    hovered.setAlphaF(0.45f);
    return {mix(RB::surface(), RB::accentSoft(), hover), mix(idle, hovered, hover)};
}

} // namespace

RBSecondaryButtonStyle::RBSecondaryButtonStyle(QObject *parent) : RBFilledButtonStyle(parent, QFont::Medium, 0.04)
{
}

RBSecondaryButtonStyle *RBSecondaryButtonStyle::shared()
{
    // The application owns the style. The QPointer turns null when the style is destroyed, so a
    // later call makes a new one instead of returning a dangling pointer.
    static QPointer<RBSecondaryButtonStyle> style;
    if (!style)
        style = new RBSecondaryButtonStyle(qApp);
    return style;
}

QColor RBSecondaryButtonStyle::foreground(const QPushButton *button) const
{
    return role(button) == Role::Destructive ? QColor(RB::danger()) : QColor(RB::label());
}

void RBSecondaryButtonStyle::paintBackground(QPainter *p, const QRectF &r, qreal radius, const QPushButton *,
                                             const State &state) const
{
    const Colours colours = coloursOf(state.hover);
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    p->fillPath(shape, colours.fill);
    QPainterPath inner;
    // A pen 1 wide straddles its path, so the path sits half a unit in and the border stays within
    // r.
    inner.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    p->strokePath(inner, QPen(colours.stroke, 1));
}

QByteArray RBSecondaryButtonStyle::backgroundKey(const QPushButton *, const State &state) const
{
    // Anything more that paintBackground takes from the state has to join this key.
    const Colours colours = coloursOf(state.hover);
    return RBKeptPictures::key({quint64(colours.fill.rgba64()), quint64(colours.stroke.rgba64())});
}

RBFilledButtonStyle::Shadow RBSecondaryButtonStyle::shadow(const QPushButton *, const State &state) const
{
    return {QColor::fromRgbF(0, 0, 0, state.enabled ? 0.05f : 0.0f), 1.5, 1};
}
