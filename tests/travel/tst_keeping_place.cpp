// The travel panes keep the user's place: a refresh that brings the same record leaves the
// detail page as it is; a changed record is shown again where the reader was; an editor's form
// made again (a prefill's answer, a lookup) keeps the scroll position, the field being typed in
// and its text; and the search buttons follow the fields as they are typed.

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "design/AppLook.h"
#include "design/RBTextEditor.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"
#include "travel/TravelModel.h"
#include "travel/TravelTest.h"
#include "travel/views/TravelDetailView.h"
#include "travel/views/TravelFlightEditor.h"
#include "travel/views/TravelHotelEditor.h"
#include "travel/views/TravelListView.h"
#include "design/SheetFrame.h"
#include "travel/views/TravelTransferEditor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

using TravelTest::button;

namespace {

QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

QScrollBar *barOf(QWidget *root)
{
    QList<QScrollArea *> areas = root->findChildren<QScrollArea *>();
    if (auto *self = qobject_cast<QScrollArea *>(root))
        areas.prepend(self);
    for (QScrollArea *area : areas) {
        if (area->isVisibleTo(root) && area->verticalScrollBar()->maximum() > 0)
            return area->verticalScrollBar();
    }
    return nullptr;
}

// Scrolls down by pages as the reader does with the scroll bar.
int scrollDown(QScrollBar *bar, int pages)
{
    for (int i = 0; i < pages; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    return bar->value();
}

} // namespace

class TravelKeepingPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
    }

    // The trip, hotel and night pages: the same record again changes nothing; a changed one is
    // made again at the same scroll position.
    void detailRefresh_data()
    {
        QTest::addColumn<QString>("selection");
        // The stay whose note is changed ("" = the trip's; none for the night, as saving a stay
        // selects it).
        QTest::addColumn<std::optional<QString>>("stay");
        QTest::newRow("trip") << QStringLiteral("t:t-bus-call") << std::optional(QString());
        QTest::newRow("hotel") << QStringLiteral("h:h-belfast") << std::optional(QStringLiteral("h-belfast"));
        QTest::newRow("night of two hotels") << QStringLiteral("n:") + day(5) << std::optional<QString>();
    }
    void detailRefresh()
    {
        QFETCH(QString, selection);
        QFETCH(std::optional<QString>, stay);
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        auto &model = TravelModel::shared();
        test::await(model.loadNights(store));
        TravelDetailView view(store);
        view.resize(420, 200);
        view.QWidget::show();
        model.setSelection(selection);
        QVERIFY(view.current());
        QPointer<QWidget> page = view.current();
        QScrollBar *bar = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (bar = barOf(page)) != nullptr; }, 3000));
        const int scrolled = scrollDown(bar, 2);
        QVERIFY(scrolled > 0);

        // The same record again: the page stays, and so does the scroll position.
        test::await(model.load(store));
        test::await(model.loadNights(store));
        QCOMPARE(view.current(), page.data());
        QCOMPARE(bar->value(), scrolled);

        // A changed record: a new page, scrolled as far as the old one.
        if (!stay)
            return;
        if (stay->isEmpty()) {
            auto *editor = new TravelTransferEditor(store, model.selectedTransfer(), QStringLiteral("drive"));
            editor->draft().notes += QStringLiteral(" Keys at the desk.");
            QPointer<QWidget> open = editor;
            editor->save();
            QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        } else {
            std::optional<TravelHotel> hotel;
            for (const TravelHotel &h : model.data()->lodgings.value())
                hotel = h.id == *stay ? std::optional(h) : hotel;
            auto *editor = new TravelHotelEditor(store, hotel);
            editor->draft().notes += QStringLiteral(" Late check-in arranged.");
            QPointer<QWidget> open = editor;
            editor->save();
            QVERIFY(QTest::qWaitFor([&] { return !open; }, 5000));
        }
        model.setSelection(selection);
        test::await(model.loadNights(store));
        QVERIFY(QTest::qWaitFor([&] { return view.current() != page.data(); }, 5000));
        QScrollBar *now = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (now = barOf(view.current())) && now->value() == scrolled; }, 3000));
    }

    // The store's refresh bringing the same bookings and nights again builds no widget in the
    // list, the nights or the detail, paints nothing of the list column again, and the list
    // stays where the reader scrolled it.
    void sameAnswersBuildNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("selection");
        QTest::newRow("all, nothing chosen") << QStringLiteral("all") << QString();
        QTest::newRow("all, a trip") << QStringLiteral("all") << QStringLiteral("t:t-bus-call");
        QTest::newRow("hotels, nothing chosen") << QStringLiteral("hotels") << QString();
        QTest::newRow("hotels, a hotel") << QStringLiteral("hotels") << QStringLiteral("h:h-belfast");
        QTest::newRow("hotels, a night") << QStringLiteral("hotels") << QStringLiteral("n:") + day(5);
    }
    void sameAnswersBuildNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, selection);
        const bool hotels = kind == QLatin1String("hotels");
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        auto &model = TravelModel::shared();
        model.setKind(*TravelKind::fromRawValue(kind));
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *list = new TravelListView(store);
        auto *detail = new TravelDetailView(store);
        layout->addWidget(list);
        layout->addWidget(detail);
        window.resize(760, 220);
        window.show();
        test::await(model.load(store));
        test::await(model.loadNights(store));
        if (!selection.isEmpty())
            model.setSelection(selection);
        QVERIFY(QTest::qWaitFor([&] { return list->page() == (hotels ? QStringLiteral("nights") : QStringLiteral("list")); }, 5000));
        QTest::qWait(50); // the first scroll to the upcoming night
        QListView *rows = nullptr;
        for (QListView *view : list->findChildren<QListView *>())
            rows = view->isVisibleTo(list) ? view : rows;
        QVERIFY(rows);
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        const int scrolled = rows->verticalScrollBar()->value();
        QPointer<QWidget> page = detail->current();
        QVERIFY(page);

        QVERIFY(test::waitForStillPaint(list)); // the paints of the scroll

        test::ObjectsMade made;
        test::PaintsSeen paints(list);
        test::await(model.load(store));
        test::await(model.loadNights(store));
        QCoreApplication::processEvents();
        QTest::qWait(50); // what the answers posted
        made.stop();
        QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
        QCOMPARE(detail->current(), page.data());
        QCOMPARE(rows->verticalScrollBar()->value(), scrolled);
        QCOMPARE(model.selection().value_or(QString()), selection);
    }

    // A form made again keeps the scroll position, the field with the keyboard and its text.
    void editorRemadeKeepsPlace()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        auto *editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("drive"));
        editor->resize(660, 420);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return !editor->draft().routes.isEmpty(); }, 5000));
        QLineEdit *address = TravelTest::shown<QLineEdit>(editor, QStringLiteral("toAddress"));
        QVERIFY(address);
        QScrollBar *bar = barOf(editor);
        QVERIFY(bar);
        scrollDown(bar, 1);
        address->setFocus(Qt::MouseFocusReason);
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("Ormeau Ae"));
        QTest::keyClick(address, Qt::Key_Left);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);

        // The day's places arrive again while the user types: the form is made again.
        server.clearRequests();
        editor->prefill(false);
        QVERIFY(QTest::qWaitFor([&] {
            return !server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/tours/winter-run/transfers/prefill")).isEmpty();
        }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return TravelTest::shown<QLineEdit>(editor, QStringLiteral("toAddress")) != address; }, 5000));
        QTest::qWait(50);
        auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("toAddress"));
        QCOMPARE(focused->text(), QStringLiteral("Ormeau Ae"));
        QCOMPARE(focused->cursorPosition(), 8);
        QCOMPARE(barOf(editor)->value(), scrolled);
        // Typing goes on where it stopped.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("v"));
        QCOMPARE(editor->draft().toAddress, QStringLiteral("Ormeau Ave"));
        editor->close();
    }

    // "Find" of a flight leg: the form stays where it was and the lookup's message shows under
    // the number.
    void flightLookupKeepsTheFormStill()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        auto *editor = new TravelFlightEditor(store, std::nullopt);
        editor->resize(660, 560);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return button(editor, QStringLiteral("Find")); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !editor->draft().legs.first().depDate.isEmpty(); }, 5000));
        QScrollBar *bar = barOf(editor);
        QVERIFY(bar);
        const int before = bar->value();
        auto *number = TravelTest::shown<QLineEdit>(editor, QStringLiteral("number"));
        QTest::keyClicks(number, QStringLiteral("LH 400"));
        QTest::mouseClick(button(editor, QStringLiteral("Find")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return editor->draft().legs.first().from == QLatin1String("FRA"); }, 5000));
        QTest::qWait(50);
        QCOMPARE(barOf(editor)->value(), before);
        QLabel *message = TravelTest::shown<QLabel>(editor, QStringLiteral("lookupMessage"));
        QVERIFY(message);
        QScrollArea *area = editor->frame()->findChild<QScrollArea *>();
        const QRect inView = QRect(message->mapTo(area->viewport(), QPoint(0, 0)), message->size());
        QVERIFY2(area->viewport()->rect().contains(inView), qPrintable(QStringLiteral("message at %1").arg(inView.top())));
        editor->close();
    }

    // "Find connections" follows the two stations as they are typed and emptied.
    void trainSearchFollowsTyping()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        auto *editor = new TravelTransferEditor(store, std::nullopt, QStringLiteral("train"));
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return TravelModel::shared().options() && !editor->draft().day.isEmpty(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return button(editor, QStringLiteral("Find connections")); }, 5000));
        auto find = [&] { return button(editor, QStringLiteral("Find connections")); };
        auto *from = TravelTest::shown<QLineEdit>(editor, QStringLiteral("fromLabel"));
        auto *to = TravelTest::shown<QLineEdit>(editor, QStringLiteral("toLabel"));
        QVERIFY(from && to);
        QVERIFY(!find()->isEnabled());
        QTest::keyClicks(from, QStringLiteral("Koeln Hbf"));
        QVERIFY(!find()->isEnabled());
        QTest::keyClicks(to, QStringLiteral("Hamburg Hbf"));
        QVERIFY(find()->isEnabled());
        to->selectAll();
        QTest::keyClick(to, Qt::Key_Backspace);
        QVERIFY(!find()->isEnabled());
        QTest::keyClicks(to, QStringLiteral("   "));
        QVERIFY(!find()->isEnabled());
        QTest::keyClicks(to, QStringLiteral("Berlin"));
        QVERIFY(find()->isEnabled());
        editor->close();
    }

    // The flight leg's "Find" is enabled once the leg has a number and a day, in either order.
    void flightFindFollowsTheFields()
    {
        standin::Server server(QStringLiteral("demo"));
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(TravelTest::openWinterRun(store, server));
        // A stored flight whose leg has no day yet.
        const auto flight = Json::decode<TravelFlight>(R"({"id":"f-x","type":"commercial","legs":[{"seq":1}]})");
        auto *editor = new TravelFlightEditor(store, flight);
        editor->show();
        QVERIFY(QTest::qWaitFor([&] { return button(editor, QStringLiteral("Find")); }, 5000));
        auto find = [&] { return button(editor, QStringLiteral("Find")); };
        QVERIFY(!find()->isEnabled());
        QTest::keyClicks(TravelTest::shown<QLineEdit>(editor, QStringLiteral("number")), QStringLiteral("LH 400"));
        QVERIFY(!find()->isEnabled());
        QDateEdit *date = nullptr;
        for (QDateEdit *d : editor->findChildren<QDateEdit *>()) {
            if (d->isVisibleTo(editor) && d->accessibleName() == QLatin1String("Departure"))
                date = d;
        }
        QVERIFY(date);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Up);
        QVERIFY(!editor->draft().legs.first().depDate.isEmpty());
        QVERIFY(find()->isEnabled());
        auto *number = TravelTest::shown<QLineEdit>(editor, QStringLiteral("number"));
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QVERIFY(!find()->isEnabled());
        editor->close();
    }
};

QTEST_MAIN(TravelKeepingPlaceTest)
#include "tst_keeping_place.moc"
