#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>

// The role, tour right and tours that the invitation and member sheets edit, and the bodies
// they send.
struct CompanyTeamDraft {
    QString role = QStringLiteral("member"); // "member" or "admin"
    bool canCreate = false;
    QSet<QString> tours;

    // The member's values: "admin" only for exactly "admin"; archived tours left out.
    static CompanyTeamDraft of(const CompanyMember &member);

    // The body of a member change: an admin's tours go as an empty list, the tour right as it
    // stands whatever the role.
    QJsonObject memberBody() const;
    // The same plus the address and name exactly as typed.
    QJsonObject inviteBody(const QString &email, const QString &name) const;
};
