// The contracts-and-riders page and the money access page in the money section's columns,
// against the stand-in service: what they show, what opening a document and saving a
// member's rights send, and screenshots in both colour modes for a reviewer.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyAccessPage.h"
#include "money/views/MoneyAccessRowView.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"
#include "money/views/MoneyPapersPage.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "MoneyTest.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString kSpring = u"t-spring"_s;
// Base path of the tour's money requests. Tests append /papers, /papers/files/<id> or
// /access/<member> to it, both to plant replies and to look up what was sent.
const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

// Reads the fixture file afresh on each call and returns one top-level object from it, so a test
// can alter its copy freely. An unreadable file or an absent part gives an empty object rather
// than a failure, so RB_FIXTURES has to point at the fixtures folder.
QJsonObject fixture(const QString &part)
{
    QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/money/spring.json"_s);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object().value(part).toObject();
}

// Serves both as the body of a planted reply and as direct input for Json::decode, so both routes
// start from the same bytes.
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Collects the non-empty text of the labels at any depth below the widget. Hidden labels are
// included, because findChildren does not look at visibility, and button captions are not, because
// buttons are not labels.
QStringList texts(QWidget *widget)
{
    QStringList out;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            out << label->text();
    }
    return out;
}

// A failing QVERIFY leaves only this helper. The test is marked as failed, but its remaining lines
// still run.
void shot(QWidget *widget, const QString &name)
{
    QVERIFY(MoneyTest::shot(widget, name));
}

} // namespace

// Every test gets a fresh store and an empty request log, while the server and the shared
// MoneyModel live on from test to test. The usual path is to plant replies, open the section on a
// page, wait until that page exists, then act on its widgets and compare the model, the request
// log or the lists filled by the desktop hook. Replies have to be planted before the load that
// should receive them.
class MoneyPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends the standard paths to Qt's test locations, so this comes before anything that may
        // read or write settings, cache or downloads.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // Stands in for the desktop for the whole run, so no program or browser starts. Local
        // files go to m_shown when only their folder is to be shown and to m_opened otherwise;
        // other addresses go to m_web.
        Desktop::setHookForTesting([this](const QUrl &url, bool inFolder) {
            if (url.isLocalFile())
                (inFolder ? m_shown : m_opened).append(url.toLocalFile());
            else
                m_web.append(url);
        });
        QVERIFY(m_server.start());
    }

    void init()
    {
        // Replies planted by one test would otherwise answer the next one. This has to happen
        // before the tour is opened below, since that already talks to the server.
        m_server.reset();
        m_server.clearReplies();
        // Some tests end in dark mode, and the appearance is shared by the whole process.
        AppLook::shared().setAppearance(u"light"_s);
        m_opened.clear();
        m_shown.clear();
        m_web.clear();
        m_store = std::make_unique<AppStore>();
        // If this fails in init, Qt Test skips the test function instead of running it without a
        // tour.
        QVERIFY(MoneyTest::openTour(*m_store, m_server, u"tm@example.com"_s, u"secret"_s, kSpring));
        // Drops the requests made while opening the tour, so the counts in a test cover only what
        // the test itself caused.
        m_server.clearRequests();
    }

    void cleanup()
    {
        // The views were built on *m_store, so the section goes first and the store after it.
        m_section = MoneyTest::Section();
        m_store.reset();
    }

    // The money section as the shell shows it: list and detail column side by side.
    MoneyDetailView *openSection(const QString &selection)
    {
        // The selection is left in the shared model before the views exist, so the section comes
        // up on that page. The function returns while loading is still under way, which is why
        // callers wait for the page with QTRY. Qt Test does not run this slot as a test, because
        // it takes an argument.
        MoneyModel::shared().setPendingSelection(selection);
        m_section = MoneyTest::section(*m_store, QSize(1180, 760), 240);
        m_list = m_section.list;
        return m_section.detail;
    }

    void listLeadsToThePages()
    {
        MoneyDetailView *detail = openSection(u"overview"_s);
        // A show's key joins its date and artist id with a bar, as in show:2025-03-02|a1. The ids
        // with a space and a slash check that keys carry such characters unchanged.
        QTRY_COMPARE(m_list->keys(), (QStringList{u"overview"_s, u"show:2025-03-02|a1"_s, u"show:2025-03-04|a 2/b"_s, u"budget"_s,
                                                  u"crew"_s, u"receipts"_s, u"invoices"_s, u"inv:i/9 x"_s, u"access"_s}));
        QTRY_COMPARE(detail->page(), u"overview"_s);
        const int access = int(m_list->keys().indexOf(u"access"_s));
        QListWidgetItem *row = nullptr;
        // The row is found by the key in its UserRole data, so the test does not rely on keys()
        // and the widget sharing the same indexes.
        for (int i = 0; i < m_list->list()->count(); ++i) {
            if (m_list->list()->item(i)->data(Qt::UserRole).toString() == u"access"_s)
                row = m_list->list()->item(i);
        }
        QVERIFY(row && access >= 0);
        // Emitting the signal runs the click handler without a mouse event. It does not move the
        // current row by itself, so the currentItem check below shows that the list follows the
        // model's selection.
        emit m_list->list()->itemClicked(row);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        QCOMPARE(MoneyModel::shared().selection(), std::optional(u"access"_s));
        QCOMPARE(m_list->list()->currentItem(), row);

        // The matrix has no row of its own: the navigation opens it, and no row is highlighted.
        MoneyModel::shared().setSelection(u"papers"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->papersPage(), 10000);
        QVERIFY(!m_list->list()->currentItem());

        // Without the admin right the More section goes.
        QJsonObject overview = fixture(u"overview"_s);
        // Qt's JSON objects are values: this is a copy, and it takes effect only once it is
        // inserted back into overview.
        QJsonObject rights = overview.value(u"rights"_s).toObject();
        rights.insert(u"admin"_s, false);
        rights.insert(u"budget"_s, false);
        overview.insert(u"rights"_s, rights);
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{200, compact(overview)});
        // The planted reply matters only on the next load. Awaiting that load lets the key checks
        // below compare at once instead of retrying.
        test::await(MoneyModel::shared().load(*m_store));
        QVERIFY(!m_list->keys().contains(u"access"_s));
        QVERIFY(!m_list->keys().contains(u"budget"_s));
        QVERIFY(m_list->keys().contains(u"invoices"_s));
    }

    void refusalShowsInPlaceOfTheMoney()
    {
        // Set before the section is built, so its first load already asks for the refused tour.
        // The page asked for is papers, yet the detail column has to stay blank.
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        MoneyDetailView *detail = openSection(u"papers"_s);
        QTRY_COMPARE(m_list->state(), u"denied"_s);
        auto *state = m_list->findChild<RBEmptyState *>();
        QVERIFY(state);
        QCOMPARE(state->titleLabel()->text(), u"You don't have access to this."_s);
        QCOMPARE(detail->page(), u"blank"_s);
        QVERIFY(!m_list->exportButton()->isEnabled() && !m_list->newButton()->isEnabled());
    }

    void papersMatrix()
    {
        MoneyDetailView *detail = openSection(u"papers"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->papersPage(), 10000);
        MoneyPapersPage *page = detail->papersPage();
        const QStringList shown = texts(page);
        // Each footer count sets a number of shows against the total: 1 / 4 means one of the four
        // shows, 0 / 4 none.
        for (const QString &expected : {u"Contracts & riders"_s, u"Show"_s, u"Contract"_s, u"Rider"_s, u"Stage plot"_s,
                                        u"Sat, 1 Mar"_s, u"Sun, 2 Mar"_s, u"TBA"_s, u"Astra"_s, u"Hamburg"_s,
                                        u"Contract: signed, not sent yet"_s, u"4 shows"_s, u"1 / 4"_s, u"0 / 4"_s})
            QVERIFY2(shown.contains(expected), qPrintable(expected + u" not in "_s + shown.join(u" | "_s)));

        // A cancelled show: the day struck through and its column dimmed, its cells not.
        auto *grid = page->grid()->findChild<QGridLayout *>();
        QVERIFY(grid);
        // The show with index 2 in cellButton() stands in grid row 4, with its day in column 0.
        // The undimmed button checked below belongs to the same show.
        QWidget *cancelled = grid->itemAtPosition(4, 0)->widget();
        QVERIFY(cancelled->findChild<QLabel *>()->font().strikeOut());
        QVERIFY(cancelled->graphicsEffect());
        QVERIFY(!page->cellButton(2, 0)->graphicsEffect());

        // Cells: the status label, the count from two on, a dash without documents.
        QCOMPARE(page->cellButton(1, 0)->text(), u"Signed"_s);
        QCOMPARE(page->cellButton(1, 1)->text(), u"Sent (3)"_s);
        QVERIFY(!page->cellButton(1, 2)); // a status but no documents
        // Cell (1, 2) of cellButton() lies at grid position (3, 3), two rows down and one column
        // across. It holds a plain label here, so there is no button to return.
        QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(3, 3)->widget())->text(), u"–"_s);
        QCOMPARE(page->cellButton(1, 1)->toolTip(), u"Open a file"_s);
        const QList<QAction *> entries = page->cellButton(1, 1)->menu()->actions();
        // The three entries match the (3) in the button's text. Each entry joins file name and
        // status with a dot, and a document without a status says so.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0)->text(), u"Rider.pdf · Sent"_s);
        QCOMPARE(entries.at(1)->text(), u"run.sh · No status"_s);

        // Opening a document saves it under its cleaned name and hands it to the desktop.
        page->cellButton(1, 0)->menu()->actions().first()->trigger();
        // The file is fetched first, so the hook is called some time after the click.
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(QFileInfo(m_opened.first()).fileName(), u"Contract 02-03.pdf"_s);
        QCOMPARE(m_server.requests(u"GET"_s, kMoney + u"/papers/files/d1"_s).size(), 1);
        // A script is only shown in its folder; a document elsewhere is not fetched at all.
        entries.at(1)->trigger();
        QTRY_COMPARE(m_shown.size(), 1);
        entries.at(2)->trigger();
        // The banner is the sign that the third entry has been dealt with. Only after it does an
        // unchanged m_opened count prove that nothing was opened.
        QTRY_VERIFY(m_store->banner());
        QCOMPARE(m_opened.size(), 1);

        page->uploadButton()->click();
        // Uploading happens on the tour's web page, not in the app, so the address is outside the
        // /api/v1 path and reaches the hook as a non-local one.
        QCOMPARE(m_web, QList<QUrl>{QUrl(m_server.baseUrl() + u"/t/t-spring/papers"_s)});

        shot(m_section.window.get(), u"papers-light"_s);
        AppLook::shared().setAppearance(u"dark"_s);
        // Changing the appearance builds a new page, so the test waits for a different pointer.
        // The old page and its buttons must not be used from here on.
        QTRY_VERIFY(detail->papersPage() && detail->papersPage() != page);
        shot(m_section.window.get(), u"papers-dark"_s);
    }

    void papersWithoutRows()
    {
        QJsonObject papers = fixture(u"papers"_s);
        papers.insert(u"rows"_s, QJsonArray());
        // The count says one show while the rows are empty: the empty state has to follow the
        // rows, not the count.
        papers.insert(u"shows"_s, 1);
        m_server.setReply(u"GET"_s, kMoney + u"/papers"_s, standin::Reply{200, compact(papers)});
        MoneyDetailView *detail = openSection(u"papers"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->papersPage(), 10000);
        QVERIFY(!detail->papersPage()->grid());
        QCOMPARE(detail->papersPage()->findChild<RBEmptyState *>()->titleLabel()->text(), u"No shows yet"_s);
        QVERIFY(detail->papersPage()->uploadButton());
    }

    void totalsNameTheShows()
    {
        QJsonObject papers = fixture(u"papers"_s);
        // Only the total changes, not the rows, so the 1 / 4 of the full fixture becomes 1 / 1 and
        // the label turns singular. The page is built straight from decoded data, with no section
        // or request.
        papers.insert(u"shows"_s, 1);
        MoneyPapersPage page(*m_store, Json::decode<MoneyPapers>(compact(papers)));
        QVERIFY(texts(&page).contains(u"1 show"_s));
        QVERIFY(texts(&page).contains(u"1 / 1"_s));
        // The upload address contains the tour id, so without a selected tour there is no button
        // to offer.
        m_store->setSelectedTourID(std::nullopt);
        MoneyPapersPage withoutTour(*m_store, Json::decode<MoneyPapers>(compact(papers)));
        QVERIFY(!withoutTour.uploadButton());
    }

    void accessCards()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        MoneyAccessPage *page = detail->accessPage();
        QCOMPARE(page->cards().size(), 4);
        // isVisibleTo asks whether the widget would show if the page did, so the answer does not
        // depend on the window itself being on screen.
        QVERIFY(!page->emptyState()->isVisibleTo(page));

        MoneyAccessRowView *anna = page->card(u"m-anna"_s);
        // An admin's card shows the pill and the line in place of the editor, so there are no
        // rights to change.
        QVERIFY(anna->adminPill()->isVisibleTo(anna));
        QVERIFY(anna->adminLine()->isVisibleTo(anna));
        QVERIFY(!anna->editor()->isVisibleTo(anna));

        MoneyAccessRowView *ben = page->card(u"m-ben"_s);
        QCOMPARE(ben->groupLabel()->text(), u"Band"_s);
        QVERIFY(!ben->noRowWarning()->isVisibleTo(ben));
        // Ben starts without the right to edit and limited to artist a1. The save tests below
        // build on this starting state.
        QVERIFY(!ben->canEditToggle()->isChecked());
        QVERIFY(ben->artistBox(u"a1"_s)->isChecked());
        QVERIFY(!ben->artistBox(u"a 2/b"_s)->isChecked());

        MoneyAccessRowView *cleo = page->card(u"m/cleo"_s);
        QVERIFY(cleo->noRowWarning()->isVisibleTo(cleo));
        QVERIFY(!cleo->groupLabel()->isVisibleTo(cleo));
        QCOMPARE(page->card(u"m-dev"_s)->nameLabel()->text(), u"–"_s);

        // The page can be ready before the list has its rows, so the screenshot waits for a late
        // one.
        QTRY_VERIFY(m_list->keys().contains(u"inv:i/9 x"_s));
        shot(m_section.window.get(), u"access-light"_s);
        AppLook::shared().setAppearance(u"dark"_s);
        QTRY_VERIFY(detail->accessPage() && detail->accessPage() != page);
        shot(m_section.window.get(), u"access-dark"_s);
    }

    void savingRights()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        MoneyAccessRowView *cleo = detail->accessPage()->card(u"m/cleo"_s);
        cleo->canEditToggle()->setChecked(true);
        cleo->artistBox(u"a 2/b"_s)->setChecked(true);
        cleo->saveButton()->click();
        // Checked without returning to the event loop: the click itself has to set the busy state,
        // before any answer can arrive. It locks the two buttons against a second request but
        // leaves the toggle usable.
        QVERIFY(cleo->busy());
        QVERIFY(!cleo->saveButton()->isEnabled() && !cleo->resetButton()->isEnabled());
        QVERIFY(cleo->spinner()->isVisibleTo(cleo));
        QVERIFY(cleo->canEditToggle()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!cleo->busy(), 10000);

        // The slash in the member id m/cleo is sent as %2F, otherwise it would split the path into
        // two segments.
        const QList<standin::Request> saves = m_server.requests(u"POST"_s, kMoney + u"/access/m%2Fcleo"_s);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().json(), (QJsonObject{{u"can_edit"_s, true}, {u"artists"_s, QJsonArray{u"a 2/b"_s}}}));
        QVERIFY(cleo->saved());
        QVERIFY(cleo->savedMark()->isVisibleTo(cleo));
        // The answer replaced the list; the same card now has rights of its own.
        QCOMPARE(detail->accessPage()->card(u"m/cleo"_s), cleo);
        QVERIFY(!cleo->noRowWarning()->isVisibleTo(cleo));
        // The model's rows keep the fixture's order: index 1 is m-ben and index 2 is m/cleo.
        QVERIFY(MoneyModel::shared().access()->rows.at(2).hasRow);

        // Nothing ticked sends an empty list: all artists.
        MoneyAccessRowView *ben = detail->accessPage()->card(u"m-ben"_s);
        // a1 was Ben's only tick, so clearing it leaves nothing chosen.
        ben->artistBox(u"a1"_s)->setChecked(false);
        ben->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ben->saved(), 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/access/m-ben"_s).last().json(),
                 (QJsonObject{{u"can_edit"_s, false}, {u"artists"_s, QJsonArray()}}));
    }

    void backToFullAccess()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        MoneyAccessRowView *ben = detail->accessPage()->card(u"m-ben"_s);
        ben->resetButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ben->saved(), 10000);
        // A reset sends this one key alone, without can_edit or artists. Afterwards the editor
        // shows full access: editing on and no artist ticked, since an empty choice stands for
        // all.
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/access/m-ben"_s).last().json(), (QJsonObject{{u"reset"_s, true}}));
        QVERIFY(ben->canEditToggle()->isChecked());
        QVERIFY(!ben->artistBox(u"a1"_s)->isChecked());
        QVERIFY(ben->chosen().isEmpty());
    }

    void failedSaveKeepsTheChoices()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        MoneyAccessRowView *ben = detail->accessPage()->card(u"m-ben"_s);
        // A save that succeeds comes first, so that there is a saved mark for the failing one to
        // take away.
        ben->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ben->saved(), 10000);

        m_server.setReply(u"POST"_s, kMoney + u"/access/m-ben"_s, standin::Reply{422, R"({"message":"Not now."})", "application/json", 200});
        ben->canEditToggle()->setChecked(true);
        ben->saveButton()->click();
        // Asked right after the click: the old mark has to go when the new save starts, not when
        // its answer comes.
        QVERIFY(!ben->savedMark()->isVisibleTo(ben));
        QTRY_VERIFY_WITH_TIMEOUT(!ben->busy(), 10000);
        QCOMPARE(ben->error(), std::optional(u"Not now."_s));
        QVERIFY(ben->errorMessage()->isVisibleTo(ben));
        QCOMPARE(ben->errorMessage()->textLabel()->text(), u"Not now."_s);
        // The card and the model part ways here on purpose. The card keeps the new tick so the
        // user can try again, while the model still holds the value last accepted, false.
        QVERIFY(ben->canEditToggle()->isChecked());
        QVERIFY(!MoneyModel::shared().access()->rows.at(1).canEdit);
    }

    void answerThatIsNoListStillCounts()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        // Remembered so the end of the test can show that an answer without rows leaves the
        // revision as it was, though the save itself counts as done.
        const int revision = MoneyModel::shared().detailRevision();
        m_server.setReply(u"POST"_s, kMoney + u"/access/m-ben"_s, standin::Reply{200, R"({"ok":true})"});
        MoneyAccessRowView *ben = detail->accessPage()->card(u"m-ben"_s);
        ben->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ben->saved(), 10000);
        QVERIFY(!ben->error());
        QCOMPARE(MoneyModel::shared().detailRevision(), revision);
    }

    // A card of one tour never saves into another: after a tour change the old list's
    // members are not sent anywhere.
    void noSaveIntoAnotherTour()
    {
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        // This card belongs to no page, so it outlives whatever the section does when the tour
        // changes and can still try to save.
        MoneyAccessRowView card(*m_store, MoneyModel::shared().access()->rows.at(1), MoneyModel::shared().access()->artists);
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        m_server.clearRequests();
        test::await(card.save(false));
        QVERIFY(!card.busy() && !card.saved());
        // Loading the newly selected tour may send requests of its own, so only a POST counts as a
        // failure.
        for (const standin::Request &r : m_server.requests())
            QVERIFY2(r.method != u"POST"_s, qPrintable(r.path));
    }

    void emptyAccessList()
    {
        // The artist has an id and no name, which the decoder has to accept. Artists alone do not
        // make a card: without rows the empty state shows.
        m_server.setReply(u"GET"_s, kMoney + u"/access"_s, standin::Reply{200, R"({"rows":[],"artists":[{"id":"a1"}]})"});
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        QVERIFY(detail->accessPage()->emptyState()->isVisibleTo(detail->accessPage()));
        QCOMPARE(detail->accessPage()->findChild<RBEmptyState *>()->titleLabel()->text(), u"Nobody else has the area “Money” yet."_s);
        QVERIFY(detail->accessPage()->cards().isEmpty());
    }

    void oneArtistOffersNoChoice()
    {
        QJsonObject access = fixture(u"access"_s);
        access.insert(u"artists"_s, QJsonArray{QJsonObject{{u"id"_s, u"a1"_s}}});
        m_server.setReply(u"GET"_s, kMoney + u"/access"_s, standin::Reply{200, compact(access)});
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        MoneyAccessRowView *ben = detail->accessPage()->card(u"m-ben"_s);
        // With a single artist there is no box to tick. The limit to a1 that Ben already has must
        // still go out with the save, because an empty list would widen his access to all artists.
        QVERIFY(!ben->artistBox(u"a1"_s));
        ben->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ben->saved(), 10000);
        QCOMPARE(m_server.requests(u"POST"_s, kMoney + u"/access/m-ben"_s).last().json().value(u"artists"_s).toArray(),
                 QJsonArray{u"a1"_s});
    }

    void germanPages()
    {
        // Set before the section is built, so the page creates its texts in German. init does not
        // touch the language, so the test puts English back at its end.
        Settings::setValue(u"language"_s, u"de"_s);
        MoneyDetailView *detail = openSection(u"access"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->accessPage(), 10000);
        const QStringList shown = texts(detail->accessPage());
        QVERIFY(shown.contains(u"Geld-Zugriff"_s));
        QVERIFY(shown.contains(u"Tour-Admin – immer voller Zugriff."_s));
        QCOMPARE(detail->accessPage()->card(u"m-ben"_s)->resetButton()->text(), u"Zurück zu vollem Zugriff"_s);
        shot(m_section.window.get(), u"access-german"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }

private:
    // Members are destroyed in reverse order, so the section goes before the store it uses, and
    // the store before the server.
    standin::Server m_server;
    std::unique_ptr<AppStore> m_store;
    MoneyTest::Section m_section;
    // Not owned: it points into m_section, is set by openSection and must not be used once cleanup
    // has replaced the section.
    MoneyListView *m_list = nullptr;
    // This list and the two below are filled only by the desktop hook and emptied before each
    // test.
    QStringList m_opened;
    QStringList m_shown;
    QList<QUrl> m_web;
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MoneyPagesTest)
#include "tst_money_pages.moc"
