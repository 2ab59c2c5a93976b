/*
 * Showing, hiding and moves() all act on one QBasicTimer, whose id timerEvent() uses to tell its
 * own ticks from other timers' events.
 */
#include "design/RBAnimated.h"

#include <QtCore/QTimerEvent>

RBAnimated::RBAnimated(int intervalMs, Qt::TimerType timerType, QWidget *parent)
    : QWidget(parent), m_interval(intervalMs), m_timerType(timerType)
{
}

void RBAnimated::followMotion()
{
    // Starting a running QBasicTimer stops it first, so a repeated call begins the interval anew
    // and adds no second timer.
    if (isVisible() && moves())
        m_timer.start(m_interval, m_timerType, this);
    else
        m_timer.stop();
}

void RBAnimated::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followMotion();
}

void RBAnimated::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void RBAnimated::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        tick();
    else
        QWidget::timerEvent(event);
}
