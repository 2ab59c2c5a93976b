// The day list and the day sheet's schedule as a screen reader and the keyboard meet them: each
// day row speaks its date and city as its name and its place and day type as its description,
// each schedule row its item's name and times, in English and in German; the arrow keys move
// through the days.

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "days/DayDetailView.h"
#include "days/DayListView.h"
#include "days/DayListModel.h"
#include "days/DaysScreens.h"
#include "days/EventRow.h"
#include "days/ScheduleCard.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"

#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QListView>

namespace {

QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

void setLanguage(const QString &language)
{
    Settings::setValue(QStringLiteral("language"), language);
}

// The reader's view of the list's row that shows a date.
QAccessibleInterface *rowOf(QListView *list, const DayListModel *model, const QString &date)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    if (!table)
        return nullptr;
    const int row = model->rowOf(date);
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *cell = table->child(i);
        if (cell && cell->tableCellInterface() && cell->tableCellInterface()->rowIndex() == row)
            return cell;
    }
    return nullptr;
}

} // namespace

class DayReadersTest : public QObject {
    Q_OBJECT

private:
    // One service and one signed-in store for every case: the cases change only the language.
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        provideDaysScreens();
        m_server = std::make_unique<standin::Server>(QStringLiteral("demo"));
        QVERIFY(m_server->start());
        test::startAfresh(m_server->baseUrl(), std::nullopt);
        m_store = std::make_unique<AppStore>();
        QVERIFY(!test::await(m_store->login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), m_server->baseUrl())));
        m_store->setSelectedTourID(QStringLiteral("winter-run"));
        QVERIFY(QTest::qWaitFor([&] {
            return std::any_of(m_store->days().begin(), m_store->days().end(), [](const DaySummary &d) {
                return d.date == day(0) && d.city == QStringLiteral("Glasgow");
            });
        }, 10000));
    }

    void cleanupTestCase()
    {
        m_store.reset();
        m_server.reset();
    }

    void cleanup() { setLanguage(QStringLiteral("en")); }

    void dayRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("description");
        QTest::newRow("en travel day") << QStringLiteral("en") << -1 << QStringLiteral("Glasgow") << QStringLiteral("Manchester → Glasgow, travel");
        QTest::newRow("de travel day") << QStringLiteral("de") << -1 << QStringLiteral("Glasgow") << QStringLiteral("Manchester → Glasgow, %travel");
        QTest::newRow("en show") << QStringLiteral("en") << 0 << QStringLiteral("Glasgow") << QStringLiteral("Barrowland Ballroom, show");
        QTest::newRow("de show") << QStringLiteral("de") << 0 << QStringLiteral("Glasgow") << QStringLiteral("Barrowland Ballroom, %show");
    }
    void dayRows()
    {
        QFETCH(QString, language);
        QFETCH(int, offset);
        QFETCH(QString, city);
        QFETCH(QString, description);
        setLanguage(language);
        AppStore &store = *m_store;
        DayListView view(store);
        view.resize(320, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitFor([&] { return view.model()->rowOf(day(offset)) >= 0; }, 5000));
        QAccessibleInterface *row = rowOf(view.list(), view.model(), day(offset));
        QVERIFY(row);
        // The date as the interface's language writes it, then the city.
        QCOMPARE(row->text(QAccessible::Name), DayFormat::shortText(day(offset)) + QStringLiteral(", ") + city);
        // German day types are the day sheet's own words.
        if (description.contains(u'%')) {
            const qsizetype at = description.indexOf(u'%');
            const QString type = description.mid(at + 1);
            const QString german = L10n::lookup(L10n::Area::Days, type);
            QVERIFY2(german != type, qPrintable(type));
            description = description.left(at) + german;
        }
        QCOMPARE(row->text(QAccessible::Description), description);
    }

    // Up and down move through the days from the keyboard, as the selection of the list.
    void arrowsMoveThroughTheDays()
    {
        AppStore &store = *m_store;
        DayListView view(store);
        view.resize(320, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        store.setSelectedDate(day(0));
        QVERIFY(QTest::qWaitFor([&] { return view.list()->currentIndex().row() == view.model()->rowOf(day(0)); }, 5000));
        view.list()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return view.list()->hasFocus(); }, 2000));
        QTest::keyClick(view.list(), Qt::Key_Down);
        QTRY_COMPARE(store.selectedDate().value_or(QString()), day(1));
        // Tomorrow's neighbour is hidden off day: the next row is the day after it.
        QTest::keyClick(view.list(), Qt::Key_Down);
        QTRY_COMPARE(store.selectedDate().value_or(QString()), day(3));
        QTest::keyClick(view.list(), Qt::Key_Up);
        QTRY_COMPARE(store.selectedDate().value_or(QString()), day(1));
    }

    // Every row of the schedule is a list item that speaks its item's name and its times.
    void scheduleRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
    }
    void scheduleRows()
    {
        QFETCH(QString, language);
        setLanguage(language);
        AppStore &store = *m_store;
        DayDetailView view(store);
        view.resize(900, 1000);
        view.show();
        store.setSelectedDate(day(0));
        QVERIFY(QTest::qWaitFor([&] { return view.scheduleCard() && view.scheduleCard()->isVisible(); }, 10000));
        QTest::qWait(50);
        int rows = 0;
        for (EventRow *row : view.scheduleCard()->findChildren<EventRow *>()) {
            if (!row->isVisible())
                continue;
            ++rows;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(row);
            QVERIFY(reader);
            QCOMPARE(reader->role(), QAccessible::ListItem);
            QCOMPARE(reader->text(QAccessible::Name), row->event().name);
            // The description opens with the start time the row shows.
            const QString start = row->event().startLocal.value_or(QStringLiteral("–"));
            QVERIFY2(reader->text(QAccessible::Description).startsWith(start),
                     qPrintable(reader->text(QAccessible::Description) + QStringLiteral(" / ") + start));
            QAccessibleInterface *list = reader->parent();
            QVERIFY(list);
            QCOMPARE(list->role(), QAccessible::List);
        }
        QVERIFY(rows > 0);
    }
};

QTEST_MAIN(DayReadersTest)
#include "tst_readers.moc"
