#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class RBDynamicColor;

// The small widgets the import pages build again and again.
namespace PlanImportKit {

// A plain-text label in a font and colour; `wrap` lets it take several lines.
QLabel *text(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap = false);
// A button in the primary or the secondary style, with an optional symbol.
QPushButton *button(const QString &title, bool primary, const QString &icon = QString());
// The small turning indicator of a page that is busy.
QWidget *spinner();
// Takes every widget out of a page's column; they go at the next turn of the event loop, since
// a button among them may be the one whose click changed the page.
void clear(QVBoxLayout *column);
// The state of a page whose load failed: its title, a hint to check the connection, and
// "Try again", at least 260 high.
QWidget *notLoaded(const QString &icon, const QString &title, std::function<void()> retry);
// A fixed size of the pages scaled by the text size as the fonts are (1.15 while unset).
int scaled(double points);

} // namespace PlanImportKit
