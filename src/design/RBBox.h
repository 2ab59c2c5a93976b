#pragma once

#include <QtCore/QMargins>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// Rows, columns and grids that add no margin of their own: the pieces inside a card, a sheet or a row,
// whose host already gives the space around them. `host` may be null (a layout nested with
// addLayout); a spacing below zero keeps the style's.
namespace RBBox {

QHBoxLayout *row(QWidget *host = nullptr, int spacing = -1);
QVBoxLayout *column(QWidget *host = nullptr, int spacing = -1);
// The same with margins of their own: a card's or a row's insides, a page's edges.
QHBoxLayout *row(QWidget *host, int spacing, const QMargins &margins);
QVBoxLayout *column(QWidget *host, int spacing, const QMargins &margins);
// Labels and their values, a table of counts: `across` between columns, `down` between rows.
QGridLayout *grid(QWidget *host, int across, int down = -1);

} // namespace RBBox
