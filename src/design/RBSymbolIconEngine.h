#pragma once

#include <QtGui/QIcon>
#include <QtGui/QIconEngine>

#include <functional>

// Draws a monochrome symbol in a colour chosen when it is painted: the source icon's shape
// filled with the colour. An empty source draws the "missing symbol" mark instead, so a
// symbol without a drawing is visible as such.
class RBSymbolIconEngine : public QIconEngine
{
public:
    using ColorSource = std::function<QColor()>;

    RBSymbolIconEngine(QIcon source, ColorSource color);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override { return false; }

    // Whether the engine draws the missing mark.
    bool isMissing() const { return m_source.isNull(); }

private:
    QIcon m_source;
    ColorSource m_color;
};
