// The guest list's records, filters, counts and request bodies, without widgets.

#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "guests/GuestsChoices.h"
#include "guests/GuestsDrafts.h"
#include "guests/GuestsFormat.h"
#include "guests/GuestsRecords.h"
#include "guests/GuestsTexts.h"
#include "support/AllTexts.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the decoder only for what it throws and drops the decoded value. An empty result means the
// JSON was accepted. Other exception types pass through to the caller. T cannot be deduced from
// the argument, so callers have to name it.
template <class T>
QString failureOf(const QByteArray &json)
{
    try {
        Json::decode<T>(json);
    } catch (const Json::DecodeError &e) {
        return e.message();
    }
    return QString();
}

// Turns the "record" column of the decoding table into a template argument, since a table row can
// carry a text but not a type.
QString decodeFailure(const QString &record, const QByteArray &json)
{
    if (record == "row"_L1)
        return failureOf<GuestsRow>(json);
    if (record == "day"_L1)
        return failureOf<GuestsDayData>(json);
    if (record == "limits"_L1)
        return failureOf<GuestsLimits>(json);
    if (record == "overview"_L1)
        return failureOf<GuestsDaysResponse>(json);
    // The check-in result has no tag test of its own: "checkin" gets here by matching nothing
    // above. A further record type needs its branch before this line.
    return failureOf<GuestsCheckInResult>(json);
}

// The base row for most tests here. Its exact text matters: decoding_data() cuts out "plus":1, by
// a literal match, and other tests count on the id g1, the last name Berg, the null first name and
// the one companion.
const QByteArray kRow = R"({"id":"g1","last_name":"Berg","first_name":null,"quantity":2,"plus":1,"aftershow":false,
    "status":"pending","mine":true,"can_edit":true,"can_delete":true,"checked_in":false})";

// Splices raw JSON text into a day, so rows must be a complete array and summary a complete
// object. The default summary has no "left" and the settings have no "max_per_person";
// limitHints() relies on both being absent until it sets them.
QByteArray dayWith(const QByteArray &rows, const QByteArray &summary = R"({"approved":0,"pending":0,"checked_in":0,"pending_requests":0,"total":0})")
{
    return R"({"date":"2025-03-02","manager":true,"can_export":true,"closed":false,"can_request":true,"only_own":false,
        "is_future":false,"settings":{"enabled":true,"admin_only":false,"total_tickets":0,"require_approval":true,
        "show_all_requests":false,"own":false},"summary":)" + summary + R"(,"passes":[],"rows":)" + rows + "}";
}

// Decodes afresh on each call, so a test may change its row without affecting another test.
GuestsRow sampleRow()
{
    return Json::decode<GuestsRow>(kRow);
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus _data,
// running it once per table row. Columns are found by name, and the type given to QFETCH must
// match the one given to addColumn. The language setting is shared by all tests, so a test that
// changes it has to put it back.
class GuestsRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test.
    void initTestCase()
    {
        // Has to come before the first Settings write, so that any location taken from
        // QStandardPaths is already the test one and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // The expected texts below are English, so the result must not depend on the language of
        // the machine.
        Settings::setValue(u"language"_s, u"en"_s);
        Areas::provideTexts();
    }

    // An empty failure means the JSON must decode. Otherwise the text names the path of the field
    // that must be reported.
    void decoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failure");
        QTest::newRow("first name null") << u"row"_s << kRow << QString();
        // A copy, so kRow itself stays whole. The comma is removed together with the key to keep
        // the JSON valid; the missing key is then the only reason to fail.
        QByteArray noPlus = kRow;
        noPlus.replace("\"plus\":1,", "");
        QTest::newRow("request without plus") << u"row"_s << noPlus << u"plus: missing"_s;
        // The same broken row inside a list has to be reported with its position, rows[0].plus,
        // and not just as plus.
        QTest::newRow("show list with such a request") << u"day"_s << dayWith("[" + noPlus + "]") << u"rows[0].plus: missing"_s;
        QTest::newRow("summary without checked_in")
            << u"day"_s << dayWith("[]", R"({"approved":0,"pending":0,"pending_requests":0,"total":0})")
            << u"summary.checked_in: missing"_s;
        QTest::newRow("limits with default") << u"limits"_s << QByteArray(R"({"default":50,"days":[]})") << QString();
        // The limit is read from "default" alone; a similar key does not stand in for it.
        QTest::newRow("limits with default_limit only")
            << u"limits"_s << QByteArray(R"({"default_limit":50,"days":[]})") << u"default: missing"_s;
        QTest::newRow("overview without can_export")
            << u"overview"_s << QByteArray(R"({"manager":true,"days":[]})") << u"can_export: missing"_s;
        // The text "40" is not converted to a number, even though it looks like one.
        QTest::newRow("overview with a text count")
            << u"overview"_s << QByteArray(R"({"manager":true,"can_export":false,"days":[{"date":"2025-03-02","total":"40"}]})")
            << u"days[0].total: expected a whole number"_s;
        QTest::newRow("check-in result") << u"checkin"_s << QByteArray(R"({"id":"g1","checked_in":true})") << QString();
    }

    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, failure);
        const QString got = decodeFailure(record, json);
        // Only the path before the first colon is compared. For "rows[0].plus: missing" the
        // message must start with "rows[0].plus", so the wording after the colon may change
        // without breaking the test.
        if (failure.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.startsWith(failure.section(':', 0, 0)), qPrintable(got));
    }

    // The JSON key is a C++ keyword and cannot be a field name, so the mapping to defaultLimit is
    // checked by value. The second check shows that a JSON null becomes an absent first name, not
    // an empty one.
    void limitsDefaultKey()
    {
        QCOMPARE(Json::decode<GuestsLimits>(R"({"default":50,"days":[]})").defaultLimit, 50);
        QVERIFY(!sampleRow().firstName.has_value());
    }

    // Parts that are empty or false leave no stray separator: all three give two dots, one part
    // gives none, and no parts give an empty line.
    void infoLine_data()
    {
        QTest::addColumn<QString>("affiliation");
        QTest::addColumn<bool>("aftershow");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("info");
        QTest::newRow("all three") << u"Label"_s << true << u"Photo pit"_s << u"Label · Aftershow · Photo pit"_s;
        QTest::newRow("none") << QString() << false << QString() << QString();
        QTest::newRow("aftershow only") << QString() << true << QString() << u"Aftershow"_s;
    }

    void infoLine()
    {
        QFETCH(QString, affiliation);
        QFETCH(bool, aftershow);
        QFETCH(QString, notes);
        QFETCH(QString, info);
        GuestsRow row = sampleRow();
        row.affiliation = affiliation;
        row.aftershow = aftershow;
        row.notes = notes;
        QCOMPARE(row.info(), info);
    }

    void placeLine_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("line");
        // "-" stands for absent.
        QTest::newRow("same text") << u"Berlin"_s << u"Berlin"_s << u"Berlin"_s;
        QTest::newRow("both") << u"Columbia Theater"_s << u"Berlin"_s << u"Columbia Theater, Berlin"_s;
        QTest::newRow("no place") << u"-"_s << u"Berlin"_s << u"Berlin"_s;
        // Unlike "-", this is a place that is present but empty. Both have to fall back to the
        // city without a leading comma.
        QTest::newRow("empty place") << QString() << u"Berlin"_s << u"Berlin"_s;
        QTest::newRow("neither") << u"-"_s << u"-"_s << QString();
    }

    void placeLine()
    {
        QFETCH(QString, place);
        QFETCH(QString, city);
        QFETCH(QString, line);
        // The two branches differ in type; the conditional converts std::nullopt to an empty
        // optional of QString.
        auto opt = [](const QString &s) { return s == "-"_L1 ? std::nullopt : std::optional<QString>(s); };
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE((GuestsEntry{std::nullopt, opt(place), opt(city)}.line()), line);
    }

    void rowsDifferingInCheckInTimeDiffer()
    {
        GuestsRow a = sampleRow();
        GuestsRow b = a;
        // Only the time text is changed and checkedIn stays false, so the inequality can come from
        // nothing but this field.
        b.checkedInLocal = u"19:42"_s;
        QVERIFY(a != b);
        // Without a first name the last name stands alone; with one, the order is last name,
        // comma, first name.
        QCOMPARE(a.displayName(), u"Berg"_s);
        a.firstName = u"Anna"_s;
        QCOMPARE(a.displayName(), u"Berg, Anna"_s);
    }

    void filterFromRawValue()
    {
        // The filter and the row status use different words: the filter is "declined", while the
        // status it lets through is "rejected". The status word is therefore no valid filter
        // value.
        QVERIFY(!GuestsFilter::fromRawValue(u"rejected"_s));
        QCOMPARE(*GuestsFilter::fromRawValue(u"declined"_s), GuestsFilter(GuestsFilter::declined));
        // The id of an edit sheet contains the row's id, here "edit-" and "g1", so sheets for
        // different rows have different ids.
        QCOMPARE(GuestsSheet::edit(sampleRow()).id(), u"edit-g1"_s);
        QCOMPARE(GuestsSheet::settings().id(), u"settings"_s);
    }

    // Arrived needs both the approved status and the check-in flag, while pending looks at the
    // status and keeps a row that is flagged as in. An unknown status is dropped by declined but
    // still shows under all.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("checkedIn");
        QTest::addColumn<bool>("kept");
        QTest::newRow("arrived keeps approved and in") << u"arrived"_s << u"approved"_s << true << true;
        QTest::newRow("arrived drops approved not in") << u"arrived"_s << u"approved"_s << false << false;
        QTest::newRow("arrived drops pending even when in") << u"arrived"_s << u"pending"_s << true << false;
        QTest::newRow("pending keeps pending when in") << u"pending"_s << u"pending"_s << true << true;
        QTest::newRow("declined keeps rejected") << u"declined"_s << u"rejected"_s << false << true;
        QTest::newRow("declined drops an unknown status") << u"declined"_s << u"maybe"_s << false << false;
        QTest::newRow("all keeps an unknown status") << u"all"_s << u"maybe"_s << false << true;
    }

    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, status);
        QFETCH(bool, checkedIn);
        QFETCH(bool, kept);
        GuestsRow row = sampleRow();
        row.status = status;
        row.checkedIn = checkedIn;
        // The optional is dereferenced without a check, so the filter column may hold only values
        // that fromRawValue() knows.
        QCOMPARE(GuestsFilter::fromRawValue(filter)->admits(row), kept);
    }

    void listTexts_data()
    {
        QTest::addColumn<int>("approved"); // -1: absent
        QTest::addColumn<int>("total");    // -1: absent
        QTest::addColumn<QString>("count");
        // A total of 0 means no limit, so the text is "5" and not "5/0".
        QTest::newRow("no limit") << 5 << 0 << u"5"_s;
        QTest::newRow("limit") << 5 << 20 << u"5/20"_s;
        // With a limit, an absent approved count is shown as 0.
        QTest::newRow("nothing approved") << -1 << 20 << u"0/20"_s;
        QTest::newRow("no total") << 12 << -1 << u"12"_s;
    }

    void listTexts()
    {
        QFETCH(int, approved);
        QFETCH(int, total);
        QFETCH(QString, count);
        GuestsShowDay day;
        day.date = u"2025-03-02"_s;
        // The field is set only for real values, so that -1 in the table leaves it absent instead
        // of becoming a count.
        if (approved >= 0)
            day.approved = approved;
        if (total >= 0)
            day.total = total;
        QCOMPARE(GuestsFormat::countText(day), count);
        QCOMPARE(GuestsFormat::waiting(1), u"1 waiting"_s);
        QCOMPARE(GuestsFormat::waiting(3), u"3 waiting"_s);
        QCOMPARE(GuestsFormat::dayDetail(day), u"No place yet"_s);
        day.place = QString();
        // The city is filled in to show that it does not replace an empty place here, unlike in
        // GuestsEntry::line(), where the city takes over.
        day.city = u"Berlin"_s;
        QCOMPARE(GuestsFormat::dayDetail(day), QString()); // an empty place is shown as it is
    }

    void statsTexts_data()
    {
        QTest::addColumn<int>("approved");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("checkedIn");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("left"); // -1: absent
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<bool>("allIn");
        QTest::newRow("no limit") << 4 << 1 << 0 << 0 << -1 << u"4"_s << u"No limit set"_s << u"1 ticket"_s << false;
        // The caption uses the left value as given and does not work it out: 20 minus 3 would be
        // 17, yet the text says 1 ticket left. All three approved are checked in, so allIn is
        // true.
        QTest::newRow("one left") << 3 << 0 << 3 << 20 << 1 << u"3 / 20"_s << u"1 ticket left"_s << u"0 tickets"_s << true;
        // With a limit but no left value, the caption counts it as 0.
        QTest::newRow("left missing") << 3 << 2 << 1 << 20 << -1 << u"3 / 20"_s << u"0 tickets left"_s << u"2 tickets"_s << false;
        // 0 checked in equals 0 approved, but an empty list does not count as all checked in.
        QTest::newRow("nothing approved") << 0 << 0 << 0 << 10 << 10 << u"0 / 10"_s << u"10 tickets left"_s << u"0 tickets"_s << false;
    }

    void statsTexts()
    {
        QFETCH(int, approved);
        QFETCH(int, pending);
        QFETCH(int, checkedIn);
        QFETCH(int, total);
        QFETCH(int, left);
        // The values are matched by position, and the fourth count is fixed at 0. Reordering
        // number fields in GuestsSummary would still compile here and silently swap the counts.
        GuestsSummary s{approved, pending, checkedIn, 0, total, left >= 0 ? std::optional<qint64>(left) : std::nullopt};
        // QTEST fetches the expected value from the named column itself, which is why these
        // columns have no QFETCH above.
        QTEST(GuestsFormat::approvedValue(s), "value");
        QTEST(GuestsFormat::approvedCaption(s), "caption");
        QTEST(GuestsFormat::waitingCaption(s), "waiting");
        QTEST(GuestsFormat::allCheckedIn(s), "allIn");
    }

    void deadlineText()
    {
        GuestsSettings s;
        s.cutoffDate = u"2025-03-01"_s;
        // The day part is built with the same formatter, so this test fixes the prefix and not the
        // date format.
        QCOMPARE(GuestsFormat::deadlineText(s), u"Request deadline: "_s + DayFormat::shortText(u"2025-03-01"_s));
        s.cutoffTime = u"18:00"_s;
        QVERIFY(GuestsFormat::deadlineText(s).endsWith(u" 18:00"_s));
        // A date that cannot be read is shown as it came. The time is cleared next, so that the
        // whole text can be compared.
        s.cutoffDate = u"soon"_s;
        s.cutoffTime.reset();
        QCOMPARE(GuestsFormat::deadlineText(s), u"Request deadline: soon"_s);
    }

    // The status is looked at before the check-in flag: a pending row flagged as in still reads
    // Waiting. An unknown status reads Declined, although the declined filter does not list such a
    // row.
    void statusPills_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("checkedIn");
        QTest::addColumn<QString>("text");
        QTest::newRow("pending") << u"pending"_s << true << u"Waiting"_s;
        QTest::newRow("arrived") << u"approved"_s << true << u"Arrived 19:42"_s;
        QTest::newRow("approved") << u"approved"_s << false << u"Approved"_s;
        QTest::newRow("rejected") << u"rejected"_s << false << u"Declined"_s;
        QTest::newRow("unknown") << u"maybe"_s << false << u"Declined"_s;
    }

    void statusPills()
    {
        QFETCH(QString, status);
        QFETCH(bool, checkedIn);
        GuestsRow row = sampleRow();
        row.status = status;
        row.checkedIn = checkedIn;
        // The time is set in all cases, so the approved row shows that the flag, not the presence
        // of a time, selects the Arrived text.
        row.checkedInLocal = u"19:42"_s;
        QTEST(GuestsFormat::statusPill(row).text, "text");
    }

    void neighbours()
    {
        GuestsDaysResponse days{true, true, std::nullopt, std::nullopt, {}};
        // The dates have gaps on purpose: a neighbour is the next listed show, not the next
        // calendar day. From 2025-03-02 the next one is 2025-03-04.
        for (const char *d : {"2025-03-02", "2025-03-04", "2025-03-06"})
            days.days.append(GuestsShowDay{QString::fromLatin1(d)});
        using P = std::pair<std::optional<QString>, std::optional<QString>>;
        QCOMPARE(GuestsFormat::neighbours(days, u"2025-03-02"_s), P(std::nullopt, u"2025-03-04"_s));
        QCOMPARE(GuestsFormat::neighbours(days, u"2025-03-06"_s), P(u"2025-03-04"_s, std::nullopt));
        // Without a loaded list there is no neighbour on either side, which is what the default
        // pair P() holds.
        QCOMPARE(GuestsFormat::neighbours(std::nullopt, u"2025-03-06"_s), P());
        QCOMPARE(GuestsFormat::neighbourHelp("Previous show", std::nullopt, u"Ctrl+["_s), u"Previous show (Ctrl+[)"_s);
    }

    // --- Request bodies ----------------------------------------------------------------------

    void requestBody()
    {
        GuestsRequestDraft d;
        QVERIFY(!d.canSave());
        // A name made of blanks does not count. One name with visible text is enough to save,
        // whether first or last.
        d.first = u"   "_s;
        d.last = u"\t"_s;
        QVERIFY(!d.canSave());
        d.first = u" Anna "_s;
        QVERIFY(d.canSave());
        d.plus = 2;
        const QJsonObject body = d.body();
        // Fields left unset are sent as well, so the number of keys is fixed and does not depend
        // on what was filled in.
        QCOMPARE(body.keys().size(), 9);
        QCOMPARE(body.value("first_name"_L1).toString(), u" Anna "_s); // as typed
        QCOMPARE(body.value("pass_type_id"_L1).toString(), QString());
        QCOMPARE(body.value("plus"_L1).toInt(), 2);
        // Compared as a JSON value because toBool() would also give false for a missing key.
        QCOMPARE(body.value("aftershow"_L1), QJsonValue(false));
        QCOMPARE(GuestsRequestDraft::companionsText(0), u"Guest only"_s);
        // The ticket count includes the guest: one companion makes 1 + 1 = 2 tickets.
        QCOMPARE(GuestsRequestDraft::companionsText(1), u"+1 · 2 tickets"_s);
        QCOMPARE(GuestsRequestDraft::companionsText(2), u"+2 · 3 tickets"_s);
        QCOMPARE(GuestsRequestDraft::passLabel(GuestsPass{u"p"_s, u"Photo"_s, 10, 3}), u"Photo (3/10)"_s);
        // An absent used count is shown as 0 against the quota of 10.
        QCOMPARE(GuestsRequestDraft::passLabel(GuestsPass{u"p"_s, u"Photo"_s, 10, std::nullopt}), u"Photo (0/10)"_s);
        // For a new entry the toast follows the status in the server's answer. Anything but a
        // readable "approved" falls back to "Request sent", so an answer that is not JSON never
        // claims the guest was added.
        QCOMPARE(GuestsRequestDraft::savedToast(false, R"({"status":"approved"})"), u"Guest added"_s);
        QCOMPARE(GuestsRequestDraft::savedToast(false, R"({"status":"pending"})"), u"Request sent"_s);
        QCOMPARE(GuestsRequestDraft::savedToast(false, "not json"), u"Request sent"_s);
        // When editing, the status in the answer makes no difference.
        QCOMPARE(GuestsRequestDraft::savedToast(true, R"({"status":"approved"})"), u"Saved"_s);
        const GuestsRequestDraft filled = GuestsRequestDraft::from(sampleRow());
        // The absent first name becomes an empty text, ready for an input field.
        QCOMPARE(filled.first, QString());
        QCOMPARE(filled.last, u"Berg"_s);
        QCOMPARE(filled.plus, 1);
    }

    void limitHints_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("maxPer"); // -1: none
        QTest::addColumn<int>("left");   // -1: none
        QTest::addColumn<QString>("hint");
        // All three parts in their fixed order: limit per person, approval, tickets left. The
        // approval part appears because the day from dayWith() has require_approval set.
        QTest::newRow("new request") << false << false << 2 << 5
                                     << u"Up to 2 tickets per person · The tour manager approves your request. · 5 tickets left"_s;
        QTest::newRow("editing never promises approval") << false << true << 1 << -1 << u"Up to 1 ticket per person"_s;
        // The limit of 2 per person is set but not shown to a manager. A left value of 0 is still
        // shown, because 0 and absent mean different things.
        QTest::newRow("manager sees only what is left") << true << false << 2 << 0 << u"0 tickets left"_s;
        QTest::newRow("manager, nothing to say") << true << false << 2 << -1 << QString();
        QTest::newRow("one left") << true << false << -1 << 1 << u"1 ticket left"_s;
    }

    void limitHints()
    {
        QFETCH(bool, manager);
        QFETCH(bool, editing);
        QFETCH(int, maxPer);
        QFETCH(int, left);
        QFETCH(QString, hint);
        GuestsDayData d = Json::decode<GuestsDayData>(dayWith("[]"));
        d.manager = manager;
        if (maxPer >= 0)
            d.settings.maxPerPerson = maxPer;
        if (left >= 0)
            d.summary.left = left;
        // Here value_or makes an absent hint and an empty one look the same, so the table does not
        // tell them apart.
        QCOMPARE(GuestsRequestDraft::limitHint(d, editing).value_or(QString()), hint);
        QVERIFY(!GuestsRequestDraft::limitHint(std::nullopt, editing));
        // The first argument says whether an existing guest is edited, the second whether the user
        // is a manager.
        QCOMPARE(GuestsRequestDraft::title(false, false), u"Request guests"_s);
        QCOMPARE(GuestsRequestDraft::saveTitle(false, false), u"Send request"_s);
        QCOMPARE(GuestsRequestDraft::title(false, true), u"Add guest"_s);
        QCOMPARE(GuestsRequestDraft::title(true, false), u"Edit guest"_s);
        QCOMPARE(GuestsRequestDraft::saveTitle(true, false), u"Save"_s);
    }

    void settingsFill()
    {
        const auto response = Json::decode<GuestsSettingsResponse>(R"({"settings":{"enabled":true,"admin_only":true,
            "total_tickets":0,"require_approval":false,"show_all_requests":true,"max_per_person":0,"own":true},
            "passes":[{"id":"a","name":"Guest"},{"id":"b","name":"Photo","quota":4}]})");
        GuestsSettingsDraft d;
        // Set before use() so that the last check can show that loading a response leaves the
        // chosen scope alone.
        d.scope = u"tour"_s;
        d.use(response, u"2025-03-06"_s);
        // The two zeros are treated differently: a total of 0 becomes an empty field, while a
        // limit per person of 0 stays visible as "0".
        QCOMPARE(d.total, QString());
        QCOMPARE(d.maxPer, u"0"_s);
        // The response has no cutoff date, so the deadline is off, but its day and time are still
        // prefilled for when it is switched on.
        QVERIFY(!d.hasCutoff);
        QCOMPARE(d.cutoffDay, QDate(2025, 3, 6)); // the show's own day
        QCOMPARE(d.cutoffTime, u"18:00"_s);
        QVERIFY(!d.requireApproval && d.showAll && d.adminOnly);
        // A pass without a quota gets an empty text rather than 0.
        QCOMPARE(d.quotas.value(u"a"_s), QString());
        QCOMPARE(d.quotas.value(u"b"_s), u"4"_s);
        QCOMPARE(d.scope, u"tour"_s); // untouched
    }

    void settingsBody_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("hasCutoff");
        QTest::addColumn<bool>("sendsCutoff");
        QTest::newRow("this show with deadline") << u"day"_s << true << true;
        QTest::newRow("this show without deadline") << u"day"_s << false << false;
        // The deadline goes out only if it is switched on and the scope is this one show.
        QTest::newRow("all shows ignore the deadline") << u"tour"_s << true << false;
    }

    void settingsBody()
    {
        QFETCH(QString, scope);
        QFETCH(bool, hasCutoff);
        QFETCH(bool, sendsCutoff);
        GuestsSettingsDraft d;
        d.scope = scope;
        // Blanks are put around every typed value to show which are trimmed: total, limit per
        // person and quotas are, while the cutoff time and the new pass name go out as typed.
        d.total = u" 40 "_s;
        d.maxPer = u"\t4"_s;
        d.hasCutoff = hasCutoff;
        d.cutoffDay = QDate(2025, 3, 1);
        d.cutoffTime = u" 18:30"_s;
        d.passes = {GuestsPass{u"a"_s, u"Guest"_s, {}, {}}, GuestsPass{u"b"_s, u"Photo"_s, {}, {}}};
        // Only pass b gets an entry. The body still lists pass a, with an empty text, because it
        // goes through the passes and not through the quota map.
        d.quotas.insert(u"b"_s, u" 10 "_s);
        d.newPass = u" Meet & Greet "_s;
        const QJsonObject body = d.body();
        QCOMPARE(body.value("scope"_L1).toString(), scope);
        // The limits are sent as text. For a JSON number toString() would give an empty text and
        // this check would fail.
        QCOMPARE(body.value("total_tickets"_L1).toString(), u"40"_s);
        QCOMPARE(body.value("max_per_person"_L1).toString(), u"4"_s);
        // Never set in this test, so this is the value a new draft starts with.
        QCOMPARE(body.value("require_approval"_L1), QJsonValue(true));
        QCOMPARE(body.value("quotas"_L1).toObject(), (QJsonObject{{u"a"_s, u""_s}, {u"b"_s, u"10"_s}}));
        QCOMPARE(body.value("new_pass"_L1).toString(), u" Meet & Greet "_s);
        QCOMPARE(body.contains("cutoff_date"_L1), sendsCutoff);
        QCOMPARE(body.contains("cutoff_time"_L1), sendsCutoff);
        if (sendsCutoff) {
            QCOMPARE(body.value("cutoff_date"_L1).toString(), u"2025-03-01"_s);
            QCOMPARE(body.value("cutoff_time"_L1).toString(), u" 18:30"_s);
        }
    }

    void limitsDraft()
    {
        // One day for each case: an own limit of 80, an own limit of 0, and no own limit.
        const auto limits = Json::decode<GuestsLimits>(R"({"default":0,"days":[
            {"date":"2025-03-02","total":80,"own":true,"approved":4,"pending":0},
            {"date":"2025-03-04","total":0,"own":true,"approved":0,"pending":2,"status":"cancelled"},
            {"date":"2025-03-06","total":0,"own":false,"approved":1,"pending":0}]})");
        GuestsLimitsDraft d;
        QVERIFY(!d.dirty());
        d.use(limits);
        // A default of 0 becomes an empty field, but a day's own 0 stays "0", because it is a
        // limit set for that day. A day without an own limit gets no entry at all.
        QCOMPARE(d.def, QString());
        QCOMPARE(d.values.value(u"2025-03-02"_s), u"80"_s);
        QCOMPARE(d.values.value(u"2025-03-04"_s), u"0"_s);
        QVERIFY(!d.values.contains(u"2025-03-06"_s));
        QVERIFY(!d.dirty());
        // Values are compared after trimming, so added blanks are no change.
        d.values[u"2025-03-02"_s] = u" 80 "_s;
        QVERIFY(!d.dirty());
        d.values[u"2025-03-06"_s] = u"12"_s;
        QVERIFY(d.dirty());
        // For a day without an own limit, an empty entry counts the same as no entry, so typing a
        // value and deleting it again leaves the draft clean.
        d.values[u"2025-03-06"_s] = QString();
        QVERIFY(!d.dirty());
        d.values[u"some other day"_s] = u"5"_s; // never sent: not a listed show
        // Clearing an own limit sends the default's text.
        d.values[u"2025-03-02"_s] = QString();
        d.def = u" 50"_s;
        // Only changed days are sent. 2025-03-02 went from "80" to empty and takes the trimmed
        // default "50"; 2025-03-04 still holds its "0" and is left out.
        QCOMPARE(d.body(), (QJsonObject{{u"default"_s, u"50"_s}, {u"days"_s, QJsonObject{{u"2025-03-02"_s, u"50"_s}}}}));
        d.def = QString();
        QCOMPARE(d.body().value("days"_L1).toObject().value("2025-03-02"_L1).toString(), QString());
        // Only the default changed: the empty object.
        d.use(limits);
        d.def = u"30"_s;
        QVERIFY(d.dirty());
        QCOMPARE(d.body().value("days"_L1).toObject(), QJsonObject());
    }

    void limitsTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("tickets");
        // The capacity may come as a number, a text or false, and false shows no capacity. The
        // date "d" decodes too, so this record keeps its date as plain text.
        QTest::newRow("only capacity")
            << QByteArray(R"({"date":"d","total":0,"own":false,"approved":3,"pending":0,"capacity":800})") << u"Capacity 800"_s << u"3"_s;
        // Pending tickets follow in brackets, and only if there are some: 3 approved and 2 pending
        // give "3 (+2)", while 0 pending gives just the count.
        QTest::newRow("everything") << QByteArray(R"({"date":"d","place":"Tivoli","city":"Utrecht","capacity":"about 500",
            "total":0,"own":false,"approved":3,"pending":2})") << u"Tivoli, Utrecht · Capacity about 500"_s << u"3 (+2)"_s;
        QTest::newRow("capacity false") << QByteArray(R"({"date":"d","city":"Köln","capacity":false,"total":0,"own":false,
            "approved":0,"pending":0})") << u"Köln"_s << u"0"_s;
    }

    void limitsTexts()
    {
        QFETCH(QByteArray, json);
        const auto day = Json::decode<GuestsLimitDay>(json);
        QTEST(GuestsLimitsDraft::placeLine(day), "place");
        QTEST(GuestsLimitsDraft::ticketText(day), "tickets");
    }

    void doorListNames_data()
    {
        QTest::addColumn<QString>("tour"); // "-": no tour
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << u"Spring Run 2025"_s << u"pdf"_s << u"Spring_Run_2025-2025-06-05-guestlist.pdf"_s;
        // Only blanks become underscores in this name; the slash is kept at this stage.
        QTest::newRow("slash, cleaned on saving") << u"North/South Tour"_s << u"csv"_s << u"North/South_Tour-2025-06-05-guestlist.csv"_s;
        QTest::newRow("no tour") << u"-"_s << u"csv"_s << u"Tour-2025-06-05-guestlist.csv"_s;
    }

    void doorListNames()
    {
        QFETCH(QString, tour);
        QFETCH(QString, kind);
        QTEST(guestsDoorListName(tour == "-"_L1 ? std::nullopt : std::optional(tour), u"2025-06-05"_s, kind), "name");
    }

    void localDates()
    {
        // A picked day is the day sent, whatever the zone.
        for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
            // The first two zones lie at UTC+14 and UTC-11. A conversion that went through a point
            // in time could move the date by a day in one of them.
            qputenv("TZ", zone);
            QCOMPARE(GuestsLocalDate::write(QDate(2025, 3, 1)), u"2025-03-01"_s);
            QCOMPARE(*GuestsLocalDate::read(u"2025-03-01"_s), QDate(2025, 3, 1));
        }
        qunsetenv("TZ");
        // A text in another date form gives no value instead of a guessed day.
        QVERIFY(!GuestsLocalDate::read(u"1 March"_s));
    }

    // --- German ------------------------------------------------------------------------------

    void german_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("check in") << u"Check in"_s << u"Abhaken"_s;
        QTest::newRow("check-in") << u"Check-in"_s << u"Check-in"_s;
        // The lookup key is the pattern with its placeholder, not a finished text with a number.
        // The singular has an entry of its own.
        QTest::newRow("tickets") << u"{n} tickets"_s << u"{n} Tickets"_s;
        QTest::newRow("one left") << u"1 ticket left"_s << u"noch 1 Ticket frei"_s;
        QTest::newRow("pass name") << u"Photo"_s << u"Foto"_s;
        QTest::newRow("missing from the list: today") << u"Today"_s << u"Heute"_s;
        QTest::newRow("missing from the list: retry") << u"Try again"_s << u"Erneut versuchen"_s;
        // A text that does not match a key exactly comes back unchanged, so a mistyped key shows
        // up as English in the German interface.
        QTest::newRow("case counts") << u"check in"_s << u"check in"_s;
        QTest::newRow("trailing blank counts") << u"Check in "_s << u"Check in "_s;
    }

    void german()
    {
        QFETCH(QString, english);
        QFETCH(QString, german);
        Settings::setValue(u"language"_s, u"de"_s);
        const QString got = L10n::t(english);
        // Restored before the comparison because a failing QCOMPARE leaves the function at once;
        // German would then stay set for the tests that follow.
        Settings::setValue(u"language"_s, u"en"_s);
        QCOMPARE(got, german);
        // In English the key itself is the text, so it must come back as it was.
        QCOMPARE(L10n::t(english), english);
    }

};

// Starts a QCoreApplication without a GUI, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(GuestsRecordsTest)
#include "tst_guests_records.moc"
