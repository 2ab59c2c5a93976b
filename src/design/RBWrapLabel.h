#pragma once

#include <QtWidgets/QLabel>

// Plain text that wraps onto more lines only when its space is short. Its natural size is
// the text on one line (a plain wrapping label would guess a narrow block), so flow layouts
// and centred stacks give it the width it needs before they wrap it.
class RBWrapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RBWrapLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
