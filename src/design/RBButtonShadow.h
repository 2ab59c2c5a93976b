#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QGraphicsEffect>

// The soft shadow under a solid button: its rounded outline, blurred, tinted and moved down,
// drawn beneath the button and reaching beyond it.
//
// Unlike a drop shadow made from the button's own pixels, it never renders the button into a
// picture of its own: the outline is known, so the shadow is drawn from it (and kept for the
// next paint while outline and shadow stay the same) and the button paints as it always does.
// Rendering a widget on its own first brings every pending move and resize of its whole window
// up to date, hidden menus and pages included, which cost the first paint of a window with
// such a button over a millisecond.
class RBButtonShadow : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit RBButtonShadow(QObject *parent = nullptr);

    // `blur` is the radius over which the edge fades; `dy` moves the shadow down.
    void setShadow(const QColor &color, qreal blur, qreal dy, qreal cornerRadius);
    QColor color() const { return m_color; }
    qreal blur() const { return m_blur; }
    qreal dy() const { return m_dy; }

    QRectF boundingRectFor(const QRectF &rect) const override;

    // The shadow of a rounded rectangle of `size` (device pixels), with the blur's margin on
    // every side; transparent outside the blurred outline. `whole` blurs every pixel rather
    // than the corners and a slice of the alike middle (the same picture, made slower).
    static QImage shadowImage(const QSizeF &size, qreal cornerRadius, qreal blur, const QColor &color, qreal ratio,
                              bool whole = false);
    // The same, kept for every shadow of the same size and look: the buttons of a page (a row
    // of "Add" buttons, each sheet's "Save") share one picture instead of blurring their own.
    // The last few dozen are kept.
    static QImage keptShadowImage(const QSizeF &size, qreal cornerRadius, qreal blur, const QColor &color, qreal ratio);

protected:
    void draw(QPainter *painter) override;

private:
    // How far the shadow of a blur reaches beyond the outline.
    static qreal margin(qreal blur);
    QColor m_color;
    qreal m_blur = 0;
    qreal m_dy = 0;
    qreal m_radius = 0;
    // The last shadow drawn and what it was drawn for.
    QImage m_image;
    QSizeF m_imageSize;
    qreal m_imageRatio = 0;
};
