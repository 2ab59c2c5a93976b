#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class QAction;
class QWidget;

// What the checks of the walk read off widgets: which windows show, which widgets of a window
// are on screen, the text each shows as the user reads it, and a name for a widget that stays
// the same from run to run.
namespace walk {

// The program's windows on screen: the main window first, then the others (sheets, dialogs,
// the settings window, panels); menus and tool tips are not windows here. `except` is left out.
QList<QWidget *> shownWindows(QWidget *except = nullptr);

// The root and every widget inside it that is shown (not hidden, not on a hidden page), without
// those of other windows parented to it.
QList<QWidget *> visibleWidgets(QWidget *root);

// A button's or menu's text as it reads: a single "&" marks the mnemonic and is not shown,
// "&&" shows as "&".
QString withoutMnemonic(const QString &text);

// The text a widget shows, as the user reads it: a label's rich text as its plain text, a
// button's text without its mnemonic mark; empty for widgets without a text of their own.
QString shownText(const QWidget *widget);
// Whether a label or tool tip text is drawn as rich text.
bool drawnAsRichText(const QWidget *widget);
// A tool tip as it reads in Qt's tip label (which draws one that looks like markup as rich
// text, unless the application's style made the label plain).
QString shownToolTip(const QString &tip);
// An action's text in a menu.
QString shownActionText(const QAction *action);

// A name for a widget inside a root that does not depend on the data shown: the classes of its
// meaningful ancestors, with object names where set and the position among siblings of the
// same class where there are several ("MerchOverviewPane > MerchShowRow[2] > QLabel[1]").
QString widgetPath(const QWidget *widget, const QWidget *root);

} // namespace walk
