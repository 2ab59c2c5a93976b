#include "core/Json.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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


// The answer's values in one table. Texts point into the bytes and only become QStrings when
// read; an object's members and an array's elements sit side by side in their own tables.
class Document {
public:
    enum class Text : quint8 {
        Ascii, // plain ASCII
        Utf8, // valid UTF-8 without escapes
        Escaped, // with backslash escapes, to be decoded
        Owned, // a QString kept in `owned` (a document made from Qt's classes)
    };
    struct Node {
        Value::Type type = Value::Type::Null;
        Text text = Text::Ascii;
        bool flag = false;
        quint32 size = 0; // a text's bytes; an array's elements; an object's members
        union {
            qint64 integer = 0;
            double number;
            quint32 first; // a text's offset in the bytes (or index in `owned`); the first element or member
        };
    };
    struct Member {
        quint32 hash; // of the key's UTF-8
        quint32 key; // a text node
        quint32 value;
    };

    QByteArray bytes;
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<quint32> elements;
    QList<QString> owned;
    // The short texts read so far, by their bytes. An answer repeats the same short texts many
    // times (a status, a kind, a currency, a date, a person's name on each of their items):
    // read once, a text is one string that every record holding it shares, where each reading
    // made a string of its own that the records then kept (a large tour's answers hold some
    // 64,000 texts, 7,000 of them different). A document is read by one thread at a time.
    mutable QHash<QByteArrayView, QString> known;
    static constexpr quint32 knownUpTo = 64; // bytes: longer texts (notes) seldom repeat

    Value value(quint32 node) const { return Value(this, node, nodes[node].type); }
    QString text(const Node &node) const;
    // The text decoded anew.
    QString read(const Node &node) const;
    // Whether a key is exactly these ASCII characters.
    bool keyIs(const Node &key, QLatin1StringView name) const;
};

namespace {

using Node = Document::Node;
using Text = Document::Text;

quint32 hashOf(const char *p, qsizetype n)
{
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= uchar(p[i]);
        h *= 16777619u;
    }
    return h;
}

quint32 hashOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return hashOf(utf8.constData(), utf8.size());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isContinuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of a character beyond ASCII at p, or 0: overlong
// forms, surrogates and anything beyond U+10FFFF are not text.
int utf8Length(const char *p, const char *end)
{
    const uchar c = uchar(*p);
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return end - p >= 2 && isContinuation(p[1]) ? 2 : 0;
    if (c < 0xF0) {
        if (end - p < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
            return 0;
        if ((c == 0xE0 && uchar(p[1]) < 0xA0) || (c == 0xED && uchar(p[1]) >= 0xA0))
            return 0;
        return 3;
    }
    if (c < 0xF5) {
        if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
            return 0;
        if ((c == 0xF0 && uchar(p[1]) < 0x90) || (c == 0xF4 && uchar(p[1]) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// Past the bytes of a text that need no look: not a quote, a backslash or beyond ASCII.
const char *skipPlain(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), chunk);
        const int mask = _mm_movemask_epi8(stop);
        if (mask)
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '"' && *p != '\\' && uchar(*p) < 0x80)
        ++p;
    return p;
}

// Reads plain JSON into a document. Anything it is not sure of makes run() false, and the
// bytes go through QJsonDocument instead: numbers out of the usual forms, at the edges of
// the ranges or very long, escapes JSON does not define, invalid UTF-8, deep nesting.
class Parser {
public:
    Parser(Document &document, const char *from, const char *end)
        : m_d(document), m_begin(document.bytes.constData()), m_p(from), m_end(end)
    {
    }

    bool run()
    {
        space();
        quint32 root = 0;
        if (!value(root, 0))
            return false;
        space();
        return m_p == m_end;
    }

private:
    // Deeper than this is left to QJsonDocument, which has a limit of its own.
    static constexpr int maxDepth = 200;

    void space()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    quint32 newNode()
    {
        m_d.nodes.emplace_back();
        return quint32(m_d.nodes.size() - 1);
    }

    bool literal(const char *word, qsizetype size)
    {
        if (m_end - m_p < size || std::memcmp(m_p, word, size_t(size)) != 0)
            return false;
        m_p += size;
        return true;
    }

    bool value(quint32 &index, int depth)
    {
        if (m_p >= m_end)
            return false;
        index = newNode();
        switch (*m_p) {
        case '{':
            return object(index, depth);
        case '[':
            return array(index, depth);
        case '"': {
            Node node;
            if (!string(node, nullptr))
                return false;
            m_d.nodes[index] = node;
            return true;
        }
        case 't':
            m_d.nodes[index].type = Value::Type::Bool;
            m_d.nodes[index].flag = true;
            return literal("true", 4);
        case 'f':
            m_d.nodes[index].type = Value::Type::Bool;
            return literal("false", 5);
        case 'n':
            return literal("null", 4);
        default:
            return number(m_d.nodes[index]);
        }
    }

    bool object(quint32 index, int depth)
    {
        if (depth >= maxDepth)
            return false;
        ++m_p;
        space();
        const size_t mark = m_members.size();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
        } else {
            for (;;) {
                if (m_p >= m_end || *m_p != '"')
                    return false;
                Document::Member member{};
                member.key = newNode();
                Node key;
                if (!string(key, &member.hash))
                    return false;
                m_d.nodes[member.key] = key;
                space();
                if (m_p >= m_end || *m_p != ':')
                    return false;
                ++m_p;
                space();
                if (!value(member.value, depth + 1))
                    return false;
                m_members.push_back(member);
                space();
                if (m_p < m_end && *m_p == ',') {
                    ++m_p;
                    space();
                    continue;
                }
                if (m_p < m_end && *m_p == '}') {
                    ++m_p;
                    break;
                }
                return false;
            }
        }
        Node &node = m_d.nodes[index];
        node.type = Value::Type::Object;
        node.first = quint32(m_d.members.size());
        node.size = quint32(m_members.size() - mark);
        m_d.members.insert(m_d.members.end(), m_members.begin() + qsizetype(mark), m_members.end());
        m_members.resize(mark);
        return true;
    }

    bool array(quint32 index, int depth)
    {
        if (depth >= maxDepth)
            return false;
        ++m_p;
        space();
        const size_t mark = m_elements.size();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
        } else {
            for (;;) {
                quint32 element = 0;
                if (!value(element, depth + 1))
                    return false;
                m_elements.push_back(element);
                space();
                if (m_p < m_end && *m_p == ',') {
                    ++m_p;
                    space();
                    continue;
                }
                if (m_p < m_end && *m_p == ']') {
                    ++m_p;
                    break;
                }
                return false;
            }
        }
        Node &node = m_d.nodes[index];
        node.type = Value::Type::Array;
        node.first = quint32(m_d.elements.size());
        node.size = quint32(m_elements.size() - mark);
        m_d.elements.insert(m_d.elements.end(), m_elements.begin() + qsizetype(mark), m_elements.end());
        m_elements.resize(mark);
        return true;
    }

    bool string(Node &node, quint32 *hash)
    {
        ++m_p;
        const char *const start = m_p;
        Text text = Text::Ascii;
        for (;;) {
            m_p = skipPlain(m_p, m_end);
            if (m_p >= m_end)
                return false;
            const char c = *m_p;
            if (c == '"')
                break;
            if (c == '\\') {
                text = Text::Escaped;
                if (m_end - m_p < 2)
                    return false;
                switch (m_p[1]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    m_p += 2;
                    break;
                case 'u':
                    if (m_end - m_p < 6 || hexValue(m_p[2]) < 0 || hexValue(m_p[3]) < 0 || hexValue(m_p[4]) < 0
                        || hexValue(m_p[5]) < 0)
                        return false;
                    m_p += 6;
                    break;
                default:
                    return false;
                }
                continue;
            }
            const int length = utf8Length(m_p, m_end);
            if (!length)
                return false;
            if (text == Text::Ascii)
                text = Text::Utf8;
            m_p += length;
        }
        node.type = Value::Type::String;
        node.text = text;
        node.first = quint32(start - m_begin);
        node.size = quint32(m_p - start);
        ++m_p;
        if (hash)
            *hash = text == Text::Escaped ? hashOf(m_d.text(node)) : hashOf(start, node.size);
        return true;
    }

    bool number(Node &node)
    {
        const char *const start = m_p;
        const bool negative = *m_p == '-';
        if (negative)
            ++m_p;
        if (m_p >= m_end)
            return false;
        const char *const digits = m_p;
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        } else {
            return false;
        }
        const char *const digitsEnd = m_p;
        bool whole = true;
        bool nonZero = false;
        for (const char *d = digits; d < digitsEnd; ++d)
            nonZero |= *d != '0';
        if (m_p < m_end && *m_p == '.') {
            whole = false;
            const char *const fraction = ++m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                nonZero |= *m_p++ != '0';
            if (m_p == fraction)
                return false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            const char *const exponent = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == exponent)
                return false;
        }
        if (whole) {
            // Up to 19 digits fit in 64 bits unsigned; the range's edges are checked here,
            // longer numbers go to QJsonDocument.
            const qsizetype count = digitsEnd - digits;
            if (count > 19)
                return false;
            quint64 magnitude = 0;
            for (const char *d = digits; d < digitsEnd; ++d)
                magnitude = magnitude * 10 + quint64(*d - '0');
            constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
            if (magnitude > largest + (negative ? 1 : 0))
                return false;
            node.type = Value::Type::Integer;
            node.integer = negative ? qint64(0 - magnitude) : qint64(magnitude);
            return true;
        }
        if (m_p - start > 40)
            return false;
        double value = 0;
        const auto result = std::from_chars(start, m_p, value);
        if (result.ec != std::errc() || result.ptr != m_p || !std::isfinite(value))
            return false;
        // Results that lose their digits to the bottom of the range are left to QJsonDocument.
        if ((value == 0 && nonZero) || std::fpclassify(value) == FP_SUBNORMAL)
            return false;
        // As QJsonDocument keeps it: a whole value within the range as an integer.
        if (std::floor(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
            node.type = Value::Type::Integer;
            node.integer = qint64(value);
        } else {
            node.type = Value::Type::Double;
            node.number = value;
        }
        return true;
    }

    Document &m_d;
    const char *const m_begin;
    const char *m_p;
    const char *const m_end;
    std::vector<Document::Member> m_members; // of the objects being read, innermost last
    std::vector<quint32> m_elements; // of the arrays being read
};

quint32 addValue(Document &d, const QJsonValue &value)
{
    const quint32 index = quint32(d.nodes.size());
    d.nodes.emplace_back();
    Node node;
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        node.type = Value::Type::Null;
        break;
    case QJsonValue::Bool:
        node.type = Value::Type::Bool;
        node.flag = value.toBool();
        break;
    case QJsonValue::Double: {
        // Qt keeps a number it could keep exactly as an integer.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            node.type = Value::Type::Integer;
            node.integer = variant.toLongLong();
        } else {
            node.type = Value::Type::Double;
            node.number = value.toDouble();
        }
        break;
    }
    case QJsonValue::String:
        node.type = Value::Type::String;
        node.text = Text::Owned;
        node.first = quint32(d.owned.size());
        d.owned.append(value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        std::vector<quint32> elements;
        elements.reserve(size_t(array.size()));
        for (const QJsonValue &element : array)
            elements.push_back(addValue(d, element));
        node.type = Value::Type::Array;
        node.first = quint32(d.elements.size());
        node.size = quint32(elements.size());
        d.elements.insert(d.elements.end(), elements.begin(), elements.end());
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        std::vector<Document::Member> members;
        members.reserve(size_t(object.size()));
        for (auto it = object.begin(); it != object.end(); ++it) {
            Document::Member member{};
            member.key = quint32(d.nodes.size());
            Node key;
            key.type = Value::Type::String;
            key.text = Text::Owned;
            key.first = quint32(d.owned.size());
            d.owned.append(it.key());
            d.nodes.push_back(key);
            member.hash = hashOf(it.key());
            member.value = addValue(d, it.value());
            members.push_back(member);
        }
        node.type = Value::Type::Object;
        node.first = quint32(d.members.size());
        node.size = quint32(members.size());
        d.members.insert(d.members.end(), members.begin(), members.end());
        break;
    }
    }
    d.nodes[index] = node;
    return index;
}

// Keys in the order QJsonObject keeps them: by code point (UTF-16 puts surrogates, that is
// characters beyond U+FFFF, before U+E000..U+FFFF; they are moved behind).
bool keyLess(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        const auto order = [](char16_t u) -> quint32 { return u >= 0xD800 && u < 0xE000 ? u + 0x2000u : u >= 0xE000 ? u - 0x800u : u; };
        return order(x) < order(y);
    }
    return a.size() < b.size();
}

} // namespace

QString Document::text(const Node &node) const
{
    if (node.text == Text::Owned)
        return owned.at(node.first);
    if (node.size > knownUpTo)
        return read(node);
    const QByteArrayView raw(bytes.constData() + node.first, node.size);
    auto it = known.find(raw);
    if (it == known.end())
        it = known.insert(raw, read(node));
    return *it;
}

QString Document::read(const Node &node) const
{
    const char *const data = bytes.constData() + node.first;
    switch (node.text) {
    case Text::Ascii:
        return QString::fromLatin1(data, node.size);
    case Text::Utf8:
        return QString::fromUtf8(data, node.size);
    case Text::Owned:
        return owned.at(node.first);
    case Text::Escaped:
        break;
    }
    // Each escape is one UTF-16 unit, as QJsonDocument reads it (a pair of \u escapes makes a
    // character beyond U+FFFF; one alone stays as it is).
    QString out(node.size, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    const char *p = data;
    const char *const end = data + node.size;
    while (p < end) {
        const uchar c = uchar(*p);
        if (c == '\\') {
            switch (p[1]) {
            case 'b':
                *to++ = 0x08;
                break;
            case 'f':
                *to++ = 0x0C;
                break;
            case 'n':
                *to++ = 0x0A;
                break;
            case 'r':
                *to++ = 0x0D;
                break;
            case 't':
                *to++ = 0x09;
                break;
            case 'u':
                *to++ = char16_t((hexValue(p[2]) << 12) | (hexValue(p[3]) << 8) | (hexValue(p[4]) << 4) | hexValue(p[5]));
                p += 4;
                break;
            default: // '"', '\\', '/'
                *to++ = char16_t(uchar(p[1]));
                break;
            }
            p += 2;
        } else if (c < 0x80) {
            *to++ = c;
            ++p;
        } else if (c < 0xE0) {
            *to++ = char16_t(((c & 0x1F) << 6) | (uchar(p[1]) & 0x3F));
            p += 2;
        } else if (c < 0xF0) {
            *to++ = char16_t(((c & 0x0F) << 12) | ((uchar(p[1]) & 0x3F) << 6) | (uchar(p[2]) & 0x3F));
            p += 3;
        } else {
            const char32_t u = ((c & 0x07) << 18) | ((uchar(p[1]) & 0x3F) << 12) | ((uchar(p[2]) & 0x3F) << 6) | (uchar(p[3]) & 0x3F);
            *to++ = QChar::highSurrogate(u);
            *to++ = QChar::lowSurrogate(u);
            p += 4;
        }
    }
    out.truncate(to - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

bool Document::keyIs(const Node &key, QLatin1StringView name) const
{
    if (key.text == Text::Ascii || key.text == Text::Utf8)
        return key.size == quint32(name.size()) && std::memcmp(bytes.constData() + key.first, name.data(), key.size) == 0;
    return text(key) == name;
}

std::shared_ptr<const Document> parseDocument(const QByteArray &bytes)
{
    auto document = std::make_shared<Document>();
    document->bytes = bytes;
    // A UTF-8 byte-order mark in front of the text is allowed and carries no meaning.
    const qsizetype from = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.size() < std::numeric_limits<qint32>::max()) {
        // Room for answers of the usual shape, so that the tables are not moved while they
        // fill (room not written to costs no memory).
        document->nodes.reserve(size_t(bytes.size() / 8 + 4));
        document->members.reserve(size_t(bytes.size() / 16 + 4));
        document->elements.reserve(size_t(bytes.size() / 64 + 4));
        Parser parser(*document, bytes.constData() + from, bytes.constData() + bytes.size());
        if (parser.run())
            return document;
    }
    return documentOf(parse(bytes));
}

bool isPlainJson(const QByteArray &bytes)
{
    Document document;
    document.bytes = bytes;
    const qsizetype from = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return bytes.size() < std::numeric_limits<qint32>::max()
        && Parser(document, bytes.constData() + from, bytes.constData() + bytes.size()).run();
}

std::shared_ptr<const Document> documentOf(const QJsonValue &value)
{
    auto document = std::make_shared<Document>();
    addValue(*document, value);
    return document;
}

Value rootOf(const std::shared_ptr<const Document> &document)
{
    return document->value(0);
}

bool Value::toBool() const
{
    return m_type == Type::Bool && m_document->nodes[m_node].flag;
}

double Value::toDouble() const
{
    if (m_type == Type::Integer)
        return double(m_document->nodes[m_node].integer);
    if (m_type == Type::Double)
        return m_document->nodes[m_node].number;
    return 0;
}

qint64 Value::toInteger() const
{
    return m_type == Type::Integer ? m_document->nodes[m_node].integer : 0;
}

QString Value::toString() const
{
    return m_type == Type::String ? m_document->text(m_document->nodes[m_node]) : QString();
}

qsizetype Value::size() const
{
    return m_type == Type::Array || m_type == Type::Object ? m_document->nodes[m_node].size : 0;
}

Value Value::at(qsizetype index) const
{
    const Document::Node &node = m_document->nodes[m_node];
    return m_document->value(m_document->elements[node.first + quint32(index)]);
}

QString Value::keyAt(qsizetype index) const
{
    const Document::Node &node = m_document->nodes[m_node];
    return m_document->text(m_document->nodes[m_document->members[node.first + quint32(index)].key]);
}

Value Value::valueAt(qsizetype index) const
{
    const Document::Node &node = m_document->nodes[m_node];
    return m_document->value(m_document->members[node.first + quint32(index)].value);
}

QList<std::pair<QString, Value>> Value::members() const
{
    QList<std::pair<QString, Value>> out;
    const qsizetype n = m_type == Type::Object ? size() : 0;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append({keyAt(i), valueAt(i)});
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return keyLess(a.first, b.first); });
    // Of equal keys the last one sent stays.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (kept > 0 && out[kept - 1].first == out[i].first)
            out[kept - 1] = out[i];
        else
            out[kept++] = out[i];
    }
    out.resize(kept);
    return out;
}

QJsonValue Value::toJsonValue() const
{
    switch (m_type) {
    case Type::Undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::Bool:
        return QJsonValue(toBool());
    case Type::Integer:
        return QJsonValue(toInteger());
    case Type::Double:
        return QJsonValue(toDouble());
    case Type::String:
        return QJsonValue(toString());
    case Type::Array: {
        QJsonArray array;
        for (qsizetype i = 0; i < size(); ++i)
            array.append(at(i).toJsonValue());
        return array;
    }
    case Type::Object: {
        QJsonObject object;
        for (qsizetype i = 0; i < size(); ++i)
            object.insert(keyAt(i), valueAt(i).toJsonValue());
        return object;
    }
    }
    return QJsonValue();
}

Object::Object(const QJsonObject &object, const QString &path) : Object(object, Path(path))
{
}

Object::Object(const QJsonObject &object, const Path &path)
    : m_path(path), m_document(documentOf(QJsonValue(object)))
{
    m_value = rootOf(m_document);
}

namespace {

// A field name with the key the service sends it under ("endDate" -> "end_date"), made once
// per name. Nodes of the map never move, so a key can be pointed at for as long as the
// thread runs.
struct FieldKey {
    QString wire;
    QByteArray latin1;
    quint32 wireHash = 0;
    // Whether the key is looked up among the object's keys. In QJsonObject's sorted order the
    // snake_case key comes after every other spelling with the same field name ("endDate",
    // "END_DATE", "end__date"), so when it is there it is the one that wins; the service sends
    // no other. That holds for names of ASCII letters starting in lower case; a digit sorts
    // before "_" ("line2" would lose to "line_2"), so other names compare every key's field
    // name.
    bool direct = false;
    QString field; // the field's own name, for a key sent in camelCase
    QByteArray fieldLatin1;
    quint32 fieldHash = 0;
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
};

QString snakeFromCamel(const QString &field);

const FieldKey &namedKey(QAnyStringView field);

// Whether the name is exactly that key's field name.
bool sameName(QAnyStringView field, const FieldKey &key)
{
    bool same = false;
    field.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            same = view.size() == key.field.size()
                && std::memcmp(view.data(), key.field.constData(), size_t(view.size()) * sizeof(QChar)) == 0;
        } else {
            same = view.size() == key.fieldLatin1.size()
                && std::memcmp(view.data(), key.fieldLatin1.constData(), size_t(view.size())) == 0;
        }
    });
    return same;
}

const FieldKey &fieldKey(QAnyStringView field)
{
    // Records name their fields with literals: the same characters at the same address on every
    // call. A small table by address finds them without hashing the name; the characters are
    // still compared, so other characters at a reused address are never taken for the name.
    struct Slot {
        const void *data = nullptr;
        const FieldKey *key = nullptr;
    };
    thread_local std::array<Slot, 1024> table;
    const auto address = quintptr(field.data());
    Slot &slot = table[((address >> 3) ^ (address >> 13)) & (table.size() - 1)];
    if (slot.data == field.data() && slot.key && sameName(field, *slot.key))
        return *slot.key;
    const FieldKey &key = namedKey(field);
    if (!key.fieldLatin1.isEmpty() && sameName(field, key))
        slot = Slot{field.data(), &key};
    return key;
}

const FieldKey &namedKey(QAnyStringView field)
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
    key.wireHash = hashOf(key.latin1.constData(), key.latin1.size());
    key.fieldLatin1 = key.field.toLatin1();
    key.fieldHash = hashOf(key.fieldLatin1.constData(), key.fieldLatin1.size());
    key.direct = ascii && n > 0 && bytes[0] >= 'a' && bytes[0] <= 'z';
    for (qsizetype i = 0; key.direct && i < n; ++i)
        key.direct = (bytes[i] >= 'a' && bytes[i] <= 'z') || (bytes[i] >= 'A' && bytes[i] <= 'Z');
    return keys.emplace(std::string(lookup), std::move(key)).first->second;
}

} // namespace

Object::Found Object::find(QAnyStringView field) const
{
    if (!m_value.isObject())
        return {};
    const FieldKey &key = fieldKey(field);
    if (key.direct) {
        const Document &d = *m_value.m_document;
        const Document::Node &node = d.nodes[m_value.m_node];
        // One pass from the last key back: the snake_case key wins wherever it is; else the
        // last key in camelCase.
        const bool camel = key.wire.size() != key.field.size();
        qint64 camelAt = -1;
        for (quint32 i = node.first + node.size; i-- > node.first;) {
            const Document::Member &member = d.members[i];
            if (member.hash == key.wireHash && d.keyIs(d.nodes[member.key], QLatin1StringView(key.latin1)))
                return {d.value(member.value), &key.wire};
            if (camel && camelAt < 0 && member.hash == key.fieldHash
                && d.keyIs(d.nodes[member.key], QLatin1StringView(key.fieldLatin1)))
                camelAt = i;
        }
        if (camelAt >= 0)
            return {d.value(d.members[camelAt].value), &key.field};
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
        const QList<std::pair<QString, Value>> members = m_value.members();
        fields->reserve(members.size());
        for (const auto &[key, value] : members)
            fields->append(Field{camelFromSnake(key), key, value});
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

Object Object::from(const Value &value, const Path &path)
{
    if (!value.isObject())
        typeError(path, "an object");
    Object object;
    object.m_value = value;
    object.m_path = path;
    return object;
}

QJsonValue Object::value(QAnyStringView field) const
{
    const Found f = find(field);
    return f.wireKey ? f.value.toJsonValue() : QJsonValue(QJsonValue::Undefined);
}

bool Object::has(QAnyStringView field) const
{
    const Found f = find(field);
    return f.wireKey && !f.value.isNull() && !f.value.isUndefined();
}

QJsonObject Object::json() const
{
    return m_value.toJsonValue().toObject();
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

qint64 Reader<qint64>::read(const Value &v, const Path &path)
{
    if (!v.isNumber())
        typeError(path, "a whole number");
    // QJsonDocument keeps a number as an integer when it can be kept exactly (-2^63 included);
    // any other double is not a whole number within the range.
    if (v.isInteger())
        return v.toInteger();
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d <= -9223372036854775808.0 || d >= 9223372036854775808.0)
        typeError(path, "a whole number");
    return static_cast<qint64>(d);
}

int Reader<int>::read(const Value &v, const Path &path)
{
    const qint64 n = Reader<qint64>::read(v, path);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        typeError(path, "a whole number in range");
    return static_cast<int>(n);
}

} // namespace Json
