/*
 * Keeps a JSON value of any kind in a variant and reads it as display text, as a truth value or as
 * a hash key. decodeValue() walks a parsed document recursively and builds each level with the
 * from functions. The to functions read one alternative and give an empty value, 0 or false when
 * another is held; text() and isTrue() instead interpret whatever kind is there. Equality and
 * qHash() have to agree, so a change to one needs the same in the other.
 */
#include "core/JSONValue.h"

#include <QtCore/QStringList>

#include <charconv>
#include <cmath>

namespace {

// Positions of the variant's alternatives, used by emplace and get below; they must follow the
// order in which the variant lists its types.
enum : std::size_t { StringIndex, NumberIndex, BoolIndex, ArrayIndex, ObjectIndex, NullIndex };

QString shortestDigits(double x, std::chars_format format)
{
    // Enough for the longest fixed form of a double (about 330 digits).
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, format);
    if (result.ec != std::errc())
        return QString::number(x, 'g', 17);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// 1200.0 gives "1200", 0.00025 gives "0.00025" and 0.00005 gives "5e-05".
QString numberText(double x)
{
    // Infinity equals its own truncation, so isfinite() keeps it out of the whole-number branch.
    if (std::isfinite(x) && std::trunc(x) == x) {
        // -0 shows as 0. A whole double prints in fixed form as its exact integer digits,
        // never with an exponent, whatever its magnitude.
        if (x == 0)
            return QStringLiteral("0");
        return shortestDigits(x, std::chars_format::fixed);
    }
    if (std::fabs(x) >= 0.0001)
        return shortestDigits(x, std::chars_format::fixed);
    // Scientific form as printf writes it: "5e-05", "2.5e-07".
    return shortestDigits(x, std::chars_format::scientific);
}

} // namespace

JSONValue JSONValue::fromString(const QString &text)
{
    JSONValue v;
    v.m_value.emplace<StringIndex>(text);
    return v;
}

JSONValue JSONValue::fromNumber(double number)
{
    JSONValue v;
    v.m_value.emplace<NumberIndex>(number);
    return v;
}

JSONValue JSONValue::fromBool(bool value)
{
    JSONValue v;
    v.m_value.emplace<BoolIndex>(value);
    return v;
}

JSONValue JSONValue::fromArray(const Array &array)
{
    JSONValue v;
    v.m_value.emplace<ArrayIndex>(array);
    return v;
}

JSONValue JSONValue::fromObject(const Object &object)
{
    JSONValue v;
    v.m_value.emplace<ObjectIndex>(object);
    return v;
}

// Converts nothing: a number held here gives an empty string. text() is the one that turns other
// kinds into words.
QString JSONValue::toString() const
{
    const auto *p = std::get_if<StringIndex>(&m_value);
    return p ? *p : QString();
}

double JSONValue::toNumber() const
{
    const auto *p = std::get_if<NumberIndex>(&m_value);
    return p ? *p : 0.0;
}

bool JSONValue::toBool() const
{
    const auto *p = std::get_if<BoolIndex>(&m_value);
    return p ? *p : false;
}

JSONValue::Array JSONValue::toArray() const
{
    const auto *p = std::get_if<ArrayIndex>(&m_value);
    return p ? *p : Array();
}

JSONValue::Object JSONValue::toObject() const
{
    const auto *p = std::get_if<ObjectIndex>(&m_value);
    return p ? *p : Object();
}

// The path grows by an index or a key at each level, so an error deep inside names its place.
// Integers and doubles both become a double.
JSONValue JSONValue::decodeValue(const Json::Value &value, const Json::Path &path)
{
    using Type = Json::Value::Type;
    switch (value.type()) {
    case Type::Null:
        return JSONValue();
    case Type::Bool:
        return fromBool(value.toBool());
    case Type::Integer:
    case Type::Double:
        // An integer beyond 2^53 keeps only the nearest double.
        return fromNumber(value.toDouble());
    case Type::String:
        return fromString(value.toString());
    case Type::Array: {
        const qsizetype size = value.size();
        Array out;
        out.reserve(size);
        for (qsizetype i = 0; i < size; ++i)
            out.append(decodeValue(value.at(i), Json::Path(path, i)));
        return fromArray(out);
    }
    case Type::Object: {
        // In the order sent: of a repeated key the last one stays.
        Object out;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QString key = value.keyAt(i);
            out.insert(key, decodeValue(value.valueAt(i), Json::Path::entry(path, key)));
        }
        return fromObject(out);
    }
    case Type::Undefined:
        break;
    }
    // Only an undefined value gets here. typeError() must not return, as no result follows it.
    Json::typeError(path, "an object");
}

// No value means there is nothing to show, which covers null, false, empty text and containers
// without any showable part.
std::optional<QString> JSONValue::text() const
{
    switch (kind()) {
    case Kind::String: {
        const QString &s = std::get<StringIndex>(m_value);
        if (s.isEmpty())
            return std::nullopt;
        return s;
    }
    case Kind::Number:
        return numberText(std::get<NumberIndex>(m_value));
    // True shows as a check mark.
    case Kind::Bool:
        if (std::get<BoolIndex>(m_value))
            return QString(QChar(0x2713));
        return std::nullopt;
    case Kind::Array: {
        QStringList parts;
        // Elements without text leave no gap: ["a", null, "", 2] gives "a, 2". A nested array
        // joins into the same comma-separated line.
        for (const JSONValue &element : std::get<ArrayIndex>(m_value)) {
            if (auto t = element.text())
                parts.append(*t);
        }
        if (parts.isEmpty())
            return std::nullopt;
        return parts.join(QStringLiteral(", "));
    }
    case Kind::Object: {
        const Object &object = std::get<ObjectIndex>(m_value);
        const auto name = object.constFind(QStringLiteral("name"));
        // A name that is there but has no text does not end the search: {"name": "", "label": "B"}
        // gives "B".
        if (name != object.constEnd()) {
            if (auto t = name->text())
                return t;
        }
        const auto label = object.constFind(QStringLiteral("label"));
        if (label != object.constEnd())
            return label->text();
        return std::nullopt;
    }
    case Kind::Null:
        break;
    }
    return std::nullopt;
}

// A number is true unless it is 0, so 2 counts. Text is compared without regard to case but is not
// trimmed: "YES" is true, " yes" and "on" are false. Containers and null are false.
bool JSONValue::isTrue() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<BoolIndex>(m_value);
    case Kind::Number:
        return std::get<NumberIndex>(m_value) != 0;
    case Kind::String: {
        const QString lower = std::get<StringIndex>(m_value).toLower();
        return lower == QLatin1String("true") || lower == QLatin1String("1") || lower == QLatin1String("yes")
            || lower == QLatin1String("t");
    }
    case Kind::Array:
    case Kind::Object:
    case Kind::Null:
        break;
    }
    return false;
}

bool operator==(const JSONValue &a, const JSONValue &b)
{
    // Same alternative and equal payloads; double's == makes 0 equal -0, and QMap is
    // ordered by key, so the order in which the keys came plays no part.
    return a.m_value == b.m_value;
}

size_t qHash(const JSONValue &value, size_t seed) noexcept
{
    // The kind goes into the seed first, so that values such as 0, false and null start from
    // different seeds.
    seed = qHashMulti(seed, static_cast<int>(value.kind()));
    switch (value.kind()) {
    case JSONValue::Kind::String:
        return qHash(value.toString(), seed);
    case JSONValue::Kind::Number: {
        // -0 must hash like 0, as the two are equal.
        const double n = value.toNumber();
        return qHash(n == 0 ? 0.0 : n, seed);
    }
    case JSONValue::Kind::Bool:
        return qHash(value.toBool(), seed);
    // Elements hash through this same function, in order, as the order of an array counts in
    // equality.
    case JSONValue::Kind::Array:
        return qHash(value.toArray(), seed);
    case JSONValue::Kind::Object: {
        // Walked in key order, so the hash does not depend on the order sent.
        const JSONValue::Object object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            seed = qHashMulti(seed, it.key(), it.value());
        return seed;
    }
    case JSONValue::Kind::Null:
        break;
    }
    return seed;
}

// An absent value counts as false.
bool isTrue(const std::optional<JSONValue> &value)
{
    return value.has_value() && value->isTrue();
}
