#pragma once

#include <QtCore/QObject>

#include <utility>

// The listeners of the window's own frame (tab bars, toolbar, menu bar extra, menus) outlast
// every screen shown inside it. Their connections to the store, the look and the area models
// are made through here, so that a screen taken down can tell a sender heard only by the frame
// from one that a screen may still hear (see RetiredScreens).
namespace ShellListeners {

// Counts `connection` (one of `sender`'s) as the frame's own for as long as it stays connected.
void add(const QObject *sender, const QMetaObject::Connection &connection);

// How many of the sender's connections, still connected, the frame holds.
int count(const QObject *sender);

// Whether anything hears one of the sender's signals.
bool heard(const QObject *sender);
// Whether anything but the frame hears one of the sender's signals: a screen, a sheet or a
// window of its own still shows what it sends.
bool heardBeyondFrame(const QObject *sender);

// QObject::connect, the connection counted as the frame's own.
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection connect(const Sender *sender, Signal signal, const Context *context, Slot &&slot)
{
    QMetaObject::Connection connection = QObject::connect(sender, signal, context, std::forward<Slot>(slot));
    add(sender, connection);
    return connection;
}

} // namespace ShellListeners
