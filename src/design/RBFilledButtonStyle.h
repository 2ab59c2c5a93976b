#pragma once

#include "design/RBButtonStyle.h"

#include <QtGui/QColor>

class RBButtonMetrics;

// The shape both solid-looking button styles share (the primary's filled and the
// secondary's outlined one): the label padded by the metrics of the button's control size, at
// least the minimum height, in a rounded rectangle with a shadow; 0.45 opacity when
// disabled; shrunk to 97 % and darkened while pressed.
class RBFilledButtonStyle : public RBButtonStyle
{
    Q_OBJECT
public:
    // The label font of a button of this style.
    QFont labelFont(const QPushButton *button) const;

protected:
    // `weight`: the label's; `pressDarkening`: how much darker a pressed button gets.
    RBFilledButtonStyle(QObject *parent, QFont::Weight weight, qreal pressDarkening);

    struct Shadow {
        QColor color;
        qreal blur;
        qreal dy;
    };

    virtual QColor foreground(const QPushButton *button) const = 0;
    virtual void paintBackground(QPainter *painter, const QRectF &rect, qreal radius, const QPushButton *button,
                                 const State &state) const = 0;
    // What the background shows besides its size and corners (its colours and their blend),
    // under which its picture is kept for the run (RBKeptPictures); empty: drawn each time.
    virtual QByteArray backgroundKey(const QPushButton *button, const State &state) const = 0;
    virtual Shadow shadow(const QPushButton *button, const State &state) const = 0;

    void paintButton(QPainter *painter, const QPushButton *button, const State &state) const override;
    QSize buttonSize(const QPushButton *button) const override;
    void stateChanged(QPushButton *button) override;

private:
    QFont::Weight m_weight;
    qreal m_pressDarkening;
};
