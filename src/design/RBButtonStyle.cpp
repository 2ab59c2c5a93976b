/*
 * Keeps hover, keyboard focus and animation state as dynamic properties on the button and hands
 * them to a look for drawing. After apply(), the event filter and the pressed and released signals
 * start animate(), which moves the hover and press values between 0 and 1. A change of those
 * values calls stateChanged() and asks for a repaint, in which drawControl() collects the state
 * through stateOf() and passes it to paintButton(). One style object can thus serve many buttons;
 * it holds only the list of them that refresh() walks.
 */
#include "design/RBButtonStyle.h"

#include "design/AppLook.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QVariantAnimation>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>

namespace {
constexpr const char *kRole = "rbRole";
constexpr const char *kHovered = "rbHovered";
constexpr const char *kHover = "rbHover";
constexpr const char *kPress = "rbPress";
constexpr const char *kKeyboardFocus = "rbKeyboardFocus";
constexpr const char *kShownAt = "rbShownAt";
// A pointer that a button meets this soon after the button appeared did not move onto it: the
// button came to the resting pointer (a sheet opening under it), and shows its hover at once.
constexpr qint64 kAppearedMs = 250;

qint64 nowMs()
{
    // Started by the first call, so the values mean something only relative to each other within
    // this run.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
} // namespace

RBButtonStyle::RBButtonStyle(QObject *parent) : QProxyStyle()
{
    // QProxyStyle's constructor takes a base style rather than a parent, so the owner is set
    // separately.
    setParent(parent);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBButtonStyle::refresh);
}

void RBButtonStyle::setRole(QAbstractButton *button, Role role)
{
    button->setProperty(kRole, int(role));
    button->update();
}

RBButtonStyle::Role RBButtonStyle::role(const QWidget *button)
{
    // A button that was never given a role has no such property; the invalid value converts to 0,
    // which is Normal.
    return Role(button->property(kRole).toInt());
}

void RBButtonStyle::apply(QPushButton *button)
{
    button->setStyle(this);
    button->setAttribute(Qt::WA_Hover);
    // Clicking does not take the keyboard focus; Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    m_buttons.removeAll(nullptr);
    // Applying the look again must not connect the signals twice, or one press would start the
    // animation twice. Destroyed buttons have turned into null entries and are dropped first.
    if (!m_buttons.contains(button)) {
        m_buttons << button;
        button->installEventFilter(this);
        connect(button, &QAbstractButton::pressed, this, [this, button] { animate(button, kPress, 1, 80); });
        connect(button, &QAbstractButton::released, this, [this, button] { animate(button, kPress, 0, 80); });
    }
    stateChanged(button);
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(button, &styleChange);
}

RBButtonStyle::State RBButtonStyle::stateOf(const QPushButton *button) const
{
    State s;
    s.enabled = button->isEnabled();
    s.hovered = button->property(kHovered).toBool();
    s.pressed = button->isDown();
    // The ring marks focus reached from the keyboard, not a window's first widget.
    s.focused = button->hasFocus() && button->property(kKeyboardFocus).toBool();
    s.hover = button->property(kHover).toReal();
    s.press = button->property(kPress).toReal();
    return s;
}

void RBButtonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == CE_PushButton) {
        if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
            painter->save();
            paintButton(painter, button, stateOf(button));
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize RBButtonStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    if (type == CT_PushButton) {
        // The look measures from the button alone; the contents size handed in plays no part.
        if (const auto *button = qobject_cast<const QPushButton *>(widget))
            return buttonSize(button);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

bool RBButtonStyle::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    // The filter stays installed when a button is later given another style, so events of such a
    // button are passed on untouched.
    if (!button || button->style() != this)
        return QProxyStyle::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        button->setProperty(kShownAt, nowMs());
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
        if (!hoverNeedsEnabled() || button->isEnabled()) {
            button->setProperty(kHovered, true);
            const QVariant shownAt = button->property(kShownAt);
            // Shown at 1000 and entered at 1100, the button is 100 ms old and lights up at once;
            // entered at 1400 it fades in over 120 ms.
            const bool cameToPointer = shownAt.isValid() && nowMs() - shownAt.toLongLong() < kAppearedMs;
            animate(button, kHover, 1, cameToPointer ? 0 : 120);
        }
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        // Unlike entering, leaving does not depend on the enabled state, so a button disabled
        // under the pointer still loses its hover.
        button->setProperty(kHovered, false);
        animate(button, kHover, 0, 120);
        break;
    case QEvent::EnabledChange:
        stateChanged(button);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Any other reason clears the flag, a mouse click or the window becoming active again
        // included. Nothing resets it on focus loss, which is why stateOf() also asks hasFocus().
        button->setProperty(kKeyboardFocus, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                                reason == Qt::ShortcutFocusReason);
        break;
    }
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void RBButtonStyle::animate(QPushButton *button, const char *which, qreal target, int durationMs)
{
    // Hover and press each get their own animation, found again by name, so they run side by side
    // and a new target reuses the existing one.
    const QString name = QLatin1String(which) + QLatin1String("Animation");
    auto *animation = button->findChild<QVariantAnimation *>(name, Qt::FindDirectChildrenOnly);
    if (!animation) {
        animation = new QVariantAnimation(button);
        animation->setObjectName(name);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // The lambda keeps the pointer `which`, not a copy of its text, so callers must pass
        // strings that last as long as the button, as the constants above do.
        connect(animation, &QVariantAnimation::valueChanged, button, [this, button, which](const QVariant &v) {
            button->setProperty(which, v.toReal());
            stateChanged(button);
            button->update();
        });
    }
    const qreal current = button->property(which).toReal();
    // Stopped before the end state is written below; a running animation would overwrite it with
    // its next step.
    animation->stop();
    // qFuzzyCompare is unreliable when one value is 0, hence the 1 added to both sides.
    if (durationMs <= 0 || !button->isVisible() || qFuzzyCompare(current + 1, target + 1)) {
        // Nothing to show moving: take the end state at once.
        button->setProperty(which, target);
        stateChanged(button);
        button->update();
        return;
    }
    animation->setDuration(durationMs);
    // Starting from the present value avoids a jump: a button released at press 0.6 fades from 0.6
    // to 0, still over the full duration.
    animation->setStartValue(current);
    animation->setEndValue(target);
    animation->start();
}

void RBButtonStyle::refresh()
{
    m_buttons.removeAll(nullptr);
    for (const QPointer<QPushButton> &button : std::as_const(m_buttons)) {
        // A button that has since been given another style stays in the list but is left alone.
        if (button->style() != this)
            continue;
        // Drops the button's remembered size so it is measured with the new metrics.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(button, &styleChange);
        stateChanged(button);
        button->update();
    }
}
