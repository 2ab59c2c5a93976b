#pragma once

#include "design/RBLineLabel.h"

// Plain text that ends in "…" when it does not fit, instead of being clipped: one line, or
// with `lines` above 1 wrapped onto at most that many lines, the last one shortened. However
// long the text, the label is never taller than its lines, so it cannot draw over its
// neighbours. One line measures itself as a line label does, from the line shaped once for
// the run (the same numbers as QLabel's).
class CommsElidedLabel : public RBLineLabel {
    Q_OBJECT

public:
    explicit CommsElidedLabel(const QString &text, QWidget *parent = nullptr, int lines = 1);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_lines > 1; }
    int heightForWidth(int width) const override;

    // The lines as drawn at a width.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList breakLines(int width) const;

    int m_lines;
    // The lines last broken, for the text, font and width they were broken for: a layout asks
    // for the height at one width again and again, and the paint for the lines at that width.
    struct Broken {
        QString text;
        QFont font;
        int width = -1;
        QStringList lines;
    };
    mutable Broken m_broken;
};
