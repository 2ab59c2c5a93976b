#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

// A filled circle of one colour beside a name: a group's or a tag's colour, an unread mark.
// The colour is asked for at each paint, so one of the look's follows light and dark.
class RBDot : public QWidget
{
public:
    RBDot(std::function<QColor()> color, qreal diameter, QWidget *parent = nullptr);
    // A colour of its own that does not change with the look.
    RBDot(const QColor &color, qreal diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor()> m_color;
    qreal m_diameter;
};
