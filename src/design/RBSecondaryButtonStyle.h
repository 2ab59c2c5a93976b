#pragma once

#include "design/RBFilledButtonStyle.h"

// The outlined style of every other action: medium label in the primary text colour (the
// danger colour for destructive buttons) on the card surface with a stroke; on hover the
// soft accent fill and an accent border.
class RBSecondaryButtonStyle : public RBFilledButtonStyle
{
    Q_OBJECT
public:
    static RBSecondaryButtonStyle *shared();

protected:
    explicit RBSecondaryButtonStyle(QObject *parent);

    QColor foreground(const QPushButton *button) const override;
    void paintBackground(QPainter *painter, const QRectF &rect, qreal radius, const QPushButton *button,
                         const State &state) const override;
    QByteArray backgroundKey(const QPushButton *button, const State &state) const override;
    Shadow shadow(const QPushButton *button, const State &state) const override;
};
