#pragma once

#include "core/DayAdvanceInfo.h"
#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The day sheet: everything the service tells about one day of one tour. It only ever comes
// from decoding an answer and is replaced whole on every load; any broken key anywhere fails
// the whole sheet.
//
// Lists are absent when the service sent none (or null) and empty for an empty array; the
// screens treat both alike. Each nested record decodes on its own too, so that other answers
// (the show block alone, the menu-bar day) can reuse them.
struct DayDetail {
    // A place of a day-type entry.
    struct Location {
        std::optional<QString> name;
        std::optional<QString> address;
        std::optional<QString> city;
        std::optional<QString> kind;

        static Location decode(const Json::Object &o);
        bool operator==(const Location &) const = default;
    };

    // A day-type entry with its places.
    struct Entry {
        std::optional<QString> type; // the service's keyword, e.g. "show", "travel"
        std::optional<QList<Location>> locations;

        static Entry decode(const Json::Object &o);
        bool operator==(const Entry &) const = default;
    };

    // A group a schedule item is meant for.
    struct Audience {
        std::optional<QString> label; // shown first, else name
        std::optional<QString> name;
        std::optional<QString> key;

        static Audience decode(const Json::Object &o);
        bool operator==(const Audience &) const = default;
    };

    // A schedule item.
    struct Event {
        QString id;
        QString name;
        std::optional<QString> note;
        std::optional<QString> startLocal; // "H:mm" wall-clock time in the day's zone
        std::optional<QString> endLocal;
        std::optional<JSONValue> tbc;
        std::optional<JSONValue> nextDay;
        std::optional<JSONValue> changed;
        std::optional<QString> previousLocal;
        std::optional<JSONValue> isNow;  // as the service saw it when it answered
        std::optional<JSONValue> isPast;
        std::optional<QList<Audience>> audience;
        std::optional<qint64> minutes; // duration
        std::optional<QString> actKind; // present on performances: the item is an act

        static Event decode(const Json::Object &o);
        bool operator==(const Event &) const = default;
    };

    // A hotel of the night.
    struct Lodging {
        QString id;
        std::optional<QString> name;
        std::optional<QString> address;
        std::optional<QString> city;
        std::optional<QString> phone;
        std::optional<QString> confirmation;
        std::optional<QString> checkIn;  // "yyyy-MM-dd"
        std::optional<QString> checkOut; // "yyyy-MM-dd"
        std::optional<QString> checkInTime;
        std::optional<QString> checkOutTime;

        static Lodging decode(const Json::Object &o);
        bool operator==(const Lodging &) const = default;
    };

    // A hotel left on this day.
    struct Checkout {
        QString id;
        std::optional<QString> name;
        std::optional<QString> checkOutTime;

        static Checkout decode(const Json::Object &o);
        bool operator==(const Checkout &) const = default;
    };

    struct Note {
        QString id;
        std::optional<QString> title;
        std::optional<QString> body;
        std::optional<JSONValue> restricted;

        static Note decode(const Json::Object &o);
        bool operator==(const Note &) const = default;
    };

    struct Contact {
        QString id;
        std::optional<QString> name;
        std::optional<QString> company;
        std::optional<QString> role;
        std::optional<QString> phone;
        std::optional<QString> email;

        static Contact decode(const Json::Object &o);
        bool operator==(const Contact &) const = default;
    };

    // A file attached to the day.
    struct Document {
        QString id;
        QString name;
        std::optional<QString> mime;
        std::optional<JSONValue> size;
        std::optional<JSONValue> version;
        std::optional<QString> note;
        QString url; // the path to GET the content through the request client

        static Document decode(const Json::Object &o);
        bool operator==(const Document &) const = default;
    };

    // The promoter or the agency of a show.
    struct Person {
        std::optional<QString> name;
        std::optional<QString> company;
        std::optional<QString> phone;
        std::optional<QString> email;

        static Person decode(const Json::Object &o);
        bool operator==(const Person &) const = default;
    };

    // The show block.
    struct Show {
        std::optional<QString> status;
        std::optional<JSONValue> holdNo;
        std::optional<JSONValue> supports;
        std::optional<JSONValue> capacity;
        std::optional<JSONValue> ticketPrice;
        std::optional<QString> currency;
        std::optional<QString> notes;
        std::optional<Person> promoter;
        std::optional<Person> agency;

        static Show decode(const Json::Object &o);
        bool operator==(const Show &) const = default;
    };

    QString date; // "yyyy-MM-dd"
    std::optional<QString> tz; // time-zone identifier of the day's place
    std::optional<QList<Entry>> entries;
    std::optional<QList<Event>> events;
    std::optional<QList<Lodging>> lodging;
    std::optional<QList<Checkout>> checkout;
    std::optional<QList<Note>> notes;
    std::optional<QList<Contact>> contacts;
    std::optional<QList<Document>> documents;
    std::optional<Show> show;
    std::optional<JSONValue> isShow;
    std::optional<DayAdvanceInfo> advance;

    static DayDetail decode(const Json::Object &o);
    bool operator==(const DayDetail &) const = default;
};

size_t qHash(const DayDetail::Location &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Entry &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Audience &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Event &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Lodging &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Checkout &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Note &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Contact &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Document &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Person &value, size_t seed = 0) noexcept;
size_t qHash(const DayDetail::Show &value, size_t seed = 0) noexcept;
