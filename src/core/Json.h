#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <concepts>
#include <optional>
#include <stdexcept>

// Strict decoding of the service's JSON.
//
// Every record reads its fields through Json::Object, so the rules live in one place:
//  - the service's snake_case keys are turned into field names ("end_date" -> "endDate")
//    before matching, exactly as the shared decoder of the service answers does;
//  - a required field needs its key with a non-null value of the field's JSON type;
//  - an optional field is absent for a missing key or null, and an error for another type;
//  - keys a record does not declare are ignored;
//  - the first field that breaks a rule throws DecodeError naming the wire key.
//
// A record type provides   static T decode(const Json::Object &o);
// A value type that reads any JSON value provides
//                          static T decodeValue(const QJsonValue &v, const QString &path);
// (JSONValue does; so may enumerations read from strings).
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

class Object;

template <class T>
concept Record = requires(const Object &o) {
    { T::decode(o) } -> std::same_as<T>;
};

template <class T>
concept ValueDecodable = requires(const QJsonValue &v, const QString &p) {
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
    // Throws DecodeError unless the value is an object.
    static Object from(const QJsonValue &value, const QString &path = QString());

    // The field's value by field name (camelCase); undefined when the key is missing.
    QJsonValue value(const QString &field) const;
    bool contains(const QString &field) const { return m_fields.contains(field); }
    // Present and not null.
    bool has(const QString &field) const;

    template <class T>
    T required(const QString &field) const
    {
        const auto it = m_fields.constFind(field);
        if (it == m_fields.constEnd())
            throw DecodeError(where(field) + QStringLiteral(": missing"));
        if (it->value.isNull() && !AcceptsNull<T>::value)
            throw DecodeError(where(field) + QStringLiteral(": null"));
        return Reader<T>::read(it->value, where(field));
    }

    template <class T>
    std::optional<T> optional(const QString &field) const
    {
        const auto it = m_fields.constFind(field);
        if (it == m_fields.constEnd() || it->value.isNull() || it->value.isUndefined())
            return std::nullopt;
        return Reader<T>::read(it->value, where(field));
    }

    // "tours[0].end_date": the wire key of a field under this object's path.
    QString where(const QString &field) const;
    const QString &path() const { return m_path; }
    QJsonObject json() const { return m_object; }

private:
    struct Field {
        QString wireKey;
        QJsonValue value;
    };
    QHash<QString, Field> m_fields;
    QJsonObject m_object;
    QString m_path;
};

[[noreturn]] void typeError(const QString &path, const char *expected);

template <>
struct Reader<QString> {
    static QString read(const QJsonValue &v, const QString &path)
    {
        if (!v.isString())
            typeError(path, "a text");
        return v.toString();
    }
};

template <>
struct Reader<bool> {
    static bool read(const QJsonValue &v, const QString &path)
    {
        if (!v.isBool())
            typeError(path, "true or false");
        return v.toBool();
    }
};

// A JSON number with a whole value within the signed 64-bit range.
template <>
struct Reader<qint64> {
    static qint64 read(const QJsonValue &v, const QString &path);
};

template <>
struct Reader<int> {
    static int read(const QJsonValue &v, const QString &path);
};

template <>
struct Reader<double> {
    static double read(const QJsonValue &v, const QString &path)
    {
        if (!v.isDouble())
            typeError(path, "a number");
        return v.toDouble();
    }
};

template <class T>
struct Reader<QList<T>> {
    static QList<T> read(const QJsonValue &v, const QString &path)
    {
        if (!v.isArray())
            typeError(path, "a list");
        const QJsonArray array = v.toArray();
        QList<T> out;
        out.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString at = path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
            const QJsonValue element = array.at(i);
            if (element.isNull() && !AcceptsNull<T>::value)
                throw DecodeError(at + QStringLiteral(": null"));
            out.append(Reader<T>::read(element, at));
        }
        return out;
    }
};

// A map keyed by the texts exactly as sent (no key conversion). A null value drops the
// entry unless T accepts null.
template <class T>
struct Reader<QMap<QString, T>> {
    static QMap<QString, T> read(const QJsonValue &v, const QString &path)
    {
        if (!v.isObject())
            typeError(path, "an object");
        const QJsonObject object = v.toObject();
        QMap<QString, T> out;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isNull() && !AcceptsNull<T>::value)
                continue;
            out.insert(it.key(), Reader<T>::read(it.value(), path + QLatin1Char('.') + it.key()));
        }
        return out;
    }
};

template <Record T>
struct Reader<T> {
    static T read(const QJsonValue &v, const QString &path) { return T::decode(Object::from(v, path)); }
};

template <ValueDecodable T>
    requires(!Record<T>)
struct Reader<T> {
    static T read(const QJsonValue &v, const QString &path) { return T::decodeValue(v, path); }
};

// Decodes a whole answer as T. Throws DecodeError.
template <class T>
T decode(const QByteArray &bytes)
{
    return Reader<T>::read(parse(bytes), QString());
}

} // namespace Json
