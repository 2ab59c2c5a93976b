#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class RBDynamicColor;

// Small pieces the bunk plan and gear screens share.
namespace PlanBusKit {

// A button of a title and a symbol (texts already translated), with a tooltip.
QPushButton *button(const QString &title, const QString &symbol, const QString &toolTip = {});
// A button that opens `menu` when pressed.
QToolButton *menuButton(const QString &title, const QString &symbol, const QString &toolTip, QMenu *menu);
// A plain-text label in a font size and colour.
QLabel *label(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap);
// Asks before a destructive or consequential step: a window-modal question with `action`
// and "Cancel"; `onAction` runs only for `action`. Any other way of closing runs nothing.
void ask(QWidget *parent, const QString &title, const QString &message, const QString &action, bool destructive,
         std::function<void()> onAction);
// base × the text size rounded (halves away from zero), or `fallback` while it is unset.
int scaled(double base, int fallback);

} // namespace PlanBusKit
