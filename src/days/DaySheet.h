#pragma once

#include <QtCore/QString>

#include <variant>

// Which sheet is open over the day sheet: one editor of the day, the schedule tools, or the
// new-entry chooser. The day sheet view keeps one optional value and presents the sheet it
// names; its id() is the identity of the presented sheet, so setting a value with another id
// replaces the open sheet, and the same id keeps it.
class DaySheet {
public:
    enum class Kind { NewEvent, EditEvent, EditNote, NewEventNamed, Tools, Place, Show, NewNote, NewContact, NewEntry };

    static DaySheet newEvent(const QString &start) { return {Kind::NewEvent, start}; }
    static DaySheet editEvent(const QString &eventID) { return {Kind::EditEvent, eventID}; }
    static DaySheet editNote(const QString &noteID) { return {Kind::EditNote, noteID}; }
    static DaySheet newEventNamed(const QString &name) { return {Kind::NewEventNamed, name}; }
    static DaySheet tools() { return {Kind::Tools, {}}; }
    static DaySheet place() { return {Kind::Place, {}}; }
    static DaySheet show() { return {Kind::Show, {}}; }
    static DaySheet newNote() { return {Kind::NewNote, {}}; }
    static DaySheet newContact() { return {Kind::NewContact, {}}; }
    static DaySheet newEntry() { return {Kind::NewEntry, {}}; }

    Kind kind() const { return m_kind; }
    // The start time of NewEvent, the item of EditEvent, the note of EditNote, the name of
    // NewEventNamed; empty for the others.
    const QString &payload() const { return m_payload; }
    QString id() const;

    bool operator==(const DaySheet &other) const { return id() == other.id(); }

private:
    DaySheet(Kind kind, QString payload) : m_kind(kind), m_payload(std::move(payload)) {}
    Kind m_kind;
    QString m_payload;
};
