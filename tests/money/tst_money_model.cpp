// The money model against the stand-in service: what it asks for and in which order, the
// rights and the gate, cached copies when the service cannot be reached, late answers for a
// tour or page that is no longer on screen, and the money download.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/Placeholder.h"
#include "design/RBLoading.h"
#include "money/MoneyKeptCopies.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kSpring = u"t-spring"_s;
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

QByteArray overviewWith(bool budget, bool invoices)
{
    QJsonObject rights{{u"use"_s, true},          {u"edit"_s, true},         {u"admin"_s, false},  {u"multi"_s, false},
                       {u"all_artists"_s, true},  {u"artists"_s, QJsonArray()}, {u"budget"_s, budget}, {u"budget_edit"_s, false},
                       {u"invoices"_s, invoices}, {u"invoices_edit"_s, false}, {u"counts_edit"_s, false},
                       {u"tickets_import"_s, false}, {u"reopen"_s, false}, {u"ai"_s, false}};
    return QJsonDocument(QJsonObject{{u"rights"_s, rights}, {u"rows"_s, QJsonArray()}, {u"totals"_s, QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

// A part of the core dataset's money file.
QJsonObject fixture(const QString &part)
{
    QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/money/spring.json"_s);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object().value(part).toObject();
}

} // namespace

class MoneyModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        Desktop::setHookForTesting([this](const QUrl &url, bool inFolder) {
            (inFolder ? m_shown : m_opened).append(url.toLocalFile());
        });
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_server.reset();
        m_server.clearReplies();
        m_opened.clear();
        m_shown.clear();
        m_store = std::make_unique<AppStore>();
        QVERIFY(MoneyTest::openTour(*m_store, m_server, u"tm@example.com"_s, u"secret"_s, kSpring));
        m_store->setBanner(std::nullopt);
        m_server.clearRequests();
    }

    void cleanup()
    {
        m_store.reset();
    }

    // The GET paths of money requests, in order.
    QStringList moneyReads() const
    {
        QStringList out;
        for (const standin::Request &r : m_server.requests()) {
            if (r.method == u"GET"_s && r.path.contains(u"/money"_s))
                out << r.path + (r.query.isEmpty() ? QString() : u'?' + r.query);
        }
        return out;
    }

    void nothingWithoutATour()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        QVERIFY(model.overview());
        model.setSelection(u"papers"_s);
        m_store->setSelectedTourID(std::nullopt);
        m_server.clearRequests();
        test::await(model.load(*m_store));
        QVERIFY(!model.overview() && !model.budget() && !model.invoices() && !model.papers() && !model.access());
        QVERIFY(!model.tourID());
        QCOMPARE(model.selection(), std::optional(u"papers"_s));
        test::await(model.loadDetail(*m_store));
        QVERIFY(!model.detailLoading());
        QVERIFY(moneyReads().isEmpty());
    }

    void firstLoadTakesThePendingSelection()
    {
        MoneyModel &model = MoneyModel::shared();
        model.setPendingSelection(u"budget"_s);
        test::await(model.load(*m_store));
        QCOMPARE(model.selection(), std::optional(u"budget"_s));
        QVERIFY(!model.pendingSelection());
        QCOMPARE(model.tourID(), std::optional(kSpring));
        QCOMPARE(moneyReads(), (QStringList{kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s}));
        QCOMPARE(model.overview()->rows.size(), 2);
        QCOMPARE(model.budget()->base, u"EUR"_s);
        QCOMPARE(model.invoices()->rows.first().id, u"i/9 x"_s);
        for (const QString &key : {u"money-t-spring"_s, u"money-budget-t-spring"_s, u"money-invoices-t-spring"_s})
            QVERIFY2(QFile::exists(Cache::file(key)), qPrintable(key));
        QVERIFY(!model.loading());

        // Again for the same tour: nothing is cleared, the selection stays.
        model.setSelection(u"receipts"_s);
        bool sawLoading = false;
        bool overviewWhileLoading = false;
        auto connection = connect(&model, &MoneyModel::changed, this, [&] {
            if (model.loading()) {
                sawLoading = true;
                overviewWhileLoading = model.overview().has_value();
            }
        });
        test::await(model.load(*m_store));
        disconnect(connection);
        QVERIFY(sawLoading && overviewWhileLoading);
        QCOMPARE(model.selection(), std::optional(u"receipts"_s));
    }

    void rightsDecideWhatIsRead_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::addColumn<bool>("invoices");
        QTest::newRow("neither") << false << false;
        QTest::newRow("budget only") << true << false;
        QTest::newRow("invoices only") << false << true;
    }

    void rightsDecideWhatIsRead()
    {
        QFETCH(bool, budget);
        QFETCH(bool, invoices);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        QVERIFY(model.budget() && model.invoices());
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{200, overviewWith(budget, invoices)});
        m_server.clearRequests();
        test::await(model.load(*m_store));
        QStringList expected{kMoney};
        if (budget)
            expected << kMoney + u"/budget"_s;
        if (invoices)
            expected << kMoney + u"/invoices"_s;
        QCOMPARE(moneyReads(), expected);
        QCOMPARE(model.budget().has_value(), budget);
        QCOMPARE(model.invoices().has_value(), invoices);
    }

    void refusalClosesTheGate()
    {
        MoneyModel &model = MoneyModel::shared();
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded(), 10000);
        m_store->setBanner(std::nullopt);
        m_server.clearRequests();
        test::await(model.load(*m_store));
        QCOMPARE(model.gate(), MoneyModel::Gate::denied);
        QCOMPARE(model.gateMessage(), std::optional(u"You don't have access to this."_s));
        QVERIFY(!model.overview());
        QVERIFY(!m_store->banner());
        // The tour's identifier went into the path as one segment.
        QCOMPARE(moneyReads(), QStringList{u"/api/v1/tours/fall%2Fleg%202%3F/money"_s});

        // A new tour opens the gate again; the message stays.
        m_store->setSelectedTourID(kSpring);
        test::await(model.load(*m_store));
        QCOMPARE(model.gate(), MoneyModel::Gate::ok);
        QVERIFY(model.gateMessage());
    }

    void refusalElsewhereIsABanner()
    {
        MoneyModel &model = MoneyModel::shared();
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{403, R"({"message":"no"})"});
        test::await(model.load(*m_store));
        QCOMPARE(model.gate(), MoneyModel::Gate::ok);
        QCOMPARE(m_store->banner(), std::optional(u"You don't have access to this."_s));
        QVERIFY(!model.budget());
        QVERIFY(model.invoices());
    }

    void expiredSessionSignsOut()
    {
        MoneyModel &model = MoneyModel::shared();
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{401, R"({"error":"unauthorized"})"});
        test::await(model.load(*m_store));
        QVERIFY(!m_store->user());
        QCOMPARE(m_store->banner(), std::optional(u"Your session has ended. Please sign in again."_s));
        QVERIFY(!model.overview());
    }

    void offlineShowsTheCachedCopy()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{.drop = true});
        m_server.setReply(u"GET"_s, kMoney + u"/budget"_s, standin::Reply{.drop = true});
        m_server.setReply(u"GET"_s, kMoney + u"/invoices"_s, standin::Reply{.drop = true});
        // Another tour and back: the records are cleared and come from the cache.
        m_store->setSelectedTourID(std::nullopt);
        test::await(model.load(*m_store));
        m_store->setSelectedTourID(kSpring);
        // The tour's own day list still answers: let it land first, or it would say the service
        // is back in the middle of the money reads.
        QVERIFY(QTest::qWaitFor([&] { return m_store->daysLoaded(); }, 10000));
        test::await(model.load(*m_store));
        QVERIFY(model.overview() && model.budget() && model.invoices());
        QVERIFY(m_store->offlineSince());
        // Each read stands in with its own copy; the last one read names the date.
        QCOMPARE(*m_store->offlineSince(), QFileInfo(Cache::file(u"money-invoices-t-spring"_s)).lastModified());
        QVERIFY(!m_store->banner());
    }

    // Each read while the service is out of reach gives its kept copy as the file now stands:
    // the same lists while the files stay, and a file written anew since read again, its
    // lists shown, the others as they were; the last file read names the time the service
    // was last reached.
    void offlineReadsGiveTheFilesAsTheyStand()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store)); // kept on disk
        for (const QString &path : {kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s})
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.load(*m_store)); // the kept copies
        QVERIFY(m_store->offlineSince());
        const MoneyOverview kept = *model.overview();
        const MoneyBudget keptBudget = *model.budget();
        test::await(model.load(*m_store));
        QCOMPARE(model.overview(), std::optional(kept));
        QCOMPARE(model.budget(), std::optional(keptBudget));

        const auto writeAnew = [](const QString &key, const QJsonObject &answer, int seconds) {
            const QString path = Cache::file(key);
            const QDateTime before = QFileInfo(path).lastModified();
            Cache::writeAtomically(path, QJsonDocument(answer).toJson());
            QFile file(path);
            // Later than the copy before, whatever the clock's grain.
            return file.open(QIODevice::ReadWrite) && file.setFileTime(before.addSecs(seconds), QFileDevice::FileModificationTime);
        };
        QJsonObject overview = fixture(u"overview"_s);
        overview.insert(u"no_deal"_s, 7);
        QVERIFY(writeAnew(u"money-"_s + kSpring, overview, 5));
        test::await(model.load(*m_store));
        QVERIFY(model.overview());
        QCOMPARE(model.overview()->noDeal, std::optional<qint64>(7));
        QCOMPARE(model.budget(), std::optional(keptBudget));

        // Then the budget's file.
        QJsonObject budget = fixture(u"budget"_s);
        budget.insert(u"planned"_s, 31000);
        QVERIFY(writeAnew(u"money-budget-"_s + kSpring, budget, 10));
        test::await(model.load(*m_store));
        QVERIFY(model.budget());
        QCOMPARE(model.budget()->planned, std::optional<double>(31000));
        QCOMPARE(model.overview()->noDeal, std::optional<qint64>(7));
        QCOMPARE(*m_store->offlineSince(), QFileInfo(Cache::file(u"money-invoices-"_s + kSpring)).lastModified());
    }

    // While the service is out of reach the kept figures, budget and invoices are there as the
    // load starts, not once its requests have failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store)); // kept on disk
        const MoneyOverview kept = *model.overview();
        const MoneyBudget keptBudget = *model.budget();
        const MoneyInvoices keptInvoices = *model.invoices();
        for (const QString &path : {kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s})
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.load(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());

        model.reset();
        QCoro::Task<> loading = model.load(*m_store);
        QCOMPARE(model.overview(), std::optional(kept));
        QCOMPARE(model.budget(), std::optional(keptBudget));
        QCOMPARE(model.invoices(), std::optional(keptInvoices));
        test::await(std::move(loading));
        QCOMPARE(model.overview(), std::optional(kept));
        QCOMPARE(model.budget(), std::optional(keptBudget));
        QCOMPARE(model.invoices(), std::optional(keptInvoices));
    }

    // The list column made while the service is out of reach, before the money is loaded (the
    // area's first opening), comes up on its rows as it shows, with no page of another state
    // made first; with nothing kept it still says so once it shows.
    void listOpensOfflineOnItsRows_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept on disk") << true;
        QTest::newRow("nothing kept") << false;
    }

    void listOpensOfflineOnItsRows()
    {
        QFETCH(bool, kept);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store)); // kept on disk
        for (const QString &path : {kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s})
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.load(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());
        if (!kept) {
            for (const QString &key : {u"money-"_s, u"money-budget-"_s, u"money-invoices-"_s})
                QVERIFY(QFile::remove(Cache::file(key + kSpring)));
        }
        model.reset();

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new MoneyListView(*m_store);
        layout->addWidget(list);
        QVERIFY(!list->findChild<Placeholder *>());
        QVERIFY(!list->findChild<RBLoading *>());
        window.resize(320, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (kept) {
            QCOMPARE(list->state(), u"list"_s);
            QVERIFY(list->list()->isVisible());
            QCOMPARE(list->keys().value(0), u"overview"_s);
            QVERIFY(list->keys().contains(u"budget"_s));
            QVERIFY(!list->findChild<Placeholder *>());
            QVERIFY(!list->findChild<RBLoading *>());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(list->state(), u"empty"_s, 10000);
            QTRY_VERIFY(list->findChild<Placeholder *>() && list->findChild<Placeholder *>()->isVisible());
            QVERIFY(!list->list()->isVisible());
        }
    }

    // Copies decoded ahead of the area's first opening show as the load starts, but only while
    // they are still the tour's own files: a copy decoded for another tour, or from a file
    // written anew since, is left aside and the file itself is read.
    void keptCopiesDecodedAheadShowOnlyWhileCurrent_data()
    {
        QTest::addColumn<QString>("preparedFor");
        QTest::addColumn<bool>("writtenAnew");
        QTest::newRow("this tour") << kSpring << false;
        QTest::newRow("this tour, its file written anew since") << kSpring << true;
        QTest::newRow("another tour") << u"t-other"_s << false;
    }

    void keptCopiesDecodedAheadShowOnlyWhileCurrent()
    {
        QFETCH(QString, preparedFor);
        QFETCH(bool, writtenAnew);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store)); // kept on disk
        const MoneyOverview kept = *model.overview();
        const MoneyBudget keptBudget = *model.budget();
        const MoneyInvoices keptInvoices = *model.invoices();
        for (const QString &path : {kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s})
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.load(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());
        model.reset();

        // Other figures, without budget or invoices: what a copy decoded ahead would wrongly show.
        const QString spring = Cache::file(u"money-t-spring"_s);
        QFile keptFile(spring);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        const QByteArray keptBytes = keptFile.readAll();
        keptFile.close();
        const QString file = Cache::file(u"money-"_s + preparedFor);
        if (writtenAnew || file != spring)
            QVERIFY(!Cache::writeAtomically(file, overviewWith(false, false)));
        MoneyKeptCopies::prepare(preparedFor);
        QVERIFY(MoneyKeptCopies::isPrepared());
        QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
        if (writtenAnew)
            QVERIFY(!Cache::writeAtomically(spring, keptBytes));

        QCoro::Task<> loading = model.load(*m_store);
        QCOMPARE(model.overview(), std::optional(kept));
        QCOMPARE(model.budget(), std::optional(keptBudget));
        QCOMPARE(model.invoices(), std::optional(keptInvoices));
        QVERIFY(!MoneyKeptCopies::isPrepared()); // taken, or dropped with the other tour's
        test::await(std::move(loading));
        QCOMPARE(model.overview(), std::optional(kept));
        QCOMPARE(model.budget(), std::optional(keptBudget));
        QCOMPARE(model.invoices(), std::optional(keptInvoices));
    }

    // While the service answers, its answers show: copies decoded ahead are dropped unseen.
    void keptCopiesDecodedAheadAreDroppedWhenTheServiceAnswers()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        const MoneyOverview fresh = *model.overview();
        model.reset();
        QVERIFY(!Cache::writeAtomically(Cache::file(u"money-t-spring"_s), overviewWith(false, false)));
        MoneyKeptCopies::prepare(kSpring);
        QCoro::Task<> loading = model.load(*m_store);
        QVERIFY(!model.overview()); // the loading figure, not the copy
        QVERIFY(!MoneyKeptCopies::isPrepared());
        test::await(std::move(loading));
        QCOMPARE(model.overview(), std::optional(fresh));
    }

    // The screen's own load and a refresh overlap: an older read answered after a newer one
    // never puts its older figures back.
    void anOlderReadAnsweredLastIsDropped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cacheKey");
        QTest::newRow("figures") << kMoney << u"money-t-spring"_s;
        QTest::newRow("budget") << kMoney + u"/budget"_s << u"money-budget-t-spring"_s;
        QTest::newRow("invoices") << kMoney + u"/invoices"_s << u"money-invoices-t-spring"_s;
    }

    void anOlderReadAnsweredLastIsDropped()
    {
        QFETCH(QString, path);
        QFETCH(QString, cacheKey);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        const MoneyOverview fresh = *model.overview();
        const MoneyBudget freshBudget = *model.budget();
        const MoneyInvoices freshInvoices = *model.invoices();
        QFile kept(Cache::file(cacheKey));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QJsonObject older = QJsonDocument::fromJson(kept.readAll()).object();
        for (const QString &list : {u"rows"_s, u"lines"_s, u"cats"_s})
            older.insert(list, QJsonArray());
        standin::Reply late{200, QJsonDocument(older).toJson()};
        late.delayMs = 400;
        late.times = 1;
        m_server.setReply(u"GET"_s, path, late);
        const qsizetype asked = m_server.requests(u"GET"_s, path).size();
        QCoro::Task<> first = model.load(*m_store);
        QTRY_COMPARE(m_server.requests(u"GET"_s, path).size(), asked + 1); // the stand-in holds it
        test::await(model.load(*m_store));
        test::await(std::move(first));
        QCOMPARE(model.overview(), std::optional(fresh));
        QCOMPARE(model.budget(), std::optional(freshBudget));
        QCOMPARE(model.invoices(), std::optional(freshInvoices));
        QVERIFY(!model.loading());
    }

    // A show chosen in the list while the service is out of reach, never opened before, says
    // that it is not kept offline: "Select a show" beside its selected row never shows, chosen
    // by a click or by the keyboard, nor after another tour and back. Once the service is back,
    // "Try again" opens it.
    void aShowNeverOpenedOfflineSaysSo_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("clicked") << false;
        QTest::newRow("by the keyboard") << true;
    }

    void aShowNeverOpenedOfflineSaysSo()
    {
        QFETCH(bool, keyboard);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store)); // the lists kept on disk, no show opened
        for (const QString &path : {kMoney, kMoney + u"/budget"_s, kMoney + u"/invoices"_s})
            m_server.setReply(u"GET"_s, path, standin::Reply{.drop = true});
        test::await(model.load(*m_store));
        QVERIFY(m_store->offlineSince());
        model.reset();

        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *list = new MoneyListView(*m_store);
        auto *detail = new MoneyDetailView(*m_store);
        layout->addWidget(list);
        layout->addWidget(detail, 1);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(list->state(), u"list"_s, 10000);
        int row = -1;
        for (int i = 0; i < list->list()->count() && row < 0; ++i)
            if (list->list()->item(i)->data(Qt::UserRole).toString().startsWith(u"show:"_s))
                row = i;
        QVERIFY(row > 0);
        const QString key = list->list()->item(row)->data(Qt::UserRole).toString();
        const QString day = key.mid(5).section(u'|', 0, 0);
        m_server.setReply(u"GET"_s, kMoney + u"/shows/"_s + day, standin::Reply{.drop = true});

        // What the detail column shows whenever the model changes, with a show selected.
        QStringList seen;
        connect(&model, &MoneyModel::changed, detail, [&] {
            if (model.selection() && model.selection()->startsWith(u"show:"_s))
                seen << detail->page();
        });
        const auto choose = [&] {
            QListWidget *rows = list->list();
            if (keyboard) {
                rows->setFocus();
                rows->setCurrentRow(row - 1);
                QTest::keyClick(rows, Qt::Key_Down);
            } else {
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(row)).center());
            }
        };
        const QString offline = u"This show's money is not kept offline. It opens once the service can be reached."_s;
        const auto saysWhy = [&] {
            for (QLabel *label : detail->findChildren<QLabel *>())
                if (label->isVisible() && label->text() == offline)
                    return true;
            return false;
        };
        choose();
        QTRY_COMPARE(model.selection(), std::optional(key));
        QTRY_VERIFY2_WITH_TIMEOUT(saysWhy(), qPrintable(detail->page()), 10000);
        QVERIFY2(!seen.contains(u"placeholder:Select a show"_s), qPrintable(seen.join(u", "_s)));

        // Another tour and back (which the service answers, so the store is no longer out of
        // reach): the show chosen again says why it is not there.
        m_store->setSelectedTourID(u"t-closed"_s);
        QTest::qWait(300);
        m_store->setSelectedTourID(kSpring);
        QTRY_COMPARE_WITH_TIMEOUT(list->state(), u"list"_s, 10000);
        seen.clear();
        QTRY_VERIFY_WITH_TIMEOUT(list->list()->count() > row, 10000);
        choose();
        QTRY_COMPARE(model.selection(), std::optional(key));
        QTRY_VERIFY2_WITH_TIMEOUT(detail->page().startsWith(u"unread:"_s), qPrintable(detail->page()), 10000);
        QVERIFY2(!seen.contains(u"placeholder:Select a show"_s), qPrintable(seen.join(u", "_s)));

        m_server.clearReplies();
        QPushButton *retry = nullptr;
        for (QPushButton *b : detail->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == u"Try again"_s)
                retry = b;
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"show"_s, 10000);
    }

    void offlineWithoutACopy()
    {
        MoneyModel &model = MoneyModel::shared();
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{.drop = true});
        test::await(model.load(*m_store));
        QVERIFY(!model.overview());
        QCOMPARE(m_store->banner(), std::optional(u"No connection to Roadbrindle."_s));
    }

    void unreadableAnswerKeepsTheCache()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        const QByteArray cached = [] {
            QFile f(Cache::file(u"money-t-spring"_s));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{200, R"({"rows":[],"totals":[]})"});
        test::await(model.load(*m_store));
        QCOMPARE(m_store->banner(), std::optional(u"Could not read the answer from the server."_s));
        QVERIFY(!model.overview());
        QFile f(Cache::file(u"money-t-spring"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), cached);
    }

    void detailRequests_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("request"); // empty: nothing
        QTest::addColumn<QString>("cacheKey");
        QTest::newRow("show, artist in the query") << u"show:2025-03-02|a 2/b"_s
                                                   << kMoney + u"/shows/2025-03-02?artist=a%202/b"_s
                                                   << u"money-show-t-spring-2025-03-02-a 2/b"_s;
        QTest::newRow("show") << u"show:2025-03-02|a1"_s << kMoney + u"/shows/2025-03-02?artist=a1"_s
                              << u"money-show-t-spring-2025-03-02-a1"_s;
        QTest::newRow("invoice, one segment") << u"inv:i/9 x"_s << kMoney + u"/invoices/i%2F9%20x"_s << u"money-invoice-t-spring-i/9 x"_s;
        QTest::newRow("papers") << u"papers"_s << kMoney + u"/papers"_s << u"money-papers-t-spring"_s;
        QTest::newRow("access") << u"access"_s << kMoney + u"/access"_s << u"money-access-t-spring"_s;
        QTest::newRow("show without artist") << u"show:2025-03-02"_s << QString() << QString();
        QTest::newRow("show with empty artist") << u"show:2025-03-02|"_s << QString() << QString();
        QTest::newRow("empty invoice") << u"inv:"_s << QString() << QString();
        for (const QString &page : {u"overview"_s, u"budget"_s, u"crew"_s, u"receipts"_s, u"invoices"_s})
            QTest::newRow(qPrintable(page)) << page << QString() << QString();
    }

    void detailRequests()
    {
        QFETCH(QString, selection);
        QFETCH(QString, request);
        QFETCH(QString, cacheKey);
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        model.setSelection(selection);
        m_server.clearRequests();
        test::await(model.loadDetail(*m_store));
        QVERIFY(!model.detailLoading());
        QCOMPARE(moneyReads(), request.isEmpty() ? QStringList() : QStringList{request});
        if (request.isEmpty())
            return;
        QVERIFY2(!m_store->banner(), qPrintable(m_store->banner().value_or(QString())));
        QVERIFY(QFile::exists(Cache::file(cacheKey)));
        if (selection.startsWith(u"show:"_s))
            QCOMPARE(model.show()->showKey(), selection);
        else if (selection.startsWith(u"inv:"_s))
            QCOMPARE(model.invoice()->id, u"i/9 x"_s);
        else if (selection == u"papers"_s)
            QCOMPARE(model.papers()->rows.size(), 4);
        else
            QCOMPARE(model.accessTourID(), std::optional(kSpring));
    }

    void lateOverviewForAnotherTourIsDropped()
    {
        MoneyModel &model = MoneyModel::shared();
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{200, overviewWith(true, true), "application/json", 300});
        auto loading = model.load(*m_store);
        QVERIFY(model.loading());
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        test::await(std::move(loading));
        QVERIFY(!model.loading());
        QVERIFY(!model.overview());
        QCOMPARE(moneyReads(), QStringList{kMoney});
    }

    void lateShowForAnotherPageIsDropped()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        model.setSelection(u"show:2025-03-02|a1"_s);
        const QJsonObject show = fixture(u"shows"_s).value(u"2025-03-02|a1"_s).toObject();
        m_server.setReply(u"GET"_s, kMoney + u"/shows/2025-03-02"_s,
                          standin::Reply{200, QJsonDocument(show).toJson(QJsonDocument::Compact), "application/json", 300});
        auto detail = model.loadDetail(*m_store);
        model.setSelection(u"budget"_s);
        test::await(std::move(detail));
        QVERIFY(!model.show());
        QVERIFY(!model.detailLoading());
    }

    // The matrix and the access list of a tour that is no longer selected never reach the
    // pages, so a save cannot send the old tour's members to the new tour.
    void lateAccessForAnotherTourIsDropped()
    {
        MoneyModel &model = MoneyModel::shared();
        test::await(model.load(*m_store));
        model.setSelection(u"access"_s);
        const QJsonObject access = fixture(u"access"_s);
        m_server.setReply(u"GET"_s, kMoney + u"/access"_s,
                          standin::Reply{200, QJsonDocument(access).toJson(QJsonDocument::Compact), "application/json", 300});
        auto detail = model.loadDetail(*m_store);
        // An access change saved on the first tour, whose answer comes after the switch.
        const AnswerGate::Ticket saved = model.askShowing(*m_store, kSpring);
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        test::await(std::move(detail));
        QVERIFY(!model.access());
        QVERIFY(!model.accessTourID());

        // The list that save hands back is dropped too.
        model.setAccess(Json::decode<MoneyAccessList>(QJsonDocument(access).toJson()), saved);
        QVERIFY(!model.access());
        // On the tour it was saved in, it is the list the page shows.
        m_store->setSelectedTourID(kSpring);
        model.setAccess(Json::decode<MoneyAccessList>(QJsonDocument(access).toJson()), saved);
        QVERIFY(model.access());
        QCOMPARE(model.accessTourID(), std::optional(kSpring));
    }

    void downloadSavesUnderACleanedName()
    {
        MoneyModel &model = MoneyModel::shared();
        const auto file = test::await(model.download(*m_store, kMoney + u"/papers/files/d1"_s, u"Contract 02/03.pdf"_s));
        QVERIFY(file);
        QCOMPARE(QFileInfo(*file).fileName(), u"Contract 02-03.pdf"_s);
        QCOMPARE(m_opened, QStringList{*file});
        QVERIFY(!(QFileInfo(*file).permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        QFile f(*file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 contract"));
    }

    void downloadShowsOtherFilesInTheirFolder()
    {
        const auto file = test::await(MoneyModel::shared().download(*m_store, kMoney + u"/papers/files/d3"_s, u".run.sh"_s));
        QVERIFY(file);
        QCOMPARE(QFileInfo(*file).fileName(), u"run.sh"_s);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_shown, QStringList{*file});
    }

    void downloadStaysOnTheServer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("other host") << u"https://files.elsewhere.example/h.pdf"_s;
        QTest::newRow("protocol relative") << u"//files.elsewhere.example/h.pdf"_s;
        QTest::newRow("file address") << u"file:///etc/passwd"_s;
    }

    void downloadStaysOnTheServer()
    {
        QFETCH(QString, path);
        m_server.clearRequests();
        const auto file = test::await(MoneyModel::shared().download(*m_store, path, u"h.pdf"_s));
        QVERIFY(!file);
        QVERIFY(m_opened.isEmpty() && m_shown.isEmpty());
        QCOMPARE(m_store->banner(), std::optional(u"This file is not on the Roadbrindle server, so it was not opened."_s));
        QVERIFY(m_server.requests().isEmpty());
    }

    void failedDownloadGoesToTheStatusBar()
    {
        const auto file = test::await(MoneyModel::shared().download(*m_store, kMoney + u"/papers/files/none"_s, u"x.pdf"_s));
        QVERIFY(!file);
        QVERIFY(m_store->banner());
        QVERIFY(m_opened.isEmpty());
    }

    // The day sheet's settlement link: the overview is loaded when missing, the day's show is
    // selected and the money section opens.
    void settlementLinkOpensTheShow()
    {
        MoneyModel &model = MoneyModel::shared();
        m_store->setSection(TourSection::days);
        test::await(model.openSettlement(*m_store, u"2025-03-02"_s));
        QCOMPARE(model.selection(), std::optional(u"show:2025-03-02|a1"_s));
        QCOMPARE(m_store->section(), TourSection::money);
        QCOMPARE(moneyReads().first(), kMoney);

        // A day without a show keeps the selection.
        m_server.clearRequests();
        test::await(model.openSettlement(*m_store, u"2025-03-05"_s));
        QCOMPARE(model.selection(), std::optional(u"show:2025-03-02|a1"_s));
        QVERIFY(moneyReads().isEmpty()); // the overview was at hand
    }

    void signOutResetsEverything()
    {
        MoneyModel &model = MoneyModel::shared();
        model.setPendingSelection(u"access"_s);
        test::await(model.load(*m_store));
        model.setSheet(MoneySheet::forTickets());
        model.setPendingFile(MoneyFilePicker::Picked{u"r.jpg"_s, "x"});
        model.reset();
        QVERIFY(!model.overview() && !model.selection() && !model.pendingSelection() && !model.sheet());
        QVERIFY(!model.pendingFile() && !model.tourID() && !model.gateMessage());
        QCOMPARE(model.gate(), MoneyModel::Gate::ok);
    }

private:
    standin::Server m_server;
    std::unique_ptr<AppStore> m_store;
    QStringList m_opened;
    QStringList m_shown;
};

QTEST_MAIN(MoneyModelTest)
#include "tst_money_model.moc"
