// The one reader of amounts and counts that people type or the service sends as text, by the
// interface language, with grouping and a typographic minus.
#include "core/Amount.h"
#include "core/Settings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Amount::parse(), read() and count() go by this setting when no decimal mark is passed. Nothing
// puts it back afterwards: the value stays until the next call, so a test that depends on the
// language sets it first.
void setLanguage(const QString &language)
{
    Settings::setValue(u"language"_s, language);
}

} // namespace

// The tests run from tables: a row holds one text and its expected reading in English and in
// German, and the function beside the table checks both. The settings file lives in m_config for
// the whole run, and the directory goes away with this object.
class AmountTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // This check has to come first. An invalid QTemporaryDir has an empty path, and
        // startsWith() is true for an empty text, so the check of the settings file below would
        // then pass for any place.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // A failure here makes Qt Test skip the test functions, so setLanguage() cannot overwrite
        // the language in the user's own settings.
        QVERIFY2(Settings::fileName().startsWith(m_config.path()), qPrintable(Settings::fileName()));
    }

    // Each text typed in English and in German, and what it reads as in each.
    void amountReader_data()
    {
        QTest::addColumn<QString>("text");
        // An empty optional means the text is refused, which is not the same as reading it as 0.
        QTest::addColumn<std::optional<double>>("english");
        QTest::addColumn<std::optional<double>>("german");
        using O = std::optional<double>;
        QTest::newRow("whole") << u"1200"_s << O(1200) << O(1200);
        // A single mark with three digits after it: the language's decimal mark is decimal, its
        // grouping mark groups.
        QTest::newRow("point, three digits") << u"8.000"_s << O(8) << O(8000);
        QTest::newRow("comma, three digits") << u"1,000"_s << O(1000) << O(1);
        QTest::newRow("point, three digits, small") << u"1.200"_s << O(1.2) << O(1200);
        QTest::newRow("comma, three digits, large") << u"999,999"_s << O(999999) << O(999.999);
        // No group starts with a lone zero, so the mark is decimal in both languages although
        // three digits follow it.
        QTest::newRow("zero before a comma") << u"0,125"_s << O(0.125) << O(0.125);
        QTest::newRow("zero before a point") << u"0.125"_s << O(0.125) << O(0.125);
        // A first group has at most three digits. With four before it the comma cannot group, so
        // English too reads 1234.567 and not 1234567.
        QTest::newRow("four digits before a comma") << u"1234,567"_s << O(1234.567) << O(1234.567);
        // A group has exactly three digits, so four after the mark make it decimal.
        QTest::newRow("four digits after a comma") << u"1,2345"_s << O(1.2345) << O(1.2345);
        // With one or two digits after it a single mark can only be decimal.
        QTest::newRow("point, two digits") << u"19.99"_s << O(19.99) << O(19.99);
        QTest::newRow("comma, one digit") << u"1,5"_s << O(1.5) << O(1.5);
        QTest::newRow("comma, two digits") << u"2,50"_s << O(2.5) << O(2.5);
        QTest::newRow("leading comma") << u",5"_s << O(0.5) << O(0.5);
        // With nothing in front of it the point has nothing to group: German reads 0.125, not 125.
        QTest::newRow("leading point, three digits") << u".125"_s << O(0.125) << O(0.125);
        // Both marks: the later one is decimal.
        QTest::newRow("German grouping") << u"1.200,00"_s << O(1200) << O(1200);
        QTest::newRow("English grouping") << u"1,234.50"_s << O(1234.5) << O(1234.5);
        QTest::newRow("both marks, large") << u"8.500,50"_s << O(8500.5) << O(8500.5);
        // A mark more than once groups.
        QTest::newRow("points only") << u"1.200.000"_s << O(1200000) << O(1200000);
        QTest::newRow("commas only") << u"1,200,000"_s << O(1200000) << O(1200000);
        // Blanks.
        QTest::newRow("blank grouping") << u"1 200,00"_s << O(1200) << O(1200);
        // U+202F is the narrow no-break space, which groups like the plain blank above.
        QTest::newRow("narrow blank grouping") << u"1\u202F200,5"_s << O(1200.5) << O(1200.5);
        QTest::newRow("apostrophe grouping") << u"1'200.50"_s << O(1200.5) << O(1200.5);
        QTest::newRow("surrounding blanks") << u"  42 "_s << O(42) << O(42);
        // The outer blanks do not count, and then the rule for a single mark applies: 8 in
        // English, 8000 in German.
        QTest::newRow("blanks around a grouping mark") << u" 8.000 "_s << O(8) << O(8000);
        QTest::newRow("blank only") << u"   "_s << O() << O();
        QTest::newRow("empty") << QString() << O() << O();
        // Signs.
        QTest::newRow("minus sign") << u"\u22125,50"_s << O(-5.5) << O(-5.5);
        QTest::newRow("hyphen minus") << u"-1.234,5"_s << O(-1234.5) << O(-1234.5);
        // The sign does not change how the mark is read: "8.000" gives 8 and 8000, and here both
        // turn negative.
        QTest::newRow("minus, grouping") << u"-8.000"_s << O(-8) << O(-8000);
        QTest::newRow("minus sign, comma grouping") << u"\u22121,000"_s << O(-1000) << O(-1);
        QTest::newRow("plus") << u"+3"_s << O(3) << O(3);
        QTest::newRow("sign alone") << u"\u2212"_s << O() << O();
        QTest::newRow("two signs") << u"--5"_s << O() << O();
        // What no reader can read.
        QTest::newRow("bad grouping") << u"1.20.00"_s << O() << O();
        // The last mark is a comma, but a comma also stands before the point, so neither mark can
        // be the decimal one.
        QTest::newRow("grouping after decimal") << u"1,234.567,8"_s << O() << O();
        QTest::newRow("two decimal marks after grouping") << u"1.234,5,6"_s << O() << O();
        // A half-typed fraction is refused and not taken as 12.
        QTest::newRow("trailing mark") << u"12,"_s << O() << O();
        QTest::newRow("currency") << u"12 EUR"_s << O() << O();
        QTest::newRow("word") << u"two"_s << O() << O();
    }

    void amountReader()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, english);
        QFETCH(std::optional<double>, german);
        // From the second row on, the saved language is still "de" from the row before, so the
        // English result here shows that a mark passed in wins over the setting.
        QCOMPARE(Amount::parse(text, u'.'), english);
        QCOMPARE(Amount::parse(text, u','), german);
        // parse() and read() go by the interface language.
        setLanguage(u"en"_s);
        QCOMPARE(Amount::parse(text), english);
        QCOMPARE(Amount::read(JSONValue::fromString(text)), english);
        setLanguage(u"de"_s);
        QCOMPARE(Amount::parse(text), german);
        QCOMPARE(Amount::read(JSONValue::fromString(text)), german);
    }

    // A number the service sends is what it is, whatever the language.
    void numbersAsSent()
    {
        for (const QString &language : {u"en"_s, u"de"_s}) {
            setLanguage(language);
            QCOMPARE(Amount::read(JSONValue::fromNumber(1.25)), std::optional<double>(1.25));
            QCOMPARE(Amount::read(JSONValue::fromNumber(8000)), std::optional<double>(8000));
            // true does not turn into 1; a value that is neither number nor text has no amount.
            QCOMPARE(Amount::read(JSONValue::fromBool(true)), std::optional<double>());
            QCOMPARE(Amount::read(JSONValue()), std::optional<double>());
        }
    }

    // Counts are whole numbers; grouping by either mark is grouping in either language.
    void countReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("english");
        QTest::addColumn<std::optional<qint64>>("german");
        using O = std::optional<qint64>;
        QTest::newRow("plain") << u"1934"_s << O(1934) << O(1934);
        // An amount would be 1.934 in English here. A count has no fraction, so three digits after
        // a mark are a group in both languages.
        QTest::newRow("point grouping") << u"1.934"_s << O(1934) << O(1934);
        QTest::newRow("comma grouping") << u"1,934"_s << O(1934) << O(1934);
        QTest::newRow("blank grouping") << u"1 934"_s << O(1934) << O(1934);
        QTest::newRow("millions") << u"1.234.567"_s << O(1234567) << O(1234567);
        // A fraction of zeros leaves the number whole, so it is accepted; "1,5" further down is
        // refused and not rounded.
        QTest::newRow("zero fraction, German form") << u"1.934,00"_s << O(1934) << O(1934);
        QTest::newRow("zero fraction, English form") << u"1,934.00"_s << O(1934) << O(1934);
        QTest::newRow("small") << u"7"_s << O(7) << O(7);
        QTest::newRow("zero") << u"0"_s << O(0) << O(0);
        QTest::newRow("minus") << u"\u221212"_s << O(-12) << O(-12);
        QTest::newRow("surrounding blanks") << u" 250 "_s << O(250) << O(250);
        QTest::newRow("fraction") << u"1,5"_s << O() << O();
        QTest::newRow("two-digit group") << u"1.93"_s << O() << O();
        QTest::newRow("word") << u"many"_s << O() << O();
        QTest::newRow("empty") << QString() << O() << O();
        // Twenty digits do not fit in a qint64, whose largest value has nineteen. The reader gives
        // nothing and neither wraps nor clamps.
        QTest::newRow("too large") << u"99999999999999999999"_s << O() << O();
    }

    void countReader()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, english);
        QFETCH(std::optional<qint64>, german);
        setLanguage(u"en"_s);
        QCOMPARE(Amount::count(text), english);
        setLanguage(u"de"_s);
        QCOMPARE(Amount::count(text), german);
    }
};

QTEST_MAIN(AmountTest)
#include "tst_amount.moc"
