// The operators' console routes: the console window with every pane, a company's detail, the
// console's sheets opened with their buttons, and the users list and a company with long values.

#include "support/walk/Walk.h"

#include "admin/AdminModel.h"
#include "app/RoadbrindleApp.h"
#include "app/views/AppWindow.h"
#include "standin/StandinServer.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace walk {

namespace {

// Drives the operators' console by setting the section and the selected company on the shared
// AdminModel, waiting for the data to arrive and then looking at the window. Every route starts
// from openConsole, and those needing a company go through openCompanies, which also waits for the
// list. The long-values route swaps the server's replies for its own, built by answerLong. Model
// and server outlive a route, so that one has to clear its replies and its selection at the end.
AdminModel &admin()
{
    return AdminModel::shared();
}

// The section is set only once the window is known to be visible; otherwise the caller gets null
// and the miss is already reported. Routes call it again with the console open to move to another
// section.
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

// Values as long as operators meet them: an address of a company's own domain, a company
// named in full, five-digit tour counts.
const QString longEmail = QStringLiteral("accounts.receivable.department@northlight-konzertagentur-und-produktion.example");
// Also a marker: the long-values route knows its own reply has arrived when the company's name
// equals this text, as it does with longEmail for the users.
const QString longCompany = QStringLiteral("Northlight Konzertagentur und Tourneeproduktion GmbH & Co. KG");

// Only the body is filled in; the other fields of the reply keep their defaults.
standin::Reply json(const QJsonObject &body)
{
    standin::Reply reply;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

// Counted back from the present, so the rows keep the same age whenever the walk runs: stamp(1) is
// this time yesterday, in UTC.
QString stamp(int daysAgo)
{
    return QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODate);
}

// The id goes in front of the address, so two users never share one: "u-long" gives
// "u-long.accounts.receivable…". The address still ends in longEmail, which is what the route
// waits for.
QJsonObject longUser(const QString &id, const QString &name, int tours)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("email"), id + QLatin1Char('.') + longEmail},
                       {QStringLiteral("last_login_at"), stamp(1)},
                       {QStringLiteral("email_verified_at"), stamp(200)},
                       {QStringLiteral("has_pw"), true},
                       {QStringLiteral("orgs"), longCompany},
                       {QStringLiteral("n_tours"), tours}};
}

// The users list and a company's detail answered with long values, for the routes that look
// at what such rows leave of their other texts.
void answerLong(standin::Server &server, const QString &orgID)
{
    server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/admin/users"),
                    json(QJsonObject{{QStringLiteral("users"),
                                      QJsonArray{longUser(QStringLiteral("u-long"), QStringLiteral("Maximiliane Müller-Lüdenscheidt"), 12480),
                                                 longUser(QStringLiteral("u-long2"), QStringLiteral("Konstantin Oberhollenzer-Wiesenthal"), 99999)}}}));
    // The same person as the first user of the list above, by id and name, but with the address
    // lacking the id prefix.
    const QJsonObject member{{QStringLiteral("user_id"), QStringLiteral("u-long")},
                             {QStringLiteral("name"), QStringLiteral("Maximiliane Müller-Lüdenscheidt")},
                             {QStringLiteral("email"), longEmail},
                             {QStringLiteral("role"), QStringLiteral("owner")},
                             {QStringLiteral("last_login"), stamp(1)}};
    // The counts are plain values and not worked out from the arrays: n_tours is 12480 while tours
    // is empty. The invite's expiry is a date nine days ahead, so it has not run out when the walk
    // looks at it.
    const QJsonObject org{{QStringLiteral("id"), orgID},
                          {QStringLiteral("name"), longCompany},
                          {QStringLiteral("owners"), QStringLiteral("Maximiliane Müller-Lüdenscheidt")},
                          {QStringLiteral("n_tours"), 12480},
                          {QStringLiteral("n_team"), 1},
                          {QStringLiteral("created_at"), stamp(400)},
                          {QStringLiteral("xrv_link"), false},
                          {QStringLiteral("is_demo"), false},
                          {QStringLiteral("members"), QJsonArray{member}},
                          {QStringLiteral("invites"),
                           QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("inv-long")},
                                                  {QStringLiteral("email"), QStringLiteral("booking.") + longEmail},
                                                  {QStringLiteral("role"), QStringLiteral("admin")},
                                                  {QStringLiteral("expires_at"), QDate::currentDate().addDays(9).toString(Qt::ISODate)}}}},
                          {QStringLiteral("tours"), QJsonArray{}},
                          {QStringLiteral("log"), QJsonArray{}}};
    // The reply is bound to the path of this one company, so the caller has to select the same
    // orgID to see it.
    server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/admin/orgs/") + orgID, json(org));
}

// The companies pane once its list is in; null (and unreachable) without a company.
AppWindow *openCompanies(Context &ctx)
{
    AppWindow *window = openConsole(ctx, AdminSection::companies);
    if (!window)
        return nullptr;
    // The result of the wait is not needed: the list is tested again right after, and an empty one
    // ends as unreachable.
    ctx.waitFor([] { return !admin().orgs().isEmpty(); });
    if (admin().orgs().isEmpty()) {
        ctx.unreachable(QStringLiteral("a company in the console"));
        return nullptr;
    }
    return window;
}

} // namespace

void addAdminRoutes()
{
    add(QStringLiteral("admin"), QStringLiteral("pane"), [](Context &ctx) {
        for (const AdminSection section : AdminSections::all()) {
            // A section whose window does not open is passed over, and the loop goes on with the
            // next one.
            if (AppWindow *window = openConsole(ctx, section)) {
                ctx.lookAt(window, AdminSections::rawValue(section));
                ctx.lookAtButtonMenus(AdminSections::rawValue(section));
            }
        }
    });

    add(QStringLiteral("admin"), QStringLiteral("company detail"), [](Context &ctx) {
        AppWindow *window = openCompanies(ctx);
        if (!window)
            return;
        // first() needs a list with an entry, which openCompanies has made sure of by returning a
        // window.
        admin().setSelectedOrg(admin().orgs().first().id);
        ctx.waitFor([] { return admin().org().has_value(); });
        ctx.lookAt(window);
    });

    add(QStringLiteral("admin"), QStringLiteral("long values"), [](Context &ctx) {
        AppWindow *window = openCompanies(ctx);
        if (!window)
            return;
        // Kept as a copy, since the id is needed again after the selection has changed and the
        // model may have loaded anew.
        const QString orgID = admin().orgs().first().id;
        // The replies must be in place before the company is selected, or its detail would be
        // fetched with the demo's values.
        answerLong(ctx.server(), orgID);
        // Dropped first, so that selecting orgID below is a change even when an earlier route,
        // such as the company detail, left this very company selected.
        admin().setSelectedOrg(std::nullopt);
        ctx.settle();
        admin().setSelectedOrg(orgID);
        // Waits for the long name and not just for any company, because a detail with the demo's
        // values would pass that weaker test too early.
        ctx.waitFor([] { return admin().org() && admin().org()->name == longCompany; });
        ctx.lookAt(window, QStringLiteral("company detail"));
        admin().setSection(AdminSection::users);
        // The list may already hold the demo's users, so being filled is not enough: the first
        // address must end in longEmail. The test for an empty list comes first because first()
        // may not be called on one.
        ctx.waitFor([] { return !admin().users().isEmpty() && admin().users().first().email.endsWith(longEmail); });
        ctx.settle();
        ctx.lookAt(window, QStringLiteral("users"));
        // The demo's answers again, for the routes after this one.
        ctx.server().clearReplies();
        // Without this the company with the long name would stay selected in the shared model.
        admin().setSelectedOrg(std::nullopt);
    });

    add(QStringLiteral("admin"), QStringLiteral("sheet"), [](Context &ctx) {
        if (AppWindow *window = openConsole(ctx, AdminSection::companies)) {
            // The click is handed over as a callback, so lookAtSheet decides when the sheet is
            // opened. The callback holds `window` by reference and is valid only inside this
            // block.
            ctx.lookAtSheet(QStringLiteral("new company"), [&] { ctx.click(QStringLiteral("New company"), window); });
        }
        if (AppWindow *window = openConsole(ctx, AdminSection::finance)) {
            ctx.lookAtSheet(QStringLiteral("new booking"), [&] { ctx.click(QStringLiteral("New booking"), window); });
        }
        // The console is asked for again, so the second finance sheet also starts from a window
        // checked to be visible and from the finance section.
        if (AppWindow *window = openConsole(ctx, AdminSection::finance)) {
            ctx.lookAtSheet(QStringLiteral("new fixed cost"), [&] { ctx.click(QStringLiteral("New fixed cost"), window); });
        }
    });
}

} // namespace walk
