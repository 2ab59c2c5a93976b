#pragma once

#include <QtWidgets/QWidget>

// A hairline in the separator colour, with room around it.
class CommsDivider : public QWidget {
    Q_OBJECT

public:
    explicit CommsDivider(QMargins margins = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
