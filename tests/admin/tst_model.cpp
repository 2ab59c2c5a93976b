// The console model: what each loader asks, what it keeps, and which answers it drops.

#include "AdminTest.h"
#include "app/ShellTest.h"

#include "admin/AdminModel.h"

#include <QtCore/QDate>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kOverview = R"({"n_orgs":1,"mrr":0,"paid_month":0,"n_users":1,"n_active_users":0,"n_tours":0,"recent":[],"log":[],"ai":{"n":0,"cost":"0"},"chat":{"n":0,"cost":"0","limit":0,"on":false},"settings":{"signup_open":false,"chat_enabled":false,"chat_monthly_limit":0}})";

} // namespace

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
    void failedCompanyClearsDetail();
    void failedListsStillCountAsLoaded();
    void signOutForgetsEverything();

private:
    AdminModel &model() { return AdminModel::shared(); }
    AdminTest::Session m_s;
};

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
    QTest::newRow("reserved") << u"a b&c=d+e?f"_s << u"a%20b%26c%3Dd%2Be%3Ff"_s;
    QTest::newRow("umlaut") << u"Müller"_s << u"M%C3%BCller"_s;
    QTest::newRow("plain") << u"Tour-2025.v2"_s << u"Tour-2025.v2"_s;
    QTest::newRow("kept marks") << u"!$'()*,/:;@_~"_s << u"!$'()*,/:;@_~"_s;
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
    QTest::newRow("none") << QString() << u"/api/v1/admin/overview"_s;
    QTest::newRow("overview") << u"overview"_s << u"/api/v1/admin/overview"_s;
    QTest::newRow("settings") << u"settings"_s << u"/api/v1/admin/overview"_s;
    QTest::newRow("companies") << u"companies"_s << u"/api/v1/admin/orgs?q="_s;
    QTest::newRow("users") << u"users"_s << u"/api/v1/admin/users?q="_s;
    QTest::newRow("errors") << u"errors"_s << u"/api/v1/admin/errors"_s;
    QTest::newRow("feedback") << u"feedback"_s << u"/api/v1/admin/feedback?status="_s;
    QTest::newRow("mail") << u"mail"_s << u"/api/v1/admin/mail"_s;
    QTest::newRow("finance") << u"finance"_s << u"/api/v1/admin/finance?year=2025&show=all&q="_s;
}

void ModelTest::sectionLoads()
{
    QFETCH(QString, section);
    QFETCH(QString, path);
    ShellTest::wait(model().load(AdminSections::fromRaw(section), *m_s.store));
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s), QStringList{path});
}

void ModelTest::firstBooksRequest()
{
    model().reset();
    QCOMPARE(model().year(), QDate::currentDate().year());
    ShellTest::wait(model().loadFinance(*m_s.store));
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/finance"_s),
             QStringList{u"/api/v1/admin/finance?year=%1&show=all&q="_s.arg(QDate::currentDate().year())});
    QVERIFY(model().finance().has_value());
    QCOMPARE(model().finance()->year, QDate::currentDate().year());
}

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
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s),
             (QStringList{u"/api/v1/admin/orgs?q=Hall%20%26%20Oates"_s, u"/api/v1/admin/users?q=mo@"_s,
                          u"/api/v1/admin/finance?year=2025&show=open&q=Hetz%20ner%3F"_s}));
}

void ModelTest::noSelectionSendsNothing()
{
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
    model().setSelectedOrg(u"org-hall"_s);
    auto first = model().loadOrg(*m_s.store);
    model().setSelectedOrg(u"org/xrv 7"_s);
    ShellTest::wait(model().loadOrg(*m_s.store));
    QCOMPARE(model().org()->name, u"Linked Live"_s);
    ShellTest::wait(std::move(first));
    QCOMPARE(model().org()->id, u"org/xrv 7"_s);
    QCOMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/orgs/org%2Fxrv%207"_s).size(), 1);
}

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
    m_s.store->logout();
    QVERIFY(model().orgs().isEmpty());
    QVERIFY(!model().orgsLoaded());
    QVERIFY(model().orgQuery().isEmpty());
    QVERIFY(!model().selectedOrg() && !model().org());
    QCOMPARE(model().section(), std::optional(AdminSection::overview));
    ShellTest::wait(std::move(late));
    QVERIFY(!model().overview().has_value());
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
