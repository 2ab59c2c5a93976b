#pragma once

#include <QtWidgets/QLabel>

// One line of plain text that ends in "…" when it does not fit, instead of being clipped.
class CommsElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit CommsElidedLabel(const QString &text, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
