// Questions before destructive steps across the program, in one window with every area's
// screens against the stand-in: Return never confirms, a refresh that rebuilds the screen
// while the question is open leaves the question acting on what it named (or closed), and a
// session that ends under an open question or chooser crashes nothing.

#include "account/views/AccountScreens.h"
#include "advance/views/AdvanceScreens.h"
#include "app/ShellScreens.h"
#include "app/views/RootView.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyModel.h"
#include "company/CompanySection.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyDayTypesPane.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "files/FilesModel.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/MerchModel.h"
#include "merch/MerchSelection.h"
#include "merch/views/MerchItemPane.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/Questions.h"
#include "travel/TravelKind.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelScreens.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString tour = u"/api/v1/tours/winter-run"_s;

// What a user does with the open question.
enum class Then { pressReturn, refreshThenConfirm, sessionEnds };

template <class T>
T *shown(QWidget *root, const std::function<bool(T *)> &which = {})
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (T *w : root->findChildren<T *>())
            if (w->isVisible() && (!which || which(w)))
                found = w;
        return found != nullptr;
    }, 5000);
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Then)

class QuestionsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<RootView> m_root;

    void openWindow()
    {
        auto settings = Settings::open();
        settings->clear();
        settings->setValue(u"server"_s, m_server.baseUrl());
        settings->setValue(u"language"_s, u"en"_s);
        settings->sync();
        test::await(Keychain::remove(u"session"_s));
        Cache::clear();
        m_server.reset(); // every row starts from the demo's own records
        m_server.clearRequests();
        m_store = std::make_unique<AppStore>();
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_root = std::make_unique<RootView>(*m_store);
        m_root->resize(1280, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    // Opens the screen of a case and asks its question.
    bool ask(const QString &which)
    {
        QWidget *root = m_root.get();
        if (which == u"transfer"_s || which == u"hotel"_s) {
            m_store->setSection(TourSection::travel);
            TravelModel::shared().setKind(TravelKind::all);
            QTest::qWait(600);
            TravelModel::shared().setSelection(which == u"hotel"_s ? u"h:h-belfast"_s : u"t:t-taxi-venue"_s);
            TravelDetailPage *page = shown<TravelDetailPage>(root, [](TravelDetailPage *p) { return p->deleteButton() != nullptr; });
            if (!page)
                return false;
            QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        } else if (which == u"day type"_s) {
            m_store->setAppArea(AppArea::company);
            CompanyModel::shared().setSelection(CompanySection::dayTypes);
            CompanyDayTypeRow *row = shown<CompanyDayTypeRow>(root, [](CompanyDayTypeRow *r) { return r->type().id == u"dt-tv"_s; });
            if (!row)
                return false;
            row->askDelete();
        } else if (which == u"file"_s) {
            m_store->setSection(TourSection::files);
            QTest::qWait(600);
            FilesModel::shared().setSelection(u"f-plot"_s);
            FilesDetailView *detail = shown<FilesDetailView>(root);
            if (!detail)
                return false;
            QTest::qWait(200);
            detail->confirmDelete();
        } else if (which == u"merch item"_s) {
            m_store->setSection(TourSection::merch);
            QTest::qWait(600);
            MerchModel::shared().setSelection(MerchSelection::forItem(u"i-shirt"_s));
            MerchItemPane *pane = shown<MerchItemPane>(root);
            if (!pane)
                return false;
            pane->confirmDelete();
        }
        return test::openQuestion() != nullptr;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        test::provideAllTexts();
        provideDaysScreens();
        provideCrewScreens();
        provideTravelScreens();
        provideCommsScreens();
        provideGuestsScreens();
        provideAdvanceScreens();
        provideMerchScreens();
        provideMoneyScreens();
        provideFilesScreens();
        provideAccountScreens();
        providePlanScreens();
        providePlanBusScreens();
        providePlanBookScreens();
        providePlanImportScreens();
        provideCompanyTexts();
        provideCompanyScreens();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void init() { openWindow(); }

    void cleanup()
    {
        m_root.reset();
        m_store.reset();
    }

    void destructiveQuestions_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<Then>("then");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("path"); // what Delete sends DELETE to
        const struct {
            const char *which, *question;
            QString path;
        } cases[] = {
            {"transfer", "Delete this transfer?", tour + u"/transfers/t-taxi-venue"_s},
            {"hotel", "Delete this hotel?", tour + u"/lodgings/h-belfast"_s},
            {"day type", "Delete “TV / Radio”?", u"/api/v1/company/day-types/dt-tv"_s},
            {"file", "Delete Stage plot.pdf?", tour + u"/files/f-plot"_s},
            {"merch item", "Delete this item? If it already has counts it is archived instead.", tour + u"/merch/items/i-shirt"_s},
        };
        for (const auto &c : cases) {
            const QString name = QString::fromUtf8(c.which);
            QTest::newRow(qPrintable(name + u": Return"_s)) << name << Then::pressReturn << QString::fromUtf8(c.question) << c.path;
            QTest::newRow(qPrintable(name + u": refresh, then Delete"_s))
                << name << Then::refreshThenConfirm << QString::fromUtf8(c.question) << c.path;
            QTest::newRow(qPrintable(name + u": session ends"_s)) << name << Then::sessionEnds << QString::fromUtf8(c.question) << c.path;
        }
    }

    void destructiveQuestions()
    {
        QFETCH(QString, which);
        QFETCH(Then, then);
        QFETCH(QString, question);
        QFETCH(QString, path);
        QVERIFY2(ask(which), "the question did not open");
        QPointer<QMessageBox> box = test::openQuestion();
        if (which != u"file"_s) // the file's name is the demo's own
            QCOMPARE(box->text(), question);
        else
            QVERIFY(box->text().startsWith(u"Delete "_s));
        switch (then) {
        case Then::pressReturn:
            QTest::keyClick(box, Qt::Key_Return);
            QTRY_VERIFY(!box || !box->isVisible());
            QTest::qWait(300);
            QVERIFY(m_server.requests(u"DELETE"_s, path).isEmpty());
            break;
        case Then::refreshThenConfirm:
            // The screen under the question is rebuilt by the refresh.
            test::await(m_store->refresh(true));
            QTest::qWait(300);
            if (box && box->isVisible()) {
                QVERIFY(test::answerQuestion());
                QTRY_COMPARE(m_server.requests(u"DELETE"_s, path).size(), 1);
            }
            break;
        case Then::sessionEnds:
            m_root.reset(); // the signed-in window tree is dropped
            QTest::qWait(100);
            QVERIFY(!box);
            QVERIFY(m_server.requests(u"DELETE"_s, path).isEmpty());
            break;
        }
    }

    // The session ends while the files' upload chooser is open: nothing crashes, nothing is
    // taken.
    void chooserUnderAnEndingSession()
    {
        m_store->setSection(TourSection::files);
        QTest::qWait(600);
        FilesListView *list = shown<FilesListView>(m_root.get());
        QVERIFY(list);
        QVERIFY(list->uploadButton() && list->uploadButton()->isEnabled());
        QTest::mouseClick(list->uploadButton(), Qt::LeftButton);
        QTRY_VERIFY(m_root->findChild<QFileDialog *>() && m_root->findChild<QFileDialog *>()->isVisible());
        m_root.reset();
        QTest::qWait(100);
        QVERIFY(FilesModel::shared().pending().isEmpty());
    }
};

QTEST_MAIN(QuestionsTest)
#include "tst_questions.moc"
