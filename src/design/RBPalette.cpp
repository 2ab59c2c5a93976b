/*
 * Builds a QPalette for the light or dark appearance from the RB colour tokens. The tokens are
 * resolved first, the translucent ones flattened onto the ground they are seen on, and the results
 * then assigned to the palette's roles. General roles come first and the disabled exceptions last.
 */
#include "design/RBPalette.h"

#include "design/RB.h"

namespace RBPalette {

namespace {

// A translucent token laid over an opaque ground, for roles that must be opaque.
QColor over(const QColor &top, const QColor &ground)
{
    // Plain alpha blending per channel; the result is opaque. White at alpha 0.25 over black gives
    // 0.25 in each channel, a dark grey. The ground's own alpha is not looked at, so it has to be
    // opaque.
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + ground.redF() * (1 - a),
                            top.greenF() * a + ground.greenF() * (1 - a),
                            top.blueF() * a + ground.blueF() * (1 - a));
}

} // namespace

QPalette make(bool dark)
{
    const QColor canvas = RB::canvas().resolve(dark);
    const QColor list = RB::canvasList().resolve(dark);
    const QColor text = over(RB::label().resolve(dark), canvas);
    const QColor secondary = over(RB::secondaryLabel().resolve(dark), canvas);
    const QColor tertiary = over(RB::tertiaryLabel().resolve(dark), canvas);
    const QColor surface = over(RB::surface().resolve(dark), canvas);
    const QColor tint = RB::tint().resolve(dark);

    QPalette p;
    p.setColor(QPalette::Window, canvas);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, RB::textBackground().resolve(dark));
    // Blended over the list canvas, unlike the other roles, since alternate rows appear in lists.
    p.setColor(QPalette::AlternateBase, over(RB::fill().resolve(dark), list));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, tertiary);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, tint);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, RB::accent().resolve(dark));
    p.setColor(QPalette::LinkVisited, RB::accent().resolve(dark));
    p.setColor(QPalette::ToolTipBase, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, dark ? surface.lighter(130) : QColor(Qt::white));
    p.setColor(QPalette::Midlight, over(RB::stroke().resolve(dark), surface).lighter(110));
    p.setColor(QPalette::Mid, over(RB::stroke().resolve(dark), surface));
    p.setColor(QPalette::Dark, secondary);
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, dark ? 160 : 60));

    // setColor() without a group writes the active, inactive and disabled groups together, so
    // these disabled colours must be set after the general ones or they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, tertiary);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, secondary);
    return p;
}

} // namespace RBPalette
