#include "core/DayDetail.h"

namespace {

// Every field feeds the hash in order; an absent value hashes apart from every present one.
template <class T>
size_t hashField(size_t seed, const T &value) noexcept
{
    return qHash(value, seed);
}

template <class T>
size_t hashField(size_t seed, const std::optional<T> &value) noexcept
{
    return value ? qHash(*value, qHash(true, seed)) : qHash(false, seed);
}

template <class... T>
size_t hashFields(size_t seed, const T &...fields) noexcept
{
    ((seed = hashField(seed, fields)), ...);
    return seed;
}

} // namespace

DayDetail::Location DayDetail::Location::decode(const Json::Object &o)
{
    return Location{
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("address")),
        o.optional<QString>(QStringLiteral("city")),
        o.optional<QString>(QStringLiteral("kind")),
    };
}

DayDetail::Entry DayDetail::Entry::decode(const Json::Object &o)
{
    return Entry{
        o.optional<QString>(QStringLiteral("type")),
        o.optional<QList<Location>>(QStringLiteral("locations")),
    };
}

DayDetail::Audience DayDetail::Audience::decode(const Json::Object &o)
{
    return Audience{
        o.optional<QString>(QStringLiteral("label")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("key")),
    };
}

DayDetail::Event DayDetail::Event::decode(const Json::Object &o)
{
    return Event{
        o.required<QString>(QStringLiteral("id")),
        o.required<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("note")),
        o.optional<QString>(QStringLiteral("startLocal")),
        o.optional<QString>(QStringLiteral("endLocal")),
        o.optional<JSONValue>(QStringLiteral("tbc")),
        o.optional<JSONValue>(QStringLiteral("nextDay")),
        o.optional<JSONValue>(QStringLiteral("changed")),
        o.optional<QString>(QStringLiteral("previousLocal")),
        o.optional<JSONValue>(QStringLiteral("isNow")),
        o.optional<JSONValue>(QStringLiteral("isPast")),
        o.optional<QList<Audience>>(QStringLiteral("audience")),
        o.optional<qint64>(QStringLiteral("minutes")),
        o.optional<QString>(QStringLiteral("actKind")),
    };
}

DayDetail::Lodging DayDetail::Lodging::decode(const Json::Object &o)
{
    return Lodging{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("address")),
        o.optional<QString>(QStringLiteral("city")),
        o.optional<QString>(QStringLiteral("phone")),
        o.optional<QString>(QStringLiteral("confirmation")),
        o.optional<QString>(QStringLiteral("checkIn")),
        o.optional<QString>(QStringLiteral("checkOut")),
        o.optional<QString>(QStringLiteral("checkInTime")),
        o.optional<QString>(QStringLiteral("checkOutTime")),
    };
}

DayDetail::Checkout DayDetail::Checkout::decode(const Json::Object &o)
{
    return Checkout{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("checkOutTime")),
    };
}

DayDetail::Note DayDetail::Note::decode(const Json::Object &o)
{
    return Note{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("title")),
        o.optional<QString>(QStringLiteral("body")),
        o.optional<JSONValue>(QStringLiteral("restricted")),
    };
}

DayDetail::Contact DayDetail::Contact::decode(const Json::Object &o)
{
    return Contact{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("company")),
        o.optional<QString>(QStringLiteral("role")),
        o.optional<QString>(QStringLiteral("phone")),
        o.optional<QString>(QStringLiteral("email")),
    };
}

DayDetail::Document DayDetail::Document::decode(const Json::Object &o)
{
    return Document{
        o.required<QString>(QStringLiteral("id")),
        o.required<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("mime")),
        o.optional<JSONValue>(QStringLiteral("size")),
        o.optional<JSONValue>(QStringLiteral("version")),
        o.optional<QString>(QStringLiteral("note")),
        o.required<QString>(QStringLiteral("url")),
    };
}

DayDetail::Person DayDetail::Person::decode(const Json::Object &o)
{
    return Person{
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("company")),
        o.optional<QString>(QStringLiteral("phone")),
        o.optional<QString>(QStringLiteral("email")),
    };
}

DayDetail::Show DayDetail::Show::decode(const Json::Object &o)
{
    return Show{
        o.optional<QString>(QStringLiteral("status")),
        o.optional<JSONValue>(QStringLiteral("holdNo")),
        o.optional<JSONValue>(QStringLiteral("supports")),
        o.optional<JSONValue>(QStringLiteral("capacity")),
        o.optional<JSONValue>(QStringLiteral("ticketPrice")),
        o.optional<QString>(QStringLiteral("currency")),
        o.optional<QString>(QStringLiteral("notes")),
        o.optional<Person>(QStringLiteral("promoter")),
        o.optional<Person>(QStringLiteral("agency")),
    };
}

DayDetail DayDetail::decode(const Json::Object &o)
{
    return DayDetail{
        o.required<QString>(QStringLiteral("date")),
        o.optional<QString>(QStringLiteral("tz")),
        o.optional<QList<Entry>>(QStringLiteral("entries")),
        o.optional<QList<Event>>(QStringLiteral("events")),
        o.optional<QList<Lodging>>(QStringLiteral("lodging")),
        o.optional<QList<Checkout>>(QStringLiteral("checkout")),
        o.optional<QList<Note>>(QStringLiteral("notes")),
        o.optional<QList<Contact>>(QStringLiteral("contacts")),
        o.optional<QList<Document>>(QStringLiteral("documents")),
        o.optional<Show>(QStringLiteral("show")),
        o.optional<JSONValue>(QStringLiteral("isShow")),
        o.optional<DayAdvanceInfo>(QStringLiteral("advance")),
    };
}

size_t qHash(const DayDetail::Location &v, size_t seed) noexcept
{
    return hashFields(seed, v.name, v.address, v.city, v.kind);
}

size_t qHash(const DayDetail::Entry &v, size_t seed) noexcept
{
    return hashFields(seed, v.type, v.locations);
}

size_t qHash(const DayDetail::Audience &v, size_t seed) noexcept
{
    return hashFields(seed, v.label, v.name, v.key);
}

size_t qHash(const DayDetail::Event &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.name, v.note, v.startLocal, v.endLocal, v.tbc, v.nextDay, v.changed,
                      v.previousLocal, v.isNow, v.isPast, v.audience, v.minutes, v.actKind);
}

size_t qHash(const DayDetail::Lodging &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.name, v.address, v.city, v.phone, v.confirmation, v.checkIn, v.checkOut,
                      v.checkInTime, v.checkOutTime);
}

size_t qHash(const DayDetail::Checkout &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.name, v.checkOutTime);
}

size_t qHash(const DayDetail::Note &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.title, v.body, v.restricted);
}

size_t qHash(const DayDetail::Contact &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.name, v.company, v.role, v.phone, v.email);
}

size_t qHash(const DayDetail::Document &v, size_t seed) noexcept
{
    return hashFields(seed, v.id, v.name, v.mime, v.size, v.version, v.note, v.url);
}

size_t qHash(const DayDetail::Person &v, size_t seed) noexcept
{
    return hashFields(seed, v.name, v.company, v.phone, v.email);
}

size_t qHash(const DayDetail::Show &v, size_t seed) noexcept
{
    return hashFields(seed, v.status, v.holdNo, v.supports, v.capacity, v.ticketPrice, v.currency, v.notes,
                      v.promoter, v.agency);
}
