#pragma once

#include <QtGui/QIcon>
#include <QtGui/QIconEngine>

#include <functional>

// Draws a monochrome symbol in a colour chosen when it is painted: the symbol's shape filled
// with the colour. The shape comes from RBRasterCache, which finds and reads the symbol's
// drawing only when no earlier run kept the shape at that size. A symbol without a drawing
// is drawn as the "missing symbol" mark, so it is visible as such.
class RBSymbolIconEngine : public QIconEngine
{
public:
    using ColorSource = std::function<QColor()>;

    RBSymbolIconEngine(QString symbol, ColorSource color);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override { return false; }

private:
    QString m_symbol;
    ColorSource m_color;
};
