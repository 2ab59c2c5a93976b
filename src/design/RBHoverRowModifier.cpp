/*
 * Attaches a tracker to a row widget as a child object with a fixed name. Its event filter turns
 * enter and leave events into a hovered flag and a signal. of() climbs from an inner widget to the
 * nearest row by that name, and rbRowHover() reads the flag through it. rbCopyable() replaces an
 * earlier tracker, then lets the reveal views and copy buttons inside attach to the new one.
 */
#include "design/RBHoverRowModifier.h"

#include "core/L10n.h"
#include "design/RBCopyButton.h"
#include "design/RBRevealOnHoverModifier.h"
#include "design/RBContextMenu.h"

#include <QtCore/QEvent>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

RBHoverRowModifier::RBHoverRowModifier(QWidget *row, const QString &copyValue)
    : QObject(row), m_copyValue(copyValue)
{
    setObjectName(QStringLiteral("rbHoverRow"));
    // Makes Qt send the hover events that eventFilter() handles besides plain enter and leave.
    row->setAttribute(Qt::WA_Hover);
    row->installEventFilter(this);
    if (hasContextMenu()) {
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            RBContextMenu::popUp(createContextMenu(this->row()), this->row()->mapToGlobal(pos));
        });
    }
    // The pointer may already be over the row, and then no enter event would report it.
    m_hovered = row->underMouse();
}

QWidget *RBHoverRowModifier::row() const
{
    return static_cast<QWidget *>(parent());
}

void RBHoverRowModifier::setHovered(bool hovered)
{
    // One entry can arrive as both Enter and HoverEnter; the second changes nothing and sends no
    // signal.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoverChanged(hovered);
}

QMenu *RBHoverRowModifier::createContextMenu(QWidget *parent) const
{
    if (!hasContextMenu())
        return nullptr;
    QMenu *menu = RBContextMenu::make(parent);
    const QString value = m_copyValue;
    // The action holds its own copy of the value, so it does not read this object when it runs.
    RBContextMenu::add(menu, L10n::t("Copy"), QCoreApplication::instance(), [value] { copyToClipboard(value); });
    return menu;
}

RBHoverRowModifier *RBHoverRowModifier::of(const QWidget *widget)
{
    // The search starts at the widget itself, so a row finds its own tracker, and the innermost of
    // nested rows wins. Looking at direct children only keeps an outer widget from matching a row
    // nested inside it.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *m = w->findChild<RBHoverRowModifier *>(QStringLiteral("rbHoverRow"), Qt::FindDirectChildrenOnly))
            return m;
    }
    return nullptr;
}

void RBHoverRowModifier::copyToClipboard(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data); // replaces every earlier format
}

bool RBHoverRowModifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter: setHovered(true); break;
        case QEvent::Leave:
        case QEvent::HoverLeave: setHovered(false); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void rbCopyable(QWidget *row, const QString &value)
{
    // The old tracker goes first, since both would carry the same name and of() could find the
    // wrong one. Deleting it also ends its event filter and its connections.
    if (auto *old = row->findChild<RBHoverRowModifier *>(QStringLiteral("rbHoverRow"), Qt::FindDirectChildrenOnly))
        delete old;
    new RBHoverRowModifier(row, value);
    // Views inside that were set up before the row existed find it now.
    for (auto *reveal : row->findChildren<RBRevealOnHoverModifier *>())
        reveal->attach();
    for (auto *button : row->findChildren<RBCopyButton *>())
        button->attachToRow();
}

void rbRevealOnHover(QWidget *view)
{
    // A second call for the same view adds nothing.
    if (!view->findChild<RBRevealOnHoverModifier *>(QString(), Qt::FindDirectChildrenOnly))
        new RBRevealOnHoverModifier(view);
}

std::optional<bool> rbRowHover(const QWidget *widget)
{
    if (const RBHoverRowModifier *m = RBHoverRowModifier::of(widget))
        return m->isHovered();
    return std::nullopt;
}
