#pragma once

class AppStore;
class QWidget;

// A screen the shell has replaced is hidden and deleted a moment later, once whatever led to
// the replacement (a click in that screen, a model's announcement) has returned. Until then it
// would still follow the store, the look and the area models, building rows and pages that
// nobody sees: retiring it cuts those ties at once, so that from the moment it is replaced it
// neither redraws nor builds anything. Every screen the shell takes down goes through here.
namespace RetiredScreens {

// Whether the window's frame (its tab bars and toolbar, whose connections are counted by
// ShellListeners) stays around the screen or goes with it.
enum class Frame { stays, goes };

// Marks `screen` retired (RBWidgets::isRetired), hides it, takes it out of its parent, stops
// it and everything inside it from hearing the store, the look and the models, and deletes it
// once control is back in the event loop. With the frame staying, a sender that only the
// frame hears is known to reach nothing inside the screen.
void retire(QWidget *screen, AppStore &store, Frame frame);

} // namespace RetiredScreens
