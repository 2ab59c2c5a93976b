// The "Tourbook & PDFs" page against the stand-in: loading the options, the tour book's path
// and file name, saving and opening, the day-sheet PDFs and their audiences.

#include "PlanBookTest.h"

#include "plan/views/PlanDateField.h"

#include "design/PlanUpload.h"
#include "plan/views/PlanTourbookPage.h"
#include "support/Screenshot.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

class PlanBookTourbookTest : public QObject {
    Q_OBJECT

    test::PlanBookFixture f;

    // Waits for the page's loaded flag, because the choices are filled only by the load. A load
    // with unusable options comes through here too, so cases that need them look at page->options
    // themselves.
    std::unique_ptr<PlanTourbookPage> openPage()
    {
        return f.show<PlanTourbookPage>(800, 1200, [](PlanTourbookPage &page) { return page.loaded; });
    }

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void init()
    {
        f.signIn();
        f.openTour(u"t-spring"_s);
    }
    void cleanup()
    {
        QDir(Cache::downloads()).removeRecursively(); // sign-out keeps them: each case starts empty
        // The hook is static and the lambdas given to it capture locals of their case by
        // reference. Left in place, it would write to dead variables when the next case saves.
        PlanUpload::setSaveHookForTesting({});
        f.finish();
    }

    void loadingResetsTheChoices()
    {
        auto page = openPage();
        QVERIFY(page->options);
        QCOMPARE(page->from, u"2025-03-01"_s);
        QCOMPARE(page->to, u"2025-03-07"_s);
        QCOMPARE(page->chosenParts(), (QStringList{u"cover"_s, u"routing"_s, u"calendar"_s, u"crew"_s, u"sheets"_s}));
        QCOMPARE(page->sheets, u"all"_s);
        const std::optional<QString> selected = f.store->selectedDate();
        // The day sheet starts on the selected date if that lies within the tour, otherwise on its
        // first day. ISO dates sort as text, so string comparison is enough: 2025-03-04 would be
        // kept, 2025-04-01 would give 2025-03-01. The optional is tested first, so an empty one is
        // not read.
        QCOMPARE(page->sheetDay, selected && *selected >= u"2025-03-01"_s && *selected <= u"2025-03-07"_s ? *selected : u"2025-03-01"_s);
        // Only members who don't run the tour are offered in "Print for".
        QStringList ids;
        for (const PlanPerson &p : page->printable())
            ids << p.id;
        QCOMPARE(ids, (QStringList{u"m-joe"_s, u"m-ana"_s}));
        QCOMPARE(page->findChild<QComboBox *>(u"sheetFor"_s)->count(), 3);
        // Both ends of the tour count: 1 to 7 March makes seven days.
        QCOMPARE(page->findChild<QComboBox *>(u"sheetDay"_s)->count(), 7);
        // "For": everything, a divider, two groups, a divider, three people.
        QCOMPARE(page->findChild<QComboBox *>(u"target"_s)->count(), 8);
        QVERIFY(test::shown<QPushButton>(page.get(), u"openTourbook"_s));
        test::screenshot(page.get(), u"plan-book"_s, u"tourbook-page"_s);
    }

    void uncheckingEverythingDisablesTheTourBook()
    {
        auto page = openPage();
        // Only ticked boxes are clicked, since a click on an empty one would tick it. Clicking,
        // unlike setting the state, also emits the clicked signal.
        for (QCheckBox *box : page->findChildren<QCheckBox *>())
            if (box->objectName().startsWith(u"part-"_s) && box->isChecked())
                box->click();
        auto *open = page->findChild<QPushButton *>(u"openTourbook"_s);
        QVERIFY(!open->isEnabled());
        QVERIFY(!page->findChild<QPushButton *>(u"download"_s)->isEnabled());
        QCOMPARE(open->toolTip(), u"Choose at least one part"_s);
        // Day sheets ask for their own part whatever is ticked, so they stay available when the
        // book has no parts left.
        QVERIFY(page->findChild<QPushButton *>(u"daySheets"_s)->isEnabled());
    }

    // A day typed whole goes into the book's range; one that is no day asks for no book.
    void typedDaysOfTheRange()
    {
        auto page = openPage();
        auto *from = test::shown<PlanDateField>(page.get(), u"from"_s);
        QVERIFY(from);
        from->editor()->setFocus();
        // Selecting the text first makes the typed day replace the old one instead of being added
        // to it; Return then commits it.
        from->editor()->selectAll();
        QTest::keyClicks(from->editor(), u"2025-03-03"_s);
        QTest::keyClick(from->editor(), Qt::Key_Return);
        QCOMPARE(page->from, u"2025-03-03"_s);
        QVERIFY(page->findChild<QPushButton *>(u"openTourbook"_s)->isEnabled());
        from->editor()->selectAll();
        // 30 February has the right form but is no calendar day. The field refuses it and
        // page->from keeps 2025-03-03, so the buttons must go by the refusal and not by the last
        // good value.
        QTest::keyClicks(from->editor(), u"2025-02-30"_s);
        QTest::keyClick(from->editor(), Qt::Key_Return);
        QVERIFY(from->isRefused());
        QCOMPARE(page->from, u"2025-03-03"_s);
        QVERIFY(!page->findChild<QPushButton *>(u"openTourbook"_s)->isEnabled());
        QVERIFY(!page->findChild<QPushButton *>(u"download"_s)->isEnabled());
        // Calling run directly passes by the disabled buttons, so run has to stop on its own while
        // a field is refused.
        test::await(page->run(false));
        QVERIFY(f.opened.isEmpty());
    }

    void paths_data()
    {
        QTest::addColumn<QStringList>("ticked"); // in the order the user ticks them
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("dl");
        QTest::addColumn<QString>("query");
        // The parts are held in a set, which has no order. Ticking sheets before cover must still
        // give part=cover&part=sheets, the order of the page's list. An empty target leaves out
        // the "for" key.
        QTest::newRow("list order, no audience")
            << QStringList{u"sheets"_s, u"cover"_s} << QString() << false << u"from=2025-03-01&to=2025-03-07&sheets=all&part=cover&part=sheets"_s;
        // The colon of group:band is escaped as %3A, and dl=1 comes last, when saving only.
        QTest::newRow("a group, saving")
            << QStringList{u"crew"_s} << u"group:band"_s << true << u"from=2025-03-01&to=2025-03-07&sheets=all&for=group%3Aband&part=crew&dl=1"_s;
    }

    void paths()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, target);
        QFETCH(bool, dl);
        QFETCH(QString, query);
        auto page = openPage();
        page->parts = QSet<QString>(ticked.begin(), ticked.end());
        page->target = target;
        // Comparing the whole string fixes the order of the keys and their escaping as well as
        // their values.
        QCOMPARE(page->pdfPath(page->chosenParts(), dl), std::optional(u"/t/t-spring/tourbook.pdf?"_s + query));
    }

    void openingTheTourBook()
    {
        auto page = openPage();
        test::await(page->run(false));
        const QList<standin::Request> gets = f.server.requests(u"GET"_s, u"/t/t-spring/tourbook.pdf"_s);
        QCOMPARE(gets.size(), 1);
        // Opening must not carry dl, which belongs to saving; this is the one difference between
        // the two requests.
        QVERIFY(!QUrlQuery(gets.first().query).hasQueryItem(u"dl"_s));
        const QString file = Cache::downloads() + u"/Tourbook The Brindles Spring Tour 2025.pdf"_s;
        QVERIFY(QFile::exists(file));
        // The downloaded file must not be executable for owner, group or others, as it is passed
        // straight on to be opened.
        QVERIFY(!(QFile::permissions(file) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened.first().toLocalFile(), file);
        QVERIFY(!page->busy);
    }

    void savingTheTourBook()
    {
        const QString target = QDir::tempPath() + u"/rb-plan-book-saved.pdf"_s;
        // The target lies outside the downloads folder, so cleanup doesn't remove it. A file left
        // by an earlier run would make the check for its existence pass without a save.
        QFile::remove(target);
        QString proposed;
        // Stands in for the save panel: it receives the proposed name and returns the path the
        // user would have picked.
        PlanUpload::setSaveHookForTesting([&](const QString &name) {
            proposed = name;
            return target;
        });
        auto page = openPage();
        test::await(page->run(true));
        QCOMPARE(proposed, u"Tourbook The Brindles Spring Tour 2025.pdf"_s);
        const QList<standin::Request> gets = f.server.requests(u"GET"_s, u"/t/t-spring/tourbook.pdf"_s);
        QCOMPARE(gets.size(), 1);
        QVERIFY(gets.first().query.endsWith(u"&dl=1"_s));
        QVERIFY(QFile::exists(target));
        // Cancelling the panel sends nothing.
        f.server.clearRequests();
        // An empty path means the panel was cancelled. The same page is used again, so the first
        // save must have released busy.
        PlanUpload::setSaveHookForTesting([](const QString &) { return QString(); });
        test::await(page->run(true));
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!page->busy);
    }

    void fileNames_data()
    {
        QTest::addColumn<QByteArray>("tour");
        QTest::addColumn<QString>("name");
        QTest::newRow("artist and name") << R"({"id":"t-spring","name":"Spring Run","artist":"The Brindles","start_date":"2025-03-01","end_date":"2025-03-07"})"_ba
                                         << u"Tourbook The Brindles Spring Run.pdf"_s;
        // The artist is joined in even when missing, which leaves two spaces: "Tourbook " + "" + "
        // Spring Run".
        QTest::newRow("no artist") << R"({"id":"t-spring","name":"Spring Run","start_date":"2025-03-01","end_date":"2025-03-07"})"_ba
                                   << u"Tourbook  Spring Run.pdf"_s;
    }

    void fileNames()
    {
        QFETCH(QByteArray, tour);
        QFETCH(QString, name);
        auto page = openPage();
        // The overview is replaced after the page has loaded, so fileName must read the tour from
        // the model when it is called and not keep an earlier name.
        PlanModel::shared().setOverviewForTesting(
            Json::decode<PlanOverview>(R"({"tour":)"_ba + tour + R"(,"day_types":[],"days":[]})"_ba), u"t-spring"_s);
        QCOMPARE(page->fileName(), name);
    }

    // The save panel proposes the name as the disk will take it, extension included: a
    // quoted artist name would otherwise be read as a name of its own by the panel.
    void savePanelProposesTheCleanedName_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("proposed");
        // Double quotes become single ones and the slash of the closing tag becomes a hyphen,
        // while angle brackets stay: </b> turns into <-b>.
        QTest::newRow("markup in quotes") << u"Juniper Vale \"<b>Bold</b>\""_s << u"Tourbook Juniper Vale '<b>Bold<-b>' Spring Run.pdf"_s;
        // Tab and NUL are dropped without a replacement. The _s literal keeps its full length, so
        // the text after the NUL is really part of the artist.
        QTest::newRow("control characters") << u"Tab\tand\u0000nul"_s << u"Tourbook Tabandnul Spring Run.pdf"_s;
    }
    void savePanelProposesTheCleanedName()
    {
        QFETCH(QString, artist);
        QFETCH(QString, proposed);
        const QString target = QDir::tempPath() + u"/rb-plan-book-cleaned.pdf"_s;
        QFile::remove(target);
        QStringList asked;
        PlanUpload::setSaveHookForTesting([&](const QString &name) {
            asked << name;
            return target;
        });
        auto page = openPage();
        // Built as an object so that quotes and control characters are escaped; pasted into JSON
        // text as in fileNames, they would break it.
        QJsonObject tour{{u"id"_s, u"t-spring"_s}, {u"name"_s, u"Spring Run"_s}, {u"artist"_s, artist},
                         {u"start_date"_s, u"2025-03-01"_s}, {u"end_date"_s, u"2025-03-07"_s}};
        PlanModel::shared().setOverviewForTesting(
            Json::decode<PlanOverview>(QJsonDocument(QJsonObject{{u"tour"_s, tour}, {u"day_types"_s, QJsonArray()},
                                                                 {u"days"_s, QJsonArray()}}).toJson()),
            u"t-spring"_s);
        auto *download = page->findChild<QPushButton *>(u"download"_s);
        QVERIFY(download && download->isEnabled());
        QTest::mouseClick(download, Qt::LeftButton);
        // A click gives no task to await, so the panel's call and the finished file are both
        // polled for.
        QTRY_COMPARE(asked, QStringList{proposed});
        QTRY_VERIFY(QFile::exists(target));
        // Qt reports the current user's rights in extra User bits, which are masked out. What
        // remains must be read and write for the owner and nothing for group or others.
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(target);
    }

    void daySheetPdfs()
    {
        auto page = openPage();
        page->sheetDay = u"2025-03-02"_s;
        test::await(page->openSheet());
        // With nobody chosen in sheetFor the path has no query at all; choosing m-ana below adds
        // as=m-ana.
        QCOMPARE(f.server.requests(u"GET"_s, u"/t/t-spring/day/2025-03-02/sheet.pdf"_s).first().query, QString());
        QVERIFY(QFile::exists(Cache::downloads() + u"/Day Sheet Spring Tour 2025 2025-03-02.pdf"_s));

        page->sheetFor = u"m-ana"_s;
        QCOMPARE(page->sheetPath(), u"/t/t-spring/day/2025-03-02/sheet.pdf?as=m-ana"_s);
        page->target = u"member:m-joe"_s;
        // Cover is ticked to show that daySheets ignores the parts: the request below has
        // part=sheets alone, but still takes the range and the audience from the page.
        page->parts = {u"cover"_s};
        test::await(page->daySheets());
        const QList<standin::Request> gets = f.server.requests(u"GET"_s, u"/t/t-spring/tourbook.pdf"_s);
        QCOMPARE(gets.size(), 1);
        QCOMPARE(gets.first().query, u"from=2025-03-01&to=2025-03-07&sheets=all&for=member%3Am-joe&part=sheets"_s);
        // The two days of the range are joined by an en dash, not a hyphen.
        QVERIFY(QFile::exists(Cache::downloads() + u"/Day sheets Spring Tour 2025 2025-03-01"_s + QChar(0x2013) + u"2025-03-07.pdf"_s));
    }

    void failedOptionsOfferARetry()
    {
        // The status is 200, so the failure comes from the body, which lacks what the options
        // need.
        f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/tourbook-options"_s, standin::Reply{200, R"({"parts":[]})"_ba});
        auto page = openPage();
        QVERIFY(!page->options);
        QVERIFY(f.store->banner());
        f.server.clearReplies();
        // Loading again on the same page must recover without building a new one.
        test::await(page->load());
        QVERIFY(page->options);
    }

    void noTourRequestsNothing()
    {
        f.store->setSelectedTourID(std::nullopt);
        // init has already opened t-spring, so both the selection and the model's data have to go
        // before the page is built.
        PlanModel::shared().reset();
        f.server.clearRequests();
        PlanTourbookPage page(*f.store);
        // Nothing signals that a request was not sent; the wait gives work queued by the
        // constructor time to run.
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!page.loaded);
    }
};

QTEST_MAIN(PlanBookTourbookTest)
#include "tst_plan_book_tourbook.moc"
