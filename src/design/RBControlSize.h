#pragma once

class QWidget;

// The size class of controls. A window's controls are large at the text sizes "Large" and
// "Extra large" and regular below (AppLook); a container may ask for another size for the
// buttons inside it with set().
enum class RBControlSize { Mini, Small, Regular, Large };

namespace RBControlSizes {

// Sets the control size of a widget and everything inside it.
void set(QWidget *widget, RBControlSize size);
// Removes a size set on the widget, so it follows its container again.
void clear(QWidget *widget);
// The size for a widget: the nearest size set on it or a container, else the window's.
RBControlSize of(const QWidget *widget);

} // namespace RBControlSizes
