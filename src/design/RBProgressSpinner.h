#pragma once

#include "design/RBControlSize.h"

#include "design/RBAnimated.h"

// The small turning progress indicator of busy states (a save under way, a list loading).
// It turns only while shown.
class RBProgressSpinner : public RBAnimated
{
    Q_OBJECT
public:
    explicit RBProgressSpinner(RBControlSize size = RBControlSize::Small, QWidget *parent = nullptr);

    // Edge length for a control size.
    static int edge(RBControlSize size);
    bool isSpinning() const { return isTicking(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void tick() override;

private:
    RBControlSize m_size;
    int m_step = 0;
};
