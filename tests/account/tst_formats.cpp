// The account value formats and the password rules.

#include "account/AccountFmt.h"
#include "account/AccountPasswordRules.h"
#include "account/AccountTexts.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Checks the account area's counts, joined texts, whole numbers, dates, money and colours as the
// user sees them, and the rules of the password form. Qt Test runs a slot once for each row of its
// _data partner; stamp() and hexString() have no table and check their cases in a row. The
// language is a stored setting shared by the whole run, so a case that needs German sets it before
// it formats, and cleanup() sets English again. In the date, money and hex tables a null text
// stands for an absent value, which the test turns into an empty optional.
class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void count_data();
    void count();
    void join_data();
    void join();
    void integer_data();
    void integer();
    void date_data();
    void date();
    void stamp();
    void money_data();
    void money();
    void hex_data();
    void hex();
    void hexString();
    void passwordLength_data();
    void passwordLength();
    void passwordRules_data();
    void passwordRules();
};

namespace {

void setGerman(bool german)
{
    Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
}

} // namespace

// Runs once before the first case, so the texts are in place before anything is formatted.
void FormatsTest::initTestCase()
{
    Areas::provideTexts();
}

// Runs after each row, not just after each slot, and after a failed one too. So a German row can't
// colour what follows, such as stamp(), which expects English without asking for it.
void FormatsTest::cleanup()
{
    setGerman(false);
}

void FormatsTest::count_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << qint64(1) << false << u"1 tour"_s;
    QTest::newRow("zero") << qint64(0) << false << u"0 tours"_s;
    QTest::newRow("two") << qint64(2) << false << u"2 tours"_s;
    // Only exactly 1 takes the singular: -1 reads as a plural, like 0.
    QTest::newRow("minus one") << qint64(-1) << false << u"-1 tours"_s;
    QTest::newRow("never grouped") << qint64(1234) << false << u"1234 tours"_s;
    QTest::newRow("German") << qint64(3) << true << u"3 Touren"_s;
    QTest::newRow("German one") << qint64(1) << true << u"1 Tour"_s;
}

void FormatsTest::count()
{
    QFETCH(qint64, n);
    QFETCH(bool, german);
    QFETCH(QString, text);
    setGerman(german);
    QCOMPARE(accountCount(n, "tour", "tours"), text);
}

void FormatsTest::join_data()
{
    using Parts = QList<std::optional<QString>>;
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << Parts{} << QString();
    QTest::newRow("absent only") << Parts{std::nullopt, std::nullopt} << QString();
    QTest::newRow("empty only") << Parts{u""_s, u""_s} << QString();
    QTest::newRow("single") << Parts{u"A"_s} << u"A"_s;
    // Absent and empty parts are dropped before joining, so two gaps between A and B still leave a
    // single separator.
    QTest::newRow("gaps in the middle") << Parts{u"A"_s, std::nullopt, u""_s, u"B"_s} << u"A · B"_s;
    // A part of one space is not empty and is not trimmed: "A", then " · ", then " " ends in two
    // spaces.
    QTest::newRow("blank kept") << Parts{u"A"_s, u" "_s} << u"A ·  "_s;
}

void FormatsTest::join()
{
    using Parts = QList<std::optional<QString>>;
    // The type named here must match the one the column was added with: Qt Test compares them at
    // run time, not when compiling.
    QFETCH(Parts, parts);
    QFETCH(QString, text);
    QCOMPARE(accountJoin(parts), text);
}

void FormatsTest::integer_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("present");
    QTest::newRow("true") << "true"_ba << qint64(1) << true;
    QTest::newRow("false") << "false"_ba << qint64(0) << true;
    QTest::newRow("7.0") << "7.0"_ba << qint64(7) << true;
    // Fractions are cut towards zero: 3.9 gives 3, and -2.5 below gives -2, where rounding down
    // would give -3.
    QTest::newRow("3.9") << "3.9"_ba << qint64(3) << true;
    QTest::newRow("-2.5") << "-2.5"_ba << qint64(-2) << true;
    QTest::newRow("text 42") << "\"42\""_ba << qint64(42) << true;
    QTest::newRow("text +42") << "\"+42\""_ba << qint64(42) << true;
    QTest::newRow("text -42") << "\"-42\""_ba << qint64(-42) << true;
    // A text must be an optional sign and digits from end to end. Nothing is trimmed, and "4.0"
    // fails although the bare number 7.0 is read.
    QTest::newRow("leading space") << "\" 42\""_ba << qint64(0) << false;
    QTest::newRow("decimal point") << "\"4.0\""_ba << qint64(0) << false;
    QTest::newRow("inner space") << "\"4 2\""_ba << qint64(0) << false;
    QTest::newRow("lone sign") << "\"-\""_ba << qint64(0) << false;
    QTest::newRow("empty text") << "\"\""_ba << qint64(0) << false;
    // One more than the largest qint64, 9223372036854775807; the result is absent, not clamped or
    // wrapped.
    QTest::newRow("out of range text") << "\"9223372036854775808\""_ba << qint64(0) << false;
    // About twice what a qint64 holds (roughly 9.22e18). Converting such a double is undefined in
    // C++, so the range has to be checked first.
    QTest::newRow("out of range number") << "1e19"_ba << qint64(0) << false;
    QTest::newRow("null") << "null"_ba << qint64(0) << false;
    QTest::newRow("array") << "[1]"_ba << qint64(0) << false;
    QTest::newRow("object") << "{}"_ba << qint64(0) << false;
}

void FormatsTest::integer()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, value);
    QFETCH(bool, present);
    const auto read = accountInt(Json::decode<JSONValue>(json));
    QCOMPARE(read.has_value(), present);
    // A failed QCOMPARE leaves the function, so here a value expected as present is there to be
    // read. The 0 in the absent rows is only a filler and is not compared.
    if (present)
        QCOMPARE(*read, value);
}

void FormatsTest::date_data()
{
    QTest::addColumn<QString>("text"); // null: absent
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("shown");
    const QString dash(QChar(0x2013));
    QTest::newRow("absent") << QString() << false << dash;
    QTest::newRow("empty") << u""_s << false << dash;
    QTest::newRow("word") << u"tomorrow"_s << false << dash;
    QTest::newRow("day") << u"2024-05-10"_s << false << u"10 May 2024"_s;
    QTest::newRow("German day") << u"2024-05-10"_s << true << u"10.05.2024"_s;
    // This instant is 07:30 UTC on 11 May, but the day written in the text is shown, not one
    // converted to another zone.
    QTest::newRow("stamp keeps its day") << u"2024-05-10T23:30:00-08:00"_s << false << u"10 May 2024"_s;
}

void FormatsTest::date()
{
    QFETCH(QString, text);
    QFETCH(bool, german);
    QFETCH(QString, shown);
    setGerman(german);
    QCOMPARE(AccountFmt::date(text.isNull() ? std::nullopt : std::optional<QString>(text)), shown);
}

void FormatsTest::stamp()
{
    const QDateTime instant(QDate(2024, 5, 10), QTime(14, 30), Qt::UTC);
    // The expected time and day are worked out from the instant in the machine's own zone, so the
    // case holds anywhere: ten hours ahead of UTC, 14:30 becomes 00:30 on 11 May.
    const QString local = instant.toLocalTime().toString(u"HH:mm"_s);
    const QString day = QLocale(u"en_GB"_s).toString(instant.toLocalTime().date(), u"d MMM yyyy"_s);
    QCOMPARE(AccountFmt::stamp(u"2024-05-10T14:30:00.250Z"_s), day + u", "_s + local);
    QCOMPARE(AccountFmt::stamp(u"2024-05-10T14:30:00Z"_s), day + u", "_s + local);
    // A text with a day but no time shows the day alone.
    QCOMPARE(AccountFmt::stamp(u"2024-05-10"_s), u"10 May 2024"_s);
    QCOMPARE(AccountFmt::stamp(std::nullopt), QString(QChar(0x2013)));
    setGerman(true);
    QVERIFY(AccountFmt::stamp(u"2024-05-10T14:30:00Z"_s).endsWith(u", "_s + local));
}

void FormatsTest::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("code"); // null: absent
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("shown");
    QTest::newRow("euro") << 1234.5 << u"EUR"_s << false << u"€1,234.50"_s;
    QTest::newRow("German euro") << 1234.5 << u"EUR"_s << true << u"1.234,50\u00a0€"_s;
    // An absent, empty or blank code counts as euro.
    QTest::newRow("absent code") << 1234.5 << QString() << false << u"€1,234.50"_s;
    QTest::newRow("empty code") << 1.0 << u""_s << false << u"€1.00"_s;
    QTest::newRow("blank code") << 1.0 << u"  "_s << false << u"€1.00"_s;
    QTest::newRow("padded code") << 2.0 << u" GBP "_s << false << u"£2.00"_s;
    // A letter code before the figure is kept apart from it.
    QTest::newRow("letter code") << 12500.0 << u"DKK"_s << false << u"DKK\u00a012,500.00"_s;
    // English negatives stand in brackets without a minus sign, and the code goes inside them.
    QTest::newRow("letter code, negative") << -5.0 << u"CHF"_s << false << u"(CHF\u00a05.00)"_s;
    QTest::newRow("German letter code") << 12500.0 << u"DKK"_s << true << u"12.500,00\u00a0DKK"_s;
    QTest::newRow("unknown code") << 3.0 << u"XYZ"_s << false << u"XYZ\u00a03.00"_s;
}

void FormatsTest::money()
{
    QFETCH(double, amount);
    QFETCH(QString, code);
    QFETCH(bool, german);
    QFETCH(QString, shown);
    setGerman(german);
    QString text = AccountFmt::money(amount, code.isNull() ? std::nullopt : std::optional<QString>(code));
    text.replace(QChar(0x202f), QChar(0xa0)); // either no-break space is the locale's own
    // Runs after the replacement above, so a narrow no-break space already counts as found. A
    // plain space is accepted in German only; an English text with one fails.
    if (german && !text.contains(QChar(0xa0)))
        text.replace(u' ', QChar(0xa0));
    QCOMPARE(text, shown);
}

void FormatsTest::hex_data()
{
    QTest::addColumn<QString>("text"); // null: absent
    QTest::addColumn<QColor>("colour");
    const QColor gray = AccountFmt::systemGray();
    QTest::newRow("absent") << QString() << gray;
    QTest::newRow("short form") << u"#f00"_s << gray;
    QTest::newRow("no hash") << u"ff0000"_s << gray;
    // Eight digits are refused as a whole, not cut to the first six: only "#" and six hex digits
    // make a colour, and the rest falls back to gray.
    QTest::newRow("alpha pair") << u"#ff000080"_s << gray;
    QTest::newRow("beyond f") << u"#gghhii"_s << gray;
    QTest::newRow("padded") << u"  #00ff80\t"_s << QColor(0, 255, 128);
    QTest::newRow("upper case") << u"#FF0000"_s << QColor(255, 0, 0);
}

void FormatsTest::hex()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(AccountFmt::hex(text.isNull() ? std::nullopt : std::optional<QString>(text)), colour);
}

void FormatsTest::hexString()
{
    QCOMPARE(AccountFmt::hexString(QColor(255, 0, 0)), u"#ff0000"_s);
    // Half of 255 is 127.5, which has to round up to 128, hex 80; cutting it off would give 7f.
    QCOMPARE(AccountFmt::hexString(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), u"#808080"_s);
    QCOMPARE(AccountFmt::hexString(QColor()), u"#8a8f98"_s);
    QCOMPARE(AccountFmt::hexString(AccountFmt::hex(u"#1A2b3C"_s)), u"#1a2b3c"_s);
}

void FormatsTest::passwordLength_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("seven") << u"1234567"_s << qsizetype(7);
    // Sixteen UTF-16 units, a letter and an accent each time, count as eight characters.
    QTest::newRow("eight accented, decomposed") << u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"_s
                                                << qsizetype(8);
    QTest::newRow("eight emoji") << u"😀😀😀😀😀😀😀😀"_s << qsizetype(8);
    // Three emoji held together by two joiners are eight UTF-16 units but one character to the
    // user.
    QTest::newRow("family emoji is one") << u"👨‍👩‍👧"_s << qsizetype(1);
    QTest::newRow("empty") << QString() << qsizetype(0);
}

void FormatsTest::passwordLength()
{
    QFETCH(QString, password);
    QFETCH(qsizetype, count);
    QCOMPARE(AccountPasswordRules::graphemeCount(password), count);
}

void FormatsTest::passwordRules_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<bool>("currentNeeded");
    QTest::addColumn<bool>("mismatch");
    QTest::addColumn<bool>("canSave");
    QTest::newRow("seven") << false << u"old"_s << u"1234567"_s << u"1234567"_s << true << false << false;
    QTest::newRow("eight") << false << u"old"_s << u"12345678"_s << u"12345678"_s << true << false << true;
    QTest::newRow("busy") << true << u"old"_s << u"12345678"_s << u"12345678"_s << true << false << false;
    QTest::newRow("no current") << false << u""_s << u"12345678"_s << u"12345678"_s << true << false << false;
    QTest::newRow("no password yet") << false << u""_s << u"12345678"_s << u"12345678"_s << false << false << true;
    // An empty repetition is no mismatch yet, but it still blocks saving. The next row is the
    // reverse: text in the repetition against an empty new password is a mismatch.
    QTest::newRow("empty repetition") << false << u"old"_s << u"12345678"_s << u""_s << true << false << false;
    QTest::newRow("differs while new is empty") << false << u"old"_s << u""_s << u"x"_s << true << true << false;
    // Both spell the same eight characters, in 8 and 10 UTF-16 units. QString's own comparison
    // goes by units and would call them different.
    QTest::newRow("composed equals decomposed") << false << u"old"_s << u"caf\u00e9caf\u00e9"_s
                                                << u"cafe\u0301cafe\u0301"_s << true << false << true;
}

void FormatsTest::passwordRules()
{
    QFETCH(bool, busy);
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, repeated);
    QFETCH(bool, currentNeeded);
    QFETCH(bool, mismatch);
    QFETCH(bool, canSave);
    QCOMPARE(AccountPasswordRules::mismatch(next, repeated), mismatch);
    QCOMPARE(AccountPasswordRules::canSave(busy, current, next, repeated, currentNeeded), canSave);
}

// Runs without a GUI application, so no display is needed; QColor works as a plain value without
// one.
QTEST_GUILESS_MAIN(FormatsTest)
#include "tst_formats.moc"
