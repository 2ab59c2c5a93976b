#pragma once

#include <functional>

class QLineEdit;
class QToolButton;

// The clear button of a search field, made when the field is first used: when it takes the
// focus or its text changes (or at once when it holds text already). An empty field shows no
// clear button, so the look is the same, but the screen opens without what making it costs:
// its symbol, a lookup in the desktop's icon theme, and the fade a new button starts on an
// empty field, which repaints the field (and so the window) every frame for some 160 ms at
// every opening of the screen but the first. `made` hears the button once it exists.
void guestsClearButtonOnUse(QLineEdit *field, std::function<void(QToolButton *)> made = {});
