// The money list rows, the overview's figures and payout chart, the page kit, and the money
// section's list and overview against the stand-in, with screenshots for a reviewer.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBFitLabel.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "money/MoneyChartFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyTexts.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyKit.h"
#include "money/MoneyFmt.h"
#include "money/views/MoneyListRows.h"
#include "money/views/MoneyListView.h"
#include "money/views/MoneyOverviewPage.h"
#include "money/views/MoneyPage.h"
#include "money/views/MoneyPayoutChart.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "MoneyTest.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QAccessible>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QToolTip>

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

MoneyRow row(const QString &date, const QString &artist = u"a1"_s)
{
    MoneyRow r;
    r.date = date;
    r.artist.id = artist;
    return r;
}

MoneyTotal total(const QString &currency, std::optional<qint64> n)
{
    MoneyTotal t;
    t.currency = currency;
    t.n = n;
    return t;
}

QStringList labels(QWidget *widget)
{
    QStringList out;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            out << label->text();
    }
    for (RBFitLabel *label : widget->findChildren<RBFitLabel *>())
        out << label->text();
    return out;
}

void setGerman(bool german)
{
    Settings::setValue(u"language"_s, german ? u"de"_s : u"en"_s);
}

// A show of the list with every part its row shows.
MoneyRow fullRow()
{
    MoneyRow r = row(u"2025-06-14"_s);
    r.city = u"Leipzig"_s;
    r.place = u"Werk 2"_s;
    r.artist.name = u"The Tin Men"_s;
    r.hasDeal = true;
    r.summary = u"€ 8,000 vs 80 %"_s;
    r.currency = u"EUR"_s;
    MoneyTickets tickets;
    tickets.sold = 420;
    tickets.capacity = 600;
    r.tickets = tickets;
    MoneyRowResult result;
    result.total = 8000;
    r.result = result;
    return r;
}

// A change to a show's record, and whether the list's row shows it (on a tour with several
// artists or one; with today's day as the list reads it before and after).
struct ShowChange {
    const char *name;
    bool multi;
    const char *todayBefore, *todayAfter;
    void (*change)(MoneyRow &);
    bool shows;
    void (*base)(MoneyRow &) = nullptr; // the record before, from the full one
};

const ShowChange kShowChanges[] = {
    {"nothing", false, "2025-06-01", "2025-06-01", [](MoneyRow &) {}, false},
    {"the venue, not in the row", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.place = u"Werk 3"_s; }, false},
    {"the contract, not in the row", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.contractStatus = u"signed"_s; }, false},
    {"the city", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.city = u"Halle"_s; }, true},
    {"the city gone", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.city.reset(); }, true},
    {"the day", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.date = u"2025-06-15"_s; }, true},
    {"the deal's summary", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.summary = u"€ 9,000 flat"_s; }, true},
    {"no deal", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.hasDeal = false; }, true},
    {"the summary without a deal", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.summary = u"€ 9,000 flat"_s; }, false,
     [](MoneyRow &r) { r.hasDeal = false; }},
    {"tickets sold", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.tickets->sold = 421; }, true},
    {"the capacity", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.tickets->capacity = 650; }, true},
    {"tickets not counted", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.tickets->comps = 12; }, false},
    {"the capacity before any sale", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.tickets->capacity = 650; }, false,
     [](MoneyRow &r) { r.tickets->sold.reset(); }},
    {"the payout", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.result->total = 8000.5; }, true},
    {"another part of the result", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.result->fee = 100; }, false},
    {"the currency", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.currency = u"GBP"_s; }, true},
    {"settled", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.settled = true; }, true},
    {"cancelled", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.status = u"cancelled"_s; }, true},
    {"the artist on a tour of one", false, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.artist.name = u"Tin"_s; }, false},
    {"the artist on a tour of several", true, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.artist.name = u"Tin"_s; }, true},
    {"the artist's short name on a tour of several", true, "2025-06-01", "2025-06-01", [](MoneyRow &r) { r.artist.short_ = u"TTM"_s; },
     true},
    {"another day before the show", false, "2025-06-01", "2025-06-02", [](MoneyRow &) {}, false},
    {"the show's day comes", false, "2025-06-13", "2025-06-14", [](MoneyRow &) {}, true},
    {"the show's day passed", false, "2025-06-14", "2025-06-15", [](MoneyRow &) {}, true},
};

// The same for an invoice.
struct InvoiceChange {
    const char *name;
    void (*change)(MoneyInvoiceRow &);
    bool shows;
};

const InvoiceChange kInvoiceChanges[] = {
    {"nothing", [](MoneyInvoiceRow &) {}, false},
    {"the net, not in the row", [](MoneyInvoiceRow &r) { r.net = 900; }, false},
    {"the artist, not in the row", [](MoneyInvoiceRow &r) { r.artistName = u"Tin"_s; }, false},
    {"the number", [](MoneyInvoiceRow &r) { r.number = u"2025-015"_s; }, true},
    {"a draft without number", [](MoneyInvoiceRow &r) { r.number.reset(); }, true},
    {"the customer", [](MoneyInvoiceRow &r) { r.customerName = u"Werk 2"_s; }, true},
    {"the day", [](MoneyInvoiceRow &r) { r.day = u"2025-06-15"_s; }, true},
    {"a credit note", [](MoneyInvoiceRow &r) { r.kind = u"credit_note"_s; }, true},
    {"the gross", [](MoneyInvoiceRow &r) { r.gross = 1200.01; }, true},
    {"the currency", [](MoneyInvoiceRow &r) { r.currency = u"GBP"_s; }, true},
    {"paid", [](MoneyInvoiceRow &r) { r.status = u"paid"_s; }, true},
    {"overdue", [](MoneyInvoiceRow &r) { r.overdue = true; }, true},
};

MoneyInvoiceRow fullInvoice()
{
    MoneyInvoiceRow r;
    r.id = u"i1"_s;
    r.number = u"2025-014"_s;
    r.kind = u"invoice"_s;
    r.status = u"issued"_s;
    r.customerName = u"Astra Halle"_s;
    r.day = u"2025-06-14"_s;
    r.gross = 1200;
    r.currency = u"EUR"_s;
    r.overdue = false;
    return r;
}

// What a list row shows: its texts, the pill's tone and how its day is drawn.
QString shownBy(const MoneyListRow &row)
{
    const auto badge = row.badge();
    auto *label = row.titleLabel();
    return QStringList{row.lead(), row.title(), row.subLine(), row.amount(), badge ? badge->text : QString(),
                       badge ? QString::number(int(badge->tone.kind())) : QString(),
                       label ? QString::number(label->font().strikeOut()) : QString(), label ? label->toolTip() : QString()}
        .join(u'|');
}

// A row in a window of its own at a width, shown and painted.
QImage paintedAt(MoneyListRow *row, QWidget &window, int width)
{
    window.resize(width, row->sizeHint().height());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return row->grab().toImage();
}

// The box of what is drawn inside `area` of a row's picture: the pixels that differ from the
// ground at the row's corner (empty when nothing is drawn there).
QRect inkIn(const QImage &image, const QRect &area)
{
    const QColor ground = image.pixelColor(0, 0);
    QRect ink;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A show's row of the list, cancelled or not, painted 600 wide in a window of its own, and
// where its parts stand.
struct PaintedShow {
    QImage image;
    QRect day, title, sub, amount;
    bool layered = false; // the row or its title painted into a picture of its own first
};

PaintedShow paintedShow(bool cancelled)
{
    MoneyRow r = fullRow();
    if (cancelled)
        r.status = u"cancelled"_s;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new MoneyShowRow(r, false, u"2025-06-20"_s);
    layout->addWidget(row);
    PaintedShow out;
    out.image = paintedAt(row, window, 600);
    out.title = row->titleRect();
    out.day = QRect(0, 0, out.title.left() - 2, row->subRect().top() - 2);
    out.sub = row->subRect();
    out.amount = row->amountRect();
    out.layered = row->graphicsEffect() || row->titleLabel()->graphicsEffect();
    return out;
}

} // namespace

class MoneyOverviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        setGerman(false);
    }

    void showRowSub_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("hasDeal");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QVariant>("sold");
        QTest::addColumn<QVariant>("capacity");
        QTest::addColumn<QString>("artistName");
        QTest::addColumn<QString>("sub");
        QTest::newRow("deal and tickets") << false << true << u"€ 8,000 vs 80 %"_s << QVariant(120) << QVariant(400) << QString()
                                          << u"€ 8,000 vs 80 % · 120 / 400 tickets"_s;
        QTest::newRow("sold without capacity") << false << true << u"flat"_s << QVariant(1200) << QVariant() << QString()
                                               << u"flat · 1,200 tickets"_s;
        QTest::newRow("capacity without sold") << false << true << u"flat"_s << QVariant() << QVariant(400) << QString() << u"flat"_s;
        QTest::newRow("no deal") << false << false << u"ignored"_s << QVariant(5) << QVariant() << QString()
                                 << u"no deal yet · 5 tickets"_s;
        QTest::newRow("several artists") << true << false << QString() << QVariant() << QVariant() << u"Night Owls"_s
                                         << u"Night Owls · no deal yet"_s;
        QTest::newRow("artist without name") << true << true << u"flat"_s << QVariant() << QVariant() << QString() << u"flat"_s;
        QTest::newRow("nothing at all") << false << true << QString() << QVariant() << QVariant() << QString() << QString();
    }

    void showRowSub()
    {
        QFETCH(bool, multi);
        QFETCH(bool, hasDeal);
        QFETCH(QString, summary);
        QFETCH(QVariant, sold);
        QFETCH(QVariant, capacity);
        QFETCH(QString, artistName);
        QFETCH(QString, sub);
        MoneyRow r = row(u"2025-06-01"_s);
        r.hasDeal = hasDeal;
        if (!summary.isEmpty())
            r.summary = summary;
        if (!artistName.isEmpty())
            r.artist.name = artistName;
        if (sold.isValid() || capacity.isValid()) {
            MoneyTickets t;
            if (sold.isValid())
                t.sold = sold.toLongLong();
            if (capacity.isValid())
                t.capacity = capacity.toLongLong();
            r.tickets = t;
        }
        QCOMPARE(MoneyShowRow::sub(r, multi), sub);
    }

    void showRowBadge_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("hasDeal");
        QTest::addColumn<QString>("badge"); // empty: none
        QTest::addColumn<int>("tone");
        QTest::newRow("today with deal") << u"2025-06-01"_s << QString() << false << true << u"open"_s << int(RBTone::Warning);
        QTest::newRow("yesterday with deal") << u"2025-05-31"_s << QString() << false << true << u"open"_s << int(RBTone::Warning);
        QTest::newRow("tomorrow") << u"2025-06-02"_s << QString() << false << true << QString() << 0;
        QTest::newRow("settled") << u"2025-06-02"_s << QString() << true << true << u"settled"_s << int(RBTone::Accent);
        QTest::newRow("cancelled beats settled") << u"2025-05-01"_s << u"cancelled"_s << true << true << u"cancelled"_s
                                                 << int(RBTone::Neutral);
        QTest::newRow("no deal") << u"2025-05-01"_s << QString() << false << false << QString() << 0;
    }

    void showRowBadge()
    {
        QFETCH(QString, date);
        QFETCH(QString, status);
        QFETCH(bool, settled);
        QFETCH(bool, hasDeal);
        QFETCH(QString, badge);
        QFETCH(int, tone);
        MoneyRow r = row(date);
        if (!status.isEmpty())
            r.status = status;
        r.settled = settled;
        r.hasDeal = hasDeal;
        const auto got = MoneyShowRow::statusBadge(r, u"2025-06-01"_s);
        QCOMPARE(got.has_value(), !badge.isEmpty());
        if (got) {
            QCOMPARE(got->text, badge);
            QCOMPARE(int(got->tone.kind()), tone);
        }
    }

    void invoiceRows()
    {
        MoneyInvoiceRow r;
        r.id = u"i1"_s;
        r.status = u"issued"_s;
        QCOMPARE(MoneyInvoiceRowView::title(r), u"Draft"_s);
        QCOMPARE(MoneyInvoiceRowView::detail(r), u"–"_s);
        QCOMPARE(MoneyInvoiceRowView::pill(r), (MoneyBadge{u"Issued"_s, RBTone::Info}));
        r.number = u"2025-014"_s;
        r.kind = u"credit_note"_s;
        r.customerName = QString();
        r.day = u"2025-06-14"_s;
        QCOMPARE(MoneyInvoiceRowView::title(r), u"2025-014"_s);
        QCOMPARE(MoneyInvoiceRowView::detail(r), u"Credit note ·  · Sat, 14 Jun"_s);
        r.status = u"paid"_s;
        QCOMPARE(MoneyInvoiceRowView::pill(r).tone, RBTone(RBTone::Accent));
        r.status = u"disputed"_s;
        QCOMPARE(MoneyInvoiceRowView::pill(r), (MoneyBadge{u"disputed"_s, RBTone::Info}));
        r.status = u"cancelled"_s;
        QCOMPARE(MoneyInvoiceRowView::pill(r).tone, RBTone(RBTone::Neutral));
        r.overdue = true;
        QCOMPARE(MoneyInvoiceRowView::pill(r), (MoneyBadge{u"overdue"_s, RBTone::Danger}));
    }

    // The list builds a row again only when what names it changes: every part a row shows
    // changes the name, and what it does not show leaves the row as it is.
    void listRowNamesFollowWhatItShows_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<int>("at");
        for (int i = 0; i < int(std::size(kShowChanges)); ++i)
            QTest::newRow(qPrintable(u"show: "_s + QLatin1String(kShowChanges[i].name))) << false << i;
        for (int i = 0; i < int(std::size(kInvoiceChanges)); ++i)
            QTest::newRow(qPrintable(u"invoice: "_s + QLatin1String(kInvoiceChanges[i].name))) << true << i;
    }

    void listRowNamesFollowWhatItShows()
    {
        QFETCH(bool, invoice);
        QFETCH(int, at);
        QString before, after, shownBefore, shownAfter;
        bool shows = false;
        if (invoice) {
            const InvoiceChange &c = kInvoiceChanges[at];
            MoneyInvoiceRow a = fullInvoice(), b = fullInvoice();
            c.change(b);
            shows = c.shows;
            before = MoneyInvoiceRowView::content(a);
            after = MoneyInvoiceRowView::content(b);
            shownBefore = shownBy(MoneyInvoiceRowView(a, false));
            shownAfter = shownBy(MoneyInvoiceRowView(b, false));
        } else {
            const ShowChange &c = kShowChanges[at];
            MoneyRow a = fullRow();
            if (c.base)
                c.base(a);
            MoneyRow b = a;
            c.change(b);
            shows = c.shows;
            const QString todayA = QLatin1String(c.todayBefore), todayB = QLatin1String(c.todayAfter);
            before = MoneyShowRow::content(a, c.multi, todayA);
            after = MoneyShowRow::content(b, c.multi, todayB);
            shownBefore = shownBy(MoneyShowRow(a, c.multi, todayA));
            shownAfter = shownBy(MoneyShowRow(b, c.multi, todayB));
        }
        QCOMPARE(before != after, shows);
        // A row kept shows what a row made now would.
        if (before == after)
            QCOMPARE(shownAfter, shownBefore);
    }

    // A row draws its lines where they stand, whole or cut: the second line from the start of
    // its place, the amount against the end of its own, each within its line's height.
    void listRowTextsDrawnInTheirPlaces_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<int>("width");
        QTest::newRow("show") << false << 700;
        QTest::newRow("show, its line cut") << false << 190;
        QTest::newRow("invoice") << true << 700;
        QTest::newRow("invoice, its line cut") << true << 170;
    }

    void listRowTextsDrawnInTheirPlaces()
    {
        QFETCH(bool, invoice);
        QFETCH(int, width);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        MoneyListRow *row = nullptr;
        if (invoice) {
            MoneyInvoiceRow r = fullInvoice();
            r.customerName = u"Astra Halle, a customer with a long name"_s;
            row = new MoneyInvoiceRowView(r, false);
        } else {
            MoneyRow r = fullRow();
            r.summary = u"€ 8,000 vs 80 % of the door after costs, with a bonus"_s;
            row = new MoneyShowRow(r, false, u"2025-06-20"_s);
        }
        layout->addWidget(row);
        const QImage image = paintedAt(row, window, width);
        QVERIFY(!image.isNull());
        const QRect sub = row->subRect(), amount = row->amountRect();
        QVERIFY(!sub.isEmpty());
        QVERIFY(!amount.isEmpty());
        // Looked for in the whole band of each line, beyond its place, short of the right column.
        const int rightColumn = std::min(amount.left(), row->badgeRect().isEmpty() ? amount.left() : row->badgeRect().left());
        const QRect subInk = inkIn(image, QRect(0, sub.top() - 1, rightColumn - 1, image.height() - sub.top() + 1));
        QVERIFY(!subInk.isEmpty());
        QVERIFY2(sub.contains(subInk), qPrintable(u"%1 outside %2"_s.arg(QDebug::toString(subInk), QDebug::toString(sub))));
        QVERIFY(subInk.left() - sub.left() <= 3);
        const QRect amountInk = inkIn(image, QRect(sub.right() + 2, 0, image.width(), amount.bottom() + 2));
        QVERIFY(!amountInk.isEmpty());
        QVERIFY2(amount.contains(amountInk), qPrintable(u"%1 outside %2"_s.arg(QDebug::toString(amountInk), QDebug::toString(amount))));
        QVERIFY(amount.right() - amountInk.right() <= 3);
        // A cut line ends with its mark, within its place.
        if (sub.width() < QFontMetrics(Fs::system(Fs::scaled(12))).horizontalAdvance(row->subLine()))
            QVERIFY(sub.right() - subInk.right() <= 12);
    }

    // A cancelled show's day is drawn struck through, as its city is: a line across the day's
    // ink that the day of the same show not cancelled lacks.
    void cancelledShowDayDrawnStruckThrough()
    {
        // The widest run of drawn pixels on one pixel row of the day, against the day's width.
        const auto strikeOf = [](bool cancelled) {
            const PaintedShow painted = paintedShow(cancelled);
            const QImage &image = painted.image;
            const QRect ink = inkIn(image, painted.day);
            const QColor ground = image.pixelColor(0, 0);
            int widest = 0;
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                int run = 0;
                for (int x = ink.left(); x <= ink.right(); ++x) {
                    run = image.pixelColor(x, y) != ground ? run + 1 : 0;
                    widest = std::max(widest, run);
                }
            }
            return std::pair(widest, ink.width());
        };
        const auto [plainRun, plainWidth] = strikeOf(false);
        const auto [struckRun, struckWidth] = strikeOf(true);
        QVERIFY(plainWidth > 0);
        QVERIFY(plainRun < plainWidth * 3 / 4);
        QVERIFY(struckRun >= struckWidth * 3 / 4);
    }

    // A cancelled show's row is drawn see-through, every part of it, its title (a text widget
    // of its own) too: the strongest ink of each part stands about 0.55 as far from the ground
    // as the same part of the row not cancelled; where the strike crosses a letter of the day
    // or the city the two see-through inks add up (1 - 0.45 * 0.45, about 0.8). The row draws
    // so itself, with no picture of its own painted first (an opacity effect) for it or its
    // title.
    void cancelledShowRowDrawnSeeThrough()
    {
        // How far the strongest ink inside `area` stands from the ground, in the channel that
        // differs most.
        const auto strongest = [](const QImage &image, const QRect &area) {
            const QColor ground = image.pixelColor(0, 0);
            int most = 0;
            const QRect inside = area.intersected(image.rect());
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    most = std::max({most, std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                                     std::abs(c.blue() - ground.blue())});
                }
            }
            return most;
        };
        const PaintedShow plain = paintedShow(false);
        const PaintedShow faded = paintedShow(true);
        QVERIFY(!plain.image.isNull());
        QVERIFY(!faded.image.isNull());
        QVERIFY(!plain.layered);
        QVERIFY(!faded.layered);
        struct Part {
            const char *name;
            QRect PaintedShow::*place;
            bool struck;
        };
        const QList<Part> parts{{"day", &PaintedShow::day, true},
                                {"city", &PaintedShow::title, true},
                                {"second line", &PaintedShow::sub, false},
                                {"payout", &PaintedShow::amount, false}};
        for (const Part &part : parts) {
            const int full = strongest(plain.image, plain.*part.place);
            const int seen = strongest(faded.image, faded.*part.place);
            QVERIFY2(full > 60, part.name);
            const double ratio = double(seen) / full;
            QVERIFY2(ratio > 0.4 && ratio < (part.struck ? 0.85 : 0.7),
                     qPrintable(u"%1: %2 of %3"_s.arg(QLatin1String(part.name)).arg(seen).arg(full)));
        }
    }

    // A row keeps its lines cut to the width it was painted at: painted at another width it
    // looks as a row made at that width, narrower (the lines cut) and wider again (whole).
    void listRowsPaintAtEachWidthAsNew_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::newRow("show, narrower") << false << 900 << 190;
        QTest::newRow("show, wider") << false << 190 << 900;
        QTest::newRow("invoice, narrower") << true << 900 << 170;
        QTest::newRow("invoice, wider") << true << 170 << 900;
    }

    void listRowsPaintAtEachWidthAsNew()
    {
        QFETCH(bool, invoice);
        QFETCH(int, first);
        QFETCH(int, then);
        const auto make = [invoice]() -> MoneyListRow * {
            if (invoice) {
                MoneyInvoiceRow r = fullInvoice();
                r.customerName = u"Astra Halle, a customer with a long name"_s;
                return new MoneyInvoiceRowView(r, false);
            }
            MoneyRow r = fullRow();
            r.summary = u"€ 8,000 vs 80 % of the door after costs, with a bonus"_s;
            return new MoneyShowRow(r, false, u"2025-06-20"_s);
        };
        QWidget resized, fresh;
        for (QWidget *window : {&resized, &fresh}) {
            auto *layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(make());
        }
        auto *kept = resized.findChild<MoneyListRow *>();
        auto *made = fresh.findChild<MoneyListRow *>();
        const QImage wide = paintedAt(kept, resized, first);
        QVERIFY(!wide.isNull());
        const QImage again = paintedAt(kept, resized, then);
        const QImage expected = paintedAt(made, fresh, then);
        QVERIFY(!expected.isNull());
        QCOMPARE(kept->size(), made->size());
        // The second line is cut at the narrow width and whole at the wide one.
        QCOMPARE(kept->subRect().width() < QFontMetrics(Fs::system(Fs::scaled(12))).horizontalAdvance(kept->subLine()),
                 then < first);
        QCOMPARE(again, expected);
        QVERIFY(again != wide);
    }

    // A list row draws its texts itself but its title: each part where the reader looks for it,
    // the amount and the pill whole on the right however narrow the list, the lines cut
    // instead, and the tooltips and the readers' texts of the labels it replaces.
    void listRowsDrawTheirTexts_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge"); // empty: none
        QTest::newRow("show with payout, open") << false << u"Leipzig"_s << true << u"2020-01-04"_s << u"Leipzig"_s << u"open"_s;
        QTest::newRow("show to come, no city") << false << QString() << false << u"2999-01-04"_s << u"–"_s << QString();
        QTest::newRow("invoice") << true << QString() << true << QString() << u"2025-014"_s << u"Issued"_s;
    }

    void listRowsDrawTheirTexts()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, city);
        QFETCH(bool, total);
        QFETCH(QString, date);
        QFETCH(QString, title);
        QFETCH(QString, badge);
        std::unique_ptr<MoneyListRow> made;
        QString sub;
        if (invoice) {
            MoneyInvoiceRow r;
            r.id = u"i1"_s;
            r.status = u"issued"_s;
            r.number = title;
            r.customerName = u"Astra Halle, a customer with a long name that needs more room than there is"_s;
            r.gross = 1200;
            r.currency = u"EUR"_s;
            sub = MoneyInvoiceRowView::detail(r);
            made.reset(new MoneyInvoiceRowView(r, false));
        } else {
            MoneyRow r = row(date);
            if (!city.isEmpty())
                r.city = city;
            r.hasDeal = true;
            r.summary = u"€ 8,000 vs 80 % of the door after costs, with a long bonus clause"_s;
            r.currency = u"EUR"_s;
            if (total) {
                MoneyRowResult result;
                result.total = 8000;
                r.result = result;
            }
            sub = MoneyShowRow::sub(r, false);
            made.reset(new MoneyShowRow(r, false));
            QCOMPARE(made->lead(), MoneyFmt::day(date));
        }
        MoneyListRow *rowView = made.get();
        // One widget but for the title, a text of its own that a user finds again on the detail.
        QVERIFY(rowView->titleLabel());
        QCOMPARE(rowView->findChildren<QWidget *>(), QList<QWidget *>{rowView->titleLabel()});
        QCOMPARE(rowView->titleLabel()->text(), title);
        QCOMPARE(rowView->title(), title);
        QCOMPARE(rowView->subLine(), sub);
        QCOMPARE(rowView->amount().isEmpty(), !total);
        QCOMPARE(rowView->badge() ? rowView->badge()->text : QString(), badge);
        auto *accessible = QAccessible::queryAccessibleInterface(rowView);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), invoice ? title : rowView->lead() + u", "_s + title);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(made.release());
        for (const int width : {480, 200}) {
            window.resize(width, rowView->sizeHint().height());
            window.show();
            // Active, as under a user's pointer: a window becoming active closes a shown tooltip.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QVERIFY(rowView->width() >= width);
            // The right column stays whole and never meets the lines.
            const QRect amount = rowView->amountRect(), pill = rowView->badgeRect();
            QCOMPARE(amount.isEmpty(), !total);
            QCOMPARE(pill.isEmpty(), badge.isEmpty());
            int right = rowView->width();
            for (const QRect &r : {amount, pill}) {
                if (r.isEmpty())
                    continue;
                QVERIFY(rowView->rect().contains(r));
                right = std::min(right, r.left());
            }
            QVERIFY(rowView->titleRect().right() < right);
            QVERIFY(rowView->titleLabel()->isVisible());
            QCOMPARE(rowView->titleLabel()->geometry(), rowView->titleRect());
            QVERIFY(rowView->subRect().right() < right);
            QVERIFY(rowView->subRect().top() > rowView->titleRect().top());
            QVERIFY(rowView->height() >= rowView->subRect().bottom() + 1);
            if (!pill.isEmpty()) {
                // The pill is drawn: its fill differs from the row's ground beside it.
                const QImage image = rowView->grab().toImage();
                QVERIFY(image.pixelColor(pill.left() + pill.height() / 2, pill.center().y())
                        != image.pixelColor(pill.left() - 3, pill.center().y()));
            }

            // The first line's tooltip is the city (none without one, nor where the day leaves
            // the city no room to point at); the second line's is itself. Each is asked for
            // where the pointer rests, as a user does, after the previous tip has gone (a
            // hidden tip lingers a moment).
            const QString cityTip = invoice || rowView->titleRect().isEmpty() ? QString() : city;
            const std::pair<QPoint, QString> tips[] = {{rowView->titleRect().center(), cityTip},
                                                       {rowView->subRect().center(), sub}};
            for (const auto &[at, tip] : tips) {
                QToolTip::hideText();
                QTRY_VERIFY(!QToolTip::isVisible());
                QWidget *under = rowView->childAt(at);
                QWidget *target = under ? under : rowView;
                QHelpEvent help(QEvent::ToolTip, target->mapFrom(rowView, at), rowView->mapToGlobal(at));
                QApplication::sendEvent(target, &help);
                if (tip.isEmpty())
                    QVERIFY(!QToolTip::isVisible());
                else
                    QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
            }
        }
        QToolTip::hideText();
    }

    void totalStats_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<qint64>("nSettled");
        QTest::addColumn<QVariant>("open");
        QTest::addColumn<QVariant>("commission");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("expectedCaption");
        QTest::addColumn<QString>("settledValue");
        QTest::addColumn<QString>("settledCaption");
        const QStringList three{u"Expected"_s, u"Guarantee"_s, u"Settled"_s};
        QTest::newRow("one show, none settled") << qint64(1) << qint64(0) << QVariant(0.0) << QVariant() << three
                                                << u"from 1 show with deal"_s << u"0 / 1"_s << u"no show settled yet"_s;
        QTest::newRow("no shows") << qint64(0) << qint64(0) << QVariant() << QVariant(0.0) << three << u"from 0 shows with deal"_s
                                  << u"0 / 0"_s << u"no show settled yet"_s;
        QTest::newRow("open and commission") << qint64(4) << qint64(2) << QVariant(-50.0) << QVariant(300.0)
                                             << (three + QStringList{u"Still open"_s, u"Commissions"_s})
                                             << u"from 4 shows with deal"_s << u"2 / 4"_s << u"1,000.00 EUR"_s;
    }

    void totalStats()
    {
        QFETCH(qint64, n);
        QFETCH(qint64, nSettled);
        QFETCH(QVariant, open);
        QFETCH(QVariant, commission);
        QFETCH(QStringList, titles);
        QFETCH(QString, expectedCaption);
        QFETCH(QString, settledValue);
        QFETCH(QString, settledCaption);
        MoneyTotal t = total(u"EUR"_s, n);
        t.expected = 9440;
        t.settled = 1000;
        if (open.isValid())
            t.open = open.toDouble();
        if (commission.isValid())
            t.commission = commission.toDouble();
        const QList<FinStat> stats = MoneyOverviewPage::totalStats(t, n, nSettled);
        QStringList got;
        for (const FinStat &s : stats)
            got << s.title;
        QCOMPARE(got, titles);
        QCOMPARE(stats.at(0).value, u"9,440.00 EUR"_s);
        QCOMPARE(stats.at(0).caption, std::optional(expectedCaption));
        QCOMPARE(stats.at(1).value, u"–"_s);
        QCOMPARE(stats.at(2).value, settledValue);
        QCOMPARE(stats.at(2).caption, std::optional(settledCaption));
        if (titles.size() > 3) {
            QCOMPARE(stats.at(3).tone, std::optional(RBTone(RBTone::Warning)));
            QCOMPARE(stats.at(3).value, u"\u221250.00 EUR"_s);
            QCOMPARE(stats.at(4).caption, std::optional(u"agency + management"_s));
        }
    }

    void budgetFigures()
    {
        MoneyBudget b;
        b.base = u"GBP"_s;
        b.planned = 1000;
        b.left = -20;
        QList<FinStat> stats = MoneyOverviewPage::budgetStats(b);
        QCOMPARE(stats.size(), 4);
        QCOMPARE(stats.at(1).value, u"–"_s);
        QCOMPARE(stats.at(2).tone, std::optional(RBTone(RBTone::Danger)));
        QCOMPARE(stats.at(3).value, u"–"_s);
        QVERIFY(!stats.at(3).tone);
        QCOMPARE(MoneyOverviewPage::signedAmount(1200, u"GBP"_s), u"+1,200.00 GBP"_s);
        QCOMPARE(MoneyOverviewPage::signedAmount(-300, u"GBP"_s), u"\u2212300.00 GBP"_s);
        QCOMPARE(MoneyOverviewPage::signedAmount(0, u"GBP"_s), u"0.00 GBP"_s);
        b.resultPlanned = -5;
        QCOMPARE(MoneyOverviewPage::budgetStats(b).at(3).tone, std::optional(RBTone(RBTone::Danger)));
    }

    void noDealWarning()
    {
        QVERIFY(!MoneyOverviewPage::noDealText(std::nullopt));
        QVERIFY(!MoneyOverviewPage::noDealText(0));
        QCOMPARE(MoneyOverviewPage::noDealText(1), std::optional(u"1 show has no deal yet."_s));
        QCOMPARE(MoneyOverviewPage::noDealText(3), std::optional(u"3 shows have no deal yet."_s));
        setGerman(true);
        QCOMPARE(MoneyOverviewPage::noDealText(3), std::optional(u"Bei 3 Shows fehlt noch der Deal."_s));
        setGerman(false);
    }

    void payoutCurrency()
    {
        QVERIFY(!MoneyPayoutChart::currency({}));
        QCOMPARE(MoneyPayoutChart::currency({total(u"EUR"_s, 2), total(u"GBP"_s, 2)}), std::optional(u"EUR"_s));
        QCOMPARE(MoneyPayoutChart::currency({total(u"EUR"_s, std::nullopt), total(u"GBP"_s, 1)}), std::optional(u"GBP"_s));
    }

    void payoutBars()
    {
        const QString today = u"2025-06-10"_s;
        QList<MoneyRow> rows;
        const auto add = [&](const QString &date, const QString &currency, std::optional<double> total, const QString &artist = u"a1"_s) {
            MoneyRow r = row(date, artist);
            r.currency = currency;
            if (total) {
                MoneyRowResult result;
                result.total = total;
                r.result = result;
            } else {
                r.result = MoneyRowResult{};
            }
            r.artist.name = artist == u"a1"_s ? u"The Brindles"_s : u"Night Owls"_s;
            r.artist.short_ = artist == u"a1"_s ? std::optional(u"Brindles"_s) : std::nullopt;
            rows << r;
            return &rows.last();
        };
        add(u"2025-06-01"_s, u"EUR"_s, 100)->settled = true;
        add(u"2025-06-05"_s, u"EUR"_s, 200)->source = u"estimate"_s;
        add(u"2025-06-10"_s, u"EUR"_s, 300);
        add(u"2025-06-11"_s, u"EUR"_s, 400, u"a2"_s);
        add(u"2025-06-12"_s, u"EUR"_s, 500)->status = u"cancelled"_s;
        add(u"2025-06-13"_s, u"EUR"_s, std::nullopt);
        add(u"2025-06-14"_s, u"GBP"_s, 600);
        const QList<MoneyTotal> totals{total(u"EUR"_s, 6), total(u"GBP"_s, 1)};

        const auto bars = MoneyPayoutChart::bars(rows, totals, true, today);
        QCOMPARE(bars.size(), 4);
        QCOMPARE(bars.at(0), (MoneyPayoutChart::Bar{u"show:2025-06-01|a1"_s, u"01/06 · Brindles"_s, 100, u"settled"_s}));
        QCOMPARE(bars.at(1).kind, u"estimate"_s);
        QCOMPARE(bars.at(2).kind, u"open"_s);     // today
        QCOMPARE(bars.at(3).kind, u"upcoming"_s); // tomorrow
        QCOMPARE(bars.at(3).label, u"11/06 · Night Owls"_s);
        QCOMPARE(MoneyPayoutChart::bars(rows, totals, false, today).at(0).label, u"01/06"_s);

        QStringList legend;
        for (const auto &entry : MoneyPayoutChart::scale(bars))
            legend << entry.first;
        QCOMPARE(legend, (QStringList{u"settled"_s, u"open"_s, u"upcoming"_s, u"estimate"_s}));
        QCOMPARE(MoneyPayoutChart::scale(bars.mid(2, 1)).size(), 1);

        // Fewer than three bars of the main currency: no chart.
        MoneyPayoutChart few(rows.mid(0, 2), totals, false);
        QVERIFY(!few.hasChart());
        MoneyPayoutChart enough(rows, totals, false);
        QVERIFY(enough.hasChart());
    }

    // The payout chart below the fold is made, bars and all, once the reader scrolls to it:
    // it then shows a bar for each show of the main currency that has a payout and is not
    // cancelled; with fewer than three such shows there is no chart at all.
    void payoutChartMadeWhenScrolledTo_data()
    {
        QTest::addColumn<QStringList>("cancelled");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("four shows, one cancelled") << QStringList{u"2025-06-07"_s}
                                                   << QStringList{u"01/06"_s, u"04/06"_s, u"09/06"_s};
        QTest::newRow("four shows") << QStringList() << QStringList{u"01/06"_s, u"04/06"_s, u"07/06"_s, u"09/06"_s};
        QTest::newRow("two of them cancelled") << QStringList{u"2025-06-04"_s, u"2025-06-07"_s} << QStringList();
    }

    void payoutChartMadeWhenScrolledTo()
    {
        QFETCH(QStringList, cancelled);
        QFETCH(QStringList, days);
        QList<MoneyRow> rows;
        double payout = 100;
        for (const QString &date : {u"2025-06-01"_s, u"2025-06-04"_s, u"2025-06-07"_s, u"2025-06-09"_s}) {
            MoneyRow r = row(date);
            r.currency = u"EUR"_s;
            MoneyRowResult result;
            result.total = payout;
            payout += 100;
            r.result = result;
            if (cancelled.contains(date))
                r.status = u"cancelled"_s;
            rows << r;
        }
        // A show without a payout and one in another currency have no bar.
        MoneyRow open = row(u"2025-06-02"_s);
        open.currency = u"EUR"_s;
        open.result = MoneyRowResult{};
        rows << open;
        MoneyRow pounds = row(u"2025-06-03"_s);
        pounds.currency = u"GBP"_s;
        MoneyRowResult result;
        result.total = 900.0;
        pounds.result = result;
        rows << pounds;

        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *above = new QWidget;
        above->setFixedHeight(1500);
        column->addWidget(above);
        auto *chart = new MoneyPayoutChart(rows, {total(u"EUR"_s, 5), total(u"GBP"_s, 1)}, false);
        column->addWidget(chart);
        scroll.setWidget(page);
        scroll.resize(700, 400);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QCOMPARE(chart->hasChart(), !days.isEmpty());
        if (days.isEmpty()) {
            QVERIFY(chart->isHidden());
            return;
        }
        QTest::qWait(50);
        QVERIFY(!chart->findChild<QChartView *>()); // out of sight: not made yet

        QTest::keyClick(scroll.verticalScrollBar(), Qt::Key_End);
        QTRY_VERIFY(chart->findChild<QChartView *>());
        QChart *made = chart->findChild<QChartView *>()->chart();
        QList<QAbstractAxis *> axes = made->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        auto *x = qobject_cast<QBarCategoryAxis *>(axes.first());
        QVERIFY(x);
        QCOMPARE(x->categories(), days);
    }

    void chartDays()
    {
        QCOMPARE(MoneyChartFmt::day(u"2025-06-01"_s), u"01/06"_s);
        QCOMPARE(MoneyChartFmt::day(u"2025-06-01T23:30:00+02:00"_s), u"01/06"_s);
        QCOMPARE(MoneyChartFmt::day(u"TBA"_s), u"TBA"_s);
        QCOMPARE(MoneyChartFmt::day(QString()), QString());
        setGerman(true);
        QCOMPARE(MoneyChartFmt::day(u"2025-06-01"_s), u"01.06."_s);
        setGerman(false);
    }

    void pageWidths_data()
    {
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("wide");
        QTest::newRow("unset") << QVariant() << 966 << 1150;
        QTest::newRow("1") << QVariant(1.0) << 840 << 1000;
        QTest::newRow("1.45") << QVariant(1.45) << 1218 << 1450;
    }

    void pageWidths()
    {
        QFETCH(QVariant, scale);
        QFETCH(int, normal);
        QFETCH(int, wide);
        if (scale.isValid())
            Settings::setValue(u"textScale"_s, scale);
        else
            Settings::remove(u"textScale"_s);
        QCOMPARE(MoneyPage::columnWidth(false), normal);
        QCOMPARE(MoneyPage::columnWidth(true), wide);
        Settings::remove(u"textScale"_s);
    }

    void statGridLayouts()
    {
        const auto stats = [](int n) {
            QList<FinStat> out;
            for (int i = 0; i < n; ++i)
                out << FinStat{QString::number(i), u"1"_s, {}, {}};
            return out;
        };
        FinStatGrid none(stats(0));
        QVERIFY(none.findChildren<RBStatTile *>().isEmpty());
        FinStatGrid even(stats(4));
        QCOMPARE(even.findChildren<RBStatGrid *>().size(), 1);
        // An odd number: one row while it fits, as tall as that row alone; else the first
        // figure above the others; and back. Every figure shows once in either.
        const int wide = 3 * RBStatGrid::minimumTileWidth() + 16;
        FinStatGrid odd(stats(3));
        RBStatGrid rowAlone(3);
        for (const FinStat &stat : stats(3))
            rowAlone.addTile(new RBStatTile(stat.title, stat.value, stat.caption, stat.tone));
        const auto shownTitles = [&odd] {
            QStringList out;
            for (RBStatTile *tile : odd.findChildren<RBStatTile *>()) {
                if (tile->isVisibleTo(&odd))
                    out << tile->findChildren<QLabel *>().first()->text();
            }
            out.sort();
            return out;
        };
        odd.resize(wide, 200);
        odd.show();
        QVERIFY(odd.oneRow());
        QCOMPARE(odd.heightForWidth(wide), rowAlone.heightForWidth(wide));
        QCOMPARE(shownTitles(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
        // The first figure above the other two, side by side; the same tiles, not new ones.
        const auto tileAt = [&odd](const QString &title) -> QWidget * {
            for (RBStatTile *tile : odd.findChildren<RBStatTile *>()) {
                if (tile->findChildren<QLabel *>().first()->text() == title)
                    return tile;
            }
            return nullptr;
        };
        const auto topOf = [&odd](QWidget *w) { return w->mapTo(&odd, QPoint(0, 0)).y(); };
        const auto leftOf = [&odd](QWidget *w) { return w->mapTo(&odd, QPoint(0, 0)).x(); };
        QCOMPARE(topOf(tileAt(u"0"_s)), topOf(tileAt(u"2"_s)));
        const int narrow = 2 * RBStatGrid::minimumTileWidth() + 8;
        odd.resize(narrow, 200);
        QTRY_VERIFY(!odd.oneRow());
        QCOMPARE(shownTitles(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
        QCOMPARE(odd.findChildren<RBStatTile *>().size(), 3);
        QTRY_VERIFY(topOf(tileAt(u"1"_s)) > topOf(tileAt(u"0"_s)) + tileAt(u"0"_s)->height() - 1);
        QCOMPARE(topOf(tileAt(u"1"_s)), topOf(tileAt(u"2"_s)));
        QVERIFY(leftOf(tileAt(u"1"_s)) < leftOf(tileAt(u"2"_s)));
        QCOMPARE(tileAt(u"0"_s)->width(), odd.width());
        QVERIFY(odd.heightForWidth(narrow) > rowAlone.heightForWidth(wide));
        odd.resize(wide, 200);
        QTRY_VERIFY(odd.oneRow());
        QCOMPARE(shownTitles(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
        QTRY_COMPARE(topOf(tileAt(u"0"_s)), topOf(tileAt(u"2"_s)));
        QVERIFY(leftOf(tileAt(u"0"_s)) < leftOf(tileAt(u"1"_s)));
        QVERIFY(leftOf(tileAt(u"1"_s)) < leftOf(tileAt(u"2"_s)));
        QCOMPARE(odd.heightForWidth(wide), rowAlone.heightForWidth(wide));
    }

    // The money section against the stand-in: the list with its menus, the overview page.
    void sectionAgainstTheStandin()
    {
        standin::Server server;
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));

        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            for (const bool german : {false, true}) {
                AppLook::shared().setAppearance(mode);
                setGerman(german);
                MoneyModel::shared().reset();
                MoneyTest::Section section = MoneyTest::section(store);
                MoneyListView *list = section.list;
                MoneyDetailView *detail = section.detail;
                QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"overview"_s, 10000);
                QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoices(), 10000);
                QTRY_VERIFY(detail->current()->findChild<MoneyPayoutChart *>() == nullptr
                            || detail->current()->findChild<MoneyPayoutChart *>());
                if (!german && mode == u"light"_s) {
                    QCOMPARE(list->exportEntries(),
                             (QStringList{u"Receipts as ZIP"_s, u"Invoices as CSV"_s, u"-"_s, u"Open in browser"_s}));
                    QCOMPARE(list->newEntries(),
                             (QStringList{u"Quick expense"_s, u"Add budget line"_s, u"New invoice"_s})); // no AI: no report reading
                    const QStringList shown = labels(detail->current());
                    for (const QString &expected : {u"Money"_s, u"Spring Tour 2025"_s, u"Expected"_s, u"9,440.00 EUR"_s,
                                                    u"from 1 show with deal"_s, u"1 show has no deal yet."_s,
                                                    u"Planned costs"_s, u"24,000.00 EUR"_s, u"\u221214,560.00 EUR"_s})
                        QVERIFY2(shown.contains(expected), qPrintable(expected + u" not in "_s + shown.join(u" | "_s)));
                    QVERIFY(detail->current()->findChild<QPushButton *>(u"quickExpense"_s));
                    QVERIFY(detail->current()->findChild<QPushButton *>(u"newInvoice"_s));
                    // Without AI there is no ticket import.
                    QVERIFY(!detail->current()->findChild<QPushButton *>(u"readTickets"_s));
                    // The budget card comes right after the page's first paint on a page made again.
                    QTRY_VERIFY(detail->current()->findChild<QPushButton *>(u"openBudget"_s));
                    detail->current()->findChild<QPushButton *>(u"openBudget"_s)->click();
                    QCOMPARE(MoneyModel::shared().selection(), std::optional(u"budget"_s));
                    QTRY_COMPARE(detail->page(), u"budget"_s);
                    MoneyModel::shared().setSelection(u"overview"_s);
                    QTRY_COMPARE(detail->page(), u"overview"_s);
                }
                QVERIFY(MoneyTest::shot(section.window.get(), u"overview-"_s + mode + (german ? u"-de"_s : u"-en"_s)));
            }
        }
        AppLook::shared().setAppearance(u"light"_s);
        setGerman(false);
    }

    // The refresh bringing the same overview, budget and invoices builds no row of the list
    // again: the rows, the selection and the scroll position stay as the reader left them.
    void listKeepsItsRowsOnTheSameAnswers()
    {
        standin::Server server;
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        MoneyListView list(store);
        list.resize(280, 160);
        list.show();
        QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoices() && list.list()->count() > 3, 10000);
        QList<QPointer<QWidget>> rows;
        for (int i = 0; i < list.list()->count(); ++i)
            rows << list.list()->itemWidget(list.list()->item(i));
        QScrollBar *bar = list.list()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        const std::optional<QString> selection = MoneyModel::shared().selection();
        {
            test::ObjectsMade made;
            test::await(MoneyModel::shared().load(store));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list.list()->count(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(list.list()->itemWidget(list.list()->item(i)), rows.at(i).data());
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(MoneyModel::shared().selection(), selection);
    }

    void laterPartsOfTheOverview_data()
    {
        QTest::addColumn<int>("height"); // the window's
        QTest::addColumn<bool>("waits"); // whether the parts wait for the page's first paint
        QTest::addColumn<bool>("german");
        QTest::newRow("below the first screen") << 260 << true << false;
        QTest::newRow("below the first screen, in German") << 260 << true << true;
        QTest::newRow("within the first screen") << 1500 << false << false;
    }

    // The budget card, the payout chart and the note on rights, below the overview's first
    // screen, come right after the page is first painted, in a place as high as they stood on
    // the page made before: with the budget's figures, in the Tab order after the action row,
    // the page as high as one that made them at once and never of another height meanwhile.
    // A first screen that reaches their place has them before it is painted.
    void laterPartsOfTheOverview()
    {
        QFETCH(int, height);
        QFETCH(bool, waits);
        QFETCH(bool, german);
        standin::Server server;
        QVERIFY(server.start());
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"tm@example.com"_s, u"secret"_s, u"t-spring"_s));
        setGerman(german);
        test::await(MoneyModel::shared().load(store));
        QVERIFY(MoneyModel::shared().budget() && MoneyModel::shared().invoices());
        MoneyOverviewPage::forgetLaterHeightForTesting();

        struct Seen {
            QStringList texts;
            QStringList tabs; // the controls Tab reaches from the quick expense on
            int pageHeight = 0;
        };
        const auto seen = [](MoneyOverviewPage *page) {
            Seen out;
            out.texts = labels(page);
            out.texts.sort();
            QWidget *from = page->findChild<QPushButton *>(u"quickExpense"_s);
            for (QWidget *w = from ? from->nextInFocusChain() : nullptr; w && w != from && out.tabs.size() < 4; w = w->nextInFocusChain()) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page->window()))
                    out.tabs << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
            }
            out.pageHeight = page->findChild<QScrollArea *>()->widget()->height();
            return out;
        };
        const auto pageOf = [](MoneyDetailView *detail) { return qobject_cast<MoneyOverviewPage *>(detail->current()); };

        // The first page of the run makes them at once, and notes how high they stand.
        Seen atOnce;
        {
            MoneyTest::Section first = MoneyTest::section(store, QSize(1180, height));
            (new QPushButton(u"After"_s, first.window.get()))->show();
            QTRY_VERIFY_WITH_TIMEOUT(pageOf(first.detail), 10000);
            QVERIFY(!pageOf(first.detail)->laterWaiting());
            QTRY_VERIFY(pageOf(first.detail)->findChild<QScrollArea *>()->widget()->height() > 0);
            QTest::qWait(50);
            atOnce = seen(pageOf(first.detail));
        }
        QVERIFY(atOnce.texts.contains(L10n::t("Planned costs")));
        QVERIFY(atOnce.tabs.contains(u"openBudget"_s));

        // The same page again.
        MoneyTest::Section again = MoneyTest::section(store, QSize(1180, height));
        // A control of the window made after the page, before its later parts come.
        (new QPushButton(u"After"_s, again.window.get()))->show();
        MoneyOverviewPage *page = pageOf(again.detail);
        QVERIFY(page);
        // Shown and laid out, not painted yet.
        QCOMPARE(page->laterWaiting(), waits);
        QCOMPARE(!page->findChild<QPushButton *>(u"openBudget"_s), waits);
        QWidget *content = page->findChild<QWidget *>(u"moneyOverviewLater"_s)->parentWidget();
        // Whether they were there at the page's first paint, and every height the page took.
        struct Watch : QObject {
            MoneyOverviewPage *page = nullptr;
            QWidget *content = nullptr;
            std::optional<bool> madeAtFirstPaint;
            QList<int> heights; // after the page was laid out
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (watched == content && event->type() == QEvent::Paint && !madeAtFirstPaint)
                    madeAtFirstPaint = !page->laterWaiting();
                if (watched == content && event->type() == QEvent::Resize)
                    heights << content->height();
                return false;
            }
        } watch;
        watch.page = page;
        watch.content = content;
        watch.heights << content->height();
        content->installEventFilter(&watch);
        QTRY_VERIFY(watch.madeAtFirstPaint.has_value());
        QCOMPARE(*watch.madeAtFirstPaint, !waits);
        QTRY_VERIFY(!page->laterWaiting());
        QTest::qWait(50);
        QCOMPARE(seen(page).texts, atOnce.texts);
        QCOMPARE(seen(page).tabs, atOnce.tabs);
        QCOMPARE(seen(page).pageHeight, atOnce.pageHeight);
        QVERIFY(watch.heights.first() > 0);
        for (const int h : std::as_const(watch.heights))
            QCOMPARE(h, watch.heights.first());

        // What came later works as it did: the budget opens from its card.
        page->findChild<QPushButton *>(u"openBudget"_s)->click();
        QCOMPARE(MoneyModel::shared().selection(), std::optional(u"budget"_s));
        QTRY_COMPARE(again.detail->page(), u"budget"_s);
        MoneyModel::shared().setSelection(u"overview"_s);
        setGerman(false);
    }

    // The demo tour has enough shows for the payout chart.
    void payoutChartOfTheDemo()
    {
        standin::Server server(u"demo"_s);
        QVERIFY(server.start());
        // No stored session for the new store to restore: it signs in below.
        Settings::remove(u"user"_s);
        Keychain::remove(u"session"_s);
        AppStore store;
        QVERIFY(MoneyTest::openTour(store, server, u"demo@roadbrindle.app"_s, u"demo"_s, u"winter-run"_s));
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppLook::shared().setAppearance(mode);
            MoneyModel::shared().reset();
            MoneyTest::Section section = MoneyTest::section(store, QSize(1180, 1100));
            MoneyDetailView *detail = section.detail;
            QTRY_VERIFY_WITH_TIMEOUT(MoneyModel::shared().invoices(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(detail->page(), u"overview"_s, 10000);
            QTRY_VERIFY(detail->current()->findChild<MoneyPayoutChart *>()); // made after the page's first paint
            auto *chart = detail->current()->findChild<MoneyPayoutChart *>();
            QVERIFY(chart->hasChart());
            QVERIFY(MoneyTest::shot(section.window.get(), u"overview-chart-"_s + mode));
        }
        AppLook::shared().setAppearance(u"light"_s);
    }
};

QTEST_MAIN(MoneyOverviewTest)
#include "tst_money_overview.moc"
