#pragma once

#include <QtWidgets/QWidget>

#include <initializer_list>

class QHBoxLayout;

// A line that puts a group of buttons at its trailing end: the leading view (a status text,
// a hint) takes the remaining width in the callout font; the trailing buttons stand 8 apart
// at their natural sizes, 12 after it.
class RBButtonBar : public QWidget
{
    Q_OBJECT
public:
    RBButtonBar(QWidget *leading, std::initializer_list<QWidget *> trailing, QWidget *parent = nullptr);

    void addTrailing(QWidget *widget);
    QWidget *leading() const { return m_leading; }

private:
    void applyLook();
    QWidget *m_leading;
    QWidget *m_holder;
    QHBoxLayout *m_trailing;
};
