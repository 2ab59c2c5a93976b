/*
 * Turns a team member into an editable draft and the draft into the JSON for a member change or an
 * invitation. inviteBody builds on memberBody, so both follow the same rule for tours.
 */
#include "company/CompanyTeamDraft.h"

#include <QtCore/QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

CompanyTeamDraft CompanyTeamDraft::of(const CompanyMember &member)
{
    CompanyTeamDraft draft;
    draft.role = member.role == u"admin"_s ? u"admin"_s : u"member"_s;
    draft.canCreate = member.canCreateTours.value_or(false);
    for (const CompanyTourRef &tour : member.tours.value_or(QList<CompanyTourRef>())) {
        if (!tour.archived.value_or(false))
            draft.tours.insert(tour.id);
    }
    return draft;
}

QJsonObject CompanyTeamDraft::memberBody() const
{
    QJsonArray list;
    if (role == u"member"_s) {
        QStringList ids(tours.begin(), tours.end());
        // A QSet has no fixed order, so without sorting the same tours could be listed differently
        // from one call to the next.
        std::sort(ids.begin(), ids.end()); // the service takes any order; a stable one reads better in logs
        for (const QString &id : ids)
            list.append(id);
    }
    // For an admin the list was never filled, so "tours" goes out as [] even if the draft still
    // holds ids.
    return QJsonObject{{u"role"_s, role}, {u"can_create_tours"_s, canCreate}, {u"tours"_s, list}};
}

QJsonObject CompanyTeamDraft::inviteBody(const QString &email, const QString &name) const
{
    QJsonObject body = memberBody();
    body.insert(u"email"_s, email);
    body.insert(u"name"_s, name);
    return body;
}
