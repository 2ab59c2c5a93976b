#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The page shape of the Comms forms and detail pages: a frameless scroll area holding a column
// kept to the readable width, padded 24 points. The column is in the scroll area from the
// start; the page fills it.
struct CommsScrollPage {
    QScrollArea *scroll;
    QWidget *content;     // parent for the column's widgets
    QVBoxLayout *column;

    static CommsScrollPage make(int spacing, QWidget *parent = nullptr);
    // The same, filling `owner` as its only child.
    static CommsScrollPage fill(QWidget *owner, int spacing);
};
