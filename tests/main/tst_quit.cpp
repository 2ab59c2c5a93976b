// Quitting with typed, unsaved input: the quit command, and closing the last window, ask before
// the input is dropped, for each page that holds such input (an advance sheet, the tour settings,
// the designer), and do what the answer says.

#include "account/views/AccountScreens.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceScreens.h"
#include "advance/views/AdvanceSheetPane.h"
#include "app/ShellScreens.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanModel.h"
#include "plan/PlanPage.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanDesignerPage.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "plan/views/PlanTourPage.h"
#include "standin/StandinServer.h"
#include "main/Areas.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/Questions.h"
#include "support/SheetField.h"
#include "travel/views/TravelScreens.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtTest/QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Polls for up to five seconds for a T below root that is both visible and enabled, because pages
// are built and shown through the event loop after a section changes. Gives null when the time
// runs out, so callers must test the result before using it. The outcome of the wait itself is
// dropped, since the pointer already tells it.
template <class T>
T *shown(QWidget *root, const QString &name = QString())
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        // The search does not stop at the first hit, so with several visible matches the last one
        // in child order is returned.
        for (T *w : root->findChildren<T *>(name))
            if (w->isVisible() && w->isEnabled())
                found = w;
        return found != nullptr;
    }, 5000);
    return found;
}

} // namespace

// Qt Test runs init, the test and cleanup for each data row, so a row gets its own store and
// window, while the server is started once and put back to its first state between rows. The rows
// share the same three steps: typeInto leaves unsaved input, quit asks the program to end, and the
// helpers in test:: find and answer the question.
class QuitTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    // The window is built on a reference to this store, so the store must outlive it. It is
    // declared first for that reason, as members are destroyed in reverse order.
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<MainWindow> m_window;

    // Opens the page a row names and types into one of its fields; gives the field.
    QLineEdit *typeInto(const QString &page)
    {
        RootView *root = m_window->rootView();
        QLineEdit *field = nullptr;
        if (page == u"advance sheet"_s) {
            m_store->setSection(TourSection::advance);
            QTest::qWait(600);
            QAbstractItemView *list = shown<QAbstractItemView>(root->listColumn());
            if (!list)
                return nullptr;
            // Clicks the first row that can be selected and passes over the others. If there is
            // none, nothing is clicked, no sheet opens, and the wait below ends with null.
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                const QModelIndex index = list->model()->index(r, 0);
                if (index.flags() & Qt::ItemIsSelectable) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                    break;
                }
            }
            AdvanceSheetPane *pane = shown<AdvanceSheetPane>(root);
            if (!pane)
                return nullptr;
            field = test::firstSheetField(pane);
        } else {
            m_store->setSection(TourSection::plan);
            QTest::qWait(300);
            const bool tour = page == u"tour settings"_s;
            PlanModel::shared().setPage(tour ? PlanPage::tour : PlanPage::designer);
            QTest::qWait(600);
            // The two pages are different pointer types, so one side is cast to QWidget to give
            // the conditional a common type.
            QWidget *host = tour ? static_cast<QWidget *>(shown<PlanTourPage>(root)) : shown<PlanDesignerPage>(root);
            if (!host)
                return nullptr;
            field = shown<QLineEdit>(host, tour ? u"tourName"_s : u"ssid"_s);
        }
        if (!field)
            return nullptr;
        // Real key presses make the line edit report an edit by the user, which setText would not
        // do, and that is what makes the input count as typed. The text goes in at the cursor, and
        // quitAsksFirst checks that it ended up at the end.
        field->setFocus();
        QTest::keyClicks(field, u" - late show"_s);
        return field;
    }

    // Ctrl+Q in the window, as a user presses it once the window is in front again; or the
    // window's close button, which ends the program as it is the last window.
    void quit(bool byClosing)
    {
        // An earlier question box may have taken the activation, and a shortcut reaches only the
        // active window. Callers look for the box after this returns, so the question must not
        // block here in a loop of its own.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        if (byClosing)
            m_window->close();
        else
            QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that standard paths already point to the test locations when anything
        // below reads or writes files.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        // The test's own loops keep running when the window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(m_server.start());
    }

    void init()
    {
        // Local state and server data are both put back before the login, so that edits saved by
        // one row are not seen by the next.
        test::startAfresh(m_server.baseUrl());
        m_server.reset();
        m_server.clearRequests();
        m_store = std::make_unique<AppStore>();
        // The awaited login gives something that is false on success, hence the negation.
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_window = std::make_unique<MainWindow>(*m_store);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        // The pages are opened only after the days and the access rights of the tour have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    void cleanup()
    {
        // The window goes before the store it refers to.
        m_window.reset();
        m_store.reset();
    }

    void quitAsksFirst_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("byClosing");
        // Three pages times two ways of quitting make six rows. The designer is the one page with
        // canSave false: its question must come without a save button.
        for (const bool byClosing : {false, true}) {
            const char *how = byClosing ? "closing the window" : "Ctrl+Q";
            QTest::addRow("advance sheet, %s", how) << u"advance sheet"_s << true << byClosing;
            QTest::addRow("tour settings, %s", how) << u"tour settings"_s << true << byClosing;
            QTest::addRow("designer, %s", how) << u"designer"_s << false << byClosing;
        }
    }

    void quitAsksFirst()
    {
        QFETCH(QString, page);
        QFETCH(bool, canSave);
        QFETCH(bool, byClosing);
        QLineEdit *field = typeInto(page);
        QVERIFY2(field, "no field to type into");
        const QString typed = field->text();
        QVERIFY(typed.endsWith(u" - late show"_s));

        // Cancel: the window and what was typed stay.
        quit(byClosing);
        QMessageBox *box = test::openQuestion();
        QVERIFY(box);
        QCOMPARE(box->text(), u"Save your changes before quitting?"_s);
        // The button is looked up by its object name, and the comparison works both ways: it must
        // be there for the sheet and the settings, and absent for the designer.
        QCOMPARE(box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton)) != nullptr, canSave);
        QVERIFY(m_window->isVisible());
        QVERIFY(test::answerQuestion(Ask::CancelButton));
        // Lets the event loop run, so that a close that was merely delayed would show up in the
        // next check.
        QTest::qWait(50);
        QVERIFY(m_window->isVisible());
        QCOMPARE(field->text(), typed);

        // Return never drops the input.
        quit(byClosing);
        box = test::openQuestion();
        QVERIFY(box);
        // A designer row therefore opens the question three times, for Cancel, Return and Don't
        // Save; the other rows open it twice. Return has closed the box, so quitting has to be
        // asked for again before the last answer.
        if (!canSave) {
            QTest::keyClick(box, Qt::Key_Return);
            QTest::qWait(50);
            QVERIFY(m_window->isVisible());
            quit(byClosing);
            QVERIFY(test::openQuestion());
        }
        // Don't Save: the window closes.
        QVERIFY(test::answerQuestion(Ask::DiscardButton));
        QTRY_VERIFY(!m_window->isVisible());
    }

    // Save: what was typed is sent, and the window closes once it is saved.
    void saveThenQuit_data()
    {
        QTest::addColumn<QString>("page");
        // The HTTP method of the saving request to look for. Where it is empty, as for the advance
        // sheet, the row checks just that the window closes.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("byClosing");
        for (const bool byClosing : {false, true}) {
            const char *how = byClosing ? "closing the window" : "Ctrl+Q";
            QTest::addRow("tour settings, %s", how) << u"tour settings"_s << u"PUT"_s << byClosing;
            QTest::addRow("advance sheet, %s", how) << u"advance sheet"_s << QString() << byClosing;
        }
    }

    void saveThenQuit()
    {
        QFETCH(QString, page);
        QFETCH(QString, method);
        QFETCH(bool, byClosing);
        QVERIFY(typeInto(page));
        // Forgets the requests made while the page was opened, so that those found below come from
        // saving.
        m_server.clearRequests();
        quit(byClosing);
        QVERIFY(test::answerQuestion(Ask::ActionButton));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 5000);
        if (!method.isEmpty()) {
            bool sent = false;
            // One matching request is enough, however many were sent. The typed ending in the name
            // shows that the new text went out and not the old one.
            for (const auto &request : m_server.requests(method, u"/api/v1/tours/winter-run/details"_s))
                sent = sent || request.json().value(u"name"_s).toString().endsWith(u" - late show"_s);
            QVERIFY(sent);
        }
    }

    // Nothing typed: quitting asks nothing.
    void nothingTypedAsksNothing_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Ctrl+Q") << false;
        QTest::newRow("closing the window") << true;
    }

    void nothingTypedAsksNothing()
    {
        QFETCH(bool, byClosing);
        // Opens a page that can hold input but types nothing. An open question would keep the
        // window visible, so the window closing by itself is the proof that none was asked.
        m_store->setSection(TourSection::plan);
        PlanModel::shared().setPage(PlanPage::tour);
        QTest::qWait(600);
        quit(byClosing);
        QTRY_VERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(QuitTest)
#include "tst_quit.moc"
