// The tray panel's model: which item is under way and which comes next, tomorrow's first,
// the venue, and the panel's day summary and captions.

#include "comms/CommsMenuModel.h"
#include "comms/views/CommsMenuBarContent.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Items of 2025-03-01 (UTC): A 10:00 with neither end nor mark, B 09:00–11:00, C 12:00 marked
// running, D without a readable start, E and F both at 14:00 with ends at 15:00.
const QByteArray kDay = R"({"date":"2025-03-01","events":[
  {"id":"A","name":"A","start":"2025-03-01T10:00:00Z","start_local":"10:00"},
  {"id":"B","name":"B","start":"2025-03-01T09:00:00Z","end":"2025-03-01T11:00:00Z","start_local":"09:00","end_local":"11:00"},
  {"id":"C","name":"C","start":"2025-03-01T12:00:00Z","is_now":"yes","tbc":1},
  {"id":"D","name":"D","start":"noon"},
  {"id":"E","name":"E","start":"2025-03-01T14:00:00Z","end":"2025-03-01T15:00:00Z"},
  {"id":"F","name":"F","start":"2025-03-01T14:00:00Z","end":"2025-03-01T15:00:00Z"}
], "entries":[{"type":"show","locations":[{"name":"Arena","city":""}]}],
   "lodging":[{"id":"h","name":"Hotel Nord"}]})"_ba;

// Builds the instant in UTC on the fixtures' own date, so the expected items stay the same
// whatever time zone the machine running the test is set to.
QDateTime at(const QString &time)
{
    return QDateTime(QDate(2025, 3, 1), QTime::fromString(time, u"HH:mm"_s), Qt::UTC);
}

} // namespace

// The cases read one shared CommsMenuModel that initTestCase() fills once, so a case that puts
// other days into it has to put these back before it ends.
class MenuModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Areas::provideTexts();
        // Tomorrow's events are deliberately not in time order and one has no start, so taking the
        // first entry of the list would give T2 and not the earliest one.
        CommsMenuModel::shared().setDays(Json::decode<CommsMenuDay>(kDay),
                                         Json::decode<CommsMenuDay>(R"({"date":"2025-03-02","events":[
              {"id":"T2","name":"Late","start":"2025-03-02T18:00:00Z"},
              {"id":"T1","name":"Early","start":"2025-03-02T08:00:00Z"},
              {"id":"T0","name":"No time"}]})"_ba));
    }

    void currentAndNext_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        // C already carries the running mark at 08:00 but starts at 12:00: the mark does not make
        // an item current before its start.
        QTest::newRow("before everything") << u"08:00"_s << QString() << u"B"_s;
        // The start is inclusive. At 09:00 B is current and therefore no longer next, which leaves
        // A at 10:00.
        QTest::newRow("B from its exact start") << u"09:00"_s << u"B"_s << u"A"_s;
        // A started after B, but with neither a readable end nor a mark it does not count as under
        // way, so B keeps its place until 11:00.
        QTest::newRow("A without end or mark") << u"10:30"_s << u"B"_s << u"C"_s;
        // The end is exclusive: B is over at 11:00 sharp, and C, though marked, has not begun.
        QTest::newRow("B ends exactly") << u"11:00"_s << QString() << u"C"_s;
        // E and F share the 14:00 start. For the next item the tie goes to the first in the list,
        // E.
        QTest::newRow("marked running") << u"13:00"_s << u"C"_s << u"E"_s;
        // C, E and F are all under way at 14:30. The latest start wins, which leaves E and F, and
        // here the tie goes to the last in the list.
        QTest::newRow("same start: later in answer wins") << u"14:30"_s << u"F"_s << QString();
        // E and F ended at 15:00. C has a mark and no end, so it becomes current again.
        QTest::newRow("after everything") << u"16:00"_s << u"C"_s << QString();
    }
    void currentAndNext()
    {
        QFETCH(QString, time);
        QFETCH(QString, current);
        QFETCH(QString, next);
        const CommsMenuModel &model = CommsMenuModel::shared();
        // No item turns into a default event with an empty id, so an empty expected column stands
        // for "none".
        QCOMPARE(model.current(at(time)).value_or(CommsMenuEvent{}).id, current);
        QCOMPARE(model.next(at(time)).value_or(CommsMenuEvent{}).id, next);
    }

    void tomorrowAndVenue()
    {
        const CommsMenuModel &model = CommsMenuModel::shared();
        // T1 at 08:00 comes before T2 at 18:00 although it is listed later; T0 has no start and
        // does not compete.
        QCOMPARE(model.firstTomorrow()->id, u"T1"_s);
        QCOMPARE(model.venue(), std::optional<QString>(u"Arena"_s));
    }

    // The rows give just the local display strings and no instants, so the text has to come from
    // start_local and end_local.
    void timeText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << R"({"id":"1","name":"x","start_local":"18:00","end_local":"19:30"})"_ba << u"18:00–19:30"_s;
        QTest::newRow("start only") << R"({"id":"1","name":"x","start_local":"18:00"})"_ba << u"18:00"_s;
        QTest::newRow("none") << R"({"id":"1","name":"x"})"_ba << QString();
    }
    void timeText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(Json::decode<CommsMenuEvent>(json).timeText(), text);
    }

    void summary_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("one item, no hotel") << R"({"date":"d","events":[{"id":"1","name":"x"}]})"_ba << u"1 item today"_s;
        // D counts although its start can't be read: six events make six items, whether or not
        // they can be timed.
        QTest::newRow("items and hotel") << kDay << u"6 items today · Hotel: Hotel Nord"_s;
        QTest::newRow("nothing") << R"({"date":"d"})"_ba << QString();
    }
    void summary()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(CommsMenuBarContent::daySummary(Json::decode<CommsMenuDay>(json)), text);
    }

    void nextCaption()
    {
        // The start is 30 seconds away. The countdown rounds up to whole minutes, so it reads 1
        // min and not 0.
        const auto soon = Json::decode<CommsMenuEvent>(R"({"id":"1","name":"x","start":"2025-03-01T12:00:30Z"})"_ba);
        QCOMPARE(CommsMenuBarContent::nextCaption(CommsMenuModel::startOf(soon), at(u"12:00"_s)), u"Next · in 1 min"_s);
        // Without a start there is nothing to count down to, and the caption falls back to the
        // bare word.
        const auto untimed = Json::decode<CommsMenuEvent>(R"({"id":"1","name":"x"})"_ba);
        QCOMPARE(CommsMenuBarContent::nextCaption(CommsMenuModel::startOf(untimed), at(u"12:00"_s)), u"Next"_s);
    }

    // Only the service's instants time an item: a start written for display or as typed
    // ("15:00") is never current or next, and without a readable end only the service's "is_now"
    // keeps an item under way.
    void untimedItems_data()
    {
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        // Berlin is UTC+1 on 2025-03-01; the local times would be under way at these instants.
        QTest::newRow("typed start and end") << u"14:10"_s << QString() << u"marked"_s;
        // 17:40 UTC is 18:40 in Berlin, ten minutes after the local start of 18:30.
        QTest::newRow("local start only") << u"17:40"_s << QString() << u"marked"_s;
        // 23:30 UTC is 00:30 in Berlin, inside 23:00–02:00. The marked item, begun at 19:00 UTC,
        // is current instead.
        QTest::newRow("local times over midnight") << u"23:30"_s << u"marked"_s << QString();
        // The start is a readable instant half an hour back, but the end "13:30" is not, so the
        // item is treated as having no end and is not current.
        QTest::newRow("instant start, typed end, no mark") << u"12:30"_s << QString() << u"marked"_s;
        QTest::newRow("marked, typed end") << u"20:00"_s << u"marked"_s << QString();
        QTest::newRow("before the marked item") << u"18:59"_s << QString() << u"marked"_s;
    }
    void untimedItems()
    {
        QFETCH(QString, utc);
        QFETCH(QString, current);
        QFETCH(QString, next);
        CommsMenuModel &model = CommsMenuModel::shared();
        // Both days are kept because setDays() replaces them together on the shared model.
        const auto before = model.day();
        const auto tomorrow = model.tomorrow();
        model.setDays(Json::decode<CommsMenuDay>(R"({"date":"2025-03-01","tz":"Europe/Berlin","events":[
              {"id":"typed","name":"Typed","start":"15:00","end":"15:30"},
              {"id":"local","name":"Local","start_local":"18:30"},
              {"id":"late","name":"Late","start_local":"23:00","end_local":"02:00"},
              {"id":"unmarked","name":"Unmarked","start":"2025-03-01T12:00:00Z","end":"13:30"},
              {"id":"marked","name":"Marked","start":"2025-03-01T19:00:00Z","end":"20:30","is_now":true}]})"_ba),
                      tomorrow);
        QCOMPARE(model.current(at(utc)).value_or(CommsMenuEvent{}).id, current);
        QCOMPARE(model.next(at(utc)).value_or(CommsMenuEvent{}).id, next);
        // Puts the days from initTestCase() back for whatever reads the shared model next.
        model.setDays(before, tomorrow);
    }
};

// The Q_OBJECT class is declared in a .cpp, so the generated .moc has to be included after it;
// without that include the meta-object code would be missing at link time.
QTEST_MAIN(MenuModelTest)
#include "tst_menumodel.moc"
