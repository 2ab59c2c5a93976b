#include "design/RBRevealOnHoverModifier.h"

#include "design/RBHoverRowModifier.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

RBRevealOnHoverModifier::RBRevealOnHoverModifier(QWidget *view) : QObject(view)
{
    QSizePolicy policy = view->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    view->setSizePolicy(policy);
    view->installEventFilter(this);
    attach();
}

QWidget *RBRevealOnHoverModifier::view() const
{
    return static_cast<QWidget *>(parent());
}

void RBRevealOnHoverModifier::attach()
{
    disconnect(m_connection);
    if (RBHoverRowModifier *row = RBHoverRowModifier::of(view()->parentWidget()))
        m_connection = connect(row, &RBHoverRowModifier::hoverChanged, this, &RBRevealOnHoverModifier::apply);
    apply();
}

bool RBRevealOnHoverModifier::isRevealed() const
{
    return rbRowHover(view()->parentWidget()).value_or(true);
}

void RBRevealOnHoverModifier::apply()
{
    // Not in its place yet: shown now, it would be a window of its own. It shows with its
    // parent, and hides again here once it has one and its row is not hovered.
    if (view()->isWindow())
        return;
    view()->setVisible(isRevealed());
}

bool RBRevealOnHoverModifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::ParentChange)
        attach();
    return QObject::eventFilter(watched, event);
}
