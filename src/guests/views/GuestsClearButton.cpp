/*
 * Hangs a one-shot watcher on a line edit: an event filter and a textChanged connection both lead
 * to enable, which makes the clear button, passes it to the callback and deletes the watcher. The
 * watcher is the field's child, so it goes with a field that is never used.
 */
#include "guests/views/GuestsClearButton.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

class ClearOnUse : public QObject {
public:
    ClearOnUse(QLineEdit *field, std::function<void(QToolButton *)> made)
        : QObject(field), m_field(field), m_made(std::move(made))
    {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &ClearOnUse::enable);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::FocusIn)
            enable();
        return false;
    }

    void enable()
    {
        if (m_done)
            return;
        // Set first, since deleteLater keeps the object until the event loop runs and enable may
        // be called again before that.
        m_done = true;
        m_field->removeEventFilter(this);
        disconnect(m_field, nullptr, this, nullptr);
        m_field->setClearButtonEnabled(true);
        if (m_made) {
            for (QToolButton *button : m_field->findChildren<QToolButton *>())
                m_made(button);
        }
        deleteLater();
    }

private:
    QLineEdit *m_field;
    std::function<void(QToolButton *)> m_made;
    bool m_done = false;
};

} // namespace

void guestsClearButtonOnUse(QLineEdit *field, std::function<void(QToolButton *)> made)
{
    auto *watch = new ClearOnUse(field, std::move(made));
    if (!field->text().isEmpty())
        watch->enable();
}
