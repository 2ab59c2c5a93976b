// The crew section end to end through the real shell and screens against the stand-in: add a
// person from a suggestion, change their rights and group, take two people over from an
// earlier tour; screenshots of roster, member page and rights in light and dark.

#include "CrewTest.h"

#include "app/views/RootView.h"
#include "crew/views/CrewDetailView.h"
#include "crew/views/CrewListView.h"
#include "crew/views/CrewMemberDetail.h"
#include "crew/views/CrewCalendarsPane.h"
#include "crew/views/CrewGroupsPane.h"
#include "crew/views/CrewImportPane.h"
#include "crew/views/CrewSummaryPane.h"
#include "crew/views/CrewTagsPane.h"
#include "crew/views/CrewAddPersonSheet.h"
#include "crew/views/CrewMemberEditSheet.h"
#include "crew/views/CrewRightsCard.h"
#include "crew/views/CrewRightsEditor.h"
#include "crew/views/CrewScreens.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;
using namespace crewtest;

namespace {

// Gives the widget in a shell column as the wanted view, or null when the column is empty or shows
// something else. The waits below can therefore call it again and again while the shell is still
// exchanging its columns.
template <class T>
T *column(QWidget *w)
{
    return qobject_cast<T *>(w);
}

// Picks an entry by the data behind it, not by its label, so the choice does not depend on the
// interface language. When no entry carries the data, QVERIFY2 records the failure and returns
// from this helper alone: the calling test runs on with the box unchanged.
void choose(QComboBox *box, const QString &data)
{
    const int i = box->findData(data);
    QVERIFY2(i >= 0, qPrintable(data));
    box->setCurrentIndex(i);
}

} // namespace

// One server is started for the whole class and handed to freshStart before each case. The main
// case is a single story: its parts build on the person, selection and look that the part before
// left, so its blocks cannot be reordered or run alone.
class CrewFlowTest : public QObject {
    Q_OBJECT

    standin::Server m_server;

private slots:
    void initTestCase()
    {
        prepareSuite();
        provideCrewScreens();
        QVERIFY(m_server.start());
    }

    void init() { freshStart(m_server); }

    void endToEnd()
    {
        AppStore store;
        QVERIFY(signIn(store, m_server));
        store.setSelectedTourID(spring);
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        RootView root(store);
        root.resize(1280, 860);
        root.show();
        store.setSection(TourSection::crew);
        CrewListView *list = nullptr;
        // The list view can be there before its data. The options come by a request of their own,
        // so the wait asks for them as well as for the list page before the add button is used.
        QVERIFY(QTest::qWaitFor([&] {
            list = column<CrewListView>(root.listColumn());
            return list && list->page() == u"list"_s && CrewModel::shared().options();
        }, 10000));
        auto *detail = column<CrewDetailView>(root.detailColumn());
        QVERIFY(detail);
        QCOMPARE(detail->pageKey(), u"select"_s);
        QTest::qWait(300);
        crewShot(&root, u"roster-light"_s);

        // Add a person from a suggestion.
        QVERIFY(list->addButton()->isEnabled());
        list->addButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return detail->sheet() != nullptr; }, 5000));
        auto *add = qobject_cast<CrewAddPersonSheet *>(detail->sheet());
        QVERIFY(add);
        QVERIFY(add->inviteSwitch()->isChecked());
        QTest::keyClicks(add->nameField(), u"Smith & S"_s);
        QVERIFY(QTest::qWaitFor([&] { return !add->suggestionRows().isEmpty(); }, 5000));
        // The ampersand has to arrive as %26, since a bare one would end the value of q after
        // "Smith ". The last request is taken because typing key by key can send earlier ones for
        // shorter texts.
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/suggest"_s).last().query, u"q=Smith%20%26%20S"_s);
        QTest::qWait(50);
        crewShot(add, u"add-person-suggestions"_s);
        // Taking the suggestion fills more than the two fields checked next: the phone number in
        // the posted body was not typed either. The role stays empty, and g-band is the group the
        // sheet had chosen by itself.
        qobject_cast<QPushButton *>(add->suggestionRows().first())->click();
        QCOMPARE(add->nameField()->text(), u"Sam Smith"_s);
        QCOMPARE(add->emailField()->text(), u"sam@smith-sons.example"_s);
        QVERIFY(add->suggestionRows().isEmpty());
        add->frame()->saveButton()->click();
        // Waits for the selection too, not just for the closed sheet: the new person's id is read
        // from it below, and an empty optional must not be dereferenced.
        QVERIFY(QTest::qWaitFor([&] { return !detail->sheet() && CrewModel::shared().selection(); }, 10000));
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew),
                 QJsonDocument::fromJson(R"({"full_name":"Sam Smith","role_on_tour":"","email":"sam@smith-sons.example",
                                             "phone":"+44 20 7946 0000","group_id":"g-band","invite":true})").object());
        const QString sam = CrewModel::shared().selection()->memberID();
        QVERIFY(QTest::qWaitFor([&] { return detail->pageKey() == u"member:"_s + sam; }, 5000));
        auto *page = qobject_cast<CrewMemberDetail *>(detail->page());
        QVERIFY(page);
        QVERIFY(page->findChild<QWidget *>(u"crewInviteCard"_s));
        QVERIFY(list->item(CrewSelection::forMember(sam)) == list->list()->currentItem());

        // Edit their rights and move them to another group.
        page->button(u"Edit person & rights"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return detail->sheet() != nullptr; }, 5000));
        auto *edit = qobject_cast<CrewMemberEditSheet *>(detail->sheet());
        QVERIFY(edit);
        // The group goes first because the tags on offer depend on it: the box of tag-merch is
        // looked up once the sheet stands on g-crew.
        choose(edit->groupPicker(), u"g-crew"_s);
        choose(edit->rights()->permissionPicker(), u"custom"_s);
        QVERIFY(edit->rights()->areasBlock()->isVisibleTo(edit));
        edit->rights()->areaBox(u"travel"_s)->setChecked(true);
        edit->rights()->areaBox(u"schedule"_s)->setChecked(true);
        choose(edit->rights()->visibilityPicker(), u"all"_s);
        QVERIFY(edit->tagBox(u"tag-merch"_s)); // bound to the crew group: offered now
        edit->tagBox(u"tag-merch"_s)->setChecked(true);
        QTest::qWait(100);
        crewShot(edit, u"member-edit-sheet"_s);
        edit->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !detail->sheet(); }, 10000));
        const QJsonObject patch = onlyBody(m_server, u"PATCH"_s, springCrew + u"/"_s + sam);
        QCOMPARE(patch.value(u"group_id"_s).toString(), u"g-crew"_s);
        QCOMPARE(patch.value(u"permission"_s).toString(), u"custom"_s);
        // Travel was ticked before schedule, yet schedule comes first: the sent order does not
        // follow the clicks.
        QCOMPARE(patch.value(u"custom"_s).toArray(), (QJsonArray{u"schedule"_s, u"travel"_s}));
        QCOMPARE(patch.value(u"visibility"_s).toString(), u"all"_s);
        QCOMPARE(patch.value(u"tags"_s).toArray(), QJsonArray{u"tag-merch"_s});
        QVERIFY(!patch.contains(u"is_tour_admin"_s)); // no account yet
        // Page, card and label are looked up anew in each round, because the reload after the save
        // may replace the page and leave an earlier pointer dangling.
        QVERIFY(QTest::qWaitFor([&] {
            auto *card = detail->page() ? detail->page()->findChild<CrewRightsCard *>() : nullptr;
            auto *perm = card ? card->findChild<QLabel *>(u"permText"_s) : nullptr;
            return perm && perm->text() == u"Some areas: Schedule & routing, Travel"_s;
        }, 5000));
        QCOMPARE(CrewModel::shared().member(sam)->groupName, std::optional(u"Crew"_s));
        QTest::qWait(300);
        crewShot(&root, u"member-light"_s);
        crewShot(detail->page()->findChild<CrewRightsCard *>(), u"rights-light"_s);

        // Dark: the columns are made afresh in the new look.
        AppLook::shared().setAppearance(u"dark"_s);
        // Leaving the section and coming back makes the columns new, so list and detail must be
        // fetched again before use. The selection lives in the shared model and survives this,
        // which is why the page key still names the same person.
        store.setSection(TourSection::days);
        store.setSection(TourSection::crew);
        QVERIFY(QTest::qWaitFor([&] {
            list = column<CrewListView>(root.listColumn());
            detail = column<CrewDetailView>(root.detailColumn());
            return list && detail && detail->pageKey() == u"member:"_s + sam;
        }, 5000));
        QTest::qWait(300);
        crewShot(&root, u"member-dark"_s);
        crewShot(detail->page()->findChild<CrewRightsCard *>(), u"rights-dark"_s);
        CrewModel::shared().setSelection(std::nullopt);
        QTest::qWait(300);
        crewShot(&root, u"roster-dark"_s);

        // Import two people from an earlier tour.
        QListWidgetItem *importItem = list->item(CrewSelection(CrewSelection::importCrew));
        QVERIFY(importItem);
        list->list()->setCurrentItem(importItem);
        QVERIFY(QTest::qWaitFor([&] {
            auto *pane = qobject_cast<CrewImportPane *>(detail->page());
            return pane && pane->list();
        }, 5000));
        auto *import = qobject_cast<CrewImportPane *>(detail->page());
        QCOMPARE(import->source(), u"t-2024"_s);
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/import"_s).size(), 1); // the default source: no second request
        import->setPicked(u"p-lena"_s, true);
        import->setPicked(u"p-max"_s, true);
        QCOMPARE(import->addButton()->text(), u"Add to this tour (2)"_s);
        QTest::qWait(100);
        crewShot(&root, u"import-dark"_s);
        import->addButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return import->done().has_value(); }, 10000));
        QCOMPARE(*import->done(), u"2 people added from Winter 2024 · 1 invite emailed"_s);
        const QJsonObject body = onlyBody(m_server, u"POST"_s, springCrew + u"/import"_s);
        QCOMPARE(body.value(u"from"_s).toString(), u"t-2024"_s);
        QStringList people;
        for (const QJsonValue &v : body.value(u"people"_s).toArray())
            people.append(v.toString());
        // Sorted so that the check does not depend on the order in which the picks are sent.
        people.sort();
        QCOMPARE(people, (QStringList{u"p-lena"_s, u"p-max"_s}));
        QVERIFY(body.value(u"invite"_s).toBool());
        // The sum of the story: 4 people at the start, 1 added from the suggestion and 2 imported
        // make 7.
        QVERIFY(QTest::qWaitFor([&] { return CrewModel::shared().data()->members.size() == 7; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return import->picked().isEmpty(); }, 5000));
        AppLook::shared().setAppearance(u"light"_s);

        // German: the columns are made afresh in the interface language.
        Settings::setValue(u"language"_s, u"de"_s);
        // Set before the columns are made, so the new detail column opens on this person.
        CrewModel::shared().setSelection(CrewSelection::forMember(u"m-anna"_s));
        store.setSection(TourSection::days);
        store.setSection(TourSection::crew);
        QVERIFY(QTest::qWaitFor([&] {
            list = column<CrewListView>(root.listColumn());
            detail = column<CrewDetailView>(root.detailColumn());
            return list && detail && detail->pageKey() == u"member:m-anna"_s;
        }, 5000));
        QTest::qWait(100);
        QVERIFY(root.findChild<QLabel *>(u"permText"_s));
        QCOMPARE(root.findChild<QLabel *>(u"permText"_s)->text(), u"Einzelne Bereiche: Programm & Routing, Notizen"_s);
        QTest::qWait(300);
        crewShot(&root, u"member-light-de"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }

    // The demo's crews decode and fill the screens.
    void demo()
    {
        // This case has a server of its own with the demo content; the one started in initTestCase
        // plays no part in its checks.
        standin::Server demo(u"demo"_s);
        QVERIFY(demo.start());
        resetEverything(demo);
        CrewModel::shared().reset();
        AppStore store;
        QVERIFY(!test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, demo.baseUrl())));
        // The model holds one tour at a time. After the loop it stands on winter-run, the last id,
        // so the count of 8 and the member juni below belong to that tour.
        for (const QString &tour : {u"summer-festivals"_s, u"winter-run"_s}) {
            store.setSelectedTourID(tour);
            test::await(CrewModel::shared().load(store));
            QVERIFY2(CrewModel::shared().data() && CrewModel::shared().options(), qPrintable(tour));
            QVERIFY(test::await(CrewModel::shared().loadImport(store, tour, std::nullopt)));
        }
        QCOMPARE(CrewModel::shared().data()->members.size(), 8);
        CrewModel::shared().setSelection(CrewSelection::forMember(u"juni"_s));
        // A bare window with the two views side by side takes the place of the shell. The layout
        // hands both views to the window, which is destroyed before the store because it is
        // declared later. The detail view takes the width left beside the list's fixed 320.
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto *list = new CrewListView(store);
        list->setFixedWidth(320);
        row->addWidget(list);
        row->addWidget(new CrewDetailView(store), 1);
        window.resize(1200, 800);
        window.show();
        QTest::qWait(300);
        crewShot(&window, u"demo-winter-run"_s);
        store.logout();
    }
};

QTEST_MAIN(CrewFlowTest)
#include "tst_crew_flow.moc"
