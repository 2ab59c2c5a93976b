#pragma once

#include <QtWidgets/QWidget>

// The mint dot of a tour that runs today, with the help text "Running today".
class RunningDot : public QWidget {
    Q_OBJECT

public:
    explicit RunningDot(int diameter, QWidget *parent = nullptr);

    void setDiameter(int diameter);
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
};
