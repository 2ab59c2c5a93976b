/*
 * Copies a text and confirms it with a check mark for a while. A press, the timer, the row's
 * hover, a new look and a new parent all end in refresh(), which derives icon, tooltip and mouse
 * handling from m_copied and the row's state; paintEvent() asks the same isShown().
 */
#include "design/RBCopyButton.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBSymbol.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>

RBCopyButton::RBCopyButton(const QString &text, QWidget *parent) : QToolButton(parent), m_text(text)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setText(text);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    connect(this, &QToolButton::clicked, this, &RBCopyButton::copy);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBCopyButton::refresh);
    attachToRow();
}

void RBCopyButton::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text.isEmpty() ? L10n::t("Copy") : L10n::t("Copy") + QStringLiteral(": ") + text);
}

bool RBCopyButton::isShown() const
{
    // Outside a hover row there is no hover value, and the button counts as shown.
    return m_copied || rbRowHover(parentWidget()).value_or(true);
}

void RBCopyButton::attachToRow()
{
    // The former row's connection goes first, or after a move that row would still refresh the
    // button.
    disconnect(m_row);
    if (RBHoverRowModifier *row = RBHoverRowModifier::of(parentWidget()))
        m_row = connect(row, &RBHoverRowModifier::hoverChanged, this, &RBCopyButton::refresh);
    refresh();
}

void RBCopyButton::copy()
{
    RBHoverRowModifier::copyToClipboard(m_text);
    m_copied = true;
    refresh();
    // Every press schedules its own return to idle; a later press does not extend it.
    QTimer::singleShot(copiedMs, this, [this] {
        // With presses at 0 and 1000 ms, the first timer ends the copied state at 1200 ms, 200 ms
        // after the second press.
        m_copied = false;
        refresh();
    });
}

void RBCopyButton::refresh()
{
    const int size = Fs::callout().pixelSize();
    setIconSize(QSize(size, size));
    setIcon(m_copied ? RBSymbol::icon(QStringLiteral("checkmark"), RB::accent())
                     : RBSymbol::icon(QStringLiteral("doc.on.doc"), RB::secondaryLabel()));
    setToolTip(m_copied ? L10n::t("Copied") : L10n::t("Copy"));
    // An unshown button is merely left unpainted, so the mouse has to pass through it to the row
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !isShown());
    update();
}

void RBCopyButton::paintEvent(QPaintEvent *event)
{
    if (isShown())
        QToolButton::paintEvent(event);
}

bool RBCopyButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        attachToRow();
    return QToolButton::event(event);
}
