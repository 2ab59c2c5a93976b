// The plan model against the stand-in: the overview of the selected tour, stale answers, the
// pages a user sees, and the small request helpers, as tables of cases.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "plan/PlanModel.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/KeptAheadCases.h"

#include "PlanTestSession.h"

#include <QtCore/QFile>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;
// The slash, space and question mark would each break a request path if they went in unescaped.
// loadsTheSelectedTour relies on this to check that the id travels as fall%2Fleg%202%3F.
const QString fall = u"fall/leg 2?"_s;

// Only Json::DecodeError counts as a refusal. Any other exception passes through and fails the
// calling test instead of reading as "does not decode".
bool overviewDecodes(const QByteArray &json)
{
    try {
        Json::decode<PlanOverview>(json);
        return true;
    } catch (const Json::DecodeError &) {
        return false;
    }
}

// Pastes the tour text into the smallest plan that decodes: day_types and days must both be
// present, even when empty, as the rows of decoding_data show. tourJson has to be a whole JSON
// object, otherwise the DecodeError reaches the caller.
PlanOverview overviewWith(const QByteArray &tourJson)
{
    return Json::decode<PlanOverview>(R"({"tour":)"_ba + tourJson + R"(,"day_types":[],"days":[]})"_ba);
}

// The spring tour's plan named `name`, answered once after `delayMs`.
standin::Reply slowPlan(const QByteArray &name, int delayMs)
{
    standin::Reply reply{200, R"({"tour":{"id":"t-spring","name":")"_ba + name
                                  + R"(","start_date":"2025-01-01","end_date":"2025-01-02"},"day_types":[],"days":[]})"_ba};
    reply.delayMs = delayMs;
    reply.times = 1;
    return reply;
}

// Keeps the order of the pages, so comparing the result checks their sequence as well as which
// ones are there.
QStringList rawValues(const QList<PlanPage> &pages)
{
    QStringList out;
    for (const PlanPage page : pages)
        out << page.rawValue();
    return out;
}

} // namespace

class PlanModelTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    // Set by init and emptied by cleanup. store() dereferences it unchecked, so it may be used
    // only between the two.
    std::unique_ptr<AppStore> m_store;
    AppStore &store() { return *m_store; }
    PlanModel &plan() { return PlanModel::shared(); }

    // Selects the tour and runs the event loop for up to 10 seconds until the store reports its
    // days loaded, so a test starts its plan requests from a settled store. A test that needs the
    // selection to change in the middle of a request calls setSelectedTourID itself.
    void openTour(const QString &tour)
    {
        store().setSelectedTourID(tour);
        QVERIFY(QTest::qWaitFor([&] { return store().daysLoaded(); }, 10000));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_store = test::planSignIn(m_server, [this] { plan().reset(); });
        QVERIFY(m_store);
        // Signing in sends requests of its own. Clearing them last lets a test count from zero, as
        // loadsTheSelectedTour does when it expects no request at all.
        m_server.clearRequests();
    }

    // The shared model outlives the store, so dropping the store is not enough: without the second
    // reset the next test could start with this one's overview.
    void cleanup()
    {
        m_store.reset();
        plan().reset();
    }

    // While the service is out of reach the kept plan is there as the load starts, not once its
    // request has failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        openTour(spring);
        test::await(plan().load(store())); // kept on disk
        const PlanOverview kept = *plan().overview();
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s, standin::Reply{.drop = true});
        test::await(plan().load(store())); // no answer: the store is offline now
        QVERIFY(store().offlineSince());

        // Empties the model in memory, so the overview compared below can come only from the kept
        // copy and not from the earlier load.
        plan().reset();
        // A QCoro task runs at once up to its first suspension. The comparison on the next line
        // therefore sees what load did before the event loop had a chance to deliver any network
        // result.
        QCoro::Task<> loading = plan().load(store());
        QCOMPARE(plan().overview(), std::optional(kept));
        // Lets the request fail for good; the kept plan must still be there afterwards and the
        // loading flag must be down.
        test::await(std::move(loading));
        QCOMPARE(plan().overview(), std::optional(kept));
        QVERIFY(!plan().loading());
    }

    // A stored session's last tour has its kept plan decoded ahead, off the main thread. That
    // copy shows only for its own tour, only while it is still the copy on disk, and only while
    // the service is out of reach: the service's plan shows otherwise.
    void keptCopyDecodedAheadShowsOnlyWhileCurrent_data() { test::keptAheadCases(spring); }

    void keptCopyDecodedAheadShowsOnlyWhileCurrent()
    {
        QFETCH(QString, preparedFor);
        QFETCH(bool, writtenAnew);
        QFETCH(bool, answers);
        openTour(spring);
        test::await(plan().load(store())); // kept on disk
        const PlanOverview fresh = *plan().overview();
        const QString path = u"/api/v1/tours/t-spring/plan"_s;
        if (!answers) {
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
            test::await(plan().load(store())); // no answer: the store is offline now
            QVERIFY(store().offlineSince());
        }
        plan().reset();
        const QString springFile = Cache::file(u"plan-t-spring"_s);
        QFile keptFile(springFile);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        const QByteArray keptBytes = keptFile.readAll();
        keptFile.close();
        // Another plan: what a copy decoded ahead would wrongly show.
        const QByteArray other =
            R"({"tour":{"id":"t-spring","name":"Decoded ahead","start_date":"2025-01-01","end_date":"2025-01-02"},"day_types":[],"days":[]})";
        QVERIFY(overviewDecodes(other));
        if (preparedFor.isEmpty()) {
            QCOMPARE(Settings::value(u"lastTour"_s).toString(), spring);
            PlanModel::prepareKeptCopy();
        } else {
            const QString file = Cache::file(u"plan-"_s + preparedFor);
            if (writtenAnew || answers || file != springFile)
                QVERIFY(!Cache::writeAtomically(file, other));
            PlanModel::prepareKeptCopy(preparedFor);
        }
        QVERIFY(PlanModel::keptCopyPrepared());
        QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
        if (writtenAnew)
            QVERIFY(!Cache::writeAtomically(springFile, keptBytes));

        QCoro::Task<> loading = plan().load(store());
        QVERIFY(!PlanModel::keptCopyPrepared()); // taken, or dropped
        if (answers) {
            QVERIFY(!plan().overview()); // loading, not the copy
        } else {
            QVERIFY(plan().overview());
            QCOMPARE(plan().overview()->tour.name, fresh.tour.name);
            QCOMPARE(plan().overview(), std::optional(fresh));
        }
        test::await(std::move(loading));
        QCOMPARE(plan().overview(), std::optional(fresh));
    }

    // At a quiet point with no page on show the overview goes once its copy on disk gives it
    // back, unless a page was asked to open a job or a plan with it. The next open shows the
    // copy read back at once, with the service answering (where a kept copy alone would wait
    // for it), and the service's answer renews it.
    void anOverviewLetGoIsReadBackAtOnce_data()
    {
        QTest::addColumn<QString>("asked"); // what a page was asked to open: "", "job" or "ai"
        QTest::addColumn<bool>("letsGo");
        QTest::newRow("nothing asked") << QString() << true;
        QTest::newRow("a job asked to open") << u"job"_s << false;
        QTest::newRow("a plan asked to open") << u"ai"_s << false;
    }

    void anOverviewLetGoIsReadBackAtOnce()
    {
        QFETCH(QString, asked);
        QFETCH(bool, letsGo);
        openTour(spring);
        test::await(plan().load(store()));
        const PlanOverview read = *plan().overview();
        Cache::settle(); // its copy is on disk
        if (asked == u"job"_s)
            plan().setOpenJobID(u"j-1"_s);
        else if (asked == u"ai"_s)
            plan().setOpenAIID(u"ai-1"_s);
        plan().letGo();
        QCOMPARE(plan().overview().has_value(), !letsGo);

        const QString path = u"/api/v1/tours/t-spring/plan"_s;
        m_server.setReply(u"GET"_s, path, slowPlan("Renewed", 300));
        QCoro::Task<> loading = plan().load(store());
        QVERIFY(!store().offlineSince());
        QCOMPARE(plan().overview(), std::optional(read));
        test::await(std::move(loading));
        QVERIFY(plan().overview());
        QCOMPARE(plan().overview()->tour.name, u"Renewed"_s);
    }

    // The page's own read and a refresh overlap: an older read answered after a newer one
    // never puts its older plan back.
    void anOlderReadAnsweredLastIsDropped()
    {
        openTour(spring);
        test::await(plan().load(store()));
        const PlanOverview fresh = *plan().overview();
        const QString path = u"/api/v1/tours/t-spring/plan"_s;
        m_server.setReply(u"GET"_s, path, slowPlan("Older", 400));
        const qsizetype asked = m_server.requests(u"GET"_s, path).size();
        QCoro::Task<> older = plan().load(store());
        QTRY_COMPARE(m_server.requests(u"GET"_s, path).size(), asked + 1); // the stand-in holds it
        test::await(plan().load(store()));
        test::await(std::move(older));
        QCOMPARE(plan().overview(), std::optional(fresh));
        QVERIFY(!plan().loading());
    }

    // Each row changes one thing against a minimal valid plan, so a wrong result points at a
    // single rule of the decoder.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        const QByteArray tour = R"({"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02"})"_ba;
        QTest::newRow("empty lists") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[]})"_ba << true;
        QTest::newRow("without day_types") << R"({"tour":)"_ba + tour + R"(,"days":[]})"_ba << false;
        QTest::newRow("without days") << R"({"tour":)"_ba + tour + R"(,"day_types":[]})"_ba << false;
        // The date is the only thing a day must have; the remaining fields may be absent.
        QTest::newRow("day with only a date") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[{"date":"2025-01-01"}]})"_ba << true;
        QTest::newRow("hidden as a number") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[{"date":"2025-01-01","hidden":1}]})"_ba << false;
        // A hold number may be text or a number: decodedValues reads the number 3 back as the text
        // "3". The distance in the next row is stricter and takes only text.
        QTest::newRow("hold number as text") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[{"date":"2025-01-01","hold_no":"3"}]})"_ba << true;
        QTest::newRow("distance as a number") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[{"date":"2025-01-01","leg":{"km":420}}]})"_ba << false;
        QTest::newRow("to-do without field") << R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[{"date":"2025-01-01","todo":[{"label":"x"}]}]})"_ba << false;
        // Only the start date is in the camel spelling while end_date keeps its underscore, so
        // both spellings may be mixed within one object.
        QTest::newRow("start date without underscore") << R"({"tour":{"id":"t","name":"T","startDate":"2025-01-01","end_date":"2025-01-02"},"day_types":[],"days":[]})"_ba << true;
    }

    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QCOMPARE(overviewDecodes(json), decodes);
    }

    void decodedValues()
    {
        const PlanOverview o = Json::decode<PlanOverview>(
            R"({"tour":{"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02"},"day_types":["show"],
               "days":[{"date":"2025-01-01","hold_no":null,"leg":{"km":"420","long":true}},{"date":"2025-01-02","hold_no":3}],
               "counts":{"days":2}})"_ba);
        QVERIFY(!o.days.at(0).holdNo); // null is none, not a JSON null
        // The JSON key is "long", which is a C++ keyword, so the member has another name and the
        // decoder must map one to the other.
        QCOMPARE(o.days.at(0).leg->isLong, std::optional(true));
        QCOMPARE(o.days.at(1).holdNo->text(), std::optional(u"3"_s));
        // A missing count differs from 0.
        PlanCounts zero = *o.counts;
        zero.manual = 0;
        // The JSON counts hold only days, so manual is unset in the decoded value and 0 in the
        // copy. Equality must keep these two apart.
        QVERIFY(!(zero == *o.counts));
    }

    void loadsTheSelectedTour()
    {
        QVERIFY(!PlanModel::base(store()));
        // With no tour selected there is no base path, so load finishes without sending anything
        // and leaves the overview empty.
        test::await(plan().load(store()));
        QVERIFY(!plan().overview());
        QCOMPARE(m_server.requests().size(), 0);

        openTour(spring);
        test::await(plan().load(store()));
        QVERIFY(plan().overview());
        QCOMPARE(plan().overview()->tour.id, spring);
        QCOMPARE(plan().overview()->days.size(), 7);
        QVERIFY(plan().canEdit());
        QVERIFY(!plan().loading());
        QCOMPARE(PlanModel::base(store()), std::optional(u"/api/v1/tours/t-spring"_s));
        // A successful load also writes the plan to disk under the tour's id; the offline tests
        // above depend on that file.
        QVERIFY(QFile::exists(Cache::file(u"plan-t-spring"_s)));
        // The same tour again keeps the pending job.
        plan().setOpenJobID(u"job-1"_s);
        test::await(plan().load(store()));
        QCOMPARE(plan().openJobID(), std::optional(u"job-1"_s));

        // Another tour clears the overview and the pending job before its request.
        openTour(fall);
        // The slash becomes %2F, the space %20 and the question mark %3F, so the id stays one path
        // segment and starts no query.
        QCOMPARE(PlanModel::base(store()), std::optional(u"/api/v1/tours/fall%2Fleg%202%3F"_s));
        test::await(plan().load(store()));
        QVERIFY(!plan().openJobID());
        QCOMPARE(plan().overview()->tour.id, fall);
        // The right to edit goes with the tour: the same user could edit spring just above.
        QVERIFY(!plan().canEdit());
    }

    void answerForAnotherTourIsDropped()
    {
        openTour(spring);
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s,
                          standin::Reply{200, R"({"tour":{"id":"t-spring","name":"Late","start_date":"2025-03-01","end_date":"2025-03-07"},"day_types":[],"days":[]})"_ba,
                                         "application/json", 300});
        // The coroutine writes to this local through a reference, so the test must wait for it to
        // turn true before returning.
        bool done = false;
        // What the coroutine needs comes in as its parameters, kept in its frame: a lambda's
        // captures end with the lambda, before the coroutine resumes.
        auto loading = [](PlanModel &model, AppStore &at, bool &finished) -> QCoro::Task<> {
            co_await model.load(at);
            finished = true;
        }(plan(), store(), done);
        // Changes the selection while the reply is still held back for 300 ms. openTour is not
        // used, since it would wait for the days first.
        store().setSelectedTourID(fall);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        // No plan was requested for the newly selected tour, so an overview here could only be the
        // late one for spring. The flag below must fall even though the answer was thrown away.
        QVERIFY(!plan().overview());
        QVERIFY(!plan().loading());
    }

    void failedReloadKeepsTheOverview()
    {
        openTour(spring);
        test::await(plan().load(store()));
        // The first load has filled the overview before the service starts answering 500, so the
        // check below is about keeping a plan, not about never having had one.
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s, standin::Reply{500, "{}", "application/json"});
        test::await(plan().load(store()));
        QVERIFY(plan().overview());
        QCOMPARE(plan().overview()->tour.id, spring);
    }

    void visiblePages_data()
    {
        QTest::addColumn<QByteArray>("tour"); // empty: no overview loaded
        QTest::addColumn<QStringList>("pages");
        const QStringList always{u"routing"_s, u"tour"_s, u"bunks"_s, u"gear"_s};
        // Tina may make PDFs and holds the schedule right on the spring tour.
        QTest::newRow("no overview") << QByteArray()
                                     << QStringList{u"routing"_s, u"tour"_s, u"tourbook"_s, u"bunks"_s, u"gear"_s, u"designer"_s};
        // The tour's own flag takes away the tour book only. The designer stays, because the
        // schedule right alone is enough for it.
        QTest::newRow("pdf false hides the tour book")
            << R"({"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02","pdf":false})"_ba
            << QStringList{u"routing"_s, u"tour"_s, u"bunks"_s, u"gear"_s, u"designer"_s};
        QTest::newRow("imports and assisted import")
            << R"({"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02","import_kinds":["csv"],"ai_enabled":true,"ai_kinds":["mail"]})"_ba
            << QStringList{u"routing"_s, u"tour"_s, u"tourbook"_s, u"bunks"_s, u"gear"_s, u"imports"_s, u"ai"_s, u"designer"_s};
        // ai_enabled is true, yet with ai_kinds empty the assisted import page stays hidden; an
        // empty import_kinds likewise hides the imports page.
        QTest::newRow("assisted import without kinds or flag")
            << R"({"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02","import_kinds":[],"ai_enabled":true,"ai_kinds":[]})"_ba
            << QStringList{u"routing"_s, u"tour"_s, u"tourbook"_s, u"bunks"_s, u"gear"_s, u"designer"_s};
    }

    void visiblePages()
    {
        QFETCH(QByteArray, tour);
        QFETCH(QStringList, pages);
        openTour(spring);
        // Empty bytes stand for "no overview", which clears both the plan and its tour id.
        // Otherwise the plan is filed under spring, whose rights decide together with the tour's
        // flags.
        if (tour.isEmpty())
            plan().setOverviewForTesting(std::nullopt, std::nullopt);
        else
            plan().setOverviewForTesting(overviewWith(tour), spring);
        QCOMPARE(rawValues(plan().pages(store())), pages);
    }

    void designerFollowsPdfOrRights()
    {
        // On the autumn tour Tina may not make PDFs but holds the schedule right.
        openTour(fall);
        // This tour has no pdf key, and such a tour does show the tour book on spring. Its absence
        // here therefore comes from the user's rights on this tour.
        plan().setOverviewForTesting(overviewWith(R"({"id":"t","name":"T","start_date":"2025-01-01","end_date":"2025-01-02"})"_ba), fall);
        QVERIFY(rawValues(plan().pages(store())).contains(u"designer"_s));
        QVERIFY(!rawValues(plan().pages(store())).contains(u"tourbook"_s));
    }

    void helpers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("camel");
        QTest::newRow("two words") << u"start_date"_s << u"startDate"_s;
        QTest::newRow("one word") << u"name"_s << u"name"_s;
        QTest::newRow("id") << u"id"_s << u"id"_s;
        // The parts after the first keep one capital and are lowered otherwise, so TEXT becomes
        // Text.
        QTest::newRow("capitals") << u"sheet_TEXT"_s << u"sheetText"_s;
        // Empty parts between or after underscores are skipped and leave no trace in the result.
        QTest::newRow("doubled and trailing") << u"sheet__text_"_s << u"sheetText"_s;
        // With nothing before the underscore there is no first word to join to, and the key comes
        // back unchanged.
        QTest::newRow("leading only") << u"_x"_s << u"_x"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void helpers()
    {
        QFETCH(QString, key);
        QFETCH(QString, camel);
        QCOMPARE(planCamel(key), camel);
    }

    void queryAndValues()
    {
        QCOMPARE(planQuery({}), QString());
        // Pairs keep their order and a key may repeat. Values are percent-encoded, including "="
        // and "&", which would otherwise split the pair, and "+", which many servers read as a
        // space.
        QCOMPARE(planQuery({{u"part"_s, u"a"_s}, {u"part"_s, u"b & c=d+e"_s}, {u"from"_s, u"2025-01-01"_s}}),
                 u"part=a&part=b%20%26%20c%3Dd%2Be&from=2025-01-01"_s);
        const QMap<QString, QString> both{{u"startDate"_s, u"camel"_s}, {u"start_date"_s, u"snake"_s}};
        // The lookup tries the camel form of the key first and falls back on the key as given, so
        // "camel" wins when both are present.
        QCOMPARE(planVal(both, u"start_date"_s), std::optional(u"camel"_s));
        QCOMPARE(planVal(QMap<QString, QString>{{u"start_date"_s, u"snake"_s}}, u"start_date"_s), std::optional(u"snake"_s));
        QVERIFY(!planVal(QMap<QString, QString>{}, u"x"_s));
        // A missing map behaves like an empty one: there is no value, and no error.
        QVERIFY(!planVal(std::nullopt, u"x"_s));
        // Raw values are matched with their case: "routing" is a page, "Routing" is not.
        QVERIFY(!PlanPage::fromRawValue(u"Routing"_s));
    }
};

// The Q_OBJECT class lives in a source file, so its generated moc code has to be included after
// the class, as the line below does.
QTEST_MAIN(PlanModelTest)
#include "tst_plan_model.moc"
