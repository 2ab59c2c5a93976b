#pragma once

// Key presses and clicks for the benchmark, delivered as the window system's are: a key press
// goes to the shortcuts first and then to the widget; a click is a press and a release at a
// point of the widget. Qt's test library does the same, but the benchmark links as the program
// does, and the program does not load that library: it would add its loading to the cold start
// and its pages to the memory measured.
#include <QtCore/QString>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// Qt Gui's entry for a key press that may be a shortcut, the one its window-system code calls:
// true when a shortcut took the key.
bool qt_sendShortcutOverrideEvent(QObject *receiver, ulong timestamp, int key, Qt::KeyboardModifiers modifiers,
                                  const QString &text, bool autorepeat, ushort count);

namespace BenchInput {

// The text a key types, as a keyboard without a compose key gives it.
inline QString typed(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar((modifiers & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A)));
    if (key == Qt::Key_Backspace)
        return QString(QChar(8));
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key));
    return {};
}

inline void keyClick(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const QString text = typed(key, modifiers);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    if (!qt_sendShortcutOverrideEvent(widget, press.timestamp(), key, modifiers, text, false, 1))
        QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

inline void keySequence(QWidget *widget, const QKeySequence &sequence)
{
    for (int i = 0; i < sequence.count(); ++i)
        keyClick(widget, sequence[i].key(), sequence[i].keyboardModifiers());
}

// At `at` in the widget, its centre when not given.
inline void mouseClick(QWidget *widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    const QPointF local(at), global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

} // namespace BenchInput
