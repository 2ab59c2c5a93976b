// Trimming typed text: which characters each rule takes off the ends, and that it never takes
// any from inside the text.

#include "core/Text.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// A data-driven test: QtTest calls trims() once for each row of trims_data(), and one typed text
// goes through three rules side by side.
class TextTest : public QObject {
    Q_OBJECT

private slots:
    void trims_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("blanks");          // trimBlanks
        QTest::addColumn<QString>("spacesAndTabs");   // trimSpacesAndTabs
        QTest::addColumn<QString>("blanksAndBreaks"); // trimBlanksAndBreaks
        QTest::newRow("nothing to trim") << u"Soundcheck"_s << u"Soundcheck"_s << u"Soundcheck"_s << u"Soundcheck"_s;
        QTest::newRow("spaces and tabs") << u" \tSoundcheck \t"_s << u"Soundcheck"_s << u"Soundcheck"_s
                                         << u"Soundcheck"_s;
        QTest::newRow("inside stays") << u"  Load  in \t"_s << u"Load  in"_s << u"Load  in"_s << u"Load  in"_s;
        // U+00A0 and U+202F count as blanks for two of the rules, while trimSpacesAndTabs leaves
        // both where they are.
        QTest::newRow("no-break and narrow spaces") << u"\u00a0Doors\u202f"_s << u"Doors"_s << u"\u00a0Doors\u202f"_s
                                                    << u"Doors"_s;
        // A line break at the end shields the space before it: trimBlanks stops at the last "\n",
        // so that space counts as inside the text.
        QTest::newRow("line breaks") << u"\nDoors \n"_s << u"\nDoors \n"_s << u"\nDoors \n"_s << u"Doors"_s;
        // Null strings serve as expected values, since QString's comparison takes a null and an
        // empty string as equal.
        QTest::newRow("only blanks") << u" \t "_s << QString() << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
    }

    void trims()
    {
        QFETCH(QString, typed);
        QFETCH(QString, blanks);
        QFETCH(QString, spacesAndTabs);
        QFETCH(QString, blanksAndBreaks);
        QCOMPARE(Text::trimBlanks(typed), blanks);
        QCOMPARE(Text::trimSpacesAndTabs(typed), spacesAndTabs);
        QCOMPARE(Text::trimBlanksAndBreaks(typed), blanksAndBreaks);
    }
};

QTEST_GUILESS_MAIN(TextTest)
#include "tst_text.moc"
