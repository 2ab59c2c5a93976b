// The guest-list model against the stand-in: loading and selection, stale answers, the
// table's filters and counts, the manager's actions and the door check-in with its keys.

#include "GuestsTest.h"

#include "core/AppStore.h"
#include "core/Cache.h"
#include "guests/GuestsModel.h"
#include "support/Await.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;
using namespace guests;

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// Reduces rows to their ids in the order given, so one comparison checks both who is there and how
// they are sorted.
QStringList ids(const QList<GuestsRow> &rows)
{
    QStringList out;
    for (const GuestsRow &r : rows)
        out.append(r.id);
    return out;
}

// Looks in the list now loaded, so a detail must be present. The row is returned as a copy and
// stays as it was when the model reloads; an unknown id gives an empty row.
GuestsRow rowById(const QString &id)
{
    for (const GuestsRow &r : model().detail()->rows) {
        if (r.id == id)
            return r;
    }
    return GuestsRow{};
}

// A key press in the check-in window with no sheet and no focused button, the plain case at the
// door. Cases that need another situation change the flags afterwards.
GuestsKeyEvent key(int k, Qt::KeyboardModifiers modifiers = {})
{
    GuestsKeyEvent e;
    e.key = k;
    e.modifiers = modifiers;
    e.inCheckInWindow = true;
    return e;
}

} // namespace

// The base class supplies the server and the store, and a case begins with the spring tour loaded
// and the Berlin show open. Several cases start a load or an action without awaiting it, check
// what the model shows at that moment, and then move the task into test::await to check the end
// state. The task must be awaited in the end, or its late answer would not have been tested.
class GuestsModelTest : public Suite {
    Q_OBJECT

private slots:
    // --- Loading ------------------------------------------------------------------------

    void loadPicksTheDefaultShow()
    {
        // Nothing is loaded in this case: it checks the state the suite's set-up leaves, which the
        // other cases build on.
        QVERIFY(model().loaded());
        QVERIFY(!model().loading());
        QCOMPARE(model().days()->days.size(), 3);
        QVERIFY(model().days()->manager);
        QCOMPARE(model().selection(), GuestsSelection::day(berlin));
        QCOMPARE(model().detail()->date, berlin);
        // The today card of the day sheet reads the same answer under the same key.
        QVERIFY(QFile::exists(Cache::file(u"guests-t-spring"_s)));
    }

    void selectionAfterLoad_data()
    {
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QString>("before"); // "", "limits" or a day
        QTest::addColumn<QString>("after");  // "" for none
        const QString shows = uR"("days":[{"date":"2025-03-02"},{"date":"2025-03-04"}])"_s;
        // 2025-01-01 is not among the two shows, so the first show listed, 2025-03-02, is taken.
        // In the next row the default is listed and wins over the first.
        QTest::newRow("default not among shows") << uR"({"manager":true,"can_export":true,"default_date":"2025-01-01",)"_s + shows + u"}"_s
                                                 << QString() << berlin;
        QTest::newRow("default among shows") << uR"({"manager":true,"can_export":true,"default_date":"2025-03-04",)"_s + shows + u"}"_s
                                             << QString() << hamburg;
        QTest::newRow("no shows") << uR"({"manager":true,"can_export":true,"days":[]})"_s << QString() << QString();
        QTest::newRow("limits kept for a manager") << uR"({"manager":true,"can_export":true,)"_s + shows + u"}"_s
                                                   << u"limits"_s << u"limits"_s;
        // Losing the limits leaves nothing selected, although shows are listed. A day that is
        // gone, two rows down, falls back to the first show instead.
        QTest::newRow("limits dropped for others") << uR"({"manager":false,"can_export":false,)"_s + shows + u"}"_s
                                                   << u"limits"_s << QString();
        QTest::newRow("a day no longer listed") << uR"({"manager":false,"can_export":false,)"_s + shows + u"}"_s
                                                << u"2025-09-09"_s << berlin;
        QTest::newRow("a listed day is kept") << uR"({"manager":false,"can_export":false,)"_s + shows + u"}"_s
                                              << hamburg << hamburg;
    }

    void selectionAfterLoad()
    {
        QFETCH(QString, overview);
        QFETCH(QString, before);
        QFETCH(QString, after);
        serve(server, springBase + u"/guests"_s, QJsonDocument::fromJson(overview.toUtf8()).object());
        auto selection = [](const QString &text) -> std::optional<GuestsSelection> {
            if (text.isEmpty())
                return std::nullopt;
            return text == "limits"_L1 ? GuestsSelection::limits() : GuestsSelection::day(text);
        };
        // Set before the load, since it is the load that decides whether the old selection may
        // stay.
        model().setSelection(selection(before));
        test::await(model().load(*store));
        QVERIFY(model().loaded());
        QCOMPARE(model().selection(), selection(after));
    }

    void pendingSelectionOpensANewTour()
    {
        // The day sheet's card asks for the Köln show of the spring tour while another is open.
        store->setSelectedTourID(fall);
        test::await(model().load(*store));
        // The fall tour is loaded and does not list Köln, so the choice cannot be applied yet. It
        // waits as the pending selection until the spring tour's shows are in, and is used up
        // there.
        model().open(GuestsSelection::day(koeln));
        store->setSelectedTourID(spring);
        test::await(model().load(*store));
        QCOMPARE(model().selection(), GuestsSelection::day(koeln));
        QVERIFY(!model().pendingSelection());
    }

    void tourSwitchDropsTheOldAnswer()
    {
        serve(server, springBase + u"/guests"_s, QJsonObject{{u"manager"_s, true}, {u"can_export"_s, true}, {u"days"_s, QJsonArray()}}, 400);
        // Without the reset the shows from the set-up would still be there, and the check that
        // nothing is loaded yet would fail.
        model().reset();
        store->setSelectedTourID(spring);
        // The task runs up to its first wait when it is called, so the read for the spring tour is
        // under way before the tour changes.
        auto slow = model().load(*store); // tour A, answered late
        QVERIFY(!model().days());
        store->setSelectedTourID(fall);
        test::await(model().load(*store));
        QCOMPARE(model().days()->days.first().date, u"2025-09-01"_s);
        // Waiting for the slow task makes sure its answer has come in. Only then do the last
        // checks prove that it was dropped and not just still on its way.
        test::await(std::move(slow));
        QCOMPARE(model().days()->days.first().date, u"2025-09-01"_s); // A's empty answer never landed
        QCOMPARE(model().tourID(), fall);
        QVERIFY(model().loaded());
    }

    // While the service is out of reach the kept shows, and the kept list of the selected
    // show, are there as their loads start, not once their requests have failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        // Copies, not references: the reset below empties the model they are compared with.
        const GuestsDaysResponse kept = *model().days();
        QVERIFY(model().selection());
        const GuestsSelection selected = *model().selection();
        const GuestsDayData keptDetail = *model().detail();
        // Both reads lose their connection without a reply, which is what puts the store offline.
        // An error status would still count as an answer.
        server.setReply(u"GET"_s, springBase + u"/guests"_s, standin::Reply{.drop = true});
        server.setReply(u"GET"_s, springBase + u"/guests/"_s + selected.date, standin::Reply{.drop = true});
        test::await(model().load(*store)); // no answer: the store is offline now
        QVERIFY(store->offlineSince());
        // A failed check returns from the function at once. The guard puts the store back online
        // on that path too, so later cases do not start offline.
        const auto online = qScopeGuard([this] { store->setOfflineSince(std::nullopt); }); // the suite's store goes on

        model().reset();
        // No await stands between this call and the checks, so the kept shows have to be in place
        // before load first waits for the network.
        QCoro::Task<> loading = model().load(*store);
        QVERIFY(model().days());
        QCOMPARE(*model().days(), kept);
        QCOMPARE(model().selection(), std::optional(selected));
        QVERIFY(model().loaded());
        // Must come after the kept shows, as the show to load is the one they selected.
        QCoro::Task<> detail = model().loadDetail(*store);
        QVERIFY(model().detail());
        QCOMPARE(*model().detail(), keptDetail);
        test::await(std::move(loading));
        test::await(std::move(detail));
        // Both requests have failed by now, and the failures must not have emptied what was on
        // show.
        QCOMPARE(*model().days(), kept);
        QCOMPARE(*model().detail(), keptDetail);
        QVERIFY(!model().loading());
    }

    // At a quiet point with no screen on show the shows and the open show's list go once their
    // copies on disk give them back. The next open shows them read back at once, with the
    // service answering (where a kept copy alone would wait for it), the show and the
    // highlighted guest as the user left them.
    void answersLetGoComeBackAsTheUserLeftThem()
    {
        const GuestsDaysResponse days = *model().days();
        const GuestsDayData detail = *model().detail();
        const std::optional<GuestsSelection> selected = model().selection();
        QVERIFY(selected);
        // The highlight is moved off its starting value, so that finding it at 1 later proves it
        // was kept and not merely reset.
        model().setHighlight(1);
        QCOMPARE(model().highlight(), 1);
        // letGo drops an answer only when its copy can be read back, so the writes have to be
        // finished first. Otherwise the two checks below it would depend on timing.
        Cache::settle(); // the copies are on disk
        model().letGo();
        QVERIFY(!model().days());
        QVERIFY(!model().detail());

        QCoro::Task<> loading = model().load(*store);
        // Being online sets this case apart from the offline one: the copies must appear at once
        // even though a real answer is coming.
        QVERIFY(!store->offlineSince());
        QCOMPARE(model().days(), std::optional(days));
        QCOMPARE(model().selection(), selected);
        QCoro::Task<> showing = model().loadDetail(*store);
        QCOMPARE(model().detail(), std::optional(detail));
        QCOMPARE(model().highlight(), 1);
        test::await(std::move(loading));
        test::await(std::move(showing));
        // The fresh answers have replaced the copies by now, and that must not move the highlight
        // either.
        QCOMPARE(model().detail(), std::optional(detail));
        QCOMPARE(model().highlight(), 1);
    }

    void anOlderReadAnsweredLastIsDropped_data()
    {
        QTest::addColumn<bool>("afterAChange");
        // The same race is run against both ways to read again, load and reload, since either
        // could let the older answer through.
        QTest::newRow("a refresh") << false;
        QTest::newRow("the reload after a change") << true;
    }

    void anOlderReadAnsweredLastIsDropped()
    {
        QFETCH(bool, afterAChange);
        const auto overview = [](const QString &date) {
            return QJsonObject{{u"manager"_s, true},
                               {u"can_export"_s, true},
                               {u"days"_s, QJsonArray{QJsonObject{{u"date"_s, date}, {u"status"_s, u"confirmed"_s}}}}};
        };
        serve(server, springBase + u"/guests"_s, overview(u"2025-05-01"_s), 400);
        auto older = model().load(*store); // the screen's own read, answered late
        // Without this pause the next serve could replace the reply before the older read reached
        // the server. Both reads would then bring 2025-05-02 and the case would prove nothing.
        QTest::qWait(100);                 // the stand-in has taken it
        serve(server, springBase + u"/guests"_s, overview(u"2025-05-02"_s));
        test::await(afterAChange ? model().reload(*store) : model().load(*store)); // a newer read meanwhile
        QCOMPARE(model().days()->days.first().date, u"2025-05-02"_s);
        // The older answer, with 2025-05-01, comes in during this wait, after the newer one is
        // already shown.
        test::await(std::move(older));
        QCOMPARE(model().days()->days.first().date, u"2025-05-02"_s); // the older shows never came back
        QVERIFY(!model().loading());
    }

    void detailOfAnotherShowClearsAtOnce()
    {
        // Set away from 0 so the check below shows that changing the show resets it.
        model().setHighlight(2);
        model().setSelection(GuestsSelection::day(koeln));
        auto loading = model().loadDetail(*store);
        // Checked before any answer: Berlin's guests must not stay on screen under Köln's name
        // while the new list loads.
        QVERIFY(!model().detail());
        QCOMPARE(model().highlight(), 0);
        test::await(std::move(loading));
        QCOMPARE(model().detail()->date, koeln);
        // Reloading the same show keeps it on screen, and a failed reload keeps it too.
        standin::Reply broken;
        broken.status = 500;
        server.setReply(u"GET"_s, springBase + u"/guests/2025-03-06"_s, broken);
        auto again = model().loadDetail(*store);
        QCOMPARE(model().detail()->date, koeln);
        // The reload ends in a 500. The old list stays, and the banner is what tells the user that
        // it failed.
        test::await(std::move(again));
        QCOMPARE(model().detail()->date, koeln);
        QVERIFY(store->banner());
    }

    void signOutForgetsEverything()
    {
        // Gives the search some text, so that finding it empty afterwards means something.
        model().setSearch(u"berg"_s);
        // No load follows: signing out alone has to empty the model.
        store->logout();
        QVERIFY(!model().days());
        QVERIFY(!model().detail());
        QVERIFY(!model().selection());
        QVERIFY(model().search().isEmpty());
    }

    // --- The table -----------------------------------------------------------------------

    void visibleRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        // The order matters as well as the ids, since the lists are compared item by item.
        QTest::newRow("all") << u"all"_s << QString() << QStringList{u"g-anna"_s, u"g-ben"_s, u"g-cleo"_s, u"g-dora"_s};
        // The search is trimmed before it is used, so blanks and tabs alone count as no search.
        QTest::newRow("only blanks match all") << u"all"_s << u" \t "_s << QStringList{u"g-anna"_s, u"g-ben"_s, u"g-cleo"_s, u"g-dora"_s};
        QTest::newRow("capitals and blanks") << u"all"_s << u"  BERG "_s << QStringList{u"g-anna"_s};
        QTest::newRow("a word of the notes") << u"all"_s << u"pit"_s << QStringList{u"g-ben"_s};
        // Neither guest is called Tina: the search also covers who asked for the tickets, as it
        // covers notes and pass in the rows around this one.
        QTest::newRow("the requester") << u"all"_s << u"tina"_s << QStringList{u"g-anna"_s, u"g-cleo"_s};
        QTest::newRow("the pass") << u"all"_s << u"photo"_s << QStringList{u"g-ben"_s};
        QTest::newRow("waiting") << u"pending"_s << QString() << QStringList{u"g-ben"_s};
        QTest::newRow("approved") << u"approved"_s << QString() << QStringList{u"g-anna"_s, u"g-cleo"_s};
        // Cleo is found under approved too: an arrived guest is still an approved one.
        QTest::newRow("arrived") << u"arrived"_s << QString() << QStringList{u"g-cleo"_s};
        QTest::newRow("declined") << u"declined"_s << QString() << QStringList{u"g-dora"_s};
        QTest::newRow("filter and search") << u"approved"_s << u"dunn"_s << QStringList{u"g-cleo"_s};
        QTest::newRow("nobody") << u"declined"_s << u"berg"_s << QStringList{};
    }

    void visibleRows()
    {
        QFETCH(QString, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        // Turns the test data's text into the filter. The result is optional, and the names used
        // in the rows above are known ones.
        model().setFilter(*GuestsFilter::fromRawValue(filter));
        model().setSearch(search);
        QCOMPARE(ids(model().visibleRows()), rows);
        // Counts ignore the search.
        QCOMPARE(model().count(GuestsFilter::all), 4);
        // Arrived is part of approved, so it is left out of the sum: 1 waiting, 2 approved and 1
        // declined make the 4 of all.
        QCOMPARE(model().count(GuestsFilter::pending), 1);
        QCOMPARE(model().count(GuestsFilter::approved), 2);
        QCOMPARE(model().count(GuestsFilter::arrived), 1);
        QCOMPARE(model().count(GuestsFilter::declined), 1);
        // The model is shared, so the filter and the search are cleared for the next row of data.
        model().setFilter(GuestsFilter::all);
        model().setSearch(QString());
    }

    void checkedInPendingCountsAsWaiting()
    {
        serve(server, springBase + u"/guests/"_s + berlin,
              dayData(berlin, QJsonArray{row(u"p"_s, u"pending"_s, true), row(u"a"_s, u"approved"_s, true)}));
        test::await(model().loadDetail(*store));
        // Both rows are marked as checked in, but the pending one is still waiting for approval.
        // It counts there and not as arrived, which gives 1 and 1 instead of 1 and 2.
        QCOMPARE(model().count(GuestsFilter::pending), 1);
        QCOMPARE(model().count(GuestsFilter::arrived), 1);
        model().setFilter(GuestsFilter::arrived);
        QCOMPARE(ids(model().visibleRows()), QStringList{u"a"_s});
        model().setFilter(GuestsFilter::all);
    }

    // --- Actions -------------------------------------------------------------------------

    void actions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("status");
        QTest::newRow("approve") << u"g-ben"_s << u"approve"_s << u"Approved"_s << u"approved"_s;
        // The service's word for a declined request is rejected, while the toast says Declined.
        QTest::newRow("decline") << u"g-ben"_s << u"decline"_s << u"Declined"_s << u"rejected"_s;
        // Starts from Dora, who is declined; reopening sets her back to waiting.
        QTest::newRow("reopen") << u"g-dora"_s << u"reopen"_s << u"Saved"_s << u"pending"_s;
    }

    void actions()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(QString, toast);
        QFETCH(QString, status);
        // Started without awaiting, so the row can be seen as busy while the request is under way.
        auto running = model().act(rowById(id), action);
        QCOMPARE(model().busyRow(), id);
        test::await(std::move(running));
        QVERIFY(!model().busyRow());
        const QString path = springBase + u"/guests/requests/"_s + id + u"/"_s + action;
        QCOMPARE(server.requests(u"POST"_s, path).size(), 1);
        // The action is named by the path alone and the request carries no body.
        QVERIFY(server.requests(u"POST"_s, path).first().body.isEmpty());
        QCOMPARE(model().toast(), toast);
        // Looked up again by id: the copy passed to act still has the old status.
        QCOMPARE(rowById(id).status, status); // reloaded
        QCOMPARE(server.requests(u"GET"_s, springBase + u"/guests"_s).size(), 1); // and the overview too
    }

    void failedActionGoesToTheStatusBar()
    {
        standin::Reply refused;
        refused.status = 422;
        refused.body = R"({"message":"The list is full."})";
        server.setReply(u"POST"_s, springBase + u"/guests/requests/g-ben/approve"_s, refused);
        // The model keeps its toast between steps, so it is cleared first. Otherwise one left from
        // before could be taken for a success.
        model().setToast(std::nullopt);
        test::await(model().act(rowById(u"g-ben"_s), u"approve"_s));
        // The text is the message from the reply's body, not a general one for the status.
        QCOMPARE(store->banner(), u"The list is full."_s);
        QVERIFY(!model().toast());
        QCOMPARE(server.requests(u"GET"_s, springBase + u"/guests/"_s + berlin).size(), 1); // still reloaded
    }

    // A 401 signs out: no "Approved", and nothing is read again for a session that is gone.
    void signedOutActionIsNoSuccess()
    {
        standin::Reply refused;
        refused.status = 401;
        refused.body = R"({"error":"unauthorized"})";
        server.setReply(u"POST"_s, springBase + u"/guests/requests/g-ben/approve"_s, refused);
        model().setToast(std::nullopt);
        // Forgets the reads made by the set-up, so the check for no reads below covers just what
        // follows the refusal.
        server.clearRequests();
        test::await(model().act(rowById(u"g-ben"_s), u"approve"_s));
        QVERIFY(!store->user());
        QVERIFY(!model().toast());
        QVERIFY(server.requests(u"GET"_s, springBase + u"/guests/"_s + berlin).isEmpty());
    }

    void actionsWithoutATourSendNothing()
    {
        // Copied while the tour is still selected, so act and remove get a real row and are
        // stopped by the missing tour alone.
        const GuestsRow ben = rowById(u"g-ben"_s);
        store->setSelectedTourID(std::nullopt);
        test::await(model().act(ben, u"approve"_s));
        test::await(model().remove(ben));
        // A row left busy would never be freed, as no request is sent whose answer could free it.
        QVERIFY(!model().busyRow());
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-ben/approve"_s).isEmpty());
        QVERIFY(server.requests(u"DELETE"_s, springBase + u"/guests/requests/g-ben"_s).isEmpty());
    }

    void deleteARequest()
    {
        test::await(model().remove(rowById(u"g-dora"_s)));
        QCOMPARE(server.requests(u"DELETE"_s, springBase + u"/guests/requests/g-dora"_s).size(), 1);
        QCOMPARE(model().toast(), u"Deleted"_s);
        // Dora was one of 4, so 3 are left once the list has been read again.
        QCOMPARE(model().count(GuestsFilter::all), 3);
    }

    // --- Door check-in -------------------------------------------------------------------

    void checkInAtAFutureShowAsksOnce()
    {
        QVERIFY(openShow(*store, koeln));
        const GuestsRow emil = rowById(u"g-emil"_s);
        QCOMPARE(emil.quantity, 3);
        // False means that nobody has agreed yet. The model then keeps the guest in futureAsk for
        // the screen to ask about, and sends nothing.
        test::await(model().toggleCheckIn(emil, false));
        QCOMPARE(model().futureAsk(), emil);
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-emil/checkin"_s).isEmpty());
        model().setFutureAsk(std::nullopt);
        // Agreed: checked in, the count rises by the tickets at once.
        auto checking = model().toggleCheckIn(emil, true);
        // Busy from the start of the call, as with the other actions, and free again once it is
        // done.
        QCOMPARE(model().busyRow(), u"g-emil"_s);
        test::await(std::move(checking));
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-emil/checkin"_s),
                 (QList<QJsonObject>{QJsonObject{{u"on"_s, true}}}));
        // Emil's request is for 3 tickets, so the count goes from 0 to 3 and not to 1.
        QCOMPARE(model().detail()->summary.checkedIn, 3);
        QVERIFY(rowById(u"g-emil"_s).checkedIn);
        QCOMPARE(model().toast(), u"Checked in: Fox, Emil"_s);
        QVERIFY(!model().busyRow());
        // A second guest of the same show goes in without asking.
        test::await(model().toggleCheckIn(rowById(u"g-fay"_s), false));
        QVERIFY(!model().futureAsk());
        // Fay adds her one ticket: 3 and 1 make 4.
        QCOMPARE(model().detail()->summary.checkedIn, 4);
        // Undoing never asks, and lowers the count by the tickets.
        test::await(model().toggleCheckIn(rowById(u"g-emil"_s), false));
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-emil/checkin"_s).last(), (QJsonObject{{u"on"_s, false}}));
        // Emil's 3 tickets go out again, 4 less 3, which leaves Fay's one.
        QCOMPARE(model().detail()->summary.checkedIn, 1);
        QCOMPARE(model().toast(), u"Check-in undone"_s);
        // After switching tours and back it asks again.
        store->setSelectedTourID(fall);
        // The agreement for a show is dropped when another tour is loaded. Going back to Köln
        // therefore starts over, though Fay went in unasked a moment ago.
        test::await(model().load(*store));
        store->setSelectedTourID(spring);
        test::await(model().load(*store));
        QVERIFY(openShow(*store, koeln));
        test::await(model().toggleCheckIn(rowById(u"g-emil"_s), false));
        QVERIFY(model().futureAsk());
    }

    void checkInChanges_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("toast"); // "-": none
        // The guest is already in, so the call asks to undo it, but the service answers that the
        // guest is in. The toast follows the answer, and the count does not move because the state
        // did not change.
        QTest::newRow("the answer repeats the state") << true << QByteArray(R"({"id":"x","checked_in":true,"checked_in_local":"20:01"})") << 0 << u"Checked in: X, Fx"_s;
        // An answer with another id is not applied to this row, even though it says checked in.
        QTest::newRow("an answer for another request") << false << QByteArray(R"({"id":"other","checked_in":true})") << 0 << u"-"_s;
        // Valid JSON without the fields of a check-in counts as no answer, so neither count nor
        // toast changes.
        QTest::newRow("an answer that does not decode") << false << QByteArray(R"({"ok":true})") << 0 << u"-"_s;
        // The only row where the state really changes: the count rises from 0 by the guest's 3
        // tickets.
        QTest::newRow("checked in") << false << QByteArray(R"({"id":"x","checked_in":true})") << 3 << u"Checked in: X, Fx"_s;
    }

    void checkInChanges()
    {
        QFETCH(bool, before);
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        QFETCH(QString, toast);
        // The reload after it is held back, so what the answer alone changed shows.
        QJsonObject list = dayData(berlin, QJsonArray{row(u"x"_s, u"approved"_s, before, 2)});
        serve(server, springBase + u"/guests/"_s + berlin, list);
        // This load has to be finished before the delayed reply is set, or the case would begin
        // without its guest.
        test::await(model().loadDetail(*store));
        serve(server, springBase + u"/guests/"_s + berlin, list, 600);
        standin::Reply reply;
        reply.body = answer;
        server.setReply(u"POST"_s, springBase + u"/guests/requests/x/checkin"_s, reply);
        model().setToast(std::nullopt);
        // Returns before the delayed reload has landed, so the count checked next comes from the
        // answer to the check-in.
        test::await(model().toggleCheckIn(rowById(u"x"_s), false));
        QCOMPARE(model().detail()->summary.checkedIn, count);
        // The dash stands for no toast, so one column can hold both outcomes.
        QCOMPARE(model().toast().value_or(u"-"_s), toast);
    }

    void checkInRefusals()
    {
        // A waiting request is never checked in.
        test::await(model().toggleCheckIn(rowById(u"g-ben"_s), true));
        // The call passed true, so this was not held up by the question about a future show: the
        // waiting status alone stops it.
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-ben/checkin"_s).isEmpty());
        // A failed check-in shows the service's message and no toast.
        standin::Reply refused;
        refused.status = 409;
        refused.body = R"({"message":"Already checked in at another door."})";
        server.setReply(u"POST"_s, springBase + u"/guests/requests/g-anna/checkin"_s, refused);
        model().setToast(std::nullopt);
        test::await(model().toggleCheckIn(rowById(u"g-anna"_s), false));
        QCOMPARE(store->banner(), u"Already checked in at another door."_s);
        QVERIFY(!model().toast());
        // The row must be free again after a failure too, or nobody could try a second time.
        QVERIFY(!model().busyRow());
    }

    void checkRowsAndHighlight()
    {
        // Just the approved guests, and Cleo stays listed although she has arrived, so her
        // check-in can still be undone.
        QCOMPARE(ids(model().checkRows()), (QStringList{u"g-anna"_s, u"g-cleo"_s}));
        model().setCheckSearch(u" DUNN "_s);
        QCOMPARE(ids(model().checkRows()), QStringList{u"g-cleo"_s});
        model().setCheckSearch(QString());
        model().moveHighlight(1);
        QCOMPARE(model().highlight(), 1);
        model().moveHighlight(1); // stays on the last row
        QCOMPARE(model().highlight(), 1);
        // From 1 a step of -5 would give -4; it stops at 0.
        model().moveHighlight(-5); // and on the first
        QCOMPARE(model().highlight(), 0);
        model().setHighlight(1);
        model().setCheckSearch(u"b"_s); // typing puts it back on the first row
        QCOMPARE(model().highlight(), 0);
        model().setCheckSearch(u"nobody at all"_s);
        model().moveHighlight(1);
        // With no rows there is no last one to stop on. The highlight stays at 0 and does not
        // become -1.
        QCOMPARE(model().highlight(), 0);
        model().setCheckSearch(QString());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Also takes "model sheet", where the event itself looks ordinary and just the model has a
        // sheet open.
        QTest::addColumn<QString>("where"); // "door", "other window", "sheet window", "sheet open", "on a button"
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("highlight");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("highlightAfter");
        QTest::addColumn<QString>("searchAfter");
        QTest::addColumn<bool>("modeAfter");
        QTest::addColumn<QString>("checkedIn"); // the request sent, or ""
        const int none = 0;
        QTest::newRow("down") << int(Qt::Key_Down) << none << u"door"_s << QString() << 0 << true << 1 << QString() << true << QString();
        QTest::newRow("up at the top") << int(Qt::Key_Up) << none << u"door"_s << QString() << 0 << true << 0 << QString() << true << QString();
        QTest::newRow("return") << int(Qt::Key_Return) << none << u"door"_s << QString() << 0 << true << 0 << QString() << true << u"g-anna"_s;
        // The keypad's Enter arrives with its own modifier, which must not block it the way Ctrl,
        // Alt and Meta do.
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"door"_s << QString() << 1 << true << 1 << QString() << true << u"g-cleo"_s;
        QTest::newRow("shift-return acts") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << u"door"_s << QString() << 0 << true << 0 << QString() << true << u"g-anna"_s;
        // The highlight can lie past the rows, as setHighlight does not limit it. Return picks the
        // nearest row, here the second of two, and leaves the stored 9 as it is; -3 works the same
        // way at the top.
        QTest::newRow("return beyond the end takes the last") << int(Qt::Key_Return) << none << u"door"_s << QString() << 9 << true << 9 << QString() << true << u"g-cleo"_s;
        QTest::newRow("return before the start takes the first") << int(Qt::Key_Return) << none << u"door"_s << QString() << -3 << true << -3 << QString() << true << u"g-anna"_s;
        // Handled although there is nobody to check in, so the key does not go on to do something
        // else.
        QTest::newRow("return with nobody found") << int(Qt::Key_Return) << none << u"door"_s << u"zzz"_s << 0 << true << 0 << u"zzz"_s << true << QString();
        // Escape works in two steps: with text it clears the search and stays, and without text,
        // as in the next row, it leaves the mode.
        QTest::newRow("escape clears the search") << int(Qt::Key_Escape) << none << u"door"_s << u"ber"_s << 0 << true << 0 << QString() << true << QString();
        QTest::newRow("escape leaves") << int(Qt::Key_Escape) << none << u"door"_s << QString() << 1 << true << 1 << QString() << false << QString();
        // False hands the key back to be used elsewhere, so nothing in the model may change in
        // this row and the ones like it below.
        QTest::newRow("ctrl-return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << u"door"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("alt-down") << int(Qt::Key_Down) << int(Qt::AltModifier) << u"door"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("meta-escape") << int(Qt::Key_Escape) << int(Qt::MetaModifier) << u"door"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("a letter") << int(Qt::Key_A) << none << u"door"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("return in another window") << int(Qt::Key_Return) << none << u"other window"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("escape in another window") << int(Qt::Key_Escape) << none << u"other window"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("down in a sheet") << int(Qt::Key_Down) << none << u"sheet window"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("down under a sheet") << int(Qt::Key_Down) << none << u"sheet open"_s << QString() << 0 << false << 0 << QString() << true << QString();
        // The focused button needs Return for itself. Down has no use there and still moves the
        // highlight, as the next row shows.
        QTest::newRow("return on a focused button is the button's") << int(Qt::Key_Return) << none << u"on a button"_s << QString() << 0 << false << 0 << QString() << true << QString();
        QTest::newRow("down on a focused button") << int(Qt::Key_Down) << none << u"on a button"_s << QString() << 0 << true << 1 << QString() << true << QString();
        QTest::newRow("return while the model's sheet is open") << int(Qt::Key_Return) << none << u"model sheet"_s << QString() << 0 << false << 0 << QString() << true << QString();
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, where);
        QFETCH(QString, search);
        QFETCH(int, highlight);
        QFETCH(QString, checkedIn);
        model().setCheckInMode(true);
        model().setCheckSearch(search);
        // After the search, because changing the search puts the highlight back on the first row
        // and would undo this.
        model().setHighlight(highlight);
        if (where == "model sheet"_L1)
            model().setSheet(GuestsSheet::settings());
        // The fetched variable key hides the helper of the same name, so the helper is called with
        // a leading ::.
        GuestsKeyEvent e = ::key(key, Qt::KeyboardModifiers(modifiers));
        e.inCheckInWindow = where != "other window"_L1;
        e.windowIsSheet = where == "sheet window"_L1;
        e.windowHasSheet = where == "sheet open"_L1;
        e.onButton = where == "on a button"_L1;
        // QTEST compares with the named column of the current data row, which is why these four
        // columns are not fetched above.
        QTEST(model().handleKey(e), "handled");
        QTEST(model().highlight(), "highlightAfter");
        QTEST(model().checkSearch(), "searchAfter");
        QTEST(model().checkInMode(), "modeAfter");
        // handleKey returns while the check-in is still running, so the requests are counted only
        // when the row is free again.
        QTRY_VERIFY(!model().busyRow());
        QStringList sent;
        for (const standin::Request &r : server.requests()) {
            // The second part from the end is the request's id: a path ending in /g-anna/checkin
            // gives g-anna.
            if (r.method == "POST"_L1 && r.path.endsWith("/checkin"_L1))
                sent.append(r.path.section('/', -2, -2));
        }
        // Comparing lists covers both sides: no request where none is expected, and exactly one
        // for the right guest otherwise.
        QCOMPARE(sent, checkedIn.isEmpty() ? QStringList() : QStringList{checkedIn});
        // The sheet and the mode live in the shared model and would otherwise change the next
        // row's result.
        model().setSheet(std::nullopt);
        model().setCheckInMode(false);
    }

    void keysRestWhileAskingOrOutsideTheMode()
    {
        QVERIFY(!model().handleKey(key(Qt::Key_Down))); // not in check-in mode
        model().setCheckInMode(true);
        // With the question open, Return belongs to its answer. It must not check in the
        // highlighted guest behind it.
        model().setFutureAsk(rowById(u"g-anna"_s));
        QVERIFY(!model().handleKey(key(Qt::Key_Return)));
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-anna/checkin"_s).isEmpty());
        model().setFutureAsk(std::nullopt);
        model().setCheckInMode(false);
    }

    void tourChangeLeavesTheMode()
    {
        // The mode, a search and a toast are set up so that each has something to lose when the
        // tour changes.
        model().setCheckInMode(true);
        model().setSearch(u"x"_s);
        model().setToast(u"Saved"_s);
        store->setSelectedTourID(fall);
        test::await(model().load(*store));
        QVERIFY(!model().checkInMode());
        QVERIFY(model().search().isEmpty());
        QVERIFY(!model().toast());
        // The shows agreed to for early check-in go as well, which is why the question comes back
        // after a tour change.
        QVERIFY(model().confirmedFuture().isEmpty());
        // Not a manager here: only their own requests.
        QCOMPARE(model().selection(), GuestsSelection::day(u"2025-09-01"_s));
        QVERIFY(!model().days()->manager);
    }
};

// Runs the slots in order. A slot ending in _data fills the table for the slot of the same name,
// which is then called once for each row.
QTEST_MAIN(GuestsModelTest)
#include "tst_guests_model.moc"
