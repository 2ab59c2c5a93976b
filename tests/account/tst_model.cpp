// The account model follows the signed-in user once attached.

#include "AccountTest.h"
#include "app/ShellTest.h"

#include "account/AccountModel.h"
#include "core/Cache.h"
#include "core/HeapTrim.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheUser();
    void offlineStartUsesCachedFlags();
    void onlyTheLatestReadIsApplied();
    void aProfileNobodyShowsIsLetGo();

private:
    int flagRequests() const { return int(m_server->requests(u"GET"_s, u"/api/v1/me/flags"_s).size()); }

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void ModelTest::init()
{
    m_server = AccountTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
}

void ModelTest::cleanup()
{
    m_store.reset();
    m_server.reset();
}

void ModelTest::followsTheUser()
{
    // Attached while signed out: nothing is asked.
    AccountModel::shared().attach(*m_store);
    QVERIFY(AccountModel::shared().isAttached());
    QTest::qWait(20);
    QCOMPARE(flagRequests(), 0);
    QVERIFY(!AccountModel::shared().flags());

    // A second attach, with another store, changes nothing.
    AppStore other;
    AccountModel::shared().attach(other);

    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    QTRY_VERIFY(AccountModel::shared().flags().has_value());
    QCOMPARE(flagRequests(), 1);
    QVERIFY(AccountModel::shared().flags()->org.has_value());

    // The same user written again asks nothing; a new name reloads.
    m_store->setUser(m_store->user());
    QTest::qWait(20);
    QCOMPARE(flagRequests(), 1);
    User renamed = *m_store->user();
    renamed.name = u"Tina M."_s;
    m_store->setUser(renamed);
    QTRY_COMPARE(flagRequests(), 2);

    // The profile waits for the profile tab; sign-out clears both.
    QVERIFY(!AccountModel::shared().profile());
    ShellTest::wait(AccountModel::shared().loadProfile(*m_store));
    QVERIFY(AccountModel::shared().profile().has_value());
    m_store->logout();
    QVERIFY(!AccountModel::shared().flags());
    QVERIFY(!AccountModel::shared().profile());

    // Loading while signed out sends nothing.
    m_server->clearRequests();
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    ShellTest::wait(AccountModel::shared().loadProfile(*m_store));
    QVERIFY(m_server->requests().isEmpty());
}

void ModelTest::offlineStartUsesCachedFlags()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    QVERIFY(QFile::exists(Cache::file(u"me-flags"_s)));
    AccountModel::shared().reset();
    standin::Reply silence;
    silence.drop = true; // no answer at all
    m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, silence);
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    QVERIFY(AccountModel::shared().flags().has_value());
    QCOMPARE(AccountModel::shared().flags()->org->name, u"Brindle Touring"_s);
}

// Reads overlap (the company area, the settings window and a refresh each ask): an older read
// answered last never puts its flags back, and flags set by hand win over reads asked before.
void ModelTest::onlyTheLatestReadIsApplied()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    const auto lateFlags = [&](const QString &company) {
        const QJsonObject org{{u"id"_s, u"org-1"_s}, {u"name"_s, company}, {u"role"_s, u"owner"_s}};
        const QJsonObject flags{{u"superadmin"_s, false}, {u"email_verified"_s, true},  {u"has_password"_s, true},
                                {u"can_create_tours"_s, true}, {u"org_admin"_s, true}, {u"org"_s, org},
                                {u"orgs"_s, QJsonArray{org}}};
        standin::Reply late{200, QJsonDocument(flags).toJson()};
        late.delayMs = 400;
        late.times = 1;
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, late);
    };
    const auto company = [] { return AccountModel::shared().flags()->org->name; };

    lateFlags(u"Old Name"_s);
    const int asked = flagRequests();
    auto older = AccountModel::shared().loadFlags(*m_store);
    QTRY_COMPARE(flagRequests(), asked + 1); // the stand-in holds the older one
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    QCOMPARE(company(), u"Brindle Touring"_s);
    ShellTest::wait(std::move(older));
    QCOMPARE(company(), u"Brindle Touring"_s);

    lateFlags(u"Old Name"_s);
    auto pending = AccountModel::shared().loadFlags(*m_store);
    AccountFlags set = *AccountModel::shared().flags();
    set.org->name = u"Set Here"_s;
    AccountModel::shared().setFlags(set);
    ShellTest::wait(std::move(pending));
    QCOMPARE(company(), u"Set Here"_s);

    // A read asked after the value was set is applied again.
    lateFlags(u"Newest"_s);
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    QCOMPARE(company(), u"Newest"_s);
}

// A profile no window shows goes at a quiet point and comes back from its kept copy with the
// service out of reach; the flags the window's menus hear stay, and so does a profile a write
// set since its read.
void ModelTest::aProfileNobodyShowsIsLetGo()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    ShellTest::wait(AccountModel::shared().loadFlags(*m_store));
    ShellTest::wait(AccountModel::shared().loadProfile(*m_store));
    QVERIFY(AccountModel::shared().profile());
    const QString name = AccountModel::shared().profile()->name;
    QTRY_VERIFY(QFileInfo(Cache::file(u"me-profile"_s)).size() > 0);
    HeapTrim quietPoint;
    quietPoint.quietNow();
    QVERIFY(!AccountModel::shared().profile());
    QVERIFY(AccountModel::shared().flags());

    standin::Reply silence;
    silence.drop = true;
    m_server->setReply(u"GET"_s, u"/api/v1/me/profile"_s, silence);
    bool shownAtOnce = false;
    auto reading = AccountModel::shared().loadProfile(*m_store);
    shownAtOnce = AccountModel::shared().profile().has_value();
    ShellTest::wait(std::move(reading));
    QVERIFY2(shownAtOnce, "the kept copy shows while the service is asked");
    QCOMPARE(AccountModel::shared().profile()->name, name);

    AccountProfile saved = *AccountModel::shared().profile();
    saved.name = u"Saved Just Now"_s;
    AccountModel::shared().setProfile(saved);
    quietPoint.quietNow();
    QVERIFY(AccountModel::shared().profile());
    QCOMPARE(AccountModel::shared().profile()->name, u"Saved Just Now"_s);
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
