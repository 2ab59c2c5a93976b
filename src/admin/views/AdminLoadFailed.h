#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;
class QStackedLayout;
class RBInlineMessage;

// Stands where a pane's record would be when its read failed: why, and "Try again".
class AdminLoadFailed : public QWidget {
    Q_OBJECT

public:
    explicit AdminLoadFailed(std::function<void()> retry, QWidget *parent = nullptr);
    void setMessage(const QString &message);
    // Shows in `stack` this view when the model's read `read` failed, else `otherwise` (the
    // loading or empty state).
    void showIn(QStackedLayout *stack, const QString &read, QWidget *otherwise);
    QString message() const;
    QPushButton *retryButton() const { return m_retry; }

private:
    RBInlineMessage *m_message;
    QPushButton *m_retry;
};
