/*
 * Marks line edits with dynamic properties and recognises them later by those marks, so no list of
 * fields is kept. searchOnly() attaches an event filter that keeps Return, while
 * shownScreenSearch() looks for the mark of screenSearch() whenever the action from findKey()
 * fires.
 */
#include "design/RBSearchField.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace {

constexpr const char *kMark = "rbSearchOnly";
constexpr const char *kScreenSearch = "rbScreenSearch";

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
        // Swallowing the key stops QLineEdit from emitting returnPressed itself, so it is emitted
        // here, on QLineEdit's own condition that the validator or mask accepts the text.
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

void RBSearchField::screenSearch(QLineEdit *field)
{
    field->setProperty(kScreenSearch, true);
}

bool RBSearchField::isScreenSearch(const QLineEdit *field)
{
    return field->property(kScreenSearch).toBool();
}

QLineEdit *RBSearchField::shownScreenSearch(QWidget *window)
{
    if (!window)
        return nullptr;
    int guard = 0;
    // The focus chain is a ring, so coming back to the window ends the walk; guard bounds it
    // otherwise.
    for (QWidget *w = window->nextInFocusChain(); w && w != window && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        // The cast relies on the mark being set on line edits only. Marked fields on hidden pages
        // are passed over.
        if (w->property(kScreenSearch).toBool() && w->isVisible() && w->isEnabled() && w->window() == window)
            return static_cast<QLineEdit *>(w);
    }
    return nullptr;
}

void RBSearchField::findKey(QWidget *window)
{
    auto *find = new QAction(window);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    window->addAction(find);
    // The field is looked up at each press, so the screen showing then gets the focus.
    QObject::connect(find, &QAction::triggered, window, [window] {
        if (QLineEdit *field = shownScreenSearch(window)) {
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();
        }
    });
}
