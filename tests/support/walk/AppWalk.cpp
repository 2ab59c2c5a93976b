// The shell's routes: the sign-in screen, the menus, the tours home, the tour switcher, the
// new-tour sheet and the tray panel.

#include "support/walk/Walk.h"

#include "app/RoadbrindleApp.h"
#include "app/views/LoginView.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "core/AppStore.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

namespace walk {

namespace {

// Takes the shell from the sign-in screen to the tray panel, partly by clicking real widgets and
// partly by setting values on the AppStore that bring up a view. The signed-out routes first ask
// loginView for a visible screen and stop without one. Routes that open something passing, such as
// the switcher, the new-tour sheet or the panel, close it again so that it does not cover what is
// looked at next. lookAtMenuBar serves both the signed-out and the signed-in menus.
void lookAtMenuBar(Context &ctx, const QString &detail)
{
    int count = 0;
    for (QAction *action : ctx.window()->menuBar()->actions()) {
        // Only entries with a menu are counted, so the numbers have no gaps: "menus 1", "menus 2"
        // and so on, whatever the menus are called in the current language.
        if (action->menu())
            ctx.lookAtMenu(action->menu(), detail + QStringLiteral(" %1").arg(++count));
    }
}

LoginView *loginView(Context &ctx)
{
    auto *login = ctx.window()->findChild<LoginView *>();
    // A sign-in view that exists but is hidden counts as missing, because nothing could be seen or
    // clicked on it.
    if (!login || !login->isVisible()) {
        ctx.unreachable(QStringLiteral("the sign-in screen"));
        return nullptr;
    }
    return login;
}

} // namespace

void addAppRoutes()
{
    addSignedOut(QStringLiteral("app"), QStringLiteral("sign-in"), [](Context &ctx) {
        if (!loginView(ctx))
            return;
        ctx.look(QStringLiteral("password"));
        lookAtMenuBar(ctx, QStringLiteral("menus"));
    });

    addSignedOut(QStringLiteral("app"), QStringLiteral("sign-in with a link and another server"), [](Context &ctx) {
        LoginView *login = loginView(ctx);
        if (!login)
            return;
        QTest::mouseClick(login->serverToggle(), Qt::LeftButton);
        QTest::mouseClick(login->linkModeButton(), Qt::LeftButton);
        QTest::keyClicks(login->emailField(), QStringLiteral("nobody@example.com"));
        ctx.look();
        // Back as it was, for the sign-in that follows.
        login->emailField()->clear();
        // The second click on the toggle undoes the first one above. The two have to stay paired,
        // or the server part would be left the other way round for the next sign-in.
        QTest::mouseClick(login->serverToggle(), Qt::LeftButton);
        QTest::mouseClick(login->passwordModeButton(), Qt::LeftButton);
        ctx.settle();
    });

    add(QStringLiteral("app"), QStringLiteral("today with the menus"), [](Context &ctx) {
        ctx.openSection(TourSection::days);
        ctx.look();
        lookAtMenuBar(ctx, QStringLiteral("menus"));
    });

    add(QStringLiteral("app"), QStringLiteral("tours home"), [](Context &ctx) {
        // An empty selection, not a section of its own, is what brings up the tours home.
        ctx.store().setSelectedTourID(std::nullopt);
        ctx.settle();
        ctx.look();
    });

    add(QStringLiteral("app"), QStringLiteral("tour switcher"), [](Context &ctx) {
        ctx.store().setShowTourSwitcher(true);
        ctx.look();
        ctx.store().setShowTourSwitcher(false);
    });

    add(QStringLiteral("app"), QStringLiteral("new tour"), [](Context &ctx) {
        ctx.store().setShowNewTour(true);
        if (ctx.waitForDialog(QStringLiteral("the new-tour sheet")))
            ctx.look();
        // Outside the condition on purpose: the flag was set in either case and must be cleared
        // even when the sheet did not appear in time.
        ctx.store().setShowNewTour(false);
    });

    add(QStringLiteral("app"), QStringLiteral("tray panel"), [](Context &ctx) {
        MenuBarExtra *extra = ctx.app().menuBarExtra();
        if (!extra) {
            ctx.unreachable(QStringLiteral("the tray icon"));
            return;
        }
        // The same call opens and closes the panel, so it is made a second time only when the
        // panel was seen to be visible. Calling it after a failed opening could bring the panel up
        // just as the route ends.
        extra->toggle();
        ctx.settle();
        if (QWidget *panel = extra->panel(); panel && panel->isVisible()) {
            ctx.lookAt(panel);
            extra->toggle();
        } else {
            ctx.unreachable(QStringLiteral("the tray panel"));
        }
    });
}

} // namespace walk
