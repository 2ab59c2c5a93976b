#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;
class RBInlineMessage;

// Stands where a read's content would be when the read failed: why, in a danger-toned line, and
// a button that reads again. Texts are passed in translated by the area that shows it. On a
// page it keeps the page's margins and leaves the rest of the page empty below it; embedded in
// a pane or sheet it takes only its own room.
class RBLoadFailed : public QWidget {
    Q_OBJECT

public:
    enum class Place { page, embedded };
    RBLoadFailed(const QString &message, const QString &retryTitle, std::function<void()> retry, Place place,
                 QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    QPushButton *retryButton() const { return m_retry; }

private:
    RBInlineMessage *m_message;
    QPushButton *m_retry;
};
