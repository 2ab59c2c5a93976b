/*
 * Measures and paints a capsule with text and an optional symbol, either as a widget or straight
 * into another widget's painter. The static functions do the work from the values passed in; the
 * widget holds text, tone, symbol and style and hands them on. paintEvent() goes through
 * paintCapsuleOn(), which may lay a ground first, and then paintCapsule(). Size and painting use
 * the same paddings and gap, so these must stay shared.
 */
#include "design/RBPill.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBKeptPictures.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>

namespace {
constexpr int kPadX = 7;
constexpr int kPadY = 2;
constexpr int kGap = 3;
} // namespace

RBPill::RBPill(const QString &text, RBTone tone, const QString &icon, Style style, QWidget *parent)
    : QWidget(parent), m_text(text), m_tone(tone), m_icon(icon), m_style(style)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBPill::applyLook);
    applyLook();
}

void RBPill::setText(const QString &text)
{
    // Callers set their pills on every refresh; the same text again paints nothing.
    if (text == m_text) {
        // The accessible name may have been set to something else from outside; it is brought back
        // to the text even when nothing needs painting.
        if (accessibleName() != text)
            setAccessibleName(text);
        return;
    }
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void RBPill::setTone(RBTone tone)
{
    // A tone changes colours but not the size, so a repaint is enough and no layout is asked for.
    if (tone == m_tone)
        return;
    m_tone = tone;
    update();
}

QFont RBPill::pillFont()
{
    return Fs::weighted(Fs::caption2(), QFont::DemiBold);
}

void RBPill::applyLook()
{
    // The font is kept on the widget because sizeHint() and paintEvent() both read it from there;
    // the capsule's size follows from it.
    setFont(pillFont());
    updateGeometry();
    update();
}

QColor RBPill::foreground(RBTone tone, Style style)
{
    if (style == Style::Soft)
        return tone.color();
    // The accent and warning fills take dark ink where the other solid tones take white.
    const auto kind = tone.kind();
    return kind == RBTone::Accent || kind == RBTone::Warning ? RB::brandInk() : QColor(Qt::white);
}

QColor RBPill::background(RBTone tone, Style style)
{
    return style == Style::Soft ? tone.bg() : tone.solidBg();
}

QColor RBPill::foreground() const
{
    return foreground(m_tone, m_style);
}

QColor RBPill::background() const
{
    return background(m_tone, m_style);
}

QSize RBPill::capsuleSize(const QString &text, const QFont &font, bool withIcon)
{
    int w = RBTextLine::width(font, text);
    // The symbol is a square with the font's pixel size as its edge, so the font must be set in
    // pixels: pixelSize() is -1 for one set in points. Text 40 wide with an 11 pixel font and a
    // symbol gives 40 + 11 + 3 + 14 = 68.
    if (withIcon)
        w += font.pixelSize() + kGap;
    return QSize(w + 2 * kPadX, QFontMetrics(font).height() + 2 * kPadY);
}

QSize RBPill::sizeHint() const
{
    return capsuleSize(m_text, font(), !m_icon.isEmpty());
}

void RBPill::paintCapsule(QPainter &p, const QRect &rect, const QString &text, RBTone tone, Style style,
                          const QFont &font, const QString &icon, qreal pixelRatio)
{
    p.save();
    // Half the height as corner radius makes the ends full half circles.
    RBKeptPictures::roundedPanel(p, rect, rect.height() / 2.0, background(tone, style), Qt::transparent);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor fg = foreground(tone, style);
    int x = rect.left() + kPadX;
    if (!icon.isEmpty()) {
        const int s = font.pixelSize();
        p.drawPixmap(QRect(x, rect.top() + (rect.height() - s) / 2, s, s), RBSymbol::pixmap(icon, s, fg, pixelRatio));
        x += s + kGap;
    }
    p.setPen(fg);
    p.setFont(font);
    // rect.right() + 1 is the edge after the last column, and the final + 1 gives the text a pixel
    // to spare. In a capsule 68 wide with an 11 pixel symbol, the text starts at 21 and gets 68 -
    // 21 - 7 + 1 = 41 for its 40.
    RBTextLine::draw(p, QRect(x, rect.top(), rect.right() + 1 - x - kPadX + 1, rect.height()), text);
    p.restore();
}

void RBPill::paintCapsuleOn(const QWidget *widget, QPainter &painter, const QRect &rect, const QString &text,
                            RBTone tone, Style style, const QFont &font, const QString &icon)
{
    // On a selected row the pill stands on the list's own ground: its soft fill and its text
    // keep the contrast they have off the selection, even on a selection of the same tone.
    if (const QColor ground = RBRowSelection::pillGround(widget); ground.alpha() > 0)
        RBKeptPictures::roundedPanel(painter, rect, rect.height() / 2.0, ground, Qt::transparent);
    // The widget's pixel ratio keeps the symbol sharp on scaled screens. The widget must not be
    // null here.
    paintCapsule(painter, rect, text, tone, style, font, icon, widget->devicePixelRatioF());
}

void RBPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintCapsuleOn(this, p, rect(), m_text, m_tone, m_style, font(), m_icon);
}
