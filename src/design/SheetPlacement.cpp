/*
 * Moves a sheet to the middle of its owner's window whenever it is shown. install() makes the
 * filter a child of the sheet, and eventFilter() passes the sheet's Show events to centre().
 */
#include "design/SheetPlacement.h"

#include <QtCore/QEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

void SheetPlacement::install(QWidget *sheet)
{
    // The filter is itself a direct child, so a repeated install finds it and adds no second one.
    if (!sheet || sheet->findChild<SheetPlacement *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    sheet->installEventFilter(new SheetPlacement(sheet));
}

void SheetPlacement::centre(QWidget *sheet)
{
    QWidget *owner = sheet->parentWidget() ? sheet->parentWidget()->window() : QApplication::activeWindow();
    if (!owner || owner == sheet || !owner->isVisible())
        return;
    // move() places the frame: centre the frame's rectangle.
    QRect placed(QPoint(0, 0), sheet->frameGeometry().size());
    placed.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        // The inner qMax keeps qBound's upper limit from falling below its lower one. With room
        // from 0 to 999 and a sheet 1200 wide, 999 - 1200 = -201 becomes 0, so the left edge stays
        // visible.
        placed.moveLeft(qBound(room.left(), placed.left(), qMax(room.left(), room.right() - placed.width())));
        placed.moveTop(qBound(room.top(), placed.top(), qMax(room.top(), room.bottom() - placed.height())));
    }
    sheet->move(placed.topLeft());
}

bool SheetPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == parent())
        centre(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
