#pragma once

#include <QtCore/QStringList>

class QWidget;

// A small stand-in for the accessibility checker of tests/support that is being written at the
// same time (test::accessibilityProblems). The walk's accessibility check calls it in one place
// only; when the real checker lands, that call is switched over and this file goes.
//
// It walks the accessibility tree of a window as a screen reader reads it (QAccessible, what
// the AT-SPI bridge hands on) and lists every button, control, tab, row or cell without a
// name, and every symbol named after its drawing ("chevron.right") instead of what it means.
// Each problem names the widget in words that stay the same from run to run.
namespace walk {

QStringList interimAccessibilityProblems(QWidget *root);

} // namespace walk
