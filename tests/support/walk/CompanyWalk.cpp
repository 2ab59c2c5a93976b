// The company area's routes: every section, the archived artists, and the company's sheets and
// questions (new and existing artist, invitation, member, removal).

#include "support/walk/Walk.h"

#include "company/CompanyModel.h"
#include "company/views/CompanyArtistsPane.h"
#include "company/views/CompanyTeamPane.h"
#include "core/AppStore.h"

namespace walk {

namespace {

CompanyModel &company()
{
    return CompanyModel::shared();
}

// Shows one section of the company area. The area is switched first and the section chosen in the
// shared model after it; the app settles last, so a caller can look or search for a pane straight
// away.
void openSection(Context &ctx, CompanySection section)
{
    ctx.store().setAppArea(AppArea::company);
    company().setSelection(section);
    ctx.settle();
}

} // namespace

void addCompanyRoutes()
{
    add(QStringLiteral("company"), QStringLiteral("section"), [](Context &ctx) {
        // Goes through all the cases of the enum, so a new section is walked without a change
        // here. Its raw value labels both the look and the button menus.
        for (const CompanySection section : CompanySection::allCases()) {
            openSection(ctx, section);
            ctx.look(section.rawValue());
            ctx.lookAtButtonMenus(section.rawValue());
        }
        openSection(ctx, CompanySection::artists);
        // Showing the archived artists is a state of the shared model. It is taken back below, or
        // every later look at the artists would include them.
        company().setShowArchived(true);
        ctx.look(QStringLiteral("artists with the archived ones"));
        company().setShowArchived(false);
        ctx.settle();
    });

    add(QStringLiteral("company"), QStringLiteral("sheet"), [](Context &ctx) {
        openSection(ctx, CompanySection::artists);
        ctx.lookAtSheet(QStringLiteral("new artist"), [&] { ctx.click(QStringLiteral("New artist")); });
        // The pane is searched for only now, with the artists section open. Without a pane or
        // without an artist this sheet is skipped, and the route goes on to the team.
        if (auto *pane = ctx.find<CompanyArtistsPane>(QStringLiteral("the artists")); pane && !company().artists().isEmpty()) {
            const QString id = company().artists().first().id;
            ctx.lookAtSheet(QStringLiteral("artist"), [&] { pane->edit(id); });
        }
        openSection(ctx, CompanySection::team);
        ctx.lookAtSheet(QStringLiteral("invitation"), [&] { ctx.click(QStringLiteral("Invite…")); });
        // The team's pane is needed by both sheets below, so a missing pane, team or member ends
        // the route here, after the invitation.
        auto *pane = ctx.find<CompanyTeamPane>(QStringLiteral("the team"));
        if (!pane || !company().team() || company().team()->members.isEmpty())
            return;
        // Someone other than the user, as the rows offer their actions.
        CompanyMember member = company().team()->members.first();
        // The first member is only the fallback. For a team of the user, B and C the loop stops at
        // B; if the user is the only member, no other id is found and the user stays chosen.
        for (const CompanyMember &m : company().team()->members) {
            if (m.userId != company().team()->me) {
                member = m;
                break;
            }
        }
        ctx.lookAtSheet(QStringLiteral("member"), [&] { pane->openSheet({CompanyTeamSheet::edit, member}); });
        ctx.lookAtSheet(QStringLiteral("removal question"), [&] { pane->askRemove(member); });
    });
}

} // namespace walk
