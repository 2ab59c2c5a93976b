#pragma once

#include <QtGui/QColor>

class QAbstractItemView;
class QWidget;

// The look of a chosen row in a list whose rows are widgets (QListWidget::setItemWidget):
// the list paints the selection behind them, and whatever the rows draw on it follows one
// rule, in light and dark alike.
// - Texts and symbols take the list's highlighted text colour (QPalette::HighlightedText),
//   whatever colour they have off the selection (secondary, accent, a tone).
// - Pills keep their tone and stand on the list's own ground, so they stay visible on a
//   selection of their own colour.
// Labels follow by themselves; widgets that paint their own texts ask textColour() (RBFitLabel,
// RBSymbolView and RBPill do).
//
//     m_list = new QListWidget;
//     RBRowSelection::follow(m_list);
namespace RBRowSelection {

// Keeps every row widget of `list` told whether its row is selected, as the selection
// changes and as rows are added. Calling it again for the same list does nothing.
void follow(QAbstractItemView *list);

// Whether `widget` is, or lies in, a selected row of a followed list.
bool inSelectedRow(const QWidget *widget);

// The colour a text or symbol of `widget` drawn in `normal` takes: on a selected row the
// highlighted text colour, else `normal`.
QColor textColour(const QWidget *widget, const QColor &normal);

// The ground a pill of `widget` stands on: on a selected row the list's own colour, else
// none (transparent).
QColor pillGround(const QWidget *widget);

} // namespace RBRowSelection
