// The keyboard over the whole program, in one window with every area's screens: every list
// column with a detail column selects with the arrow keys (the detail follows, also after a
// refresh), and screen shortcuts work with the focus anywhere in the window but never behind
// an open sheet.

#include "account/views/AccountScreens.h"
#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceScreens.h"
#include "advance/views/AdvanceSheetPane.h"
#include "app/ShellScreens.h"
#include "app/views/RootView.h"
#include "comms/CommsMessagesModel.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelKind.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelScreens.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The texts a user reads in a widget: every visible label's text.
QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root->window()) && label->isVisible() && !label->text().trimmed().isEmpty())
            texts << label->text().trimmed();
    return texts;
}

// The texts of a list's row: its own text, or the labels of the widget that draws it.
QStringList rowTexts(QAbstractItemView *view, const QModelIndex &index)
{
    QStringList texts;
    const QString display = index.data(Qt::DisplayRole).toString().trimmed();
    if (!display.isEmpty())
        texts << display;
    if (auto *list = qobject_cast<QListWidget *>(view))
        if (QWidget *row = list->itemWidget(list->item(index.row())))
            for (QLabel *label : row->findChildren<QLabel *>())
                if (!label->text().trimmed().isEmpty())
                    texts << label->text().trimmed();
    return texts;
}

// The list of the list column: the visible item view with the most rows.
QAbstractItemView *shownList(QWidget *column)
{
    QAbstractItemView *best = nullptr;
    for (QAbstractItemView *view : column->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model())
            continue;
        if (!best || view->model()->rowCount() > best->model()->rowCount())
            best = view;
    }
    return best;
}

bool selectable(const QModelIndex &index)
{
    return (index.flags() & Qt::ItemIsSelectable) && (index.flags() & Qt::ItemIsEnabled);
}

// The first row that is a record and has a record right below it.
int firstPairOfRecords(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    for (int r = 0; r + 1 < model->rowCount(); ++r)
        if (selectable(model->index(r, 0)) && selectable(model->index(r + 1, 0)))
            return r;
    return -1;
}

void clickRow(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Whether the detail column shows one of the row's texts (its name, title or date).
bool shows(QWidget *detail, const QStringList &row)
{
    const QStringList seen = visibleTexts(detail);
    for (const QString &text : row)
        for (const QString &shown : seen)
            if (text.size() >= 3 && (shown == text || shown.contains(text)))
                return true;
    return false;
}

} // namespace

class KeyboardTest : public QObject {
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
        m_store = std::make_unique<AppStore>();
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_root = std::make_unique<RootView>(*m_store);
        m_root->resize(1280, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    // Opens the screen a row names.
    void open(const QString &screen)
    {
        m_store->setAppArea(std::nullopt);
        if (screen == u"inbox"_s) {
            m_store->setAppArea(AppArea::inbox);
        } else if (screen == u"company"_s) {
            m_store->setAppArea(AppArea::company);
        } else if (screen == u"hotel nights"_s) {
            m_store->setSection(TourSection::travel);
            TravelModel::shared().setKind(TravelKind::hotels);
        } else {
            if (screen == u"travel"_s)
                TravelModel::shared().setKind(TravelKind::all);
            m_store->setSection(*TourSection::fromRawValue(screen));
        }
        QTest::qWait(600); // the screen's loads against the stand-in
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

    void downSelectsTheNextRecord_data()
    {
        QTest::addColumn<QString>("screen");
        // The lists whose rows give their texts to the test (item texts or labels).
        for (const char *screen : {"travel", "hotel nights", "messages", "inbox", "advance", "money"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    // Select the first row, press Down: the detail shows the second row's record; and again
    // after a refresh.
    void downSelectsTheNextRecord()
    {
        QFETCH(QString, screen);
        open(screen);
        QVERIFY(m_root->listColumn() && m_root->detailColumn());
        QAbstractItemView *list = shownList(m_root->listColumn());
        QVERIFY2(list, "no list shows");
        const int first = firstPairOfRecords(list);
        QVERIFY2(first >= 0, "the demo's list has no two records in a row");
        clickRow(list, first);
        QTRY_VERIFY(shows(m_root->detailColumn(), rowTexts(list, list->model()->index(first, 0))));

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        const QModelIndex second = list->model()->index(first + 1, 0);
        QTRY_COMPARE(list->currentIndex().row(), first + 1);
        const QStringList secondTexts = rowTexts(list, second);
        QTRY_VERIFY2(shows(m_root->detailColumn(), secondTexts), qPrintable(secondTexts.join(u" | "_s)));

        // A refresh keeps the chosen record, and the keys go on from it.
        test::await(m_store->refresh(true));
        QTest::qWait(600);
        list = shownList(m_root->listColumn());
        QVERIFY(list);
        QTRY_VERIFY(shows(m_root->detailColumn(), secondTexts));
        const int at = list->currentIndex().row();
        QVERIFY(at >= 0);
        if (at + 1 < list->model()->rowCount() && selectable(list->model()->index(at + 1, 0))) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            const QStringList third = rowTexts(list, list->model()->index(at + 1, 0));
            QTRY_VERIFY2(shows(m_root->detailColumn(), third), qPrintable(third.join(u" | "_s)));
        }
    }

    // The messages screen's "New message" key (Ctrl+N) works with the focus in the sidebar's
    // list and not while a sheet is open over the window.
    void screenShortcutsWorkAnywhere_data()
    {
        QTest::addColumn<bool>("sheetOpen");
        QTest::newRow("focus in another column") << false;
        QTest::newRow("sheet open") << true;
    }

    void screenShortcutsWorkAnywhere()
    {
        QFETCH(bool, sheetOpen);
        open(u"messages"_s);
        CommsMessagesModel::shared().setSelection(std::nullopt);
        QTest::qWait(100);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        // The focus in the detail column, away from the list with the button.
        auto *elsewhere = new QLineEdit(m_root->detailColumn());
        elsewhere->show();
        elsewhere->setFocus();
        QWidget *target = elsewhere;
        QDialog sheet(m_root.get());
        if (sheetOpen) {
            auto *field = new QLineEdit(&sheet);
            sheet.open();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            field->setFocus();
            target = field;
        }
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(100);
        const std::optional<QString> expected = sheetOpen ? std::optional<QString>() : std::optional<QString>(u"compose"_s);
        QCOMPARE(CommsMessagesModel::shared().selection(), expected);
        delete elsewhere;
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
