#pragma once

#include "design/RBDynamicColor.h"

#include <QtGui/QFont>

class QWidget;

// Colours and fonts that follow the appearance and the text size: applied now and again at
// every change of the look, for as long as the widget lives.
namespace CommsLook {

void tint(QWidget *widget, const RBDynamicColor &color);
void font(QWidget *widget, QFont (*make)());

} // namespace CommsLook
