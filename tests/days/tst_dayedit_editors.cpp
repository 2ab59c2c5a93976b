// Each editor of a day against the stand-in: the request it sends (method, path, exact body)
// for new and existing items, the day reloaded afterwards, and the guarded cases (a failed
// load, an answer arriving after the sheet closed, a stale search answer).

#include "DayEditTest.h"

#include "design/AudiencePicker.h"
#include "days/ContactEditor.h"
#include "days/DayEditTexts.h"
#include "days/DayEditors.h"
#include "days/DayTypeMenu.h"
#include "days/EventEditor.h"
#include "design/FlowChecks.h"
#include "days/NoteEditor.h"
#include "design/PlaceEditor.h"
#include "core/PlaceSearch.h"
#include "days/ScheduleToolsSheet.h"
#include "design/SheetFrame.h"
#include "days/ShowEditor.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace dayedit;
using namespace Qt::StringLiterals;

namespace {

// Shows the editor and hands back the same pointer in its own type, so a test can build, show and
// hold a sheet in one expression. The tests keep the result in a QPointer, which turns null when
// the sheet is deleted; that is how they notice that a sheet has closed itself.
template <class Editor>
Editor *opened(Editor *editor)
{
    editor->show();
    return editor;
}

// Compares names exactly, so " Catering" with its leading space is not "Catering". A store without
// an open day, or a day without a list of events, counts as not having the event.
bool hasEvent(const AppStore &store, const QString &name)
{
    if (!store.day() || !store.day()->events)
        return false;
    for (const auto &e : *store.day()->events)
        if (e.name == name)
            return true;
    return false;
}

} // namespace

// Each test opens one sheet or menu on a signed-in store, works it through its widgets, and then
// checks three places: the sheet itself, the requests the server recorded, and the store after its
// reload. A canned reply set with setReply() stands before the server's own answer for that method
// and path, which is how tests get errors, delays and unusual items. The server lives for the
// whole suite, while records, replies and store are renewed before each test, so tests do not
// depend on each other's order.
class DayEditEditorsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    // Made anew in init() and dropped in cleanup(). It is declared after the server, so it is also
    // destroyed before it.
    std::unique_ptr<AppStore> m_store;

    AppStore &store() { return *m_store; }

    // Sends the key to a field instead of calling the sheet, so Return takes the same way through
    // the focused widget as it does for a user. The tests use it to save without touching the save
    // button.
    void press(QWidget *field, int key = Qt::Key_Return) { QTest::keyClick(field, Qt::Key(key)); }

private slots:
    // Qt Test runs this once, before the first init(). Test mode has to be on by then, because
    // init() clears settings and cache, which must not be the user's own.
    void initTestCase()
    {
        prepareDayEditSuite();
        QVERIFY(m_server.start());
    }

    // Runs before each test function and again before each data row, so every row of typedTimes
    // starts from the same records. The order matters: the settings are cleared and given the
    // server's address before the store is built, and the day can only be opened after signing in.
    void init()
    {
        m_server.reset();
        m_server.clearReplies();
        resetEverything(m_server);
        m_store = std::make_unique<AppStore>();
        QVERIFY(signIn(store(), m_server));
        QVERIFY(openDay(store(), spring, showDay));
        // Comes last so that the requests for signing in and opening the day are forgotten. Counts
        // such as "one POST" or "no DELETE" then speak of the test alone.
        m_server.clearRequests();
    }

    // Qt Test calls this after a failed test too, so no store from one test is left when the next
    // init() resets the server's records.
    void cleanup() { m_store.reset(); }

    // --- Schedule items -------------------------------------------------------------------

    void newEventWithAudience()
    {
        // No ID means a new item. The two texts after it fill the start and the name, here "18"
        // and nothing.
        QPointer<EventEditor> editor = opened(new EventEditor(store(), std::nullopt, u"18"_s, QString()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->startField()->text(), u"18"_s);
        QVERIFY(!editor->frame()->deleteButton()->isVisible());
        QVERIFY(!editor->markChangedSwitch()->isVisible());
        editor->nameField()->setText(u"   "_s);
        QVERIFY(!editor->frame()->saveButton()->isEnabled()); // a name of spaces is no name
        // The leading space is kept on purpose in the checks below: blanks count only when
        // deciding whether there is a name at all, and the text itself is sent as typed.
        editor->nameField()->setText(u" Catering"_s);
        editor->endField()->setText(u"19:30"_s);
        // The boxes are found by the ID of the tag or group, while the request names the audience
        // differently: box t-drivers is sent as "tag:drivers" and box g-crew as "crew".
        editor->audiencePicker()->tags()->box(u"t-drivers"_s)->click();
        editor->audiencePicker()->groups()->box(u"g-crew"_s)->click();
        editor->dayPartPicker()->setCurrentIndex(1);
        // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by
        // the user. The test emits it by hand so that the editor hears of the choice as it would
        // from a click.
        emit editor->dayPartPicker()->activated(1);
        editor->tbcSwitch()->setChecked(true);
        press(editor->nameField());
        // A successful save ends with the sheet deleted, so the QPointer turning null is the
        // signal that both the request and what follows it are over.
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));

        const auto posts = bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/events/new"_s);
        QCOMPARE(posts.size(), 1);
        // Compares the whole object, so a key too many fails as well as one missing; a new item,
        // for example, must not carry "mark_changed". The parentheses around the expected object
        // are needed because the macro would otherwise split it at its commas.
        QCOMPARE(posts.first(), (QJsonObject{{u"name"_s, u" Catering"_s},
                                             {u"start"_s, u"18"_s},
                                             {u"end"_s, u"19:30"_s},
                                             {u"day_part"_s, u"same"_s},
                                             {u"tbc"_s, true},
                                             {u"note"_s, QString()},
                                             {u"audience"_s, QJsonArray{u"tag:drivers"_s, u"crew"_s}}}));
        QVERIFY(hasEvent(store(), u" Catering"_s)); // the day was reloaded before the sheet closed
    }

    // The service reads the times as the hint names them and refuses what it cannot read;
    // the refusal shows in the sheet, which keeps what was typed.
    void typedTimes_data()
    {
        // The first four rows are different ways to type the same time, so they share one expected
        // result, 15:00. The last two have a minute or hour out of range, and the refusal must
        // quote the text as it was typed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error"); // part of the refusal; empty when saved
        QTest::newRow("15") << u"15"_s << QString();
        QTest::newRow("1500") << u"1500"_s << QString();
        QTest::newRow("15:00") << u"15:00"_s << QString();
        QTest::newRow("3pm") << u"3pm"_s << QString();
        QTest::newRow("25:99") << u"25:99"_s << u"“25:99” is not a time."_s;
        QTest::newRow("9:75") << u"9:75"_s << u"“9:75” is not a time."_s;
    }
    void typedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // The typed time goes in through the constructor together with a name, so the sheet can be
        // saved at once without filling a field.
        QPointer<EventEditor> editor = opened(new EventEditor(store(), std::nullopt, typed, u"Walk-in"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        editor->frame()->saveButton()->click();
        if (error.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return !editor; }, 5000));
            QVERIFY(hasEvent(store(), u"Walk-in"_s));
            // Looks at the reloaded day and not at the request: the editor sends the text as
            // typed, and the time in the form 15:00 comes back from the server.
            for (const auto &e : *store().day()->events) {
                if (e.name == u"Walk-in"_s)
                    QCOMPARE(e.startLocal, std::optional<QString>(u"15:00"_s)); // every row means 3 in the afternoon
            }
            return;
        }
        // A refused save does not close the sheet, so the end of the busy state is what to wait
        // for here, not the QPointer.
        QVERIFY(QTest::qWaitFor([&] { return !editor->frame()->isBusy(); }, 5000));
        QVERIFY2(editor->frame()->errorLine()->textLabel()->text().contains(error),
                 qPrintable(editor->frame()->errorLine()->textLabel()->text()));
        QCOMPARE(editor->startField()->text(), typed);
        QVERIFY(!hasEvent(store(), u"Walk-in"_s));
        // After a refusal the sheet stays open and has no parent that would delete it, so the test
        // has to. Tests that end with a saved or cancelled sheet need no such line.
        delete editor;
    }

    // With the name already given, the start is the next thing to type, so the focus belongs there
    // once loading is done.
    void newEventNamedFocusesStart()
    {
        QPointer<EventEditor> editor = opened(new EventEditor(store(), std::nullopt, QString(), u"Soundcheck"_s));
        editor->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->nameField()->text(), u"Soundcheck"_s);
        // focusWidget() asks the sheet which of its children holds the focus within it. This
        // answer does not depend on the window system making the window active, which a test run
        // cannot count on.
        QVERIFY(QTest::qWaitFor([&] { return editor->focusWidget() == editor->startField(); }, 2000));
        delete editor;
    }

    // Switching the mark off on an item that arrived with it sends "mark_changed" as false. The
    // next test covers the other case, where the mark stays on and the key is left out.
    void editEventMarkChanged()
    {
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-sound"_s, QString(), QString()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->nameField()->text(), u"Soundcheck"_s);
        QVERIFY(editor->markChangedSwitch()->isChecked()); // arrived as changed
        QCOMPARE(editor->audiencePicker()->selection(), QStringList{u"band"_s});
        QVERIFY(editor->frame()->deleteButton()->isVisible());
        editor->markChangedSwitch()->setChecked(false);
        // Only the start and the mark are altered. The body below must still hold the loaded end,
        // note and audience, since the save sends the item's fields in full and not just the
        // differences.
        editor->startField()->setText(u"4pm"_s);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));

        const auto puts = bodies(m_server, u"PUT"_s, springBase + u"/events/ev-sound"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first(), (QJsonObject{{u"name"_s, u"Soundcheck"_s},
                                            {u"start"_s, u"4pm"_s},
                                            {u"end"_s, u"17:00"_s},
                                            {u"day_part"_s, QString()},
                                            {u"tbc"_s, false},
                                            {u"note"_s, u"Band first, then support"_s},
                                            {u"audience"_s, QJsonArray{u"band"_s}},
                                            {u"mark_changed"_s, false}}));
    }

    // An item that came marked "Changed" and is saved with the mark left on tells the crew
    // nothing again: the save does not ask for the mark, and the item keeps it.
    void markedItemSavedUntouched()
    {
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-sound"_s, QString(), QString()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(editor->markChangedSwitch()->isChecked());
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        const auto puts = bodies(m_server, u"PUT"_s, springBase + u"/events/ev-sound"_s);
        QCOMPARE(puts.size(), 1);
        // The key has to be absent, not merely false: false would take the mark away, as in the
        // test above. On failure the body is printed, as a bare QVERIFY would not show it.
        QVERIFY2(!puts.first().contains(u"mark_changed"_s), QJsonDocument(puts.first()).toJson().constData());
        // Asks the server for the item afresh, past any sheet, to see that a save without the key
        // has left the mark in place.
        const QJsonObject stored = QJsonDocument::fromJson(test::await(store().send(springBase + u"/events/ev-sound"_s, u"GET"_s))).object();
        QCOMPARE(stored.value(u"changed"_s).toBool(), true);
    }

    // The editor must hand back values it cannot display. Neither the day part "weird" nor the
    // audience "gone" is among the choices offered, yet saving without touching them must not lose
    // them.
    void unknownDayPartGoesBack()
    {
        m_server.setReply(u"GET"_s, springBase + u"/events/ev-x"_s,
                          standin::Reply{200, R"({"id":"ev-x","name":"X","start":"10","tbc":false,"day_part":"weird",
                                                 "changed":false,"audience":["gone"]})"_ba});
        // The save gets a canned success as well, so the test does not depend on the server having
        // a record of ev-x.
        m_server.setReply(u"PUT"_s, springBase + u"/events/ev-x"_s, standin::Reply{200, "{}"_ba});
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-x"_s, QString(), QString()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        // An index of -1 is a combo box with nothing chosen. Choosing the first entry instead
        // would look like a real value and would overwrite "weird" on saving.
        QCOMPARE(editor->dayPartPicker()->currentIndex(), -1);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        const QJsonObject body = bodies(m_server, u"PUT"_s, springBase + u"/events/ev-x"_s).first();
        QCOMPARE(body[u"day_part"_s].toString(), u"weird"_s);
        QCOMPARE(body[u"audience"_s].toArray(), QJsonArray{u"gone"_s});
        // The default of true makes a missing key fail the check: toBool(true) gives false only if
        // the body really holds false. So an item that arrived unmarked sends the key, unlike a
        // marked one that is left alone.
        QCOMPARE(body[u"mark_changed"_s].toBool(true), false);
    }

    // With "can_edit" false the sheet becomes a plain display: the name moves to the title, time
    // and note are shown as lines, and Close is the one button left of the three in the frame.
    void readOnlyEvent()
    {
        m_server.setReply(u"GET"_s, springBase + u"/events/ev-ro"_s,
                          standin::Reply{200, R"({"id":"ev-ro","name":"Doors","start":"19:00","tbc":true,
                                                 "changed":false,"audience":[],"can_edit":false,"note":"Side door"})"_ba});
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-ro"_s, QString(), QString()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Doors"_s);
        QCOMPARE(editor->timeLine()->text(), u"19:00 · TBC"_s);
        QCOMPARE(editor->noteLine()->text(), u"Side door"_s);
        QCOMPARE(editor->frame()->cancelButton()->text(), u"Close"_s);
        QVERIFY(!editor->frame()->saveButton()->isVisible() && !editor->frame()->deleteButton()->isVisible());
        delete editor;
    }

    // The dash appears only together with an end, and the TBC part brings its own separator. So
    // 19:00 with no end stays "19:00", and an item without times shows just the TBC part.
    void timeLine_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("tbc");
        QTest::addColumn<QString>("text");
        QTest::newRow("both and tbc") << u"19:00"_s << u"23:00"_s << true << u"19:00–23:00 · TBC"_s;
        QTest::newRow("start only") << u"19:00"_s << QString() << false << u"19:00"_s;
        QTest::newRow("no times") << QString() << QString() << true << u" · TBC"_s;
    }

    // timeText() is static and needs neither a sheet nor the server, so the combinations can be
    // checked directly.
    void timeLine()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, tbc);
        QFETCH(QString, text);
        QCOMPARE(EventEditor::timeText(start, end, tbc), text);
    }

    // A failed load of an existing item never turns into a write: no save, no delete.
    void eventLoadFails()
    {
        m_server.setReply(u"GET"_s, springBase + u"/events/ev-sound"_s,
                          standin::Reply{500, R"({"message":"Database is resting."})"_ba});
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-sound"_s, QString(), QString()));
        // isLoaded() says that loading is over, not that it went well; it turns true after an
        // error too. loadFailed() tells the two apart, so code that relies on loaded values has to
        // look at both.
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(editor->loadFailed());
        QVERIFY(editor->frame()->errorLine()->isVisible());
        QVERIFY(!editor->frame()->errorLine()->textLabel()->text().isEmpty());
        QVERIFY(!editor->frame()->saveButton()->isVisible());
        QVERIFY(!editor->frame()->deleteButton()->isVisible());
        QCOMPARE(editor->frame()->cancelButton()->text(), u"Close"_s);
        // The buttons are hidden by now, so the methods are called directly. The guard has to sit
        // in save() and remove() themselves, because the Return key or another caller can reach
        // them without a button.
        test::await(editor->save());
        test::await(editor->remove());
        QTest::keyClick(editor, Qt::Key_Return);
        // A request sent by mistake needs a moment to reach the server. Without this pause the two
        // checks below could pass simply because they looked too early.
        QTest::qWait(100);
        QVERIFY(m_server.requests(u"PUT"_s, springBase + u"/events/ev-sound"_s).isEmpty());
        QVERIFY(m_server.requests(u"DELETE"_s, springBase + u"/events/ev-sound"_s).isEmpty());
        delete editor;
    }

    void eventDeleteWaitsForLoad()
    {
        standin::Reply slow{200, R"({"id":"ev-sound","name":"Soundcheck","tbc":false,"changed":false,"audience":["band"]})"_ba};
        // The answer takes 700 ms and the test looks after 200 ms, which leaves about half a
        // second in which the sheet is open but its item is not there yet.
        slow.delayMs = 700;
        m_server.setReply(u"GET"_s, springBase + u"/events/ev-sound"_s, slow);
        QPointer<EventEditor> editor = opened(new EventEditor(store(), u"ev-sound"_s, QString(), QString()));
        QTest::qWait(200);
        QVERIFY(!editor->isLoaded());
        QVERIFY(!editor->frame()->deleteButton()->isVisible());
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        // Must return without sending anything while the item is still loading, even though the
        // item's ID is already known.
        test::await(editor->remove());
        QVERIFY(m_server.requests(u"DELETE"_s, springBase + u"/events/ev-sound"_s).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(editor->frame()->deleteButton()->isVisible());
        delete editor;
    }

    // The sheet goes while its save runs (Cancel, Escape, closing, or the day sheet replaced
    // it): the request goes on, the day still reloads, and nothing touches the gone sheet.
    void saveAnswerAfterSheetClosed_data()
    {
        // The first three rows leave through the sheet's own ways out. The last one deletes the
        // object outright, so the code that goes on after the request meets a sheet that no longer
        // exists.
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << u"cancel"_s;
        QTest::newRow("escape") << u"escape"_s;
        QTest::newRow("close") << u"close"_s;
        QTest::newRow("deleted") << u"deleted"_s;
    }
    void saveAnswerAfterSheetClosed()
    {
        QFETCH(QString, how);
        standin::Reply slow{201, R"({"id":"ev-late"})"_ba};
        // The delay of 500 ms is longer than the 200 ms allowed below for the sheet to go. A sheet
        // that waited for its answer would therefore fail the test.
        slow.delayMs = 500;
        m_server.setReply(u"POST"_s, springBase + u"/days/2025-03-02/events/new"_s, slow);
        QPointer<EventEditor> editor = opened(new EventEditor(store(), std::nullopt, u"9"_s, u"Breakfast"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        editor->frame()->saveButton()->click();
        // Checked straight after the click with no waiting in between: the sheet must be busy at
        // once, so that a second click cannot send the item twice. Cancel stays enabled during
        // that time.
        QVERIFY(editor->frame()->isBusy());
        QVERIFY(editor->frame()->cancelButton()->isEnabled());
        // Taken before the sheet goes. The canned answer adds no event to the server's records, so
        // the reload cannot be seen in the day's list; a newer update time is the sign that it
        // happened.
        const auto before = store().lastUpdate();
        if (how == u"cancel"_s)
            editor->frame()->cancelButton()->click();
        else if (how == u"escape"_s)
            QTest::keyClick(editor->nameField(), Qt::Key_Escape);
        else if (how == u"close"_s)
            editor->close();
        else
            delete editor;
        // Gone at once, not after the stalled request.
        QVERIFY(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 200));
        QVERIFY(QTest::qWaitFor([&] { return store().lastUpdate() != before; }, 5000));
        // Checked after the reload, so a sheet that was only hidden at first must have been
        // deleted by now.
        QVERIFY(!editor);
        // Closing the sheet neither repeats the save nor sends it a second time from the code that
        // outlives the sheet.
        QCOMPARE(m_server.requests(u"POST"_s, springBase + u"/days/2025-03-02/events/new"_s).size(), 1);
    }

    // The message in the server's error reply is shown to the user, and the sheet stays visible
    // with its fields filled, so the time can be corrected and saved again.
    void failedSaveKeepsInput()
    {
        m_server.setReply(u"POST"_s, springBase + u"/days/2025-03-02/events/new"_s,
                          standin::Reply{422, R"({"message":"That time is not on this day."})"_ba});
        QPointer<EventEditor> editor = opened(new EventEditor(store(), std::nullopt, u"99"_s, u"Late"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor->frame()->isBusy(); }));
        QVERIFY(editor->frame()->errorLine()->textLabel()->text().contains(u"not on this day"_s));
        QCOMPARE(editor->nameField()->text(), u"Late"_s);
        QVERIFY(editor->isVisible());
        delete editor;
    }

    // --- Notes ----------------------------------------------------------------------------

    void newNote()
    {
        // As with events, no ID means a new note. The delete button stays hidden, since there is
        // nothing on the server to delete yet.
        QPointer<NoteEditor> editor = opened(new NoteEditor(store(), std::nullopt));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(!editor->frame()->deleteButton()->isVisible());
        // The blanks around the title, and the slash and apostrophe in the text, must arrive
        // unaltered in the request.
        editor->titleField()->setText(u" Wifi "_s);
        editor->textField()->setPlainText(u"Columbia-Guest / rock'n'roll"_s);
        editor->audiencePicker()->groups()->box(u"g-band"_s)->click();
        editor->restrictedSwitch()->setChecked(true);
        press(editor->titleField());
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        const auto posts = bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/notes"_s);
        // Comparing the whole list checks the number of requests and the body in one step: a
        // second POST would make the lists differ in length.
        QCOMPARE(posts, (QList<QJsonObject>{{{u"title"_s, u" Wifi "_s},
                                             {u"body"_s, u"Columbia-Guest / rock'n'roll"_s},
                                             {u"restricted"_s, true},
                                             {u"audience"_s, QJsonArray{u"band"_s}}}}));
        // The day starts with two notes, so three means that the new one came back with the
        // reload. The next test counts from the same two and ends at one.
        QVERIFY(store().day()->notes->size() == 3);
    }

    void editAndDeleteNote()
    {
        QPointer<NoteEditor> editor = opened(new NoteEditor(store(), u"no-settle"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->titleField()->text(), u"Settlement"_s);
        QVERIFY(editor->restrictedSwitch()->isChecked());
        editor->textField()->setPlainText(u"Card settlement."_s);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QCOMPARE(bodies(m_server, u"PUT"_s, springBase + u"/notes/no-settle"_s).first(),
                 (QJsonObject{{u"title"_s, u"Settlement"_s},
                              {u"body"_s, u"Card settlement."_s},
                              {u"restricted"_s, true},
                              {u"audience"_s, QJsonArray{}}}));

        // The QPointer is null after the first sheet has closed, so it can be used again without
        // losing a live sheet. The second editor loads the note anew, which shows that the saved
        // text reached the server.
        editor = opened(new NoteEditor(store(), u"no-settle"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->textField()->toPlainText(), u"Card settlement."_s);
        editor->frame()->deleteButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QCOMPARE(m_server.requests(u"DELETE"_s, springBase + u"/notes/no-settle"_s).size(), 1);
        QCOMPARE(store().day()->notes->size(), 1);
    }

    // A restricted note that failed to load is never overwritten by an empty, open one.
    void noteLoadFails()
    {
        // The status is 200, but the body has only the ID. An answer without the note's fields has
        // to count as a failed load; filling the gaps with defaults would show a restricted note
        // as an open one.
        m_server.setReply(u"GET"_s, springBase + u"/notes/no-settle"_s, standin::Reply{200, R"({"id":"no-settle"})"_ba});
        QPointer<NoteEditor> editor = opened(new NoteEditor(store(), u"no-settle"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(editor->loadFailed());
        QVERIFY(editor->frame()->errorLine()->isVisible());
        QVERIFY(!editor->frame()->saveButton()->isVisible() && !editor->frame()->deleteButton()->isVisible());
        // setText() works on a field whether or not the user could type in it. Text in the title
        // must not be enough to let a save through after a failed load.
        editor->titleField()->setText(u"Typed anyway"_s);
        test::await(editor->save());
        test::await(editor->remove());
        QVERIFY(m_server.requests(u"PUT"_s, springBase + u"/notes/no-settle"_s).isEmpty());
        QVERIFY(m_server.requests(u"DELETE"_s, springBase + u"/notes/no-settle"_s).isEmpty());
        delete editor;
    }

    // Unlike the read-only event, a read-only note keeps its fields and merely disables them,
    // while the audience and the restricted switch disappear altogether.
    void readOnlyNote()
    {
        m_server.setReply(u"GET"_s, springBase + u"/notes/no-ro"_s,
                          standin::Reply{200, R"({"id":"no-ro","title":"T","restricted":false,"audience":[],"can_edit":false})"_ba});
        QPointer<NoteEditor> editor = opened(new NoteEditor(store(), u"no-ro"_s));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QVERIFY(!editor->titleField()->isEnabled());
        QVERIFY(!editor->audiencePicker()->isVisible() && !editor->restrictedSwitch()->isVisible());
        QCOMPARE(editor->frame()->cancelButton()->text(), u"Close"_s);
        delete editor;
    }

    // --- Contacts -------------------------------------------------------------------------

    void newContact()
    {
        QPointer<ContactEditor> editor = opened(new ContactEditor(store()));
        // A contact needs a name and nothing more. The fields left empty are sent as empty
        // strings, not left out, as the body below shows.
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        editor->nameField()->setText(u" Jo Runner"_s);
        press(editor->nameField());
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/contacts"_s),
                 (QList<QJsonObject>{{{u"name"_s, u" Jo Runner"_s},
                                      {u"company"_s, QString()},
                                      {u"role"_s, QString()},
                                      {u"phone"_s, QString()},
                                      {u"email"_s, QString()}}}));
        // The new contact is expected at the end of the reloaded list, with its leading space
        // intact.
        QCOMPARE(store().day()->contacts->last().name, u" Jo Runner"_s);
    }

    // Return and Escape pressed in the same field do opposite things: Return saves, as in the test
    // before, while Escape closes the sheet and drops what was typed without a request.
    void escapeSendsNothing()
    {
        QPointer<ContactEditor> editor = opened(new ContactEditor(store()));
        editor->nameField()->setText(u"Someone"_s);
        QTest::keyClick(editor->nameField(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QVERIFY(m_server.requests(u"POST"_s, springBase + u"/days/2025-03-02/contacts"_s).isEmpty());
    }

    // --- Place ----------------------------------------------------------------------------

    void placeThroughSearch()
    {
        // Follows a place from the loaded values through a search hit to the saved day. The day's
        // type is not part of the hit, so "show" must come through from the loaded place.
        QPointer<PlaceEditor> editor = opened(new PlaceEditor(store()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->venueField()->text(), u"Columbia Theater"_s);
        QCOMPARE(editor->typePicker()->currentData().toString(), u"show"_s);
        QVERIFY(editor->timeZoneLine()->isVisible());

        QTest::keyClicks(editor->queryField(), u"ma"_s);
        // Waits longer than the search's typing pause, so that the missing request is due to the
        // short query and not to looking too soon.
        QTest::qWait(500);
        QVERIFY(m_server.requests(u"GET"_s, u"/places/search"_s).isEmpty()); // two letters: no search
        // The keys are added to what is already in the field, so "ma" and "rkt" make "markt". The
        // three letters come in one burst, within the typing pause.
        QTest::keyClicks(editor->queryField(), u"rkt"_s);
        QVERIFY(QTest::qWaitFor([&] { return !editor->resultRows().isEmpty(); }));
        const auto searches = m_server.requests(u"GET"_s, u"/places/search"_s);
        QCOMPARE(searches.size(), 1); // one query after the pause, not one per letter
        // The search also names the tour and the open day. The order of the parameters is part of
        // the comparison.
        QCOMPARE(searches.first().query, u"q=markt&tour=t-spring&date=2025-03-02"_s);
        // Each result row is a button, so clicking the first one picks the hit as a user would.
        // This fills venue and city and clears both the query and the list.
        static_cast<QPushButton *>(editor->resultRows().first())->click();
        QCOMPARE(editor->venueField()->text(), u"Markthalle"_s);
        QCOMPARE(editor->cityField()->text(), u"Hamburg"_s);
        QVERIFY(editor->queryField()->text().isEmpty());
        QVERIFY(editor->resultRows().isEmpty());
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));

        // Coordinates are sent as strings, and together with the country code and time zone they
        // come from the hit; the sheet has been given no such values by hand.
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/place"_s).first(),
                 (QJsonObject{{u"type"_s, u"show"_s},
                              {u"venue"_s, u"Markthalle"_s},
                              {u"city"_s, u"Hamburg"_s},
                              {u"address"_s, u"Klosterwall 11"_s},
                              {u"lat"_s, u"53.5496"_s},
                              {u"lng"_s, u"10.0031"_s},
                              {u"cc"_s, u"DE"_s},
                              {u"tz"_s, u"Europe/Berlin"_s}}));
        QCOMPARE(store().day()->entries->first().locations->first().name, u"Markthalle"_s);
        QVERIFY(m_server.requests(u"GET"_s, springBase + u"/days"_s).size() >= 1); // the day list too
    }

    // A hit's coordinates belong to the hit: a place typed over it goes without them.
    void handEditDropsHit()
    {
        QPointer<PlaceEditor> editor = opened(new PlaceEditor(store()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        // The hit is made by hand to control its odd values, with no search involved: a latitude
        // given as a number and a longitude that is an empty string.
        PlaceResult city;
        city.label = u"Hamburg"_s;
        city.kind = u"city"_s;
        city.city = u"Hamburg"_s;
        city.lat = JSONValue::fromNumber(48);
        city.lng = JSONValue::fromString(QString());
        city.tz = u"Europe/Berlin"_s;
        editor->use(city);
        // A hit for a city names no venue, so the loaded one has to be cleared. Otherwise the old
        // venue would be saved with the new city.
        QVERIFY(editor->venueField()->text().isEmpty());
        // The number 48 is sent as "48" with no decimals, and the empty longitude is left out of
        // the payload instead of being sent as an empty string.
        QCOMPARE(editor->payload()[u"lat"_s].toString(), u"48"_s);
        QVERIFY(!editor->payload().contains(u"lng"_s));
        // Typed as single keys because QLineEdit emits textEdited() for typing but not for
        // setText(). The editor has to tell the user's edit from its own filling of the fields, as
        // only the former drops the hit.
        QTest::keyClicks(editor->venueField(), u"Große Freiheit 36"_s);
        QVERIFY(!editor->picked());
        // Latitude, country code and time zone have gone with the hit, while the city stays,
        // because it stands in a field the user can see.
        QCOMPARE(editor->payload(), (QJsonObject{{u"type"_s, u"show"_s},
                                                 {u"venue"_s, u"Große Freiheit 36"_s},
                                                 {u"city"_s, u"Hamburg"_s},
                                                 {u"address"_s, QString()}}));
        editor->typePicker()->setCurrentIndex(0);
        emit editor->typePicker()->activated(0);
        QCOMPARE(editor->payload()[u"type"_s].toString(), QString()); // TBD goes as no type
        delete editor;
    }

    // Saving before the place has loaded would remove the day's place.
    void placeLoadFails()
    {
        m_server.setReply(u"GET"_s, springBase + u"/days/2025-03-02/place"_s, standin::Reply{503, {}});
        QPointer<PlaceEditor> editor = opened(new PlaceEditor(store()));
        // Before the answer the save button is visible but disabled; after the failure it is
        // hidden. Both states have to keep the empty fields from being saved.
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return editor->loadFailed(); }));
        QVERIFY(editor->frame()->errorLine()->isVisible());
        QVERIFY(!editor->frame()->saveButton()->isVisible());
        QTest::keyClick(editor->venueField(), Qt::Key_Return);
        test::await(editor->save());
        QVERIFY(m_server.requests(u"POST"_s, springBase + u"/days/2025-03-02/place"_s).isEmpty());
        delete editor;
    }

    // An answer to an older query never replaces the hits of the current one.
    void staleSearchAnswerDropped()
    {
        standin::Reply slow{200, R"({"results":[{"label":"Stale"}]})"_ba};
        slow.delayMs = 900;
        // The canned reply is good for one request. The second query therefore gets the server's
        // own answer, at once and with a real hit.
        slow.times = 1;
        m_server.setReply(u"GET"_s, u"/places/search"_s, slow);
        PlaceSearch search(store());
        search.setQuery(u"Hamburg"_s);
        // The query may change only after the first request has reached the server. If it changed
        // during the typing pause, the first search would never be sent and there would be no old
        // answer to drop.
        QVERIFY(QTest::qWaitFor([&] { return m_server.requests(u"GET"_s, u"/places/search"_s).size() == 1; }));
        search.setQuery(u"Columbia"_s);
        QVERIFY(QTest::qWaitFor([&] { return !search.results().isEmpty(); }));
        QCOMPARE(search.results().first().label, u"Columbia Theater"_s);
        // The old answer was due 900 ms after its request, and that request came before this wait
        // began. So it has arrived by the end of the wait, and the hits must still be those for
        // "Columbia".
        QTest::qWait(900);
        QCOMPARE(search.results().first().label, u"Columbia Theater"_s);
    }

    // --- Show -----------------------------------------------------------------------------

    void showEditor()
    {
        // The picker shows the hold as "#2" while the request carries "2". Capacity and price are
        // kept as text throughout, so 32.5 goes back exactly as it was shown.
        QPointer<ShowEditor> editor = opened(new ShowEditor(store()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->status(), u"hold"_s);
        QCOMPARE(editor->holdPicker()->currentText(), u"#2"_s);
        QVERIFY(editor->holdPicker()->isVisible());
        QCOMPARE(editor->capacityField()->text(), u"3500"_s);
        QCOMPARE(editor->priceField()->text(), u"32.5"_s);
        QCOMPARE(editor->supportsField()->toPlainText(), u"Lake Harbour\nMira"_s);
        editor->statusPicker()->setCurrentIndex(1);
        emit editor->statusPicker()->activated(1);
        // The hold number only matters to the user while the status is a hold, so its picker
        // disappears. Its value is kept and still sent, as "hold_no" in the body below shows.
        QVERIFY(!editor->holdPicker()->isVisible());
        // The supports are one to a line. This text splits into "Lake Harbour", an empty line, "
        // Mira " and an empty end; the two empty ones are dropped, and the blanks around Mira
        // stay.
        editor->supportsField()->setPlainText(u"Lake Harbour\n\n Mira \n"_s);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/show"_s).first(),
                 (QJsonObject{{u"status"_s, u"option"_s},
                              {u"hold_no"_s, u"2"_s},
                              {u"capacity"_s, u"3500"_s},
                              {u"ticket_price"_s, u"32.5"_s},
                              {u"currency"_s, u"EUR"_s},
                              {u"supports"_s, QJsonArray{u"Lake Harbour"_s, u" Mira "_s}},
                              {u"notes"_s, u"All ages"_s},
                              {u"promoter"_s, QJsonObject{{u"name"_s, u"Karl Jensen"_s},
                                                          {u"company"_s, u"Loft Concerts"_s},
                                                          {u"phone"_s, u"+49 30 5550199"_s},
                                                          {u"email"_s, u"karl@loft.example"_s}}},
                              {u"agency"_s, QJsonObject{{u"name"_s, u"Sam Reyes"_s},
                                                        {u"company"_s, u"Northline Agency"_s},
                                                        {u"phone"_s, QString()},
                                                        {u"email"_s, u"sam@northline.example"_s}}}}));
        QCOMPARE(store().day()->show->status, u"option"_s);
    }

    void emptyShowStartsFromDefaults()
    {
        // An empty object is a valid answer here: the day has no show block yet. The editor starts
        // from its defaults, unlike the note editor, which treats missing fields as a failed load.
        m_server.setReply(u"GET"_s, springBase + u"/days/2025-03-02/show"_s, standin::Reply{200, "{}"_ba});
        QPointer<ShowEditor> editor = opened(new ShowEditor(store()));
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        const QJsonObject body = editor->payload();
        QCOMPARE(body[u"status"_s].toString(), u"confirmed"_s);
        QCOMPARE(body[u"hold_no"_s].toString(), u"1"_s);
        QCOMPARE(body[u"currency"_s].toString(), u"EUR"_s);
        QCOMPARE(body[u"promoter"_s].toObject()[u"name"_s].toString(), QString());
        delete editor;
    }

    // Saving before the show block has loaded would reset it to the starting values.
    void showLoadFails()
    {
        standin::Reply slow{500, {}};
        // The delay keeps the load open long enough for Return to be pressed before any answer is
        // there, so the test covers both the waiting and the failed state.
        slow.delayMs = 300;
        m_server.setReply(u"GET"_s, springBase + u"/days/2025-03-02/show"_s, slow);
        QPointer<ShowEditor> editor = opened(new ShowEditor(store()));
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QTest::keyClick(editor->capacityField(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return editor->loadFailed(); }));
        QVERIFY(editor->frame()->errorLine()->isVisible());
        test::await(editor->save());
        QVERIFY(m_server.requests(u"POST"_s, springBase + u"/days/2025-03-02/show"_s).isEmpty());
        delete editor;
    }

    // --- Schedule tools -------------------------------------------------------------------

    void toolsCopyDay()
    {
        // The sheet copies a source, a day or a template, onto a set of target days. The source is
        // one string with a prefix, "day:" or "tpl:", and is sent to the server in that form.
        QPointer<ScheduleToolsSheet> sheet = opened(new ScheduleToolsSheet(store()));
        QVERIFY(QTest::qWaitFor([&] { return sheet->isStarted(); }));
        QCOMPARE(sheet->source(), u"day:2025-03-02"_s); // this day has items
        QVERIFY(sheet->targets().isEmpty());
        QVERIFY(!sheet->targetBox(showDay)->isEnabled());
        QVERIFY(!sheet->frame()->saveButton()->isEnabled());
        // Picks the tour's show days except 2025-03-02, which is the source. The click after it
        // takes 2025-03-04 out again, so only 2025-03-06 is left in the request.
        sheet->selectAllShowDays(); // show days but the source
        QCOMPARE(sheet->targets(), (QSet<QString>{u"2025-03-04"_s, u"2025-03-06"_s}));
        sheet->targetBox(u"2025-03-04"_s)->click();
        sheet->replaceChoice()->click();
        sheet->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet->doneMessage().has_value(); }));
        QCOMPARE(*sheet->doneMessage(), u"Done: 5 items on 1 day."_s);
        // After a successful run the sheet shows its message for a short while and then closes by
        // itself, so the message has to be read before this wait.
        QVERIFY(QTest::qWaitFor([&] { return !sheet; }, 3000));
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/schedule/apply"_s).first(),
                 (QJsonObject{{u"source"_s, u"day:2025-03-02"_s},
                              {u"targets"_s, QJsonArray{u"2025-03-06"_s}},
                              {u"mode"_s, u"replace"_s}}));
        // The number of items per day is part of the shared options, which must be loaded again
        // after copying. Otherwise the next sheet would still show the old count.
        QCOMPARE(DayEditModel::shared().options()->count(u"2025-03-06"_s), 5);
    }

    void toolsTemplate()
    {
        QVERIFY(openDay(store(), spring, u"2025-03-06"_s)); // a day without items
        QPointer<ScheduleToolsSheet> sheet = opened(new ScheduleToolsSheet(store()));
        QVERIFY(QTest::qWaitFor([&] { return sheet->isStarted(); }));
        // The open day has nothing to copy, so the sheet starts with a template as source and the
        // open day as target. That is the reverse of toolsCopyDay, where the open day is the
        // source.
        QCOMPARE(sheet->source(), u"tpl:tpl-show"_s);
        QCOMPARE(sheet->targets(), QSet<QString>{u"2025-03-06"_s});
        QVERIFY(sheet->preview()->isVisible() && sheet->deleteTemplateButton()->isVisible());
        QCOMPARE(sheet->preview()->findChildren<QLabel *>().first()->text(), u"12:00–14:00  Load-in"_s);
        sheet->setTarget(u"2025-03-04"_s, true);
        // Return in the empty template name field applies the schedule and does not try to save a
        // template, as the request below shows.
        press(sheet->templateNameField());
        QVERIFY(QTest::qWaitFor([&] { return sheet->doneMessage().has_value(); }));
        // 2025-03-04 was added second but is sent first: the targets are held in a set without
        // order, and the payload lists them by date. With no choice made, the mode is "add".
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-06/schedule/apply"_s).first(),
                 (QJsonObject{{u"source"_s, u"tpl:tpl-show"_s},
                              {u"targets"_s, QJsonArray{u"2025-03-04"_s, u"2025-03-06"_s}},
                              {u"mode"_s, u"add"_s}}));
        QCOMPARE(*sheet->doneMessage(), u"Done: 6 items on 2 days."_s);
        QVERIFY(QTest::qWaitFor([&] { return !sheet; }, 3000));
        QVERIFY(hasEvent(store(), u"Soundcheck"_s)); // the open day shows its new schedule
    }

    void toolsNothingNewStaysOpen()
    {
        // An empty list as the answer means that no day gained an item. That is not an error, but
        // it gets its own message.
        m_server.setReply(u"POST"_s, springBase + u"/days/2025-03-02/schedule/apply"_s, standin::Reply{200, "[]"_ba});
        QPointer<ScheduleToolsSheet> sheet = opened(new ScheduleToolsSheet(store()));
        QVERIFY(QTest::qWaitFor([&] { return sheet->isStarted(); }));
        sheet->setTarget(u"2025-03-06"_s, true);
        test::await(sheet->apply());
        QCOMPARE(*sheet->doneMessage(), u"Nothing new: these days already have the same times."_s);
        // Waits 200 ms beyond the pause after which a successful run closes the sheet. If it is
        // still there then, no closing was started.
        QTest::qWait(ScheduleToolsSheet::closePauseMs + 200);
        QVERIFY(sheet && !sheet->frame()->isBusy());
        delete sheet;
    }

    // The day chosen as source never goes onto itself.
    void toolsSourceLeavesTargets()
    {
        QPointer<ScheduleToolsSheet> sheet = opened(new ScheduleToolsSheet(store()));
        QVERIFY(QTest::qWaitFor([&] { return sheet->isStarted(); }));
        // With a template as source the open day may be a target, so its box can be clicked.
        // Switching the source to that same day afterwards has to take it out of the targets
        // again.
        sheet->setSource(u"tpl:tpl-show"_s);
        sheet->targetBox(showDay)->click();
        sheet->targetBox(u"2025-03-06"_s)->click();
        QCOMPARE(sheet->targets().size(), 2);
        sheet->setSource(u"day:2025-03-02"_s);
        QCOMPARE(sheet->targets(), QSet<QString>{u"2025-03-06"_s});
        // The payload is checked as well as the set, because it is what the server would receive.
        QCOMPARE(sheet->applyPayload()[u"targets"_s].toArray(), QJsonArray{u"2025-03-06"_s});
        delete sheet;
    }

    void toolsSaveAndDeleteTemplate()
    {
        QPointer<ScheduleToolsSheet> sheet = opened(new ScheduleToolsSheet(store()));
        QVERIFY(QTest::qWaitFor([&] { return sheet->isStarted(); }));
        sheet->templateNameField()->setText(u"  "_s);
        QVERIFY(!sheet->saveTemplateButton()->isEnabled());
        sheet->templateNameField()->setText(u" Berlin day "_s);
        sheet->saveTemplateButton()->click();
        // Waits for both conditions, since the message alone does not say that the sheet is ready
        // again. The steps that follow need the reloaded list of sources.
        QVERIFY(QTest::qWaitFor([&] { return sheet->doneMessage() == u"Template saved."_s && !sheet->frame()->isBusy(); }));
        QVERIFY(sheet->templateNameField()->text().isEmpty());
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/schedule/template"_s).first(),
                 (QJsonObject{{u"name"_s, u" Berlin day "_s}}));
        // The template's name is kept with its blanks, which gives the double spaces: "Template: "
        // followed by " Berlin day " and " (5)". The 5 is the number of items saved from the day.
        const int index = sheet->sourcePicker()->findText(u"Template:  Berlin day  (5)"_s);
        QVERIFY(index > 0);
        const QString id = sheet->sourcePicker()->itemData(index).toString();
        sheet->setSource(id);
        sheet->deleteTemplateButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet->sourcePicker()->findData(id) < 0; }));
        QVERIFY(sheet->source().isEmpty());
        // mid(4) takes off the four characters of "tpl:", because the path needs the bare template
        // ID.
        QCOMPARE(m_server.requests(u"DELETE"_s, springBase + u"/templates/"_s + id.mid(4)).size(), 1);
        // A template the user may not manage offers no delete.
        sheet->setSource(u"tpl:tpl/office ?"_s);
        QVERIFY(!sheet->deleteTemplateButton()->isVisible());
        delete sheet;
    }

    // --- Day type -------------------------------------------------------------------------

    void dayTypeMenu()
    {
        // The host owns the menu and outlives it, so the menu needs no delete of its own here.
        QWidget host;
        auto *menu = new DayTypeMenu(store(), u"show"_s, &host);
        host.show();
        QVERIFY(QTest::qWaitFor([&] { return DayEditModel::shared().options().has_value(); }));
        QCOMPARE(menu->button()->accessibleName(), u"Day type: show"_s);
        menu->toggle();
        QVERIFY(menu->isPickerShown());
        // The entries are found by their object name, "type-" and the type, so the test does not
        // depend on the wording or order of the entries.
        auto *travel = menu->picker()->findChild<QAbstractButton *>(u"type-travel"_s);
        QVERIFY(travel);
        travel->click();
        // The picker closes with the click itself, before the server has answered; the new type
        // shows only after the reload awaited below.
        QVERIFY(!menu->isPickerShown());
        QVERIFY(QTest::qWaitFor([&] { return store().day()->entries->first().type == u"travel"_s; }));
        QCOMPARE(bodies(m_server, u"POST"_s, springBase + u"/days/2025-03-02/type"_s),
                 (QList<QJsonObject>{{{u"type"_s, u"travel"_s}}}));
        // The type is also part of the tour's list of days, so that list has to be reloaded along
        // with the open day.
        QVERIFY(QTest::qWaitFor([&] { return store().days().at(1).type == u"travel"_s; }));
    }

    void dayTypeRefusalGoesToStatusBar()
    {
        m_server.setReply(u"POST"_s, springBase + u"/days/2025-03-02/type"_s,
                          standin::Reply{422, R"({"message":"Not that type."})"_ba});
        // Without a type the menu stands at "TBD".
        DayTypeMenu menu(store(), std::nullopt);
        QCOMPARE(menu.currentType(), u"TBD"_s);
        test::await(menu.set(u"off"_s));
        // A menu has no sheet that could show an error line, so the refusal goes to the store's
        // banner. The day keeps its type, as nothing is altered ahead of the answer.
        QVERIFY(store().banner() && store().banner()->contains(u"Not that type."_s));
        QCOMPARE(store().day()->entries->first().type, u"show"_s);
    }

    // A tour without day types shows that, not a spinner that never stops.
    void emptyDayTypes()
    {
        // This tour's ID holds a slash, a space and a question mark, so opening its day also needs
        // the ID to be encoded in the request paths.
        QVERIFY(openDay(store(), fall, u"2025-09-01"_s));
        QWidget host;
        auto *menu = new DayTypeMenu(store(), std::nullopt, &host);
        host.show();
        // The options have arrived and merely contain no types. The picker must tell that from
        // options still on their way, which are the case for the spinner.
        QVERIFY(QTest::qWaitFor([&] { return DayEditModel::shared().options().has_value(); }));
        QTest::qWait(50);
        menu->toggle();
        QVERIFY(menu->picker()->findChild<RBEmptyState *>());
        QVERIFY(!menu->picker()->findChild<RBLoading *>());
    }

    // What the user types while an editor's options or item are still on their way is never
    // replaced: a new item keeps its typed text, and an editor of loaded values takes no
    // input until they are there.
    void typedInputSurvivesLoading()
    {
        // Fetches the real answer first and then plays it back 400 ms late. The editors get the
        // same values as usual, only slower, so anything that differs in the test is due to the
        // timing.
        auto slowly = [this](const QString &path) {
            const QByteArray body = test::await(store().send(path, u"GET"_s));
            standin::Reply slow{200, body};
            slow.delayMs = 400;
            m_server.setReply(u"GET"_s, path, slow);
        };
        slowly(springBase + u"/day-options"_s);
        slowly(springBase + u"/days/"_s + showDay + u"/place"_s);
        slowly(springBase + u"/days/"_s + showDay + u"/show"_s);
        // The shared model outlives a single sheet and may already hold the options. Dropping them
        // makes the next editor load them through the slow reply.
        DayEditModel::shared().reset();

        QPointer<EventEditor> event = opened(new EventEditor(store(), std::nullopt, u"9"_s, u"Breakfast"_s));
        QCOMPARE(event->nameField()->text(), u"Breakfast"_s);
        // Changes the texts given to the constructor while the options are still loading. When
        // they arrive, the editor may fill its choices but must not put "Breakfast" and "9" back.
        event->nameField()->setText(u"Brunch"_s);
        event->startField()->setText(u"10"_s);
        QVERIFY(QTest::qWaitFor([&] { return event->isLoaded(); }, 3000));
        QCOMPARE(event->nameField()->text(), u"Brunch"_s);
        QCOMPARE(event->startField()->text(), u"10"_s);
        delete event;

        QPointer<PlaceEditor> place = opened(new PlaceEditor(store()));
        // The place and show editors display values from the server, so their fields are disabled
        // until these are there. Input before that would be overwritten by the loaded values.
        QVERIFY(!place->venueField()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return place->isLoaded(); }, 3000));
        QVERIFY(place->venueField()->isEnabled());
        delete place;

        QPointer<ShowEditor> show = opened(new ShowEditor(store()));
        QVERIFY(!show->capacityField()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return show->isLoaded(); }, 3000));
        QVERIFY(show->capacityField()->isEnabled());
        delete show;
    }

    // The menu comes anew with every reload of the day; a failing load of the day types is
    // asked once per tour, not again at every reload.
    void dayTypesAskedOncePerTour()
    {
        DayEditModel::shared().reset();
        const QString path = springBase + u"/day-options"_s;
        m_server.setReply(u"GET"_s, path, standin::Reply{500, R"({"message":"down"})"_ba});
        // Cleared after the reset and the canned error are in place, so that the count starts at
        // zero for the first menu.
        m_server.clearRequests();
        QWidget host;
        host.show();
        for (int reload = 0; reload < 3; ++reload) {
            auto *menu = new DayTypeMenu(store(), u"show"_s, &host);
            // Only the first round has to wait for a request. It stays in the server's record, so
            // later rounds find it at once, and the count after the loop shows whether they added
            // another.
            QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"GET"_s, path).isEmpty(); }, 2000) || reload > 0);
            // Gives the new menu time to send a second request if it were going to, before it is
            // deleted and the next one takes its place.
            QTest::qWait(50);
            delete menu;
        }
        QCOMPARE(m_server.requests(u"GET"_s, path).size(), 1);
        // An editor that needs them still asks again.
        m_server.clearReplies();
        // load() called directly tries again despite the earlier failure, which brings the count
        // to two. The limit of one attempt holds for the menus, not for an editor that cannot work
        // without the options.
        test::await(DayEditModel::shared().load(store()));
        QVERIFY(DayEditModel::shared().options().has_value());
        QCOMPARE(m_server.requests(u"GET"_s, path).size(), 2);
    }

    // --- The factory ----------------------------------------------------------------------

    void factory_data()
    {
        // The number is the position in the array of sheets in factory(), so rows and array have
        // to be changed together. An empty type means that no dialog is expected.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("type");
        QTest::newRow("new event") << 0 << u"EventEditor"_s;
        QTest::newRow("edit event") << 1 << u"EventEditor"_s;
        QTest::newRow("named event") << 2 << u"EventEditor"_s;
        QTest::newRow("edit note") << 3 << u"NoteEditor"_s;
        QTest::newRow("new note") << 4 << u"NoteEditor"_s;
        QTest::newRow("tools") << 5 << u"ScheduleToolsSheet"_s;
        QTest::newRow("place") << 6 << u"PlaceEditor"_s;
        QTest::newRow("show") << 7 << u"ShowEditor"_s;
        QTest::newRow("contact") << 8 << u"ContactEditor"_s;
        QTest::newRow("new entry") << 9 << QString();
    }

    void factory()
    {
        QFETCH(int, which);
        QFETCH(QString, type);
        const DaySheet sheets[] = {DaySheet::newEvent(u"15"_s), DaySheet::editEvent(u"ev-sound"_s),
                                   DaySheet::newEventNamed(u"Doors"_s), DaySheet::editNote(u"no-parking"_s),
                                   DaySheet::newNote(), DaySheet::tools(), DaySheet::place(), DaySheet::show(),
                                   DaySheet::newContact(), DaySheet::newEntry()};
        QWidget parent;
        // The factory gives no dialog for a new entry, so a caller has to check the result before
        // using it. For the other nine sheets the dialog belongs to the parent, which deletes it.
        QPointer<QDialog> dialog = DayEditors::create(sheets[which], store(), &parent);
        if (type.isEmpty()) {
            QVERIFY(!dialog);
            return;
        }
        QVERIFY(dialog);
        // The class name comes from Qt's meta object and so tells the actual type behind the
        // QDialog pointer.
        QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), type);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), &parent);
        // The factory only builds the dialog; showing it is left to the caller.
        QVERIFY(!dialog->isVisible());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(DayEditEditorsTest)
#include "tst_dayedit_editors.moc"
