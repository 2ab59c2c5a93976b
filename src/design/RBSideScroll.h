#pragma once

#include <QtWidgets/QScrollArea>

// Holds a table whose columns need more width than a narrow window gives: the table scrolls
// sideways inside its card, so the page around it keeps the width of its view and the tiles,
// warnings and buttons beside the table stay in sight. The table keeps its full height (the
// area never scrolls down; the page does), with room for the sideways bar under its last line.
//
//     layout->addWidget(new RBSideScroll(grid));
class RBSideScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit RBSideScroll(QWidget *table, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // As tall as the table at that width (or its least width, if wider), with the bar's room when
    // it shows: a page measured at a width before it is laid out at it counts a table whose
    // lines wrap right.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // At the width of the area (its frame left out).
    int heightNeeded(int width) const;
    void followHeight();

    // Until the area first shows: a part of the table gained or lost a child since the table's
    // sizes were last dropped (it starts so: the table may have been filled before it came).
    mutable bool m_filled = true;
};
