// The amount field as a user types into it: what it reads, what it sends, and that it says so
// at once when it cannot read a figure (in English and German).
#include "DesignTest.h"

#include "core/L10n.h"
#include "design/RBAmountField.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class AmountFieldTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_settings));
    }

    void cleanup()
    {
        DesignTest::setSetting(u"language"_s, QVariant());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("help");
        QTest::newRow("German form in English") << u"en"_s << u"1.234,56"_s << false << true << u"1234.56"_s << QString();
        QTest::newRow("English form in German") << u"de"_s << u"8,500.50"_s << false << true << u"8500.5"_s << QString();
        QTest::newRow("German form in German") << u"de"_s << u"8.500,50"_s << false << true << u"8500.5"_s << QString();
        QTest::newRow("German grouping alone") << u"de"_s << u"8.000"_s << false << true << u"8000"_s << QString();
        QTest::newRow("English grouping alone") << u"en"_s << u"1,000"_s << false << true << u"1000"_s << QString();
        QTest::newRow("English point, three digits") << u"en"_s << u"1.200"_s << false << true << u"1.2"_s << QString();
        QTest::newRow("German comma") << u"de"_s << u"1,5"_s << false << true << u"1.5"_s << QString();
        QTest::newRow("German minus, grouping") << u"de"_s << u"-1.000"_s << false << true << u"-1000"_s << QString();
        QTest::newRow("typographic minus") << u"en"_s << u"\u2212200.20"_s << false << true << u"-200.2"_s << QString();
        QTest::newRow("a word") << u"en"_s << u"twelve"_s << false << false << QString() << u"Not an amount"_s;
        QTest::newRow("a word, German") << u"de"_s << u"zwölf"_s << false << false << QString() << u"Kein Betrag"_s;
        QTest::newRow("with a currency") << u"en"_s << u"12 EUR"_s << false << false << QString() << u"Not an amount"_s;
        QTest::newRow("empty, optional") << u"en"_s << QString() << false << true << QString() << QString();
        QTest::newRow("empty, required") << u"en"_s << QString() << true << false << QString() << QString();
    }

    void typing()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(bool, required);
        QFETCH(bool, readable);
        QFETCH(QString, sent);
        QFETCH(QString, help);
        DesignTest::setSetting(u"language"_s, language);
        RBAmountField field(u"10"_s);
        field.setRequired(required);
        QSignalSpy heard(&field, &RBAmountField::readableChanged);
        field.show();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        // Typed key by key; a character beyond ASCII (a typographic minus) comes as the text of
        // a key the keyboard has no name for, as an input method sends it.
        for (const QChar c : typed) {
            if (c.unicode() < 0x80)
                QTest::keyClick(&field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(field.isReadable(), readable);
        QCOMPARE(field.plainText(), sent);
        QCOMPARE(field.toolTip(), help);
        QCOMPARE(field.accessibleDescription(), help);
        // Heard at each change of readability, the last one telling the state the field is in.
        if (heard.isEmpty())
            QVERIFY(readable);
        else
            QCOMPARE(heard.last().first().toBool(), readable);
        for (qsizetype i = 1; i < heard.size(); ++i)
            QVERIFY(heard.at(i).first().toBool() != heard.at(i - 1).first().toBool());
    }

    // A value the program put in is sent as it came while the user leaves it alone, whatever
    // the language; what the user types is read by the language, even the same text.
    void prefilled_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("untouched");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("sentAfter");
        QTest::newRow("three decimals, German") << u"de"_s << u"1.450"_s << u"1.45"_s << u"1.450"_s << u"1450"_s;
        QTest::newRow("three decimals, English") << u"en"_s << u"1.450"_s << u"1.45"_s << u"1.450"_s << u"1.45"_s;
        QTest::newRow("small, German") << u"de"_s << u"0.125"_s << u"0.125"_s << u"0,125"_s << u"0.125"_s;
        QTest::newRow("whole, German") << u"de"_s << u"2000"_s << u"2000"_s << u"2.000"_s << u"2000"_s;
        QTest::newRow("whole, English") << u"en"_s << u"2000"_s << u"2000"_s << u"2,000"_s << u"2000"_s;
    }

    void prefilled()
    {
        QFETCH(QString, language);
        QFETCH(QString, prefill);
        QFETCH(QString, untouched);
        QFETCH(QString, retyped);
        QFETCH(QString, sentAfter);
        DesignTest::setSetting(u"language"_s, language);
        RBAmountField field(prefill);
        field.show();
        QVERIFY(field.isReadable());
        QCOMPARE(field.plainText(), untouched);
        field.setFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, retyped);
        QCOMPARE(field.plainText(), sentAfter);
        // A value the program puts in again is read as put in.
        field.setText(prefill);
        QCOMPARE(field.plainText(), untouched);
    }
};

QTEST_MAIN(AmountFieldTest)
#include "tst_amountfield.moc"
