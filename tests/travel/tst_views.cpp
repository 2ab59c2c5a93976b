// The pieces of the travel screens: what each row shows, the leg card's status line, the
// frame of the detail pages, the menus and empty states by rights and filters, the nights
// summary, and the route chips and preview row.

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Settings.h"
#include "design/RBSectionHeader.h"
#include "support/AllTexts.h"
#include "travel/TravelModel.h"
#include "travel/TravelRowContent.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelAddMenu.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelEmptyDetail.h"
#include "travel/views/TravelFlightDetail.h"
#include "travel/views/TravelHotelDetail.h"
#include "travel/views/TravelLegCard.h"
#include "travel/views/TravelNightsList.h"
#include "travel/views/TravelRouteChips.h"
#include "travel/views/TravelRoutePreviewRow.h"
#include "travel/views/TravelTransferDetail.h"

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

// Gives a date relative to the run, so tests about "tonight" and "checkout today" keep working on
// later days. day(-1) is yesterday and day(1) tomorrow.
QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Builds a test record through the JSON decoder instead of setting fields by hand. A key missing
// from the text therefore reaches the tested code as the decoder leaves it, which is what the rows
// about absent values depend on.
template <class T>
T record(const QString &json)
{
    return Json::decode<T>(json.toUtf8());
}

// Collects the text of push buttons and tool buttons at any depth below root, hidden ones
// included. The order follows the object tree, and emptyDetail() compares the list exactly, so
// creating buttons in another order fails that test.
QStringList buttonTexts(QWidget *root)
{
    QStringList out;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        out.append(b->text());
    return out;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data supplies the rows for
// its namesake, while initTestCase() and init() are hooks that run before them. Many tests drive
// the one shared TravelModel, so a test must set what it needs and may not count on what an
// earlier one left.
class TravelViewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before the other calls so that any standard path asked for from here on is a test
        // location and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        // The expected strings below are English, so the language is fixed here and does not
        // depend on the machine.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    // Qt Test calls this before each data row too, not just once per test function, so a kind,
    // filter or open editor from one row does not reach the next.
    void init() { TravelModel::shared().reset(); }

    void flightRows_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<QString>("pill"); // "" for none
        QTest::addColumn<QString>("sub");
        QTest::addColumn<bool>("dimmed");
        // Three candidates compete for the one pill here: cancelled, 40 minutes late, and "You"
        // because of mine. The cancellation has to come out on top.
        QTest::newRow("cancelled wins over delay")
            << R"({"id":"f","mine":true,"legs":[{"code":"LH 1","status":"cancelled","dep_est_time":"10:30","delay_min":40}]})" << "Cancelled" << "LH 1" << false;
        // This row and the next pin the threshold: 4 minutes late still shows "You", 5 minutes
        // replaces it with the delay. The leg card has no such threshold, see legStatus_data().
        QTest::newRow("4 minutes: You") << R"({"id":"f","mine":true,"legs":[{"dep_est_time":"10:04","delay_min":4}]})" << "You" << "-" << false;
        QTest::newRow("5 minutes: delay") << R"({"id":"f","mine":true,"legs":[{"dep_est_time":"10:05","delay_min":5}]})" << "+5 min" << "-" << false;
        // A delay on a later leg gives the row no pill. The second leg has no code, so the sub
        // line is just "A", without a dangling " / ".
        QTest::newRow("delay on second leg") << R"({"id":"f","legs":[{"code":"A"},{"dep_est_time":"10:05","delay_min":30}]})" << "" << "A" << false;
        // Without an estimated departure time even 30 minutes of delay are not shown.
        QTest::newRow("delay without estimate") << R"({"id":"f","legs":[{"delay_min":30}]})" << "" << "-" << false;
        // Leg codes are joined with " / " and the label follows after " · ". The past flag is what
        // dims the row.
        QTest::newRow("past, label") << R"({"id":"f","past":true,"label":"Band","legs":[{"code":"LH 2"},{"code":"LH 3"}]})" << "" << "LH 2 / LH 3 · Band" << true;
    }

    void flightRows()
    {
        QFETCH(QString, flight);
        QFETCH(QString, pill);
        QFETCH(QString, sub);
        QFETCH(bool, dimmed);
        const TravelRowContent row = TravelRowContent::of(record<TravelFlight>(flight));
        QCOMPARE(row.icon, QStringLiteral("airplane"));
        // The pill is optional, so it is checked before its text is read. No pill and a pill with
        // empty text look the same here.
        QCOMPARE(row.pill ? row.pill->text : QString(), pill);
        QCOMPARE(row.sub.value_or(QStringLiteral("-")), sub);
        QCOMPARE(row.dimmed, dimmed);
    }

    // Checks the date and time line together with the highlight for today. Where a line begins
    // with a formatted day, just its end is compared, which keeps the test free of the day's exact
    // wording.
    void whenLines()
    {
        const QString today = DayFormat::todayISO();
        auto flight = TravelRowContent::of(record<TravelFlight>(QStringLiteral(R"({"id":"f","day":"%1","dep_time":"10:30","arr_time":"12:45"})").arg(today)));
        QVERIFY(flight.whenText.endsWith(QStringLiteral(" · 10:30–12:45")));
        QVERIFY(flight.highlighted(today));
        // The departure date wins over day: day is today, but dep_date lies in 2025, so the row is
        // not highlighted.
        auto byDepDate = TravelRowContent::of(record<TravelFlight>(QStringLiteral(R"({"id":"f","day":"%1","dep_date":"2025-03-05"})").arg(today)));
        QVERIFY(!byDepDate.highlighted(today));

        // An arrival two days after departure gets " +2" behind the time range.
        auto trip = TravelRowContent::of(record<TravelTransfer>(QStringLiteral(R"({"id":"t","day":"2025-03-08","dep_time":"22:00","arr_time":"06:30","arr_plus":2})")));
        QVERIFY(trip.whenText.endsWith(QStringLiteral(" · 22:00–06:30 +2")));
        // With no day and no arrival the line is the bare departure time, and an arr_plus of 0
        // adds no "+0". Without a mode the title falls back to "Transfer", and without labels
        // there is no sub line.
        auto noPlus = TravelRowContent::of(record<TravelTransfer>(QStringLiteral(R"({"id":"t","dep_time":"22:00","arr_plus":0})")));
        QCOMPARE(noPlus.whenText, QStringLiteral("22:00"));
        QCOMPARE(noPlus.title, QStringLiteral("Transfer"));
        QVERIFY(!noPlus.sub);
        // A train's sub line leaves out distance and duration although both are given. The drive
        // below, with the same fields, shows them.
        auto train = TravelRowContent::of(record<TravelTransfer>(QStringLiteral(R"({"id":"t","mode":"train","from_label":"Köln","to_label":"Mainz","distance":"180 km","duration":"1 h"})")));
        QCOMPARE(*train.sub, QStringLiteral("Köln → Mainz"));
        auto drive = TravelRowContent::of(record<TravelTransfer>(QStringLiteral(R"({"id":"t","mode":"drive","label":"","from_label":"Hotel","to_label":"Venue","distance":"12 km","duration":"25 min"})")));
        QCOMPARE(*drive.sub, QStringLiteral("Hotel → Venue · 12 km · 25 min"));
        QCOMPARE(drive.title, QStringLiteral("Drive")); // an empty label is none: the row never goes blank

        // From yesterday to tomorrow, so tonight is one of the nights and the row is highlighted.
        // An empty my_room still means the user stays there, hence "You" instead of a room number.
        auto tonight = TravelRowContent::of(record<TravelHotel>(QStringLiteral(R"({"id":"h","check_in":"%1","check_out":"%2","my_room":{}})").arg(day(-1), day(1))), today);
        QVERIFY(tonight.highlighted(today));
        QCOMPARE(tonight.pill->text, QStringLiteral("You"));
        // The checkout day is not part of the stay: with check_out today the row is no longer
        // highlighted, though the room number still shows.
        auto checkout = TravelRowContent::of(record<TravelHotel>(QStringLiteral(R"({"id":"h","check_in":"%1","check_out":"%2","my_room":{"room":"412"}})").arg(day(-1), today)), today);
        QVERIFY(!checkout.highlighted(today));
        QCOMPARE(checkout.pill->text, QStringLiteral("Room 412"));
        // A check-out that is not a date is shown as written, and a hotel without a name is titled
        // "Hotel".
        auto open = TravelRowContent::of(record<TravelHotel>(QStringLiteral(R"({"id":"h","check_in":"%1","check_out":"soon"})").arg(day(-1))), today);
        QVERIFY(open.whenText.endsWith(QStringLiteral(" – soon")));
        QCOMPARE(open.title, QStringLiteral("Hotel"));
    }

    // The rows cover where a night's title comes from: hotel names first, then city or venue, then
    // a plain dash. As in the flight rows, "-" in the sub column means there is none.
    void nightRows_data()
    {
        QTest::addColumn<QString>("night");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("sub");
        // The unnamed second stay appears as "Hotel" in the joined title, and the pill comes from
        // that stay because it is the one with my_room.
        QTest::newRow("two stays, second with room")
            << R"({"date":"2025-03-01","city":"Köln","hotels":[{"id":"a","name":"Ibis"},{"id":"b","my_room":{"room":"7"}}]})" << "bed.double" << "Ibis · Hotel" << "Room 7" << "Köln";
        QTest::newRow("hotel state without stays") << R"({"date":"2025-03-01","city":"Köln","state":"hotel"})" << "bed.double" << "Köln" << "" << "Köln";
        QTest::newRow("bus without names") << R"({"date":"2025-03-01","state":"bus"})" << "bus" << "–" << "Bus" << "-";
        // No state and no stays counts as a missing hotel, with the warning icon and the "No
        // hotel" pill.
        QTest::newRow("missing") << R"({"date":"2025-03-01","venue":"E-Werk"})" << "calendar.badge.exclamationmark" << "E-Werk" << "No hotel" << "-";
        QTest::newRow("end") << R"({"date":"2025-03-01","state":"end"})" << "flag" << "–" << "Last day" << "-";
        // An unknown state gets the same icon as a missing hotel, but the user's own stay still
        // decides the pill: "You" instead of "No hotel".
        QTest::newRow("other state, room") << R"({"date":"2025-03-01","state":"odd","hotels":[{"id":"a","my_room":{}}]})" << "calendar.badge.exclamationmark" << "Hotel" << "You" << "-";
    }

    void nightRows()
    {
        QFETCH(QString, night);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, pill);
        QFETCH(QString, sub);
        // Today is passed in as a fixed date, so these rows do not depend on the clock.
        const TravelRowContent row = TravelRowContent::of(record<TravelNight>(night), QStringLiteral("2025-03-05"));
        QCOMPARE(row.icon, icon);
        QCOMPARE(row.title, title);
        QCOMPARE(row.pill ? row.pill->text : QString(), pill);
        QCOMPARE(row.sub.value_or(QStringLiteral("-")), sub);
    }

    void nightToday()
    {
        // The date decides over the flag: the record says past, but its date equals the today
        // passed in, so it reads "Today" and is not dimmed. The next record, one day earlier with
        // the same flag, is dimmed.
        const TravelRowContent today = TravelRowContent::of(record<TravelNight>(R"({"date":"2025-03-05","past":true})"), QStringLiteral("2025-03-05"));
        QVERIFY(today.whenText.startsWith(QStringLiteral("Today · ")));
        QVERIFY(!today.dimmed);
        const TravelRowContent yesterday = TravelRowContent::of(record<TravelNight>(R"({"date":"2025-03-04","past":true})"), QStringLiteral("2025-03-05"));
        QVERIFY(yesterday.dimmed);
        // A date that cannot be parsed is shown as it came. The tooltip puts the title in front,
        // here the dash for a night without any name.
        const TravelRowContent unreadable = TravelRowContent::of(record<TravelNight>(R"({"date":"someday"})"), QStringLiteral("2025-03-05"));
        QCOMPARE(unreadable.whenText, QStringLiteral("someday"));
        QCOMPARE(unreadable.tooltip, QStringLiteral("– · someday"));
    }

    // The result is an index into the dates, counted from 0, so 4 March gives 3. A result of -1
    // means there is no row to scroll to, and callers must not use it as an index.
    void nightsScrollTarget()
    {
        const QStringList dates{"2025-03-01", "2025-03-02", "2025-03-03", "2025-03-04", "2025-03-05"};
        QCOMPARE(TravelNightsList::scrollTarget(dates, QStringLiteral("2025-03-04")), 3);
        QCOMPARE(TravelNightsList::scrollTarget(dates, QStringLiteral("2025-02-01")), -1); // first is to come
        QCOMPARE(TravelNightsList::scrollTarget(dates, QStringLiteral("2025-04-01")), -1); // all past
    }

    // The parts have a fixed order, since the lists are compared as they stand: the cancellation
    // comes before the delay, and the status text before the aircraft.
    void legStatus_data()
    {
        QTest::addColumn<QString>("leg");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("cancelled and delayed") << R"({"status":"cancelled","dep_est_time":"10:30","delay_min":20})" << QStringList{"Cancelled", "+20 min"};
        // Here 2 minutes are enough, while the list row's pill needs 5. An early departure keeps
        // its minus sign, and exactly 0 adds nothing.
        QTest::newRow("any delay counts") << R"({"dep_est_time":"10:02","delay_min":2})" << QStringList{"+2 min"};
        QTest::newRow("early") << R"({"dep_est_time":"09:55","delay_min":-5})" << QStringList{"-5 min"};
        QTest::newRow("zero") << R"({"dep_est_time":"10:00","delay_min":0})" << QStringList{};
        QTest::newRow("delay without estimate") << R"({"delay_min":15})" << QStringList{};
        // The text alone is not enough: has_status must be set as well, as the next row shows.
        QTest::newRow("status text needs has_status") << R"({"status_text":"Boarding"})" << QStringList{};
        QTest::newRow("status text") << R"({"status_text":"Boarding","has_status":true,"aircraft":"A320"})" << QStringList{"Boarding", "A320"};
        // A tail number that merely repeats the leg's code is left out. Without a code to repeat,
        // the same tail is shown.
        QTest::newRow("tail equal to code") << R"({"code":"D-AIXA","tail":"D-AIXA"})" << QStringList{};
        QTest::newRow("tail without code") << R"({"tail":"D-AIXA"})" << QStringList{"D-AIXA"};
    }

    void legStatus()
    {
        QFETCH(QString, leg);
        QFETCH(QStringList, parts);
        const TravelLeg l = record<TravelLeg>(leg);
        QCOMPARE(TravelLegCard::statusParts(l), parts);
        // The two functions must agree. Otherwise the card could reserve an empty line, or leave
        // out one that has something to say.
        QCOMPARE(TravelLegCard::hasStatusLine(l), !parts.isEmpty());
    }

    // Covers the refresh button, the labels built from optional fields, and the switch between
    // wide and narrow layout. The cards have no parent, so the test owns them through unique_ptr.
    void legCardRefreshControl()
    {
        const TravelLeg leg = record<TravelLeg>(R"({"code":"LH 400","from":"FRA","from_city":"FRA","to":"JFK","to_city":"New York","plus_days":2,"belt":"5"})");
        // An empty callback is passed here and a real one to the second card, which is the one
        // that must show "Update status". The bool argument differs between the two as well.
        std::unique_ptr<QWidget> plain(TravelLegCard::create(leg, QStringLiteral("Flight"), true, {}));
        QVERIFY(!buttonTexts(plain.get()).contains(QStringLiteral("Update status")));
        std::unique_ptr<QWidget> refreshable(TravelLegCard::create(leg, QStringLiteral("Flight"), false, [] {}));
        QVERIFY(buttonTexts(refreshable.get()).contains(QStringLiteral("Update status")));
        // The labels are read from the second card. Its from_city equals its from code, so "FRA"
        // may turn up at most once below, while "New York" differs from "JFK" and must appear.
        QStringList labels;
        for (QLabel *label : refreshable->findChildren<QLabel *>())
            labels.append(label->text());
        QVERIFY(labels.contains(QStringLiteral("+2")));
        QVERIFY(labels.contains(QStringLiteral("Baggage belt 5")));
        // An empty terminal or gate (what a save of an untouched field leaves) shows nothing.
        const TravelLeg blank = record<TravelLeg>(R"({"code":"LH 400","from":"FRA","to":"JFK","terminal":"","arr_terminal":" ","dep_gate":""})");
        std::unique_ptr<QWidget> card(TravelLegCard::create(blank, QStringLiteral("Flight"), true, {}));
        // The arrival terminal is a single space, so blank text has to count as empty too, not
        // just a zero-length string.
        for (QLabel *label : card->findChildren<QLabel *>())
            QVERIFY2(!label->text().startsWith(QStringLiteral("Terminal")) && !label->text().startsWith(QStringLiteral("Gate")),
                     qPrintable(label->text()));
        QVERIFY(!labels.contains(QStringLiteral("FRA")) || labels.count(QStringLiteral("FRA")) == 1); // the city equal to the code is left out
        QVERIFY(labels.contains(QStringLiteral("New York")));
        // The header is compared through the same upper-casing helper, so a change in that helper
        // does not fail this test.
        QVERIFY(labels.contains(RBSectionHeader::upperCased(QStringLiteral("Flight · LH 400"))));

        // Wide enough: the ends side by side with the arrow; too narrow: one above the other.
        QWidget *arrow = plain->findChild<QWidget *>(QStringLiteral("arrow"));
        plain->resize(700, 300);
        // isVisible() is true just for widgets whose window is shown, so the card must be shown
        // before the arrow is checked. The short waits let the resize events through, since the
        // layout switches in response to them.
        plain->show();
        QTest::qWait(10);
        QVERIFY(arrow->isVisible());
        plain->resize(150, 400);
        QTest::qWait(10);
        QVERIFY(!arrow->isVisible());
    }

    // Static rules of the flight page, checked without building it. Refreshing needs three things
    // together: the right to do it, a flight that is not past, and a leg with a code that is not
    // empty.
    void flightPageRules()
    {
        const TravelFlight f = record<TravelFlight>(R"({"id":"f","route":"","dep_date":"2024-05-03T10:00","label":"Band","legs":[{"code":""}]})");
        // A dep_date with a time behind it is still read as a date. One that is no date, such as
        // "TBA" below, is shown unchanged, and with neither date nor label the subtitle is empty.
        QVERIFY(TravelFlightDetail::subtitle(f).endsWith(QStringLiteral("2024 · Band")));
        QVERIFY(!TravelFlightDetail::canRefresh(f, true)); // only empty codes
        QCOMPARE(TravelFlightDetail::subtitle(record<TravelFlight>(R"({"id":"f","dep_date":"TBA"})")), QStringLiteral("TBA"));
        QCOMPARE(TravelFlightDetail::subtitle(record<TravelFlight>(R"({"id":"f"})")), QString());
        const TravelFlight coded = record<TravelFlight>(R"({"id":"f","dep_date":"2024-05-03","legs":[{"code":"LH 400"}]})");
        QVERIFY(TravelFlightDetail::canRefresh(coded, true));
        QVERIFY(!TravelFlightDetail::canRefresh(coded, false));
        QVERIFY(!TravelFlightDetail::canRefresh(record<TravelFlight>(R"({"id":"f","past":true,"legs":[{"code":"LH 400"}]})"), true));
        QCOMPARE(TravelFlightDetail::passengersFileName(coded), QStringLiteral("Passengers LH 400 2024-05-03.csv"));
        // Missing parts of a file name leave their spaces behind: no date gives "LH 400 .csv", and
        // a hotel without a name gives two spaces after "Rooms".
        QCOMPARE(TravelFlightDetail::passengersFileName(record<TravelFlight>(R"({"id":"f","legs":[{"code":"LH 400"}]})")), QStringLiteral("Passengers LH 400 .csv"));
        QCOMPARE(TravelHotelDetail::roomsFileName(record<TravelHotel>(R"({"id":"h","check_in":"2025-03-01"})")), QStringLiteral("Rooms  2025-03-01.csv"));
    }

    void detailPageToolbar()
    {
        AppStore store;
        // A delete path is given but the right to edit is not, so neither button may exist.
        TravelDetailPage readOnly(store, QStringLiteral("T"), std::nullopt, false, QStringLiteral("/api/v1/tours/t/flights/f"), QStringLiteral("?"), [] {});
        QVERIFY(!readOnly.editButton() && !readOnly.deleteButton());
        int edits = 0;
        // The opposite case: the right is there but no delete path, so the page offers editing and
        // no deletion. The lambda counts calls through a reference to edits, which is declared
        // first and so outlives the page.
        TravelDetailPage editOnly(store, QStringLiteral("T"), std::nullopt, true, std::nullopt, QStringLiteral("?"), [&] { ++edits; });
        QVERIFY(editOnly.editButton() && !editOnly.deleteButton());
        QCOMPARE(editOnly.editButton()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        editOnly.editButton()->click();
        QCOMPARE(edits, 1);
        QVERIFY(!editOnly.editButton()->toolTip().contains(QChar(0x2318))); // no "⌘"
    }

    // A drive's arrival the service worked out says so; a train's comes from its timetable and
    // is not said to be worked out from a drive.
    void arrivalWorkedOutOnlyForADrive_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("workedOut");
        QTest::newRow("drive") << QStringLiteral("drive") << true;
        // The plain "transfer" mode is treated like a drive here, so it gets the note as well.
        QTest::newRow("transfer") << QStringLiteral("transfer") << true;
        QTest::newRow("train") << QStringLiteral("train") << false;
    }

    void arrivalWorkedOutOnlyForADrive()
    {
        QFETCH(QString, mode);
        QFETCH(bool, workedOut);
        AppStore store;
        const auto trip = record<TravelTransfer>(
            QStringLiteral(R"({"id":"t","mode":"%1","day":"2025-03-08","dep_time":"10:00","arr_time":"12:30"})").arg(mode));
        std::unique_ptr<QWidget> page(TravelTransferDetail::create(store, trip));
        page->resize(700, 900);
        page->show();
        // The loop below accepts only visible labels, so the page has to be on screen first. A
        // label that exists but is hidden does not count as said.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        bool said = false;
        for (QLabel *label : page->findChildren<QLabel *>())
            said = said || (label->isVisible() && label->text() == QStringLiteral("worked out from the drive"));
        QCOMPARE(said, workedOut);
    }

    // A guest's long name without a break in the room list leaves the card's buttons in sight.
    void roomListKeepsItsButtons()
    {
        AppStore store;
        // 120 wide letters without a space give word wrap no place to break, which is the case
        // that could push the buttons out of a page resized to 520.
        const QString name(120, u'W');
        const auto stay = record<TravelHotel>(QStringLiteral(R"({"id":"h1","name":"Europa","can_edit":true,"n_rooming":1,
            "rooms":[{"room":"101","room_type":"single","people":["%1"]}]})").arg(name).toUtf8());
        std::unique_ptr<QWidget> page(TravelHotelDetail::create(store, stay));
        page->resize(520, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QToolButton *edit = nullptr;
        for (QToolButton *b : page->findChildren<QToolButton *>()) {
            // Found by its accessible name, so that name is part of what this test fixes. A hidden
            // button with the same name is passed over.
            if (b->accessibleName() == QLatin1String("Edit room list") && b->isVisible())
                edit = b;
        }
        // QVERIFY leaves the function when it fails, which keeps the lines below from using a null
        // pointer.
        QVERIFY(edit);
        // The button's own position is relative to its parent, so it is mapped into the page
        // before its right edge is compared with the page width.
        const QRect shown = QRect(edit->mapTo(page.get(), QPoint(0, 0)), edit->size());
        QVERIFY2(shown.right() <= page->width(), qPrintable(QStringLiteral("button ends at %1 of %2").arg(shown.right()).arg(page->width())));
    }

    void infoGridSkipsEmptyValues()
    {
        std::unique_ptr<QWidget> none(TravelCards::infoGrid({{QStringLiteral("A"), std::nullopt}, {QStringLiteral("B"), QString()}}));
        // Neither a missing value nor an empty string puts anything into the grid. The cast is
        // unchecked, so the widget infoGrid() returns must keep a QGridLayout as its layout.
        QCOMPARE(static_cast<QGridLayout *>(none->layout())->count(), 0);
        std::unique_ptr<QWidget> spaces(TravelCards::infoGrid({{QStringLiteral("A"), QStringLiteral(" ")}, {QStringLiteral("B"), std::nullopt}, {QStringLiteral("C"), QStringLiteral("x")}}));
        QCOMPARE(static_cast<QGridLayout *>(spaces->layout())->rowCount(), 2);
        // For an empty or missing note there is no card at all, so callers have to expect null.
        QVERIFY(!TravelCards::noteCard(QString()));
        QVERIFY(!TravelCards::noteCard(std::nullopt));
    }

    // Travel and lodging are separate rights. With every kind shown the button is a "New" menu
    // with the permitted entries; with one kind chosen it becomes that kind's own add button.
    // Where the right is missing it keeps its text and is disabled.
    void addMenuByRights_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("items"); // of the "New" menu, "-" for a divider
        QTest::newRow("hotels only") << R"({"can_lodging":true})" << int(TravelKind::all) << "New" << true << QStringList{"Add hotel"};
        QTest::newRow("travel only") << R"({"can_travel":true})" << int(TravelKind::all) << "New" << true
                                     << QStringList{"Add flight", "Add transfer", "Add drive", "Add train"};
        // Travel entries come first, then the hotel. The divider appears just when both groups are
        // there, as the two rows above show none.
        QTest::newRow("both") << R"({"can_travel":true,"can_lodging":true})" << int(TravelKind::all) << "New" << true
                              << QStringList{"Add flight", "Add transfer", "Add drive", "Add train", "-", "Add hotel"};
        QTest::newRow("neither") << "{}" << int(TravelKind::all) << "New" << false << QStringList{};
        QTest::newRow("hotels kind, hotel right") << R"({"can_lodging":true})" << int(TravelKind::hotels) << "Add hotel" << true << QStringList{};
        // A train needs the travel right, so the lodging right does not enable the button.
        QTest::newRow("trains kind, hotel right") << R"({"can_lodging":true})" << int(TravelKind::trains) << "Add train" << false << QStringList{};
    }

    void addMenuByRights()
    {
        QFETCH(QString, rights);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(QStringList, items);
        auto &model = TravelModel::shared();
        model.setKind(TravelKind::Value(kind));
        // The rights come with the overview record, so kind and records are set before the button
        // is built and read.
        model.setRecordsForTesting(record<TravelOverview>(rights), std::nullopt);
        TravelAddMenu add;
        QCOMPARE(add.text(), text);
        QCOMPARE(add.isEnabled(), enabled);
        if (kind == TravelKind::all) {
            QMenu menu;
            add.fill(&menu);
            QStringList shown;
            for (QAction *action : menu.actions())
                shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            QCOMPARE(shown, items);
        } else {
            add.click(); // a disabled button opens nothing
            // With a single kind the click goes straight to the editor, so an open editor in the
            // model shows that it worked. init() has reset the model before this row.
            QCOMPARE(model.editor().has_value(), enabled);
        }
    }

    // The message depends on whether the filter hides something, whether the user may add, and
    // which kind is chosen. The button order matters too, with "Show all" in front.
    void emptyDetail_data()
    {
        QTest::addColumn<QString>("overview");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("showPast");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        // The one flight is past and showPast is off, so the list looks empty although there is a
        // trip. That calls for the filter message instead of the one for a tour without travel.
        QTest::newRow("hidden by filter") << R"({"can_travel":true,"flights":[{"id":"f","past":true}]})" << int(TravelKind::all) << false
                                          << "Past or other people's trips are hidden by the filter." << QStringList{"Show all", "Add flight", "Add transfer"};
        // Drives and trains may be added with this right as well, but under "all" the buttons
        // offered are just flight and transfer.
        QTest::newRow("travel right, all") << R"({"can_travel":true})" << int(TravelKind::all) << false
                                           << "Flights, transfers, drives, trains and hotels of the tour appear here." << QStringList{"Add flight", "Add transfer"};
        QTest::newRow("no rights") << "{}" << int(TravelKind::all) << false
                                   << "As soon as your tour manager adds travel or hotels, they appear here." << QStringList{};
        QTest::newRow("drives, may add") << R"({"can_travel":true})" << int(TravelKind::drives) << false
                                         << "Add the first one: it shows up here and on the day." << QStringList{"Add drive"};
        QTest::newRow("lodging only, all") << R"({"can_lodging":true})" << int(TravelKind::all) << false
                                           << "Flights, transfers, drives, trains and hotels of the tour appear here." << QStringList{"Add hotel"};
    }

    void emptyDetail()
    {
        QFETCH(QString, overview);
        QFETCH(int, kind);
        QFETCH(bool, showPast);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        auto &model = TravelModel::shared();
        model.setShowPast(showPast);
        model.setKind(TravelKind::Value(kind));
        model.setRecordsForTesting(record<TravelOverview>(overview), std::nullopt);
        TravelEmptyDetail empty;
        // message() is static and reads the shared model, so it has to be asked while this row's
        // kind and filters are still set.
        QCOMPARE(TravelEmptyDetail::message(), message);
        QCOMPARE(buttonTexts(&empty), buttons);
        // value(0) gives an empty string for an empty list, so the row without buttons passes this
        // check without an index error.
        if (buttons.value(0) == QLatin1String("Show all")) {
            // Takes the first push button, which relies on "Show all" being created before the add
            // buttons. Clicking it must lift both filters, past trips and only mine.
            empty.findChildren<QPushButton *>().first()->click();
            QVERIFY(model.showPast() && !model.onlyMine());
        }
    }

    // The list is built once and the model changed under it twice. The checks follow at once,
    // without a call on the list or a wait, so it must update itself directly when the records
    // change.
    void nightsSummary()
    {
        AppStore store;
        auto &model = TravelModel::shared();
        model.setRecordsForTesting(std::nullopt, record<TravelHotelNights>(R"({"n_hotel":3,"n_need":5,"n_missing":2,"n_bus":1,"nights":[{"date":"2025-03-01"}]})"));
        TravelNightsList list(store);
        QCOMPARE(list.headline()->text(), QStringLiteral("3 of 5 nights have a hotel"));
        QCOMPARE(list.bar()->maximum(), 5);
        QCOMPARE(list.bar()->value(), 3);
        // The counts choose singular or plural: 2 gives "nights", 1 gives "night".
        QCOMPARE(list.pills(), QStringList({"2 nights without hotel", "1 night on the bus"}));
        model.setRecordsForTesting(std::nullopt, record<TravelHotelNights>(R"({"nights":[]})"));
        QCOMPARE(list.headline()->text(), QStringLiteral("0 of 0 nights have a hotel"));
        // With nothing needed, 0 of 0 counts as done. The maximum must not simply be set to 0,
        // because a QProgressBar whose minimum and maximum are both 0 shows a busy indicator.
        QCOMPARE(list.bar()->value(), list.bar()->maximum()); // a full bar
        QCOMPARE(list.pills(), QStringList({"All nights covered"}));
        QCOMPARE(list.page(), QStringLiteral("empty"));
        // A missing nights list is not the same as an empty one: without the key the page is
        // "unavailable", with [] it is "empty".
        model.setRecordsForTesting(std::nullopt, record<TravelHotelNights>(R"({"n_missing":1})"));
        QCOMPARE(list.page(), QStringLiteral("unavailable"));
    }

    void routeChips()
    {
        const QList<TravelRouteSuggestion> routes{
            record<TravelRouteSuggestion>(R"({"from_label":"Hotel","to_label":"Venue","from_address":"A 1","to_address":""})"),
            record<TravelRouteSuggestion>(R"({"from_label":"Venue","to_label":"Hotel","to_hotel":true})"),
        };
        // Declared before the chips because their callback holds a reference to it.
        QList<QString> picked;
        // The first function decides which chip is checked, the second receives the route that was
        // clicked. Here the route to the hotel counts as chosen, so the last chip starts out
        // checked.
        TravelRouteChips chips(routes, [](const TravelRouteSuggestion &r) { return r.toHotel.value_or(false); },
                               [&](const TravelRouteSuggestion &r) { picked.append(r.toLabel); });
        QCOMPARE(chips.chips().size(), 2);
        QCOMPARE(chips.chips().first()->text(), QStringLiteral("Hotel → Venue"));
        // The empty to_address is left out along with any separator. The second route has no
        // addresses, so its tooltip is empty.
        QCOMPARE(chips.chips().first()->toolTip(), QStringLiteral("A 1"));
        QCOMPARE(chips.chips().last()->toolTip(), QString());
        QVERIFY(chips.chips().last()->isChecked());
        chips.chips().first()->click();
        QCOMPARE(picked, QList<QString>{QStringLiteral("Venue")});
        // Being chosen outranks the kind of destination: the same hotel route shows the checkmark
        // when selected and the bed when not.
        QCOMPARE(TravelRouteChips::symbol(routes.last(), true), QStringLiteral("checkmark"));
        QCOMPARE(TravelRouteChips::symbol(routes.last(), false), QStringLiteral("bed.double"));
        QCOMPARE(TravelRouteChips::symbol(routes.first(), false), QStringLiteral("mappin.and.ellipse"));
    }

    void routePreview_data()
    {
        QTest::addColumn<QString>("preview"); // "" for none
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("arrival");
        // A preview is shown even if the last attempt is marked as failed. The 1 in plus becomes "
        // +1" behind the arrival.
        QTest::newRow("preview wins over failed") << R"({"dist":"74 km","time":"1 h 5 min","estimate":true,"arrive":"23:40","plus":1})" << false << true
                                                  << "74 km · 1 h 5 min (estimate)" << "Arrival about 23:40 +1";
        // A missing time leaves the separator standing, hence "5 km · ". The preview is shown
        // while busy, and a plus of 0 is not written out.
        QTest::newRow("no plus when 0") << R"({"dist":"5 km","arrive":"10:00","plus":0})" << true << false << "5 km · " << "Arrival about 10:00";
        // The distance is what makes a preview count. With just a time the row falls back to the
        // waiting text and shows no arrival.
        QTest::newRow("no dist is no preview") << R"({"time":"1 h"})" << true << false << "Working out the drive …" << "";
        QTest::newRow("failed") << "" << false << true << "No route found. Check the addresses or enter the arrival yourself." << "";
        // Idle has the same text as busy, so the spinner is what tells the two apart.
        QTest::newRow("idle") << "" << false << false << "Working out the drive …" << "";
    }

    void routePreview()
    {
        QFETCH(QString, preview);
        QFETCH(bool, busy);
        QFETCH(bool, failed);
        QFETCH(QString, message);
        QFETCH(QString, arrival);
        const std::optional<TravelRoutePreview> p = preview.isEmpty() ? std::nullopt : std::optional(record<TravelRoutePreview>(preview));
        TravelRoutePreviewRow row(p, busy, failed);
        QCOMPARE(row.message(), message);
        QCOMPARE(row.arrival(), arrival);
        // The spinner follows busy alone, whether or not a preview is on show.
        QCOMPARE(row.showsSpinner(), busy);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the class. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TravelViewsTest)
#include "tst_views.moc"
