/*
 * Lays a symbol beside a text that wraps, over a rounded box, with m_tone deciding the symbol's
 * colour and the background. The constructor makes both children before it calls applyLook(),
 * which uses them without a null check. The same method runs again at each AppLook change, while
 * setTone() only swaps the symbol's name and repaints.
 */
#include "design/RBInlineMessage.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

RBInlineMessage::RBInlineMessage(const QString &text, RBTone tone, const QString &icon, QWidget *parent)
    : QWidget(parent), m_tone(tone), m_icon(icon)
{
    auto *row = RBBox::row(this, 8, {12, 8, 12, 8});
    m_symbol = new RBSymbolView(symbol(), this);
    // Reads m_tone at each call, so setTone() needs to set no new source.
    m_symbol->setColorSource([this] { return m_tone.color(); });
    // Decided once: m_icon never changes afterwards, so a symbol hidden here stays hidden through
    // later tones.
    m_symbol->setVisible(m_icon != QLatin1String("none"));
    m_text = RBWidgets::textLabel(text, true, this);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBInlineMessage::applyLook);
    applyLook();
}

QString RBInlineMessage::toneSymbol(RBTone tone)
{
    switch (tone.kind()) {
    case RBTone::Accent: return QStringLiteral("checkmark.circle.fill");
    case RBTone::Warning: return QStringLiteral("exclamationmark.triangle.fill");
    case RBTone::Danger: return QStringLiteral("exclamationmark.octagon.fill");
    default: return QStringLiteral("info.circle.fill");
    }
}

QString RBInlineMessage::symbol() const
{
    // A caller's icon wins over the tone's: with "star", going from Warning to Danger changes the
    // colours but keeps the star.
    return m_icon.isEmpty() ? toneSymbol(m_tone) : m_icon;
}

void RBInlineMessage::setText(const QString &text)
{
    m_text->setText(text);
}

void RBInlineMessage::setTone(RBTone tone)
{
    // Set again on every refresh of the screen: the same tone paints nothing.
    if (tone == m_tone)
        return;
    m_tone = tone;
    m_symbol->setName(symbol());
    update();
}

void RBInlineMessage::applyLook()
{
    const QFont font = Fs::callout();
    m_text->setFont(font);
    RBWidgets::setForeground(m_text, RB::label());
    m_symbol->setSymbolSize(font.pixelSize());
    // One text line high and aligned to the top, the symbol stays beside the first line when the
    // text wraps.
    m_symbol->setFixedHeight(QFontMetrics(font).height());
    update();
}

void RBInlineMessage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(box, m_tone.bg());
}
