#include "core/Json.h"

#include <cmath>

namespace Json {

DecodeError::DecodeError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// The same conversion for a key of ASCII characters, in one pass and one allocation.
QString camelFromAsciiSnake(const QString &key)
{
    const qsizetype n = key.size();
    qsizetype first = 0;
    while (first < n && key.at(first) == QLatin1Char('_'))
        ++first;
    qsizetype last = n - 1;
    while (last > first && key.at(last) == QLatin1Char('_'))
        --last;
    QString out;
    out.reserve(n);
    out.append(QStringView(key).left(first));
    bool firstWord = true;
    bool wordStart = true;
    for (qsizetype i = first; i <= last; ++i) {
        const char c = char(key.at(i).unicode());
        if (c == '_') {
            if (!wordStart)
                firstWord = false;
            wordStart = true;
            continue;
        }
        if (firstWord || !wordStart)
            out.append(QLatin1Char(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c));
        else
            out.append(QLatin1Char(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c));
        wordStart = false;
    }
    out.append(QStringView(key).mid(last + 1));
    return out;
}

} // namespace

QString camelFromSnake(const QString &key)
{
    bool underscore = false;
    bool ascii = true;
    for (const QChar c : key) {
        underscore |= c == QLatin1Char('_');
        ascii &= c.unicode() < 0x80;
    }
    if (!underscore)
        return key;
    if (ascii)
        return camelFromAsciiSnake(key);
    // Keep leading and trailing underscores as they are.
    qsizetype first = 0;
    while (first < key.size() && key.at(first) == QLatin1Char('_'))
        ++first;
    if (first == key.size())
        return key;
    qsizetype last = key.size() - 1;
    while (last > first && key.at(last) == QLatin1Char('_'))
        --last;
    const QString core = key.mid(first, last - first + 1);
    const QStringList words = core.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QString out = key.left(first);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &w = words.at(i);
        if (i == 0) {
            out += w.toLower();
        } else {
            out += w.left(1).toUpper() + w.mid(1).toLower();
        }
    }
    out += key.mid(last + 1);
    return out;
}

QJsonValue parse(const QByteArray &bytes)
{
    // QJsonDocument only takes objects and arrays at the top; wrap the bytes so that any
    // JSON value parses, and unwrap it again.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + bytes + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
        throw DecodeError(QStringLiteral("The data couldn't be read because it isn't valid JSON."));
    }
    return doc.array().first();
}

QString Path::toString() const
{
    switch (m_kind) {
    case Kind::Text:
        break;
    case Kind::Field: {
        const QString parent = m_parent->toString();
        return parent.isEmpty() ? *m_key : parent + QLatin1Char('.') + *m_key;
    }
    case Kind::Entry:
        return m_parent->toString() + QLatin1Char('.') + *m_key;
    case Kind::Index:
        return m_parent->toString() + QLatin1Char('[') + QString::number(m_index) + QLatin1Char(']');
    }
    return m_text;
}

Object::Object(const QJsonObject &object, const QString &path) : m_object(object), m_path(path)
{
    read(object);
}

Object::Object(const QJsonObject &object, const Path &path) : m_object(object), m_path(path)
{
    read(object);
}

void Object::read(const QJsonObject &object)
{
    m_fields.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        QString key = it.key();
        QString name = camelFromSnake(key);
        m_fields.append(Field{std::move(name), std::move(key), it.value()});
    }
}

Object Object::from(const QJsonValue &value, const QString &path)
{
    if (!value.isObject())
        typeError(path, "an object");
    return Object(value.toObject(), path);
}

Object Object::from(const QJsonValue &value, const Path &path)
{
    if (!value.isObject())
        typeError(path, "an object");
    return Object(value.toObject(), path);
}

QJsonValue Object::value(const QString &field) const
{
    const Field *f = find(field);
    return f ? f->value : QJsonValue(QJsonValue::Undefined);
}

bool Object::has(const QString &field) const
{
    const Field *f = find(field);
    return f && !f->value.isNull() && !f->value.isUndefined();
}

namespace {

// A missing key is named as the service would send it: "endDate" -> "end_date".
QString snakeFromCamel(const QString &field)
{
    QString out;
    out.reserve(field.size() + 4);
    for (const QChar c : field) {
        if (c.isUpper() && !out.isEmpty()) {
            out += QLatin1Char('_');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString Object::where(const QString &field) const
{
    const Field *f = find(field);
    const QString key = f ? f->wireKey : snakeFromCamel(field);
    return Path(m_path, key).toString();
}

void typeError(const QString &path, const char *expected)
{
    const QString where = path.isEmpty() ? QStringLiteral("answer") : path;
    throw DecodeError(where + QStringLiteral(": expected ") + QLatin1String(expected));
}

void typeError(const Path &path, const char *expected)
{
    typeError(path.toString(), expected);
}

qint64 Reader<qint64>::read(const QJsonValue &v, const Path &path)
{
    if (!v.isDouble())
        typeError(path, "a whole number");
    // Qt keeps integers that fit in 64 bits exactly; a double qualifies only with a whole
    // value inside the range.
    const QVariant variant = v.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        typeError(path, "a whole number");
    return static_cast<qint64>(d);
}

int Reader<int>::read(const QJsonValue &v, const Path &path)
{
    const qint64 n = Reader<qint64>::read(v, path);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        typeError(path, "a whole number in range");
    return static_cast<int>(n);
}

} // namespace Json
