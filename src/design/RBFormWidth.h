#pragma once

class QWidget;

// Keeps a scrolling form no narrower than its rows need, so its scroll area scrolls sideways
// instead of squeezing them (a form with wrapping rows is otherwise held to the area's width).
//
//     scroll->setWidget(form);
//     RBFormWidth::keepMinimum(form);
namespace RBFormWidth {

void keepMinimum(QWidget *form);

} // namespace RBFormWidth
