#include "core/Json.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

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

namespace {

// QJsonDocument reads a negative integer below the 64-bit range as the smallest 64-bit value
// (and keeps any double of that value as that integer). Such a literal is handed on as the
// nearest double below the range instead, which a whole-number field refuses. Returns the
// bytes unchanged when there is none (the usual case).
QByteArray markNegativeOverflow(const QByteArray &bytes, qsizetype from)
{
    static constexpr char smallest[] = "9223372036854775808"; // digits of -2^63
    QByteArray out;
    qsizetype copied = from;
    bool inString = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = from; i < n; ++i) {
        const char c = bytes.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-')
            continue;
        qsizetype end = i + 1;
        while (end < n && bytes.at(end) >= '0' && bytes.at(end) <= '9')
            ++end;
        const qsizetype digits = end - i - 1;
        if (digits < 19 || (end < n && (bytes.at(end) == '.' || bytes.at(end) == 'e' || bytes.at(end) == 'E')))
            continue;
        qsizetype first = i + 1;
        while (first < end - 1 && bytes.at(first) == '0')
            ++first;
        const qsizetype significant = end - first;
        const bool beyond = significant > 19
            || (significant == 19 && std::memcmp(bytes.constData() + first, smallest, 19) > 0);
        if (!beyond)
            continue;
        double value = std::strtod(QByteArray(bytes.constData() + i, end - i).constData(), nullptr);
        if (value >= -9223372036854775808.0)
            value = std::nextafter(-9223372036854775808.0, -HUGE_VAL);
        out.append(bytes.constData() + copied, i - copied).append(QByteArray::number(value, 'g', 17));
        copied = end;
        i = end - 1;
    }
    if (out.isEmpty())
        return from == 0 ? bytes : bytes.mid(from);
    out.append(bytes.constData() + copied, n - copied);
    return out;
}

} // namespace

namespace {

// Whether a "-" is followed by 19 digits or more anywhere (in a text or not): only then can a
// number lie below the 64-bit range, and the careful scan above is needed.
bool mayHoldNegativeOverflow(const QByteArray &bytes, qsizetype from)
{
    const char *p = bytes.constData() + from;
    const char *const end = bytes.constData() + bytes.size();
    while (p < end && (p = static_cast<const char *>(std::memchr(p, '-', size_t(end - p))))) {
        const char *digits = ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        if (p - digits >= 19)
            return true;
    }
    return false;
}

} // namespace

QJsonValue parse(const QByteArray &bytes)
{
    // A UTF-8 byte-order mark in front of the text is allowed and carries no meaning.
    const qsizetype from = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray text = mayHoldNegativeOverflow(bytes, from) ? markNegativeOverflow(bytes, from)
                            : from == 0                          ? bytes
                                                                 : bytes.mid(from);
    const auto invalid = [] { return DecodeError(QStringLiteral("The data couldn't be read because it isn't valid JSON.")); };
    qsizetype first = 0;
    while (first < text.size() && (text.at(first) == ' ' || text.at(first) == '\n' || text.at(first) == '\r' || text.at(first) == '\t'))
        ++first;
    QJsonParseError error{};
    if (first < text.size() && (text.at(first) == '{' || text.at(first) == '[')) {
        // An object or a list, as nearly every answer is: parsed as it is.
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError)
            throw invalid();
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }
    // QJsonDocument only takes objects and arrays at the top; wrap the bytes so that any
    // JSON value parses, and unwrap it again.
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped.append('[').append(text).append(']');
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw invalid();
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
}

Object::Object(const QJsonObject &object, const Path &path) : m_object(object), m_path(path)
{
}

namespace {

// A field name with the key the service sends it under ("endDate" -> "end_date"), made once
// per name. Nodes of the map never move, so a key can be pointed at for as long as the
// thread runs.
struct FieldKey {
    QString wire;
    QByteArray latin1;
    // Whether the key is looked up in the object's keys. In their sorted order the snake_case
    // key comes after every other spelling with the same field name ("endDate", "END_DATE",
    // "end__date"), so when it is there it is the one that wins; the service sends no other.
    // That holds for names of ASCII letters starting in lower case; a digit sorts before "_"
    // ("line2" would lose to "line_2"), so other names compare every key's field name.
    bool direct = false;
    QString field; // the field's own name, for a key sent in camelCase
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
};

QString snakeFromCamel(const QString &field);

const FieldKey &fieldKey(QAnyStringView field)
{
    thread_local std::unordered_map<std::string, FieldKey, NameHash, std::equal_to<>> keys;
    // The names are short ASCII words: read as bytes without making a string.
    char bytes[64];
    qsizetype n = 0;
    bool ascii = field.size() < qsizetype(sizeof bytes);
    field.visit([&](auto view) {
        for (qsizetype i = 0; ascii && i < view.size(); ++i) {
            const uint c = uint(QChar(view[i]).unicode());
            ascii = c < 0x80;
            bytes[n++] = char(c);
        }
    });
    const std::string name = ascii ? std::string() : field.toString().toStdString();
    const std::string_view lookup = ascii ? std::string_view(bytes, size_t(n)) : std::string_view(name);
    const auto it = keys.find(lookup);
    if (it != keys.end())
        return it->second;
    FieldKey key;
    key.field = field.toString();
    key.wire = snakeFromCamel(key.field);
    key.latin1 = key.wire.toLatin1();
    key.direct = ascii && n > 0 && bytes[0] >= 'a' && bytes[0] <= 'z';
    for (qsizetype i = 0; key.direct && i < n; ++i)
        key.direct = (bytes[i] >= 'a' && bytes[i] <= 'z') || (bytes[i] >= 'A' && bytes[i] <= 'Z');
    return keys.emplace(std::string(lookup), std::move(key)).first->second;
}

} // namespace

Object::Found Object::find(QAnyStringView field) const
{
    const FieldKey &key = fieldKey(field);
    if (key.direct) {
        auto it = m_object.constFind(QLatin1StringView(key.latin1));
        if (it != m_object.constEnd())
            return {it.value(), &key.wire};
        if (key.wire.size() != key.field.size()) {
            it = m_object.constFind(QStringView(key.field));
            if (it != m_object.constEnd())
                return {it.value(), &key.field};
        }
        return {};
    }
    const QList<Field> &all = fields();
    for (qsizetype i = all.size(); i-- > 0;) {
        if (QAnyStringView(all[i].name) == field)
            return {all[i].value, &all[i].wireKey};
    }
    return {};
}

const QList<Object::Field> &Object::fields() const
{
    if (!m_fields) {
        auto fields = std::make_shared<QList<Field>>();
        fields->reserve(m_object.size());
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            QString key = it.key();
            QString name = camelFromSnake(key);
            fields->append(Field{std::move(name), std::move(key), it.value()});
        }
        m_fields = std::move(fields);
    }
    return *m_fields;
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

QJsonValue Object::value(QAnyStringView field) const
{
    const Found f = find(field);
    return f.wireKey ? f.value : QJsonValue(QJsonValue::Undefined);
}

bool Object::has(QAnyStringView field) const
{
    const Found f = find(field);
    return f.wireKey && !f.value.isNull() && !f.value.isUndefined();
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

QString Object::where(QAnyStringView field) const
{
    const Found f = find(field);
    const QString key = f.wireKey ? *f.wireKey : snakeFromCamel(field.toString());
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
    // The usual case, a whole number well inside the range, without a variant: Qt hands an
    // integer it kept exactly back exactly.
    const double whole = v.toDouble();
    if (whole > -9223372036854775808.0 && whole < 9223372036854775808.0 && std::floor(whole) == whole)
        return v.toInteger();
    // Qt keeps integers that fit in 64 bits exactly; a double qualifies only with a whole
    // value inside the range.
    const QVariant variant = v.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double d = v.toDouble();
    // -2^63 itself arrives as an integer; a double of that value was rounded from a number
    // below the range.
    if (!std::isfinite(d) || std::floor(d) != d || d <= -9223372036854775808.0 || d >= 9223372036854775808.0)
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
