// The hotel and room-list editors: their drafts made from a stay, the proposed days, the place
// search's requests and hits, the exact save bodies, and both sheets against the stand-in; the
// search pieces every travel editor's search is made of.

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
#include "travel/TravelHotelDraft.h"
#include "travel/TravelModel.h"
#include "travel/TravelRoomsDraft.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelHotelEditor.h"
#include "travel/views/TravelRoomsEditor.h"
#include "travel/views/TravelSheet.h"
#include "design/SheetFrame.h"

#include <QtCore/QDir>
#include <QtGui/QAccessible>
#include <QtGui/QKeySequence>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using TravelTest::button;
using TravelTest::shot;

namespace {

// Decodes a value from a JSON literal, so a test spells out just the fields it is about and leaves
// the rest absent. record<TravelRoomsForm>("{}"), for example, is a form in which the service said
// nothing at all.
template <class T>
T record(const QByteArray &json)
{
    return Json::decode<T>(json);
}

// What a search writes into: how often it was handed an answer, and whether one came.
struct SearchDraft {
    int handed = 0;
    bool answered = false;
};

// A sheet as the search piece sees it: its draft, and how often it showed the draft again.
class SearchingSheet : public QObject {
public:
    // draft() and rebuild() are what the search piece works with. The test itself never calls
    // rebuild(), so the count moves only when the search shows the draft again. The QObject base
    // is what lets a QPointer to the sheet turn null once it is deleted.
    SearchDraft &draft() { return m_draft; }
    void rebuild() { ++rebuilt; }
    int rebuilt = 0;

private:
    SearchDraft m_draft;
};



} // namespace

class TravelHotelEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before the other steps, so that a standard path asked for later already points to
        // the test location instead of the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // The checks compare texts literally, such as "Add hotel" or "Try again", so the language
        // must not depend on the machine.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
    }

    void newAndExistingStays()
    {
        // No stay means a new one, and only then do the usual hours 15:00 and 11:00 get filled in.
        const TravelHotelDraft fresh(std::nullopt);
        QCOMPARE(fresh.checkInTime, QStringLiteral("15:00"));
        QCOMPARE(fresh.checkOutTime, QStringLiteral("11:00"));
        QVERIFY(fresh.name.isEmpty() && fresh.audience.isEmpty() && fresh.amenities.isEmpty() && !fresh.geo);
        QVERIFY(!fresh.canSave());
        // The session is made per draft, and two drafts never share one: it travels with the place
        // requests, where it ties a search to the lookup of its hit.
        QCOMPARE(fresh.session.size(), 36);
        QVERIFY(fresh.session != TravelHotelDraft(std::nullopt).session);
        QCOMPARE(fresh.title(), QStringLiteral("Add hotel"));

        // The audience mixes the three kinds of key, and "wifi" comes twice among the amenities,
        // to show how the draft sorts and merges a stored stay.
        const TravelHotelDraft stay(record<TravelHotel>(R"({"id":"h1","name":"Ibis","lat":50.1,"lng":7,
            "audience":[{"key":"member:m1"},{"key":"group:band"},{"key":"tag:drivers"},{"key":"member:m2"}],
            "amenities":[{"id":"wifi","info":"pw","from":"x"},{"id":"gym"},{"id":"wifi","info":"later"}]})"));
        QVERIFY(stay.checkInTime.isEmpty() && stay.checkOutTime.isEmpty()); // no defaults for a stored stay
        // The audience is split: group and tag keys go into a set that can be ticked, while member
        // keys are kept apart as a list in their stored order, to be sent back on saving.
        QCOMPARE(stay.audience, (QSet<QString>{"group:band", "tag:drivers"}));
        QCOMPARE(stay.keptMembers, QStringList({"member:m1", "member:m2"}));
        // Three entries with two ids leave two amenities. For the repeated "wifi" the later entry
        // wins, so its info is "later" and not "pw". A stored entry counts as switched on although
        // the JSON carries no "on".
        QCOMPARE(stay.amenities.size(), 2);
        QCOMPARE(stay.amenities.value(QStringLiteral("wifi")).info, QStringLiteral("later"));
        QVERIFY(stay.amenities.value(QStringLiteral("gym")).on);
        QVERIFY(!stay.geo); // a stored location is sent again only after a new pick
    }

    // The check-out is proposed as the day after the check-in. A later change of the check-in
    // moves it only when the new day lies beyond it, so a check-out never ends up before its
    // check-in, though both may fall on one day. The setCheckIn() steps build on each other: each
    // starts from the days the one before left.
    void days()
    {
        TravelHotelDraft d(std::nullopt);
        // The first day given wins over the second: 4 March is taken, not 1 March, and the
        // check-out becomes 5 March. The second day counts only when the first is missing, as for
        // the next draft.
        d.proposeDays(QStringLiteral("2025-03-04"), QStringLiteral("2025-03-01"));
        QCOMPARE(d.checkInDate, QStringLiteral("2025-03-04"));
        QCOMPARE(d.checkOutDate, QStringLiteral("2025-03-05"));
        TravelHotelDraft e(std::nullopt);
        e.proposeDays(std::nullopt, QStringLiteral("2025-03-01"));
        QCOMPARE(e.checkOutDate, QStringLiteral("2025-03-02"));
        d.setCheckIn(QStringLiteral("2025-03-09")); // past the check-out: moves it
        QCOMPARE(d.checkOutDate, QStringLiteral("2025-03-10"));
        d.setCheckIn(QStringLiteral("2025-03-10")); // onto it: stays
        QCOMPARE(d.checkOutDate, QStringLiteral("2025-03-10"));
        d.setCheckIn(QStringLiteral("2025-03-02")); // earlier: stays
        QCOMPARE(d.checkOutDate, QStringLiteral("2025-03-10"));
    }

    void placeSearch()
    {
        TravelHotelDraft d(std::nullopt);
        // Blanks around the name don't count: four characters here, but two letters, which is too
        // short to search for.
        d.name = QStringLiteral(" Ib ");
        QVERIFY(!d.canSearch());
        d.name = QStringLiteral("  Köln & Co=? ");
        d.checkInDate = QStringLiteral("2025-03-04");
        // The name is trimmed and then percent-encoded: "ö" becomes its two UTF-8 bytes, and "&",
        // "=" and "?" must not be read as parts of the query. The session differs from run to run,
        // so the comparison stops just before it.
        QVERIFY(d.searchPath(QStringLiteral("/b")).startsWith(QStringLiteral("/b/places/search?q=K%C3%B6ln%20%26%20Co%3D%3F&date=2025-03-04&session=")));
        const TravelPlaceHit hit = record<TravelPlaceHit>(R"({"label":"L","place_id":"p 1"})");
        // A hit with a place id but no coordinates needs a second request. Its label "L" does not
        // stand in for the missing name there: the name parameter stays empty.
        QVERIFY(TravelHotelDraft::needsDetail(hit));
        QCOMPARE(d.detailPath(QStringLiteral("/b"), hit), QStringLiteral("/b/places/detail?id=p%201&name=&session=") + d.session);
        // An absent answer is treated like an empty one, so a failed search also tells the user to
        // type the address.
        d.applyResults(std::nullopt);
        QCOMPARE(*d.searchMessage, QStringLiteral("Nothing found. Type the address yourself."));

        d.phone = QStringLiteral("+49 1");
        // Without a name the label becomes the name. The phone number entered before survives, as
        // the hit has none to offer. A latitude alone is enough to set geo; whether it is a
        // complete location is decided when the body is built. Picking a hit also clears the
        // search message.
        d.apply(record<TravelPlaceHit>(R"({"label":"Label","address":"","city":"Köln","lat":50.9})"));
        QCOMPARE(d.name, QStringLiteral("Label"));
        QCOMPARE(d.city, QStringLiteral("Köln"));
        QCOMPARE(d.phone, QStringLiteral("+49 1"));
        QVERIFY(d.geo && !d.searchMessage);
        // A hit without coordinates clears the location of the pick before it, so one place's
        // position is not saved with another place.
        d.apply(record<TravelPlaceHit>(R"({"name":""})"));
        QCOMPARE(d.name, QStringLiteral("Label")); // an empty name changes nothing
        QVERIFY(!d.geo);
    }

    // A search's answer reaches its sheet only while the sheet is open, a failed one too (the
    // sheet then says nothing was found); a closed sheet's answer is dropped.
    void searchAnswers_data()
    {
        QTest::addColumn<QString>("path"); // under the tour's base
        QTest::addColumn<bool>("closeFirst");
        QTest::addColumn<bool>("answered");
        QTest::newRow("open sheet") << QStringLiteral("/places/search?q=25hours") << false << true;
        QTest::newRow("failed search") << QStringLiteral("/places/nowhere") << false << false;
        // The last column plays no part in this row: the test returns before comparing it.
        QTest::newRow("sheet closed meanwhile") << QStringLiteral("/places/search?q=25hours") << true << false;
    }

    void searchAnswers()
    {
        QFETCH(QString, path);
        QFETCH(bool, closeFirst);
        QFETCH(bool, answered);
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        const std::optional<QString> base = TravelModel::base(store);
        QVERIFY(base);
        auto *sheet = new SearchingSheet;
        // Counted outside the sheet as well, because the draft's own counter is gone once the
        // sheet is deleted.
        int handed = 0;
        TravelSheet::search<TravelPlaceSearchResponse>(QPointer(sheet), &store, *base + path,
                                                       [&handed](SearchDraft &draft, const auto &reply) {
                                                           ++handed;
                                                           ++draft.handed;
                                                           draft.answered = reply.has_value();
                                                       });
        // Taken before the sheet may be deleted, so that it turns null with it. The deletion
        // follows directly on the start of the search, before the wait below processes any events,
        // so the answer finds no sheet.
        QPointer<SearchingSheet> open = sheet;
        if (closeFirst)
            delete sheet;
        // Requests are looked up by path alone, so the query is cut off:
        // "/places/search?q=25hours" is looked up as "/places/search" under the tour's base.
        // Waiting for the request first matters for the closed sheet: a count of 0 proves nothing
        // if nobody was asked.
        const QString asked = QUrl(*base + path).path();
        QVERIFY(QTest::qWaitFor([&] { return !server.requests(QStringLiteral("GET"), asked).isEmpty(); }, 5000));
        if (closeFirst) {
            // Leaves the answer time to arrive; checked at once, the count would be 0 in any case.
            QTest::qWait(200);
            QCOMPARE(handed, 0);
            return;
        }
        // The redraw comes after the answer is handed over, so once it has happened the draft can
        // be checked. A failed search redraws the sheet too.
        QVERIFY(QTest::qWaitFor([&] { return open && open->rebuilt == 1; }, 5000));
        QCOMPARE(handed, 1);
        QCOMPARE(sheet->draft().answered, answered);
        delete sheet;
    }

    // A found hotel or connection shows the service's text as it came: "&" is no shortcut and
    // markup stays characters. Neither a hit nor a search button answers Return for the sheet.
    void searchHits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand") << QStringLiteral("Bed & Breakfast");
        QTest::newRow("ampersand before a letter") << QStringLiteral("Tom &Jerry Hostel\nKöln");
        QTest::newRow("two ampersands") << QStringLiteral("A && B");
        QTest::newRow("markup") << QStringLiteral("<b>Brindles</b> Inn");
    }

    void searchHits()
    {
        QFETCH(QString, text);
        int picked = 0;
        // The button has no parent here, so the test owns it.
        std::unique_ptr<QPushButton> hit(TravelSheet::hit(text, QStringLiteral("hit"), [&picked] { ++picked; }));
        QCOMPARE(hit->objectName(), QStringLiteral("hit"));
        // Unescaped, "Tom &Jerry" would underline the J and react to Alt+J. The button's text
        // therefore differs from the service's, while the accessible name checked next must be the
        // original, without doubled ampersands.
        QVERIFY(QKeySequence::mnemonic(hit->text()).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(hit.get())->text(QAccessible::Name), text);
        QVERIFY(!hit->autoDefault());
        hit->show();
        QTest::mouseClick(hit.get(), Qt::LeftButton);
        QCOMPARE(picked, 1);
        std::unique_ptr<QPushButton> find(TravelSheet::searchButton(text));
        QVERIFY(!find->autoDefault());
    }

    void hotelBody()
    {
        TravelHotelDraft d(record<TravelHotel>(R"({"id":"h1","name":" Ibis ","audience":[{"key":"member:m1"}]})"));
        // The values are on, from, to and info, in the order the body lists them below.
        d.setAmenity(QStringLiteral("wifi"), {true, QString(), QString(), QStringLiteral("pw")});
        d.setAmenity(QStringLiteral("gym"), {false, QStringLiteral("06:00"), QString(), QString()});
        d.setAmenity(QStringLiteral("sauna"), {true, QStringLiteral("16:00"), QString(), QString()}); // no longer offered: kept
        const auto options = record<TravelOptions>(R"({"amenities":[{"id":"gym","name":"Gym"},{"id":"wifi","name":"WiFi"}]})");
        QJsonObject body = d.body(options);
        QCOMPARE(body.value(QLatin1String("name")).toString(), QStringLiteral(" Ibis "));
        QCOMPARE(body.value(QLatin1String("audience")).toArray(), (QJsonArray{"member:m1"}));
        // Offered amenities come first, in the order of the options, then those that are no longer
        // offered. "gym" is offered but switched off, so it is left out although it has a time.
        QCOMPARE(body.value(QLatin1String("amenities")).toArray(),
                 (QJsonArray{QJsonObject{{"id", "wifi"}, {"on", true}, {"from", ""}, {"to", ""}, {"info", "pw"}},
                             QJsonObject{{"id", "sauna"}, {"on", true}, {"from", "16:00"}, {"to", ""}, {"info", ""}}}));
        QVERIFY(!body.contains(QLatin1String("lat")) && !body.contains(QLatin1String("cc")));
        // Without loaded options the key is left out altogether. An empty list of options is
        // different: the amenities are then sent, and "sauna" is still among them.
        QVERIFY(!d.body(std::nullopt).contains(QLatin1String("amenities")));
        QCOMPARE(d.body(record<TravelOptions>(R"({"amenities":[]})")).value(QLatin1String("amenities")).toArray().first().toObject().value(QLatin1String("id")),
                 QStringLiteral("sauna"));
        d.geo = record<TravelPlaceHit>(R"({"lat":50.9})");
        QVERIFY(!d.body(options).contains(QLatin1String("lat"))); // no longitude: no location
        d.geo = record<TravelPlaceHit>(R"({"lat":50.9,"lng":6.9,"cc":"DE"})");
        body = d.body(options);
        QCOMPARE(body.value(QLatin1String("lat")).toDouble(), 50.9);
        // toString() gives an empty string for a missing key as well, so the count of keys below
        // is what notices one that was added or dropped.
        QCOMPARE(body.value(QLatin1String("tz")).toString(), QString());
        QCOMPARE(body.keys().size(), 16);
        QCOMPARE(d.savePath(QStringLiteral("/b")), QStringLiteral("/b/lodgings/h1"));
        // A stored stay knows its id, so the selection doesn't need the reply. A new stay has to
        // learn its id from the reply, and "{}" holds none.
        QCOMPARE(d.selectionAfterSave("{}"), QStringLiteral("h:h1"));
        QVERIFY(!TravelHotelDraft(std::nullopt).selectionAfterSave("{}"));
    }

    void roomsDraft()
    {
        TravelRoomsDraft d(record<TravelHotel>(R"({"id":"h1","name":"Ibis"})"));
        QCOMPARE(d.title(), QStringLiteral("Room list · Ibis"));
        QVERIFY(!d.loaded);
        // An empty form still gives a usable sheet: a blank guest row, a limit of 12, and one room
        // type choice that is the draft's own.
        d.load(record<TravelRoomsForm>("{}"));
        QVERIFY(d.loaded);
        QCOMPARE(d.guests.size(), 1); // one blank row to start with
        QCOMPARE(d.maxGuests, 12);
        QCOMPARE(d.typeChoices().size(), 1);
        // A second load replaces what the first one left. The form allows two guests and brings
        // two, the second with nothing but white space for a name.
        d.load(record<TravelRoomsForm>(R"({"max_guests":2,"room_types":[{"key":"single","label":"S"},{"key":"","label":"Bunk"}],
            "members":[{"member_id":"m1","name":"A","role":"FOH","group":"Crew","selected":true,"room":"12","room_type":"single"},
                       {"member_id":"m2","name":"B","group":"Band","room":"13"}],
            "guests":[{"name":"G"},{"name":" \t"}]})"));
        // The role describes a person if there is one, otherwise the group does.
        QCOMPARE(d.people.first().detail, QStringLiteral("FOH"));
        QCOMPARE(d.people.last().detail, QStringLiteral("Band"));
        // The unnamed row counts towards the limit, even though it is not sent.
        QVERIFY(!d.canAddGuest());
        // A known key gets the app's own wording, "Single" instead of the service's "S"; a type
        // without a key shows the label that came with it. Index 0 is the choice that was there
        // without any types.
        QCOMPARE(d.typeChoices().at(1).second, QStringLiteral("Single"));
        QCOMPARE(d.typeChoices().at(2).second, QStringLiteral("Bunk"));
        const QJsonObject body = d.body();
        // Only ticked members are sent: m2 has room 13 but is not selected. Guests whose name is
        // blank are dropped in the same way.
        QCOMPARE(body.value(QLatin1String("members")).toArray(), (QJsonArray{QJsonObject{{"member_id", "m1"}, {"room", "12"}, {"room_type", "single"}}}));
        QCOMPARE(body.value(QLatin1String("guests")).toArray(), (QJsonArray{QJsonObject{{"name", "G"}, {"room", ""}, {"room_type", ""}}}));
        // Rows are removed by their id, not by position. One of two allowed rows is left, so
        // another fits.
        d.removeGuest(d.guests.first().id);
        QVERIFY(d.canAddGuest());
        QCOMPARE(d.path(QStringLiteral("/b")), QStringLiteral("/b/lodgings/h1/rooms"));
    }

    // One continuous story: the hotel saved in the first part is the one whose rooms are filled
    // in, which is then edited and finally deleted. A step that fails therefore takes the later
    // ones with it.
    void sheetsAgainstTheService()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        auto &model = TravelModel::shared();
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        // Counted from today, so the expected day is worked out at run time and never grows stale.
        const QString night = DayFormat::isoString(QDate::currentDate().addDays(9));

        // A new hotel for a night: the place search, a hit looked up in detail, amenities, audience.
        model.add(TravelKind::hotels, night);
        auto *editor = new TravelHotelEditor(store, std::nullopt);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return editor->draft().checkInDate == night; }, 5000));
        // The editor has taken over the proposed night and the model has let go of it, so the next
        // new hotel doesn't inherit it.
        QVERIFY(!model.newHotelDate());
        QVERIFY(!editor->frame()->saveButton()->isEnabled()); // no name yet
        QLineEdit *name = TravelTest::shown<QLineEdit>(editor, QStringLiteral("name"));
        QTest::keyClicks(name, QStringLiteral("25hours"));
        QVERIFY(editor->frame()->saveButton()->isEnabled());
        // Return in the name field searches, and only searches: the sheet stays, nothing is saved.
        QPointer<TravelHotelEditor> searching = editor;
        // If Return closed the sheet, the guarded pointer would be null and the wait would fail
        // without touching a deleted editor.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return searching && editor->draft().results.size() == 1; }, 5000));
        QVERIFY(editor->isVisible());
        QVERIFY(server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/lodgings")).isEmpty());
        // Remembered before the pick, because the pick starts a new session. The detail request
        // must still carry the one its search used.
        const QString session = editor->draft().session;
        button(editor, QStringLiteral("25hours Hotel The Circle"))->click();
        QVERIFY(QTest::qWaitFor([&] { return editor->draft().geo.has_value(); }, 5000));
        QCOMPARE(editor->draft().city, QStringLiteral("Köln"));
        QVERIFY(editor->draft().session != session);
        QCOMPARE(server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/winter-run/places/detail")).first().query,
                 QStringLiteral("id=pl-25h&name=25hours%20Hotel%20The%20Circle&session=") + session);
        TravelTest::shown<QCheckBox>(editor, QStringLiteral("amenity:wifi"))->setChecked(true);
        TravelTest::shown<QCheckBox>(editor, QStringLiteral("group:band"))->setChecked(true);
        QTest::qWait(50);
        shot(editor, QStringLiteral("hotel-editor-light-en"));
        // A successful save closes and deletes the sheet, so the pointer turning null is the sign
        // that it went through. The editor must not be touched after that.
        QPointer<TravelHotelEditor> open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        const QJsonObject sent = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/lodgings")).first().json();
        QCOMPARE(sent.value(QLatin1String("check_in_date")).toString(), night);
        QCOMPARE(sent.value(QLatin1String("cc")).toString(), QStringLiteral("DE"));
        QCOMPARE(sent.value(QLatin1String("audience")).toArray(), (QJsonArray{"group:band"}));
        QCOMPARE(sent.value(QLatin1String("amenities")).toArray().first().toObject().value(QLatin1String("id")).toString(), QStringLiteral("wifi"));
        QVERIFY(model.selectedHotel());
        // A copy, taken as the stay was before it had a room list. Later steps use it for the id
        // and name and ask the model again for anything that changes.
        const TravelHotel saved = *model.selectedHotel();
        QCOMPARE(saved.name, QStringLiteral("25hours Hotel The Circle"));

        // Its room list: loaded, one member ticked with a room, a guest; a single room for two is refused.
        auto *rooms = new TravelRoomsEditor(store, saved);
        rooms->show();
        QVERIFY(QTest::qWaitFor([&] { return rooms->draft().loaded; }, 5000));
        QVERIFY(rooms->frame()->saveButton()->isEnabled());
        // The values go straight into the draft, which is what a save reads. The guest row is
        // already there, as an empty list opens with a blank one.
        rooms->draft().people[0].selected = true;
        rooms->draft().people[0].room = QStringLiteral("101");
        rooms->draft().people[0].roomType = QStringLiteral("single");
        rooms->draft().guests[0].name = QStringLiteral("Mia Hart");
        rooms->draft().guests[0].room = QStringLiteral("101");
        rooms->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return rooms->frame()->error().has_value(); }, 5000));
        QCOMPARE(*rooms->frame()->error(), QStringLiteral("Room 101 is a single but has more than one person."));
        // A refused save leaves the sheet open with its draft, so correcting one room is enough to
        // save again.
        rooms->draft().guests[0].room = QStringLiteral("102");
        QPointer<TravelRoomsEditor> openRooms = rooms;
        rooms->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !openRooms; }, 5000));
        // One member and one guest make two. The number comes from the model's current stay, not
        // from the copy made earlier.
        QCOMPARE(model.selectedHotel()->nRooming, 2);

        // A failed read shows in the sheet with a way to try again, and takes no guest input.
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/winter-run/lodgings/") + saved.id + QStringLiteral("/rooms"), {500, "{}"});
        rooms = new TravelRoomsEditor(store, saved);
        rooms->show();
        QVERIFY(QTest::qWaitFor([&] { return button(rooms, QStringLiteral("Try again")); }, 5000));
        QVERIFY(!button(rooms, QStringLiteral("Add guest")));
        QVERIFY(!rooms->frame()->saveButton()->isEnabled());
        QVERIFY(rooms->frame()->cancelButton()->isEnabled());
        // The forced failure has to go first, or the new attempt would run into it again.
        server.clearReplies();
        button(rooms, QStringLiteral("Try again"))->click();
        QVERIFY(QTest::qWaitFor([&] { return rooms->draft().loaded; }, 5000));
        // The guest saved earlier is back, so the retry read the stored list and didn't just open
        // a blank one.
        QCOMPARE(rooms->draft().guests.first().name, QStringLiteral("Mia Hart"));
        rooms->close();

        // Editing the stay keeps its member keys and sends no location without a new pick.
        editor = new TravelHotelEditor(store, model.selectedHotel());
        editor->show();
        // Put directly into the draft, to see that a save passes kept member keys on next to the
        // ticked groups.
        editor->draft().keptMembers.append(QStringLiteral("member:m-dana"));
        open = editor;
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        // A stored stay is saved with PUT to its own address, where the new one went by POST to
        // the list.
        const QJsonObject put = server.requests(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/winter-run/lodgings/") + saved.id).first().json();
        QVERIFY(!put.contains(QLatin1String("lat")));
        QVERIFY(put.value(QLatin1String("audience")).toArray().contains(QJsonValue(QStringLiteral("member:m-dana"))));

        // And delete it: gone from the stays and from the nights it covered.
        test::await(model.remove(store, QStringLiteral("/api/v1/tours/winter-run/lodgings/") + saved.id));
        for (const TravelHotel &h : model.data()->lodgings.value())
            QVERIFY(h.id != saved.id);
    }
};

// Runs the slots above inside a QApplication, which the widgets need. The moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TravelHotelEditorTest)
#include "tst_hotel_editor.moc"
