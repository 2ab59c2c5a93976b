#pragma once

#include <QtCore/QObject>

#include <functional>

class QWidget;

// Lets what a window has been asked to change settle before it paints. Widgets moved (one
// shown, a text grown) ask for a new layout, and widgets shown ask to be painted, with posted
// requests; a paint the window handles first (its first exposure, or an update asked for
// earlier) would show the old state, and a second paint would follow at once with the new one.
// The second one also waits for the display server to take the first. Labels resized lay out
// their text documents here too, where they would otherwise do it in their paint and ask from
// there for another.
class RBSettleBeforePaint : public QObject {
public:
    // For the life of `window`, which must be a top-level widget. Installing it twice does
    // nothing more.
    static void install(QWidget *window);
    // For every window and sheet the program shows from now on (menus and tool tips aside), as
    // each is first shown.
    static void installOnEveryWindow();
    // Runs `then` once the layouts asked for so far have settled: before the next paint of a
    // window, or on the next turn of the event loop where no paint comes first. For what needs
    // the new layout (a list scrolled to its row, a line brought into view): run on the next
    // turn alone, it came after the paint that had been asked for already, which showed the old
    // place, and the window painted again right after. Not run once `context` is gone.
    static void afterLayout(QObject *context, std::function<void()> then);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RBSettleBeforePaint(QWidget *window);
    void watchSurface();

    QWidget *m_window;
    bool m_settled = false; // an update has settled in this turn of the event loop (exposures always do)
};
