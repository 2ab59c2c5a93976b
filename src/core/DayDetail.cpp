/*
 * Decodes the day sheet with its nested records from JSON and gives each nested record a content
 * hash. Every qHash below passes its fields to hashFields, which chains them through hashField;
 * lists and nested records come back to the qHash of their own type, so a Show reaches Person and
 * an Entry reaches Location.
 */
#include "core/DayDetail.h"

#include "core/JsonFields.h"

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
    // The presence flag is mixed in first and its result seeds the value, so an absent list and an
    // empty one differ here just as operator== tells them apart.
    return value ? qHash(*value, qHash(true, seed)) : qHash(false, seed);
}

// Each result seeds the next field, so position counts: a Location with only the name "Oslo" takes
// another path than one with only the city "Oslo".
template <class... T>
size_t hashFields(size_t seed, const T &...fields) noexcept
{
    ((seed = hashField(seed, fields)), ...);
    return seed;
}

} // namespace

RB_JSON_DECODE(DayDetail::Location, name, address, city, kind)

RB_JSON_DECODE(DayDetail::Entry, type, locations)

RB_JSON_DECODE(DayDetail::Audience, label, name, key)

RB_JSON_DECODE(DayDetail::Event, id, name, note, startLocal, endLocal, tbc, nextDay, changed, previousLocal, isNow,
               isPast, audience, minutes, actKind)

RB_JSON_DECODE(DayDetail::Lodging, id, name, address, city, phone, confirmation, checkIn, checkOut, checkInTime,
               checkOutTime)

RB_JSON_DECODE(DayDetail::Checkout, id, name, checkOutTime)

RB_JSON_DECODE(DayDetail::Note, id, title, body, restricted)

RB_JSON_DECODE(DayDetail::Contact, id, name, company, role, phone, email)

RB_JSON_DECODE(DayDetail::Document, id, name, mime, size, version, note, url)

RB_JSON_DECODE(DayDetail::Person, name, company, phone, email)

RB_JSON_DECODE(DayDetail::Show, status, holdNo, supports, capacity, ticketPrice, currency, notes, promoter, agency)

RB_JSON_DECODE(DayDetail, date, tz, entries, events, lodging, checkout, notes, contacts, documents, show, isShow,
               advance)

size_t qHash(const DayDetail::Location &v, size_t seed) noexcept
{
    // Equal records must hash equal, so only members that the defaulted operator== compares may go
    // in here. A new member joins the comparison by itself but has to be added to this list by
    // hand.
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
    // isNow and isPast count too: the same item hashes differently once the service reports it as
    // past, so this hash stands for the content, not for the id.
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
