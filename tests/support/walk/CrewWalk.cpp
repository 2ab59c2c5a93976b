// The crew's routes: the roster (also searched without a match), a member's page for each kind
// of member, the summary and management pages, and every crew sheet.

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewListView.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace walk {

namespace {

CrewModel &crew()
{
    return CrewModel::shared();
}

// The members that show each kind of member page: the user, a connected one, one invited and
// waiting, one not invited.
QList<std::pair<QString, CrewMember>> memberKinds()
{
    QList<std::pair<QString, CrewMember>> out;
    // Without data the list is empty, which both callers test before they use a member.
    if (!crew().data())
        return out;
    const CrewResponse &data = *crew().data();
    // The ids already given to a kind. A user who is also connected is listed as the user only,
    // and the connected kind then needs a second connected member.
    QSet<QString> taken;
    // Adds the first member, in roster order, that fits and is not yet taken. A kind that nobody
    // fits is left out, so the result holds between zero and four entries.
    const auto pick = [&](const QString &kind, const std::function<bool(const CrewMember &)> &fits) {
        for (const CrewMember &m : data.members) {
            if (!taken.contains(m.id) && fits(m)) {
                out.append({kind, m});
                taken.insert(m.id);
                return;
            }
        }
    };
    // The order of these calls decides who stands for what. With A the user and connected, B
    // connected and C pending, the result is A as the user, B as connected and C as invited, with
    // no fourth entry. Were the connected kind picked first, A would be used up there and the
    // user's page would be missing.
    pick(QStringLiteral("the user"), [&](const CrewMember &m) { return data.myMemberId && m.id == *data.myMemberId; });
    pick(QStringLiteral("connected"), [](const CrewMember &m) { return m.connected; });
    pick(QStringLiteral("invited"), [](const CrewMember &m) { return m.inviteStatus == QLatin1String("pending"); });
    pick(QStringLiteral("not invited"), [](const CrewMember &m) {
        return !m.connected && m.inviteStatus != QLatin1String("pending");
    });
    return out;
}

} // namespace

void addCrewRoutes()
{
    add(QStringLiteral("crew"), QStringLiteral("roster"), [](Context &ctx) {
        ctx.go(NavItem::people);
        ctx.look();
    });

    add(QStringLiteral("crew"), QStringLiteral("roster searched without a match"), [](Context &ctx) {
        ctx.go(NavItem::people);
        auto *list = ctx.find<CrewListView>(QStringLiteral("the roster"));
        if (!list)
            return;
        // Sends key events to the field instead of setting its text, so the search runs as it does
        // when somebody types.
        QTest::keyClicks(list->searchField(), QStringLiteral("zzqx"));
        ctx.look();
        // Empties the field again, so that the roster is not left filtered for the routes that
        // follow.
        list->searchField()->clear();
    });

    add(QStringLiteral("crew"), QStringLiteral("member"), [](Context &ctx) {
        ctx.go(NavItem::people);
        const auto kinds = memberKinds();
        if (kinds.isEmpty())
            ctx.unreachable(QStringLiteral("a member of the crew"));
        for (const auto &[kind, member] : kinds) {
            // Only the id goes into the selection; the kind serves as the label of the look.
            crew().setSelection(CrewSelection::forMember(member.id));
            ctx.look(kind);
        }
    });

    add(QStringLiteral("crew"), QStringLiteral("page"), [](Context &ctx) {
        ctx.go(NavItem::people);
        const QList<std::pair<QString, CrewSelection::Kind>> pages = {
            {QStringLiteral("summary"), CrewSelection::summary},
            {QStringLiteral("groups"), CrewSelection::groups},
            {QStringLiteral("tags"), CrewSelection::tags},
            {QStringLiteral("calendars"), CrewSelection::calendars},
            {QStringLiteral("import"), CrewSelection::importCrew},
        };
        for (const auto &[name, kind] : pages) {
            // These pages belong to no member, so the kind alone makes the selection.
            crew().setSelection(CrewSelection(kind));
            ctx.look(name);
        }
    });

    add(QStringLiteral("crew"), QStringLiteral("sheet"), [](Context &ctx) {
        ctx.go(NavItem::people);
        // Each sheet is opened by setting it in the shared model. The call sits in a lambda
        // because lookAtSheet decides when the sheet is opened.
        ctx.lookAtSheet(QStringLiteral("add person"), [] { crew().setSheet(CrewSheet::addPerson()); });
        const auto kinds = memberKinds();
        if (!kinds.isEmpty()) {
            // The first entry is the user when the data names one, otherwise the first kind that
            // was found. It is a copy, so both sheets get the same member whatever happens to the
            // roster in between.
            const CrewMember member = kinds.first().second;
            ctx.lookAtSheet(QStringLiteral("edit member"), [&] { crew().setSheet(CrewSheet::editMember(member)); });
            ctx.lookAtSheet(QStringLiteral("profile"), [&] { crew().setSheet(CrewSheet::profileOf(member.id, member.name)); });
        }
        // Without a value the sheet is the one for a new group; given a group, as further down, it
        // edits that one. The tag sheet works the same way.
        ctx.lookAtSheet(QStringLiteral("new group"), [] { crew().setSheet(CrewSheet::groupSheet(std::nullopt)); });
        ctx.lookAtSheet(QStringLiteral("new tag"), [] { crew().setSheet(CrewSheet::tagSheet(std::nullopt)); });
        // The groups page is opened and settled before the options are read, as the group and tag
        // sheets below take their content from them.
        crew().setSelection(CrewSelection(CrewSelection::groups));
        ctx.settle();
        // Ends the route when there are no options or no groups, so the tag sheet at the end is
        // not reached either, even if tags exist.
        if (!crew().options() || crew().options()->groups.isEmpty()) {
            ctx.unreachable(QStringLiteral("the crew's groups"));
            return;
        }
        const CrewGroupInfo group = crew().options()->groups.first();
        ctx.lookAtSheet(QStringLiteral("edit group"), [&] { crew().setSheet(CrewSheet::groupSheet(group)); });
        ctx.lookAtSheet(QStringLiteral("delete group"), [&] { crew().setSheet(CrewSheet::deleteGroupSheet(group)); });
        // The options are known to be there from the test above, so only the tags are tested. No
        // tag means no look and no report.
        if (!crew().options()->tags.isEmpty()) {
            const CrewTagInfo tag = crew().options()->tags.first();
            ctx.lookAtSheet(QStringLiteral("edit tag"), [&] { crew().setSheet(CrewSheet::tagSheet(tag)); });
        }
    });
}

} // namespace walk
