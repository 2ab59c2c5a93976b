#pragma once

#include "design/RBLoadFailed.h"

class QStackedLayout;

// Stands where a pane's record would be when its read failed: why, and "Try again".
class AdminLoadFailed : public RBLoadFailed {
    Q_OBJECT

public:
    explicit AdminLoadFailed(std::function<void()> retry, QWidget *parent = nullptr);
    // Shows in `stack` this view when the model's read `read` failed, else `otherwise` (the
    // loading or empty state).
    void showIn(QStackedLayout *stack, const QString &read, QWidget *otherwise);
};
