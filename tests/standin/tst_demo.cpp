// The demo's stand-in answers like one consistent service: a new tour can be planned, ids are
// never given twice, the figures it works out add up before and after changes, amounts it cannot
// read are refused, and what a change says it did shows in the records.

#include "standin/StandinServer.h"
#include "standin/State.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Paths are relative to the server's base URL, which send() puts in front.
const QString kWinter = u"/api/v1/tours/winter-run"_s;

// What came back from one request. The status stays 0 when no HTTP answer arrived, and json is
// empty when the body isn't a JSON object; body then still holds the raw bytes, which the PDF and
// before-and-after checks use.
struct Answer {
    int status = 0;
    QJsonObject json;
    QByteArray body;
};

// The demo tour's days are reckoned from the current date: it runs from day(-6) to day(10), and
// day(0) is today's show. ISO dates also sort as text, which the checks on stays make use of.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(Qt::ISODate);
}

// A missing key or a value that isn't a number reads as 0, so a sum can include pieces that a
// record leaves out.
double num(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toDouble();
}

// Equal to the cent, as the service keeps its amounts.
bool sameAmount(double a, double b)
{
    // Half a cent absorbs the rounding of binary fractions, where 0.1 + 0.2 isn't exactly 0.3, yet
    // still tells 10.00 from 10.01.
    return std::abs(a - b) < 0.005;
}

// Makes request bodies, and also readable text for failure messages.
QByteArray bytes(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// Tests the server over real HTTP requests, as the app would use it. One server runs for the whole
// class and is reset before each test and each data row, so a test may change or delete records
// without regard to the others. A slot whose name ends in _data supplies the rows for the slot of
// the same name. Loops over answers mostly count what they saw, so that an empty list can't pass
// as a success.
class DemoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newTourIsPlannedEndToEnd();
    void newToursMoneyCanBePlanned();
    void idsAreNeverGivenTwice_data();
    void idsAreNeverGivenTwice();
    void deletingANewGearItemKeepsTheOthers();

    void merchCountsAddUp();
    void savedCountIsSettledFromItsRows();
    void newItemKeepsItsArtist();
    void newOrderArrivesOnTheToursDays();

    void payoutsAddUp();
    void dealAndSettlementFollowThrough();
    void budgetFiguresFollowTheirRecords();
    void budgetIncomeCountsTheFeesItSays();
    void hotelsKeepTheirOwnWifi();
    void travelAndDaySheetTellOneStory();
    void aDaysSuggestionsAreItsOwnPlaces_data();
    void aDaysSuggestionsAreItsOwnPlaces();
    void unreadableOrNegativeAmountsAreRefused_data();
    void unreadableOrNegativeAmountsAreRefused();

    void editedFileKeepsItsNamesAndLabels();
    void fileAudiencesAreTheToursOptions();
    void aTourWithoutTravelAnswersTheRights();
    void savedHotelKeepsTheRoomsOfItsNights();
    void routePreviewFollowsTheDistance();
    void applyingTheAdvanceKeepsOneOfEachEvent();
    void everySettlementPdfAnswers();
    void theTeamsToursHaveTheSwitchersDates();
    void importChangesTheTour_data();
    void importChangesTheTour();
    void assistedImportReadsItsInput_data();
    void assistedImportReadsItsInput();

    void daySheetItemsCarryInstants();

private:
    // Sends one request and waits for its answer. The path must already be percent-encoded. With
    // an empty body no content type is set, so the type given here matters only when there is
    // something to send.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const QByteArray &contentType = "application/json");
    Answer get(const QString &path) { return send("GET", path); }
    Answer multipart(const QString &path, const QList<std::tuple<QString, QString, QByteArray>> &parts);
    QJsonObject money() { return get(kWinter + u"/money"_s).json; }
    // One show's money record. A date can hold shows of several artists, so the artist is part of
    // the address; both values go into the URL unencoded and must be plain text.
    QJsonObject show(const QString &date, const QString &artist = u"jv"_s)
    {
        return get(kWinter + u"/money/shows/"_s + date + u"?artist="_s + artist).json;
    }
    // Checks that the figures within one show's payout agree with each other. A failed check
    // returns from this helper only: the test is marked as failed, but the calling function goes
    // on to its next line.
    void checkPayout(const QJsonObject &show);
    // Makes a tour of Juniper Vale as the app does; its path, empty when refused.
    QString newTour(const QString &name, const QString &start, const QString &end, const QString &tz)
    {
        // The artist is given by name and the fields are those of the app's form. Anything but 201
        // yields an empty path, which callers check before they build on it.
        const Answer made = send("POST", u"/api/v1/tours/new"_s,
                                 bytes({{u"artist"_s, u"Juniper Vale"_s}, {u"name"_s, name}, {u"start_date"_s, start},
                                        {u"end_date"_s, end}, {u"tz"_s, tz}}));
        if (made.status != 201)
            return {};
        // The id is chosen by the server, so it is encoded before it becomes part of a path that
        // send() takes as already encoded.
        return u"/api/v1/tours/"_s + QString::fromLatin1(QUrl::toPercentEncoding(made.json.value(u"id"_s).toString()));
    }

    // Created in initTestCase(). It is declared before the network manager, so it is destroyed
    // after it.
    std::unique_ptr<standin::Server> m_server;
    QNetworkAccessManager m_nam;
    // Fetched once, after the server has started, and used for every request. The tests therefore
    // count on it staying valid through reset().
    QString m_token;
};

// Turns Qt's asynchronous request into a plain call: the spy runs an event loop until the reply
// finishes or ten seconds pass. After a timeout the status is 0, which fails the caller's
// comparison with the status it expects.
Answer DemoTest::send(const QByteArray &method, const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    // fromEncoded() leaves "%20" as it is. Reading the path as loose text could interpret
    // characters that the callers have encoded on purpose.
    QNetworkRequest request(QUrl::fromEncoded((m_server->baseUrl() + path).toUtf8()));
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // The caller of sendCustomRequest() has to dispose of the reply; otherwise replies would pile
    // up in the manager until the end of the run.
    std::unique_ptr<QNetworkReply> reply(m_nam.sendCustomRequest(request, method, body));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that has already finished won't emit the signal again, and waiting for it would take
    // the full ten seconds.
    if (!reply->isFinished())
        finished.wait(10000);
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    // Bytes that aren't JSON give a null document, whose object is empty, so a PDF or an HTML page
    // passes through here without an error.
    a.json = QJsonDocument::fromJson(a.body).object();
    return a;
}

// Builds a form upload from name, filename and content. A part with a filename is sent as a text
// file, one without as a plain form field; the import tests use both kinds.
Answer DemoTest::multipart(const QString &path, const QList<std::tuple<QString, QString, QByteArray>> &parts)
{
    // This text must not occur in the content of a part, or the part would end there.
    const QByteArray boundary = "demo-boundary-7a1";
    QByteArray body;
    for (const auto &[name, filename, content] : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"";
        // The quote after the field's name is already closed, so the filename follows as a further
        // parameter. The blank line that ends the headers is added below for both kinds of part.
        if (!filename.isEmpty())
            body += "; filename=\"" + filename.toUtf8() + "\"\r\nContent-Type: text/plain";
        body += "\r\n\r\n" + content + "\r\n";
    }
    // The two dashes after the boundary mark the end of the whole form; without them the body
    // counts as cut short.
    body += "--" + boundary + "--\r\n";
    return send("POST", path, body, "multipart/form-data; boundary=" + boundary);
}

// A file's audience names the tour's groups and tags by the keys the audience picker offers
// (the day options'), so that the edit sheet shows them ticked.
void DemoTest::fileAudiencesAreTheToursOptions()
{
    // Groups and tags go into one set because an audience mixes both, such as "band" beside
    // "tag:drivers".
    QSet<QString> offered;
    const QJsonObject options = get(kWinter + u"/day-options"_s).json;
    for (const char *list : {"groups", "tags"}) {
        for (const QJsonValue &v : options.value(QLatin1String(list)).toArray())
            offered.insert(v.toObject().value(u"key"_s).toString());
    }
    QVERIFY(!offered.isEmpty());
    // Counts the audience entries compared. Without the check at the end, a dataset whose files
    // name no audience would pass with nothing tested.
    int seen = 0;
    for (const QJsonValue &file : get(kWinter + u"/files"_s).json.value(u"files"_s).toArray()) {
        for (const QJsonValue &entry : file.toObject().value(u"audience"_s).toArray()) {
            const QString key = entry.toObject().value(u"key"_s).toString();
            QVERIFY2(offered.contains(key), qPrintable(key));
            ++seen;
        }
    }
    QVERIFY(seen > 0);
}

// Summer Festivals has no travel booked: its answer says what the user may book all the same.
void DemoTest::aTourWithoutTravelAnswersTheRights()
{
    for (const QString &part : {u"/travel"_s, u"/travel/options"_s}) {
        const Answer answer = get(u"/api/v1/tours/summer-festivals"_s + part);
        QCOMPARE(answer.status, 200);
        // A missing key reads as false, so an answer that leaves out either right fails as well as
        // one that denies it.
        QVERIFY2(answer.json.value(u"can_travel"_s).toBool() && answer.json.value(u"can_lodging"_s).toBool(), answer.body.constData());
    }
}

// Saving a stay (its name, say) leaves the user's room on the nights it covers.
void DemoTest::savedHotelKeepsTheRoomsOfItsNights()
{
    // The stay runs from day(-6) to day(-4), which covers two nights: the day of check-out isn't a
    // night at the hotel. The request says nothing about rooms, so room 211 can only come from the
    // records held before.
    const QJsonObject body{{u"name"_s, u"Premier Inn King's Cross (York Way)"_s}, {u"address"_s, u"26-30 York Way"_s},
                           {u"city"_s, u"London"_s}, {u"check_in_date"_s, day(-6)}, {u"check_out_date"_s, day(-4)}};
    QCOMPARE(send("PUT", kWinter + u"/lodgings/h-london"_s, bytes(body)).status, 200);
    int covered = 0;
    for (const QJsonValue &night : get(kWinter + u"/hotel-nights"_s).json.value(u"nights"_s).toArray()) {
        for (const QJsonValue &hotel : night.toObject().value(u"hotels"_s).toArray()) {
            // A night can list other hotels too; only the saved one is checked.
            if (hotel.toObject().value(u"id"_s).toString() != u"h-london"_s)
                continue;
            ++covered;
            QCOMPARE(hotel.toObject().value(u"name"_s).toString(), body.value(u"name"_s).toString());
            QCOMPARE(hotel.toObject().value(u"my_room"_s).toObject().value(u"room"_s).toString(), u"211"_s);
        }
    }
    // Exactly two: fewer means that the saved stay lost a night, more that it spilled over onto
    // the day of check-out.
    QCOMPARE(covered, 2);
}

// The drive's preview follows the distance: across town in minutes, from Belfast to Dublin
// in hours.
void DemoTest::routePreviewFollowsTheDistance()
{
    // Labels hold spaces and commas and are encoded for the query. The addresses are sent empty,
    // so the labels alone must be enough to place both ends.
    const auto preview = [&](const QString &from, const QString &to) {
        return get(kWinter + u"/transfers/route-preview?from_label="_s + QString::fromLatin1(QUrl::toPercentEncoding(from))
                   + u"&from_address=&to_label="_s + QString::fromLatin1(QUrl::toPercentEncoding(to)) + u"&to_address=&depart=10:00"_s)
            .json;
    };
    const QJsonObject inTown = preview(u"Europa Hotel, Belfast"_s, u"Ulster Hall, Belfast"_s);
    const QJsonObject acrossTheBorder = preview(u"Europa Hotel, Belfast"_s, u"3Arena, Dublin"_s);
    QVERIFY(inTown.value(u"ok"_s).toBool() && acrossTheBorder.value(u"ok"_s).toBool());
    // The limits are wide on purpose: they tell a trip across town from one between cities without
    // fixing the exact estimate.
    QVERIFY2(acrossTheBorder.value(u"minutes"_s).toInt() > 90 && inTown.value(u"minutes"_s).toInt() < 60,
             qPrintable(u"%1 and %2 minutes"_s.arg(inTown.value(u"minutes"_s).toInt()).arg(acrossTheBorder.value(u"minutes"_s).toInt())));
    QVERIFY(acrossTheBorder.value(u"dist"_s).toString() != inTown.value(u"dist"_s).toString());
    // The arrival must agree with the minutes of the same answer. With a departure at 10:00, 125
    // minutes would give 12:05.
    QCOMPARE(acrossTheBorder.value(u"arrive"_s).toString(),
             QTime(10, 0).addSecs(acrossTheBorder.value(u"minutes"_s).toInt() * 60).toString(u"HH:mm"_s));
}

// Applying today's advance to the day sheet moves the items it names and adds the ones the
// sheet lacks, once: the acts stay one item each under their bands' names, and applying again
// changes nothing.
void DemoTest::applyingTheAdvanceKeepsOneOfEachEvent()
{
    // Asks the server anew on each call and keeps the sheet's order, so the last comparison also
    // notices items that have changed places.
    const auto names = [&] {
        QStringList out;
        for (const QJsonValue &e : get(kWinter + u"/days/"_s + day(0)).json.value(u"events"_s).toArray())
            out << e.toObject().value(u"name"_s).toString();
        return out;
    };
    const QStringList before = names();
    // Both acts must be on the sheet at the start, or the check that their names survive would
    // prove nothing.
    QVERIFY(before.contains(u"Juniper Vale"_s) && before.contains(u"Hollow Pines"_s));
    // Dividing by 100 accepts any success status: 200 and 201 both give 2.
    QCOMPARE(send("POST", kWinter + u"/advance/"_s + day(0) + u"/apply"_s, "{}").status / 100, 2);
    const QStringList once = names();
    // A set drops repeated names, so it is smaller than the list as soon as one event appears
    // twice.
    QCOMPARE(QSet<QString>(once.cbegin(), once.cend()).size(), once.size());
    // "Show" and "Support" are the general names for the acts. Finding one on the sheet means that
    // the advance added an item instead of matching the band already there.
    QVERIFY2(!once.contains(u"Show"_s) && !once.contains(u"Support"_s), qPrintable(once.join(u", "_s)));
    for (const QString &name : before)
        QVERIFY2(once.contains(name), qPrintable(name));
    QCOMPARE(send("POST", kWinter + u"/advance/"_s + day(0) + u"/apply"_s, "{}").status / 100, 2);
    QCOMPARE(names(), once);
}

// Every settlement PDF a show links to is there.
void DemoTest::everySettlementPdfAnswers()
{
    int linked = 0;
    for (const QJsonValue &row : money().value(u"rows"_s).toArray()) {
        const QJsonObject r = row.toObject();
        // A row whose artist has no id is looked up under "jv", the same artist that show() takes
        // by default.
        const QJsonObject s = show(r.value(u"date"_s).toString(), r.value(u"artist"_s).toObject().value(u"id"_s).toString(u"jv"_s));
        const QString pdf = s.value(u"pdf"_s).toObject().value(u"settlement"_s).toString();
        // Not every show has a settlement to link to. Those are passed over, and the count makes
        // sure that at least one link was followed.
        if (pdf.isEmpty())
            continue;
        ++linked;
        const Answer answer = get(pdf);
        QCOMPARE(answer.status, 200);
        // Every PDF begins with these bytes, so an error page sent with status 200 would still be
        // caught.
        QVERIFY2(answer.body.startsWith("%PDF"), qPrintable(pdf));
    }
    QVERIFY(linked > 0);
}

// The company's team (and its invite sheet) names each tour with the dates the tour switcher
// shows.
void DemoTest::theTeamsToursHaveTheSwitchersDates()
{
    // Maps a tour's id to its two dates joined in one text, so that a single comparison covers
    // both start and end.
    QHash<QString, QString> switcher;
    for (const QJsonValue &v : get(u"/api/v1/tours"_s).json.value(u"tours"_s).toArray()) {
        const QJsonObject t = v.toObject();
        switcher.insert(t.value(u"id"_s).toString(), t.value(u"start_date"_s).toString() + u"…"_s + t.value(u"end_date"_s).toString());
    }
    const QJsonArray team = get(u"/api/v1/company/team"_s).json.value(u"tours"_s).toArray();
    QVERIFY(!team.isEmpty());
    for (const QJsonValue &v : team) {
        const QJsonObject t = v.toObject();
        const QString id = t.value(u"id"_s).toString();
        // Checked before the dates, because looking up an unknown id would give an empty text and
        // a failure that doesn't name the missing tour.
        QVERIFY2(switcher.contains(id), qPrintable(id));
        QCOMPARE(t.value(u"start_date"_s).toString() + u"…"_s + t.value(u"end_date"_s).toString(), switcher.value(id));
    }
}

// Runs once before the first test; if it fails, Qt Test runs none of the others. The token is
// asked for only after the server has started.
void DemoTest::initTestCase()
{
    m_server = std::make_unique<standin::Server>(u"demo"_s);
    QVERIFY(m_server->start());
    m_token = m_server->tokenFor(u"demo@roadbrindle.app"_s);
    QVERIFY(!m_token.isEmpty());
}

// Qt Test calls this before each test and again before each row of a data-driven one. The tests
// count on finding the dataset unchanged afterwards, for example when they compare new ids with
// those of a freshly loaded copy.
void DemoTest::init()
{
    m_server->reset();
}

// --- Tours and ids ---------------------------------------------------------------------------

// A tour made in the app opens with days that take a type, a place and a schedule, as the
// routing and the day sheet show them.
void DemoTest::newTourIsPlannedEndToEnd()
{
    // These dates are fixed, unlike the demo tour's. Both ends count, so 1 to 3 April makes three
    // days.
    const QString tour = newTour(u"Spring Dates"_s, u"2031-04-01"_s, u"2031-04-03"_s, u"Europe/London"_s);
    QVERIFY(!tour.isEmpty());

    QCOMPARE(send("POST", tour + u"/days/2031-04-01/type"_s, R"({"type":"travel"})").status, 200);
    // One request makes the day a show and gives it its venue, city and address. The checks below
    // look for these in the list of days, the day sheet and the plan.
    QCOMPARE(send("POST", tour + u"/days/2031-04-02/place"_s,
                  R"({"type":"show","venue":"Roundhouse","city":"London","address":"Chalk Farm Road"})")
                 .status,
             200);
    QCOMPARE(send("POST", tour + u"/days/2031-04-02/events/new"_s, R"({"name":"Doors","start":"19:00"})").status, 201);

    const QJsonArray days = get(tour + u"/days"_s).json.value(u"days"_s).toArray();
    // The days come in date order: index 0 is the travel day, index 1 the show and index 2 the day
    // left untouched.
    QCOMPARE(days.size(), 3);
    QCOMPARE(days.at(0).toObject().value(u"type"_s).toString(), u"travel"_s);
    QCOMPARE(days.at(1).toObject().value(u"place"_s).toString(), u"Roundhouse"_s);
    QCOMPARE(days.at(1).toObject().value(u"city"_s).toString(), u"London"_s);

    const QJsonObject sheet = get(tour + u"/days/2031-04-02"_s).json;
    // The venue is the first location of the sheet's first entry. at(0) on an empty array gives an
    // undefined value, so a missing level ends in an empty text and a failed comparison, not a
    // crash.
    const QJsonObject location = sheet.value(u"entries"_s).toArray().at(0).toObject().value(u"locations"_s).toArray().at(0).toObject();
    QCOMPARE(location.value(u"name"_s).toString(), u"Roundhouse"_s);
    QCOMPARE(location.value(u"address"_s).toString(), u"Chalk Farm Road"_s);
    QCOMPARE(sheet.value(u"events"_s).toArray().at(0).toObject().value(u"name"_s).toString(), u"Doors"_s);

    const QJsonArray routing = get(tour + u"/plan"_s).json.value(u"days"_s).toArray();
    // The plan calls "venue" what the list of days calls "place"; both must give the same name.
    QCOMPARE(routing.at(1).toObject().value(u"venue"_s).toString(), u"Roundhouse"_s);
    QCOMPARE(routing.at(1).toObject().value(u"type"_s).toString(), u"show"_s);
}

// Records made by requests take ids that the dataset never held, each one once.
void DemoTest::idsAreNeverGivenTwice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("list"); // where the new record is listed: path of keys after GET path
    // The address to read the records back from. It differs from the posting path where the two
    // aren't the same, as with budget lines and schedule items.
    QTest::addColumn<QString>("listPath");

    QTest::newRow("gear item") << kWinter + u"/gear"_s << QByteArray(R"({"what":"add","description":"Drum kit","qty":"1"})")
                               << u"items"_s << kWinter + u"/gear"_s;
    QTest::newRow("merch item") << kWinter + u"/merch/items"_s
                                << QByteArray(R"({"name":"Tote bag","kind":"other","goods":"soft","price":"12","sizes":""})")
                                << u"items"_s << kWinter + u"/merch/items"_s;
    QTest::newRow("budget line") << kWinter + u"/money/budget/lines"_s << QByteArray(R"({"label":"Ferry","planned":"800"})")
                                 << u"lines"_s << kWinter + u"/money/budget"_s;
    QTest::newRow("schedule item") << kWinter + u"/days/"_s + day(0) + u"/events/new"_s
                                   << QByteArray(R"({"name":"Interview","start":"11:00"})") << u"events"_s
                                   << kWinter + u"/days/"_s + day(0);
}

void DemoTest::idsAreNeverGivenTwice()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, list);
    QFETCH(QString, listPath);

    // A separate copy of the dataset, loaded from the fixtures and not through the server. Its ids
    // cover what the dataset held, including records that the list under test doesn't show.
    standin::State held;
    QString error;
    QVERIFY2(standin::loadState(standin::Server::defaultFixturesRoot(), u"demo"_s, held, error), qPrintable(error));
    const auto ids = [&] {
        QStringList out;
        for (const QJsonValue &v : get(listPath).json.value(list).toArray())
            out << v.toObject().value(u"id"_s).toString();
        return out;
    };
    const QStringList before = ids();
    // The same body is posted twice, so an id worked out from the content alone would come out the
    // same both times.
    QCOMPARE(send("POST", path, body).status / 100, 2);
    QCOMPARE(send("POST", path, body).status / 100, 2);
    const QStringList after = ids();
    // Two more than before: a record that replaced another would leave the list shorter.
    QCOMPARE(after.size(), before.size() + 2);
    QStringList made;
    for (const QString &id : after) {
        // A new record that took an id already in the list would be filtered out here and leave
        // fewer than two. Two new records sharing a fresh id both stay in, and the comparison of
        // the pair finds them.
        if (!before.contains(id))
            made << id;
    }
    QCOMPARE(made.size(), 2);
    QVERIFY(made.at(0) != made.at(1));
    for (const QString &id : std::as_const(made))
        QVERIFY2(!held.ids.contains(id), qPrintable(id));
}

void DemoTest::deletingANewGearItemKeepsTheOthers()
{
    // The answer to adding an item is the gear list itself, in which the new item is found by its
    // description, as the request couldn't name an id.
    const Answer added = send("POST", kWinter + u"/gear"_s, R"({"what":"add","description":"Drum kit","qty":"1"})");
    QCOMPARE(added.status, 201);
    QString id;
    for (const QJsonValue &v : added.json.value(u"items"_s).toArray()) {
        if (v.toObject().value(u"description"_s).toString() == u"Drum kit"_s)
            id = v.toObject().value(u"id"_s).toString();
    }
    QVERIFY(!id.isEmpty());
    QCOMPARE(send("DELETE", kWinter + u"/gear/"_s + id).status, 200);
    QStringList left;
    for (const QJsonValue &v : get(kWinter + u"/gear"_s).json.value(u"items"_s).toArray())
        left << v.toObject().value(u"description"_s).toString();
    // An item that was there before must remain. Checking only that the new one is gone would also
    // pass if the whole list had been deleted.
    QVERIFY(left.contains(u"Electric guitar"_s));
    QVERIFY(!left.contains(u"Drum kit"_s));
}

// --- Merch -----------------------------------------------------------------------------------

// Every counted row sells In + Added − Comps − Out; a count's settlement, its show row and the
// totals carry those pieces.
void DemoTest::merchCountsAddUp()
{
    const QJsonObject overview = get(kWinter + u"/merch"_s).json;
    qint64 totalPieces = 0;
    int counted = 0;
    for (const QJsonValue &v : overview.value(u"shows"_s).toArray()) {
        const QJsonObject row = v.toObject();
        const QJsonObject count = get(kWinter + u"/merch/day/"_s + row.value(u"date"_s).toString()).json;
        // A show without a saved count has no settlement to check.
        if (!count.value(u"saved"_s).toBool())
            continue;
        ++counted;
        qint64 sold = 0;
        for (const QJsonValue &r : count.value(u"rows"_s).toArray()) {
            const QJsonObject x = r.toObject();
            // A row without an "out" figure hasn't been counted, so it adds nothing to the pieces
            // sold.
            if (!x.contains(u"out"_s))
                continue;
            // The figure is worked out here from the typed columns instead of being taken from the
            // row, so a wrong "sold" can't confirm itself in the totals.
            const qint64 own = x.value(u"in"_s).toInteger() + x.value(u"added"_s).toInteger() - x.value(u"comps"_s).toInteger()
                               - x.value(u"out"_s).toInteger();
            QCOMPARE(x.value(u"sold"_s).toInteger(), own);
            sold += own;
        }
        const QJsonObject result = count.value(u"result"_s).toObject();
        QCOMPARE(result.value(u"pieces"_s).toInteger(), sold);
        QCOMPARE(row.value(u"result"_s).toObject().value(u"pieces"_s).toInteger(), sold);
        // Net is gross less tax, both hall fees and card costs; profit is net less the cost of the
        // goods. The two checks follow that chain from its end to its start.
        QVERIFY(sameAmount(num(result, "profit"), num(result, "net") - num(result, "cogs")));
        QVERIFY(sameAmount(num(result, "net"),
                           num(result, "gross") - num(result, "tax") - num(result, "fee_soft") - num(result, "fee_hard") - num(result, "card")));
        totalPieces += sold;
    }
    QVERIFY(counted > 0);
    // The totals must count the saved shows and nothing else, since the sum above skips the
    // unsaved ones.
    QCOMPARE(overview.value(u"totals"_s).toObject().value(u"pieces"_s).toInteger(), totalPieces);
}

// Saving a count works its settlement out from what was typed, and the overview follows.
void DemoTest::savedCountIsSettledFromItsRows()
{
    const QString date = day(1);
    const QJsonObject count = get(kWinter + u"/merch/day/"_s + date).json;
    QJsonArray rows;
    for (const QJsonValue &r : count.value(u"rows"_s).toArray()) {
        const QString id = r.toObject().value(u"variant"_s).toObject().value(u"id"_s).toString();
        // Figures are sent as text, the way they are typed. Each row sells 20 + 5 − 1 − 14 = 10,
        // so the whole count sells ten pieces for each variant.
        rows.append(QJsonObject{{u"variant_id"_s, id}, {u"in"_s, u"20"_s}, {u"added"_s, u"5"_s}, {u"comps"_s, u"1"_s}, {u"out"_s, u"14"_s}});
    }
    QVERIFY(!rows.isEmpty());
    const Answer saved = send("POST", kWinter + u"/merch/day/"_s + date,
                              bytes({{u"rows"_s, rows}, {u"attendance"_s, u"500"_s}, {u"till_total"_s, QString()}, {u"notes"_s, QString()}}));
    QCOMPARE(saved.status, 200);
    const qint64 pieces = 10 * rows.size();
    QCOMPARE(saved.json.value(u"result"_s).toObject().value(u"pieces"_s).toInteger(), pieces);
    for (const QJsonValue &r : saved.json.value(u"rows"_s).toArray())
        QCOMPARE(r.toObject().value(u"sold"_s).toInteger(), 10);
    // Set when the overview holds the date. Without it the loop could find no such show and still
    // pass.
    bool listed = false;
    for (const QJsonValue &v : get(kWinter + u"/merch"_s).json.value(u"shows"_s).toArray()) {
        if (v.toObject().value(u"date"_s).toString() == date) {
            QCOMPARE(v.toObject().value(u"result"_s).toObject().value(u"pieces"_s).toInteger(), pieces);
            listed = true;
        }
    }
    QVERIFY(listed);
}

void DemoTest::newItemKeepsItsArtist()
{
    // The request names the artist by id, and the answer must give the name that belongs to it.
    const Answer made = send("POST", kWinter + u"/merch/items"_s,
                             R"({"name":"Mira Poster","kind":"other","goods":"hard","price":"15","artist_id":"a-mira","sizes":""})");
    QCOMPARE(made.status, 201);
    QCOMPARE(made.json.value(u"artist_name"_s).toString(), u"Mira Vale"_s);
    const QString id = made.json.value(u"id"_s).toString();
    bool inStock = false;
    for (const QJsonValue &v : get(kWinter + u"/merch"_s).json.value(u"stock"_s).toArray()) {
        const QJsonObject row = v.toObject();
        // Stock is listed by variant, so the new item is found through its variant's item_id. An
        // item made with no sizes must therefore still have a variant.
        if (row.value(u"variant"_s).toObject().value(u"item_id"_s).toString() == id) {
            QCOMPARE(row.value(u"artist"_s).toString(), u"Mira Vale"_s);
            inStock = true;
        }
    }
    QVERIFY(inStock);
    // An artist id that the tour doesn't know is refused; the item isn't made without an artist
    // instead.
    QCOMPARE(send("POST", kWinter + u"/merch/items"_s, R"({"name":"Nobody else","kind":"other","goods":"hard","artist_id":"a-none"})").status,
             422);
}

// An order's arrival is offered and taken on the tour's own days, not on fixed dates.
void DemoTest::newOrderArrivesOnTheToursDays()
{
    // Quantities are keyed by variant, and the destination names a show by its date.
    const Answer made = send("POST", kWinter + u"/merch/orders"_s,
                             bytes({{u"supplier_id"_s, u"s-print"_s}, {u"qty"_s, QJsonObject{{u"v-shirt-l"_s, u"10"_s}}},
                                    {u"dest"_s, u"show-"_s + day(1)}, {u"deliver_to"_s, QString()}, {u"notes"_s, QString()}}));
    QCOMPARE(made.status, 201);
    QCOMPARE(made.json.value(u"tour_start"_s).toString(), day(-6));
    QCOMPARE(made.json.value(u"tour_end"_s).toString(), day(10));
    const QString order = kWinter + u"/merch/orders/"_s + made.json.value(u"id"_s).toString();
    // One day before the tour's start is refused. The same order is then accepted with a day
    // inside the tour, which shows that the refusal was about the day.
    QCOMPARE(send("POST", order, bytes({{u"what"_s, u"arrived"_s}, {u"day"_s, day(-7)}})).status, 422);
    QCOMPARE(send("POST", order, bytes({{u"what"_s, u"arrived"_s}, {u"day"_s, day(1)}})).status, 200);
}

// --- Money -----------------------------------------------------------------------------------

void DemoTest::checkPayout(const QJsonObject &show)
{
    const QJsonObject r = show.value(u"result"_s).toObject();
    // Extras are a list of any length; without entries they add 0 to the total.
    double extras = 0;
    for (const QJsonValue &e : r.value(u"extras"_s).toArray())
        extras += num(e.toObject(), "amount");
    QVERIFY(sameAmount(num(r, "total"), num(r, "fee") + num(r, "production") + num(r, "buyouts") + extras));
    // A deposit lowers what is still due but not what the artist earns, which is why it is missing
    // from the artist's net below.
    QVERIFY2(sameAmount(num(r, "due"), num(r, "total") - num(r, "withholding") - num(r, "deposit")),
             qPrintable(QString::fromUtf8(bytes(r))));
    QVERIFY(sameAmount(num(r, "open"), num(r, "due") - num(r, "paid")));
    QVERIFY(sameAmount(num(r, "artist_net"), num(r, "total") - num(r, "withholding") - num(r, "agency") - num(r, "management")));
    const QJsonObject box = show.value(u"box"_s).toObject();
    // Ticket income is checked only where the show has box figures.
    if (!box.isEmpty()) {
        QVERIFY(sameAmount(num(box, "net"), num(box, "gross") - num(box, "tax") - num(box, "fees")));
        QVERIFY(sameAmount(num(box, "after"), num(box, "net") - num(box, "expenses")));
    }
}

// Each show's payout adds up, the list shows the same figures and state, and a settled show has
// nothing left open.
void DemoTest::payoutsAddUp()
{
    const QJsonObject overview = money();
    int checked = 0;
    for (const QJsonValue &v : overview.value(u"rows"_s).toArray()) {
        const QJsonObject row = v.toObject();
        const QJsonObject s = show(row.value(u"date"_s).toString(), row.value(u"artist"_s).toObject().value(u"id"_s).toString());
        // Compared before the check for a result, so shows without payout figures are covered too.
        QCOMPARE(row.value(u"settled"_s).toBool(), s.value(u"settlement"_s).toObject().value(u"settled"_s).toBool());
        if (!s.value(u"result"_s).isObject())
            continue;
        checkPayout(s);
        const QJsonObject r = s.value(u"result"_s).toObject();
        // These four figures appear both in the list and in the show's own record and must not
        // drift apart.
        for (const char *key : {"total", "due", "open", "paid"})
            QVERIFY2(sameAmount(num(row.value(u"result"_s).toObject(), key), num(r, key)), key);
        if (row.value(u"settled"_s).toBool())
            QVERIFY2(sameAmount(num(r, "open"), 0), qPrintable(row.value(u"date"_s).toString()));
        ++checked;
    }
    // Asks for several shows, so that the checks can't all rest on a single simple deal.
    QVERIFY(checked >= 5);
}

// A deal with a paid deposit leaves the rest due; what is received is no longer open; a saved
// settlement shows as settled in the list and in the contracts matrix.
void DemoTest::dealAndSettlementFollowThrough()
{
    const QString date = day(0);
    const QString base = kWinter + u"/money/shows/"_s + date;
    // A guarantee of 9600 with a paid deposit of 4000 leaves 5600 due. Amounts go in as text and
    // come back as numbers.
    const Answer deal = send("POST", base + u"/deal?artist=jv"_s,
                             R"({"deal_type":"guarantee","currency":"GBP","guarantee":"9600","deposit":"4000","deposit_paid":true})");
    QCOMPARE(deal.status, 200);
    QCOMPARE(num(deal.json.value(u"result"_s).toObject(), "total"), 9600.0);
    QCOMPARE(num(deal.json.value(u"result"_s).toObject(), "due"), 5600.0);

    // 4800 in cash against the 5600 due leaves 800 open. The settlement isn't final yet, so an
    // open amount is allowed.
    const Answer partly = send("POST", base + u"/settlement?artist=jv"_s, R"({"gross":"54688","paid_cash":"4800","settled":false})");
    QCOMPARE(partly.status, 200);
    QCOMPARE(num(partly.json.value(u"result"_s).toObject(), "paid"), 4800.0);
    QCOMPARE(num(partly.json.value(u"result"_s).toObject(), "open"), 800.0);

    // The cash is sent again together with the transfer, because a settlement replaces the one
    // saved before: 4800 + 800 = 5600 and nothing stays open. If payments piled up instead, paid
    // would come to 10400.
    const Answer settled = send("POST", base + u"/settlement?artist=jv"_s,
                                R"({"gross":"54688","paid_cash":"4800","paid_transfer":"800","settled":true})");
    QCOMPARE(settled.status, 200);
    QCOMPARE(num(settled.json.value(u"result"_s).toObject(), "open"), 0.0);
    checkPayout(settled.json);

    for (const QJsonValue &v : money().value(u"rows"_s).toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value(u"date"_s).toString() == date && row.value(u"artist"_s).toObject().value(u"id"_s).toString() == u"jv"_s) {
            QVERIFY(row.value(u"settled"_s).toBool());
            QCOMPARE(num(row.value(u"result"_s).toObject(), "total"), 9600.0);
        }
    }
    const QJsonObject papers = get(kWinter + u"/money/papers"_s).json;
    // Stays empty when the matrix has no settlement cell for this date, which makes the comparison
    // with "final" fail.
    QString cell;
    for (const QJsonValue &v : papers.value(u"rows"_s).toArray()) {
        if (v.toObject().value(u"date"_s).toString() != date)
            continue;
        for (const QJsonValue &c : v.toObject().value(u"cells"_s).toArray()) {
            if (c.toObject().value(u"kind"_s).toString() == u"settlement"_s) {
                cell = c.toObject().value(u"status"_s).toString();
                // The cell's first document must also open, not just be listed.
                const QString url = c.toObject().value(u"docs"_s).toArray().at(0).toObject().value(u"url"_s).toString();
                QCOMPARE(get(url).status, 200);
            }
        }
    }
    QCOMPARE(cell, u"final"_s);

    // Reopening takes back the settled mark, and the list has to follow at once.
    QCOMPARE(send("POST", base + u"/settlement/reopen?artist=jv"_s).status, 200);
    for (const QJsonValue &v : money().value(u"rows"_s).toArray()) {
        if (v.toObject().value(u"date"_s).toString() == date && v.toObject().value(u"artist"_s).toObject().value(u"id"_s).toString() == u"jv"_s)
            QVERIFY(!v.toObject().value(u"settled"_s).toBool());
    }
}

// "Spent" is what the receipts add up to, before and after a line is added.
void DemoTest::budgetFiguresFollowTheirRecords()
{
    // Used on the budget as loaded and on the answer to the new line, so both must add up by the
    // same rules. Receipts are summed in the base currency.
    const auto check = [](const QJsonObject &budget) {
        double receipts = 0;
        for (const QJsonValue &r : budget.value(u"receipts"_s).toArray())
            receipts += num(r.toObject(), "amount_base");
        QVERIFY(sameAmount(num(budget, "actual"), receipts));
        QVERIFY(sameAmount(num(budget, "left"), num(budget, "planned") - num(budget, "actual")));
    };
    const QJsonObject before = get(kWinter + u"/money/budget"_s).json;
    check(before);
    const Answer added = send("POST", kWinter + u"/money/budget/lines"_s, R"({"label":"Ferry","category":"travel","planned":"800"})");
    QCOMPARE(added.status, 200);
    check(added.json);
    // A new line is a plan and not an expense: planned rises by 800 while the amount spent stays
    // as it was.
    QCOMPARE(num(added.json, "actual"), num(before, "actual"));
    QVERIFY(sameAmount(num(added.json, "planned"), num(before, "planned") + 800));
}

// The budget's expected income is the fees of every show with a deal, each in the base currency
// at the rate the money keeps; a currency it names as left out is one it has no rate for and
// counts nothing of.
void DemoTest::budgetIncomeCountsTheFeesItSays()
{
    const QJsonObject overview = money();
    const QJsonObject budget = get(kWinter + u"/money/budget"_s).json;
    const QString base = budget.value(u"base"_s).toString();
    // Currencies whose fees the budget says it doesn't count.
    const QStringList left = budget.value(u"other_currencies"_s).toVariant().toStringList();
    // The rates the receipts are converted at.
    QHash<QString, double> rates;
    for (const QJsonValue &r : budget.value(u"receipts"_s).toArray()) {
        const QJsonObject receipt = r.toObject();
        // Receipts without a numeric rate are passed over, so that they don't enter a rate of 0
        // for their currency.
        if (receipt.value(u"rate"_s).isDouble())
            rates.insert(receipt.value(u"currency"_s).toString(), num(receipt, "rate"));
    }
    double expected = 0;
    bool foreign = false;
    for (const QJsonValue &v : overview.value(u"rows"_s).toArray()) {
        const QJsonObject row = v.toObject();
        if (!row.value(u"has_deal"_s).toBool())
            continue;
        // A row that names no currency is taken to be in the budget's base currency.
        const QString currency = row.value(u"currency"_s).toString(base);
        const double total = num(row.value(u"result"_s).toObject(), "total");
        if (currency == base) {
            expected += total;
            continue;
        }
        foreign = true;
        // Being left out and having a rate exclude each other. This check and the next cover both
        // directions: a currency with a rate must be counted, and one that is counted must have a
        // rate.
        QVERIFY2(!left.contains(currency) || !rates.contains(currency), qPrintable(currency + u" has a rate but is said to be left out"_s));
        if (!left.contains(currency)) {
            QVERIFY2(rates.contains(currency), qPrintable(currency + u" is counted without a rate"_s));
            // A fee of 1000 at a rate of 0.85, for example, adds 850 to the income.
            expected += total * rates.value(currency);
        }
    }
    QVERIFY(foreign); // the demo has fees in another currency than its budget's
    // The tolerance is one whole unit, wider than in sameAmount(), which leaves room for rounding
    // in the converted fees.
    QVERIFY2(std::abs(num(budget, "income_expected") - expected) < 1, qPrintable(u"%1 ≠ %2"_s.arg(num(budget, "income_expected")).arg(expected)));
}

// What travel books is what the day sheet and the crew say: its passengers are the tour's crew
// (or marked as guests), today's hotel is the day sheet's hotel, and tonight's bus call leaves at
// the time the day sheet gives.
void DemoTest::travelAndDaySheetTellOneStory()
{
    QStringList crew;
    for (const QJsonValue &m : get(kWinter + u"/crew"_s).json.value(u"members"_s).toArray())
        crew << m.toObject().value(u"name"_s).toString();
    QVERIFY(!crew.isEmpty());
    const QJsonObject travel = get(kWinter + u"/travel"_s).json;
    for (const char *list : {"flights", "transfers"}) {
        for (const QJsonValue &v : travel.value(QLatin1String(list)).toArray()) {
            for (const QJsonValue &p : v.toObject().value(u"passengers"_s).toArray()) {
                const QJsonObject passenger = p.toObject();
                const QString name = passenger.value(u"name"_s).toString();
                // Guests travel without being in the crew, so their mark stands in for a name on
                // the list.
                QVERIFY2(passenger.value(u"guest"_s).toBool() || crew.contains(name),
                         qPrintable(v.toObject().value(u"id"_s).toString() + u": "_s + name + u" is not in the crew"_s));
            }
        }
    }
    const QJsonObject today = get(kWinter + u"/days/"_s + day(0)).json;
    QStringList sheetHotels;
    for (const QJsonValue &h : today.value(u"lodging"_s).toArray())
        sheetHotels << h.toObject().value(u"name"_s).toString();
    QStringList booked;
    for (const QJsonValue &v : travel.value(u"lodgings"_s).toArray()) {
        const QJsonObject stay = v.toObject();
        // ISO dates compare correctly as text. The check-out day is left out: a stay that ends
        // today doesn't give tonight's hotel.
        if (stay.value(u"check_in"_s).toString() <= day(0) && day(0) < stay.value(u"check_out"_s).toString())
            booked << stay.value(u"name"_s).toString();
    }
    QVERIFY(!booked.isEmpty());
    // Compares whole lists, so a hotel that is missing, extra or in another order on the day sheet
    // fails.
    QCOMPARE(sheetHotels, booked);
    QString busCall;
    for (const QJsonValue &v : travel.value(u"transfers"_s).toArray())
        if (v.toObject().value(u"id"_s).toString() == u"t-bus-call"_s)
            busCall = v.toObject().value(u"dep_time"_s).toString();
    QVERIFY(!busCall.isEmpty());
    bool onSheet = false;
    for (const QJsonValue &e : today.value(u"events"_s).toArray())
        if (e.toObject().value(u"name"_s).toString() == u"Bus call"_s) {
            onSheet = true;
            // The sheet writes hours without a leading zero and travel with one. Both are parsed,
            // so that "9:05" and "09:05" count as the same time.
            QCOMPARE(QTime::fromString(e.toObject().value(u"start_local"_s).toString(), u"H:mm"_s), QTime::fromString(busCall, u"HH:mm"_s));
            // The call must belong to today's date and not to the hours after midnight.
            QVERIFY(!e.toObject().value(u"next_day"_s).toBool());
        }
    QVERIFY(onSheet);
}

// The places and routes a new trip suggests are those of its day: the day's hotel and venue,
// not Belfast's on every day.
void DemoTest::aDaysSuggestionsAreItsOwnPlaces_data()
{
    // Days from the current date, turned into a date by day() in the test.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("hotel");
    QTest::addColumn<QString>("venue");
    QTest::newRow("Glasgow, today") << 0 << u"Glasgow"_s << u"Radisson Red Glasgow"_s << u"Barrowland Ballroom"_s;
    QTest::newRow("Belfast") << 4 << u"Belfast"_s << u"Europa Hotel"_s << u"Ulster Hall"_s;
    QTest::newRow("Amsterdam") << 8 << u"Amsterdam"_s << u"Hotel V Nesplein"_s << u"Paradiso"_s;
    // A day without a hotel suggests its venue alone and no route, as there is no second place to
    // travel to.
    QTest::newRow("Köln, no hotel") << 9 << u"Köln"_s << QString() << u"E-Werk"_s;
}

void DemoTest::aDaysSuggestionsAreItsOwnPlaces()
{
    QFETCH(int, offset);
    QFETCH(QString, city);
    QFETCH(QString, hotel);
    QFETCH(QString, venue);
    const Answer answer = get(kWinter + u"/transfers/prefill?day="_s + day(offset) + u"&mode=transfer"_s);
    QCOMPARE(answer.status, 200);
    QStringList labels;
    for (const QJsonValue &p : answer.json.value(u"places"_s).toArray()) {
        const QJsonObject place = p.toObject();
        labels << place.value(u"label"_s).toString();
        // Every suggested address must lie in the day's city, which catches a place carried over
        // from another day even if its label looks right.
        QVERIFY2(place.value(u"address"_s).toString().contains(city), qPrintable(place.value(u"address"_s).toString()));
    }
    // The hotel comes before the venue. The outer parentheses are needed because the macro would
    // otherwise split its arguments at the commas inside the braces.
    QCOMPARE(labels, (hotel.isEmpty() ? QStringList{venue} : QStringList{hotel, venue}));
    const QJsonArray routes = answer.json.value(u"routes"_s).toArray();
    // With a hotel there are two routes, and the loop checks that each joins the hotel and the
    // venue.
    QCOMPARE(routes.size(), hotel.isEmpty() ? 0 : 2);
    for (const QJsonValue &r : routes) {
        const QJsonObject route = r.toObject();
        const QStringList ends{route.value(u"from_label"_s).toString(), route.value(u"to_label"_s).toString()};
        QVERIFY(ends.contains(hotel) && ends.contains(venue));
    }
}

// Each hotel's amenities are its own: no hotel gives another city's Wi-Fi.
void DemoTest::hotelsKeepTheirOwnWifi()
{
    const QJsonArray stays = get(kWinter + u"/travel"_s).json.value(u"lodgings"_s).toArray();
    // With a single stay there would be no other hotel to compare with.
    QVERIFY(stays.size() > 1);
    QHash<QString, QString> wifiOf; // network text -> the city of the hotel that gives it
    for (const QJsonValue &v : stays) {
        const QJsonObject stay = v.toObject();
        const QString city = stay.value(u"city"_s).toString();
        for (const QJsonValue &a : stay.value(u"amenities"_s).toArray()) {
            const QJsonObject amenity = a.toObject();
            if (amenity.value(u"id"_s).toString() != u"wifi"_s)
                continue;
            const QString info = amenity.value(u"info"_s).toString();
            // A text seen for the first time falls back to this hotel's own city and passes. Two
            // hotels in one city may share a text; the same text in another city fails.
            QVERIFY2(wifiOf.value(info, city) == city, qPrintable(info + u" in "_s + city + u" and in "_s + wifiOf.value(info)));
            wifiOf.insert(info, city);
            // The text may not mention the city of any other stay either, which finds a copied
            // network name even after part of it was changed.
            for (const QJsonValue &w : stays) {
                const QString other = w.toObject().value(u"city"_s).toString();
                QVERIFY2(other == city || !info.contains(other, Qt::CaseInsensitive), qPrintable(city + u": "_s + info));
            }
        }
    }
}

// A tour just made has money that can be planned: its show day is in the money list without a
// deal, a deal can be saved for it, and the list and the budget then count its fee.
void DemoTest::newToursMoneyCanBePlanned()
{
    const QString tour = newTour(u"Money Dates"_s, u"2031-05-01"_s, u"2031-05-02"_s, u"Europe/Berlin"_s);
    QVERIFY(!tour.isEmpty());
    // Each money page must answer for a tour that has no shows yet.
    for (const QString &part : {u""_s, u"/budget"_s, u"/invoices"_s, u"/papers"_s, u"/access"_s})
        QVERIFY2(get(tour + u"/money"_s + part).status == 200, qPrintable(part));
    QCOMPARE(get(tour + u"/money"_s).json.value(u"rows"_s).toArray().size(), 0);

    // Making the second day a show is what puts it in the money list; the first day stays out.
    QCOMPARE(send("POST", tour + u"/days/2031-05-02/place"_s, R"({"type":"show","venue":"Columbiahalle","city":"Berlin"})").status, 200);
    const QJsonObject overview = get(tour + u"/money"_s).json;
    const QJsonArray rows = overview.value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    QCOMPARE(row.value(u"date"_s).toString(), u"2031-05-02"_s);
    QCOMPARE(row.value(u"has_deal"_s).toBool(), false);
    QCOMPARE(row.value(u"city"_s).toString(), u"Berlin"_s);
    QVERIFY(overview.value(u"rights"_s).toObject().value(u"edit"_s).toBool());
    // The artist's id is read from the row, as the test made the tour by the artist's name only.
    const QString artist = row.value(u"artist"_s).toObject().value(u"id"_s).toString();
    QVERIFY(!artist.isEmpty());

    const QString show = tour + u"/money/shows/2031-05-02"_s;
    QCOMPARE(get(show + u"?artist="_s + artist).status, 200);
    const Answer deal = send("POST", show + u"/deal?artist="_s + artist,
                             R"({"deal_type":"guarantee","guarantee":"6000","currency":"EUR","contract_status":"draft"})");
    QCOMPARE(deal.status, 200);
    // The fee of 6000 must be the same in the deal's answer, in the list's totals and in the
    // budget's expected income, where it shows up unconverted.
    QCOMPARE(num(deal.json.value(u"result"_s).toObject(), "total"), 6000.0);
    const QJsonObject after = get(tour + u"/money"_s).json;
    QCOMPARE(after.value(u"rows"_s).toArray().first().toObject().value(u"has_deal"_s).toBool(), true);
    QCOMPARE(num(after.value(u"totals"_s).toArray().first().toObject(), "guarantee"), 6000.0);
    QCOMPARE(num(get(tour + u"/money/budget"_s).json, "income_expected"), 6000.0);
}

void DemoTest::unreadableOrNegativeAmountsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("readBack"); // GET path whose answer must not change

    // All the show cases use tomorrow's show, and they read back its full record to find out
    // whether anything was saved.
    const QString show = kWinter + u"/money/shows/"_s + day(1);
    QTest::newRow("ticket count below zero") << show + u"/counts?artist=jv"_s << QByteArray(R"({"sold":"-50"})")
                                             << show + u"?artist=jv"_s;
    // Tickets are whole pieces, so 12.5 is refused and not rounded.
    QTest::newRow("ticket count with a fraction") << show + u"/counts?artist=jv"_s << QByteArray(R"({"sold":"12.5"})")
                                                  << show + u"?artist=jv"_s;
    QTest::newRow("guarantee no number") << show + u"/deal?artist=jv"_s
                                         << QByteArray(R"({"deal_type":"guarantee","guarantee":"lots","currency":"GBP"})")
                                         << show + u"?artist=jv"_s;
    // "12k" begins with digits; it must be refused whole and not read as 12.
    QTest::newRow("settlement gross no number") << show + u"/settlement?artist=jv"_s << QByteArray(R"({"gross":"12k","settled":false})")
                                                << show + u"?artist=jv"_s;
    // The gross is readable and only the extra isn't. The request must fail as a whole, without
    // keeping the gross of 100.
    QTest::newRow("settlement extra no number")
        << show + u"/settlement?artist=jv"_s << QByteArray(R"({"gross":"100","extras":[{"label":"Taxi","amount":"a lot"}]})")
        << show + u"?artist=jv"_s;
    QTest::newRow("merch price no number") << kWinter + u"/merch/items"_s
                                           << QByteArray(R"({"name":"Cap","kind":"other","goods":"soft","price":"ten"})")
                                           << kWinter + u"/merch/items"_s;
    // This case edits an existing item: the price is fine, but the stock of the new variant can't
    // be read.
    QTest::newRow("merch opening stock no number") << kWinter + u"/merch/items/i-lp"_s
                                                   << QByteArray(R"({"name":"LP","kind":"vinyl","goods":"hard","price":"30","new_label":"Red","new_stock":"a few"})")
                                                   << kWinter + u"/merch/items"_s;
}

void DemoTest::unreadableOrNegativeAmountsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, readBack);
    const QByteArray before = get(readBack).body;
    // Only the path of the existing item is an update; the other cases post.
    const QByteArray method = path.endsWith(u"/i-lp"_s) ? "PUT" : "POST";
    const Answer refused = send(method, path, body);
    QCOMPARE(refused.status, 422);
    QVERIFY(!refused.json.value(u"message"_s).toString().isEmpty());
    // The bodies are compared byte for byte, so even a partly saved change shows up.
    QCOMPARE(get(readBack).body, before);
}

// --- Files, imports, the day sheet -----------------------------------------------------------

void DemoTest::editedFileKeepsItsNamesAndLabels()
{
    // The request holds keys for kind, status and audience. The answer must hold the labels and
    // names that belong to them, so the server has to look these up when it saves.
    const Answer edited = send("PUT", kWinter + u"/files/f-rider"_s,
                               R"({"name":"Tech rider.pdf","note":"","day":"","kind":"contract","doc_status":"signed",
                                   "audience":["band","tag:drivers"],"restricted":true})");
    QCOMPARE(edited.status, 200);
    QJsonObject doc;
    for (const QJsonValue &v : edited.json.value(u"files"_s).toArray()) {
        if (v.toObject().value(u"id"_s).toString() == u"f-rider"_s)
            doc = v.toObject();
    }
    QCOMPARE(doc.value(u"kind_label"_s).toString(), u"Contract"_s);
    QCOMPARE(doc.value(u"status_label"_s).toString(), u"Signed"_s);
    QStringList names;
    for (const QJsonValue &a : doc.value(u"audience"_s).toArray())
        names << a.toObject().value(u"name"_s).toString();
    // The names come in the order in which the keys were sent.
    QCOMPARE(names, (QStringList{u"Band"_s, u"Drivers"_s}));
}

void DemoTest::importChangesTheTour_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("seen"); // what the day sheet of `date` shows afterwards
    // Whether the test also takes the import back after applying it.
    QTest::addColumn<bool>("undoable");

    // The header line names the columns. This one sets a day's type and place, the next adds an
    // item to a day's schedule.
    QTest::newRow("routing") << QByteArray("Date,Day type,Venue,City\n") + day(2).toUtf8() + ",Show,Vicar Street,Dublin\n"
                             << day(2) << u"Vicar Street"_s << false;
    QTest::newRow("schedule") << QByteArray("Date,Start,Name\n") + day(3).toUtf8() + ",10:30,Radio interview\n" << day(3)
                              << u"Radio interview"_s << true;
}

void DemoTest::importChangesTheTour()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, date);
    QFETCH(QString, seen);
    QFETCH(bool, undoable);

    // Searches the raw answer, so it doesn't matter in which field of the day sheet the text turns
    // up.
    const auto shows = [&] {
        const QByteArray sheet = get(kWinter + u"/days/"_s + date).body;
        return sheet.contains(seen.toUtf8());
    };
    // The text must be missing at first, or finding it later wouldn't prove that the import put it
    // there.
    QVERIFY(!shows());
    // Importing takes two requests: the upload makes a job from the pasted rows, and applying that
    // job changes the tour. The job's id leads to both apply and undo.
    const Answer job = multipart(kWinter + u"/import"_s, {{u"pasted"_s, QString(), rows}});
    QCOMPARE(job.status, 200);
    const QString path = kWinter + u"/import/"_s + job.json.value(u"id"_s).toString();
    const Answer applied = send("POST", path + u"/apply"_s, "{}");
    QCOMPARE(applied.status, 200);
    QCOMPARE(applied.json.value(u"result"_s).toObject().value(u"created"_s).toInt(), 1);
    QVERIFY(shows());
    if (!undoable)
        return;
    // Undo must remove exactly the one record that applying had created.
    QCOMPARE(send("POST", path + u"/undo"_s).json.value(u"removed"_s).toInt(), 1);
    QVERIFY(!shows());
}

void DemoTest::assistedImportReadsItsInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("found"); // kind:name of each suggestion

    const QString date = day(9);
    // The date in the first line holds for the times below it. The names are what remains of each
    // line without the time and words such as "at".
    QTest::newRow("schedule with a date")
        << u"Cologne, "_s + date + u"\nLoad-in 14:00\nDoors at 19:30\nShow 20:30–22:00"_s << QByteArray() << 200
        << QStringList{u"schedule:Load-in"_s, u"schedule:Doors"_s, u"schedule:Show"_s};
    // A suggested place has no name among its values, so its entry ends after the colon.
    QTest::newRow("place and contact")
        << date + u"\nVenue: Live Music Hall\nCity: Köln\nMara Schulz mara@example.com"_s << QByteArray() << 200
        << QStringList{u"routing:"_s, u"contact:Mara Schulz"_s};
    QTest::newRow("a text file is read") << QString() << (date + u"\nSoundcheck 17:00"_s).toUtf8() << 200
                                         << QStringList{u"schedule:Soundcheck"_s};
    // Text that can be read but holds nothing useful is a success with no suggestions. The two
    // rows below have no text to read at all and are refused.
    QTest::newRow("nothing to find") << u"See you there!"_s << QByteArray() << 200 << QStringList();
    QTest::newRow("an empty file") << QString() << QByteArray("\n") << 422 << QStringList();
    QTest::newRow("nothing at all") << u"  "_s << QByteArray() << 422 << QStringList();
}

void DemoTest::assistedImportReadsItsInput()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QStringList, found);

    // The text field is always sent, even when empty, and the file only when the row has one.
    QList<std::tuple<QString, QString, QByteArray>> parts{{u"text"_s, QString(), text.toUtf8()}};
    if (!file.isEmpty())
        parts.append({u"file"_s, u"advance.txt"_s, file});
    const Answer imp = multipart(kWinter + u"/ai-import"_s, parts);
    QCOMPARE(imp.status, status);
    // A refused import has no suggestions to compare.
    if (status != 200)
        return;
    QStringList got;
    for (const QJsonValue &p : imp.json.value(u"proposals"_s).toArray()) {
        const QJsonObject o = p.toObject();
        got << o.value(u"kind"_s).toString() + u':' + o.value(u"values"_s).toObject().value(u"name"_s).toString();
        // Suggestions from these inputs must be ready to use, with nothing for the user to put
        // right.
        QVERIFY(!o.contains(u"problem"_s));
    }
    QCOMPARE(got, found);
}

// The day sheet's items carry their start and end as instants in the day's zone, worked out from
// the local times the sheet shows, also for an item just typed in.
void DemoTest::daySheetItemsCarryInstants()
{
    const QString path = kWinter + u"/days/"_s + day(0);
    // Typed in twelve-hour form and ending after midnight, so the server must both read the times
    // and place the end on the next day.
    QCOMPARE(send("POST", path + u"/events/new"_s, R"({"name":"Merch count","start":"11pm","end":"1am"})").status, 201);
    const QJsonObject sheet = get(path).json;
    const QTimeZone zone(sheet.value(u"tz"_s).toString().toUtf8());
    QVERIFY(zone.isValid());
    int timed = 0;
    for (const QJsonValue &v : sheet.value(u"events"_s).toArray()) {
        const QJsonObject e = v.toObject();
        // An item without a local time must not carry an instant either, as there is nothing to
        // work one out from.
        if (!e.contains(u"start_local"_s)) {
            QVERIFY(!e.contains(u"start"_s));
            continue;
        }
        const QDateTime start = QDateTime::fromString(e.value(u"start"_s).toString(), Qt::ISODate);
        QVERIFY2(start.isValid(), qPrintable(e.value(u"start"_s).toString()));
        const QDateTime local = start.toTimeZone(zone);
        // The local time is parsed and written again, so that both sides have the same form
        // whether or not the hour has a leading zero.
        QCOMPARE(local.time().toString(u"H:mm"_s), QTime::fromString(e.value(u"start_local"_s).toString(), u"H:mm"_s).toString(u"H:mm"_s));
        // Items marked next_day stay on today's sheet but take place after midnight, so their
        // instant falls on tomorrow's date.
        QCOMPARE(local.date(), QDate::currentDate().addDays(e.value(u"next_day"_s).toBool() ? 1 : 0));
        if (e.contains(u"end"_s))
            QVERIFY(QDateTime::fromString(e.value(u"end"_s).toString(), Qt::ISODate) > start);
        if (e.value(u"name"_s).toString() == u"Merch count"_s) {
            QCOMPARE(local.time(), QTime(23, 0));
            // From 23:00 to 01:00 is two hours. An end placed on the same date would lie 22 hours
            // before the start.
            QCOMPARE(QDateTime::fromString(e.value(u"end"_s).toString(), Qt::ISODate), start.addSecs(2 * 3600));
        }
        ++timed;
    }
    // More than three, so that the sheet's own items are checked along with the one added here.
    QVERIFY(timed > 3);
}

// Runs the tests without a display, as they need only the event loop and the network. The moc
// output is included below because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(DemoTest)
#include "tst_demo.moc"
