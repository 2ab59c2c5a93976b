#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class RBSymbolView;

// The short confirmation over the guest-list screens ("Saved", "Checked in: …"): a capsule
// with a check mark at the bottom of its host, bound to the model's toast text. A message
// stays 2.2 seconds from when it is first shown (a different one starts over), then clears
// the model's text unless that changed meanwhile. When the toast leaves the screen while its
// message shows, the message goes with it.
class GuestsToast : public QWidget {
    Q_OBJECT

public:
    // Lays itself over the bottom edge of `host`, `bottomPadding` above it.
    explicit GuestsToast(QWidget *host, int bottomPadding = 14);
    ~GuestsToast() override;

    void setBottomPadding(int padding);
    QString message() const { return m_message.value_or(QString()); }
    QLabel *textLabel() const { return m_text; }

    static constexpr int durationMs = 2200;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    void place();
    void expire();
    void applyLook();

    QWidget *m_host;
    int m_padding;
    std::optional<QString> m_message;
    QTimer m_timer;
    RBSymbolView *m_symbol;
    QLabel *m_text;
};
