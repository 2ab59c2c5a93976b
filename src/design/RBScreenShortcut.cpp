#include "design/RBScreenShortcut.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

QShortcut *RB::screenShortcut(QWidget *screen, const QKeySequence &keys, std::function<void()> action)
{
    // A window shortcut of a hidden screen does not fire; one of a visible screen fires from
    // any control of its window.
    auto *shortcut = new QShortcut(keys, screen, nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, [screen, action = std::move(action)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != screen->window())
            return; // a sheet is open over the screen: its keys are its own
        if (!screen->isVisible())
            return;
        action();
    });
    return shortcut;
}
