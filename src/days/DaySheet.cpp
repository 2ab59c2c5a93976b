/*
 * Turns a sheet's kind and payload into the text that identifies it, which is also what equality
 * compares.
 */
#include "days/DaySheet.h"

QString DaySheet::id() const
{
    switch (m_kind) {
    // The start time is left out, so new-event sheets with different start times count as the same
    // sheet.
    case Kind::NewEvent: return QStringLiteral("newEvent");
    case Kind::EditEvent: return QStringLiteral("event-") + m_payload;
    case Kind::EditNote: return QStringLiteral("note-") + m_payload;
    case Kind::NewEventNamed: return QStringLiteral("newEvent-") + m_payload;
    case Kind::Tools: return QStringLiteral("tools");
    case Kind::Place: return QStringLiteral("place");
    case Kind::Show: return QStringLiteral("show");
    case Kind::NewNote: return QStringLiteral("newNote");
    case Kind::NewContact: return QStringLiteral("newContact");
    case Kind::NewEntry: return QStringLiteral("newEntry");
    }
    return {};
}
