// The guest-list screens against the stand-in: what each column, pane, row and sheet shows
// and sends, and the faults mended on the way.

#include "GuestsTest.h"

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Settings.h"
#include "design/RBToast.h"
#include "design/AppLook.h"
#include "design/SheetFrame.h"
#include "design/RBEmptyState.h"
#include "design/RBFilterChip.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBRowSync.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSaveBar.h"
#include "design/RBFitLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "guests/GuestsKeyMonitor.h"
#include "guests/GuestsModel.h"
#include "guests/GuestsText.h"
#include "guests/views/GuestsCheckInView.h"
#include "guests/views/GuestsDayPane.h"
#include "guests/views/GuestsDayRow.h"
#include "guests/views/GuestsDetailView.h"
#include "guests/views/GuestsLimitsPane.h"
#include "guests/views/GuestsListView.h"
#include "guests/views/GuestsRequestEditor.h"
#include "guests/views/GuestsSettingsSheet.h"
#include "guests/views/GuestsTable.h"
#include "support/Await.h"
#include "support/LongList.h"
#include "support/ObjectsMade.h"

#include <QtCore/QJsonArray>
#include <QtGui/QAccessible>
#include <QtGui/QResizeEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace guests;

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// The toast the guest-list screens lay over their foot.
RBToast *guestsToast(QWidget *host)
{
    return new RBToast(&model(), &GuestsModel::toastChanged, [] { return model().toast(); },
                       [] { model().setToast(std::nullopt); }, host);
}

QStringList menuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out.append(a->isSeparator() ? u"-"_s : a->text());
    return out;
}

// The button of a message box whose text starts so.
QAbstractButton *button(QMessageBox *box, const QString &start)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text().startsWith(start))
            return b;
    }
    return nullptr;
}

// The sizes a widget is given, in order.
struct SizesGiven : QObject {
    explicit SizesGiven(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }
    QList<QSize> sizes;
};

template <class T>
T *waitFor(std::function<T *()> find, int ms = 5000)
{
    T *found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = find()) != nullptr; }, ms))
        return nullptr;
    return found;
}

} // namespace

class GuestsViewsTest : public Suite {
    Q_OBJECT

private slots:
    // --- List column ---------------------------------------------------------------------

    void listColumn()
    {
        GuestsListView list(*store);
        QCOMPARE(list.page(), u"list"_s);
        GuestsDayRow *berlinRow = list.showRow(berlin);
        QVERIFY(berlinRow);
        QCOMPARE(berlinRow->pillText(), u"1 waiting"_s);
        QVERIFY(list.showRow(hamburg)->pillText().isEmpty());
        QVERIFY(list.showRow(hamburg)->isDimmed()); // "cancelled"
        QVERIFY(list.row(GuestsSelection::limits()));
        QCOMPARE(list.row(GuestsSelection::day(berlin))->findChild<QWidget *>(u"count"_s)->toolTip(),
                 u"Tickets approved: 3/40"_s);
        // Choosing a row selects the show.
        QListWidget *widget = list.list();
        for (int i = 0; i < widget->count(); ++i) {
            if (widget->itemWidget(widget->item(i)) == list.row(GuestsSelection::day(koeln)))
                widget->setCurrentRow(i);
        }
        QCOMPARE(model().selection(), GuestsSelection::day(koeln));
        // The arrow keys move the selection, and the detail with it.
        widget->setFocus();
        const int koelnRow = widget->currentRow();
        QTest::keyClick(widget, Qt::Key_Up);
        QVERIFY(widget->currentRow() < koelnRow);
        QVERIFY(model().selection() != GuestsSelection::day(koeln));
        QCOMPARE(list.row(*model().selection()), widget->itemWidget(widget->currentItem()));
        QTest::keyClick(widget, Qt::Key_Down);
        QCOMPARE(model().selection(), GuestsSelection::day(koeln));
        // With no tour the placeholder shows, though the model still holds the overview.
        store->setSelectedTourID(std::nullopt);
        QCOMPARE(list.page(), u"select"_s);
    }

    // What a show's row shows, says and offers: its title and place, the requests waiting, the
    // approved tickets with their own tooltip, and the same to a screen reader.
    void showRowTexts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("waiting requests") << berlin << u"Columbia Theater"_s << u"1 waiting"_s << u"3/40"_s << false;
        QTest::newRow("cancelled") << hamburg << u"Markthalle"_s << QString() << u"0"_s << true;
        QTest::newRow("in the future") << koeln << u"Gebäude 9"_s << QString() << u"4/25"_s << false;
    }
    void showRowTexts()
    {
        QFETCH(QString, date);
        QFETCH(QString, place);
        QFETCH(QString, pill);
        QFETCH(QString, count);
        QFETCH(bool, dimmed);
        GuestsListView list(*store);
        list.resize(360, 400);
        list.show();
        QTRY_COMPARE(list.page(), u"list"_s);
        GuestsDayRow *row = list.showRow(date);
        QVERIFY(row);
        QTRY_VERIFY(row->isVisible() && row->width() > 100);
        const QString title = GuestsText::shortDay(date);
        QCOMPARE(row->title(), title);
        QCOMPARE(row->detail(), place);
        QCOMPARE(row->pillText(), pill);
        QCOMPARE(row->isDimmed(), dimmed);

        // Hovering the texts shows the row's help; hovering the tickets says what they count.
        const int middle = row->height() / 2;
        const auto toolTipAt = [row](QPoint at) {
            QWidget *under = row->childAt(at);
            return (under ? under : row)->toolTip();
        };
        QCOMPARE(toolTipAt(QPoint(16, middle)), title + u" · "_s + place);
        QCOMPARE(toolTipAt(QPoint(row->width() - 12, middle)), u"Tickets approved: "_s + count);
        QVERIFY(row->countLabel()->geometry().right() < row->width());
        QVERIFY(row->countLabel()->geometry().left() > row->width() / 2);
        // The place is a text of its own, left of the tickets.
        RBFitLabel *placeLabel = row->findChild<RBFitLabel *>();
        QVERIFY(placeLabel && placeLabel->isVisible());
        QCOMPARE(placeLabel->text(), place);
        QVERIFY(placeLabel->geometry().right() < row->countLabel()->geometry().left());

        // A reader hears the title, then the place, the pill and the tickets.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(row);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), title);
        QStringList details{place};
        if (!pill.isEmpty())
            details << pill;
        details << count;
        QCOMPARE(reader->text(QAccessible::Description), details.join(u", "_s));

        // The row is as high as its lines, and the list gives it that height.
        QListWidget *widget = list.list();
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < widget->count(); ++i) {
            if (widget->itemWidget(widget->item(i)) == row)
                item = widget->item(i);
        }
        QVERIFY(item);
        QCOMPARE(widget->visualItemRect(item).height(), row->sizeHint().height());
        QVERIFY(row->sizeHint().height() >= 2 * QFontMetrics(row->font()).height());

        // The keyboard walks the rows, nothing in a row takes the focus on the way.
        for (QWidget *child : row->findChildren<QWidget *>())
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
        widget->setCurrentItem(item);
        QCOMPARE(model().selection(), GuestsSelection::day(date));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Down);
        QVERIFY(model().selection() != GuestsSelection::day(date));
        QTest::keyClick(widget, Qt::Key_Up);
        QCOMPARE(model().selection(), GuestsSelection::day(date));
        QCOMPARE(widget->itemWidget(widget->currentItem()), row);

        // A larger text size chosen while the list shows: the tickets take the room their
        // number needs at the new size, not the room they were first measured at.
        QWidget *tickets = row->countLabel();
        const int before = tickets->width();
        const QVariant scale = Settings::value(u"textScale"_s);
        const auto restore = qScopeGuard([scale] {
            Settings::setValue(u"textScale"_s, scale);
            AppLook::shared().reapply();
        });
        Settings::setValue(u"textScale"_s, 1.6);
        AppLook::shared().reapply();
        const auto needed = [tickets, count] {
            return QFontInfo(tickets->font()).pixelSize() + QFontMetrics(tickets->font()).horizontalAdvance(count);
        };
        QTRY_VERIFY2(tickets->width() > before && tickets->width() >= needed(),
                     qPrintable(u"%1 wide, %2 before, %3 needed"_s.arg(tickets->width()).arg(before).arg(needed())));
        QVERIFY(tickets->geometry().right() < row->width());
    }

    // Loading the same overview again (the refresh) keeps every row and the place scrolled to;
    // one more show in the answer brings its row.
    void listColumnKeepsItsRowsOverTheSameAnswer()
    {
        GuestsListView list(*store);
        list.resize(320, 120);
        list.show();
        QTRY_COMPARE(list.page(), u"list"_s);
        QWidget *berlinRow = list.row(GuestsSelection::day(berlin));
        QVERIFY(berlinRow);
        QScrollBar *bar = list.list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();
        {
            test::ObjectsMade made;
            test::await(model().load(*store));
            QTest::qWait(20);
            made.stop();
            QVERIFY2(made.widgetsIn(&list) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list.row(GuestsSelection::day(berlin)), berlinRow);
        QCOMPARE(bar->value(), scrolled);

        serve(server, springBase + u"/guests"_s,
              QJsonObject{{u"manager"_s, true},
                          {u"can_export"_s, true},
                          {u"days"_s, QJsonArray{QJsonObject{{u"date"_s, u"2025-05-30"_s}, {u"status"_s, u"confirmed"_s}}}}});
        test::await(model().load(*store));
        QTRY_VERIFY(list.row(GuestsSelection::day(u"2025-05-30"_s)));
        QVERIFY(!list.row(GuestsSelection::day(berlin)));
    }

    // A refresh that changes one show builds that show's row alone: the other rows, the row
    // chosen and the selection stay.
    void listColumnRebuildsOnlyTheChangedShow()
    {
        const auto overview = [](qint64 koelnApproved) {
            QJsonArray days;
            for (const QString &date : {berlin, hamburg, koeln})
                days.append(QJsonObject{{u"date"_s, date},
                                        {u"status"_s, u"confirmed"_s},
                                        {u"city"_s, u"Town "_s + date},
                                        {u"total"_s, 40},
                                        {u"approved"_s, date == koeln ? koelnApproved : 1}});
            return QJsonObject{{u"manager"_s, true}, {u"can_export"_s, true}, {u"days"_s, days}};
        };
        serve(server, springBase + u"/guests"_s, overview(2));
        test::await(model().load(*store));
        GuestsListView list(*store);
        list.resize(320, 400);
        list.show();
        QTRY_COMPARE(list.page(), u"list"_s);
        model().setSelection(GuestsSelection::day(hamburg));
        QWidget *berlinRow = list.row(GuestsSelection::day(berlin));
        QWidget *hamburgRow = list.row(GuestsSelection::day(hamburg));
        QWidget *koelnRow = list.row(GuestsSelection::day(koeln));
        QVERIFY(berlinRow && hamburgRow && koelnRow);
        QCOMPARE(list.list()->itemWidget(list.list()->currentItem()), hamburgRow);
        const int rows = list.list()->count();

        serve(server, springBase + u"/guests"_s, overview(7));
        test::ObjectsMade made;
        test::await(model().load(*store));
        QTest::qWait(20);
        made.stop();
        QWidget *koelnNow = list.row(GuestsSelection::day(koeln));
        QVERIFY(koelnNow && koelnNow != koelnRow);
        QCOMPARE(koelnNow->findChild<QWidget *>(u"count"_s)->toolTip(), u"Tickets approved: 7/40"_s);
        // The new row and what it is made of, nothing else.
        QVERIFY2(made.widgetsIn(&list) == 1 + int(koelnNow->findChildren<QWidget *>().size()), qPrintable(made.describe()));
        QCOMPARE(list.row(GuestsSelection::day(berlin)), berlinRow);
        QCOMPARE(list.row(GuestsSelection::day(hamburg)), hamburgRow);
        QCOMPARE(list.list()->count(), rows);
        QCOMPARE(list.list()->itemWidget(list.list()->currentItem()), hamburgRow);
        QCOMPARE(model().selection(), GuestsSelection::day(hamburg));
        QCOMPARE(list.list()->item(list.list()->row(list.list()->currentItem()) + 1)->sizeHint().height(),
                 koelnNow->sizeHint().height());
    }

    // A long tour makes its show rows as they come into view. The rows in view show their
    // shows; the far keys, the arrows and a click reach rows not made yet and open their show;
    // the same answer again builds nothing.
    void aLongTourMakesItsRowsAsTheyComeIntoView_data()
    {
        QTest::addColumn<QList<int>>("keys");  // pressed in the list, in turn
        QTest::addColumn<int>("scrollTo");     // then the scroll bar's value in percent (-1: left)
        QTest::addColumn<int>("click");        // then a click on the row of that show (-1: none)
        QTest::addColumn<QString>("opens");    // the selection it leads to ("": a show not made at first)

        QTest::newRow("End") << QList<int>{Qt::Key_End} << -1 << -1 << u"limits"_s;
        QTest::newRow("End, then up") << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up} << -1 << -1 << u"day:148"_s;
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << -1 << -1 << QString();
        QTest::newRow("click after scrolling") << QList<int>() << 60 << 88 << u"day:88"_s;
        QTest::newRow("click at the end") << QList<int>() << 100 << 149 << u"day:149"_s;
    }

    void aLongTourMakesItsRowsAsTheyComeIntoView()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, scrollTo);
        QFETCH(int, click);
        QFETCH(QString, opens);

        constexpr int shows = 150;
        const QDate first(2025, 6, 1);
        const auto dateOf = [&](int show) { return first.addDays(show).toString(Qt::ISODate); };
        const auto showOf = [&](const QString &date) { return int(first.daysTo(QDate::fromString(date, Qt::ISODate))); };
        const auto key = [&](const QString &opens) {
            return opens.startsWith(u"day:"_s) ? u"day:"_s + dateOf(opens.mid(4).toInt()) : opens;
        };
        QJsonArray days;
        for (int show = 0; show < shows; ++show)
            days.append(QJsonObject{{u"date"_s, dateOf(show)},
                                    {u"status"_s, u"confirmed"_s},
                                    {u"city"_s, u"Town "_s + QString::number(show)},
                                    {u"total"_s, 500},
                                    {u"approved"_s, show},
                                    {u"pending_requests"_s, show % 3 == 0 ? 1 : 0}});
        serve(server, springBase + u"/guests"_s, QJsonObject{{u"manager"_s, true}, {u"can_export"_s, true}, {u"days"_s, days}});
        test::await(model().load(*store));
        model().setSelection(GuestsSelection::day(dateOf(0)));
        GuestsListView list(*store);
        list.resize(320, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_COMPARE(list.page(), u"list"_s);
        QListWidget *widget = list.list();
        QCOMPARE(widget->count(), 1 + shows + 2); // "Shows", the shows, "Manage" and the limits

        const auto made = [&] {
            int count = 0;
            for (int i = 0; i < widget->count(); ++i)
                count += widget->itemWidget(widget->item(i)) ? 1 : 0;
            return count;
        };
        // Every row in view is made and shows its own show: its place, its tickets and a pill
        // for the requests waiting.
        const auto rowsInViewShowTheirShows = [&]() -> QString {
            int seen = 0;
            for (QListWidgetItem *item : test::rowsInView(widget)) {
                ++seen;
                const QString rowKey = item->data(Qt::UserRole + 1).toString();
                if (!rowKey.startsWith(u"day:"_s))
                    continue;
                const auto *row = qobject_cast<GuestsDayRow *>(widget->itemWidget(item));
                if (!row)
                    return rowKey + u" is not made"_s;
                const int show = showOf(rowKey.mid(4));
                const QString detail = row->detail();
                const QString count = row->findChild<QWidget *>(u"count"_s)->toolTip();
                if (detail != u"Town "_s + QString::number(show)
                    || count != u"Tickets approved: %1/500"_s.arg(show) || !row->pillText().isEmpty() != (show % 3 == 0))
                    return rowKey + u" shows "_s + detail + u", "_s + count;
                if (widget->visualItemRect(item).height() != row->sizeHint().height())
                    return rowKey + u" is not as high as its row"_s;
            }
            return seen > 0 ? QString() : u"no row in view"_s;
        };
        QTRY_COMPARE(rowsInViewShowTheirShows(), QString());
        const QSet<QString> madeAtFirst = test::madeRows(widget, Qt::UserRole + 1);
        QVERIFY2(madeAtFirst.size() < shows / 2, qPrintable(QString::number(madeAtFirst.size())));

        test::reach(widget, keys, scrollTo);
        QTRY_COMPARE(rowsInViewShowTheirShows(), QString());
        if (click >= 0) {
            QListWidgetItem *target = RBRowSync::find(widget, u"day:"_s + dateOf(click));
            QVERIFY(target);
            // A row on screen, as a user clicks.
            QVERIFY(widget->visualItemRect(target).intersects(widget->viewport()->rect()));
            QVERIFY(widget->itemWidget(target));
            test::clickRow(widget, target);
        }
        QListWidgetItem *current = widget->currentItem();
        QVERIFY(current && widget->itemWidget(current));
        QVERIFY(widget->visualItemRect(current).intersects(widget->viewport()->rect()));
        const QString currentKey = current->data(Qt::UserRole + 1).toString();
        if (currentKey.startsWith(u"day:"_s))
            QVERIFY2(!madeAtFirst.contains(currentKey), qPrintable(currentKey));
        bool reached = false; // a row not made at first
        for (QListWidgetItem *item : test::rowsInView(widget))
            reached = reached || !madeAtFirst.contains(item->data(Qt::UserRole + 1).toString());
        QVERIFY(reached);
        if (opens.isEmpty())
            QVERIFY2(currentKey.startsWith(u"day:"_s), qPrintable(currentKey));
        else
            QCOMPARE(currentKey, key(opens));
        const std::optional<GuestsSelection> selection = model().selection();
        QVERIFY(selection);
        QCOMPARE(selection->isDay() ? u"day:"_s + selection->date : u"limits"_s, currentKey);
        QCOMPARE(list.row(*selection), widget->itemWidget(current));

        // The same answer again builds no row, and the list stays where it is.
        test::waitForRowsBelow(widget);
        const int scrolled = widget->verticalScrollBar()->value();
        const int madeNow = made();
        {
            test::ObjectsMade objects;
            test::await(model().load(*store));
            QTest::qWait(20);
            objects.stop();
            QVERIFY2(objects.widgetsIn(&list) == 0, qPrintable(objects.describe()));
        }
        QCOMPARE(made(), madeNow);
        QCOMPARE(widget->verticalScrollBar()->value(), scrolled);
        QCOMPARE(widget->currentItem(), current);
    }

    void listColumnForOthers()
    {
        store->setSelectedTourID(fall);
        GuestsListView list(*store);
        QTRY_COMPARE(list.page(), u"list"_s);
        QVERIFY(!list.row(GuestsSelection::limits())); // no "Manage" section
        QVERIFY(list.showRow(u"2025-09-01"_s)->pillText().isEmpty()); // a waiting request, but no pill
    }

    // The pages of the other states are made when they first come: a list that opens with its
    // shows has none of them, and each page that comes later shows and says what it did.
    void listColumnStates()
    {
        const auto shown = [](const GuestsListView &list) {
            QStringList texts;
            for (const QLabel *label : list.findChildren<QLabel *>()) {
                if (label->isVisibleTo(&list) && !label->text().isEmpty())
                    texts << label->text();
            }
            return texts;
        };
        {
            GuestsListView opened(*store);
            opened.resize(320, 600);
            opened.show();
            QTRY_COMPARE(opened.page(), u"list"_s);
            QVERIFY(opened.findChildren<RBEmptyState *>().isEmpty());
            QVERIFY(!opened.findChild<RBLoading *>());
            // With no tour the placeholder comes, and says so.
            store->setSelectedTourID(std::nullopt);
            QCOMPARE(opened.page(), u"select"_s);
            QVERIFY(shown(opened).contains(u"Select a tour"_s));
            store->setSelectedTourID(spring);
        }
        serve(server, springBase + u"/guests"_s, QJsonObject{{u"manager"_s, true}, {u"can_export"_s, true}, {u"days"_s, QJsonArray()}});
        model().reset();
        GuestsListView list(*store);
        list.resize(320, 600);
        list.show();
        QCOMPARE(list.page(), u"loading"_s);
        QVERIFY(shown(list).contains(u"Loading guest list…"_s));
        QTRY_COMPARE(list.page(), u"empty"_s);
        QVERIFY(shown(list).contains(u"No show days yet"_s));
        QVERIFY(!shown(list).contains(u"Loading guest list…"_s));
        standin::Reply broken;
        broken.status = 500;
        server.setReply(u"GET"_s, springBase + u"/guests"_s, broken);
        model().reset();
        GuestsListView failing(*store);
        failing.resize(320, 600);
        failing.show();
        QTRY_COMPARE(failing.page(), u"unavailable"_s);
        const QStringList texts = shown(failing);
        QVERIFY2(texts.contains(u"Guest list not available"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.startsWith(u"Check your connection and reload ("_s); }),
                 qPrintable(texts.join(u" | "_s)));
    }

    // --- Detail column -------------------------------------------------------------------

    void detailColumnForAManager()
    {
        GuestsDetailView detail(*store);
        QCOMPARE(detail.taskKey(), u"t-spring|2025-03-02"_s);
        QCOMPARE(detail.page(), u"pane"_s);
        QVERIFY(!detail.settingsButton()->isHidden());
        QVERIFY(!detail.doorListButton()->isHidden());
        QVERIFY(!detail.checkInButton()->isHidden());
        QCOMPARE(detail.addButton()->text(), u"Add guest"_s);
        QCOMPARE(detail.addButton()->toolTip(), u"Add guest ("_s + QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText) + u")"_s);
        // Check-in mode swaps the pane for the door screen, and back.
        detail.checkInButton()->click();
        QVERIFY(model().checkInMode());
        QCOMPARE(detail.page(), u"checkin"_s);
        model().setCheckInMode(false);
        QCOMPARE(detail.page(), u"pane"_s);
        // The limits entry: the limits pane and no toolbar.
        model().setSelection(GuestsSelection::limits());
        QCOMPARE(detail.page(), u"limits"_s);
        QVERIFY(detail.toolbar()->isHidden());
        QCOMPARE(detail.taskKey(), u"t-spring|limits"_s);
        model().setSelection(std::nullopt);
        QCOMPARE(detail.page(), u"select"_s);
    }

    void detailColumnForOthers()
    {
        store->setSelectedTourID(fall);
        test::await(model().load(*store));
        GuestsDetailView detail(*store);
        QTRY_COMPARE(detail.page(), u"pane"_s);
        QVERIFY(detail.settingsButton()->isHidden());
        QVERIFY(detail.doorListButton()->isHidden()); // no export in the answer
        QVERIFY(detail.checkInButton()->isHidden());
        QCOMPARE(detail.addButton()->text(), u"Request guests"_s);
        // Check-in mode stays on in the model, but only a manager's list shows the door screen.
        model().setCheckInMode(true);
        QCOMPARE(detail.page(), u"pane"_s);
        model().setCheckInMode(false);
    }

    // A show whose list cannot be had offers to try again instead of loading for good.
    void failedLoadOffersRetry()
    {
        standin::Reply broken;
        broken.status = 500;
        server.setReply(u"GET"_s, springBase + u"/guests/"_s + koeln, broken);
        GuestsDetailView detail(*store);
        model().setSelection(GuestsSelection::day(koeln));
        QCOMPARE(detail.page(), u"loading"_s);
        QTRY_COMPARE(detail.page(), u"failed"_s);
        QVERIFY(store->banner());
        server.clearReplies();
        detail.findChild<QPushButton *>(u"retry"_s)->click();
        QTRY_COMPARE(detail.page(), u"pane"_s);
        QCOMPARE(model().detail()->date, koeln);
    }

    void selectingAnotherShowShowsLoading()
    {
        serve(server, springBase + u"/guests/"_s + koeln, dayData(koeln, QJsonArray()), 300);
        GuestsDetailView detail(*store);
        model().setSelection(GuestsSelection::day(koeln));
        QCOMPARE(detail.page(), u"loading"_s);
        QVERIFY(detail.toolbar()->isHidden());
        QTRY_COMPARE(detail.page(), u"pane"_s);
    }

    // --- Show pane -----------------------------------------------------------------------

    void showPane()
    {
        GuestsDayPane pane(*store);
        pane.setData(*model().detail());
        QCOMPARE(pane.header()->titleLabel()->text(), u"Columbia Theater"_s);
        QVERIFY(!pane.previousButton()->isEnabled());
        QVERIFY(pane.nextButton()->isEnabled());
        QVERIFY(pane.previousButton()->toolTip().startsWith(u"Previous show ("_s));
        QVERIFY(pane.nextButton()->toolTip().startsWith(u"Next show: "_s));
        // Tiles: 2 approved tickets of 40 (Anna +1 and Cleo), Ben's 3 waiting, 1 checked in.
        const auto tiles = pane.stats()->findChildren<RBStatTile *>();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles.at(0)->valueLabel()->text(), u"3 / 40"_s);
        QCOMPARE(tiles.at(1)->valueLabel()->text(), u"1"_s);
        QCOMPARE(tiles.at(1)->captionLabel()->text(), u"3 tickets"_s);
        QCOMPARE(tiles.at(2)->valueLabel()->text(), u"1 / 3"_s);
        // The photo pass has a quota of 2, and Ben's 3 tickets use it up.
        QWidget *passes = pane.stats()->findChild<QWidget *>(u"passesTile"_s);
        QVERIFY(passes);
        QCOMPARE(passes->findChild<QLabel *>(u"count"_s)->toolTip(), u"Quota used up"_s);
        QVERIFY(pane.notices()->findChild<QWidget *>(u"deadline"_s));
        // Chips count by status and toggle back to all.
        QCOMPARE(pane.chips().at(1)->count(), 1);
        pane.chips().at(1)->click();
        QCOMPARE(model().filter(), GuestsFilter(GuestsFilter::pending));
        QCOMPARE(pane.table()->rows().size(), 1);
        pane.chips().at(1)->click();
        QCOMPARE(model().filter(), GuestsFilter(GuestsFilter::all));
        // Nobody found, and the way back.
        QTest::keyClicks(pane.searchField(), u"nobody"_s);
        QCOMPARE(pane.table()->rows().size(), 0);
        QPushButton *all = pane.table()->findChild<QPushButton *>(u"showAll"_s);
        QVERIFY(all);
        model().setFilter(GuestsFilter::declined);
        all->click();
        QCOMPARE(model().filter(), GuestsFilter(GuestsFilter::all));
        QCOMPARE(model().search(), QString());
        QCOMPARE(pane.searchField()->text(), QString());
        QCOMPARE(pane.table()->rows().size(), 4);
    }

    // The search field's clear button: none while the field is empty, there once it holds text
    // however the text came (typed into the focused field, typed without a click, or a search
    // kept from before), named for readers, and clearing the search when clicked.
    void searchClearButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("focus, then typing") << u"focus"_s;
        QTest::newRow("typing") << u"type"_s;
        QTest::newRow("a search kept from before") << u"kept"_s;
    }

    void searchClearButton()
    {
        QFETCH(QString, how);
        if (how == u"kept"_s)
            model().setSearch(u"nobody"_s);
        GuestsDayPane pane(*store);
        pane.setData(*model().detail());
        pane.resize(1000, 700);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QLineEdit *search = pane.searchField();
        const auto clearButton = [search]() -> QToolButton * {
            for (QToolButton *button : search->findChildren<QToolButton *>()) {
                if (button->isVisible())
                    return button;
            }
            return nullptr;
        };
        if (how != u"kept"_s) {
            QVERIFY(!clearButton());
            if (how == u"focus"_s) {
                QTest::mouseClick(search, Qt::LeftButton);
                QTRY_VERIFY(search->hasFocus());
                QVERIFY(!clearButton()); // still empty
            }
            QTest::keyClicks(search, u"nobody"_s);
        }
        QCOMPARE(search->text(), u"nobody"_s);
        QCOMPARE(pane.table()->rows().size(), 0);
        QTRY_VERIFY(clearButton());
        QToolButton *clear = clearButton();
        QCOMPARE(clear->accessibleName(), u"Clear search"_s);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(search->text(), QString());
        QCOMPARE(model().search(), QString());
        QCOMPARE(pane.table()->rows().size(), 4);
    }

    // A refresh that changes one request builds that request's row alone: the other rows, the
    // search typed and the control in focus stay.
    void showPaneRebuildsOnlyTheChangedRequest()
    {
        const auto rows = [](const QString &notes) {
            QJsonObject second = row(u"g2"_s, u"approved"_s);
            if (!notes.isEmpty())
                second.insert(u"notes"_s, notes);
            QJsonObject other = row(u"x3"_s, u"pending"_s);
            other.insert(u"last_name"_s, u"Other"_s);
            return QJsonArray{row(u"g1"_s, u"approved"_s), second, other};
        };
        serve(server, springBase + u"/guests/"_s + berlin, dayData(berlin, rows(QString())));
        QVERIFY(openShow(*store, berlin));
        GuestsDetailView detail(*store);
        detail.resize(1100, 800);
        detail.show();
        QTRY_COMPARE(detail.page(), u"pane"_s);
        auto *pane = qobject_cast<GuestsDayPane *>(detail.content());
        QVERIFY(pane);
        QTest::keyClicks(pane->searchField(), u"g"_s);
        QCOMPARE(pane->table()->rows().size(), 2);
        GuestsRowView *first = pane->table()->row(u"g1"_s);
        GuestsRowView *second = pane->table()->row(u"g2"_s);
        QVERIFY(first && second);
        QWidget *checkIn = first->actions()->findChild<QPushButton *>();
        QVERIFY(checkIn);
        checkIn->setFocus();
        QWidget *header = pane->header();
        QWidget *stats = pane->stats();

        serve(server, springBase + u"/guests/"_s + berlin, dayData(berlin, rows(u"Side stage"_s)));
        test::ObjectsMade made;
        test::await(model().loadDetail(*store));
        QTest::qWait(20);
        made.stop();
        GuestsRowView *secondNow = pane->table()->row(u"g2"_s);
        QVERIFY(secondNow && secondNow != second);
        QCOMPARE(secondNow->findChild<QLabel *>(u"detail"_s)->text(), u"Side stage"_s);
        // The new row and what it is made of, nothing else.
        QVERIFY2(made.widgetsIn(&detail) == 1 + int(secondNow->findChildren<QWidget *>().size()), qPrintable(made.describe()));
        QCOMPARE(pane->table()->row(u"g1"_s), first);
        QCOMPARE(pane->table()->rows(), (QList<GuestsRowView *>{first, secondNow}));
        QCOMPARE(pane->header(), header);
        QCOMPARE(pane->stats(), stats);
        QCOMPARE(pane->searchField()->text(), u"g"_s);
        QCOMPARE(detail.focusWidget(), checkIn);
        // The new row's controls come right after the row above's in the Tab order.
        QWidget *after = checkIn;
        do
            after = after->nextInFocusChain();
        while (after && after != checkIn && (first->isAncestorOf(after) || !(after->focusPolicy() & Qt::TabFocus)));
        QVERIFY(after && secondNow->isAncestorOf(after));
    }

    // While a request's move runs, its row alone shows the spinner and holds its buttons; the
    // answer takes the spinner away again.
    void busyRowShowsTheSpinner()
    {
        GuestsDayPane pane(*store);
        pane.setData(*model().detail());
        const auto spinnersOf = [](GuestsRowView *row) {
            const QList<RBProgressSpinner *> all = row->findChildren<RBProgressSpinner *>();
            return std::count_if(all.cbegin(), all.cend(), [row](RBProgressSpinner *s) { return s->isVisibleTo(row); });
        };
        for (GuestsRowView *row : pane.table()->rows())
            QCOMPARE(spinnersOf(row), 0);
        QPushButton *approve = nullptr;
        for (QPushButton *button : pane.table()->row(u"g-ben"_s)->actions()->findChildren<QPushButton *>())
            if (button->text() == u"Approve"_s)
                approve = button;
        QVERIFY(approve);
        QTest::mouseClick(approve, Qt::LeftButton);
        QCOMPARE(model().busyRow(), std::optional<QString>(u"g-ben"_s));
        for (GuestsRowView *row : pane.table()->rows()) {
            const bool busy = row->request().id == u"g-ben"_s;
            QCOMPARE(spinnersOf(row), busy ? 1 : 0);
            QCOMPARE(row->actions()->isEnabled(), !busy);
        }
        QTRY_VERIFY(!model().busyRow());
        QCOMPARE(server.requests(u"POST"_s, springBase + u"/guests/requests/g-ben/approve"_s).size(), 1);
        for (GuestsRowView *row : pane.table()->rows()) {
            QCOMPARE(spinnersOf(row), 0);
            QVERIFY(row->actions()->isEnabled());
        }
    }

    void showPaneEmptyStates_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("canRequest");
        QTest::addColumn<QString>("action"); // "" for none
        QTest::newRow("manager") << true << true << u"Add guest"_s;
        QTest::newRow("others") << false << true << u"Request guests"_s;
        QTest::newRow("closed to requests") << true << false << QString();
    }

    void showPaneEmptyStates()
    {
        QFETCH(bool, manager);
        QFETCH(bool, canRequest);
        QFETCH(QString, action);
        GuestsDayData d = *model().detail();
        d.rows.clear();
        d.manager = manager;
        d.canRequest = canRequest;
        d.closed = true;
        d.onlyOwn = true;
        GuestsDayPane pane(*store);
        model().setSearch(u"whatever"_s);
        pane.setData(d);
        auto *empty = qobject_cast<RBEmptyState *>(pane.emptyState());
        QVERIFY(empty);
        QCOMPARE(empty->titleLabel()->text(), u"No guests for this show yet"_s);
        QCOMPARE(empty->actionButton() ? empty->actionButton()->text() : QString(), action);
        QVERIFY(pane.table()->isHidden());
        // Closed: the closed notice only (not the deadline), and the own-requests notice too.
        QVERIFY(!pane.notices()->findChild<QWidget *>(u"deadline"_s));
        QCOMPARE(pane.notices()->findChildren<RBInlineMessage *>().size(), 2);
        model().setSearch(QString());
    }

    // A show's pane made while its column is not on screen yet (the area opening) comes up
    // whole once the window shows it: header, tiles, notices, the filter bar and every guest,
    // as wide as the column; also when the show changed to one without guests and back before
    // that. On screen, a show without guests puts its empty state in place of the bar and the
    // table, and one with guests brings them back.
    void showPaneMadeOffScreenShowsWhole_data()
    {
        QTest::addColumn<bool>("emptiedFirst");
        QTest::newRow("made once") << false;
        QTest::newRow("emptied and filled again first") << true;
    }

    void showPaneMadeOffScreenShowsWhole()
    {
        QFETCH(bool, emptiedFirst);
        const GuestsDayData withGuests = *model().detail();
        GuestsDayData without = withGuests;
        without.rows.clear();
        GuestsDetailView detail(*store);
        QCOMPARE(detail.page(), u"pane"_s);
        auto *pane = qobject_cast<GuestsDayPane *>(detail.content());
        QVERIFY(pane);
        if (emptiedFirst) {
            pane->setData(without);
            pane->setData(withGuests);
        }
        detail.resize(1000, 800);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        const auto shows = [](const QWidget *w) { return w && w->isVisible() && w->width() > 0 && w->height() > 0; };
        const auto whole = [&] {
            QStringList missing;
            if (!shows(pane->header()) || pane->header()->titleLabel()->text() != u"Columbia Theater"_s)
                missing << u"header"_s;
            if (!shows(pane->stats()) || pane->stats()->findChildren<RBStatTile *>().size() != 3)
                missing << u"tiles"_s;
            if (!shows(pane->notices()) || !shows(pane->notices()->findChild<QWidget *>(u"deadline"_s)))
                missing << u"deadline"_s;
            if (!shows(pane->searchField()) || !shows(pane->chips().value(0)))
                missing << u"filter bar"_s;
            if (!shows(pane->table()) || pane->table()->rows().size() != 4)
                missing << u"table"_s;
            for (GuestsRowView *row : pane->table()->rows()) {
                if (!shows(row) || row->width() != pane->table()->rows().constFirst()->width())
                    missing << u"a guest's row"_s;
            }
            if (pane->emptyState())
                missing << u"no empty state"_s;
            return missing.join(u", "_s);
        };
        QTRY_COMPARE(whole(), QString());
        // As wide as the column's readable part: the search at the right, the table the same.
        QVERIFY2(pane->table()->width() > 600, qPrintable(QString::number(pane->table()->width())));

        pane->setData(without);
        QTRY_VERIFY(shows(pane->emptyState()));
        QVERIFY(!pane->table()->isVisible());
        QVERIFY(!pane->searchField()->isVisible());
        pane->setData(withGuests);
        QTRY_COMPARE(whole(), QString());
    }

    // A show's pane too short for its page lays the page out once, at the width beside the
    // scroll bar, not first at the full width and again beside the bar; the bar still comes and
    // goes as the pane grows and shrinks, and scrolled to its end the pane shows its last guest.
    void showPaneLaysOutOnceBesideItsBar()
    {
        GuestsDetailView detail(*store);
        auto *pane = qobject_cast<GuestsDayPane *>(detail.content());
        QVERIFY(pane);
        auto *scroll = pane->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->widget());
        SizesGiven given(scroll->widget());
        detail.resize(1000, 420);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        QScrollBar *bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        const int beside = scroll->viewport()->width();
        QVERIFY(beside < scroll->width());
        QVERIFY(!given.sizes.isEmpty());
        for (const QSize &size : given.sizes)
            QCOMPARE(size.width(), beside);
        QTRY_COMPARE(pane->table()->rows().size(), 4);

        // Tall enough for the whole page: no bar, the page as wide as the pane.
        detail.resize(1000, 3000);
        QTRY_VERIFY(!bar->isVisible());
        QTRY_COMPARE(scroll->widget()->width(), scroll->width());
        // Short again: the bar is back, the page beside it, and at the bar's end the last guest
        // shows whole, as a user scrolls to it.
        detail.resize(1000, 420);
        QTRY_VERIFY(bar->isVisible());
        QTRY_COMPARE(scroll->widget()->width(), scroll->viewport()->width());
        bar->setValue(bar->maximum());
        GuestsRowView *last = pane->table()->rows().constLast();
        QTRY_COMPARE(last->visibleRegion().boundingRect(), last->rect());
    }

    void rowActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("checkedIn");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("waiting") << u"pending"_s << false << true << QStringList{u"Approve"_s, u"Decline"_s, u"Edit"_s}
                                 << QStringList{u"Approve"_s, u"Decline"_s, u"-"_s, u"Edit"_s, u"Copy email"_s, u"-"_s, u"Delete"_s};
        QTest::newRow("arrived") << u"approved"_s << true << true << QStringList{u"Undo check-in"_s, u"Edit"_s}
                                 << QStringList{u"Decline"_s, u"Back to waiting"_s, u"Undo check-in"_s, u"-"_s, u"Edit"_s, u"Copy email"_s, u"-"_s, u"Delete"_s};
        QTest::newRow("declined") << u"rejected"_s << false << true << QStringList{u"Undo"_s, u"Edit"_s}
                                  << QStringList{u"Approve"_s, u"Back to waiting"_s, u"-"_s, u"Edit"_s, u"Copy email"_s, u"-"_s, u"Delete"_s};
        QTest::newRow("unknown status") << u"maybe"_s << false << true << QStringList{u"Undo"_s, u"Edit"_s}
                                        << QStringList{u"Approve"_s, u"Decline"_s, u"Back to waiting"_s, u"-"_s, u"Edit"_s, u"Copy email"_s, u"-"_s, u"Delete"_s};
        QTest::newRow("not a manager") << u"pending"_s << false << false << QStringList{u"Edit"_s}
                                       << QStringList{u"Edit"_s, u"Copy email"_s, u"-"_s, u"Delete"_s};
    }

    void rowActions()
    {
        QFETCH(QString, status);
        QFETCH(bool, checkedIn);
        QFETCH(bool, manager);
        GuestsRow r = model().detail()->rows.first();
        r.status = status;
        r.checkedIn = checkedIn;
        r.canEdit = true;
        r.canDelete = true;
        r.email = u"anna@example.com"_s;
        GuestsDayData d = *model().detail();
        d.manager = manager;
        GuestsRowView row(r, d, [](const GuestsRow &) {});
        QTEST(row.actionTitles(), "actions");
        std::unique_ptr<QMenu> menu(row.createMenu(nullptr));
        QTEST(menuTexts(menu.get()), "menu");
    }

    void deleteAsksOnceAndDeletesOnce()
    {
        GuestsDayPane pane(*store);
        pane.setData(*model().detail());
        const GuestsRow dora = model().detail()->rows.at(3);
        pane.askDelete(dora);
        QMessageBox *confirm = pane.deleteDialog();
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), u"Delete this guest?"_s);
        pane.askDelete(dora); // a second click while asking asks nothing more
        QCOMPARE(pane.deleteDialog(), confirm);
        QAbstractButton *remove = button(confirm, u"Delete"_s);
        QCOMPARE(remove->text(), u"Delete Evans, Dora"_s);
        remove->click();
        pane.askDelete(dora); // and while deleting
        QVERIFY(!pane.deleteDialog());
        QTRY_COMPARE(model().toast(), u"Deleted"_s);
        QCOMPARE(server.requests(u"DELETE"_s, springBase + u"/guests/requests/g-dora"_s).size(), 1);
    }

    // --- Check-in screen -----------------------------------------------------------------

    void checkInScreenByKeys()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        model().setCheckInMode(true);
        auto *view = new GuestsCheckInView(*store);
        layout->addWidget(view);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(view->counter()->text(), u"1 / 3"_s);
        QCOMPARE(view->rows().size(), 2);
        QVERIFY(view->monitor()->isRunning());
        QLineEdit *search = view->searchField();
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(model().highlight(), 1);
        QVERIFY(view->rows().at(1)->isHighlighted());
        QCOMPARE(view->rows().at(1)->drawnOpacity(), 1.0); // checked in, but highlighted
        QTest::keyClick(search, Qt::Key_Up);
        QCOMPARE(view->rows().at(1)->drawnOpacity(), 0.6);
        QTest::keyClicks(search, u"ber"_s); // typing goes to the search and moves the highlight to the top
        QCOMPARE(model().checkSearch(), u"ber"_s);
        QCOMPARE(view->rows().size(), 1);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(model().detail()->rows.first().checkedIn);
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-anna/checkin"_s), (QList<QJsonObject>{QJsonObject{{u"on"_s, true}}}));
        QTRY_COMPARE(view->counter()->text(), u"3 / 3"_s);
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(model().checkSearch(), QString());
        QVERIFY(model().checkInMode());
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(!model().checkInMode());
        // Leaving the screen stops routing keys.
        view->hide();
        QVERIFY(!view->monitor()->isRunning());
    }

    // Return, arrows and Escape typed in another window (settings, console, tray panel) are left alone.
    void otherWindowsKeepTheirKeys()
    {
        QWidget door;
        auto *layout = new QVBoxLayout(&door);
        model().setCheckInMode(true);
        auto *view = new GuestsCheckInView(*store);
        layout->addWidget(view);
        door.show();
        QLineEdit settings; // another top-level window
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QSignalSpy returned(&settings, &QLineEdit::returnPressed);
        QTest::keyClick(&settings, Qt::Key_Down);
        QTest::keyClick(&settings, Qt::Key_Return);
        QTest::keyClick(&settings, Qt::Key_Escape);
        QCOMPARE(returned.size(), 1);
        QCOMPARE(model().highlight(), 0);
        QVERIFY(model().checkInMode());
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-anna/checkin"_s).isEmpty());
        // A sheet over the door window keeps its keys too.
        QDialog sheet(&door);
        auto *field = new QLineEdit(&sheet);
        sheet.show();
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(model().highlight(), 0);
        sheet.hide();
        model().setCheckInMode(false);
    }

    void checkRowClickChecksIn()
    {
        model().setCheckInMode(true);
        GuestsCheckInView view(*store);
        view.show();
        GuestsCheckRow *cleo = view.rows().at(1);
        QCOMPARE(cleo->nameText(), u"Dunn"_s); // no first name, no comma
        QTest::mouseClick(cleo, Qt::LeftButton);
        QCOMPARE(model().highlight(), 1);
        QTRY_COMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-cleo/checkin"_s).size(), 1);
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guests/requests/g-cleo/checkin"_s).first(), (QJsonObject{{u"on"_s, false}}));
        QTRY_COMPARE(model().toast(), u"Check-in undone"_s);
        model().setCheckInMode(false);
    }

    void futureShowAsksFirst()
    {
        QVERIFY(openShow(*store, koeln));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *detail = new GuestsDetailView(*store);
        layout->addWidget(detail);
        window.show();
        model().toggleCheckIn(model().detail()->rows.first(), false);
        QMessageBox *alert = detail->futureAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), u"The show is in the future. Check in anyway?"_s);
        button(alert, u"Cancel"_s)->click();
        QTRY_VERIFY(!model().futureAsk()); // the answer runs once the question has closed
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guests/requests/g-emil/checkin"_s).isEmpty());
        model().toggleCheckIn(model().detail()->rows.first(), false);
        QVERIFY(detail->futureAlert());
        button(detail->futureAlert(), u"Check in"_s)->click();
        QTRY_COMPARE(server.requests(u"POST"_s, springBase + u"/guests/requests/g-emil/checkin"_s).size(), 1);
        QVERIFY(model().confirmedFuture().contains(koeln));
    }

    // --- Toast ---------------------------------------------------------------------------

    void toastClearsItself()
    {
        QWidget host;
        host.resize(600, 400);
        auto *toast = guestsToast(&host);
        host.show();
        model().setToast(u"Saved"_s);
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->message(), u"Saved"_s);
        QTest::qWait(1200);
        model().setToast(u"Deleted"_s); // a new message gets its own time
        QTest::qWait(1300);
        QCOMPARE(model().toast(), u"Deleted"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!model().toast(), 2000);
        QVERIFY(!toast->isVisible());
        // A guest's name shows as typed, markup and all.
        model().setToast(u"Checked in: <b>Ann</b> & Co"_s);
        QCOMPARE(toast->textLabel()->text(), u"Checked in: <b>Ann</b> & Co"_s);
        QCOMPARE(toast->textLabel()->textFormat(), Qt::PlainText);
        model().setToast(std::nullopt);
        QVERIFY(!toast->isVisible());
        // Leaving the screen takes the message along, from the event loop; a message set
        // after it left is the next screen's and stays.
        model().setToast(u"Saved"_s);
        delete toast;
        QTRY_VERIFY(!model().toast());
        toast = guestsToast(&host);
        model().setToast(u"Saved"_s);
        delete toast;
        model().setToast(u"Deleted"_s);
        QTest::qWait(50);
        QCOMPARE(model().toast(), u"Deleted"_s);
        model().setToast(std::nullopt);
    }

    // --- Editors -------------------------------------------------------------------------

    void requestEditorAddsAGuest()
    {
        auto *editor = new GuestsRequestEditor(*store, std::nullopt);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Add guest"_s);
        QCOMPARE(editor->frame()->saveButton()->text(), u"Save"_s);
        QVERIFY(!editor->frame()->saveButton()->isEnabled());
        QCOMPARE(editor->passField()->count(), 3);
        QCOMPARE(editor->passField()->itemText(2), u"Photo (3/2)"_s);
        QCOMPARE(editor->hint()->text(), u"34 tickets left"_s); // a manager sees only what is left
        editor->show();
        QTest::keyClicks(editor->lastField(), u"Hill"_s);
        QVERIFY(editor->frame()->saveButton()->isEnabled());
        editor->plusField()->setValue(2);
        QCOMPARE(editor->plusText()->text(), u"+2 · 3 tickets"_s);
        editor->passField()->setCurrentIndex(1);
        QPointer<GuestsRequestEditor> alive = editor;
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        const QJsonObject body = bodies(server, u"POST"_s, springBase + u"/guests/2025-03-02/requests"_s).first();
        QCOMPARE(body, (QJsonObject{{u"first_name"_s, u""_s}, {u"last_name"_s, u"Hill"_s}, {u"affiliation"_s, u""_s},
                                    {u"plus"_s, 2}, {u"pass_type_id"_s, u"p-guest"_s}, {u"aftershow"_s, false},
                                    {u"email"_s, u""_s}, {u"phone"_s, u""_s}, {u"notes"_s, u""_s}}));
        QCOMPARE(model().toast(), u"Guest added"_s);
        QCOMPARE(model().count(GuestsFilter::all), 5); // reloaded before closing
    }

    void requestEditorForOthers()
    {
        store->setSelectedTourID(fall);
        test::await(model().load(*store));
        test::await(model().loadDetail(*store));
        auto *editor = new GuestsRequestEditor(*store, std::nullopt);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Request guests"_s);
        QCOMPARE(editor->frame()->saveButton()->text(), u"Send request"_s);
        QVERIFY(!editor->passField()); // no passes
        QCOMPARE(editor->hint()->text(), u"Up to 2 tickets per person · The tour manager approves your request."_s);
        editor->show();
        editor->firstField()->setText(u"Nora"_s);
        QPointer<GuestsRequestEditor> alive = editor;
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(model().toast(), u"Request sent"_s);
        QCOMPARE(bodies(server, u"POST"_s, u"/api/v1/tours/fall%2Fleg%202%3F/guests/2025-09-01/requests"_s).first().value("pass_type_id"_L1).toString(), QString());
    }

    void requestEditorEditsAndShowsErrors()
    {
        const GuestsRow anna = model().detail()->rows.first();
        auto *editor = new GuestsRequestEditor(*store, anna);
        QCOMPARE(editor->frame()->titleLabel()->text(), u"Edit guest"_s);
        QCOMPARE(editor->firstField()->text(), u"Anna"_s);
        QCOMPARE(editor->plusField()->value(), 1);
        QVERIFY(editor->aftershowField()->isChecked());
        QCOMPARE(editor->passField()->currentData().toString(), u"p-guest"_s);
        editor->show();
        standin::Reply refused;
        refused.status = 422;
        refused.body = R"({"message":"That is more tickets than one person may request."})";
        server.setReply(u"PUT"_s, springBase + u"/guests/requests/g-anna"_s, refused);
        editor->affiliationField()->setText(u"Label A&R"_s);
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(editor->frame()->error());
        QCOMPARE(*editor->frame()->error(), u"That is more tickets than one person may request."_s);
        QCOMPARE(editor->affiliationField()->text(), u"Label A&R"_s); // kept
        server.clearReplies();
        QPointer<GuestsRequestEditor> alive = editor;
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(bodies(server, u"PUT"_s, springBase + u"/guests/requests/g-anna"_s).last().value("affiliation"_L1).toString(), u"Label A&R"_s);
        QCOMPARE(model().toast(), u"Saved"_s);
    }

    // A request whose pass the show no longer lists keeps it: shown by its name, sent back as it came.
    void requestEditorKeepsAPassTheShowNoLongerLists()
    {
        GuestsRow anna = model().detail()->rows.first();
        anna.passTypeId = u"p-retired"_s;
        anna.passName = u"Retired pass"_s;
        auto *editor = new GuestsRequestEditor(*store, anna);
        QCOMPARE(editor->passField()->currentText(), u"Retired pass"_s);
        editor->show();
        editor->affiliationField()->setText(u"Label"_s);
        QPointer<GuestsRequestEditor> alive = editor;
        editor->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(bodies(server, u"PUT"_s, springBase + u"/guests/requests/g-anna"_s).last().value("pass_type_id"_L1).toString(),
                 u"p-retired"_s);
    }

    // Deleting from the editor asks first, as the show pane does, and a second click does nothing.
    void requestEditorDeleteAsksAndIsGuarded()
    {
        const GuestsRow dora = model().detail()->rows.at(3);
        auto *editor = new GuestsRequestEditor(*store, dora);
        editor->show();
        QPushButton *remove = editor->frame()->deleteButton();
        QVERIFY(remove && !remove->isHidden());
        remove->click();
        QMessageBox *confirm = waitFor<QMessageBox>([&] { return editor->findChild<QMessageBox *>(u"deleteGuest"_s); });
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), u"Delete this guest?"_s);
        QVERIFY(!remove->isEnabled());
        editor->askDelete(); // a second click
        QCOMPARE(editor->findChildren<QMessageBox *>().size(), 1);
        QPointer<GuestsRequestEditor> alive = editor;
        button(confirm, u"Delete Evans, Dora"_s)->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(server.requests(u"DELETE"_s, springBase + u"/guests/requests/g-dora"_s).size(), 1);
        QCOMPARE(model().toast(), u"Deleted"_s);
    }

    void settingsSheet()
    {
        auto *sheet = new GuestsSettingsSheet(*store);
        QVERIFY(!sheet->frame()->saveButton()->isEnabled());
        QSignalSpy loaded(sheet, &GuestsSettingsSheet::loaded);
        QVERIFY(loaded.wait(5000));
        QVERIFY(sheet->isLoaded());
        QCOMPARE(sheet->totalField()->text(), u"40"_s);
        QCOMPARE(sheet->maxPerField()->text(), u"4"_s);
        QVERIFY(sheet->cutoffSwitch()->isChecked());
        QCOMPARE(sheet->cutoffDayField()->date(), QDate(2025, 3, 1));
        QCOMPARE(sheet->quotaField(u"p-photo"_s)->text(), u"2"_s);
        QCOMPARE(sheet->quotaField(u"p-guest"_s)->text(), QString());
        sheet->show();
        sheet->totalField()->setText(u" 50 "_s);
        sheet->showAllSwitch()->setChecked(true);
        sheet->quotaField(u"p-guest"_s)->setText(u"10 "_s);
        sheet->newPassField()->setText(u"Meet & Greet"_s);
        QPointer<GuestsSettingsSheet> alive = sheet;
        sheet->frame()->saveButton()->click();
        QTRY_VERIFY(!alive);
        const QJsonObject body = bodies(server, u"POST"_s, springBase + u"/guests/2025-03-02/settings"_s).first();
        QCOMPARE(body.value("scope"_L1).toString(), u"day"_s);
        QCOMPARE(body.value("total_tickets"_L1).toString(), u"50"_s);
        QCOMPARE(body.value("show_all_requests"_L1), QJsonValue(true));
        QCOMPARE(body.value("quotas"_L1).toObject(), (QJsonObject{{u"p-guest"_s, u"10"_s}, {u"p-photo"_s, u"2"_s}}));
        QCOMPARE(body.value("cutoff_date"_L1).toString(), u"2025-03-01"_s);
        QCOMPARE(body.value("cutoff_time"_L1).toString(), u"18:00"_s);
        QCOMPARE(model().toast(), u"Saved"_s);
        QCOMPARE(model().detail()->summary.total, 50);
        QCOMPARE(model().detail()->passes.size(), 3); // the new pass
    }

    void settingsSheetReadFailureOffersRetry()
    {
        standin::Reply broken;
        broken.status = 500;
        server.setReply(u"GET"_s, springBase + u"/guests/2025-03-02/settings"_s, broken);
        auto *sheet = new GuestsSettingsSheet(*store);
        QTRY_VERIFY(sheet->frame()->error());
        QCOMPARE(*sheet->frame()->error(), u"The guest-list rules could not be loaded."_s);
        QVERIFY(!sheet->frame()->saveButton()->isEnabled());
        QVERIFY(!sheet->totalField()->isEnabled()); // no typing into a form that has not loaded
        server.clearReplies();
        QSignalSpy loaded(sheet, &GuestsSettingsSheet::loaded);
        sheet->retryButton()->click();
        QVERIFY(loaded.wait(5000));
        QVERIFY(!sheet->frame()->error());
        QVERIFY(sheet->totalField()->isEnabled());
        QVERIFY(sheet->frame()->saveButton()->isEnabled());
        delete sheet;
    }

    // --- Limits pane ---------------------------------------------------------------------

    void limitsPane()
    {
        GuestsLimitsPane pane(*store);
        QSignalSpy loaded(&pane, &GuestsLimitsPane::loaded);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(pane.page(), u"limits"_s);
        QCOMPARE(pane.defaultField()->text(), u"40"_s);
        QCOMPARE(pane.limitField(hamburg)->text(), u"0"_s);
        QCOMPARE(pane.limitField(koeln)->text(), u"25"_s);
        QCOMPARE(pane.limitField(berlin)->text(), QString());
        QCOMPARE(pane.limitField(berlin)->placeholderText(), u"40"_s);
        QVERIFY(!pane.saveBar()->button()->isEnabled());
        QTest::keyClicks(pane.limitField(berlin), u"60"_s);
        QVERIFY(pane.saveBar()->button()->isEnabled());
        pane.limitField(koeln)->clear();
        QTest::keyClicks(pane.limitField(koeln), u" "_s); // blanks only: cleared
        pane.saveBar()->button()->click();
        QTRY_COMPARE(model().toast(), u"Saved"_s);
        QCOMPARE(bodies(server, u"POST"_s, springBase + u"/guest-limits"_s).first(),
                 (QJsonObject{{u"default"_s, u"40"_s}, {u"days"_s, QJsonObject{{berlin, u"60"_s}, {koeln, u"40"_s}}}}));
        QTRY_VERIFY(!pane.saveBar()->isBusy());
        QCOMPARE(pane.limitField(berlin)->text(), u"60"_s); // the answer's limits
        QVERIFY(!pane.saveBar()->button()->isEnabled());
    }

    // A save whose answer does not read has still happened: the pane reads the limits again
    // instead of offering to send them twice.
    void limitsSavedWithAnUnreadableAnswer()
    {
        GuestsLimitsPane pane(*store);
        QSignalSpy loaded(&pane, &GuestsLimitsPane::loaded);
        QVERIFY(loaded.wait(5000));
        standin::Reply odd;
        odd.body = R"({"ok":true})";
        server.setReply(u"POST"_s, springBase + u"/guest-limits"_s, odd);
        QTest::keyClicks(pane.limitField(berlin), u"60"_s);
        pane.saveBar()->button()->click();
        QVERIFY(loaded.wait(5000));
        QVERIFY(!pane.draft().dirty());
        QVERIFY(!pane.saveBar()->button()->isEnabled());
        QCOMPARE(model().toast(), u"Saved"_s);
    }

    // The limits pane clears its rows and inputs when the tour changes, so one tour's limits
    // are never saved into another; a tour the user doesn't manage has its limits never asked
    // for (its shows say so first), and a managed one has them read again.
    void limitsPaneClearsOnTourChange()
    {
        GuestsLimitsPane pane(*store);
        QSignalSpy loaded(&pane, &GuestsLimitsPane::loaded);
        QVERIFY(loaded.wait(5000));
        QTest::keyClicks(pane.limitField(berlin), u"99"_s);
        QVERIFY(pane.draft().dirty());
        const QString fallLimits = u"/api/v1/tours/fall%2Fleg%202%3F/guest-limits"_s;
        store->setSelectedTourID(fall);
        QCOMPARE(pane.page(), u"loading"_s);
        QVERIFY(!pane.limitField(berlin));
        QVERIFY(!pane.draft().dirty());
        QVERIFY(!pane.saveBar()->button()->isEnabled());
        // The list reads the new tour's shows, as the screen does when the tour changes.
        test::await(model().load(*store));
        QTest::qWait(300);
        QVERIFY(server.requests(u"GET"_s, fallLimits).isEmpty());
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guest-limits"_s).isEmpty());

        store->setSelectedTourID(spring);
        test::await(model().load(*store));
        QVERIFY(loaded.wait(5000));
        QVERIFY(pane.limitField(berlin));
        QVERIFY(!pane.draft().dirty()); // the typed 99 is gone
        QVERIFY(server.requests(u"POST"_s, springBase + u"/guest-limits"_s).isEmpty());
    }

    void limitsPaneFailureOffersRetry()
    {
        standin::Reply broken;
        broken.status = 500;
        server.setReply(u"GET"_s, springBase + u"/guest-limits"_s, broken);
        GuestsLimitsPane pane(*store);
        QSignalSpy loaded(&pane, &GuestsLimitsPane::loaded);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(pane.page(), u"failed"_s);
        server.clearReplies();
        pane.findChild<QPushButton *>(u"retry"_s)->click();
        QVERIFY(loaded.wait(5000));
        QCOMPARE(pane.page(), u"limits"_s);
    }
};

QTEST_MAIN(GuestsViewsTest)
#include "tst_guests_views.moc"
