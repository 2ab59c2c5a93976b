#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

// What the crew section's detail column shows: one member's page, the summary, the groups,
// tags or calendars pages, or the import of people from an earlier tour.
class CrewSelection {
public:
    enum Kind { member, summary, groups, tags, calendars, importCrew };

    constexpr CrewSelection(Kind kind) : m_kind(kind) {}
    static CrewSelection forMember(const QString &memberID);

    Kind kind() const { return m_kind; }
    // The member's identifier; empty for every other kind.
    const QString &memberID() const { return m_memberID; }
    // One of the management panes, which only crew managers see.
    bool isManagement() const { return m_kind == groups || m_kind == tags || m_kind == calendars || m_kind == importCrew; }

    bool operator==(const CrewSelection &) const = default;

private:
    Kind m_kind;
    QString m_memberID;
};

inline size_t qHash(const CrewSelection &selection, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(selection.kind()), selection.memberID());
}
