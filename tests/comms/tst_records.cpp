// The Comms records and their small helpers: dates, countdowns, titles, kinds, the open
// button's title and the text filler.

#include "comms/CommsDate.h"
#include "comms/CommsItem.h"
#include "comms/CommsItemActions.h"
#include "comms/CommsKind.h"
#include "comms/CommsMessages.h"
#include "comms/CommsTexts.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

CommsItem decodeItem(const QByteArray &json)
{
    return Json::decode<CommsItem>(json);
}

// Switches the texts through the stored language setting, which therefore outlasts a single case.
void setGerman(bool german)
{
    Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Areas::provideTexts(); }
    // Runs after each data row, so a German row can't leave its language to the next one.
    void cleanup() { setGerman(false); }

    // Text is read as an instant only if it has a date, a time and a zone. A value lacking one of
    // them gives nothing; no local zone is assumed.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("msecs"); // -1: nothing
        // 18:30 UTC is the one instant that the three readable spellings below must agree on.
        const qint64 instant = QDateTime(QDate(2025, 3, 1), QTime(18, 30), Qt::UTC).toMSecsSinceEpoch();
        // The 250 ms are cut off: the expected value is the whole second.
        QTest::newRow("fraction dropped") << u"2025-03-01T18:30:00.250Z"_s << instant;
        QTest::newRow("whole seconds") << u"2025-03-01T18:30:00Z"_s << instant;
        // 19:30 at +01:00 is 18:30 UTC, so the offset has to be subtracted.
        QTest::newRow("offset") << u"2025-03-01T19:30:00+01:00"_s << instant;
        QTest::newRow("date alone") << u"2025-03-01"_s << qint64(-1);
        QTest::newRow("time alone") << u"18:30"_s << qint64(-1);
        QTest::newRow("no zone") << u"2025-03-01T18:30:00"_s << qint64(-1);
        // A null QString, which parse() below turns into an absent optional, so this row tests the
        // missing value.
        QTest::newRow("empty") << QString() << qint64(-1);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, msecs);
        const auto read = CommsDate::parse(text.isNull() ? std::nullopt : std::optional<QString>(text));
        if (msecs < 0) {
            QVERIFY(!read);
        } else {
            QVERIFY(read);
            QCOMPARE(read->toMSecsSinceEpoch(), msecs);
        }
    }

    // Time left is rounded up to whole minutes and then split into hours and minutes. A part that
    // is zero is left out, and zero or less reads "now".
    void countdown_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        QTest::newRow("exactly now") << qint64(0) << false << u"now"_s;
        QTest::newRow("past") << qint64(-600) << false << u"now"_s;
        QTest::newRow("past in German") << qint64(-1) << true << u"jetzt"_s;
        QTest::newRow("30 seconds") << qint64(30) << false << u"in 1 min"_s;
        // 3541 seconds round up to 60 minutes, which must read as 1 h and not as 60 min.
        QTest::newRow("59 min 1 s rounds up") << qint64(59 * 60 + 1) << false << u"in 1 h"_s;
        QTest::newRow("61 min") << qint64(61 * 60) << false << u"in 1 h 1 min"_s;
        QTest::newRow("120 min") << qint64(120 * 60) << false << u"in 2 h"_s;
        // 125 minutes are 2 hours and 5 minutes, so both parts appear.
        QTest::newRow("125 min") << qint64(125 * 60) << false << u"in 2 h 5 min"_s;
    }
    void countdown()
    {
        QFETCH(qint64, seconds);
        QFETCH(bool, german);
        QFETCH(QString, text);
        setGerman(german);
        // A fixed "now" is passed in, so the result depends on the difference alone and not on the
        // clock.
        const QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
        QCOMPARE(CommsDate::countdown(now.addSecs(seconds), now), text);
    }

    // The title falls back to artist and tour name when the item has none of its own. The meta
    // line joins these names, the sender and the date with " · " and leaves out what is missing.
    void titles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("meta");
        QTest::newRow("nothing") << R"({"id":"1","kind":"x","read":false,"title":""})"_ba << QString() << QString();
        // An artist that is absent drops out together with the dash, so the tour name stands
        // alone.
        QTest::newRow("tour name alone") << R"({"id":"1","kind":"x","read":false,"tour_name":"Spring"})"_ba << u"Spring"_s
                                         << u"Spring"_s;
        // An artist that is present but empty still counts as a part, and the dash stays in front
        // of the tour name.
        QTest::newRow("empty artist counts") << R"({"id":"1","kind":"x","read":false,"artist":"","tour_name":"Spring"})"_ba
                                             << u" – Spring"_s << u" – Spring"_s;
        // "soon" can't be read as a date, so the meta line ends with the sender and does not show
        // the raw text.
        QTest::newRow("sender, unreadable date")
            << R"({"id":"1","kind":"x","read":true,"title":"Hi","artist":"A","tour_name":"T","sender":"Tina","created":"soon"})"_ba
            << u"Hi"_s << u"A – T · Tina"_s;
    }
    void titles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, meta);
        const CommsItem item = decodeItem(json);
        QCOMPARE(item.displayTitle(), title);
        QCOMPARE(item.meta(), meta);
    }

    void metaWithDate()
    {
        const CommsItem item = decodeItem(
            R"({"id":"1","kind":"x","read":true,"artist":"A","tour_name":"T","sender":"Tina","created":"2025-03-01T18:30:00Z"})"_ba);
        // Splitting at the separator checks the number and order of the parts: names, sender,
        // date.
        const QStringList parts = item.meta().split(u" · "_s);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0], u"A – T"_s);
        // Compared with the helper's own output and not with fixed text; this checks that the date
        // is there in medium form, not how that form looks.
        QCOMPARE(parts[2], CommsDate::medium(*CommsDate::parse(u"2025-03-01T18:30:00Z"_s)));
    }

    // Several kinds can share an icon and a label, as the two guest kinds do.
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("message") << u"message"_s << u"paperplane"_s << u"Message"_s;
        QTest::newRow("schedule") << u"schedule_change"_s << u"clock.arrow.circlepath"_s << u"Time changed"_s;
        QTest::newRow("reminder") << u"reminder"_s << u"bell"_s << u"Reminder"_s;
        QTest::newRow("profile") << u"profile_request"_s << u"person.text.rectangle"_s << u"Profile"_s;
        QTest::newRow("guest request") << u"guest_request"_s << u"ticket"_s << u"Guest list"_s;
        QTest::newRow("guest decision") << u"guest_decision"_s << u"ticket"_s << u"Guest list"_s;
        // Kinds are matched with their case, so "Message" is unknown and gets the general bell and
        // label. The reminder has the same bell, which is why the label is checked too.
        QTest::newRow("capital letter") << u"Message"_s << u"bell"_s << u"Notification"_s;
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QCOMPARE(CommsKind::icon(kind), icon);
        QCOMPARE(CommsKind::label(kind), label);
    }

    // The title is chosen by the target: an area comes with a fixed title or no button, and for a
    // tour the day goes before the section.
    void openTitle_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("title"); // empty: no button
        QTest::newRow("no target") << QByteArray() << QString();
        QTest::newRow("profile") << R"({"area":"profile"})"_ba << u"Open my profile"_s;
        // Having a path does not earn a settings target a button.
        QTest::newRow("settings") << R"({"area":"settings","path":"/me"})"_ba << QString();
        QTest::newRow("inbox") << R"({"area":"inbox"})"_ba << QString();
        // Date and section are both given and the date wins. The time after it is ignored, and
        // 2025-03-07 is shown as Fri, 7 Mar.
        QTest::newRow("day") << R"({"tour_id":"t","date":"2025-03-07T10:00:00Z","section":"crew"})"_ba
                             << u"Open day · Fri, 7 Mar"_s;
        // An unreadable date is shown as it came, so the button keeps its meaning and does not
        // fall back to the plain tour title.
        QTest::newRow("unreadable day") << R"({"tour_id":"t","date":"soon"})"_ba << u"Open day · soon"_s;
        QTest::newRow("crew") << R"({"tour_id":"t","section":"crew"})"_ba << u"Open · Crew"_s;
        // The days section adds no name of its own, so it reads the same as a section that isn't
        // known.
        QTest::newRow("days") << R"({"tour_id":"t","section":"days"})"_ba << u"Open tour"_s;
        QTest::newRow("unknown section") << R"({"tour_id":"t","section":"moon"})"_ba << u"Open tour"_s;
    }
    void openTitle()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, title);
        // The object is left open here, so that the target can be added, or left out entirely for
        // the row without one, before the brace closes it.
        QByteArray json = R"({"id":"1","kind":"x","read":false)"_ba;
        if (!target.isEmpty())
            json += R"(,"target":)"_ba + target;
        json += "}";
        const auto open = CommsItemActions::openTitle(decodeItem(json));
        // No button and an empty title compare as equal, which is why the table can use an empty
        // string for "none".
        QCOMPARE(open.value_or(QString()), title);
    }

    // The target's path goes before the item's url. Paths on the service and https pages come
    // through, while file and mailto addresses give nothing.
    void webPath_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        // A target that has no path does not hide the item's url.
        QTest::newRow("url without target path") << R"({"id":"1","kind":"x","read":false,"url":"/a","target":{"tour_id":"t"}})"_ba << u"/a"_s;
        QTest::newRow("target path wins") << R"({"id":"1","kind":"x","read":false,"url":"/a","target":{"path":"/b"}})"_ba << u"/b"_s;
        QTest::newRow("neither") << R"({"id":"1","kind":"x","read":false})"_ba << QString();
        QTest::newRow("web page") << R"({"id":"1","kind":"x","read":false,"url":"https://example.com/a"})"_ba << u"https://example.com/a"_s;
        QTest::newRow("a file on this computer") << R"({"id":"1","kind":"x","read":false,"url":"file:///etc/passwd"})"_ba << QString();
        QTest::newRow("a mail address") << R"({"id":"1","kind":"x","read":false,"url":"mailto:tm@example.com"})"_ba << QString();
    }
    void webPath()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QCOMPARE(CommsItemActions::webPath(decodeItem(json)).value_or(QString()), path);
    }

    // Shows which fields are required: "n" in a count and "read" in an item. The latest id may be
    // missing, and a title may be null.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("count without latest") << R"({"n":3})"_ba << true;
        QTest::newRow("count without n") << R"({"latest_id":"x"})"_ba << false;
        // One bad item makes the whole inbox fail to decode; it is not skipped.
        QTest::newRow("inbox item without read") << R"({"unread":1,"items":[{"id":"1","kind":"x"}]})"_ba << false;
        QTest::newRow("inbox with a null title") << R"({"unread":1,"items":[{"id":"1","kind":"x","read":true,"title":null}]})"_ba << true;
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        bool ok = true;
        try {
            // The record type is picked from the JSON itself: text with an "items" key is decoded
            // as an inbox, anything else as a count.
            if (json.contains("\"items\""))
                Json::decode<CommsInbox>(json);
            else
                Json::decode<CommsCount>(json);
        } catch (const Json::DecodeError &) {
            // Just decoding errors are caught here; any other exception would fail the test and
            // not pass as a row that doesn't decode.
            ok = false;
        }
        QCOMPARE(ok, decodes);
    }

    void fill_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << false << u"3 unread"_s;
        QTest::newRow("German") << true << u"3 ungelesen"_s;
    }
    void fill()
    {
        QFETCH(bool, german);
        QFETCH(QString, text);
        setGerman(german);
        // The English template is also the key for the translation, which is looked up before the
        // values go in. In German "{n} unread" becomes "{n} ungelesen", then "3 ungelesen".
        QCOMPARE(commsFmt(u"{n} unread"_s, {{u"n"_s, 3}}), text);
        // A placeholder without a value stays in the text as written: {a} becomes 1 and {b} is
        // left, in both languages.
        QCOMPARE(commsFmt(u"{a} of {b} read"_s, {{u"a"_s, 1}}), german ? u"1 von {b} gelesen"_s : u"1 of {b} read"_s);
    }

};

// These helpers need no windows, so the test runs on a QCoreApplication and works without a
// display.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
