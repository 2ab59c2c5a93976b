// The import page against the stand-in: the overview with its recent imports, uploads of files
// and pasted rows as multipart forms, column and kind changes with their exact bodies, the
// preview, applying and undoing with the reloads that follow, errors in the page's own line,
// answers that arrive after another tour was selected, sample files, and screenshots.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFitLabel.h"
#include "design/RBSectionHeader.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBStatTile.h"
#include "design/RBTextEditor.h"
#include "design/PlanUpload.h"
#include "design/RBErrorLine.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanModel.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanImportDone.h"
#include "plan/views/PlanImportOptions.h"
#include "plan/views/PlanImportPage.h"
#include "plan/views/PlanImportPreview.h"
#include "plan/views/PlanImportRecentList.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanImportUploadCard.h"
#include "support/Accessibility.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanPieces.h"
#include "plan/PlanImportTest.h"
#include "standin/routes/Routes.h"
#include "support/Await.h"
#include "support/Screenshot.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

using namespace planimport;

// Exercises the spreadsheet import page from upload through column mapping and preview to applying
// and undoing, with a local server recording what is sent. The cases either start at the overview
// with showPage() or go straight to an open schedule job with pageWithJob(), then act on widgets
// or on the model and compare the page with the recorded requests. A job's cards are looked up
// again after an answer, because the page may have replaced them by then. Requests are cleared
// just before the action under test, so that loading the page does not count. Sign-in and sign-out
// around each case and data row keep jobs, drafts and the selected tour from leaking into the
// next.
class PlanImportPageTest : public QObject {
    Q_OBJECT

    Fixture f;
    // Dereferenced on each call, so it always reaches the store the fixture holds now.
    AppStore &store() { return *f.store; }

    std::unique_ptr<PlanImportPage> showPage() { return shownPage<PlanImportPage>(store(), 1100, 900); }

    // Opens the stand-in's open schedule job the way a caller asks the page to.
    std::unique_ptr<PlanImportPage> pageWithJob()
    {
        // The id is left in the shared plan model before the page exists, and the page picks it up
        // on its own. In the other order the page would open with the overview instead of the job.
        PlanModel::shared().setOpenJobID(u"imp-open"_s);
        auto page = showPage();
        // The check sits in a lambda because QVERIFY returns nothing, and this function has to
        // return a page. On a timeout the failure is recorded, but the caller carries on with a
        // page that has no job.
        [&] { QVERIFY(QTest::qWaitFor([&] { return page->model()->job().has_value(); }, 10000)); }();
        return page;
    }

    // Null while the page shows no preview, for instance during a change of mapping. Callers ask
    // again after an answer instead of holding on to the pointer.
    PlanImportPreview *preview(PlanImportPage &page) { return page.findChild<PlanImportPreview *>(); }

    // A picture of the page once its new cards have been shown.
    void shoot(PlanImportPage &page, const QString &name)
    {
        // Newly added cards need a few turns of the event loop to be laid out and painted; a
        // picture taken at once could show them half done.
        QTest::qWait(50);
        test::screenshot(&page, u"plan"_s, name);
    }

private slots:
    void initTestCase() { QVERIFY(f.startPages()); }

    void init() { f.signIn(); }

    void cleanup() { f.signOut(); }

    void providedToTheDetailColumn()
    {
        // Empties the shared registry first, so that the two checks prove this call registers the
        // pages and not some earlier one.
        PlanPageViews::clearForTesting();
        providePlanImportScreens();
        QVERIFY(PlanPageViews::isProvided(PlanPage::imports));
        QVERIFY(PlanPageViews::isProvided(PlanPage::ai));
        // create() hands back a bare pointer to a widget without a parent, so the unique_ptr takes
        // it over and deletes it at the end of the case.
        std::unique_ptr<QWidget> page(PlanPageViews::create(PlanPage::imports, store()));
        QVERIFY(qobject_cast<PlanImportPage *>(page.get()));
    }

    void overview()
    {
        auto page = showPage();
        QCOMPARE(f.calls(), QStringList{u"GET "_s + base + u"/import"_s});
        QVERIFY(page->uploadCard());
        QComboBox *kinds = page->uploadCard()->kindPicker();
        // Four entries are the automatic choice at index 0 and the three kinds after it. Schedule
        // is at 2 and crew at 3, an order uploadPasted() relies on when it picks by index.
        QCOMPARE(kinds->count(), 4);
        QCOMPARE(kinds->itemText(0), u"Find out automatically"_s);
        QCOMPARE(kinds->itemText(2), u"Schedule"_s);
        QVERIFY(page->recentList());
        QVERIFY(!page->uploadCard()->readButton()->isEnabled());
    }

    // The header takes the tour's artist and name when the plan arrives, and keeps its title.
    void headerFollowsThePlan()
    {
        auto page = showPage();
        // Until the plan is loaded the subtitle label does not exist at all, so this checks for
        // null and not for an empty text.
        QVERIFY(!page->frame()->header()->subtitleLabel());
        test::await(PlanModel::shared().load(store()));
        QCOMPARE(page->frame()->header()->subtitleLabel()->text(), u"The Brindles · Spring Tour 2025"_s);
        QCOMPARE(page->frame()->header()->titleLabel()->text(), u"Import"_s);
        QTest::qWait(50);
        test::screenshot(page.get(), u"plan"_s, u"import-overview"_s);
    }

    // The rows pair what an import knows about itself with what can still be done to it: undo
    // offered, undo never offered, and already undone.
    void recentRows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("end"); // "undo", "Undone" or "none"
        QTest::newRow("file and kind, can undo")
            << u"imp-crew1"_s << u"crew-list.csv · Crew"_s
            << planMetaLine(u"Tina Manager"_s, u"2025-02-20T09:15:30.250Z"_s, u"3 created"_s) << u"undo"_s;
        QTest::newRow("routing cannot be undone")
            << u"imp-route1"_s << u"routing.csv · Routing"_s
            << planMetaLine(u"Tina Manager"_s, u"2025-02-10T18:02:00Z"_s, u"7 created"_s) << u"none"_s;
        // Without a file name the title is the kind alone, and without a person and time the meta
        // line shrinks to "4 created", with no separators left over.
        QTest::newRow("undone, without file and person") << u"imp-sched0"_s << u"Schedule"_s << u"4 created"_s << u"Undone"_s;
    }

    void recentRows()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, meta);
        QFETCH(QString, end);
        auto page = showPage();
        QWidget *row = page->recentList()->findChild<QWidget *>(u"recent:"_s + id);
        QVERIFY(row);
        QCOMPARE(row->findChild<QLabel *>(u"title"_s)->text(), title);
        QCOMPARE(row->findChild<QLabel *>(u"meta"_s)->text(), meta);
        QVERIFY(meta.contains(u"2025"_s) || !meta.contains(u"Tina"_s)); // the time shows when there is one
        RBPill *pill = row->findChild<RBPill *>();
        QPushButton *undo = row->findChild<QPushButton *>(u"undo"_s);
        // Reduces the end of the row to one word. A pill wins over a button, so an undone import
        // that wrongly kept its button would need the next check to be noticed; a row with neither
        // reads "none".
        QCOMPARE(pill ? pill->text() : (undo ? u"undo"_s : u"none"_s), end);
        // Every import's "Undo" is heard with the import it undoes.
        if (undo) {
            QCOMPARE(undo->text(), L10n::t("Undo"));
            QCOMPARE(undo->accessibleName(), L10n::t("Undo") + u' ' + title + u", "_s + meta);
        }
    }

    void uploadPasted_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QList<QStringList>>("parts");
        // Blanks in front and a blank last line are there on purpose: the pasted rows must reach
        // the service exactly as typed, without trimming.
        const QString rows = u"  Name,Role,Email\nAda Lovelace,FOH,ada@example.com\n  "_s;
        // Index 0 is the automatic choice and adds no "kind" part, leaving the service to guess.
        // With crew chosen, the part is present and comes before the rows.
        QTest::newRow("found out") << 0 << QList<QStringList>{{u"pasted"_s, QString(), rows}};
        QTest::newRow("crew chosen") << 3
                                     << QList<QStringList>{{u"kind"_s, QString(), u"crew"_s}, {u"pasted"_s, QString(), rows}};
    }

    void uploadPasted()
    {
        QFETCH(int, kindIndex);
        QFETCH(QList<QStringList>, parts);
        auto page = showPage();
        PlanImportUploadCard *card = page->uploadCard();
        card->kindPicker()->setCurrentIndex(kindIndex);
        // setCurrentIndex() does not emit activated(), the signal a combo box sends when a user
        // picks an entry. The case emits it by hand so the page hears of the choice.
        emit card->kindPicker()->activated(kindIndex);
        card->pasteEditor()->editor()->setPlainText(parts.last().last());
        QVERIFY(card->readButton()->isEnabled());
        // Both options are switched on before the upload so that the later check means something:
        // a new job has to reset them and not inherit the choices made for another.
        page->model()->setExtend(true);
        page->model()->setInvite(true);
        f.server.clearRequests();
        card->readButton()->click();
        QVERIFY(settled(*page));
        const QList<standin::Request> sent = f.server.requests(u"POST"_s, base + u"/import"_s);
        QCOMPARE(sent.size(), 1);
        // The boundary's ending differs between requests, so just its fixed beginning is compared;
        // the content is checked part by part below.
        QVERIFY(sent.first().header(u"content-type"_s).startsWith(u"multipart/form-data; boundary=RB-"_s));
        QCOMPARE(partsOf(sent.first()), parts);
        // The new job opens, guessed as crew with its columns assigned, and the options start off.
        QVERIFY(page->model()->job());
        QCOMPARE(page->model()->job()->kind, u"crew"_s);
        QVERIFY(!page->model()->extend() && !page->model()->invite());
        QVERIFY(!page->uploadCard());
        QVERIFY(page->optionsCard());
        QCOMPARE(page->model()->pasted(), parts.last().last()); // kept for another try
    }

    void manyLongColumnsShowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1600") << 1600;
        QTest::newRow("1100") << 1100;
    }

    void manyLongColumnsShowWhole()
    {
        QFETCH(int, width);
        // As a venue's spreadsheet comes: many columns with long headings.
        auto page = shownPage<PlanImportPage>(store(), width, 780);
        // Builds one header row and one data row with twelve tab-separated columns, as a copy from
        // a spreadsheet would give. The first column is a real date, so the rows can be
        // recognised.
        QStringList head, row;
        for (int i = 0; i < 12; ++i) {
            head << u"A rather long column heading number %1 of the venue sheet"_s.arg(i + 1);
            row << u"value %1"_s.arg(i);
        }
        head[0] = u"Date"_s;
        row[0] = u"2025-03-02"_s;
        page->uploadCard()->pasteEditor()->editor()->setPlainText(head.join(u'\t') + u'\n' + row.join(u'\t') + u'\n');
        page->uploadCard()->readButton()->click();
        QVERIFY(settled(*page));
        PlanImportPreview *card = preview(*page);
        QVERIFY(card);
        const QList<QComboBox *> choosers = card->fieldChoosers();
        QCOMPARE(choosers.size(), 12);
        QWidget *grid = card->findChild<QWidget *>(u"importColumns"_s);
        // geometry() is given in the coordinates of the parent widget, and rect() of the grid
        // starts at its own origin. The two can be compared because the column widgets lie
        // directly in the grid.
        auto inside = [&](QComboBox *c) { return grid->rect().contains(c->parentWidget()->geometry()); };
        const QList<RBStatTile *> tiles = card->findChildren<RBStatTile *>();
        auto whole = [](RBStatTile *tile) { return tile->valueLabel()->width() >= tile->valueLabel()->sizeHint().width(); };
        // The page settles in a few turns of the event loop (its scroll bar comes, it narrows).
        (void)QTest::qWaitFor([&] {
            return std::all_of(choosers.cbegin(), choosers.cend(), inside) && std::all_of(tiles.cbegin(), tiles.cend(), whole);
        }, 2000);
        // Every column keeps its chooser on the card: the last ones too can be assigned.
        for (QComboBox *c : choosers)
            QVERIFY2(inside(c), qPrintable(c->parentWidget()->objectName() + u" lies outside the card's columns"_s));
        for (RBStatTile *tile : tiles)
            QVERIFY2(whole(tile), qPrintable(tile->valueLabel()->text() + u" is cut: %1 px of %2"_s.arg(tile->valueLabel()->width()).arg(tile->valueLabel()->sizeHint().width())));
    }

    // Spaces, tabs and line breaks alone keep the button off, while one visible character is
    // enough, even with a blank before it. Whether the text makes a usable table is left to the
    // service.
    void blankPasteCannotBeRead()
    {
        auto page = showPage();
        PlanImportUploadCard *card = page->uploadCard();
        card->pasteEditor()->editor()->setPlainText(u" \n\t \n"_s);
        QVERIFY(!card->readButton()->isEnabled());
        card->pasteEditor()->editor()->setPlainText(u" a"_s);
        QVERIFY(card->readButton()->isEnabled());
    }

    void uploadChosenFile()
    {
        const QString path = f.dir.filePath(u"press-day.csv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Semicolons as separators and two ways to write a date, 2025-03-02 and 07.03.2025. Both
        // rows have to count as ready, hence the expected 2.
        const QByteArray bytes = "Date;Start;Name\n2025-03-02;14:00;Soundcheck\n07.03.2025;10:00;Radio\n";
        file.write(bytes);
        file.close();
        auto page = showPage();
        // Replaces the system's file dialog. It hands over the path only when a single file is
        // asked for; a request for several gets an empty list, and then no upload would follow.
        PlanUpload::setPickHookForTesting([&](bool multiple) {
            return multiple ? QStringList() : QStringList{path};
        });
        f.server.clearRequests();
        page->uploadCard()->chooseButton()->click();
        QVERIFY(settled(*page));
        const QList<standin::Request> sent = f.server.requests(u"POST"_s, base + u"/import"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(partsOf(sent.first()), (QList<QStringList>{{u"file"_s, u"press-day.csv"_s, QString::fromUtf8(bytes)}}));
        const PlanImportJob &job = *page->model()->job();
        QCOMPARE(job.kind, u"schedule"_s);
        QCOMPARE(job.filename, u"press-day.csv"_s);
        QCOMPARE(job.nOk, 2);
        QCOMPARE(page->findChild<RBCard *>()->header()->titleLabel()->text(), RBSectionHeader::upperCased(u"press-day.csv"_s));
    }

    // Three places where an upload can fail: before sending, by status code alone, and with a
    // message from the service. The last column tells whether a request went out.
    void uploadFailures_data()
    {
        QTest::addColumn<QString>("kind"); // "folder", "413", "xlsx"
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::newRow("a folder is no file") << u"folder"_s << u"Could not open the file."_s << 0;
        QTest::newRow("too large") << u"413"_s << u"This file is too large."_s << 1;
        QTest::newRow("refused by the service") << u"xlsx"_s << u"This stand-in reads CSV files and pasted rows only."_s << 1;
    }

    void uploadFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, requests);
        // The temporary directory itself serves as the path in the folder row. It exists but
        // cannot be read as a file, so the error arises without any request.
        QString path = f.dir.path();
        if (kind != u"folder"_s) {
            path = f.dir.filePath(kind == u"xlsx"_s ? u"dates.xlsx"_s : u"big.csv"_s);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Date\n2025-03-02\n");
        }
        // The body carries a code but no message for people, so the text the page shows has to be
        // its own wording for status 413.
        if (kind == u"413"_s)
            f.server.setReply(u"POST"_s, base + u"/import"_s, standin::Reply{413, R"({"error":"too_large"})"});
        auto page = showPage();
        page->uploadCard()->pasteEditor()->editor()->setPlainText(u"kept"_s);
        f.server.clearRequests();
        // Pasted text is present as well, and the chosen path still decides what is uploaded: in
        // the folder row the text is not sent as a fallback.
        test::await(page->model()->upload(path));
        QCOMPARE(f.server.requests(u"POST"_s, base + u"/import"_s).size(), requests);
        QCOMPARE(page->errorLine()->text(), message);
        QVERIFY(page->uploadCard()); // still there, with what was typed
        QCOMPARE(page->uploadCard()->pasteEditor()->text(), u"kept"_s);
        QVERIFY(!page->model()->busy());
    }

    void openJobIsTakenOnce()
    {
        auto page = pageWithJob();
        // Taking the id also removes it from the shared model. If it stayed, the next import page
        // would open this job again.
        QVERIFY(!PlanModel::shared().openJobID());
        QCOMPARE(f.server.requests(u"GET"_s, base + u"/import/imp-open"_s).size(), 1);
        QVERIFY(preview(*page));
        QCOMPARE(page->findChild<RBCard *>()->header()->titleLabel()->text(), RBSectionHeader::upperCased(u"press-day.csv"_s));
    }

    void mapping_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field"); // empty: "–"
        QTest::addColumn<QByteArray>("body");
        // The job starts with column 0 as date and 1 as start. A change sends the kind and the
        // complete new mapping, not the difference, so the untouched columns appear in the body as
        // well.
        QTest::newRow("a free field")
            << 2 << u"name"_s << R"({"kind":"schedule","mapping":{"0":"date","1":"start","2":"name"}})"_ba;
        // A field belongs to one column at a time. Giving "date" to column 2 takes it from column
        // 0, so key "0" disappears from the body instead of the field being sent twice.
        QTest::newRow("a field another column holds moves")
            << 2 << u"date"_s << R"({"kind":"schedule","mapping":{"1":"start","2":"date"}})"_ba;
        QTest::newRow("dash removes the column") << 1 << QString() << R"({"kind":"schedule","mapping":{"0":"date"}})"_ba;
        // Column 3 had no field, so the mapping stays as it was; the request goes out all the
        // same, just as when the same field is picked again.
        QTest::newRow("dash on a free column still asks")
            << 3 << QString() << R"({"kind":"schedule","mapping":{"0":"date","1":"start"}})"_ba;
        QTest::newRow("the same field again still asks")
            << 0 << u"date"_s << R"({"kind":"schedule","mapping":{"0":"date","1":"start"}})"_ba;
    }

    void mapping()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QByteArray, body);
        auto page = pageWithJob();
        f.server.clearRequests();
        QComboBox *chooser = preview(*page)->fieldChoosers().at(column);
        // Looks the entry up by its data, the field's key, since the visible text is translated
        // and may carry a star. The dash has an empty key, which is what the rows with an empty
        // field find.
        const int index = chooser->findData(field);
        QVERIFY(index >= 0);
        chooser->setCurrentIndex(index);
        // Stands for the user's pick, as setting the index does not send this signal. It has to
        // come after the index is set, so the page meets the chooser in the state a real choice
        // would leave.
        emit chooser->activated(index);
        // The chooser shows the job's choice until the service answers.
        QCOMPARE(chooser->currentData().toString(), page->model()->job()->mapping.value(QString::number(column)));
        QVERIFY(QTest::qWaitFor([&] { return f.server.requests().size() == 1; }, 10000));
        QVERIFY(settled(*page));
        const standin::Request put = f.server.requests().first();
        QCOMPARE(put.method + u' ' + put.path, u"PUT "_s + base + u"/import/imp-open"_s);
        QCOMPARE(put.json(), json(body));
        // The preview may be absent for a moment while the answer is shown, so the case waits for
        // one before reading the chooser again.
        QVERIFY(QTest::qWaitFor([&] { return preview(*page) != nullptr; }, 5000));
        const QComboBox *now = preview(*page)->fieldChoosers().at(column);
        QCOMPARE(now->currentData().toString(), field);
    }

    void columnsAndMissing()
    {
        auto page = pageWithJob();
        PlanImportPreview *card = preview(*page);
        QWidget *fourth = card->findChild<QWidget *>(u"column:3"_s);
        // Columns are numbered from 0 in the code and from 1 for people, so index 3 is "Column 4".
        // The number stands in for a heading, and there is no longer text for a tooltip to give.
        QCOMPARE(fourth->findChild<QLabel *>(u"title"_s)->text(), u"Column 4"_s);
        QCOMPARE(fourth->findChild<QLabel *>(u"title"_s)->toolTip(), QString());
        // Required fields carry a star, alternatives too.
        QComboBox *chooser = card->fieldChoosers().first();
        QCOMPARE(chooser->itemText(0), u"–"_s);
        QCOMPARE(chooser->itemText(chooser->findData(u"date"_s)), u"Date *"_s);
        QCOMPARE(chooser->itemText(chooser->findData(u"start"_s)), u"Start *"_s);
        QCOMPARE(chooser->itemText(chooser->findData(u"end"_s)), u"End"_s);
        QVERIFY(!card->missingMessage());
        QVERIFY(page->optionsCard()->importButton()->isEnabled());
        // Taking the start away leaves "name or start" unassigned.
        test::await(page->model()->setMapping(1, QString()));
        // The mapping answer can have replaced the card, so the earlier pointer must not be used
        // any more.
        card = preview(*page);
        QVERIFY(card->missingMessage());
        // Name and start are alternatives: one of them is enough. The message therefore lists them
        // as a single item with a slash, and the import stays blocked until either is assigned.
        QCOMPARE(card->missingMessage()->textLabel()->text(), u"Please assign the required columns first. (Name / Start)"_s);
        QVERIFY(!page->optionsCard()->importButton()->isEnabled());
    }

    void kindChange()
    {
        auto page = pageWithJob();
        f.server.clearRequests();
        QComboBox *kinds = preview(*page)->kindChooser();
        QCOMPARE(kinds->currentText(), u"Schedule"_s);
        // Sends the signal with the index already shown. Nothing may go out for it, because asking
        // for the same kind would needlessly have the rows read again.
        emit kinds->activated(kinds->findData(u"schedule"_s));
        QVERIFY(f.server.requests().isEmpty()); // the same kind sends nothing
        emit kinds->activated(kinds->findData(u"crew"_s));
        QVERIFY(QTest::qWaitFor([&] { return !f.server.requests().isEmpty(); }, 10000));
        QVERIFY(settled(*page));
        // The body has the kind and no mapping: fields of a schedule mean nothing for crew, so the
        // old assignment is not carried over.
        QCOMPARE(f.server.requests().first().json(), json(R"({"kind":"crew"})"));
        QCOMPARE(page->model()->job()->kind, u"crew"_s);
        QCOMPARE(preview(*page)->kindChooser()->currentText(), u"Crew"_s);
    }

    void previewTable()
    {
        auto page = pageWithJob();
        QWidget *table = page->findChild<QWidget *>(u"previewTable"_s);
        QVERIFY(table);
        // Object names use the row numbers of the import, starting at 1. Rows 1, 3 and 4 stand for
        // ready, outside the tour and skipped.
        QWidget *soundcheck = table->findChild<QWidget *>(u"row:1"_s);
        QCOMPARE(soundcheck->findChild<QLabel *>(u"cell:date"_s)->text(), u"Sun, 2 Mar"_s);
        QCOMPARE(soundcheck->findChild<QLabel *>(u"cell:start"_s)->text(), u"14:00"_s);
        QVERIFY(!soundcheck->findChild<RBPill *>()); // ready: a check mark
        QCOMPARE(table->findChild<QWidget *>(u"row:3"_s)->findChild<RBPill *>()->text(), u"Outside tour"_s);
        QWidget *lunch = table->findChild<QWidget *>(u"row:4"_s);
        QCOMPARE(lunch->findChild<RBPill *>()->text(), u"Not a date"_s);
        // A value that is no date is shown as it was in the file, so the user can find it there;
        // readable dates are reformatted.
        QCOMPARE(lunch->findChild<QLabel *>(u"cell:date"_s)->text(), u"soon"_s);
        QVERIFY(lunch->graphicsEffect()); // skipped rows are dimmed
        QVERIFY(!table->findChild<QLabel *>(u"moreRows"_s)); // every row of the file is here
        // Only mapped fields are columns.
        QVERIFY(!soundcheck->findChild<QLabel *>(u"cell:name"_s));
        // Readers hear the rows as a table, each cell with its column's header, the state too.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(table->findChild<QWidget *>(u"previewRows"_s));
        QCOMPARE(reader->role(), QAccessible::Table);
        // The heard rows are counted from 0, unlike the row names: entry 2 is row 3 and entry 3 is
        // row 4. The first is checked in pieces, since the column headers spoken between the
        // values are not the point here.
        const QStringList heard = test::heardTable(reader);
        QCOMPARE(heard.size(), 4);
        QVERIFY2(heard.at(0).startsWith(u"#: 1, "_s) && heard.at(0).contains(u": Sun, 2 Mar"_s)
                     && heard.at(0).contains(u": 14:00"_s) && heard.at(0).endsWith(u", Status: Ready"_s),
                 qPrintable(heard.at(0)));
        QVERIFY2(heard.at(2).endsWith(u", Status: Outside tour"_s), qPrintable(heard.at(2)));
        QVERIFY2(heard.at(3).endsWith(u", Status: Not a date"_s), qPrintable(heard.at(3)));
        QVERIFY(test::tableProblems(reader).isEmpty());
        // Stats: ready, outside, skipped and the dates.
        QStringList tiles;
        for (RBStatTile *tile : page->findChild<QWidget *>(u"importStats"_s)->findChildren<RBStatTile *>())
            tiles << tile->titleLabel()->text();
        QCOMPARE(tiles, (QStringList{u"Ready"_s, u"Outside tour"_s, u"Skipped"_s, u"Dates"_s}));
        shoot(*page, u"import-job"_s);
    }

    // The preview holds at most 50 rows. 51 leave 1 over and test the singular, 60 leave 10, and
    // exactly 50 must not produce a note about 0 more.
    void moreRowsNote_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("note"); // empty: none
        QTest::newRow("one more") << 51 << u"… and 1 more row"_s;
        QTest::newRow("ten more") << 60 << u"… and 10 more rows"_s;
        QTest::newRow("all here") << 50 << QString();
    }

    void moreRowsNote()
    {
        QFETCH(int, rows);
        QFETCH(QString, note);
        QByteArray csv = "Date,Name\n";
        for (int i = 0; i < rows; ++i)
            csv += "2025-03-02,Item " + QByteArray::number(i) + '\n';
        auto page = showPage();
        page->model()->setPasted(QString::fromUtf8(csv));
        test::await(page->model()->upload(std::nullopt));
        // Holds for all three sizes, so the cut-off lies in the job's rows and not in the table.
        // The number in the note has to come from the job's totals.
        QCOMPARE(page->model()->job()->rows->size(), 50);
        // The label is absent when nothing is left over. Mapping that to an empty string lets one
        // comparison cover both outcomes.
        QLabel *more = page->findChild<QLabel *>(u"moreRows"_s);
        QCOMPARE(more ? more->text() : QString(), note);
    }

    void options_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown"); // the options card's own controls
        // The second date lies after the tour's end, and that is what brings up the extend switch.
        // Replacing belongs to schedules.
        QTest::newRow("schedule with rows outside: extend and replace")
            << u"Date,Name\n2025-03-02,A\n2025-04-01,B\n"_s << u"schedule"_s << u"extend replace"_s;
        QTest::newRow("routing: the warning") << u"Date,City\n2025-03-02,Berlin\n"_s << u"routing"_s << u"routingWarning"_s;
        QTest::newRow("crew for an admin: invite") << u"Name,Email\nAda,ada@example.com\n"_s << u"crew"_s << u"invite"_s;
    }

    void options()
    {
        QFETCH(QString, csv);
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        auto page = showPage();
        page->model()->setChosenKind(kind);
        page->model()->setPasted(csv);
        test::await(page->model()->upload(std::nullopt));
        PlanImportOptions *options = page->optionsCard();
        QVERIFY(options);
        QStringList got;
        // Asks for all four names in a fixed order, so the joined text is comparable, and a
        // control that should not be there fails the case just as an absent one does.
        for (const char *name : {"extend", "replace", "invite", "routingWarning"}) {
            if (options->findChild<QWidget *>(QLatin1String(name)))
                got << QLatin1String(name);
        }
        QCOMPARE(got.join(u' '), shown);
    }

    void importButtonCounts()
    {
        auto page = pageWithJob(); // 2 ready, 1 outside, 1 skipped
        PlanImportOptions *options = page->optionsCard();
        QCOMPARE(options->importButton()->text(), u"Import 2 rows"_s);
        QVERIFY(options->extendSwitch());
        QVERIFY(options->extendSwitch()->text().startsWith(u"Extend the tour to "_s));
        // Switching it on adds the one row outside the tour to the two ready ones and gives 3. The
        // skipped row has no usable date and counts in neither state.
        options->extendSwitch()->setChecked(true);
        QCOMPARE(options->importButton()->text(), u"Import 3 rows"_s);
        QVERIFY(page->model()->extend());
    }

    // Plan, access and days are reloaded after any import. Extending moves the tour's dates, so
    // the list of tours follows, and an open day is fetched again because its items may have
    // changed.
    void apply_data()
    {
        QTest::addColumn<bool>("extend");
        QTest::addColumn<bool>("daySelected");
        QTest::addColumn<QStringList>("reloads");
        const QString plan = u"GET "_s + base + u"/plan"_s;
        const QString access = u"GET "_s + base + u"/access"_s;
        const QString days = u"GET "_s + base + u"/days"_s;
        const QString tours = u"GET /api/v1/tours"_s;
        const QString day = u"GET "_s + base + u"/days/2025-03-02"_s;
        QTest::newRow("plain") << false << false << QStringList{plan, access, days};
        QTest::newRow("extending reloads the tours") << true << false << QStringList{plan, access, days, tours};
        QTest::newRow("with a day open") << false << true << QStringList{plan, access, days, day};
    }

    void apply()
    {
        QFETCH(bool, extend);
        QFETCH(bool, daySelected);
        QFETCH(QStringList, reloads);
        if (daySelected) {
            // The day has to be loaded before the page is made. Otherwise its first request could
            // slip past the clearing below and be taken for a reload.
            store().setSelectedDate(u"2025-03-02"_s);
            QVERIFY(QTest::qWaitFor([&] { return store().day().has_value(); }, 10000));
        }
        auto page = pageWithJob();
        PlanImportOptions *options = page->optionsCard();
        options->replaceSwitch()->setChecked(true);
        if (extend)
            options->extendSwitch()->setChecked(true);
        f.server.clearRequests();
        options->importButton()->click(); // no question first
        // Checked before the event loop runs, so that a second click cannot start another import
        // while the first is on its way.
        QVERIFY(page->model()->busy());
        QVERIFY(settled(*page));
        const QStringList sent = f.calls();
        QCOMPARE(sent.first(), u"POST "_s + base + u"/import/imp-open/apply"_s);
        QCOMPARE(sent.mid(1), reloads);
        // The mapping is sent along with the options even though it was not changed. The row's
        // extend value is then written over the false in this template.
        QJsonObject expected = json(R"({"mapping":{"0":"date","1":"start"},"extend":false,"replace":true,"invite":false})");
        expected.insert(u"extend"_s, extend);
        QCOMPARE(f.server.requests().first().json(), expected);
        // The result replaces the job's cards.
        PlanImportDone *done = page->doneCard();
        QVERIFY(done);
        QVERIFY(!page->optionsCard());
        QStringList tiles;
        for (RBStatTile *tile : done->findChildren<RBStatTile *>())
            tiles << tile->titleLabel()->text() + u'=' + tile->valueLabel()->text();
        // The four rows of the file split into 2 ready, 1 outside and 1 with a problem. Extending
        // turns the outside row into a created one, so 2 becomes 3 and its own tile goes away.
        QCOMPARE(tiles.first(), extend ? u"Created=3"_s : u"Created=2"_s);
        QVERIFY(tiles.contains(u"Rows in the file=4"_s));
        QVERIFY(tiles.contains(u"Rows with problems=1"_s));
        QCOMPARE(tiles.contains(u"Outside tour=1"_s), !extend);
        QVERIFY(done->undoButton());
        if (!extend)
            shoot(*page, u"import-done"_s);
    }

    // A refusal must leave the user where they were: same job, same switches, and an import button
    // that can be pressed again.
    void applyRefused()
    {
        auto page = pageWithJob();
        f.server.setReply(u"POST"_s, base + u"/import/imp-open/apply"_s,
                          standin::Reply{422, R"({"message":"The rows changed meanwhile."})"});
        f.server.clearRequests();
        page->optionsCard()->replaceSwitch()->setChecked(true);
        test::await(page->model()->apply());
        QCOMPARE(page->errorLine()->text(), u"The rows changed meanwhile."_s);
        QCOMPARE(f.calls().size(), 1); // nothing reloaded
        QVERIFY(page->optionsCard());
        QVERIFY(page->optionsCard()->replaceSwitch()->isChecked()); // the choices stay
        QVERIFY(page->optionsCard()->importButton()->isEnabled());
    }

    // The rows went in although the answer could not be read: the page shows the job as the
    // service now has it instead of offering the import again.
    void applyAnswerUnreadable()
    {
        auto page = pageWithJob();
        // Status 200, but a body with just an id, so there is no result to show. The error line
        // appears, and still the job and the plan are fetched, as after a success.
        f.server.setReply(u"POST"_s, base + u"/import/imp-open/apply"_s, standin::Reply{200, R"({"id":"imp-open"})"});
        f.server.clearRequests();
        test::await(page->model()->apply());
        QVERIFY(!page->errorLine()->text().isEmpty());
        QVERIFY(f.calls().contains(u"GET "_s + base + u"/import/imp-open"_s));
        QVERIFY(f.calls().contains(u"GET "_s + base + u"/plan"_s));
    }

    void cancelClosesTheJob()
    {
        auto page = pageWithJob();
        f.server.clearRequests();
        page->optionsCard()->cancelButton()->click();
        QVERIFY(!page->model()->job());
        QVERIFY(page->uploadCard());
        QVERIFY(f.server.requests().isEmpty());
        // Escape does the same while the focus is on the page.
        test::await(page->model()->open(u"imp-open"_s));
        page->activateWindow();
        page->optionsCard()->importButton()->setFocus();
        // The key goes to a button inside the page and not to the page itself, which is the
        // situation of a user who has tabbed into the options.
        QTest::keyClick(page->optionsCard()->importButton(), Qt::Key_Escape);
        QVERIFY(!page->model()->job());
    }

    void undo_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: the stand-in's
        QTest::addColumn<QString>("banner");
        QTest::newRow("three entries") << QByteArray() << u"Import undone: 3 entries removed."_s;
        QTest::newRow("one entry") << R"({"removed":1})"_ba << u"Import undone: 1 entry removed."_s;
        // The answer is valid but has no count. The undo did succeed, so the banner still appears,
        // with 0 in the plural.
        QTest::newRow("no readable count") << R"({"gone":true})"_ba << u"Import undone: 0 entries removed."_s;
    }

    void undo()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, banner);
        if (!answer.isEmpty())
            f.server.setReply(u"POST"_s, base + u"/import/imp-crew1/undo"_s, standin::Reply{200, answer});
        auto page = showPage();
        f.server.clearRequests();
        QPushButton *button = page->recentList()->findChild<QWidget *>(u"recent:imp-crew1"_s)->findChild<QPushButton *>(u"undo"_s);
        button->click(); // at once, no question
        QVERIFY(settled(*page));
        QCOMPARE(f.server.requests().first().json(), QJsonObject());
        // The overview comes first, since the list on this page shows the import's state; the
        // tour's own data follows. The whole list is compared, so an extra call would fail too.
        QCOMPARE(f.calls(), (QStringList{u"POST "_s + base + u"/import/imp-crew1/undo"_s, u"GET "_s + base + u"/import"_s,
                                       u"GET "_s + base + u"/plan"_s, u"GET "_s + base + u"/access"_s,
                                       u"GET "_s + base + u"/days"_s}));
        QCOMPARE(store().banner(), banner);
        if (answer.isEmpty()) {
            QWidget *row = page->recentList()->findChild<QWidget *>(u"recent:imp-crew1"_s);
            QCOMPARE(row->findChild<RBPill *>()->text(), u"Undone"_s);
        }
    }

    // Undoing from the result card differs from undoing in the list: the job is still open and has
    // to be fetched again as well, so that its card can show that it was undone.
    void undoTheOpenJob()
    {
        auto page = pageWithJob();
        test::await(page->model()->apply());
        QVERIFY(page->doneCard()->undoButton());
        f.server.clearRequests();
        page->doneCard()->undoButton()->click();
        QVERIFY(settled(*page));
        // The open job comes back first, before the overview and the plan.
        QCOMPARE(f.calls().mid(0, 3), (QStringList{u"POST "_s + base + u"/import/imp-open/undo"_s,
                                                 u"GET "_s + base + u"/import/imp-open"_s, u"GET "_s + base + u"/import"_s}));
        QVERIFY(page->doneCard()->findChild<RBInlineMessage *>(u"undone"_s));
        QVERIFY(!page->doneCard()->undoButton());
        // "Import another file" goes back to the upload with the overview reloaded.
        f.server.clearRequests();
        // By this point the import is in the list of recent ones and carries the same state there,
        // which shows that the overview was fetched after the undo and not kept from before.
        page->doneCard()->anotherButton()->click();
        QVERIFY(page->uploadCard());
        QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000));
        QCOMPARE(f.calls(), QStringList{u"GET "_s + base + u"/import"_s});
        QCOMPARE(page->recentList()->findChild<QWidget *>(u"recent:imp-open"_s)->findChild<RBPill *>()->text(), u"Undone"_s);
    }

    void undoRefused()
    {
        f.server.setReply(u"POST"_s, base + u"/import/imp-crew1/undo"_s,
                          standin::Reply{409, R"({"message":"This import can no longer be undone."})"});
        auto page = showPage();
        f.server.clearRequests();
        test::await(page->model()->undo(u"imp-crew1"_s));
        QCOMPARE(page->errorLine()->text(), u"This import can no longer be undone."_s);
        // Just the undo itself was sent. A refusal changes nothing on the server, so there is
        // nothing to reload and no banner to show.
        QCOMPARE(f.calls().size(), 1);
        QVERIFY(!store().banner());
    }

    void writesRefusedShowInline()
    {
        f.openTour(fall); // Tina only reads this tour
        auto page = showPage();
        page->model()->setPasted(u"Date,Name\n2025-09-01,Soundcheck\n"_s);
        // Loading the page works with reading rights; the upload is what gets refused. The upload
        // card staying in place shows that the error does not take over the page.
        test::await(page->model()->upload(std::nullopt));
        QCOMPARE(page->errorLine()->text(), u"You don't have access to this."_s);
        QVERIFY(page->uploadCard());
    }

    void failedLoadOffersRetry()
    {
        f.server.setReply(u"GET"_s, base + u"/import"_s, standin::Reply{500, R"({"message":"Down"})", "application/json", 0, false, 1});
        auto page = showPage();
        RBEmptyState *empty = page->findChild<RBEmptyState *>();
        QVERIFY(empty);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->titleLabel()->text(), u"Import not loaded"_s);
        // The retry uses the button of the empty state. Success is read from the upload card,
        // which exists only once an overview has been loaded.
        empty->actionButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return page->uploadCard() != nullptr; }, 10000));
    }

    void staleAnswerAfterTourSwitch()
    {
        // The spring overview is slow; fall is selected before it arrives.
        f.server.setReply(u"GET"_s, base + u"/import"_s,
                          standin::Reply{200, R"({"kinds":["routing"],"recent":[],"ai":{"enabled":false,"kinds":[]}})", "application/json", 150});
        auto page = std::make_unique<PlanImportPage>(store());
        // Follows the construction directly, with no wait between them, so the first tour's
        // request is still open when the second tour is chosen.
        store().setSelectedTourID(fall);
        QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000));
        QTest::qWait(300); // the spring answer arrives meanwhile
        // The late answer names routing and the right one schedule. Had the late one been
        // accepted, both this list and the picker's first kind after the automatic entry would
        // show it.
        QCOMPARE(page->model()->overview()->kinds, QList<QString>{u"schedule"_s});
        QCOMPARE(page->uploadCard()->kindPicker()->itemText(1), u"Schedule"_s);
    }

    void tourSwitchClosesTheJob()
    {
        auto page = pageWithJob();
        f.openTour(fall);
        QVERIFY(!page->model()->job()); // its changes would go under the other tour's path
        QVERIFY(QTest::qWaitFor([&] { return page->uploadCard() != nullptr; }, 10000));
        f.server.clearRequests();
        // Called on the model because the cards are gone. Without a job neither call may send
        // anything, and waiting for both makes sure nothing is still pending when the requests are
        // counted.
        test::await(page->model()->setMapping(0, u"name"_s));
        test::await(page->model()->apply());
        QVERIFY(f.server.requests().isEmpty());
    }

    // Nothing of the signed-out user's import stays on the page.
    void signOutEmptiesThePage()
    {
        auto page = pageWithJob();
        page->model()->setPasted(u"rows"_s);
        // Everything below is read without waiting, so the page must clear itself while the store
        // signs out and not at the next load.
        store().logout();
        QVERIFY(!page->model()->job());
        QVERIFY(!page->model()->overview());
        QVERIFY(!page->model()->busy());
        QVERIFY(page->model()->pasted().isEmpty()); // the draft of another session goes too
    }

    void sampleFile()
    {
        auto page = showPage();
        const QString target = f.dir.filePath(u"sample.csv"_s);
        QString proposed;
        // Replaces the system's save dialog: it notes the name the page proposes and answers with
        // a path in the temporary directory, so the two can be checked separately.
        PlanUpload::setSaveHookForTesting([&](const QString &name) {
            proposed = name;
            return target;
        });
        QToolButton *menu = page->uploadCard()->samplesMenu();
        QVERIFY(menu);
        // The menu has one entry per kind and no automatic choice, so schedule is at index 1 here,
        // while it is at 2 in the kind picker.
        QList<QAction *> items = menu->menu()->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(1)->text(), u"Schedule (CSV)"_s);
        f.server.clearRequests();
        items.at(1)->trigger();
        // trigger() returns before the download is finished, so the case waits for the saved file
        // to appear.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(target); }, 10000));
        QCOMPARE(proposed, u"roadbrindle-schedule-sample.csv"_s);
        QCOMPARE(f.calls(), QStringList{u"GET /t/t-spring/import/sample/schedule.csv"_s});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares all bytes: the sample is stored as it was received, its final line break
        // included.
        QCOMPARE(file.readAll(), "date,start,end,name,location\n"_ba);
    }
};

// Provides main() with a widget application. The generated moc code has to follow in this same
// source, as the class is declared here and not in a header.
QTEST_MAIN(PlanImportPageTest)
#include "tst_plan_import_page.moc"
