#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class CrewPane;
class QFont;
class QFrame;
class QPushButton;
class QWidget;

// The building blocks the crew's management panes share.
namespace CrewPaneKit {

// A secondary button with an optional symbol.
QPushButton *secondary(const QString &title, const QString &symbol);
// A borderless text button.
QPushButton *plainButton(const QString &title);
// A hairline between rows.
QFrame *divider();
// A column of widgets.
QWidget *vbox(const QList<QWidget *> &parts, int spacing = 8);
// The page frame of a pane, filling its owner.
CrewPane *paneIn(QWidget *owner);
// Has `pane` draw itself now with `rebuild`, and again whenever the crew's records change past
// `drawn`, the revision it drew last (which `rebuild` keeps).
void followCrew(QWidget *pane, const quint64 &drawn, std::function<void()> rebuild);
// "Edit" and, with an action, "Delete …" of a group or tag row.
QWidget *editDeleteButtons(std::function<void()> onEdit, std::function<void()> onDelete);
// A name on one line that ends in "…" where the row is narrower: however long a name, the
// row's buttons stay in view.
QWidget *nameLine(const QString &name, const QFont &font);
// Names joined into a wrapping line: a name too long for the row is cut at its edge rather
// than widening the page.
QWidget *namesLine(const QString &text, const QFont &font, bool secondary);
// An avatar, the texts beside it and optional controls at the trailing end.
QWidget *avatarRow(QWidget *avatar, QWidget *texts, QWidget *trailing);

} // namespace CrewPaneKit
