#pragma once

#include <QtWidgets/QFrame>

// A small panel that opens under the control it belongs to and closes on a click anywhere
// else or on Escape (the tour switcher, the tab menus). The click that closes it is not
// passed on, so clicking the control again only closes it. By keyboard: opened from its focused
// control, the focus starts on its chosen row (else its first); the arrows and Tab go from row
// to row, Return and Space press one.
class Popover : public QFrame {
    Q_OBJECT

public:
    explicit Popover(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // Opens under `anchor`, its left edge on the anchor's, kept on the anchor's screen.
    void showBelow(QWidget *anchor);

signals:
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};
