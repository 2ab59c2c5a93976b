// The one rounding of shown amounts (ties to even, judged on the decimal text of a figure) and
// C's fixed-point text for the file formats that are written with printf.

#include "core/Decimal.h"

#include <QtCore/QLocale>
#include <QtTest/QtTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

class DecimalTest : public QObject {
    Q_OBJECT

private slots:
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("tie down to even") << 0.125 << 2 << u"0.12"_s;
        QTest::newRow("tie up to even") << 0.375 << 2 << u"0.38"_s;
        QTest::newRow("tie in decimal form, binary below it") << 2.675 << 2 << u"2.68"_s;
        QTest::newRow("tie in decimal form, binary above it") << 1234.565 << 2 << u"1234.56"_s;
        QTest::newRow("1.005 is a tie too") << 1.005 << 2 << u"1.00"_s;
        QTest::newRow("above the half") << 2.675001 << 2 << u"2.68"_s;
        QTest::newRow("below the half") << 0.124999 << 2 << u"0.12"_s;
        QTest::newRow("negative tie") << -2.5 << 0 << u"-2"_s;
        QTest::newRow("negative tie to odd neighbour") << -0.135 << 2 << u"-0.14"_s;
        QTest::newRow("carry into the whole part") << 999.995 << 2 << u"1000.00"_s;
        QTest::newRow("tiny negative is zero without sign") << -0.001 << 2 << u"0.00"_s;
        QTest::newRow("whole") << 12.0 << 3 << u"12.000"_s;
        QTest::newRow("no decimals") << 1234.5 << 0 << u"1234"_s;
        QTest::newRow("large") << 12345678901.235 << 2 << u"12345678901.24"_s;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(Decimal::roundedText(value, digits), text);
        QCOMPARE(Decimal::roundHalfEven(value, digits), text.toDouble());
    }

    void notFinite()
    {
        const double inf = std::numeric_limits<double>::infinity();
        QCOMPARE(Decimal::roundHalfEven(inf, 2), inf);
        QVERIFY(std::isnan(Decimal::roundHalfEven(std::nan(""), 2)));
        QCOMPARE(Decimal::roundHalfEven(2.675, 16), 2.675); // beyond the digits a double holds
    }

    // What C's printf("%.Nf") writes: the exact binary value, a true tie to even.
    void cFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("exact tie to even") << 0.125 << 2 << u"0.12"_s;
        QTest::newRow("exact tie up to even") << 0.375 << 2 << u"0.38"_s;
        QTest::newRow("binary below a decimal tie") << 2.675 << 2 << u"2.67"_s;
        QTest::newRow("binary above a decimal tie") << 1234.565 << 2 << u"1234.57"_s;
        QTest::newRow("four decimals, exact tie") << 0.03125 << 4 << u"0.0312"_s;
        QTest::newRow("four decimals") << 0.123456 << 4 << u"0.1235"_s;
        QTest::newRow("no grouping") << 1234.5 << 2 << u"1234.50"_s;
        QTest::newRow("negative") << -12.3 << 2 << u"-12.30"_s;
        QTest::newRow("negative rounding to zero keeps its sign") << -0.001 << 2 << u"-0.00"_s;
        QTest::newRow("zero") << 0.0 << 2 << u"0.00"_s;
        QTest::newRow("exact tie, no decimals") << 2.5 << 0 << u"2"_s;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << u"inf"_s;
        QTest::newRow("beyond the exact digits") << 1e20 << 2 << u"100000000000000000000.00"_s;
    }
    void cFixed()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(Decimal::cFixed(value, digits), text);
    }

    // A process running in a German locale still writes a point, as C does in its own locale.
    // Shown amounts: grouped in the language's form, "−" for every negative result, no sign on
    // a result that rounds to zero.
    void shown_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("negative") << -1234.5 << 2 << QStringLiteral("\u22121,234.50") << QStringLiteral("\u22121.234,50");
        QTest::newRow("negative tie to even") << -2.675 << 2 << QStringLiteral("\u22122.68") << QStringLiteral("\u22122,68");
        QTest::newRow("rounds to zero") << -0.001 << 2 << QStringLiteral("0.00") << QStringLiteral("0,00");
        QTest::newRow("positive") << 20000.0 << 0 << QStringLiteral("20,000") << QStringLiteral("20.000");
    }

    void shown()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(Decimal::shown(value, digits, QLocale(QLocale::English, QLocale::UnitedKingdom)), english);
        QCOMPARE(Decimal::shown(value, digits, QLocale(QLocale::German, QLocale::Germany)), german);
    }

    void shownWholeNumbers()
    {
        QCOMPARE(Decimal::shown(qint64(-1200), QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("\u22121,200"));
        QCOMPARE(Decimal::shown(qint64(0), QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("0"));
    }

    void cFixedIgnoresTheLocale()
    {
        const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
        const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        const QString text = Decimal::cFixed(1234.5, 2);
        std::setlocale(LC_NUMERIC, before.constData());
        QCOMPARE(text, u"1234.50"_s);
        if (!german)
            qInfo("no German locale here; the point was checked in the current one");
    }
};

QTEST_GUILESS_MAIN(DecimalTest)
#include "tst_decimal.moc"
