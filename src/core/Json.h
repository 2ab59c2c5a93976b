#pragma once

#include <QtCore/QAnyStringView>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

#include <concepts>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>

// Strict decoding of the service's JSON.
//
// Every record reads its fields through Json::Object, so the rules live in one place:
//  - the service's snake_case keys are turned into field names ("end_date" -> "endDate")
//    before matching, as the shared decoder of the service answers does; a field of plain
//    letters is looked up under its snake_case key ("end_date") or its own name ("endDate"),
//    the snake_case one winning, so other spellings of the same name ("END_DATE",
//    "end__date"), which the service never sends, are not read for it;
//  - a required field needs its key with a non-null value of the field's JSON type;
//  - an optional field is absent for a missing key or null, and an error for another type;
//  - keys a record does not declare are ignored;
//  - the first field that breaks a rule throws DecodeError naming the wire key.
//
// A record type provides   static T decode(const Json::Object &o);
// A value type that reads any JSON value provides
//                          static T decodeValue(const Json::Value &v, const Json::Path &path);
// (JSONValue does; so may enumerations read from strings). A form taking the path as a
// QString is accepted too.
//
// Decoding is on the way of every screen that opens, so the happy path does as little as it
// can: Json::decode reads the bytes once into a flat table of values that points into them
// (no QJsonDocument), a text becomes a QString only when a field asks for it, a field is found
// by a hash of its wire key among its object's keys, and an error's path text is only put
// together when something throws. Bytes that table's reader is not sure of (anything but
// plain JSON: odd numbers, unknown escapes, invalid UTF-8, deep nesting) go through
// QJsonDocument instead, so what is accepted and the values read are the same either way.
namespace Json {

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The key conversion of the shared decoder: a key without "_" stays as it is; otherwise it
// is split at "_", the first word lower-cased, every further word capitalised, and joined.
// Leading and trailing underscores stay.
QString camelFromSnake(const QString &key);

// Parses bytes as one JSON value (object, array or scalar). Throws DecodeError for bytes
// that are not JSON.
QJsonValue parse(const QByteArray &bytes);

// Where a value sits in the answer ("days[12].end_date"), as a chain of links on the stack
// that only turns into text when an error names it. A link points at its parent and at its
// key, so it must not outlive them; a Path made from a text owns it.
class Path {
public:
    Path() = default;
    Path(const QString &text) : m_text(text) {} // NOLINT: a ready text reads as a path
    // The field `key` of the object at `parent` (no dot after an empty parent).
    Path(const Path &parent, const QString &key) : m_parent(&parent), m_key(&key), m_kind(Kind::Field) {}
    // The entry `key` of a map at `parent` (always joined with a dot).
    static Path entry(const Path &parent, const QString &key)
    {
        Path p(parent, key);
        p.m_kind = Kind::Entry;
        return p;
    }
    // The element `index` of the list at `parent`.
    Path(const Path &parent, qsizetype index) : m_parent(&parent), m_index(index), m_kind(Kind::Index) {}

    QString toString() const;
    operator QString() const { return toString(); } // NOLINT: for readers that take a text
    bool isEmpty() const { return m_kind == Kind::Text && m_text.isEmpty(); }

private:
    enum class Kind : quint8 { Text, Field, Entry, Index };
    const Path *m_parent = nullptr;
    const QString *m_key = nullptr;
    qsizetype m_index = 0;
    QString m_text;
    Kind m_kind = Kind::Text;
};

class Document;

// One value of a parsed answer. A handle: it points into its document and must not outlive it
// (Json::decode keeps the document for as long as the records are read).
class Value {
public:
    enum class Type : quint8 { Undefined, Null, Bool, Integer, Double, String, Array, Object };

    Value() = default; // undefined: a missing key
    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    // A number; a whole number within the 64-bit range is kept exactly (isInteger).
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool() const;
    double toDouble() const;
    qint64 toInteger() const; // for isInteger()
    QString toString() const; // a text; empty for anything else
    // The elements of an array, or the members of an object (in the order sent, repeated keys
    // and all); 0 for anything else.
    qsizetype size() const;
    Value at(qsizetype index) const;
    QString keyAt(qsizetype index) const;
    Value valueAt(qsizetype index) const;
    // An object's members as QJsonObject keeps them: sorted by key, of a repeated key the last.
    QList<std::pair<QString, Value>> members() const;
    // The same value as Qt's JSON classes hold it.
    QJsonValue toJsonValue() const;

private:
    friend class Document;
    friend class Object;
    Value(const Document *document, quint32 node, Type type) : m_document(document), m_node(node), m_type(type) {}
    const Document *m_document = nullptr;
    quint32 m_node = 0;
    Type m_type = Type::Undefined;
};

// Bytes read as JSON with Qt's rules (what Json::parse accepts, with the same values); throws
// DecodeError for bytes that are not JSON. The value stays valid while the result is kept.
std::shared_ptr<const Document> parseDocument(const QByteArray &bytes);
// A value held by Qt's JSON classes, as a document of its own.
std::shared_ptr<const Document> documentOf(const QJsonValue &value);
Value rootOf(const std::shared_ptr<const Document> &document);
// Whether the bytes are read without QJsonDocument's help: plain JSON as the service sends it.
bool isPlainJson(const QByteArray &bytes);

class Object;

template <class T>
concept Record = requires(const Object &o) {
    { T::decode(o) } -> std::same_as<T>;
};

template <class T>
concept PathDecodable = requires(const Value &v, const Path &p) {
    { T::decodeValue(v, p) } -> std::same_as<T>;
};

template <class T>
concept ValueDecodable = PathDecodable<T> || requires(const Value &v, const QString &p) {
    { T::decodeValue(v, p) } -> std::same_as<T>;
};

// Whether a required field of this type accepts JSON null (only JSONValue does).
template <class T>
struct AcceptsNull : std::false_type {};

template <class T>
struct Reader;

class Object {
public:
    Object() = default;
    // `path` names where this object sits in the answer, for error messages.
    explicit Object(const QJsonObject &object, const QString &path = QString());
    Object(const QJsonObject &object, const Path &path);
    // Throws DecodeError unless the value is an object.
    static Object from(const QJsonValue &value, const QString &path = QString());
    static Object from(const QJsonValue &value, const Path &path);
    static Object from(const Value &value, const Path &path);

    // The field's value by field name (camelCase); undefined when the key is missing.
    QJsonValue value(QAnyStringView field) const;
    bool contains(QAnyStringView field) const { return find(field).wireKey != nullptr; }
    // Present and not null.
    bool has(QAnyStringView field) const;

    template <class T>
    T required(QAnyStringView field) const
    {
        const Found f = find(field);
        if (!f.wireKey)
            throw DecodeError(where(field) + QStringLiteral(": missing"));
        if (f.value.isNull() && !AcceptsNull<T>::value)
            throw DecodeError(where(field) + QStringLiteral(": null"));
        return Reader<T>::read(f.value, Path(m_path, *f.wireKey));
    }

    template <class T>
    std::optional<T> optional(QAnyStringView field) const
    {
        const Found f = find(field);
        if (!f.wireKey || f.value.isNull())
            return std::nullopt;
        return Reader<T>::read(f.value, Path(m_path, *f.wireKey));
    }

    // "tours[0].end_date": the wire key of a field under this object's path.
    QString where(QAnyStringView field) const;
    QString path() const { return m_path.toString(); }
    QJsonObject json() const;

private:
    struct Found {
        Value value;
        const QString *wireKey = nullptr; // null when the object has no key for the field
    };
    struct Field {
        QString name; // camelCase
        QString wireKey;
        Value value;
    };
    // The field of that name; of two keys with the same camelCase form the one QJsonObject
    // sorts later wins.
    Found find(QAnyStringView field) const;
    const QList<Field> &fields() const;
    Value m_value;
    Path m_path;
    // Set when the object was made from Qt's classes: the document it reads.
    std::shared_ptr<const Document> m_document;
    // Every key with its field name, made only for a field whose name is not plain letters
    // (a digit or "_" in it), which cannot be looked up by its snake_case key.
    mutable std::shared_ptr<const QList<Field>> m_fields;
};

[[noreturn]] void typeError(const Path &path, const char *expected);
[[noreturn]] void typeError(const QString &path, const char *expected);

template <>
struct Reader<QString> {
    static QString read(const Value &v, const Path &path)
    {
        if (!v.isString())
            typeError(path, "a text");
        return v.toString();
    }
};

template <>
struct Reader<bool> {
    static bool read(const Value &v, const Path &path)
    {
        if (!v.isBool())
            typeError(path, "true or false");
        return v.toBool();
    }
};

// A JSON number with a whole value within the signed 64-bit range.
template <>
struct Reader<qint64> {
    static qint64 read(const Value &v, const Path &path);
};

template <>
struct Reader<int> {
    static int read(const Value &v, const Path &path);
};

template <>
struct Reader<double> {
    static double read(const Value &v, const Path &path)
    {
        if (!v.isNumber())
            typeError(path, "a number");
        return v.toDouble();
    }
};

template <class T>
struct Reader<QList<T>> {
    static QList<T> read(const Value &v, const Path &path)
    {
        if (!v.isArray())
            typeError(path, "a list");
        const qsizetype size = v.size();
        QList<T> out;
        out.reserve(size);
        for (qsizetype i = 0; i < size; ++i) {
            const Path at(path, i);
            const Value element = v.at(i);
            if (element.isNull() && !AcceptsNull<T>::value)
                throw DecodeError(at.toString() + QStringLiteral(": null"));
            out.append(Reader<T>::read(element, at));
        }
        return out;
    }
};

// A map keyed by the texts exactly as sent (no key conversion). A null value drops the
// entry unless T accepts null.
template <class T>
struct Reader<QMap<QString, T>> {
    static QMap<QString, T> read(const Value &v, const Path &path)
    {
        if (!v.isObject())
            typeError(path, "an object");
        QMap<QString, T> out;
        for (const auto &[key, value] : v.members()) {
            if (value.isNull() && !AcceptsNull<T>::value)
                continue;
            out.insert(key, Reader<T>::read(value, Path::entry(path, key)));
        }
        return out;
    }
};

template <Record T>
struct Reader<T> {
    static T read(const Value &v, const Path &path) { return T::decode(Object::from(v, path)); }
};

template <ValueDecodable T>
    requires(!Record<T>)
struct Reader<T> {
    static T read(const Value &v, const Path &path)
    {
        if constexpr (PathDecodable<T>)
            return T::decodeValue(v, path);
        else
            return T::decodeValue(v, path.toString());
    }
};

// Decodes a whole answer as T. Throws DecodeError.
template <class T>
T decode(const QByteArray &bytes)
{
    const std::shared_ptr<const Document> document = parseDocument(bytes);
    return Reader<T>::read(rootOf(document), Path());
}

} // namespace Json
