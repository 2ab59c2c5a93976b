// The advance model against the stand-in service: loading with and without the right, the
// save-first selection (also the day sheet's jump), saves and their bodies, answers that no
// longer apply, venue choices that survive a failed request, status changes, applying to the
// day sheet, and a failed sheet read.

#include "AdvanceTest.h"

#include "advance/views/AdvanceScreens.h"
#include "core/DayFormat.h"
#include "days/DayActions.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>

using namespace Qt::StringLiterals;
using namespace advancetest;

class AdvanceModelTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server;
    // Owned by the fixture: created in init, deleted in cleanup and null in between. store()
    // dereferences it unchecked, so it may be called only from within a test.
    AppStore *m_store = nullptr;
    AdvanceModel &model() { return AdvanceModel::shared(); }
    AppStore &store() { return *m_store; }

private slots:
    void initTestCase()
    {
        prepareSuite();
        provideAdvanceScreens(); // the day sheet's jump goes through advancing's opener
        QVERIFY(m_server.start());
    }

    void init()
    {
        freshServer(m_server);
        resetEverything(m_server);
        m_store = new AppStore;
        QVERIFY(signIn(store(), m_server));
        QVERIFY(openTour(store()));
        m_server.clearRequests();
    }

    void cleanup()
    {
        delete m_store;
        m_store = nullptr;
    }

    // Missing rights are a finished load with no overview, not an error and not an endless wait.
    // The tour id holds a slash, a space and a question mark, so the path has to be searched in
    // its encoded form: "fall/leg 2?" becomes fall%2Fleg%202%3F.
    void withoutTheRightNothingIsAsked()
    {
        QVERIFY(openTour(store(), u"fall/leg 2?"_s));
        m_server.clearRequests();
        test::await(model().load(store()));
        QVERIFY(model().loaded());
        QVERIFY(!model().overview());
        QVERIFY(m_server.requests(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/advance"_s).isEmpty());
    }

    // Rights that the tour's read did not bring are asked for; when they cannot be read the
    // list ends in its error instead of loading for good.
    void rightsNotKnownYetAreAskedFor_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("rights arrive, shows read") << 200 << true;
        QTest::newRow("rights refused, error") << 500 << false;
    }

    void rightsNotKnownYetAreAskedFor()
    {
        QFETCH(int, status);
        QFETCH(bool, listed);
        if (status != 200)
            m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/access"_s,
                              standin::Reply{status, R"({"message":"The service is down."})"});
        // openTour waited for the rights, so they are taken away again to get a load that starts
        // without them. One request for them is expected in both rows, and the list is asked for
        // only when they arrive.
        store().setAccess(std::nullopt);
        test::await(model().load(store()));
        QVERIFY(model().loaded());
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/access"_s).size(), 1);
        QCOMPARE(model().overview().has_value(), listed);
        QCOMPARE(m_server.requests(u"GET"_s, base).size(), listed ? 1 : 0);
        QCOMPARE(store().access().has_value(), listed);
    }

    void loadChoosesAShowAndDropsAnotherTour()
    {
        test::await(model().load(store()));
        QCOMPARE(model().overview()->rows.size(), 3);
        // Every show of 2025 lies in the past: the last one opens.
        QCOMPARE(model().selection(), std::optional<QString>(koeln));
        // Columbia and Köln are the two in progress and Markthalle has not been started, so the
        // filter below leaves two of three rows.
        QCOMPARE(model().count(u"in_progress"_s), 2); // Köln is done with an item open
        QCOMPARE(model().count(u"done"_s), 0);
        model().setStatusFilter(u"in_progress"_s);
        QCOMPARE(model().rows().size(), 2);
        model().setStatusFilter(std::nullopt);

        // An overview that arrives after the tour changed is not shown.
        model().reset();
        standin::Reply slow;
        slow.delayMs = 300;
        slow.times = 1;
        // An empty but valid overview: if the model took this late answer, overview() would hold a
        // value with no rows, and the last check would notice.
        slow.body = QJsonDocument(QJsonObject{{u"statuses"_s, QJsonArray()}, {u"rows"_s, QJsonArray()}}).toJson();
        m_server.setReply(u"GET"_s, base, slow);
        bool done = false;
        // The lambda outlives its coroutine, which reads `done` through it after the wait.
        const auto loadThenMark = [&]() -> QCoro::Task<> {
            co_await model().load(store());
            done = true;
        };
        // A QCoro task runs at once up to its first real wait, so the request for the spring tour
        // is already under way when the next line switches tours. The task is kept in a variable
        // while the event loop runs.
        auto running = loadThenMark();
        store().setSelectedTourID(u"fall/leg 2?"_s);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!model().overview());
    }

    // While the service is out of reach the kept list and the kept sheet of the selected show
    // are there as their loads start, not once their requests have failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        QVERIFY(openSheet(store(), koeln)); // both are kept on disk
        const QList<AdvanceRow> kept = model().overview()->rows;
        const AdvanceSheetData keptSheet = *model().sheet();
        m_server.setReply(u"GET"_s, base, standin::Reply{.drop = true});
        m_server.setReply(u"GET"_s, base + u"/"_s + koeln, standin::Reply{.drop = true});
        // This load is what tells the store that the service is out of reach. Without it the next
        // one would start as if online and the test would not reach the offline path.
        test::await(model().load(store())); // no answer: the store is offline now
        QVERIFY(store().offlineSince());

        // Empties the model's memory but not the copies on disk, so what shows up next can only
        // have been read back from there.
        model().reset();
        QCoro::Task<> loading = model().load(store());
        // Checked before the event loop runs again. The task has only got as far as its first
        // wait, so no network result can have played a part.
        QVERIFY(model().overview());
        QCOMPARE(model().overview()->rows, kept);
        QCOMPARE(model().selection(), std::optional<QString>(koeln));
        QCoro::Task<> sheet = model().loadSheet(store());
        QVERIFY(model().sheet());
        QCOMPARE(model().sheet()->date, koeln);
        QCOMPARE(model().sheet()->values, keptSheet.values);
        QCOMPARE(model().sheet()->checklist, keptSheet.checklist);
        // Both loads are run to their end, and the checks are made again: requests that fail must
        // not clear the kept data already on show.
        test::await(std::move(loading));
        test::await(std::move(sheet));
        QCOMPARE(model().overview()->rows, kept);
        QCOMPARE(model().sheet()->values, keptSheet.values);
    }

    // At a quiet point with nothing typed the list and the open show's sheet go once their
    // copies on disk give them back. The next open shows them read back at once, with the
    // service answering (where a kept copy alone would wait for it), on the show the user
    // chose rather than the one a first open picks.
    void answersLetGoComeBackAsTheUserLeftThem()
    {
        QVERIFY(openSheet(store(), columbia)); // not the show a first open picks
        const QList<AdvanceRow> rows = model().overview()->rows;
        const AdvanceSheetData sheet = *model().sheet();
        Cache::settle(); // the copies are on disk
        model().letGo();
        QVERIFY(!model().overview());
        QVERIFY(!model().sheet());

        QCoro::Task<> loading = model().load(store());
        // Rules out the offline path, so the list that is there on the next line came back from
        // disk although the service is reachable.
        QVERIFY(!store().offlineSince());
        QVERIFY(model().overview());
        QCOMPARE(model().overview()->rows, rows);
        // A first open would pick Köln, the last show. Columbia here means the choice outlived
        // letGo, and the check after both answers shows that the fresh list does not move it
        // either.
        QCOMPARE(model().selection(), std::optional<QString>(columbia));
        QCoro::Task<> showing = model().loadSheet(store());
        QVERIFY(model().sheet());
        QCOMPARE(model().sheet()->date, columbia);
        QCOMPARE(model().sheet()->values, sheet.values);
        test::await(std::move(loading));
        test::await(std::move(showing));
        QCOMPARE(model().selection(), std::optional<QString>(columbia));
        QCOMPARE(model().sheet()->values, sheet.values);
    }

    // An answer that shows what is shown already changes nothing, so the screens are not told:
    // the kept copies again while the service is out of reach, or the same answers to a
    // refresh. An answer that differs is taken and announced.
    void theSameAnswerAgainAnnouncesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("the kept copies, out of reach") << u"offline"_s;
        QTest::newRow("the same answers") << u"same"_s;
        QTest::newRow("a show's status and a field changed") << u"changed"_s;
    }

    void theSameAnswerAgainAnnouncesNothing()
    {
        QFETCH(QString, answer);
        QVERIFY(openSheet(store(), koeln)); // both are kept on disk
        // Copies, not references: the model may replace its own data during the reads below, and
        // the comparison needs the state from before.
        const AdvanceOverview list = *model().overview();
        const AdvanceSheetData sheet = *model().sheet();
        const QString sheetPath = base + u"/"_s + koeln;
        if (answer == u"offline"_s) {
            m_server.setReply(u"GET"_s, base, standin::Reply{.drop = true});
            m_server.setReply(u"GET"_s, sheetPath, standin::Reply{.drop = true});
        } else if (answer == u"changed"_s) {
            // The kept answers with Köln marked sent and its show time moved.
            const auto kept = [](const QString &key) {
                QFile file(Cache::file(key));
                return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
            };
            QJsonObject overview = kept(u"advance-t-spring"_s);
            QJsonArray rows = overview.value(u"rows"_s).toArray();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows.at(i).toObject();
                if (row.value(u"date"_s).toString() == koeln)
                    row.insert(u"status"_s, u"sent"_s);
                // at() hands out a copy of the row, so the edited object has to be put back into
                // the array, and the array into the overview after the loop.
                rows.replace(i, row);
            }
            overview.insert(u"rows"_s, rows);
            QJsonObject day = kept(u"advance-t-spring-"_s + koeln);
            QJsonArray values = day.value(u"values"_s).toArray();
            QVERIFY(!values.isEmpty());
            QJsonObject first = values.at(0).toObject();
            // Which field comes first is left to the data. The key is remembered so that the new
            // value can be looked up by it after the reload.
            const QString key = first.value(u"key"_s).toString();
            first.insert(u"value"_s, u"23:45"_s);
            values.replace(0, first);
            day.insert(u"values"_s, values);
            m_server.setReply(u"GET"_s, base, standin::Reply{200, QJsonDocument(overview).toJson()});
            m_server.setReply(u"GET"_s, sheetPath, standin::Reply{200, QJsonDocument(day).toJson()});
            QSignalSpy announced(&model(), &AdvanceModel::changed);
            test::await(model().reloadOverview(store()));
            test::await(model().loadSheet(store()));
            // Two reads brought something new, so at least two announcements are due. The exact
            // number is left open, as a read may announce more than once.
            QVERIFY(announced.count() >= 2);
            const auto koelnRow = std::find_if(model().overview()->rows.cbegin(), model().overview()->rows.cend(),
                                               [](const AdvanceRow &row) { return row.date == koeln; });
            QVERIFY(koelnRow != model().overview()->rows.cend());
            QCOMPARE(koelnRow->status, u"sent"_s);
            QCOMPARE(model().fieldText(key), u"23:45"_s);
            return;
        }
        // The spy is set up after the sheet was opened, so the announcements of that first load
        // are not counted. From here on all three reads must stay silent.
        QSignalSpy announced(&model(), &AdvanceModel::changed);
        test::await(model().load(store()));
        test::await(model().reloadOverview(store()));
        test::await(model().loadSheet(store()));
        // Makes sure each row took its intended path: with dropped connections the store must
        // really be offline, and with the same answers it must not be.
        QCOMPARE(bool(store().offlineSince()), answer == u"offline"_s);
        QCOMPARE(announced.count(), 0);
        QCOMPARE(model().overview()->rows, list.rows);
        QVERIFY(*model().sheet() == sheet);
        QVERIFY(!model().dirty());
    }

    // Two reads of the same thing overlap (the screen's own and a refresh): an older one
    // answered after the newer one never puts its older data back.
    void anOlderReadAnsweredLastIsDropped_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("the list of shows") << false;
        QTest::newRow("a show's sheet") << true;
    }

    void anOlderReadAnsweredLastIsDropped()
    {
        QFETCH(bool, sheet);
        QVERIFY(openSheet(store(), koeln));
        const QList<AdvanceRow> fresh = model().overview()->rows;
        const AdvanceSheetData freshSheet = *model().sheet();
        // The older answer is emptied of values and checklist. If the fresh sheet had neither,
        // both would look alike and the comparison at the end would prove nothing.
        QVERIFY(!freshSheet.values.isEmpty() || !freshSheet.checklist.isEmpty());

        const QString path = sheet ? base + u"/"_s + koeln : base;
        QJsonObject older;
        if (sheet) {
            // The kept sheet is the template, so the older answer still belongs to Köln and is a
            // valid sheet. It can be turned down only for its age, not for a wrong date or a
            // broken body.
            QFile kept(Cache::file(u"advance-t-spring-"_s + koeln));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            older = QJsonDocument::fromJson(kept.readAll()).object();
            older.insert(u"values"_s, QJsonArray());
            older.insert(u"checklist"_s, QJsonArray());
        } else {
            older = QJsonObject{{u"statuses"_s, QJsonArray()}, {u"rows"_s, QJsonArray()}};
        }
        standin::Reply late{200, QJsonDocument(older).toJson()};
        late.delayMs = 400;
        late.times = 1;
        m_server.setReply(u"GET"_s, path, late);
        const auto read = [&] { return sheet ? model().loadSheet(store()) : model().reloadOverview(store()); };
        const qsizetype asked = m_server.requests(u"GET"_s, path).size();
        QCoro::Task<> first = sheet ? model().loadSheet(store()) : model().load(store());
        QTRY_COMPARE(m_server.requests(u"GET"_s, path).size(), asked + 1); // the stand-in holds it
        test::await(read());
        // The older answer arrives here, some 400 ms after its request and after the newer one was
        // taken. The checks below have to come after this wait.
        test::await(std::move(first));
        QCOMPARE(model().overview()->rows, fresh);
        QCOMPARE(model().sheet()->values, freshSheet.values);
        QCOMPARE(model().sheet()->checklist, freshSheet.checklist);
    }

    void selectingSavesFirst_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("moves");
        QTest::newRow("saved, then moved") << 200 << true;
        QTest::newRow("failed save stays") << 500 << false;
    }

    // selectSaved sends the draft before it moves and answers whether it moved. After a failed
    // save the selection, the draft and the dirty state all stay, so the user can try again
    // without typing anew.
    void selectingSavesFirst()
    {
        QFETCH(int, status);
        QFETCH(bool, moves);
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"soundcheck"_s, u"16:00"_s);
        if (status != 200) {
            standin::Reply fail;
            fail.status = status;
            fail.body = R"({"message":"The service is down."})";
            m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, fail);
        }
        const bool moved = test::await(model().selectSaved(koeln));
        QCOMPARE(moved, moves);
        const auto puts = bodies(m_server, u"PUT"_s, base + u"/"_s + columbia);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().value(u"data").toObject().value(u"soundcheck").toString(), u"16:00"_s);
        // Only soundcheck was edited, and show_begin must not travel along. The checklist is
        // different: it goes out whole, three items although none was touched.
        QVERIFY(!puts.first().value(u"data").toObject().contains(u"show_begin"));
        QCOMPARE(puts.first().value(u"checklist").toArray().size(), 3);
        if (moves) {
            QCOMPARE(model().selection(), std::optional<QString>(koeln));
            QVERIFY(!model().dirty());
            QCOMPARE(model().toast(), std::optional<QString>(u"Saved"_s));
        } else {
            QCOMPARE(model().selection(), std::optional<QString>(columbia));
            QVERIFY(model().dirty());
            QCOMPARE(model().draft().value(u"soundcheck"_s), u"16:00"_s);
            QCOMPARE(model().error(), std::optional<QString>(u"The service is down."_s));
        }
    }

    void theDaySheetJumpSavesFirst_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("offDayCard");
        QTest::newRow("saved") << false << false;
        QTest::newRow("save fails") << true << false;
        QTest::newRow("from the off-day card") << false << true;
    }

    // Both ways from the day sheet into advancing must save first. A failed save still switches to
    // the advancing section, but on Columbia, where the unsaved text and the error are, and not on
    // the Köln sheet that was asked for.
    void theDaySheetJumpSavesFirst()
    {
        QFETCH(bool, fails);
        QFETCH(bool, offDayCard);
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"19:15"_s);
        if (fails) {
            standin::Reply fail;
            fail.status = 500;
            m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, fail);
        }
        // Starts from the days section, so that the wait below is met only by the jump itself.
        store().setSection(TourSection::days);
        if (offDayCard)
            DayActions::jump(store(), TourSection::advance, koeln);
        else
            DayActions::openAdvance(store(), koeln);
        QVERIFY(QTest::qWaitFor([&] { return store().section() == TourSection::advance; }, 5000));
        QCOMPARE(m_server.requests(u"PUT"_s, base + u"/"_s + columbia).size(), 1);
        QCOMPARE(model().selection(), std::optional<QString>(fails ? columbia : koeln));
        QCOMPARE(model().dirty(), fails);
        QCOMPARE(model().error().has_value(), fails);
    }

    void anotherTourSavesTheDraftFirst()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:45"_s);
        m_server.clearRequests();
        // The model's draft belongs to the spring tour while the store already points at another.
        // The PUT must still go to the spring tour's path, so the model has to remember where the
        // draft came from.
        QVERIFY(openTour(store(), u"fall/leg 2?"_s));
        test::await(model().load(store()));
        // The save is not tied to the end of load, so its request is waited for separately.
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"PUT"_s, base + u"/"_s + columbia).isEmpty(); }, 5000));
        QCOMPARE(bodies(m_server, u"PUT"_s, base + u"/"_s + columbia).first().value(u"data").toObject().value(u"doors").toString(),
                 u"18:45"_s);
        QVERIFY(!model().dirty());
    }

    // With a draft pending, loadSheet returns without asking the service at all. An answer could
    // otherwise replace the text being typed.
    void aRefreshNeverReadsOverEdits()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        m_server.clearRequests();
        test::await(model().loadSheet(store()));
        QVERIFY(m_server.requests(u"GET"_s, base + u"/"_s + columbia).isEmpty());
        QCOMPARE(model().draft().value(u"doors"_s), u"18:30"_s);
    }

    void aSaveForAShowNoLongerSelected()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        standin::Reply slow;
        slow.delayMs = 300;
        slow.times = 1;
        slow.body = "{}";
        m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, slow);
        bool saved = false;
        const auto save = [&]() -> QCoro::Task<> { saved = co_await model().save(store(), false); }; // outlives its coroutine
        auto running = save();
        // setSelection moves without saving, unlike selectSaved. The save for Columbia is still on
        // its way, as its task ran up to the request before this line.
        model().setSelection(koeln);
        QVERIFY(QTest::qWaitFor([&] { return saved; }, 5000));
        QCOMPARE(model().toast(), std::optional<QString>(u"Saved"_s));
        // No sheet was loaded for Köln, so Columbia's stays in the model together with its draft.
        // The late answer reports success and takes nothing away.
        QCOMPARE(model().sheet()->date, columbia);
        QCOMPARE(model().draft().value(u"doors"_s), u"18:30"_s);
    }

    void textTypedDuringASaveStays()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        standin::Reply slow;
        slow.delayMs = 300;
        slow.times = 1;
        m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, slow); // canned: an empty 200 answer
        bool saved = false;
        const auto save = [&]() -> QCoro::Task<> { saved = co_await model().save(store(), false); }; // outlives its coroutine
        auto running = save();
        // Typed after the request went out with doors alone. The answer may settle only what was
        // sent: curfew has to stay in the draft and keep the model dirty, or it would be lost
        // without a word.
        model().setFieldText(u"curfew"_s, u"23:00"_s);
        QVERIFY(QTest::qWaitFor([&] { return saved; }, 5000));
        QCOMPARE(model().draft().value(u"curfew"_s), u"23:00"_s);
        QVERIFY(model().dirty());
    }

    void anUnreadableSaveAnswerStillSaved()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        standin::Reply odd;
        odd.body = R"({"ok":true})";
        odd.times = 1;
        m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, odd);
        // Opening the sheet has read it once already. Clearing the log makes the one GET below the
        // read that follows the save.
        m_server.clearRequests();
        // The status decides: a 200 whose body is not a sheet still counts as saved. The model
        // drops the draft and gets the current sheet with a read of its own.
        QVERIFY(test::await(model().save(store(), false)));
        QVERIFY(!model().dirty()); // not offered for sending again
        QCOMPARE(m_server.requests(u"GET"_s, base + u"/"_s + columbia).size(), 1); // read again instead
    }

    void venueChoicesSurviveAFailedRequest()
    {
        QVERIFY(openSheet(store(), markthalle));
        model().setVenueField(u"wifi"_s, false);
        model().setVenueField(u"hotel"_s, false);
        standin::Reply fail;
        fail.status = 500;
        fail.times = 1;
        m_server.setReply(u"POST"_s, base + u"/"_s + markthalle + u"/link"_s, fail);
        test::await(model().createLink(store()));
        QVERIFY(store().banner());
        QVERIFY(model().venueDraftDirty());
        QCOMPARE(model().venueHiddenDraft(), (QSet<QString>{u"wifi"_s, u"hotel"_s}));
        QVERIFY(!model().sheet()->link);

        test::await(model().createLink(store()));
        const auto posts = bodies(m_server, u"POST"_s, base + u"/"_s + markthalle + u"/link"_s);
        QCOMPARE(posts.size(), 2);
        // The choices were made as wifi, then hotel, and are held in a set, which has no order of
        // its own. The body lists them sorted, so equal choices give equal requests.
        QCOMPARE(posts.last().value(u"hidden"_s).toArray(), QJsonArray({u"hotel"_s, u"wifi"_s}));
        QVERIFY(model().sheet()->link);
        QVERIFY(!model().venueDraftDirty());
        QCOMPARE(model().toast(),
                 std::optional<QString>(u"Link created. Send it to the venue, they can fill it in without an account."_s));
        QCOMPARE(model().sheet()->status, u"sent"_s);
        QVERIFY(!model().busy());
    }

    void statusChanges()
    {
        QVERIFY(openSheet(store(), columbia));
        test::await(model().setStatus(store(), columbia, u"done"_s));
        // Takes the last body because only the latest change matters here. The new status must
        // then show both in the sheet and in the row of the list, which hold it separately.
        QCOMPARE(bodies(m_server, u"POST"_s, base + u"/"_s + columbia + u"/status"_s).last(),
                 QJsonObject({{u"status"_s, u"done"_s}}));
        QCOMPARE(model().sheet()->status, u"done"_s);
        QCOMPARE(model().overview()->rows.first().status, u"done"_s);
        // Refused: the status bar says why and nothing changes.
        test::await(model().setStatus(store(), columbia, u"lost"_s));
        QCOMPARE(store().banner(), std::optional<QString>(u"Unknown status."_s));
        QCOMPARE(model().sheet()->status, u"done"_s);
    }

    void applyingChangesTheDaySheet()
    {
        QVERIFY(openSheet(store(), columbia));
        // Applying needs something to apply; with an empty plan the checks below would fail for
        // the wrong reason.
        QVERIFY(!model().sheet()->plan.isEmpty());
        QVERIFY2(test::await(model().action(store(), u"apply"_s, std::nullopt, u"Applied to the day sheet."_s)),
                 qPrintable(store().banner().value_or(QString())));
        QVERIFY(model().sheet()->appliedAt);
        QVERIFY(!model().sheet()->venueNew);
        const auto applied = m_server.requests(u"POST"_s, base + u"/"_s + columbia + u"/apply"_s);
        QCOMPARE(applied.size(), 1);
        QVERIFY(applied.first().body.isEmpty()); // applying carries no body
        // Asks the service for the day directly instead of looking at the model, so the events and
        // notes checked below are what was really stored.
        const QByteArray day = test::await(store().send(u"/api/v1/tours/t-spring/days/"_s + columbia, u"GET"_s));
        const QJsonObject sheet = QJsonDocument::fromJson(day).object();
        QStringList events;
        for (const QJsonValue &e : sheet.value(u"events").toArray())
            events.append(e.toObject().value(u"name").toString() + u"@"_s + e.toObject().value(u"start_local").toString());
        // The headliner the day sheet holds under its band's name is moved, not added again.
        QVERIFY2(events.contains(u"Support@20:00"_s) && events.contains(u"The Brindles@21:00"_s), qPrintable(events.join(u", ")));
        QVERIFY2(!std::any_of(events.cbegin(), events.cend(), [](const QString &e) { return e.startsWith(u"Show@"_s); }),
                 qPrintable(events.join(u", ")));
        QVERIFY(events.contains(u"Doors@19:00"_s));
        QStringList notes;
        for (const QJsonValue &n : sheet.value(u"notes").toArray())
            notes.append(n.toObject().value(u"title").toString());
        QVERIFY(notes.contains(u"Advance"_s));
    }

    // Applying reads the open day sheet again: it shows the applied times at once.
    void applyingReloadsTheOpenDaySheet_data()
    {
        QTest::addColumn<bool>("saveFirst");
        QTest::newRow("Save & apply") << true;
        QTest::newRow("Apply") << false;
    }

    // Two ways to the same result: save with true saves and applies in one call, while save with
    // false followed by the apply action does it in two. Only the second lets the test look in
    // between.
    void applyingReloadsTheOpenDaySheet()
    {
        QFETCH(bool, saveFirst);
        store().setSelectedDate(columbia);
        QVERIFY(QTest::qWaitFor([&] { return store().day() && store().day()->date == columbia; }, 5000));
        // Goes through store().day() on every call, so it follows a reload. It gives an empty
        // string when the day has no event named Doors.
        const auto doors = [&] {
            for (const DayDetail::Event &e : store().day()->events.value_or(QList<DayDetail::Event>()))
                if (e.name == u"Doors"_s)
                    return e.startLocal.value_or(QString());
            return QString();
        };
        QVERIFY(openSheet(store(), columbia));
        const QString before = doors();
        model().setFieldText(u"doors"_s, u"18:40"_s);
        if (saveFirst) {
            QVERIFY(test::await(model().save(store(), true)));
        } else {
            QVERIFY(test::await(model().save(store(), false)));
            QCOMPARE(doors(), before); // saved, not applied: the day sheet stays as it was
            QVERIFY(test::await(model().action(store(), u"apply"_s, std::nullopt, std::nullopt)));
        }
        // Checked without any wait: when the awaited call returns, the open day must have been
        // read again already.
        QCOMPARE(doors(), u"18:40"_s);
    }

    void aFailedSheetReadOffersARetry()
    {
        test::await(model().load(store()));
        // Chosen after the load, which would otherwise have its own pick, Köln, selected when the
        // sheet is read.
        model().setSelection(columbia);
        standin::Reply fail;
        fail.status = 500;
        fail.times = 1;
        fail.body = R"({"message":"Try later."})";
        m_server.setReply(u"GET"_s, base + u"/"_s + columbia, fail);
        test::await(model().loadSheet(store()));
        QVERIFY(!model().sheet());
        QCOMPARE(model().sheetError(), std::optional<QString>(u"Try later."_s));
        // The retry is the same call again. Success must bring the sheet and also clear the old
        // error, or the two would stand side by side.
        test::await(model().loadSheet(store()));
        QVERIFY(model().sheet());
        QVERIFY(!model().sheetError());
    }

    void theDemoIsComplete()
    {
        standin::Server demo(u"demo"_s);
        QVERIFY(demo.start());
        // The demo has its own server and store, but the model and the settings are shared, so
        // they are reset for it here and handed back to the suite's server at the end.
        resetEverything(demo);
        AppStore own;
        QVERIFY(!test::await(own.login(u"demo@roadbrindle.app"_s, u"demo"_s, demo.baseUrl())));
        QVERIFY(openTour(own, u"winter-run"_s));
        test::await(model().load(own));
        QVERIFY(model().overview());
        QCOMPARE(model().overview()->rows.size(), 7);
        QCOMPARE(model().selection(), std::optional<QString>(DayFormat::todayISO()));
        for (const AdvanceRow &row : model().overview()->rows) {
            // Walks through every show, because a sheet is read only for the selected date. The
            // date is compared each time, so a sheet left over from the row before cannot pass.
            model().setSelection(row.date);
            test::await(model().loadSheet(own));
            QVERIFY2(model().sheet() && model().sheet()->date == row.date, qPrintable(row.date));
            QVERIFY(model().sheet()->entry && model().sheet()->entry->place);
        }
        resetEverything(m_server);
    }

    void anAnswerOfAnEarlierSessionIsDropped()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        standin::Reply slow;
        slow.delayMs = 300;
        slow.times = 1;
        m_server.setReply(u"PUT"_s, base + u"/"_s + columbia, slow);
        bool finished = false;
        // Starts as true, so the false expected below must have come from save. That is also why a
        // second flag tells when the task has ended.
        bool saved = true;
        const auto save = [&]() -> QCoro::Task<> { // outlives its coroutine
            saved = co_await model().save(store(), false);
            finished = true;
        };
        auto running = save();
        // Signing out while the save is in flight. The answer arrives with status 200, yet it
        // belongs to a session that is over: it must not count as saved, show a toast or leave the
        // model busy.
        store().logout();
        QVERIFY(QTest::qWaitFor([&] { return finished; }, 5000));
        QVERIFY(!saved);
        QVERIFY(!model().sheet());
        QVERIFY(!model().toast());
        QVERIFY(!model().busy());
    }

    void signOutForgetsEverything()
    {
        QVERIFY(openSheet(store(), columbia));
        model().setFieldText(u"doors"_s, u"18:30"_s);
        store().logout();
        // No wait after logout: the model has to be empty by the time the call returns, unsaved
        // text included, so the next user never sees it.
        QVERIFY(!model().overview());
        QVERIFY(!model().sheet());
        QVERIFY(!model().dirty());
        QVERIFY(model().draft().isEmpty());
    }
};

QTEST_MAIN(AdvanceModelTest)
#include "tst_advance_model.moc"
