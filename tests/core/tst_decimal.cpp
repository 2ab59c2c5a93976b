// The one rounding of shown amounts (ties to even, judged on the decimal text of a figure) and
// C's fixed-point text for the file formats that are written with printf.

#include "core/Decimal.h"

#include <QtCore/QLocale>
#include <QtTest/QtTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Sets two kinds of rounding side by side. roundedText, roundHalfEven and shown judge the decimal
// figure, so 2.675 is a tie and gives 2.68; cFixed judges the exact binary value, which lies just
// below, and gives 2.67. Several values stand in both tables to keep the two apart.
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
        // The double lies slightly above the tie, but the decimal text ends in exactly 5, so the
        // even 6 stays. Rounding the binary value would give 1234.57.
        QTest::newRow("tie in decimal form, binary above it") << 1234.565 << 2 << u"1234.56"_s;
        QTest::newRow("1.005 is a tie too") << 1.005 << 2 << u"1.00"_s;
        QTest::newRow("above the half") << 2.675001 << 2 << u"2.68"_s;
        QTest::newRow("below the half") << 0.124999 << 2 << u"0.12"_s;
        QTest::newRow("negative tie") << -2.5 << 0 << u"-2"_s;
        QTest::newRow("negative tie to odd neighbour") << -0.135 << 2 << u"-0.14"_s;
        // The tie lies between 999.99 and 1000.00 and goes to the even last digit, so the carry
        // runs through all the nines and adds a place.
        QTest::newRow("carry into the whole part") << 999.995 << 2 << u"1000.00"_s;
        // The sign is dropped when nothing but zeros remain; cFixed keeps it for the same value.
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
        // The number has to match the text read back. QCOMPARE allows doubles a small tolerance,
        // so the text comparison above is the stricter of the two.
        QCOMPARE(Decimal::roundHalfEven(value, digits), text.toDouble());
    }

    void notFinite()
    {
        const double inf = std::numeric_limits<double>::infinity();
        QCOMPARE(Decimal::roundHalfEven(inf, 2), inf);
        // NaN is not equal even to itself, so it is tested with isnan instead of being compared.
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
        // 0.03125 is 1/32 and held exactly in binary, so this is a true tie between 0.0312 and
        // 0.0313.
        QTest::newRow("four decimals, exact tie") << 0.03125 << 4 << u"0.0312"_s;
        QTest::newRow("four decimals") << 0.123456 << 4 << u"0.1235"_s;
        QTest::newRow("no grouping") << 1234.5 << 2 << u"1234.50"_s;
        QTest::newRow("negative") << -12.3 << 2 << u"-12.30"_s;
        // printf keeps the sign of a negative value that rounds to zero, and so does cFixed.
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
        // The sign is U+2212, not the ASCII hyphen that roundedText and cFixed write.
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

    // Figures written in other forms: groups, marks and digits of other languages, grouping
    // switched off, and figures with more digits than a double carries.
    void shownInOtherForms_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        const QLocale german(QLocale::German, QLocale::Germany);
        QLocale ungrouped = english;
        // Changes only this copy; the English locale used by the other rows goes on grouping.
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        // Rounding turns six whole digits into seven, so the groups have to be set on the rounded
        // figure, not on the original one.
        QTest::newRow("carry into a new group") << english << 999999.995 << 2 << u"1,000,000.00"_s;
        QTest::newRow("carry, German") << german << -999999.995 << 2 << u"\u22121.000.000,00"_s;
        QTest::newRow("below a thousand") << german << 999.5 << 0 << u"1.000"_s;
        QTest::newRow("fraction only") << english << -0.06 << 1 << u"\u22120.1"_s;
        // A tie between 0.0 and 0.1 goes to the even 0, and the sign goes with it; the next row,
        // -0.15, rounds away to 0.2 and keeps it.
        QTest::newRow("tie to zero") << english << -0.05 << 1 << u"0.0"_s;
        QTest::newRow("half to odd neighbour") << english << -0.15 << 1 << u"\u22120.2"_s;
        QTest::newRow("zero, no decimals") << german << -0.4 << 0 << u"0"_s;
        QTest::newRow("negative zero") << english << -0.0 << 2 << u"0.00"_s;
        QTest::newRow("fifteen places") << english << 0.1 << 15 << u"0.100000000000000"_s;
        QTest::newRow("fifteen digits in all") << german << 1234567890123.45 << 2 << u"1.234.567.890.123,45"_s;
        // Beyond fifteen digits the figure is the double's own value to the places asked.
        QTest::newRow("seventeen digits") << english << 12345678.123456789 << 15 << u"12,345,678.123456789180636"_s;
        QTest::newRow("huge") << english << 1e20 << 2 << u"100,000,000,000,000,000,000.00"_s;
        QTest::newRow("tiny") << english << 5e-324 << 15 << u"0.000000000000000"_s;
        // More than fifteen places are cut to fifteen, so asking for twenty gives 2.675 followed
        // by twelve zeros.
        QTest::newRow("digits above fifteen") << english << 2.675 << 20 << u"2.675000000000000"_s;
        // A negative count is taken as zero places, and 2.5 is then a tie that goes to 2.
        QTest::newRow("digits below zero") << english << 2.5 << -1 << u"2"_s;
        QTest::newRow("grouping off") << ungrouped << -1234567.125 << 2 << u"\u22121234567.12"_s;
        QTest::newRow("French groups") << QLocale(QLocale::French, QLocale::France) << 1234.5 << 2 << u"1\u202f234,50"_s;
        QTest::newRow("Swiss groups") << QLocale(QLocale::German, QLocale::Switzerland) << -1234.5 << 2 << u"\u22121\u2019234.50"_s;
        // Spanish sets a separator only from five whole digits on, so 1234 stays together and
        // 12.345 in the next row is split.
        QTest::newRow("Spanish, no group below ten thousand") << QLocale(QLocale::Spanish, QLocale::Spain) << 1234.5 << 2 << u"1234,50"_s;
        QTest::newRow("Spanish ten thousand") << QLocale(QLocale::Spanish, QLocale::Spain) << 12345.5 << 2 << u"12.345,50"_s;
        // The last group has three digits and those before it two, so a fixed step of three would
        // be wrong here.
        QTest::newRow("Indian groups") << QLocale(QLocale::English, QLocale::India) << 1234567.5 << 1 << u"12,34,567.5"_s;
        // The expected text comes from QLocale itself, so the row holds for whatever digits and
        // mark the locale data gives.
        QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt) << 12.5 << 1
                                      << QLocale(QLocale::Arabic, QLocale::Egypt).toString(12.5, 'f', 1);
        QTest::newRow("C locale") << QLocale::c() << -1234.5 << 1 << u"\u22121234.5"_s;
    }
    // The service's figure texts in the language's form, with the fraction digits they came
    // with; an editor's start text never in an exponent form.
    void figureAndEditable_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // The service's text has English marks: the comma groups and the point starts the
        // fraction. The two zeros are kept because the number of places is taken from the text.
        QTest::newRow("grouped, two decimals") << u"1,450.00"_s << u"1,450.00"_s << u"1.450,00"_s;
        QTest::newRow("one decimal") << u"106.7"_s << u"106.7"_s << u"106,7"_s;
        QTest::newRow("whole, grouped") << u"12,000"_s << u"12,000"_s << u"12.000"_s;
        QTest::newRow("small") << u"0.5"_s << u"0.5"_s << u"0,5"_s;
        // Text that is no figure is passed through unchanged in both languages.
        QTest::newRow("no figure") << u"about 3"_s << u"about 3"_s << u"about 3"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void figureAndEditable()
    {
        QFETCH(QString, service);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(Decimal::figure(service, QLocale(QLocale::English, QLocale::UnitedKingdom)), english);
        QCOMPARE(Decimal::figure(service, QLocale(QLocale::German, QLocale::Germany)), german);
        // These three do not depend on the row. The shortest form of such small and large numbers
        // has an exponent, which an editor's start text must not have, and the minus is the plain
        // ASCII one.
        QCOMPARE(Decimal::editable(0.00001), u"0.00001"_s);
        QCOMPARE(Decimal::editable(1e21), u"1000000000000000000000"_s);
        QCOMPARE(Decimal::editable(-2.5), u"-2.5"_s);
    }

    void shownInOtherForms()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(Decimal::shown(value, digits, locale), text);
    }

    // Every figure of a sweep over magnitudes, places and signs reads as QLocale writes the
    // rounded number (the rounding itself is checked above), in both languages and switching
    // between them figure by figure.
    void shownAgreesWithTheLocale()
    {
        const QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
                                     QLocale(QLocale::French, QLocale::France)};
        const QList<double> bases{0.0, 0.004, 0.005, 0.015, 0.125, 0.5, 1.005, 2.675, 9.995, 12.345, 99.5,
                                  1234.565, 999999.995, 1e6, 123456.789, 4503599627370497.0, 1e15 + 0.3};
        int checked = 0;
        for (const double base : bases) {
            for (double scale = 1; scale <= 1e4; scale *= 10) {
                for (const double sign : {1.0, -1.0}) {
                    const double value = sign * base * scale;
                    for (int digits = 0; digits <= 15; ++digits) {
                        // The locale changes with each figure, so anything kept from the previous
                        // call for another locale would show. Sixteen places are not a multiple of
                        // three locales, so the same place meets a different locale at the next
                        // value.
                        const QLocale &locale = locales.at(checked++ % locales.size());
                        double rounded = Decimal::roundHalfEven(value, digits);
                        // Negative zero also equals 0, and the assignment replaces it with plain
                        // zero; otherwise QLocale would write a sign that shown leaves out.
                        if (rounded == 0)
                            rounded = 0;
                        // Gives QLocale's text the same minus sign that shown writes, so that the
                        // comparison is about digits and groups.
                        const QString expected = Decimal::minus(locale.toString(rounded, 'f', digits));
                        QCOMPARE(Decimal::shown(value, digits, locale), expected);
                    }
                }
            }
        }
    }

    void shownWholeNumbers()
    {
        // The qint64 cast picks the overload for whole numbers, which takes no count of places.
        QCOMPARE(Decimal::shown(qint64(-1200), QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("\u22121,200"));
        QCOMPARE(Decimal::shown(qint64(0), QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("0"));
    }

    void cFixedIgnoresTheLocale()
    {
        // Copied into a QByteArray because later setlocale calls may overwrite the string returned
        // here.
        const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
        // Returns null and leaves the locale alone when the German one is not installed; the test
        // then still runs, in the current locale.
        const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        const QString text = Decimal::cFixed(1234.5, 2);
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and the rest of the process would stay in the German locale.
        std::setlocale(LC_NUMERIC, before.constData());
        QCOMPARE(text, u"1234.50"_s);
        if (!german)
            qInfo("no German locale here; the point was checked in the current one");
    }
};

QTEST_GUILESS_MAIN(DecimalTest)
#include "tst_decimal.moc"
