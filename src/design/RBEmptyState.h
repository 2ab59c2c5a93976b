#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class QPushButton;
class RBMascotImage;

// The full-area empty state of a column or page: the mascot, a title, an optional message
// and an optional primary action. With a message or an action the state is "full" (large
// mascot in the pose that suits the symbol, prominent title); otherwise it is quiet (small
// sleeping mascot, secondary title). Texts are passed in translated.
//
//     new RBEmptyState("person.3", L10n::t("No crew yet"), L10n::t("Invite …"),
//                      L10n::t("Invite"), "person.badge.plus", false, [=] { invite(); });
class RBEmptyState : public QWidget
{
    Q_OBJECT
public:
    RBEmptyState(const QString &icon, const QString &title, std::optional<QString> message = std::nullopt,
                 std::optional<QString> actionTitle = std::nullopt, const QString &actionIcon = {},
                 bool compact = false, std::function<void()> action = {}, QWidget *parent = nullptr);

    bool isFull() const { return m_full; }
    // The mascot height of this state at the current text size.
    int mascotHeight() const { return mascotHeight(m_full, m_compact); }
    // 150 (full), 104 (full and compact) or 76 (quiet) × the text size kept within 1 to 1.35
    // (1.15 while unset), rounded.
    static int mascotHeight(bool full, bool compact);
    // The message's width limit: 380 × the text size (437 while unset).
    static int messageWidth();
    // A line that holds `limited` (a wrapped text with a width limit) in the middle of its
    // column, the room left over shared on both sides: the text wraps at its width and is as
    // high as its lines there. (Placed in a column with an alignment, a wrapped text gets the
    // width of its own hint and the height for that width, and loses lines at another.)
    static QLayout *centred(QWidget *limited);

    RBMascotImage *mascot() const { return m_mascot; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *actionButton() const { return m_button; }

private:
    void applyLook();

    QString m_icon;
    bool m_full;
    bool m_compact;
    std::function<void()> m_action;
    RBMascotImage *m_mascot;
    QLabel *m_title;
    QLabel *m_message = nullptr;
    QPushButton *m_button = nullptr;
};
