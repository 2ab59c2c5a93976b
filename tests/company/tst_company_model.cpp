// The company model: one read per section through the cached fetch, and answers that no longer
// fit are dropped.

#include "CompanyTest.h"
#include "app/ShellTest.h"
#include "support/Await.h"

#include "company/CompanyKeptInfo.h"
#include "design/AccountForm.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyDetailView.h"
#include "company/views/CompanySettingsPane.h"
#include "core/Cache.h"
#include "core/HeapTrim.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonArray>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

class CompanyModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshModel();
    void loadsPerSection_data();
    void loadsPerSection();
    void archivedListsAreKeptApart();
    void failedLoadsKeepWhatWasThere();
    void answerForTheOtherCheckboxStateIsDropped();
    void signOutDropsAndResets();
    void keptCopyShowsAtOnceWhileOffline_data();
    void aSectionNobodyShowsIsLetGo_data();
    void aSectionNobodyShowsIsLetGo();
    void keptCopyShowsAtOnceWhileOffline();
    void anOlderReadAnsweredLastIsDropped_data();
    void anOlderReadAnsweredLastIsDropped();
    void keptRecordDecodedAhead_data();
    void keptRecordDecodedAhead();
    void firstOpeningOfflineComesUpWithTheForm();

private:
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanyModelTest::init()
{
    m_server = CompanyTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    m_server->clearRequests();
}

void CompanyModelTest::cleanup()
{
    m_store.reset();
    m_server.reset();
}

void CompanyModelTest::freshModel()
{
    CompanyModel &model = CompanyModel::shared();
    QCOMPARE(model.selection(), std::optional<CompanySection>(CompanySection::settings));
    QVERIFY(!model.info() && !model.team() && !model.billing());
    QVERIFY(model.artists().isEmpty() && model.dayTypes().isEmpty());
    QVERIFY(!model.artistsLoaded() && !model.dayTypesLoaded() && !model.showArchived());
    QCOMPARE(model.nArchived(), 0);
    QCOMPARE(model.logoVersion(), 0);
    QStringList titles;
    for (const CompanySection section : CompanySection::allCases())
        titles << section.rawValue();
    QCOMPARE(titles, (QStringList{u"settings"_s, u"team"_s, u"artists"_s, u"dayTypes"_s, u"invoices"_s}));
}

void CompanyModelTest::loadsPerSection_data()
{
    QTest::addColumn<QString>("section"); // empty: none
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cacheKey");
    QTest::newRow("none") << QString() << u"/api/v1/company"_s << u"company"_s;
    QTest::newRow("settings") << u"settings"_s << u"/api/v1/company"_s << u"company"_s;
    QTest::newRow("team") << u"team"_s << u"/api/v1/company/team"_s << u"company-team"_s;
    QTest::newRow("artists") << u"artists"_s << u"/api/v1/company/artists"_s << u"company-artists"_s;
    QTest::newRow("day types") << u"dayTypes"_s << u"/api/v1/company/day-types"_s << u"company-daytypes"_s;
    QTest::newRow("invoices") << u"invoices"_s << u"/api/v1/company/billing"_s << u"company-billing"_s;
}

void CompanyModelTest::loadsPerSection()
{
    QFETCH(QString, section);
    QFETCH(QString, path);
    QFETCH(QString, cacheKey);
    CompanyModel &model = CompanyModel::shared();
    test::await(model.load(CompanySection::fromRawValue(section), *m_store));
    // Exactly one read, of that path, kept under its key.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().path, path);
    QVERIFY(QFile::exists(Cache::file(cacheKey)));
    if (section == u"team"_s) {
        QCOMPARE(model.team()->members.size(), 4);
    } else if (section == u"artists"_s) {
        QCOMPARE(model.artists().size(), 3);
        QCOMPARE(model.nArchived(), 1);
        QVERIFY(model.artistsLoaded());
    } else if (section == u"dayTypes"_s) {
        QCOMPARE(model.dayTypes().size(), 3);
        QVERIFY(model.dayTypesLoaded());
    } else if (section == u"invoices"_s) {
        QCOMPARE(model.billing()->invoices.size(), 3);
        QCOMPARE(model.billing()->invoicesCsv, u"/api/v1/company/invoices.csv"_s);
    } else {
        QCOMPARE(model.info()->name, u"Brindle Touring"_s);
        QCOMPARE(model.info()->role, u"owner"_s);
    }
}

void CompanyModelTest::archivedListsAreKeptApart()
{
    CompanyModel &model = CompanyModel::shared();
    model.setShowArchived(true);
    test::await(model.loadArtists(*m_store));
    const standin::Request request = CompanyTest::only(*m_server, u"GET"_s, u"/api/v1/company/artists"_s);
    QCOMPARE(request.query, u"archived=1"_s);
    QCOMPARE(model.artists().size(), 4);
    QVERIFY(QFile::exists(Cache::file(u"company-artists-arch"_s)));
    QVERIFY(!QFile::exists(Cache::file(u"company-artists"_s)));
}

void CompanyModelTest::failedLoadsKeepWhatWasThere()
{
    CompanyModel &model = CompanyModel::shared();
    // A fresh model whose artist load fails still counts the list as loaded.
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s, standin::Reply{500, R"({"message":"down"})"});
    test::await(model.loadArtists(*m_store));
    QVERIFY(model.artistsLoaded());
    QVERIFY(model.artists().isEmpty());
    QCOMPARE(model.nArchived(), 0);

    // A team that arrived stays when the next load fails, and so do day types.
    test::await(model.loadTeam(*m_store));
    QVERIFY(model.team());
    m_server->setReply(u"GET"_s, u"/api/v1/company/team"_s, standin::Reply{500, R"({"message":"down"})"});
    test::await(model.loadTeam(*m_store));
    QCOMPARE(model.team()->members.size(), 4);
    m_server->setReply(u"GET"_s, u"/api/v1/company/day-types"_s, standin::Reply{200, R"({"nope":1})"});
    test::await(model.loadDayTypes(*m_store));
    QVERIFY(model.dayTypesLoaded());
    QVERIFY(model.dayTypes().isEmpty());
}

void CompanyModelTest::answerForTheOtherCheckboxStateIsDropped()
{
    CompanyModel &model = CompanyModel::shared();
    // The list without archived artists is slow; the box is ticked meanwhile.
    standin::Reply slow{200, R"({"artists":[{"id":"a","name":"Slow","has_logo":false,"archived":false}],"n_archived":0})"};
    slow.delayMs = 300;
    slow.times = 1;
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s, slow);
    auto first = model.loadArtists(*m_store);
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"GET"_s, u"/api/v1/company/artists"_s));
    model.setShowArchived(true);
    test::await(model.loadArtists(*m_store));
    QCOMPARE(model.artists().size(), 4);
    test::await(std::move(first));
    // The late answer for the unticked box does not replace the list under the ticked one.
    QCOMPARE(model.artists().size(), 4);
    QCOMPARE(model.nArchived(), 1);
}

void CompanyModelTest::signOutDropsAndResets()
{
    CompanyModel &model = CompanyModel::shared();
    model.bind(*m_store);
    test::await(model.loadInfo(*m_store));
    QVERIFY(model.info());
    model.setSelection(CompanySection::team);

    standin::Reply late{200, R"({"me":"u-tina","role":"owner","members":[],"invites":[],"tours":[],"email_verified":true})"};
    late.delayMs = 300;
    m_server->setReply(u"GET"_s, u"/api/v1/company/team"_s, late);
    auto load = model.loadTeam(*m_store);
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"GET"_s, u"/api/v1/company/team"_s));
    m_store->logout();
    // Sign-out forgets the company; the old user's team never arrives afterwards.
    QVERIFY(!model.info());
    QCOMPARE(model.selection(), std::optional<CompanySection>(CompanySection::settings));
    test::await(std::move(load));
    QVERIFY(!model.team());
}

namespace {

// What a pane of the company shows of its record, in short; empty while it has none.
QString shownOf(CompanySection section)
{
    const CompanyModel &model = CompanyModel::shared();
    switch (section) {
    case CompanySection::settings:
        return model.info() ? model.info()->name : QString();
    case CompanySection::team:
        return model.team() ? u"members %1, invites %2"_s.arg(model.team()->members.size()).arg(model.team()->invites.size()) : QString();
    case CompanySection::artists: {
        QStringList names;
        for (const CompanyArtist &artist : model.artists())
            names << artist.name;
        return model.artistsLoaded() ? u"artists: "_s + names.join(u", "_s) : QString();
    }
    case CompanySection::dayTypes:
        return model.dayTypesLoaded() ? u"day types %1"_s.arg(model.dayTypes().size()) : QString();
    case CompanySection::invoices:
        return model.billing() ? u"invoices %1"_s.arg(model.billing()->invoices.size()) : QString();
    }
    return QString();
}

void sectionRows()
{
    QTest::addColumn<int>("sectionValue");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cacheKey");
    QTest::newRow("settings") << int(CompanySection::settings) << u"/api/v1/company"_s << u"company"_s;
    QTest::newRow("team") << int(CompanySection::team) << u"/api/v1/company/team"_s << u"company-team"_s;
    QTest::newRow("artists") << int(CompanySection::artists) << u"/api/v1/company/artists"_s << u"company-artists"_s;
    QTest::newRow("day types") << int(CompanySection::dayTypes) << u"/api/v1/company/day-types"_s
                               << u"company-daytypes"_s;
    QTest::newRow("invoices") << int(CompanySection::invoices) << u"/api/v1/company/billing"_s
                              << u"company-billing"_s;
}

} // namespace

void CompanyModelTest::keptCopyShowsAtOnceWhileOffline_data()
{
    sectionRows();
}

// While the service is out of reach each pane's kept record is there as its load starts, not
// once its request has failed.
void CompanyModelTest::keptCopyShowsAtOnceWhileOffline()
{
    QFETCH(int, sectionValue);
    const CompanySection section = CompanySection::Value(sectionValue);
    QFETCH(QString, path);
    CompanyModel &model = CompanyModel::shared();
    // The sign-in's own reads land first: an answer of theirs would end the offline state.
    QVERIFY(QTest::qWaitFor([&] { return !m_store->tours().isEmpty(); }, 10000));
    model.reset();
    test::await(model.load(section, *m_store)); // kept on disk
    const QString kept = shownOf(section);
    QVERIFY(!kept.isEmpty());
    m_server->setReply(u"GET"_s, path, standin::Reply{.drop = true});
    test::await(model.load(section, *m_store)); // no answer: the store is offline now
    QVERIFY(m_store->offlineSince());

    model.reset();
    QCoro::Task<> loading = model.load(section, *m_store);
    QCOMPARE(shownOf(section), kept);
    test::await(std::move(loading));
    QCOMPARE(shownOf(section), kept);
    QVERIFY(!model.loadFailed(section));
}

void CompanyModelTest::aSectionNobodyShowsIsLetGo_data()
{
    sectionRows();
}

// At a quiet point where no screen shows the company, each section's record goes; its next
// load shows the kept copy at once, before the service answers, and the chosen section stays.
// A record a write set since its read stays.
void CompanyModelTest::aSectionNobodyShowsIsLetGo()
{
    QFETCH(int, sectionValue);
    const CompanySection section = CompanySection::Value(sectionValue);
    QFETCH(QString, path);
    QFETCH(QString, cacheKey);
    CompanyModel &model = CompanyModel::shared();
    QVERIFY(QTest::qWaitFor([&] { return !m_store->tours().isEmpty(); }, 10000));
    model.reset();
    model.setSelection(section);
    test::await(model.load(section, *m_store));
    const QString kept = shownOf(section);
    QVERIFY(!kept.isEmpty());
    QTRY_VERIFY(QFileInfo(Cache::file(cacheKey)).size() > 0);
    HeapTrim quietPoint;
    quietPoint.quietNow();
    QVERIFY2(shownOf(section).isEmpty(), qPrintable(shownOf(section)));
    QCOMPARE(model.selection(), std::optional(section));

    standin::Reply slow{503, R"({"message":"later"})"};
    slow.delayMs = 300;
    m_server->setReply(u"GET"_s, path, slow);
    QCoro::Task<> loading = model.load(section, *m_store);
    QCOMPARE(shownOf(section), kept);
    test::await(std::move(loading));
    QCOMPARE(shownOf(section), kept);
    QVERIFY(!model.loadFailed(section));

    if (section == CompanySection::settings) {
        CompanyInfo saved = *model.info();
        saved.name = u"Saved Just Now"_s;
        model.setInfo(saved);
        quietPoint.quietNow();
        QVERIFY(model.info());
        QCOMPARE(model.info()->name, u"Saved Just Now"_s);
    }
}

void CompanyModelTest::anOlderReadAnsweredLastIsDropped_data()
{
    sectionRows();
}

// A pane's own read and a refresh overlap: an older read answered after a newer one never puts
// its older record back.
void CompanyModelTest::anOlderReadAnsweredLastIsDropped()
{
    QFETCH(int, sectionValue);
    const CompanySection section = CompanySection::Value(sectionValue);
    QFETCH(QString, path);
    QFETCH(QString, cacheKey);
    CompanyModel &model = CompanyModel::shared();
    model.reset();
    test::await(model.load(section, *m_store));
    const QString fresh = shownOf(section);
    QFile kept(Cache::file(cacheKey));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QJsonObject older = QJsonDocument::fromJson(kept.readAll()).object();
    for (auto field = older.begin(); field != older.end(); ++field) {
        if (field->isArray())
            *field = QJsonArray();
    }
    older.insert(u"name"_s, u"Older"_s);
    standin::Reply late{200, QJsonDocument(older).toJson()};
    late.delayMs = 400;
    late.times = 1;
    m_server->setReply(u"GET"_s, path, late);
    const qsizetype asked = m_server->requests(u"GET"_s, path).size();
    QCoro::Task<> first = model.load(section, *m_store);
    QTRY_COMPARE(m_server->requests(u"GET"_s, path).size(), asked + 1); // the stand-in holds it
    test::await(model.load(section, *m_store));
    test::await(std::move(first));
    QCOMPARE(shownOf(section), fresh);
}

void CompanyModelTest::keptRecordDecodedAhead_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("writtenAnew");
    QTest::newRow("out of reach: the record decoded ahead") << true << false;
    QTest::newRow("out of reach: the file written anew since") << true << true;
    QTest::newRow("the service answers") << false << false;
}

// A stored session's kept company record is decoded ahead, off the main thread. While the
// service is out of reach it shows at once, but only while it is still the file on disk; while
// the service answers, its answer shows and the record decoded ahead is dropped unseen.
void CompanyModelTest::keptRecordDecodedAhead()
{
    QFETCH(bool, offline);
    QFETCH(bool, writtenAnew);
    CompanyModel &model = CompanyModel::shared();
    const QString path = u"/api/v1/company"_s;
    QVERIFY(QTest::qWaitFor([&] { return !m_store->tours().isEmpty(); }, 10000));
    model.reset();
    test::await(model.loadInfo(*m_store)); // kept on disk
    QVERIFY(model.info());
    const QString served = model.info()->name;
    if (offline) {
        m_server->setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.loadInfo(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());
    }
    model.reset();

    // Another record on disk as it is decoded ahead.
    const QString file = Cache::file(u"company"_s);
    QFile keptFile(file);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    const QByteArray keptBytes = keptFile.readAll();
    keptFile.close();
    QJsonObject ahead = QJsonDocument::fromJson(keptBytes).object();
    ahead.insert(u"name"_s, u"Decoded ahead"_s);
    QVERIFY(!Cache::writeAtomically(file, QJsonDocument(ahead).toJson()));
    CompanyKeptInfo::prepare();
    QVERIFY(CompanyKeptInfo::isPrepared());
    QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
    if (writtenAnew)
        QVERIFY(!Cache::writeAtomically(file, keptBytes));

    QCoro::Task<> loading = model.loadInfo(*m_store);
    QVERIFY(!CompanyKeptInfo::isPrepared()); // taken or dropped, never kept for later
    if (offline) {
        QVERIFY(model.info());
        QCOMPARE(model.info()->name, writtenAnew ? served : u"Decoded ahead"_s);
    } else {
        QVERIFY(!model.info()); // the loading figure until the service's answer
    }
    test::await(std::move(loading));
    QVERIFY(model.info());
    QCOMPARE(model.info()->name, writtenAnew || !offline ? served : u"Decoded ahead"_s);
}

// The area's first opening while the service is out of reach: the record decoded ahead is in
// the model before the settings pane is made, so the pane comes up on its form, filled, and
// lays the form out only once it shows (at its own size), not before at a size not given yet.
void CompanyModelTest::firstOpeningOfflineComesUpWithTheForm()
{
    CompanyModel &model = CompanyModel::shared();
    QVERIFY(QTest::qWaitFor([&] { return !m_store->tours().isEmpty(); }, 10000));
    test::await(model.loadInfo(*m_store)); // kept on disk
    QVERIFY(model.info());
    const QString name = model.info()->name;
    m_server->setReply(u"GET"_s, u"/api/v1/company"_s, standin::Reply{.drop = true});
    test::await(model.loadInfo(*m_store));
    QVERIFY(m_store->offlineSince());
    model.reset();
    CompanyKeptInfo::prepare();
    QThreadPool::globalInstance()->waitForDone();

    CompanyDetailView view(*m_store);
    auto *pane = qobject_cast<CompanySettingsPane *>(view.pane());
    QVERIFY(pane);
    QVERIFY(!CompanyKeptInfo::isPrepared());
    QVERIFY(pane->current() != pane->loading() && pane->current()->isAncestorOf(pane->nameField()));
    QCOMPARE(pane->nameField()->text(), name);
    auto *form = pane->findChild<AccountForm *>();
    QVERIFY(form && !form->testAttribute(Qt::WA_Resized)); // not laid out yet
    view.resize(700, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(pane->nameField()->isVisible());
    QVERIFY(pane->nameField()->width() > 200);
    QCOMPARE(pane->nameField()->text(), name);
}

QTEST_MAIN(CompanyModelTest)
#include "tst_company_model.moc"
