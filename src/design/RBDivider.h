#pragma once

#include <QtWidgets/QFrame>

// The one divider: a hairline in the separator colour of the moment, with room around it (its
// margins). It paints itself: no style sheet to parse and polish for each of the many lines a
// long list has.
class RBDivider : public QFrame {
    Q_OBJECT

public:
    explicit RBDivider(QMargins margins = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
