// The files section against the stand-in: loading and search, uploads with their fields in
// order and their progress, the limits, a new version, editing, opening, deleting, the day
// sheet's file tile, and screenshots.

#include "app/ShellScreens.h"
#include "support/Questions.h"
#include "support/KeptAheadCases.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AudiencePicker.h"
#include "core/DayEditModel.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "files/FilesModel.h"
#include "files/FilesTexts.h"
#include "design/PlanUpload.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesEditSheet.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesPickers.h"
#include "files/views/FilesRow.h"
#include "design/RBEmptyState.h"
#include "design/RBFitLabel.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBRowSync.h"
#include "design/RBSectionHeader.h"
#include "files/views/FilesScreens.h"
#include "files/views/FilesUploadSheet.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/ObjectsMade.h"
#include "support/RowColours.h"
#include "support/LongList.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionComboBox>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;
const QString filesPath = u"/api/v1/tours/t-spring/files"_s;

// The texts of the shown labels under a widget, top to bottom as made.
QStringList textsOf(QWidget *root)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            out << label->text();
    return out;
}

QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + u"/rb-test-output"_s;
    folder += u"/files"_s;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".png"_s;
    widget->grab().save(path);
    return path;
}

// The parts of a multipart body in order: name, file name (empty for a field), content.
QList<QStringList> partsOf(const standin::Request &request)
{
    QList<QStringList> out;
    const QString type = request.header(u"content-type"_s);
    const QByteArray boundary = "--" + type.section(u"boundary="_s, 1).toLatin1();
    for (const QByteArray &chunk : request.body.split('\n')) {
        Q_UNUSED(chunk);
    }
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0 && request.body.mid(at + boundary.size(), 2) != "--") {
        const qsizetype start = at + boundary.size() + 2;
        const qsizetype headersEnd = request.body.indexOf("\r\n\r\n", start);
        const qsizetype next = request.body.indexOf("\r\n" + boundary, headersEnd);
        const QString headers = QString::fromUtf8(request.body.mid(start, headersEnd - start));
        const QString name = QRegularExpression(u"name=\"([^\"]*)\""_s).match(headers).captured(1);
        const QString file = QRegularExpression(u"filename=\"([^\"]*)\""_s).match(headers).captured(1);
        out << QStringList{name, file, QString::fromUtf8(request.body.mid(headersEnd + 4, next - headersEnd - 4))};
        at = next + 2;
    }
    return out;
}

// The tour's days from lines "date|city|place|type" (empty parts left out).
QList<DaySummary> daySummaries(const QStringList &lines)
{
    QList<DaySummary> out;
    for (const QString &line : lines) {
        const QStringList parts = line.split(u'|');
        DaySummary day;
        day.date = parts[0];
        if (!parts[1].isEmpty())
            day.city = parts[1];
        if (!parts[2].isEmpty())
            day.place = parts[2];
        if (!parts[3].isEmpty())
            day.type = parts[3];
        out << day;
    }
    return out;
}

} // namespace

class FilesFlowTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    std::unique_ptr<AppStore> m_store;
    QTemporaryDir m_dir;
    AppStore &store() { return *m_store; }
    FilesModel &files() { return FilesModel::shared(); }

    QString makeFile(const QString &name, qint64 size, char fill = 'x')
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, fill));
        return path;
    }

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
        provideFilesScreens();
        AppLook::install(false);
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_server.reset();
        m_server.clearReplies();
        test::startAfresh(m_server.baseUrl());
        files().reset();
        DayEditModel::shared().reset();
        m_store = std::make_unique<AppStore>();
        QVERIFY(!test::await(store().login(u"tm@example.com"_s, u"secret"_s, m_server.baseUrl())));
        openTour(spring);
        m_server.clearRequests();
    }

    void cleanup()
    {
        PlanUpload::setPickHookForTesting({});
        PlanUpload::setSaveHookForTesting({});
        Desktop::setHookForTesting({});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
        m_store.reset();
        files().reset();
    }

    void loadingAndSearch()
    {
        test::await(files().load(store()));
        QCOMPARE(files().listing()->files.size(), 5);
        QVERIFY(QFile::exists(Cache::file(u"files-t-spring"_s)));
        const QList<std::pair<QString, QStringList>> cases{
            {u"   "_s, {u"f-rider"_s, u"f-plot"_s, u"f-contract"_s, u"f-budget"_s, u"f-notes"_s}},
            {u"CONTRACT"_s, {u"f-contract"_s}},
            {u"stage"_s, {u"f-rider"_s, u"f-plot"_s}}, // the rider's note, the plot's name and type
            {u"pdf stage"_s, {u"f-rider"_s}},         // across the end of the name and the note
        };
        for (const auto &[query, ids] : cases) {
            files().setQuery(query);
            QStringList got;
            for (const FilesDoc &doc : files().filtered())
                got << doc.id;
            QCOMPARE(got, ids);
        }
        files().setQuery(QString());

        // A selection that disappears from the listing is let go.
        files().setSelection(u"f-gone"_s);
        test::await(files().load(store()));
        QVERIFY(!files().selection());
    }

    void answerForAnotherTourIsDropped()
    {
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, R"({"files":[],"can_edit":true,"kinds":[],"statuses":[]})"_ba,
                                                              "application/json", 300});
        bool done = false;
        // Named, so that its captures outlive the coroutine: a lambda called as a temporary is
        // gone before the coroutine resumes.
        const auto load = [&]() -> QCoro::Task<> {
            co_await files().load(store());
            done = true;
        };
        auto loading = load();
        store().setSelectedTourID(u"fall/leg 2?"_s);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!files().listing());
        test::await(files().load(store()));
        QCOMPARE(files().tourID(), std::optional(u"fall/leg 2?"_s));
        QCOMPARE(files().listing()->files.first().id, u"f/1"_s);
    }

    // While the service is out of reach the kept listing is there as the load starts, not once
    // its request has failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        test::await(files().load(store())); // kept on disk
        const QList<FilesDoc> kept = files().listing()->files;
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{.drop = true});
        test::await(files().load(store())); // no answer: the store is offline now
        QVERIFY(store().offlineSince());

        files().reset();
        QCoro::Task<> loading = files().load(store());
        QVERIFY(files().listing());
        QCOMPARE(files().listing()->files, kept);
        test::await(std::move(loading));
        QCOMPARE(files().listing()->files, kept);
        QVERIFY(!files().loading());
    }

    // A list made before the listing is at hand (the section's first opening) shows the loading
    // figure until its read is answered, and then its rows: no "Files not loaded" page on the way.
    // A read that fails says so.
    void aListMadeBeforeTheListingLoadsAndShowsItsRows_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("the service answers") << true;
        QTest::newRow("the read fails") << false;
    }

    void aListMadeBeforeTheListingLoadsAndShowsItsRows()
    {
        QFETCH(bool, answers);
        if (!answers)
            m_server.setReply(u"GET"_s, filesPath, standin::Reply{500, R"({"message":"Server trouble."})"_ba});
        FilesListView list(store());
        list.resize(400, 600);
        QVERIFY(qobject_cast<RBLoading *>(list.currentState()));
        QVERIFY(!list.findChild<RBEmptyState *>());
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return !files().loading(); }, 5000));
        if (answers) {
            QCOMPARE(list.currentState(), list.list());
            QVERIFY(RBRowSync::find(list.list(), u"file:f-contract"_s));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!list.findChild<RBEmptyState *>());
        } else {
            auto *failed = qobject_cast<RBEmptyState *>(list.currentState());
            QVERIFY(failed);
            QCOMPARE(failed->titleLabel()->text(), L10n::t("Files not loaded"));
        }
    }

    // A stored session's last tour has its kept listing decoded ahead, off the main thread.
    // That copy shows only for its own tour, only while it is still the copy on disk, and only
    // while the service is out of reach: its answer shows otherwise.
    void keptCopyDecodedAheadShowsOnlyWhileCurrent_data() { test::keptAheadCases(spring); }

    void keptCopyDecodedAheadShowsOnlyWhileCurrent()
    {
        QFETCH(QString, preparedFor);
        QFETCH(bool, writtenAnew);
        QFETCH(bool, answers);
        test::await(files().load(store())); // kept on disk
        const QList<FilesDoc> fresh = files().listing()->files;
        if (!answers) {
            m_server.setReply(u"GET"_s, filesPath, standin::Reply{.drop = true});
            test::await(files().load(store())); // no answer: the store is offline now
            QVERIFY(store().offlineSince());
        }
        files().reset();
        const QString springFile = Cache::file(u"files-t-spring"_s);
        QFile keptFile(springFile);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        const QByteArray keptBytes = keptFile.readAll();
        keptFile.close();
        // Other files: what a copy decoded ahead would wrongly show.
        const QByteArray other = R"({"files":[{"id":"f-ahead","name":"Decoded ahead.pdf","url":"/x"}],"can_edit":true,"kinds":[],"statuses":[]})";
        if (preparedFor.isEmpty()) {
            QCOMPARE(Settings::value(u"lastTour"_s).toString(), spring);
            FilesModel::prepareKeptCopy();
        } else {
            const QString file = Cache::file(u"files-"_s + preparedFor);
            if (writtenAnew || answers || file != springFile)
                QVERIFY(!Cache::writeAtomically(file, other));
            FilesModel::prepareKeptCopy(preparedFor);
        }
        QVERIFY(FilesModel::keptCopyPrepared());
        QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
        if (writtenAnew)
            QVERIFY(!Cache::writeAtomically(springFile, keptBytes));

        QCoro::Task<> loading = files().load(store());
        QVERIFY(!FilesModel::keptCopyPrepared()); // taken, or dropped
        if (answers) {
            QVERIFY(!files().listing()); // the loading figure, not the copy
        } else {
            QVERIFY(files().listing());
            QCOMPARE(files().listing()->files, fresh);
        }
        test::await(std::move(loading));
        QCOMPARE(files().listing()->files, fresh);
    }

    // While the service is out of reach the section opens on the kept listing at once, whether
    // it was decoded ahead or not: its rows and the detail's "Select a file", with no other
    // state made on the way.
    void sectionOpensOnTheKeptListingAtOnce_data()
    {
        QTest::addColumn<bool>("decodedAhead");
        QTest::newRow("read as it opens") << false;
        QTest::newRow("decoded ahead") << true;
    }

    void sectionOpensOnTheKeptListingAtOnce()
    {
        QFETCH(bool, decodedAhead);
        test::await(files().load(store())); // kept on disk
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{.drop = true});
        test::await(files().load(store())); // no answer: the store is offline now
        QVERIFY(store().offlineSince());
        files().reset();
        if (decodedAhead) {
            FilesModel::prepareKeptCopy(spring);
            QThreadPool::globalInstance()->waitForDone();
        }
        QWidget window;
        auto *columns = new QHBoxLayout(&window);
        auto *view = new FilesListView(store());
        auto *detail = new FilesDetailView(store());
        columns->addWidget(view);
        columns->addWidget(detail, 1);
        // Made, not yet shown: the list holds the kept files and no state page stands.
        QCOMPARE(view->currentState(), view->list());
        QVERIFY(!view->findChild<RBEmptyState *>());
        QCOMPARE(view->list()->count(), 5 + 3); // the whole tour and two days
        QVERIFY(!FilesModel::keptCopyPrepared());
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(textsOf(detail).contains(L10n::t("Select a file")));
        QListWidgetItem *contract = RBRowSync::find(view->list(), u"file:f-contract"_s);
        QVERIFY(contract);
        auto *row = qobject_cast<FilesRow *>(view->list()->itemWidget(contract));
        QVERIFY(row);
        QCOMPARE(row->titleLabel()->text(), u"Contract Berlin.pdf"_s);
        QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {}, view->list()->visualItemRect(contract).center());
        QCOMPARE(files().selection(), std::optional(u"f-contract"_s));
        QTRY_VERIFY(!files().loading());
        QCOMPARE(view->currentState(), view->list());
    }

    // The screen's own read and a refresh overlap: an older read answered after a newer one
    // never puts its older listing back.
    void anOlderReadAnsweredLastIsDropped()
    {
        test::await(files().load(store()));
        const QList<FilesDoc> fresh = files().listing()->files;
        standin::Reply late{200, R"({"files":[],"can_edit":true,"kinds":[],"statuses":[]})"_ba};
        late.delayMs = 400;
        late.times = 1;
        m_server.setReply(u"GET"_s, filesPath, late);
        const qsizetype asked = m_server.requests(u"GET"_s, filesPath).size();
        QCoro::Task<> older = files().load(store());
        QTRY_COMPARE(m_server.requests(u"GET"_s, filesPath).size(), asked + 1); // the stand-in holds it
        test::await(files().load(store()));
        test::await(std::move(older));
        QCOMPARE(files().listing()->files, fresh);
        QVERIFY(!files().loading());
    }

    void uploadSendsFieldsInOrderWithProgress()
    {
        test::await(files().load(store()));
        test::await(DayEditModel::shared().load(store()));
        files().setUploadDay(u"2025-03-02"_s);
        files().setPending({makeFile(u"b-plot.pdf"_s, 300000), makeFile(u"a \"rider\".txt"_s, 10)});
        FilesUploadSheet sheet(store());
        QCOMPARE(sheet.frame()->titleLabel()->text(), u"Upload 2 files"_s);
        sheet.noteField()->setText(u"For the venue"_s);
        sheet.privateSwitch()->setChecked(true);
        QStringList audience;
        if (DayEditModel::shared().options() && !DayEditModel::shared().options()->groups.isEmpty())
            audience << DayEditModel::shared().options()->groups.first().key;
        sheet.audiencePicker()->setSelection(audience);
        qint64 lastSent = 0;
        QPointer<PlanUploadProgress> followed;
        const auto follow = connect(&files(), &FilesModel::changed, this, [&] {
            if (files().progress() && files().progress() != followed) {
                followed = files().progress();
                connect(followed, &PlanUploadProgress::progressed, this, [&](qint64 sent, qint64) { lastSent = sent; });
            }
        });
        test::await(sheet.upload());
        disconnect(follow);
        QVERIFY(lastSent > 300000);
        QCOMPARE(store().banner(), std::optional(u"2 files uploaded"_s));
        QVERIFY(files().pending().isEmpty());

        const auto sent = m_server.requests(u"POST"_s, filesPath);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().header(u"content-type"_s).startsWith(u"multipart/form-data; boundary=RB-"_s));
        QVERIFY(sent.first().header(u"authorization"_s).startsWith(u"Bearer "_s));
        const QList<QStringList> parts = partsOf(sent.first());
        QStringList order;
        for (const QStringList &p : parts)
            order << p[0] + (p[1].isEmpty() ? QString() : u":"_s + p[1]);
        QStringList expected{u"note"_s, u"kind"_s, u"doc_status"_s, u"day"_s, u"restricted"_s};
        for (int i = 0; i < audience.size(); ++i)
            expected << u"audience"_s;
        expected << u"file:b-plot.pdf"_s << u"file:a 'rider'.txt"_s;
        QCOMPARE(order, expected);
        QCOMPARE(parts[0][2], u"For the venue"_s);
        QCOMPARE(parts[1][2], u"other"_s);
        QCOMPARE(parts[2][2], u"none"_s);
        QCOMPARE(parts[3][2], u"2025-03-02"_s);
        QCOMPARE(parts[4][2], u"1"_s);
        // The listing was reloaded with the new files.
        QCOMPARE(files().listing()->files.size(), 7);
    }

    void uploadLimitsAndFailures()
    {
        test::await(files().load(store()));
        // Over the listing's limit (5 MB): refused before anything is sent.
        files().setPending({makeFile(u"huge.mov"_s, 6 * 1024 * 1024)});
        QVERIFY(!test::await(files().upload(store(), {})));
        QCOMPARE(files().error(), std::optional(u"Larger than 5 MB: huge.mov"_s));
        QVERIFY(m_server.requests(u"POST"_s, filesPath).isEmpty());
        QCOMPARE(files().pending().size(), 1);

        // A file that cannot be read: named, nothing sent, the list stays.
        files().setPending({makeFile(u"ok.txt"_s, 3), m_dir.filePath(u"missing.txt"_s)});
        QVERIFY(!test::await(files().upload(store(), {})));
        QCOMPARE(files().error(), std::optional(u"Could not open the file. missing.txt"_s));
        QCOMPARE(files().pending().size(), 2);

        // The service's refusals in its words; 413 in ours.
        files().setPending({makeFile(u"ok.txt"_s, 3)});
        m_server.setReply(u"POST"_s, filesPath, standin::Reply{413, R"({"message":"nope"})"_ba});
        QVERIFY(!test::await(files().upload(store(), {})));
        QCOMPARE(files().error().value_or(u"none"_s), u"This file is too large."_s);
        m_server.setReply(u"POST"_s, filesPath, standin::Reply{500, R"({"message":7,"error":"disk full"})"_ba});
        QVERIFY(!test::await(files().upload(store(), {})));
        QCOMPARE(files().error(), std::optional(u"disk full"_s));
        m_server.clearReplies();

        // Without a tour the upload says so.
        store().setSelectedTourID(std::nullopt);
        QVERIFY(!test::await(files().upload(store(), {})));
        QCOMPARE(files().error(), std::optional(u"Select a tour"_s));
    }

    void largeFilesWithoutLimitAreAskedAbout()
    {
        openTour(u"fall/leg 2?"_s);
        test::await(files().load(store()));
        QVERIFY(!files().listing()->maxMb);
        // A name holding markup and "&" shows as typed.
        QFile big(m_dir.filePath(u"<b>big & co.bin"_s));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(FilesModel::askAboveBytes + 1));
        big.close();
        files().setPending({big.fileName()});
        FilesUploadSheet sheet(store());
        test::await(sheet.upload());
        QMessageBox *question = test::openQuestion();
        QVERIFY(question);
        QCOMPARE(question->text(), u"Upload large files?"_s);
        QCOMPARE(question->informativeText(), u"These files are larger than 100 MB: <b>big & co.bin"_s);
        QCOMPARE(question->textFormat(), Qt::PlainText);
        for (QLabel *label : question->findChildren<QLabel *>())
            if (label->text().contains(u"big"_s))
                QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(test::answerQuestion(Ask::CancelButton));
        QTest::qWait(50);
        QVERIFY(m_server.requests(u"POST"_s, u"/api/v1/tours/fall%2Fleg%202%3F/files"_s).isEmpty());
    }

    void cancelStopsTheUpload()
    {
        test::await(files().load(store()));
        files().setPending({makeFile(u"slow.txt"_s, 10)});
        m_server.setReply(u"POST"_s, filesPath, standin::Reply{201, "{}"_ba, "application/json", 2000});
        bool done = false, ok = true;
        const auto upload = [&]() -> QCoro::Task<> { // named, as above
            ok = co_await files().upload(store(), {});
            done = true;
        };
        auto running = upload();
        QVERIFY(files().progress());
        files().progress()->cancel();
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        QVERIFY(!ok);
        QCOMPARE(files().error(), std::optional(u"Upload cancelled."_s));
        QVERIFY(!files().uploading());
    }

    // The edit and upload sheets' day picker: "Whole tour" first, then every day of the tour
    // in order, named by its city, else its place, else its kind; a date the list holds twice
    // is named by its first entry both times. Each day is written "date|city|place|type".
    void theDayPickerNamesEveryDay_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("wheres"); // what follows each date; empty: the date alone
        QTest::newRow("city before place")
            << QStringList{u"2026-04-03|Berlin|Columbiahalle|show"_s, u"2026-04-04||Docks|show"_s}
            << QStringList{u"Berlin"_s, u"Docks"_s};
        QTest::newRow("nothing to name it by") << QStringList{u"2026-04-05|||"_s} << QStringList{QString()};
        QTest::newRow("a date twice")
            << QStringList{u"2026-04-03|Berlin||show"_s, u"2026-04-04|Leipzig||show"_s, u"2026-04-03|Hamburg||show"_s}
            << QStringList{u"Berlin"_s, u"Leipzig"_s, u"Berlin"_s};
        QTest::newRow("no days") << QStringList{} << QStringList{};
    }

    void theDayPickerNamesEveryDay()
    {
        QFETCH(QStringList, days);
        QFETCH(QStringList, wheres);
        const QList<DaySummary> summaries = daySummaries(days);
        store().setDays(summaries);
        FilesDayPicker picker(store());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.count(), summaries.size() + 1);
        QCOMPARE(picker.currentIndex(), 0);
        QCOMPARE(picker.currentText(), u"Whole tour"_s);
        QCOMPARE(picker.day(), QString());
        for (int i = 0; i < summaries.size(); ++i) {
            const QString date = summaries[i].date;
            const QString expected = DayFormat::shortText(date) + (wheres[i].isEmpty() ? QString() : u" · "_s + wheres[i]);
            QCOMPARE(picker.itemText(i + 1), expected);
            QCOMPARE(picker.itemData(i + 1).toString(), date);
        }
        if (summaries.isEmpty())
            return;
        // The user steps to the first day with the keyboard: the picker says which day.
        QSignalSpy chosen(&picker, &FilesDayPicker::dayChanged);
        picker.setFocus();
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentIndex(), 1);
        QCOMPARE(picker.day(), summaries.first().date);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), summaries.first().date);
        // A day the tour's list does not hold still shows, as its own text.
        picker.setDay(u"2030-01-01"_s);
        QCOMPARE(picker.currentText(), u"2030-01-01"_s);
        QCOMPARE(picker.day(), u"2030-01-01"_s);
    }

    // On a year-long tour the edit sheet's day picker still shows the file's day whole in its
    // field, the longest day too, and the form keeps to the sheet's width.
    void theEditSheetShowsALongTourDayWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("German") << u"de"_s;
    }

    void theEditSheetShowsALongTourDayWhole()
    {
        QFETCH(QString, language);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        Settings::setValue(u"language"_s, language);
        QStringList lines;
        const QDate first(2025, 1, 1);
        for (int i = 0; i < 365; ++i) {
            const QString date = first.addDays(i).toString(Qt::ISODate);
            const QString city = date == u"2025-03-02"_s ? u"Frankfurt am Main"_s : u"Köln"_s;
            lines << date + u'|' + city + u"||show"_s;
        }
        store().setDays(daySummaries(lines));
        test::await(files().load(store()));
        files().setSelection(u"f-plot"_s); // on 2 March
        QPointer<FilesEditSheet> edit = new FilesEditSheet(store(), *files().selected());
        const auto gone = qScopeGuard([&] { delete edit.data(); });
        edit->open();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QVERIFY(QTest::qWaitFor([&] { return edit->isFilled(); }, 5000));
        FilesDayPicker *picker = edit->dayPicker();
        QCOMPARE(picker->count(), 366);
        QCOMPARE(picker->day(), u"2025-03-02"_s);
        const QString label = DayFormat::shortText(u"2025-03-02"_s) + u" · Frankfurt am Main"_s;
        QCOMPARE(picker->currentText(), label);
        // The field within the picker's frame and arrow holds the whole label.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.currentText = picker->currentText();
        const QRect field = picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picker);
        QVERIFY2(field.width() >= picker->fontMetrics().horizontalAdvance(label),
                 qPrintable(u"%1 px for %2 px"_s.arg(field.width()).arg(picker->fontMetrics().horizontalAdvance(label))));
        // Nothing in the form reaches past the sheet's right edge.
        QWidget *form = edit->frame()->form()->parentWidget();
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            const QRect inSheet(w->mapTo(edit, QPoint(0, 0)), w->size());
            QVERIFY2(inSheet.right() < edit->width(), qPrintable(w->metaObject()->className() + u" past the edge"_s));
        }
    }

    // The list's section titles name each day as the tour's day list does: by its first entry
    // there (a date listed twice), by the date alone when the list does not hold it.
    void sectionTitlesFollowTheDayList_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("titles"); // after "Whole tour", in the list's order
        QTest::newRow("city, then place")
            << QStringList{u"2025-03-01|Berlin|Columbiahalle|show"_s, u"2025-03-02||Docks|show"_s}
            << QStringList{u"2025-03-01|Berlin"_s, u"2025-03-02|Docks"_s};
        QTest::newRow("a date twice")
            << QStringList{u"2025-03-02|Leipzig||show"_s, u"2025-03-01|Berlin||show"_s, u"2025-03-02|Hamburg||show"_s}
            << QStringList{u"2025-03-01|Berlin"_s, u"2025-03-02|Leipzig"_s};
        QTest::newRow("a day the list lacks") << QStringList{u"2025-03-01|||travel"_s}
                                              << QStringList{u"2025-03-01|travel"_s, u"2025-03-02|"_s};
    }

    void sectionTitlesFollowTheDayList()
    {
        QFETCH(QStringList, days);
        QFETCH(QStringList, titles);
        const QList<DaySummary> summaries = daySummaries(days);
        store().setDays(summaries);
        FilesListView list(store());
        list.resize(400, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value() && list.list()->count() > 0; }, 5000));
        QStringList expected{RBSectionHeader::upperCased(u"Whole tour"_s)};
        for (const QString &title : std::as_const(titles)) {
            const QString date = title.section(u'|', 0, 0), where = title.section(u'|', 1);
            expected << RBSectionHeader::upperCased(DayFormat::shortText(date) + (where.isEmpty() ? QString() : u" · "_s + where));
        }
        QStringList shown;
        for (int i = 0; i < list.list()->count(); ++i) {
            if (auto *header = qobject_cast<RBSectionHeader *>(list.list()->itemWidget(list.list()->item(i))))
                shown << header->titleLabel()->text();
        }
        QCOMPARE(shown, expected);
    }

    void newVersionEditOpenAndDelete()
    {
        test::await(files().load(store()));
        files().setSelection(u"f-plot"_s);
        FilesDetailView detail(store());
        detail.resize(900, 700);
        QVERIFY(detail.page());

        // A new version by the picker.
        PlanUpload::setPickHookForTesting([&](bool multiple) {
            return multiple ? QStringList() : QStringList{makeFile(u"plot-v4.png"_s, 42)};
        });
        m_server.clearRequests();
        detail.pickVersion();
        QVERIFY(QTest::qWaitFor([&] { return !detail.busy(); }, 5000));
        QCOMPARE(detail.error().value_or(QString()), QString());
        QCOMPARE(store().banner().value_or(QString()), u"New version uploaded. The link stays the same."_s);
        const auto versions = m_server.requests(u"POST"_s, filesPath + u"/f-plot/version"_s);
        QCOMPARE(versions.size(), 1);
        QCOMPARE(partsOf(versions.first()).first().mid(0, 2), (QStringList{u"file"_s, u"plot-v4.png"_s}));
        QVERIFY(QTest::qWaitFor([&] { return files().selected() && files().selected()->versionNumber() == 4; }, 5000));

        // Edit: the form fills from the document, then saves all seven keys.
        QPointer<FilesEditSheet> edit = new FilesEditSheet(store(), *files().selected());
        QVERIFY(QTest::qWaitFor([&] { return edit->isFilled(); }, 5000));
        QCOMPARE(edit->nameField()->text(), u"Stage plot.png"_s);
        QCOMPARE(edit->kindPicker()->value(), u"stageplot"_s);
        QCOMPARE(edit->statusPicker()->value(), u"none"_s);
        edit->nameField()->setText(u"   "_s);
        QVERIFY(!edit->frame()->saveButton()->isEnabled());
        edit->nameField()->setText(u" Stage plot v4.png"_s);
        edit->dayPicker()->setDay(QString());
        edit->privateSwitch()->setChecked(true);
        test::await(edit->save());
        QVERIFY(QTest::qWaitFor([&] { return edit.isNull(); }, 2000)); // closed after the save
        const auto puts = m_server.requests(u"PUT"_s, filesPath + u"/f-plot"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().json(), (QJsonObject{{u"name"_s, u" Stage plot v4.png"_s},
                                                   {u"note"_s, u""_s},
                                                   {u"day"_s, u""_s},
                                                   {u"kind"_s, u"stageplot"_s},
                                                   {u"doc_status"_s, u"none"_s},
                                                   {u"audience"_s, QJsonArray()},
                                                   {u"restricted"_s, true}}));
        QCOMPARE(files().selected()->name, u" Stage plot v4.png"_s);

        // Open: downloaded under a clean name, never executable, handed to the desktop.
        QList<QUrl> opened;
        Desktop::setHookForTesting([&](const QUrl &url, bool) { opened << url; });
        detail.openDocument();
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
        const QString saved = opened.first().toLocalFile();
        QVERIFY(saved.startsWith(Cache::downloads() + u'/'));
        QVERIFY(!(QFile(saved).permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));

        // Delete, after asking.
        detail.confirmDelete();
        QVERIFY(test::answerQuestion());
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"DELETE"_s, filesPath + u"/f-plot"_s).isEmpty(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !files().selection() && files().listing()->files.size() == 4; }, 5000));
    }

    void saveACopyUsesTheDownloadPath()
    {
        test::await(files().load(store()));
        const QString target = m_dir.filePath(u"copy.xlsx"_s);
        QString proposed;
        PlanUpload::setSaveHookForTesting([&](const QString &name) {
            proposed = name;
            return target;
        });
        QList<std::pair<QUrl, bool>> shown;
        Desktop::setHookForTesting([&](const QUrl &url, bool inFolder) { shown.append({url, inFolder}); });
        const FilesDoc budget = *std::find_if(files().listing()->files.cbegin(), files().listing()->files.cend(),
                                              [](const FilesDoc &d) { return d.id == u"f-budget"; });
        test::await(PlanUpload::save(store(), budget.download.value_or(budget.url), u"Q1/Q2 budget.xlsx"_s));
        QCOMPARE(proposed, u"Q1-Q2 budget.xlsx"_s);
        QVERIFY(QFile::exists(target));
        QCOMPARE(m_server.requests(u"GET"_s, filesPath + u"/f-budget/content"_s).size(), 1);
        QVERIFY(!shown.isEmpty() && shown.first().second);

        // A cancelled dialog sends nothing.
        m_server.clearRequests();
        PlanUpload::setSaveHookForTesting([](const QString &) { return QString(); });
        test::await(PlanUpload::save(store(), budget.url, budget.name));
        QVERIFY(m_server.requests().isEmpty());
    }

    void uploadsGoToTheServerOnly()
    {
        bool threw = false;
        try {
            test::await(PlanUpload::send(store(), u"https://elsewhere.example/upload"_s, u"POST"_s, {}, {}));
        } catch (const APIError &e) {
            threw = e.status() == -1;
        }
        QVERIFY(threw);
    }

    void readOnlyListingOffersNoChanges()
    {
        openTour(u"fall/leg 2?"_s);
        FilesListView list(store());
        list.resize(400, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value(); }, 5000));
        QVERIFY(!list.uploadButton()->isEnabled());
        files().setSelection(u"f/1"_s);
        FilesDetailView detail(store());
        const auto buttons = detail.findChildren<QPushButton *>();
        QStringList texts;
        for (QPushButton *b : buttons)
            texts << b->text();
        QVERIFY(texts.contains(u"Open"_s));
        QVERIFY(!texts.contains(u"Edit"_s) && !texts.contains(u"Delete"_s));
    }

    void dropOnARowFilesUnderItsDay()
    {
        FilesListView list(store());
        list.resize(400, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value(); }, 5000));
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The row of the plot (2 March) and a drop outside the rows.
        QListWidgetItem *plot = nullptr;
        for (int i = 0; i < list.list()->count(); ++i)
            if (list.list()->item(i)->data(Qt::UserRole + 1).toString() == u"f-plot")
                plot = list.list()->item(i);
        QVERIFY(plot);
        const QPoint onRow = list.list()->viewport()->mapTo(&list, list.list()->visualItemRect(plot).center());
        list.filesDropped({makeFile(u"day.txt"_s, 3)}, onRow);
        QCOMPARE(files().uploadDay(), u"2025-03-02"_s);
        QVERIFY(QTest::qWaitFor([&] { return list.uploadSheet() != nullptr; }, 2000));
        // Closing the sheet forgets the waiting files.
        list.uploadSheet()->frame()->cancelButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return files().pending().isEmpty(); }, 2000));
        list.filesDropped({makeFile(u"tour.txt"_s, 3)}, QPoint(5, 5));
        QCOMPARE(files().uploadDay(), QString());
    }

    // Typing in the search field shows only the matching rows and their day headers, with the
    // rows already built: nothing is made again while the user types, nor by a refresh that
    // brings the same listing.
    void searchingKeepsTheBuiltRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("one file") << u"contract"_s << QStringList{u"f-contract"_s};
        QTest::newRow("name and note") << u"stage"_s << QStringList{u"f-rider"_s, u"f-plot"_s};
        QTest::newRow("nothing") << u"zzz"_s << QStringList{};
    }

    void searchingKeepsTheBuiltRows()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, visible);
        FilesListView list(store());
        list.resize(400, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value() && list.list()->count() > 0; }, 5000));
        QList<QPointer<QWidget>> built;
        for (int i = 0; i < list.list()->count(); ++i)
            built << list.list()->itemWidget(list.list()->item(i));
        QLineEdit *search = list.findChild<QLineEdit *>();
        QTest::keyClicks(search, typed);
        QStringList shownIds, shownHeaders;
        for (int i = 0; i < list.list()->count(); ++i) {
            QListWidgetItem *item = list.list()->item(i);
            if (item->isHidden())
                continue;
            const QString id = item->data(Qt::UserRole + 1).toString();
            if (id.isEmpty())
                shownHeaders << item->data(Qt::UserRole + 2).toString();
            else
                shownIds << id;
        }
        QCOMPARE(shownIds, visible);
        for (const QString &id : std::as_const(visible)) {
            for (const FilesDoc &doc : files().listing()->files)
                if (doc.id == id)
                    QVERIFY(shownHeaders.contains(doc.day.value_or(QString())));
        }
        QCOMPARE(shownHeaders.isEmpty(), visible.isEmpty());
        // The same answer again: every row is the one built before.
        test::await(files().load(store()));
        for (int i = 0; i < list.list()->count(); ++i)
        {
            QVERIFY(built.at(i));
            QCOMPARE(list.list()->itemWidget(list.list()->item(i)), built.at(i).data());
        }
        search->clear();
        for (int i = 0; i < list.list()->count(); ++i)
            QVERIFY(!list.list()->item(i)->isHidden());
    }

    // A list made again (the section opened once more) shows the listing, the day list and the
    // language of now: a file renamed or a day's city changed while no list was on screen, the
    // texts in German.
    void aListMadeAgainShowsWhatIsTrueNow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the same listing again") << QString();
        QTest::newRow("a file renamed meanwhile") << u"renamed"_s;
        QTest::newRow("a day's city changed") << u"day"_s;
        QTest::newRow("now in German") << u"german"_s;
    }

    void aListMadeAgainShowsWhatIsTrueNow()
    {
        QFETCH(QString, change);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        store().setDays(daySummaries({u"2025-03-02|Berlin||show"_s}));
        test::await(files().load(store()));
        // The texts of every row, made as a user reaches them, top to bottom.
        const auto rowTexts = [this] {
            FilesListView list(store());
            list.resize(400, 600);
            list.show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&list)); }();
            RBRowSync::makeAll(list.list());
            QStringList texts;
            for (int i = 0; i < list.list()->count(); ++i) {
                QWidget *row = list.list()->itemWidget(list.list()->item(i));
                QStringList parts;
                if (auto *header = qobject_cast<RBSectionHeader *>(row))
                    parts << header->titleLabel()->text();
                if (auto *file = qobject_cast<FilesRow *>(row)) {
                    parts << file->titleLabel()->text() << (file->detailLabel() ? file->detailLabel()->text() : QString());
                    for (RBPill *pill : file->findChildren<RBPill *>())
                        parts << pill->text();
                }
                texts << (row ? parts.join(u" | "_s) : u"(not made)"_s);
            }
            return texts;
        };
        const QStringList before = rowTexts();
        QVERIFY2(before.join(u'\n').contains(u"Tech rider 2025.pdf"_s), qPrintable(before.join(u'\n')));

        if (change == u"renamed"_s) {
            QJsonObject listing = QJsonDocument::fromJson(test::await(store().send(filesPath, u"GET"_s))).object();
            QJsonArray docs = listing.value(u"files"_s).toArray();
            for (qsizetype i = 0; i < docs.size(); ++i) {
                QJsonObject doc = docs.at(i).toObject();
                if (doc.value(u"id"_s).toString() == u"f-rider"_s)
                    doc.insert(u"name"_s, u"Tech rider 2026.pdf"_s);
                docs.replace(i, doc);
            }
            listing.insert(u"files"_s, docs);
            m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, QJsonDocument(listing).toJson()});
            test::await(files().load(store()));
        } else if (change == u"day"_s) {
            store().setDays(daySummaries({u"2025-03-02|Leipzig||show"_s}));
        } else if (change == u"german"_s) {
            Settings::setValue(u"language"_s, u"de"_s);
        }
        const QStringList after = rowTexts();
        QCOMPARE(after.size(), before.size());
        const QString shown = after.join(u'\n');
        QCOMPARE(shown.contains(u"Tech rider 2026.pdf"_s), change == u"renamed"_s);
        QCOMPARE(shown.contains(u"Tech rider 2025.pdf"_s), change != u"renamed"_s);
        const QString berlin = RBSectionHeader::upperCased(DayFormat::shortText(u"2025-03-02"_s) + u" · Berlin"_s);
        const QString leipzig = RBSectionHeader::upperCased(DayFormat::shortText(u"2025-03-02"_s) + u" · Leipzig"_s);
        QCOMPARE(after.contains(leipzig), change == u"day"_s);
        QCOMPARE(after.contains(berlin), change != u"day"_s);
        // The section titles and the files' types in the language of now.
        const QString wholeTour = RBSectionHeader::upperCased(L10n::t("Whole tour"));
        QCOMPARE(after.first(), wholeTour);
        QCOMPARE(wholeTour != RBSectionHeader::upperCased(u"Whole tour"_s), change == u"german"_s);
        QVERIFY2(shown.contains(L10n::t("Rider") + u" · "_s + L10n::t("Final")), qPrintable(shown));
        if (change.isEmpty())
            QCOMPARE(after, before);
    }

    // A refresh that brings one changed file builds that file's row alone: every other row and
    // section title stays the widget it was, the current row stays current and the search
    // keeps hiding what it hid.
    void refreshBuildsOnlyTheChangedRow_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::newRow("another file than the current") << u"f-rider"_s << u"f-plot"_s << QString();
        QTest::newRow("the current file") << u"f-plot"_s << u"f-plot"_s << QString();
        QTest::newRow("while searching") << u"f-rider"_s << u"f-plot"_s << u"stage"_s;
    }

    void refreshBuildsOnlyTheChangedRow()
    {
        QFETCH(QString, changed);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        FilesListView list(store());
        list.resize(400, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value() && list.list()->count() > 0; }, 5000));
        // The load the list asks for as it shows ends first: its answer is the old one.
        QVERIFY(QTest::qWaitFor([&] { return !files().loading(); }, 5000));
        QListWidget *rows = list.list();
        const auto itemOf = [rows](const QString &id) -> QListWidgetItem * {
            for (int i = 0; i < rows->count(); ++i)
                if (rows->item(i)->data(Qt::UserRole + 1).toString() == id)
                    return rows->item(i);
            return nullptr;
        };
        QVERIFY(itemOf(current) && itemOf(changed));
        rows->setCurrentItem(itemOf(current));
        QCOMPARE(files().selection(), std::optional(current));
        if (!typed.isEmpty())
            QTest::keyClicks(list.searchField(), typed);
        QList<QPointer<QWidget>> before;
        QList<bool> hidden;
        for (int i = 0; i < rows->count(); ++i) {
            before << rows->itemWidget(rows->item(i));
            hidden << rows->item(i)->isHidden();
        }
        const int changedAt = rows->row(itemOf(changed));

        // The changed file keeps its place and stays matching the search.
        QJsonObject listing = QJsonDocument::fromJson(test::await(store().send(filesPath, u"GET"_s))).object();
        QJsonArray docs = listing.value(u"files"_s).toArray();
        QString renamed;
        for (int i = 0; i < docs.size(); ++i) {
            QJsonObject doc = docs.at(i).toObject();
            if (doc.value(u"id"_s).toString() != changed)
                continue;
            renamed = doc.value(u"name"_s).toString() + u" (2)"_s;
            doc.insert(u"name"_s, renamed);
            docs.replace(i, doc);
        }
        QVERIFY(!renamed.isEmpty());
        listing.insert(u"files"_s, docs);
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, QJsonDocument(listing).toJson()});
        test::ObjectsMade made;
        test::await(files().load(store()));
        QCoreApplication::processEvents();
        made.stop();

        QCOMPARE(rows->count(), before.size());
        auto *row = qobject_cast<FilesRow *>(rows->itemWidget(rows->item(changedAt)));
        QVERIFY(row);
        QCOMPARE(row->titleLabel()->text(), renamed);
        QVERIFY(made.widgets() > 0);
        QVERIFY2(made.widgetsIn(row) == made.widgets(), qPrintable(made.describe()));
        for (int i = 0; i < rows->count(); ++i) {
            QCOMPARE(rows->item(i)->isHidden(), hidden.at(i));
            if (i != changedAt)
                QVERIFY2(before.at(i) && rows->itemWidget(rows->item(i)) == before.at(i).data(), qPrintable(QString::number(i)));
        }
        QCOMPARE(rows->currentItem(), itemOf(current));
        QCOMPARE(files().selection(), std::optional(current));
        QCOMPARE(list.searchField()->text(), typed);
    }

    // The same listing again builds nothing in the detail: neither the page of the chosen file
    // nor the placeholder asking to choose one.
    void detailKeepsItsPageOnTheSameListing_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::newRow("a file") << u"f-plot"_s;
        QTest::newRow("none") << QString();
    }

    void detailKeepsItsPageOnTheSameListing()
    {
        QFETCH(QString, selection);
        test::await(files().load(store()));
        if (!selection.isEmpty())
            files().setSelection(selection);
        FilesDetailView detail(store());
        detail.resize(900, 700);
        detail.show();
        const QStringList before = textsOf(&detail);
        QVERIFY(before.contains(selection.isEmpty() ? u"Select a file"_s : files().selected()->name));
        {
            test::ObjectsMade made;
            test::await(files().load(store()));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        }
        QCOMPARE(textsOf(&detail), before);
        // A listing without files asks for none: the placeholder says so instead.
        if (!selection.isEmpty())
            return;
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, R"({"files":[],"can_edit":true,"kinds":[],"statuses":[]})"_ba});
        test::await(files().load(store()));
        QVERIFY(!textsOf(&detail).contains(u"Select a file"_s));
        QVERIFY(textsOf(&detail).contains(u"Files"_s));
    }

    // Saving a file that is gone meanwhile says so in words, never the service's code.
    void editingAGoneFileSaysSoInWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << u"en"_s << u"This no longer exists. It may have been deleted."_s;
        QTest::newRow("German") << u"de"_s << u"Das gibt es nicht mehr. Vielleicht wurde es gelöscht."_s;
    }

    void editingAGoneFileSaysSoInWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        Settings::setValue(u"language"_s, language);
        Settings::settle();
        test::await(files().load(store()));
        files().setSelection(u"f-plot"_s);
        QPointer<FilesEditSheet> edit = new FilesEditSheet(store(), *files().selected());
        QVERIFY(QTest::qWaitFor([&] { return edit->isFilled(); }, 5000));
        m_server.setReply(u"PUT"_s, filesPath + u"/f-plot"_s, standin::Reply{404, R"({"error":"not_found"})"_ba});
        QTest::mouseClick(edit->frame()->saveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return edit && edit->frame()->error().has_value(); }, 5000));
        QCOMPARE(*edit->frame()->error(), shown);
        delete edit.data();
        Settings::remove(u"language"_s);
        Settings::settle();
    }

    // In a narrow column every row keeps its type · status pill and lock whole; one long name
    // is cut with an ellipsis (the whole name as hover help) and widens nothing.
    void rowsKeepTheirPillsInANarrowColumn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("German") << u"de"_s;
    }

    void rowsKeepTheirPillsInANarrowColumn()
    {
        QFETCH(QString, language);
        Settings::setValue(u"language"_s, language);
        Settings::settle();
        const QString longName = u"Final technical rider for the whole spring run, signed.pdf"_s; // 58 characters
        QJsonObject listing = QJsonDocument::fromJson(test::await(store().send(filesPath, u"GET"_s))).object();
        QJsonArray docs = listing.value(u"files"_s).toArray();
        QJsonObject first = docs.first().toObject();
        first.insert(u"name"_s, longName);
        docs.replace(0, first);
        listing.insert(u"files"_s, docs);
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, QJsonDocument(listing).toJson()});
        FilesListView list(store());
        list.resize(330, 600);
        list.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value() && list.list()->count() > 0; }, 5000));
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QWidget *viewport = list.list()->viewport();
        QCOMPARE(list.list()->horizontalScrollBar()->maximum(), 0);
        // The list places new rows in a layout pass of its own, before it paints them.
        const auto placed = [&] {
            for (int i = 0; i < list.list()->count(); ++i) {
                const QWidget *row = list.list()->itemWidget(list.list()->item(i));
                if (row && row->isVisibleTo(viewport) && row->width() > viewport->width())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(placed());
        bool sawLong = false;
        for (int i = 0; i < list.list()->count(); ++i) {
            auto *row = qobject_cast<FilesRow *>(list.list()->itemWidget(list.list()->item(i)));
            if (!row)
                continue;
            QVERIFY(row->width() <= viewport->width());
            if (RBPill *pill = row->pill()) {
                const int right = pill->mapTo(viewport, QPoint(pill->width(), 0)).x();
                QVERIFY2(right <= viewport->width(), qPrintable(pill->text()));
                QVERIFY2(pill->width() >= pill->sizeHint().width(), qPrintable(pill->text()));
            }
            if (row->titleLabel()->text() == longName) {
                sawLong = true;
                QVERIFY(row->titleLabel()->width() < row->titleLabel()->sizeHint().width()); // cut with an ellipsis
                QCOMPARE(row->toolTip(), longName);
            }
        }
        QVERIFY(sawLong);
        // The search prompt is read whole beside the upload button.
        QLineEdit *search = list.findChild<QLineEdit *>();
        QVERIFY(search->width() >= search->fontMetrics().horizontalAdvance(search->placeholderText()) + 24);
        QCOMPARE(list.uploadButton()->accessibleName(), language == u"de"_s ? u"Dateien hochladen"_s : u"Upload files"_s);
        Settings::remove(u"language"_s);
        Settings::settle();
    }

    // A long listing (60 files) makes the rows in view, with their names, and the others as
    // the user reaches them: by End, by Page Down or by a search that shows them; the row the
    // keys make current or the user clicks opens its file's page, and the same listing again
    // builds no widget.
    void aLongListMakesItsRowsAsTheyAreReached_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<bool>("kept"); // the listing is at hand as the list opens
        QTest::newRow("End") << u"end"_s << false;
        QTest::newRow("Page Down") << u"page down"_s << false;
        QTest::newRow("search and click") << u"search"_s << false;
        QTest::newRow("End, listing at hand") << u"end"_s << true;
        QTest::newRow("search and click, listing at hand") << u"search"_s << true;
    }

    void aLongListMakesItsRowsAsTheyAreReached()
    {
        QFETCH(QString, reach);
        QFETCH(bool, kept);
        // The fixture's files many times over, on their days, each with a name of its own.
        QJsonObject listing = QJsonDocument::fromJson(test::await(store().send(filesPath, u"GET"_s))).object();
        const QJsonArray fixture = listing.value(u"files"_s).toArray();
        QJsonArray docs;
        QHash<QString, QString> names; // id -> name
        for (int i = 0; i < 60; ++i) {
            QJsonObject doc = fixture.at(i % fixture.size()).toObject();
            const QString id = u"f-long-%1"_s.arg(i);
            const QString name = u"Long file %1.pdf"_s.arg(i, 2, 10, QLatin1Char('0'));
            doc.insert(u"id"_s, id);
            doc.insert(u"name"_s, name);
            docs.append(doc);
            names.insert(id, name);
        }
        listing.insert(u"files"_s, docs);
        m_server.setReply(u"GET"_s, filesPath, standin::Reply{200, QJsonDocument(listing).toJson()});
        if (kept)
            test::await(files().load(store()));

        QWidget window;
        auto *columns = new QHBoxLayout(&window);
        auto *view = new FilesListView(store());
        view->setFixedWidth(360);
        columns->addWidget(view);
        auto *detail = new FilesDetailView(store());
        columns->addWidget(detail, 1);
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing() && files().listing()->files.size() == 60; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !files().loading(); }, 5000));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidget *list = view->list();
        QCOMPARE(list->count(), 60 + 3); // the whole tour and two days
        const QRect shown = list->viewport()->rect();
        // Every row on screen is made, a file's with its name; the rows far below are not.
        const auto rowsInViewFault = [&]() -> QString {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                if (item->isHidden() || !list->visualItemRect(item).intersects(shown))
                    continue;
                QWidget *widget = list->itemWidget(item);
                if (!widget)
                    return u"row %1 not made"_s.arg(i);
                const QString id = item->data(Qt::UserRole + 1).toString();
                if (id.isEmpty())
                    continue;
                auto *row = qobject_cast<FilesRow *>(widget);
                if (!row || row->titleLabel()->text() != names.value(id))
                    return u"row %1 is not %2"_s.arg(i).arg(names.value(id));
            }
            return {};
        };
        QTRY_VERIFY2(rowsInViewFault().isEmpty(), qPrintable(rowsInViewFault()));
        const int waiting = RBRowSync::unmadeCount(list);
        QVERIFY(waiting > 0);
        QVERIFY(!list->itemWidget(list->item(list->count() - 1)));
        // The rows made so far are equally high per kind, as the ones not made yet.
        for (int i = 1; i < list->count(); ++i)
            QVERIFY(list->visualItemRect(list->item(i)).height() > 0);

        // The page the current or clicked row opens.
        const auto opens = [&](QListWidgetItem *item) {
            const QString id = item ? item->data(Qt::UserRole + 1).toString() : QString();
            QVERIFY(!id.isEmpty());
            QCOMPARE(files().selection(), std::optional(id));
            QTRY_VERIFY2(textsOf(detail).contains(names.value(id)), qPrintable(textsOf(detail).join(u" | "_s)));
            auto *row = qobject_cast<FilesRow *>(list->itemWidget(item));
            QVERIFY(row);
            QCOMPARE(row->titleLabel()->text(), names.value(id));
            QVERIFY(list->visualItemRect(item).intersects(shown));
        };
        list->setFocus();
        if (reach == u"end") {
            QTest::keyClick(list, Qt::Key_End);
            QCOMPARE(list->currentRow(), list->count() - 1);
            opens(list->currentItem());
        } else if (reach == u"page down") {
            QTest::keyClick(list, Qt::Key_Home);
            QCOMPARE(list->currentItem()->data(Qt::UserRole + 1).toString().isEmpty(), false);
            int before = list->currentRow();
            for (int press = 0; press < 4; ++press) {
                QTest::keyClick(list, Qt::Key_PageDown);
                QVERIFY(list->currentRow() > before);
                before = list->currentRow();
                opens(list->currentItem());
            }
            // And on with the arrow keys, row by row past a day's title.
            for (int press = 0; press < 8; ++press) {
                QTest::keyClick(list, Qt::Key_Down);
                opens(list->currentItem());
            }
        } else {
            QTest::keyClicks(view->searchField(), u"long file 59"_s);
            QListWidgetItem *found = nullptr;
            for (int i = 0; i < list->count(); ++i) {
                if (!list->item(i)->isHidden() && !list->item(i)->data(Qt::UserRole + 1).toString().isEmpty()) {
                    QVERIFY(!found);
                    found = list->item(i);
                }
            }
            QVERIFY(found);
            QCOMPARE(found->data(Qt::UserRole + 1).toString(), u"f-long-59"_s);
            QTRY_VERIFY2(rowsInViewFault().isEmpty(), qPrintable(rowsInViewFault()));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found).center());
            opens(found);
            view->searchField()->clear();
            QTRY_VERIFY2(rowsInViewFault().isEmpty(), qPrintable(rowsInViewFault()));
            // A click on another row on screen opens that one.
            QListWidgetItem *other = nullptr;
            for (int y = shown.center().y(); !other && y < shown.bottom(); y += 10) {
                QListWidgetItem *at = list->itemAt(QPoint(20, y));
                if (at && at != found && !at->data(Qt::UserRole + 1).toString().isEmpty())
                    other = at;
            }
            QVERIFY(other);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
            opens(other);
        }
        QTRY_VERIFY2(rowsInViewFault().isEmpty(), qPrintable(rowsInViewFault()));
        QVERIFY(RBRowSync::unmadeCount(list) < waiting);

        // The same listing again: no widget anywhere, the current row stays.
        test::waitForRowsBelow(list);
        QListWidgetItem *current = list->currentItem();
        {
            test::ObjectsMade made;
            test::await(files().load(store()));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list->currentItem(), current);
        QCOMPARE(rowsInViewFault(), QString());
    }

    void selectedFileRowStaysReadable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << u"light"_s;
        QTest::newRow("dark") << u"dark"_s;
    }

    // Each file row the user selects, from the mouse and on with the arrow keys, is drawn on the
    // selection with its name and details in the selection's text colour and its type pill
    // standing out, in light and dark.
    void selectedFileRowStaysReadable()
    {
        QFETCH(QString, mode);
        AppLook::shared().setAppearance(mode);
        const auto light = qScopeGuard([] { AppLook::shared().setAppearance(u"light"_s); });
        FilesListView view(store());
        view.resize(360, 700);
        view.show();
        QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value() && view.list()->count() > 0; }, 5000));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QListWidget *list = view.list();
        int rows = 0, pills = 0;
        for (int i = 0; i < list->count(); ++i) {
            auto *row = qobject_cast<FilesRow *>(list->itemWidget(list->item(i)));
            if (!row)
                continue;
            if (rows == 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            else
                QTest::keyClick(list, Qt::Key_Down);
            QCoreApplication::processEvents();
            QCOMPARE(list->currentRow(), i);
            QVERIFY(files().selection().has_value()); // the detail follows
            ++rows;
            pills += row->pill() ? 1 : 0;
            const QString fault = test::selectedRowFault(list, row);
            QVERIFY2(fault.isEmpty(), qPrintable(row->titleLabel()->text() + u": "_s + fault));
        }
        QVERIFY(rows >= 2);
        QVERIFY(pills >= 1);
    }

    void screenshots()
    {
        for (const QString &language : {u"en"_s, u"de"_s}) {
            for (const QString &look : {u"light"_s, u"dark"_s}) {
                Settings::setValue(u"language"_s, language);
                Settings::settle();
                AppLook::shared().setAppearance(look);
                files().setSelection(u"f-contract"_s);
                QWidget window;
                auto *row = new QHBoxLayout(&window);
                row->setContentsMargins(0, 0, 0, 0);
                auto *list = new FilesListView(store());
                list->setFixedWidth(340);
                row->addWidget(list);
                row->addWidget(new FilesDetailView(store()), 1);
                window.resize(1100, 720);
                window.show();
                QVERIFY(QTest::qWaitFor([&] { return files().listing().has_value(); }, 5000));
                QTest::qWait(50);
                QVERIFY(QFile::exists(shot(&window, u"files-"_s + look + u'-' + language)));
            }
        }
        AppLook::shared().setAppearance(u"light"_s);
    }
};

QTEST_MAIN(FilesFlowTest)
#include "tst_files_flow.moc"
