// A refresh that brings the same answer must leave the screen as it is and build nothing; one
// that changes a record shows the change. Counted with test::ObjectsMade, whose own counting
// is checked first.

#include "CrewTest.h"

#include "app/SectionCommands.h"
#include "app/Shortcuts.h"
#include "app/views/MainWindow.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "crew/views/CrewListView.h"
#include "crew/views/CrewScreens.h"
#include "crew/views/CrewMemberDetail.h"
#include "design/RBRowSync.h"
#include "design/AppLook.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "support/LongList.h"
#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"

#include <QtGui/QAccessible>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <thread>

using namespace Qt::StringLiterals;
using namespace crewtest;

namespace {

// The texts of the crew list's rows, top to bottom.
QStringList rowTexts(CrewListView *list)
{
    QStringList out;
    for (int i = 0; i < list->list()->count(); ++i) {
        QWidget *row = list->list()->itemWidget(list->list()->item(i));
        if (!row || list->list()->item(i)->isHidden())
            continue;
        QStringList texts;
        for (QLabel *label : row->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        for (RBFitLabel *label : row->findChildren<RBFitLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        out << texts.join(u" / "_s);
    }
    return out;
}

// The crew answer the stand-in gives now, as a signed-in client reads it.
QJsonObject crewAnswer(const standin::Server &server)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(server.baseUrl() + springCrew));
    request.setRawHeader("Authorization", "Bearer " + server.tokenFor(u"tm@example.com"_s).toUtf8());
    QNetworkReply *reply = network.get(request);
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
        return {};
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer;
}

// The crew answer with one person's field set to a new value.
QJsonObject withMember(QJsonObject answer, const QString &id, const QString &field, const QString &value)
{
    QJsonArray members = answer.value(u"members"_s).toArray();
    for (qsizetype i = 0; i < members.size(); ++i) {
        QJsonObject member = members.at(i).toObject();
        if (member.value(u"id"_s).toString() == id) {
            member.insert(field, value);
            members.replace(i, member);
        }
    }
    answer.insert(u"members"_s, members);
    return answer;
}

// The list's rows: who each is (as the list names it) and the widget it shows.
QHash<QString, QPointer<QWidget>> rowWidgets(QListWidget *list)
{
    QHash<QString, QPointer<QWidget>> out;
    for (int i = 0; i < list->count(); ++i)
        out.insert(RBRowSync::keyOf(list->item(i)), list->itemWidget(list->item(i)));
    return out;
}

// The people whose rows the search hides.
QStringList hiddenPeople(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        QWidget *row = list->itemWidget(list->item(i));
        if (row && row->objectName().startsWith(u"crewRow:"_s) && list->item(i)->isHidden())
            out << row->objectName().mid(8);
    }
    return out;
}

// The answer with `count` people made from its own: "Person 000" and on, with ids
// "m-long-000" and on, in their groups or (`grouped` false) in one section in this order.
QJsonObject longRoster(QJsonObject answer, int count, bool grouped)
{
    const QJsonArray members = answer.value(u"members"_s).toArray();
    QJsonArray many;
    for (int i = 0; i < count && !members.isEmpty(); ++i) {
        QJsonObject member = members.at(i % members.size()).toObject();
        member.insert(u"id"_s, u"m-long-%1"_s.arg(i, 3, 10, QLatin1Char('0')));
        member.insert(u"name"_s, u"Person %1"_s.arg(i, 3, 10, QLatin1Char('0')));
        if (!grouped)
            member.remove(u"group_id"_s);
        many.append(member);
    }
    answer.insert(u"members"_s, many);
    return answer;
}

// Whether every row in the list's view is made.
bool shownRowsMade(const QListWidget *list)
{
    const QList<QListWidgetItem *> shown = test::rowsInView(list);
    return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [list](QListWidgetItem *row) { return list->itemWidget(row); });
}

} // namespace

class CrewRefreshTest : public QObject {
    Q_OBJECT

    standin::Server m_server;

    // The main window on the spring tour's crew, opened with the tab's key as a user does.
    struct Shell {
        AppStore store;
        std::unique_ptr<MainWindow> window;
        CrewListView *list = nullptr;
    };

    bool openCrewList(Shell &shell)
    {
        if (!signIn(shell.store, m_server))
            return false;
        shell.store.setSelectedTourID(spring);
        if (!QTest::qWaitFor([&] { return shell.store.daysLoaded(); }, 10000))
            return false;
        shell.window = std::make_unique<MainWindow>(shell.store);
        shell.window->resize(1200, 760);
        shell.window->show();
        if (!QTest::qWaitForWindowExposed(shell.window.get()))
            return false;
        // The crew's key in the Go menu (Ctrl+ its place among the tabs the user sees).
        const QKeySequence crewKey = shell.window->sectionCommands()->tabAction(NavTab::crew)->shortcut();
        if (crewKey.isEmpty())
            return false;
        QTest::keySequence(shell.window.get(), crewKey);
        return QTest::qWaitFor([&] {
            for (CrewListView *list : shell.window->findChildren<CrewListView *>()) {
                if (list->isVisible() && list->page() == u"list"_s && !CrewModel::shared().loading()
                    && list->list()->count() > 0)
                    shell.list = list;
            }
            return shell.list != nullptr;
        }, 10000);
    }

    // The same on a roster of `count` people made from the spring crew's (longRoster).
    bool openLongRoster(Shell &shell, int count, bool grouped)
    {
        const QJsonObject answer = longRoster(crewAnswer(m_server), count, grouped);
        if (answer.value(u"members"_s).toArray().size() != count)
            return false;
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{200, QJsonDocument(answer).toJson()});
        return openCrewList(shell);
    }

    // Presses the refresh key and waits until the crew's new answer has been taken in.
    bool refresh(Shell &shell)
    {
        m_server.clearRequests();
        QTest::keySequence(shell.window.get(), Shortcuts::refresh());
        return QTest::qWaitFor([&] {
            return !m_server.requests(u"GET"_s, springCrew).isEmpty() && !CrewModel::shared().loading();
        }, 10000);
    }

private slots:
    void initTestCase()
    {
        prepareSuite();
        provideCrewScreens();
        AppLook::install();
        QVERIFY(m_server.start());
    }

    void init() { freshStart(m_server); }

    // The counter itself: what it counts and what it leaves out.
    void counterCounts_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<int>("objects");
        QTest::addColumn<int>("widgets");
        QTest::addColumn<int>("widgetsInside");
        QTest::addColumn<QString>("described");
        QTest::newRow("nothing") << u"nothing"_s << 0 << 0 << 0 << u"0 widgets made (0 objects): none"_s;
        QTest::newRow("two widgets in the page")
            << u"widgets"_s << 2 << 2 << 2 << u"2 widgets made (2 objects): QWidget ×2"_s;
        QTest::newRow("a timer is no widget") << u"timer"_s << 1 << 0 << 0 << u"0 widgets made (1 objects): none"_s;
        QTest::newRow("a widget made and deleted again")
            << u"deleted"_s << 1 << 0 << 0 << u"0 widgets made (1 objects): 1 deleted again"_s;
        QTest::newRow("a label outside the page")
            << u"outside"_s << 1 << 1 << 0 << u"1 widgets made (1 objects): QLabel"_s;
        QTest::newRow("objects of another thread")
            << u"thread"_s << 0 << 0 << 0 << u"0 widgets made (0 objects): none"_s;
        QTest::newRow("made before the count") << u"before"_s << 0 << 0 << 0 << u"0 widgets made (0 objects): none"_s;
    }

    void counterCounts()
    {
        QFETCH(QString, made);
        QFETCH(int, objects);
        QFETCH(int, widgets);
        QFETCH(int, widgetsInside);
        QFETCH(QString, described);

        QWidget page;
        QWidget elsewhere;
        std::unique_ptr<QLabel> early;
        if (made == u"before")
            early = std::make_unique<QLabel>(&page);
        test::ObjectsMade count;
        if (made == u"widgets") {
            new QWidget(&page);
            new QWidget(&page);
        } else if (made == u"timer") {
            new QTimer(&page);
        } else if (made == u"deleted") {
            delete new QWidget(&page);
        } else if (made == u"outside") {
            new QLabel(&elsewhere);
        } else if (made == u"thread") {
            std::thread([] { QObject o; QTimer t; }).join();
        }
        count.stop();
        new QLabel(&page); // after the count
        QCOMPARE(count.objects(), objects);
        QCOMPARE(count.widgets(), widgets);
        QCOMPARE(count.widgetsIn(&page), widgetsInside);
        QCOMPARE(count.describe(), described);
    }

    // Pressing refresh while the service answers as before leaves the crew list as it was:
    // the same rows, not one widget built anywhere in the window, and not one row of the list
    // laid out or painted again.
    void sameAnswerBuildsNothing()
    {
        Shell shell;
        QVERIFY(openCrewList(shell));
        const QStringList before = rowTexts(shell.list);
        QVERIFY2(before.join(u'\n').contains(u"Anna Berg"_s), qPrintable(before.join(u'\n')));
        QVERIFY(test::waitForStillPaint(shell.list->list())); // the first paints

        test::ObjectsMade made;
        test::PaintsSeen paints(shell.list->list());
        QVERIFY(refresh(shell));
        QTest::qWait(50); // what the answer posted
        made.stop();
        QVERIFY2(made.widgetsIn(shell.list) == 0, qPrintable(made.describe()));
        QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
        QCOMPARE(rowTexts(shell.list), before);
    }

    // The detail column's pages (a person, the summary and the managers' pages) keep every
    // widget over a refresh that brings the same answers, and where the reader scrolled to.
    void sameAnswerKeepsTheDetailPage_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pane");
        QTest::newRow("a person") << u"m-anna"_s << int(CrewSelection::member) << u"crewMemberDetail"_s;
        QTest::newRow("at a glance") << QString() << int(CrewSelection::summary) << u"crewSummaryPane"_s;
        QTest::newRow("groups") << QString() << int(CrewSelection::groups) << u"crewGroupsPane"_s;
        QTest::newRow("tags") << QString() << int(CrewSelection::tags) << u"crewTagsPane"_s;
        QTest::newRow("calendar links") << QString() << int(CrewSelection::calendars) << u"crewCalendarsPane"_s;
    }

    void sameAnswerKeepsTheDetailPage()
    {
        QFETCH(QString, member);
        QFETCH(int, kind);
        QFETCH(QString, pane);
        Shell shell;
        QVERIFY(openCrewList(shell));
        CrewModel::shared().setSelection(member.isEmpty() ? CrewSelection(CrewSelection::Kind(kind))
                                                          : CrewSelection::forMember(member));
        QWidget *page = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            page = shell.window->findChild<QWidget *>(pane);
            return page && page->isVisible() && !CrewModel::shared().loading();
        }, 10000));
        QTest::qWait(50);
        QScrollBar *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();
        QStringList before;
        for (QLabel *label : page->findChildren<QLabel *>())
            before << label->text();

        test::ObjectsMade made;
        QVERIFY(refresh(shell));
        QTest::qWait(50);
        made.stop();
        QVERIFY2(made.widgetsIn(page) == 0, qPrintable(made.describe()));
        QCOMPARE(bar->value(), scrolled);
        QStringList after;
        for (QLabel *label : page->findChildren<QLabel *>())
            after << label->text();
        QCOMPARE(after, before);
    }

    // A refresh whose answer changes one person builds that person's row alone: every other
    // row keeps its widget, the current row and the rows the search hides stay, a section
    // whose count changed says so without being built again, and the page of another
    // person in the detail column builds nothing.
    void changedPersonBuildsOnlyTheirRow_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("shown"); // a row text after the refresh
        QTest::newRow("another person renamed")
            << u"m-anna"_s << u"name"_s << u"Anna Lind"_s << u"m-ole"_s << QString() << u"Anna Lind / FOH · Crew · Drivers"_s;
        QTest::newRow("a person the search hides renamed")
            << u"m-anna"_s << u"name"_s << u"Anna Lind"_s << u"m-ole"_s << u"ole"_s << u"Ole Sand / Drums · Band"_s;
        QTest::newRow("the selected person renamed")
            << u"m-anna"_s << u"name"_s << u"Anna Lind"_s << u"m-anna"_s << QString() << u"Anna Lind / FOH · Crew · Drivers"_s;
        QTest::newRow("a person moved to another group")
            << u"m-anna"_s << u"group_id"_s << u"g-band"_s << u"m-ole"_s << QString() << u"Band / 2"_s;
    }

    void changedPersonBuildsOnlyTheirRow()
    {
        QFETCH(QString, member);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, selected);
        QFETCH(QString, search);
        QFETCH(QString, shown);
        Shell shell;
        QVERIFY(openCrewList(shell));
        QListWidget *list = shell.list->list();
        CrewModel::shared().setSelection(CrewSelection::forMember(selected));
        CrewMemberDetail *page = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            page = shell.window->findChild<CrewMemberDetail *>();
            return page && page->isVisible() && page->member().id == selected;
        }, 10000));
        if (!search.isEmpty()) {
            shell.list->searchField()->setFocus();
            QTest::keyClicks(shell.list->searchField(), search);
        }
        QTest::qWait(50);
        const QHash<QString, QPointer<QWidget>> before = rowWidgets(list);
        const QStringList hidden = hiddenPeople(list);
        if (!search.isEmpty())
            QVERIFY(hidden.contains(member) || selected == member);
        QListWidgetItem *current = list->currentItem();
        QVERIFY(current);
        const QString currentKey = RBRowSync::keyOf(current);

        m_server.setReply(u"GET"_s, springCrew,
                          standin::Reply{200, QJsonDocument(withMember(crewAnswer(m_server), member, field, value)).toJson()});
        test::ObjectsMade made;
        QVERIFY(refresh(shell));
        QTest::qWait(50);
        made.stop();

        auto *row = list->findChild<QWidget *>(u"crewRow:"_s + member);
        QVERIFY(row);
        const int rowWidgetCount = 1 + int(row->findChildren<QWidget *>().size());
        QVERIFY2(made.widgetsIn(shell.list) == rowWidgetCount, qPrintable(made.describe()));
        if (selected != member)
            QVERIFY2(made.widgets() == rowWidgetCount, qPrintable(made.describe()));
        QVERIFY2(rowTexts(shell.list).contains(shown), qPrintable(rowTexts(shell.list).join(u" | "_s)));
        int kept = 0;
        for (int i = 0; i < list->count(); ++i) {
            QWidget *widget = list->itemWidget(list->item(i));
            if (widget == row) {
                QVERIFY(!before.values().contains(row));
                continue;
            }
            const QString key = RBRowSync::keyOf(list->item(i));
            QVERIFY2(before.value(key) == widget, qPrintable(key + u" was built again"_s));
            ++kept;
        }
        QVERIFY(kept >= before.size() - 2); // a section emptied by a move goes
        QCOMPARE(hiddenPeople(list), hidden);
        QCOMPARE(CrewModel::shared().selection(), std::optional(CrewSelection::forMember(selected)));
        QVERIFY(list->currentItem());
        QCOMPARE(RBRowSync::keyOf(list->currentItem()), currentKey);
        if (selected != member)
            QCOMPARE(list->currentItem(), current);
        QCOMPARE(shell.window->findChild<CrewMemberDetail *>()->member().id, selected);
        CrewModel::shared().setSearch(QString());
    }

    // A roster made again (the crew opened once more) shows the records and the language of
    // now: a person renamed while no roster was on screen, the texts in German.
    void aRosterMadeAgainShowsWhatIsTrueNow_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<bool>("german");
        QTest::newRow("the same answer again") << false << false;
        QTest::newRow("a person renamed meanwhile") << true << false;
        QTest::newRow("now in German") << false << true;
        QTest::newRow("renamed, in German") << true << true;
    }

    void aRosterMadeAgainShowsWhatIsTrueNow()
    {
        QFETCH(bool, renamed);
        QFETCH(bool, german);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        Shell shell;
        QVERIFY(openCrewList(shell));
        const auto pillOf = [](CrewListView *list, const QString &id) {
            auto *row = list->list()->findChild<QWidget *>(u"crewRow:"_s + id);
            RBPill *pill = row ? row->findChild<RBPill *>() : nullptr;
            return pill ? pill->text() : QString();
        };
        QCOMPARE(pillOf(shell.list, u"m-ole"_s), u"Invited"_s);
        QVERIFY(rowTexts(shell.list).join(u'\n').contains(u"Anna Berg"_s));

        shell.store.setSection(TourSection::days);
        QTRY_VERIFY(shell.window->findChildren<CrewListView *>().isEmpty());
        if (renamed) {
            m_server.setReply(u"GET"_s, springCrew,
                              standin::Reply{200, QJsonDocument(withMember(crewAnswer(m_server), u"m-anna"_s, u"name"_s, u"Anna Lind"_s)).toJson()});
            test::await(CrewModel::shared().load(shell.store));
        }
        if (german)
            Settings::setValue(u"language"_s, u"de"_s);
        shell.store.setSection(TourSection::crew);
        CrewListView *again = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            const QList<CrewListView *> lists = shell.window->findChildren<CrewListView *>();
            again = lists.isEmpty() ? nullptr : lists.first();
            return again && again->isVisible() && again->list()->count() > 0 && !CrewModel::shared().loading();
        }, 10000));
        const QString invited = pillOf(again, u"m-ole"_s);
        QCOMPARE(invited, L10n::t("Invited"));
        QCOMPARE(invited != u"Invited"_s, german);
        const QString texts = rowTexts(again).join(u'\n');
        QVERIFY2(texts.contains(renamed ? u"Anna Lind"_s : u"Anna Berg"_s), qPrintable(texts));
        QVERIFY2(!texts.contains(renamed ? u"Anna Berg"_s : u"Anna Lind"_s), qPrintable(texts));
    }

    // Screens the shell replaced stay alive until they are deleted a moment later; what the
    // crew model announces meanwhile builds nothing in them.
    void replacedScreensBuildNothing()
    {
        Shell shell;
        QVERIFY(openCrewList(shell));
        const auto members = CrewModel::shared().data()->members;
        QVERIFY(members.size() >= 2);
        QPointer<CrewListView> oldList = shell.list;
        QTest::keySequence(shell.window.get(), shell.window->sectionCommands()->tabAction(NavTab::day)->shortcut());
        QVERIFY(oldList && oldList->isHidden()); // replaced, not deleted yet
        test::ObjectsMade made;
        CrewModel::shared().setSelection(CrewSelection::forMember(members.at(1).id));
        made.stop();
        QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        QTRY_VERIFY(!oldList);
    }

    // A long roster makes the rows in view (and a screen below) on opening; the keyboard's far
    // keys, scrolling and the search reach the others, each row made by the time it shows.
    void longRosterMakesRowsAsTheyComeIntoView()
    {
        Shell shell;
        QVERIFY(openLongRoster(shell, 150, true));
        QListWidget *list = shell.list->list();
        QTRY_VERIFY(shownRowsMade(list));
        QVERIFY(RBRowSync::unmadeCount(list) > 80);
        QVERIFY(!list->findChild<QWidget *>(u"crewRow:m-long-149"_s));

        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QTRY_VERIFY(shownRowsMade(list));
        QVERIFY(list->currentItem() && list->itemWidget(list->currentItem()));
        QTest::keyClick(list, Qt::Key_Home);
        QTRY_VERIFY(shownRowsMade(list));
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        QTRY_VERIFY(shownRowsMade(list));

        // Found by the search far down the roster: shown, made and counted.
        list->scrollToTop();
        const int waiting = RBRowSync::unmadeCount(list);
        shell.list->searchField()->setFocus();
        QTest::keyClicks(shell.list->searchField(), u"Person 14"_s);
        QTRY_VERIFY(shownRowsMade(list));
        QTRY_VERIFY(rowTexts(shell.list).join(u" | "_s).contains(u"Person 149"_s));
        QVERIFY(RBRowSync::unmadeCount(list) < waiting);
        shell.list->searchField()->clear();
        QTRY_VERIFY(shownRowsMade(list));
        // The rows of the screen below the view are made after the paints, a few at a time: the
        // count below starts once they are.
        for (int before = -1, at = 0; before != RBRowSync::unmadeCount(list) && at < 30; ++at) {
            before = RBRowSync::unmadeCount(list);
            QTest::qWait(100);
        }

        // The same answer again makes nothing.
        test::ObjectsMade made;
        QVERIFY(refresh(shell));
        QTest::qWait(50);
        made.stop();
        QVERIFY2(made.widgetsIn(shell.list) == 0, qPrintable(made.describe()));

        // A screen reader is told of every row, made or not yet.
        int rows = 0;
        for (int i = 0; i < list->count(); ++i)
            rows += list->item(i)->isHidden() ? 0 : 1;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
        QVERIFY(reader);
        QCOMPARE(reader->childCount(), rows);
        QCOMPARE(RBRowSync::unmadeCount(list), 0);
    }

    // In a roster of 300 a refresh that renames one person builds that person's row alone, or
    // nothing while the row is not made yet (below the view): the other rows keep their
    // widgets, the current row and the scroll position stay, and the new name shows, at
    // once or once scrolled to.
    void longRosterChangedPersonBuildsOnlyTheirRow_data()
    {
        QTest::addColumn<int>("renamed"); // the person's place in the roster
        QTest::newRow("a person in view") << 151;
        QTest::newRow("a person far below the view") << 290;
    }

    void longRosterChangedPersonBuildsOnlyTheirRow()
    {
        QFETCH(int, renamed);
        Shell shell;
        QVERIFY(openLongRoster(shell, 300, false));
        QListWidget *list = shell.list->list();
        const QString id = u"m-long-%1"_s.arg(renamed, 3, 10, QLatin1Char('0'));

        // The reader is halfway down, on the person above the one renamed.
        list->scrollToItem(shell.list->item(CrewSelection::forMember(u"m-long-150"_s)), QAbstractItemView::PositionAtTop);
        QTRY_VERIFY(shownRowsMade(list));
        QListWidgetItem *current = shell.list->item(CrewSelection::forMember(u"m-long-150"_s));
        QVERIFY(current);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(current).center());
        QCOMPARE(CrewModel::shared().selection(), std::optional(CrewSelection::forMember(u"m-long-150"_s)));
        QTest::qWait(50);
        const bool inView = list->itemWidget(shell.list->item(CrewSelection::forMember(id))) != nullptr;
        QCOMPARE(inView, renamed == 151);
        const int scrolled = list->verticalScrollBar()->value();
        const QHash<QString, QPointer<QWidget>> before = rowWidgets(list);

        m_server.setReply(u"GET"_s, springCrew,
                          standin::Reply{200, QJsonDocument(withMember(crewAnswer(m_server), id, u"name"_s, u"Renamed Person"_s)).toJson()});
        test::ObjectsMade made;
        QVERIFY(refresh(shell));
        QTest::qWait(50);
        made.stop();

        auto *row = list->findChild<QWidget *>(u"crewRow:"_s + id);
        if (inView) {
            QVERIFY(row);
            QVERIFY2(made.widgetsIn(shell.list) == 1 + int(row->findChildren<QWidget *>().size()), qPrintable(made.describe()));
            QVERIFY2(rowTexts(shell.list).join(u'\n').contains(u"Renamed Person"_s), qPrintable(rowTexts(shell.list).join(u'\n')));
        } else {
            QVERIFY(!row);
            QVERIFY2(made.widgetsIn(shell.list) == 0, qPrintable(made.describe()));
        }
        for (int i = 0; i < list->count(); ++i) {
            const QString key = RBRowSync::keyOf(list->item(i));
            if (key.endsWith(id))
                continue;
            QVERIFY2(before.value(key) == list->itemWidget(list->item(i)), qPrintable(key + u" was built again"_s));
        }
        QCOMPARE(CrewModel::shared().selection(), std::optional(CrewSelection::forMember(u"m-long-150"_s)));
        QVERIFY(list->currentItem());
        QCOMPARE(list->currentItem(), current);
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);

        // Scrolled to, the row shows the new name, and none of the old.
        list->scrollToItem(shell.list->item(CrewSelection::forMember(id)));
        QTRY_VERIFY(list->findChild<QWidget *>(u"crewRow:"_s + id));
        const QStringList texts = rowTexts(shell.list);
        QVERIFY2(texts.join(u'\n').contains(u"Renamed Person"_s), qPrintable(texts.join(u'\n')));
        QVERIFY(!texts.join(u'\n').contains(u"Person %1"_s.arg(renamed, 3, 10, QLatin1Char('0'))));
    }

    // A refresh whose answer renames one person shows the new name in the list: the count
    // above is not blind to what a refresh builds.
    void changedAnswerShowsTheChange()
    {
        Shell shell;
        QVERIFY(openCrewList(shell));
        QJsonObject answer = crewAnswer(m_server);
        QJsonArray members = answer.value(u"members"_s).toArray();
        QVERIFY(!members.isEmpty());
        for (qsizetype i = 0; i < members.size(); ++i) {
            QJsonObject member = members.at(i).toObject();
            if (member.value(u"id"_s).toString() == u"m-anna"_s) {
                member.insert(u"name"_s, u"Anna Lind"_s);
                members.replace(i, member);
            }
        }
        answer.insert(u"members"_s, members);
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{200, QJsonDocument(answer).toJson()});

        test::ObjectsMade made;
        QVERIFY(refresh(shell));
        QTRY_VERIFY2(rowTexts(shell.list).join(u'\n').contains(u"Anna Lind"_s), qPrintable(rowTexts(shell.list).join(u'\n')));
        made.stop();
        QVERIFY(!rowTexts(shell.list).join(u'\n').contains(u"Anna Berg"_s));
        QVERIFY2(made.widgetsIn(shell.list) > 0, qPrintable(made.describe()));
    }
};

QTEST_MAIN(CrewRefreshTest)
#include "tst_crew_refresh.moc"
