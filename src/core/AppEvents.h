#pragma once

#include <QtCore/QEvent>

#include <initializer_list>

class QObject;

// The program's one application-wide event filter. Every event sent to an object of the main
// thread passes through each filter installed on the application, and opening a screen sends
// thousands (a child added, polished, shown, resized, for each widget made): with each watcher
// of its own on the application, every one of those events went through all of them, most only
// to look at its type and let it pass. Here each event costs one look-up of its type, and only
// the watchers of that type are asked.
namespace AppEvents {

// Hands the events of `types` sent to any object of the main thread to `filter`'s
// `eventFilter()`, as an application event filter would (the watcher added last is asked
// first, and true from it stops the event), until it is removed or destroyed. Adding a watcher
// again replaces the types it had.
void add(QObject *filter, std::initializer_list<QEvent::Type> types);

// Stops handing events to `filter` (safe from inside its own `eventFilter()`).
void remove(QObject *filter);

} // namespace AppEvents
