// The lists of the demo's running tour as a screen reader hears them: the whole window is put
// together as the program does, in English and German, and its rows are read from the top of
// its accessibility tree down, the way Qt's AT-SPI bridge hands them to a reader.

#include "app/views/RootView.h"
#include "comms/views/CommsRowList.h"
#include "comms/views/CommsScreens.h"
#include "comms/views/InboxListView.h"
#include "comms/views/MessagesListView.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "crew/views/CrewListView.h"
#include "crew/views/CrewScreens.h"
#include "days/DayStripBar.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsListView.h"
#include "guests/views/GuestsScreens.h"
#include "days/DaysScreens.h"
#include "days/EventRow.h"
#include "days/ScheduleCard.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "money/views/MoneyListView.h"
#include "money/views/MoneyScreens.h"
#include "standin/StandinServer.h"
#include "support/Accessibility.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// A row as the table of cases writes it: "name|part of its description|…", where a part
// starting with "!" must not be heard and "[selected]" says the row is the chosen one; a name
// starting with "~" is a part of the name, and "*" stands for any row whose description has
// the parts.
struct Expected {
    QString name;
    // True if name need only occur somewhere in the row's name; otherwise the two must be equal.
    bool namePart = false;
    QStringList heard, unheard;
    // False is a demand as well: a case without the marker fails if its row turns out to be
    // selected.
    bool selected = false;

    // For example, "2 guests for Manchester|Guest list|Alex asked for two guest list
    // spots.|!Unread" gives the name, two heard parts and the unheard part "Unread". "~,
    // Edinburgh|Usher Hall" gives the name ", Edinburgh" with namePart set and one heard part.
    static Expected parse(const QString &line)
    {
        // A split gives at least one field, even for an empty line, so there is a name to take.
        QStringList fields = line.split(u'|');
        Expected e;
        e.name = fields.takeFirst();
        if (e.name.startsWith(u'~')) {
            e.name.remove(0, 1);
            e.namePart = true;
        }
        // Removing the marker also tells whether it was there. This must come before the loop,
        // which would otherwise take "[selected]" for a part of the description.
        e.selected = fields.removeAll(QStringLiteral("[selected]")) > 0;
        for (const QString &field : fields)
            (field.startsWith(u'!') ? e.unheard : e.heard) << field.mid(field.startsWith(u'!') ? 1 : 0);
        return e;
    }

    // The row has this name and every part of its description.
    bool matches(const test::Heard &row) const
    {
        // The unheard parts and the selection are left out on purpose of the match: a row that
        // breaks them is still found, and the test can then name it in its message. With no heard
        // parts, as for "Help chat", the name alone decides.
        const bool named = name == u"*" || (namePart ? row.name.contains(name) : row.name == name);
        return named && std::all_of(heard.begin(), heard.end(), [&](const QString &part) { return row.description.contains(part); });
    }
};

} // namespace

// Two independent tests. The first builds a store and a whole RootView for each area and language
// and compares the rows heard with the table; the second opens question boxes over a bare widget
// and needs neither login nor server. rowsOf and columnOf translate the area names of the table
// into widgets and have to know the same names.
class ScreenReaderTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};

    // The widget whose rows the reader hears, once the area shows them.
    static QWidget *rowsOf(RootView &root, const QString &area)
    {
        // Gives null while the view does not exist yet, which the caller treats as nothing heard
        // so far and tries again. What is returned must be the direct accessible parent of the
        // rows, because the test compares it with the parent of each item.
        if (area == u"inbox")
            return root.findChild<InboxListView *>() ? root.findChild<InboxListView *>()->list() : nullptr;
        if (area == u"crew")
            return root.findChild<CrewListView *>() ? root.findChild<CrewListView *>()->list() : nullptr;
        if (area == u"money")
            return root.findChild<MoneyListView *>() ? root.findChild<MoneyListView *>()->list() : nullptr;
        if (area == u"messages")
            return root.findChild<MessagesListView *>() ? root.findChild<MessagesListView *>()->list() : nullptr;
        if (area == u"days")
            return root.findChild<DayStripBar *>() ? root.findChild<DayStripBar *>()->chips() : nullptr;
        if (area == u"files")
            return root.findChild<FilesListView *>() ? root.findChild<FilesListView *>()->list() : nullptr;
        if (area == u"guests")
            return root.findChild<GuestsListView *>() ? root.findChild<GuestsListView *>()->list() : nullptr;
        // Reached for "schedule", and for any name not handled above. The schedule has no list
        // widget, so the parent of the first event row stands in for it; a card whose first row is
        // hidden is passed over.
        for (auto *card : root.findChildren<ScheduleCard *>()) {
            if (auto *row = card->findChild<EventRow *>(); row && row->isVisible())
                return row->parentWidget();
        }
        return nullptr;
    }

    // The column a user works in to reach the rows.
    static QWidget *columnOf(RootView &root, const QString &area)
    {
        // Gives the whole view where rowsOf gives the list inside it, so that the buttons and
        // fields around the rows are checked for names too.
        if (area == u"inbox")
            return root.findChild<InboxListView *>();
        if (area == u"crew")
            return root.findChild<CrewListView *>();
        if (area == u"money")
            return root.findChild<MoneyListView *>();
        if (area == u"messages")
            return root.findChild<MessagesListView *>();
        if (area == u"days")
            return root.findChild<DayStripBar *>();
        if (area == u"files")
            return root.findChild<FilesListView *>();
        if (area == u"guests")
            return root.findChild<GuestsListView *>();
        // The card itself is the column of the schedule, and the first visible one is taken.
        for (auto *card : root.findChildren<ScheduleCard *>()) {
            if (card->isVisible())
                return card;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that settings written by the tests go to the test locations.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        // Registers the screens of the areas named in the table, ahead of the first RootView. A
        // case for a further area needs its screens provided here too.
        provideDaysScreens();
        provideCrewScreens();
        provideCommsScreens();
        provideMoneyScreens();
        provideFilesScreens();
        provideGuestsScreens();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void listsReadOutTheirRows_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("language");
        // The first and last entries have an extra role: the test waits until both are heard
        // before it checks the rest. The order of the entries is not compared with the order on
        // screen, and rows of the list that are missing from the table are allowed.
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("inbox, English")
            << u"inbox"_s << u"en"_s
            << QStringList{u"Doors moved to 19:30|Unread, Time changed|The venue asked for a later door time|Winter Run"_s,
                           u"Lobby call 10:30|Unread, Message|Bus leaves the hotel at 10:45 sharp.|Dana Demo"_s,
                           u"2 guests for Manchester|Guest list|Alex asked for two guest list spots.|!Unread"_s,
                           u"Help chat"_s, u"Send feedback"_s, u"Notification settings"_s};
        // What people wrote stays as it is in both languages, while the program's own words
        // change: "Doors moved to 19:30" is the same, but "Unread" becomes "Ungelesen".
        QTest::newRow("inbox, German")
            << u"inbox"_s << u"de"_s
            << QStringList{u"Doors moved to 19:30|Ungelesen, Zeit geändert|The venue asked for a later door time"_s,
                           u"Lobby call 10:30|Ungelesen, Nachricht|Dana Demo"_s,
                           u"2 guests for Manchester|Gästeliste|!Ungelesen"_s, u"Hilfe-Chat"_s, u"Feedback senden"_s,
                           u"Mitteilungs-Einstellungen"_s};
        // The length is worked out from the two times: 13:00 to 15:00 must be heard as 120 min,
        // and 16:00 to 17:00 as 60 min.
        QTest::newRow("schedule, English")
            << u"schedule"_s << u"en"_s
            << QStringList{u"Load-in|13:00 – 15:00|Crew|120 min"_s,
                           u"Soundcheck|16:00 – 17:00|Changed|Juniper Vale first, then Hollow Pines|Band, Crew, 60 min"_s,
                           u"Doors|19:00"_s, u"Bus call|23:30|TBC"_s};
        // Doors has a start but no end, so no length may be heard for it; "!Min." checks that.
        QTest::newRow("schedule, German")
            << u"schedule"_s << u"de"_s
            << QStringList{u"Load-in|13:00 – 15:00|Crew|120 Min."_s,
                           u"Soundcheck|16:00 – 17:00|Geändert|Juniper Vale first, then Hollow Pines|60 Min."_s,
                           u"Doors|19:00|!Min."_s};
        QTest::newRow("crew, English")
            << u"crew"_s << u"en"_s
            << QStringList{u"Dana Demo (you)|Tour manager|Management|Tour admin"_s, u"Juniper Vale|Vocals, guitar|Band"_s,
                           u"Groups & rights"_s, u"Calendar links"_s};
        // The negative part makes sure that the admin label is read for Dana Demo but not for
        // Juniper Vale.
        QTest::newRow("crew, German")
            << u"crew"_s << u"de"_s
            << QStringList{u"Dana Demo (du)|Tour manager|Tour-Admin"_s, u"Juniper Vale|Vocals, guitar|Band|!Tour-Admin"_s,
                           u"Gruppen & Rechte"_s, u"Kalender-Links"_s};
        // The name of the settlement row holds more than the city, so "~London" asks for a part of
        // it. The overview is the row selected when the section opens.
        QTest::newRow("money, English")
            << u"money"_s << u"en"_s
            << QStringList{u"Overview|[selected]"_s, u"~London|Juniper|£ 15000 vs 80 %|settled"_s, u"Crew & band fees"_s, u"All invoices"_s,
                           u"2025-031|Roundhouse Trust|Paid"_s, u"Draft|Olympia Theatre"_s};
        QTest::newRow("money, German")
            << u"money"_s << u"de"_s
            << QStringList{u"Übersicht|[selected]"_s, u"~London|Juniper|abgerechnet"_s, u"Gagen"_s, u"Alle Rechnungen"_s,
                           u"2025-031|Roundhouse Trust|Bezahlt"_s, u"Entwurf|Olympia Theatre"_s};
        QTest::newRow("messages, English")
            << u"messages"_s << u"en"_s
            << QStringList{u"New message|[selected]"_s, u"Lobby call 10:30|Message|Bus leaves the hotel|9 of 14 read"_s,
                           u"Soundcheck 16:00|Time changed|10 of 10 read"_s,
                           u"Laminates are in|Unread, Message|Pick up your laminate|Ola Lights"_s};
        QTest::newRow("messages, German")
            << u"messages"_s << u"de"_s
            << QStringList{u"Neue Nachricht|[selected]"_s, u"Lobby call 10:30|Nachricht|9 von 14 gelesen"_s,
                           u"Laminates are in|Ungelesen, Nachricht|Ola Lights"_s};
        // The day strip: today is the chosen day.
        QTest::newRow("days, English")
            << u"days"_s << u"en"_s
            << QStringList{u"~, Glasgow|Manchester → Glasgow|travel"_s, u"~, Glasgow|Barrowland Ballroom|show|[selected]"_s,
                           u"~, Edinburgh|Usher Hall"_s};
        // Two days have ", Glasgow" in their names, the travel day and the show day. The venue in
        // the description picks the right one.
        QTest::newRow("days, German")
            << u"days"_s << u"de"_s
            << QStringList{u"~, Glasgow|Barrowland Ballroom|[selected]"_s, u"~, Edinburgh|Usher Hall"_s};
        QTest::newRow("files, English")
            << u"files"_s << u"en"_s
            << QStringList{u"Tech rider 2025.pdf|Stage left|Rider · Final"_s, u"Contract Dublin.pdf|Contract · Signed|Private"_s};
        QTest::newRow("files, German")
            << u"files"_s << u"de"_s
            << QStringList{u"Tech rider 2025.pdf|Stage left"_s, u"Contract Dublin.pdf|Vertrag · Unterschrieben|Privat"_s};
        // The name of the show's row is left open with "*"; the row is recognised by its venue and
        // has to be the selected one.
        QTest::newRow("guests, English") << u"guests"_s << u"en"_s
                                         << QStringList{u"*|Barrowland Ballroom|[selected]"_s, u"Limits per show"_s};
        QTest::newRow("guests, German") << u"guests"_s << u"de"_s
                                        << QStringList{u"*|Barrowland Ballroom|[selected]"_s, u"Limits pro Show"_s};
    }

    void listsReadOutTheirRows()
    {
        QFETCH(QString, area);
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        // The language is set before the window is built, so that its texts are made in that
        // language from the start.
        test::startAfresh(m_server.baseUrl(), language);

        // Declared before the root that refers to it, so it is destroyed after it.
        AppStore store;
        QVERIFY(!test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        RootView root(store);
        root.resize(1280, 820);
        root.show();
        store.setSelectedTourID(u"winter-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store.daysLoaded() && store.access(), 10000);
        // The inbox belongs to the app and not to a tour. For the other areas the app area is
        // cleared first, and then the section of the tour is chosen.
        if (area == u"inbox") {
            store.setAppArea(AppArea::inbox);
        } else {
            store.setAppArea(std::nullopt);
            // "days" and "schedule" both end at the days section; they differ in which widget
            // rowsOf picks from it.
            store.setSection(area == u"crew"       ? TourSection::crew
                             : area == u"money"    ? TourSection::money
                             : area == u"messages" ? TourSection::messages
                             : area == u"files"    ? TourSection::files
                             : area == u"guests"   ? TourSection::guests
                                                   : TourSection::days);
        }
        // The table must give at least one row, as first() and last() need a list that is not
        // empty. With a single row both are the same.
        const Expected first = Expected::parse(rows.first());
        const Expected last = Expected::parse(rows.last());

        // Every row the reader meets from the window down whose parent is the list.
        QList<test::Heard> heard;
        // Starts over on each call, because the lists fill and may be rebuilt while the data
        // arrives, and an entry refers to an accessible interface that can go away with its row.
        // True once the first and last expected rows are both there.
        const auto read = [&] {
            heard.clear();
            QWidget *list = rowsOf(root, area);
            QAccessibleInterface *listIface = list ? QAccessible::queryAccessibleInterface(list) : nullptr;
            test::walkAccessible(&root, [&](const test::Heard &h) {
                // The walk covers the whole window, which may hold other lists. Comparing the
                // parent keeps their items out; it works by pointer because Qt keeps one
                // accessible interface per widget.
                if (h.role == QAccessible::ListItem && listIface && h.iface->parent() == listIface)
                    heard << h;
            });
            const auto has = [&](const Expected &e) {
                return std::any_of(heard.begin(), heard.end(), [&](const test::Heard &h) { return e.matches(h); });
            };
            return has(first) && has(last);
        };
        // On a timeout this prints the state of the list and at most twelve of its children, to
        // show whether rows are absent, hidden or worded differently. It does not end the test
        // itself.
        if (!QTest::qWaitFor(read, 10000)) {
            QWidget *list = rowsOf(root, area);
            qDebug() << "list" << list << (list ? list->isVisible() : false);
            if (list) {
                QAccessibleInterface *li = QAccessible::queryAccessibleInterface(list);
                qDebug() << "children" << li->childCount() << li->state().invisible;
                for (int i = 0; i < std::min(li->childCount(), 12); ++i)
                    qDebug() << li->child(i)->role() << li->child(i)->text(QAccessible::Name) << li->child(i)->text(QAccessible::Description) << li->child(i)->state().invisible;
            }
        }
        // Reads once more, so the checks below work on fresh entries. If the rows are still not
        // there after another ten seconds, the test fails here.
        QTRY_VERIFY_WITH_TIMEOUT(read(), 10000);

        // Everything heard, put into the failure messages so that a wrong wording can be seen next
        // to the expected one.
        QStringList all;
        for (const test::Heard &h : heard)
            all << h.name + u" ("_s + h.description + u')';
        for (const QString &line : rows) {
            const Expected e = Expected::parse(line);
            // Takes the first match, so a case whose parts fit several rows is checked against the
            // topmost one in reading order.
            const auto row = std::find_if(heard.begin(), heard.end(), [&](const test::Heard &h) { return e.matches(h); });
            QVERIFY2(row != heard.end(), qPrintable(line + u" not among: "_s + all.join(u"; "_s)));
            for (const QString &part : e.unheard)
                QVERIFY2(!row->description.contains(part), qPrintable(row->name + u": "_s + row->description));
            // Holds in both directions: the marked row must be selected, and the other rows of the
            // table must not be.
            QVERIFY2(row->state.selected == e.selected, qPrintable(row->name));
        }
        // No two rows read alike (two days of one city, two hits of one place name).
        QStringList names;
        // Covers all rows heard in the list, including those the table does not mention. Names
        // alone are compared, so two rows with different descriptions still fail if their names
        // are equal.
        for (const test::Heard &h : heard)
            names << h.name;
        for (const QString &name : std::as_const(names))
            QVERIFY2(names.count(name) == 1, qPrintable(name + u" is heard twice among: "_s + all.join(u"; "_s)));
        // Nothing in the column is beyond a reader: every row, button and field has a name.
        const QStringList problems = test::accessibilityProblems(columnOf(root, area));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void questionsAreAnnouncedWithTheQuestion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        // The text area is carried as a plain int, which Qt Test can store in a column without
        // further registration, and is turned back into L10n::Area before the lookup.
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("heard");
        const int company = int(L10n::Area::Company), money = int(L10n::Area::Money), account = int(L10n::Area::Account),
                  app = int(L10n::Area::App);
        // The question column holds the English text, which is also the key for the lookup, and
        // the heard column what must come out. In English the two are equal; in German "Remove
        // from the team?" must become "Aus dem Team entfernen?".
        QTest::newRow("destructive, English") << u"destructive"_s << u"en"_s << company << u"Remove from the team?"_s
                                              << u"Remove from the team?"_s;
        QTest::newRow("destructive, German") << u"destructive"_s << u"de"_s << company << u"Remove from the team?"_s
                                             << u"Aus dem Team entfernen?"_s;
        QTest::newRow("question, English") << u"question"_s << u"en"_s << money
                                           << u"Reopen this settlement? It can then be changed again."_s
                                           << u"Reopen this settlement? It can then be changed again."_s;
        QTest::newRow("question, German") << u"question"_s << u"de"_s << money
                                          << u"Reopen this settlement? It can then be changed again."_s
                                          << u"Diese Abrechnung wieder öffnen? Dann kann sie wieder geändert werden."_s;
        QTest::newRow("notice, English") << u"inform"_s << u"en"_s << account << u"Could not load. Check your connection."_s
                                         << u"Could not load. Check your connection."_s;
        QTest::newRow("notice, German") << u"inform"_s << u"de"_s << account << u"Could not load. Check your connection."_s
                                        << u"Konnte nicht laden. Prüfe deine Verbindung."_s;
        QTest::newRow("unsaved, English") << u"unsaved"_s << u"en"_s << app << u"Save your changes before quitting?"_s
                                          << u"Save your changes before quitting?"_s;
        QTest::newRow("unsaved, German") << u"unsaved"_s << u"de"_s << app << u"Save your changes before quitting?"_s
                                         << u"Änderungen vor dem Beenden sichern?"_s;
    }

    // Every kind of question opens announced by its question, in the language of the program,
    // as the title of the box's window.
    void questionsAreAnnouncedWithTheQuestion()
    {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(int, area);
        QFETCH(QString, question);
        QFETCH(QString, heard);
        // The language has to be in place before the lookup below, which gives the text in the
        // language then set.
        Settings::setValue(u"language"_s, language);
        Settings::settle();
        // A bare widget is enough as the parent of the box; no tour or login is involved.
        QWidget window;
        window.resize(640, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = L10n::lookup(L10n::Area(area), question);
        // A kind that is none of the first three opens the unsaved question. The button labels are
        // passed in English in both languages, since the test compares the question alone.
        QMessageBox *box = kind == u"destructive"_s ? Ask::destructive(&window, text, u"Remove"_s, [] {})
                           : kind == u"question"_s  ? Ask::question(&window, text, QString(), u"Reopen"_s, nullptr, [] {})
                           : kind == u"inform"_s    ? Ask::inform(&window, text)
                                                    : Ask::unsaved(&window, text, nullptr, [] {}, [] {});
        QVERIFY(box);
        // The box is waited for after the call has returned, so these questions must open without
        // blocking.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        // The accessible name is what a reader announces as the box opens, and the window title is
        // checked as well, so a box that shows the question just in its body fails.
        QCOMPARE(iface->text(QAccessible::Name), heard);
        QCOMPARE(box->windowTitle(), heard);
        // Closes the box while its parent still exists, and then puts the language back to English
        // for whatever runs next.
        box->reject();
        Settings::setValue(u"language"_s, u"en"_s);
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(ScreenReaderTest)
#include "tst_screen_reader.moc"
