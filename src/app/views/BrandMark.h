#pragma once

#include <QtWidgets/QWidget>

// The product's mark at a size: the application's drawing "brand.brindle", else a rounded
// square in the tint colour. Decoration only (hidden from accessibility).
class BrandMark : public QWidget {
    Q_OBJECT

public:
    explicit BrandMark(int size, QWidget *parent = nullptr);

    void setMarkSize(int size);
    int markSize() const { return m_size; }

    QSize sizeHint() const override { return QSize(m_size, m_size); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the mark into a square.
    static void paint(QPainter &painter, const QRectF &square);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};
