// Money numbers and labels in both languages, the shared amount reader, the money selection
// keys and the identities of the editor sheets.

#include "core/Settings.h"
#include "money/MoneyFmt.h"
#include "money/views/MoneyChartAxes.h"
#include "money/MoneyLabels.h"
#include "money/MoneySelection.h"
#include "money/MoneySheet.h"
#include "money/MoneyTexts.h"
#include "support/AllTexts.h"

#include <QtCharts/QCategoryAxis>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Changes the language for code that reads the setting at each call, such as the labels. It has no
// effect on a number formatter that has already been used.
void setGerman(bool german)
{
    Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
}

} // namespace

// Checks the formatters, labels, selection keys and sheet identities mostly through tables, where
// a _data slot fills the rows and the slot of the same name runs once per row. Number and axis
// rows carry an English and a German text but check one per process; numbersInGerman starts this
// program again with RB_MONEY_GERMAN set to 1 to check the other. Label rows check both languages
// in one process by switching the setting between two calls.
class MoneyFormatsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        // The number formatters take the interface language once, at their first use; this
        // process formats in English, a child run of the same test in German.
        setGerman(qEnvironmentVariable("RB_MONEY_GERMAN") == u"1"_s);
    }

    // The kind column chooses the formatter in numbers(), and the currency column matters to the
    // amount rows alone.
    void numbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value"); // invalid: missing
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("int missing") << u"int"_s << QVariant() << QString() << u"–"_s << u"–"_s;
        QTest::newRow("int grouped") << u"int"_s << QVariant(qint64(1234567)) << QString() << u"1,234,567"_s << u"1.234.567"_s;
        // The expected sign is U+2212, the true minus, so output with an ASCII hyphen fails.
        QTest::newRow("int negative") << u"int"_s << QVariant(qint64(-1200)) << QString() << u"\u22121,200"_s << u"\u22121.200"_s;
        QTest::newRow("num zero") << u"num"_s << QVariant(0.0) << QString() << u"0.00"_s << u"0,00"_s;
        QTest::newRow("num grouped") << u"num"_s << QVariant(1234.5) << QString() << u"1,234.50"_s << u"1.234,50"_s;
        // 0.125 is exact in binary and therefore a real tie: 12.5 hundredths go to the even 12. In
        // the next row 37.5 hundredths go to the even 38, which rules out both plain half-up and
        // truncation.
        QTest::newRow("num tie to even down") << u"num"_s << QVariant(0.125) << QString() << u"0.12"_s << u"0,12"_s;
        QTest::newRow("num tie to even up") << u"num"_s << QVariant(0.375) << QString() << u"0.38"_s << u"0,38"_s;
        // The double nearest to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. The expected 2.68 means the tie is judged on the decimal digits: 267.5 goes
        // to the even 268.
        QTest::newRow("num tie in decimal form") << u"num"_s << QVariant(2.675) << QString() << u"2.68"_s << u"2,68"_s;
        // The opposite case: this double lies slightly above 1234.565, and binary rounding would
        // give 1,234.57. Judged on the decimal digits, 123456.5 goes to the even 123456.
        QTest::newRow("num tie above in binary") << u"num"_s << QVariant(1234.565) << QString() << u"1,234.56"_s << u"1.234,56"_s;
        QTest::newRow("num tie 1.005") << u"num"_s << QVariant(1.005) << QString() << u"1.00"_s << u"1,00"_s;
        // 100.51 hundredths are past the tie, so the even rule no longer applies and the result
        // goes up to 1.01, while 1.005 above stays at 1.00.
        QTest::newRow("num above tie") << u"num"_s << QVariant(1.0051) << QString() << u"1.01"_s << u"1,01"_s;
        // 99999.5 hundredths round to 100000, which adds a digit. Grouping must therefore work on
        // the rounded number, or the separator would be absent.
        QTest::newRow("num carry") << u"num"_s << QVariant(999.995) << QString() << u"1,000.00"_s << u"1.000,00"_s;
        QTest::newRow("num negative") << u"num"_s << QVariant(-1234.5) << QString() << u"\u22121,234.50"_s << u"\u22121.234,50"_s;
        // A negative value that rounds to zero loses its sign; the minus has to be decided after
        // rounding.
        QTest::newRow("num tiny negative") << u"num"_s << QVariant(-0.001) << QString() << u"0.00"_s << u"0,00"_s;
        QTest::newRow("num missing") << u"num"_s << QVariant() << QString() << u"–"_s << u"–"_s;
        // A missing amount is the dash alone, without the currency after it.
        QTest::newRow("amount missing with currency") << u"amount"_s << QVariant() << u"EUR"_s << u"–"_s << u"–"_s;
        // With an empty currency there must be no trailing space either.
        QTest::newRow("amount empty currency") << u"amount"_s << QVariant(5.0) << QString() << u"5.00"_s << u"5,00"_s;
        QTest::newRow("amount with currency") << u"amount"_s << QVariant(5.0) << u"EUR"_s << u"5.00 EUR"_s << u"5,00 EUR"_s;
        // The plain form differs from the others: a missing value is an empty string instead of a
        // dash, the decimal sign is a point in both languages, thousands are not grouped, and at
        // most four decimals are kept without trailing zeros.
        QTest::newRow("plain missing") << u"plain"_s << QVariant() << QString() << QString() << QString();
        QTest::newRow("plain 1.5 never a comma") << u"plain"_s << QVariant(1.5) << QString() << u"1.5"_s << u"1.5"_s;
        QTest::newRow("plain 19") << u"plain"_s << QVariant(19.0) << QString() << u"19"_s << u"19"_s;
        QTest::newRow("plain 2.25") << u"plain"_s << QVariant(2.25) << QString() << u"2.25"_s << u"2.25"_s;
        QTest::newRow("plain four decimals") << u"plain"_s << QVariant(0.123456) << QString() << u"0.1235"_s << u"0.1235"_s;
        // 0.03125 is exact in binary, so four decimals meet a real tie: 312.5 goes to the even
        // 312, as printf does it.
        QTest::newRow("plain exact tie as C writes it") << u"plain"_s << QVariant(0.03125) << QString() << u"0.0312"_s << u"0.0312"_s;
        // Dropping trailing zeros must stop at the decimal point, or 100 would shrink to 1 and the
        // 0 of the next row would vanish.
        QTest::newRow("plain 100") << u"plain"_s << QVariant(100.0) << QString() << u"100"_s << u"100"_s;
        QTest::newRow("plain 0") << u"plain"_s << QVariant(0.0) << QString() << u"0"_s << u"0"_s;
        QTest::newRow("plain no grouping") << u"plain"_s << QVariant(1234567.5) << QString() << u"1234567.5"_s << u"1234567.5"_s;
    }

    void numbers()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, currency);
        QFETCH(QString, english);
        QFETCH(QString, german);
        // Reads the same variable as initTestCase, so the expected column always matches the
        // language the formatters were given.
        const bool de = qEnvironmentVariable("RB_MONEY_GERMAN") == u"1"_s;
        const std::optional<double> number = value.isValid() ? std::optional(value.toDouble()) : std::nullopt;
        QString got;
        // Whole numbers go from the variant to a 64-bit integer without passing through double. A
        // kind that is not int, num or amount ends in the plain branch, so a misspelt kind in a
        // row would be tested as plain.
        if (kind == u"int"_s)
            got = MoneyFmt::integer(value.isValid() ? std::optional(value.toLongLong()) : std::nullopt);
        else if (kind == u"num"_s)
            got = MoneyFmt::num(number);
        else if (kind == u"amount"_s)
            got = MoneyFmt::amount(number, currency);
        else
            got = MoneyFmt::plain(number);
        QCOMPARE(got, de ? german : english);
    }

    // The amount axes of the charts: round ticks, grouped in the interface language, "−" below zero.
    void axisLabels_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("english"); // the lowest and the highest label
        QTest::addColumn<QString>("german");
        // The top of 18500 is widened to the round 20,000, while the 0 stays.
        QTest::newRow("thousands") << 0.0 << 18500.0 << u"0 … 20,000"_s << u"0 … 20.000"_s;
        // Both ends move outwards: -4200 goes down to -5,000 and 9000 up to 10,000, so the data
        // stays inside the axis.
        QTest::newRow("below zero") << -4200.0 << 9000.0 << u"\u22125,000 … 10,000"_s << u"\u22125.000 … 10.000"_s;
    }

    void axisLabels()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const bool de = qEnvironmentVariable("RB_MONEY_GERMAN") == u"1"_s;
        // No chart takes this axis over, so the test owns it and deletes it.
        std::unique_ptr<QCategoryAxis> axis(MoneyChartAxes::amountAxis(low, high));
        const QStringList labels = MoneyChartAxes::amountLabels(axis.get());
        // Guards first() and last() below, which must not be called on an empty list.
        QVERIFY(labels.size() >= 2);
        QCOMPARE(labels.first() + u" … "_s + labels.last(), de ? german : english);
    }

    // The German half of the number table runs in a child process, since the formatters keep
    // the language they were made with.
    void numbersInGerman()
    {
        // Keeps a German run from starting yet another child when the program is run in full with
        // the variable set.
        if (qEnvironmentVariable("RB_MONEY_GERMAN") == u"1"_s)
            QSKIP("this is the German run");
        QProcess child;
        // Starts from the full system environment, so the child keeps the library paths and other
        // variables this process was started with.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"RB_MONEY_GERMAN"_s, u"1"_s);
        child.setProcessEnvironment(env);
        // Qt Test runs just the slots named as arguments, with all their rows, and still calls
        // initTestCase first, which is where the child turns German.
        child.start(QCoreApplication::applicationFilePath(), {u"numbers"_s, u"axisLabels"_s});
        // Also false when the child could not be started at all.
        QVERIFY(child.waitForFinished(30000));
        // A Qt Test program exits with 0 when nothing failed. Otherwise the child's own report
        // becomes the failure message, so the failing German row can be read here.
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
        // The child has set German for itself; writing English again gives the following tests a
        // known start.
        setGerman(false);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariant>("key"); // invalid: missing
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("invoice draft") << u"invoice"_s << QVariant(u"draft"_s) << u"Draft"_s << u"Entwurf"_s;
        QTest::newRow("invoice issued") << u"invoice"_s << QVariant(u"issued"_s) << u"Issued"_s << u"Ausgestellt"_s;
        QTest::newRow("invoice sent") << u"invoice"_s << QVariant(u"sent"_s) << u"Sent"_s << u"Gesendet"_s;
        QTest::newRow("invoice paid") << u"invoice"_s << QVariant(u"paid"_s) << u"Paid"_s << u"Bezahlt"_s;
        QTest::newRow("invoice cancelled") << u"invoice"_s << QVariant(u"cancelled"_s) << u"Cancelled"_s << u"Storniert"_s;
        // An unknown invoice status comes back unchanged in both languages.
        QTest::newRow("invoice unknown kept") << u"invoice"_s << QVariant(u"disputed"_s) << u"disputed"_s << u"disputed"_s;
        // The German column proves the point: Paid with a capital is not the key paid, so it is
        // passed through instead of becoming Bezahlt. The English text would look the same either
        // way.
        QTest::newRow("invoice case counts") << u"invoice"_s << QVariant(u"Paid"_s) << u"Paid"_s << u"Paid"_s;
        QTest::newRow("deal versus") << u"deal"_s << QVariant(u"versus"_s) << u"Guarantee vs. %"_s << u"Garantie vs. %"_s;
        QTest::newRow("deal plus") << u"deal"_s << QVariant(u"plus"_s) << u"Guarantee plus %"_s << u"Garantie plus %"_s;
        QTest::newRow("deal door") << u"deal"_s << QVariant(u"door"_s) << u"Door deal"_s << u"Door Deal"_s;
        QTest::newRow("deal guarantee") << u"deal"_s << QVariant(u"guarantee"_s) << u"Guarantee (flat fee)"_s << u"Garantie (Festgage)"_s;
        // A deal without a type is labelled as a flat guarantee.
        QTest::newRow("deal missing") << u"deal"_s << QVariant() << u"Guarantee (flat fee)"_s << u"Garantie (Festgage)"_s;
        QTest::newRow("contract sent") << u"contract"_s << QVariant(u"sent"_s) << u"sent"_s << u"versendet"_s;
        QTest::newRow("contract signed") << u"contract"_s << QVariant(u"signed"_s) << u"signed"_s << u"unterschrieben"_s;
        QTest::newRow("contract missing") << u"contract"_s << QVariant() << u"not sent yet"_s << u"noch nicht versendet"_s;
        // Unlike invoice and VAT keys, an unknown contract state is not shown as it is but treated
        // like a missing one.
        QTest::newRow("contract other") << u"contract"_s << QVariant(u"none"_s) << u"not sent yet"_s << u"noch nicht versendet"_s;
        QTest::newRow("vat domestic") << u"vat"_s << QVariant(u"domestic"_s) << u"VAT charged"_s << u"Mit USt."_s;
        QTest::newRow("vat reverse") << u"vat"_s << QVariant(u"reverse_charge"_s) << u"Reverse charge (EU)"_s << u"Reverse Charge (EU)"_s;
        QTest::newRow("vat export") << u"vat"_s << QVariant(u"export"_s) << u"No VAT – customer abroad"_s << u"Keine USt. – Kunde im Ausland"_s;
        QTest::newRow("vat small") << u"vat"_s << QVariant(u"small_business"_s) << u"No VAT – small business"_s << u"Keine USt. – Kleinunternehmer"_s;
        // A missing VAT mode gives the dash, while the unknown one in the next row is kept as
        // text.
        QTest::newRow("vat missing") << u"vat"_s << QVariant() << u"–"_s << u"–"_s;
        QTest::newRow("vat unknown kept") << u"vat"_s << QVariant(u"oss"_s) << u"oss"_s << u"oss"_s;
        QTest::newRow("doc draft") << u"doc"_s << QVariant(u"draft"_s) << u"Draft"_s << u"Entwurf"_s;
        QTest::newRow("doc sent") << u"doc"_s << QVariant(u"sent"_s) << u"Sent"_s << u"Gesendet"_s;
        QTest::newRow("doc commented") << u"doc"_s << QVariant(u"commented"_s) << u"Commented"_s << u"Kommentiert"_s;
        QTest::newRow("doc signed") << u"doc"_s << QVariant(u"signed"_s) << u"Signed"_s << u"Unterschrieben"_s;
        QTest::newRow("doc final") << u"doc"_s << QVariant(u"final"_s) << u"Final"_s << u"Final"_s;
        QTest::newRow("doc missing") << u"doc"_s << QVariant() << u"No status"_s << u"Kein Status"_s;
        // Document states are case sensitive as well, but here the mismatch falls back to the text
        // for no status.
        QTest::newRow("doc capitals") << u"doc"_s << QVariant(u"SENT"_s) << u"No status"_s << u"Kein Status"_s;
    }

    void labels()
    {
        QFETCH(QString, function);
        QFETCH(QVariant, key);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const std::optional<QString> k = key.isValid() ? std::optional(key.toString()) : std::nullopt;
        const auto label = [&] {
            // invoiceStatus takes a plain string, so the optional is dereferenced and every
            // invoice row needs a key. The other functions accept a missing one.
            if (function == u"invoice"_s)
                return MoneyLabels::invoiceStatus(*k);
            if (function == u"deal"_s)
                return MoneyLabels::dealType(k);
            if (function == u"contract"_s)
                return MoneyLabels::contract(k);
            if (function == u"vat"_s)
                return MoneyLabels::vatMode(k);
            return MoneyLabels::docStatus(k);
        };
        setGerman(false);
        QCOMPARE(label(), english);
        // The same call must now give German, which works only because labels look up the language
        // each time and do not keep it as the number formatters do.
        setGerman(true);
        QCOMPARE(label(), german);
        // Leaves English behind for the next row and the next test.
        setGerman(false);
    }

    void docTones()
    {
        QCOMPARE(MoneyLabels::docTone(u"signed"_s), RBTone(RBTone::Accent));
        QCOMPARE(MoneyLabels::docTone(u"final"_s), RBTone(RBTone::Accent));
        // Capitals do not match, so the tone is the same neutral one that a missing status gets.
        QCOMPARE(MoneyLabels::docTone(u"FINAL"_s), RBTone(RBTone::Neutral));
        QCOMPARE(MoneyLabels::docTone(u"sent"_s), RBTone(RBTone::Warning));
        QCOMPARE(MoneyLabels::docTone(u"commented"_s), RBTone(RBTone::Warning));
        QCOMPARE(MoneyLabels::docTone(std::nullopt), RBTone(RBTone::Neutral));
    }

    // An empty day column means that showParts must return nothing for that key; the page column
    // holds the enum as an int.
    void selectionKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("artist");
        using P = MoneySelection::Page;
        QTest::newRow("overview") << u"overview"_s << int(P::overview) << QString() << QString();
        QTest::newRow("budget") << u"budget"_s << int(P::budget) << QString() << QString();
        QTest::newRow("crew") << u"crew"_s << int(P::crew) << QString() << QString();
        QTest::newRow("receipts") << u"receipts"_s << int(P::receipts) << QString() << QString();
        QTest::newRow("invoices") << u"invoices"_s << int(P::invoices) << QString() << QString();
        QTest::newRow("papers") << u"papers"_s << int(P::papers) << QString() << QString();
        QTest::newRow("access") << u"access"_s << int(P::access) << QString() << QString();
        QTest::newRow("show") << u"show:2025-06-01|a7"_s << int(P::show) << u"2025-06-01"_s << u"a7"_s;
        // The artist id may contain a bar itself, since only the first bar after the day
        // separates: a|b stays whole.
        QTest::newRow("show artist with bar") << u"show:2025-06-01|a|b"_s << int(P::show) << u"2025-06-01"_s << u"a|b"_s;
        // Bars in front of the day are skipped, so the day is still found.
        QTest::newRow("show leading bars") << u"show:||2025-06-01|a7"_s << int(P::show) << u"2025-06-01"_s << u"a7"_s;
        // Behind the day just one bar is used up; the second belongs to the artist and gives |a7.
        QTest::newRow("show second part keeps bar") << u"show:2025-06-01||a7"_s << int(P::show) << u"2025-06-01"_s << u"|a7"_s;
        // A show key needs both parts. Without a bar, or with nothing behind it, the page is
        // unknown.
        QTest::newRow("show without artist") << u"show:2025-06-01"_s << int(P::unknown) << QString() << QString();
        QTest::newRow("show with empty artist") << u"show:2025-06-01|"_s << int(P::unknown) << QString() << QString();
        QTest::newRow("show empty") << u"show:"_s << int(P::unknown) << QString() << QString();
        QTest::newRow("invoice") << u"inv:i9"_s << int(P::invoice) << QString() << QString();
        QTest::newRow("invoice empty") << u"inv:"_s << int(P::unknown) << QString() << QString();
        QTest::newRow("case counts") << u"Budget"_s << int(P::unknown) << QString() << QString();
    }

    void selectionKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, page);
        QFETCH(QString, day);
        QFETCH(QString, artist);
        QCOMPARE(int(MoneySelection::page(key)), page);
        // isValid has to agree with page() on every row: a key is valid exactly when its page is
        // known.
        QCOMPARE(MoneySelection::isValid(key), page != int(MoneySelection::Page::unknown));
        const auto parts = MoneySelection::showParts(key);
        QCOMPARE(parts.has_value(), !day.isEmpty());
        // Rows without a day have no parts to compare, and reading them would dereference an empty
        // optional.
        if (parts) {
            QCOMPARE(parts->first, day);
            QCOMPARE(parts->second, artist);
        }
    }

    void buildingKeys()
    {
        // Builds the very form that the selectionKeys rows take apart, so both directions are held
        // to the same format.
        QCOMPARE(MoneySelection::showKey(u"2025-06-01"_s, u"a7"_s), u"show:2025-06-01|a7"_s);
        QCOMPARE(MoneySelection::invoiceKey(u"i9"_s), u"inv:i9"_s);
        // Everything after the prefix is the id, including a slash.
        QCOMPARE(MoneySelection::invoiceId(u"inv:i/9"_s), std::optional(u"i/9"_s));
    }

    void sheetIdentities()
    {
        MoneyShow show;
        show.date = u"2025-06-01"_s;
        show.artist.id = u"a7"_s;
        MoneyLine line;
        line.id = u"l9"_s;
        MoneyCrewPay pay;
        pay.memberId = u"m3"_s;
        MoneyReceipt receipt;
        receipt.id = u"r2"_s;
        MoneyInvoice invoice;
        invoice.id = u"i9"_s;
        // The identity is the kind of sheet followed by the full show key, so the count,
        // settlement and deal sheets of one show stay distinct.
        QCOMPARE(MoneySheet::forCount(show).identity(), u"count-show:2025-06-01|a7"_s);
        QCOMPARE(MoneySheet::forSettlement(show).identity(), u"settlement-show:2025-06-01|a7"_s);
        QCOMPARE(MoneySheet::forDeal(show).identity(), u"deal-show:2025-06-01|a7"_s);
        QCOMPARE(MoneySheet::forLine(line).identity(), u"line-l9"_s);
        // With no line given there is no id to use, and the fixed word new takes its place;
        // receipts do the same.
        QCOMPARE(MoneySheet::forLine(std::nullopt).identity(), u"line-new"_s);
        // Pay is identified by the member, not by an id of its own.
        QCOMPARE(MoneySheet::forPay(pay).identity(), u"pay-m3"_s);
        QCOMPARE(MoneySheet::forReceipt(std::nullopt).identity(), u"receipt-new"_s);
        QCOMPARE(MoneySheet::forReceipt(receipt).identity(), u"receipt-r2"_s);
        QCOMPARE(MoneySheet::forInvoice(invoice).identity(), u"invoice-i9"_s);
        QCOMPARE(MoneySheet::forNewInvoice().identity(), u"newInvoice"_s);
        QCOMPARE(MoneySheet::forTickets().identity(), u"tickets"_s);
        QCOMPARE(MoneySheet::forCopyBudget().identity(), u"copyBudget"_s);
        // The sheet also carries the show it was made for, not just a key.
        QCOMPARE(MoneySheet::forCount(show).show()->date, u"2025-06-01"_s);
    }
};

// Creates a QCoreApplication without a GUI, so the test and its child run need no display, and no
// test in this class may create a widget.
QTEST_GUILESS_MAIN(MoneyFormatsTest)
#include "tst_money_formats.moc"
