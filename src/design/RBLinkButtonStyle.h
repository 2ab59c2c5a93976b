#pragma once

#include "design/RBButtonStyle.h"

// The style of text-like actions: the label alone in the accent colour, in the surrounding
// font, without padding or background; dimmed while hovered and more while pressed; the
// secondary text colour when disabled.
class RBLinkButtonStyle : public RBButtonStyle
{
    Q_OBJECT
public:
    static RBLinkButtonStyle *shared();

    // The opacity the label is drawn at.
    static qreal opacity(const State &state);

protected:
    using RBButtonStyle::RBButtonStyle;

    void paintButton(QPainter *painter, const QPushButton *button, const State &state) const override;
    QSize buttonSize(const QPushButton *button) const override;
    bool hoverNeedsEnabled() const override { return false; }
};
