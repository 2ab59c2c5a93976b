// Every German text of every area, looked up as that area's screens look it up, with every
// table handed in as the program hands them in: one English text may mean different things in
// two areas, and each area's screens show their own words for it.

#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Lookups take no language argument, so a test switches language through the stored setting, and
// the next lookup has to follow it.
void setLanguage(const QString &language)
{
    Settings::setValue(u"language"_s, language);
}

// The placeholders a screen fills in after the lookup: "%d" and "%@" in their order, the
// "{name}" ones by name.
QStringList placeholders(const QString &text)
{
    // "%%" counts as a mark too, so a translation that drops an escaped percent sign is noticed.
    // Names in braces match only as lowercase letters: "{name}" is a placeholder, "{Name}" or
    // "{day1}" is plain text here.
    static const QRegularExpression mark(uR"re(%[d@%]|\{[a-z]+\})re"_s);
    QStringList ordered, named;
    for (const auto &match : mark.globalMatch(text))
        (match.captured().startsWith(u'{') ? named : ordered) << match.captured();
    // German word order may move named marks, so they are sorted: "{n} of {total}" and "{total}:
    // {n}" compare equal. The "%" marks are filled by position, so "%d %@" and "%@ %d" must stay
    // different. Repeats are kept, so a mark used twice in one text and once in the other also
    // differs.
    named.sort();
    return ordered + named;
}

} // namespace

// Each test has a _data partner that fills a table of rows, and Qt Test runs the test once for
// every row. Areas are carried as int columns and cast back to L10n::Area where they are used.
class TextsByAreaTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the row builders and the tests, so the tables are in place before the
    // first lookup.
    void initTestCase()
    {
        Areas::provideTexts();
    }

    void cleanup()
    {
        // Runs after every row, also when a failed check returned early, so a row that stopped in
        // German does not hand that language on to the next one.
        setLanguage(u"en"_s);
    }

    void eachAreaShowsItsOwnGerman_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QSet<QString> rows;
        for (const test::AreaTable &table : test::areaTables()) {
            for (const L10nPair &pair : table.pairs) {
                const QString english = QString::fromUtf8(pair.en);
                QString row = QString::fromUtf8(table.name) + u'/' + english;
                // A tag that is already taken grows a "+" until it is free: a second "x/Save"
                // becomes "x/Save+", a third "x/Save++". A failure then points at one row.
                while (rows.contains(row))
                    row += u'+';
                rows.insert(row);
                QTest::newRow(qPrintable(row)) << int(table.area) << english << QString::fromUtf8(pair.de);
            }
        }
    }

    void eachAreaShowsItsOwnGerman()
    {
        QFETCH(int, area);
        QFETCH(QString, english);
        QFETCH(QString, german);
        setLanguage(u"de"_s);
        // Both overloads, QString and UTF-8 characters, have to give the same answer.
        QCOMPARE(L10n::lookup(L10n::Area(area), english), german);
        QCOMPARE(L10n::lookup(L10n::Area(area), english.toUtf8().constData()), german);
        setLanguage(u"en"_s);
        // In English the key is itself the text shown. Asking right after the German lookups also
        // proves that the answer follows the setting and is not kept from the earlier call.
        QCOMPARE(L10n::lookup(L10n::Area(area), english), english);
    }

    // Where areas mean different things by one English text, each shows its own; where an area has
    // no word of its own, the shared chain answers: the tables in their fixed order.
    void lookupInContext_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        using L10n::Area;
        // The literals hold umlauts, quotation marks and an emoji, so they are read as UTF-8
        // explicitly.
        auto row = [](const char *name, Area area, const char *english, const char *german) {
            QTest::newRow(name) << int(area) << QString::fromUtf8(english) << QString::fromUtf8(german);
        };
        // Rows that share a key work as a pair: "Platform" must give "Gleis" for travel and
        // "Plattform" for the console, so a lookup that ignored its area would fail one of them.
        row("travel: a train's platform", Area::Travel, "Platform", "Gleis");
        row("console: the service's platform", Area::Admin, "Platform", "Plattform");
        row("company: artists", Area::Company, "Artists", "Künstler");
        // The German may equal the English on purpose. Merch keeps "Artists" although company says
        // "Künstler" for the same key.
        row("merch: artists", Area::Merch, "Artists", "Artists");
        row("money: venue cut", Area::Money, "Venue cut", "Hallengebühr");
        row("merch: venue cut", Area::Merch, "Venue cut", "Anteil der Venue");
        row("money: comps", Area::Money, "Comps", "Comps");
        row("merch: comps", Area::Merch, "Comps", "Gratis");
        row("merch: added", Area::Merch, "Added", "Nachgeliefert");
        row("days: added", Area::Days, "Added", "Hinzugefügt");
        row("import: a place", Area::PlanImport, "To", "Nach");
        row("plan: a day", Area::Plan, "To", "Bis");
        row("crew: no own word", Area::Crew, "Sign in", "Anmelden");
        row("no context", Area::Shared, "Cancelled", "Abgesagt");
        // A key found nowhere comes back unchanged, so a screen still has a text to show.
        row("no context, no German", Area::Shared, "Nothing like this anywhere", "Nothing like this anywhere");
        // Texts that had no German.
        row("console: monthly", Area::Admin, "monthly", "monatlich");
        row("console: quarterly", Area::Admin, "quarterly", "vierteljährlich");
        row("console: yearly", Area::Admin, "yearly", "jährlich");
        row("console: show these companies", Area::Admin, "Show these companies", "Diese Firmen anzeigen");
        row("console: save sender", Area::Admin, "Save sender", "Absender speichern");
        row("console: no errors", Area::Admin, "No errors. 🎉", "Keine Fehler. 🎉");
        row("console: load", Area::Admin, "Load", "Laden");
        row("account: confirm the address", Area::Account,
            "Please confirm your email address first (Profile › Login & security).",
            "Bitte bestätige zuerst deine E-Mail-Adresse (Profil › Anmeldung & Sicherheit).");
        row("company: footer", Area::Company, "Footer", "Fußzeile");
        row("designer: clear", Area::Plan, "Clear", "Leeren");
        // Whole phrases where parts were joined, and words that read wrong.
        row("guests: delete a guest", Area::Guests, "Delete {name}", "{name} löschen");
        row("merch: set a preset", Area::Merch, "Set as {preset}", "Auf „{preset}“ setzen");
        row("merch: a seller", Area::Merch, "Seller", "Verkäufer");
        row("merch: added stock", Area::Merch, "Added stock", "Nachgeliefert");
        // The lookup returns the mark unfilled: "{n}" is still in the German, and putting the
        // number in is a later step.
        row("crew: invites emailed", Area::Crew, "{n} invites emailed", "{n} Einladungen gemailt");
        row("crew: one person added", Area::Crew, "1 person added from {source}", "1 Person übernommen aus {source}");
        row("crew: delete", Area::Crew, "Delete…", "Löschen …");
        row("feedback: the page", Area::Comms, "Include the screen I'm on", "Die Seite mitschicken, auf der ich bin");
        row("shell: more tabs", Area::App, "More tabs", "Weitere Tabs");
    }

    void lookupInContext()
    {
        QFETCH(int, area);
        QFETCH(QString, english);
        QFETCH(QString, german);
        setLanguage(u"de"_s);
        QCOMPARE(L10n::lookup(L10n::Area(area), english), german);
    }

    // Where two areas show the same thing, they use one word for it.
    void oneWordForOneThing_data()
    {
        // There is no area column: the test finds the areas that hold each text by itself.
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        auto row = [](const char *english, const char *german) {
            QTest::newRow(english) << QString::fromUtf8(english) << QString::fromUtf8(german);
        };
        row("Sent", "Gesendet");
        row("upcoming", "kommend");
        row("No access", "Kein Zugriff");
        row("Try again", "Erneut versuchen");
        row("Select a tour", "Wähle eine Tour");
        row("Save", "Speichern");
        row("Check your connection and reload ({key}).", "Prüfe die Verbindung und lade neu ({key}).");
        // Two English keys, "the connection" here and "your connection" below, share one German
        // sentence.
        row("Check the connection and try again.", "Prüfe die Verbindung und versuch es noch mal.");
        row("Check your connection and try again.", "Prüfe die Verbindung und versuch es noch mal.");
        row("Could not open the file.", "Datei ließ sich nicht öffnen.");
        row("Last login", "Letzte Anmeldung");
        row("Previous show", "Vorherige Show");
        row("Seat", "Sitzplatz");
        row("Money", "Geld");
        row("Travel", "Reisen");
        row("TBC", "TBC");
        row("No tour today", "Heute ist kein Tourtag");
        row("Promoter", "Veranstalter");
        row("Doors", "Doors");
        row("was", "vorher");
        row("Language changes apply after a restart.", "Die Sprache gilt nach einem Neustart.");
    }

    void oneWordForOneThing()
    {
        QFETCH(QString, english);
        QFETCH(QString, german);
        setLanguage(u"de"_s);
        const std::vector<L10n::Area> holders = L10n::areasHolding(english);
        // A text held by a single area would prove no agreement, and one held by none would skip
        // the loop and pass unchecked, so at least two holders are required.
        QVERIFY2(holders.size() > 1, qPrintable(english));
        // Every holder is asked through its own lookup; on failure the message is the number of
        // the area that differs.
        for (const L10n::Area area : holders)
            QVERIFY2(L10n::lookup(area, english) == german, qPrintable(QString::number(int(area))));
    }

    // An invoice that was called off is "Storniert" in money and in the company's list; a show or
    // a flight that was called off is "Abgesagt".
    void cancelledInvoicesAndShows_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("german");
        // Without an area, "Cancelled" reads "Abgesagt" (see lookupInContext), so money and
        // company need an entry of their own to answer "Storniert".
        QTest::newRow("money's invoice") << int(L10n::Area::Money) << u"Storniert"_s;
        QTest::newRow("company's invoice") << int(L10n::Area::Company) << u"Storniert"_s;
        QTest::newRow("a flight") << int(L10n::Area::Travel) << u"Abgesagt"_s;
        QTest::newRow("a show's count") << int(L10n::Area::Merch) << u"Abgesagt"_s;
        QTest::newRow("a day") << int(L10n::Area::Days) << u"Abgesagt"_s;
        QTest::newRow("a routing day") << int(L10n::Area::Plan) << u"Abgesagt"_s;
    }

    void cancelledInvoicesAndShows()
    {
        QFETCH(int, area);
        QFETCH(QString, german);
        setLanguage(u"de"_s);
        QCOMPARE(L10n::lookup(L10n::Area(area), "Cancelled"), german);
    }

    // Each list holds an English text once, both texts of every pair are there, the keys are in
    // the composed form that lookups compare, and the German keeps the placeholders of its key.
    void everyListIsWellFormed_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<test::AreaTable> tables = test::areaTables();
        // The index in the tag keeps tables with equal names apart. The test uses the same index
        // to fetch its table again, so areaTables() must return the same order on each call.
        for (std::size_t i = 0; i < tables.size(); ++i)
            QTest::addRow("%s %zu", tables[i].name, i) << int(i);
    }

    void everyListIsWellFormed()
    {
        QFETCH(int, index);
        const test::AreaTable table = test::areaTables().at(std::size_t(index));
        // An empty list would pass the loop below without a single check.
        QVERIFY(!table.pairs.empty());
        QSet<QString> keys;
        for (const L10nPair &pair : table.pairs) {
            const QString en = QString::fromUtf8(pair.en), de = QString::fromUtf8(pair.de);
            QVERIFY2(!en.isEmpty() && !de.isEmpty(), pair.en);
            // The set starts fresh for each table, so a key may appear again in another table but
            // not twice in this one.
            QVERIFY2(!keys.contains(en), pair.en);
            keys.insert(en);
            // "ü" can be one character or "u" plus a combining mark. They look alike but compare
            // unequal, so a key in the second form would not be found.
            QVERIFY2(en.normalized(QString::NormalizationForm_C) == en, pair.en);
            // German texts use the single character "…", as in "Löschen …", not three dots.
            QVERIFY2(!de.contains(u"..."_s), pair.de);
            // "Set as {preset}" and "Auf „{preset}“ setzen" both yield just "{preset}" and pass; a
            // misspelt or lost mark would leave the screen's value with nowhere to go.
            QVERIFY2(placeholders(de) == placeholders(en), pair.en);
        }
    }

    void areasHoldingAText_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QList<int>>("areas");
        using L10n::Area;
        QTest::newRow("no table") << u"Nothing like this anywhere"_s << QList<int>{};
        QTest::newRow("two areas") << u"Venue cut"_s << QList<int>{int(Area::Merch), int(Area::Money)};
        // The order of the expected areas counts as well as their membership.
        QTest::newRow("the account table's first part is the company's and the console's too")
            << u"Platform"_s
            << QList<int>{int(Area::Travel), int(Area::Account), int(Area::Company), int(Area::Admin)};
        QTest::newRow("the appearance table is the shell's too")
            << u"Switch tour"_s << QList<int>{int(Area::Design), int(Area::App)};
    }

    void areasHoldingAText()
    {
        QFETCH(QString, english);
        QFETCH(QList<int>, areas);
        QList<int> held;
        for (const L10n::Area area : L10n::areasHolding(english))
            held << int(area);
        // Lists compare element by element, so a missing area, an extra one, a repeat or a changed
        // order each fails.
        QCOMPARE(held, areas);
    }
};

// Lookups need no window, so this runs on a core application without a display.
QTEST_GUILESS_MAIN(TextsByAreaTest)
#include "tst_texts_by_area.moc"
