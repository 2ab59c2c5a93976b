#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>

// A colour well: a swatch that opens the colour dialog (without opacity) when clicked.
class CompanyColorButton : public QToolButton {
    Q_OBJECT

public:
    explicit CompanyColorButton(const QColor &color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows a colour without announcing it.
    void setColor(const QColor &color);

signals:
    // The user chose a colour.
    void colorChosen(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
