#pragma once

#include <QtWidgets/QAbstractButton>

#include <functional>

class QLabel;
class RBSymbolView;

// One row of the day type list: a check mark (kept in place, only invisible, when the row is
// not the day's type, so every title starts at the same place), the title, and a quiet fill
// while the pointer is over the row. Clicking the row runs its action.
class DayTypeOption : public QAbstractButton {
    Q_OBJECT

public:
    DayTypeOption(const QString &title, bool selected, std::function<void()> action, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    bool isHovered() const { return m_hover; }
    QString title() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyLook();

    bool m_selected;
    bool m_hover = false;
    RBSymbolView *m_check;
    QLabel *m_title;
};
