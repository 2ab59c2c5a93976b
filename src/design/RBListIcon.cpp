/*
 * A symbol view whose size and frame width are recomputed by applyLook() whenever AppLook reports
 * a change.
 */
#include "design/RBListIcon.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"

RBListIcon::RBListIcon(const QString &name, std::optional<RBTone> tone, QWidget *parent)
    : RBSymbolView(name, parent), m_tone(tone)
{
    // The tone is looked up on each call, so no colour is fixed at construction.
    setColorSource([this] { return m_tone ? m_tone->color() : QColor(RB::secondaryLabel()); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (name.isEmpty())
        setVisible(false);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBListIcon::applyLook);
    applyLook();
}

int RBListIcon::columnWidth()
{
    const double s = Fs::textScale();
    // The body size is rounded before it is multiplied: a scale of 2 gives 26, then 39.
    return s > 0 ? Fs::round(1.5 * Fs::round(13 * s)) : 23;
}

QSize RBListIcon::sizeHint() const
{
    if (name().isEmpty())
        return {0, 0};
    return RBSymbolView::sizeHint();
}

void RBListIcon::applyLook()
{
    setSymbolSize(Fs::body().pixelSize());
    setFrameWidth(columnWidth());
}
