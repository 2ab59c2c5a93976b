#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class RBSymbolView;

// The small header inside a card: an optional symbol and the title in capitals (upper-cased
// for the interface language), in the secondary colour, with an optional accessory (buttons,
// a count) at the trailing end in the callout font. Buttons in the accessory that have no
// style of their own are drawn borderless.
class RBSectionHeader : public QWidget
{
    Q_OBJECT
public:
    RBSectionHeader(const QString &title, const QString &icon = {}, QWidget *accessory = nullptr,
                    QWidget *parent = nullptr);

    // The title as shown: upper-cased with the locale de_DE while German is active, else en_GB.
    static QString upperCased(const QString &title);

    QLabel *titleLabel() const { return m_title; }
    QWidget *accessory() const { return m_accessory; }

private:
    void applyLook();

    RBSymbolView *m_icon = nullptr;
    QLabel *m_title;
    QWidget *m_accessory;
    QWidget *m_holder = nullptr;
};
