#pragma once

#include "core/ShellListeners.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class AppStore;

// Where the inbox's count reaches the shell: the toolbar's badge, the tray icon's face and the
// start of the poller for each signed-in user. The area that polls the inbox hands its notifier
// in once at start-up, as the screens are through ShellScreens; until it does the count is 0
// and nothing polls.
namespace ShellInbox {

struct Source {
    // The notifier itself: the screens hear it too, so a screen taken down is cut off from it.
    const QObject *notifier = nullptr;
    // Connects `changed` to the notifier's change of count, as one of the frame's listeners.
    std::function<void(const QObject *context, std::function<void()> changed)> follow;
    std::function<int()> unread;
    // Starts polling for the user signed in to `store`.
    std::function<void(AppStore &store)> start;
    // The tray icon's symbol and tooltip for a count.
    std::function<QString(int unread)> traySymbol;
    std::function<QString(int unread)> trayLabel;
};

void provide(Source source);

// Hands in a notifier with a `changed()` signal, `unread()` and `start(AppStore &)`.
template <typename Notifier>
void provide(Notifier &notifier, std::function<QString(int)> traySymbol, std::function<QString(int)> trayLabel)
{
    Source source;
    source.notifier = &notifier;
    source.follow = [&notifier](const QObject *context, std::function<void()> changed) {
        ShellListeners::connect(&notifier, &Notifier::changed, context, std::move(changed));
    };
    source.unread = [&notifier] { return notifier.unread(); };
    source.start = [&notifier](AppStore &store) { notifier.start(store); };
    source.traySymbol = std::move(traySymbol);
    source.trayLabel = std::move(trayLabel);
    provide(std::move(source));
}

// The notifier handed in, or none.
const QObject *notifier();
void follow(const QObject *context, std::function<void()> changed);
int unread();
void start(AppStore &store);
// The microphone, or what the inbox hands in.
QString traySymbol(int unread);
// "Roadbrindle", or what the inbox hands in.
QString trayLabel(int unread);

} // namespace ShellInbox
