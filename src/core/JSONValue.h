#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <variant>

// A JSON value whose type the service does not fix. Records declare such loosely typed
// fields and read them either as display text (text()) or as a flag (isTrue()).
//
// Decoded only; the client never sends one back.
class JSONValue {
public:
    // In this order; hashing feeds the case first.
    enum class Kind { String, Number, Bool, Array, Object, Null };
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>; // keys exactly as sent

    JSONValue() = default; // null

    static JSONValue fromString(const QString &text);
    static JSONValue fromNumber(double number);
    static JSONValue fromBool(bool value);
    static JSONValue fromArray(const Array &array);
    static JSONValue fromObject(const Object &object);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // The payload of the matching case; an empty value for any other case.
    QString toString() const;
    double toNumber() const;
    bool toBool() const;
    Array toArray() const;
    Object toObject() const;

    // Reads any JSON value: null, then true/false, then a number, a text, an array, an
    // object. A number is never read as a flag, nor a flag as a number.
    static JSONValue decodeValue(const Json::Value &value, const Json::Path &path);

    // The text to show, or nothing:
    //  - a text as it is, nothing when empty;
    //  - a whole number as its integer digits at any magnitude; other numbers in the
    //    shortest digits that read back as the same number, plain from 0.0001 up and in
    //    exponent form ("5e-05") below;
    //  - true as a check mark, false as nothing;
    //  - an array as its elements' texts joined with ", ", leaving out those without text;
    //  - an object as the text of "name" when that has one, else the text of "label";
    //  - null as nothing.
    std::optional<QString> text() const;

    // Read as a flag: true, a number other than 0, or a text that is "true", "1", "yes" or
    // "t" in any letter case. Arrays, objects and null are never true.
    bool isTrue() const;

    // Same case and equal payloads; numbers compare numerically (0 equals -0), objects
    // regardless of key order. Different cases are never equal ("1", 1 and true differ).
    friend bool operator==(const JSONValue &a, const JSONValue &b);

private:
    // The alternatives follow Kind.
    std::variant<QString, double, bool, Array, Object, std::monostate> m_value{std::in_place_index<5>};
};

size_t qHash(const JSONValue &value, size_t seed = 0) noexcept;

// A flag field that may be absent: absent reads as false.
bool isTrue(const std::optional<JSONValue> &value);

// A required JSONValue field takes null as the null case.
template <>
struct Json::AcceptsNull<JSONValue> : std::true_type {};
