// The bunk plan model against the stand-in: loads of the selected tour, stale answers after a
// tour switch or a sign-out, and the assignment's slot map with its errors.

#include "PlanBusTest.h"

#include "app/RoadbrindleApp.h"

using namespace Qt::StringLiterals;
using namespace PlanBusTest;

// Checks the one shared PlanBusModel through the requests it sends and the plan it holds
// afterwards. A case opens a tour, awaits a load or an assignment, and then compares the server's
// log with the model. Replies with a delay let a tour switch or a sign-out happen while a load is
// still waiting. Because the model outlives the cases, startTest and endTest surround each of
// them, and most cases clear the request log before the step they count.
class PlanBusModelTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    std::unique_ptr<AppStore> m_store;
    AppStore &store() { return *m_store; }
    PlanBusModel &bus() { return PlanBusModel::shared(); }

    // Needs a loaded plan with at least one vehicle. The reference points into the model's data,
    // so it is fetched anew after each assignment instead of being kept.
    const PlanVehicle &vehicle() { return bus().data()->vehicles.first(); }

    void openSpring()
    {
        QVERIFY(openTour(store(), spring));
        test::await(bus().load(store()));
        QVERIFY(bus().data());
        // Clearing last means a case sees only its own requests. The QVERIFYs above end this
        // helper only, not the case that calls it.
        m_server.clearRequests();
    }

private slots:
    void initTestCase() { QVERIFY(startCase(m_server)); }
    void init()
    {
        m_store = startTest(m_server);
        QVERIFY(m_store);
    }
    void cleanup() { endTest(m_store); }

    void loadsTheSelectedTour()
    {
        // No tour is selected yet: the load must finish without a plan and without a request.
        test::await(bus().load(store()));
        QVERIFY(!bus().data());
        QCOMPARE(m_server.requests().size(), 0);

        QVERIFY(openTour(store(), spring));
        m_server.clearRequests();
        test::await(bus().load(store()));
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/bunks"_s).size(), 1);
        const PlanBunks &plan = *bus().data();
        QVERIFY(plan.canEdit);
        QCOMPARE(plan.maxBunks, std::optional(24));
        QCOMPARE(plan.vehicles.size(), 1);
        const PlanVehicle &v = plan.vehicles.first();
        QCOMPARE(v.name, u"Nightliner"_s);
        QCOMPARE(v.decks, 2);
        QCOMPARE(v.drawing.size(), 2);
        QCOMPARE(v.total, 16);
        QCOMPARE(v.taken, 3);
        QCOMPARE(plan.mine.size(), 1);
        // A missing deck count is read as one deck, for which the label has no deck part. Here the
        // vehicle has two, so "lower deck" is expected.
        QCOMPARE(planSlotLabel(plan.mine.first().slot, plan.mine.first().decks.value_or(1)), u"lower deck · left 1 · top"_s);
        // The plan is also written to the cache, under a name that holds the tour's id.
        QVERIFY(QFile::exists(Cache::file(u"bunks-t-spring"_s)));
        QVERIFY(!bus().loading());

        // Deselecting the tour empties the plan at once and asks for nothing.
        m_server.clearRequests();
        store().setSelectedTourID(std::nullopt);
        test::await(bus().load(store()));
        QVERIFY(!bus().data());
        QVERIFY(!bus().tourID());
        QCOMPARE(m_server.requests().size(), 0);
    }

    void aLateAnswerForAnotherTourIsDropped()
    {
        QVERIFY(openTour(store(), spring));
        standin::Reply slow;
        slow.status = 200;
        slow.body = R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba;
        slow.delayMs = 400;
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/bunks"_s, slow);
        bool springDone = false;
        // Wraps the load to note when it ends. The captures live in the lambda object, so it is
        // kept in a named variable: called as a temporary, it would be gone when the coroutine
        // resumes.
        auto springLoader = [&]() -> QCoro::Task<> {
            co_await bus().load(store());
            springDone = true;
        };
        auto springLoad = springLoader();
        // The coroutine runs at once up to its first wait, so the request is already under way
        // here and the switch below happens in the middle of it.
        QVERIFY(bus().loading());
        QVERIFY(openTour(store(), fall));
        test::await(bus().load(store()));
        QCOMPARE(bus().tourID(), std::optional(fall));
        QCOMPARE(bus().data()->vehicles.first().id, u"v/1 x"_s);
        // Without waiting for the slow load to end, the comparison after it would prove nothing.
        QVERIFY(QTest::qWaitFor([&] { return springDone; }, 5000));
        // The spring answer came last but belongs to a tour no longer selected.
        QCOMPARE(bus().data()->vehicles.first().id, u"v/1 x"_s);
        // The spring reply says can_edit true and the other tour false, so this would show a mix
        // of the two.
        QVERIFY(!bus().data()->canEdit);
    }

    void aTourSwitchEmptiesThePlanWhenTheLoadStarts()
    {
        openSpring();
        store().setSelectedTourID(fall);
        // The task is held, not awaited, so the next line sees the model after the load has begun
        // but before its answer can be handled.
        auto loading = bus().load(store());
        QVERIFY(!bus().data()); // the spring plan is never shown for the autumn tour
        test::await(std::move(loading));
        QVERIFY(bus().data());
    }

    void anAnswerOfAnEarlierSessionIsDropped()
    {
        QVERIFY(openTour(store(), spring));
        standin::Reply slow;
        slow.body = R"({"can_edit":true,"vehicles":[],"people":[],"groups":[],"mine":[],"presets":[]})"_ba;
        slow.delayMs = 300;
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/bunks"_s, slow);
        bool done = false;
        auto loader = [&]() -> QCoro::Task<> {
            co_await bus().load(store());
            done = true;
        };
        auto running = loader();
        // The answer is still 300 ms away, so it arrives after the session has ended and the model
        // is empty. It must not fill the model again.
        store().logout();
        bus().reset(); // as the application does at sign-out
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!bus().data());
    }

    void signOutEmptiesBothModels()
    {
        // Ends the store made by init first, so that the application's own store is the only
        // session.
        m_store.reset();
        RoadbrindleApp app;
        // login yields an error if it fails, so the negation means success.
        QVERIFY(!test::await(app.store().login(u"tm@example.com"_s, u"secret"_s, m_server.baseUrl())));
        QVERIFY(openTour(app.store(), spring));
        test::await(bus().load(app.store()));
        test::await(PlanGearModel::shared().load(app.store()));
        QVERIFY(bus().data() && PlanGearModel::shared().data());
        app.store().logout();
        // The case calls no reset itself: the application must empty both models, and within
        // logout, since nothing is awaited in between.
        QVERIFY(!bus().data() && !bus().tourID());
        QVERIFY(!PlanGearModel::shared().data() && !PlanGearModel::shared().tourID());
    }

    void assignments_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<std::optional<QString>>("member");
        QTest::addColumn<std::optional<QString>>("guest");
        QTest::addColumn<QByteArray>("sent");
        // An assignment sends the whole map of taken bunks, not just the change, so the three that
        // were taken before appear in it beside the new one.
        QTest::newRow("a free bunk") << u"1-R1-top"_s << std::optional(u"m-sam"_s) << std::optional<QString>()
            << R"({"1-L1-top":{"member_id":"m-tina"},"2-L1-top":{"member_id":"m-alex"},"2-R1-bottom":{"guest":"Photographer Jo"},
                  "1-R1-top":{"member_id":"m-sam"}})"_ba;
        // A member has one bunk at a time: m-alex disappears from 2-L1-top when put into
        // 2-L2-middle.
        QTest::newRow("move a member") << u"2-L2-middle"_s << std::optional(u"m-alex"_s) << std::optional<QString>()
            << R"({"1-L1-top":{"member_id":"m-tina"},"2-R1-bottom":{"guest":"Photographer Jo"},"2-L2-middle":{"member_id":"m-alex"}})"_ba;
        QTest::newRow("a guest, trimmed") << u"1-L1-middle"_s << std::optional<QString>() << std::optional(u"  Ann  "_s)
            << R"({"1-L1-top":{"member_id":"m-tina"},"2-L1-top":{"member_id":"m-alex"},"2-R1-bottom":{"guest":"Photographer Jo"},
                  "1-L1-middle":{"guest":"Ann"}})"_ba;
        // Neither member nor guest means the bunk is freed, and its key is left out of the map.
        QTest::newRow("clear the guest") << u"2-R1-bottom"_s << std::optional<QString>() << std::optional<QString>()
            << R"({"1-L1-top":{"member_id":"m-tina"},"2-L1-top":{"member_id":"m-alex"}})"_ba;
    }

    void assignments()
    {
        QFETCH(QString, slot);
        QFETCH(std::optional<QString>, member);
        QFETCH(std::optional<QString>, guest);
        QFETCH(QByteArray, sent);
        openSpring();
        test::await(bus().assign(TourScope(store()), vehicle(), slot, member, guest));
        const auto writes = PlanBusTest::writes(m_server);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().method, u"POST"_s);
        QCOMPARE(writes.first().path, u"/api/v1/tours/t-spring/bunks/v-1/plan"_s);
        // Compared as objects, so the order of the keys in the expected text doesn't matter.
        QCOMPARE(body(writes.first()), (QJsonObject{{u"slots"_s, QJsonDocument::fromJson(sent).object()}}));
        // The answer is the new plan; nothing is read again.
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(!bus().busy());
        const PlanVehicle &v = vehicle();
        // The slot list also holds free bunks, so the slot is found even after it was cleared.
        const auto at = std::find_if(v.slotList.begin(), v.slotList.end(), [&](const PlanBunkSlot &s) { return s.slot == slot; });
        QCOMPARE(at->memberId, member);
        QVERIFY(!store().banner());
    }

    void clearingTheOnlyBunkSendsAnEmptyMap()
    {
        openSpring();
        // Each step builds its map from the plan the previous answer left, so the three must run
        // one after the other.
        for (const QString &slot : {u"2-R1-bottom"_s, u"2-L1-top"_s, u"1-L1-top"_s})
            test::await(bus().assign(TourScope(store()), vehicle(), slot, std::nullopt, std::nullopt));
        const auto writes = PlanBusTest::writes(m_server);
        // The last one still sends the slots key with an empty object; leaving the key out would
        // be a different request.
        QCOMPARE(writes.last().body, R"({"slots":{}})"_ba);
        QCOMPARE(vehicle().taken, 0);
        QVERIFY(bus().data()->mine.isEmpty());
    }

    void aFailedAssignmentKeepsThePlan()
    {
        openSpring();
        m_server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/bunks/v-1/plan"_s,
                          standin::Reply{422, R"({"message":"This bunk is broken."})"_ba});
        // The server's message goes to the banner, and the plan stays as it was: three taken
        // bunks, not four.
        test::await(bus().assign(TourScope(store()), vehicle(), u"1-R1-top"_s, u"m-sam"_s, std::nullopt));
        QCOMPARE(store().banner(), std::optional(u"This bunk is broken."_s));
        QCOMPARE(vehicle().taken, 3);
        QVERIFY(!bus().busy());
    }

    void aReadOnlyTourRefusesWithEncodedPaths()
    {
        QVERIFY(openTour(store(), fall));
        test::await(bus().load(store()));
        m_server.clearRequests();
        // The tour is read-only, yet the model sends the request and leaves the refusal to the
        // server.
        test::await(bus().assign(TourScope(store()), vehicle(), u"1-L1-bottom"_s, u"m-x/1"_s, std::nullopt));
        const auto writes = PlanBusTest::writes(m_server);
        // Ids are escaped as single path pieces: v/1 x becomes v%2F1%20x. An unescaped slash would
        // split the id into two pieces.
        QCOMPARE(writes.first().path, u"/api/v1/tours/fall%2Fleg%202%3F/bunks/v%2F1%20x/plan"_s);
        QCOMPARE(store().banner(), std::optional(u"You don't have access to this."_s));
    }

    void anUnreadableAnswerStillCountsAsWritten()
    {
        openSpring();
        // The status says the change was accepted, but the body is no bunk plan.
        m_server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/bunks/v-1/plan"_s, standin::Reply{200, R"({"ok":true})"_ba, "application/json", 0, false, 1});
        const PlanBusModel::Outcome outcome =
            test::await(bus().write(TourScope(store()), u"/v-1/plan"_s, u"POST"_s,
                                    QJsonObject{{u"slots"_s, QJsonObject()}}));
        // Neither an error nor a plan: this pair tells the caller that the write went through and
        // its answer could not be used.
        QVERIFY(!outcome.error);
        QVERIFY(!outcome.plan);
        // The plan is read again instead of inviting the user to send the change twice.
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/bunks"_s).size(), 1);
        QVERIFY(bus().data());
        QVERIFY(!bus().busy());
    }
};

QTEST_MAIN(PlanBusModelTest)
#include "tst_plan_bus_model.moc"
