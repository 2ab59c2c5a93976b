// The day sheet's cards follow the days in place: a card that showed one day and then another
// must draw exactly what a card made for the second day draws, and its buttons and links must
// act on the second day's data.

#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/Json.h"
#include "core/Settings.h"
#include "days/DayDetailView.h"
#include "days/DayFold.h"
#include "days/DayHeader.h"
#include "days/DayInfoCards.h"
#include "days/DayListModel.h"
#include "days/DayStayCards.h"
#include "days/DayStripBar.h"
#include "days/EventRow.h"
#include "days/ScheduleCard.h"
#include "days/ShowCard.h"
#include "design/AppLook.h"
#include "design/RBLinkButton.h"
#include "design/RBSettleBeforePaint.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>

#include <algorithm>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

// Everything a card can show: two entries with places, a show with links, a check-out, a
// hotel with its confirmation and phone, contacts, notes and files, and a few schedule items.
const char *const fullDay = R"({
  "date": "2025-06-06", "tz": "Europe/Berlin", "is_show": true,
  "entries": [
    {"type": "show", "locations": [{"name": "Columbiahalle", "address": "Columbiadamm 13", "city": "Berlin"}]},
    {"type": "travel", "locations": [{"name": "Tegel"}, {"city": "Hamburg"}]}
  ],
  "show": {"status": "hold", "hold_no": 2, "capacity": 3500, "ticket_price": 39.5, "currency": "EUR",
           "promoter": {"name": "Ute Kaiser", "company": "Trinity"}, "notes": "Curfew 23:00 sharp, no exceptions."},
  "advance": {"status": "in_progress", "done": 3, "total": 5},
  "checkout": [{"id": "k1", "name": "Hotel Adlon", "check_out_time": "11:00"}],
  "lodging": [{"id": "h1", "name": "Michelberger", "address": "Warschauer Str. 39", "phone": "+49 30 2977 8590",
               "confirmation": "MB-4471", "check_in": "2025-06-06", "check_in_time": "15:00",
               "check_out": "2025-06-07", "check_out_time": "11:00"}],
  "contacts": [{"id": "c1", "name": "Moira Campbell", "role": "Venue manager", "company": "Columbiahalle",
                "phone": "+49 30 1234", "email": "moira@venue.example"},
               {"id": "c2", "name": "Iona Fraser", "email": "iona@promoter.example"}],
  "notes": [{"id": "n1", "title": "Parking", "body": "Bus and truck park on the side street; permits are with the venue."},
            {"id": "n2", "body": "Bring the spare in-ear packs.", "restricted": true}],
  "documents": [{"id": "d1", "name": "Tech rider.pdf", "mime": "application/pdf", "url": "/files/d1", "note": "v3"},
                {"id": "d2", "name": "Stage plot.png", "mime": "image/png", "url": "/files/d2"}],
  "events": [
    {"id": "e1", "name": "Load-in", "start_local": "09:00", "end_local": "11:00", "minutes": 120},
    {"id": "e2", "name": "Soundcheck", "start_local": "16:00", "note": "Support checks after us", "audience": [{"label": "Crew"}]},
    {"id": "e3", "name": "Doors", "start_local": "19:00", "changed": true, "previous_local": "18:30", "tbc": true}
  ]
})";

// Another full day with other texts and fewer or more of each.
const char *const otherDay = R"({
  "date": "2025-06-07", "tz": "Europe/London", "is_show": true,
  "entries": [{"type": "festival", "locations": [{"name": "Roundhouse", "address": "Chalk Farm Road", "city": "London"}]}],
  "show": {"status": "confirmed", "supports": "The Openers", "agency": {"name": "Sam Field"}},
  "lodging": [{"id": "h2", "name": "The Hoxton, Holborn", "city": "London", "check_in": "2025-06-07"},
              {"id": "h3", "name": "Premier Inn", "address": "1 Kings Cross", "phone": "020 7946 0000", "confirmation": "PI-9"}],
  "contacts": [{"id": "c3", "name": "Jon Amos", "company": "Roundhouse", "phone": "020 7946 0101"},
               {"id": "c4", "name": "Ama Osei", "role": "Promoter rep"},
               {"id": "c5", "name": "Lee Park", "email": "lee@example.org"}],
  "notes": [{"id": "n3", "title": "Guest list", "body": "Closes at 17:00."}],
  "documents": [{"id": "d3", "name": "Settlement.xlsx", "mime": "application/vnd.ms-excel", "url": "/files/d3"}],
  "events": [{"id": "e4", "name": "Bus call", "start_local": "08:00"}]
})";

// Next to nothing: a day off without places, show, stay, contacts, notes or files.
const char *const bareDay = R"({"date": "2025-06-08", "entries": [{"type": "off"}]})";

// A day without any entry.
const char *const emptyDay = R"({"date": "2025-06-09"})";

// The cards of a day sheet in one column, as the sheet holds them.
struct Cards {
    Cards(AppStore &store, const DayDetail &first)
    {
        window.setFixedWidth(720);
        auto *column = new QVBoxLayout(&window);
        column->setSpacing(16);
        auto open = [this](const DaySheet &sheet) { opened.append(sheet); };
        header = new DayHeader(store, open);
        show = new ShowCard(store, open);
        schedule = new ScheduleCard(store, open);
        stay = new DayStayCards(first);
        info = new DayInfoCards(store, first, open);
        for (QWidget *w : {static_cast<QWidget *>(header), static_cast<QWidget *>(show), static_cast<QWidget *>(schedule),
                           static_cast<QWidget *>(stay), static_cast<QWidget *>(info)})
            column->addWidget(w);
        column->addStretch();
        header->setDay(first);
        show->setDay(first);
        schedule->setDay(first);
    }

    void setDay(const DayDetail &day)
    {
        header->setDay(day);
        show->setDay(day);
        schedule->setDay(day);
        stay->setDay(day);
        info->setDay(day);
    }

    // The texts on screen with where they sit, top to bottom: what a failure prints.
    QStringList texts() const
    {
        QStringList out;
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&window) && !label->text().isEmpty()) {
                const QRect at(label->mapTo(&window, QPoint()), label->size());
                out << QStringLiteral("%1 @%2,%3 %4x%5").arg(label->text()).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            }
        }
        out.sort();
        return out;
    }

    QList<DaySheet> opened; // the sheets the cards asked for
    QWidget window;
    DayHeader *header;
    ShowCard *show;
    ScheduleCard *schedule;
    DayStayCards *stay;
    DayInfoCards *info;
};

DayDetail decode(const char *json)
{
    return Json::decode<DayDetail>(QByteArray(json));
}

// What the window shows, as painted bit by bit (not the widget painted anew).
QImage onScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

void settle(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Layouts settle a level per turn of the event loop.
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        window.adjustSize();
    }
}

// The strip's day `i` from the first of June 2025 on, in `city`.
DaySummary stripDay(int i, const QString &city, const QString &type = QStringLiteral("show"))
{
    DaySummary d;
    d.date = QDate(2025, 6, 1).addDays(i).toString(Qt::ISODate);
    d.type = type;
    d.city = city;
    return d;
}

// Calls back at every paint of any widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void(QWidget *)> painted) : m_painted(std::move(painted)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_painted(static_cast<QWidget *>(watched));
        return false;
    }

private:
    std::function<void(QWidget *)> m_painted;
};

} // namespace

class DaySheetReuseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Settings::clear();
        Settings::setValue(QStringLiteral("language"), QStringLiteral("en"));
        AppLook::install(false);
        DayFold::shared().reloadForTesting();
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
    }

    void init()
    {
        m_opened.clear();
        Tour tour{QStringLiteral("t1"), QStringLiteral("Tour"), std::nullopt, QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")};
        m_store = std::make_unique<AppStore>();
        m_store->setTours({tour});
        TourAccess access;
        access.edit = true;
        for (const char *area : {"schedule", "contacts", "notes", "advancing", "money", "lodging"})
            access.areas.insert(QLatin1String(area), true);
        m_store->setAccess(access);
    }

    void anotherDayDrawsAsIfMadeForIt_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("open"); // the foldable cards open, else folded to their summaries
        const std::pair<const char *, std::pair<const char *, const char *>> pairs[] = {
            {"full to other", {fullDay, otherDay}}, {"other to full", {otherDay, fullDay}},
            {"full to bare", {fullDay, bareDay}},   {"bare to full", {bareDay, fullDay}},
            {"empty to other", {emptyDay, otherDay}}, {"other to empty", {otherDay, emptyDay}},
        };
        for (const auto &[name, days] : pairs) {
            for (bool open : {true, false})
                QTest::addRow("%s, %s", name, open ? "open" : "folded") << QByteArray(days.first) << QByteArray(days.second) << open;
        }
    }
    void anotherDayDrawsAsIfMadeForIt()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, open);
        unfold(open);
        const DayDetail before = decode(from.constData()), after = decode(to.constData());
        Cards fresh(*m_store, after);
        settle(fresh.window);
        Cards moved(*m_store, before);
        settle(moved.window);
        moved.setDay(after);
        settle(moved.window);
        const QStringList movedTexts = moved.texts(), freshTexts = fresh.texts();
        if (movedTexts != freshTexts) {
            for (const QString &t : movedTexts)
                if (!freshTexts.contains(t))
                    qWarning("only moved: %s", qPrintable(t));
            for (const QString &t : freshTexts)
                if (!movedTexts.contains(t))
                    qWarning("only fresh: %s", qPrintable(t));
        }
        QCOMPARE(movedTexts, freshTexts);
        QCOMPARE(moved.window.size(), fresh.window.size());
        const QImage want = onScreen(fresh.window), got = onScreen(moved.window);
        if (want != got) {
            want.save(QDir::temp().filePath(QStringLiteral("reuse-fresh.png")));
            got.save(QDir::temp().filePath(QStringLiteral("reuse-moved.png")));
        }
        QVERIFY2(want == got, "the moved cards draw otherwise than cards made for the day (see reuse-*.png in the temp folder)");
    }

    // Folded cards make their rows only when first opened, and then show the day shown by then.
    void cardsOpenedLaterShowTheirDay()
    {
        unfold(false);
        Cards later(*m_store, decode(fullDay));
        settle(later.window);
        const auto made = [&later](const QString &text) {
            const auto labels = later.window.findChildren<QLabel *>();
            return std::any_of(labels.begin(), labels.end(), [&text](QLabel *label) { return label->text() == text; });
        };
        QVERIFY(!made(QStringLiteral("Warschauer Str. 39")));
        QVERIFY(!made(QStringLiteral("Venue manager")));
        later.setDay(decode(otherDay));
        settle(later.window);
        unfold(true);
        settle(later.window);

        Cards fresh(*m_store, decode(otherDay));
        settle(fresh.window);
        QCOMPARE(later.texts(), fresh.texts());
        QCOMPARE(later.window.size(), fresh.window.size());
        QVERIFY2(onScreen(later.window) == onScreen(fresh.window), "cards opened later draw otherwise than cards made open");
    }

    void linksFollowTheDay()
    {
        unfold(true);
        Cards cards(*m_store, decode(fullDay));
        settle(cards.window);
        cards.setDay(decode(otherDay));
        settle(cards.window);

        // The map buttons search the new places.
        QStringList maps;
        for (QToolButton *button : cards.window.findChildren<QToolButton *>()) {
            if (button->isVisibleTo(&cards.window) && button->toolTip().startsWith(QStringLiteral("Open in Maps"))) {
                maps << button->toolTip();
                button->click();
            }
        }
        maps.sort();
        QCOMPARE(maps, (QStringList{QStringLiteral("Open in Maps: 1 Kings Cross"), QStringLiteral("Open in Maps: Chalk Farm Road"),
                                    QStringLiteral("Open in Maps: London")}));
        QCOMPARE(m_opened.size(), 3);
        for (const QUrl &url : std::as_const(m_opened))
            QVERIFY2(!url.toString().contains(QStringLiteral("Columbiadamm")) && !url.toString().contains(QStringLiteral("Warschauer")),
                     qPrintable(url.toString()));

        // Phone and e-mail links call and write to the new contacts.
        QStringList links;
        for (RBLinkButton *link : cards.window.findChildren<RBLinkButton *>()) {
            if (link->isVisibleTo(&cards.window))
                links << link->url().toString();
        }
        links.sort();
        QCOMPARE(links, (QStringList{QStringLiteral("mailto:lee@example.org"), QStringLiteral("tel:02079460000"),
                                     QStringLiteral("tel:02079460101")}));

        // A double click on a note opens the new day's note; the schedule row opens its item.
        for (QLabel *label : cards.window.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&cards.window) && label->text() == QStringLiteral("Guest list"))
                QTest::mouseDClick(label->parentWidget(), Qt::LeftButton);
        }
        for (EventRow *row : cards.window.findChildren<EventRow *>()) {
            if (row->isVisibleTo(&cards.window))
                QTest::mouseClick(row, Qt::LeftButton);
        }
        QCOMPARE(cards.opened, (QList<DaySheet>{DaySheet::editNote(QStringLiteral("n3")), DaySheet::editEvent(QStringLiteral("e4"))}));

        // Addresses and note bodies stay selectable.
        for (QLabel *label : cards.window.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&cards.window)
                && (label->text() == QStringLiteral("Chalk Farm Road") || label->text() == QStringLiteral("Closes at 17:00.")))
                QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
    }

    // The sheet shows another day laid out for it from its first paint on: a change deep in a
    // card used to reach the sheet a level per turn of the event loop, and the window painted the
    // cards in the places of the day before first.
    void sheetPaintsTheNewDayInPlace()
    {
        unfold(true);
        const DayDetail first = decode(fullDay), second = decode(otherDay);
        m_store->setSelectedDate(first.date);
        m_store->setDay(first);
        DayDetailView view(*m_store);
        view.resize(560, 900);
        settle(view);
        QList<std::pair<QPointer<QWidget>, QRect>> painted;
        const auto place = [&view](QWidget *w) { return QRect(w->mapTo(&view, QPoint()), w->size()); };
        PaintWatch watch([&](QWidget *w) {
            if (view.content() && view.content()->isAncestorOf(w))
                painted.append({w, place(w)});
        });
        m_store->setSelectedDate(second.date);
        m_store->setDay(second);
        QTest::qWait(200);
        QVERIFY(!painted.isEmpty());
        for (const auto &[w, at] : std::as_const(painted)) {
            if (w && w->isVisible())
                QCOMPARE(at, place(w));
        }
    }

    // The strip paints only the chips whose selection changed, and scrolls by moving what it
    // painted: after stepping through days it must look as a strip opened on the last day.
    void stripAfterSteppingDrawsAsOpenedThere()
    {
        QList<DaySummary> days;
        for (int i = 0; i < 40; ++i)
            days.append(stripDay(i, QStringLiteral("City %1").arg(i), i % 7 == 3 ? QStringLiteral("off") : QStringLiteral("show")));
        AppStore stepped, opened;
        for (AppStore *store : {&stepped, &opened})
            store->setDays(days);
        stepped.setSelectedDate(days.at(10).date);
        opened.setSelectedDate(days.at(14).date);
        DayStripBar a(stepped), b(opened);
        for (DayStripBar *strip : {&a, &b}) {
            strip->setFixedWidth(900);
            settle(*strip);
        }
        for (int i : {11, 12, 13, 14}) {
            stepped.setSelectedDate(days.at(i).date);
            QCoreApplication::processEvents();
        }
        settle(a);
        QCOMPARE(a.chips()->horizontalScrollBar()->value(), b.chips()->horizontalScrollBar()->value());
        QVERIFY(a.chips()->horizontalScrollBar()->value() > 0);
        QVERIFY2(onScreen(a) == onScreen(b), "the stepped strip shows otherwise than one opened on its day");
    }

    // A strip shown (the day sheet built again as the user comes back to it, or shown again
    // after the days were read while it was away) is painted scrolled to the selected day from
    // its first paint: it painted unscrolled first, and the window painted again right after
    // with the chips moved.
    void stripShownPaintsScrolledToItsDay()
    {
        QList<DaySummary> days;
        for (int i = 0; i < 60; ++i)
            days.append(stripDay(i, QStringLiteral("City %1").arg(i)));
        AppStore store;
        store.setDays(days);
        store.setSelectedDate(days.at(45).date);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(QStringLiteral("above"), &window));
        window.resize(900, 200);
        RBSettleBeforePaint::install(&window);
        settle(window);

        DayStripBar *strip = nullptr;
        for (const bool anew : {true, false}) {
            if (anew) {
                strip = new DayStripBar(store, &window);
                column->addWidget(strip);
            } else {
                strip->hide();
                QCoreApplication::processEvents();
                store.setSelectedDate(days.at(20).date);
                days[0].city = QStringLiteral("Elsewhere");
                store.setDays(days);
                QCoreApplication::processEvents();
            }
            QList<int> paintedAt;
            PaintWatch watch([&](QWidget *w) {
                if (w == strip->chips()->viewport())
                    paintedAt.append(strip->chips()->horizontalScrollBar()->value());
            });
            strip->show();
            // The paint asked for already comes before the next turn of the event loop, as when
            // the strip shows with the screen built in the same turn.
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &update);
            QTest::qWait(150);
            const int scrolled = strip->chips()->horizontalScrollBar()->value();
            QVERIFY(scrolled > 0);
            QVERIFY(!paintedAt.isEmpty());
            for (const int at : std::as_const(paintedAt))
                QCOMPARE(at, scrolled);
        }
    }

    // A place too long for the widest chip ends in an ellipsis inside the chip: the margin on the
    // chip's right looks as that of a chip whose place fits.
    void longPlacesStayInsideTheirChip()
    {
        QList<DaySummary> days;
        for (const QString &city : {QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"),
                                    QStringLiteral("Bath"), QStringLiteral("York")})
            days.append(stripDay(int(days.size()), city));
        AppStore store;
        store.setDays(days);
        store.setSelectedDate(days.at(2).date);
        DayStripBar strip(store);
        strip.setFixedWidth(900);
        settle(strip);
        const QImage shot = strip.chips()->viewport()->grab().toImage();
        const QRect longChip = strip.chips()->visualRect(strip.model()->index(0));
        const QRect shortChip = strip.chips()->visualRect(strip.model()->index(1));
        QVERIFY(longChip.width() > shortChip.width());
        // The 12 pixels between the text's room and the chip's right edge, over the text lines.
        const auto margin = [&shot](const QRect &chip) {
            return shot.copy(QRect(chip.right() - 3 - 12, chip.top() + 9, 12, chip.height() - 18));
        };
        QVERIFY2(margin(longChip) == margin(shortChip), "the long place runs into the chip's margin");
    }

private:
    static void unfold(bool open)
    {
        for (const char *key : {"show", "hotel", "people", "notes", "files"}) {
            if (DayFold::shared().isOpen(QLatin1String(key)) != open)
                DayFold::shared().toggle(QLatin1String(key));
        }
    }

    std::unique_ptr<AppStore> m_store;
    QList<QUrl> m_opened;
};

QTEST_MAIN(DaySheetReuseTest)
#include "tst_daysheet_reuse.moc"
