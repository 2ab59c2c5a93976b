// Where nothing on the desktop opens a document or an address, every area's opener says so and
// offers what still helps ("Show in folder" for a saved file, "Copy address" for a link), in
// one window with every area's screens against the stand-in, driven as a user does.

#include "app/WhenNothingOpens.h"
#include "app/views/LoginView.h"
#include "app/views/RootView.h"
#include "app/NavItem.h"
#include "comms/CommsModel.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "company/CompanyModel.h"
#include "company/CompanySection.h"
#include "company/views/CompanyInvoicesPane.h"
#include "core/AppArea.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/DayFormat.h"
#include "crew/CrewModel.h"
#include "days/DayDetailView.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "design/RBLinkButton.h"
#include "files/FilesModel.h"
#include "files/views/FilesDetailView.h"
#include "guests/GuestsModel.h"
#include "guests/views/GuestsDetailView.h"
#include "money/MoneyModel.h"
#include "travel/TravelModel.h"
#include "standin/StandinServer.h"
#include "main/Areas.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/Shown.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The offer that is open, in any window.
QMessageBox *openOffer()
{
    // A message box is a window of its own, so the search goes over the application's top-level
    // widgets, not the children of the main window. Hidden boxes are passed over, so one that was
    // closed but not yet deleted does not count as an offer.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            return box;
    // Null means no offer is up. The test polls on that until one appears, and cleanup() takes it
    // as nothing to close.
    return nullptr;
}

} // namespace

class NothingOpensTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    std::unique_ptr<AppStore> m_store;
    // Built on a reference to the store, so it has to go before the store does. Declared after
    // m_store, it is also destroyed first if cleanup() has not run.
    std::unique_ptr<RootView> m_root;
    // Filled by the hook set in initTestCase(). It is emptied for each new window and once more
    // before the offer's button is clicked.
    QList<std::pair<QUrl, bool>> m_opened; // what the desktop was asked to open, and whether as a folder

    // The server must already be running, as its base URL is used here. The checks return from
    // this method when they fail; as init() does nothing else, Qt Test then skips the test
    // function for that row.
    void openWindow()
    {
        test::startAfresh(m_server.baseUrl());
        m_server.reset();
        m_server.clearReplies();
        m_server.clearRequests();
        m_opened.clear();
        m_store = std::make_unique<AppStore>();
        // The awaited login gives back something that tests false on success, hence the negation.
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_root = std::make_unique<RootView>(*m_store);
        m_root->resize(1280, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        // Both are waited for, because choosing the tour only starts the loading and the sections
        // that open() visits draw on it.
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    // Opens the screen of a case and clicks its opener, as a user does.
    bool open(const QString &which)
    {
        QWidget *root = m_root.get();
        // Both openers sit on the day's page, so the two cases share the way there and part only
        // at the end.
        if (which == u"day sheet PDF"_s || which == u"open in browser"_s) {
            m_store->setSection(TourSection::days);
            if (!QTest::qWaitFor([&] { return m_store->selectedDate().has_value(); }, 5000))
                return false;
            DayDetailView *day = test::shown<DayDetailView>(root);
            if (!day)
                return false;
            if (which == u"day sheet PDF"_s) {
                QTest::mouseClick(day->pdfButton(), Qt::LeftButton);
                return true;
            }
            // The menu is filled but never popped up, so no menu loop holds the test; the action
            // is triggered directly. A disabled action counts as not reached.
            QMenu menu;
            day->fillMoreMenu(&menu);
            for (QAction *action : menu.actions())
                if (action->text() == u"Open in browser"_s && action->isEnabled()) {
                    action->trigger();
                    return true;
                }
            return false;
        }
        if (which == u"a file's Open"_s) {
            m_store->setSection(TourSection::files);
            // A fixed pause that keeps the event loop running, so the section can come up before a
            // file is selected in it.
            QTest::qWait(600);
            FilesModel::shared().setSelection(u"f-plot"_s);
            FilesDetailView *detail = test::shown<FilesDetailView>(root);
            if (!detail)
                return false;
            QTest::qWait(200);
            detail->openDocument();
            return true;
        }
        if (which == u"invoice PDF"_s) {
            m_store->setAppArea(AppArea::company);
            CompanyModel::shared().setSelection(CompanySection::invoices);
            CompanyInvoiceRow *row = test::shown<CompanyInvoiceRow>(root);
            if (!row)
                return false;
            QTest::mouseClick(row->pdfButton(), Qt::LeftButton);
            return true;
        }
        if (which == u"map"_s) {
            m_store->setSection(TourSection::days);
            if (!QTest::qWaitFor([&] { return m_store->selectedDate().has_value(); }, 5000))
                return false;
            // Only the start of the tooltip is compared, so whatever follows "Open in Maps" does
            // not matter.
            QToolButton *button = test::shown<QToolButton>(root, [](QToolButton *b) { return b->toolTip().startsWith(u"Open in Maps"_s); });
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
        if (which == u"CSV export"_s) {
            m_store->setSection(TourSection::merch);
            QPushButton *exportButton = test::shown<QPushButton>(root, [](QPushButton *b) {
                return b->text().contains(u"Export CSV"_s) && b->isEnabled();
            });
            if (!exportButton)
                return false;
            QTest::mouseClick(exportButton, Qt::LeftButton);
            return true;
        }
        if (which == u"crew mail"_s) {
            NavItem(NavItem::people).go(*m_store);
            CrewModel &crew = CrewModel::shared();
            if (!QTest::qWaitFor([&] { return crew.data() && !crew.data()->members.isEmpty(); }, 5000))
                return false;
            // The first member with an address decides the case: with addresses of none, empty and
            // one filled in, the first two are skipped and the third is selected. If nobody has
            // one, the case fails below.
            for (const CrewMember &member : crew.data()->members) {
                if (!member.email || member.email->isEmpty())
                    continue;
                crew.setSelection(CrewSelection::forMember(member.id));
                // Copied out, so the lambda below compares against its own string while the event
                // loop runs and the model may change.
                const QString address = *member.email;
                // Clicked once it is laid out: a link with no size yet takes no click, from a
                // user either.
                RBLinkButton *link = nullptr;
                (void)QTest::qWaitFor([&] {
                    link = test::shown<RBLinkButton>(root, [&](RBLinkButton *b) { return b->accessibleName() == address; });
                    return link && !link->size().isEmpty();
                }, 5000);
                if (!link)
                    return false;
                QTest::mouseClick(link, Qt::LeftButton);
                return true;
            }
            return false;
        }
        if (which == u"calendar"_s) {
            m_store->setAppArea(AppArea::inbox);
            CommsModel::shared().setSelection(CommsModel::helpSettings);
            CommsNotificationSettingsView *view = nullptr;
            (void)QTest::qWaitFor([&] {
                // Looked up again on each try, since the view may not exist yet on the first ones.
                // The settings must have arrived too before the button is worth clicking.
                view = test::shown<CommsNotificationSettingsView>(root);
                return view && view->settings() && view->calendarButton()->isVisible() && view->calendarButton()->isEnabled();
            }, 5000);
            if (!view || !view->settings())
                return false;
            QTest::mouseClick(view->calendarButton(), Qt::LeftButton);
            return true;
        }
        if (which == u"door list PDF"_s || which == u"door list CSV"_s) {
            m_store->setSection(TourSection::guests);
            GuestsModel &guests = GuestsModel::shared();
            if (!QTest::qWaitFor([&] { return guests.loaded(); }, 5000))
                return false;
            // Worked out once, so the selection and the wait below compare against the same date.
            const QString today = DayFormat::isoString(QDate::currentDate());
            guests.setSelection(GuestsSelection::day(today));
            GuestsDetailView *detail = nullptr;
            (void)QTest::qWaitFor([&] {
                // The date is compared so that a detail still showing another day is not taken for
                // the one just selected.
                detail = test::shown<GuestsDetailView>(root);
                return detail && guests.detail() && guests.detail()->date == today && detail->doorListButton()->isVisible();
            }, 5000);
            if (!detail || !detail->doorListButton()->menu())
                return false;
            const QString wanted = which == u"door list PDF"_s ? u"Door list (PDF)"_s : u"Door list (CSV)"_s;
            // The button's menu is read without opening it, and the entry is triggered directly.
            for (QAction *action : detail->doorListButton()->menu()->actions())
                if (action->text() == wanted && action->isEnabled()) {
                    action->trigger();
                    return true;
                }
            return false;
        }
        if (which == u"settlement PDF"_s) {
            NavItem(NavItem::settlements).go(*m_store);
            MoneyModel &money = MoneyModel::shared();
            if (!QTest::qWaitFor([&] { return money.overview().has_value(); }, 5000))
                return false;
            for (const MoneyRow &row : money.overview()->rows) {
                // Rows not yet settled are skipped; the first settled one is selected and decides
                // the case.
                if (!row.settled)
                    continue;
                money.setSelection(row.id());
                QPushButton *pdf = nullptr;
                (void)QTest::qWaitFor([&] {
                    // The wait's own result is dropped because the pointer carries it: still null
                    // after five seconds means no enabled button appeared.
                    pdf = test::shown<QPushButton>(root, [](QPushButton *b) { return b->text() == u"Settlement PDF"_s && b->isEnabled(); });
                    return pdf != nullptr;
                }, 5000);
                if (!pdf)
                    return false;
                QTest::mouseClick(pdf, Qt::LeftButton);
                return true;
            }
            return false;
        }
        if (which == u"room list CSV"_s) {
            NavItem(NavItem::hotels).go(*m_store);
            TravelModel &travel = TravelModel::shared();
            if (!QTest::qWaitFor([&] { return travel.data().has_value() && !travel.hotels().isEmpty(); }, 5000))
                return false;
            for (const TravelHotel &hotel : travel.hotels()) {
                // A hotel needs a rooming count of at least 1: with counts of unset, 0 and 2, the
                // third hotel is used.
                if (!hotel.nRooming || *hotel.nRooming < 1)
                    continue;
                // The selection id is the hotel's id behind a prefix, so a hotel "x1" is selected
                // as "h:x1".
                travel.setSelection(u"h:"_s + hotel.id);
                QToolButton *csv = nullptr;
                (void)QTest::qWaitFor([&] {
                    csv = test::shown<QToolButton>(root, [](QToolButton *b) { return b->toolTip() == u"Export (CSV)"_s && b->isEnabled(); });
                    return csv != nullptr;
                }, 5000);
                if (!csv)
                    return false;
                QTest::mouseClick(csv, Qt::LeftButton);
                return true;
            }
            return false;
        }
        if (which == u"forgot password"_s) {
            // The login screen shows only without a session, so this row ends the one init()
            // opened. The next row logs in anew.
            m_store->logout();
            LoginView *login = test::shown<LoginView>(root);
            if (!login)
                return false;
            QTest::mouseClick(login->forgotButton(), Qt::LeftButton);
            return true;
        }
        // An unknown name ends here, so a mistyped data row fails instead of passing without a
        // click.
        return false;
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that standard paths asked for from here on are the test locations and
        // not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        WhenNothingOpens::install();
        // Records each hand-over, with true when the folder is to be shown. The hook keeps a
        // pointer to this object, which outlives all the rows.
        Desktop::setHookForTesting([this](const QUrl &url, bool folder) { m_opened.append({url, folder}); });
        QVERIFY(m_server.start());
    }

    void init() { openWindow(); }

    void cleanup()
    {
        // Runs after a failed row as well, so the refusal does not carry over into the next one.
        Desktop::setNothingOpensForTesting(false);
        if (QMessageBox *box = openOffer())
            box->close();
        QTest::qWait(300); // the answers still on their way land before the store goes
        // The window goes before the store it refers to.
        m_root.reset();
        m_store.reset();
    }

    void everyOpenerSaysSoAndOffersHelp_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("file"); // a saved document, else an address
        QTest::newRow("day sheet PDF") << u"day sheet PDF"_s << true;
        QTest::newRow("a file's Open") << u"a file's Open"_s << true;
        QTest::newRow("invoice PDF") << u"invoice PDF"_s << true;
        // The first text is the name the row is reported under, the second the key open()
        // compares; here, as in some others, they differ.
        QTest::newRow("merch CSV export") << u"CSV export"_s << true;
        QTest::newRow("door list PDF") << u"door list PDF"_s << true;
        QTest::newRow("door list CSV") << u"door list CSV"_s << true;
        QTest::newRow("settlement PDF") << u"settlement PDF"_s << true;
        QTest::newRow("travel room list CSV") << u"room list CSV"_s << true;
        QTest::newRow("crew member's mail") << u"crew mail"_s << false;
        QTest::newRow("Add to calendar") << u"calendar"_s << false;
        QTest::newRow("Open in browser") << u"open in browser"_s << false;
        QTest::newRow("Open in Maps") << u"map"_s << false;
        QTest::newRow("Forgot password?") << u"forgot password"_s << false;
    }

    void everyOpenerSaysSoAndOffersHelp()
    {
        QFETCH(QString, which);
        QFETCH(bool, file);
        // Emptied so that an address left by an earlier row cannot satisfy the check at the end.
        QGuiApplication::clipboard()->clear();
        // Must be set before the opener is used, or the document would count as opened and no
        // offer would come.
        Desktop::setNothingOpensForTesting(true);
        QVERIFY2(open(which), "the opener was not reached");
        // On failure the message names the last address the desktop was handed, which tells a
        // missing refusal from an opener that did nothing.
        QTRY_VERIFY2_WITH_TIMEOUT(openOffer(), qPrintable(u"handed over: "_s + (m_opened.isEmpty() ? u"nothing"_s : m_opened.last().first.toString())), 10000);
        QMessageBox *box = openOffer();
        const QString message = file ? u"No application on this computer opens this file."_s
                                     : u"No application on this computer opens this link."_s;
        QCOMPARE(box->text(), L10n::lookup(L10n::Area::App, message));
        // Found by object name, so its label can be checked separately below.
        auto *button = box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton));
        QVERIFY(button);
        QCOMPARE(button->text(), L10n::lookup(L10n::Area::App, file ? u"Show in folder"_s : u"Copy address"_s));
        // Read before the click, as the box may be gone afterwards. It holds the saved file's path
        // or the link's address.
        const QString detail = box->informativeText();
        if (file) {
            // The document is in the downloads folder, where the offer shows it.
            QVERIFY2(detail.startsWith(Cache::downloads() + u'/'), qPrintable(detail));
            QVERIFY(QFile::exists(detail));
            // The status line says where it went.
            QVERIFY(m_store->banner());
            QVERIFY2(m_store->banner()->contains(Cache::savedMessage(detail)), qPrintable(*m_store->banner()));
        }
        // Anything recorded while the opener ran is dropped, so the count of 1 below stands for
        // the button alone.
        m_opened.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        if (file) {
            QTRY_COMPARE(m_opened.size(), 1);
            // The URL is that of the file itself, not of its folder; the flag beside it asks for
            // the folder.
            QCOMPARE(m_opened.first().first, QUrl::fromLocalFile(detail));
            QVERIFY(m_opened.first().second); // shown in its folder
        } else {
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), detail);
            // Without this, an empty address would equal the cleared clipboard and the comparison
            // above would pass with nothing copied.
            QVERIFY(!detail.isEmpty());
        }
    }
};

// Supplies main() with an application object and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(NothingOpensTest)
#include "tst_nothing_opens.moc"
