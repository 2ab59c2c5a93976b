#pragma once

#include <QtCore/QBasicTimer>
#include <QtWidgets/QWidget>

// A widget whose picture moves while it is shown, and only then: its frame timer runs from show
// to hide, while moves() allows, and each tick draws the next frame (tick()).
class RBAnimated : public QWidget
{
    Q_OBJECT
public:
    // Whether the frame timer runs.
    bool isTicking() const { return m_timer.isActive(); }

protected:
    RBAnimated(int intervalMs, Qt::TimerType timerType, QWidget *parent);

    // Whether the picture moves at all (a still one while the desktop asks for reduced motion).
    virtual bool moves() const { return true; }
    // One tick of the timer: by default the next frame is drawn.
    virtual void tick() { update(); }
    // Starts or stops the timer after what moves() says changed.
    void followMotion();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int m_interval;
    Qt::TimerType m_timerType;
    QBasicTimer m_timer;
};
