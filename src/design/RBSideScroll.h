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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int heightNeeded() const;
    void followHeight();
};
