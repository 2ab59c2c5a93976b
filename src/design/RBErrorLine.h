#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class RBInlineMessage;

// The error line of a page: a danger-toned message while there is a text, else nothing at all.
class RBErrorLine : public QWidget {
    Q_OBJECT

public:
    explicit RBErrorLine(QWidget *parent = nullptr);
    void setText(const std::optional<QString> &text);
    QString text() const;

private:
    RBInlineMessage *m_message;
};
