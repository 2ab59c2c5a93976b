// The operators' console routes: the console window with every pane, a company's detail, and
// the console's sheets opened with their buttons.

#include "support/walk/Walk.h"

#include "admin/AdminModel.h"
#include "app/RoadbrindleApp.h"
#include "app/views/AppWindow.h"

namespace walk {

namespace {

AdminModel &admin()
{
    return AdminModel::shared();
}

AppWindow *openConsole(Context &ctx, AdminSection section)
{
    ctx.app().showPlatform();
    ctx.settle();
    AppWindow *window = ctx.app().platformWindow();
    if (!window || !window->isVisible()) {
        ctx.unreachable(QStringLiteral("the console window"));
        return nullptr;
    }
    admin().setSection(section);
    ctx.settle();
    return window;
}

} // namespace

void addAdminRoutes()
{
    add(QStringLiteral("admin"), QStringLiteral("pane"), [](Context &ctx) {
        for (const AdminSection section : AdminSections::all()) {
            if (AppWindow *window = openConsole(ctx, section)) {
                ctx.lookAt(window, AdminSections::rawValue(section));
                ctx.lookAtButtonMenus(AdminSections::rawValue(section));
            }
        }
    });

    add(QStringLiteral("admin"), QStringLiteral("company detail"), [](Context &ctx) {
        AppWindow *window = openConsole(ctx, AdminSection::companies);
        if (!window)
            return;
        ctx.waitFor([] { return !admin().orgs().isEmpty(); });
        if (admin().orgs().isEmpty()) {
            ctx.unreachable(QStringLiteral("a company in the console"));
            return;
        }
        admin().setSelectedOrg(admin().orgs().first().id);
        ctx.waitFor([] { return admin().org().has_value(); });
        ctx.lookAt(window);
    });

    add(QStringLiteral("admin"), QStringLiteral("sheet"), [](Context &ctx) {
        if (AppWindow *window = openConsole(ctx, AdminSection::companies)) {
            ctx.lookAtSheet(QStringLiteral("new company"), [&] { ctx.click(QStringLiteral("New company"), window); });
        }
        if (AppWindow *window = openConsole(ctx, AdminSection::finance)) {
            ctx.lookAtSheet(QStringLiteral("new booking"), [&] { ctx.click(QStringLiteral("New booking"), window); });
        }
        if (AppWindow *window = openConsole(ctx, AdminSection::finance)) {
            ctx.lookAtSheet(QStringLiteral("new fixed cost"), [&] { ctx.click(QStringLiteral("New fixed cost"), window); });
        }
    });
}

} // namespace walk
