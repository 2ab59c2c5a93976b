// The company area's two columns: who sees what, which reads each step starts, and every
// screen of the area in German.

#include "CompanyTest.h"
#include "app/ShellTest.h"
#include "support/Await.h"
#include "support/PaintsSeen.h"
#include "support/Screenshot.h"

#include "account/AccountModel.h"
#include "app/ShellScreens.h"
#include "design/SidebarLabel.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyDetailView.h"
#include "company/views/CompanyHeader.h"
#include "company/views/CompanyListView.h"
#include "support/ObjectsMade.h"
#include "company/views/CompanyScreens.h"
#include "company/views/CompanySettingsPane.h"
#include "company/views/CompanyTeamPane.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

class CompanyScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void flagsNotYetLoaded();
    void paneLoadFailsInline();
    void statePagesComeWhenNeeded();
    void noCompanyAccess();
    void ownerSeesTheArea();
    void sectionsLoadTheirData();
    void refreshReloadsFlagsAndSection();
    void severalCompanies();
    void changedCompanyBuildsItsRowAlone_data();
    void changedCompanyBuildsItsRowAlone();
    void everyPaneInGerman();

private:
    // The window owns both columns through its layout. `list` and `detail` are borrowed and go
    // with it, so an Area must outlive every use of them.
    struct Area {
        std::unique_ptr<QWidget> window;
        CompanyListView *list = nullptr;
        CompanyDetailView *detail = nullptr;
    };
    Area showArea();
    // Counts the GETs of exactly this path since the last clearRequests(); a longer path below it
    // is not included.
    int reads(const QString &path) const { return int(m_server->requests(u"GET"_s, path).size()); }

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanyScreensTest::init()
{
    m_server = CompanyTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    // showArea() asks ShellScreens for its columns, so the company's are provided anew for each
    // test, after the clearing.
    ShellScreens::clearForTesting();
    provideCompanyScreens();
}

void CompanyScreensTest::cleanup()
{
    // Put back here and not at the end of everyPaneInGerman(), since a failed check leaves a test
    // early while cleanup() still runs.
    Settings::setValue(u"language"_s, u"en"_s);
    // The store goes first, while the server it talks to still stands.
    m_store.reset();
    m_server.reset();
}

// Lays the columns out side by side, the list fixed at 260 and the detail taking what is left of
// 1100, so at most 840. It returns without waiting for an answer, which is why the tests look for
// most results with QTRY_.
CompanyScreensTest::Area CompanyScreensTest::showArea()
{
    Area area;
    area.window = std::make_unique<QWidget>();
    auto *row = new QHBoxLayout(area.window.get());
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *list = ShellScreens::list(AppArea::company, *m_store);
    QWidget *detail = ShellScreens::detail(AppArea::company, *m_store);
    area.list = qobject_cast<CompanyListView *>(list);
    area.detail = qobject_cast<CompanyDetailView *>(detail);
    list->setFixedWidth(260);
    row->addWidget(list);
    row->addWidget(detail, 1);
    area.window->resize(1100, 760);
    area.window->show();
    return area;
}

void CompanyScreensTest::flagsNotYetLoaded()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    // Drops what the sign-in asked for, so the reads counted below start with the area.
    m_server->clearRequests();
    standin::Reply failing{500, R"({"message":"down"})"};
    // Holds the failure back long enough for the loading page to be seen between the request and
    // its answer.
    failing.delayMs = 300;
    m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, failing);
    Area area = showArea();
    // No flags yet: loading on the left, nothing on the right.
    QTRY_VERIFY(reads(u"/api/v1/me/flags"_s) >= 1);
    QCOMPARE(area.list->current()->findChild<QLabel *>()->text(), u"Loading company…"_s);
    QVERIFY(!area.detail->pane());
    // They could not be read: the column says so and offers to try again, which succeeds.
    QTRY_COMPARE(area.list->current()->objectName(), u"loadFailed"_s);
    for (const standin::Request &request : m_server->requests())
        QVERIFY2(!request.path.startsWith(u"/api/v1/company"_s), qPrintable(request.path));
    // Taken away before the click, so that the second read gets the dataset's flags and both
    // columns can fill.
    m_server->clearReplies();
    area.list->current()->findChild<QPushButton *>()->click();
    QTRY_VERIFY(area.list->header());
    QTRY_VERIFY(area.detail->pane());
}

void CompanyScreensTest::paneLoadFailsInline()
{
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    m_server->setReply(u"GET"_s, u"/api/v1/company/team"_s, standin::Reply{500, R"({"message":"down"})"});
    // Chosen before the area exists, so the team pane is the one it opens with and that pane's
    // first read meets the failure set above.
    CompanyModel::shared().setSelection(CompanySection::team);
    Area area = showArea();
    QTRY_VERIFY(area.detail->pane());
    auto *pane = qobject_cast<CompanyTeamPane *>(area.detail->pane());
    QTRY_COMPARE(pane->current()->objectName(), u"loadFailed"_s);
    m_server->clearReplies();
    pane->current()->findChild<QPushButton *>()->click();
    QTRY_VERIFY(pane->content() && pane->current() == pane->content());
}

// The waiting and failed pages of the columns and of the settings are made when they first
// come: an area that opens with the company at hand has none of them, and one that waits for
// the company shows each as it comes, with its "Try again" working.
void CompanyScreensTest::statePagesComeWhenNeeded()
{
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    {
        // This area only serves to fill the shared model. It is destroyed with the block, while
        // the company it read stays behind for the next one.
        Area first = showArea();
        QTRY_VERIFY(qobject_cast<CompanySettingsPane *>(first.detail->pane()));
        QTRY_VERIFY(CompanyModel::shared().info().has_value());
    }
    Area opened = showArea();
    // Looked at without waiting: the pane has to stand on its filled form as soon as showArea()
    // returns, or a waiting page would have come first.
    auto *settings = qobject_cast<CompanySettingsPane *>(opened.detail->pane());
    QVERIFY(settings);
    QVERIFY(settings->current()->isAncestorOf(settings->nameField()));
    QCOMPARE(settings->nameField()->text(), u"Brindle Touring"_s);
    // The two column classes differ, and the braces need one common type to loop over.
    for (QWidget *column : {static_cast<QWidget *>(opened.list), static_cast<QWidget *>(opened.detail)}) {
        QVERIFY(column->findChildren<RBEmptyState *>().isEmpty());
        QVERIFY(!column->findChild<RBLoading *>());
    }

    // Without the company the settings wait, then say the read failed, and read again.
    CompanyModel::shared().reset();
    standin::Reply failing{500, R"({"message":"down"})"};
    // Leaves time to check the loading page before the failed one takes its place.
    failing.delayMs = 200;
    m_server->setReply(u"GET"_s, u"/api/v1/company"_s, failing);
    Area waiting = showArea();
    QTRY_VERIFY(qobject_cast<CompanySettingsPane *>(waiting.detail->pane()));
    auto *pane = qobject_cast<CompanySettingsPane *>(waiting.detail->pane());
    QVERIFY(pane->loading());
    QCOMPARE(pane->current(), pane->loading());
    QVERIFY(pane->loading()->isVisible());
    QCOMPARE(pane->loading()->findChild<QLabel *>()->text(), u"Loading company settings…"_s);
    QTRY_COMPARE(pane->current()->objectName(), u"loadFailed"_s);
    QVERIFY(pane->current()->isVisible());
    m_server->clearReplies();
    pane->current()->findChild<QPushButton *>()->click();
    QTRY_VERIFY(pane->current()->isAncestorOf(pane->nameField()));
    QTRY_COMPARE(pane->nameField()->text(), u"Brindle Touring"_s);
}

void CompanyScreensTest::noCompanyAccess()
{
    // login() gives something that counts as false when it went well, hence the negation.
    QVERIFY(!test::await(m_store->login(u"oscar@example.com"_s, u"elsewhere"_s, m_server->baseUrl())));
    m_server->clearRequests();
    Area area = showArea();
    QTRY_VERIFY(AccountModel::shared().flags().has_value());
    // QTRY_ cannot wait for something that must not happen. The pause lets the columns act on the
    // flags, and lets a company request that should not be sent reach the server and be caught
    // below.
    QTest::qWait(50);
    QStringList texts;
    // Title and explanation are separate labels, so all texts are gathered and their order does
    // not matter.
    for (QLabel *label : area.list->current()->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(u"No company access"_s));
    QVERIFY(texts.contains(u"Only owners and admins of a company see this area."_s));
    QVERIFY(!area.detail->pane());
    QCOMPARE(area.detail->current()->findChild<QLabel *>(u""_s) != nullptr, true);
    for (const standin::Request &request : m_server->requests())
        QVERIFY2(!request.path.startsWith(u"/api/v1/company"_s), qPrintable(request.path));
}

void CompanyScreensTest::ownerSeesTheArea()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    // Cleared before the area is shown, so that the two company reads counted below are its own.
    m_server->clearRequests();
    Area area = showArea();
    QTRY_VERIFY(area.list->header());
    QCOMPARE(area.list->header()->nameLabel()->text(), u"Brindle Touring"_s);
    QCOMPARE(area.list->header()->roleLabel()->text(), u"Owner"_s);
    QVERIFY(!area.list->header()->logo()); // no logo: the building stands in
    // Settings is chosen; its pane loaded the company too (both columns read it).
    QTRY_VERIFY(qobject_cast<CompanySettingsPane *>(area.detail->pane()));
    QTRY_COMPARE(reads(u"/api/v1/company"_s), 2);
    // The row's look is an item widget set on the list, so the mark is asked of the label itself
    // and not of the list's selection.
    auto *label = qobject_cast<SidebarLabel *>(area.list->list()->itemWidget(area.list->entry(CompanySection::settings)));
    QVERIFY(label->isSelected());
    // One company only: no list of companies.
    QStringList titles;
    for (int i = 0; i < area.list->list()->count(); ++i)
        titles << area.list->list()->item(i)->text();
    QVERIFY(!titles.contains(u"Your companies"_s));
    test::screenshot(area.window.get(), u"company"_s, u"area-settings"_s);
}

void CompanyScreensTest::sectionsLoadTheirData()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    Area area = showArea();
    QTRY_VERIFY(area.detail->pane());
    // Counting starts once the first pane is up; the team and artists numbers below then come from
    // the choices made here.
    m_server->clearRequests();
    // Making a row current is enough to change the section: the choice reaches the detail column,
    // which swaps its pane and starts that section's read.
    area.list->list()->setCurrentItem(area.list->entry(CompanySection::team));
    QTRY_COMPARE(reads(u"/api/v1/company/team"_s), 1);
    QCOMPARE(area.detail->pane()->objectName(), u"companyTeamPane"_s);
    area.list->list()->setCurrentItem(area.list->entry(CompanySection::artists));
    QTRY_COMPARE(reads(u"/api/v1/company/artists"_s), 1);
    // Coming back to a section reads it again: one read from the first visit and one now make 2.
    area.list->list()->setCurrentItem(area.list->entry(CompanySection::team));
    QTRY_COMPARE(reads(u"/api/v1/company/team"_s), 2);
    // The section already chosen loads nothing.
    CompanyModel::shared().setSelection(CompanySection::team);
    // Gives a read that should not happen the time to show up in the count.
    QTest::qWait(50);
    QCOMPARE(reads(u"/api/v1/company/team"_s), 2);
    QVERIFY(qobject_cast<SidebarLabel *>(area.list->list()->itemWidget(area.list->entry(CompanySection::team)))->isSelected());
    QVERIFY(!qobject_cast<SidebarLabel *>(area.list->list()->itemWidget(area.list->entry(CompanySection::artists)))->isSelected());
}

void CompanyScreensTest::refreshReloadsFlagsAndSection()
{
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    // Invoices have a path of their own, so the billing count cannot be mixed up with the company
    // reads that the header and the settings make.
    CompanyModel::shared().setSelection(CompanySection::invoices);
    Area area = showArea();
    QTRY_VERIFY(CompanyModel::shared().billing().has_value());
    QVERIFY(test::waitForStillPaint(area.list->list())); // the first paints
    m_server->clearRequests();
    // Counts from here on, so the column must have stopped painting first or its opening paints
    // would be taken for the refresh's.
    test::PaintsSeen paints(area.list->list());
    test::await(m_store->refresh(true));
    QTRY_COMPARE(reads(u"/api/v1/company/billing"_s), 1);
    // At least one, since other parts of a refresh may read the flags as well.
    QVERIFY(reads(u"/api/v1/me/flags"_s) >= 1);
    // The same answers again leave the sections' column as it was painted.
    QTest::qWait(50);
    QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
}

void CompanyScreensTest::severalCompanies()
{
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    // A copy of the loaded flags with a second company added. Handing it to setFlags() puts the
    // change in front of an open column without a reply from the server.
    AccountFlags flags = *AccountModel::shared().flags();
    flags.orgs.append(AccountOrgRef{u"org-2"_s, u"Second Act"_s, u""_s});
    Area area = showArea();
    QTRY_VERIFY(area.list->header());
    AccountModel::shared().setFlags(flags);
    // Read without a wait: the list has to be rebuilt by the time setFlags() returns.
    QStringList titles;
    for (int i = 0; i < area.list->list()->count(); ++i)
        titles << area.list->list()->item(i)->text();
    QVERIFY(titles.contains(u"Your companies"_s));
    const auto rows = area.list->findChildren<CompanyOrgRow *>();
    QCOMPARE(rows.size(), 2);
    // The current company carries the mark; the other, with an empty role, reads "Tour manager".
    for (CompanyOrgRow *row : rows)
        QCOMPARE(row->isCurrent(), row->roleLabel()->text() == u"Owner"_s);
    // The loop above would also pass with no row marked and none reading "Owner", so this makes
    // sure that exactly one of the two is current.
    QVERIFY(rows.at(0)->isCurrent() != rows.at(1)->isCurrent());
}

// Flags that come again with one of the user's companies changed build that company's row
// alone; the company's header, the sections and the other companies keep their widgets.
void CompanyScreensTest::changedCompanyBuildsItsRowAlone_data()
{
    // Each row changes one field of a company that starts as "Second Act" with the role admin, and
    // `shown` is the text that must then stand on its row. "renamed" keeps the role; "another
    // role" keeps the name and turns admin into owner, shown as "Owner".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("shown");
    QTest::newRow("renamed") << u"Second Act Live"_s << u"admin"_s << u"Second Act Live"_s;
    QTest::newRow("another role") << u"Second Act"_s << u"owner"_s << u"Owner"_s;
}

void CompanyScreensTest::changedCompanyBuildsItsRowAlone()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, shown);
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    AccountFlags flags = *AccountModel::shared().flags();
    flags.orgs.append(AccountOrgRef{u"org-2"_s, u"Second Act"_s, u"admin"_s});
    flags.orgs.append(AccountOrgRef{u"org-3"_s, u"Third Act"_s, u"admin"_s});
    Area area = showArea();
    QTRY_VERIFY(area.list->header());
    AccountModel::shared().setFlags(flags);
    QListWidget *list = area.list->list();
    QTRY_COMPARE(area.list->findChildren<CompanyOrgRow *>().size(), 3);
    QList<QWidget *> before;
    // A row without an item widget gives null here and has to give null again afterwards.
    for (int i = 0; i < list->count(); ++i)
        before << list->itemWidget(list->item(i));
    // The companies close the list in the order of `orgs`, so orgs[1] is the last row but one:
    // with 10 rows they sit at 7, 8 and 9, and this gives 8.
    const int changedAt = list->count() - 2; // the second of the three companies
    QListWidgetItem *chosen = list->currentItem();
    QVERIFY(chosen);

    flags.orgs[1].name = name;
    flags.orgs[1].role = role;
    // Started right before the change and stopped after a short wait, so widgets made a little
    // later from the event loop are counted too.
    test::ObjectsMade made;
    AccountModel::shared().setFlags(flags);
    QTest::qWait(20);
    made.stop();

    // Checked before the loop, which uses the new count to index the widgets remembered from
    // before.
    QCOMPARE(list->count(), before.size());
    QCOMPARE(list->currentItem(), chosen);
    for (int i = 0; i < list->count(); ++i) {
        QWidget *widget = list->itemWidget(list->item(i));
        if (i == changedAt) {
            auto *row = qobject_cast<CompanyOrgRow *>(widget);
            // The old widget may be deleted by now; its pointer is only compared, never followed.
            QVERIFY(row && widget != before.at(i));
            // Equal numbers mean that every widget made inside the list belongs to this one row.
            // Had a neighbour been rebuilt as well, the list's number would be the larger.
            QVERIFY2(made.widgetsIn(list) == made.widgetsIn(widget), qPrintable(made.describe()));
            QStringList texts;
            for (const QLabel *label : row->findChildren<QLabel *>())
                texts << label->text();
            QVERIFY2(texts.contains(shown), qPrintable(texts.join(u", "_s)));
        } else {
            QVERIFY2(widget == before.at(i), qPrintable(QString::number(i)));
        }
    }
}

void CompanyScreensTest::everyPaneInGerman()
{
    // Set before the sign-in and before the area is made, so its widgets take their texts in
    // German from the start. The texts themselves were handed in by startServer().
    Settings::setValue(u"language"_s, u"de"_s);
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    Area area = showArea();
    QTRY_VERIFY(area.detail->pane());
    for (const CompanySection section : CompanySection::allCases()) {
        CompanyModel::shared().setSelection(section);
        // The panes share no single sign of being done, so a fixed pause lets each read its data
        // and fill before its texts are looked at.
        QTest::qWait(150);
        // Nothing of the area reads in English where German exists.
        for (QLabel *label : area.window->findChildren<QLabel *>()) {
            const QString text = label->text();
            // A text that t() turns into something else is an English one left on screen, while
            // German texts and names such as "Brindle Touring" come back unchanged. Hidden labels
            // are passed over, as they may belong to a page that is not showing.
            if (label->isVisible() && !text.isEmpty())
                QVERIFY2(L10n::t(text) == text, qPrintable(section.rawValue() + u": "_s + text));
        }
        // QAbstractButton takes in check boxes and tool buttons as well as push buttons.
        for (QAbstractButton *button : area.window->findChildren<QAbstractButton *>()) {
            const QString text = button->text();
            if (button->isVisible() && !text.isEmpty())
                QVERIFY2(L10n::t(text) == text, qPrintable(section.rawValue() + u": "_s + text));
        }
        // One picture for each section, named after its raw value, such as "de-team".
        test::screenshot(area.window.get(), u"company"_s, u"de-"_s + section.rawValue());
    }
}

// Makes the QApplication that widgets need and runs the test slots in the order they are declared,
// with init() and cleanup() around each one and around each data row.
QTEST_MAIN(CompanyScreensTest)
#include "tst_company_screens.moc"
