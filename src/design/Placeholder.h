#pragma once

#include "design/RBEmptyState.h"

// The quiet empty state of a column: an icon and one line, no message and no action. The
// caller translates the line.
class Placeholder : public RBEmptyState {
    Q_OBJECT

public:
    Placeholder(const QString &icon, const QString &text, QWidget *parent = nullptr);
};
