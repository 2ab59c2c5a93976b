#include "design/RBSearchField.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace {

constexpr const char *kMark = "rbSearchOnly";

class SearchKeys : public QObject {
public:
    explicit SearchKeys(QLineEdit *field) : QObject(field), m_field(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (m_field->hasAcceptableInput())
            emit m_field->returnPressed();
        return true; // kept: the dialog's default button stays unpressed
    }

private:
    QLineEdit *m_field;
};

} // namespace

void RBSearchField::searchOnly(QLineEdit *field)
{
    if (field->property(kMark).toBool())
        return;
    field->setProperty(kMark, true);
    new SearchKeys(field);
}
