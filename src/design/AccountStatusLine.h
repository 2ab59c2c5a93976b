#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class RBIconLabel;
class RBInlineMessage;

// The error or confirmation line under a form: the error in the danger tone when there is one
// (even an empty one), else a non-empty info in the accent tone, else nothing. Texts arrive
// translated.
class AccountStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit AccountStatusLine(bool compact, QWidget *parent = nullptr);

    void setState(const std::optional<QString> &error, const std::optional<QString> &info);
    // What the line says now; nothing while it is empty.
    std::optional<QString> text() const;
    bool showsError() const { return m_error.has_value(); }

private:
    bool m_compact;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    RBInlineMessage *m_message = nullptr;
    RBIconLabel *m_label = nullptr;
};
