// A 400-day tour with 1,000 bookings and 400 nights: the list fills, filters and scrolls
// without a stall, and the nights list likewise.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelTest.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelListModel.h"
#include "travel/views/TravelListView.h"
#include "travel/views/TravelNightsList.h"

#include <QtTest/QtTest>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

#include <ctime>

namespace {

// What a user would feel as a stall, in the main thread's own processor time.
constexpr qint64 stallMs = 100;

// Counts from the machine's local date, so the fixtures move with the calendar and an offset below
// zero lies in the past whenever the test runs.
QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Pads the hour to two digits, as the ISO format needs: hour 8 gives "T08:00:00Z". The callers
// here stay between 8 and 20, so the hour needs no wrap into the next day.
QString stamp(int dayOffset, int hour)
{
    return day(dayOffset) + QStringLiteral("T%1:00:00Z").arg(hour, 2, 10, QLatin1Char('0'));
}

// 300 flights, 450 ground trips and 250 stays over 400 days, from 100 days back.
QByteArray bigOverview()
{
    QJsonArray flights, trips, stays;
    for (int i = 0; i < 300; ++i) {
        // Integer division puts three flights on four days: i = 0, 1, 2, 3 give the offsets -100,
        // -99, -98, -96, and i = 299 gives 298.
        const int d = -100 + (i * 4) / 3;
        // The past flag is worked out from the same offset as the dates, so the two agree. Every
        // third flight is the viewer's, which gives "only mine" 100 flights to keep.
        flights.append(QJsonObject{{"id", QStringLiteral("f%1").arg(i)}, {"dep", stamp(d, 8 + i % 12)}, {"dep_date", day(d)},
                                   {"dep_time", "08:00"}, {"arr_time", "10:15"}, {"mine", i % 3 == 0}, {"past", d < 0},
                                   {"route", QStringLiteral("FRA → LHR %1").arg(i)},
                                   {"legs", QJsonArray{QJsonObject{{"code", QStringLiteral("LH %1").arg(900 + i)}}}}});
    }
    const char *modes[] = {"transfer", "drive", "train"};
    for (int i = 0; i < 450; ++i) {
        // Nine trips fall on eight days, from -100 up to 299 for i = 449. The modes take turns, so
        // there are 150 trips of each.
        const int d = -100 + (i * 8) / 9;
        trips.append(QJsonObject{{"id", QStringLiteral("t%1").arg(i)}, {"mode", modes[i % 3]}, {"day", day(d)},
                                 {"dep", stamp(d, 9 + i % 10)}, {"arr", stamp(d, 11 + i % 10)}, {"dep_time", "09:00"},
                                 {"arr_time", "11:00"}, {"from_label", "Hotel"}, {"to_label", QStringLiteral("Venue %1").arg(i)},
                                 {"distance", "12 km"}, {"duration", "25 min"}, {"mine", i % 2 == 0}});
    }
    for (int i = 0; i < 250; ++i) {
        const int d = -100 + (i * 8) / 5;
        // The check-out is always given, two days after the check-in, because a stay without one
        // counts as past and would vanish with the past bookings.
        stays.append(QJsonObject{{"id", QStringLiteral("h%1").arg(i)}, {"name", QStringLiteral("Hotel %1").arg(i)},
                                 {"check_in", day(d)}, {"check_out", day(d + 2)}, {"city", "Köln"}});
    }
    return QJsonDocument(QJsonObject{{"can_travel", true}, {"can_lodging", true}, {"flights", flights}, {"transfers", trips}, {"lodgings", stays}})
        .toJson(QJsonDocument::Compact);
}

// Builds one night for each offset from -100 to 299. Multiples of 5 are bus nights (80 of them),
// other multiples of 7 have neither state nor hotel, and the rest have one hotel. So offset 10 is
// a bus night, 7 is an open one and 8 has a hotel.
QByteArray bigNights()
{
    QJsonArray nights;
    for (int d = -100; d < 300; ++d) {
        QJsonObject night{{"date", day(d)}, {"city", "Köln"}, {"past", d < 0}};
        if (d % 5 == 0)
            night.insert("state", "bus");
        else if (d % 7 != 0)
            night.insert("hotels", QJsonArray{QJsonObject{{"id", QStringLiteral("h%1").arg(d)}, {"name", "Hotel"}}});
        nights.append(night);
    }
    return QJsonDocument(QJsonObject{{"n_hotel", 280}, {"n_need", 320}, {"n_missing", 40}, {"n_bus", 80}, {"nights", nights}})
        .toJson(QJsonDocument::Compact);
}

// The main thread's processor time, in ms: what the work itself costs, whatever else runs on
// the machine (tests run side by side with builds), which the wall clock would count too.
qint64 threadMs()
{
    // This clock counts the calling thread alone. Time spent waiting and work done on other
    // threads are left out, and the result is cut to whole milliseconds.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs the work and then one round of the event loop, so that repaints and posted events caused by
// the work are charged to it. Call it on the main thread, since both readings come from the
// calling thread's clock.
template <class F>
qint64 timed(F &&work)
{
    const qint64 started = threadMs();
    work();
    QCoreApplication::processEvents();
    return threadMs() - started;
}

} // namespace

// Both tests drive the one model from TravelModel::shared(), so state left by the first would
// reach the second. That is why each begins with resetEverything and sets its replies before it
// signs in and picks the tour.
class TravelLargeTourTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come first: from here on Qt's standard paths lead to test locations, away from
        // the user's own settings and caches.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
    }

    void fillsFiltersAndScrolls()
    {
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        auto &model = TravelModel::shared();
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel"), {200, bigOverview()});
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/hotel-nights"), {200, bigNights()});

        AppStore store;
        // The login gives back a value that is empty on success, hence the negation.
        QVERIFY(!test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl())));
        TravelListView list(store);
        list.resize(340, 800);
        list.show();
        // No load is called here. Picking the tour while the list is shown is enough to bring the
        // bookings in, and the wait below sees the list page appear.
        store.setSelectedTourID(QStringLiteral("t-spring"));
        QVERIFY(QTest::qWaitFor([&] { return list.page() == QLatin1String("list"); }, 10000));
        // Makes sure the timings below measure the full tour and not a partly decoded one.
        QCOMPARE(model.data()->flights->size() + model.data()->transfers->size() + model.data()->lodgings->size(), 1000);

        // Every change of a filter redraws within a moment.
        const QList<std::pair<const char *, std::function<void()>>> steps{
            {"show past", [&] { model.setShowPast(true); }},
            {"only mine", [&] { model.setOnlyMine(true); }},
            {"all again", [&] { model.setOnlyMine(false); }},
            {"drives", [&] { model.setKind(TravelKind::drives); }},
            {"flights", [&] { model.setKind(TravelKind::flights); }},
            {"all", [&] { model.setKind(TravelKind::all); }},
            {"select", [&] { model.setSelection(QStringLiteral("t:t400")); }},
            {"hide past", [&] { model.setShowPast(false); }},
        };
        // The steps build on each other and their order matters. "select" comes after the kind is
        // back at all, since a change of kind clears the selection, and t400 lies at offset 255,
        // so "hide past" leaves it in the list.
        for (const auto &[name, step] : steps) {
            const qint64 ms = timed(step);
            qInfo("%s: %lld ms", name, ms);
            QVERIFY2(ms < stallMs, name);
        }
        // The last step hid the past bookings. With them back and no other filter on, the list has
        // three rows more than there are bookings.
        model.setShowPast(true);
        QCOMPARE(list.model()->rows().size(), 1000 + 3);

        // Scrolling from top to bottom paints each step quickly.
        QScrollBar *bar = list.list()->verticalScrollBar();
        // With a maximum of 0 the loop below would stay in one place and prove nothing about
        // scrolling.
        QVERIFY(bar->maximum() > 0);
        qint64 worst = 0;
        for (int i = 0; i <= 20; ++i) {
            // Grabbing the viewport paints it at once, inside the measured time. The slowest step
            // is kept, not the average, so a single stall is enough to fail.
            worst = std::max(worst, timed([&] {
                bar->setValue(bar->maximum() * i / 20);
                list.list()->viewport()->grab();
            }));
        }
        qInfo("worst scroll step: %lld ms", worst);
        QVERIFY(worst < stallMs);

        // The 400 nights.
        const qint64 nights = timed([&] { model.setKind(TravelKind::hotels); });
        QVERIFY(QTest::qWaitFor([&] { return list.nightsList()->page() == QLatin1String("list"); }, 10000));
        QCOMPARE(list.nightsList()->model()->rows().size(), 400);
        qInfo("hotels kind: %lld ms", nights);
        QVERIFY(nights < stallMs);
        const qint64 reselect = timed([&] { model.setSelection(QStringLiteral("n:") + day(10)); });
        QVERIFY(reselect < stallMs);
    }

    // A refresh that brings one of the 1,000 bookings changed redraws that row alone: the list
    // is not reset, the other rows, the current row and the scroll position stay, and the
    // changed row shows what the answer says now.
    void oneChangedBookingRedrawsItsRowAlone_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // also the row's title
        // The first letter of the id is also the prefix of the row's selection id, so these rows
        // can only use ids that follow that pattern.
        QTest::newRow("a flight's route") << "flights" << "f250" << "route" << "FRA → JFK";
        QTest::newRow("a hotel's name") << "lodgings" << "h200" << "name" << "Hotel Am Dom";
    }

    void oneChangedBookingRedrawsItsRowAlone()
    {
        QFETCH(QString, list);
        QFETCH(QString, id);
        QFETCH(QString, field);
        QFETCH(QString, value);
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        auto &model = TravelModel::shared();
        const QString path = QStringLiteral("/api/v1/tours/t-spring/travel");
        server.setReply(QStringLiteral("GET"), path, {200, bigOverview()});

        AppStore store;
        QVERIFY(!test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl())));
        TravelListView view(store);
        view.resize(340, 800);
        view.show();
        store.setSelectedTourID(QStringLiteral("t-spring"));
        // Waits for the end of loading as well as for the page, so that nothing of the first load
        // is left to reach the signal spies set up later.
        QVERIFY(QTest::qWaitFor([&] { return view.page() == QLatin1String("list") && !model.loading(); }, 10000));
        model.setShowPast(true);
        QListView *rows = view.list();
        // For "f250" this makes "f:f250".
        const QString selectionId = id.at(0) + QLatin1Char(':') + id;
        const int changedRow = view.model()->rowOf(selectionId);
        QVERIFY(changedRow > 0);

        // The reader is halfway down, on another booking.
        QScrollBar *bar = rows->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const QModelIndex other = rows->indexAt(rows->viewport()->rect().center());
        QVERIFY(other.isValid());
        // Item views take their mouse events on the viewport, and visualRect is in the viewport's
        // coordinates too.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(other).center());
        const QString selected = model.selection().value_or(QString());
        QVERIFY(!selected.isEmpty() && selected != selectionId);
        // Read after the click, because selecting a row may itself move the list.
        const int scrolled = bar->value();
        const QList<TravelListModel::Row> before = view.model()->rows();

        // The answer is built again from the same function and altered in one field, so any other
        // row that differs afterwards is the list's doing.
        QJsonObject answer = QJsonDocument::fromJson(bigOverview()).object();
        QJsonArray records = answer.value(list).toArray();
        for (qsizetype i = 0; i < records.size(); ++i) {
            QJsonObject record = records.at(i).toObject();
            if (record.value(QStringLiteral("id")).toString() == id) {
                record.insert(field, value);
                // QJsonArray::at hands out a copy, so the altered record has to be put back into
                // the array, and the array into the answer below.
                records.replace(i, record);
            }
        }
        answer.insert(list, records);
        server.setReply(QStringLiteral("GET"), path, {200, QJsonDocument(answer).toJson(QJsonDocument::Compact)});

        QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(view.model(), &QAbstractItemModel::dataChanged);
        test::await(model.load(store));
        QVERIFY(QTest::qWaitFor([&] { return !model.loading(); }, 10000));
        QCoreApplication::processEvents();

        QCOMPARE(view.model()->row(changedRow).content.title, value);
        QCOMPARE(view.model()->data(view.model()->index(changedRow)).toString(), value);
        QCOMPARE(resets.count(), 0);
        // One signal whose first and last index are both the changed row: a wider range would
        // repaint neighbours that did not change.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), changedRow);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), changedRow);
        const QList<TravelListModel::Row> after = view.model()->rows();
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (i != changedRow)
                QVERIFY2(after.at(i) == before.at(i), qPrintable(after.at(i).selectionId));
        }
        QCOMPARE(model.selection().value_or(QString()), selected);
        // The selection and the view's current row are kept in two places, so both are checked.
        QCOMPARE(view.model()->row(rows->currentIndex().row()).selectionId, selected);
        QCOMPARE(bar->value(), scrolled);
    }
};

QTEST_MAIN(TravelLargeTourTest)
#include "tst_large_tour.moc"
