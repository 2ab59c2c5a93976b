// The console model: what each loader asks, what it keeps, and which answers it drops.

#include "AdminTest.h"
#include "app/ShellTest.h"

#include "admin/AdminModel.h"

#include <QtCore/QDate>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// A year's books with nothing in them: what a late answer for another year brings.
QByteArray emptyBooks(int year)
{
    // arg() replaces every %1, so the top-level year, the one entry in years and the summary's
    // year always agree: emptyBooks(2024) puts 2024 in all three. The rows stay empty, which is
    // how a test tells this answer from the dataset's books.
    return QStringLiteral(R"({"year":%1,"years":[%1],"show":"all","summary":{"year":%1,"income":0,"expense":0,)"
                          R"("result":0,"openIn":0,"nOpenIn":0,"openOut":0,"nOpenOut":0,"months":[],"sources":[],)"
                          R"("sinks":[],"fixedOut":0,"fixedIn":0,"mrr":0,"arr":0,"nPaying":0,"fixedVsMrr":0,)"
                          R"("nOtherCurrency":0},"rows":[],"recurring":[],"categories":[],"intervals":[],"orgs":[],)"
                          R"("csv":"","xlsx":""})")
        .arg(year)
        .toUtf8();
}

// A complete, well-formed answer, so a test that expects it to be dropped can't pass just because
// parsing failed.
const QByteArray kOverview = R"({"n_orgs":1,"mrr":0,"paid_month":0,"n_users":1,"n_active_users":0,"n_tours":0,"recent":[],"log":[],"ai":{"n":0,"cost":"0"},"chat":{"n":0,"cost":"0","limit":0,"on":false},"settings":{"signup_open":false,"chat_enabled":false,"chat_monthly_limit":0}})";

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the test of the same name, and init() and cleanup() run around each row, not
// just around each test.
class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void queryEncoding_data();
    void queryEncoding();
    void sectionLoads_data();
    void sectionLoads();
    void firstBooksRequest();
    void searchesAreEncoded();
    void noSelectionSendsNothing();
    void staleCompanyIsDropped();
    void lateAnswerForEarlierValueIsDropped_data();
    void lateAnswerForEarlierValueIsDropped();
    void failedCompanyClearsDetail();
    void failedListsStillCountAsLoaded();
    void signOutForgetsEverything();

private:
    // Every call reaches the same instance, so a value set through one call is what a later load
    // sends.
    AdminModel &model() { return AdminModel::shared(); }
    AdminTest::Session m_s;
};

// The new session gives each test its own server and store. If the check on the server fails, Qt
// Test skips the test body, which would otherwise dereference m_s.server.
void ModelTest::init()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
}

void ModelTest::cleanup()
{
    AdminTest::finish(m_s);
}

void ModelTest::queryEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("empty") << QString() << QString();
    // A raw & or = would split the parameter, and a raw + is read as a blank by servers that
    // decode form data, so + has to become %2B and the blank %20.
    QTest::newRow("reserved") << u"a b&c=d+e?f"_s << u"a%20b%26c%3Dd%2Be%3Ff"_s;
    // Encoding works on UTF-8 bytes: ü is the two bytes C3 BC and so gives two escapes.
    QTest::newRow("umlaut") << u"Müller"_s << u"M%C3%BCller"_s;
    QTest::newRow("plain") << u"Tour-2025.v2"_s << u"Tour-2025.v2"_s;
    // These marks pass through unchanged, "/" included. That suits a query value but not a path
    // segment, where staleCompanyIsDropped() expects "/" as %2F.
    QTest::newRow("kept marks") << u"!$'()*,/:;@_~"_s << u"!$'()*,/:;@_~"_s;
    // A raw # would end the query and start the fragment. The percent sign must itself be escaped,
    // or the text after it could be read as an escape.
    QTest::newRow("hash and percent") << u"#1 100%"_s << u"%231%20100%25"_s;
}

void ModelTest::queryEncoding()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(AdminModel::q(text), encoded);
}

void ModelTest::sectionLoads_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("path");
    // An empty section name falls back to the overview instead of loading nothing.
    QTest::newRow("none") << QString() << u"/api/v1/admin/overview"_s;
    QTest::newRow("overview") << u"overview"_s << u"/api/v1/admin/overview"_s;
    // Settings have no address of their own; the overview answer carries them in its settings
    // object.
    QTest::newRow("settings") << u"settings"_s << u"/api/v1/admin/overview"_s;
    QTest::newRow("companies") << u"companies"_s << u"/api/v1/admin/orgs?q="_s;
    QTest::newRow("users") << u"users"_s << u"/api/v1/admin/users?q="_s;
    QTest::newRow("errors") << u"errors"_s << u"/api/v1/admin/errors"_s;
    QTest::newRow("feedback") << u"feedback"_s << u"/api/v1/admin/feedback?status="_s;
    QTest::newRow("mail") << u"mail"_s << u"/api/v1/admin/mail"_s;
    // The year 2025 is never set in sectionLoads(), so the row relies on it being in place once
    // init() is done. Empty searches still send "q=".
    QTest::newRow("finance") << u"finance"_s << u"/api/v1/admin/finance?year=2025&show=all&q="_s;
}

void ModelTest::sectionLoads()
{
    QFETCH(QString, section);
    QFETCH(QString, path);
    ShellTest::wait(model().load(AdminSections::fromRaw(section), *m_s.store));
    // Comparing the whole list also catches a section that sends a second request, not just one
    // that asks the wrong path.
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s), QStringList{path});
}

void ModelTest::firstBooksRequest()
{
    // reset() drops the year the other tests work with and returns the model to the current one,
    // which the first books request must then carry.
    model().reset();
    QCOMPARE(model().year(), QDate::currentDate().year());
    ShellTest::wait(model().loadFinance(*m_s.store));
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s),
             QStringList{u"/api/v1/admin/finance?year=%1&show=all&q="_s.arg(QDate::currentDate().year())});
    QVERIFY(model().finance().has_value());
    QCOMPARE(model().finance()->year, QDate::currentDate().year());
}

// The setters only store the text; the request goes out with the load that follows. Three loads
// therefore give exactly three entries, in the order they were sent.
void ModelTest::searchesAreEncoded()
{
    model().setOrgQuery(u"Hall & Oates"_s);
    ShellTest::wait(model().loadOrgs(*m_s.store));
    QCOMPARE(model().orgs().size(), 1);
    QCOMPARE(model().orgs().first().id, u"org-hall"_s);
    model().setUserQuery(u"mo@"_s);
    ShellTest::wait(model().loadUsers(*m_s.store));
    QCOMPARE(model().users().size(), 1);
    model().setFinShow(u"open"_s);
    model().setFinQuery(u"Hetz ner?"_s);
    ShellTest::wait(model().loadFinance(*m_s.store));
    // The parentheses around the list are needed: the preprocessor doesn't treat braces as
    // grouping, so the commas would otherwise split the macro's arguments.
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s),
             (QStringList{u"/api/v1/admin/orgs?q=Hall%20%26%20Oates"_s, u"/api/v1/admin/users?q=mo@"_s,
                          u"/api/v1/admin/finance?year=2025&show=open&q=Hetz%20ner%3F"_s}));
}

void ModelTest::noSelectionSendsNothing()
{
    // A company is loaded first so that there is a detail to clear. The request list is emptied
    // afterwards, so the final check counts only the load made without a selection.
    model().setSelectedOrg(u"org-hall"_s);
    ShellTest::wait(model().loadOrg(*m_s.store));
    QVERIFY(model().org().has_value());
    model().setSelectedOrg(std::nullopt);
    m_s.server->clearRequests();
    ShellTest::wait(model().loadOrg(*m_s.store));
    QVERIFY(!model().org().has_value());
    QVERIFY(m_s.server->requests().isEmpty());
}

void ModelTest::staleCompanyIsDropped()
{
    // An identifier with "/" and a blank stays one path segment.
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/orgs/org-hall"_s,
                         standin::Reply{200, R"({"id":"org-hall","name":"Late","xrv_link":false,"is_demo":false,"n_tours":0,"n_team":0,"members":[],"invites":[],"tours":[],"log":[]})", "application/json", 300});
    // A QCoro task starts running when it is called, so the first load has taken up org-hall
    // before the selection changes. Its reply is held back and arrives after the second one.
    model().setSelectedOrg(u"org-hall"_s);
    auto first = model().loadOrg(*m_s.store);
    model().setSelectedOrg(u"org/xrv 7"_s);
    ShellTest::wait(model().loadOrg(*m_s.store));
    QCOMPARE(model().org()->name, u"Linked Live"_s);
    // Waiting for the slow load before the last check makes sure its answer has been handled;
    // otherwise the test could end before "Late" had a chance to overwrite the detail.
    ShellTest::wait(std::move(first));
    QCOMPARE(model().org()->id, u"org/xrv 7"_s);
    QCOMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/orgs/org%2Fxrv%207"_s).size(), 1);
}

// The operator changes the year, the filter or a search while the read for the earlier value is
// still on its way; that answer arrives last and must not show under the new value.
void ModelTest::lateAnswerForEarlierValueIsDropped_data()
{
    // Each late body is valid but has an empty list, while the dataset's answer has entries. A
    // filled list at the end therefore shows which answer was kept.
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("lateBody");
    QTest::newRow("books of an earlier year") << u"finance"_s << u"/api/v1/admin/finance"_s << emptyBooks(2024);
    // Here both answers are for 2025, so comparing the year can't tell them apart; the check on
    // the rows does.
    QTest::newRow("books of another filter") << u"finance show"_s << u"/api/v1/admin/finance"_s << emptyBooks(2025);
    QTest::newRow("books search") << u"finance search"_s << u"/api/v1/admin/finance"_s << emptyBooks(2025);
    QTest::newRow("feedback filter") << u"feedback"_s << u"/api/v1/admin/feedback"_s
                                     << QByteArray(R"({"feedback":[],"kinds":{}})");
    QTest::newRow("company search") << u"orgs"_s << u"/api/v1/admin/orgs"_s << QByteArray(R"({"orgs":[]})");
    QTest::newRow("user search") << u"users"_s << u"/api/v1/admin/users"_s << QByteArray(R"({"users":[]})");
}

void ModelTest::lateAnswerForEarlierValueIsDropped()
{
    QFETCH(QString, read);
    QFETCH(QString, path);
    QFETCH(QByteArray, lateBody);
    // Only the first request waits; the second gets the dataset's answer at once.
    standin::Reply late{200, lateBody, "application/json", 400};
    // The delayed reply is used up by one request, so the second load falls through to the
    // dataset.
    late.times = 1;
    m_s.server->setReply(u"GET"_s, path, late);
    AppStore &s = *m_s.store;
    // The lambda has plain returns and is no coroutine itself; it hands on the loader's task. The
    // prefix test covers all three finance rows, and any name not listed loads the users.
    const auto load = [&]() -> QCoro::Task<> {
        if (read.startsWith(u"finance"_s))
            return model().loadFinance(s);
        if (read == u"feedback"_s)
            return model().loadFeedback(s);
        if (read == u"orgs"_s)
            return model().loadOrgs(s);
        return model().loadUsers(s);
    };
    // True sets the earlier value, false the one that must win. The two have to differ in each
    // branch, or the late answer would match the current value and rightly be kept.
    const auto choose = [&](bool first) {
        if (read == u"finance"_s)
            model().setYear(first ? 2024 : 2025);
        else if (read == u"finance show"_s)
            model().setFinShow(first ? u"open"_s : u"all"_s);
        else if (read == u"finance search"_s)
            model().setFinQuery(first ? u"nothing like it"_s : QString());
        else if (read == u"feedback"_s)
            model().setFeedbackStatus(first ? u"done"_s : QString());
        else if (read == u"orgs"_s)
            model().setOrgQuery(first ? u"nothing like it"_s : QString());
        else
            model().setUserQuery(first ? u"nothing like it"_s : QString());
    };
    choose(true);
    auto first = load();
    // This runs the event loop until the server has seen the first request. Without it the second
    // request could arrive first and take the delayed reply, reversing the case under test.
    QTRY_COMPARE(m_s.server->requests(u"GET"_s, path).size(), 1);
    choose(false);
    ShellTest::wait(load());
    ShellTest::wait(std::move(first));
    // Two requests show that the second load really asked again instead of relying on the one
    // under way.
    QCOMPARE(m_s.server->requests(u"GET"_s, path).size(), 2);
    if (read.startsWith(u"finance"_s)) {
        QCOMPARE(model().finance()->year, 2025);
        QVERIFY(!model().finance()->rows.isEmpty());
    } else if (read == u"feedback"_s) {
        QVERIFY(!model().feedback()->feedback.isEmpty());
    } else if (read == u"orgs"_s) {
        QVERIFY(!model().orgs().isEmpty());
    } else {
        QVERIFY(!model().users().isEmpty());
    }
}

// Unlike the overview, a company's detail is not kept when a reload fails. The server's message
// ends up in the store's banner.
void ModelTest::failedCompanyClearsDetail()
{
    model().setSelectedOrg(u"org-hall"_s);
    ShellTest::wait(model().loadOrg(*m_s.store));
    QVERIFY(model().org().has_value());
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/orgs/org-hall"_s, standin::Reply{500, R"({"message":"Boom"})"});
    ShellTest::wait(model().loadOrg(*m_s.store));
    QVERIFY(!model().org().has_value());
    QCOMPARE(m_s.store->banner(), std::optional(u"Boom"_s));
}

void ModelTest::failedListsStillCountAsLoaded()
{
    for (const char *path : {"/api/v1/admin/orgs", "/api/v1/admin/users", "/api/v1/admin/errors"})
        m_s.server->setReply(u"GET"_s, QString::fromLatin1(path), standin::Reply{500, R"({"message":"Down"})"});
    ShellTest::wait(model().loadOrgs(*m_s.store));
    ShellTest::wait(model().loadUsers(*m_s.store));
    ShellTest::wait(model().loadErrors(*m_s.store));
    // The loaded flags mean that a load has finished, not that it succeeded; the error text is
    // kept separately under the section's name.
    QVERIFY(model().orgsLoaded() && model().usersLoaded() && model().errorsLoaded());
    QVERIFY(model().orgs().isEmpty() && model().users().isEmpty() && model().errors().isEmpty());
    QCOMPARE(model().failure(u"users"_s), std::optional(u"Down"_s));

    // A later failure keeps what an earlier load brought.
    m_s.server->clearReplies();
    ShellTest::wait(model().loadOverview(*m_s.store));
    QVERIFY(model().overview().has_value());
    QVERIFY(!model().failure(u"overview"_s));
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/overview"_s, standin::Reply{500, R"({"message":"Down"})"});
    ShellTest::wait(model().loadOverview(*m_s.store));
    // The 42 users come from the successful load; the failed one must leave them in place.
    QCOMPARE(model().overview()->nUsers, 42);
}

void ModelTest::signOutForgetsEverything()
{
    model().setOrgQuery(u"Hall"_s);
    model().setSelectedOrg(u"org-hall"_s);
    model().setSection(AdminSection::companies);
    ShellTest::wait(model().loadOrgs(*m_s.store));
    ShellTest::wait(model().loadOrg(*m_s.store));
    // An answer still on its way when the operator signs out is dropped.
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/overview"_s,
                         standin::Reply{200, kOverview, "application/json", 300});
    auto late = model().loadOverview(*m_s.store);
    // The checks follow without running the event loop, so logout() has to clear the model before
    // it returns. The section goes back to the overview rather than to none.
    m_s.store->logout();
    QVERIFY(model().orgs().isEmpty());
    QVERIFY(!model().orgsLoaded());
    QVERIFY(model().orgQuery().isEmpty());
    QVERIFY(!model().selectedOrg() && !model().org());
    QCOMPARE(model().section(), std::optional(AdminSection::overview));
    // The reply is a good one with status 200, so an overview that is still empty after this wait
    // means the answer was dropped because of the sign-out.
    ShellTest::wait(std::move(late));
    QVERIFY(!model().overview().has_value());
}

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT parts to link.
QTEST_MAIN(ModelTest)
#include "tst_model.moc"
