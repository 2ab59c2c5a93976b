/*
 * Marks a tool button with a dynamic property that drawsNoArrow() reads back, so the two must
 * share the same property name.
 */
#include "design/RBMenuButton.h"

#include <QtCore/QVariant>
#include <QtWidgets/QToolButton>

namespace RBMenuButton {

namespace {
constexpr char noArrow[] = "rbMenuButtonNoArrow";
}

void setUp(QToolButton *button)
{
    button->setPopupMode(QToolButton::InstantPopup);
    button->setProperty(noArrow, true);
    button->update();
}

bool drawsNoArrow(const QWidget *widget)
{
    return widget && widget->property(noArrow).toBool();
}

} // namespace RBMenuButton
