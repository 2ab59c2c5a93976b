// The advance records as the service sends them, and the model's rules that need no network:
// times, the show begin, the default show, effective statuses and counts, status labels, the
// body of a save, the venue e-mail and the German texts.

#include "advance/AdvanceMail.h"
#include "advance/AdvanceModel.h"
#include "advance/AdvanceTexts.h"
#include "advance/AdvanceTime.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// The object's closing brace is added after extra, so extra must be empty or start with a comma,
// as in ,"venue_hidden":["gone"]. A key repeated there, such as can_apply, comes after the first
// one, and the tests expect the later one to count.
QByteArray sheetJson(const QString &extra = QString())
{
    // Several tests depend on details of this text. sheetDecoding reads the values by position
    // (index 2 holds null, index 3 an empty text), showBegin needs the 18:45 hint, and saveBody
    // needs the blank checklist label and the spaces around Hotel.
    return (uR"J({"date":"2025-03-02","status":"done","statuses":[{"key":"done","label":"Done"},{"key":"sent","label":"Sent to venue"}],
        "values":[{"key":"support","value":"19:30"},{"key":"show","value":"20:15","hint":"21:00"},{"key":"show_begin","value":null,"hint":"18:45"},
                  {"key":"notes","value":""}],
        "sections":[{"key":"acts","title":"Show & bands","fields":[{"key":"show_begin","label":"Show start (first act)","kind":"auto"},
                     {"key":"support","label":"Support start","kind":"time"},{"key":"show","label":"Main act start","kind":"time"}]},
                    {"key":"other","title":"Anything else","fields":[{"key":"notes","label":"Notes","kind":"long"}]}],
        "checklist":[{"label":"Times confirmed","done":true},{"label":"  ","done":false},{"label":" Hotel ","done":false}],
        "venue_new":false,"can_apply":true,"plan":{"events":[],"contacts":[],"note_fields":[]})J"_s
            + extra + u"}"_s)
        .toUtf8();
}

AdvanceRow row(const QString &date, const QString &status, qint64 done, qint64 total)
{
    AdvanceRow r;
    r.date = date;
    r.status = status;
    r.done = done;
    r.total = total;
    return r;
}

} // namespace

// Qt Test runs a slot whose name ends in _data first and then calls the slot of the same name once
// for each row, where QFETCH reads the columns by name and type. Most slots work on the one shared
// AdvanceModel, so they rely on init() to clear what the slot or row before them left there.
class AdvanceRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at separate test locations. It comes first so that a path asked
        // for later is already a test path and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
    }

    // Runs before each test slot and again before each data row, not just once like
    // initTestCase().
    void init()
    {
        // mailInGerman() switches to German and does not switch back, so the language is set again
        // here. The English texts and the month name "May" checked below depend on it.
        Settings::setValue(u"language"_s, u"en"_s);
        AdvanceModel::shared().reset();
    }

    // The rows tell apart what may be missing and what may not: statuses is needed even with no
    // rows, a moment may be null, a missing number is not read as 0, and a text is not turned into
    // a boolean.
    void overviewDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        const QByteArray statuses = R"("statuses":[{"key":"open","label":"Not started"}])";
        QTest::newRow("no rows") << ("{" + statuses + R"(,"rows":[]})") << true;
        QTest::newRow("no statuses") << QByteArray(R"({"rows":[]})") << false;
        QTest::newRow("null moment") << ("{" + statuses + R"(,"rows":[{"date":"2025-03-02","status":"open","done":0,"total":0,"filled":0,"fields":3,"link":false,"venue_submitted_at":null}]})")
                                     << true;
        QTest::newRow("done missing") << ("{" + statuses + R"(,"rows":[{"date":"2025-03-02","status":"open","total":0,"filled":0,"fields":3,"link":false}]})")
                                      << false;
        QTest::newRow("link as text") << ("{" + statuses + R"(,"rows":[{"date":"2025-03-02","status":"open","done":0,"total":0,"filled":0,"fields":3,"link":"yes"}]})")
                                      << false;
    }

    void overviewDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        bool ok = true;
        // Only a DecodeError counts as "does not decode". Any other exception leaves the slot and
        // fails the test, even in a row that expects a failure.
        try {
            const AdvanceOverview o = Json::decode<AdvanceOverview>(json);
            // The "no rows" case decodes to an empty list, on which first() must not be called.
            if (!o.rows.isEmpty())
                QVERIFY(!o.rows.first().venueSubmittedAt);
        } catch (const Json::DecodeError &) {
            ok = false;
        }
        QCOMPARE(ok, decodes);
    }

    void sheetDecoding()
    {
        const AdvanceSheetData s = Json::decode<AdvanceSheetData>(sheetJson());
        // The fixture has no key for these three members, so this shows that they may be absent
        // and then read as unset, not as an error.
        QVERIFY(!s.entry);
        QVERIFY(!s.venueHidden);
        QVERIFY(!s.link);
        // Null and an empty text must stay different after decoding: saveBody() leaves the first
        // out and sends the second as "".
        QCOMPARE(s.values.at(2).value, std::nullopt);
        QCOMPARE(s.values.at(3).value, std::optional<QString>(QString()));
        QVERIFY(s.values.at(2) != s.values.at(3));
        // A value with its key missing reads like null.
        const AdvanceValue missing = Json::decode<AdvanceValue>(R"({"key":"a"})");
        const AdvanceValue null = Json::decode<AdvanceValue>(R"({"key":"a","value":null})");
        QCOMPARE(missing, null);
        // The added can_apply is a text where a boolean belongs. The whole sheet must be refused,
        // although the first can_apply is valid.
        QVERIFY_THROWS_EXCEPTION(Json::DecodeError, Json::decode<AdvanceSheetData>(sheetJson(u",\"can_apply\":\"no\""_s)));
    }

    void draftChecksKeepTheirIdentity()
    {
        // Both items have the same label and state, so only their ids can make them differ. Items
        // are looked up by id, which lets two equal labels be ticked separately and lets a renamed
        // item still be found.
        const AdvanceDraftCheck a = AdvanceDraftCheck::make(u"Times"_s, false);
        const AdvanceDraftCheck b = AdvanceDraftCheck::make(u"Times"_s, false);
        QVERIFY(a != b);
        AdvanceDraftCheck renamed = a;
        renamed.label = u"Times confirmed"_s;
        QCOMPARE(renamed.id, a.id);
    }

    // Only a moment with a zone parses. Anything else falls back to its first 16 characters with
    // the T shown as a space: "2026-05-01T18:30:00" gives "2026-05-01 18:30", and the long
    // nonsense is cut after "Later at noon, p".
    void shortTime_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("fraction and zone") << u"2026-05-01T18:30:00.123Z"_s << true << QString();
        QTest::newRow("offset") << u"2026-05-01T18:30:00+02:00"_s << true << QString();
        QTest::newRow("space, no zone") << u"2026-05-01 18:30"_s << false << u"2026-05-01 18:30"_s;
        QTest::newRow("no zone") << u"2026-05-01T18:30:00"_s << false << u"2026-05-01 18:30"_s;
        QTest::newRow("long nonsense") << u"Later at noon, probably"_s << false << u"Later at noon, p"_s;
    }

    void shortTime()
    {
        QFETCH(QString, input);
        QFETCH(bool, parses);
        QFETCH(QString, fallback);
        const auto text = AdvanceTime::shortText(input);
        QVERIFY(text);
        if (parses) {
            // The exact day and hour are not compared. Both moments (18:30 and 16:30 UTC on 1 May)
            // fall in May in whatever time zone they are shown, so the month, a colon and the
            // missing year are checks that hold on any machine.
            QVERIFY2(text->contains(u"May"_s) && text->contains(QLatin1Char(':')), qPrintable(*text));
            QVERIFY(!text->contains(u"2026"_s));
        } else {
            QCOMPARE(*text, fallback);
        }
        QVERIFY(!AdvanceTime::shortText(std::nullopt));
    }

    // Times count as minutes from midnight, and the early hours belong to the night before: 20:00
    // is 20 * 60 = 1200, while 01:30 is 90 + 1440 = 1530. Text is not trimmed or repaired, and an
    // hour too large for an int gives no time.
    void minutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: no time
        QTest::newRow("evening") << u"20:00"_s << 1200;
        QTest::newRow("after midnight") << u"01:30"_s << 1530;
        QTest::newRow("seconds ignored") << u"19:45:00"_s << 1185;
        QTest::newRow("hour only") << u"20"_s << -1;
        QTest::newRow("minute only") << u":30"_s << -1;
        QTest::newRow("leading space") << u" 20:00"_s << -1;
        QTest::newRow("am") << u"8pm"_s << -1;
        QTest::newRow("too large") << u"99999999999:00"_s << -1;
    }

    void minutes()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(AdvanceModel::minutes(text).value_or(-1), expected);
    }

    // The begin is the earliest readable time in show-night order. 00:30 counts as 1470 minutes
    // and 23:00 as 1380, so 23:00 wins. With neither readable, the hint of show_begin (18:45) is
    // used, not the hint of show (21:00).
    void showBegin_data()
    {
        QTest::addColumn<QString>("support");
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("expected");
        QTest::newRow("support first") << u"19:30"_s << u"20:15"_s << u"19:30"_s;
        QTest::newRow("after midnight is late") << u"00:30"_s << u"23:00"_s << u"23:00"_s;
        QTest::newRow("none readable: the day sheet") << u"soon"_s << QString() << u"18:45"_s;
    }

    void showBegin()
    {
        QFETCH(QString, support);
        QFETCH(QString, show);
        QFETCH(QString, expected);
        AdvanceModel &model = AdvanceModel::shared();
        // The sheet has to be loaded before the fields are set, because use() replaces the draft
        // and would drop the texts.
        model.use(Json::decode<AdvanceSheetData>(sheetJson()), false);
        model.setFieldText(u"support"_s, support);
        model.setFieldText(u"show"_s, show);
        QCOMPARE(model.showBegin(), expected);
    }

    void defaultSelection_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next show") << u"2026-05-04"_s << u"2026-05-09"_s;
        QTest::newRow("after the last: the last") << u"2026-05-10"_s << u"2026-05-09"_s;
        QTest::newRow("today's show") << u"2026-05-03"_s << u"2026-05-03"_s;
    }

    void defaultSelection()
    {
        QFETCH(QString, today);
        QFETCH(QString, expected);
        // The dates ascend and are ISO texts. The expected show is the first one not before today:
        // for 2026-05-04 that is 2026-05-09. When all have passed it is the last, and an empty
        // list gives none.
        const QList<AdvanceRow> rows{row(u"2026-05-01"_s, u"open"_s, 0, 0), row(u"2026-05-03"_s, u"open"_s, 0, 0),
                                     row(u"2026-05-09"_s, u"open"_s, 0, 0)};
        QCOMPARE(AdvanceModel::defaultSelection(rows, today), std::optional<QString>(expected));
        QVERIFY(!AdvanceModel::defaultSelection({}, today));
    }

    void effectiveStatusCountsAndFilters()
    {
        AdvanceModel &model = AdvanceModel::shared();
        // With neither overview nor sheet loaded, counting must answer 0.
        QVERIFY(model.count(u"done"_s) == 0);
        AdvanceSheetData sheet = Json::decode<AdvanceSheetData>(sheetJson());
        model.use(sheet, false);
        // No overview yet: the label comes from the sheet, else the key.
        QCOMPARE(model.statusLabel(u"sent"_s), u"Sent to venue"_s);
        QCOMPARE(model.statusLabel(u"lost"_s), u"lost"_s);
    }

    void saveBody()
    {
        AdvanceModel &model = AdvanceModel::shared();
        model.use(Json::decode<AdvanceSheetData>(sheetJson()), false);
        // This edit makes the model dirty, yet show_begin is a field of kind "auto", so the text
        // must not appear in the body.
        model.setFieldText(u"show_begin"_s, u"18:00"_s);
        model.setFieldText(u"notes"_s, QString()); // unchanged: no edit
        QVERIFY(model.dirty());
        const QJsonObject body = model.saveBody(true);
        const QJsonObject data = body.value(u"data").toObject();
        QVERIFY(!data.contains(u"show_begin"));
        // toString() with a default returns that default when the key is absent, so this passes
        // only if notes was really sent as an empty text.
        QCOMPARE(data.value(u"notes").toString(u"missing"_s), QString());
        // Support was not edited: the body carries the values held, not just the changed ones.
        QCOMPARE(data.value(u"support").toString(), u"19:30"_s);
        const QJsonArray checklist = body.value(u"checklist").toArray();
        QCOMPARE(checklist.size(), 2); // the blank row is left out
        QCOMPARE(checklist.at(1).toObject().value(u"label").toString(), u" Hotel "_s); // sent as typed
        QCOMPARE(body.value(u"then").toString(), u"apply"_s);
        QVERIFY(!model.saveBody(false).contains(u"then"));
    }

    // A field the record holds no value for is not sent as an empty text; once typed into, it is.
    void saveBodyLeavesOutAbsentValues()
    {
        AdvanceModel &model = AdvanceModel::shared();
        // Adds parking with no value key and wifi with null right after notes. The replacement
        // needs the exact spelling used in sheetJson(); if that text changes, nothing is added and
        // the parking and wifi checks no longer test these cases.
        const QString json = QString::fromUtf8(sheetJson())
                                 .replace(uR"({"key":"notes","value":""})"_s, uR"({"key":"notes","value":""},{"key":"parking"},{"key":"wifi","value":null})"_s);
        model.use(Json::decode<AdvanceSheetData>(json.toUtf8()), false);
        model.setFieldText(u"support"_s, u"19:45"_s);
        QJsonObject data = model.saveBody(false).value(u"data").toObject();
        QVERIFY(!data.contains(u"parking"));
        QVERIFY(!data.contains(u"wifi"));
        QCOMPARE(data.value(u"notes").toString(u"missing"_s), QString()); // held as empty: sent so
        model.setFieldText(u"parking"_s, u"Lot B"_s);
        data = model.saveBody(false).value(u"data").toObject();
        QCOMPARE(data.value(u"parking").toString(), u"Lot B"_s);
        // Typing into parking must not bring in wifi, which is still without a value.
        QVERIFY(!data.contains(u"wifi"));
    }

    void bindingAndChecklistEdits()
    {
        AdvanceModel &model = AdvanceModel::shared();
        model.use(Json::decode<AdvanceSheetData>(sheetJson()), false);
        QVERIFY(!model.dirty());
        model.setFieldText(u"unknown"_s, QString()); // empty for a key without entry: nothing
        QVERIFY(!model.draft().contains(u"unknown"_s));
        QVERIFY(!model.dirty());
        model.setFieldText(u"support"_s, u"19:31"_s);
        model.setFieldText(u"support"_s, u"19:30"_s); // typed back: still unsaved
        QVERIFY(model.dirty());
        // Taking the same sheet again drops the edits and clears the unsaved state.
        model.use(*model.sheet(), false);
        QVERIFY(!model.dirty());
        // An item of blanks alone is refused and the typed text stays in the field. An accepted
        // item is trimmed, added at the end, and the field is emptied.
        model.setNewItem(u" \t "_s);
        QVERIFY(!model.addItem());
        QCOMPARE(model.newItem(), u" \t "_s);
        model.setNewItem(u"  Parking permit  "_s);
        QVERIFY(model.addItem());
        QCOMPARE(model.checklist().last().label, u"Parking permit"_s);
        QVERIFY(model.newItem().isEmpty());
        // The first item is ticked in the fixture, so unticking it would be a real change. The
        // model staying clean afterwards proves that the old id matched no item.
        const QUuid id = model.checklist().first().id;
        model.use(*model.sheet(), false); // fresh identifiers: the old one finds nothing
        model.setItemDone(id, false);
        QVERIFY(!model.dirty());
    }

    void venueChoices()
    {
        AdvanceModel &model = AdvanceModel::shared();
        model.use(Json::decode<AdvanceSheetData>(sheetJson(u",\"venue_hidden\":[\"gone\"]"_s)), false);
        QCOMPARE(model.venueInputFields().size(), 3); // "auto" is never asked
        model.setAllVenueFields(false);
        // The three input fields plus "gone", which the sheet already hides, make four.
        QCOMPARE(model.venueHiddenDraft().size(), 4);
        model.setAllVenueFields(true);
        QCOMPARE(model.venueHiddenDraft(), QSet<QString>{u"gone"_s}); // a key of no input field stays
        // Off and on again ends with the same hidden set as the sheet's, but it still counts as
        // unsent, just as a text typed back does.
        QVERIFY(model.venueDraftDirty());
        // An answer for the same show keeps the unsent choices; another show's does not.
        model.setVenueField(u"notes"_s, false);
        model.use(*model.sheet(), true);
        QVERIFY(model.venueHiddenDraft().contains(u"notes"_s));
        // A copy, so that changing the date leaves the model's own sheet alone and use() sees a
        // different show.
        AdvanceSheetData other = *model.sheet();
        other.date = u"2025-03-04"_s;
        model.use(other, false);
        QCOMPARE(model.venueHiddenDraft(), QSet<QString>{u"gone"_s});
        QVERIFY(!model.venueDraftDirty());
    }

    void mail_data()
    {
        QTest::addColumn<QString>("production");
        QTest::addColumn<QString>("promoter");
        QTest::addColumn<QString>("to");
        QTest::newRow("production first") << u"prod@venue.example"_s << u"promo@venue.example"_s << u"prod@venue.example"_s;
        QTest::newRow("promoter when no production") << QString() << u"promo@venue.example"_s << u"promo@venue.example"_s;
        QTest::newRow("nobody") << QString() << QString() << QString();
    }

    void mail()
    {
        QFETCH(QString, production);
        QFETCH(QString, promoter);
        QFETCH(QString, to);
        // The production address is preferred, then the promoter's. With both empty, a URL is
        // still made, with no recipient: "mailto:?subject=...".
        const QHash<QString, QString> draft{{u"production_email"_s, production}, {u"promoter_email"_s, promoter}};
        const auto url = AdvanceMail::url(u"https://x.example/venue/a?b=1&c"_s, draft, u"Brindles & Co"_s, u"2025-03-02"_s,
                                          u"Tina Manager"_s);
        QVERIFY(url);
        // The fully encoded form is compared because a bare "&" in the band's name or in the link
        // would end the subject or body early. It has to appear as %26, and line breaks as %0A.
        const QString text = url->toString(QUrl::FullyEncoded);
        QVERIFY2(text.startsWith(u"mailto:"_s + to + u"?subject=Advance%20Brindles%20%26%20Co%20%E2%80%93%20"_s), qPrintable(text));
        QVERIFY(text.contains(u"Hi%2C%0A%0Aplease%20fill%20in%20the%20advance%20for%20Brindles%20%26%20Co%20on%20"_s));
        QVERIFY(text.contains(u"https%3A%2F%2Fx.example%2Fvenue%2Fa%3Fb%3D1%26c%0A%0AThanks%21%0ATina%20Manager"_s));
        QVERIFY(!AdvanceMail::url(std::nullopt, draft, QString(), QString(), QString()));
        // A day that is not a date stays as it is.
        QVERIFY(AdvanceMail::url(u"l"_s, {}, u"A"_s, u"soon"_s, QString())->toString().contains(u"A – soon"_s));
    }

    void mailInGerman()
    {
        // The language is set before url() is called, as the texts are built in that call. 2 March
        // 2025 is a Sunday, hence "Sonntag", and "Ä" becomes the UTF-8 bytes %C3%84.
        Settings::setValue(u"language"_s, u"de"_s);
        const auto url = AdvanceMail::url(u"l"_s, {}, u"Ä"_s, u"2025-03-02"_s, QString());
        const QString text = url->toString(QUrl::FullyEncoded);
        QVERIFY2(text.contains(u"subject=Advance%20%C3%84%20%E2%80%93%20Sonntag"_s), qPrintable(text));
        QVERIFY(text.contains(u"body=Hallo%2C"_s));
        QVERIFY(text.contains(u"bitte%20f%C3%BCllt%20das%20Advance%20f%C3%BCr%20%C3%84%20am%20Sonntag"_s));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output is included at the end,
// after the full class definition it needs.
QTEST_MAIN(AdvanceRecordsTest)
#include "tst_advance_records.moc"
