#pragma once

#include <QtWidgets/QPushButton>

class QStyleOptionButton;

// A button drawn as its content alone: no frame, no background, no padding, the symbol and the
// text from the left (or the text where `alignment` puts it), in the button's text colour, and
// the style's focus mark around the whole button while it has the keyboard focus. The routing
// table has several of these on every day of a tour, so they draw themselves instead of each
// carrying a style sheet of its own, whose set-up costs more than the rest of the row.
class PlanBareButton : public QPushButton {
public:
    explicit PlanBareButton(const QString &text = QString(), Qt::Alignment alignment = Qt::AlignHCenter,
                            QWidget *parent = nullptr);
    PlanBareButton(const QIcon &icon, const QString &text, Qt::Alignment alignment = Qt::AlignHCenter,
                   QWidget *parent = nullptr);

    // The symbol and the text side by side, 4 apart, without any margin.
    QSize sizeHint() const override;

    // The style every bare button is measured in; a widget drawn as one takes it too.
    static QStyle *bareStyle();
    // The size of a bare button's content in `font`: the symbol (none when `symbol` is empty)
    // and the text. Measured once for the run for each font, symbol size and text: the same
    // dates and titles come back with every routing table made again, and the layouts ask a
    // button's size several times while they settle.
    static QSize contentSize(const QFont &font, const QSize &symbol, const QString &text);
    // Draws a button of `widget` as a bare button does: the option's symbol and text, the
    // focus mark around the whole widget while it has the focus.
    static void paint(const QWidget *widget, QPainter &painter, const QStyleOptionButton &option,
                      Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Alignment m_alignment;
};
