#pragma once

#include "design/RBTone.h"

#include <QtWidgets/QAbstractButton>

#include <functional>
#include <optional>

// A capsule that toggles a filter: a tone dot (not for the neutral tone), the label and an
// optional count. Selected it is semibold in the accent colour on the soft accent capsule;
// unselected regular on the quiet fill. Pressing it calls the action; the chip does not
// change its own selection: the caller flips its filter and calls setSelected().
class RBFilterChip : public QAbstractButton
{
    Q_OBJECT
public:
    RBFilterChip(const QString &label, std::optional<int> count, RBTone tone, bool selected,
                 std::function<void()> action, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    void setCount(std::optional<int> count);
    std::optional<int> count() const { return m_count; }
    QString label() const { return m_label; }

    // The dot's diameter: 6 × the text size (6.9 while unset), not rounded.
    static qreal dotDiameter();
    // The tooltip: the label, and ": " and the count when there is one.
    QString helpText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}
    bool hitButton(const QPoint &pos) const override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void applyLook();
    QFont labelFont() const;

    QString m_label;
    std::optional<int> m_count;
    RBTone m_tone;
    std::function<void()> m_action;
    bool m_keyboardFocus = false;
};
