// The assisted import against the stand-in: the monthly line and recent imports, sending a
// text and a file, the review's choice and edits and the exact body of a save, per-suggestion
// errors, undo, reloads, answers after a tour switch, and both pages walked in German.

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
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBTextEditor.h"
#include "design/PlanUpload.h"
#include "design/RBErrorLine.h"
#include "plan/PlanAIModel.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanModel.h"
#include "plan/PlanTexts.h"
#include "plan/views/PlanAICard.h"
#include "plan/views/PlanAIDropRow.h"
#include "plan/views/PlanAIPage.h"
#include "plan/views/PlanAIReview.h"
#include "plan/views/PlanAISourceCard.h"
#include "plan/views/PlanImportPage.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanPieces.h"
#include "plan/PlanImportTest.h"
#include "standin/routes/Routes.h"
#include "support/Await.h"
#include "support/Screenshot.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

using namespace planimport;

// Drives the assisted import page against a local server and compares both what the widgets show
// and which requests were sent, in which order and with which body. One Fixture serves the whole
// run: its server is started once, and every case, data rows included, is wrapped in a sign-in and
// a sign-out. A typical case shows a page, clears the recorded requests, acts through a widget or
// the model, waits for the answer and then reads page, model and request list together. Data
// functions feed the case that shares their name. Language and test hooks belong to the process,
// not to a page, so a case that changes them affects later ones until they are put back.
class PlanImportAITest : public QObject {
    Q_OBJECT

    Fixture f;
    // Follows the fixture's pointer anew on each call, so the reference is good for the store the
    // fixture holds at that moment.
    AppStore &store() { return *f.store; }

    std::unique_ptr<PlanAIPage> showPage() { return shownPage<PlanAIPage>(store(), 980, 1000); }

    // The review of a fresh import made from a pasted text.
    std::unique_ptr<PlanAIPage> pageWithNewImport()
    {
        // Goes through the model instead of the button, and waits, so callers can read imp() at
        // once. The import that comes back has c1, c2 and c4 chosen from the start; save(), undo()
        // and saveRefusedKeepsTheChoice() count on that.
        auto page = showPage();
        page->model()->setText(u"Doors 19:00, Gebäude 9"_s);
        test::await(page->model()->create());
        // QVERIFY leaves the enclosing function with a plain return, which would not compile where
        // a page has to be returned. The lambda gives it a void function to leave. A failure is
        // therefore recorded, but the caller still gets the page and runs on.
        [&] { QVERIFY(page->model()->imp()); }();
        return page;
    }

    // Searches the cards the review has now and gives null for an unknown id. The page must be
    // showing a review, because review() is followed unchecked. Cases call this again after a save
    // instead of keeping an earlier pointer.
    PlanAICard *card(PlanAIPage &page, const QString &id)
    {
        for (PlanAICard *c : page.review()->cards()) {
            if (c->id() == id)
                return c;
        }
        return nullptr;
    }

private slots:
    // Qt Test runs this once before the cases. If the check fails here, none of them is run.
    void initTestCase() { QVERIFY(f.startPages()); }

    // Runs before each case and again before each data row, so rows do not inherit a selected tour
    // or a draft from one another.
    void init() { f.signIn(); }

    void cleanup()
    {
        // german() installs a hook that refers to its own local sets. Left in place, it would
        // write into destroyed objects at the next untranslated text. Qt Test calls cleanup()
        // after a failed case too, so the hook goes away in that event as well, and before signing
        // out can cause more lookups.
        L10n::setMissHookForTesting({});
        f.signOut();
    }

    // The line has two independent parts, the count and the provider, joined by a middle dot. The
    // rows take away one or the other to fix what remains.
    void quotaLine_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("line");
        QTest::newRow("count and provider") << R"({"enabled":true,"kinds":[],"used":3,"limit":30,"provider":"Readwell"})"_ba
                                            << u"3 of 30 AI imports used this month · Readwell"_s;
        // The answer has no "used" key, and that reads as 0: limit 30 gives "0 of 30". With no
        // provider either, no dot is left dangling at the end.
        QTest::newRow("nothing used yet") << R"({"enabled":true,"kinds":[],"limit":30})"_ba << u"0 of 30 AI imports used this month"_s;
        QTest::newRow("no limit: the provider alone") << R"({"enabled":true,"kinds":[],"used":3,"provider":"Readwell"})"_ba << u"Readwell"_s;
        // A limit of 0 hides the count just as an absent limit does, although 3 are used. As this
        // row names no provider, the whole line is empty.
        QTest::newRow("limit 0: nothing") << R"({"enabled":true,"kinds":[],"used":3,"limit":0})"_ba << QString();
    }

    // Calls the card's static function on decoded JSON, so no page or request is involved and the
    // decoding of absent keys is covered along with the wording.
    void quotaLine()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, line);
        QCOMPARE(PlanAISourceCard::quotaLine(Json::decode<PlanAIInfo>(info)), line);
    }

    void nowLine_data()
    {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<QString>("line"); // empty: none
        QTest::newRow("venue and city") << R"({"id":"p","kind":"routing","current":{"venue":"Halle","city":"Köln"}})"_ba
                                        << u"Now: Halle · Köln"_s;
        // Empty strings are skipped before joining. Otherwise two empty values would leave a lone
        // "Now:" with a dot.
        QTest::newRow("only empty values") << R"({"id":"p","kind":"routing","current":{"venue":"","city":""}})"_ba << QString();
        QTest::newRow("day type read through its camel-case key")
            << R"({"id":"p","kind":"routing","current":{"address":"Hafen 1","day_type":"off"}})"_ba << u"Now: Hafen 1 · off"_s;
        // The venue is filled in here and would make a line for a routing suggestion, so it is the
        // kind alone that suppresses it.
        QTest::newRow("other kinds tell nothing") << R"({"id":"p","kind":"hotel","current":{"venue":"Halle"}})"_ba << QString();
    }

    void nowLine()
    {
        QFETCH(QByteArray, proposal);
        QFETCH(QString, line);
        // A suggestion without a line yields no value, which is turned into an empty string here
        // so that one column can describe both outcomes.
        QCOMPARE(PlanAICard::nowLine(Json::decode<PlanAIProposal>(proposal)).value_or(QString()), line);
    }

    void sourceAndRecent()
    {
        auto page = showPage();
        // Comparing the whole list shows that opening the page costs a single request. The quota
        // and the recent imports both come out of that one overview, with no call of their own to
        // an ai-import path.
        QCOMPARE(f.calls(), QStringList{u"GET "_s + base + u"/import"_s});
        PlanAISourceCard *source = page->sourceCard();
        QVERIFY(source);
        QCOMPARE(source->quotaLabel()->text(), u"3 of 30 AI imports used this month · Readwell"_s);
        QWidget *hamburg = page->findChild<QWidget *>(u"recent:ai-hamburg"_s);
        QCOMPARE(hamburg->findChild<QLabel *>(u"title"_s)->text(), u"Advance Markthalle Hamburg"_s);
        QCOMPARE(hamburg->findChild<QLabel *>(u"meta"_s)->text(),
                 planMetaLine(u"Tina Manager"_s, u"2025-02-21T10:00:00Z"_s, u"4 suggestions"_s));
        QCOMPARE(hamburg->findChild<RBPill *>()->text(), u"Applied"_s);
        // The second import covers the other end of a row: a general title, a zero count that is
        // still written out, and no state pill. The meta line is compared by its ending alone, as
        // person and time come before the count.
        QWidget *empty = page->findChild<QWidget *>(u"recent:ai-empty"_s);
        QCOMPARE(empty->findChild<QLabel *>(u"title"_s)->text(), u"AI import"_s);
        QVERIFY(empty->findChild<QLabel *>(u"meta"_s)->text().endsWith(u"0 suggestions"_s));
        QVERIFY(!empty->findChild<RBPill *>());
    }

    void readNeedsTextOrFile()
    {
        auto page = showPage();
        PlanAISourceCard *source = page->sourceCard();
        // Spaces and a line break do not count as text. If they did, the button would offer to
        // read an import with nothing in it.
        source->textEditor()->editor()->setPlainText(u"  \n "_s);
        QVERIFY(!source->readButton()->isEnabled());
        const QString path = f.dir.filePath(u"advance.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        file.close();
        // Takes the place of the system's file dialog, which would wait for a person and stall the
        // run. The flag it receives is ignored and the same single path is returned.
        PlanUpload::setPickHookForTesting([&](bool) { return QStringList{path}; });
        source->dropRow()->chooseButton()->click();
        QCOMPARE(page->model()->file(), path);
        QVERIFY(source->readButton()->isEnabled());
        QCOMPARE(source->dropRow()->fileName(), u"advance.pdf"_s);
        // The editor still holds just blanks, so with the file gone neither source is left and the
        // button has to go back to disabled.
        source->dropRow()->removeButton()->click();
        QVERIFY(!page->model()->file());
        QVERIFY(!source->readButton()->isEnabled());
    }

    // The three rows separate two questions: whether the typed text is altered before sending, and
    // whether the text part is still sent when a file carries the content.
    void create_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("text only, sent untrimmed") << u"  Doors at 19:00\n"_s << false;
        QTest::newRow("file only: an empty text") << QString() << true;
        QTest::newRow("blank text with a file") << u" \n"_s << true;
    }

    void create()
    {
        QFETCH(QString, text);
        QFETCH(bool, withFile);
        const QString path = f.dir.filePath(u"advance-koeln.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 advance");
        file.close();
        auto page = showPage();
        page->sourceCard()->textEditor()->editor()->setPlainText(text);
        if (withFile)
            page->model()->setFile(path);
        // Showing the page has already caused a request. Clearing here, after the page is up and
        // before the click, leaves just what the button sends.
        f.server.clearRequests();
        page->sourceCard()->readButton()->click();
        // Read directly after the click, before the event loop can deliver an answer, so the model
        // has to be busy from the moment it starts.
        QVERIFY(page->model()->busy());
        QVERIFY(settled(*page));
        const QList<standin::Request> sent = f.server.requests(u"POST"_s, base + u"/ai-import"_s);
        QCOMPARE(sent.size(), 1);
        // Each part is a triple of field name, file name and content. The text part comes first,
        // has no file name and is expected even when empty; the file part follows. Lists compare
        // in order, so swapping the parts would fail as well.
        QList<QStringList> parts{{u"text"_s, QString(), text}};
        if (withFile)
            parts << QStringList{u"file"_s, u"advance-koeln.pdf"_s, u"%PDF-1.4 advance"_s};
        QCOMPARE(partsOf(sent.first()), parts);
        // The review opens with every suggestion without a problem chosen.
        PlanAIReview *review = page->review();
        QVERIFY(review);
        QCOMPARE(review->findChild<QLabel *>(u"summary"_s)->text(), u"Advance Gebäude 9 Köln"_s);
        QCOMPARE(review->findChild<QLabel *>(u"count"_s)->text(),
                 withFile ? u"4 suggestions · advance-koeln.pdf"_s : u"4 suggestions"_s);
        // Four suggestions arrived and c3 is the one not chosen, which is why the button says 3
        // while the count line says 4. There is no undo button yet, since nothing has been saved.
        QCOMPARE(page->model()->selected(), (QSet<QString>{u"c1"_s, u"c2"_s, u"c4"_s}));
        QCOMPARE(review->saveButton()->text(), u"Save 3 changes"_s);
        QVERIFY(review->saveButton()->isEnabled());
        QVERIFY(!review->undoButton());
    }

    // One failure happens before anything is sent and the other is an answer from the service.
    // Both must end in the same error line, with the draft intact.
    void createFailures_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder is no file") << true << u"Could not open the file."_s;
        QTest::newRow("the month is used up") << false << u"The AI imports of this month are used up."_s;
    }

    void createFailures()
    {
        QFETCH(bool, folder);
        QFETCH(QString, message);
        if (!folder)
            f.server.setReply(u"POST"_s, base + u"/ai-import"_s,
                              standin::Reply{429, R"({"message":"The AI imports of this month are used up."})"});
        auto page = showPage();
        page->sourceCard()->textEditor()->editor()->setPlainText(u"kept"_s);
        // A directory path can be set like any other, but it cannot be opened for reading. The
        // failure therefore shows up in create() and not here.
        if (folder)
            page->model()->setFile(f.dir.path());
        f.server.clearRequests();
        test::await(page->model()->create());
        // The folder row expects no request at all, because reading the file comes before sending.
        // The refused row expects exactly one, so a 429 is not tried again.
        QCOMPARE(f.server.requests().size(), folder ? 0 : 1);
        QCOMPARE(page->errorLine()->text(), message);
        QVERIFY(page->sourceCard());
        QCOMPARE(page->sourceCard()->textEditor()->text(), u"kept"_s);
    }

    // Opens an import that was saved earlier, so that done, open, unsure and problem suggestions
    // can be seen side by side in one review.
    void openApplied()
    {
        auto page = showPage();
        page->findChild<QWidget *>(u"recent:ai-hamburg"_s)->findChild<QPushButton *>(u"open"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return page->review() != nullptr; }, 10000));
        QCOMPARE(f.calls().last(), u"GET "_s + base + u"/ai-import/ai-hamburg"_s);
        // Only the saved ones are chosen, and they cannot be changed.
        QCOMPARE(page->model()->selected(), (QSet<QString>{u"p1"_s, u"p2"_s}));
        // Two are selected, yet the button counts 0: it counts chosen suggestions that are still
        // to be saved, and p1 and p2 are already done.
        QCOMPARE(page->review()->saveButton()->text(), u"Save 0 changes"_s);
        QVERIFY(!page->review()->saveButton()->isEnabled());
        QVERIFY(page->review()->undoButton());
        PlanAICard *p1 = card(*page, u"p1"_s);
        QVERIFY(p1->isDone());
        QVERIFY(!p1->includeBox()->isEnabled());
        QVERIFY(p1->findChild<PlanSavedLabel *>(u"saved"_s));
        QCOMPARE(p1->findChild<QLabel *>(u"now"_s)->text(), u"Now: Markthalle · Hamburg · show"_s);
        QCOMPARE(p1->findChild<QLabel *>(u"quote"_s)->text(), u"„Show at Markthalle, 4 March“"_s);
        // The field "day_type" reads the value that arrived as "dayType".
        QCOMPARE(qobject_cast<QLineEdit *>(p1->editors().value(u"day_type"_s))->text(), u"show"_s);
        QVERIFY(qobject_cast<QPlainTextEdit *>(p1->editors().value(u"address"_s))); // several lines
        PlanAICard *p3 = card(*page, u"p3"_s);
        QVERIFY(p3->findChild<RBPill *>(u"unsure"_s));
        QVERIFY(p3->includeBox()->isEnabled());
        QVERIFY(!card(*page, u"p2"_s)->findChild<RBPill *>(u"unsure"_s)); // "high" marks nothing
        PlanAICard *p4 = card(*page, u"p4"_s);
        QCOMPARE(p4->findChild<RBInlineMessage *>()->textLabel()->text(), u"No check-out date found."_s);
        // The check-in editor has to sit inside the card that reports the problem. A suggestion
        // with a problem keeps its fields, so the user can fill in what was not found.
        QCOMPARE(p4->findChildren<QWidget *>().contains(p4->editors().value(u"check_in_date"_s)), true);
        // Choosing another one counts it.
        p3->includeBox()->click();
        QCOMPARE(page->review()->saveButton()->text(), u"Save 1 change"_s);
        QVERIFY(page->review()->saveButton()->isEnabled());
        QVERIFY(!card(*page, u"p4"_s)->findChild<QLabel *>(u"now"_s)); // only routing tells what is there now
    }

    // Covers a mixed outcome in one request: c1 is edited and goes in, c2 is left out by hand, and
    // c4 is sent but refused by the service.
    void save()
    {
        auto page = pageWithNewImport();
        const QString id = page->model()->imp()->id;
        PlanAICard *c1 = card(*page, u"c1"_s);
        auto *venue = qobject_cast<QLineEdit *>(c1->editors().value(u"venue"_s));
        venue->setFocus();
        QTest::keyClicks(venue, u" Neun"_s);
        card(*page, u"c2"_s)->includeBox()->click(); // left out
        f.server.clearRequests();
        page->review()->saveButton()->click();
        QVERIFY(page->model()->busy());
        QVERIFY(settled(*page));
        const QString path = base + u"/ai-import/"_s + id;
        // No request for the import itself stands between the save and the three reloads, so the
        // review's new state has to come from the answer to the save. Undo differs: there the
        // import is fetched again.
        QCOMPARE(f.calls(), (QStringList{u"POST "_s + path + u"/apply"_s, u"GET "_s + base + u"/plan"_s,
                                       u"GET "_s + base + u"/access"_s, u"GET "_s + base + u"/days"_s}));
        QJsonObject body = f.server.requests().first().json();
        QStringList chosen;
        for (const QJsonValue &v : body.value(u"selected"_s).toArray())
            chosen << v.toString();
        // The selection is a set without a fixed order, so the ids are sorted before they are
        // compared.
        chosen.sort();
        QCOMPARE(chosen, (QStringList{u"c1"_s, u"c4"_s}));
        // Every field of the kind goes out: typed, suggested, or empty.
        QCOMPARE(body.value(u"values"_s).toObject(), json(R"({
            "c1":{"date":"2025-03-06","venue":"Gebäude 9 Neun","city":"Köln","address":"Deutz-Mülheimer Str. 127\n51063 Köln","day_type":"show"},
            "c4":{"name":"Mara Schulz","role":"Promoter","phone":"","email":"mara@example.com"}})"));
        QCOMPARE(store().banner(), u"1 change saved. You can undo it below."_s);
        // The saved one is done, the refused one shows why and stays chosen, typed values stay.
        QVERIFY(card(*page, u"c1"_s)->isDone());
        QCOMPARE(qobject_cast<QLineEdit *>(card(*page, u"c1"_s)->editors().value(u"venue"_s))->text(), u"Gebäude 9 Neun"_s);
        QCOMPARE(card(*page, u"c4"_s)->findChild<RBInlineMessage *>(u"error"_s)->textLabel()->text(),
                 u"A contact with this email exists already."_s);
        QVERIFY(page->model()->selected().contains(u"c4"_s));
        // Two were sent. c1 is done and no longer counts, c4 is still chosen, so one change
        // remains to be saved and the button is back in the singular.
        QCOMPARE(page->review()->saveButton()->text(), u"Save 1 change"_s);
        QVERIFY(page->review()->undoButton());
        QTest::qWait(50);
        test::screenshot(page.get(), u"plan"_s, u"ai-review"_s);
    }

    void saveRefusedKeepsTheChoice()
    {
        auto page = pageWithNewImport();
        // The path contains the id of the import, which the service hands out, so this reply can
        // be prepared only after the import exists.
        f.server.setReply(u"POST"_s, base + u"/ai-import/"_s + page->model()->imp()->id + u"/apply"_s,
                          standin::Reply{500, R"({"message":"Try later."})"});
        auto *city = qobject_cast<QLineEdit *>(card(*page, u"c1"_s)->editors().value(u"city"_s));
        QTest::keyClicks(city, u"-Deutz"_s);
        f.server.clearRequests();
        test::await(page->model()->apply());
        QCOMPARE(page->errorLine()->text(), u"Try later."_s);
        // One call means the refused save set off no reload of plan, access or days.
        QCOMPARE(f.calls().size(), 1);
        QCOMPARE(page->model()->edits().value(u"c1"_s).value(u"city"_s), u"Köln-Deutz"_s);
        QCOMPARE(page->model()->selected().size(), 3);
        // There may be no banner or one from something else; it just must not claim that anything
        // was saved.
        QVERIFY(!store().banner() || !store().banner()->contains(u"saved"_s));
    }

    void undo()
    {
        auto page = pageWithNewImport();
        // Sends c1, c2 and c4 as they were suggested. The service refuses c4, as in save(), so two
        // changes go in, and that is the number the banner must name after the undo.
        test::await(page->model()->apply());
        const QString path = base + u"/ai-import/"_s + page->model()->imp()->id;
        f.server.clearRequests();
        page->review()->undoButton()->click(); // no question first
        QVERIFY(settled(*page));
        // The import is fetched again straight after the undo and before the plan reloads. The
        // review then shows the state held by the service instead of one worked out on the page.
        QCOMPARE(f.calls(), (QStringList{u"POST "_s + path + u"/undo"_s, u"GET "_s + path, u"GET "_s + base + u"/plan"_s,
                                       u"GET "_s + base + u"/access"_s, u"GET "_s + base + u"/days"_s}));
        QCOMPARE(f.server.requests().first().json(), QJsonObject());
        QCOMPARE(store().banner(), u"Undone: 2 changes removed."_s);
        PlanAIReview *review = page->review();
        QVERIFY(review->findChild<RBInlineMessage *>(u"undone"_s));
        QVERIFY(!review->undoButton());
        QVERIFY(!review->saveButton()->isEnabled());
        // c4 never went in, but it is locked too: an undone import is closed as a whole, not just
        // for the suggestions that had been saved.
        QVERIFY(!card(*page, u"c4"_s)->includeBox()->isEnabled());
        QVERIFY(!card(*page, u"c4"_s)->editors().first()->isEnabled());
    }

    void undoCount_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("banner");
        QTest::newRow("one") << R"({"removed":1})"_ba << u"Undone: 1 change removed."_s;
        // A count that is not a number becomes 0 rather than an error, since the undo itself was
        // answered with success.
        QTest::newRow("unreadable") << R"({"removed":"two"})"_ba << u"Undone: 0 changes removed."_s;
    }

    void undoCount()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, banner);
        // Uses the import that is already applied, so an undo is possible straight after opening.
        // The reply is put in place first and answers the undo alone; opening still gets the usual
        // data.
        f.server.setReply(u"POST"_s, base + u"/ai-import/ai-hamburg/undo"_s, standin::Reply{200, answer});
        auto page = showPage();
        test::await(page->model()->open(u"ai-hamburg"_s));
        test::await(page->model()->undo());
        QCOMPARE(store().banner(), banner);
    }

    void nothingFound()
    {
        auto page = showPage();
        test::await(page->model()->open(u"ai-empty"_s));
        RBEmptyState *empty = page->review()->findChild<RBEmptyState *>();
        QVERIFY(empty);
        QCOMPARE(empty->titleLabel()->text(), u"Nothing found to import."_s);
        // With no suggestions the button is absent, not merely disabled, so this asks for a null
        // pointer.
        QVERIFY(!page->review()->saveButton());
        QCOMPARE(page->review()->findChild<QLabel *>(u"summary"_s)->text(), u"Suggestions"_s);
        QCOMPARE(page->review()->findChild<QLabel *>(u"count"_s)->text(), u"0 suggestions"_s);
    }

    void newImportStartsAfresh()
    {
        auto page = pageWithNewImport();
        // The path is just a draft here and nothing reads it; what matters is that the new start
        // drops the file as well as the text.
        page->model()->setFile(f.dir.filePath(u"x.pdf"_s));
        f.server.clearRequests();
        page->review()->newButton()->click();
        // These three are checked without waiting, so the model must clear them during the click
        // itself. Only the reloaded overview arrives later.
        QVERIFY(!page->model()->imp());
        QVERIFY(page->model()->text().isEmpty());
        QVERIFY(!page->model()->file());
        QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000));
        QCOMPARE(f.calls(), QStringList{u"GET "_s + base + u"/import"_s});
        QVERIFY(page->sourceCard());
        // The new import counts against the month.
        QCOMPARE(page->sourceCard()->quotaLabel()->text(), u"4 of 30 AI imports used this month · Readwell"_s);
    }

    void tourSwitchClosesTheReview()
    {
        auto page = pageWithNewImport();
        // Typed after the import was made, so it is a fresh draft. It has to survive the tour
        // switch, while signing out clears it, as signOutEmptiesThePage() shows.
        page->model()->setText(u"still mine"_s);
        f.openTour(fall);
        QVERIFY(!page->model()->imp());
        QCOMPARE(page->model()->text(), u"still mine"_s);
        QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000));
        // The new tour's overview has to be in before clearing, or its request would be counted
        // below. With no import open, apply() and undo() must then return without sending anything
        // under the new tour.
        f.server.clearRequests();
        test::await(page->model()->apply());
        test::await(page->model()->undo());
        QVERIFY(f.server.requests().isEmpty());
    }

    void signOutEmptiesThePage()
    {
        auto page = pageWithNewImport();
        page->model()->setFile(f.dir.filePath(u"x.pdf"_s));
        // Logging out alone must empty the model: the checks follow directly, with no call on the
        // page and no wait in between.
        store().logout();
        QVERIFY(!page->model()->imp());
        QVERIFY(!page->model()->info());
        QVERIFY(page->model()->text().isEmpty());
        QVERIFY(!page->model()->file());
        QVERIFY(page->model()->selected().isEmpty());
    }

    void staleOpenIsDropped()
    {
        f.server.setReply(u"GET"_s, base + u"/ai-import/ai-hamburg"_s,
                          standin::Reply{200, R"({"id":"ai-hamburg","applied":false,"undone":false,"fields":{},"proposals":[],"done":[]})",
                                         "application/json", 150});
        auto page = showPage();
        // Deliberately not awaited. The tour changes while the answer is held back, and the 300 ms
        // that follow are long enough for it to arrive. Accepting it would open an import of the
        // former tour under the new one.
        page->model()->open(u"ai-hamburg"_s);
        f.openTour(fall);
        QTest::qWait(300);
        QVERIFY(!page->model()->imp());
    }

    // The demo's tour fills both pages: its recent imports, an assisted import to review, and a
    // new one read from a pasted text.
    // Signs the one store out of the stand-in and into the demo's winter tour, with its plan.
    void signInToDemo(const standin::Server &demo)
    {
        // One store, as a user signs out of one service and into another (two stores would
        // share the keyring's session).
        AppStore &store = this->store();
        store.logout();
        // login() yields something only when it fails, so an empty result is the good case. A
        // failing check here leaves just this helper, which is why callers ask currentTestFailed()
        // afterwards.
        QVERIFY(!test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, demo.baseUrl())));
        store.setSelectedTourID(u"winter-run"_s);
        // Choosing a tour starts loading in the background. The plan is loaded after the days are
        // in, because the list of available pages that demo() reads comes from it.
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        test::await(PlanModel::shared().load(store));
    }

    void demo()
    {
        standin::Server demo(u"demo"_s);
        QVERIFY(demo.start());
        signInToDemo(demo);
        QVERIFY(!QTest::currentTestFailed());
        AppStore &store = this->store();
        QVERIFY(PlanModel::shared().pages(store).contains(PlanPage::imports));
        QVERIFY(PlanModel::shared().pages(store).contains(PlanPage::ai));
        {
            // The inner block destroys the import page before the AI page is made, so that the two
            // never react to the same store at once.
            PlanImportPage page(store);
            page.resize(1100, 800);
            page.show();
            QVERIFY(QTest::qWaitFor([&] { return page.model()->loaded(); }, 10000));
            QCOMPARE(page.model()->overview()->recent.size(), 4);
            QTest::qWait(50);
            test::screenshot(&page, u"plan"_s, u"demo-import"_s);
        }
        PlanAIPage page(store);
        page.resize(980, 1000);
        page.show();
        QVERIFY(QTest::qWaitFor([&] { return page.model()->loaded(); }, 10000));
        QTest::qWait(50);
        test::screenshot(&page, u"plan"_s, u"demo-ai-source"_s);
        test::await(page.model()->open(u"ai-w-flight"_s));
        QCOMPARE(page.model()->imp()->proposals.first().values->value(u"flightNumber"_s), u"EI 602"_s);
        page.model()->setText(u"Paradiso advance"_s);
        test::await(page.model()->create());
        QCOMPARE(page.model()->imp()->proposals.size(), 5);
        QTest::qWait(50);
        test::screenshot(&page, u"plan"_s, u"demo-ai-review"_s);
    }

    // At the smallest window the page is as wide as its view: the recent imports' titles and
    // lines wrap instead of pushing the "Open" buttons out of sight (German is longer).
    void fitsTheSmallestWindow_data() { test::inBothLanguages(); }

    void fitsTheSmallestWindow()
    {
        QFETCH(QString, language);
        standin::Server demo(u"demo"_s);
        QVERIFY(demo.start());
        Settings::setValue(u"language"_s, language);
        signInToDemo(demo);
        // The result is stored instead of checked on the spot. A check that returned here would
        // skip the reset to English further down and leave the following cases in the tested
        // language; both results are verified once the language is back.
        const bool signedIn = !QTest::currentTestFailed();
        PlanAIPage page(store());
        page.resize(565, 560); // as in a window of 900 × 560: a view of 551 px beside the scroll bar
        page.show();
        const bool loaded = QTest::qWaitFor([&] { return page.model()->loaded(); }, 10000);
        QTest::qWait(50);
        Settings::setValue(u"language"_s, u"en"_s);
        QVERIFY(signedIn && loaded);
        QVERIFY(page.findChild<QWidget *>(u"recent:ai-w-dublin"_s));
        QScrollArea *frame = page.frame();
        // Content wider than its viewport would have to be scrolled sideways. The button check
        // below it maps the point just past a button's right edge into the viewport, so equality
        // still means fully visible.
        QVERIFY2(frame->widget()->width() <= frame->viewport()->width(),
                 qPrintable(u"%1 px in %2 px"_s.arg(frame->widget()->width()).arg(frame->viewport()->width())));
        for (auto *open : page.findChildren<QPushButton *>(u"open"_s))
            QVERIFY(open->mapTo(frame->viewport(), QPoint(open->width(), 0)).x() <= frame->viewport()->width());
    }

    // Every text the two pages show has its German, in every state they reach here.
    void german()
    {
        // The words of symbol names are the design system's (their accessibility labels).
        QSet<QString> symbolWords;
        // Keeps what stands before the first dot, so a name like "house.fill" adds "house". Those
        // words are looked up as texts too and would otherwise be reported as untranslated.
        for (const QString &name : RBSymbol::names())
            symbolWords.insert(name.section(u'.', 0, 0));
        QSet<QString> missing;
        // Called with the English text when a lookup finds no translation. Collecting into a set
        // means a label drawn many times is reported once.
        L10n::setMissHookForTesting([&](const QString &english) {
            if (!symbolWords.contains(english))
                missing.insert(english);
        });
        Settings::setValue(u"language"_s, u"de"_s);
        {
            auto page = pageWithNewImport();
            test::await(page->model()->apply());
            test::await(page->model()->undo());
            page->model()->reset();
            QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000));
            QCOMPARE(page->frame()->header()->titleLabel()->text(), u"KI-Import"_s);
        }
        {
            // The page takes the job id when it starts up, so it has to be set before the page is
            // built.
            PlanModel::shared().setOpenJobID(u"imp-open"_s);
            PlanImportPage page(store());
            QVERIFY(QTest::qWaitFor([&] { return page.model()->job().has_value(); }, 10000));
            // Clearing the start column leaves a required field unassigned and brings up the
            // message about it; the next call repairs the mapping so that the import can go
            // through.
            test::await(page.model()->setMapping(1, QString()));
            test::await(page.model()->setMapping(1, u"start"_s));
            test::await(page.model()->apply());
            test::await(page.model()->undo(u"imp-open"_s));
            page.model()->another();
            QVERIFY(QTest::qWaitFor([&] { return page.model()->loaded(); }, 10000));
            // Crew rows bring up the invite option and routing rows the warning, so the two
            // uploads make the page build texts that the schedule job does not have.
            page.model()->setPasted(u"Name,Email\nAda,ada@example.com\n"_s);
            page.model()->setChosenKind(u"crew"_s);
            test::await(page.model()->upload(std::nullopt));
            page.model()->setPasted(u"Date,City\n2025-03-02,Berlin\n"_s);
            page.model()->setChosenKind(u"routing"_s);
            test::await(page.model()->upload(std::nullopt));
            test::await(page.model()->apply());
        }
        Settings::setValue(u"language"_s, u"en"_s);
        QStringList list = missing.values();
        // A set has no stable order; sorting makes the failure message the same from run to run.
        list.sort();
        QVERIFY2(list.isEmpty(), qPrintable(list.join(u" | "_s)));
    }
};

// Supplies main() with an application object that can show widgets. The moc output is included
// below it because the Q_OBJECT class lives in a source file and not in a header.
QTEST_MAIN(PlanImportAITest)
#include "tst_plan_import_ai.moc"
