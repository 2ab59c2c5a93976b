#pragma once

#include "core/Json.h"

#include <QtCore/QLatin1StringView>

#include <optional>
#include <type_traits>

// A record's plain fields, listed once by their member names.
//
// Most records read each member under the key of its own name, and whether the field may be
// left out follows from the member: a std::optional member is an optional field (missing or
// null leaves it empty), any other member a required one, read as its own type. Listing the
// members once states all of that, so a record says only what is its own:
//
//     RB_JSON_DECODE(PlanGroup, id, name)             // the whole of PlanGroup::decode
//     RB_JSON_READ(o, v, id, name, notes);            // some fields of a decode that does more
//     Json::readField(o, u"slots", v.slotList);       // a member read under another key
//
// The fields are read in the order listed, so the first one that breaks a rule is the one the
// DecodeError names, as when they were read one by one.
namespace Json {

template <class T>
struct OptionalField : std::false_type {};

template <class T>
struct OptionalField<std::optional<T>> : std::true_type {
    using Inner = T;
};

// Reads the field `key` into `member` by the rules of Object::required and Object::optional.
template <class T>
void readField(const Object &o, QAnyStringView key, T &member)
{
    if constexpr (OptionalField<T>::value)
        member = o.optional<typename OptionalField<T>::Inner>(key);
    else
        member = o.required<T>(key);
}

} // namespace Json

// The preprocessor walks a list by rescanning; 4^4 rescans reach far more members than a record has.
#define RB_JSON_PARENS_ ()
#define RB_JSON_EXPAND_(...) RB_JSON_EXPAND3_(RB_JSON_EXPAND3_(RB_JSON_EXPAND3_(RB_JSON_EXPAND3_(__VA_ARGS__))))
#define RB_JSON_EXPAND3_(...) RB_JSON_EXPAND2_(RB_JSON_EXPAND2_(RB_JSON_EXPAND2_(RB_JSON_EXPAND2_(__VA_ARGS__))))
#define RB_JSON_EXPAND2_(...) RB_JSON_EXPAND1_(RB_JSON_EXPAND1_(RB_JSON_EXPAND1_(RB_JSON_EXPAND1_(__VA_ARGS__))))
#define RB_JSON_EXPAND1_(...) __VA_ARGS__
#define RB_JSON_READ_ONE_(object, record, member, ...)                                                                \
    ::Json::readField(object, QLatin1StringView(#member), (record).member);                                           \
    __VA_OPT__(RB_JSON_READ_AGAIN_ RB_JSON_PARENS_(object, record, __VA_ARGS__))
#define RB_JSON_READ_AGAIN_() RB_JSON_READ_ONE_

// Reads the listed members of `record` from the Json::Object `object`, each under its own name.
#define RB_JSON_READ(object, record, ...)                                                                              \
    do {                                                                                                               \
        RB_JSON_EXPAND_(RB_JSON_READ_ONE_(object, record, __VA_ARGS__))                                                \
    } while (false)

// Defines Type::decode as reading exactly the listed members.
#define RB_JSON_DECODE(Type, ...)                                                                                      \
    Type Type::decode(const Json::Object &o)                                                                           \
    {                                                                                                                  \
        Type record;                                                                                                   \
        RB_JSON_READ(o, record, __VA_ARGS__);                                                                          \
        return record;                                                                                                 \
    }
