// The console window: its gate, the overview, the companies with their detail and the users,
// driven as an operator would against the stand-in.

#include "AdminTest.h"
#include "app/ShellTest.h"
#include "support/ObjectsMade.h"
#include "support/Screenshot.h"

#include "design/AccountSignedOut.h"
#include "design/AccountStatusLine.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminCompaniesPane.h"
#include "admin/views/AdminDetail.h"
#include "admin/views/AdminFinancePane.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminNewOrgSheet.h"
#include "admin/views/AdminOrgDetailView.h"
#include "admin/views/AdminOverviewPane.h"
#include "admin/views/AdminRootView.h"
#include "admin/views/AdminScreens.h"
#include "app/ShellScreens.h"
#include "app/views/AppWindow.h"
#include "core/HeapTrim.h"
#include "admin/views/AdminUsersPane.h"
#include "admin/views/AdminPage.h"
#include "design/SheetFrame.h"
#include "design/RBPill.h"
#include "design/RBStatTile.h"
#include "design/RBFitLabel.h"
#include "design/RBRowSync.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test function and each data row, also when a check failed
    // halfway. The slots ending in _data supply the rows for the slot of the same name without
    // that ending.
    void cleanup();
    void gate();
    void operatorsConsoleBuildsNoOtherGatePage();
    void measures_data();
    void measures();
    void overviewFigures();
    void overviewAgainKeepsItsPage();
    void newestCompanyOpensIt();
    void searchRunsOnReturn();
    void ctrlWClosesTheWindow_data();
    void ctrlWClosesTheWindow();
    void companyDetailFailure();
    void renameAndSupport();
    void sameCompanyAgainKeepsItsRows();
    void deletionNeedsTheExactName();
    void inviteAndResetCode();
    void longValuesKeepTheButtonsInSight_data();
    void longValuesKeepTheButtonsInSight();
    void newCompany();
    void newCompanyRefused();
    void usersAndResetCodes();
    void longUserKeepsItsFactsInSight_data();
    void longUserKeepsItsFactsInSight();
    void refreshBuildsOnlyTheChangedRow_data();
    void refreshBuildsOnlyTheChangedRow();
    void demoConsoleIsFilled();
    void closedConsoleLetsGoOfWhatItRead();

private:
    AdminRootView *openConsole();
    AdminOrgDetailView *openCompany(const QString &id);

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the console works on a reference to this session's store.
    AdminTest::Session m_s;
    // Owns the window under test. The raw pointers that openConsole() and openCompany() return are
    // borrowed from it and die with it.
    std::unique_ptr<QWidget> m_window;
};

void ConsoleTest::cleanup()
{
    // The window goes before the session, because its widgets were built on a reference to the
    // store that the session holds.
    m_window.reset();
    AdminTest::finish(m_s);
    // measures() writes this setting, and the measures are derived from it, so a value left behind
    // would change the widths in later tests.
    Settings::remove(u"textScale"_s);
}

// Needs a started session, since the store is dereferenced. The returned pointer stays valid until
// m_window is reset or replaced; a console from an earlier call is deleted here, after the new one
// has been constructed.
AdminRootView *ConsoleTest::openConsole()
{
    auto *root = new AdminRootView(*m_s.store);
    m_window.reset(root);
    // A roomy size for the ordinary tests. The two tests of long values shrink the window to 900
    // by 600 afterwards.
    root->resize(1200, 800);
    root->show();
    return root;
}

// Opens a console and waits until the company's page is on show. Returns nullptr if the companies
// pane isn't there or the page doesn't come within five seconds, so callers check the result.
// QVERIFY can't be used in here, because on failure it returns without a value.
AdminOrgDetailView *ConsoleTest::openCompany(const QString &id)
{
    AdminRootView *root = openConsole();
    AdminModel::shared().setSelectedOrg(id);
    AdminModel::shared().setSection(AdminSection::companies);
    // Read without waiting, so this relies on the change of section swapping the pane before
    // setSection() returns.
    auto *pane = qobject_cast<AdminCompaniesPane *>(root->detail()->pane());
    if (!pane)
        return nullptr;
    // Both conditions count: the detail view may exist while its place is taken by another state,
    // such as the failure page that companyDetailFailure() looks for.
    if (!QTest::qWaitFor([pane] { return pane->detailView() && pane->detailState() == pane->detailView(); }, 5000))
        return nullptr;
    return pane->detailView();
}

// Runs two sessions in one test, first a user who is no operator, then an operator who signs out
// at the end.
void ConsoleTest::gate()
{
    // Not an operator: "No access", and nothing of the console is asked for.
    m_s = AdminTest::start(false);
    // Stops the test if the session has no server; the lines below dereference it and would crash
    // instead of reporting a failure.
    QVERIFY(m_s.server);
    AdminRootView *root = openConsole();
    // Polled, as the refusal may settle some time after the window is up. The operator's gate
    // further down is compared at once, so the console must be there on opening.
    QTRY_COMPARE(root->gate(), AdminRootView::Gate::noAccess);
    QVERIFY(AdminTest::showsText(root, u"No access"_s));
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s).isEmpty());
    AdminTest::finish(m_s);
    m_window.reset();

    // An operator gets the sidebar of eight sections and the overview, loaded.
    m_s = AdminTest::start(true);
    QVERIFY(m_s.server);
    root = openConsole();
    QCOMPARE(root->gate(), AdminRootView::Gate::console);
    QCOMPARE(root->sidebar()->count(), 8);
    QCOMPARE(root->detail()->titleLabel()->text(), u"Overview"_s);
    QTRY_VERIFY(AdminModel::shared().overview().has_value());
    // Compares the whole list, not just its first entry, so a console that fetched other sections
    // in advance would fail here.
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s), QStringList{u"/api/v1/admin/overview"_s});

    // Each visit of a section loads it, and so does "Refresh".
    root->sidebar()->setCurrentRow(7);
    QCOMPARE(root->detail()->titleLabel()->text(), u"Sign-up & limits"_s);
    // This section reads the same path as the overview. The count therefore goes from 1 at opening
    // to 2 with this visit, and to 3 with the click on the refresh button.
    QTRY_COMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/overview"_s).size(), 2);
    root->detail()->refreshButton()->click();
    QTRY_COMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/overview"_s).size(), 3);

    // Sign-out shows the signed-out state, forgets the console's records and asks nothing more.
    m_s.server->clearRequests();
    m_s.store->logout();
    // Compared without waiting: the gate and the model must have changed by the time logout()
    // returns.
    QCOMPARE(root->gate(), AdminRootView::Gate::signedOut);
    QVERIFY(!AdminModel::shared().overview());
    // Gives a stray request time to reach the server. Checked at once, the empty list would prove
    // nothing.
    QTest::qWait(50);
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/"_s).isEmpty());

    // The shell's platform window shows the console.
    provideAdminScreens();
    // The caller owns the widget that comes back, hence the unique_ptr. The admin screens have to
    // be provided before this call for the shell to hand out the console.
    std::unique_ptr<QWidget> content(ShellScreens::platform(*m_s.store));
    QVERIFY(qobject_cast<AdminRootView *>(content.get()));
}

// Whether any widget in `root`, shown or not, carries `text`.
static bool holdsText(const QWidget *root, const QString &text)
{
    // Searches the descendants at every depth, but not `root` itself.
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        // Reading the Qt property covers labels, buttons and line edits without a cast for each. A
        // widget that has no such property yields an empty string, so it can't match the non-empty
        // texts looked for here.
        if (w->property("text").toString() == text)
            return true;
    }
    return false;
}

void ConsoleTest::operatorsConsoleBuildsNoOtherGatePage()
{
    // An operator's console opens with the sidebar and the overview: the signed-out, checking
    // and "No access" pages are not made until the gate shows them.
    m_s = AdminTest::start(true);
    QVERIFY(m_s.server);
    AdminRootView *root = openConsole();
    QCOMPARE(root->gate(), AdminRootView::Gate::console);
    // The whole widget tree is searched, so a page that was built and merely hidden would fail
    // too.
    QVERIFY(root->findChildren<AccountSignedOut *>().isEmpty());
    QVERIFY(!holdsText(root, u"Checking access…"_s));
    QVERIFY(!holdsText(root, u"No access"_s));
    QTRY_VERIFY(AdminModel::shared().overview().has_value());

    // Signing out makes the signed-out page and shows it, in place of the console.
    m_s.store->logout();
    QCOMPARE(root->gate(), AdminRootView::Gate::signedOut);
    const QList<AccountSignedOut *> signedOut = root->findChildren<AccountSignedOut *>();
    // Exactly one: the page is made when it is first needed, and not a second time by the same
    // sign-out.
    QCOMPARE(signedOut.size(), 1);
    QVERIFY(signedOut.first()->isVisible());
    QVERIFY(!root->sidebar()->isVisible());
}

// The rows follow from base widths times the scale. The sidebar's bases are 180, 210 and 300, the
// list's 280, 320 and 440; at 1.3 that gives 234, 273 and 390 for the sidebar.
void ConsoleTest::measures_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("sidebar");
    QTest::addColumn<QList<int>>("list");
    // Without the setting the widths are those of a scale of 1.15: 180 becomes 207 and 300 becomes
    // 345. 210 times 1.15 is 241.5 and is expected as 241, so the fraction is not rounded up.
    QTest::newRow("unset") << 0.0 << 1150 << QList<int>{207, 241, 345} << QList<int>{322, 368, 506};
    QTest::newRow("1.3") << 1.3 << 1300 << QList<int>{234, 273, 390} << QList<int>{364, 416, 572};
    // Sidebar and list shrink with the scale, 180 to 144 and 280 to 224, but the page stays at
    // 1000 where 0.8 times 1000 would be 800: the page width has a floor.
    QTest::newRow("small") << 0.8 << 1000 << QList<int>{144, 168, 240} << QList<int>{224, 256, 352};
}

void ConsoleTest::measures()
{
    QFETCH(double, scale);
    QFETCH(int, page);
    QFETCH(QList<int>, sidebar);
    QFETCH(QList<int>, list);
    // A scale of 0 in the data stands for "not set". The setting is then removed rather than
    // written as 0, so that the default applies.
    if (scale > 0)
        Settings::setValue(u"textScale"_s, scale);
    else
        Settings::remove(u"textScale"_s);
    // The measures are static and need no window or session. The rows run in one process, so the
    // functions have to follow the setting as it changes and must not keep the first value.
    QCOMPARE(AdminPage::pageWidth(), page);
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // the macro's arguments.
    QCOMPARE((QList<int>{AdminRootView::sidebarMinimumWidth(), AdminRootView::sidebarIdealWidth(),
                         AdminRootView::sidebarMaximumWidth()}),
             sidebar);
    QCOMPARE((QList<int>{AdminCompaniesPane::listMinimumWidth(), AdminCompaniesPane::listIdealWidth(),
                         AdminCompaniesPane::listMaximumWidth()}),
             list);
}

// Checks the figures as an operator reads them, formatted, first in the language the session
// starts with and then in German.
void ConsoleTest::overviewFigures()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminRootView *root = openConsole();
    QTRY_VERIFY(AdminModel::shared().overview().has_value());
    QWidget *pane = root->detail()->pane();
    // A second wait after the one for the model: the record being there doesn't by itself mean
    // that the page has drawn it. The texts are collected once, after this point.
    QTRY_VERIFY(AdminTest::showsText(pane, u"€12,345.67"_s));
    const QStringList shown = AdminTest::texts(pane);
    QVERIFY(shown.contains(u"12 active"_s));
    QVERIFY(shown.contains(u"€1.20 · max 500"_s));
    QVERIFY(shown.contains(u"Hall & Oates Touring"_s));
    // A history entry with its company and both detail and user; one with neither.
    QVERIFY(shown.contains(u"owner@hall.example · Tina Manager"_s));
    QVERIFY(shown.contains(u"settings.save"_s));
    for (RBStatTile *tile : pane->findChildren<RBStatTile *>()) {
        if (tile->titleLabel()->text() == u"MRR"_s)
            QCOMPARE(tile->valueColor(), RBTone(RBTone::Accent).color());
    }
    test::screenshot(root, u"admin"_s, u"overview"_s);

    // German: the caption's word in lower case.
    Settings::setValue(u"language"_s, u"de"_s);
    // Leaves the overview and comes back, so that the section is shown again after the language
    // has changed.
    root->sidebar()->setCurrentRow(1);
    root->sidebar()->setCurrentRow(0);
    // Asks for the pane anew at each try. The pointer taken above may belong to a pane that the
    // change of section has replaced.
    QTRY_VERIFY(AdminTest::showsText(root->detail()->pane(), u"12 aktiv"_s));
    QCOMPARE(root->detail()->titleLabel()->text(), u"Übersicht"_s);
}

// The same overview again (a reload, the console shown again) builds nothing; a changed one
// (a company created meanwhile) is drawn anew.
void ConsoleTest::overviewAgainKeepsItsPage()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminRootView *root = openConsole();
    QWidget *pane = root->detail()->pane();
    QTRY_VERIFY(AdminTest::showsText(pane, u"€12,345.67"_s));
    // The name must be absent first; otherwise finding it at the end wouldn't show that the page
    // was redrawn.
    QVERIFY(!AdminTest::showsText(pane, u"Riverside"_s));
    {
        // Counts the objects made from here until stop(). The block keeps the count to the reload
        // that brings the same data.
        test::ObjectsMade made;
        ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
        // Keeps counting for a moment after the load, so that building put off to the event loop
        // is caught as well.
        QTest::qWait(20);
        made.stop();
        QVERIFY2(made.widgetsIn(pane) == 0, qPrintable(made.describe()));
    }
    const QJsonObject company{{u"name"_s, u"Riverside"_s}, {u"owner_email"_s, u"ro@river.example"_s}, {u"send"_s, false}};
    // The coroutine gets what it needs as parameters, which are kept in its own frame across the
    // co_await. Captures would stay in the lambda object and be valid just as long as that object.
    const auto create = [](AppStore *store, QJsonObject body) -> QCoro::Task<> {
        co_await store->send(QStringLiteral("/api/v1/admin/orgs"), QStringLiteral("POST"), body);
    };
    // Goes straight through the store, past the console's own sheet, so the page learns of the
    // company from the following reload and from nothing else.
    ShellTest::wait(create(m_s.store.get(), company));
    ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
    // Looks in the same pane object as before: the changed overview has to appear in place,
    // without a visit to another section.
    QTRY_VERIFY(AdminTest::showsText(pane, u"Riverside"_s));
}

void ConsoleTest::newestCompanyOpensIt()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // Chosen beforehand so that the click has a different selection to replace. With none set, a
    // click that fails to override an old choice would go unnoticed.
    AdminModel::shared().setSelectedOrg(u"org/xrv 7"_s);
    AdminRootView *root = openConsole();
    // The buttons for companies are found by object name, "org:" followed by the company's id.
    QTRY_VERIFY(root->detail()->pane()->findChild<QPushButton *>(u"org:org-hall"_s));
    root->detail()->pane()->findChild<QPushButton *>(u"org:org-hall"_s)->click();
    QCOMPARE(AdminModel::shared().section(), std::optional(AdminSection::companies));
    QCOMPARE(AdminModel::shared().selectedOrg(), std::optional(u"org-hall"_s));
    // Taken after the click, because the click switched the section and with it the pane.
    auto *pane = qobject_cast<AdminCompaniesPane *>(root->detail()->pane());
    QVERIFY(pane);
    // Waits for the id and not just for a view, since the page of the company chosen earlier could
    // still be there.
    QTRY_VERIFY(pane->detailView() && pane->detailView()->record().id == u"org-hall"_s);
    QCOMPARE(pane->detailView()->nameField()->text(), u"Hall & Oates Touring"_s);
    QTRY_COMPARE(pane->list()->count(), 2);
    // The list items carry the company's id under Qt::UserRole, which ties the highlighted row to
    // the model's selection.
    QCOMPARE(pane->list()->currentItem()->data(Qt::UserRole).toString(), u"org-hall"_s);
    test::screenshot(root, u"admin"_s, u"company"_s);
}

// Typing alone must ask nothing; Return starts the search. The second half repeats a search whose
// result is unchanged and checks that rows, selection and focus survive it.
void ConsoleTest::searchRunsOnReturn()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminModel::shared().setSection(AdminSection::companies);
    AdminRootView *root = openConsole();
    auto *pane = qobject_cast<AdminCompaniesPane *>(root->detail()->pane());
    QVERIFY(pane);
    // Never "No companies found" before the first answer.
    QVERIFY(pane->listState() != pane->list());
    QTRY_COMPARE(pane->list()->count(), 2);
    QVERIFY(AdminTest::showsText(pane, u"Select a company"_s));
    m_s.server->clearRequests();
    QTest::keyClicks(pane->searchField(), u"xyz"_s);
    // Time for a search started by the typing to show up at the server, so that the empty list
    // below means something.
    QTest::qWait(50);
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/orgs"_s).isEmpty());
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    // Return sends one request with the complete text, not one for each letter typed.
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/orgs"_s), QStringList{u"/api/v1/admin/orgs?q=xyz"_s});
    QTRY_VERIFY(AdminTest::showsText(pane, u"No companies found"_s));

    // The same companies again: the rows are not built anew, the selection and the focus stay.
    QTest::keyClick(pane->searchField(), Qt::Key_A, Qt::ControlModifier);
    // Together with the select-all before it, this empties the field; Return then searches with no
    // text and brings both companies back.
    QTest::keyClick(pane->searchField(), Qt::Key_Backspace);
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    QTRY_COMPARE(pane->list()->count(), 2);
    QTRY_VERIFY(pane->listState() == pane->list());
    pane->list()->setCurrentRow(1);
    // A QPointer turns null when its widget is deleted, so the later check on `row` tells whether
    // the first row was kept or built anew.
    QPointer<QWidget> row = pane->list()->itemWidget(pane->list()->item(0));
    QVERIFY(row);
    // Lets the detail of the newly selected company finish loading, so that its arrival doesn't
    // fall into the check on selection and focus below.
    QTRY_VERIFY(AdminModel::shared().org().has_value());
    root->activateWindow();
    // hasFocus() is true only in the active window, so the focus check at the end depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(root));
    pane->searchField()->setFocus();
    m_s.server->clearRequests();
    QTest::keyClick(pane->searchField(), Qt::Key_Return);
    QTRY_COMPARE(m_s.server->requests(u"GET"_s, u"/api/v1/admin/orgs"_s).size(), 1);
    // The request has been counted by now, but its answer may still be on the way. The rows and
    // the focus are compared after it had time to be applied.
    QTest::qWait(50);
    QVERIFY(row);
    QCOMPARE(pane->list()->currentRow(), 1);
    QVERIFY(pane->searchField()->hasFocus());
}

void ConsoleTest::ctrlWClosesTheWindow_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("focus"); // the object name of the field holding the focus
    QTest::newRow("companies search") << u"companies"_s << u"orgSearch"_s;
    QTest::newRow("users search") << u"users"_s << u"userSearch"_s;
    QTest::newRow("sidebar") << u"overview"_s << u"adminSidebar"_s;
}

// Search fields and lists handle keys themselves, so the shortcut is sent to the focused child and
// must still close the window from there.
void ConsoleTest::ctrlWClosesTheWindow()
{
    QFETCH(QString, section);
    QFETCH(QString, focus);
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminModel::shared().setSection(AdminSections::fromRaw(section));
    AdminRootView *root = openConsole();
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root));
    QWidget *field = nullptr;
    // The lookup sits inside the polled condition and is repeated at each try, so a field that is
    // created or shown later is found too.
    QTRY_VERIFY((field = root->findChild<QWidget *>(focus)) && field->isVisible());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    // Reads `root` after the close, which means closing has to hide the window and not delete it;
    // m_window still owns it.
    QTRY_VERIFY(!root->isVisible());
}

void ConsoleTest::companyDetailFailure()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // Set before the company is selected, because the selection starts the load that is meant to
    // fail.
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/orgs/org-hall"_s,
                         standin::Reply{500, R"({"message":"The database is busy."})", "application/json", 0, false, 1});
    AdminRootView *root = openConsole();
    AdminModel::shared().setSelectedOrg(u"org-hall"_s);
    AdminModel::shared().setSection(AdminSection::companies);
    auto *pane = qobject_cast<AdminCompaniesPane *>(root->detail()->pane());
    QVERIFY(pane);
    QTRY_VERIFY(qobject_cast<AdminLoadFailed *>(pane->detailState()));
    auto *failed = qobject_cast<AdminLoadFailed *>(pane->detailState());
    // The page shows the message from the answer's JSON body, not a general text for the status
    // code.
    QCOMPARE(failed->message(), u"The database is busy."_s);
    failed->retryButton()->click();
    QTRY_VERIFY(pane->detailView() && pane->detailState() == pane->detailView());
    QCOMPARE(pane->detailView()->record().id, u"org-hall"_s);
}

void ConsoleTest::sameCompanyAgainKeepsItsRows()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminOrgDetailView *view = openCompany(u"org-hall"_s);
    QVERIFY(view);
    // Serves as a marker for the member's row: it turns null once the row is deleted. The member's
    // id contains a slash, which the object name keeps as it is.
    QPointer<QPushButton> reset = view->findChild<QPushButton *>(u"reset:u-mo/2"_s);
    QVERIFY(reset);
    // Text typed but not sent. A reload that rebuilds the page would lose it.
    QTest::keyClicks(view->findChild<QLineEdit *>(u"inviteEmail"_s), u"new@hall.example"_s);
    // The same company again: its rows stay, the typing too.
    ShellTest::wait(AdminModel::shared().loadOrg(*m_s.store));
    QTest::qWait(50);
    QVERIFY(reset);
    QCOMPARE(view->findChild<QLineEdit *>(u"inviteEmail"_s)->text(), u"new@hall.example"_s);
    // A changed company (renamed elsewhere) is shown anew.
    const QJsonObject renamed{{u"what"_s, u"name"_s}, {u"name"_s, u"Hall Touring"_s}};
    const auto rename = [](AppStore *store, QJsonObject body) -> QCoro::Task<> {
        co_await store->send(QStringLiteral("/api/v1/admin/orgs/org-hall/action"), QStringLiteral("POST"), body);
    };
    ShellTest::wait(rename(m_s.store.get(), renamed));
    ShellTest::wait(AdminModel::shared().loadOrg(*m_s.store));
    // Waits for the old button to be gone, which shows that the rows were rebuilt. Polled, because
    // a widget may be deleted some time after it was replaced.
    QTRY_VERIFY(!reset);
}

// Walks through the company's actions in one session. The steps build on each other: the refused
// empty name leaves the field empty for the typing that follows, and the support message at the
// end contains the new name.
void ConsoleTest::renameAndSupport()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminOrgDetailView *view = openCompany(u"org-hall"_s);
    QVERIFY(view);
    const QString action = u"/api/v1/admin/orgs/org-hall/action"_s;
    // The same name sends nothing.
    QTest::keyClick(view->nameField(), Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(m_s.server->requests(u"POST"_s, action).isEmpty());

    // An emptied name is sent, and the refusal shows.
    view->nameField()->clear();
    // An empty name isn't stopped on the client; it goes out as an empty string, and the text
    // shown is the service's refusal.
    QTest::keyClick(view->nameField(), Qt::Key_Return);
    QTRY_VERIFY(view->statusLine()->showsError());
    QCOMPARE(view->statusLine()->text(), std::optional(u"The name can't be empty."_s));
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, action).last(),
             (QJsonObject{{u"what"_s, u"name"_s}, {u"name"_s, QString()}}));

    // A new name: the header shows the service's record, the list reloads.
    m_s.server->clearRequests();
    QTest::keyClicks(view->nameField(), u"Hall Touring "_s);
    QTest::keyClick(view->nameField(), Qt::Key_Return);
    // Must hold as soon as Return was handled, without a wait, so that no second action can start
    // while the first is under way.
    QVERIFY(view->isBusy());
    // Accepts either way of locking the actions, the button itself or the container around it.
    QVERIFY(!view->supportButton()->isEnabled() || !view->supportButton()->parentWidget()->isEnabled());
    QTRY_VERIFY(!view->isBusy());
    // The typed text goes out with its trailing space. The field then shows "Hall Touring" without
    // it, so the display follows the service's record and not the typing.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, action).last(),
             (QJsonObject{{u"what"_s, u"name"_s}, {u"name"_s, u"Hall Touring "_s}}));
    QCOMPARE(view->nameField()->text(), u"Hall Touring"_s);
    QCOMPARE(view->statusLine()->text(), std::optional(u"Renamed."_s));
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/orgs"_s), QStringList{u"/api/v1/admin/orgs?q="_s});
    QCOMPARE(AdminModel::shared().orgs().first().name, u"Hall Touring"_s);

    // An answer that arrives after the operator chose another company leaves that one shown.
    m_s.server->setReply(u"POST"_s, action, standin::Reply{200, R"({"deleted":true,"message":"Company deleted."})", "application/json", 300, false, 1});
    // The canned answer reports a deletion, and for the company on show that clears the selection.
    // If it were applied to whatever is selected when it arrives, the company chosen on the next
    // line would vanish.
    view->supportButton()->click();
    AdminModel::shared().setSelectedOrg(u"org/xrv 7"_s);
    // Two since the requests were last cleared: the rename and this one.
    QTRY_COMPARE(m_s.server->requests(u"POST"_s, action).size(), 2);
    QTRY_VERIFY(AdminModel::shared().org() && AdminModel::shared().org()->id == u"org/xrv 7"_s);
    // Lets the delayed answer arrive and be handled. Earlier, the checks below would pass without
    // having tested it.
    QTest::qWait(400);
    QCOMPARE(AdminModel::shared().selectedOrg(), std::optional(u"org/xrv 7"_s));
    QVERIFY(AdminModel::shared().org().has_value());
    AdminModel::shared().setSelectedOrg(u"org-hall"_s);
    auto *pane = m_window->findChild<AdminCompaniesPane *>();
    QVERIFY(pane);
    // Waits for the right record and for the page to be on show, since after the switch the view
    // may still hold the other company.
    QTRY_VERIFY(pane->detailView() && pane->detailView()->record().id == u"org-hall"_s
                && pane->detailState() == pane->detailView());
    // Taken again, as the view from the start of the test needn't be the one now shown.
    view = pane->detailView();

    // Support access: the service's message and its link with a copy button.
    view->supportButton()->click();
    QTRY_VERIFY(!view->isBusy());
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, action).last(), (QJsonObject{{u"what"_s, u"support"_s}}));
    QCOMPARE(view->statusLine()->text(), std::optional(u"You are now admin of Hall Touring."_s));
    // Asked relative to the view, so the answer doesn't depend on whether the window around it is
    // visible.
    QVERIFY(view->linkLabel()->isVisibleTo(view));
    QCOMPARE(view->linkLabel()->text(), m_s.server->baseUrl() + u"/switch/org-hall"_s);
}

void ConsoleTest::deletionNeedsTheExactName()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminOrgDetailView *view = openCompany(u"org-hall"_s);
    QVERIFY(view);
    QVERIFY(!view->deleteButton()->isEnabled());
    // A trailing space and a difference in case: the comparison neither trims nor folds.
    for (const QString &almost : {u"Hall & Oates Touring "_s, u"hall & oates touring"_s}) {
        view->confirmField()->setText(almost);
        QVERIFY2(!view->deleteButton()->isEnabled(), qPrintable(almost));
    }
    view->confirmField()->setText(u"Hall & Oates Touring"_s);
    QVERIFY(view->deleteButton()->isEnabled());
    view->deleteButton()->click();
    // Once the deletion is answered, both the selection and the loaded record are dropped, so no
    // page of a deleted company remains.
    QTRY_VERIFY(!AdminModel::shared().selectedOrg());
    QVERIFY(!AdminModel::shared().org());
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/orgs/org-hall/action"_s),
             QList<QJsonObject>{(QJsonObject{{u"what"_s, u"delete"_s}, {u"confirm"_s, u"Hall & Oates Touring"_s}})});
    QTRY_COMPARE(AdminModel::shared().orgs().size(), 1);

    // A company linked to XRV: never, even with the exact name.
    m_window.reset();
    // Opens a fresh console on the same session, where the first company is already gone.
    view = openCompany(u"org/xrv 7"_s);
    QVERIFY(view);
    // The exact name, which sufficed for the first company; here the link alone must keep the
    // button off.
    view->confirmField()->setText(u"Linked Live"_s);
    QVERIFY(!view->deleteButton()->isEnabled());
    QTRY_VERIFY(AdminTest::showsText(view, u"This company is linked to XRV and cannot be deleted here."_s));
    QCOMPARE(view->confirmField()->placeholderText(), u"Linked Live"_s);
    // This record shows how gaps are filled: counts read 0, and a dash takes the place of the
    // creation date.
    QVERIFY(AdminTest::showsText(view, u"Tours: 0    Team: 0    Created –"_s));
    QTRY_VERIFY(AdminTest::showsText(view, u"XRV"_s) && AdminTest::showsText(view, u"Demo"_s));
    QVERIFY(AdminTest::showsText(view, u"No tours yet"_s));
}

void ConsoleTest::inviteAndResetCode()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminOrgDetailView *view = openCompany(u"org-hall"_s);
    QVERIFY(view);
    const QStringList shown = AdminTest::texts(view);
    // Members, invitations and tours as the record has them.
    QVERIFY(shown.contains(u"mo@hall.example · Last login: never"_s));
    QVERIFY(shown.contains(u"Tour manager"_s));
    QVERIFY(shown.contains(u"Invited · Tour manager"_s));
    QVERIFY(shown.contains(u"valid until –"_s));
    QVERIFY(shown.contains(u"The Halls – Spring Run"_s));
    // One person takes the singular, while 0 further down takes the plural.
    QVERIFY(shown.contains(u"1 person"_s));
    QVERIFY(shown.contains(u"Old Tour"_s));
    QVERIFY(shown.contains(u"0 people"_s));
    QVERIFY(shown.contains(u"Archived"_s));

    QVERIFY(!view->inviteButton()->isEnabled());
    QTest::keyClicks(view->inviteEmail(), u"pat@hall.example"_s);
    QVERIFY(view->inviteButton()->isEnabled());
    // Index 1 is the admin role, as the body sent and the field's current data confirm below.
    view->inviteRole()->setCurrentIndex(1);
    view->inviteButton()->click();
    // The address is cleared as soon as the button is clicked, before the answer; the role stays
    // chosen for the next invitation. The owner's name left blank goes out as an empty string and
    // is not omitted.
    QVERIFY(view->inviteEmail()->text().isEmpty());
    QTRY_VERIFY(!view->isBusy());
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/orgs/org-hall/action"_s).last(),
             (QJsonObject{{u"what"_s, u"invite"_s}, {u"email"_s, u"pat@hall.example"_s}, {u"name"_s, QString()},
                          {u"role"_s, u"admin"_s}}));
    QCOMPARE(view->statusLine()->text(), std::optional(u"Invitation sent to pat@hall.example."_s));
    QVERIFY(AdminTest::showsText(view, u"pat@hall.example"_s));
    QCOMPARE(view->inviteRole()->currentData().toString(), u"admin"_s);

    // A reset code goes to the member's own path, its id as one segment.
    view->findChild<QPushButton *>(u"reset:u-mo/2"_s)->click();
    QTRY_COMPARE(view->statusLine()->text(), std::optional(u"Reset code sent to mo@hall.example."_s));
    // The id "u-mo/2" is sent as "u-mo%2F2". With a bare slash the path would have one segment
    // more and name a different resource.
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/users/u-mo%2F2/reset"_s).size(), 1);
}

// At the console's least size a company named in full, with a member and an invitation of long
// addresses and a tour with its dates, keeps every member's "Send reset code" in sight: the page
// fits its view and does not scroll sideways.
void ConsoleTest::longValuesKeepTheButtonsInSight_data()
{
    // Labels differ in length between the languages, so the fit is checked in both.
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("German") << u"de"_s;
}

void ConsoleTest::longValuesKeepTheButtonsInSight()
{
    QFETCH(QString, language);
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // Set before the console is built, so that its labels have their lengths in this language from
    // the start.
    Settings::setValue(u"language"_s, language);
    const QString email = u"accounts.receivable.department@northlight-konzertagentur-und-produktion.example"_s;
    const QJsonObject member{{u"user_id"_s, u"u-long"_s},
                             {u"name"_s, u"Maximiliane Müller-Lüdenscheidt"_s},
                             {u"email"_s, email},
                             {u"role"_s, u"owner"_s},
                             {u"last_login"_s, u"2026-12-28T09:30:00Z"_s}};
    const QJsonObject invite{{u"id"_s, u"inv-long"_s}, {u"email"_s, u"booking."_s + email}, {u"role"_s, u"admin"_s},
                             {u"expires_at"_s, u"2027-01-07"_s}};
    const QJsonObject tour{{u"id"_s, u"t-autumn"_s},      {u"name"_s, u"Autumn Club Tour"_s}, {u"artist"_s, u"Nightjar"_s},
                           {u"start_date"_s, u"2026-08-30"_s}, {u"end_date"_s, u"2026-09-24"_s}, {u"archived"_s, true},
                           {u"n_people"_s, 6}};
    const QJsonObject org{{u"id"_s, u"org-hall"_s},
                          {u"name"_s, u"Northlight Konzertagentur und Tourneeproduktion GmbH & Co. KG"_s},
                          {u"owners"_s, u"Maximiliane Müller-Lüdenscheidt"_s},
                          {u"n_tours"_s, 12480},
                          {u"n_team"_s, 1},
                          {u"created_at"_s, u"2025-11-24T09:30:00Z"_s},
                          {u"xrv_link"_s, false},
                          {u"is_demo"_s, false},
                          {u"members"_s, QJsonArray{member}},
                          {u"invites"_s, QJsonArray{invite}},
                          {u"tours"_s, QJsonArray{tour}},
                          {u"log"_s, QJsonArray{}}};
    // Only the body is filled in; status and the other fields keep the defaults of Reply.
    standin::Reply reply;
    reply.body = QJsonDocument(org).toJson(QJsonDocument::Compact);
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/orgs/org-hall"_s, reply);
    AdminOrgDetailView *view = openCompany(u"org-hall"_s);
    QVERIFY(view);
    // The row of the canned member must exist before the pointer to its button is taken below.
    QVERIFY(QTest::qWaitFor([view] { return view->findChild<QPushButton *>(u"reset:u-long"_s); }, 5000));
    // Shrinks the window after the page was filled at 1200 by 800, so the layout has to give way
    // and not merely start out narrow.
    m_window->resize(900, 600);
    auto *page = view->findChild<AdminPage *>();
    QVERIFY(page);
    QPushButton *reset = view->findChild<QPushButton *>(u"reset:u-long"_s);
    // Within the page's view, and the view within the window.
    const auto inSight = [&] {
        // Maps the button's right edge into the viewport's coordinates. A button 120 px wide that
        // starts at 700 ends at 820, so the viewport must be at least 820 px wide.
        const int right = reset->mapTo(page->viewport(), QPoint(reset->width(), 0)).x();
        const int viewRight = page->viewport()->mapTo(m_window.get(), QPoint(page->viewport()->width(), 0)).x();
        return page->widget()->width() <= page->viewport()->width() && right <= page->viewport()->width()
            && viewRight <= m_window->width();
    };
    // Polled, since the layout follows the resize through the event loop. On failure the message
    // gives the measured widths.
    QTRY_VERIFY2(inSight(), qPrintable(u"page %1 in %2 px, button ends at %3, the view at %4 in %5"_s.arg(page->widget()->width())
                                           .arg(page->viewport()->width())
                                           .arg(reset->mapTo(page->viewport(), QPoint(reset->width(), 0)).x())
                                           .arg(page->viewport()->mapTo(m_window.get(), QPoint(page->viewport()->width(), 0)).x())
                                           .arg(m_window->width())));
    // The address still reads as it came.
    QVERIFY(AdminTest::texts(view).join(u'\n').remove(QChar(0x200B)).contains(email + u" · "_s + L10n::t("Last login")));
}

void ConsoleTest::newCompany()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminModel::shared().setSection(AdminSection::companies);
    AdminRootView *root = openConsole();
    auto *pane = qobject_cast<AdminCompaniesPane *>(root->detail()->pane());
    QTRY_COMPARE(pane->list()->count(), 2);
    pane->newButton()->click();
    auto *sheet = root->findChild<AdminNewOrgSheet *>();
    QVERIFY(sheet);
    // The button stays off until both the name and the address are filled in, which the next lines
    // check one field at a time.
    QPushButton *add = sheet->frame()->saveButton();
    QVERIFY(!add->isEnabled());
    QTest::keyClicks(sheet->nameField(), u" Riverside "_s);
    QVERIFY(!add->isEnabled());
    QTest::keyClicks(sheet->emailField(), u"ro@river.example"_s);
    QVERIFY(add->isEnabled());
    sheet->sendBox()->setChecked(false);
    add->click();
    QTRY_VERIFY(sheet->link().has_value());
    // The name is sent with the blanks around it. The detail page at the end shows "Riverside", as
    // the service's record has it.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/orgs"_s),
             QList<QJsonObject>{(QJsonObject{{u"name"_s, u" Riverside "_s}, {u"owner_email"_s, u"ro@river.example"_s},
                                             {u"owner_name"_s, QString()}, {u"send"_s, false}})});
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Company created."_s);
    QTRY_VERIFY(AdminTest::showsText(sheet, *sheet->link())); // shown once the sheet has laid it out
    // With the company created the sheet offers its link and no save button, so the same form
    // can't create a second one.
    QVERIFY(!sheet->frame()->saveButton()->isVisible());
    QTRY_COMPARE(AdminModel::shared().orgs().size(), 3);
    QTRY_VERIFY(AdminModel::shared().selectedOrg().has_value());
    // The new company heads the reloaded list and is selected, which makes the pane behind the
    // sheet load its detail.
    QCOMPARE(AdminModel::shared().orgs().first().id, *AdminModel::shared().selectedOrg());
    QTRY_VERIFY(pane->detailView() && pane->detailView()->nameField()->text() == u"Riverside"_s);
}

void ConsoleTest::newCompanyRefused()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // A bare widget stands in for the console here: the sheet needs a store and a parent, and the
    // parent deletes it in cleanup().
    m_window = std::make_unique<QWidget>();
    m_window->show();
    QPointer sheet = new AdminNewOrgSheet(*m_s.store, m_window.get());
    sheet->show();
    sheet->nameField()->setText(u"   "_s);
    sheet->emailField()->setText(u"x@"_s);
    sheet->ownerField()->setText(u"Ann"_s);
    // Three blanks and "x@" are enough to enable the button. The form asks for text in both fields
    // and leaves judging it to the service.
    QVERIFY(sheet->frame()->saveButton()->isEnabled());
    sheet->frame()->saveButton()->click();
    QTRY_COMPARE(sheet->frame()->error(), std::optional(u"Please enter the company's name."_s));
    QVERIFY(!sheet->frame()->isBusy());
    // After a refusal the entries stay as typed, so the operator can correct them and send again.
    QCOMPARE(sheet->nameField()->text(), u"   "_s);
    QCOMPARE(sheet->ownerField()->text(), u"Ann"_s);
    QVERIFY(!sheet->link());

    // An answer that doesn't decode: the company exists, so the list reloads; the sheet stays
    // to say that the answer (with its access link) could not be read, and offers no second
    // request, not even after more typing.
    m_s.server->setReply(u"POST"_s, u"/api/v1/admin/orgs"_s, standin::Reply{201, R"({"id":"org-x"})"});
    // The second request from this sheet. The answer reports success but holds nothing except an
    // id, which is too little to be decoded.
    sheet->frame()->saveButton()->click();
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/orgs"_s), QStringList{u"/api/v1/admin/orgs?q="_s});
    QTRY_VERIFY(!sheet->frame()->isBusy());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->frame()->error(), std::optional(AppStore::unreadableAnswerMessage()));
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    QTest::keyClicks(sheet->nameField(), u"x"_s);
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    // Return is tried as well, because it could submit the form by a way that doesn't pass through
    // the disabled button.
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    QTest::qWait(50);
    // Two in all: the refused request and the one with the unreadable answer. The typing and
    // Return have added none.
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/orgs"_s).size(), 2);
}

void ConsoleTest::usersAndResetCodes()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    AdminModel::shared().setSection(AdminSection::users);
    AdminRootView *root = openConsole();
    auto *pane = qobject_cast<AdminUsersPane *>(root->detail()->pane());
    QVERIFY(pane);
    // Checked before the event loop runs again, so the list shows that it is loading and not that
    // it is empty.
    QVERIFY(AdminTest::showsText(pane, u"Loading users…"_s));
    QTRY_COMPARE(pane->list()->count(), 3);
    const QStringList shown = AdminTest::texts(pane);
    // No name: the address is the title and the detail; no companies: the address alone.
    QCOMPARE(shown.count(u"mo@hall.example"_s), 2);
    QVERIFY(shown.contains(u"hanna@hall.example · Hall & Oates Touring"_s));
    QVERIFY(shown.contains(u"not confirmed"_s));
    QVERIFY(shown.contains(u"no password"_s));
    // The two marks together occur twice among three users, so no row carries one that isn't due.
    QCOMPARE(shown.count(u"not confirmed"_s) + shown.count(u"no password"_s), 2);
    QVERIFY(shown.contains(u"Last login: never"_s));
    QVERIFY(shown.contains(u"0 tours"_s));
    QVERIFY(shown.contains(u"1 tour"_s));
    test::screenshot(root, u"admin"_s, u"users"_s);

    // Every row has a button named "reset", so the row is looked up first by "user:" and the id,
    // and the button within it.
    auto *row = pane->findChild<QWidget *>(u"user:u-mo/2"_s);
    QVERIFY(row);
    row->findChild<QPushButton *>(u"reset"_s)->click();
    QTRY_COMPARE(pane->statusLine()->text(), std::optional(u"Reset code sent to mo@hall.example."_s));
    QCOMPARE(m_s.server->requests(u"POST"_s, u"/api/v1/admin/users/u-mo%2F2/reset"_s).size(), 1);
    // The path alone identifies the user; the request has no body.
    QVERIFY(m_s.server->requests(u"POST"_s, u"/api/v1/admin/users/u-mo%2F2/reset"_s).first().body.isEmpty());

    m_s.server->setReply(u"POST"_s, u"/api/v1/admin/users/u-nova/reset"_s,
                         standin::Reply{503, R"({"message":"Mail is down."})"});
    pane->findChild<QWidget *>(u"user:u-nova"_s)->findChild<QPushButton *>(u"reset"_s)->click();
    // The earlier reset left a success message, so the same status line must switch to showing an
    // error.
    QTRY_VERIFY(pane->statusLine()->showsError());
}

// A list that comes again with one record changed builds that record's row alone; the other
// rows keep their widgets and the list its order.
void ConsoleTest::longUserKeepsItsFactsInSight_data()
{
    // Shares the language rows, so both tests of long values run in English and German.
    longValuesKeepTheButtonsInSight_data();
}

// At the console's least size a user with a long name, address and company and a five-digit
// tour count keeps the last login, the count and "Send reset code" in sight: the row is as wide
// as the list, whose name and address shorten, and the list does not scroll sideways.
void ConsoleTest::longUserKeepsItsFactsInSight()
{
    QFETCH(QString, language);
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    Settings::setValue(u"language"_s, language);
    const QJsonObject user{{u"id"_s, u"u-long"_s},
                           {u"name"_s, u"Maximiliane Müller-Lüdenscheidt"_s},
                           {u"email"_s, u"accounts.receivable.department@northlight-konzertagentur-und-produktion.example"_s},
                           {u"last_login_at"_s, u"2026-12-28T09:30:00Z"_s},
                           {u"email_verified_at"_s, u"2026-06-01"_s},
                           {u"has_pw"_s, true},
                           {u"orgs"_s, u"Northlight Konzertagentur und Tourneeproduktion GmbH & Co. KG"_s},
                           {u"n_tours"_s, 12480}};
    standin::Reply reply;
    reply.body = QJsonDocument(QJsonObject{{u"users"_s, QJsonArray{user}}}).toJson(QJsonDocument::Compact);
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/users"_s, reply);
    AdminModel::shared().setSection(AdminSection::users);
    AdminRootView *root = openConsole();
    auto *pane = qobject_cast<AdminUsersPane *>(root->detail()->pane());
    QVERIFY(pane);
    QTRY_COMPARE(pane->list()->count(), 1);
    // Narrowed once the row exists, so the row has to follow the list's new width.
    root->resize(900, 600);
    QListWidget *list = pane->list();
    auto *row = pane->findChild<QWidget *>(u"user:u-long"_s);
    QVERIFY(row);
    QPushButton *reset = row->findChild<QPushButton *>(u"reset"_s);
    const auto rightEnd = [list](QWidget *w) { return w->mapTo(list->viewport(), QPoint(w->width(), 0)).x(); };
    // A maximum of 0 on the scroll bar means there is nothing to scroll to; the button's position
    // alone wouldn't reveal another part that sticks out.
    QTRY_VERIFY2(rightEnd(reset) <= list->viewport()->width() && list->horizontalScrollBar()->maximum() == 0,
                 qPrintable(u"button ends at %1 in %2 px"_s.arg(rightEnd(reset)).arg(list->viewport()->width())));
    for (QLabel *label : row->findChildren<QLabel *>()) {
        // These labels must lie within the list and also be at least as wide as their size hint. A
        // label squeezed to fit would pass the first test and fail the second.
        if (label->text().contains(L10n::t("Last login")) || label->text().contains(u"12480"_s))
            QVERIFY2(rightEnd(label) <= list->viewport()->width() && label->width() >= label->sizeHint().width(),
                     qPrintable(label->text()));
    }
}

// Each row gives two answers that differ in one record, the key of that record, and a text that
// may appear only after the change.
void ConsoleTest::refreshBuildsOnlyTheChangedRow_data()
{
    QTest::addColumn<bool>("users");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("shown");
    const QByteArray users = R"({"users":[{"id":"u-a","name":"Ada","email":"ada@x.example","has_pw":true,"email_verified_at":"2025-01-01"},)"
                             R"({"id":"u-b","name":"Bo","email":"bo@x.example","has_pw":true,"email_verified_at":"2025-01-01"},)"
                             R"({"id":"u-c","name":"Cy","email":"cy@x.example","has_pw":true,"email_verified_at":"2025-01-01"}]})";
    QByteArray renamed = users;
    renamed.replace(R"("name":"Bo")", R"("name":"Bo Brindle")");
    QByteArray unconfirmed = users;
    // Drops the confirmation date instead of changing it: a missing field has to bring up the "not
    // confirmed" mark.
    unconfirmed.replace(R"("email":"cy@x.example","has_pw":true,"email_verified_at":"2025-01-01")", R"("email":"cy@x.example","has_pw":true)");
    QTest::newRow("user renamed") << true << users << renamed << u"u-b"_s << u"Bo Brindle"_s;
    QTest::newRow("user no longer confirmed") << true << users << unconfirmed << u"u-c"_s << u"not confirmed"_s;
    const QByteArray orgs = R"({"orgs":[{"id":"o-a","name":"Alpha","owners":"Ada","n_tours":1,"n_team":1},)"
                            R"({"id":"o-b","name":"Beta","owners":"Bo","n_tours":1,"n_team":1},)"
                            R"({"id":"o-c","name":"Gamma","owners":"Cy","n_tours":1,"n_team":1}]})";
    QByteArray owners = orgs;
    owners.replace(R"("owners":"Ada")", R"("owners":"Ada, Bo")");
    QTest::newRow("company's owners") << false << orgs << owners << u"o-a"_s << u"Ada, Bo"_s;
}

void ConsoleTest::refreshBuildsOnlyTheChangedRow()
{
    QFETCH(bool, users);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, changed);
    QFETCH(QString, shown);
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    const QString path = users ? u"/api/v1/admin/users"_s : u"/api/v1/admin/orgs"_s;
    // In place before the window opens, as opening the section already starts the first load.
    m_s.server->setReply(u"GET"_s, path, standin::Reply{200, before});
    AdminModel::shared().setSection(users ? AdminSection::users : AdminSection::companies);
    AdminRootView *root = openConsole();
    auto *list = root->findChild<QListWidget *>(users ? u"userList"_s : u"orgList"_s);
    QVERIFY(list);
    QTRY_COMPARE(list->count(), 3);
    QTRY_VERIFY(list->isVisible());
    // Keys and row widgets are noted in list order, so that the second pass can check position and
    // identity together.
    QStringList keys;
    QList<QWidget *> widgets;
    for (int i = 0; i < list->count(); ++i) {
        keys << RBRowSync::keyOf(list->item(i));
        widgets << list->itemWidget(list->item(i));
    }
    // Without this a mistyped key would match no row, and the test would never look at the changed
    // one. The next line makes sure the expected text isn't there beforehand.
    QVERIFY(keys.contains(changed));
    QVERIFY(!AdminTest::showsText(list, shown));

    m_s.server->setReply(u"GET"_s, path, standin::Reply{200, after});
    test::ObjectsMade made;
    // Loads through the model directly and waits for it, so the count covers this one refresh.
    if (users)
        ShellTest::wait(AdminModel::shared().loadUsers(*m_s.store));
    else
        ShellTest::wait(AdminModel::shared().loadOrgs(*m_s.store));
    QTest::qWait(20);
    made.stop();

    QCOMPARE(list->count(), 3);
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(RBRowSync::keyOf(list->item(i)), keys.at(i));
        QWidget *widget = list->itemWidget(list->item(i));
        if (keys.at(i) == changed) {
            // The remembered pointer is only compared, not followed, as the old widget may already
            // be deleted.
            QVERIFY(widget != widgets.at(i));
            // Widgets made in the list must equal those made inside the changed row; one more
            // anywhere else would mean that another row was partly rebuilt.
            QVERIFY2(made.widgetsIn(list) == made.widgetsIn(widget), qPrintable(made.describe()));
            QVERIFY(AdminTest::showsText(widget, shown));
        } else {
            QVERIFY2(widget == widgets.at(i), qPrintable(keys.at(i)));
        }
    }
}

void ConsoleTest::demoConsoleIsFilled()
{
    // The demo's operator sees every section filled, so "scripts/run" shows the console at work.
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // Ends the ordinary session so that a server with the demo's data can take its place. What
    // follows sets up by hand a new server, clean settings, an emptied model and a store signed in
    // to that server.
    AdminTest::finish(m_s);
    m_s.server = std::make_unique<standin::Server>(u"demo"_s);
    QVERIFY(m_s.server->start());
    m_s.server->setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{200, R"({"n":0})"});
    ShellTest::resetEverything(*m_s.server);
    Settings::setValue(u"language"_s, u"en"_s);
    AdminModel::shared().reset();
    m_s.store = std::make_unique<AppStore>();
    // login() yields something that tests true on failure, so the negation means the sign-in
    // worked.
    QVERIFY(!ShellTest::wait(m_s.store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_s.server->baseUrl())));
    AdminRootView *root = openConsole();
    QTRY_COMPARE(root->gate(), AdminRootView::Gate::console);
    auto &model = AdminModel::shared();
    QTRY_VERIFY(model.overview().has_value());
    // Loads the sections one after another through the model, without visiting them, so the checks
    // below see finished data.
    for (AdminSection section : AdminSections::all())
        ShellTest::wait(model.load(section, *m_s.store));
    // A company's detail isn't part of a section's load: it needs a selection and a load of its
    // own.
    model.setSelectedOrg(u"org-brindle"_s);
    ShellTest::wait(model.loadOrg(*m_s.store));
    QVERIFY(!model.orgs().isEmpty() && !model.users().isEmpty() && !model.errors().isEmpty());
    QVERIFY(model.org() && !model.org()->members.isEmpty());
    QVERIFY(model.finance() && model.finance()->rows.size() > 10 && !model.finance()->recurring.isEmpty());
    QVERIFY(model.feedback() && !model.feedback()->feedback.isEmpty());
    QVERIFY(model.mail() && !model.mail()->checks.isEmpty());
    // With everything loaded, no failure may have raised a banner.
    QVERIFY(!m_s.store->banner());
    root->sidebar()->setCurrentRow(2);
    QTRY_VERIFY(qobject_cast<AdminFinancePane *>(root->detail()->pane())
                && qobject_cast<AdminFinancePane *>(root->detail()->pane())->showsBooks());
    // Lets the page settle before the picture is taken.
    QTest::qWait(150);
    test::screenshot(root, u"admin"_s, u"demo-books"_s);
    root->sidebar()->setCurrentRow(0);
    QTest::qWait(150);
    test::screenshot(root, u"admin"_s, u"demo-overview"_s);
}

// Closed, the console's window lets its screen go, and the next quiet point what the console
// read; the section and the chosen company stay, and the next console reads them again. A
// name typed into a company's page keeps the screen through the close.
void ConsoleTest::closedConsoleLetsGoOfWhatItRead()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
    // The window is given a function instead of a finished widget, because it has to build the
    // screen again after letting it go. Being local, the window is destroyed before cleanup() ends
    // the session.
    AppWindow window(*m_s.store, u"admin"_s, u"Platform"_s, [](AppStore &store) -> QWidget * { return new AdminRootView(store); });
    window.letScreenGoAtClose();
    window.resize(1200, 800);
    AdminModel::shared().setSection(AdminSection::companies);
    AdminModel::shared().setSelectedOrg(u"org-hall"_s);
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!AdminModel::shared().orgs().isEmpty() && AdminModel::shared().org(), 5000);
    // Tracks the screen without keeping it alive; it turns null once the window has let the screen
    // go.
    QPointer<QWidget> screen = window.content();
    QVERIFY(window.close());
    QTRY_VERIFY(!screen);
    QVERIFY(!window.content());
    HeapTrim quietPoint;
    // Brings on the quiet point directly, so the test needn't wait for the application to become
    // idle.
    quietPoint.quietNow();
    QVERIFY(AdminModel::shared().orgs().isEmpty());
    QVERIFY(!AdminModel::shared().org());
    // Section and selection are kept while the records go; they are what lets the reopened console
    // load the same company again.
    QCOMPARE(AdminModel::shared().section(), std::optional(AdminSection::companies));
    QCOMPARE(AdminModel::shared().selectedOrg(), std::optional(u"org-hall"_s));

    window.present();
    QVERIFY(window.content());
    QTRY_VERIFY_WITH_TIMEOUT(!AdminModel::shared().orgs().isEmpty() && AdminModel::shared().org(), 5000);
    auto *view = window.content()->findChild<AdminOrgDetailView *>();
    // Looked up again at each try, since the view may be made later than the screen around it.
    QTRY_VERIFY_WITH_TIMEOUT((view = window.content()->findChild<AdminOrgDetailView *>()) && view->confirmField()->isVisible(), 5000);
    view->confirmField()->setFocus();
    // The unfinished entry is what must hold the screen this time; apart from it the close is the
    // same as the first.
    QTest::keyClicks(view->confirmField(), u"Not yet"_s);
    screen = window.content();
    QVERIFY(window.close());
    // Time in which the screen would go if the entry didn't hold it.
    QTest::qWait(50);
    quietPoint.quietNow();
    QCOMPARE(window.content(), screen.data());
    QVERIFY(AdminModel::shared().org());
    window.present();
    // `view` is still valid because the screen wasn't rebuilt, so this reads the very field that
    // was typed into.
    QCOMPARE(view->confirmField()->text(), u"Not yet"_s);
}

// Supplies main() with the application object and runs the slots above. As the Q_OBJECT class is
// declared in a .cpp file, its generated moc code has to be included at the end.
QTEST_MAIN(ConsoleTest)
#include "tst_console.moc"
