// The one reader of amounts that people type or the service sends as text, with either decimal
// mark, grouping and a typographic minus.
#include "core/Amount.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class AmountTest : public QObject {
    Q_OBJECT

private slots:
    void amountReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        using O = std::optional<double>;
        QTest::newRow("whole") << u"1200"_s << O(1200);
        QTest::newRow("decimal point") << u"19.99"_s << O(19.99);
        QTest::newRow("decimal comma") << u"2,5"_s << O(2.5);
        QTest::newRow("German grouping") << u"1.200,00"_s << O(1200);
        QTest::newRow("English grouping") << u"1,234.50"_s << O(1234.5);
        QTest::newRow("grouping only") << u"1.200.000"_s << O(1200000);
        QTest::newRow("blank grouping") << u"1 200,00"_s << O(1200);
        QTest::newRow("narrow blank grouping") << u"1\u202F200,5"_s << O(1200.5);
        QTest::newRow("apostrophe grouping") << u"1'200.50"_s << O(1200.5);
        QTest::newRow("minus sign") << u"\u22125,50"_s << O(-5.5);
        QTest::newRow("hyphen minus") << u"-1.234,5"_s << O(-1234.5);
        QTest::newRow("plus") << u"+3"_s << O(3);
        QTest::newRow("leading point") << u",5"_s << O(0.5);
        QTest::newRow("surrounding blanks") << u"  42 "_s << O(42);
        QTest::newRow("bad grouping") << u"1.20.00"_s << O();
        QTest::newRow("grouping after decimal") << u"1,234.567,8"_s << O();
        QTest::newRow("trailing mark") << u"12,"_s << O();
        QTest::newRow("currency") << u"12 EUR"_s << O();
        QTest::newRow("word") << u"two"_s << O();
        QTest::newRow("empty") << QString() << O();
        QTest::newRow("sign alone") << u"−"_s << O();
        QTest::newRow("two signs") << u"--5"_s << O();
    }

    void amountReader()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        QCOMPARE(Amount::parse(text), value);
    }
};

QTEST_MAIN(AmountTest)
#include "tst_amount.moc"
