/*
 * Pins down the behaviour of JSONValue, a value that can hold any kind of JSON. Most tests are
 * data driven: a row gives JSON text, Json::decode turns it into a JSONValue, and the result is
 * checked for kind, display text, truth or equality. The numberText rows start from a double
 * instead, because the exact digits matter there. The rules lean on one another: values that
 * compare equal must hash alike, or the QSet in the last test would keep duplicates. Kinds stay
 * strictly apart in comparisons, although isTrue and text read across them.
 */
#include "core/JSONValue.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Lets JSONValue be the type of a test data column, for addColumn and QFETCH. The macro belongs
// outside any namespace.
Q_DECLARE_METATYPE(JSONValue)

namespace {

// Throws Json::DecodeError on text that is not complete JSON, which notJson relies on.
JSONValue parse(const char *json)
{
    return Json::decode<JSONValue>(QByteArray(json));
}

JSONValue num(double n)
{
    return JSONValue::fromNumber(n);
}

JSONValue str(const QString &s)
{
    return JSONValue::fromString(s);
}

// A record with a required and an optional loosely typed field.
struct Flags {
    // The key must be there, but its value may be null, since null is itself a JSONValue.
    JSONValue value;
    // Null and a missing key both leave this empty, so a null flag cannot be told from an absent
    // one.
    std::optional<JSONValue> flag;

    static Flags decode(const Json::Object &o)
    {
        // Braced initialisers are evaluated from left to right, so value is read before flag and
        // its error comes first.
        return Flags{o.required<JSONValue>(QStringLiteral("value")), o.optional<JSONValue>(QStringLiteral("flag"))};
    }
};

} // namespace

class JSONValueTest : public QObject {
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void notJson();
    void nullInRequiredAndOptionalFields();
    void text_data();
    void text();
    void numberText_data();
    void numberText();
    void isTrue_data();
    void isTrue();
    void absentReadsAsFalse();
    void equality_data();
    void equality();
    void negativeZeroHashesLikeZero();
    void setsTellCasesApart();
};

void JSONValueTest::decoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<JSONValue>("expected");
    QTest::addColumn<int>("kind");

    using K = JSONValue::Kind;
    QTest::newRow("true is a bool, never a number") << "true"_ba << JSONValue::fromBool(true) << int(K::Bool);
    QTest::newRow("false") << "false"_ba << JSONValue::fromBool(false) << int(K::Bool);
    QTest::newRow("1 is a number, never a bool") << "1"_ba << num(1) << int(K::Number);
    QTest::newRow("fraction") << "-2.5"_ba << num(-2.5) << int(K::Number);
    // 2^53 + 1 lies halfway between two doubles. The tie goes to the even one, 9007199254740992,
    // so the last digit changes from 3 to 2.
    QTest::newRow("beyond 2^53 keeps the nearest double")
        << "9007199254740993"_ba << num(9007199254740992.0) << int(K::Number);
    QTest::newRow("string 1") << "\"1\""_ba << str(QStringLiteral("1")) << int(K::String);
    QTest::newRow("empty string") << "\"\""_ba << str(QString()) << int(K::String);
    // A default constructed JSONValue is null.
    QTest::newRow("null") << "null"_ba << JSONValue() << int(K::Null);
    QTest::newRow("array of 1 and null")
        << "[1, null]"_ba << JSONValue::fromArray({num(1), JSONValue()}) << int(K::Array);
    // Keys inside a JSONValue are data and are kept as written; first_name does not become
    // firstName.
    QTest::newRow("object key stays snake case")
        << R"({"first_name": "A"})"_ba << JSONValue::fromObject({{QStringLiteral("first_name"), str(QStringLiteral("A"))}})
        << int(K::Object);
    QTest::newRow("nested")
        << R"({"a": [{"b": false}, []]})"_ba
        << JSONValue::fromObject({{QStringLiteral("a"),
                                   JSONValue::fromArray({JSONValue::fromObject({{QStringLiteral("b"), JSONValue::fromBool(false)}}),
                                                         JSONValue::fromArray({})})}})
        << int(K::Object);
}

void JSONValueTest::decoding()
{
    QFETCH(QByteArray, json);
    QFETCH(JSONValue, expected);
    QFETCH(int, kind);

    const JSONValue value = Json::decode<JSONValue>(json);
    // The kind is checked apart from equality, so a mix-up of two kinds shows even if the
    // comparison were to let it pass. It is cast to int to match the column.
    QCOMPARE(int(value.kind()), kind);
    QVERIFY(value == expected);
}

void JSONValueTest::notJson()
{
    // Input cut off in the middle of an object and empty input both throw; neither reads as null.
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, parse("{\"a\": "));
    QVERIFY_THROWS_EXCEPTION(Json::DecodeError, parse(""));
}

void JSONValueTest::nullInRequiredAndOptionalFields()
{
    const Flags nulls = Json::decode<Flags>(R"({"value": null, "flag": null})");
    QVERIFY(nulls.value.isNull());
    QVERIFY(!nulls.flag.has_value());

    // The unknown key "other" is ignored. A flag of false is present, unlike the null flag above:
    // has_value tells whether the key was given, not whether it is true.
    const Flags present = Json::decode<Flags>(R"({"value": [null], "flag": false, "other": 1})");
    QVERIFY(present.value == JSONValue::fromArray({JSONValue()}));
    QVERIFY(present.flag.has_value());
    QVERIFY(*present.flag == JSONValue::fromBool(false));

    try {
        Json::decode<Flags>(R"({"flag": true})");
        // Reached only if decode did not throw; it records the failure and leaves the test.
        QFAIL("a missing required value decoded");
    } catch (const Json::DecodeError &e) {
        QCOMPARE(e.message(), QStringLiteral("value: missing"));
    }
}

void JSONValueTest::text_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");

    // The check mark that text() gives for true. False has no text at all.
    const QString check = QString(QChar(0x2713));
    // When hasText is false, text() returns an empty optional and the text column is not compared.
    QTest::newRow("empty string") << "\"\""_ba << false << QString();
    // Text is not trimmed, so a single blank counts as text while an empty string does not.
    QTest::newRow("one blank stays") << "\" \""_ba << true << QStringLiteral(" ");
    QTest::newRow("text untrimmed") << "\" a b \""_ba << true << QStringLiteral(" a b ");
    QTest::newRow("true") << "true"_ba << true << check;
    QTest::newRow("false") << "false"_ba << false << QString();
    QTest::newRow("null") << "null"_ba << false << QString();
    QTest::newRow("empty array") << "[]"_ba << false << QString();
    QTest::newRow("array without texts") << R"([null, false, ""])"_ba << false << QString();
    // Each element is turned into its own text and the results are joined with a comma and a
    // blank: 1, a and the check mark.
    QTest::newRow("array of 1, a, true") << R"([1, "a", true])"_ba << true << QStringLiteral("1, a, ") + check;
    // The inner array gives "1, 2", which is joined with "3", so nesting leaves no brackets
    // behind.
    QTest::newRow("nested array") << "[[1, 2], 3]"_ba << true << QStringLiteral("1, 2, 3");
    // Elements without text are left out before joining, so no stray commas appear around the x.
    QTest::newRow("array skips empty nested") << R"([[], "x", [null]])"_ba << true << QStringLiteral("x");
    QTest::newRow("name before label") << R"({"name": "A", "label": "B"})"_ba << true << QStringLiteral("A");
    // What counts is whether name has a text, not whether the key exists: an empty name gives way
    // to label.
    QTest::newRow("empty name falls to label") << R"({"name": "", "label": "B"})"_ba << true << QStringLiteral("B");
    QTest::newRow("null name") << R"({"name": null})"_ba << false << QString();
    QTest::newRow("label number") << R"({"label": 7})"_ba << true << QStringLiteral("7");
    QTest::newRow("label without text") << R"({"name": false, "label": ""})"_ba << false << QString();
    // Only name and label are looked at in an object; other keys give no text.
    QTest::newRow("only title") << R"({"title": "T"})"_ba << false << QString();
    QTest::newRow("empty object") << "{}"_ba << false << QString();
    // The name goes through the same rules as any value, so an array there is joined too.
    QTest::newRow("object name is array") << R"({"name": ["x", "y"]})"_ba << true << QStringLiteral("x, y");
    QTest::newRow("object in array") << R"([{"name": "A"}, {"label": "B"}, {}])"_ba << true << QStringLiteral("A, B");
}

void JSONValueTest::text()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, hasText);
    QFETCH(QString, text);

    const std::optional<QString> got = Json::decode<JSONValue>(json).text();
    QCOMPARE(got.has_value(), hasText);
    if (hasText)
        QCOMPARE(*got, text);
}

void JSONValueTest::numberText_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("3") << 3.0 << QStringLiteral("3");
    QTest::newRow("-3") << -3.0 << QStringLiteral("-3");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    // The sign of a negative zero is dropped from the text, though the value itself keeps it.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("2.5") << 2.5 << QStringLiteral("2.5");
    QTest::newRow("-0.75") << -0.75 << QStringLiteral("-0.75");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
    // From 0.0001 upwards the plain form is used. The row 0.00009999 lies just below that limit
    // and switches to an exponent, written with at least two digits: 9.999e-05.
    QTest::newRow("0.0001 plain") << 0.0001 << QStringLiteral("0.0001");
    QTest::newRow("0.00012 plain") << 0.00012 << QStringLiteral("0.00012");
    QTest::newRow("just below 0.0001") << 0.00009999 << QStringLiteral("9.999e-05");
    QTest::newRow("0.00005") << 0.00005 << QStringLiteral("5e-05");
    QTest::newRow("0.00000025") << 0.00000025 << QStringLiteral("2.5e-07");
    QTest::newRow("negative small") << -0.00005 << QStringLiteral("-5e-05");
    QTest::newRow("three-digit exponent") << 1e-300 << QStringLiteral("1e-300");
    // Whole numbers are written out in full however large, with no exponent.
    QTest::newRow("1e20") << 1e20 << QStringLiteral("100000000000000000000");
    QTest::newRow("-1e19") << -1e19 << QStringLiteral("-10000000000000000000");
    // One more than the largest signed 64-bit integer, so a conversion through qint64 would
    // overflow here.
    QTest::newRow("2^63") << 9223372036854775808.0 << QStringLiteral("9223372036854775808");
    // The integer digits of the double itself: 1e23 is not exactly representable.
    QTest::newRow("1e23") << 1e23 << QStringLiteral("99999999999999991611392");
    QTest::newRow("large fraction") << 123456.789 << QStringLiteral("123456.789");
    // Doubles near 1e15 are 0.125 apart, so the half is stored exactly and must not be rounded
    // away.
    QTest::newRow("half beyond 1e15") << 1000000000000000.5 << QStringLiteral("1000000000000000.5");
    // The sum is not the double nearest to 0.3. It takes 17 significant digits to tell the two
    // apart, hence the long text.
    QTest::newRow("shortest of 0.1+0.2") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
}

void JSONValueTest::numberText()
{
    QFETCH(double, number);
    QFETCH(QString, text);

    const std::optional<QString> got = num(number).text();
    // Every number has a text, zero included. Checking first also keeps the dereference below
    // valid.
    QVERIFY(got.has_value());
    QCOMPARE(*got, text);
    // Whatever the form, the digits read back as the same number.
    QCOMPARE(got->toDouble(), number);
}

void JSONValueTest::isTrue_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("expected");

    QTest::newRow("true") << "true"_ba << true;
    QTest::newRow("1") << "1"_ba << true;
    // Any number other than zero is true, negative ones and fractions included.
    QTest::newRow("-1") << "-1"_ba << true;
    QTest::newRow("0.5") << "0.5"_ba << true;
    // Strings are compared without regard to letter case, and the rows accept true, yes, t and 1.
    QTest::newRow("True") << "\"True\""_ba << true;
    QTest::newRow("YES") << "\"YES\""_ba << true;
    QTest::newRow("t") << "\"t\""_ba << true;
    QTest::newRow("T") << "\"T\""_ba << true;
    QTest::newRow("string 1") << "\"1\""_ba << true;
    QTest::newRow("false") << "false"_ba << false;
    QTest::newRow("0") << "0"_ba << false;
    QTest::newRow("negative zero") << "-0.0"_ba << false;
    QTest::newRow("string 0") << "\"0\""_ba << false;
    QTest::newRow("no") << "\"no\""_ba << false;
    // Near misses such as "on" and "y" are false, as is any other string outside the accepted
    // words.
    QTest::newRow("on") << "\"on\""_ba << false;
    QTest::newRow("y") << "\"y\""_ba << false;
    // Blanks are not trimmed before the comparison, so " true" is false.
    QTest::newRow("blank before true") << "\" true\""_ba << false;
    QTest::newRow("true with trailing blank") << "\"true \""_ba << false;
    QTest::newRow("empty string") << "\"\""_ba << false;
    // Arrays and objects are false whatever they hold; their contents are not looked into.
    QTest::newRow("array holding true") << "[true]"_ba << false;
    QTest::newRow("object holding true") << R"({"a": true})"_ba << false;
    QTest::newRow("null") << "null"_ba << false;
}

void JSONValueTest::isTrue()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, expected);

    const JSONValue value = Json::decode<JSONValue>(json);
    QCOMPARE(value.isTrue(), expected);
    // The same answer is expected from the free function taking an optional. The leading :: is
    // needed because this class has a member named isTrue that would hide it.
    QCOMPARE(::isTrue(std::optional<JSONValue>(value)), expected);
}

void JSONValueTest::absentReadsAsFalse()
{
    // An empty optional, as an absent field decodes to, counts as false.
    QCOMPARE(::isTrue(std::optional<JSONValue>()), false);
}

void JSONValueTest::equality_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");

    // Numbers compare by value, not by how they were written.
    QTest::newRow("1 and 1.0") << "1"_ba << "1.0"_ba << true;
    QTest::newRow("0 and -0") << "0"_ba << "-0.0"_ba << true;
    QTest::newRow("key order plays no part") << R"({"a": 1, "b": [true]})"_ba << R"({"b": [true], "a": 1})"_ba << true;
    QTest::newRow("null and null") << "null"_ba << "null"_ba << true;
    QTest::newRow("same text") << "\"x\""_ba << "\"x\""_ba << true;
    QTest::newRow("nested equal") << R"([{"a": [1, null]}])"_ba << R"([{"a": [1.0, null]}])"_ba << true;
    QTest::newRow("array order counts") << "[1, 2]"_ba << "[2, 1]"_ba << false;
    QTest::newRow("array length counts") << "[1]"_ba << "[1, 1]"_ba << false;
    // Values of different kinds are unequal even where isTrue or text would treat them alike: "1"
    // and 1 share the same text, 1 and true are both true.
    QTest::newRow("string 1 and number 1") << "\"1\""_ba << "1"_ba << false;
    QTest::newRow("number 1 and true") << "1"_ba << "true"_ba << false;
    QTest::newRow("string true and true") << "\"true\""_ba << "true"_ba << false;
    QTest::newRow("0 and false") << "0"_ba << "false"_ba << false;
    QTest::newRow("empty text and null") << "\"\""_ba << "null"_ba << false;
    QTest::newRow("empty array and empty object") << "[]"_ba << "{}"_ba << false;
    // A member holding null still counts as a member, so the object is not equal to an empty one.
    QTest::newRow("null member and no member") << R"({"a": null})"_ba << "{}"_ba << false;
    QTest::newRow("same keys, other value") << R"({"a": 1})"_ba << R"({"a": 2})"_ba << false;
    QTest::newRow("letter case counts") << "\"A\""_ba << "\"a\""_ba << false;
}

void JSONValueTest::equality()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);

    const JSONValue x = Json::decode<JSONValue>(a);
    const JSONValue y = Json::decode<JSONValue>(b);
    QCOMPARE(x == y, equal);
    // Compared both ways round, since equality has to be symmetric, and then through != as its
    // exact opposite.
    QCOMPARE(y == x, equal);
    QCOMPARE(x != y, !equal);
    // Hashes are compared for equal values only; unequal values may share a hash by chance. The
    // second check passes a seed, which must reach both hashes in the same way.
    if (equal) {
        QCOMPARE(qHash(x), qHash(y));
        QCOMPARE(qHash(x, 42), qHash(y, 42));
    }
}

void JSONValueTest::negativeZeroHashesLikeZero()
{
    const JSONValue zero = num(0.0);
    const JSONValue negative = num(-0.0);
    // Makes sure the sign survived fromNumber. Without it both values would have the same bits and
    // the hash checks below would prove nothing.
    QVERIFY(std::signbit(negative.toNumber()));
    QVERIFY(zero == negative);
    QCOMPARE(qHash(zero), qHash(negative));
    QCOMPARE(qHash(zero, 7), qHash(negative, 7));
}

void JSONValueTest::setsTellCasesApart()
{
    // Six values go in and five remain: 1 and 1.0 are equal and fall together, while the string,
    // the bool, the array and null stay separate.
    const QSet<JSONValue> set{num(1), num(1.0), str(QStringLiteral("1")), JSONValue::fromBool(true),
                              JSONValue::fromArray({num(1)}), JSONValue()};
    QCOMPARE(set.size(), 5);
    // A value decoded from JSON finds the entry built with fromNumber, so lookup depends on the
    // value and not on its origin.
    QVERIFY(set.contains(parse("1.0")));
    QVERIFY(!set.contains(parse("false")));
}

QTEST_GUILESS_MAIN(JSONValueTest)
#include "tst_jsonvalue.moc"
