// The advance screens over a model filled by hand or by the stand-in: the list column's states
// and rows, the venue fields picker, the venue link card (preview, e-mail, copy), the apply
// card, the save bar, the sheet pane's header and status card, and the detail column's retry.

#include "AdvanceTest.h"

#include "advance/views/AdvanceChecklistCard.h"
#include "advance/views/AdvanceDetailView.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceLinkCard.h"
#include "advance/views/AdvanceListView.h"
#include "advance/views/AdvancePlanCard.h"
#include "advance/views/AdvancePlanList.h"
#include "advance/views/AdvanceRowView.h"
#include "advance/views/AdvanceSaveBar.h"
#include "advance/views/AdvanceSheetPane.h"
#include "advance/views/AdvanceStatusStrip.h"
#include "advance/views/AdvanceUi.h"
#include "advance/views/AdvanceVenueFieldsPicker.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "design/RBToast.h"
#include "design/RBEmptyState.h"
#include "design/RBFilterChip.h"
#include "design/RBFitLabel.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBCard.h"
#include "design/RBSectionHeader.h"
#include "core/L10n.h"
#include "design/RBRowSync.h"
#include "design/RBRowSelection.h"
#include "support/LongList.h"
#include "support/RowColours.h"
#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimer>
#include <QtCore/QJsonDocument>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolTip>
#include <QtGui/QAccessible>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace advancetest;

namespace {

QByteArray sheetJson(const QString &extra)
{
    return (uR"J({"date":"2025-03-02","status":"open","statuses":[{"key":"open","label":"Not started"},{"key":"done","label":"Done"}],
        "values":[{"key":"doors","value":"","hint":"19:00"},{"key":"wifi"},{"key":"parking","value":"Yard"}],
        "sections":[{"key":"times","title":"Times","fields":[{"key":"show_begin","label":"Show start (first act)","kind":"auto"},{"key":"doors","label":"Doors","kind":"time"}]},
                    {"key":"venue","title":"Venue & access","fields":[{"key":"wifi","label":"WiFi (name / password)","kind":"text"},{"key":"parking","label":"Parking (bus, truck, vans)","kind":"long"}]}],
        "checklist":[],"venue_new":false,"can_apply":true,
        "plan":{"events":[],"contacts":[],"note_fields":[]})J"_s
            + extra + u"}"_s)
        .toUtf8();
}

AdvanceSheetData sheet(const QString &extra = QString())
{
    return Json::decode<AdvanceSheetData>(sheetJson(extra));
}

} // namespace

class AdvanceViewsTest : public QObject {
    Q_OBJECT

private:
    QList<QUrl> m_opened;
    AdvanceModel &model() { return AdvanceModel::shared(); }

private slots:
    void initTestCase()
    {
        prepareSuite();
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
    }

    void init()
    {
        AdvanceModel::shared().reset();
        m_opened.clear();
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void rowViews_data()
    {
        QTest::addColumn<QString>("submitted");
        QTest::addColumn<QString>("applied");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("answer not applied") << u"2025-02-20T10:00:00Z"_s << QString() << true << u"envelope.badge"_s;
        QTest::newRow("applied before the answer") << u"2025-02-20T10:00:00Z"_s << u"2025-02-19T10:00:00Z"_s << true
                                                   << u"envelope.badge"_s;
        QTest::newRow("applied at the answer") << u"2025-02-20T10:00:00Z"_s << u"2025-02-20T10:00:00Z"_s << true
                                               << u"envelope.open"_s;
        QTest::newRow("link, no answer") << QString() << QString() << true << u"link"_s;
        QTest::newRow("nothing") << QString() << QString() << false << QString();
    }

    void rowViews()
    {
        QFETCH(QString, submitted);
        QFETCH(QString, applied);
        QFETCH(bool, link);
        QFETCH(QString, symbol);
        AdvanceRow row;
        row.date = u"2025-03-02"_s;
        row.status = u"done"_s;
        row.done = 2;
        row.total = 3;
        row.link = link;
        if (!submitted.isEmpty())
            row.venueSubmittedAt = submitted;
        if (!applied.isEmpty())
            row.appliedAt = applied;
        QCOMPARE(AdvanceRowView::venueSymbol(row), symbol);
        row.filled = 5;
        row.fields = 20;
        AdvanceRowView view(model(), row);
        QCOMPARE(view.pillText(), u"in_progress"_s); // done with an item open; no label known
        QCOMPARE(view.counts(), (QStringList{u"2/3"_s, u"5/20"_s}));
        // Each count line says what it counts when the pointer rests on it; the venue's
        // symbol says its own.
        view.resize(360, view.sizeHint().height());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto tipAt = [&](QPoint at) {
            QToolTip::hideText();
            QWidget *under = view.childAt(at);
            QHelpEvent help(QEvent::ToolTip, under->mapFrom(&view, at), view.mapToGlobal(at));
            QApplication::sendEvent(under, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const int right = view.width() - 12 - 2;
        const int middle = view.height() / 2;
        QCOMPARE(tipAt(QPoint(right, middle - 5)), u"Checklist: 2/3"_s);
        QCOMPARE(tipAt(QPoint(right, middle + 5)), u"Details filled in: 5/20"_s);
        QToolTip::hideText();
        auto *venue = view.findChild<QLabel *>(u"venueState"_s);
        QCOMPARE(bool(venue), !symbol.isEmpty());
        if (venue) {
            QCOMPARE(venue->property("symbol").toString(), symbol);
            QCOMPARE(venue->accessibleName(), symbol == u"link"_s ? u"Link sent"_s : u"Answered"_s);
            QCOMPARE(venue->toolTip().startsWith(u"The venue answered."_s), symbol == u"envelope.badge"_s);
            // It stands on the first line, before the checklist count.
            const QRect at(venue->mapTo(&view, QPoint(0, 0)), venue->size());
            QVERIFY2(at.bottom() < middle && at.right() < right - 20, qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
        }
        // Readers hear the row's place and status; the counts are parts of it.
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(heard->text(QAccessible::Name), AdvanceRowView::title(row));
        QCOMPARE(heard->text(QAccessible::Description), u"No place yet, in_progress"_s);
        QCOMPARE(view.pillTone(), RBTone(RBTone::Info));
        QVERIFY(view.isDimmed());
        QCOMPARE(AdvanceRowView::detail(row), u"No place yet"_s);
        row.date = DayFormat::todayISO();
        QVERIFY(AdvanceRowView::title(row).startsWith(u"Today · "_s));
    }

    // What a row draws of its day, place and status, as a user sees it in the list: the texts
    // and the pill end before the counts at any width, the pill keeps its tone's fill, the
    // chosen row draws its texts in the selection's text colour with the pill still standing
    // out, and a past show is drawn fainter.
    void rowPaintsItsTexts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("past");
        QTest::addColumn<bool>("selected");

        QTest::newRow("wide, to come") << 420 << false << false;
        QTest::newRow("narrow, to come") << 230 << false << false;
        QTest::newRow("wide, past") << 420 << true << false;
        QTest::newRow("narrow, chosen") << 230 << false << true;
        QTest::newRow("wide, past, chosen") << 420 << true << true;
    }

    void rowPaintsItsTexts()
    {
        QFETCH(int, width);
        QFETCH(bool, past);
        QFETCH(bool, selected);

        const QDate today = QDate::currentDate();
        const auto rowOn = [](const QDate &day, const QString &place) {
            AdvanceRow row;
            row.date = day.toString(Qt::ISODate);
            row.place = place;
            row.status = u"sent"_s; // the warning tone: a coloured fill
            row.done = 1;
            row.total = 12;
            row.filled = 130;
            row.fields = 200;
            row.link = true; // the venue's symbol before the counts
            return row;
        };
        // The row measured, and a plain one to come beside it to compare the ink of its day with.
        const AdvanceRow measured = rowOn(past ? today.addDays(-3) : today.addDays(3),
                                          u"Grand Auditorium of the Municipal Concert Hall and Congress Centre"_s);
        const AdvanceRow plain = rowOn(today.addDays(9), u"Hall"_s);

        QListWidget list;
        list.setFrameShape(QFrame::NoFrame);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        RBRowSelection::follow(&list);
        list.resize(width, 200);
        QList<AdvanceRowView *> views;
        for (const AdvanceRow &row : {measured, plain}) {
            auto *item = new QListWidgetItem(&list);
            auto *view = new AdvanceRowView(model(), row);
            item->setSizeHint(QSize(width, view->sizeHint().height()));
            list.setItemWidget(item, view);
            views << view;
        }
        if (selected)
            list.setCurrentRow(0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        AdvanceRowView *row = views.at(0);
        QTRY_COMPARE(row->width(), list.viewport()->width());
        QCOMPARE(row->isDimmed(), past);
        QCOMPARE(row->pillText(), u"sent"_s);
        QCOMPARE(row->pillTone(), RBTone(RBTone::Warning));
        // The place is a text of its own, where a user's reading of the row finds it.
        auto *placeLabel = row->findChild<RBFitLabel *>();
        QVERIFY(placeLabel && placeLabel->isVisible());
        QCOMPARE(placeLabel->text(), measured.place.value_or(QString()));

        const test::ListPicture picture(&list);
        const auto inRow = [&](AdvanceRowView *view, const QRect &r) { return r.translated(view->mapTo(&list, QPoint(0, 0))); };
        const QRect counts = picture.rectOf(row->countsWidget());
        const QRect title = inRow(row, row->titleRect());
        const QRect detail = inRow(row, row->detailRect());
        const QRect pill = inRow(row, row->pillRect());
        // The lines end before the counts, the pill after the place, all inside the row.
        QVERIFY2(title.right() < counts.left() && pill.right() < counts.left() && detail.right() < pill.left(),
                 qPrintable(u"title %1, place %2, pill %3, counts at %4"_s.arg(title.right()).arg(detail.right())
                                .arg(pill.left()).arg(counts.left())));
        QVERIFY(counts.right() < width && title.left() > 0 && pill.width() > 0 && pill.bottom() < inRow(row, row->rect()).bottom());
        // Nothing is drawn in the gap between the lines and the counts: the long place is cut.
        const QRect gap(pill.right() + 2, title.top(), counts.left() - pill.right() - 3, pill.bottom() - title.top());
        const QColor ground = picture.fill(gap);
        QVERIFY2(test::colourDistance(picture.ink(gap, ground), ground) < 30, qPrintable(picture.ink(gap, ground).name()));
        // The day and the place are drawn, the place fills its room.
        QVERIFY(test::colourDistance(picture.ink(title, picture.fill(title)), picture.fill(title)) > 100);
        QVERIFY(test::colourDistance(picture.ink(detail.adjusted(detail.width() * 3 / 4, 0, 0, 0), picture.fill(detail)),
                                     picture.fill(detail)) > 60);

        const QRect inner = pill.adjusted(pill.height() / 2, 1, -pill.height() / 2, -1);
        const QColor fill = picture.fill(inner);
        const QColor ink = picture.ink(inner, fill);
        QVERIFY2(test::colourDistance(ink, fill) > 100, qPrintable(ink.name() + u" on "_s + fill.name()));
        if (selected) {
            const QColor highlighted = list.palette().color(QPalette::HighlightedText);
            const QColor selection = list.palette().color(QPalette::Highlight);
            // A past show's texts are the selection's text colour at the row's faintness.
            const QColor ground = picture.fill(title);
            const qreal a = past ? 0.55 : 1.0;
            const QColor expected = QColor::fromRgbF(a * highlighted.redF() + (1 - a) * ground.redF(),
                                                     a * highlighted.greenF() + (1 - a) * ground.greenF(),
                                                     a * highlighted.blueF() + (1 - a) * ground.blueF());
            QVERIFY2(test::colourDistance(picture.ink(title, ground), expected) < 40,
                     qPrintable(picture.ink(title, ground).name() + u" for "_s + expected.name()));
            QVERIFY2(test::colourDistance(fill, selection) > 90, qPrintable(fill.name() + u" on "_s + selection.name()));
        } else if (!past) {
            // The tone's own soft fill, as a pill widget draws it.
            RBPill reference(u"sent"_s, RBTone::Warning);
            reference.resize(reference.sizeHint());
            const QImage drawn = reference.grab().toImage();
            const QColor expected = drawn.pixelColor(drawn.width() / 2, 1);
            QVERIFY2(test::colourDistance(fill, expected) < 30, qPrintable(fill.name() + u" for "_s + expected.name()));
        }
        // A past show's day is fainter than a show's to come.
        const QRect plainTitle = inRow(views.at(1), views.at(1)->titleRect());
        const int strength = test::colourDistance(picture.ink(title, picture.fill(title)), picture.fill(title));
        const int plainStrength = test::colourDistance(picture.ink(plainTitle, picture.fill(plainTitle)), picture.fill(plainTitle));
        if (!selected)
            QVERIFY2(past ? strength < plainStrength * 3 / 4 : strength > plainStrength * 3 / 4,
                     qPrintable(u"%1 against %2"_s.arg(strength).arg(plainStrength)));
        // And so is its venue's symbol.
        const auto symbolStrength = [&](AdvanceRowView *view) {
            auto *venue = view->findChild<QLabel *>(u"venueState"_s);
            if (!venue || !venue->isVisible())
                return -1;
            const QRect at = picture.rectOf(venue);
            return test::colourDistance(picture.ink(at, picture.fill(at)), picture.fill(at));
        };
        const int symbol = symbolStrength(row);
        const int plainSymbol = symbolStrength(views.at(1));
        QVERIFY2(symbol > 0 && plainSymbol > 0, qPrintable(u"%1, %2"_s.arg(symbol).arg(plainSymbol)));
        if (!selected)
            QVERIFY2(past ? symbol < plainSymbol * 3 / 4 : symbol > plainSymbol * 3 / 4,
                     qPrintable(u"symbol %1 against %2"_s.arg(symbol).arg(plainSymbol)));
    }

    void listColumn()
    {
        standin::Server server;
        QVERIFY(server.start());
        resetEverything(server);
        AppStore store;
        AdvanceListView list(store);
        QCOMPARE(list.state(), u"select-tour"_s);
        QVERIFY(signIn(store, server));
        QVERIFY(openTour(store, u"fall/leg 2?"_s));
        QVERIFY(QTest::qWaitFor([&] { return list.state() == u"no-access"_s; }, 5000));
        QVERIFY(openTour(store));
        QVERIFY(QTest::qWaitFor([&] { return list.state() == u"list"_s; }, 5000));
        QCOMPARE(list.list()->count(), 3);
        // Rows are as wide as the column: pills and counts stay in sight.
        list.resize(300, 600);
        static_cast<QWidget &>(list).show();
        QVERIFY(QTest::qWaitFor([&] { return list.list()->itemWidget(list.list()->item(0))->width() == list.list()->viewport()->width(); }, 2000));
        // The chosen show's row reads on its selection, with the focus in the list or not.
        for (const bool focused : {false, true}) {
            list.list()->setCurrentRow(1);
            if (focused) {
                list.activateWindow();
                list.list()->setFocus();
            }
            QCoreApplication::processEvents();
            auto *row = qobject_cast<AdvanceRowView *>(list.list()->itemWidget(list.list()->item(1)));
            QVERIFY(row);
            const test::ListPicture picture(list.list());
            const QRect title = row->titleRect().translated(row->mapTo(list.list(), QPoint(0, 0)));
            const QColor ground = picture.fill(title);
            const QColor ink = picture.ink(title, ground);
            QVERIFY2(test::colourDistance(ink, ground) > 200, qPrintable(ink.name() + u" on "_s + ground.name()));
        }
        QStringList chips;
        for (RBFilterChip *chip : list.strip()->chips())
            chips.append(chip->label() + u"="_s + QString::number(chip->count().value_or(-1)));
        QCOMPARE(chips, QStringList({u"All=3"_s, u"Not started=1"_s, u"In progress=2"_s}));
        // A filter without shows keeps its chip and offers "Show all", made when first needed:
        // it shows between the chips and the list, Tab reaches it there, and it shows all.
        const auto showAll = [&list]() -> QPushButton * {
            for (QPushButton *button : list.findChildren<QPushButton *>()) {
                if (button->text() == u"Show all"_s)
                    return button;
            }
            return nullptr;
        };
        QVERIFY(!showAll());
        model().setStatusFilter(u"sent"_s);
        QCOMPARE(list.list()->count(), 0);
        QCOMPARE(list.strip()->chips().size(), 4);
        QPushButton *all = showAll();
        QVERIFY(all && all->isVisibleTo(&list));
        const QList<QLabel *> labels = list.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&list](const QLabel *label) {
            return label->isVisibleTo(&list) && label->text() == u"No shows with this status"_s;
        }));
        QTRY_VERIFY(all->mapTo(&list, QPoint(0, 0)).y() >= list.strip()->mapTo(&list, QPoint(0, list.strip()->height())).y());
        QTRY_VERIFY(all->mapTo(&list, QPoint(0, all->height())).y() <= list.list()->mapTo(&list, QPoint(0, 0)).y());
        RBFilterChip *lastChip = list.strip()->chips().last();
        lastChip->setFocus(Qt::TabFocusReason);
        QWidget *next = lastChip->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus) && next != all)
            next = next->nextInFocusChain();
        QCOMPARE(next, all);
        all->click();
        QVERIFY(!model().statusFilter());
        QCOMPARE(list.list()->count(), 3);
        QVERIFY(!all->isVisibleTo(&list));
        model().setStatusFilter(u"sent"_s);
        QCOMPARE(showAll(), all); // made once
        list.strip()->chips().first()->click();
        QVERIFY(!model().statusFilter());
        QCOMPARE(list.list()->count(), 3);
        // The row menu ticks the stored status, not the shown one.
        QMenu *menu = list.rowMenu(model().overview()->rows.last());
        QStringList ticked;
        for (QAction *a : menu->actions())
            if (!a->icon().isNull())
                ticked.append(a->text());
        QCOMPARE(ticked, QStringList{u"Done"_s});
        // Choosing a row selects it.
        list.list()->setCurrentRow(0);
        QCOMPARE(model().selection(), std::optional<QString>(columbia));
        // With unsaved edits whose save fails, the list stays on the show.
        test::await(model().loadSheet(store));
        model().setFieldText(u"doors"_s, u"18:00"_s);
        standin::Reply fail;
        fail.status = 500;
        server.setReply(u"PUT"_s, base + u"/"_s + columbia, fail);
        list.list()->setCurrentRow(2);
        QVERIFY(QTest::qWaitFor([&] { return model().error().has_value(); }, 5000));
        QCOMPARE(model().selection(), std::optional<QString>(columbia));
        QCOMPARE(list.list()->currentRow(), 0);
        // The same with a click and with the arrow key: the highlight stays on the show too.
        const auto highlighted = [&] {
            QStringList dates;
            for (QListWidgetItem *item : list.list()->selectedItems())
                dates.append(item->data(Qt::UserRole + 1).toString());
            return dates;
        };
        QCOMPARE(highlighted(), QStringList{columbia});
        const auto failedSaves = [&](int n) {
            return QTest::qWaitFor([&] { return bodies(server, u"PUT"_s, base + u"/"_s + columbia).size() == n && !model().busy(); }, 5000);
        };
        QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {},
                          list.list()->visualItemRect(list.list()->item(2)).center());
        QVERIFY(failedSaves(2));
        QTest::qWait(20);
        QCOMPARE(model().selection(), std::optional<QString>(columbia));
        QCOMPARE(highlighted(), QStringList{columbia});
        QCOMPARE(list.list()->currentRow(), 0);
        list.list()->setFocus();
        QTest::keyClick(list.list(), Qt::Key_Down);
        QVERIFY(failedSaves(3));
        QTest::qWait(20);
        QCOMPARE(highlighted(), QStringList{columbia});
        QCOMPARE(list.list()->currentRow(), 0);
    }

    // A refresh that changes one show builds that show's row alone: the other rows, the row
    // chosen and the status filter stay.
    void listColumnRebuildsOnlyTheChangedShow()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        const auto overview = [](qint64 koelnFilled) {
            QJsonArray rows;
            for (const QString &date : {columbia, markthalle, koeln, u"2025-03-08"_s})
                rows.append(QJsonObject{{u"date"_s, date},
                                        {u"place"_s, u"Hall "_s + date},
                                        {u"status"_s, date == markthalle ? u"open"_s : u"in_progress"_s},
                                        {u"done"_s, 1},
                                        {u"total"_s, 3},
                                        {u"filled"_s, date == koeln ? koelnFilled : 2},
                                        {u"fields"_s, 9},
                                        {u"link"_s, date == columbia}});
            const QJsonArray statuses{QJsonObject{{u"key"_s, u"open"_s}, {u"label"_s, u"Not started"_s}},
                                      QJsonObject{{u"key"_s, u"in_progress"_s}, {u"label"_s, u"In progress"_s}}};
            return QJsonDocument(QJsonObject{{u"statuses"_s, statuses}, {u"rows"_s, rows}}).toJson(QJsonDocument::Compact);
        };
        server.setReply(u"GET"_s, base, standin::Reply{200, overview(2)});
        test::await(model().reloadOverview(store));
        AdvanceListView list(store);
        list.resize(320, 600);
        static_cast<QWidget &>(list).show();
        QTRY_COMPARE(list.state(), u"list"_s);
        model().setStatusFilter(u"in_progress"_s);
        QCOMPARE(list.list()->count(), 3);
        list.list()->setCurrentRow(2);
        QCOMPARE(model().selection(), std::optional<QString>(u"2025-03-08"_s));
        QTest::qWait(20);
        const auto rowOf = [&](const QString &date) -> QWidget * {
            for (int i = 0; i < list.list()->count(); ++i) {
                if (list.list()->item(i)->data(Qt::UserRole + 1).toString() == date)
                    return list.list()->itemWidget(list.list()->item(i));
            }
            return nullptr;
        };
        QWidget *columbiaRow = rowOf(columbia);
        QWidget *koelnRow = rowOf(koeln);
        QWidget *lastRow = rowOf(u"2025-03-08"_s);
        QVERIFY(columbiaRow && koelnRow && lastRow);

        server.setReply(u"GET"_s, base, standin::Reply{200, overview(5)});
        test::ObjectsMade made;
        test::await(model().reloadOverview(store));
        QTest::qWait(20);
        made.stop();
        QWidget *koelnNow = rowOf(koeln);
        QVERIFY(koelnNow && koelnNow != koelnRow);
        QVERIFY(koelnNow->findChild<QWidget *>() != nullptr);
        QStringList counts;
        for (QLabel *label : koelnNow->findChildren<QLabel *>())
            counts.append(label->text());
        if (auto *row = qobject_cast<AdvanceRowView *>(koelnNow))
            counts += row->counts();
        QVERIFY2(counts.contains(u"5/9"_s), qPrintable(counts.join(u", "_s)));
        // The new row and what it is made of, nothing else.
        QVERIFY2(made.widgetsIn(&list) == 1 + int(koelnNow->findChildren<QWidget *>().size()), qPrintable(made.describe()));
        QCOMPARE(rowOf(columbia), columbiaRow);
        QCOMPARE(rowOf(u"2025-03-08"_s), lastRow);
        QCOMPARE(model().statusFilter(), std::optional<QString>(u"in_progress"_s));
        QCOMPARE(list.list()->count(), 3);
        QCOMPARE(list.list()->currentRow(), 2);
        QCOMPARE(list.list()->itemWidget(list.list()->currentItem()), lastRow);
        QCOMPARE(model().selection(), std::optional<QString>(u"2025-03-08"_s));
        QCOMPARE(list.list()->item(1)->sizeHint().height(), list.list()->item(2)->sizeHint().height());
        QCOMPARE(list.list()->visualItemRect(list.list()->item(1)).width(), list.list()->viewport()->width());
    }

    // The list follows the model's rows without copying them while they stay the same: a
    // filter, a new answer of as many shows and the list going away (with a row just chosen)
    // are each followed.
    void listFollowsTheRowsItWasFilledFrom()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        AdvanceListView list(store);
        list.resize(320, 600);
        static_cast<QWidget &>(list).show();
        QTRY_COMPARE(list.state(), u"list"_s);
        const auto shown = [&] {
            QStringList dates;
            for (int i = 0; i < list.list()->count(); ++i) {
                if (!list.list()->item(i)->isHidden())
                    dates.append(list.list()->item(i)->data(Qt::UserRole + 1).toString());
            }
            return dates;
        };
        const QStringList all = shown();
        QCOMPARE(all.size(), 3);
        // A new selection leaves the rows as they are; a filter then lists only its shows.
        list.list()->setCurrentRow(0);
        QTest::qWait(20);
        QCOMPARE(shown(), all);
        model().setStatusFilter(u"open"_s);
        QCOMPARE(shown().size(), 1);
        model().setStatusFilter(std::nullopt);
        QCOMPARE(shown(), all);
        // An answer with as many shows, one of them on another day, is listed as answered.
        AdvanceOverview moved = *model().overview();
        moved.rows.last().date = u"2025-04-01"_s;
        model().takeOverview(moved);
        model().setStatusFilter(std::nullopt); // announces the new rows
        QStringList expected = all;
        expected.last() = u"2025-04-01"_s;
        QCOMPARE(shown(), expected);
        // A row chosen just as the list goes away: nothing is listed afterwards.
        QPointer<QListWidget> rows = list.list();
        rows->setCurrentRow(1);
        model().reset();
        QTest::qWait(20);
        QVERIFY(list.state() != u"list"_s);
        QVERIFY(!rows || !rows->isVisible());
    }

    // The rows look the same whether the list has the focus or not: the focus coming into the
    // list or leaving it repaints no row. A click on a row from a field beside the list paints
    // the rows whose choice changed, the others stay as they are; from the keyboard, a list
    // without a chosen row chooses its first, as Qt's list does.
    void theFocusComingAndGoingRepaintsNoRow()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *field = new QLineEdit;
        column->addWidget(field);
        auto *list = new AdvanceListView(store);
        column->addWidget(list, 1);
        window.resize(320, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(list->state(), u"list"_s);
        QListWidget *rows = list->list();
        QCOMPARE(rows->count(), 3);
        const auto rowAt = [rows](int i) { return rows->itemWidget(rows->item(i)); };
        // The rows (of the three) painted since `paints` began, by their place in the list.
        const auto rowsPainted = [&](const test::PaintsSeen &paints) {
            QList<int> painted;
            for (QWidget *widget : paints.widgets()) {
                for (int i = 0; i < rows->count(); ++i) {
                    if ((widget == rowAt(i) || rowAt(i)->isAncestorOf(widget)) && !painted.contains(i))
                        painted.append(i);
                }
            }
            std::sort(painted.begin(), painted.end());
            return painted;
        };
        const auto dateOf = [rows](int i) { return rows->item(i)->data(Qt::UserRole + 1).toString(); };
        const auto click = [&](int i) {
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(i)).center());
            QTest::qWait(60); // painted and settled
        };
        field->setFocus(Qt::MouseFocusReason);
        model().setSelection(std::nullopt);
        QTest::qWait(60);
        QCOMPARE(rows->currentRow(), -1);

        {
            // Into the list from the keyboard: nothing is chosen unasked; the first arrow chooses
            // its first row, which shows so.
            test::PaintsSeen paints(rows->viewport());
            rows->setFocus(Qt::TabFocusReason);
            QTest::qWait(60);
            QCOMPARE(rows->currentRow(), -1);
            QCOMPARE(model().selection(), std::nullopt);
            QTest::keyClick(rows, Qt::Key_Down);
            QTRY_COMPARE(rows->currentRow(), 0);
            QTRY_COMPARE(model().selection(), std::optional<QString>(dateOf(0)));
            QTRY_VERIFY2(rowsPainted(paints).contains(0), qPrintable(paints.describe()));
            QVERIFY(RBRowSelection::inSelectedRow(rowAt(0)));
            // Settled: the choice's paints are over before the focus leaves.
            for (int seen = -1; seen != paints.count();) {
                seen = paints.count();
                QTest::qWait(60);
            }
        }
        {
            // Out of it: nothing changes on screen.
            test::PaintsSeen paints(rows->viewport());
            field->setFocus(Qt::MouseFocusReason);
            QTest::qWait(60);
            QVERIFY2(rowsPainted(paints).isEmpty(), qPrintable(paints.describe()));
            QCOMPARE(rows->currentRow(), 0);
        }
        {
            // A click on the last row from the field: the row left and the row chosen paint.
            test::PaintsSeen paints(rows->viewport());
            click(2);
            QVERIFY(rows->hasFocus());
            QTRY_COMPARE(model().selection(), std::optional<QString>(dateOf(2)));
            QCOMPARE(rows->currentRow(), 2);
            QVERIFY(RBRowSelection::inSelectedRow(rowAt(2)));
            QVERIFY(!RBRowSelection::inSelectedRow(rowAt(0)));
            QCOMPARE(rowsPainted(paints), (QList<int>{0, 2}));
        }
        {
            // Out and back in from the keyboard with a row chosen: nothing changes on screen.
            field->setFocus(Qt::MouseFocusReason);
            test::PaintsSeen paints(rows->viewport());
            rows->setFocus(Qt::TabFocusReason);
            QTest::qWait(60);
            QVERIFY2(rowsPainted(paints).isEmpty(), qPrintable(paints.describe()));
            QCOMPARE(rows->currentRow(), 2);
            QCOMPARE(model().selection(), std::optional<QString>(dateOf(2)));
        }
    }

    // A long tour makes its show rows as they come into view. The rows in view show their
    // shows; End, Page Down, the arrows and a click reach rows not made yet and open their
    // show; the same answer again builds nothing.
    void aLongTourMakesItsRowsAsTheyComeIntoView_data()
    {
        QTest::addColumn<QList<int>>("keys"); // pressed in the list, in turn
        QTest::addColumn<int>("scrollTo");    // then the scroll bar's value in percent (-1: left)
        QTest::addColumn<int>("click");       // then a click on the row of that show (-1: none)
        QTest::addColumn<int>("opens");       // the show it leads to (-1: one not made at first)

        QTest::newRow("End") << QList<int>{Qt::Key_End} << -1 << -1 << 149;
        QTest::newRow("End, then up") << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up} << -1 << -1 << 147;
        QTest::newRow("Page Down") << QList<int>(5, Qt::Key_PageDown) << -1 << -1 << -1;
        QTest::newRow("click after scrolling") << QList<int>() << 50 << 77 << 77;
        QTest::newRow("click at the end") << QList<int>() << 100 << 148 << 148;
    }

    void aLongTourMakesItsRowsAsTheyComeIntoView()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, scrollTo);
        QFETCH(int, click);
        QFETCH(int, opens);

        constexpr int shows = 150;
        // Shows to come: the list starts on the first.
        const QDate first = QDate::currentDate().addDays(2);
        const auto dateOf = [&](int show) { return first.addDays(show).toString(Qt::ISODate); };
        const auto showOf = [&](const QString &date) { return int(first.daysTo(QDate::fromString(date, Qt::ISODate))); };
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QJsonArray rows;
        for (int show = 0; show < shows; ++show)
            rows.append(QJsonObject{{u"date"_s, dateOf(show)},
                                    {u"place"_s, u"Hall "_s + QString::number(show)},
                                    {u"status"_s, show % 2 ? u"open"_s : u"in_progress"_s},
                                    {u"done"_s, show % 4},
                                    {u"total"_s, 3},
                                    {u"filled"_s, show},
                                    {u"fields"_s, 200},
                                    {u"link"_s, show % 5 == 0}});
        const QJsonArray statuses{QJsonObject{{u"key"_s, u"open"_s}, {u"label"_s, u"Not started"_s}},
                                  QJsonObject{{u"key"_s, u"in_progress"_s}, {u"label"_s, u"In progress"_s}}};
        server.setReply(u"GET"_s, base,
                        standin::Reply{200, QJsonDocument(QJsonObject{{u"statuses"_s, statuses}, {u"rows"_s, rows}}).toJson()});
        test::await(model().load(store));
        AdvanceListView list(store);
        list.resize(320, 400);
        static_cast<QWidget &>(list).show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_COMPARE(list.state(), u"list"_s);
        QListWidget *widget = list.list();
        QCOMPARE(widget->count(), shows);
        QCOMPARE(widget->currentRow(), 0);

        const auto made = [&] { return test::madeRows(widget, Qt::UserRole + 1); };
        // Every row in view is made, as wide as the column and as high as it is, and shows
        // its own show: its place, its status, its counts and the link's symbol.
        const auto rowsInViewShowTheirShows = [&]() -> QString {
            int seen = 0;
            for (QListWidgetItem *item : test::rowsInView(widget)) {
                const QRect rect = widget->visualItemRect(item);
                ++seen;
                const QString date = item->data(Qt::UserRole + 1).toString();
                const auto *row = qobject_cast<AdvanceRowView *>(widget->itemWidget(item));
                if (!row)
                    return date + u" is not made"_s;
                const int show = showOf(date);
                QStringList seenTexts{row->detailText(), row->pillText()};
                for (QLabel *label : row->findChildren<QLabel *>()) {
                    if (!label->text().isEmpty())
                        seenTexts.append(label->text());
                }
                seenTexts += row->counts();
                const QStringList expected{u"Hall "_s + QString::number(show), show % 2 ? u"Not started"_s : u"In progress"_s,
                                           u"%1/3"_s.arg(show % 4), u"%1/200"_s.arg(show)};
                for (const QString &text : expected) {
                    if (!seenTexts.contains(text))
                        return date + u" shows "_s + seenTexts.join(u", "_s);
                }
                if (bool(row->findChild<QLabel *>(u"venueState"_s)) != (show % 5 == 0))
                    return date + u" has the wrong venue symbol"_s;
                if (rect.height() != row->sizeHint().height() || rect.width() != widget->viewport()->width()
                    || row->width() != widget->viewport()->width())
                    return date + u" is not as high or as wide as its row"_s;
            }
            return seen > 0 ? QString() : u"no row in view"_s;
        };
        QTRY_COMPARE(rowsInViewShowTheirShows(), QString());
        const QSet<QString> madeAtFirst = made();
        QVERIFY2(madeAtFirst.size() < shows / 2, qPrintable(QString::number(madeAtFirst.size())));

        test::reach(widget, keys, scrollTo);
        QTRY_COMPARE(rowsInViewShowTheirShows(), QString());
        if (click >= 0) {
            QListWidgetItem *target = RBRowSync::find(widget, dateOf(click));
            QVERIFY(target && widget->itemWidget(target));
            test::clickRow(widget, target);
        }
        QListWidgetItem *current = widget->currentItem();
        QVERIFY(current && widget->itemWidget(current));
        QVERIFY(widget->visualItemRect(current).intersects(widget->viewport()->rect()));
        const QString date = current->data(Qt::UserRole + 1).toString();
        QVERIFY2(!madeAtFirst.contains(date), qPrintable(date));
        if (opens >= 0)
            QCOMPARE(date, dateOf(opens));
        QTRY_COMPARE(model().selection(), std::optional<QString>(date));
        QTRY_VERIFY(widget->selectedItems() == QList<QListWidgetItem *>{current});

        // The same answer again builds no row, and the list stays where it is.
        test::waitForRowsBelow(widget);
        const int scrolled = widget->verticalScrollBar()->value();
        const QSet<QString> madeNow = made();
        {
            test::ObjectsMade objects;
            test::await(model().reloadOverview(store));
            QTest::qWait(20);
            objects.stop();
            QVERIFY2(objects.widgetsIn(&list) == 0, qPrintable(objects.describe()));
        }
        QCOMPARE(made(), madeNow);
        QCOMPARE(widget->verticalScrollBar()->value(), scrolled);
        QCOMPARE(widget->currentItem(), current);
    }

    void picker()
    {
        model().use(sheet(), false);
        AdvanceVenueFieldsPicker picker(model());
        QCOMPARE(picker.sections().size(), 2);
        QCOMPARE(picker.countLabel()->text(), u"The venue sees 3 of 3 fields"_s);
        QVERIFY(!picker.allButton()->isEnabled());
        QVERIFY(picker.noneButton()->isEnabled());
        QVERIFY(!picker.fieldBox(u"wifi"_s)); // closed sections list no fields
        picker.sectionToggle(u"venue"_s)->click();
        QVERIFY(picker.isOpen(u"venue"_s));
        QVERIFY(!picker.isOpen(u"times"_s));
        picker.fieldBox(u"wifi"_s)->click();
        QCOMPARE(picker.sectionToggle(u"venue"_s)->text(), u"1/2"_s);
        QVERIFY(picker.sectionSwitch(u"venue"_s)->isChecked());
        picker.fieldBox(u"parking"_s)->click();
        QVERIFY(!picker.sectionSwitch(u"venue"_s)->isChecked());
        picker.sectionSwitch(u"venue"_s)->click();
        QCOMPARE(picker.sectionToggle(u"venue"_s)->text(), u"2/2"_s);
        picker.noneButton()->click();
        QVERIFY(picker.warning()->isVisibleTo(&picker));
        QVERIFY(!picker.noneButton()->isEnabled());
        QVERIFY(model().venueDraftDirty());
    }

    // A sheet that comes back with one section renamed builds that section's block alone; the
    // open section keeps its boxes, and the new block keeps its place in the Tab order.
    void pickerRebuildsOnlyTheChangedSection()
    {
        model().use(sheet(), false);
        AdvanceVenueFieldsPicker picker(model());
        picker.resize(600, 400);
        picker.show();
        picker.sectionToggle(u"venue"_s)->click();
        QCheckBox *wifi = picker.fieldBox(u"wifi"_s);
        QCheckBox *venue = picker.sectionSwitch(u"venue"_s);
        QCheckBox *times = picker.sectionSwitch(u"times"_s);
        QVERIFY(wifi && venue && times);
        AdvanceSheetData renamed = sheet();
        renamed.sections[0].title = u"Times of the day"_s;
        test::ObjectsMade made;
        model().use(renamed, false);
        QTest::qWait(20);
        made.stop();
        QCheckBox *timesNow = picker.sectionSwitch(u"times"_s);
        QVERIFY(timesNow && timesNow != times);
        QCOMPARE(timesNow->text(), u"Times of the day"_s);
        QWidget *block = timesNow->parentWidget();
        QVERIFY2(made.widgetsIn(&picker) == 1 + int(block->findChildren<QWidget *>().size()), qPrintable(made.describe()));
        QCOMPARE(picker.fieldBox(u"wifi"_s), wifi);
        QCOMPARE(picker.sectionSwitch(u"venue"_s), venue);
        QVERIFY(picker.isOpen(u"venue"_s));
        QStringList tabs;
        QWidget *w = picker.noneButton();
        do {
            w = w->nextInFocusChain();
            if ((w->focusPolicy() & Qt::TabFocus) && picker.isAncestorOf(w))
                tabs.append(w->accessibleName().isEmpty() ? static_cast<QAbstractButton *>(w)->text() : w->accessibleName());
        } while (w != picker.noneButton() && tabs.size() < 3);
        QCOMPARE(tabs, (QStringList{u"Times of the day"_s, u"Choose single fields: Times of the day"_s, u"Venue && access"_s}));
    }

    void pickerWithOnlyAutomaticFields()
    {
        AdvanceSheetData s = sheet();
        s.sections = {s.sections.first()};
        s.sections.first().fields = {s.sections.first().fields.first()};
        model().use(s, false);
        AdvanceVenueFieldsPicker picker(model());
        QVERIFY(picker.sections().isEmpty());
        QVERIFY(picker.warning()->isVisibleTo(&picker));
        QVERIFY(!picker.allButton()->isEnabled());
        QVERIFY(!picker.noneButton()->isEnabled());
    }

    void previewOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://venue.example/v/abc"_s << true;
        QTest::newRow("http") << u"http://127.0.0.1:8765/venue/vl-1"_s << true;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("no address") << u"see the e-mail"_s << false;
    }

    void previewOpensOnlyWebAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        AdvanceSheetData s = sheet();
        s.link = link;
        model().use(s, false);
        AppStore store;
        AdvanceLinkCard card(store, model());
        QVERIFY(card.previewButton());
        card.previewButton()->click();
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_opened.first().toString(), link);
        // A link that is not opened is not passed over in silence.
        QCOMPARE(store.banner(), opens ? std::nullopt : std::optional<QString>(u"Could not open the web page."_s));
        // The e-mail is offered whatever the link is.
        QVERIFY(card.mailButton()->isVisibleTo(&card));
    }

    // Where the desktop has no program for the address, the status bar says so.
    void nothingOpensIsSaid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("Write email") << u"mail"_s << u"No application on this computer opens this link."_s;
        QTest::newRow("Preview") << u"preview"_s << u"Could not open the web page."_s;
    }

    void nothingOpensIsSaid()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        AdvanceSheetData s = sheet();
        s.link = u"https://venue.example/v/abc"_s;
        model().use(s, false);
        AppStore store;
        AdvanceLinkCard card(store, model());
        Desktop::setNothingOpensForTesting(true);
        QTest::mouseClick(button == u"mail"_s ? card.mailButton() : card.previewButton(), Qt::LeftButton);
        Desktop::setNothingOpensForTesting(false);
        QCOMPARE(m_opened.size(), 1); // it was tried
        QCOMPARE(store.banner(), std::optional<QString>(message));
    }

    // The link's "More" button opens its menu as it is pressed, and draws its symbol alone,
    // with no menu arrow beside it, as a button without a menu does.
    void linkMoreButton()
    {
        AppStore store;
        model().use(sheet(u",\"link\":\"https://venue.example/v/1\""_s), false);
        AdvanceLinkCard card(store, model());
        card.resize(420, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QToolButton *more = card.moreButton();
        QVERIFY(more);
        QCOMPARE(more->accessibleName(), u"More"_s);
        QWidget holder; // a child, as the card's button is
        QToolButton plain(&holder);
        plain.setAutoRaise(true);
        plain.setIcon(more->icon());
        plain.resize(more->size());
        QCOMPARE(more->grab().toImage(), plain.grab().toImage());
        QStringList seen;
        QTimer::singleShot(0, this, [&seen] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions()) {
                    if (!action->isSeparator())
                        seen << action->text();
                }
                menu->close();
            }
        });
        QTest::mousePress(more, Qt::LeftButton);
        QTest::mouseRelease(more, Qt::LeftButton);
        QCOMPARE(seen, (QStringList{u"Copy link"_s, u"New link"_s, u"Switch off"_s}));
    }

    void linkCard()
    {
        AppStore store;
        model().use(sheet(), false);
        AdvanceLinkCard card(store, model());
        QVERIFY(card.createButton());
        QVERIFY(card.createButton()->isEnabled());
        model().setAllVenueFields(false);
        QVERIFY(card.venueNothingOn());
        QVERIFY(!card.createButton()->isEnabled());

        AdvanceSheetData linked = sheet(u",\"link\":\"https://venue.example/v/1\",\"venue_hidden\":[\"wifi\"]"_s);
        model().use(linked, false);
        QCOMPARE(card.venueCount(), u"0/3"_s); // unsent choices of the same show stay
        model().reset();
        model().use(linked, false);
        QVERIFY(!card.createButton());
        QCOMPARE(card.linkLabel()->fullText(), u"https://venue.example/v/1"_s);
        QCOMPARE(card.venueCount(), u"2/3"_s);
        QVERIFY(!card.showsVenueFields());
        QVERIFY(!card.saveSelectionButton()->isEnabled());
        card.fieldsToggle()->click();
        QVERIFY(card.showsVenueFields());
        model().setVenueField(u"wifi"_s, true);
        QVERIFY(card.saveSelectionButton()->isEnabled());
        card.copyLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://venue.example/v/1"_s);
        QCOMPARE(model().toast(), std::optional<QString>(u"Copied"_s));
        const auto mail = card.mailURL();
        QVERIFY(mail && mail->scheme() == u"mailto"_s);
        card.mailButton()->click();
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().scheme(), u"mailto"_s);
    }

    // The venue's link stands on one line: shortened in the middle where the card is narrower
    // than the link (its start and its end kept, the whole link as its tooltip), whole where
    // there is room, selectable with the mouse, and as tall as Qt's label makes one line of the
    // link in its font. A link given to the label shown shows at once.
    void linkLabelFitsItsWidth()
    {
        AppStore store;
        const QString first = u"https://venue.example/v/0123456789abcdefghijklmnopqrstuvwxyz-0123456789"_s;
        const QString second = u"https://venue.example/v/zyxwvutsrqponmlkjihgfedcba-9876543210-renewed"_s;
        model().use(sheet(u",\"link\":\"%1\""_s.arg(first)), false);
        QWidget window;
        auto *holder = new QVBoxLayout(&window);
        auto *card = new AdvanceLinkCard(store, model());
        holder->addWidget(card);
        window.resize(320, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        AdvanceUi::MiddleElidedLabel *label = card->linkLabel();
        QVERIFY(label);
        const QChar ellipsis(0x2026);
        const auto shortenedFrom = [&](const QString &link) {
            const QString seen = label->text();
            const QString start = seen.section(ellipsis, 0, 0);
            const QString end = seen.section(ellipsis, 1);
            return seen.contains(ellipsis) && start.startsWith(u"https://"_s) && link.startsWith(start) && !end.isEmpty()
                   && link.endsWith(end)
                   && label->fontMetrics().horizontalAdvance(seen) <= label->width();
        };
        QVERIFY2(shortenedFrom(first), qPrintable(label->text()));
        QCOMPARE(label->toolTip(), first);
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);

        // In the text sizes a user can choose as well: the label measures again for a new font
        // and shortens the link for it.
        const QFont font = label->font();
        for (const double points : {8.0, 9.0, 10.0, 11.0, 11.5, 12.0, 13.0, 14.5, 16.0}) {
            QFont sized = font;
            sized.setPointSizeF(points);
            label->setFont(sized);
            QLabel reference;
            reference.setTextFormat(Qt::PlainText);
            reference.setFont(sized);
            reference.setTextInteractionFlags(Qt::TextSelectableByMouse);
            reference.setText(first);
            QCOMPARE(label->sizeHint().height(), reference.sizeHint().height());
            QCOMPARE(label->minimumSizeHint().height(), reference.minimumSizeHint().height());
            QVERIFY2(shortenedFrom(first), qPrintable(label->text()));
        }
        label->setFont(font);

        window.resize(1400, 400);
        QTRY_COMPARE(label->text(), first);
        label->setFullText(second);
        QCOMPARE(label->text(), second);
        QCOMPARE(label->toolTip(), second);
        window.resize(320, 400);
        QTRY_VERIFY2(shortenedFrom(second), qPrintable(label->text()));
    }

    void planCard_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << u"20:00"_s << u"21:30"_s << u"20:00–21:30"_s;
        QTest::newRow("time only") << u"20:00"_s << QString() << u"20:00"_s;
        QTest::newRow("neither") << QString() << QString() << u"–"_s;
        QTest::newRow("end only") << QString() << u"21:30"_s << u"––21:30"_s;
    }

    void planCard()
    {
        QFETCH(QString, time);
        QFETCH(QString, end);
        QFETCH(QString, text);
        AdvancePlanEvent event;
        if (!time.isEmpty())
            event.time = time;
        if (!end.isEmpty())
            event.end = end;
        QCOMPARE(AdvancePlanList::timeText(event), text);
        QCOMPARE(AdvancePlanList::noteText(1), u"Note “Advance” with 1 detail"_s);
        QCOMPARE(AdvancePlanList::noteText(3), u"Note “Advance” with 3 details"_s);

        AppStore store;
        model().use(sheet(), false);
        AdvancePlanCard card(store, model());
        QVERIFY(!card.applyButton()->isEnabled()); // nothing to apply, nothing unsaved
        model().setFieldText(u"doors"_s, u"19:30"_s);
        QVERIFY(card.applyButton()->isEnabled());
    }

    void saveBarAndFieldRows()
    {
        AppStore store;
        model().use(sheet(), false);
        AdvanceSaveBar bar(store, model());
        QVERIFY(!bar.saveButton()->isEnabled());
        QVERIFY(bar.applyButton()->isEnabled()); // applying without changes is allowed
        QVERIFY(!bar.discardButton()->isVisibleTo(&bar));
        QVERIFY(!bar.savedLabel()->isVisibleTo(&bar)); // no updatedAt
        QVERIFY(bar.saveButton()->toolTip().endsWith(u"(Ctrl+S)"_s));

        QWidget holder;
        auto *grid = new QGridLayout(&holder);
        AdvanceFieldRow doors(model(), model().sheet()->sections.first().fields.at(1), grid, 0, &holder);
        AdvanceFieldRow automatic(model(), model().sheet()->sections.first().fields.at(0), grid, 1, &holder);
        QCOMPARE(automatic.autoValue()->text(), u"–"_s);
        QVERIFY(!automatic.hintButton());
        QCOMPARE(doors.lineEdit()->placeholderText(), u"--:--"_s);
        QVERIFY(doors.hintButton()->isVisibleTo(&holder));
        QCOMPARE(doors.hintButton()->text(), u"From the day sheet: 19:00"_s);
        doors.hintButton()->click();
        QCOMPARE(doors.lineEdit()->text(), u"19:00"_s);
        QVERIFY(!doors.hintButton()->isVisibleTo(&holder));
        QVERIFY(model().dirty());
        QVERIFY(bar.unsavedLabel()->isVisibleTo(&bar));
        QVERIFY(bar.saveButton()->isEnabled());
        bar.discardButton()->click();
        QVERIFY(!model().dirty());
        QCOMPARE(doors.lineEdit()->text(), QString());
        // Typing a time is free text.
        QTest::keyClicks(doors.lineEdit(), u"8pm"_s);
        QCOMPARE(model().draft().value(u"doors"_s), u"8pm"_s);
    }

    // The day sheet's value on the hint button shows as typed: "&" is no shortcut letter and
    // markup stays characters.
    void hintShowsTheValueAsTyped()
    {
        QByteArray json = sheetJson(QString());
        json.replace(R"({"key":"wifi"})", R"({"key":"wifi","value":"","hint":"Crew & Guests <b>5G</b>"})");
        model().use(Json::decode<AdvanceSheetData>(json), false);
        QWidget holder;
        auto *grid = new QGridLayout(&holder);
        AdvanceFieldRow wifi(model(), model().sheet()->sections.at(1).fields.at(0), grid, 0, &holder);
        holder.show();
        QVERIFY(wifi.hintButton()->isVisibleTo(&holder));
        QVERIFY(QKeySequence::mnemonic(wifi.hintButton()->text()).isEmpty());
        QCOMPARE(wifi.hintButton()->text().replace(u"&&"_s, u"&"_s), u"From the day sheet: Crew & Guests <b>5G</b>"_s);
        QTest::mouseClick(wifi.hintButton(), Qt::LeftButton);
        QCOMPARE(model().fieldText(u"wifi"_s), u"Crew & Guests <b>5G</b>"_s);
    }

    // The day sheet's value is offered once a field is emptied; its button then stands in the
    // Tab order right after the field, before the next field of the sheet.
    void hintOfferedLaterKeepsTheTabOrder()
    {
        QByteArray json = sheetJson(QString());
        json.replace(R"({"key":"doors","value":"","hint":"19:00"})", R"({"key":"doors","value":"19:30","hint":"19:00"})");
        model().use(Json::decode<AdvanceSheetData>(json), false);
        AppStore store;
        QWidget window; // the pane stands in the detail column, not as a window of its own
        auto *holder = new QVBoxLayout(&window);
        auto *pane = new AdvanceSheetPane(store, model(), u"2025-03-02"_s);
        holder->addWidget(pane);
        window.resize(1200, 900);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        AdvanceFieldRow *doors = pane->fieldRow(u"doors"_s);
        QLineEdit *wifi = pane->fieldRow(u"wifi"_s)->lineEdit();
        QVERIFY(!doors->hintButton() || !doors->hintButton()->isVisibleTo(pane));
        // Tab goes from the filled field straight on to the next one.
        doors->lineEdit()->setFocus();
        QTest::keyClick(doors->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wifi);
        // Emptied by the user, the field offers the day sheet's value, reached by Tab.
        doors->lineEdit()->setFocus();
        QTest::keyClick(doors->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(doors->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(model().fieldText(u"doors"_s), QString());
        QVERIFY(doors->hintButton());
        QVERIFY(doors->hintButton()->isVisibleTo(pane));
        QCOMPARE(doors->hintButton()->text(), u"From the day sheet: 19:00"_s);
        QTest::keyClick(doors->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), doors->hintButton());
        QTest::keyClick(doors->hintButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wifi);
        // Taking the value hides the button again.
        QTest::keyClick(wifi, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), doors->hintButton());
        QTest::keyClick(doors->hintButton(), Qt::Key_Space);
        QCOMPARE(doors->lineEdit()->text(), u"19:00"_s);
        QVERIFY(!doors->hintButton()->isVisibleTo(pane));
    }

    void checklistCard()
    {
        model().use(sheet(u",\"checklist\":[]"_s), false);
        AdvanceChecklistCard card(model());
        QCOMPARE(card.countLabel()->text(), u"0/0"_s);
        QVERIFY(!card.addButton()->isEnabled());
        QTest::keyClicks(card.newItemField(), u"   "_s);
        QVERIFY(!card.addButton()->isEnabled());
        QTest::keyClick(card.newItemField(), Qt::Key_Return);
        QVERIFY(model().checklist().isEmpty());
        card.newItemField()->clear();
        model().setNewItem(QString());
        QTest::keyClicks(card.newItemField(), u" Parking permit "_s);
        QTest::keyClick(card.newItemField(), Qt::Key_Return);
        QCOMPARE(model().checklist().size(), 1);
        QCOMPARE(model().checklist().first().label, u"Parking permit"_s);
        QVERIFY(card.newItemField()->text().isEmpty());
        card.itemBox(model().checklist().first().id)->click();
        QVERIFY(QTest::qWaitFor([&] { return card.countLabel()->text() == u"1/1"_s; }, 1000));
        QVERIFY(model().dirty());
    }

    // The same sheet again (the refresh) keeps the checklist's rows; a changed tick or a new
    // item redraws them.
    void checklistCardKeepsItsRowsOverTheSameSheet()
    {
        const auto withChecklist = [](bool parkingDone) {
            AdvanceSheetData data = sheet();
            data.checklist = {AdvanceCheck{u"Parking permit"_s, parkingDone}, AdvanceCheck{u"Catering"_s, true}};
            return data;
        };
        model().use(withChecklist(false), false);
        AdvanceChecklistCard card(model());
        card.show();
        QCheckBox *parking = card.itemBox(model().checklist().first().id);
        QVERIFY(parking);
        {
            test::ObjectsMade made;
            model().use(withChecklist(false), false);
            QTest::qWait(20);
            made.stop();
            QVERIFY2(made.widgetsIn(&card) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(card.itemBox(model().checklist().first().id), parking);
        QCOMPARE(card.countLabel()->text(), u"1/2"_s);

        model().use(withChecklist(true), false);
        QVERIFY(card.itemBox(model().checklist().first().id)->isChecked());
        QCOMPARE(card.countLabel()->text(), u"2/2"_s);
    }

    void sheetPane()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        {
            AdvanceSheetPane pane(store, model(), columbia);
            pane.resize(1200, 900);
            QVERIFY(!pane.previousButton()->isEnabled());
            QVERIFY(pane.previousButton()->toolTip().startsWith(u"Previous show (Ctrl+["_s));
            QVERIFY(pane.nextButton()->isEnabled());
            QCOMPARE(pane.header()->titleLabel()->text(), u"Columbia Theater"_s);
            QVERIFY(pane.venueMessage()->isVisibleTo(&pane));
            QVERIFY(pane.venueMessage()->textLabel()->text().contains(u"(Ana Weber) Check the details"_s));
            QCOMPARE(pane.checklistCount()->text(), u"1 of 3 checklist items done"_s);
            QVERIFY(pane.statusButton(u"in_progress"_s)->isChecked());
            QVERIFY(!pane.statusPill()->isVisibleTo(&pane));
            QCOMPARE(pane.sectionCards().size(), 8);
            // The checklist stands beside the other cards only where there is room.
            pane.show();
            QVERIFY(QTest::qWaitFor([&] { return pane.isWide(); }, 2000));
            pane.resize(640, 900);
            QVERIFY(QTest::qWaitFor([&] { return !pane.isWide(); }, 2000));
            // Ctrl+] goes to the next show of the overview.
            pane.activateWindow();
            pane.openDayButton()->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(&pane));
            QTest::keyClick(pane.openDayButton(), Qt::Key_BracketRight, Qt::ControlModifier);
            QCOMPARE(model().selection(), std::optional<QString>(markthalle));
            model().setSelection(columbia);
        }
        QVERIFY(openSheet(store, koeln));
        AdvanceSheetPane pane(store, model(), koeln);
        QVERIFY(!pane.nextButton()->isEnabled());
        // Done with an item open shows as in progress until the last item is ticked.
        QVERIFY(pane.statusButton(u"done"_s)->isChecked());
        QVERIFY(pane.statusPill()->isVisibleTo(&pane));
        QCOMPARE(pane.statusPill()->text(), u"In progress"_s);
        model().setItemDone(model().checklist().last().id, true);
        QVERIFY(!pane.statusPill()->isVisibleTo(&pane));
        QVERIFY(!pane.statusHint()->isVisibleTo(&pane));
        // "Open day" with a failing save stays on the sheet.
        standin::Reply fail;
        fail.status = 500;
        server.setReply(u"PUT"_s, base + u"/"_s + koeln, fail);
        store.setSection(TourSection::advance);
        pane.resize(900, 560);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto *scroll = pane.findChild<QScrollArea *>();
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QWidget *header = pane.findChild<RBPageHeader *>();
        QVERIFY(header);
        const QPoint headerAt = header->mapTo(&pane, QPoint(0, 0));
        test::await(pane.openDay());
        QCOMPARE(store.section(), TourSection::advance);
        QVERIFY(pane.errorMessage()->isVisibleTo(&pane));
        // Where the user who saved looks: in view just above the save bar, whatever part of the
        // sheet is scrolled into view; and nothing of the sheet moved for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QVERIFY(!scroll->isAncestorOf(pane.errorMessage()));
        const QRect error(pane.errorMessage()->mapTo(&pane, QPoint(0, 0)), pane.errorMessage()->size());
        QVERIFY2(pane.rect().contains(error) && error.bottom() <= pane.saveBar()->mapTo(&pane, QPoint(0, 0)).y(),
                 qPrintable(u"error at %1,%2 %3 high, save bar at %4"_s.arg(error.x()).arg(error.y()).arg(error.height())
                                .arg(pane.saveBar()->mapTo(&pane, QPoint(0, 0)).y())));
        QCOMPARE(header->mapTo(&pane, QPoint(0, 0)), headerAt);
        QVERIFY(!pane.errorMessage()->textLabel()->text().isEmpty());
        server.clearReplies();
        test::await(pane.openDay());
        QCOMPARE(store.section(), TourSection::days);
        QCOMPARE(store.selectedDate(), std::optional<QString>(koeln));
    }

    // The sheet's section cards below the first screen are made when they are reached: the
    // page scrolled to them, Tab from the cards above or Shift+Tab from the save bar. Tab then
    // goes through every field of the sheet in its order, and each card shows its section's
    // title and fields.
    void sheetSectionsAreMadeWhenReached_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("language");
        QTest::newRow("scrolled to") << u"scroll"_s << u"en"_s;
        QTest::newRow("scrolled to, German") << u"scroll"_s << u"de"_s;
        QTest::newRow("Tab") << u"tab"_s << u"en"_s;
        QTest::newRow("Shift+Tab from the save bar") << u"backtab"_s << u"en"_s;
    }

    void sheetSectionsAreMadeWhenReached()
    {
        QFETCH(QString, how);
        QFETCH(QString, language);
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store, language), QString());
        QVERIFY(openSheet(store, columbia));
        const QList<AdvanceSection> sections = model().sheet()->sections;
        QVERIFY(sections.size() > 2);
        QStringList inputs; // what readers hear of the sheet's inputs, in order
        for (const AdvanceSection &section : sections) {
            for (const AdvanceField &field : section.fields) {
                if (field.isInput())
                    inputs.append(L10n::t(field.label));
            }
        }
        QWidget window; // the pane stands in the detail column, not as a window of its own
        auto *holder = new QVBoxLayout(&window);
        auto *pane = new AdvanceSheetPane(store, model(), columbia);
        holder->addWidget(pane);
        window.resize(1200, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int last = int(sections.size()) - 1;
        QVERIFY(pane->isSectionMade(0)); // in view at this height
        QVERIFY(!pane->isSectionMade(last));
        auto *scroll = pane->findChild<QScrollArea *>();
        QVERIFY(scroll);

        const auto inputName = [](QWidget *w) -> QString {
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
                return w->accessibleName();
            return QString();
        };
        if (how == u"scroll"_s) {
            QScrollBar *bar = scroll->verticalScrollBar();
            for (int i = 0; i < 20 && !pane->isSectionMade(last); ++i) {
                bar->setValue(std::min(bar->maximum(), bar->value() + scroll->viewport()->height() / 2));
                QApplication::processEvents();
                // Whatever shows is made: no section card is missing in view.
                for (int k = 0; k <= last; ++k) {
                    if (pane->isSectionMade(k))
                        continue;
                    for (int j = k + 1; j <= last; ++j)
                        QVERIFY2(!pane->isSectionMade(j), "a section below one not made was made");
                }
            }
            QVERIFY(pane->isSectionMade(last));
        } else {
            const bool back = how == u"backtab"_s;
            QWidget *from = back ? static_cast<QWidget *>(pane->saveBar()->applyButton()) : pane->checklistCard()->newItemField();
            QWidget *to = back ? static_cast<QWidget *>(pane->checklistCard()->newItemField()) : pane->saveBar()->applyButton();
            from->setFocus(Qt::TabFocusReason);
            QStringList reached;
            for (int i = 0; i < 200 && QApplication::focusWidget() != to; ++i) {
                QWidget *before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                QApplication::processEvents(); // the event loop turns between the user's keys
                QWidget *now = QApplication::focusWidget();
                if (const QString name = inputName(now); !name.isEmpty() && now != to) {
                    reached.append(name);
                    // The one-line field Tab reached is scrolled into view. (Shift+Tab from
                    // the save bar, outside the page, leaves the page where it is, and a text
                    // of several lines stays where Qt's scroll area puts it.)
                    if (!scroll->isAncestorOf(before) || !qobject_cast<QLineEdit *>(now))
                        continue;
                    const QRect at(now->mapTo(scroll->viewport(), QPoint(0, 0)), now->size());
                    QVERIFY2(scroll->viewport()->rect().contains(at),
                             qPrintable(name + u" at %1,%2 %3×%4 in %5"_s.arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(scroll->viewport()->height())));
                }
            }
            QCOMPARE(QApplication::focusWidget(), to);
            if (back)
                std::reverse(reached.begin(), reached.end());
            QCOMPARE(reached, inputs);
            for (int k = 0; k <= last; ++k)
                QVERIFY(pane->isSectionMade(k));
        }
        // The cards show their sections as they are made.
        const QList<RBCard *> cards = pane->sectionCards();
        QCOMPARE(cards.size(), sections.size());
        for (int k = 0; k <= last; ++k) {
            QVERIFY(cards.at(k)->isVisibleTo(pane));
            QCOMPARE(cards.at(k)->header()->titleLabel()->text(), RBSectionHeader::upperCased(L10n::t(sections.at(k).title)));
        }
        QStringList seen;
        for (RBCard *card : cards) {
            for (QWidget *w : card->findChildren<QWidget *>()) {
                if (const QString name = inputName(w); !name.isEmpty())
                    seen.append(name);
            }
        }
        QCOMPARE(QSet<QString>(seen.cbegin(), seen.cend()), QSet<QString>(inputs.cbegin(), inputs.cend()));
        QCOMPARE(pane->fieldRow(u"doors"_s)->lineEdit()->text(), model().fieldText(u"doors"_s));
        QVERIFY(!model().dirty());
    }

    // The sheet's first paint shows the cards at its top and the sections in view; the sections
    // below wait until they are reached. The first section, below the view of a short window,
    // is made once the focus comes into the pane: Tab from the checklist's field goes on into it.
    void sheetFirstPaintMakesWhatShows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("firstInView");

        QTest::newRow("tall window: the first section in view") << 1300 << true;
        QTest::newRow("short window: the first section below the view") << 420 << false;
    }

    void sheetFirstPaintMakesWhatShows()
    {
        QFETCH(int, height);
        QFETCH(bool, firstInView);
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        const QList<AdvanceSection> sections = model().sheet()->sections;
        const int count = int(sections.size());
        QWidget window;
        auto *holder = new QVBoxLayout(&window);
        // The focus stands outside the sheet, as in the list of shows the sheet was opened from.
        auto *elsewhere = new QLineEdit;
        holder->addWidget(elsewhere);
        auto *pane = new AdvanceSheetPane(store, model(), columbia);
        holder->addWidget(pane);
        elsewhere->setFocus();
        window.resize(1200, height);
        QList<bool> atFirstPaint;
        test::onFirstPaint(pane->saveBar(), [&] {
            for (int k = 0; k < count; ++k)
                atFirstPaint.append(pane->isSectionMade(k));
        });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(atFirstPaint.size(), count);
        QCOMPARE(atFirstPaint.first(), firstInView);
        QVERIFY(!atFirstPaint.last());
        QTest::qWait(200);
        QCOMPARE(pane->isSectionMade(0), firstInView);
        QVERIFY(!pane->isSectionMade(count - 1));

        QString firstInput;
        for (const AdvanceField &field : sections.first().fields) {
            if (field.isInput() && firstInput.isEmpty())
                firstInput = L10n::t(field.label);
        }
        pane->checklistCard()->newItemField()->setFocus(Qt::TabFocusReason);
        QVERIFY(pane->isSectionMade(0));
        QString reached;
        for (int i = 0; i < 50 && reached.isEmpty(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget *now = QApplication::focusWidget();
            if (qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now))
                reached = now->accessibleName();
        }
        QCOMPARE(reached, firstInput);
        if (!firstInView) {
            auto *scroll = pane->findChild<QScrollArea *>();
            QWidget *field = QApplication::focusWidget();
            QVERIFY(scroll->viewport()->rect().intersects(QRect(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size())));
        }
        QCOMPARE(pane->fieldRow(u"doors"_s)->lineEdit()->text(), model().fieldText(u"doors"_s));
    }

    // A sheet's cards stand in two columns where there is room (the checklist beside the
    // status, the link and the day sheet cards) and in one column where there is not, whatever
    // the sheet shown before them had: the next show's sheet in a window made narrower or
    // wider shows its cards as its own width wants from its first paint on.
    void sheetCardsTakeTheColumnsOfTheirWidth_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");

        QTest::newRow("wide after wide") << 1200 << 1200 << true;
        QTest::newRow("narrow after wide") << 1200 << 640 << false;
        QTest::newRow("wide after narrow") << 640 << 1200 << true;
        QTest::newRow("narrow after narrow") << 640 << 640 << false;
    }

    void sheetCardsTakeTheColumnsOfTheirWidth()
    {
        QFETCH(int, before);
        QFETCH(int, width);
        QFETCH(bool, beside);
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        const auto shown = [&](const QString &day, int windowWidth, QRect &status, QRect &checklist, QRect &link) {
            QVERIFY(openSheet(store, day));
            QWidget window;
            auto *holder = new QVBoxLayout(&window);
            holder->setContentsMargins(0, 0, 0, 0);
            auto *pane = new AdvanceSheetPane(store, model(), day);
            holder->addWidget(pane);
            window.resize(windowWidth, 800);
            // Where the cards stand as the pane first paints.
            const auto at = [pane](QWidget *w) { return QRect(w->mapTo(pane, QPoint(0, 0)), w->size()); };
            bool painted = false;
            test::onFirstPaint(pane->saveBar(), [&] {
                painted = true;
                status = at(pane->statusButton(u"in_progress"_s)->parentWidget());
                checklist = at(pane->checklistCard());
                link = at(pane->linkCard());
            });
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(painted);
            // And where they stay once the pane has settled.
            QTest::qWait(50);
            QCOMPARE(at(pane->checklistCard()), checklist);
            QCOMPARE(at(pane->linkCard()), link);
        };
        QRect status, checklist, link;
        shown(columbia, before, status, checklist, link);
        if (QTest::currentTestFailed())
            return;
        shown(koeln, width, status, checklist, link);
        if (QTest::currentTestFailed())
            return;
        const QString where = u"status %1,%2 %3x%4, checklist %5,%6, link %7,%8"_s.arg(status.x()).arg(status.y())
                                  .arg(status.width()).arg(status.height()).arg(checklist.x()).arg(checklist.y())
                                  .arg(link.x()).arg(link.y());
        if (beside) {
            // The checklist to the right of the status, the link card under the status.
            QVERIFY2(checklist.left() > status.right() && checklist.top() < status.bottom(), qPrintable(where));
            QVERIFY2(link.top() > status.bottom() && link.right() < checklist.left(), qPrintable(where));
        } else {
            // One column: the status, the checklist under it, the link card under the checklist.
            QVERIFY2(checklist.top() > status.bottom() && checklist.left() <= status.left() + 32, qPrintable(where));
            QVERIFY2(link.top() > checklist.bottom() && link.left() < status.right(), qPrintable(where));
        }
    }

    // The previous and next buttons step to the neighbours the list holds when they are
    // pressed, not those of the moment the pane was built.
    void neighboursFollowTheList()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        AdvanceSheetPane pane(store, model(), columbia);
        QVERIFY(pane.nextButton()->toolTip().contains(DayFormat::shortText(markthalle)));
        QJsonObject overview = QJsonDocument::fromJson(test::await(store.send(base, u"GET"_s))).object();
        QJsonArray rows;
        for (const QJsonValue &row : overview.value(u"rows"_s).toArray())
            if (row.toObject().value(u"date"_s).toString() != markthalle)
                rows.append(row);
        QCOMPARE(rows.size(), 2);
        overview.insert(u"rows"_s, rows);
        server.setReply(u"GET"_s, base, standin::Reply{200, QJsonDocument(overview).toJson()});
        test::await(model().reloadOverview(store));
        QVERIFY(pane.nextButton()->toolTip().contains(DayFormat::shortText(koeln)));
        QTest::mouseClick(pane.nextButton(), Qt::LeftButton);
        QTRY_COMPARE(model().selection(), std::optional<QString>(koeln));
    }

    void linkConfirmations_data()
    {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("new link") << false << true;
        QTest::newRow("switch off") << true << true;
        QTest::newRow("cancelled") << true << false;
    }

    void linkConfirmations()
    {
        QFETCH(bool, revoke);
        QFETCH(bool, confirmed);
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        const QString before = *model().sheet()->link;
        AdvanceSheetPane pane(store, model(), columbia);
        if (revoke)
            emit pane.linkCard()->revokeAsked();
        else
            emit pane.linkCard()->regenerateAsked();
        QMessageBox *box = pane.confirmation();
        QVERIFY(box && box->isVisible());
        QAbstractButton *choice = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            const bool yes = box->buttonRole(b) != QMessageBox::RejectRole;
            if (yes == confirmed)
                choice = b;
        }
        choice->click();
        if (!confirmed) {
            QTest::qWait(50);
            QVERIFY(server.requests(u"POST"_s, base + u"/"_s + columbia + u"/revoke"_s).isEmpty());
            QCOMPARE(model().sheet()->link, std::optional<QString>(before));
            return;
        }
        const QString action = revoke ? u"/revoke"_s : u"/regenerate"_s;
        QVERIFY(QTest::qWaitFor([&] { return !server.requests(u"POST"_s, base + u"/"_s + columbia + action).isEmpty() && !model().busy(); }, 5000));
        // The action carries no body.
        const standin::Request sent = server.requests(u"POST"_s, base + u"/"_s + columbia + action).first();
        QVERIFY(sent.body.isEmpty());
        QVERIFY(!sent.headers.contains(u"content-type"_s));
        if (revoke) {
            QVERIFY(!model().sheet()->link);
            QVERIFY(pane.linkCard()->createButton()); // back to the state without a link
            QCOMPARE(model().toast(), std::optional<QString>(u"Link switched off."_s));
        } else {
            QVERIFY(model().sheet()->link && *model().sheet()->link != before);
            QCOMPARE(pane.linkCard()->linkLabel()->fullText(), *model().sheet()->link);
            QCOMPARE(model().toast(), std::optional<QString>(u"New link created."_s));
        }
    }

    void toastClearsItself()
    {
        QWidget holder;
        holder.resize(400, 300);
        model().setToast(u"Saved"_s);
        RBToast toast(&model(), &AdvanceModel::changed, [this] { return model().toast(); },
                      [this] { model().setToast(std::nullopt); }, &holder);
        QVERIFY(toast.isVisibleTo(&holder));
        QTest::qWait(1200);
        model().setToast(u"Copied"_s); // a new message gets its own 2.2 seconds
        QTest::qWait(1200);
        QCOMPARE(toast.message(), u"Copied"_s);
        QVERIFY(QTest::qWaitFor([&] { return !model().toast(); }, 3000));
        QVERIFY(!toast.isVisibleTo(&holder));
    }

    // A show never opened before, chosen while the service is out of reach, says that its sheet
    // is not kept offline; once the service is back, a refresh opens it.
    void aShowNeverOpenedOffline()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        AdvanceDetailView detail(store);
        detail.resize(1200, 900);
        static_cast<QWidget &>(detail).show();
        const int port = server.port();
        server.stop();
        test::await(store.refresh(false)); // the service is out of reach
        QVERIFY(store.offlineSince());
        model().select(markthalle);
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"failed"_s; }, 10000));
        QVERIFY(store.offlineSince());
        QCOMPARE(model().sheetError(),
                 std::optional<QString>(u"This show's advance sheet is not kept offline. It opens once the service can be reached."_s));
        QVERIFY(server.start(port));
        test::await(store.refresh(false));
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"pane"_s && detail.pane()->date() == markthalle; }, 10000));
    }

    // Choosing another show replaces the sheet pane: the pane that leaves stops following
    // the model at once, so its cards and rows are neither built again nor emptied for a
    // sheet they never show (the checklist, link and day sheet cards of the show it was
    // made for stay as they were until it goes), while the new pane shows the new show.
    void aLeavingPaneStopsFollowingTheModel()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        QVERIFY(openSheet(store, columbia));
        AdvanceDetailView detail(store);
        detail.resize(1200, 900);
        static_cast<QWidget &>(detail).show();
        QCOMPARE(detail.state(), u"pane"_s);
        QPointer<AdvanceSheetPane> leaving = detail.pane();
        QPointer<QWidget> link = leaving->linkCard()->linkLabel();
        QVERIFY(link);
        QLineEdit *doors = leaving->fieldRow(u"doors"_s)->lineEdit();
        QCOMPARE(doors->text(), u"19:00"_s);
        const QList<QCheckBox *> items = leaving->checklistCard()->findChildren<QCheckBox *>();
        QCOMPARE(items.size(), 3);

        // Markthalle has no link and no checklist: a leaving pane that still followed the
        // model would rebuild its link card and checklist for no sheet, then for Markthalle's.
        model().select(markthalle);
        QVERIFY(leaving);
        QCOMPARE(detail.state(), u"loading"_s); // the leaving pane is retired
        QCOMPARE(leaving->linkCard()->linkLabel(), link.data());
        QCOMPARE(leaving->checklistCard()->findChildren<QCheckBox *>(), items);
        QCOMPARE(doors->text(), u"19:00"_s);
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"pane"_s && detail.pane()->date() == markthalle; }, 5000));
        QVERIFY(!detail.pane()->linkCard()->linkLabel());
        QCOMPARE(detail.pane()->fieldRow(u"doors"_s)->lineEdit()->text(), QString());
        if (leaving) { // still waiting to be deleted: untouched by Markthalle's sheet
            QCOMPARE(leaving->linkCard()->linkLabel(), link.data());
            QCOMPARE(doors->text(), u"19:00"_s);
        }
        // Back on the first show, a new pane shows it again in full.
        model().select(columbia);
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"pane"_s && detail.pane()->date() == columbia; }, 5000));
        QVERIFY(detail.pane()->linkCard()->linkLabel());
        QCOMPARE(detail.pane()->fieldRow(u"doors"_s)->lineEdit()->text(), u"19:00"_s);
        model().setFieldText(u"doors"_s, u"19:30"_s);
        QCOMPARE(detail.pane()->fieldRow(u"doors"_s)->lineEdit()->text(), u"19:30"_s);
    }

    void detailRetriesAFailedLoad()
    {
        standin::Server server;
        AppStore store;
        QCOMPARE(startOnSpring(server, store), QString());
        test::await(model().load(store));
        standin::Reply fail;
        fail.status = 500;
        fail.times = 1;
        server.setReply(u"GET"_s, base + u"/"_s + columbia, fail);
        AdvanceDetailView detail(store);
        model().select(columbia);
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"failed"_s; }, 5000));
        auto *state = detail.findChild<RBEmptyState *>();
        QVERIFY(state && state->actionButton());
        state->actionButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return detail.state() == u"pane"_s; }, 5000));
        QCOMPARE(detail.pane()->date(), columbia);
    }
};

QTEST_MAIN(AdvanceViewsTest)
#include "tst_advance_views.moc"
