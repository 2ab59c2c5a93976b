#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The line inside a card that says there is nothing yet, in the secondary colour, optionally
// followed by a dot and a borderless action ("· Add hotel"); the dot and action wrap to the
// next line when the card is narrow.
class RBEmptyCardLine : public QWidget
{
    Q_OBJECT
public:
    RBEmptyCardLine(const QString &text, std::optional<QString> actionTitle = std::nullopt,
                    const QString &actionIcon = {}, std::function<void()> action = {}, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    QPushButton *actionButton() const { return m_button; }

private:
    void applyLook();
    QLabel *m_text;
    QLabel *m_dot = nullptr;
    QPushButton *m_button = nullptr;
    std::function<void()> m_action;
};
