#pragma once

#include <QtCore/QObject>

class QWidget;

// Lets the layouts of a window settle before it paints. A change that moves widgets (one shown,
// a text grown) asks for a new layout with a posted request; a paint the window handles first
// (its first exposure, or an update asked for earlier) would show the old layout, and a second
// paint would follow at once with the new one. The second one also waits for the display
// server to take the first.
class RBLayoutBeforePaint : public QObject {
public:
    // For the life of `window`, which must be a top-level widget.
    static void install(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RBLayoutBeforePaint(QWidget *window);
    void watchSurface();

    QWidget *m_window;
};
