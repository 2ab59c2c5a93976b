/*
 * Lays a caller's widget into a bordered popup, places it by an anchor and steers the keyboard
 * focus through its rows. showBelow() measures, places, shows and only then picks the focus;
 * hiding the panel, as Escape does, ends in hideEvent(), which emits closed().
 */
#include "design/Popover.h"

#include "design/RB.h"
#include "design/RBBox.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QVBoxLayout>

Popover::Popover(QWidget *content, QWidget *parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), m_content(content)
{
    setAttribute(Qt::WA_NoMouseReplay);
    // The one-pixel margin keeps the content off the border that paintEvent() draws.
    auto *box = RBBox::column(this, 0, {1, 1, 1, 1});
    box->addWidget(content);
}

void Popover::showBelow(QWidget *anchor)
{
    // The placement below reads width() and height(), so the size must be settled before the panel
    // is shown.
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height() + 4));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a width of 300, an anchor at 1800 gives 1619. The inner
        // max keeps the bounds in the order std::clamp requires when the panel is wider than the
        // screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        if (at.y() + height() > area.bottom())
            at.setY(std::max(area.top(), anchor->mapToGlobal(QPoint(0, 0)).y() - height() - 4));
    }
    move(at);
    // Opened from the keyboard (its control had the focus), the panel is gone through by it:
    // the focus starts on its chosen row, else its first, and shows.
    const bool byKeyboard = anchor->hasFocus();
    show();
    activateWindow();
    QWidget *first = nullptr;
    for (QWidget *w : m_content->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || !w->isEnabled())
            continue;
        if (!first)
            first = w;
        // A checked button beats the first focusable widget, so the search stops there.
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isChecked()) {
            first = w;
            break;
        }
    }
    if (first)
        first->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::PopupFocusReason);
}

void Popover::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit closed();
}

void Popover::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    // The arrows go from row to row as Tab does; Return presses the row as Space does.
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Some platforms flag arrow keys as keypad keys, so that modifier is ignored; Shift, Ctrl
        // or Alt leave the key to QFrame.
        if (!(event->modifiers() & ~Qt::KeypadModifier)) {
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()); button && isAncestorOf(button)) {
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(RB::surface()));
    painter.setPen(QColor(RB::stroke()));
    // drawRect() with a one-pixel pen reaches one pixel past the given size, hence the reduction.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
