// The gear model against the stand-in: loads and stale answers, every write with its method,
// path and body, and the paste with the rows the service rejects.

#include "PlanBusTest.h"

using namespace Qt::StringLiterals;
using namespace PlanBusTest;

class PlanGearModelTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    std::unique_ptr<AppStore> m_store;
    AppStore &store() { return *m_store; }
    PlanGearModel &gear() { return PlanGearModel::shared(); }
    // Path of the spring tour's gear list. Prepared answers are keyed by it, and writes() cuts it
    // off a full path to get the part the model expects.
    const QString base = u"/api/v1/tours/t-spring/gear"_s;

    void openSpring()
    {
        QVERIFY(openTour(store(), spring));
        test::await(gear().load(store()));
        QVERIFY(gear().data());
        // Forgets the requests made while opening, so that counts in the tests cover only their
        // own traffic; writes() relies on this when it expects exactly one request in all.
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
        // No tour is chosen yet, so load() must neither ask the server nor fill data(). This has
        // to run before openSpring(), which selects a tour and empties the request log.
        test::await(gear().load(store()));
        QVERIFY(!gear().data());
        QCOMPARE(m_server.requests().size(), 0);
        openSpring();
        const PlanGear &g = *gear().data();
        QVERIFY(g.canEdit);
        QCOMPARE(g.items.size(), 3);
        QCOMPARE(g.totals.items, 3);
        QCOMPARE(g.totals.pieces, 6);
        QCOMPARE(g.totals.missing, 2);
        QCOMPARE(g.totals.cases, 2);
        QCOMPARE(g.totals.value, std::optional(u"2,130.00"_s));
        QCOMPARE(g.carnetNo, std::optional(u"DE-2025-0042"_s));
        // A loaded list is also written to the cache, under a name that contains the tour's id.
        QVERIFY(QFile::exists(Cache::file(u"gear-t-spring"_s)));
    }

    void aLateAnswerForAnotherTourIsDropped()
    {
        QVERIFY(openTour(store(), spring));
        // The spring answer differs from the autumn list in what is checked at the end: it has no
        // items and can be edited, while autumn starts with g/9 and is read-only.
        m_server.setReply(u"GET"_s, base, standin::Reply{200, R"({"can_edit":true,"currency":"USD",
            "totals":{"items":0,"pieces":0,"missing":0,"cases":0},"items":[]})"_ba, "application/json", 400});
        bool done = false;
        // A coroutine, because the test must go on while this load is still waiting; done turns
        // true only after load() has returned.
        auto loader = [&]() -> QCoro::Task<> {
            co_await gear().load(store());
            done = true;
        };
        // The call runs as far as the first suspension, so the spring load is already under way
        // when the next line switches to the autumn tour.
        auto running = loader();
        QVERIFY(openTour(store(), fall));
        test::await(gear().load(store()));
        // The checks wait for the first load to finish. Made earlier, they would pass even if the
        // late answer replaced the autumn list afterwards.
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QCOMPARE(gear().tourID(), std::optional(fall));
        QCOMPARE(gear().data()->items.first().id, u"g/9"_s);
        QVERIFY(!gear().data()->canEdit);
    }

    // A write (or paste) whose answer arrives after another tour was chosen goes into the tour it
    // was sent for, and its list is never shown under the other tour.
    void aLateWriteAnswerStaysWithItsTour_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("add") << false;
        QTest::newRow("paste") << true;
    }

    void aLateWriteAnswerStaysWithItsTour()
    {
        QFETCH(bool, paste);
        openSpring();
        m_server.setReply(u"POST"_s, base, standin::Reply{200, R"({"can_edit":true,"currency":"USD",
            "totals":{"items":0,"pieces":0,"missing":0,"cases":0},"items":[]})"_ba, "application/json", 400});
        // The outer optional says whether the writer has finished, the inner one whether it
        // failed. With a single optional, "still running" and "finished without failure" would
        // look alike.
        std::optional<std::optional<PlanGearFailure>> result;
        const QString pasted = u"DI box\t2"_s, method = u"POST"_s;
        const QJsonObject body{{u"what"_s, u"add"_s}};
        // Each TourScope is built when its call starts, while spring is still selected. That is
        // how the request keeps its tour although the store moves on to autumn before the answer
        // comes.
        auto writer = [&]() -> QCoro::Task<> {
            if (paste)
                result = co_await gear().paste(TourScope(store()), pasted);
            else
                result = co_await gear().write(TourScope(store()), QString(), method, body);
        };
        auto running = writer();
        QVERIFY(openTour(store(), fall));
        test::await(gear().load(store()));
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QCOMPARE(m_server.requests(u"POST"_s, base).size(), 1); // sent to the spring tour
        QCOMPARE(gear().tourID(), std::optional(fall));
        QCOMPARE(gear().data()->currency, u"EUR"_s); // the autumn list stays
        QVERIFY(!gear().data()->items.isEmpty());
        QCOMPARE(gear().data()->items.first().id, u"g/9"_s);
        // The busy mark has to go even though the answer belongs to a tour that is no longer
        // shown.
        QVERIFY(!gear().busy());
    }

    void anUnreadableListKeepsTheLastOne()
    {
        openSpring();
        // The status is 200 and the JSON is well formed, but totals is left out. Its items are
        // empty, so three items afterwards mean that nothing of this answer was taken over.
        m_server.setReply(u"GET"_s, base, standin::Reply{200, R"({"can_edit":true,"currency":"EUR","items":[]})"_ba});
        test::await(gear().load(store()));
        QCOMPARE(gear().data()->items.size(), 3);
        QVERIFY(store().banner()); // the store reports the unreadable answer
    }

    // The item counts start from the three of the spring tour: add gives 4, delete 2, and copying
    // two items 5. Only the copy row expects a number in copied.
    void writes_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<std::optional<int>>("copied");
        // Figures go out as typed: quantity and value are strings, with a decimal comma and a
        // lower-case country code left alone.
        QTest::newRow("add") << u"POST"_s << base
            << R"({"what":"add","description":"DI box","qty":"2","value":"45,50","origin":"de"})"_ba << 4 << std::optional<int>();
        // A change sends all eleven fields, blank ones included, unlike an add, which may leave
        // fields out.
        QTest::newRow("change") << u"PUT"_s << base + u"/g-2"_s
            << R"({"description":"Cymbals","case_no":"Case 1","manufacturer":"","model":"","serial_no":"","qty":"4","value":"320.00",
                  "origin":"TR","weight_kg":"","dims":"","notes":""})"_ba << 3 << std::optional<int>();
        QTest::newRow("delete") << u"DELETE"_s << base + u"/g-1"_s << "{}"_ba << 2 << std::optional<int>();
        QTest::newRow("copy") << u"POST"_s << base << R"({"what":"copy","source":"t-old"})"_ba << 5 << std::optional(2);
        QTest::newRow("settings") << u"POST"_s << base
            << R"({"what":"settings","gear_currency":"CHF","carnet_no":"CH-1","carnet_holder":"Tina\nBerlin"})"_ba << 3 << std::optional<int>();
    }

    void writes()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        QFETCH(std::optional<int>, copied);
        openSpring();
        // Parsed once and compared as an object, so key order and spacing in the test data do not
        // matter.
        const QJsonObject json = QJsonDocument::fromJson(body).object();
        // The model takes only the part after the list's path: "/g-2" for one item, an empty
        // string for the list itself.
        const auto failure = test::await(gear().write(TourScope(store()), path.mid(base.size()), method, json));
        // The condition keeps failure from being dereferenced when the write succeeded and the
        // optional is empty.
        QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
        // The namespace is needed here, since the test method writes() hides the helper of the
        // same name; the local body does the same to body() below.
        const auto sent = PlanBusTest::writes(m_server);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, method);
        QCOMPARE(sent.first().path, path);
        QCOMPARE(PlanBusTest::body(sent.first()), json);
        QCOMPARE(m_server.requests().size(), 1); // no reload: the answer is the list
        QCOMPARE(gear().data()->items.size(), items);
        QCOMPARE(gear().data()->copied, copied);
        QVERIFY(!gear().busy());
    }

    void settingsChangeTheShownCurrency()
    {
        openSpring();
        test::await(gear().write(TourScope(store()), QString(), u"POST"_s,
                                 QJsonObject{{u"what"_s, u"settings"_s}, {u"gear_currency"_s, u"CHF"_s}, {u"carnet_no"_s, u""_s},
                                             {u"carnet_holder"_s, u""_s}}));
        // Choosing a currency changes both the one the list is shown in and the separate, optional
        // choice made for the gear.
        QCOMPARE(gear().data()->currency, u"CHF"_s);
        QCOMPARE(gear().data()->gearCurrency, std::optional(u"CHF"_s));
    }

    void aRefusedWriteReturnsItsMessage()
    {
        openSpring();
        // "12 kg" is refused because the unit makes it no plain number. The service's message
        // comes back as the result, and the loaded list stays as it was.
        const auto failure = test::await(gear().write(TourScope(store()), QString(), u"POST"_s,
                                                      QJsonObject{{u"what"_s, u"add"_s}, {u"description"_s, u"Amp"_s}, {u"weight_kg"_s, u"12 kg"_s}}));
        QVERIFY(failure);
        QCOMPARE(failure->message, u"Weight must be a number in kg."_s);
        QVERIFY(failure->rows.isEmpty());
        QCOMPARE(gear().data()->items.size(), 3);
        QVERIFY(!gear().busy());
    }

    void pasteSendsTheTextAsItIs()
    {
        openSpring();
        // The heading line and the blank line at the end are sent along untrimmed. Neither counts
        // as an item: one row is imported, which makes four items from three.
        const QString text = u"Case\tDescription\tQty\tValue\tOrigin\nCase 4\tDI box\t2\t45.00\tDE\n\n"_s;
        const auto failure = test::await(gear().paste(TourScope(store()), text));
        QVERIFY(!failure);
        const auto sent = PlanBusTest::writes(m_server);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, base);
        // The extra parentheses keep the macro from splitting the braced object at its commas.
        QCOMPARE(PlanBusTest::body(sent.first()), (QJsonObject{{u"what"_s, u"paste"_s}, {u"paste"_s, text}}));
        QCOMPARE(sent.first().header(u"Authorization"_s), u"Bearer core-token-tina"_s);
        QCOMPARE(sent.first().header(u"Content-Type"_s), u"application/json"_s);
        QCOMPARE(gear().data()->imported, std::optional(1));
        QCOMPARE(gear().data()->items.size(), 4);
    }

    void aRejectedPasteNamesItsRows()
    {
        openSpring();
        // Without a heading the columns go by position, the sixth being the quantity. The first
        // row is fine, the second has no description, the third has "lots" as its quantity. One
        // bad row is enough to import none, so the count stays at three.
        const auto failure = test::await(gear().paste(TourScope(store()), u"Case 4\tDI box\tBSS\t\t\t2\nCase 5\t\t\t\t\t1\nCase 6\tAmp\t\t\t\tlots\n"_s));
        QVERIFY(failure);
        QCOMPARE(failure->message, u"2 of the rows could not be read; nothing was imported."_s);
        // Row 2 has a gap before the dash because the item's name, which would stand there, is
        // what is missing.
        QCOMPARE(failure->rows, (QStringList{u"Row 2:  – Description missing"_s, u"Row 3: Amp – Qty must be a whole number"_s}));
        QCOMPARE(gear().data()->items.size(), 3);
        QVERIFY(!gear().busy());
    }

    void aPasteAnsweredWith401SignsOut()
    {
        openSpring();
        // A 401 does two things: its message is returned like any other failure, and the store
        // loses its user.
        m_server.setReply(u"POST"_s, base, standin::Reply{401, R"({"message":"Session expired."})"_ba});
        const auto failure = test::await(gear().paste(TourScope(store()), u"x"_s));
        QCOMPARE(failure->message, u"Session expired."_s);
        QVERIFY(!store().user());
    }

    void aPasteWithoutTourSendsNothing()
    {
        // With no tour selected, the scope names none; the paste then ends without a request and
        // without a failure.
        const auto failure = test::await(gear().paste(TourScope(store()), u"Case 1\tAmp"_s));
        QVERIFY(!failure);
        QCOMPARE(m_server.requests().size(), 0);
    }

    void aPasteWithoutAnswerReportsTheConnection()
    {
        openSpring();
        standin::Reply drop;
        drop.drop = true;
        m_server.setReply(u"POST"_s, base, drop);
        const auto failure = test::await(gear().paste(TourScope(store()), u"Case 1\tAmp"_s));
        // No answer arrived that could carry a message, so this text is the app's own.
        QCOMPARE(failure->message, u"No connection to Roadbrindle."_s);
        QVERIFY(!gear().busy());
    }

    void anUnreadablePasteAnswerIsNotSentAgain()
    {
        openSpring();
        m_server.setReply(u"POST"_s, base, standin::Reply{200, "{}"_ba, "application/json", 0, false, 1});
        const auto failure = test::await(gear().paste(TourScope(store()), u"Case 1\tAmp"_s));
        // The rows were taken; the list is read again instead of offering to import them twice.
        QVERIFY(!failure);
        // Opening the tour cleared the log, so this one GET is the list being read again after the
        // paste.
        QCOMPARE(m_server.requests(u"GET"_s, base).size(), 1);
    }
};

QTEST_MAIN(PlanGearModelTest)
#include "tst_plan_gear_model.moc"
