// The rules of the day sheet that need no service: the today clock, the off-day helpers,
// symbols and texts of the cards, and where the list, strip and stepper move the selection.

#include "app/ShellHooks.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Json.h"
#include "core/Settings.h"
#include "core/Warmup.h"
#include "days/DayActions.h"
#include "days/DayAdvanceStatus.h"
#include "days/DayFold.h"
#include "days/DayInfoCards.h"
#include "days/DaySelection.h"
#include "days/DayTypeColor.h"
#include "design/EventIcon.h"
#include "days/EventRow.h"
#include "core/Maps.h"
#include "design/PhoneLink.h"
#include "days/ShowCard.h"
#include "days/ShowLinksLine.h"
#include "days/TodayClock.h"
#include "days/TodayHeader.h"
#include "days/TodayOffCard.h"
#include "days/TodayShowCard.h"
#include "design/TypeChip.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Builds an event whose name equals its id, so a row can steer name-based rules and still be
// recognised by id. Empty start or end text leaves the optional unset, which is how the tables
// express an event without a time.
DayDetail::Event item(const QString &id, const QString &start, const QString &end, bool nextDay = false, bool isNow = false)
{
    DayDetail::Event e;
    e.id = id;
    e.name = id;
    if (!start.isEmpty())
        e.startLocal = start;
    if (!end.isEmpty())
        e.endLocal = end;
    // Both flags stay unset when false instead of holding a JSON false, so the plain case looks
    // like an event whose data has no such field.
    if (nextDay)
        e.nextDay = JSONValue::fromBool(true);
    if (isNow)
        e.isNow = JSONValue::fromBool(true);
    return e;
}

// As with item(), empty or false arguments leave the field unset. Only the date is filled in every
// case, because the selection and next-show rules compare days by it.
DaySummary summary(const QString &date, const QString &type = {}, bool hidden = false, const QString &status = {})
{
    DaySummary d;
    d.date = date;
    if (!type.isEmpty())
        d.type = type;
    if (hidden)
        d.hidden = JSONValue::fromBool(true);
    if (!status.isEmpty())
        d.status = status;
    return d;
}

// A store with a tour, its days and the user's rights; nothing goes over the network.
void prepare(AppStore &store, const QList<DaySummary> &days, const QStringList &rights, const std::optional<QString> &date)
{
    Tour tour{QStringLiteral("t1"), QStringLiteral("Tour"), std::nullopt, QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")};
    store.setTours({tour});
    store.setDays(days);
    // Needed by the stepper test: with off days hidden, a day marked hidden drops out of the
    // visible list but can still be the selected one.
    store.setHideOffDays(true);
    TourAccess access;
    access.edit = rights.contains(QStringLiteral("edit"));
    // Every right becomes an area, "edit" included, and "edit" also sets its own flag above. A
    // right missing from the list is simply absent from areas, not stored as false.
    for (const QString &r : rights)
        access.areas.insert(r, true);
    store.setAccess(access);
    // Written directly: selecting through the setters would start loads.
    store.setSelectedDate(date);
}

} // namespace

// Qt Test runs each private slot and, where a slot with the same name plus _data exists, repeats
// it for every row of that table. QTEST compares a result with the named column of the current
// row. Several tests touch state that outlives them (settings, the card's test clock, the shell
// hooks, the shared fold state), so each of those sets it up or resets it itself.
class DaySheetLogicTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the other slots. Test mode has to come first: it redirects the
        // QStandardPaths locations, so anything resolved through them afterwards lies apart from
        // the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        Settings::clear();
        // As at start-up: the symbol table is made ready on another thread first.
        Warmup({&EventIcon::prepare}).wait();
    }

    void minutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // -1: unreadable
        QTest::newRow("spaces around") << " 09:30 " << qint64(570);
        // Parts need no leading zero: 9 * 60 + 5 = 545.
        QTest::newRow("short parts") << "9:5" << qint64(545);
        QTest::newRow("seconds ignored") << "09:30:59" << qint64(570);
        QTest::newRow("last minute") << "23:59" << qint64(1439);
        // Hours aren't capped at 23: 25 * 60 = 1500, which is 01:00 counted from the start of the
        // day before. Slots past midnight use the same scale.
        QTest::newRow("past a day") << "25:00" << qint64(1500);
        // Minutes aren't capped either and carry over by plain arithmetic: 10 * 60 + 75 = 675, the
        // same as 11:15.
        QTest::newRow("minute past 59") << "10:75" << qint64(675);
        QTest::newRow("no colon") << "0930" << qint64(-1);
        QTest::newRow("no hour") << ":30" << qint64(-1);
        QTest::newRow("letters") << "09:xx" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // Twenty nines exceed the signed 64-bit range, so reading the number itself fails.
        QTest::newRow("hour beyond integers") << "99999999999999999999:00" << qint64(-1);
        // This hour is the largest signed 64-bit value, so it can be read, but multiplying it by
        // 60 would overflow. The result must be empty and not a wrapped number.
        QTest::newRow("hour too large to multiply") << "9223372036854775807:00" << qint64(-1);
    }
    void minutes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        const auto got = TodayClock::minutes(text);
        // Unreadable text must give an empty optional, so a returned value of -1 would fail here.
        // In the other branch value_or(-1) turns a missing result into a mismatch.
        if (expected < 0)
            QVERIFY(!got);
        else
            QCOMPARE(got.value_or(-1), expected);
    }

    void slotsRunPastMidnight_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("nextDay");
        QTest::addColumn<qint64>("startMinute");
        QTest::addColumn<qint64>("endMinute");
        // An end before the start belongs to the following day: 01:00 is minute 60, less than
        // 1380, so a day of 1440 is added and the end becomes 1500.
        QTest::newRow("over midnight") << "23:00" << "01:00" << false << qint64(1380) << qint64(1500);
        // nextDay moves the start by 1440 first (1380 to 2820). The end must land after that
        // start, so it moves by two days in all: 60 + 2880 = 2940.
        QTest::newRow("night after") << "23:00" << "01:00" << true << qint64(2820) << qint64(2940);
        // Equal times give a slot of zero length. Only an end earlier than the start is pushed on,
        // otherwise this event would last 24 hours.
        QTest::newRow("no length") << "10:00" << "10:00" << false << qint64(600) << qint64(600);
        QTest::newRow("next day start") << "01:00" << "02:00" << true << qint64(1500) << qint64(1560);
    }
    void slotsRunPastMidnight()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, nextDay);
        const auto slot = TodayClock::slotsOf({item(QStringLiteral("a"), start, end, nextDay)}).first();
        QTEST(slot.start.value_or(-1), "startMinute");
        QTEST(slot.end.value_or(-1), "endMinute");
    }

    void pickNowAndNext_data()
    {
        // now is counted in minutes from the start of the sheet's day, like the slots. An empty
        // text in current or next means that nothing is picked.
        QTest::addColumn<QList<DayDetail::Event>>("events");
        QTest::addColumn<int>("now");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        const auto e = [](const char *id, const char *s, const char *t, bool nd = false, bool now = false) {
            return item(QString::fromLatin1(id), QString::fromLatin1(s), QString::fromLatin1(t), nd, now);
        };
        // The slot runs from 1320 to 1560, so 1410 (23:30) lies inside it.
        QTest::newRow("over midnight at 23:30") << QList{e("late", "22:00", "02:00")} << 1410 << "late" << "";
        // At minute 30 the slot 1380 to 1500 hasn't begun on this day's scale, so "late" is still
        // to come and becomes next. "marked" has no times at all and is current purely through its
        // isNow flag.
        QTest::newRow("over midnight at 00:30: only the server's mark")
            << QList{e("late", "23:00", "01:00"), e("marked", "", "", false, true)} << 30 << "marked" << "late";
        // At 1290 (21:30) both "long" and "short" are running, and the one further down the list
        // is chosen. "after" starts at 1350 and is next.
        QTest::newRow("overlap: later in the list wins")
            << QList{e("long", "20:00", "23:00"), e("short", "21:00", "22:00"), e("after", "22:30", "23:00")} << 1290
            << "short" << "after";
        // At 1330 (22:10) the show ended ten minutes ago. The bus has its start at 60 + 1440 =
        // 1500, so it counts as ahead; without the shift it would look long past.
        QTest::newRow("next day item is next in the evening")
            << QList{e("show", "20:00", "22:00"), e("bus", "01:00", "", true)} << 1330 << "" << "bus";
        // Both events lie ahead of minute 600. "b" at 1080 is chosen although "a" starts earlier
        // at 1020: the search takes the first match in the list and doesn't sort by time.
        QTest::newRow("list order decides next")
            << QList{e("b", "18:00", ""), e("a", "17:00", "")} << 600 << "" << "b";
        QTest::newRow("no start is never next") << QList{e("x", "", "")} << 600 << "" << "";
        // The start at 1200 is still ahead of 600, so this event would also qualify as next if the
        // current one weren't left out.
        QTest::newRow("current never shows again as next")
            << QList{e("marked", "20:00", "21:00", false, true)} << 600 << "marked" << "";
        QTest::newRow("all done") << QList{e("a", "08:00", "09:00")} << 1200 << "" << "";
    }
    void pickNowAndNext()
    {
        QFETCH(QList<DayDetail::Event>, events);
        QFETCH(int, now);
        const QList<TodayClock::Slot> laid = TodayClock::slotsOf(events);
        // The pick holds optional indexes into the list it was given, so they must be looked up in
        // that same list. An empty index is compared as an empty id.
        const TodayClock::Pick pick = TodayClock::pick(laid, now);
        QTEST(pick.current ? laid.at(*pick.current).event.id : QString(), "current");
        QTEST(pick.next ? laid.at(*pick.next).event.id : QString(), "next");
    }

    // Checks the texts built from the slots and the pick. With now at 1410, "late" (1320 to 1560)
    // is running and the bus (1500) is ahead.
    void showCardLines()
    {
        DayDetail day;
        day.date = QStringLiteral("2025-06-01");
        day.events = QList{item(QStringLiteral("late"), QStringLiteral("22:00"), QStringLiteral("02:00")),
                           item(QStringLiteral("bus"), QStringLiteral("01:00"), {}, true)};
        // Receives the sentence to show in place of the lines when there are none.
        QString empty;
        const auto lines = TodayShowCard::lines(day, 23 * 60 + 30, &empty);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).label, QStringLiteral("Now"));
        QVERIFY(lines.at(0).solid);
        // The remaining time comes from the slot, 1560 - 1410 = 150 minutes, while the end is
        // written as the clock time 02:00 and not as a minute past 24 hours.
        QCOMPARE(lines.at(0).trailing.value_or(QString()), QStringLiteral("until 02:00 · 2h 30m left"));
        QCOMPARE(lines.at(1).label, QStringLiteral("Next"));
        // 1500 - 1410 = 90 minutes. The next-day shift is what keeps this wait positive.
        QCOMPARE(lines.at(1).trailing.value_or(QString()), QStringLiteral("in 1h 30m"));

        // A day without events and a day whose events are all over both yield no current or next,
        // but they must be told apart in the text.
        DayDetail none;
        TodayShowCard::lines(none, 600, &empty);
        QCOMPARE(empty, QStringLiteral("No schedule for today yet."));
        day.events = QList{item(QStringLiteral("a"), QStringLiteral("08:00"), QStringLiteral("09:00"))};
        TodayShowCard::lines(day, 1200, &empty);
        QCOMPARE(empty, QStringLiteral("Today's schedule is done."));
    }

    // A tick that finds the same lines keeps them; one a minute later shows the new times.
    void showCardRedrawsWhenItsLinesChange()
    {
        DayDetail day;
        day.date = QStringLiteral("2025-06-01");
        // A fixed zone makes the card's minute equal to the hour and minute of the test clock,
        // whatever zone the machine is in.
        day.tz = QStringLiteral("UTC");
        day.events = QList{item(QStringLiteral("Bus call"), QStringLiteral("10:00"), {})};
        QDateTime at(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);
        // The clock reads the local variable by reference, so assigning to it later moves the
        // card's time without installing a new clock.
        TodayShowCard::setClockForTesting([&at] { return at; });
        // Takes the expected text from the same function the card uses, so this test is about
        // redrawing and not about the wording.
        const auto trailing = [&day](int minute) { return *TodayShowCard::lines(day, minute).at(0).trailing; };
        const auto label = [](QWidget &card, const QString &text) -> QLabel * {
            // Labels dropped with deleteLater() remain children until their deferred delete is
            // handled. Flushing those events first keeps the search from finding a label that has
            // already been replaced.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QLabel *l : card.findChildren<QLabel *>()) {
                if (l->text() == text && !l->isHidden())
                    return l;
            }
            return nullptr;
        };
        TodayShowCard card(day);
        card.show();
        // A QPointer turns null when its label is destroyed. The comparison after the tick
        // therefore notices a rebuilt card even if a new label happened to get the old address.
        const QPointer<QLabel> first = label(card, trailing(9 * 60));
        QVERIFY(first);
        card.tick();
        QCOMPARE(label(card, trailing(9 * 60)), first.data());

        // The wait until 10:00 drops from 60 to 59 minutes, so the text has to change: the new one
        // must be present and the old one gone.
        at = at.addSecs(60);
        card.tick();
        QVERIFY(label(card, trailing(9 * 60 + 1)));
        QVERIFY(!label(card, trailing(9 * 60)));
        // The clock is shared by all cards and refers to a local variable, so it must be taken out
        // before this function ends.
        TodayShowCard::setClockForTesting(nullptr);
    }

    void nowFollowsTheDaysZone()
    {
        // Midnight UTC on a June day: Tokyo is nine hours ahead (540), and Berlin is on summer
        // time, two hours ahead (120). Using Berlin's winter offset would give 60.
        const QDateTime instant(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
        QCOMPARE(TodayClock::now(instant, QStringLiteral("Asia/Tokyo")), 9 * 60);
        QCOMPARE(TodayClock::now(instant, QStringLiteral("Europe/Berlin")), 2 * 60);
        // An unknown zone name and a missing one both fall back to the system's zone. The expected
        // minute is worked out from that zone here, so the test holds on any machine.
        const QTime local = instant.toTimeZone(QTimeZone::systemTimeZone()).time();
        QCOMPARE(TodayClock::now(instant, QStringLiteral("Mars/Base")), local.hour() * 60 + local.minute());
        QCOMPARE(TodayClock::now(instant, std::nullopt), local.hour() * 60 + local.minute());
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("minutes") << qint64(45) << "45m";
        QTest::newRow("hours and minutes") << qint64(150) << "2h 30m";
        QTest::newRow("whole hours") << qint64(120) << "2h";
        // Time already run out is shown as zero, without a minus sign.
        QTest::newRow("negative") << qint64(-5) << "0m";
    }
    void durations()
    {
        QFETCH(qint64, minutes);
        QTEST(TodayClock::duration(minutes), "text");
    }

    void offDayHelpers_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("countdown");
        QTest::newRow("tomorrow") << "2025-06-03" << "2025-06-04" << "Tomorrow";
        QTest::newRow("in 2 days") << "2025-06-03" << "2025-06-05" << "in 2 days";
        QTest::newRow("in 3 days") << "2025-06-03" << "2025-06-06" << "in 3 days";
        // A gap of zero days reads the same as a gap of one; counting in days starts at two.
        QTest::newRow("same day") << "2025-06-03" << "2025-06-03" << "Tomorrow";
        // A date that can't be read gives an empty text instead of a made-up number.
        QTest::newRow("unreadable") << "2025-06-03" << "soon" << "";
    }
    void offDayHelpers()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QTEST(TodayOffCard::countdown(from, to), "countdown");
    }

    void nextShowAndHeadline()
    {
        // Searching from 3 June, each day but the last is passed over for its own reason: the 3rd
        // is the start day itself, the 4th is off, and the 5th is a show but cancelled.
        QList<DaySummary> days{summary(QStringLiteral("2025-06-03"), QStringLiteral("Show")),
                               summary(QStringLiteral("2025-06-04"), QStringLiteral("off")),
                               summary(QStringLiteral("2025-06-05"), QStringLiteral("Show"), false, QStringLiteral("cancelled")),
                               summary(QStringLiteral("2025-06-06"), QStringLiteral("Showcase rehearsal"))};
        days[3].place = QStringLiteral("Tivoli");
        days[3].city = QStringLiteral("Utrecht");
        const auto next = TodayOffCard::nextShow(days, QStringLiteral("2025-06-03"));
        QVERIFY(next);
        // "Showcase rehearsal" is accepted because a day's type only has to contain the word.
        // EventIcon::isAct is stricter and refuses "Showcase" as an event name.
        QCOMPARE(next->date, QStringLiteral("2025-06-06"));
        QCOMPARE(TodayOffCard::headline(*next), QStringLiteral("Tivoli, Utrecht · Fri, 6 Jun"));
        // When place and city are the same text, the headline names it once.
        DaySummary same = *next;
        same.place = QStringLiteral("Utrecht");
        QCOMPARE(TodayOffCard::headline(same), QStringLiteral("Utrecht · Fri, 6 Jun"));
        // Without the 6th no day qualifies, so the result is empty; a cancelled show isn't used as
        // a last resort.
        QVERIFY(!TodayOffCard::nextShow(days.mid(0, 3), QStringLiteral("2025-06-03")));
        QVERIFY(TodayOffCard::nextShow({summary(QStringLiteral("2025-06-09"), QStringLiteral("Club gig"))}, QStringLiteral("2025-06-03")));
    }

    void eventIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("load-in") << "Load-in" << "shippingbox";
        QTest::newRow("lunch") << "Lunch with promoter" << "fork.knife";
        // Two rules fit this name, check-in and airport. The airport must be tried first, or every
        // airport check-in would get the hotel's bed.
        QTest::newRow("airport check-in before hotel rule") << "Check-in Airport" << "airplane";
        QTest::newRow("hotel check-in") << "Hotel check-in" << "bed.double";
        QTest::newRow("gym") << "Gym" << "dumbbell";
        // "clock" is the symbol for names that no rule matches. This row shows that "gym" must
        // stand as a whole word.
        QTest::newRow("gymnastics") << "Gymnastics" << "clock";
        QTest::newRow("meet and greet") << "Meet & Greet" << "person.2";
        QTest::newRow("set times") << "Set times" << "music.mic";
        QTest::newRow("doors with spaces") << "  Doors  " << "ticket";
        QTest::newRow("umlaut") << "FRÜHSTÜCK" << "fork.knife";
        QTest::newRow("empty") << "" << "clock";
        // Optional hyphens and spaces, in either case.
        QTest::newRow("pickup as one word") << "Pickup at venue" << "bus";
        QTest::newRow("load out with a space") << "LOAD OUT" << "shippingbox";
        QTest::newRow("get-in") << "Get-in" << "shippingbox";
        QTest::newRow("line-check") << "Line-check" << "waveform";
        QTest::newRow("meet n greet") << "meet n greet" << "person.2";
        QTest::newRow("meet+greet") << "Meet+greet" << "person.2";
        QTest::newRow("checkin with the airport after it") << "Checkin Flughafen" << "airplane";
        QTest::newRow("check-out") << "Check-out" << "bed.double";
        // Word edges: only where a name asks for them.
        QTest::newRow("bus ends a word") << "Bus call" << "bus";
        // "bus" needs a word edge after it but not before it, so compounds ending in it match.
        QTest::newRow("bus inside a word") << "Minibus" << "bus";
        // Here "bus" is followed by more letters and doesn't match, which leaves the name to the
        // lunch rule.
        QTest::newRow("bus starting a word") << "Business lunch" << "fork.knife";
        QTest::newRow("drive as a word") << "Test drive" << "truck.box";
        QTest::newRow("driver") << "Driver meeting" << "clock";
        QTest::newRow("tickets") << "Tickets" << "ticket";
        QTest::newRow("ticketing") << "Ticketing meeting" << "clock";
        QTest::newRow("set inside reset") << "Reset" << "clock";
        QTest::newRow("dj set") << "DJ set" << "music.mic";
        QTest::newRow("probe") << "Probe" << "music.mic";
        QTest::newRow("proben") << "Proben" << "clock";
        QTest::newRow("tv") << "TV" << "person.2";
        QTest::newRow("tvs") << "TVs" << "clock";
        QTest::newRow("a letter with an umlaut is part of the word") << "Probeübung" << "clock";
        // Digits and underscores count as part of the word, as letters do, while the hyphen two
        // rows below ends it.
        QTest::newRow("gym before a digit") << "Gym2" << "clock";
        QTest::newRow("gym before an underscore") << "gym_pass" << "clock";
        QTest::newRow("gym before a hyphen") << "Gym-pass" << "dumbbell";
        QTest::newRow("German guest list in capitals") << "GÄSTELISTE" << "person.badge.plus";
        QTest::newRow("Mittagessen") << "Mittagessen" << "fork.knife";
        QTest::newRow("payout") << "Payout" << "banknote";
        QTest::newRow("blanks around, no-break too") << QString::fromUtf8("\u00a0\tGym\u00a0") << "dumbbell";
    }
    void eventIcons()
    {
        QFETCH(QString, name);
        QTEST(EventIcon::symbol(name), "symbol");
    }

    void actTest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<bool>("act");
        QTest::newRow("support") << "Support: Band X" << "" << true;
        QTest::newRow("SHOW") << "SHOW" << "" << true;
        // For an event name "show" must be a whole word, unlike the type of a day in nextShow().
        QTest::newRow("showcase") << "Showcase" << "" << false;
        QTest::newRow("headliner") << "Headliner set" << "" << true;
        // The artist's name is compared without regard to case or blanks around it.
        QTest::newRow("artist name") << "the band" << "  The Band " << true;
        QTest::newRow("empty artist") << "the band" << "" << false;
    }
    void actTest()
    {
        QFETCH(QString, name);
        QFETCH(QString, artist);
        // The table can't hold an optional, so an empty artist stands for none. "the band" is then
        // no act, as nothing in the name itself says so.
        QTEST(EventIcon::isAct(name, artist.isEmpty() ? std::nullopt : std::optional(artist)), "act");
    }

    void eventRowTexts()
    {
        DayDetail::Event e = item(QStringLiteral("a"), QStringLiteral("14:30"), {});
        QCOMPARE(EventRow::changedText(e), QStringLiteral("Changed"));
        e.previousLocal = QStringLiteral("14:00");
        QCOMPARE(EventRow::changedText(e), QStringLiteral("Changed · was 14:00"));
        // The optional now holds an empty text, which still counts as a previous time. The wording
        // depends on whether the field is set, not on whether it has content.
        e.previousLocal = QString();
        QCOMPARE(EventRow::changedText(e), QStringLiteral("Changed · was "));
        QVERIFY(!EventRow::lengthText(e));
        // Zero minutes is treated like an unknown length: no text, rather than "0 min".
        e.minutes = 0;
        QVERIFY(!EventRow::lengthText(e));
        e.minutes = 90;
        QCOMPARE(EventRow::lengthText(e).value_or(QString()), QStringLiteral("90 min"));
        // The event is named "a", which says nothing about music; the microphone comes from the
        // act kind alone.
        e.actKind = QStringLiteral("support");
        QCOMPARE(EventRow::symbolFor(e, std::nullopt), QStringLiteral("music.mic"));
        QCOMPARE(EventRow::timeColumnWidth(), 54);
    }

    void showStatus_data()
    {
        QTest::addColumn<QByteArray>("show");
        QTest::addColumn<QString>("status");
        QTest::newRow("hold with number") << QByteArray(R"({"status":"hold","hold_no":2})") << "Hold #2";
        // The number is added only for the exact lower-case status "hold". The capitalised form is
        // still displayed, but hold_no is ignored.
        QTest::newRow("capital Hold gets no number") << QByteArray(R"({"status":"Hold","hold_no":2})") << "Hold";
        QTest::newRow("hold without number") << QByteArray(R"({"status":"hold"})") << "Hold";
        // Each word gets a capital first letter and small letters after it, so "SALE" is changed
        // as well.
        QTest::newRow("words capitalised") << QByteArray(R"({"status":"on SALE now"})") << "On Sale Now";
        QTest::newRow("no status") << QByteArray(R"({})") << "";
    }
    void showStatus()
    {
        QFETCH(QByteArray, show);
        const auto s = Json::decode<DayDetail::Show>(show);
        QTEST(ShowCard::statusText(s).value_or(QString()), "status");
    }

    void showRows()
    {
        const auto show = Json::decode<DayDetail::Show>(
            R"({"capacity":0,"supports":["A","B"],"ticket_price":25,"currency":"EUR","promoter":{"phone":"+49 1"},"agency":{"name":"","phone":""}})");
        const auto rows = ShowCard::rows(show);
        // The rows have fixed positions and stay in the list without a value, so the indexes below
        // hold whatever the show contains.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.at(1).second.value_or(QString()), QStringLiteral("A, B"));
        // A capacity of 0 is a given value and is shown, in contrast to the event length, where 0
        // means nothing to show.
        QCOMPARE(rows.at(2).second.value_or(QString()), QStringLiteral("0"));
        QCOMPARE(rows.at(3).second.value_or(QString()), QStringLiteral("25 EUR"));
        // The promoter has no name, so the phone number takes its place.
        QCOMPARE(rows.at(4).second.value_or(QString()), QStringLiteral("+49 1"));
        // Empty name and phone count as missing: the agency row remains but has no value.
        QVERIFY(!rows.at(5).second);
        // A currency without a price gives no text, so a lone "EUR" can't appear.
        const auto noPrice = Json::decode<DayDetail::Show>(R"({"currency":"EUR"})");
        QVERIFY(!ShowCard::rows(noPrice).at(3).second);
        // With no show at all there are no rows, not seven empty ones.
        QVERIFY(ShowCard::rows(std::nullopt).isEmpty());
    }

    void advanceStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("done") << "done" << 5 << 5 << "Done" << int(RBTone::Accent);
        // "done" is believed only when the points agree: with 3 of 5 ticked it is reported as in
        // progress, in both label and tone.
        QTest::newRow("done with open points") << "done" << 3 << 5 << "In progress · 3 of 5" << int(RBTone::Info);
        // With a total of 0 the count is left out instead of reading "0 of 0".
        QTest::newRow("open, no points") << "open" << 0 << 0 << "Not started" << int(RBTone::Neutral);
        // The reverse isn't inferred: all points ticked doesn't turn "open" into done.
        QTest::newRow("open, all ticked") << "open" << 5 << 5 << "Not started · 5 of 5" << int(RBTone::Neutral);
        QTest::newRow("sent") << "sent" << 2 << 7 << "Sent to venue · 2 of 7" << int(RBTone::Warning);
        // The status is compared with its case, so "Sent" isn't recognised and falls into the
        // general in-progress wording.
        QTest::newRow("Sent capitalised") << "Sent" << 2 << 7 << "In progress · 2 of 7" << int(RBTone::Info);
    }
    void advanceStatus()
    {
        QFETCH(QString, status);
        QFETCH(int, done);
        QFETCH(int, total);
        const DayAdvanceInfo info{status, done, total};
        QTEST(DayAdvanceStatus::label(info), "label");
        QTEST(int(DayAdvanceStatus::tone(info).kind()), "tone");
    }

    void showLinks_data()
    {
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("advance");
        QTest::addColumn<bool>("settlement");
        // An off day with an advance block: the advance link needs the block and the right, but
        // not a show day.
        const QByteArray advancing = R"({"date":"2025-06-01","entries":[{"type":"off"}],"advance":{"status":"open","done":0,"total":3}})";
        QTest::newRow("advancing right only") << advancing << QStringList{"advancing"} << true << false;
        QTest::newRow("show day, money") << QByteArray(R"({"date":"2025-06-01","is_show":"Yes"})") << QStringList{"money"} << false << true;
        // A "no" doesn't settle the matter. It makes the rule look at the entry types, and
        // "Festival" counts as a show.
        QTest::newRow("no falls back to type")
            << QByteArray(R"({"date":"2025-06-01","is_show":"no","entries":[{"type":"Festival"}]})") << QStringList{"money"} << false << true;
        QTest::newRow("zero falls back, no show type")
            << QByteArray(R"({"date":"2025-06-01","is_show":0,"entries":[{"type":"travel"}]})") << QStringList{"money"} << false << false;
        QTest::newRow("number 2") << QByteArray(R"({"date":"2025-06-01","is_show":2})") << QStringList{"money"} << false << true;
        // The day is a show but the money right is missing, so there is no settlement link. The
        // advancing right alone gives no link either, since the day has no advance block.
        QTest::newRow("no money right") << QByteArray(R"({"date":"2025-06-01","is_show":true})") << QStringList{"advancing"} << false << false;
    }
    void showLinks()
    {
        QFETCH(QByteArray, day);
        QFETCH(QStringList, rights);
        AppStore store;
        prepare(store, {}, rights, std::nullopt);
        const DayDetail d = Json::decode<DayDetail>(day);
        QTEST(ShowLinksLine::hasAdvanceLink(store, d), "advance");
        QTEST(ShowLinksLine::hasSettlementLink(store, d), "settlement");
        ShowLinksLine line(store, d);
        // Nothing calls show() here, so the visibility found is what the line set for itself: it
        // hides when it has neither link.
        QCOMPARE(line.isVisibleTo(nullptr) || !line.isHidden(), line.advanceLink() || line.settlementLink());
    }

    // The "Advance" link of a show day opens advancing through the hook the advance screens hand
    // in (on that day's sheet); without one it opens the advance section as it is.
    void advanceLinkOpensThroughTheHook_data()
    {
        QTest::addColumn<bool>("handedIn");
        QTest::newRow("hook handed in") << true;
        QTest::newRow("no hook") << false;
    }
    void advanceLinkOpensThroughTheHook()
    {
        QFETCH(bool, handedIn);
        // Hooks are registered for the whole process. Clearing them first makes the "no hook" row
        // independent of what ran before.
        ShellHooks::clearForTesting();
        QStringList opened;
        if (handedIn)
            ShellHooks::provide(ShellHooks::Hook::advanceDay,
                                [&](AppStore &, QWidget *, const QString &date) { opened << date; });
        AppStore store;
        prepare(store, {}, {QStringLiteral("advancing")}, std::nullopt);
        // Starting in the days section makes the two outcomes distinguishable: the hook leaves the
        // section as it is, the fallback changes it to advance.
        store.setSection(TourSection::days);
        ShowLinksLine line(store, Json::decode<DayDetail>(QByteArray(R"({"date":"2025-06-01","entries":[{"type":"off"}],
            "advance":{"status":"open","done":0,"total":3}})")));
        line.show();
        QVERIFY(line.advanceLink());
        QTest::mouseClick(line.advanceLink(), Qt::LeftButton);
        QCOMPARE(opened, handedIn ? QStringList{QStringLiteral("2025-06-01")} : QStringList());
        QCOMPARE(store.section(), handedIn ? TourSection::days : TourSection::advance);
        // The hook provided above refers to this function's local list, so it must not stay
        // registered after the return.
        ShellHooks::clearForTesting();
    }

    void todayShowDay_data()
    {
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<bool>("show");
        // An empty show block is enough to make it a show day, even though the entry says "off".
        QTest::newRow("show block") << QByteArray(R"({"date":"x","show":{},"entries":[{"type":"off"}]})") << true;
        // All entries are considered, not just the first, and the type only has to contain "gig".
        QTest::newRow("gig night") << QByteArray(R"({"date":"x","entries":[{"type":"off"},{"type":"Gig night"}]})") << true;
        QTest::newRow("off") << QByteArray(R"({"date":"x","entries":[{"type":"off"}]})") << false;
        QTest::newRow("no entries") << QByteArray(R"({"date":"x"})") << false;
    }
    void todayShowDay()
    {
        QFETCH(QByteArray, day);
        QTEST(TodayHeader::isShowDay(Json::decode<DayDetail>(day)), "show");
    }

    void typeChipAndColour_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("colour");
        QTest::newRow("festival") << "Festival day" << int(RBTone::Accent) << "#13c477";
        // Where a type names two kinds, show wins over travel, and in a row below over off, for
        // the chip's tone and the colour alike.
        QTest::newRow("show and travel") << "Show travel" << int(RBTone::Accent) << "#13c477";
        QTest::newRow("fahr") << "Fahrtag" << int(RBTone::Info) << "#f0a400";
        // The chip has fewer tones than there are colours: off, rehearsal, press and other days
        // are all neutral and differ only in colour.
        QTest::newRow("off") << "Day off" << int(RBTone::Neutral) << "#3b82f6";
        QTest::newRow("rehearsal") << "Rehearsal" << int(RBTone::Neutral) << "#8b5cf6";
        QTest::newRow("probe") << "Probe" << int(RBTone::Neutral) << "#8b5cf6";
        QTest::newRow("show and off") << "Show off" << int(RBTone::Accent) << "#13c477";
        QTest::newRow("press") << "Promo day" << int(RBTone::Neutral) << "#ec4899";
        QTest::newRow("other") << "Other" << int(RBTone::Neutral) << "#94a39b";
    }
    void typeChipAndColour()
    {
        QFETCH(QString, type);
        QTEST(int(TypeChip::tone(type).kind()), "tone");
        // QColor::name() writes #rrggbb in lower case, which is why the table's colours are in
        // lower case too.
        QTEST(DayTypeColor::color(type).name(), "colour");
    }

    void stepperAndStrip_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        // Visible: 01, 02, 04, 05; 03 is a hidden off day.
        QTest::newRow("first") << "2025-06-01" << "" << "2025-06-02";
        QTest::newRow("middle") << "2025-06-02" << "2025-06-01" << "2025-06-04";
        QTest::newRow("last") << "2025-06-05" << "2025-06-04" << "";
        // The selected day needn't be in the visible list. Its date is placed between the visible
        // ones, and the steps lead to the nearest on each side.
        QTest::newRow("hidden day") << "2025-06-03" << "2025-06-02" << "2025-06-04";
        // From a date beyond the list, stepping back reaches the last day and there is no step
        // forward.
        QTest::newRow("after every day") << "2025-07-01" << "2025-06-05" << "";
        QTest::newRow("none") << "" << "" << "";
    }
    void stepperAndStrip()
    {
        QFETCH(QString, selected);
        AppStore store;
        prepare(store,
                {summary(QStringLiteral("2025-06-01")), summary(QStringLiteral("2025-06-02")),
                 summary(QStringLiteral("2025-06-03"), QStringLiteral("off"), true), summary(QStringLiteral("2025-06-04")),
                 summary(QStringLiteral("2025-06-05"))},
                {}, selected.isEmpty() ? std::nullopt : std::optional(selected));
        QTEST(DaySelection::adjacentDay(store, -1).value_or(QString()), "previous");
        QTEST(DaySelection::adjacentDay(store, 1).value_or(QString()), "next");
        // The strip shows a selected hidden day in its place and steps to its neighbours.
        const QList<DaySummary> strip = DaySelection::stripDays(store);
        // The hidden day joins the strip only while it is selected: four visible days, five with
        // it.
        QCOMPARE(strip.size(), selected == QLatin1String("2025-06-03") ? 5 : 4);
        if (selected == QLatin1String("2025-06-03")) {
            QCOMPARE(strip.at(2).date, selected);
            QCOMPARE(DaySelection::stripNeighbour(strip, selected, -1).value_or(QString()), QStringLiteral("2025-06-02"));
        }
        // The strip steps from the selected chip, so a date with no chip has no neighbour, whereas
        // adjacentDay() above goes by date and still finds 5 June.
        if (selected == QLatin1String("2025-07-01"))
            QVERIFY(!DaySelection::stripNeighbour(strip, selected, -1)); // no chip is selected
    }

    void defaultDay_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("picked");
        QTest::newRow("today") << "2025-06-02" << "2025-06-02";
        // 3 June isn't in the list, so the next day that is gets picked.
        QTest::newRow("first after today") << "2025-06-03" << "2025-06-04";
        QTest::newRow("tour over: first day") << "2025-08-01" << "2025-06-01";
    }
    void defaultDay()
    {
        QFETCH(QString, today);
        const QList<DaySummary> days{summary(QStringLiteral("2025-06-01")), summary(QStringLiteral("2025-06-02")),
                                     summary(QStringLiteral("2025-06-04"))};
        QTEST(DaySelection::defaultDay(days, today).value_or(QString()), "picked");
        QVERIFY(!DaySelection::defaultDay({}, today));
    }

    void listScrollAndToday()
    {
        AppStore store;
        prepare(store, {summary(QStringLiteral("2025-06-01")), summary(QStringLiteral("2025-06-05"))}, {}, std::nullopt);
        // The list scrolls to the first day on or after today. Past the last day there is no
        // target, unlike defaultDay(), which goes back to the first.
        QCOMPARE(DaySelection::listScrollTarget(store, QStringLiteral("2025-06-02")).value_or(QString()), QStringLiteral("2025-06-05"));
        QVERIFY(!DaySelection::listScrollTarget(store, QStringLiteral("2025-07-01")));
        store.setSelectedTourID(QStringLiteral("t1"));
        // 2 June has no entry of its own in the day list, yet today is offered, as it lies within
        // the tour. The date a year later is past the tour's end of 2025-12-31.
        QVERIFY(DaySelection::offersToday(store, QStringLiteral("2025-06-02")));
        QVERIFY(!DaySelection::offersToday(store, QStringLiteral("2026-06-02"))); // the tour is over
    }

    void smallHelpers()
    {
        QCOMPARE(ShowCard::person(Json::decode<DayDetail::Person>(R"({"phone":"+1 555"})")).value_or(QString()), QStringLiteral("+1 555"));
        QVERIFY(!ShowCard::person(Json::decode<DayDetail::Person>(R"({"name":"","email":""})")));
        // One contact with a name, one with an empty name and one with none set. An empty name
        // counts as missing, so the last two are summed up by their number, "2".
        QList<DayDetail::Contact> contacts(3);
        contacts[0].name = QStringLiteral("Ann");
        contacts[1].name = QString();
        QCOMPARE(DayInfoCards::contactsSummary(contacts), QStringLiteral("Ann"));
        QCOMPARE(DayInfoCards::contactsSummary(contacts.mid(1)), QStringLiteral("2"));
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("application/pdf")), QStringLiteral("doc.richtext"));
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("image/png")), QStringLiteral("photo"));
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("text/csv")), QStringLiteral("tablecells"));
        // Types are matched with their case, so this one isn't seen as an image and gets the plain
        // document, as does a missing type.
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("Image/PNG")), QStringLiteral("doc"));
        // The same symbols as the files list's.
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("audio/mpeg")), QStringLiteral("waveform"));
        QCOMPARE(DayInfoCards::fileIcon(QStringLiteral("application/zip")), QStringLiteral("doc.zipper"));
        QCOMPARE(DayInfoCards::fileIcon(std::nullopt), QStringLiteral("doc"));
    }

    void phoneLinks_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("url");
        // The blank in the expected text is there for reading and is removed before comparing. The
        // digits and the leading plus are kept, the zero in brackets included, giving
        // tel:+4903012345.
        QTest::newRow("formatted") << "+49 (0) 30 / 123-45" << "tel:+49030123 45";
        QTest::newRow("extension letters") << "ext. 12" << "tel:12";
        // Only the digits 0 to 9 count. Without one there is no link at all, rather than an empty
        // "tel:".
        QTest::newRow("other script digits") << "٠١٢" << "";
        QTest::newRow("no digits") << "n/a" << "";
    }
    void phoneLinks()
    {
        QFETCH(QString, phone);
        QFETCH(QString, url);
        url.remove(QLatin1Char(' '));
        const auto got = PhoneLink::url(phone);
        QCOMPARE(got ? got->toString() : QString(), url);
    }

    void mapsAddress()
    {
        QCOMPARE(Maps::url(QStringLiteral("Main St 1, Berlin")).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://www.openstreetmap.org/search?query=Main%20St%201%2C%20Berlin"));
        // The ampersand has to be encoded as %26; left as it is, it would end the query value and
        // cut the address after "Straße".
        QCOMPARE(Maps::url(QStringLiteral("Straße & Co")).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://www.openstreetmap.org/search?query=Stra%C3%9Fe%20%26%20Co"));
        QCOMPARE(Maps::url(52.5, 13.4).toString(), QStringLiteral("https://www.openstreetmap.org/?mlat=52.5&mlon=13.4"));
    }

    void downloadNames()
    {
        // Slash and colon can't be used in file names on every platform, so each becomes a hyphen
        // while the rest of the name is kept.
        QCOMPARE(DayActions::daySheetBaseName(QStringLiteral("Summer/Fall 2025"), QStringLiteral("2025-06-03")),
                 QStringLiteral("Day Sheet Summer-Fall 2025 2025-06-03"));
        QCOMPARE(DayActions::daySheetBaseName(QStringLiteral("Tour: Live"), QStringLiteral("2025-06-03")),
                 QStringLiteral("Day Sheet Tour- Live 2025-06-03"));
        QTemporaryDir dir;
        const QString base = QStringLiteral("Day Sheet T 2025-06-03");
        auto touch = [&](const QString &name) {
            // The file is closed when the QFile goes out of scope, leaving an empty file; the name
            // search depends on its existence, not its content.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        QCOMPARE(Cache::freeFileName(dir.path(), base + QStringLiteral(".pdf")), dir.filePath(base + QStringLiteral(".pdf")));
        touch(base + QStringLiteral(".pdf"));
        // The number goes before the extension and starts at 2, the existing file counting as the
        // first.
        QCOMPARE(Cache::freeFileName(dir.path(), base + QStringLiteral(".pdf")), dir.filePath(base + QStringLiteral(" 2.pdf")));
        // With 3 taken and 2 free, the answer is still 2: the search takes the first gap instead
        // of counting on from the highest number.
        touch(base + QStringLiteral(" 3.pdf"));
        QCOMPARE(Cache::freeFileName(dir.path(), base + QStringLiteral(".pdf")), dir.filePath(base + QStringLiteral(" 2.pdf")));
    }

    void foldState_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("open");
        QTest::newRow("missing") << QVariant() << QStringList{"show"};
        // An empty list is a real choice, every card folded, and must not be mistaken for a
        // missing setting, which opens "show".
        QTest::newRow("empty list") << QVariant(QStringLiteral("[]")) << QStringList{};
        // One entry that isn't a text discards the whole list: "hotel" isn't kept, and the default
        // applies.
        QTest::newRow("a number among texts") << QVariant(QStringLiteral(R"(["hotel",3])")) << QStringList{"show"};
        QTest::newRow("not a list") << QVariant(QStringLiteral(R"({"a":1})")) << QStringList{"show"};
        QTest::newRow("keys") << QVariant(QStringLiteral(R"(["notes","hotel"])")) << QStringList{"hotel", "notes"};
    }
    void foldState()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, open);
        const QSet<QString> got = DayFold::read(stored);
        QCOMPARE(got, QSet<QString>(open.begin(), open.end()));
    }

    void foldTogglePersists()
    {
        // The fold state is shared by the whole process. Removing the setting and reloading puts
        // it back to the default, with just "show" open, before the toggles.
        Settings::remove(QLatin1String(DayFold::settingKey));
        DayFold::shared().reloadForTesting();
        DayFold::shared().toggle(QStringLiteral("notes"));
        DayFold::shared().toggle(QStringLiteral("hotel"));
        // The keys are stored in sorted order, not in the order of the toggles: "notes" was opened
        // before "hotel".
        QCOMPARE(Settings::value(QLatin1String(DayFold::settingKey)).toString(), QStringLiteral(R"(["hotel","notes","show"])"));
        DayFold::shared().toggle(QStringLiteral("show"));
        DayFold::shared().toggle(QStringLiteral("hotel"));
        DayFold::shared().toggle(QStringLiteral("notes"));
        // Folding the last card must store an empty list and not drop the setting, or the reload
        // below would open "show" again.
        QCOMPARE(Settings::value(QLatin1String(DayFold::settingKey)).toString(), QStringLiteral("[]"));
        DayFold::shared().reloadForTesting(); // as at the next launch: every card folded
        QVERIFY(DayFold::shared().open().isEmpty());
    }
};

// Provides main() with the application object that the tests creating widgets need. The .moc file
// is included because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(DaySheetLogicTest)
#include "tst_daysheet_logic.moc"
