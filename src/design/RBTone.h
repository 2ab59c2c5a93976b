#pragma once

#include <QtGui/QColor>

// The meaning a component is coloured by: neutral, positive (accent), informative, warning,
// danger, special, or a caller's own colour. A tone gives the soft background (pills, inline
// messages), the solid background (solid pills) and the colour in which text or a symbol of
// that tone is drawn.
class RBTone
{
public:
    enum Kind { Neutral, Accent, Info, Warning, Danger, Special, Custom };

    RBTone(Kind kind = Neutral) : m_kind(kind) {}
    static RBTone custom(const QColor &color);

    Kind kind() const { return m_kind; }
    QColor customColor() const { return m_color; }

    // Soft background; follows the appearance (a custom colour at 0.14 of its opacity).
    QColor bg() const;
    // Strong background behind light or dark text; the same in both appearances.
    QColor solidBg() const;
    // Colour of text or a symbol drawn in this tone (neutral: the secondary label colour).
    QColor color() const;

    // Same case; custom tones compare their colours.
    bool operator==(const RBTone &other) const;
    bool operator!=(const RBTone &other) const { return !(*this == other); }

private:
    Kind m_kind;
    QColor m_color;
};
