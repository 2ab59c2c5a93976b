#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class RBSymbolView;

// The short confirmation over the advance sheet: a capsule with a check mark and the model's
// message, which clears the message again after 2.2 seconds. A new message gets its own 2.2
// seconds; the same message set again does not restart the wait. It places itself centred at
// the bottom of its parent, `bottom` points above the edge.
class AdvanceToast : public QWidget {
    Q_OBJECT

public:
    using Read = std::function<std::optional<QString>()>;
    using Clear = std::function<void()>;
    AdvanceToast(Read read, Clear clear, QWidget *parent);

    // Shows the current message (or nothing) and places the capsule.
    void refresh();
    void setBottom(int points);
    QString message() const { return m_shown.value_or(QString()); }

    static constexpr int durationMs = 2200;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    Read m_read;
    Clear m_clear;
    std::optional<QString> m_shown;
    QTimer m_timer;
    int m_bottom = 64;
    RBSymbolView *m_symbol;
    QLabel *m_text;
};
