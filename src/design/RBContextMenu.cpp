/*
 * Builds popup menus whose entries hand their action to the event loop: make() creates the menu
 * under a widget, add() and addMenu() fill it, and popUp() shows it and returns at once.
 */
#include "design/RBContextMenu.h"

#include "design/RBText.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

QMenu *RBContextMenu::make(QWidget *over)
{
    auto *menu = new QMenu(over);
    menu->setObjectName(QStringLiteral("contextMenu"));
    // Deleted from the event loop, after the chosen entry has been handed on.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

QAction *RBContextMenu::add(QMenu *menu, const QString &title, const QObject *context, std::function<void()> action)
{
    QAction *entry = menu->addAction(RBText::literal(title));
    QPointer<const QObject> guard = context;
    QObject::connect(entry, &QAction::triggered, entry, [guard, action = std::move(action)] {
        if (!guard)
            return;
        // Qt drops a queued call whose receiver dies before it runs, so the guard above only has
        // to cover the time up to the click.
        QMetaObject::invokeMethod(const_cast<QObject *>(guard.data()), action, Qt::QueuedConnection);
    });
    return entry;
}

QMenu *RBContextMenu::addMenu(QMenu *menu, const QString &title)
{
    return menu->addMenu(RBText::literal(title));
}

void RBContextMenu::popUp(QMenu *menu, const QPoint &globalPos)
{
    menu->popup(globalPos);
}
