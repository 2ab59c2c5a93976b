#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class RBSymbolView;

// The short confirmation over a screen ("Saved", "Copied", "Checked in: …"): a capsule with a
// check mark, centred over the bottom edge of its host, bound to a model's message. A message
// stays 2.2 seconds from when it is first shown (a different one starts over; the same one set
// again does not), then clears the model's message unless that changed meanwhile. It shows on
// one line while it fits, else on at most two lines of a readable width, cut with "…". It fades
// in; it leaves at once, as the next screen may already stand there. When the toast leaves the
// screen while its message shows, the message goes with it.
//
// `read` and `clear` reach the model that owns the message and may capture nothing of the
// screen: the message taken along is cleared from the event loop, after the screen is gone.
class RBToast : public QWidget {
    Q_OBJECT

public:
    using Read = std::function<std::optional<QString>()>;
    using Clear = std::function<void()>;

    // Follows `source`'s `changed` signal; lays itself over the bottom of `host`,
    // `bottomPadding` points above its edge.
    template <typename Source, typename Signal>
    RBToast(Source *source, Signal changed, Read read, Clear clear, QWidget *host, int bottomPadding = 14)
        : RBToast(static_cast<QObject *>(source), std::move(read), std::move(clear), host, bottomPadding)
    {
        connect(source, changed, this, &RBToast::refresh);
    }
    ~RBToast() override;

    // Shows the model's current message (or nothing) and places the capsule.
    void refresh();
    void setBottomPadding(int padding);
    QString message() const { return m_message.value_or(QString()); }
    QLabel *textLabel() const { return m_text; }

    static constexpr int durationMs = 2200;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RBToast(QObject *source, Read read, Clear clear, QWidget *host, int bottomPadding);
    void place();
    void expire();
    void applyLook();

    QPointer<QObject> m_source;
    Read m_read;
    Clear m_clear;
    QWidget *m_host;
    int m_padding;
    std::optional<QString> m_message;
    QTimer m_timer;
    RBSymbolView *m_symbol;
    QLabel *m_text;
};
