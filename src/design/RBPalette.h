#pragma once

#include <QtGui/QPalette>

// The application palette of one appearance, built from the colour tokens: what the Fusion
// style draws plain widgets (windows, text fields, menus, scroll bars) with, so that they
// match the components that read the tokens directly.
namespace RBPalette {

QPalette make(bool dark);

} // namespace RBPalette
