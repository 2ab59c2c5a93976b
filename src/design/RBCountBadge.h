#pragma once

#include <QtWidgets/QWidget>

// A count in a mint capsule (unread messages, open requests): bold digits in ink, kept at
// its natural size.
class RBCountBadge : public QWidget
{
    Q_OBJECT
public:
    explicit RBCountBadge(int count, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    int m_count;
};
