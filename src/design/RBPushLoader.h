#pragma once

#include "design/RBAnimated.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <optional>

#include <memory>


// The animated loading figure: the mascot pushing a case, bobbing and rocking, with puffs of
// dust behind it and a dashed ground scrolling under it. Every frame is a pure function of
// the time, so two loaders on screen move in step. It animates only while shown and stands
// still (tilted, no puffs) while the desktop asks for reduced motion.
//
// Figure area 1.75 × height wide and height tall; the ground 1.15 times as wide and 2 tall,
// 2 below; the whole view is 2.0125 × height wide and height + 4 tall.
class RBPushLoader : public RBAnimated
{
    Q_OBJECT
public:
    explicit RBPushLoader(int height, QWidget *parent = nullptr);
    ~RBPushLoader() override;

    void setLoaderHeight(int height);
    int loaderHeight() const { return m_height; }

    void setReduceMotion(bool reduce);
    bool reduceMotion() const { return m_reduceMotion; }
    // Whether the frame timer runs.
    bool isAnimating() const { return isTicking(); }

    // Seconds since 1 January 2001, 00:00 UTC: the clock every loader reads.
    static double now();

    struct Puff {
        QPointF centre;
        qreal radius;
        qreal opacity;
    };
    struct Dash {
        QRectF rect;
        qreal opacity;
    };
    struct Frame {
        qreal bob = 0;   // lift of the figure
        qreal tilt = 0;  // rotation of the figure, degrees
        QList<Puff> puffs;
        QList<Dash> dashes;
        qreal dashLength = 0;
        qreal dashPeriod = 0;
    };
    // The frame at time t for a height.
    static Frame frame(double t, qreal height, bool reduceMotion);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool moves() const override { return !m_reduceMotion; }

private:
    int m_height;
    bool m_reduceMotion = false;
    std::optional<QSizeF> m_view; // the drawing's proportions; nothing without a drawing
};
