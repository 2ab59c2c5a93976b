/*
 * Checks how L10n picks between English and German and how it finds the German text, from the
 * stored setting and system language list down to a key in one of several tables. The tests share
 * process-wide state: the stored "language" value, the system language override and the tables
 * handed in through provide(). Each test sets what it needs, and cleanup() takes it back before
 * the next one runs. Order counts near the start, because the tables are built once on the first
 * German lookup and two tests look at the moment before that.
 */
#include "core/L10n.h"
#include "core/Settings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using L10n::Table;

namespace {

// Tables handed in by the tests. provide() keeps only a view, so they are static.
constexpr L10nPair kCrewLike[] = {
    {"Company", "Firma (Crew)"},
    {"Only in crew", "Nur in der Crew"},
    {"Transfers", "Transfers (Crew)"},
};
// "Transfers" is also a key in kCrewLike with another German text, so the result of a lookup tells
// which table answered.
constexpr L10nPair kLookLike[] = {
    {"Transfers", "Transfers (Look)"},
    {"Only in look", "Nur im Aussehen"},
};
// Leaves out "Transfers" on purpose of the replace test: if provide() merged instead of replacing,
// the old "Transfers (Look)" would still be found.
constexpr L10nPair kLookReplacement[] = {
    {"Only in look", "Nur im neuen Aussehen"},
};
// "Café" composed in one table, "Crème" decomposed in another.
constexpr L10nPair kAccented[] = {
    {"Caf\u00e9", "Caf\u00e9 (composed)"},
    {"Cre\u0300me", "Cr\u00e8me (decomposed key)"},
};
// One English text that areas mean differently.
constexpr L10nPair kGuestsPart[] = {{"Done", "Fertig"}, {"Only guests", "Nur Gäste"}};
// Same keys as kGuestsPart with different German, so the two parts of one table can be told apart.
constexpr L10nPair kAdvancePart[] = {{"Done", "Erledigt"}, {"Only guests", "Nur Advancing"}};
constexpr L10nPair kAccountPart[] = {{"Platform", "Plattform"}, {"Owner", "Inhaber"}};
constexpr L10nPair kConsolePart[] = {{"Owner", "Besitzer (Konsole)"}};
constexpr L10nPair kTravelLike[] = {{"Platform", "Gleis"}};
constexpr L10nPair kSwapA[] = {{"Swapped", "A"}};
constexpr L10nPair kSwapB[] = {{"Swapped", "B"}};

// An invalid QVariant removes the key, so setLanguage({}) means "no value stored", which is a
// different case from storing "system" or an empty text.
void setLanguage(const QVariant &value)
{
    if (value.isValid())
        Settings::setValue(QStringLiteral("language"), value);
    else
        Settings::remove(QStringLiteral("language"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, with initTestCase() once at
// the start and cleanup() after each test, or after each row where a _data() slot supplies rows.
// Moving a declaration therefore changes the run order.
class L10nTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void languageRule_data();
    void languageRule();
    void languageFollowsSettingChanges();

    // These two must stay the first to look anything up.
    void englishBuildsNothing();
    // Starts by requiring that no tables are built yet, so a German lookup in a test declared
    // above would make it fail. The language tests above only call isGerman(), which leaves the
    // tables alone.
    void concurrentFirstLookup();

    void lookup_data();
    void lookup();
    void tableOrder();
    void areaAsksItsOwnTableFirst_data();
    void areaAsksItsOwnTableFirst();
    void ownTableHandedInLate();
    void canonicallyEquivalentKeys();
    void provideReplacesLiveTable();
    void provideWhileLooking();

private:
    // A member, so the folder lasts for the whole run; QTemporaryDir deletes it when the test
    // object goes.
    QTemporaryDir m_config;
};

void L10nTest::initTestCase()
{
    // Settings of this run live in a folder of their own, set before anything reads them.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Where the variable has no effect on the settings path, the run stops here instead of
    // changing the user's own settings.
    QVERIFY2(Settings::fileName().startsWith(m_config.path()), qPrintable(Settings::fileName()));
}

// Runs after failed rows too, so a table left behind by one row can't answer in the next. A test
// that fills a further table or part has to empty it here as well.
void L10nTest::cleanup()
{
    setLanguage({});
    // nullopt ends the override. An empty list would be something else: a system that names no
    // language, as in the last rows of languageRule_data().
    L10n::setSystemLanguagesForTesting(std::nullopt);
    for (Table table : {Table::DeCrew, Table::DeLook, Table::DeDay, Table::DeComms, Table::DeTravel})
        L10n::provide(table, {});
    // Parts of one table are replaced one by one, so each needs its own empty hand-in.
    for (int part : {L10n::TablePart::Guests, L10n::TablePart::Advance})
        L10n::provide(Table::DeGuests, {}, part);
    for (int part : {L10n::TablePart::Account, L10n::TablePart::Company, L10n::TablePart::Console})
        L10n::provide(Table::DeAccount, {}, part);
}

// The rule behind the rows: exactly "de" or "en" decides alone; with any other value, or none, the
// first system language decides, and an empty list gives English.
void L10nTest::languageRule_data()
{
    QTest::addColumn<QVariant>("setting"); // invalid: no value stored
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<bool>("german");

    const QVariant none;
    QTest::newRow("de on an English system") << QVariant("de") << QStringList{"en-GB"} << true;
    QTest::newRow("en on a German system") << QVariant("en") << QStringList{"de-DE", "de"} << false;
    QTest::newRow("system, de-CH first") << QVariant("system") << QStringList{"de-CH", "en"} << true;
    QTest::newRow("no value, de-CH first") << none << QStringList{"de-CH"} << true;
    QTest::newRow("no value, de-AT first") << none << QStringList{"de-AT"} << true;
    // Only the first entry counts, and its language rather than its region: "en-DE" is English
    // even with "de-DE" right behind it.
    QTest::newRow("system, en-DE then de-DE") << QVariant("system") << QStringList{"en-DE", "de-DE"} << false;
    QTest::newRow("no value, English system") << none << QStringList{"en-US"} << false;
    // The setting is matched with its case. "DE" gives true here and false on the English system
    // below, so it is the system that decides; "EN" on a German system likewise gives German.
    QTest::newRow("DE follows a German system") << QVariant("DE") << QStringList{"de-DE"} << true;
    QTest::newRow("DE follows an English system") << QVariant("DE") << QStringList{"en-GB"} << false;
    QTest::newRow("EN follows a German system") << QVariant("EN") << QStringList{"de"} << true;
    QTest::newRow("other value follows the system") << QVariant("fr") << QStringList{"de"} << true;
    QTest::newRow("de with a space follows the system") << QVariant(" de") << QStringList{"en"} << false;
    QTest::newRow("system, empty list") << QVariant("system") << QStringList{} << false;
    QTest::newRow("DE, empty list") << QVariant("DE") << QStringList{} << false;
    QTest::newRow("no value, empty list") << none << QStringList{} << false;
}

void L10nTest::languageRule()
{
    QFETCH(QVariant, setting);
    QFETCH(QStringList, system);
    QFETCH(bool, german);

    setLanguage(setting);
    L10n::setSystemLanguagesForTesting(system);
    QCOMPARE(L10n::isGerman(), german);
}

// Flips the setting several times within one test, so an answer remembered from the first
// isGerman() call would show up as wrong.
void L10nTest::languageFollowsSettingChanges()
{
    L10n::setSystemLanguagesForTesting(QStringList{"en-GB"});
    QVERIFY(!L10n::isGerman());
    setLanguage("de");
    QVERIFY(L10n::isGerman());
    setLanguage("en");
    QVERIFY(!L10n::isGerman());
    setLanguage({});
    L10n::setSystemLanguagesForTesting(QStringList{"de-DE"});
    QVERIFY(L10n::isGerman());
}

// Uses a German system with "en" stored, so the setting has to win. "Sign in" does have a German
// text, and both the char and the QString overload must hand back the English without building the
// tables.
void L10nTest::englishBuildsNothing()
{
    setLanguage("en");
    L10n::setSystemLanguagesForTesting(QStringList{"de-DE"});
    QCOMPARE(L10n::t("Sign in"), QStringLiteral("Sign in"));
    QCOMPARE(L10n::t(QStringLiteral("Company")), QStringLiteral("Company"));
    QVERIFY(!L10n::tablesBuiltForTesting());
}

void L10nTest::concurrentFirstLookup()
{
    QVERIFY(!L10n::tablesBuiltForTesting());
    // A table handed in before the first lookup is built with the others.
    L10n::provide(Table::DeCrew, kCrewLike);
    setLanguage("de");

    constexpr int threadCount = 8;
    // Holds the threads until all eight have arrived, so that their first lookups fall as close
    // together as possible and compete to build the tables.
    std::latch start(threadCount);
    // Sized up front so that no thread makes the vector grow. Each thread writes three slots of
    // its own, for example 6, 7 and 8 for thread 2, and so needs no lock.
    std::vector<QString> results(threadCount * 3);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[i * 3] = L10n::t("Sign in");
            results[i * 3 + 1] = L10n::t("Only in crew");
            results[i * 3 + 2] = L10n::t("{n} nights on the bus");
        });
    }
    // Joining comes before any check: it makes the threads' writes visible here, and a failing
    // QCOMPARE leaves the function, which must not happen while threads still use its locals.
    for (auto &thread : threads)
        thread.join();

    QVERIFY(L10n::tablesBuiltForTesting());
    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(results[i * 3], QStringLiteral("Anmelden"));
        QCOMPARE(results[i * 3 + 1], QStringLiteral("Nur in der Crew"));
        QCOMPARE(results[i * 3 + 2], QStringLiteral("{n} Nächte im Bus"));
    }
}

// Keys must match in case, spaces, dashes, quotes and dots, otherwise the text comes back
// unchanged. Placeholders such as {n} and %d are returned unfilled, so filling them is left to the
// caller.
void L10nTest::lookup_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    auto row = [](const char *name, const QString &english, const QString &german) {
        QTest::newRow(name) << english << german;
    };
    row("plain", "Sign in", "Anmelden");
    row("other case stays", "sign in", "sign in");
    row("trailing space stays", "Sign in ", "Sign in ");
    row("unknown text stays", "Nothing like this anywhere", "Nothing like this anywhere");
    row("empty text", "", "");
    row("brace placeholder untouched", "{n} nights on the bus", "{n} Nächte im Bus");
    // The singular is a separate entry; the lookup doesn't derive it from "{n} nights on the bus".
    row("one night has its own key", "1 night on the bus", "1 Nacht im Bus");
    row("two brace placeholders", "The venue sees {n} of {total} fields",
        "Die Venue sieht {n} von {total} Feldern");
    row("%d placeholder untouched", "%d min", "%d Min.");
    row("two %d placeholders", "%d of %d", "%d von %d");
    row("German equals key", "Transfers", "Transfers");
    row("German equals key (de)", "Server", "Server");
    row("German equals key (deTravel2)", "Bus", "Bus");
    row("status value", "confirmed", "bestätigt");
    row("status value hold", "hold", "Hold");
    row("status value in other case stays", "Confirmed", "Confirmed");
    row("lower-case next day", "next day", "nächster Tag");
    row("capitalised next day", "Next day", "Nächster Tag");
    row("deNav", "Your tours", "Deine Touren");
    row("deDay2", "Other \u2026", "Sonstiges \u2026");
    row("en dash", "Offline \u2013 last updated", "Offline \u2013 Stand");
    row("hyphen for en dash stays", "Offline - last updated", "Offline - last updated");
    row("en dash in deTravel2", "Tour ends \u2013 add a hotel only if you need one.",
        "Tourende \u2013 Hotel nur eintragen, wenn ihr eins braucht.");
    row("ellipsis after the word", "Loading\u2026", "Lädt \u2026");
    row("three dots for ellipsis stay", "Loading...", "Loading...");
    row("ellipsis after a space", "Working out the drive \u2026", "Fahrzeit wird berechnet \u2026");
    row("ellipsis in deTravel2", "Loading hotels\u2026", "Hotels werden geladen \u2026");
    row("curly quotes", "Add to schedule, e.g. \u201cSoundcheck 15:00\u201d",
        "Zum Zeitplan hinzufügen, z. B. \u201eSoundcheck 15:00\u201c");
    row("straight quotes stay", "Add to schedule, e.g. \"Soundcheck 15:00\"",
        "Add to schedule, e.g. \"Soundcheck 15:00\"");
    row("curly quotes in deTravel2", "Shows as \u201cIn progress\u201d until all checklist items are ticked.",
        "Steht auf \u201eIn Arbeit\u201c, bis alle Punkte der Checkliste abgehakt sind.");
    row("German quotes in deDay2", "Download to Downloads folder", "In \u201eDownloads\u201c speichern");
    row("first tour hint", "Create your first tour on roadbrindle.app.",
        "Lege deine erste Tour auf roadbrindle.app an.");
    row("request error", "You don't have access to this.", "Darauf hast du keinen Zugriff.");
    row("restart note", "Language changes apply after a restart.", "Die Sprache gilt nach einem Neustart.");
}

// Runs each row through both overloads. The char one has to read its bytes as UTF-8, or the keys
// with dashes, curly quotes and ellipses would not match.
void L10nTest::lookup()
{
    QFETCH(QString, english);
    QFETCH(QString, german);

    setLanguage("de");
    QCOMPARE(L10n::t(english), german);
    QCOMPARE(L10n::t(english.toUtf8().constData()), german);

    setLanguage("en");
    QCOMPARE(L10n::t(english), english);
}

// Without an area the tables are asked in a fixed order and the first one holding the key wins.
// Taking tables away one at a time uncovers the next answer for "Transfers": crew, then look, then
// the plain word.
void L10nTest::tableOrder()
{
    setLanguage("de");
    L10n::provide(Table::DeCrew, kCrewLike);
    L10n::provide(Table::DeLook, kLookLike);
    L10n::provide(Table::DeDay, {}); // empty: skipped

    QCOMPARE(L10n::t("Company"), QStringLiteral("Firma"));                 // de comes first
    QCOMPARE(L10n::t("Only in crew"), QStringLiteral("Nur in der Crew"));  // third table
    QCOMPARE(L10n::t("Transfers"), QStringLiteral("Transfers (Crew)"));    // crew before deNav
    QCOMPARE(L10n::t("Only in look"), QStringLiteral("Nur im Aussehen"));

    L10n::provide(Table::DeCrew, {});
    QCOMPARE(L10n::t("Transfers"), QStringLiteral("Transfers (Look)")); // look before deNav
    QCOMPARE(L10n::t("Only in crew"), QStringLiteral("Only in crew"));

    L10n::provide(Table::DeLook, {});
    QCOMPARE(L10n::t("Transfers"), QStringLiteral("Transfers"));
}

// An area asks its own table or part first and then falls back to the common chain. The area is
// passed as an int column and cast back in the test.
void L10nTest::areaAsksItsOwnTableFirst_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    using L10n::Area;
    auto row = [](const char *name, Area area, const char *english, const char *german) {
        QTest::newRow(name) << int(area) << QString::fromUtf8(english) << QString::fromUtf8(german);
    };
    row("crew's own", Area::Crew, "Transfers", "Transfers (Crew)");
    row("appearance's own", Area::Design, "Transfers", "Transfers (Look)");
    row("the shell reads the appearance table", Area::App, "Transfers", "Transfers (Look)");
    row("no own word: the chain", Area::Comms, "Transfers", "Transfers (Crew)");
    row("no context: the chain", Area::Shared, "Transfers", "Transfers (Crew)");
    row("the core's texts come first in the chain", Area::Shared, "Company", "Firma");
    row("an area's own text before the core's", Area::Crew, "Company", "Firma (Crew)");
    row("guest list: its part", Area::Guests, "Done", "Fertig");
    row("advancing: its part of the same table", Area::Advance, "Done", "Erledigt");
    row("the chain: the first part", Area::Shared, "Done", "Fertig");
    // Both parts hold this key and the guests' part comes first in the chain, so "Nur Advancing"
    // can only come from asking the area's own part first.
    row("advancing: only its own part, then the chain", Area::Advance, "Only guests", "Nur Advancing");
    row("travel's platform", Area::Travel, "Platform", "Gleis");
    row("the chain: travel before the account table", Area::Days, "Platform", "Gleis");
    row("the account table's first part", Area::Account, "Platform", "Plattform");
    // The console's part has no "Platform", so the account part is asked next and gives
    // "Plattform". Going straight to the chain would give travel's "Gleis", as in the row for
    // Area::Days.
    row("the console reads the account table's first part", Area::Admin, "Platform", "Plattform");
    row("the company area reads it too", Area::Company, "Platform", "Plattform");
    row("the console's own part first", Area::Admin, "Owner", "Besitzer (Konsole)");
    row("the company area: the first part", Area::Company, "Owner", "Inhaber");
    row("text of no table", Area::Crew, "Nothing like this anywhere", "Nothing like this anywhere");
}

void L10nTest::areaAsksItsOwnTableFirst()
{
    QFETCH(int, area);
    QFETCH(QString, english);
    QFETCH(QString, german);

    L10n::provide(Table::DeCrew, kCrewLike);
    L10n::provide(Table::DeLook, kLookLike);
    L10n::provide(Table::DeTravel, kTravelLike);
    L10n::provide(Table::DeGuests, kGuestsPart, L10n::TablePart::Guests);
    L10n::provide(Table::DeGuests, kAdvancePart, L10n::TablePart::Advance);
    L10n::provide(Table::DeAccount, kAccountPart, L10n::TablePart::Account);
    L10n::provide(Table::DeAccount, kConsolePart, L10n::TablePart::Console);
    setLanguage("de");
    QCOMPARE(L10n::lookup(L10n::Area(area), english), german);
    QCOMPARE(L10n::lookup(L10n::Area(area), english.toUtf8().constData()), german);
    setLanguage("en");
    QCOMPARE(L10n::lookup(L10n::Area(area), english), english);
}

// Parts can arrive after lookups have begun, and both lookup() and areasHolding() must follow at
// once. Until its own part is there, Advance gets "Fertig" through the chain, yet areasHolding()
// doesn't list it, since it names only areas whose own part has the key.
void L10nTest::ownTableHandedInLate()
{
    setLanguage("de");
    L10n::provide(Table::DeGuests, kGuestsPart, L10n::TablePart::Guests);
    QCOMPARE(L10n::lookup(L10n::Area::Advance, "Done"), QStringLiteral("Fertig"));
    QCOMPARE(L10n::areasHolding(QStringLiteral("Done")), std::vector<L10n::Area>{L10n::Area::Guests});

    L10n::provide(Table::DeGuests, kAdvancePart, L10n::TablePart::Advance);
    QCOMPARE(L10n::lookup(L10n::Area::Advance, "Done"), QStringLiteral("Erledigt"));
    QCOMPARE(L10n::lookup(L10n::Area::Guests, "Done"), QStringLiteral("Fertig"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(L10n::areasHolding(QStringLiteral("Done")),
             (std::vector<L10n::Area>{L10n::Area::Guests, L10n::Area::Advance}));

    // With its own part gone, Guests falls back to the chain, which now finds the advancing part's
    // word.
    L10n::provide(Table::DeGuests, {}, L10n::TablePart::Guests);
    QCOMPARE(L10n::lookup(L10n::Area::Guests, "Done"), QStringLiteral("Erledigt"));
    L10n::provide(Table::DeGuests, {}, L10n::TablePart::Advance);
    QCOMPARE(L10n::lookup(L10n::Area::Advance, "Done"), QStringLiteral("Done"));
    QVERIFY(L10n::areasHolding(QStringLiteral("Done")).empty());
}

// An accented letter can be one code point or a letter plus a combining mark. Both spellings have
// to find the entry, whichever one the table uses, so all four combinations are tried.
void L10nTest::canonicallyEquivalentKeys()
{
    setLanguage("de");
    L10n::provide(Table::DeComms, kAccented);

    QCOMPARE(L10n::t(QStringLiteral("Caf\u00e9")), QStringLiteral("Caf\u00e9 (composed)"));
    QCOMPARE(L10n::t(QStringLiteral("Cafe\u0301")), QStringLiteral("Caf\u00e9 (composed)"));
    QCOMPARE(L10n::t(QStringLiteral("Cr\u00e8me")), QStringLiteral("Cr\u00e8me (decomposed key)"));
    QCOMPARE(L10n::t(QStringLiteral("Cre\u0300me")), QStringLiteral("Cr\u00e8me (decomposed key)"));
    // Equivalence is canonical only: a different letter is a different text.
    QCOMPARE(L10n::t(QStringLiteral("Cafe")), QStringLiteral("Cafe"));
    // Unmatched texts come back as given, not normalised.
    QCOMPARE(L10n::t(QStringLiteral("Unknown cafe\u0301")), QStringLiteral("Unknown cafe\u0301"));
}

void L10nTest::provideReplacesLiveTable()
{
    setLanguage("de");
    L10n::provide(Table::DeLook, kLookLike);
    QCOMPARE(L10n::t("Only in look"), QStringLiteral("Nur im Aussehen"));
    QCOMPARE(L10n::pairs(Table::DeLook).size(), std::size(kLookLike));

    L10n::provide(Table::DeLook, kLookReplacement);
    QCOMPARE(L10n::t("Only in look"), QStringLiteral("Nur im neuen Aussehen"));
    QCOMPARE(L10n::t("Transfers"), QStringLiteral("Transfers"));
    // The same address shows that provide() keeps a view of the caller's array and not a copy, so
    // the array has to outlive its use as a table.
    QCOMPARE(L10n::pairs(Table::DeLook).data(), kLookReplacement);
}

// Swaps a table while four threads read it. A reader may see the old or the new text, but a moment
// with no table in place would return the key "Swapped" and be counted as wrong.
void L10nTest::provideWhileLooking()
{
    setLanguage("de");
    // In place before the readers start, so that even their first lookup has an entry to find.
    L10n::provide(Table::DeComms, kSwapA);

    constexpr int readerCount = 4;
    std::atomic<bool> stop{false};
    // Readers only count mismatches; the comparison is made on the test's own thread after they
    // have ended.
    std::atomic<int> wrong{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < readerCount; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const QString text = L10n::t("Swapped");
                if (text != QLatin1String("A") && text != QLatin1String("B"))
                    ++wrong;
                ++lookups;
            }
        });
    }
    // Round 0 hands in B and round 1 A, so the last one, round 199, is odd and leaves A in place
    // for the final check.
    for (int round = 0; round < 200; ++round)
        L10n::provide(Table::DeComms, round % 2 ? kSwapA : kSwapB);
    // Waits until the readers together have made more than 1000 lookups, so that a count of zero
    // wrong answers rests on real reads.
    QTRY_VERIFY(lookups.load() > 1000);
    stop = true;
    for (auto &reader : readers)
        reader.join();

    QCOMPARE(wrong.load(), 0);
    QCOMPARE(L10n::t("Swapped"), QStringLiteral("A")); // the last table handed in
}

// Provides a main() with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(L10nTest)
#include "tst_l10n.moc"
