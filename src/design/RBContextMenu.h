#pragma once

#include <QtCore/QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QPoint;
class QWidget;

// Context menus of rows and lists. The menu pops up without a loop of its own (a reload that
// rebuilds the row while the menu is open just closes it, since the menu belongs to the row)
// and deletes itself once it is closed. Titles show as typed ("&" is no mnemonic). An entry's
// action runs from the event loop after the menu closed, only while its context lives; it
// captures values (ids, records), never the row or page that a reload rebuilds.
//
//     QMenu *menu = RBContextMenu::make(row);
//     RBContextMenu::add(menu, L10n::t("Delete"), &GearModel::shared(), [id] { GearModel::shared().remove(id); });
//     RBContextMenu::popUp(menu, row->mapToGlobal(at));
namespace RBContextMenu {

QMenu *make(QWidget *over);
QAction *add(QMenu *menu, const QString &title, const QObject *context, std::function<void()> action);
// A submenu of entries (add() them to it), its title shown as typed.
QMenu *addMenu(QMenu *menu, const QString &title);
void popUp(QMenu *menu, const QPoint &globalPos);

} // namespace RBContextMenu
