/*
 * Sizes and draws a capsule from an optional tone dot, a label and an optional count. sizeHint()
 * and paintEvent() step through the same parts with the same gaps, so a change to one needs the
 * same change in the other. The checked state picks the font weight and the colours.
 * setSelected(), setCount() and a change of the app look all end in applyLook(), which renews
 * font, tooltip, geometry and picture.
 */
#include "design/RBFilterChip.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBKeptPictures.h"
#include "design/RBTextLine.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 4;
constexpr int kGap = 5;
} // namespace

RBFilterChip::RBFilterChip(const QString &label, std::optional<int> count, RBTone tone, bool selected,
                           std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), m_label(label), m_count(count), m_tone(tone), m_action(std::move(action))
{
    // Checkable so the selection reaches accessibility as a selected state; clicks do not
    // toggle it (nextCheckState does nothing).
    setCheckable(true);
    setChecked(selected);
    // Focus comes by Tab and not by a click, so pressing the chip with the mouse leaves the focus
    // where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    // An empty action is allowed: the click then does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, &RBFilterChip::applyLook);
    applyLook();
}

void RBFilterChip::setSelected(bool selected)
{
    setChecked(selected);
    // The semibold label can be wider than the regular one, so a new selection needs a new size as
    // well as a repaint.
    applyLook();
}

void RBFilterChip::setCount(std::optional<int> count)
{
    m_count = count;
    applyLook();
}

qreal RBFilterChip::dotDiameter()
{
    const double s = Fs::textScale();
    // A scale of 1.5 gives 9; a scale of zero or less takes the fixed 6.9.
    return s > 0 ? 6 * s : 6.9;
}

QString RBFilterChip::helpText() const
{
    return m_count ? m_label + QStringLiteral(": ") + QString::number(*m_count) : m_label;
}

QFont RBFilterChip::labelFont() const
{
    return Fs::weighted(Fs::callout(), isChecked() ? QFont::DemiBold : QFont::Normal);
}

void RBFilterChip::applyLook()
{
    setFont(labelFont());
    setToolTip(helpText());
    updateGeometry();
    update();
}

QSize RBFilterChip::sizeHint() const
{
    const QFont font = labelFont();
    qreal w = RBTextLine::width(font, m_label);
    if (m_tone.kind() != RBTone::Neutral)
        w += dotDiameter() + kGap;
    if (m_count)
        w += kGap + RBTextLine::width(font, QString::number(*m_count));
    // With a label 40 wide, a dot of 6.9 and a count 12 wide, w is 40 + 11.9 + 17 = 68.9, rounded
    // up to 69, and the padding makes it 89.
    return QSize(int(std::ceil(w)) + 2 * kPadX, QFontMetrics(font).height() + 2 * kPadY);
}

bool RBFilterChip::hitButton(const QPoint &pos) const
{
    // Only the capsule takes clicks; the corners of the rectangle outside its round ends do not.
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return capsule.contains(pos);
}

void RBFilterChip::paintEvent(QPaintEvent *)
{
    const bool selected = isChecked();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QColor border = selected ? QColor(RB::accent()) : QColor(RB::stroke());
    if (selected)
        border.setAlphaF(0.45f);
    RBKeptPictures::roundedPanel(p, rect(), r.height() / 2, selected ? QColor(RB::accentSoft()) : QColor(RB::fill()), border);

    const QFont font = labelFont();
    const QFontMetrics fm(font);
    qreal x = kPadX;
    if (m_tone.kind() != RBTone::Neutral) {
        const qreal d = dotDiameter();
        p.setPen(Qt::NoPen);
        p.setBrush(m_tone.color());
        p.drawEllipse(QRectF(x, (height() - d) / 2.0, d, d));
        x += d + kGap;
    }
    p.setFont(font);
    p.setPen(selected ? QColor(RB::accent()) : QColor(RB::label()));
    const int labelW = RBTextLine::width(font, m_label);
    // The extra pixel widens only the drawing rectangle; x moves on by the bare label width, as
    // sizeHint() counts it.
    RBTextLine::draw(p, QRectF(x, 0, labelW + 1, height()), m_label);
    x += labelW;
    if (m_count) {
        x += kGap;
        p.setPen(selected ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
        RBTextLine::draw(p, QRectF(x, 0, width() - x, height()), QString::number(*m_count));
    }
    // Both tests are needed, because m_keyboardFocus keeps its last value after the focus has
    // left.
    if (hasFocus() && m_keyboardFocus) {
        p.setPen(QPen(QColor(RB::accent()), 2));
        p.setBrush(Qt::NoBrush);
        const QRectF f = r.adjusted(1, 1, -1, -1);
        p.drawRoundedRect(f, f.height() / 2, f.height() / 2);
    }
}

void RBFilterChip::focusInEvent(QFocusEvent *event)
{
    // The ring marks focus reached from the keyboard, not a window's first widget.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}
