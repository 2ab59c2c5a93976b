#pragma once

#include <QtWidgets/QWidget>

class QPainter;

// The look of a card: the surface colour in a rounded rectangle with a hairline stroke inside
// its edge. RBCard and RBStatTile are surfaces; any widget can be put on one by placing it in
// an RBSurface.
class RBSurface : public QWidget
{
    Q_OBJECT
public:
    explicit RBSurface(qreal radius = 12, QWidget *parent = nullptr);

    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }

    // Paints a surface of corner radius `radius` filling `rect`.
    static void paint(QPainter &painter, const QRectF &rect, qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
};

// Fills the background behind a page or window with the canvas colour (following the
// colour mode).
void rbCanvas(QWidget *widget);
