#pragma once

#include <QtWidgets/QWidget>

class RBFlowLayout;

// A wrapping row of small actions under a detail or in a card, in the callout font: the
// caller's spacing between items, 4 between lines. Plain push buttons in it are borderless.
class RBActionRow : public QWidget
{
    Q_OBJECT
public:
    explicit RBActionRow(qreal spacing, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    RBFlowLayout *flow() const { return m_flow; }

private:
    void applyLook();
    RBFlowLayout *m_flow;
};
