/*
 * Maps a tone's kind to its three colours. The soft background and the text colour come from the
 * RB tokens, the solid background mostly from fixed values, and a custom tone derives all three
 * from m_color, which only custom() sets.
 */
#include "design/RBTone.h"

#include "design/RB.h"

RBTone RBTone::custom(const QColor &color)
{
    RBTone tone(Custom);
    tone.m_color = color;
    return tone;
}

QColor RBTone::bg() const
{
    switch (m_kind) {
    case Neutral: return RB::neutralSoft();
    case Accent: return RB::accentSoft();
    case Info: return RB::infoSoft();
    case Warning: return RB::warningSoft();
    case Danger: return RB::dangerSoft();
    case Special: return RB::specialSoft();
    case Custom: {
        QColor c = m_color;
        // Scales the colour's own opacity instead of replacing it: an opaque colour gets 0.14, one
        // at 0.5 gets 0.07.
        c.setAlphaF(m_color.alphaF() * 0.14f);
        return c;
    }
    }
    // Reached only by a value outside the enum, which is then treated as neutral.
    return RB::neutralSoft();
}

QColor RBTone::solidBg() const
{
    switch (m_kind) {
    case Neutral: return QColor(0x6B, 0x72, 0x80);
    case Accent: return RB::brandMint();
    case Info: return QColor(0x1F, 0x5F, 0xBF);
    case Warning: return QColor(0xFF, 0xC2, 0x3D);
    case Danger: return QColor(0xD9, 0x2D, 0x20);
    case Special: return QColor(0x69, 0x41, 0xC6);
    case Custom: return m_color;
    }
    return QColor(0x6B, 0x72, 0x80);
}

QColor RBTone::color() const
{
    switch (m_kind) {
    case Neutral: return RB::secondaryLabel();
    case Accent: return RB::accent();
    case Info: return RB::info();
    case Warning: return RB::warning();
    case Danger: return RB::danger();
    case Special: return RB::special();
    case Custom: return m_color;
    }
    return RB::secondaryLabel();
}

bool RBTone::operator==(const RBTone &other) const
{
    if (m_kind != other.m_kind)
        return false;
    // The colour counts only for custom tones.
    return m_kind != Custom || m_color == other.m_color;
}
