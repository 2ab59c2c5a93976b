#pragma once

#include <QtGui/QShowEvent>

// A widget that begins its work (its first read, the options it offers) when it first shows,
// not when it is made: one made and never shown asks the service nothing. The base's own
// handling of the show (a dialog's placing) comes first.
template <typename Base>
class RBFirstShow : public Base {
public:
    using Base::Base;

protected:
    virtual void firstShown() = 0;
    bool wasShown() const { return m_shown; }

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            firstShown();
        }
    }

private:
    bool m_shown = false;
};
