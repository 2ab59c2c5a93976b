#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QProxyStyle>

class QPushButton;
class QAbstractButton;

// What the shared button looks have in common: a QPushButton handed to one of them with
// apply() is drawn and measured by that look, tracks the pointer (the hover flag), animates
// its hover (0.12 s ease-out; a button that appears under the resting pointer, as in a sheet
// opening there, shows its hover at once) and press (0.08 s ease-out) and follows changes of the text
// size and colour mode. The looks themselves are RBPrimaryButtonStyle,
// RBSecondaryButtonStyle and RBLinkButtonStyle.
//
//     auto *save = new QPushButton(L10n::t("Save"));
//     RBPrimaryButtonStyle::shared()->apply(save);
//     RBButtonStyle::setRole(deleteButton, RBButtonStyle::Role::Destructive);
class RBButtonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // A button's role: destructive buttons are drawn in the danger colour.
    enum class Role { Normal, Cancel, Destructive };
    static void setRole(QAbstractButton *button, Role role);
    static Role role(const QWidget *button);

    // Dresses a button in this look.
    void apply(QPushButton *button);

    // The state a look draws from.
    struct State {
        bool enabled = true;
        bool hovered = false; // the hover flag
        bool pressed = false;
        bool focused = false;
        qreal hover = 0; // animated towards the hover flag, 0..1
        qreal press = 0; // animated towards the pressed flag, 0..1
    };
    State stateOf(const QPushButton *button) const;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    explicit RBButtonStyle(QObject *parent);

    virtual void paintButton(QPainter *painter, const QPushButton *button, const State &state) const = 0;
    virtual QSize buttonSize(const QPushButton *button) const = 0;
    // Primary and secondary buttons light up only while enabled; links follow the pointer.
    virtual bool hoverNeedsEnabled() const { return true; }
    // Called whenever a button's state changes (shadows follow it).
    virtual void stateChanged(QPushButton *button) { Q_UNUSED(button); }

private:
    void animate(QPushButton *button, const char *which, qreal target, int durationMs);
    void refresh();

    QList<QPointer<QPushButton>> m_buttons;
};
