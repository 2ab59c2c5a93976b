/*
 * Sets a colour or font on a widget at once and again whenever AppLook reports a change.
 */
#include "design/CommsLook.h"

#include "design/AppLook.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QWidget>

namespace CommsLook {

void tint(QWidget *widget, const RBDynamicColor &color)
{
    RBWidgets::setForeground(widget, color);
    // The widget is also the connection's context, so Qt drops the connection with it and the
    // captured pointer is not used afterwards.
    QObject::connect(&AppLook::shared(), &AppLook::changed, widget,
                     [widget, color] { RBWidgets::setForeground(widget, color); });
}

void font(QWidget *widget, QFont (*make)())
{
    widget->setFont(make());
    QObject::connect(&AppLook::shared(), &AppLook::changed, widget, [widget, make] { widget->setFont(make()); });
}

} // namespace CommsLook
