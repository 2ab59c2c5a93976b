// The merch model against the stand-in (load steps, the artist filter and its fallback, stale
// answers, selection validation, the CSV file) and the access page with its cards' writes.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "merch/MerchModel.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchAccessCard.h"
#include "merch/views/MerchAccessPane.h"
#include "merch/views/MerchDetailColumn.h"
#include "MerchTest.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;
// Slash, space and question mark all mean something in an address, so this id shows whether it is
// encoded before it goes into a path.
const QString fall = u"fall/leg 2?"_s;
const QString merchBase = u"/api/v1/tours/t-spring/merch"_s;


QByteArray bytes(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}


} // namespace

// Unlike the item tests, this class leaves prepare() empty: a test starts signed in with no tour
// opened, and opens and loads one itself. That lets it set replies before the first load or look
// at the model before anything was read.
class MerchModelTest : public MerchTestCase {
    Q_OBJECT

    QList<QString> requestLine(const QString &method, const QString &path)
    {
        // Puts path and query together, so a test can check the exact filter sent and the order of
        // repeated requests. The "?" appears only when there is a query.
        QList<QString> out;
        for (const standin::Request &r : m_server.requests(method, path))
            out << (r.query.isEmpty() ? r.path : r.path + u'?' + r.query);
        return out;
    }

    void openTour(const QString &tour)
    {
        QVERIFY(MerchTest::openTour(store(), tour));
    }

private slots:
    // The tests' own reading of the merch file finds it where the stand-in does, also when the
    // environment names no fixtures folder (a test program started by hand).
    void fixtureWithoutTheEnvironment()
    {
        const QByteArray before = qgetenv("RB_FIXTURES");
        qunsetenv("RB_FIXTURES");
        const QJsonObject overview = MerchTest::fixture(u"overview"_s);
        const QString error = MerchTest::fixtureError();
        // Put back before the checks, because a failing one returns at once and would leave the
        // variable unset for the tests that follow.
        qputenv("RB_FIXTURES", before);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(overview.value(u"currency"_s).toString(), u"EUR"_s);
    }

    // --- Loading ----------------------------------------------------------------------------

    void withoutTourNothingIsAsked()
    {
        // Artist and toast are set beforehand to show that a load without a tour returns before it
        // resets anything. A load for a changed tour clears both.
        model().setArtist(u"a-larks"_s);
        model().setToast(u"kept"_s);
        test::await(model().load(store()));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!model().overview() && !model().items() && !model().tourID() && !model().loaded());
        QCOMPARE(model().artist(), u"a-larks"_s);
        QCOMPARE(model().toast(), std::optional(u"kept"_s));
    }

    void loadsOverviewAndItems()
    {
        openTour(spring);
        m_server.clearRequests();
        test::await(model().load(store()));
        QVERIFY(model().loaded() && !model().loading());
        QCOMPARE(model().overview()->currency, std::optional(u"EUR"_s));
        QCOMPARE(model().items()->items.size(), 2);
        // The filter "all" is expressed by sending no artist, so neither request has a query.
        QCOMPARE(requestLine(u"GET"_s, merchBase), QList<QString>{merchBase});
        QCOMPARE(requestLine(u"GET"_s, merchBase + u"/items"_s), QList<QString>{merchBase + u"/items"_s});
        // The copies on disk are named by tour and filter, so each filter keeps its own figures
        // and items.
        QVERIFY(QFile::exists(Cache::file(u"merch-t-spring-all"_s)));
        QVERIFY(QFile::exists(Cache::file(u"merch-items-t-spring-all"_s)));
        QCOMPARE(model().currency(), u"EUR"_s);
        QCOMPARE(model().stockRows(*model().item(u"i-shirt"_s)).size(), 2);
        QCOMPARE(model().defaultPart(), std::optional(u"a-larks"_s)); // split tour, filter "all": first option
    }

    // While the service is out of reach the kept figures and items are there as the load
    // starts, not once its requests have failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        openTour(spring);
        test::await(model().load(store())); // kept on disk
        // Copied by value, since the model's own lists go away with the reset below.
        const MerchItemsResponse keptItems = *model().items();
        const QList<MerchShowRow> keptShows = model().overview()->shows.value_or(QList<MerchShowRow>());
        // The connection ends without an answer. That counts as being offline, while an error
        // status is an answer and leaves the model without figures.
        m_server.setReply(u"GET"_s, merchBase, standin::Reply{.drop = true});
        m_server.setReply(u"GET"_s, merchBase + u"/items"_s, standin::Reply{.drop = true});
        test::await(model().load(store())); // no answer: the store is offline now
        QVERIFY(store().offlineSince());

        // Empties the memory, so whatever shows next can only come from the disk.
        model().reset();
        // The load is started but not awaited: it runs up to its first wait and comes back here.
        // The checks that follow therefore see the model before any request has ended.
        QCoro::Task<> loading = model().load(store());
        QVERIFY(model().overview());
        QCOMPARE(model().overview()->currency, std::optional(u"EUR"_s));
        QCOMPARE(model().overview()->shows.value_or(QList<MerchShowRow>()), keptShows);
        QVERIFY(model().items());
        QCOMPARE(*model().items(), keptItems);
        // The load must end before the test does, as it works on the store. Its failing requests
        // leave the kept copy in place.
        test::await(std::move(loading));
        QCOMPARE(*model().items(), keptItems);
        QVERIFY(model().loaded() && !model().loading());
    }

    // At a quiet point with no screen on show the figures and the items go together once their
    // copies on disk give them back, and not at all while items a write set since their read
    // show (the copy on disk is older). The next open shows both read back at once, with the
    // service answering (where a kept copy alone would wait for it).
    void figuresAndItemsLetGoTogether_data()
    {
        QTest::addColumn<bool>("written"); // the items set by a write since their read
        QTest::newRow("as read") << false;
        QTest::newRow("items written since") << true;
    }

    void figuresAndItemsLetGoTogether()
    {
        QFETCH(bool, written);
        openTour(spring);
        test::await(model().load(store()));
        const MerchOverview figures = *model().overview();
        MerchItemsResponse items = *model().items();
        QCOMPARE(items.items.size(), 2);
        if (written) {
            // One item fewer than the two on disk, so the two versions can be told apart
            // afterwards.
            items.items.removeLast();
            model().setItems(items);
        }
        // Comes before letGo(), which gives up only what the disk can give back.
        Cache::settle();
        model().letGo();
        // Figures and items share one fate: with a written item list both stay, although the
        // figures alone could have been read back.
        QCOMPARE(model().overview().has_value(), written);
        QCOMPARE(model().items(), written ? std::optional(items) : std::nullopt);
        if (written)
            return;

        QCoro::Task<> loading = model().load(store());
        // Shows that the copies are used with the store online too, not merely as a stopgap while
        // it is offline.
        QVERIFY(!store().offlineSince());
        QCOMPARE(model().overview(), std::optional(figures));
        QCOMPARE(model().items(), std::optional(items));
        // The answers from the service then replace the copies; they are equal here, so nothing
        // changes on the page.
        test::await(std::move(loading));
        QCOMPARE(model().items(), std::optional(items));
        QVERIFY(model().loaded() && !model().loading());
    }

    // The screen's own load and a refresh overlap: an older read answered after a newer one
    // never puts its older figures or items back.
    void anOlderReadAnsweredLastIsDropped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cacheKey");
        QTest::newRow("figures") << merchBase << u"merch-t-spring-all"_s;
        QTest::newRow("items") << merchBase + u"/items"_s << u"merch-items-t-spring-all"_s;
    }

    void anOlderReadAnsweredLastIsDropped()
    {
        QFETCH(QString, path);
        QFETCH(QString, cacheKey);
        openTour(spring);
        test::await(model().load(store()));
        const MerchItemsResponse freshItems = *model().items();
        QFile kept(Cache::file(cacheKey));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The older answer is made from the copy on disk, so it can be decoded like a real one.
        // Both rows use the same body: USD would show in the figures, the empty list in the items.
        QJsonObject older = QJsonDocument::fromJson(kept.readAll()).object();
        older.insert(u"currency"_s, u"USD"_s);
        older.insert(u"items"_s, QJsonArray());
        standin::Reply late{200, bytes(older)};
        late.delayMs = 400;
        // Only one request gets the late answer; the next one to the same path is answered
        // normally.
        late.times = 1;
        m_server.setReply(u"GET"_s, path, late);
        const qsizetype asked = m_server.requests(u"GET"_s, path).size();
        QCoro::Task<> first = model().load(store());
        // The second load may start only when the first request has arrived, or it could take the
        // late answer itself and the order would be reversed.
        QTRY_COMPARE(m_server.requests(u"GET"_s, path).size(), asked + 1); // the stand-in holds it
        test::await(model().load(store()));
        // The newer load has ended by now, and the older answer comes in during this wait, up to
        // 400 ms after it was asked for.
        test::await(std::move(first));
        QCOMPARE(model().overview()->currency, std::optional(u"EUR"_s));
        QCOMPARE(*model().items(), freshItems);
        // Two overlapping loads must not leave the loading mark set once both have ended.
        QVERIFY(!model().loading());
    }

    void artistFilterAndFallback_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QList<QString>>("overviewRequests");
        QTest::addColumn<QString>("artistAfter");
        QTest::addColumn<QString>("cacheKey");
        QTest::newRow("known artist") << u"a-larks"_s << QList<QString>{merchBase + u"?artist=a-larks"_s} << u"a-larks"_s
                                      << u"merch-t-spring-a-larks"_s;
        QTest::newRow("unknown artist falls back once")
            << u"ghost & co"_s << QList<QString>{merchBase + u"?artist=ghost%20%26%20co"_s, merchBase} << u"all"_s
            << u"merch-t-spring-all"_s;
    }

    void artistFilterAndFallback()
    {
        QFETCH(QString, artist);
        QFETCH(QList<QString>, overviewRequests);
        QFETCH(QString, artistAfter);
        QFETCH(QString, cacheKey);
        openTour(spring);
        test::await(model().load(store()));
        // The first load asked the same path without a filter and would otherwise be counted as a
        // fallback.
        m_server.clearRequests();
        model().setArtist(artist);
        test::await(model().load(store()));
        QCOMPARE(requestLine(u"GET"_s, merchBase), overviewRequests);
        QCOMPARE(model().artist(), artistAfter);
        QVERIFY(model().overview());
        QVERIFY(QFile::exists(Cache::file(cacheKey)));
        // The items follow the filter that was finally used.
        const QString items = merchBase + u"/items"_s + (artistAfter == u"all" ? QString() : u"?artist="_s + artistAfter);
        QCOMPARE(requestLine(u"GET"_s, merchBase + u"/items"_s), QList<QString>{items});
    }

    void failingOverviewWithoutFilterIsNotRepeated()
    {
        openTour(spring);
        test::await(model().load(store()));
        m_server.clearRequests();
        // With the filter on "all" there is nothing to fall back to, so the failure is final after
        // one request.
        m_server.setReply(u"GET"_s, merchBase, standin::Reply{500, R"({"message":"down"})"_ba});
        // This date is not in the tour's shows; had the selection been checked, it would have gone
        // back to the overview.
        model().setSelection(MerchSelection::forShow(u"2099-01-01"_s));
        test::await(model().load(store()));
        QCOMPARE(m_server.requests(u"GET"_s, merchBase).size(), 1);
        // loaded() says that the attempt is over, not that it succeeded. The figures and items of
        // the first load are gone as well.
        QVERIFY(!model().overview() && !model().items() && model().loaded());
        // Without an overview the selection is left alone.
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(u"2099-01-01"_s)));
    }

    void tourChangeTakesPendingSelection()
    {
        openTour(spring);
        test::await(model().load(store()));
        model().setArtist(u"a-larks"_s);
        model().setToast(u"old"_s);
        model().setSelection(MerchSelection(MerchSelection::stock));
        // Stands for a page asked for before its tour is on show: the load for the new tour takes
        // it over and clears it, so it works once.
        model().setPendingSelection(MerchSelection(MerchSelection::stock));
        openTour(fall); // a tour without merch: 404
        // The load notices that the store's tour is no longer the model's. It starts over with the
        // filter "all", no toast and the pending selection, even though the new tour then has no
        // merch to show.
        test::await(model().load(store()));
        QCOMPARE(model().tourID(), std::optional(fall));
        QCOMPARE(model().selection(), std::optional(MerchSelection(MerchSelection::stock)));
        QVERIFY(!model().pendingSelection());
        QCOMPARE(model().artist(), u"all"_s);
        QVERIFY(!model().toast());
        QVERIFY(!model().overview() && model().loaded());
        // The id stays one piece of the path, with %2F for the slash, %20 for the space and %3F
        // for the question mark. The filter was reset first, so there is one request and no second
        // try.
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/merch"_s).size(), 1);
    }

    // A selection survives a load only if its target is still there: shows, items and orders must
    // be listed, settings and access need the right to them. Stock has no target and stays.
    void selectionValidation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("kept");
        QTest::newRow("listed show") << int(MerchSelection::show) << u"2025-03-02"_s << true;
        QTest::newRow("show not listed") << int(MerchSelection::show) << u"2099-01-01"_s << false;
        QTest::newRow("loaded item") << int(MerchSelection::item) << u"i-shirt"_s << true;
        QTest::newRow("unknown item") << int(MerchSelection::item) << u"i-gone"_s << false;
        QTest::newRow("listed order") << int(MerchSelection::order) << u"o-1"_s << true;
        QTest::newRow("unknown order") << int(MerchSelection::order) << u"o-9"_s << false;
        QTest::newRow("settings with the right") << int(MerchSelection::settings) << QString() << true;
        QTest::newRow("access for an admin") << int(MerchSelection::access) << QString() << true;
        QTest::newRow("stock") << int(MerchSelection::stock) << QString() << true;
    }

    void selectionValidation()
    {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(bool, kept);
        openTour(spring);
        test::await(model().load(store()));
        MerchSelection selection(MerchSelection::overview);
        // Shows, items and orders carry an id and are built from it; the other kinds are cast back
        // from the table's number.
        switch (kind) {
        case MerchSelection::show: selection = MerchSelection::forShow(id); break;
        case MerchSelection::item: selection = MerchSelection::forItem(id); break;
        case MerchSelection::order: selection = MerchSelection::forOrder(id); break;
        default: selection = MerchSelection(MerchSelection::Kind(kind)); break;
        }
        model().setSelection(selection);
        // The first load supplied the lists, but the selection was set after it; this second one
        // does the checking.
        test::await(model().load(store()));
        // A rejected selection becomes the overview, so the page is never left without a
        // selection.
        QCOMPARE(model().selection(), std::optional(kept ? selection : MerchSelection(MerchSelection::overview)));
    }

    void rightsWithoutItemEditingLoadNoItems()
    {
        openTour(spring);
        // Starts from the real record and changes only two rights, so nothing else can explain the
        // outcome.
        QJsonObject overview = MerchTest::fixture(u"overview"_s);
        QJsonObject rights = overview.value(u"rights"_s).toObject();
        rights.insert(u"can_edit_items"_s, false);
        rights.insert(u"admin"_s, false);
        overview.insert(u"rights"_s, rights);
        m_server.setReply(u"GET"_s, merchBase, standin::Reply{200, bytes(overview)});
        model().setSelection(MerchSelection(MerchSelection::access));
        test::await(model().load(store()));
        // Without the right to edit items the request is not sent at all, rather than sent and
        // refused.
        QVERIFY(m_server.requests(u"GET"_s, merchBase + u"/items"_s).isEmpty());
        QVERIFY(!model().items());
        // Taking away the admin right closes the access page, so the selection made above falls
        // back to the overview.
        QCOMPARE(model().selection(), std::optional(MerchSelection(MerchSelection::overview)));
    }

    void staleAnswersAreDropped_data()
    {
        QTest::addColumn<bool>("changeTour");
        QTest::newRow("tour changed meanwhile") << true;
        QTest::newRow("artist changed meanwhile") << false;
    }

    void staleAnswersAreDropped()
    {
        QFETCH(bool, changeTour);
        openTour(spring);
        test::await(model().load(store()));
        QJsonObject other = MerchTest::fixture(u"overview"_s);
        other.insert(u"currency"_s, u"GBP"_s);
        // The answer is held back for 400 ms, long enough to change the tour or the filter while
        // it is under way.
        m_server.setReply(u"GET"_s, merchBase, standin::Reply{200, bytes(other), "application/json", 400});
        bool done = false;
        // What the coroutine uses comes in as arguments, kept in its frame: the captures of a
        // lambda that is gone once it has started would be read after it returns.
        auto first = [](AppStore &store, bool &done) -> QCoro::Task<> {
            co_await model().load(store);
            done = true;
        }(store(), done);
        // After 100 ms the request is out and its answer still about 300 ms away, so the change
        // falls in between.
        QTest::qWait(100);
        // The tour lives in the store and the filter in the model. Changing either one alone must
        // be enough to make the answer stale.
        if (changeTour)
            store().setSelectedTourID(fall);
        else
            model().setArtist(u"a-larks"_s);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        // The late answer is cached under its own key, but never shown.
        QVERIFY(model().overview()->currency != std::optional(u"GBP"_s));
        QVERIFY(QFile(Cache::file(u"merch-t-spring-all"_s)).open(QIODevice::ReadOnly));
        QFile cached(Cache::file(u"merch-t-spring-all"_s));
        QVERIFY(cached.open(QIODevice::ReadOnly));
        // The answer was right for the tour and filter it was asked for, so it is kept on disk
        // under that key, ready for a return to them.
        QVERIFY(cached.readAll().contains("GBP"));
    }

    void exportWritesAndOpensTheFile()
    {
        openTour(spring);
        test::await(model().load(store()));
        QList<QUrl> opened;
        // Records what is to be opened. The hook refers to a local list, so it must not outlive
        // the test; endTest() removes it.
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
        model().exportCSV(store(), u"Spring/2025"_s);
        // The slash in the tour's name becomes a dash, as it would otherwise name a folder.
        const QString path = Cache::downloads() + u"/Merch Spring-2025.csv"_s;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        QVERIFY(csv.startsWith("\"Day\",\"City\",\"Visitors\",\"Sold\",\"Gross\",\"Net\",\"Profit\",\"Cost of goods\",\"Per head\"\n"));
        // A cell beginning with "=" is read as a formula by spreadsheets; the apostrophe in front
        // makes it plain text.
        QVERIFY(csv.contains("\"'=Live, Vol. 1\",\"One size\",\"Shared\""));
        // The file is data, so nobody gets the right to execute it.
        QVERIFY(!(file.permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The path is told relative to the home folder, with "~/" in front.
        QCOMPARE(store().banner(), std::optional(u"Saved to ~/"_s + QDir::home().relativeFilePath(path)));
    }

    // A file that cannot be written, or that nothing on the desktop opens, is said on the
    // overview and in the status bar.
    void failedExportSaysSo_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("cannot write") << true;
        QTest::newRow("nothing opens it") << false;
    }

    void failedExportSaysSo()
    {
        QFETCH(bool, writeFails);
        openTour(spring);
        test::await(model().load(store()));
        // A downloads folder that takes no file (not even from root) makes the write fail.
        const QString downloads = Cache::downloads();
        if (writeFails) {
            QVERIFY(QDir(downloads).removeRecursively());
            // /proc can be listed like a folder but takes no new files, so the export finds its
            // folder and fails on the write.
            QVERIFY(QFile::link(u"/proc"_s, downloads));
        }
        QList<QUrl> opened;
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
        Desktop::setNothingOpensForTesting(!writeFails);
        model().exportCSV(store(), u"Blocked"_s);
        // This switch and the link below are undone before the checks, because a failing check
        // returns and would leave them to the next test.
        Desktop::setNothingOpensForTesting(false);
        if (writeFails)
            QVERIFY(QFile::remove(downloads));
        // Both failures show the same toast; only the status line tells them apart.
        QCOMPARE(model().toast(), std::optional(u"Could not open the file."_s));
        // Saved but not opened: the status line also says where the file is.
        const QString saved = writeFails ? QString() : u" Saved to ~/"_s + QDir::home().relativeFilePath(opened.value(0).toLocalFile());
        QCOMPARE(store().banner(), std::optional(u"Could not open the file."_s + saved));
        // After a failed write nothing is handed to the desktop, so no older file of that name is
        // opened by mistake.
        QCOMPARE(opened.isEmpty(), writeFails);
    }

    // --- The access page ------------------------------------------------------------------

    void accessCardWrites_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("remove use") << u"m-sam"_s << u"use"_s << u"POST"_s << merchBase + u"/access/m-sam/use"_s
                                    << R"({"on":false})"_ba;
        // The slash in the id is sent as %2F, or the service would see another path with one more
        // part.
        QTest::newRow("allow use, id with a slash")
            << u"m-olli/2"_s << u"use"_s << u"POST"_s << merchBase + u"/access/m-olli%2F2/use"_s << R"({"on":true})"_ba;
        QTest::newRow("one-click preset") << u"m-una"_s << u"quick"_s << u"PUT"_s << merchBase + u"/access/m-una"_s
                                          << R"({"artist_scope":"all","preset":"manager","see_shared":true})"_ba;
        // A named preset already says which rights it gives, so the request has only the preset,
        // the artists and the shared switch.
        QTest::newRow("save a preset sends no rights")
            << u"m-sam"_s << u"save-manager"_s << u"PUT"_s << merchBase + u"/access/m-sam"_s
            << R"({"artist_scope":"some","artists":["a-larks"],"preset":"manager","see_shared":false})"_ba;
        // Custom has no rights of its own to refer to, so all six are sent, the refused see_cost
        // included. The values are the manager's, with see_profit ticked in addition.
        QTest::newRow("save custom sends all six")
            << u"m-sam"_s << u"save-custom"_s << u"PUT"_s << merchBase + u"/access/m-sam"_s
            << R"({"artist_scope":"some","artists":["a-larks"],"can_count":true,"can_edit_items":true,"can_orders":true,"preset":"custom","see_cost":false,"see_profit":true,"see_revenue":true,"see_shared":false})"_ba;
    }

    void accessCardWrites()
    {
        QFETCH(QString, member);
        QFETCH(QString, action);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        pane.resize(900, 700);
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        MerchAccessCard *card = nullptr;
        // Goes through all cards and keeps the one that matches; the pane owns it, so the test
        // does not delete it.
        for (MerchAccessCard *c : pane.cards())
            card = c->member().member.id == member ? c : card;
        QVERIFY(card);
        const int revision = model().revision();
        // The pane's first read is over, so a GET for the access page found later must be the read
        // after the write.
        m_server.clearRequests();
        if (action == u"use") {
            // Asks for the opposite of the present state: Sam has the use and loses it, Olli does
            // not and gets it.
            test::await(card->setUse(!card->member().use));
        } else if (action == u"quick") {
            test::await(card->quick(u"manager"_s));
        } else if (action == u"save-manager") {
            card->choosePreset(u"manager"_s);
            test::await(card->save());
        } else {
            card->choosePreset(u"manager"_s); // custom starts from the last preset's rights
            card->choosePreset(u"custom"_s);
            const auto boxes = card->findChildren<QCheckBox *>();
            for (QCheckBox *box : boxes) {
                // The box is found by its English label, so this depends on the language the tests
                // run in.
                if (box->text() == u"See net and profit")
                    box->setChecked(true);
            }
            test::await(card->save());
        }
        const auto sent = m_server.requests(method, path);
        QCOMPARE(sent.size(), 1);
        // Compared as objects, so the order of the keys does not matter.
        QCOMPARE(QJsonDocument::fromJson(sent.first().body).object(), QJsonDocument::fromJson(body).object());
        // The page shows the answer, then reads again and reloads the model.
        QCOMPARE(model().revision(), revision + 1);
        // The second read starts after the write's task has ended, so it is waited for rather than
        // expected at once.
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"GET"_s, merchBase + u"/access"_s).isEmpty(); }, 5000));
    }

    // The access page's record with Sam changed by `change`.
    static QJsonObject accessWithSam(const std::function<void(QJsonObject &)> &change)
    {
        QJsonObject access = MerchTest::fixture(u"access"_s);
        QJsonArray members = access.value(u"members"_s).toArray();
        for (int i = 0; i < members.size(); ++i) {
            QJsonObject m = members.at(i).toObject();
            if (m.value(u"member"_s).toObject().value(u"id"_s).toString() == u"m-sam") {
                // Values taken out of a JSON array or object are copies. The changed member has to
                // be put back into the array, and the array into the record below, or the change
                // would be lost.
                change(m);
                members.replace(i, m);
            }
        }
        access.insert(u"members"_s, members);
        return access;
    }

    static MerchAccessCard *samsCard(const MerchAccessPane &pane)
    {
        for (MerchAccessCard *c : pane.cards())
            if (c->member().member.id == u"m-sam")
                return c;
        // Null while no card for Sam is there, which the waits rely on while the cards are being
        // rebuilt.
        return nullptr;
    }

    static void unfold(MerchAccessCard *card)
    {
        auto *disclosure = card->findChild<QToolButton *>();
        QVERIFY(disclosure);
        // Clicking an open card would fold it again, so the click is made only when needed.
        if (!disclosure->isChecked())
            QTest::mouseClick(disclosure, Qt::LeftButton);
        QVERIFY(disclosure->isChecked());
    }

    // A member whose rights were chosen one by one (no preset) opens as "Custom" with those
    // rights: saving after another change keeps them.
    void customMemberKeepsOwnRights()
    {
        // Set before the pane is made, because the pane reads the access record as soon as it
        // exists. The preset is taken out and the rights are given one by one, without see_cost
        // and see_profit.
        m_server.setReply(u"GET"_s, merchBase + u"/access"_s, standin::Reply{200, bytes(accessWithSam([](QJsonObject &m) {
                                                                                 m.remove(u"preset"_s);
                                                                                 m.insert(u"flags"_s, QJsonObject{
                                                                                     {u"can_count"_s, true},
                                                                                     {u"can_edit_items"_s, true},
                                                                                     {u"can_orders"_s, true},
                                                                                     {u"see_cost"_s, false},
                                                                                     {u"see_revenue"_s, true},
                                                                                     {u"see_profit"_s, false}});
                                                                             }))});
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        pane.resize(900, 700);
        // The focus set further down needs a visible widget.
        pane.QWidget::show();
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        MerchAccessCard *card = samsCard(pane);
        QVERIFY(card);
        unfold(card);
        QRadioButton *custom = nullptr;
        // The buttons are found by their key rather than their label, so the wording does not
        // matter here.
        for (QRadioButton *r : card->findChildren<QRadioButton *>())
            custom = r->property("presetKey").toString() == u"custom" ? r : custom;
        QVERIFY(custom);
        QVERIFY(custom->isChecked());
        QCheckBox *cost = nullptr;
        for (QCheckBox *box : card->findChildren<QCheckBox *>())
            cost = box->text() == u"See cost prices" ? box : cost;
        // The boxes can be changed only while the member is on custom; a disabled one would ignore
        // the key below.
        QVERIFY(cost && cost->isEnabled());
        cost->setFocus();
        // The space key toggles a focused box, so this goes the way of a user at the keyboard and
        // not through setChecked().
        QTest::keyClick(cost, Qt::Key_Space);
        QVERIFY(cost->isChecked());
        QPushButton *save = nullptr;
        for (QPushButton *b : card->findChildren<QPushButton *>())
            save = b->text() == u"Save" ? b : save;
        QVERIFY(save);
        // Leaves only what the click on Save sends.
        m_server.clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"PUT"_s, merchBase + u"/access/m-sam"_s).isEmpty(); }, 5000));
        const QJsonObject body = m_server.requests(u"PUT"_s, merchBase + u"/access/m-sam"_s).first().json();
        QCOMPARE(body.value(u"preset"_s).toString(), u"custom"_s);
        // Four of these rights came with the member and see_cost was ticked above. If the card had
        // started from a preset, one of the member's own rights could be missing here.
        for (const char *flag : {"can_count", "can_edit_items", "can_orders", "see_cost", "see_revenue"})
            QVERIFY2(body.value(QLatin1String(flag)).toBool(), flag);
        // Compared with a JSON false, because toBool() would also give false for a missing key.
        QCOMPARE(body.value(u"see_profit"_s), QJsonValue(false));
    }

    // A reload that changes only the member's name or role keeps the choices not saved yet.
    void renamedMemberKeepsUnsavedChoices()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        pane.resize(900, 700);
        pane.QWidget::show();
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        MerchAccessCard *card = samsCard(pane);
        QVERIFY(card);
        unfold(card);
        // Choosing "full" is left unsaved; the reload below must not undo it.
        for (QRadioButton *r : card->findChildren<QRadioButton *>())
            if (r->property("presetKey").toString() == u"full")
                QTest::mouseClick(r, Qt::LeftButton);
        QCOMPARE(card->preset(), u"full"_s);
        m_server.setReply(u"GET"_s, merchBase + u"/access"_s, standin::Reply{200, bytes(accessWithSam([](QJsonObject &m) {
                                                                                 QJsonObject who = m.value(u"member"_s).toObject();
                                                                                 // Only the name and the role differ from the record
                                                                                 // on show, and neither says anything about rights.
                                                                                 who.insert(u"name"_s, u"Sam S. Seller"_s);
                                                                                 who.insert(u"role"_s, u"Merch lead"_s);
                                                                                 m.insert(u"member"_s, who);
                                                                             }))});
        m_server.clearRequests();
        // A new revision makes the pane read its record again, as after a write elsewhere.
        model().bumpRevision();
        // Sam's card is looked up anew each time, because the reload may replace the object;
        // `card` is not used from here on.
        QVERIFY(QTest::qWaitFor([&] { return samsCard(pane) && samsCard(pane)->member().member.name == u"Sam S. Seller"; }, 5000));
        MerchAccessCard *now = samsCard(pane);
        QCOMPARE(now->preset(), u"full"_s);
        // The card also stays unfolded, so the user does not lose sight of the choice.
        QVERIFY(now->findChild<QToolButton *>()->isChecked());
        bool fullChecked = false;
        // The chosen preset and the button on screen are checked separately: a rebuilt card could
        // know the one and not show the other.
        for (QRadioButton *r : now->findChildren<QRadioButton *>())
            fullChecked = fullChecked || (r->property("presetKey").toString() == u"full" && r->isChecked());
        QVERIFY(fullChecked);
    }

    void busyCardTakesNoSecondClickAndKeepsChoicesOnFailure()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        MerchAccessCard *card = nullptr;
        for (MerchAccessCard *c : pane.cards())
            card = c->member().member.id == u"m-sam" ? c : card;
        QVERIFY(card);
        card->choosePreset(u"full"_s);
        // The answer takes 300 ms, which leaves time for a second save while the first is running.
        m_server.setReply(u"PUT"_s, merchBase + u"/access/m-sam"_s,
                          standin::Reply{422, R"({"message":"Pick artists first."})"_ba, "application/json", 300});
        bool done = false;
        // Card and flag are passed as arguments for the same reason as in
        // staleAnswersAreDropped(): they live in the coroutine's frame.
        auto saving = [](MerchAccessCard *card, bool &done) -> QCoro::Task<> {
            co_await card->save();
            done = true;
        }(card, done);
        // True at once, because save() marks the card busy before its first wait.
        QVERIFY(card->busy());
        test::await(card->save()); // a second press while busy sends nothing
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QCOMPARE(m_server.requests(u"PUT"_s, merchBase + u"/access/m-sam"_s).size(), 1);
        QVERIFY(!card->busy());
        QCOMPARE(pane.error(), std::optional(u"Pick artists first."_s));
        QCOMPARE(card->preset(), u"full"_s); // the choice is still there to send again
        // The same card object is still there: a failed write does not rebuild the page, and so
        // the choice survives.
        QVERIFY(pane.cards().contains(card));
    }

    void acceptedWriteWithUnreadableAnswerStillReloads()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        // Cards keep the order of the record's members, where Sam is the second.
        MerchAccessCard *card = pane.cards().at(1);
        // The status says the write was accepted, but the body has none of the page's data. Such
        // an answer cannot be shown, yet the change has happened, so the page must read again and
        // must not report an error.
        m_server.setReply(u"POST"_s, merchBase + u"/access/m-sam/use"_s, standin::Reply{200, "{}"_ba});
        const int revision = model().revision();
        m_server.clearRequests();
        test::await(card->setUse(false));
        QCOMPARE(model().revision(), revision + 1);
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"GET"_s, merchBase + u"/access"_s).isEmpty(); }, 5000));
        QVERIFY(!pane.error());
    }

    void accessAnswerForAnotherTourIsDropped()
    {
        openTour(spring);
        test::await(model().load(store()));
        // 400 ms of delay, of which 100 pass before the tour changes; the wait of 700 ms
        // afterwards is long enough for the answer to arrive.
        m_server.setReply(u"GET"_s, merchBase + u"/access"_s, standin::Reply{200, bytes(MerchTest::fixture(u"access"_s)), "application/json", 400});
        MerchAccessPane pane(store());
        QTest::qWait(100);
        store().setSelectedTourID(fall);
        QTest::qWait(700);
        // The new tour has no merch, so anything shown here could only be the old tour's members.
        QVERIFY(!pane.data());
        QVERIFY(pane.cards().isEmpty());
    }

    void cardsKeepChoicesWhenTheirMemberIsUnchanged()
    {
        openTour(spring);
        test::await(model().load(store()));
        MerchAccessPane pane(store());
        QVERIFY(QTest::qWaitFor([&] { return pane.data().has_value(); }, 5000));
        MerchAccessCard *sam = pane.cards().at(1);
        MerchAccessCard *olli = pane.cards().at(3);
        sam->choosePreset(u"full"_s); // unsaved
        test::await(olli->setUse(true)); // changes Olli only
        // Olli's record has changed, so his card is replaced by a new one. The old pointer is only
        // compared and never followed, since its object may be deleted.
        QVERIFY(QTest::qWaitFor([&] { return pane.cards().size() == 4 && !pane.cards().contains(olli); }, 5000));
        // The very same object, not an equal one: a card whose member did not change is left
        // alone, and its unsaved choices with it.
        QVERIFY(pane.cards().contains(sam));
        QCOMPARE(sam->preset(), u"full"_s);
    }

    void badgesAndSubtitles()
    {
        // Decoded from the fixture without a pane or a request, as the badge and the subtitle
        // depend on the record alone.
        const MerchAccessResponse data = Json::decode<MerchAccessResponse>(bytes(MerchTest::fixture(u"access"_s)));
        QCOMPARE(MerchAccessCard::badge(data.members.at(0), data).first, u"Tour admin: full access"_s);
        QCOMPARE(MerchAccessCard::badge(data.members.at(1), data).first, u"Seller"_s);
        QCOMPARE(MerchAccessCard::badge(data.members.at(2), data).first, u"No merch rights set up yet"_s);
        QCOMPARE(MerchAccessCard::subtitle(data.members.at(1)), u"Merch · Merch seller"_s);
        // The subtitle joins department and role with a dot; a member with only one of them shows
        // that one, without the dot.
        QCOMPARE(MerchAccessCard::subtitle(data.members.at(3)), u"Driver"_s);
        MerchAccessMember odd = data.members.at(1);
        odd.state = u"set"_s;
        // A preset the record does not list cannot be named, so the badge falls back to "Custom"
        // instead of showing the key.
        odd.preset = u"vanished"_s;
        QCOMPARE(MerchAccessCard::badge(odd, data).first, u"Custom"_s);
        // The key tells whether a member's card can stay. Different rights must change it, or a
        // reload would leave a card with old rights on the page.
        QVERIFY(MerchAccessPane::cardKey(odd) != MerchAccessPane::cardKey(data.members.at(1)));
    }

    void screenshots()
    {
        openTour(spring);
        test::await(model().load(store()));
        model().setSelection(MerchSelection(MerchSelection::access));
        for (const QString &look : {u"light"_s, u"dark"_s}) {
            AppLook::shared().setAppearance(look);
            // Built anew for each look, so no colours from the look before are left in the
            // picture.
            MerchDetailColumn column(store());
            column.resize(1000, 900);
            column.show();
            auto *pane = qobject_cast<MerchAccessPane *>(column.pane());
            QVERIFY(pane);
            QVERIFY(QTest::qWaitFor([&] { return pane->data().has_value(); }, 5000));
            for (QWidget *w : pane->findChildren<QWidget *>()) {
                // Unfolds each card, so the picture also shows the rights and the artists.
                if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->text() == u"Rights and artists")
                    button->click();
            }
            // Gives the unfolded cards a moment to be laid out before the picture is taken.
            QTest::qWait(50);
            QVERIFY(QFile::exists(MerchTest::shot(&column, u"access-"_s + look)));
        }
        // The look is shared by the whole program, so it goes back to the light one that
        // startCase() set.
        AppLook::shared().setAppearance(u"light"_s);
    }
};

QTEST_MAIN(MerchModelTest)
#include "tst_merch_model.moc"
