// Editing a stored flight, ground trip or hotel through its sheet and saving it keeps every field
// the user did not touch: the stored record as the service lists it afterwards still has its
// number, airports, cities, duration and status search, its riders, its amenities' hours.

#include "core/AppStore.h"
#include "design/AppLook.h"
#include "design/RBTextEditor.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelModel.h"
#include "travel/TravelTest.h"
#include "travel/views/TravelEditorSheet.h"
#include "travel/views/TravelFlightDetail.h"
#include "travel/views/TravelFlightEditor.h"
#include "travel/views/TravelHotelEditor.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelTransferEditor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

// Needs a loaded model, since data() is dereferenced unchecked. The record is returned as a copy,
// so one taken before an edit keeps its old values when the model loads again.
std::optional<TravelFlight> flightOf(const QString &id)
{
    for (const TravelFlight &f : TravelModel::shared().data()->flights.value_or(QList<TravelFlight>())) {
        if (f.id == id)
            return f;
    }
    return std::nullopt;
}

std::optional<TravelTransfer> tripOf(const QString &id)
{
    for (const TravelTransfer &t : TravelModel::shared().data()->transfers.value_or(QList<TravelTransfer>())) {
        if (t.id == id)
            return t;
    }
    return std::nullopt;
}

std::optional<TravelHotel> stayOf(const QString &id)
{
    for (const TravelHotel &h : TravelModel::shared().data()->lodgings.value_or(QList<TravelHotel>())) {
        if (h.id == id)
            return h;
    }
    return std::nullopt;
}

// Clicks "Save" and waits for the sheet to close after the model took the answer.
bool save(QWidget *editor, SheetFrame *frame)
{
    // The QPointer turns null when the editor is destroyed, so this waits for the sheet to be
    // deleted, not merely hidden. After a true result the caller's raw editor pointer is dangling
    // and must not be used. A sheet still there after five seconds gives false.
    QPointer<QWidget> open = editor;
    QTest::mouseClick(frame->saveButton(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !open; }, 5000);
}

} // namespace

class TravelEditingKeepsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points Qt's standard paths at test locations, so that the runs leave the user's own
        // settings and caches alone.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
    }

    // Editing only a seat: the legs still carry their number as typed, the airports, the cities,
    // the duration, and the detail page still offers "Update status".
    void flightSeat()
    {
        // Declared before the store, the server is destroyed after it and so outlives it.
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        const auto before = flightOf(QStringLiteral("f-lhr-bfs"));
        QVERIFY(before);
        auto *editor = new TravelFlightEditor(store, before);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return TravelTest::shown<QLineEdit>(editor, QStringLiteral("number")); }, 5000));
        QCOMPARE(TravelTest::shown<QLineEdit>(editor, QStringLiteral("number"))->text(), QStringLiteral("EZY 471"));
        QLineEdit *seat = nullptr;
        // Several fields may begin with "Seat ", so the value "3A" picks the one to edit. The
        // prefix is English and relies on the language the fresh start sets.
        QVERIFY(QTest::qWaitFor([&] {
            for (QLineEdit *field : editor->findChildren<QLineEdit *>()) {
                if (field->accessibleName().startsWith(QLatin1String("Seat ")) && field->text() == QLatin1String("3A"))
                    seat = field;
            }
            return seat != nullptr;
        }, 5000));
        // With the old text selected, typing replaces it; otherwise "3B" would be added to "3A".
        seat->selectAll();
        QTest::keyClicks(seat, QStringLiteral("3B"));
        QVERIFY(save(editor, editor->frame()));

        // Takes the latest PUT for this flight. last() needs at least one recorded request, so
        // this may only run once the save has gone through.
        const QJsonObject sent = server.requests(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/winter-run/flights/f-lhr-bfs")).last().json();
        const QJsonObject leg = sent.value(QLatin1String("legs")).toArray().first().toObject();
        QCOMPARE(leg.value(QLatin1String("number")).toString(), QStringLiteral("EZY 471"));
        QCOMPARE(leg.value(QLatin1String("from")).toString(), QStringLiteral("GLA"));
        QCOMPARE(leg.value(QLatin1String("to")).toString(), QStringLiteral("BFS"));

        // Loads again so that the comparisons below look at what the service lists, not at what
        // the model held after saving.
        test::await(TravelModel::shared().load(store));
        const auto after = flightOf(QStringLiteral("f-lhr-bfs"));
        QVERIFY(after);
        const TravelLeg saved = after->legList().first();
        // A missing field reads as an empty string here, so a lost value shows up as a plain
        // mismatch.
        QCOMPARE(saved.code.value_or(QString()), QStringLiteral("EZY 471"));
        QCOMPARE(saved.numberInput.value_or(QString()), QStringLiteral("EZY 471"));
        QCOMPARE(saved.fromCity.value_or(QString()), QStringLiteral("Glasgow"));
        QCOMPARE(saved.toCity.value_or(QString()), QStringLiteral("Belfast"));
        QCOMPARE(saved.duration.value_or(QString()), QStringLiteral("50m"));
        QCOMPARE(saved.airline.value_or(QString()), QStringLiteral("easyJet"));
        QVERIFY(TravelFlightDetail::canRefresh(*after, true));
        bool seatSaved = false;
        // Member and seat must match on the same passenger: "3B" on somebody else does not count.
        for (const TravelPassenger &p : after->passengerList())
            seatSaved |= p.memberId == QStringLiteral("m-dana") && p.seat == QStringLiteral("3B");
        QVERIFY(seatSaved);
    }

    // Editing only the note of a drive: its four riders stay on it.
    void tripNote()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        const auto before = tripOf(QStringLiteral("t-bus-call"));
        QVERIFY(before);
        // Makes sure there are riders to lose; with none, the later comparison would mean little.
        QCOMPARE(before->passengers.value_or(QList<TravelRider>()).size(), 4);
        auto *editor = new TravelTransferEditor(store, before, before->mode.value_or(QStringLiteral("transfer")));
        editor->show();
        RBTextEditor *notes = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            // Takes the sheet's first text editor as the notes field. Another one placed before it
            // would receive the typed text instead.
            const auto all = editor->findChildren<RBTextEditor *>();
            notes = all.isEmpty() ? nullptr : all.first();
            return notes != nullptr;
        }, 5000));
        notes->editor()->setFocus();
        // Typing must start behind the stored note, because the check at the end looks for the new
        // words as its ending.
        notes->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes->editor(), QStringLiteral(" Keys at the desk."));
        QVERIFY(save(editor, editor->frame()));

        const QJsonObject sent = server.requests(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/winter-run/transfers/t-bus-call")).last().json();
        QStringList pax;
        for (const QJsonValue &v : sent.value(QLatin1String("pax")).toArray())
            pax.append(v.toString());
        // Sorted because the order of the riders is not part of what must be kept.
        pax.sort();
        QCOMPARE(pax, (QStringList{QStringLiteral("m-dana"), QStringLiteral("m-jo"), QStringLiteral("m-lena"), QStringLiteral("m-sam")}));

        test::await(TravelModel::shared().load(store));
        const auto after = tripOf(QStringLiteral("t-bus-call"));
        QVERIFY(after);
        // The request carries member ids, while the riders are compared by name after loading. A
        // rider without a name would give an empty entry and fail the comparison.
        QStringList names;
        for (const TravelRider &r : after->passengers.value_or(QList<TravelRider>()))
            names.append(r.name.value_or(QString()));
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("Ben Okafor"), QStringLiteral("Dana Demo"), QStringLiteral("Mira Holm"), QStringLiteral("Sofia Reyes")}));
        QVERIFY(after->notes.value_or(QString()).endsWith(QLatin1String(" Keys at the desk.")));
    }

    // Saving a hotel unchanged keeps its amenities with their hours, and one the tour no longer
    // offers is sent back as it came.
    void hotelUnchanged_data()
    {
        // Runs the test once per row. Each run has its own server, so the reply replaced in the
        // second row cannot reach the first.
        QTest::addColumn<bool>("amenityWithdrawn");
        QTest::newRow("every amenity offered") << false;
        QTest::newRow("breakfast no longer offered") << true;
    }
    void hotelUnchanged()
    {
        QFETCH(bool, amenityWithdrawn);
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        if (amenityWithdrawn) {
            // The tour's options as they are when breakfast was taken off its list.
            const QByteArray options = R"({"can_travel":true,"can_lodging":true,
                "amenities":[{"id":"wifi","name":"WiFi"},{"id":"gym","name":"Gym"},{"id":"parking","name":"Parking"}]})";
            server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/winter-run/travel/options"),
                            {200, options, "application/json", 0, false, -1});
            // The model already holds the earlier options, so it is emptied and loaded again
            // before the editor is built from it.
            TravelModel::shared().reset();
            test::await(TravelModel::shared().load(store));
        }
        const auto before = stayOf(QStringLiteral("h-glasgow"));
        QVERIFY(before);
        auto *editor = new TravelHotelEditor(store, before);
        editor->show();
        // Wifi is offered in both rows, so its field is a sign that works for either. Saving waits
        // until the amenities are on the form.
        QVERIFY(QTest::qWaitFor([&] { return TravelTest::shown<QWidget>(editor, QStringLiteral("amenity:wifi")); }, 5000));
        QVERIFY(save(editor, editor->frame()));

        test::await(TravelModel::shared().load(store));
        const auto after = stayOf(QStringLiteral("h-glasgow"));
        QVERIFY(after);
        // Maps amenity id to hours. A lost breakfast and a breakfast without hours both read as
        // empty and fail against "06:30–10:30". Wifi is checked by its key alone, since an amenity
        // without hours is still entered with an empty string.
        QMap<QString, QString> hours;
        for (const TravelAmenity &a : after->amenities.value_or(QList<TravelAmenity>()))
            hours.insert(a.id, a.hours.value_or(QString()));
        QCOMPARE(hours.value(QStringLiteral("breakfast")), QStringLiteral("06:30–10:30"));
        QVERIFY(hours.contains(QStringLiteral("wifi")));
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TravelEditingKeepsTest)
#include "tst_editing_keeps.moc"
