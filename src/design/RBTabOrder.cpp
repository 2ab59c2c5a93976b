#include "design/RBTabOrder.h"

#include <QtWidgets/QWidget>

namespace {

// Whether `w` is inside a widget that takes the focus for it (a compound control: its focus
// proxy is a child of its own), which Qt keeps in the chain together with it.
bool insideCompound(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (p->focusProxy() && p->isAncestorOf(p->focusProxy()))
            return true;
    }
    return false;
}

// The controls of a window's Tab chain, in its order.
QList<QWidget *> stopsOf(QWidget *window)
{
    QList<QWidget *> stops;
    int guard = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        if (w->focusPolicy() != Qt::NoFocus && w->window() == window && !insideCompound(w))
            stops.append(w);
    }
    return stops;
}

} // namespace

void RBTabOrder::chain(const QList<QWidget *> &parts)
{
    QWidget *window = nullptr;
    for (QWidget *part : parts) {
        if (part) {
            window = part->window();
            break;
        }
    }
    if (!window)
        return;
    const QList<QWidget *> stops = stopsOf(window);
    QList<QList<QWidget *>> byPart(parts.size());
    QList<QWidget *> before, after;
    bool reached = false; // a control of the parts came already
    for (QWidget *w : stops) {
        qsizetype part = 0;
        while (part < parts.size() && !(parts.at(part) && (parts.at(part) == w || parts.at(part)->isAncestorOf(w))))
            ++part;
        if (part < parts.size()) {
            byPart[part].append(w);
            reached = true;
        } else {
            (reached ? after : before).append(w);
        }
    }
    QList<QWidget *> order = before;
    for (const QList<QWidget *> &part : byPart)
        order += part;
    order += after;
    // Already in that order (as after most refreshes): nothing to set, and on a window with
    // many controls setting each pair again is not free.
    if (order == stops)
        return;
    // The first control stays first in the window; each of the others follows the one before
    // it (Qt leaves a pair already in order as it is).
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}
