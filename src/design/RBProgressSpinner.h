#pragma once

#include "design/RBControlSize.h"

#include <QtCore/QBasicTimer>
#include <QtWidgets/QWidget>

// The small turning progress indicator of busy states (a save under way, a list loading).
// It turns only while shown.
class RBProgressSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit RBProgressSpinner(RBControlSize size = RBControlSize::Small, QWidget *parent = nullptr);

    // Edge length for a control size.
    static int edge(RBControlSize size);
    bool isSpinning() const { return m_timer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    RBControlSize m_size;
    int m_step = 0;
    QBasicTimer m_timer;
};
