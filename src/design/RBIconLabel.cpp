/*
 * Colours a label's symbol through a callback that reads the current tone, so a new tone needs no
 * new colour source.
 */
#include "design/RBIconLabel.h"

#include "design/RB.h"
#include "design/RBSymbolView.h"

RBIconLabel::RBIconLabel(const QString &title, const QString &systemImage, std::optional<RBTone> tone,
                         QWidget *parent)
    : RBLabel(title, systemImage, true, parent), m_tone(tone)
{
    symbolView()->setColorSource([this] { return symbolColor(); });
}

void RBIconLabel::setSymbol(const QString &systemImage, std::optional<RBTone> tone)
{
    m_tone = tone;
    RBLabel::setSymbol(systemImage);
    // The tone can change while the symbol's name stays the same, so the repaint is asked for
    // here.
    symbolView()->update();
}

QColor RBIconLabel::symbolColor() const
{
    return m_tone ? m_tone->color() : QColor(RB::secondaryLabel());
}
