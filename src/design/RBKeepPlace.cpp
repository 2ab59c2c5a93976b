/*
 * Records where the user is in a widget and puts it back after the content was rebuilt. The old
 * field may be gone by then, so it is remembered as text: its kind plus its ordinal among the
 * visible fields of that kind. take() writes this key and restore() works it out again over the
 * new fields, so both must walk fields() and count in the same way. Scroll values are set through
 * setScroll(), which can go on adjusting the bar for about a second after the call has returned.
 */
#include "design/RBKeepPlace.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

namespace {

// Goes outwards first, starting with root itself, and looks inside root only when nothing around
// it scrolls. isVisibleTo(root) asks whether an area would show if root did, so this also works
// while root is still hidden.
QScrollArea *scrollAreaOf(QWidget *root)
{
    for (QWidget *w = root; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    }
    const auto inside = root->findChildren<QScrollArea *>();
    for (QScrollArea *area : inside) {
        if (area->isVisibleTo(root))
            return area;
    }
    return nullptr;
}

// What tells a field from the others: its kind, names and prompt.
QString kindOf(const QWidget *w)
{
    // The separator characters keep the parts apart: the names "ab" and "" give another key than
    // "a" and "b".
    QString key = QString::fromLatin1(w->metaObject()->className()) + QChar(0x1F) + w->objectName() + QChar(0x1F) + w->accessibleName();
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        key += QChar(0x1F) + line->placeholderText();
    return key;
}

// The fields that take the keyboard below root, in the order they were made; the ones of an old
// content that is hidden and waits to be deleted are left out.
QList<QWidget *> fields(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(root))
            out.append(w);
    }
    return out;
}

// The third visible field of a kind gets a key ending in 2. The key is empty when the focused
// widget is not in fields(), for example because its focus policy is NoFocus; restore() then
// leaves the focus alone.
QString keyOf(QWidget *root, QWidget *focused)
{
    const QString kind = kindOf(focused);
    int ordinal = 0;
    for (QWidget *w : fields(root)) {
        if (w == focused)
            return kind + QChar(0x1E) + QString::number(ordinal);
        if (kindOf(w) == kind)
            ++ordinal;
    }
    return QString();
}

int cursorOf(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->cursorPosition();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->textCursor().position();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        return rich->textCursor().position();
    return -1;
}

void setCursorOf(QWidget *w, int position)
{
    if (position < 0)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->deselect();
        line->setCursorPosition(position);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        QTextCursor cursor = plain->textCursor();
        // characterCount() includes the closing paragraph separator: "hello" counts 6, so 5 is the
        // last valid position, and 0 in an empty document.
        cursor.setPosition(std::min(position, plain->document()->characterCount() - 1));
        plain->setTextCursor(cursor);
    } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(std::min(position, rich->document()->characterCount() - 1));
        rich->setTextCursor(cursor);
    }
}

void setScroll(QScrollArea *area, int value)
{
    if (!area || value < 0)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(value);
    if (bar->value() == value)
        return;
    // The new content is laid out on the next turns: follow the range until the value fits.
    QPointer<QScrollBar> guard = bar;
    auto *watch = new QObject(bar);
    // With `watch` as context, deleting it ends both this connection and the timer below. For a
    // value of 600 and a maximum growing from 0 to 250 to 900, the bar goes to 250, then to 600,
    // and the watch ends.
    QObject::connect(bar, &QScrollBar::rangeChanged, watch, [guard, value, watch](int, int max) {
        if (!guard)
            return;
        guard->setValue(std::min(value, max));
        if (max >= value)
            watch->deleteLater();
    });
    // A content that stays shorter keeps the nearest value, and the watch ends.
    QTimer::singleShot(1000, watch, [watch] { watch->deleteLater(); });
}

} // namespace

namespace RBKeepPlace {

Place take(QWidget *root, QScrollArea *area)
{
    Place place;
    if (!area)
        area = scrollAreaOf(root);
    if (area)
        place.scroll = area->verticalScrollBar()->value();
    QWidget *focused = QApplication::focusWidget();
    // A widget is not its own ancestor: when root itself has the focus, the key stays empty and
    // the cursor -1.
    if (focused && root->isAncestorOf(focused)) {
        place.focusKey = keyOf(root, focused);
        place.cursor = cursorOf(focused);
    }
    return place;
}

void restore(QWidget *root, const Place &place, QScrollArea *area)
{
    if (!area)
        area = scrollAreaOf(root);
    setScroll(area, place.scroll);
    if (place.focusKey.isEmpty())
        return;
    QHash<QString, int> seen;
    for (QWidget *w : fields(root)) {
        const QString kind = kindOf(w);
        // The count is used before it is raised, so the first field of a kind is 0, as in keyOf().
        if (kind + QChar(0x1E) + QString::number(seen[kind]++) == place.focusKey) {
            w->setFocus(Qt::OtherFocusReason);
            setCursorOf(w, place.cursor);
            return;
        }
    }
}

void carryScroll(QWidget *from, QWidget *to)
{
    if (!from || !to)
        return;
    // The page itself, or the first scroll area in it.
    auto first = [](QWidget *page) {
        auto *area = qobject_cast<QScrollArea *>(page);
        return area ? area : page->findChild<QScrollArea *>();
    };
    QScrollArea *old = first(from), *now = first(to);
    if (old && now)
        setScroll(now, old->verticalScrollBar()->value());
}

} // namespace RBKeepPlace
