/*
 * Makes the member selection, setting kind and identifier together.
 */
#include "crew/CrewSelection.h"

CrewSelection CrewSelection::forMember(const QString &memberID)
{
    CrewSelection selection(member);
    selection.m_memberID = memberID;
    return selection;
}
