// The crew screens on their own: rights texts, the detail column's pages and sheets, the
// sheet chrome, the member page's actions, the import pane's source change, calendar links.

#include "CrewTest.h"

#include "crew/views/CrewDetailView.h"
#include "crew/views/CrewDeleteGroupSheet.h"
#include "crew/views/CrewGroupEditSheet.h"
#include "crew/views/CrewTagEditSheet.h"
#include "crew/views/CrewListView.h"
#include "crew/views/CrewMemberDetail.h"
#include "crew/views/CrewCalendarsPane.h"
#include "crew/views/CrewGroupsPane.h"
#include "crew/views/CrewImportPane.h"
#include "crew/views/CrewSummaryPane.h"
#include "crew/views/CrewTagsPane.h"
#include "crew/views/CrewSmallViews.h"
#include "crew/views/CrewAddPersonSheet.h"
#include "crew/views/CrewMemberEditSheet.h"
#include "crew/views/CrewProfileEditSheet.h"
#include "crew/views/CrewRightsCard.h"
#include "crew/views/CrewRightsEditor.h"
#include "design/SheetFrame.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBEmptyState.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBFitLabel.h"
#include "design/RBKeyboard.h"
#include "design/RBProgressSpinner.h"
#include "design/RBRowSync.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QThreadPool>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace crewtest;

// Exercises the crew section's widgets against the session's server and compares what they show,
// what they enable and which requests they send. The widgets read the store and the one shared
// CrewModel, so a test either sets the model's selection, sheet or search and looks at the widget,
// or clicks and types in the widget and looks at the model and the server's request list. The
// session is opened before a test and closed after it, and a test that needs a special answer sets
// it before the widget or load that asks for it. Answers arrive through the event loop, so checks
// that depend on one first wait for it. Functions ending in _data supply the rows for the test of
// the same name.
class CrewViewsTest : public QObject {
    Q_OBJECT

    CrewSession m_session;
    // Both references reach into m_session, which has to stay declared above them because members
    // are initialised in the order of declaration.
    standin::Server &m_server = m_session.server;
    // A reference to the session's pointer, not a copy of it: whatever store the session holds at
    // the moment is the one a test uses.
    AppStore *&m_store = m_session.store;
    CrewModel &model() { return CrewModel::shared(); }

    // Needs loaded options, since the result is dereferenced without a test. It returns a copy, so
    // entries taken from it can be changed in a test while the model keeps its own.
    CrewOptions options()
    {
        return *model().options();
    }

private slots:
    // A failure here ends the run before the first test, whereas a failure in init() skips just
    // the test it was called for. With data rows, init() and cleanup() run around each row.
    void initTestCase() { QVERIFY(m_session.start()); }
    void init() { QVERIFY(m_session.open()); }
    void cleanup() { m_session.close(); }

    void rightsTexts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("perm");
        QTest::addColumn<QString>("vis");
        // The permission is the member's own, so its text has no "(like the group)". "travel" is
        // turned into its label, while "gear", which the options do not know, is shown as its raw
        // id. The null visibility falls back to the group and says so.
        QTest::newRow("own custom areas, one unknown")
            << u"g-band"_s << uR"({"permission":"custom","custom":["travel","gear"],"visibility":null,"visibility_groups":[]})"_s
            << u"Some areas: Travel, gear"_s << u"Their own stuff (like the group)"_s;
        // Neither permission nor visibility is in the JSON, so both come from g-crew, along with
        // that group's areas and its list of other groups. A key left out thus reads the same as
        // the null in the row above.
        QTest::newRow("inherited from the group")
            << u"g-crew"_s << uR"({"custom":[],"visibility_groups":[]})"_s
            << u"Some areas: Schedule & routing, Travel (like the group)"_s << u"Also other groups: Band (like the group)"_s;
        // With no group there is nothing to look up, so the fallback wording itself becomes the
        // value and still gets the suffix.
        QTest::newRow("no group")
            << QString() << uR"({"custom":[],"visibility_groups":[]})"_s
            << u"Like the group (like the group)"_s << u"Like the group (like the group)"_s;
        // The two empty cases differ: no areas at all gives the bare "Some areas" without a colon,
        // while a group id that is not found adds no name but leaves the lead-in with its colon.
        // Both values are the member's own, so neither text has the suffix.
        QTest::newRow("custom with deleted groups, custom without areas")
            << u"g-band"_s << uR"({"permission":"custom","custom":[],"visibility":"custom","visibility_groups":["gone"]})"_s
            << u"Some areas"_s << u"Also other groups: "_s;
    }

    void rightsTexts()
    {
        QFETCH(QString, group);
        QFETCH(QString, rights);
        QFETCH(QString, perm);
        QFETCH(QString, vis);
        CrewMember m;
        // An empty cell leaves groupId unset instead of storing an empty id; the "no group" row
        // depends on that difference.
        if (!group.isEmpty())
            m.groupId = group;
        // The rights go through the decoder instead of being filled in by hand, so null and absent
        // keys are covered as they would come in an answer.
        const CrewRights r = Json::decode<CrewRights>(rights.toUtf8());
        QCOMPARE(CrewRightsCard::permText(m, r, options()), perm);
        QCOMPARE(CrewRightsCard::visText(m, r, options()), vis);
    }

    void detailColumnPagesAndSheets()
    {
        CrewDetailView detail(*m_store);
        QCOMPARE(detail.pageKey(), u"select"_s);
        model().setSelection(CrewSelection::forMember(u"m-anna"_s));
        QCOMPARE(detail.pageKey(), u"member:m-anna"_s);
        auto *page = qobject_cast<CrewMemberDetail *>(detail.page());
        // An id that belongs to nobody in the crew leads back to the "select" page, so a selection
        // can outlast its member without an empty detail page.
        model().setSelection(CrewSelection::forMember(u"m-gone"_s));
        QCOMPARE(detail.pageKey(), u"select"_s);
        Q_UNUSED(page);
        model().setSelection(CrewSelection(CrewSelection::groups));
        QVERIFY(qobject_cast<CrewGroupsPane *>(detail.page()));

        // The sheet is opened through the model, and the detail column reacts within the call:
        // detail.sheet() is read on the next line without running the event loop.
        model().setSheet(CrewSheet::addPerson());
        auto *add = qobject_cast<CrewAddPersonSheet *>(detail.sheet());
        QVERIFY(add);
        QVERIFY(add->inviteSwitch()->isChecked());
        QCOMPARE(add->groupPicker()->currentData().toString(), u"g-band"_s); // the first group
        // Nothing has been typed yet, so there is no name to save.
        QVERIFY(!add->frame()->saveButton()->isEnabled());
        // Rejecting the sheet must also clear the model's sheet. If the model kept it, model and
        // column would disagree about whether one is open.
        add->reject(); // Escape
        QVERIFY(!model().sheet());
        model().setSheet(CrewSheet::groupSheet(std::nullopt));
        QVERIFY(qobject_cast<CrewGroupEditSheet *>(detail.sheet()));
        QCOMPARE(model().sheet()->id(), u"group-new"_s);
        // Another sheet asked for while one is open replaces it.
        model().setSheet(CrewSheet::tagSheet(std::nullopt));
        QVERIFY(qobject_cast<CrewTagEditSheet *>(detail.sheet()));
        QCOMPARE(model().sheet()->id(), u"tag-new"_s);
        // Closing the replacement leaves no sheet behind: the group sheet it took the place of
        // does not come back.
        detail.sheet()->reject();
        QVERIFY(!model().sheet());
    }

    // The first group is only a proposal: "No group" chosen by the user outlives every reload
    // of the crew and is what the sheet sends.
    void addPersonKeepsNoGroupOverReloads()
    {
        CrewDetailView detail(*m_store);
        model().setSheet(CrewSheet::addPerson());
        auto *add = qobject_cast<CrewAddPersonSheet *>(detail.sheet());
        QVERIFY(add);
        add->show();
        QCOMPARE(add->groupPicker()->currentText(), u"Band"_s);
        add->groupPicker()->setFocus();
        // A key press is used because QComboBox emits activated for it, as for any choice by the
        // user; setCurrentIndex called from code changes the index without that signal. Home jumps
        // to the first entry, "No group".
        QTest::keyClick(add->groupPicker(), Qt::Key_Home);
        QCOMPARE(add->groupPicker()->currentText(), u"No group"_s);
        // The second round checks that the first reload did not quietly turn the user's choice
        // back into something the next reload may overwrite.
        for (int i = 0; i < 2; ++i) {
            test::await(model().load(*m_store));
            QCOMPARE(add->groupPicker()->currentText(), u"No group"_s);
        }
        QTest::keyClicks(add->nameField(), u"Rita Keys"_s);
        QTest::mouseClick(add->frame()->saveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"POST"_s, springCrew).isEmpty(); }, 5000));
        // toString() gives an empty string for a key that is absent or null, so this holds
        // whichever way the sheet expresses "no group". If the proposal had won, g-band would be
        // here.
        QCOMPARE(m_server.requests(u"POST"_s, springCrew).first().json().value(u"group_id"_s).toString(), QString());
    }

    // A suggestion with a long unbroken name is shortened in the middle: the sheet keeps its
    // width and its buttons stay in view.
    void addPersonShortensLongSuggestions()
    {
        // 11 + 120 + 17 = 148 characters without a space, so word wrapping cannot help and the row
        // has to shorten the text.
        const QString name = u"Maximiliana"_s + QString(u"x"_s).repeated(120) + u"Featherstonehaugh"_s;
        m_server.setReply(u"GET"_s, springCrew + u"/suggest"_s,
                          standin::Reply{200, QJsonDocument(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{
                                                  {u"name"_s, name}, {u"email"_s, u"max@example.com"_s}, {u"phone"_s, u""_s}, {u"org"_s, u""_s}}}}})
                                                  .toJson()});
        CrewDetailView detail(*m_store);
        model().setSheet(CrewSheet::addPerson());
        auto *add = qobject_cast<CrewAddPersonSheet *>(detail.sheet());
        QVERIFY(add);
        add->show();
        QVERIFY(QTest::qWaitForWindowExposed(add));
        // The width is taken before any suggestion exists, as the measure for the check after the
        // rows have come in.
        const int width = add->width();
        QTest::keyClicks(add->nameField(), u"Maxi"_s);
        QVERIFY(QTest::qWaitFor([&] { return !add->suggestionRows().isEmpty(); }, 5000));
        // Gives the layout time to settle, since the row's text depends on the width it ends up
        // with.
        QTest::qWait(50);
        auto *row = qobject_cast<QPushButton *>(add->suggestionRows().first());
        // The cut is in the middle: the start of the name and the whole address stay readable,
        // with the ellipsis between them. An ellipsis at the end would have swallowed the address.
        QVERIFY(row->text().startsWith(u"Maximiliana"_s));
        QVERIFY(row->text().contains(u"…"_s));
        QVERIFY(row->text().endsWith(u"max@example.com"_s));
        // Screen readers still get the full name, because the accessible name is not shortened
        // along with the text.
        QCOMPARE(row->accessibleName(), name + u"   max@example.com"_s);
        QCOMPARE(add->width(), width);
        QVERIFY(row->geometry().right() <= row->parentWidget()->width());
        QVERIFY(add->frame()->saveButton()->isVisible());
        // The button sits inside nested widgets, so its right edge is first mapped to the sheet's
        // coordinates and then compared with the sheet's width.
        QVERIFY(add->frame()->saveButton()->mapTo(add, QPoint(add->frame()->saveButton()->width(), 0)).x() <= add->width());
    }

    // A long unbroken group or tag name is shortened on its row: the page keeps its width and
    // "New group", "Edit" and "Delete …" stay within it.
    void longNamesKeepTheButtonsInView_data()
    {
        // The enum value travels as an int and is cast back to CrewSelection::Kind in the test.
        // "list" is the key of the matching array in the options answer.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("list");
        QTest::newRow("groups") << int(CrewSelection::groups) << u"groups"_s;
        QTest::newRow("tags") << int(CrewSelection::tags) << u"tags"_s;
    }

    void longNamesKeepTheButtonsInView()
    {
        QFETCH(int, kind);
        QFETCH(QString, list);
        // Starts from the server's own options answer and changes one name in it, so that
        // everything else the model decodes stays consistent.
        QJsonObject options = QJsonDocument::fromJson(test::await(m_store->send(springCrew + u"/options"_s, u"GET"_s))).object();
        QJsonArray entries = options.value(list).toArray();
        // first() needs an array that is not empty, and a second entry puts a row of ordinary
        // length beside the long one.
        QVERIFY(entries.size() >= 2);
        QJsonObject first = entries.first().toObject();
        const QString name = u"Backline"_s + QString(u"x"_s).repeated(300);
        // QJsonObject and QJsonArray are values, so "first" and "entries" are copies. The change
        // has to be put back level by level, entry into array and array into options, or the reply
        // would go out unchanged.
        first.insert(u"name"_s, name);
        entries.replace(0, first);
        options.insert(list, entries);
        m_server.setReply(u"GET"_s, springCrew + u"/options"_s, standin::Reply{200, QJsonDocument(options).toJson()});
        test::await(model().load(*m_store));
        CrewDetailView detail(*m_store);
        detail.resize(700, 700);
        detail.show();
        model().setSelection(CrewSelection(CrewSelection::Kind(kind)));
        QTest::qWait(100);
        QWidget *page = detail.page();
        QVERIFY(page->isVisible());
        // A row that demanded room for its 308 characters would raise the minimum width and push
        // the window beyond 700.
        QCOMPARE(detail.width(), 700);
        QStringList names;
        for (RBFitLabel *label : page->findChildren<RBFitLabel *>())
            names << label->text();
        // RBFitLabel::text() returns the full name even when a shortened one is drawn, so this
        // proves that the long entry is on the page. Without it the button check below could pass
        // on a page that never showed the name.
        QVERIFY(names.contains(name));
        for (QPushButton *button : page->findChildren<QPushButton *>()) {
            // Hidden buttons are skipped, as their geometry need not be laid out and says nothing
            // about what the user sees.
            if (!button->isVisible())
                continue;
            const QRect inPage(button->mapTo(page, QPoint(0, 0)), button->size());
            QVERIFY2(inPage.right() <= page->width(), qPrintable(button->text() + u" at "_s + QString::number(inPage.right())));
        }
    }

    void sheetFrameKeepsCancelWhileBusy()
    {
        // The dialog is never shown, which is why the spinner is asked with isVisibleTo(&sheet):
        // isVisible() would be false for every child of a hidden window.
        QDialog sheet;
        SheetFrame frame(&sheet, u"Title"_s, u"Delete group"_s);
        frame.setSaveDestructive();
        frame.setHeightBounds(360, 760);
        frame.setOnSave([] {});
        frame.setBusy(true);
        QVERIFY(frame.cancelButton()->isEnabled());
        QVERIFY(!frame.saveButton()->isEnabled());
        QVERIFY(frame.spinner()->isVisibleTo(&sheet));
        frame.setError(QString());
        QVERIFY(frame.spinner()->isVisibleTo(&sheet)); // a new error line keeps the spinner
        frame.setBusy(false);
        // Save depends on two conditions, not busy and allowed to save. Ending the busy state must
        // not switch it on while the second one is false.
        frame.setCanSave(false);
        QVERIFY(!frame.saveButton()->isEnabled());
        QCOMPARE(sheet.width(), 520);
        // The bounds are scaled by 1.15 and cut to whole pixels, not rounded. As a double, 360 *
        // 1.15 comes out just below 414 and gives 413, and 760 * 1.15 just below 874 gives 873, so
        // the frame has to truncate in the same way.
        QCOMPARE(sheet.minimumHeight(), int(360 * 1.15));
        QCOMPARE(sheet.maximumHeight(), int(760 * 1.15));
    }

    void memberActions_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // "Send reminder" is absent because there is nothing to remind this person of; m-tina
        // below is connected too but has something missing and gets the button.
        QTest::newRow("connected, nothing missing")
            << u"m-anna"_s << QStringList{u"Edit person & rights"_s, u"Edit profile"_s}
            << QStringList{u"Invite"_s, u"Invite again"_s, u"Invite link"_s, u"Send reminder"_s};
        QTest::newRow("pending") << u"m-ole"_s << QStringList{u"Invite again"_s, u"Invite link"_s}
                                 << QStringList{u"Invite"_s, u"Send reminder"_s};
        QTest::newRow("connected with something missing") << u"m-tina"_s << QStringList{u"Send reminder"_s}
                                                          << QStringList{u"Invite link"_s};
        // "Invite" and "Invite again" exclude each other by status: the first is for someone not
        // invited yet, the second for a pending invitation as with m-ole.
        QTest::newRow("not invited") << u"m-jo"_s << QStringList{u"Invite"_s, u"Invite link"_s} << QStringList{};
    }

    void memberActions()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        // The id has to belong to the loaded crew, since the result is dereferenced unchecked.
        // button() returns null when the page has no button with that text, and the loops below
        // rely on it.
        CrewMemberDetail page(*m_store, *model().member(member));
        for (const QString &text : shown)
            QVERIFY2(page.button(text), qPrintable(text));
        for (const QString &text : absent)
            QVERIFY2(!page.button(text), qPrintable(text));
        // Their own page without a profile copy has no "More" menu; others have one.
        QCOMPARE(page.moreMenu() != nullptr, member != u"m-tina"_s || model().member(member)->profile->copy);
    }

    void memberPageTexts()
    {
        // A copy, so the invite status changed a few lines down does not reach the model's member.
        CrewMember jo = *model().member(u"m-jo"_s);
        QCOMPARE(CrewMemberDetail::emptyProfileText(jo, true),
                 u"Not in the app yet. You can fill in the profile yourself (Edit profile)."_s);
        QCOMPARE(CrewMemberDetail::emptyProfileText(jo, false), u"The profile appears once the person has joined."_s);
        // Once connected, the person has joined, so the text moves from waiting for them to join
        // to waiting for them to fill in the profile.
        jo.inviteStatus = u"connected"_s;
        QCOMPARE(CrewMemberDetail::emptyProfileText(jo, false), u"Has not filled in the profile yet."_s);
        // Contact rows leave out the person's own phone number.
        const CrewMember anna = *model().member(u"m-anna"_s);
        QStringList labels;
        for (const auto &row : CrewMemberDetail::contactRows(anna))
            labels.append(row.label);
        QCOMPARE(labels, (QStringList{u"Name on the crew list"_s, u"Home city"_s}));
        // Spaces around the title and its capitals must not matter: the section is still
        // recognised as the contact section.
        CrewProfile::Section kontakt{u"  KONTAKT "_s, {}};
        QVERIFY(CrewMemberDetail::isContactSection(kontakt));
        // A single dash counts as empty once the spaces around it are dropped. Two dashes and "0"
        // are real values; treating zero as empty would hide an answer someone gave.
        QVERIFY(CrewValueGrid::isEmptyValue(u" - "_s));
        QVERIFY(!CrewValueGrid::isEmptyValue(u"--"_s));
        QVERIFY(!CrewValueGrid::isEmptyValue(u"0"_s));
        QCOMPARE(CrewValueGrid::shown(u"2025-05-01"_s), u"1 May 2025"_s);
    }

    void removeAfterConfirming()
    {
        // The member is selected first because the end of the test waits for the removal to clear
        // this selection.
        model().setSelection(CrewSelection::forMember(u"m-jo"_s));
        CrewMemberDetail page(*m_store, *model().member(u"m-jo"_s));
        // askRemove() returns while the question is still open; a blocking dialog would never let
        // the test reach the line that looks for it.
        page.askRemove();
        QMessageBox *confirm = page.removeConfirmation();
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), u"Remove from tour?"_s);
        QCOMPARE(confirm->informativeText(), u"Jo Weber – Removes the person from the crew list of this tour."_s);
        // The button is found by its role and not by its text, so the test does not depend on the
        // wording or order of the buttons.
        QAbstractButton *remove = nullptr;
        for (QAbstractButton *b : confirm->buttons())
            if (confirm->buttonRole(b) == QMessageBox::DestructiveRole)
                remove = b;
        QVERIFY(remove);
        remove->click();
        // The selection is cleared after the service has answered, so it serves as the sign that
        // the removal is complete. One click may send exactly one DELETE.
        QVERIFY(QTest::qWaitFor([&] { return !model().selection(); }, 5000));
        QVERIFY(!model().member(u"m-jo"_s));
        QCOMPARE(m_server.requests(u"DELETE"_s, springCrew + u"/m-jo"_s).size(), 1);
    }

    void inviteShowsTheCard()
    {
        model().setSelection(CrewSelection::forMember(u"m-jo"_s));
        CrewMemberDetail page(*m_store, *model().member(u"m-jo"_s));
        page.invite(false);
        // The page is busy from the call itself, before the event loop has run, which leaves no
        // gap for a second invite in between.
        QVERIFY(page.isBusy());
        QVERIFY(QTest::qWaitFor([&] { return !page.isBusy(); }, 5000));
        QVERIFY(page.findChild<QWidget *>(u"crewInviteCard"_s));
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew + u"/m-jo/invite"_s).value(u"send"_s).toBool(), false);
    }

    void importSourceChangeClearsThePickedPeople()
    {
        CrewImportPane pane(*m_store);
        QVERIFY(QTest::qWaitFor([&] { return pane.list().has_value(); }, 5000));
        pane.setPicked(u"p-lena"_s, true);
        QVERIFY(pane.addButton()->isEnabled());
        // The answer is held back for 400 ms so that the state between choosing a source and
        // getting its people can be examined. With times = 1 this reply serves a single request.
        standin::Reply slow;
        slow.delayMs = 400;
        slow.body = R"({"tours":[{"id":"t-2024","name":"Winter 2024","archived":true,"n_people":4},
                                  {"id":"t-2023","name":"Summer 2023","archived":true,"n_people":1}],
                        "source_id":"t-2023",
                        "people":[{"id":"p-pia","name":"Pia Lang","connected":false,"already":false}]})";
        slow.times = 1;
        m_server.setReply(u"GET"_s, springCrew + u"/import"_s, slow);
        pane.chooseSource(u"t-2023"_s);
        // The picks go at once, not when the answer comes: they belong to the people of the
        // previous tour.
        QVERIFY(pane.picked().isEmpty());
        QVERIFY(pane.isWaiting());
        pane.setPicked(u"p-lena"_s, true); // a stale row ticked meanwhile
        // Waiting alone keeps the button off, even though a person is ticked at this moment.
        QVERIFY(!pane.addButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !pane.isWaiting(); }, 5000));
        QCOMPARE(pane.source(), u"t-2023"_s);
        // The answer clears the picks a second time, which removes p-lena, ticked in the meantime
        // and not among the new people.
        QVERIFY(pane.picked().isEmpty());
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/import"_s).last().query, u"from=t-2023"_s);
        // One request from opening the pane and one from changing the source; ticking a person
        // asks for nothing.
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/import"_s).size(), 2);
        QCOMPARE(CrewImportPane::tourTitle(pane.list()->tours.at(1)), u"Summer 2023 (1)"_s);
    }

    void calendarLinks_data()
    {
        QTest::addColumn<QString>("webcal");
        QTest::addColumn<bool>("opens");
        QTest::newRow("webcal") << u"webcal://cal.example/a.ics"_s << true;
        QTest::newRow("webcals") << u"webcals://cal.example/a.ics"_s << true;
        QTest::newRow("https") << u"https://cal.example/a.ics"_s << true;
        // The encrypted forms and webcal are accepted, plain http is not, although the address is
        // otherwise the same as in the row above.
        QTest::newRow("http") << u"http://cal.example/a.ics"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
        // Has no scheme at all, so it cannot match one of the accepted ones.
        QTest::newRow("no address") << u"not a link"_s << false;
    }

    void calendarLinks()
    {
        QFETCH(QString, webcal);
        QFETCH(bool, opens);
        // An empty result means the address is refused; the row compares that decision and not the
        // URL that comes out.
        QCOMPARE(CrewCalendarsPane::subscribeUrl(webcal).has_value(), opens);
    }

    void calendarRows()
    {
        QList<QUrl> opened;
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened.append(url); });
        CrewCalendarsPane pane(*m_store);
        QWidget *all = pane.findChild<QWidget *>(u"calendar:all"_s);
        all->findChild<QPushButton *>(u"subscribe"_s)->click();
        // The link is handed over with its webcal scheme, which is what lets the system pick a
        // calendar program instead of the browser.
        QCOMPARE(opened, QList<QUrl>{QUrl(u"webcal://cal.roadbrindle.app/all-spring.ics"_s)});
        QVERIFY(!m_store->banner());
        // Without a calendar program the status bar says that nothing opened it.
        Desktop::setNothingOpensForTesting(true);
        QTest::mouseClick(all->findChild<QPushButton *>(u"subscribe"_s), Qt::LeftButton);
        // The switch is static and not tied to this pane, so left on it would carry over into
        // whatever opens a link next.
        Desktop::setNothingOpensForTesting(false);
        QCOMPARE(m_store->banner(), std::optional<QString>(u"No application on this computer opens this link."_s));
        // A link without a webcal address offers copying but no subscribing.
        QWidget *drivers = pane.findChild<QWidget *>(u"calendar:tag:tag-drivers"_s);
        QVERIFY(drivers->findChild<QPushButton *>(u"copyLink"_s));
        QVERIFY(!drivers->findChild<QPushButton *>(u"subscribe"_s));
        pane.findChild<QWidget *>(u"calendar:group:g-band"_s)->findChild<QPushButton *>(u"createLink"_s)->click();
        // Creating a link is finished when the options carry its https address, so the wait is on
        // the model and not on the button.
        QVERIFY(QTest::qWaitFor([&] { return model().options()->calendars->at(1).https.has_value(); }, 5000));
        QCOMPARE(onlyBody(m_server, u"POST"_s, u"/api/v1/tours/t-spring/calendars"_s).value(u"action"_s).toString(), u"create"_s);
        Desktop::setHookForTesting({});
    }

    void calendarSubtitles()
    {
        const CrewCalendar all = model().options()->calendars->at(0);
        QCOMPARE(CrewCalendarsPane::subtitle(all), u"Everything that is for everyone · last fetched Sat, 1 Mar"_s);
        CrewCalendar odd = model().options()->calendars->at(2);
        // "yesterday" cannot be read as a date, so the subtitle repeats it as it came instead of
        // dropping it or failing.
        odd.lastFetched = u"yesterday"_s;
        QCOMPARE(CrewCalendarsPane::subtitle(odd), u"Tag · last fetched yesterday"_s);
    }

    void groupAndTagLines()
    {
        CrewGroupInfo g = options().groups.first();
        // The first group's entry is a copy. Its count is overwritten to reach both forms: 1 gives
        // "1 person", while 0 takes the plural, "0 people".
        g.nMembers = 1;
        QCOMPARE(CrewGroupsPane::summary(g, options()), u"1 person · Read only · Their own stuff"_s);
        g.nMembers = 0;
        QVERIFY(CrewGroupsPane::summary(g, options()).startsWith(u"0 people"_s));
        CrewTagInfo t = options().tags.at(1); // Merch, only the crew group
        t.nItems = 1;
        QCOMPARE(CrewTagsPane::meta(t), u"Only Crew · 1 items"_s);
    }

    void groupSheet()
    {
        const CrewGroupInfo crew = options().groups.at(1);
        CrewGroupEditSheet sheet(*m_store, crew);
        sheet.show();
        QTest::qWait(50);
        // The sheet starts from the group it was given, so the draft already holds "custom" and
        // the matching areas are ticked before any input.
        QCOMPARE(sheet.draft().permission, u"custom"_s);
        QVERIFY(sheet.rights()->areasBlock()->isVisible());
        QVERIFY(sheet.rights()->areaBox(u"schedule"_s)->isChecked());
        QVERIFY(sheet.rights()->groupsBlock()->isVisible());
        QVERIFY(!sheet.rights()->groupBox(u"g-crew"_s)); // never offered its own items
        QVERIFY(sheet.rights()->groupBox(u"g-band"_s)->isChecked());
        QVERIFY(!sheet.rights()->permissionPicker()); // radio buttons for a group's defaults
        // The argument true stands for the permission side, as in choose(true, …) below. The count
        // equals the options' permissions exactly, so no inherited choice was added.
        QCOMPARE(sheet.rights()->choices(true).size(), options().permissions.size()); // no "Like the group"
        crewShot(&sheet, u"group-sheet"_s);
        sheet.rights()->choose(true, u"all"_s);
        QVERIFY(!sheet.rights()->areasBlock()->isVisible());
        // Choosing "all" hides the area boxes but does not untick them: schedule and travel are
        // still in the body, and a change back to "custom" finds them as they were.
        QCOMPARE(sheet.draft().body().value(u"custom"_s).toArray(), (QJsonArray{u"schedule"_s, u"travel"_s}));
    }

    void tagSheetOffersTheGroupsPeople()
    {
        CrewTagEditSheet sheet(*m_store, std::nullopt);
        QVERIFY(sheet.memberBox(u"m-jo"_s)); // all groups: people without a group too
        sheet.memberBox(u"m-tina"_s)->setChecked(true);
        // Choosing a group rebuilds the list from that group's people. m-jo and m-tina are not in
        // g-crew and lose their boxes, while m-anna keeps one.
        sheet.groupPicker()->setCurrentIndex(sheet.groupPicker()->findData(u"g-crew"_s));
        QVERIFY(!sheet.memberBox(u"m-jo"_s));
        QVERIFY(!sheet.memberBox(u"m-tina"_s));
        QVERIFY(sheet.memberBox(u"m-anna"_s));
        QVERIFY(sheet.draft().members.contains(u"m-tina"_s)); // still ticked, not sent
        // body() needs the options to work out who belongs to the chosen group. The draft holds
        // m-tina, g-crew does not, so the list that is sent is empty.
        QCOMPARE(sheet.draft().body(model().options()).value(u"members"_s).toArray(), QJsonArray{});
    }

    void profileSheet()
    {
        CrewProfileEditSheet sheet(*m_store, u"m-anna"_s, u"Anna Berg"_s);
        // The form comes from the service after the sheet is made; until then there are no
        // controls to look up.
        QVERIFY(QTest::qWaitFor([&] { return sheet.form().has_value(); }, 5000));
        QVERIFY(m_server.requests(u"GET"_s, springCrew + u"/m-anna/profile"_s).size() == 1);
        auto *seat = qobject_cast<QComboBox *>(sheet.control(u"seat"_s));
        QVERIFY(seat);
        QCOMPARE(seat->itemText(0), u"–"_s);
        auto *birth = qobject_cast<QLineEdit *>(sheet.control(u"birth_date"_s));
        QCOMPARE(birth->placeholderText(), u"DD/MM/YYYY"_s);
        // Emptied first, because the typed text would otherwise be added to a date that is already
        // there.
        birth->clear();
        QTest::keyClicks(birth, u"07/03/1990"_s);
        QWidget *passport = sheet.control(u"passport_number"_s);
        // A locked field stays visible with its value out of reach, and its tooltip gives the
        // reason. The two passport fields are locked for different reasons, hence two texts.
        QVERIFY(!passport->isEnabled());
        QCOMPARE(passport->toolTip(), u"Entered by the person – only they can change it."_s);
        QCOMPARE(sheet.control(u"passport_name"_s)->toolTip(), u"Only tour managers and admins"_s);
        sheet.setValue(u"seat"_s, u"window"_s);
        sheet.save();
        QVERIFY(QTest::qWaitFor([&] { return m_server.requests(u"PUT"_s, springCrew + u"/m-anna/profile"_s).size() == 1; }, 5000));
        const QJsonObject fields = onlyBody(m_server, u"PUT"_s, springCrew + u"/m-anna/profile"_s).value(u"fields"_s).toObject();
        QCOMPARE(fields.value(u"seat"_s).toString(), u"window"_s);
        // Day first on screen, year first in the request: 07/03/1990 is 7 March and goes out as
        // 1990-03-07. Read month first, it would be 1990-07-03.
        QCOMPARE(fields.value(u"birth_date"_s).toString(), u"1990-03-07"_s); // typed in the language's form
        // The body holds 16 fields although two were changed here, so a save sends the form and
        // not just the differences.
        QCOMPARE(fields.size(), 16);
    }

    // The service's field labels show as typed in every kind of row: markup as its
    // characters, "&" as "&" (no shortcut letter), and each field is named after its label.
    void profileLabelsShowAsTyped()
    {
        QJsonObject form = QJsonDocument::fromJson(test::await(m_store->send(springCrew + u"/m-anna/profile"_s, u"GET"_s))).object();
        QJsonArray sections;
        QStringList labels;
        // The form is rebuilt from the inside out, since the values read from JSON are copies:
        // fields go back into their section, sections back into the form.
        for (const QJsonValue &section : form.value(u"sections"_s).toArray()) {
            QJsonObject s = section.toObject();
            QJsonArray fields;
            for (const QJsonValue &field : s.value(u"fields"_s).toArray()) {
                QJsonObject f = field.toObject();
                f.insert(u"label"_s, u"<b>Tom</b> & "_s + f.value(u"label"_s).toString());
                // With no field marked as required, what is shown can be compared with the
                // inserted label character by character.
                f.insert(u"required"_s, false);
                labels << f.value(u"label"_s).toString();
                fields.append(f);
            }
            s.insert(u"fields"_s, fields);
            sections.append(s);
        }
        form.insert(u"sections"_s, sections);
        m_server.setReply(u"GET"_s, springCrew + u"/m-anna/profile"_s, standin::Reply{200, QJsonDocument(form).toJson()});
        CrewProfileEditSheet sheet(*m_store, u"m-anna"_s, u"Anna Berg"_s);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return sheet.form().has_value(); }, 5000));
        QStringList shown;
        // Just these labels show text as typed: Qt::PlainText keeps <b> as characters, and without
        // a buddy QLabel does not take "&" as the mark of a shortcut letter. A label with other
        // settings is left out, so its field would fail the check below.
        for (const QLabel *label : sheet.findChildren<QLabel *>())
            if (label->isVisible() && label->textFormat() == Qt::PlainText && !label->buddy())
                shown << label->text();
        QStringList named;
        for (const QWidget *w : sheet.findChildren<QWidget *>())
            if (!w->accessibleName().isEmpty())
                named << w->accessibleName();
        // Keeps the loop from passing on an empty or nearly empty form.
        QVERIFY(labels.size() > 3);
        for (const QString &label : std::as_const(labels)) {
            QVERIFY2(shown.contains(label), qPrintable(label));
            QVERIFY2(named.contains(label), qPrintable(label));
        }
    }

    void panes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("summary") << int(CrewSelection::summary) << u"pane-summary"_s;
        QTest::newRow("groups") << int(CrewSelection::groups) << u"pane-groups"_s;
        QTest::newRow("tags") << int(CrewSelection::tags) << u"pane-tags"_s;
        QTest::newRow("calendars") << int(CrewSelection::calendars) << u"pane-calendars"_s;
    }

    void panes()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        CrewDetailView detail(*m_store);
        detail.resize(900, 700);
        detail.show();
        // The page is chosen after the window is shown, so it has to become visible inside a
        // column that is already on screen.
        model().setSelection(CrewSelection(CrewSelection::Kind(kind)));
        QTest::qWait(100);
        QVERIFY(detail.page()->isVisible());
        crewShot(&detail, name);
    }

    void failedLoadsOfferAnotherTry()
    {
        standin::Reply refused{500, R"({"message":"Server trouble."})"};
        // The refusal holds for one request, so the next try gets the server's ordinary answer.
        // The same reply is used again for the options further down.
        refused.times = 1;
        m_server.setReply(u"GET"_s, springCrew + u"/m-anna/profile"_s, refused);
        CrewProfileEditSheet sheet(*m_store, u"m-anna"_s, u"Anna Berg"_s);
        QWidget *failed = nullptr;
        // The condition also stores the widget it finds, so that the lines below can press the
        // button inside it.
        QVERIFY(QTest::qWaitFor([&] { return (failed = sheet.findChild<QWidget *>(u"crewLoadFailed"_s)) != nullptr; }, 5000));
        // Without a form there is nothing to save, so Save stays off until the second try has
        // brought one.
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        failed->findChild<QPushButton *>(u"tryAgain"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet.form().has_value(); }, 5000));
        QVERIFY(sheet.frame()->saveButton()->isEnabled());

        m_server.setReply(u"GET"_s, springCrew + u"/options"_s, refused);
        test::await(model().load(*m_store));
        QVERIFY(model().optionsFailed());
        // Made after the load has failed, so the pane has to find out from the model that the
        // options are not there and offer the button from the start.
        CrewGroupsPane pane(*m_store);
        QPushButton *again = pane.findChild<QPushButton *>(u"tryAgain"_s);
        QVERIFY(again);
        again->click();
        // The first avatar shows that rows have taken the place of the failure message, so the
        // button reloaded the options and the pane followed.
        QVERIFY(QTest::qWaitFor([&] { return pane.findChild<CrewAvatar *>() != nullptr; }, 5000));
    }

    void searchDoesNotRedrawTheMemberPage()
    {
        CrewMemberDetail page(*m_store, *model().member(u"m-anna"_s));
        // The card's address marks this drawing of the page: as long as findChild returns the same
        // pointer, the page has not been rebuilt.
        QWidget *card = page.findChild<QWidget *>(u"contactCard"_s);
        model().setSearch(u"an"_s);
        QCOMPARE(page.findChild<QWidget *>(u"contactCard"_s), card);
        model().setToast(u"Profile copied."_s); // what the page shows changed: it redraws
        QTest::qWait(0);
        // Widgets given to deleteLater() remain children until their delete event runs, and
        // findChild could still return the old card. After this the pointer in "card" is used for
        // comparing only.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.findChild<QWidget *>(u"contactCard"_s) != card);
        // The model is shared, so the search is emptied again instead of being left for the next
        // user of it.
        model().setSearch(QString());
    }

    void saveWithoutATourKeepsTheSheetOpen()
    {
        CrewMemberEditSheet sheet(*m_store, *model().member(u"m-ole"_s));
        sheet.show();
        // The tour goes away after the sheet has been opened, so the save itself has to notice it.
        m_store->setSelectedTourID(std::nullopt);
        // Requests from opening the session are dropped, so that the last check counts just what
        // the save sends.
        m_server.clearRequests();
        sheet.frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet.frame()->error().has_value(); }, 5000));
        QCOMPARE(*sheet.frame()->error(), u"Select a tour"_s);
        QVERIFY(sheet.isVisible());
        // The sheet is usable again after the error: the user can choose a tour and press Save
        // once more without typing anything anew.
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        QVERIFY(m_server.requests().isEmpty());
    }

    void cancelDuringASaveLetsItFinish()
    {
        standin::Reply slow;
        // Long enough for the sheet to be cancelled and gone while the PATCH is still under way.
        slow.delayMs = 300;
        slow.body = R"({"ok":true})";
        m_server.setReply(u"PATCH"_s, springCrew + u"/m-ole"_s, slow);
        // Created with new because WA_DeleteOnClose deletes the sheet as it closes, which must not
        // happen to a local object. The QPointer turns null at that moment and so shows when it is
        // gone.
        QPointer<CrewMemberEditSheet> sheet = new CrewMemberEditSheet(*m_store, *model().member(u"m-ole"_s));
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->show();
        sheet->nameField()->setText(u"Ole Sandberg"_s);
        sheet->frame()->saveButton()->click();
        QVERIFY(sheet->frame()->isBusy());
        QVERIFY(sheet->frame()->cancelButton()->isEnabled());
        sheet->frame()->cancelButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet.isNull(); }, 2000));
        // The save still reaches the service and the crew reloads.
        QVERIFY(QTest::qWaitFor([&] { return m_server.requests(u"GET"_s, springCrew).size() == 1; }, 5000));
        QCOMPARE(onlyBody(m_server, u"PATCH"_s, springCrew + u"/m-ole"_s).value(u"full_name"_s).toString(), u"Ole Sandberg"_s);
    }

    // While the service is out of reach the section opens on the kept crew at once, whether
    // it was decoded ahead or not: the roster and the detail's page for it, with no loading
    // page made on the way.
    void sectionOpensOnTheKeptCrewAtOnce_data()
    {
        QTest::addColumn<bool>("decodedAhead");
        QTest::newRow("read as it opens") << false;
        QTest::newRow("decoded ahead") << true;
    }

    void sectionOpensOnTheKeptCrewAtOnce()
    {
        QFETCH(bool, decodedAhead);
        // The connection is dropped for the crew and for its options, which the store takes as
        // being offline; an error status would still be an answer.
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{.drop = true});
        m_server.setReply(u"GET"_s, springCrew + u"/options"_s, standin::Reply{.drop = true});
        // Runs on every way out, including a failed check, which returns from the test early.
        const auto answering = qScopeGuard([this] { m_server.clearReplies(); });
        test::await(model().load(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());
        // Empties the model, so whatever the widgets show below can only come from the kept
        // copies.
        model().reset();
        if (decodedAhead) {
            CrewModel::prepareKeptCopies(spring);
            // The decoding runs on the thread pool. Waiting for it here makes sure that the copy
            // is ready before the first widget asks for it.
            QThreadPool::globalInstance()->waitForDone();
        }
        QWidget window;
        auto *columns = new QHBoxLayout(&window);
        auto *list = new CrewListView(*m_store);
        auto *detail = new CrewDetailView(*m_store);
        // Adding them to the layout makes the window their parent, so both are deleted with it.
        columns->addWidget(list);
        columns->addWidget(detail, 1);
        // Made, not yet shown: the pages are those of the kept crew.
        QCOMPARE(list->page(), u"list"_s);
        QVERIFY(!list->findChild<RBLoading *>());
        QVERIFY(qobject_cast<Placeholder *>(detail->page()));
        // Holds in both rows: either nothing was prepared, or opening the section has used the
        // prepared copy up.
        QVERIFY(!CrewModel::keptCopiesPrepared());
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidgetItem *anna = list->item(CrewSelection::forMember(u"m-anna"_s));
        QVERIFY(anna);
        auto *row = qobject_cast<RBListRow *>(list->list()->itemWidget(anna));
        QVERIFY(row);
        QCOMPARE(row->titleLabel()->text(), u"Anna Berg"_s);
        // visualItemRect() is given in the coordinates of the viewport, so the click goes there.
        // It takes the way of a real mouse click instead of setting the selection in code.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualItemRect(anna).center());
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(u"m-anna"_s)));
        QVERIFY(qobject_cast<CrewMemberDetail *>(detail->page()));
        // The section still tries to load in the background. When that attempt ends without an
        // answer, the kept list has to remain.
        QTRY_VERIFY(!model().loading());
        QCOMPARE(list->page(), u"list"_s);
    }

    // A roster made again on the same crew takes the rows worked out for the one before; what
    // they do is this roster's: the incomplete profile's "Complete profile" still opens the
    // profile page once the first roster is gone.
    void aRosterMadeAgainKeepsItsRowsWorking()
    {
        QJsonObject crew = QJsonDocument::fromJson(test::await(m_store->send(springCrew, u"GET"_s))).object();
        // One missing entry is enough for the roster to show the hint row with its button.
        crew.insert(u"myMissing"_s, QJsonArray{u"phone"_s});
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{200, QJsonDocument(crew).toJson()});
        const auto answering = qScopeGuard([this] { m_server.clearReplies(); });
        test::await(model().load(*m_store));
        QVERIFY(model().data()->myMissing);
        QList<QUrl> opened;
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened.append(url); });
        // The hook holds a reference to "opened", so it is removed on every way out before that
        // list is destroyed; guards and locals go in reverse order of declaration.
        const auto unhook = qScopeGuard([] { Desktop::setHookForTesting({}); });
        // Returns null when the roster has no hint row, when the row has no widget or when no
        // button has that text, so one check covers all three.
        const auto completeButton = [](CrewListView &list) -> QPushButton * {
            QListWidgetItem *hint = RBRowSync::find(list.list(), u"hint"_s);
            QWidget *row = hint ? list.list()->itemWidget(hint) : nullptr;
            for (QPushButton *button : row ? row->findChildren<QPushButton *>() : QList<QPushButton *>()) {
                if (button->text() == L10n::t("Complete profile"))
                    return button;
            }
            return nullptr;
        };
        {
            // The block ends the first roster's life before the second is made. A click handler
            // still bound to the first would now point to nothing.
            CrewListView first(*m_store);
            first.resize(320, 700);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            QVERIFY(completeButton(first));
        }
        CrewListView again(*m_store);
        again.resize(320, 700);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QPushButton *complete = completeButton(again);
        QVERIFY(complete);
        QTest::mouseClick(complete, Qt::LeftButton);
        // Exactly one link: a reused row wired up twice would open the page two times.
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first().toString().endsWith(u"/settings/profile"_s), qPrintable(opened.first().toString()));
    }

    void crewNotAvailable()
    {
        model().reset();
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{500, R"({"message":"Server trouble."})"});
        // A kept crew would be shown instead of the failure, so the kept copies have to go before
        // the list is made.
        Cache::clear();
        CrewListView list(*m_store);
        // loaded() turns true when the attempt is over, even though it failed; that it failed is
        // seen from the page.
        QVERIFY(QTest::qWaitFor([&] { return model().loaded(); }, 5000));
        QCOMPARE(list.page(), u"unavailable"_s);
        QVERIFY(!list.addButton()->isEnabled());
        // The refusal has no limit on its use, so it is withdrawn before the button asks again.
        m_server.clearReplies();
        list.findChild<RBEmptyState *>(u"crewUnavailable"_s)->actionButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return list.page() == u"list"_s; }, 5000));
    }

    // Typing in the search hides the rows that do not match and shows the others again; no
    // row is built anew, so a keystroke costs no more than a look at each person.
    void searchHidesRowsWithoutBuildingThem()
    {
        CrewListView list(*m_store);
        list.resize(320, 700);
        list.show();
        // Collects the text of each row that is not hidden, all its labels joined by spaces, so
        // that a row can be compared as one string. A row without a widget is passed over.
        const auto visibleTexts = [&] {
            QStringList out;
            for (int i = 0; i < list.list()->count(); ++i) {
                QListWidgetItem *item = list.list()->item(i);
                QWidget *row = list.list()->itemWidget(item);
                if (item->isHidden() || !row)
                    continue;
                QStringList texts;
                for (QLabel *label : row->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts << label->text();
                for (RBFitLabel *label : row->findChildren<RBFitLabel *>())
                    if (!label->text().isEmpty())
                        texts << label->text();
                // findChildren() returns descendants and not the widget itself, so a row that is a
                // plain label has to be read separately.
                if (auto *own = qobject_cast<QLabel *>(row))
                    texts << own->text();
                out << texts.join(u" "_s);
            }
            return out;
        };
        // Turns null if the row is deleted, which is how the checks below notice a row that was
        // built anew.
        QPointer<QWidget> anna = list.list()->itemWidget(list.item(CrewSelection::forMember(u"m-anna"_s)));
        QVERIFY(anna);
        const QStringList everyone = visibleTexts();
        QVERIFY(!everyone.join(u"\n"_s).contains(u"Nobody found."_s));
        list.searchField()->setFocus();
        QTest::keyClicks(list.searchField(), u"ann"_s);
        QCOMPARE(model().search(), u"ann"_s);
        QVERIFY(anna); // the same row, shown again
        QCOMPARE(list.list()->itemWidget(list.item(CrewSelection::forMember(u"m-anna"_s))), anna.data());
        // item() gives null for a person the search hides, although rows themselves are kept.
        QVERIFY(!list.item(CrewSelection::forMember(u"m-ole"_s)));
        const QStringList found = visibleTexts();
        QVERIFY2(found.join(u"\n"_s).contains(u"Anna"_s), qPrintable(found.join(u" | "_s)));
        QVERIFY2(!found.join(u"\n"_s).contains(u"Ole"_s), qPrintable(found.join(u" | "_s)));
        // The section of the match counts the matches only; sections without one are hidden.
        QStringList headers;
        // sections() holds the filtered people, so a section "Band" with one match must appear as
        // a row reading exactly "Band 1".
        for (const CrewListSection &section : model().sections())
            headers << section.title + u" "_s + QString::number(section.members.size());
        QVERIFY(!headers.isEmpty());
        for (const QString &header : std::as_const(headers))
            QVERIFY2(found.contains(header), qPrintable(header + u" not in: "_s + found.join(u" | "_s)));
        // Added to what is already there, the search is now "annzzz" and matches nobody. The
        // message must appear once and not once for each empty section.
        QTest::keyClicks(list.searchField(), u"zzz"_s);
        QCOMPARE(visibleTexts().filter(u"Nobody found."_s).size(), 1);
        QVERIFY(anna);
        QTest::keyClick(list.searchField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list.searchField(), Qt::Key_Backspace);
        // Compares all texts in order, so rows have to come back complete, in their old places and
        // with the old counts.
        QCOMPARE(visibleTexts(), everyone);
        QVERIFY(anna);
    }

    // After a search without a match, Tab into the roster chooses nothing (its "Manage" entries
    // are the only rows left, and the first would open), and Shift+Tab goes back the way Tab
    // came.
    void tabThroughASearchWithoutAMatch()
    {
        RBKeyboard::install();
        model().setSelection(std::nullopt);
        CrewListView list(*m_store);
        list.resize(320, 700);
        list.show();
        list.activateWindow();
        // The test reads QApplication::focusWidget(), which is null as long as none of the
        // application's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.searchField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(list.searchField(), u"zzqx"_s);
        QVERIFY(!list.item(CrewSelection::forMember(u"m-anna"_s)));
        QVERIFY(list.item(CrewSelection(CrewSelection::groups)));

        // Records the way of the focus: the search field first, then the widget reached by each of
        // three Tabs, four entries in all.
        QList<QWidget *> there{QApplication::focusWidget()};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            there << QApplication::focusWidget();
        }
        QCOMPARE(there.at(1), list.list());
        QCOMPARE(model().selection(), std::nullopt);
        // Starts at the last widget and puts each one reached before the others. If there is [a,
        // b, c, d], the way back is [d], then [c, d], and ends as [a, b, c, d], so the two lists
        // can be compared directly.
        QList<QWidget *> back{there.last()};
        for (int i = 0; i < 3; ++i) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the key is sent in
            // that form.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.prepend(QApplication::focusWidget());
        }
        QCOMPARE(back, there);
        QCOMPARE(model().selection(), std::nullopt);

        // The arrows still choose from there.
        list.list()->setFocus(Qt::TabFocusReason);
        // Focus alone chose nothing, so there is no selection to move on from, and Down takes the
        // first row that can be chosen, the groups entry.
        QTest::keyClick(list.list(), Qt::Key_Down);
        QCOMPARE(model().selection(), std::optional(CrewSelection(CrewSelection::groups)));
        model().setSearch(QString());
        model().setSelection(std::nullopt);
    }

    // The arrow keys move the selection, and the detail with it, past section titles and
    // past the people the search hides.
    void arrowKeysSelect_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("everyone") << QString();
        QTest::newRow("searching") << u"a"_s;
    }

    void arrowKeysSelect()
    {
        QFETCH(QString, search);
        CrewListView list(*m_store);
        list.resize(320, 700);
        list.show();
        QTest::keyClicks(list.searchField(), search);
        // The expected order is read from the model's filtered sections and not written down, so
        // it fits both rows of data and runs across section borders.
        QStringList shown;
        for (const CrewListSection &section : model().sections())
            for (const CrewMember &m : section.members)
                shown << m.id;
        // The steps below go as far as the third person.
        QVERIFY(shown.size() >= 3);
        list.list()->setFocus();
        // Set through the model, so the list has to make this person its current row; otherwise
        // Down would start from somewhere else.
        model().setSelection(CrewSelection::forMember(shown.at(0)));
        QTest::keyClick(list.list(), Qt::Key_Down);
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(shown.at(1))));
        QTest::keyClick(list.list(), Qt::Key_Down);
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(shown.at(2))));
        QTest::keyClick(list.list(), Qt::Key_Up);
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(shown.at(1))));
        model().setSearch(QString());
        model().setSelection(std::nullopt);
    }

    void listColumnStates()
    {
        CrewListView list(*m_store);
        QCOMPARE(list.page(), u"list"_s);
        QVERIFY(list.item(CrewSelection(CrewSelection::summary)));
        list.searchField()->setText(u"nobody like this"_s);
        QCOMPARE(model().search(), u"nobody like this"_s);
        QVERIFY(!list.item(CrewSelection::forMember(u"m-anna"_s)));
        list.searchField()->clear();
        QVERIFY(list.item(CrewSelection::forMember(u"m-anna"_s)));
        // The current row drives the selection in the model, the opposite direction to the tests
        // that set the selection and look at the list.
        list.list()->setCurrentItem(list.item(CrewSelection::forMember(u"m-ole"_s)));
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(u"m-ole"_s)));
        // Losing the tour changes the page within the call, so no crew of a tour that is no longer
        // selected stays on screen.
        m_store->setSelectedTourID(std::nullopt);
        QCOMPARE(list.page(), u"placeholder:select"_s);
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CrewViewsTest)
#include "tst_crew_views.moc"
