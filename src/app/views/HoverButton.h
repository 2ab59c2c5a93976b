#pragma once

#include <QtWidgets/QAbstractButton>

// A plain button whose face is a layout of child widgets (labels, symbols) and whose whole
// rectangle is the hit area. It knows whether the pointer is over it; subclasses paint the
// background from that.
class HoverButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit HoverButton(QWidget *parent = nullptr);

    bool isHovered() const { return m_hover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void hoverChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The background behind the face; nothing by default.
    virtual void paintBackground(QPainter &painter);

private:
    bool m_hover = false;
};
