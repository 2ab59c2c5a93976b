#include "design/RBPill.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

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
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void RBPill::setTone(RBTone tone)
{
    m_tone = tone;
    update();
}

void RBPill::applyLook()
{
    setFont(Fs::weighted(Fs::caption2(), QFont::DemiBold));
    updateGeometry();
    update();
}

QColor RBPill::foreground() const
{
    if (m_style == Style::Soft)
        return m_tone.color();
    const auto kind = m_tone.kind();
    return kind == RBTone::Accent || kind == RBTone::Warning ? RB::brandInk() : QColor(Qt::white);
}

QColor RBPill::background() const
{
    return m_style == Style::Soft ? m_tone.bg() : m_tone.solidBg();
}

QSize RBPill::sizeHint() const
{
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(m_text);
    if (!m_icon.isEmpty())
        w += font().pixelSize() + kGap;
    return QSize(w + 2 * kPadX, fm.height() + 2 * kPadY);
}

void RBPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, background());

    const QColor fg = foreground();
    int x = kPadX;
    if (!m_icon.isEmpty()) {
        const int s = font().pixelSize();
        p.drawPixmap(QRect(x, (height() - s) / 2, s, s), RBSymbol::pixmap(m_icon, s, fg, devicePixelRatioF()));
        x += s + kGap;
    }
    p.setPen(fg);
    p.setFont(font());
    p.drawText(QRect(x, 0, width() - x - kPadX + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
