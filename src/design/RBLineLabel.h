#pragma once

#include <QtWidgets/QLabel>

// Plain text on one line that never wraps. QLabel shapes its text four times over (three
// measures and a paint) for every label made, and a screen made again makes the same labels
// again; this one measures and paints from the line shaped once for the run (RBTextLine),
// with the same numbers and the same pixels. What it does not reproduce (rich or empty text,
// line breaks and tabs, frames, mnemonics, selection, right-to-left text, decorated fonts,
// style sheets, a disabled look) is left to QLabel.
class RBLineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RBLineLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // QLabel's box for its text, left to right: the contents less margin and indent.
    static QRect textBoxOf(const QLabel &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool measuresItself() const;
    QSize measured() const;
};
