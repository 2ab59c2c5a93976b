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

QDateTime at(const QString &time)
{
    return QDateTime(QDate(2025, 3, 1), QTime::fromString(time, u"HH:mm"_s), Qt::UTC);
}

} // namespace

class MenuModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::provideAllTexts();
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
        QTest::newRow("before everything") << u"08:00"_s << QString() << u"B"_s;
        QTest::newRow("B from its exact start") << u"09:00"_s << u"B"_s << u"A"_s;
        QTest::newRow("A without end or mark") << u"10:30"_s << u"B"_s << u"C"_s;
        QTest::newRow("B ends exactly") << u"11:00"_s << QString() << u"C"_s;
        QTest::newRow("marked running") << u"13:00"_s << u"C"_s << u"E"_s;
        QTest::newRow("same start: later in answer wins") << u"14:30"_s << u"F"_s << QString();
        QTest::newRow("after everything") << u"16:00"_s << u"C"_s << QString();
    }
    void currentAndNext()
    {
        QFETCH(QString, time);
        QFETCH(QString, current);
        QFETCH(QString, next);
        const CommsMenuModel &model = CommsMenuModel::shared();
        QCOMPARE(model.current(at(time)).value_or(CommsMenuEvent{}).id, current);
        QCOMPARE(model.next(at(time)).value_or(CommsMenuEvent{}).id, next);
    }

    void tomorrowAndVenue()
    {
        const CommsMenuModel &model = CommsMenuModel::shared();
        QCOMPARE(model.firstTomorrow()->id, u"T1"_s);
        QCOMPARE(model.venue(), std::optional<QString>(u"Arena"_s));
    }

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
        const auto day = Json::decode<CommsMenuDay>(R"({"date":"2025-03-01"})"_ba);
        const auto soon = Json::decode<CommsMenuEvent>(R"({"id":"1","name":"x","start":"2025-03-01T12:00:30Z"})"_ba);
        QCOMPARE(CommsMenuBarContent::nextCaption(CommsMenuModel::startOf(day, soon), at(u"12:00"_s)), u"Next · in 1 min"_s);
        const auto untimed = Json::decode<CommsMenuEvent>(R"({"id":"1","name":"x"})"_ba);
        QCOMPARE(CommsMenuBarContent::nextCaption(CommsMenuModel::startOf(day, untimed), at(u"12:00"_s)), u"Next"_s);
    }

    // Items the day editor saved carry their start as typed ("15:00") instead of an instant;
    // they start at that time of the day's own clock, as do items with only local times.
    void localTimes_data()
    {
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        // Berlin is UTC+1 on 2025-03-01.
        QTest::newRow("before the typed item") << u"13:30"_s << QString() << u"typed"_s;
        QTest::newRow("typed item under way") << u"14:10"_s << u"typed"_s << u"local"_s;
        QTest::newRow("local item over midnight") << u"23:30"_s << u"late"_s << QString();
    }
    void localTimes()
    {
        QFETCH(QString, utc);
        QFETCH(QString, current);
        QFETCH(QString, next);
        CommsMenuModel &model = CommsMenuModel::shared();
        const auto before = model.day();
        const auto tomorrow = model.tomorrow();
        model.setDays(Json::decode<CommsMenuDay>(R"({"date":"2025-03-01","tz":"Europe/Berlin","events":[
              {"id":"typed","name":"Typed","start":"15:00","end":"15:30"},
              {"id":"local","name":"Local","start_local":"18:30"},
              {"id":"late","name":"Late","start_local":"23:00","end_local":"02:00"}]})"_ba),
                      tomorrow);
        QCOMPARE(model.current(at(utc)).value_or(CommsMenuEvent{}).id, current);
        QCOMPARE(model.next(at(utc)).value_or(CommsMenuEvent{}).id, next);
        model.setDays(before, tomorrow);
    }
};

QTEST_MAIN(MenuModelTest)
#include "tst_menumodel.moc"
