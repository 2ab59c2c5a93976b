#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// Rows and columns that add no margin of their own: the pieces inside a card, a sheet or a row,
// whose host already gives the space around them. `host` may be null (a layout nested with
// addLayout); a spacing below zero keeps the style's.
namespace RBBox {

QHBoxLayout *row(QWidget *host = nullptr, int spacing = -1);
QVBoxLayout *column(QWidget *host = nullptr, int spacing = -1);

} // namespace RBBox
