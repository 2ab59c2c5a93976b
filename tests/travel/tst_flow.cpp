// The travel section against the stand-in's realistic tour, in the root view: every kind,
// the scope and past filters, every kind of detail page with its actions (status refresh,
// CSV files, delete, open day, add hotel), in light and dark, English and German, with
// screenshots for a reviewer.

#include "app/AppTexts.h"
#include "support/Questions.h"
#include "app/NavItem.h"
#include "app/NavTab.h"
#include "app/views/RootView.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "days/DayEditTexts.h"
#include "days/DayDetailView.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "design/RBCard.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBSectionHeader.h"
#include "design/RBSegmentedPicker.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "travel/TravelTest.h"
#include "travel/TravelModel.h"
#include "travel/TravelTexts.h"
#include "travel/views/TravelAddMenu.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelDetailView.h"
#include "travel/views/TravelFlightDetail.h"
#include "travel/views/TravelFlightEditor.h"
#include "travel/views/TravelHotelEditor.h"
#include "travel/views/TravelListModel.h"
#include "travel/views/TravelListView.h"
#include "travel/views/TravelMoreMenu.h"
#include "travel/views/TravelNightsList.h"
#include "travel/views/TravelScreens.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using TravelTest::shot;

namespace {

// The demo tour lies around the current date, so its days are named by their distance from today:
// day(-3) is a past night, day(7) the connecting flight.
QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}


// Every text a widget tree shows in labels, pills, headers and buttons.
QStringList texts(QWidget *root)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show if root did. Texts of pages hidden inside
        // the tree are left out, even when root itself is not on screen.
        if (label->isVisibleTo(root))
            out.append(label->text());
    }
    for (RBPill *pill : root->findChildren<RBPill *>())
        out.append(pill->text());
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root))
            out.append(button->text());
    }
    return out;
}

// Card titles show in capitals.
bool shows(QWidget *root, const QString &text)
{
    // Whole texts are compared, not parts of them: "+25 min" needs a widget that shows exactly
    // that.
    const QStringList shown = texts(root);
    return shown.contains(text) || shown.contains(RBSectionHeader::upperCased(text));
}

// Takes the first visible button whose text matches exactly, and returns nullptr when there is
// none. A hidden page may hold a button of the same name, hence the visibility check.
QAbstractButton *button(QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == text && b->isVisibleTo(root))
            return b;
    }
    return nullptr;
}

// Ids of the bookings in list order, without headers and without the closing row about hidden
// entries. The prefix tells the kind: f: for flights, t: for ground travel, h: for hotels.
QStringList itemIds(const TravelListModel *model)
{
    QStringList ids;
    for (const auto &row : model->rows()) {
        if (row.kind == TravelListModel::RowKind::item)
            ids.append(row.selectionId);
    }
    return ids;
}

// Section titles in list order. The result is empty for a single kind, whose list has no sections.
QStringList headers(const TravelListModel *model)
{
    QStringList out;
    for (const auto &row : model->rows()) {
        if (row.kind == TravelListModel::RowKind::header)
            out.append(row.text);
    }
    return out;
}

void clickRow(QListView *list, const TravelListModel *model, const QString &selectionId)
{
    const int row = model->rowOf(selectionId);
    // A failing QVERIFY2 leaves only this helper. The test is marked as failed, but the calling
    // function goes on with its next line.
    QVERIFY2(row >= 0, qPrintable(selectionId));
    // The row has to be in view first, since visualRect gives its place in the viewport and the
    // click goes to that point. The viewport is clicked because it, and not the list view itself,
    // receives an item view's mouse events.
    list->scrollTo(model->index(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(row)).center());
}

} // namespace

class TravelFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // The URLs the app opens are collected in m_opened, where the tests read file names and
        // addresses from them.
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
        // The days section is needed beside travel: the tests switch to it and back to have the
        // travel columns made again, and "Open day" leads there.
        provideDaysScreens();
        provideTravelScreens();
    }

    void walkEveryFilterAndPage()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        // The model is shared between tests, so leftovers of an earlier one are cleared before a
        // store and a view use it.
        TravelTest::resetEverything(server);
        auto &model = TravelModel::shared();

        AppStore store;
        RootView root(store);
        root.resize(1300, 900);
        root.show();
        // The login yields an error or nothing, so the negation means success.
        QVERIFY(!test::await(store.login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), server.baseUrl())));
        store.setSelectedTourID(QStringLiteral("winter-run"));
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        NavTab(NavTab::travel).go(store);
        TravelListView *list = nullptr;
        TravelDetailView *detail = nullptr;
        // The travel columns do not exist until the section is opened. Both are looked up on each
        // try until they are there and the list has its bookings.
        QVERIFY(QTest::qWaitFor([&] {
            list = root.findChild<TravelListView *>();
            detail = root.findChild<TravelDetailView *>();
            return list && detail && list->page() == QLatin1String("list");
        }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return model.options().has_value(); }, 5000)); // loaded with the travel rights
        QCOMPARE(headers(list->model()), QStringList({"Flights", "Ground travel", "Hotels"}));
        // Past bookings are hidden: the cancelled arrival flight, the London shuttle, the London hotel.
        QVERIFY(!itemIds(list->model()).contains(QStringLiteral("f:f-lon-arrival")));
        QCOMPARE(model.hiddenCount(), 3);
        QCOMPARE(list->model()->rows().last().text, QStringLiteral("3 more hidden by the filter"));
        QCOMPARE(detail->shown(), QStringLiteral("placeholder"));
        QTest::qWait(100);
        shot(&root, QStringLiteral("all-light-en"));

        // View options: the transfers export (a travel admin) and the travel page in the browser.
        QMenu viewOptions;
        // The entries are filled into a menu of the test's own, so nothing has to pop up on
        // screen.
        list->moreMenu()->fill(&viewOptions);
        QStringList entries;
        for (QAction *action : viewOptions.actions()) {
            // Separators are left out of the names but still count in actions(). The export is the
            // second entry by name and sits at index 2, after "Show past" and a separator.
            if (!action->isSeparator())
                entries.append(action->text());
        }
        QCOMPARE(entries, QStringList({"Show past", "Export transfers (CSV)", "Open in browser"}));
        // Emptied before the click, so that the wait cannot be satisfied by a URL opened earlier.
        m_opened.clear();
        viewOptions.actions().at(2)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !m_opened.isEmpty(); }, 5000));
        QCOMPARE(QFileInfo(m_opened.last().toLocalFile()).fileName(), QStringLiteral("Transfers Winter Run.csv"));
        QVERIFY(QFile(m_opened.last().toLocalFile()).size() > 0);
        viewOptions.actions().last()->trigger();
        // No wait here: the page's address is handed over within the trigger itself, while the
        // export first has to fetch its file.
        QCOMPARE(m_opened.last().toString(), server.baseUrl() + QStringLiteral("/t/winter-run/travel"));

        // Every booking opens its page.
        const QStringList all = itemIds(list->model());
        // Three flights, five ground trips and five hotels, with the three past bookings left out.
        // The counts per kind further down start from these numbers.
        QCOMPARE(all.size(), 3 + 5 + 5);
        for (const QString &id : all) {
            clickRow(list->list(), list->model(), id);
            QCOMPARE(model.selection(), id);
            // The page to expect follows from the id's prefix, and whatever is neither f: nor t:
            // is a hotel.
            const QString expected = id.startsWith(QLatin1String("f:")) ? QStringLiteral("flight")
                : id.startsWith(QLatin1String("t:"))                    ? QStringLiteral("transfer")
                                                                        : QStringLiteral("hotel");
            QVERIFY(QTest::qWaitFor([&] { return detail->shown() == expected; }, 2000));
        }

        // The connecting flight: two leg cards, the delay, the status refresh.
        clickRow(list->list(), list->model(), QStringLiteral("f:f-dub-ams"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("flight"); }, 2000));
        // This pointer is for the checks before the refresh. Afterwards the page is asked for
        // again through detail->current().
        QWidget *page = detail->current();
        QVERIFY(shows(page, QStringLiteral("DUB → LHR → AMS")));
        QVERIFY(shows(page, QStringLiteral("Flight 1 · EI 152")));
        QVERIFY(shows(page, QStringLiteral("Flight 2 · BA 428")));
        // The delay shown before the refresh. The refreshed status must read "On time" instead,
        // which proves that the answer reached the page.
        QVERIFY(shows(page, QStringLiteral("+25 min")));
        QVERIFY(shows(page, QStringLiteral("Only passengers see it")));
        QVERIFY(shows(page, QStringLiteral("Gate D4 · Baggage belt 14")));
        QTest::qWait(100);
        shot(&root, QStringLiteral("flight-light-en"));
        // Forgets the requests made so far, so the POST found below must come from the click.
        server.clearRequests();
        QAbstractButton *update = button(page, QStringLiteral("Update status"));
        QVERIFY(update);
        update->click();
        QVERIFY(QTest::qWaitFor([&] { return !server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/winter-run/flights/f-dub-ams/status")).isEmpty(); }, 5000));
        // The request reaches the server before its answer reaches the page, so this is a second
        // wait. It asks for the current page on each try and accepts it only when the refresh has
        // ended and the new status shows.
        QVERIFY(QTest::qWaitFor([&] {
            auto *flight = qobject_cast<TravelFlightDetail *>(detail->current());
            return flight && !flight->isRefreshing() && shows(flight, QStringLiteral("On time"));
        }, 5000));

        // The passenger list: the service's CSV, saved under the flight's title and opened.
        QAbstractButton *csv = button(detail->current(), QStringLiteral("CSV"));
        QVERIFY(csv);
        m_opened.clear();
        csv->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_opened.isEmpty(); }, 5000));
        // The file name is made of both flight numbers and the flight's day, seven days from now.
        QCOMPARE(QFileInfo(m_opened.last().toLocalFile()).fileName(), QStringLiteral("Passengers EI 152 - BA 428 %1.csv").arg(day(7)));
        // The list comes from the tour's web path under /t/ and not from the /api/v1 path that the
        // status request used.
        QVERIFY(!server.requests(QStringLiteral("GET"), QStringLiteral("/t/winter-run/travel/flights/f-dub-ams/passengers.csv")).isEmpty());

        // The overnight drive: time with its day mark, vehicle, riders.
        clickRow(list->list(), list->model(), QStringLiteral("t:t-bus-call"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("transfer"); }, 2000));
        page = detail->current();
        // The drive runs past midnight, from 23:30 to 02:10, hence the "+1 day" mark. fromUtf8 is
        // needed for the dash in the time, and the second argument of QVERIFY2 names the text that
        // is missing.
        for (const char *text : {"Bus call to Edinburgh", "You", "Drive", "Nightliner", "23:30–02:10", "+1 day", "Who travels", "Vehicle", "Rab McKay"})
            QVERIFY2(shows(page, QString::fromUtf8(text)), text);
        QTest::qWait(100);
        shot(&root, QStringLiteral("drive-light-en"));

        // The train: legs under its card.
        clickRow(list->list(), list->model(), QStringLiteral("t:t-train-koeln"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("transfer"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("08:33 Utrecht Centraal → 10:52 Köln Hbf · ICE 123")));
        QVERIFY(shows(detail->current(), QStringLiteral("Coach 7, seats 51–56")));

        // The hotel: your room, amenities, room list with its CSV.
        clickRow(list->list(), list->model(), QStringLiteral("h:h-belfast"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("hotel"); }, 2000));
        page = detail->current();
        for (const char *text : {"Europa Hotel", "Room 508", "Single", "At the hotel", "Room list", "Twin", "Europa-Guest / belfast2024"})
            QVERIFY2(shows(page, QString::fromUtf8(text)), text);
        QTest::qWait(100);
        shot(&root, QStringLiteral("hotel-light-en"));
        // The room list's export is recognised by its tooltip. The helper button() compares texts
        // and is of no use for it.
        QToolButton *rooms = nullptr;
        for (QToolButton *b : page->findChildren<QToolButton *>()) {
            if (b->toolTip() == QLatin1String("Export (CSV)"))
                rooms = b;
        }
        QVERIFY(rooms);
        m_opened.clear();
        rooms->click();
        QVERIFY(QTest::qWaitFor([&] { return !m_opened.isEmpty(); }, 5000));
        QCOMPARE(QFileInfo(m_opened.last().toLocalFile()).fileName(), QStringLiteral("Rooms Europa Hotel %1.csv").arg(day(3)));

        // Edit opens the editor sheet; closing it clears the editor and keeps the selection.
        QAbstractButton *edit = button(page, QStringLiteral("Edit"));
        QVERIFY(edit);
        edit->click();
        QVERIFY(QTest::qWaitFor([&] { return detail->sheet() && detail->sheet()->isVisible(); }, 2000));
        // The editor's id joins the kind and the booking's own id, so it shows that the right
        // hotel is being edited.
        QCOMPARE(model.editor()->id(), QStringLiteral("hotel-h-belfast"));
        // Rejecting the sheet must also clear the model's editor. That happens after the call,
        // hence the wait.
        detail->sheet()->reject();
        QVERIFY(QTest::qWaitFor([&] { return !model.editor(); }, 2000));
        QCOMPARE(model.selection(), QStringLiteral("h:h-belfast"));

        // Delete a trip: the question, the request, the selection cleared, the list reloaded.
        clickRow(list->list(), list->model(), QStringLiteral("t:t-taxi-venue"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("transfer"); }, 2000));
        QAbstractButton *remove = button(detail->current(), QStringLiteral("Delete"));
        QVERIFY(remove);
        remove->click();
        QMessageBox *question = test::openQuestion();
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("Delete this transfer?"));
        QVERIFY(test::answerQuestion());
        // The row goes when the list has been read again, so its absence shows that the delete and
        // the reload are both done.
        QVERIFY(QTest::qWaitFor([&] { return !itemIds(list->model()).contains(QStringLiteral("t:t-taxi-venue")); }, 5000));
        // A selection left behind would name a trip that no longer exists.
        QVERIFY(!model.selection());
        QVERIFY(!server.requests(QStringLiteral("DELETE"), QStringLiteral("/api/v1/tours/winter-run/transfers/t-taxi-venue")).isEmpty());

        // The scope and the past filter.
        list->scope()->findChildren<QPushButton *>().last()->click(); // "Only mine"
        QVERIFY(model.onlyMine());
        QVERIFY(!itemIds(list->model()).contains(QStringLiteral("f:f-crew-ber")));
        model.setShowPast(true);
        QVERIFY(itemIds(list->model()).contains(QStringLiteral("f:f-lon-arrival")));
        QVERIFY(itemIds(list->model()).contains(QStringLiteral("t:t-london-shuttle")));
        QCOMPARE(list->model()->rows().last().text, QStringLiteral("4 more hidden by the filter")); // not mine
        QVERIFY(!list->model()->rows().last().action); // showing past: no "Show past"
        QTest::qWait(100);
        shot(&root, QStringLiteral("mine-past-light-en"));
        // Both filters live in the model and would otherwise hold for the single kinds too, whose
        // counts are taken without them.
        model.setShowPast(false);
        model.setOnlyMine(false);

        // Each single kind: its rows without headers, and its add button.
        const QList<std::tuple<NavItem, int, QString, QString>> kinds{
            {NavItem::flights, 3, QStringLiteral("f:"), QStringLiteral("Add flight")},
            {NavItem::trains, 1, QStringLiteral("t:t-train"), QStringLiteral("Add train")},
            {NavItem::transfers, 1, QStringLiteral("t:t-airport"), QStringLiteral("Add transfer")},
            {NavItem::drives, 2, QStringLiteral("t:t-"), QStringLiteral("Add drive")},
        };
        for (const auto &[item, count, prefix, add] : kinds) {
            NavItem(item).go(store);
            QVERIFY(QTest::qWaitFor([&] { return list->page() == QLatin1String("list"); }, 5000));
            // The list is looked up again after the change of kind, since the columns may have
            // been made anew. The detail column is treated the same way below.
            list = root.findChild<TravelListView *>();
            QVERIFY(headers(list->model()).isEmpty());
            QCOMPARE(itemIds(list->model()).size(), count);
            QVERIFY(itemIds(list->model()).first().startsWith(prefix));
            QCOMPARE(list->addMenu()->text(), add);
            // A kind of travel opens without building the hotels' nights.
            QVERIFY(!list->findChild<TravelNightsList *>());
            detail = root.findChild<TravelDetailView *>();
            QCOMPARE(detail->shown(), QStringLiteral("placeholder"));
        }
        shot(&root, QStringLiteral("drives-light-en"));
        // In a single kind the button already knows what to add and opens the editor with one
        // click. The id "transfer-new-drive" shows that the kind went along.
        list->addMenu()->click(); // "Add drive"
        QVERIFY(QTest::qWaitFor([&] { return detail->sheet() && detail->sheet()->isVisible(); }, 2000));
        QCOMPARE(model.editor()->id(), QStringLiteral("transfer-new-drive"));
        detail->sheet()->reject();
        QVERIFY(QTest::qWaitFor([&] { return !model.editor(); }, 2000));

        // Hotels: the nights, the summary, a night of two stays, a night without one.
        NavItem(NavItem::hotels).go(store);
        // Two pages have to be ready: the column must have switched to the nights, and the nights
        // list inside it must have its rows.
        QVERIFY(QTest::qWaitFor([&] {
            list = root.findChild<TravelListView *>();
            return list && list->page() == QLatin1String("nights") && list->nightsList()->page() == QLatin1String("list");
        }, 5000));
        TravelNightsList *nights = list->nightsList();
        // Only the end is compared, because the figures stand in front of it.
        QVERIFY(nights->headline()->text().endsWith(QStringLiteral("nights have a hotel")));
        QVERIFY(nights->pills().first().contains(QStringLiteral("without hotel")));
        detail = root.findChild<TravelDetailView *>();
        QCOMPARE(texts(detail->current()).contains(QStringLiteral("Select a night")), true);
        QTest::qWait(150);
        shot(&root, QStringLiteral("nights-light-en"));
        // A night's id is n: followed by its date, so it names a day and not a booking.
        clickRow(nights->list(), nights->model(), QStringLiteral("n:") + day(5));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("night"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("The Hendrick")));
        QVERIFY(shows(detail->current(), QStringLiteral("Maldron Parnell Square")));
        QTest::qWait(100);
        shot(&root, QStringLiteral("night-two-stays-light-en"));
        // This night has two stays. button() takes the first match, which belongs to the Dublin
        // hotel checked below.
        button(detail->current(), QStringLiteral("Open hotel"))->click();
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("hotel"); }, 2000));
        QCOMPARE(model.selection(), QStringLiteral("h:h-dublin"));

        // A night with one stay of the overview shows that stay's page.
        clickRow(nights->list(), nights->model(), QStringLiteral("n:") + day(3));
        // The column still counts as a night although the hotel's content appears in it. The
        // selection therefore stays on the night.
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("night"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("Europa Hotel")));
        QVERIFY(shows(detail->current(), QStringLiteral("Room list")));

        // A night without a hotel: add one for that night; the night stays selected.
        clickRow(nights->list(), nights->model(), QStringLiteral("n:") + day(9));
        // The page was already a night in the step before, so shown() alone would be true at once.
        // The text makes sure that it is the new night.
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("night") && shows(detail->current(), QStringLiteral("No hotel")); }, 2000));
        QTest::qWait(100);
        shot(&root, QStringLiteral("night-missing-light-en"));
        button(detail->current(), QStringLiteral("Add hotel"))->click();
        QVERIFY(QTest::qWaitFor([&] { return detail->sheet() && detail->sheet()->isVisible(); }, 2000));
        QCOMPARE(model.editor()->id(), QStringLiteral("hotel-new"));
        auto *hotelSheet = qobject_cast<TravelHotelEditor *>(detail->sheet());
        QVERIFY(hotelSheet);
        QVERIFY(QTest::qWaitFor([&] { return hotelSheet->draft().checkInDate == day(9); }, 5000)); // the night's day, taken
        // The day handed over is used up once the sheet has taken it, so the next new hotel does
        // not start on this night.
        QVERIFY(!model.newHotelDate());
        detail->sheet()->reject();
        QVERIFY(QTest::qWaitFor([&] { return !model.editor(); }, 2000));
        QCOMPARE(model.selection(), QStringLiteral("n:") + day(9));

        // Dark and German.
        AppLook::shared().setAppearance(QStringLiteral("dark"));
        QTest::qWait(100);
        shot(&root, QStringLiteral("night-missing-dark-en"));
        // Views take their texts when they are made. Storing the language is not enough, so the
        // section is left and opened again below.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("de"));
        store.setSection(TourSection::days);
        NavTab(NavTab::travel).go(store); // the columns are made again, in German
        QVERIFY(QTest::qWaitFor([&] {
            list = root.findChild<TravelListView *>();
            detail = root.findChild<TravelDetailView *>();
            return list && detail && list->page() == QLatin1String("list");
        }, 5000));
        QCOMPARE(headers(list->model()), QStringList({"Flüge", "Bodenreisen", "Hotels"}));
        QTest::qWait(100);
        shot(&root, QStringLiteral("all-dark-de"));
        // From here on the selection is set in the model and not by a click. The detail column
        // must follow it all the same.
        model.setSelection(QStringLiteral("f:f-dub-ams"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("flight"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("Passagiere")));
        QTest::qWait(100);
        shot(&root, QStringLiteral("flight-dark-de"));
        model.setSelection(QStringLiteral("t:t-bus-call"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("transfer"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("+1 Tag")));
        QTest::qWait(100);
        shot(&root, QStringLiteral("drive-dark-de"));
        AppLook::shared().setAppearance(QStringLiteral("light"));
        model.setSelection(QStringLiteral("h:h-glasgow"));
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("hotel"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("Dein Zimmer")));
        QTest::qWait(100);
        shot(&root, QStringLiteral("hotel-light-de"));
        NavItem(NavItem::hotels).go(store);
        QVERIFY(QTest::qWaitFor([&] {
            list = root.findChild<TravelListView *>();
            return list && list->page() == QLatin1String("nights") && list->nightsList()->page() == QLatin1String("list");
        }, 5000));
        QTest::qWait(150);
        shot(&root, QStringLiteral("nights-light-de"));

        // "Open day" goes to the night's day sheet.
        model.setSelection(QStringLiteral("n:") + day(-3));
        // Going to the hotels may have replaced the detail column, so the pointer is fetched again
        // before it is used.
        detail = root.findChild<TravelDetailView *>();
        QVERIFY(QTest::qWaitFor([&] { return detail->shown() == QLatin1String("night"); }, 2000));
        QVERIFY(shows(detail->current(), QStringLiteral("Nacht im Bus")));
        button(detail->current(), QStringLiteral("Tag öffnen"))->click();
        // No wait: the click itself switches the section and the selected date.
        QCOMPARE(store.section(), TourSection::days);
        QCOMPARE(store.selectedDate(), day(-3));
        // The language is a stored setting and would otherwise stay German after this test.
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));

        // The day sheet's "New entry": a flight and a hotel open their editors over the day.
        QVERIFY(QTest::qWaitFor([&] { return root.findChild<DayDetailView *>() && store.day() && store.day()->date == day(-3); }, 10000));
        auto *dayView = root.findChild<DayDetailView *>();
        dayView->choose(NewEntryChoice{NewEntryChoice::Kind::Travel, QStringLiteral("flight")});
        TravelFlightEditor *flightSheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { flightSheet = root.findChild<TravelFlightEditor *>(); return flightSheet && flightSheet->isVisible(); }, 5000));
        // The flight departs on the day of the open sheet, three days back, and not on the travel
        // section's default day.
        QVERIFY(QTest::qWaitFor([&] { return flightSheet->draft().legs.first().depDate == day(-3); }, 5000)); // the day of the sheet
        flightSheet->reject();
        // The model has one editor at a time, so the flight must be cleared away before the hotel
        // is opened.
        QVERIFY(QTest::qWaitFor([&] { return !model.editor(); }, 2000));
        dayView->choose(NewEntryChoice{NewEntryChoice::Kind::Hotel, QString()});
        TravelHotelEditor *hotelOver = nullptr;
        QVERIFY(QTest::qWaitFor([&] { hotelOver = root.findChild<TravelHotelEditor *>(); return hotelOver && hotelOver->isVisible(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return hotelOver->draft().checkInDate == day(-3); }, 5000));
        hotelOver->reject();
    }

    // Leaving the area and coming back makes its columns again: they show the same bookings
    // and the selected one at once, without the loading figure, with or without the service.
    void reopeningTheAreaShowsTheSameList_data()
    {
        QTest::addColumn<bool>("offline");
        // Both rows expect the same list. They differ in whether the reopened area can read it
        // again or has to live on what the app kept.
        QTest::newRow("the service answers") << false;
        QTest::newRow("the service is out of reach") << true;
    }

    void reopeningTheAreaShowsTheSameList()
    {
        QFETCH(bool, offline);
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        auto &model = TravelModel::shared();
        AppStore store;
        RootView root(store);
        root.resize(1300, 900);
        root.show();
        QVERIFY(!test::await(store.login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), server.baseUrl())));
        store.setSelectedTourID(QStringLiteral("winter-run"));
        QVERIFY(QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000));
        NavTab(NavTab::travel).go(store);
        // A QPointer, because the test has to see this list destroyed when the area is left.
        QPointer<TravelListView> list;
        QVERIFY(QTest::qWaitFor([&] {
            list = root.findChild<TravelListView *>();
            return list && list->page() == QLatin1String("list");
        }, 10000));
        const QStringList ids = itemIds(list->model());
        const QStringList titles = headers(list->model());
        QVERIFY(ids.size() > 2);
        // The third booking and not the first, so that a list which merely starts at the top again
        // is noticed.
        clickRow(list->list(), list->model(), ids.at(2));
        QCOMPARE(model.selection(), ids.at(2));
        if (offline) {
            // The server is stopped and one load is let fail before the area is left. The store
            // then knows that it is offline, and the reopening begins in that state.
            server.stop();
            test::await(model.load(store));
            QVERIFY(store.offlineSince());
        }

        store.setSection(TourSection::days);
        // The old list must be gone first. Otherwise findChild could return it below, and the test
        // would look at the columns that were left.
        QVERIFY(QTest::qWaitFor([&] { return !list; }, 5000));
        QCOMPARE(bool(store.offlineSince()), offline);
        NavTab(NavTab::travel).go(store);
        // Deliberately without a wait: the new list must have its rows on the first look, before
        // any answer can arrive.
        list = root.findChild<TravelListView *>();
        QVERIFY(list);
        QCOMPARE(list->page(), QStringLiteral("list"));
        QCOMPARE(itemIds(list->model()), ids);
        QCOMPARE(headers(list->model()), titles);
        // The row is highlighted in the new view as well. The selection in the model alone would
        // not show that.
        QCOMPARE(list->list()->currentIndex().row(), list->model()->rowOf(ids.at(2)));
        QTest::qWait(300); // the read of the reopened area ends: the same bookings stay
        QCOMPARE(list->page(), QStringLiteral("list"));
        QCOMPARE(itemIds(list->model()), ids);
        QCOMPARE(model.selection(), ids.at(2));
    }

    void listWithoutTourOrTravel()
    {
        standin::Server server;
        QVERIFY(server.start());
        TravelTest::resetEverything(server);
        AppStore store;
        // The list stands alone here, without the root view, and is created before anyone has
        // logged in.
        TravelListView list(store);
        // With no tour chosen there is nothing to load, and the menu of view options is disabled
        // along with it.
        QCOMPARE(list.page(), QStringLiteral("select"));
        QVERIFY(!list.moreMenu()->isEnabled());
        QVERIFY(!test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl())));
        // The failing reply is in place before the tour is selected, because selecting it is what
        // starts the load.
        server.setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/t-spring/travel"), {500, R"({"message":"down"})"});
        store.setSelectedTourID(QStringLiteral("t-spring"));
        // Nothing was kept from an earlier load, so a failed first read leaves the list without
        // bookings to fall back on.
        QVERIFY(QTest::qWaitFor([&] { return list.page() == QLatin1String("unavailable"); }, 5000));
        QVERIFY(store.banner());
    }

private:
    // Filled by the hook from initTestCase and shared by the whole class. Clear it before an
    // action whose URL is waited for.
    QList<QUrl> m_opened;
};

QTEST_MAIN(TravelFlowTest)
#include "tst_flow.moc"
