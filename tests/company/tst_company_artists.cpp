// The artists pane, its rows and the artist sheet with its writes.

#include "CompanyTest.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "support/Screenshot.h"

#include "design/AccountStatusLine.h"
#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyArtistRow.h"
#include "company/views/CompanyArtistSheet.h"
#include "company/views/CompanyArtistsPane.h"
#include "core/Json.h"
#include "design/SheetFrame.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBTextEditor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

class CompanyArtistsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void summary_data();
    void summary();
    void pills();
    void search_data();
    void search();
    void rowsAreKept_data();
    void rowsAreKept();
    void archivedBox();
    void emptyAndOpening();
    void newArtist();
    void existingArtist();
    void failedLoadTakesNoInput();
    void manage();
    void mergeTargetGoneIsNoChoice();

private:
    std::unique_ptr<CompanyArtistsPane> shownPane();
    CompanyArtistSheet *openSheet(CompanyArtistsPane *pane, const QString &id);

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanyArtistsTest::init()
{
    m_server = CompanyTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    // Signing in sends requests of its own; dropping them lets each test count from zero.
    m_server->clearRequests();
}

void CompanyArtistsTest::cleanup()
{
    m_store.reset();
    m_server.reset();
}

// Loads the list before building the pane, so its rows are there as soon as it is returned. The
// list request, and whatever was sent while the pane came up, is cleared from the log.
std::unique_ptr<CompanyArtistsPane> CompanyArtistsTest::shownPane()
{
    test::await(CompanyModel::shared().loadArtists(*m_store));
    auto pane = std::make_unique<CompanyArtistsPane>(*m_store);
    pane->resize(720, 600);
    pane->show();
    m_server->clearRequests();
    return pane;
}

// Waits until the sheet has either its record or its retry button, so it also returns a sheet
// whose load failed or timed out: callers that need the record check artist() themselves. An empty
// id means a new artist with nothing to load.
CompanyArtistSheet *CompanyArtistsTest::openSheet(CompanyArtistsPane *pane, const QString &id)
{
    pane->edit(id);
    CompanyArtistSheet *sheet = pane->sheet();
    if (!id.isEmpty())
        (void)QTest::qWaitFor([&] { return sheet->artist().has_value() || sheet->retryButton()->isVisibleTo(sheet); }, 5000);
    return sheet;
}

// The tour count is shown even when it is missing or zero, and takes the singular for 1. The other
// parts appear when they say something: no "now" or "upcoming" at 0 and no empty home base.
void CompanyArtistsTest::summary_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << QByteArray(R"({"n_tours":3,"n_now":1,"n_upcoming":2,"home_base":"Berlin"})")
                          << u"3 tours · now on tour · 2 upcoming · Berlin"_s;
    QTest::newRow("nothing") << QByteArray("{}") << u"0 tours"_s;
    QTest::newRow("one, zeros, empty base") << QByteArray(R"({"n_tours":1,"n_now":0,"n_upcoming":0,"home_base":""})")
                                            << u"1 tour"_s;
}

void CompanyArtistsTest::summary()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QJsonObject o = QJsonDocument::fromJson(json).object();
    // The rows hold just the fields the summary uses; these are added so that the record decodes.
    o.insert(u"id"_s, u"a"_s);
    o.insert(u"name"_s, u"A"_s);
    o.insert(u"has_logo"_s, false);
    o.insert(u"archived"_s, false);
    QCOMPARE(CompanyFmt::artistSummary(Json::decode<CompanyArtist>(QJsonDocument(o).toJson())), text);
}

// An artist gets at most one pill, and "Archived" wins over "From XRV". With neither there is no
// pill, a null pointer. The caller owns what pill() returns, hence the unique_ptr.
void CompanyArtistsTest::pills()
{
    CompanyArtist a;
    a.archived = true;
    a.xrv = true;
    std::unique_ptr<RBPill> pill(CompanyArtistRow::pill(a));
    QCOMPARE(pill->text(), u"Archived"_s);
    a.archived = false;
    pill.reset(CompanyArtistRow::pill(a));
    QCOMPARE(pill->text(), u"From XRV"_s);
    QCOMPARE(pill->tone(), RBTone(RBTone::Info));
    a.xrv.reset();
    QVERIFY(!CompanyArtistRow::pill(a));
}

// The search text is trimmed, so blanks alone show the whole list, and case is ignored: "  STONE "
// finds Moss & Stone. Lisbon is the home base of a/odd, which is still not found by it.
void CompanyArtistsTest::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("blanks") << u" \t "_s << QStringList{u"a-brindles"_s, u"a-moss"_s, u"a/odd"_s};
    QTest::newRow("word in any case") << u"  STONE "_s << QStringList{u"a-moss"_s};
    QTest::newRow("home base is not searched") << u"lisbon"_s << QStringList{};
}

void CompanyArtistsTest::search()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    auto pane = shownPane();
    pane->searchField()->setText(search);
    QCOMPARE(pane->shownIds(), shown);
    // No match must leave a label with some text, not a blank pane.
    if (shown.isEmpty())
        QCOMPARE(pane->content()->findChild<QLabel *>()->text().isEmpty(), false);
}

// Typing in the search shows and hides the rows there are, and a refresh that changes one
// artist builds that artist's row alone: the other rows keep their widgets.
void CompanyArtistsTest::rowsAreKept_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QStringList>("shown");
    // Has to match the first reply in rowsAreKept(); any other difference would rebuild further
    // rows and break the count there.
    const QByteArray before = R"({"artists":[{"id":"a-1","name":"Alpha","has_logo":false,"archived":false},)"
                              R"({"id":"a-2","name":"Beta","has_logo":false,"archived":false},)"
                              R"({"id":"a-3","name":"Gamma","has_logo":false,"archived":false}],"n_archived":0})";
    QByteArray renamed = before;
    renamed.replace(R"("name":"Beta")", R"("name":"Beta Band")");
    QTest::newRow("typing") << u"et"_s << before << QString() << QStringList{u"a-2"_s};
    QTest::newRow("typing, no match") << u"zz"_s << before << QString() << QStringList{};
    QTest::newRow("one artist renamed") << QString() << renamed << u"a-2"_s << QStringList{u"a-1"_s, u"a-2"_s, u"a-3"_s};
    // While it is being typed "band" matches no name, so all three rows hide; the refresh then
    // renames Beta to "Beta Band" and its new row has to come up shown.
    QTest::newRow("one artist renamed, searched") << u"band"_s << renamed << u"a-2"_s << QStringList{u"a-2"_s};
}

void CompanyArtistsTest::rowsAreKept()
{
    QFETCH(QString, search);
    QFETCH(QByteArray, after);
    QFETCH(QString, changed);
    QFETCH(QStringList, shown);
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s,
                       standin::Reply{200, R"({"artists":[{"id":"a-1","name":"Alpha","has_logo":false,"archived":false},)"
                                           R"({"id":"a-2","name":"Beta","has_logo":false,"archived":false},)"
                                           R"({"id":"a-3","name":"Gamma","has_logo":false,"archived":false}],"n_archived":0})"});
    auto pane = shownPane();
    QCOMPARE(pane->shownIds(), (QStringList{u"a-1"_s, u"a-2"_s, u"a-3"_s}));
    // Remembers each row's widget by artist id, which is also its object name. Comparing the
    // pointers later tells a kept row from one that was rebuilt.
    QMap<QString, QWidget *> before;
    for (const QString &id : pane->shownIds())
        before.insert(id, pane->findChild<CompanyArtistRow *>(id));

    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s, standin::Reply{200, after});
    // Counting starts once the first rows exist, so what it sees comes from the typing and the
    // refresh alone.
    test::ObjectsMade made;
    if (!search.isEmpty())
        QTest::keyClicks(pane->searchField(), search);
    test::await(CompanyModel::shared().loadArtists(*m_store));
    // Lets work that was put off to the event loop run, so widgets built late are counted too.
    QTest::qWait(20);
    made.stop();

    QCOMPARE(pane->shownIds(), shown);
    QWidget *rebuilt = changed.isEmpty() ? nullptr : pane->findChild<CompanyArtistRow *>(changed);
    // The search field's clear button, made at the first letter, is no row.
    QVERIFY2(made.widgetsIn(pane.get()) - made.widgetsIn(pane->searchField()) == (rebuilt ? made.widgetsIn(rebuilt) : 0),
             qPrintable(made.describe()));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        auto *row = pane->findChild<CompanyArtistRow *>(it.key());
        QVERIFY(row);
        // The widget is the same exactly when the artist didn't change: after the rename a-2 has a
        // new one, while a-1 and a-3 keep theirs. Rows the search hides still exist, which is why
        // findChild() must find them all.
        QCOMPARE(row == it.value(), it.key() != changed);
        QCOMPARE(row->isVisibleTo(pane.get()), shown.contains(it.key()));
    }
}

// The count in the box comes from the server's n_archived, not from the rows: it says 1 while the
// three shown are all active. Ticking it asks again with archived=1, and the fourth row, a-gone,
// comes in dimmed.
void CompanyArtistsTest::archivedBox()
{
    auto pane = shownPane();
    QCOMPARE(pane->archivedBox()->text(), u"Show archived (1)"_s);
    pane->archivedBox()->setChecked(true);
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"GET"_s, u"/api/v1/company/artists"_s));
    QCOMPARE(m_server->requests().last().query, u"archived=1"_s);
    QTRY_COMPARE(pane->shownIds().size(), 4);
    auto *gone = pane->findChild<CompanyArtistRow *>(u"a-gone"_s);
    QVERIFY(gone->row()->isDimmed());
    pane->archivedBox()->setChecked(false);
    // The log still holds the first list request, so the one sent by unticking is the second.
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"GET"_s, u"/api/v1/company/artists"_s, 2));
    QCOMPARE(m_server->requests().last().query, QString());
    QTRY_COMPARE(pane->shownIds().size(), 3);
    test::screenshot(pane.get(), u"company"_s, u"artists"_s);

    // An empty list with archived ones: the empty state, and the box still counts them.
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s, standin::Reply{200, R"({"artists":[],"n_archived":2})"});
    test::await(CompanyModel::shared().loadArtists(*m_store));
    QCOMPARE(pane->archivedBox()->text(), u"Show archived (2)"_s);
    QCOMPARE(pane->content()->findChild<QLabel *>()->parentWidget() != nullptr, true);
}

// Builds the pane itself, since shownPane() would load the list first and the loading text would
// be gone. The model starts empty because startServer() resets it.
void CompanyArtistsTest::emptyAndOpening()
{
    CompanyArtistsPane pane(*m_store);
    pane.show();
    QCOMPARE(pane.content()->findChild<QLabel *>()->text(), u"Loading artists…"_s);
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists"_s, standin::Reply{500, R"({"message":"down"})"});
    test::await(CompanyModel::shared().loadArtists(*m_store));
    // Nothing read and nothing kept: "No artists yet." with its action, which opens an empty sheet.
    auto *action = pane.content()->findChild<QPushButton *>();
    QVERIFY(action);
    action->click();
    QVERIFY(pane.sheet());
    QVERIFY(!pane.sheet()->artist());
    QCOMPARE(pane.sheet()->frame()->titleLabel()->text(), u"New artist"_s);
    // A new artist has no id, and a read with an empty one would go to this bare path.
    QVERIFY(m_server->requests(u"GET"_s, u"/api/v1/company/artists/"_s).isEmpty());
}

// A name of blanks alone doesn't allow saving, yet blanks around a real name are sent as typed.
// After the save the sheet turns from a new artist into an existing one without being opened
// again.
void CompanyArtistsTest::newArtist()
{
    auto pane = shownPane();
    pane->newButton()->click();
    CompanyArtistSheet *sheet = pane->sheet();
    QVERIFY(!sheet->frame()->canSave());
    QVERIFY(!sheet->frame()->deleteButton()->isVisible());
    QCOMPARE(sheet->websiteField()->placeholderText(), u"https://"_s);
    sheet->nameField()->setText(u"  "_s);
    QVERIFY(!sheet->frame()->canSave());
    sheet->nameField()->setText(u" New Band "_s);
    QVERIFY(sheet->frame()->canSave());
    m_server->clearRequests();
    sheet->save();
    QTRY_VERIFY(sheet->artist().has_value());
    // The record can be there before the save is over, so the checks on the message and the list
    // reload need this second wait.
    QTRY_VERIFY(!sheet->isBusy());
    const QJsonObject body = CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/artists"_s).json();
    QCOMPARE(body, QJsonObject({{u"name"_s, u" New Band "_s}, {u"website"_s, u""_s}, {u"home_base"_s, u""_s}, {u"notes"_s, u""_s}}));
    // Open, "Saved", the full sheet; the list behind has reloaded.
    QVERIFY(sheet->isVisible());
    QCOMPARE(*sheet->info(), u"Saved"_s);
    // The title keeps its wording from the opening, although the sheet now has a record.
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"New artist"_s);
    QVERIFY(sheet->archiveButton());
    QCOMPARE(sheet->logoButton()->text(), u"Choose image…"_s);
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/artists"_s).size(), 1);
    QTRY_COMPARE(pane->shownIds().size(), 4);
}

// The id holds a slash, which has to be encoded as %2F or the path would name a different
// resource.
void CompanyArtistsTest::existingArtist()
{
    auto pane = shownPane();
    CompanyArtistSheet *sheet = openSheet(pane.get(), u"a/odd"_s);
    // Read fresh through the encoded path, and never kept.
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/artists/a%2Fodd"_s).size(), 1);
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Quiet Harbour"_s);
    QCOMPARE(sheet->homeBaseField()->text(), u"Lisbon"_s);
    sheet->notesField()->setText(u"Fado, mostly."_s);

    // A refusal keeps the sheet open with the typing.
    m_server->setReply(u"PUT"_s, u"/api/v1/company/artists/a%2Fodd"_s,
                       standin::Reply{422, R"({"message":"Nope."})", "application/json", 0, false, 1});
    sheet->save();
    QTRY_VERIFY(sheet->frame()->error().has_value());
    QCOMPARE(*sheet->frame()->error(), u"Nope."_s);
    QCOMPARE(sheet->notesField()->text(), u"Fado, mostly."_s);

    m_server->clearRequests();
    // The sheet may be deleted once it closes, so the wait accepts either a null pointer or a
    // hidden sheet, and nothing below touches it.
    QPointer<CompanyArtistSheet> guard = sheet;
    sheet->save();
    // Closes only after the list has reloaded.
    QTRY_VERIFY(!guard || !guard->isVisible());
    QCOMPARE(CompanyTest::only(*m_server, u"PUT"_s, u"/api/v1/company/artists/a%2Fodd"_s).json().value(u"notes"_s).toString(),
             u"Fado, mostly."_s);
    QCOMPARE(m_server->requests().last().path, u"/api/v1/company/artists"_s);
}

void CompanyArtistsTest::failedLoadTakesNoInput()
{
    auto pane = shownPane();
    m_server->setReply(u"GET"_s, u"/api/v1/company/artists/a-moss"_s,
                       standin::Reply{500, R"({"message":"down"})", "application/json", 0, false, 1});
    CompanyArtistSheet *sheet = openSheet(pane.get(), u"a-moss"_s);
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Artist"_s);
    QVERIFY(sheet->nameField()->text().isEmpty());
    QVERIFY(!sheet->frame()->canSave());
    // Without its record the sheet takes no typing (a save would make a second artist) and
    // offers to try again.
    QVERIFY(!sheet->nameField()->isEnabled());
    QVERIFY(sheet->retryButton()->isVisibleTo(sheet));
    // The failure is set for one request, so trying again reads the record and opens the fields
    // for typing.
    sheet->retryButton()->click();
    QTRY_VERIFY(sheet->artist().has_value());
    QVERIFY(sheet->nameField()->isEnabled());
    QCOMPARE(sheet->nameField()->text(), u"Moss & Stone"_s);
    // An artist from XRV is offered no merge.
    QVERIFY(!sheet->mergePicker());
}

// Walks one artist through archive, restore, a cancelled merge, a refused delete and a real merge,
// then deletes another. The steps build on each other, so moving one changes what the later ones
// find.
void CompanyArtistsTest::manage()
{
    auto pane = shownPane();
    CompanyArtistSheet *sheet = openSheet(pane.get(), u"a-brindles"_s);
    QVERIFY(sheet->artist());
    QCOMPARE(sheet->archiveButton()->text(), u"Archive artist"_s);
    sheet->resize(sheet->width(), 980);
    QTest::qWait(50); // the sections lay themselves out
    test::screenshot(sheet, u"company"_s, u"artist-sheet"_s);

    // Archive, then restore.
    m_server->clearRequests();
    sheet->archiveButton()->click();
    // The button can be missing while the sheet is being updated, so the wait asks for it anew
    // each time and checks for null.
    QTRY_COMPARE(sheet->archiveButton() ? sheet->archiveButton()->text() : QString(), u"Restore artist"_s);
    QTRY_VERIFY(!sheet->isBusy());
    // Checked before the restore, which posts to the same path and would make it two requests.
    QCOMPARE(CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/artists/a-brindles/archive"_s).json(),
             QJsonObject({{u"archived"_s, true}}));
    QCOMPARE(*sheet->info(), u"Archived"_s);
    QCOMPARE(sheet->logoVersion(), 1);
    sheet->archiveButton()->click();
    QTRY_COMPARE(sheet->archiveButton() ? sheet->archiveButton()->text() : QString(), u"Archive artist"_s);
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(*sheet->info(), u"Saved"_s);

    // Merge: disabled on "–", asks, then sends the target.
    QVERIFY(!sheet->mergeButton()->isEnabled());
    sheet->mergePicker()->setCurrentIndex(sheet->mergePicker()->findData(u"a/odd"_s));
    QVERIFY(sheet->mergeButton()->isEnabled());
    m_server->clearRequests();
    sheet->mergeButton()->click();
    sheet->question()->findChild<QPushButton *>(u"askCancel"_s)->click();
    // Cancelling must send nothing; the short wait gives a request that was sent by mistake time
    // to arrive.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());

    // Delete is refused while tours remain; the sheet stays open with the message.
    sheet->askDelete();
    sheet->question()->findChild<QPushButton *>(u"askAction"_s)->click();
    QTRY_VERIFY(sheet->frame()->error().has_value());
    QCOMPARE(CompanyTest::only(*m_server, u"DELETE"_s, u"/api/v1/company/artists/a-brindles"_s).body, QByteArray());
    QVERIFY(sheet->isVisible());

    // The picker still holds a/odd: neither the cancelled question nor the refused delete resets
    // the choice.
    sheet->mergeButton()->click();
    sheet->question()->findChild<QPushButton *>(u"askAction"_s)->click();
    QTRY_VERIFY(CompanyTest::waitForRequests(*m_server, u"POST"_s, u"/api/v1/company/artists/a-brindles/merge"_s));
    QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/company/artists/a-brindles/merge"_s).first().json(),
             QJsonObject({{u"into"_s, u"a/odd"_s}}));
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(*sheet->info(), u"The Brindles was merged into Quiet Harbour."_s);
    QTRY_VERIFY(!pane->shownIds().contains(u"a-brindles"_s));

    // Deleting an artist without tours closes the sheet after the list has reloaded.
    sheet->close();
    // Waits until the pane has let go of the closed sheet, so that sheet() returns the new one
    // after the next opening.
    QTRY_VERIFY(!pane->sheet());
    sheet = openSheet(pane.get(), u"a/odd"_s);
    QVERIFY(sheet->artist());
    // (the merged artist now holds the tours: take another one)
    sheet->close();
    QTRY_VERIFY(!pane->sheet());
    sheet = openSheet(pane.get(), u"a-moss"_s);
    QPointer<CompanyArtistSheet> guard = sheet;
    sheet->askDelete();
    sheet->question()->findChild<QPushButton *>(u"askAction"_s)->click();
    QTRY_VERIFY(!guard || !guard->isVisible());
    QTRY_VERIFY(!pane->shownIds().contains(u"a-moss"_s));
}

void CompanyArtistsTest::mergeTargetGoneIsNoChoice()
{
    auto pane = shownPane();
    CompanyArtistSheet *sheet = openSheet(pane.get(), u"a-brindles"_s);
    QVERIFY(sheet->artist());
    sheet->mergePicker()->setCurrentIndex(sheet->mergePicker()->findData(u"a-moss"_s));
    QVERIFY(sheet->mergeButton()->isEnabled());
    // Someone archives the chosen target; the next record of this artist no longer offers it.
    test::await(m_store->send(u"/api/v1/company/artists/a-moss/archive"_s, u"POST"_s,
                              QJsonObject{{u"archived"_s, true}}));
    // The archiving above went around the sheet, which still offers a-moss. Its own archive step
    // makes it take in a new record, and that brings the new list of targets.
    sheet->archiveButton()->click();
    QTRY_VERIFY(!sheet->isBusy() && sheet->archiveButton()->text() == u"Restore artist"_s);
    // findData() gives -1 for an entry that isn't there. The picker has fallen back to its first
    // entry, the en dash (U+2013), which means no target, so merging is off.
    QCOMPARE(sheet->mergePicker()->findData(u"a-moss"_s), -1);
    QCOMPARE(sheet->mergePicker()->currentText(), QString(QChar(0x2013)));
    QVERIFY(!sheet->mergeButton()->isEnabled());
    // Choosing "–" and back to a target that is offered still merges there, and only there.
    sheet->mergePicker()->setCurrentIndex(sheet->mergePicker()->findData(u"a/odd"_s));
    QVERIFY(sheet->mergeButton()->isEnabled());
    sheet->mergePicker()->setCurrentIndex(0);
    QVERIFY(!sheet->mergeButton()->isEnabled());
}

// QTEST_MAIN creates the QApplication the widgets need; moc's output follows because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(CompanyArtistsTest)
#include "tst_company_artists.moc"
