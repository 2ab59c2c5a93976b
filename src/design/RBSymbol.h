#pragma once

#include "design/RBDynamicColor.h"

#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <optional>

// Icons are named by symbol names ("plus", "person.3", "envelope.open") everywhere. A symbol
// is drawn from the application's own drawing "rb." + name when the resources hold one,
// else from the desktop's icon theme (Breeze) through one table of symbol names to
// freedesktop icon names. Symbols are monochrome and tinted by the caller's colour, so they
// follow the colour mode like text.
//
// A name that neither has a drawing nor an entry in the table is drawn as a visible
// "missing" mark (a dashed box with a question mark), never as a blank, and resolves()
// reports it.
namespace RBSymbol {

// "rb." + name when the application has its own drawing of the symbol, else nothing. The
// answer is remembered for the rest of the run.
std::optional<QString> asset(const QString &name);

// The accessibility label of a symbol, through the text lookup: the label of the table of
// common actions ("plus" → "Add"), else the part of the name before its first ".".
QString label(const QString &name);

// The label of the table of common actions, through the text lookup, or nothing for a symbol
// the table does not hold: such a symbol's name only says what it looks like ("bell",
// "chevron"), which is no name for a reader to speak.
std::optional<QString> tableLabel(const QString &name);

// The symbol's drawing as it comes (own drawing, else the theme's icon, untinted), or a null
// icon when it has none; that is reported once as a warning.
QIcon drawing(const QString &name);

// The freedesktop icon name the table gives a symbol, or an empty text.
QString themeName(const QString &name);

// Makes Breeze the icon theme and lists the system's icon folders; done once, on the first
// symbol drawn (and at start-up by AppLook::install).
void useBreeze();

// Whether the symbol can be drawn (own drawing, or a table entry the icon theme has). Like
// drawing(), it looks a symbol up once per icon theme and remembers the answer.
bool resolves(const QString &name);

// Every symbol name of the table and of the application's own drawings.
QStringList names();

// The symbol tinted with a colour that follows the appearance (the primary label colour
// when none is given), or with a fixed colour. Disabled icons are drawn at reduced opacity.
QIcon icon(const QString &name);
QIcon icon(const QString &name, const RBDynamicColor &color);
QIcon icon(const QString &name, const QColor &color);

// The symbol as a square pixmap of `size` logical pixels in a colour.
QPixmap pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0);

} // namespace RBSymbol
