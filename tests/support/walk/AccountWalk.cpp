// The account's routes: the settings window, every tab of it, signed in and signed out.

#include "support/walk/Walk.h"

#include "account/views/AppSettingsRoot.h"
#include "app/RoadbrindleApp.h"
#include "app/views/AppWindow.h"

#include <QtWidgets/QTabWidget>

namespace walk {

namespace {

// Shows the settings window through the app and looks at it, once as a whole before sign-in and
// once per tab after it. openSettings hands back a window that is on screen, or reports it
// unreachable and returns null, so both routes test the pointer before going on.
AppWindow *openSettings(Context &ctx)
{
    ctx.app().showSettings();
    ctx.settle();
    AppWindow *window = ctx.app().settingsWindow();
    if (!window || !window->isVisible()) {
        ctx.unreachable(QStringLiteral("the settings window"));
        return nullptr;
    }
    return window;
}

void lookAtEveryTab(Context &ctx)
{
    AppWindow *window = openSettings(ctx);
    if (!window)
        return;
    auto *root = window->findChild<AppSettingsRoot *>();
    if (!root) {
        ctx.look(QStringLiteral("as it opens"));
        return;
    }
    QTabWidget *tabs = root->tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // The switch is given time to settle before the look, so that the picture shows the new
        // tab and not a half-drawn change.
        ctx.settle();
        // Named after the tab's class: the same in every language.
        ctx.lookAt(window, QString::fromLatin1(tabs->widget(i)->metaObject()->className()));
    }
    // The first tab becomes current again before the window closes, so the walk does not leave its
    // last tab selected.
    tabs->setCurrentIndex(0);
    window->close();
}

} // namespace

void addAccountRoutes()
{
    addSignedOut(QStringLiteral("account"), QStringLiteral("settings window signed out"), [](Context &ctx) {
        if (AppWindow *window = openSettings(ctx)) {
            ctx.lookAt(window);
            window->close();
        }
    });

    add(QStringLiteral("account"), QStringLiteral("settings window"), [](Context &ctx) { lookAtEveryTab(ctx); });
}

} // namespace walk
