#pragma once

#include "crew/CrewRecords.h"
#include "design/RBCard.h"

// What a member may change and sees, as set on the person or inherited from the group.
class CrewRightsCard : public RBCard {
    Q_OBJECT

public:
    CrewRightsCard(const CrewMember &m, const CrewRights &rights, const std::optional<CrewOptions> &options,
                   QWidget *parent = nullptr);

    static QString permText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options);
    static QString visText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options);
};
