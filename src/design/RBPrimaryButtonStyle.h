#pragma once

#include "design/RBFilledButtonStyle.h"

// The filled style of the main action of a screen, card or sheet: white semibold label on
// the tint colour (the danger colour for destructive buttons) with a sheen that brightens on
// hover and a shadow of the fill colour.
class RBPrimaryButtonStyle : public RBFilledButtonStyle
{
    Q_OBJECT
public:
    static RBPrimaryButtonStyle *shared();

    // The fill colour of a button.
    static QColor baseColor(const QWidget *button);

protected:
    explicit RBPrimaryButtonStyle(QObject *parent);

    QColor foreground(const QPushButton *button) const override;
    void paintBackground(QPainter *painter, const QRectF &rect, qreal radius, const QPushButton *button,
                         const State &state) const override;
    QByteArray backgroundKey(const QPushButton *button, const State &state) const override;
    Shadow shadow(const QPushButton *button, const State &state) const override;
};
