// Strict decoding of the account, company and console answers.

#include "account/AccountFlags.h"
#include "account/AccountRecords.h"
#include "admin/AdminFinanceRecords.h"
#include "admin/AdminRecords.h"
#include "company/CompanyRecords.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

// Feeds JSON written in place to the decoders of the account, company and console records, and
// checks what they accept, refuse and keep. In the tables with a decodes column, failure() turns a
// decode into a text that is empty on success, and the test compares that with the column.
// edited() changes one top-level key of a sample that decodes, so that the row's outcome can be
// put down to that key. Other tests decode directly and look at the values, for what success alone
// can't show. The samples are constant, so rows don't affect each other.
class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void flagsDecode();
    void flagsStrictness_data();
    void flagsStrictness();
    void profileDecode();
    void profileStrictness_data();
    void profileStrictness();
    void message_data();
    void message();
    void deletePlan_data();
    void deletePlan();
    void company_data();
    void company();
    void artistsNArchived();
    void console_data();
    void console();
    void aiLimitKeepsItsValue();
    void finRowIdentity_data();
    void finRowIdentity();
    void months_data();
    void months();
    void finance();
};

namespace {

// Decodes `json` as T; the error text when it fails, else the empty text.
template <class T>
QString failure(const QByteArray &json)
{
    // Only DecodeError is turned into a text; another exception leaves the function and fails the
    // test. Emptiness is what marks success, so a DecodeError has to carry a message to be noticed
    // here.
    try {
        (void)Json::decode<T>(json);
        return QString();
    } catch (const Json::DecodeError &e) {
        return e.message();
    }
}

// Must decode as it stands, or the rows that expect a refusal would pass for the wrong reason. A
// key that becomes required has to be added here too.
const QByteArray kFlags = R"({"superadmin":false,"email_verified":true,"has_password":false,"time_format":"12h", "locale":"de","can_create_tours":true,"org":{"id":"o1","name":"Brindle","role":"owner"},"org_admin":true, "orgs":[{"id":"o1","name":"Brindle","role":"owner"},{"id":"o2","name":"Other","role":"guest"}],"app_name":"RB"})";

// The first field has a list of options that includes an empty one, the second has no list at all,
// so profileDecode() can tell the two states apart.
const QByteArray kProfile = R"({"name":"Tina","email":"tm@example.com","values":[{"key":"diet","value":"Vegan"}], "updated":"today","unreadable":false,"filled":1,"total":2,"sections":[{"key":"food","title":"Food","fields":[ {"key":"diet","label":"Diet","kind":"select","sensitive":false,"required":true,"options":["","Vegan"]}, {"key":"allergies","label":"Allergies","kind":"text","sensitive":true,"required":false}]}]})";

// Removes one top-level key, or sets it to `value`.
QByteArray edited(const QByteArray &json, const QString &key, const QJsonValue &value = QJsonValue::Undefined)
{
    // Text that doesn't hold a JSON object gives an empty object here, without an error, so a
    // broken sample shows up as missing keys.
    QJsonObject o = QJsonDocument::fromJson(json).object();
    // Undefined is the default and means removal. A JSON null is a different value and is
    // inserted, which is how "no org" and "org null" become two separate rows.
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// The keys are in snake_case, the members in camelCase. One flag is expected false and another
// true, so a decoder that left both at the same default would fail.
void RecordsTest::flagsDecode()
{
    const AccountFlags flags = Json::decode<AccountFlags>(kFlags);
    QCOMPARE(flags.timeFormat, u"12h"_s);
    QVERIFY(!flags.hasPassword);
    QVERIFY(flags.emailVerified);
    QCOMPARE(flags.org->name, u"Brindle"_s);
    QCOMPARE(flags.orgs.size(), 2);
    QCOMPARE(flags.orgs.at(1).role, u"guest"_s); // an unknown role is kept
}

// time_format, locale, org and app_name may be missing, and a null org counts as a missing one.
// The list orgs may be empty but must be there, as must the flags removed in the rows that expect
// false.
void RecordsTest::flagsStrictness_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("no time_format") << edited(kFlags, u"time_format"_s) << true;
    QTest::newRow("no locale") << edited(kFlags, u"locale"_s) << true;
    QTest::newRow("no org") << edited(kFlags, u"org"_s) << true;
    QTest::newRow("org null") << edited(kFlags, u"org"_s, QJsonValue::Null) << true;
    QTest::newRow("no app_name") << edited(kFlags, u"app_name"_s) << true;
    QTest::newRow("empty orgs") << edited(kFlags, u"orgs"_s, QJsonArray()) << true;
    // The inner call takes org_admin out before the outer one adds orgAdmin. With both present,
    // the row would pass on the old key and prove nothing about the camelCase one.
    QTest::newRow("camelCase key") << edited(edited(kFlags, u"org_admin"_s), u"orgAdmin"_s, true) << true;
    QTest::newRow("no orgs") << edited(kFlags, u"orgs"_s) << false;
    QTest::newRow("no can_create_tours") << edited(kFlags, u"can_create_tours"_s) << false;
    QTest::newRow("no has_password") << edited(kFlags, u"has_password"_s) << false;
    QTest::newRow("superadmin as 1") << edited(kFlags, u"superadmin"_s, 1) << false;
    // The entry sits in the list, and one entry without its role makes the whole answer fail; it
    // isn't skipped.
    QTest::newRow("org without role")
        << edited(kFlags, u"orgs"_s, QJsonArray{QJsonObject{{u"id"_s, u"o"_s}, {u"name"_s, u"n"_s}}}) << false;
}
void RecordsTest::flagsStrictness()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QCOMPARE(failure<AccountFlags>(json).isEmpty(), decodes);
}

void RecordsTest::profileDecode()
{
    const AccountProfile p = Json::decode<AccountProfile>(kProfile);
    // The empty option is kept in its place, since it is a choice of its own.
    QCOMPARE(p.sections.first().fields.first().options, QStringList({u""_s, u"Vegan"_s}));
    // A field without options has none, which is not the same as an empty list.
    QVERIFY(!p.sections.first().fields.at(1).options);
    QVERIFY(p.sections.first().fields.at(1).sensitive);
    QCOMPARE(p.values.first().value, u"Vegan"_s);
}

// email may be null or missing, and both lists may be empty. The unreadable flag has to be sent.
void RecordsTest::profileStrictness_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("email null") << edited(kProfile, u"email"_s, QJsonValue::Null) << true;
    QTest::newRow("no email") << edited(kProfile, u"email"_s) << true;
    QTest::newRow("empty lists") << edited(edited(kProfile, u"values"_s, QJsonArray()), u"sections"_s, QJsonArray())
                                 << true;
    QTest::newRow("no unreadable") << edited(kProfile, u"unreadable"_s) << false;
    // edited() reaches only top-level keys, so the whole sections list is replaced to get at one
    // option. The number 1 isn't turned into text, and the error three levels down, in an option
    // of a field of a section, fails the whole profile.
    QTest::newRow("option is a number")
        << edited(kProfile, u"sections"_s,
                QJsonArray{QJsonObject{{u"key"_s, u"s"_s},
                                       {u"title"_s, u"S"_s},
                                       {u"fields"_s, QJsonArray{QJsonObject{{u"key"_s, u"k"_s},
                                                                            {u"label"_s, u"L"_s},
                                                                            {u"kind"_s, u"select"_s},
                                                                            {u"sensitive"_s, false},
                                                                            {u"required"_s, false},
                                                                            {u"options"_s, QJsonArray{1}}}}}}})
        << false;
    // The text "1" isn't read as a number: these records don't convert the way accountInt() does.
    QTest::newRow("filled as text") << edited(kProfile, u"filled"_s, u"1"_s) << false;
}
void RecordsTest::profileStrictness()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QCOMPARE(failure<AccountProfile>(json).isEmpty(), decodes);
}

// Both keys are optional, so "{}" decodes. An empty body does not, as it isn't JSON at all, and
// neither does a message of the wrong type.
void RecordsTest::message_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty object") << "{}"_ba << true << QString();
    QTest::newRow("only ok") << R"({"ok":true})"_ba << true << QString();
    QTest::newRow("message") << R"({"ok":false,"message":"Nope"})"_ba << true << u"Nope"_s;
    QTest::newRow("empty body") << ""_ba << false << QString();
    QTest::newRow("message a number") << R"({"message":3})"_ba << false << QString();
}
void RecordsTest::message()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(QString, message);
    QCOMPARE(failure<AccountMessage>(json).isEmpty(), decodes);
    // Decoding again would throw in the rows that expect a refusal. An absent message is compared
    // as empty text, so these rows don't tell the two apart.
    if (decodes)
        QCOMPARE(Json::decode<AccountMessage>(json).message.value_or(QString()), message);
}

void RecordsTest::deletePlan_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    // The second company has no tours count, so that key is optional within an entry.
    QTest::newRow("whole") << R"({"remove_orgs":[{"name":"A","tours":2},{"name":"B"}],"blockers":[{"org":"X","why":"xrv"}],"needs_password":true,"email":"a@b"})"_ba
                           << true;
    QTest::newRow("no needs_password") << R"({"remove_orgs":[],"blockers":[],"email":"a@b"})"_ba << false;
    QTest::newRow("no email") << R"({"remove_orgs":[],"blockers":[],"needs_password":true})"_ba << false;
    // Null doesn't pass for an empty list: the rows above send [] when there is nothing to remove.
    QTest::newRow("remove_orgs null") << R"({"remove_orgs":null,"blockers":[],"needs_password":true,"email":"a"})"_ba
                                      << false;
    QTest::newRow("blocker without why") << R"({"remove_orgs":[],"blockers":[{"org":"X"}],"needs_password":true,"email":"a"})"_ba
                                         << false;
}
void RecordsTest::deletePlan()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QCOMPARE(failure<AccountDeletePlan>(json).isEmpty(), decodes);
}

// The record column names the type to decode, and company() maps it to a decoder. The samples for
// info and artist are shared by several rows, each changing one key.
void RecordsTest::company_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    const QByteArray info = R"({"id":"c","name":"C","role":"owner","pdf_access":"admins","has_logo":false,"logo_url":"/l","xrv_link":false,"regional":{},"invoicing":{"next_number":7,"vat_rate":19.5},"issuer_ready":true})";
    QTest::newRow("company, empty regional") << u"info"_s << info << true;
    QTest::newRow("company without issuer_ready") << u"info"_s << edited(info, u"issuer_ready"_s) << false;
    // logo_url must hold text even for a company whose has_logo is false, as in the sample; null
    // is refused.
    QTest::newRow("company with null logo_url") << u"info"_s << edited(info, u"logo_url"_s, QJsonValue::Null) << false;
    const QByteArray artist = R"({"id":"a","name":"A","has_logo":false,"archived":false})";
    QTest::newRow("artist list, n_archived")
        << u"artists"_s << R"({"artists":[)"_ba + artist + R"(],"n_archived":2})"_ba << true;
    // Both spellings of the count are accepted. This row shows only that the answer decodes;
    // artistsNArchived() checks that the number arrives.
    QTest::newRow("artist list, nArchived")
        << u"artists"_s << R"({"artists":[)"_ba + artist + R"(],"nArchived":2})"_ba << true;
    // The sample has no xrv and decodes, and here null is accepted too, so null and missing are
    // equally good.
    QTest::newRow("artist xrv null") << u"artists"_s
                                     << R"({"artists":[)"_ba + edited(artist, u"xrv"_s, QJsonValue::Null)
                                            + R"(],"n_archived":0})"_ba
                                     << true;
    // One faulty artist fails the whole answer instead of being left out of the list.
    QTest::newRow("artist has_logo null fails the list")
        << u"artists"_s << R"({"artists":[)"_ba + edited(artist, u"has_logo"_s, QJsonValue::Null) + R"(],"n_archived":0})"_ba
        << false;
    // n_tours may be missing, as the sample shows, but when it is there it must be a number.
    // Optional doesn't mean that its type goes unchecked.
    QTest::newRow("artist n_tours as text")
        << u"artists"_s << R"({"artists":[)"_ba + edited(artist, u"n_tours"_s, u"3"_s) + R"(],"n_archived":0})"_ba
        << false;
    QTest::newRow("team with empty lists")
        << u"team"_s << R"({"me":"u","role":"owner","members":[],"invites":[],"tours":[],"email_verified":true})"_ba
        << true;
    QTest::newRow("team without email_verified")
        << u"team"_s << R"({"me":"u","role":"owner","members":[],"invites":[],"tours":[]})"_ba << false;
    // Of these keys an invoice needs only its id and pdf. The next row has a number but no pdf and
    // is refused.
    QTest::newRow("invoice with pdf only")
        << u"billing"_s << R"({"invoices":[{"id":"i","pdf":"/p"}],"invoices_csv":"/c"})"_ba << true;
    QTest::newRow("invoice without pdf")
        << u"billing"_s << R"({"invoices":[{"id":"i","number":"1"}],"invoices_csv":"/c"})"_ba << false;
    QTest::newRow("day types") << u"dayTypes"_s
                               << R"({"day_types":[{"id":"d","name":"Show","color":"#ff0000","sort":1,"n_used":3}]})"_ba
                               << true;
}
void RecordsTest::company()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    // A name that matches no branch is decoded as day types, so a new kind of record needs its own
    // branch as well as its rows.
    QString error;
    if (record == u"info"_s)
        error = failure<CompanyInfo>(json);
    else if (record == u"artists"_s)
        error = failure<CompanyArtistsResponse>(json);
    else if (record == u"team"_s)
        error = failure<CompanyTeam>(json);
    else if (record == u"billing"_s)
        error = failure<CompanyBilling>(json);
    else
        error = failure<CompanyDayTypesResponse>(json);
    // Shows the decoder's own message when a row fails that should have decoded. In the opposite
    // case the text is empty.
    QVERIFY2(error.isEmpty() == decodes, qPrintable(error));
}

// Looks at values that the company() table can't judge: the count read from the camelCase key must
// be 4 and not a default, and equality must notice a missing list.
void RecordsTest::artistsNArchived()
{
    const auto r = Json::decode<CompanyArtistsResponse>(R"({"artists":[],"nArchived":4})");
    QCOMPARE(r.nArchived, 4);
    const auto a = Json::decode<CompanyArtist>(R"({"id":"a","name":"A","has_logo":true,"archived":false,"merge_into":[]})");
    const auto b = Json::decode<CompanyArtist>(R"({"id":"a","name":"A","has_logo":true,"archived":false})");
    QVERIFY(!(a == b)); // none differs from an empty list
}

// Works like company_data(): record picks the decoder in console(). The answers are kept as small
// as they can be, so a row that decodes also shows which keys may be left out.
void RecordsTest::console_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    const QByteArray overview = R"({"n_orgs":1,"mrr":100,"paid_month":0,"n_users":2,"n_active_users":1,"n_tours":3,"recent":[],"log":[],"ai":{"n":0,"cost":"0 €"},"chat":{"n":0,"cost":"0 €","limit":5,"on":true},"settings":{"signup_open":true,"chat_enabled":false,"chat_monthly_limit":10}})";
    QTest::newRow("overview") << u"overview"_s << overview << true;
    QTest::newRow("overview without settings") << u"overview"_s << edited(overview, u"settings"_s) << false;
    // The ai block has to be an object even when nothing was used; the sample sends a zero count
    // for that.
    QTest::newRow("overview ai null") << u"overview"_s << edited(overview, u"ai"_s, QJsonValue::Null) << false;
    // This row and the next both leave out xrv_link: the list of companies accepts that, the
    // detail doesn't.
    QTest::newRow("org row without xrv_link") << u"orgs"_s << R"({"orgs":[{"id":"o","name":"O","n_tours":1,"n_team":1}]})"_ba
                                              << true;
    QTest::newRow("org detail without xrv_link")
        << u"detail"_s << R"({"id":"o","name":"O","is_demo":false,"n_tours":1,"n_team":1,"members":[],"invites":[],"tours":[],"log":[]})"_ba
        << false;
    // An error's id must be a number and a feedback's id must be text, so the two rows are mirror
    // images: "17" is refused here, 17 in the next one.
    QTest::newRow("error id as text") << u"errors"_s << R"({"errors":[{"id":"17","ref":"r"}]})"_ba << false;
    QTest::newRow("feedback id as number")
        << u"feedback"_s << R"({"feedback":[{"id":17,"kind":"bug","message":"m","status":"new"}],"kinds":{}})"_ba << false;
    // kinds is required even when there is no feedback for it to describe.
    QTest::newRow("feedback without kinds") << u"feedback"_s << R"({"feedback":[]})"_ba << false;
    QTest::newRow("mail with checks only") << u"mail"_s << R"({"checks":[]})"_ba << true;
    QTest::newRow("mail without checks") << u"mail"_s << R"({"via":"smtp"})"_ba << false;
    QTest::newRow("action deleted only") << u"action"_s << R"({"deleted":true})"_ba << true;
    QTest::newRow("user n_tours null") << u"users"_s << R"({"users":[{"id":"u","email":"e","n_tours":null}]})"_ba
                                       << true;
}
void RecordsTest::console()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    // Names without a branch end up with the users decoder, so a misspelt record is judged as a
    // list of users.
    QString error;
    if (record == u"overview"_s)
        error = failure<AdminOverview>(json);
    else if (record == u"orgs"_s)
        error = failure<AdminOrgsResponse>(json);
    else if (record == u"detail"_s)
        error = failure<AdminOrgDetail>(json);
    else if (record == u"errors"_s)
        error = failure<AdminErrorsResponse>(json);
    else if (record == u"feedback"_s)
        error = failure<AdminFeedbackResponse>(json);
    else if (record == u"mail"_s)
        error = failure<AdminMail>(json);
    else if (record == u"action"_s)
        error = failure<AdminActionResult>(json);
    else
        error = failure<AdminUsersResponse>(json);
    QVERIFY2(error.isEmpty() == decodes, qPrintable(error));
}

// The limit stays a JSON value instead of becoming a number, so 250 and "250" can still be told
// apart after decoding. Null gives no value at all.
void RecordsTest::aiLimitKeepsItsValue()
{
    // The argument is pasted into the JSON as it stands, so quotes passed with it belong to the
    // JSON and make the value a text.
    const auto with250 = [](const char *v) {
        return Json::decode<AdminSettings>(
            QByteArray(R"({"signup_open":true,"chat_enabled":true,"chat_monthly_limit":1,"ai_monthly_limit":)") + v + "}");
    };
    QVERIFY(!with250("null").aiMonthlyLimit);
    QCOMPARE(with250("250").aiMonthlyLimit->kind(), JSONValue::Kind::Number);
    QCOMPARE(with250("\"250\"").aiMonthlyLimit->kind(), JSONValue::Kind::String);
    QCOMPARE(with250("true").aiMonthlyLimit->kind(), JSONValue::Kind::Bool);
}

// Two results come from src and id. identity is src, a colon and the id as text, and it exists for
// all rows. entry is a number only if src is exactly "own" and the id is a whole number that fits
// qint64.
void RecordsTest::finRowIdentity_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QByteArray>("id");
    // -1 can stand for none because no row expects -1 as a real entry; the negative row uses -7.
    QTest::addColumn<qint64>("entry"); // -1: none
    QTest::addColumn<QString>("identity");
    QTest::newRow("own number") << u"own"_s << "42"_ba << qint64(42) << u"own:42"_s;
    QTest::newRow("own text") << u"own"_s << "\"42\""_ba << qint64(42) << u"own:42"_s;
    // A whole double loses its ".0" in the identity, so 42.0 and 42 name the same row.
    QTest::newRow("whole double") << u"own"_s << "42.0"_ba << qint64(42) << u"own:42"_s;
    QTest::newRow("fraction") << u"own"_s << "4.2"_ba << qint64(-1) << u"own:4.2"_s;
    QTest::newRow("fraction text") << u"own"_s << "\"4.2\""_ba << qint64(-1) << u"own:4.2"_s;
    QTest::newRow("plus sign") << u"own"_s << "\"+7\""_ba << qint64(7) << u"own:+7"_s;
    QTest::newRow("minus sign") << u"own"_s << "\"-7\""_ba << qint64(-7) << u"own:-7"_s;
    // Text goes into the identity as it was sent. "007" and "7" would both give entry 7 but two
    // different identities, "own:007" and "own:7".
    QTest::newRow("leading zeros") << u"own"_s << "\"007\""_ba << qint64(7) << u"own:007"_s;
    QTest::newRow("blank") << u"own"_s << "\" 7\""_ba << qint64(-1) << u"own: 7"_s;
    // The doubled backslash leaves an escape in the JSON, which decodes to a real line break. It
    // stays in the identity, but the text no longer counts as a number.
    QTest::newRow("line break after") << u"own"_s << "\"42\\n\""_ba << qint64(-1) << u"own:42\n"_s;
    QTest::newRow("empty") << u"own"_s << "\"\""_ba << qint64(-1) << u"own:"_s;
    QTest::newRow("null") << u"own"_s << "null"_ba << qint64(-1) << u"own:"_s;
    // A boolean is shown as a check mark and gives no entry, whereas accountInt() reads true as 1.
    QTest::newRow("true") << u"own"_s << "true"_ba << qint64(-1) << u"own:✓"_s;
    QTest::newRow("largest") << u"own"_s << "\"9223372036854775807\""_ba << qint64(9223372036854775807LL)
                             << u"own:9223372036854775807"_s;
    // One above the largest qint64 gives no entry, but as text it keeps its digits in the
    // identity.
    QTest::newRow("one beyond") << u"own"_s << "\"9223372036854775808\""_ba << qint64(-1)
                                << u"own:9223372036854775808"_s;
    // A large number is written out in full, not as "1e+20", and is beyond qint64, so there is no
    // entry.
    QTest::newRow("number too large") << u"own"_s << "1e20"_ba << qint64(-1) << u"own:100000000000000000000"_s;
    // src is compared exactly: neither another case, as here, nor the blank in the next row counts
    // as "own".
    QTest::newRow("Own") << u"Own"_s << "42"_ba << qint64(-1) << u"Own:42"_s;
    QTest::newRow("own with blank") << u"own "_s << "42"_ba << qint64(-1) << u"own :42"_s;
    QTest::newRow("other origin") << u"invoice"_s << "42"_ba << qint64(-1) << u"invoice:42"_s;
}
void RecordsTest::finRowIdentity()
{
    QFETCH(QString, src);
    QFETCH(QByteArray, id);
    QFETCH(qint64, entry);
    QFETCH(QString, identity);
    // The id goes in without added quotes, so the row decides whether it is a number, a text or
    // null. src is quoted here, so its rows hold the bare word.
    const QByteArray json = R"({"id":)" + id + R"(,"src":")" + src.toUtf8()
                            + R"(","kind":"in","amount_cents":100,"currency":"EUR","day":"2025-01-02","status":"open"})";
    const AdminFinRow row = Json::decode<AdminFinRow>(json);
    QCOMPARE(row.entryId().value_or(-1), entry);
    QCOMPARE(row.id(), identity);
}

// The two percentages are accepted in either spelling, but "income" isn't taken for "in", although
// the finance summary below uses that very word.
void RecordsTest::months_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("snake pct") << R"({"m":1,"in":5,"out":3,"net":2,"in_pct":50,"out_pct":30})"_ba << true;
    QTest::newRow("camel pct") << R"({"m":1,"in":5,"out":3,"net":2,"inPct":50,"outPct":30})"_ba << true;
    QTest::newRow("income key") << R"({"m":1,"income":5,"out":3,"net":2,"in_pct":50,"out_pct":30})"_ba << false;
}
void RecordsTest::months()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QCOMPARE(failure<AdminMonth>(json).isEmpty(), decodes);
}

// Checks the summary alone first and then inside the full answer, so a failure in the second part
// points at the keys around it.
void RecordsTest::finance()
{
    const QByteArray summary = R"({"year":2025,"income":1,"expense":1,"result":0,"open_in":0,"n_open_in":0,"open_out":0,"n_open_out":0,"months":[],"sources":[],"sinks":[],"fixed_out":0,"fixed_in":0,"mrr":0,"arr":0,"n_paying":0,"fixed_vs_mrr":0,"n_other_currency":0})";
    QVERIFY(failure<AdminFinanceSummary>(summary).isEmpty()); // avg_month may be absent
    // Shows that the summary is strict too: a missing count isn't taken as 0.
    QVERIFY(!failure<AdminFinanceSummary>(edited(summary, u"n_other_currency"_s)).isEmpty());
    // categories, intervals and orgs hold one entry each, so their entries are decoded as well.
    // rows and recurring are empty; finRowIdentity() decodes single rows.
    const QByteArray finance = R"({"year":2025,"years":[2024,2025],"show":"all","summary":)" + summary
                               + R"(,"rows":[],"recurring":[],"categories":["Rent"],"intervals":[{"key":"monthly","label":"monthly"}],"orgs":[{"id":"o","name":"O"}],"csv":"/c","xlsx":"/x"})";
    const QString error = failure<AdminFinance>(finance);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}


QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
