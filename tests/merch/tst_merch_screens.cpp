// The merch screens: list rows and their texts, the list column by rights, the overview and
// stock panes and the detail column's choice of pane, against the stand-in.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/RBSymbol.h"
#include "design/DesignTexts.h"
#include "design/FinStatGrid.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFitLabel.h"
#include "design/RBLazyColumn.h"
#include "design/RBPill.h"
#include "design/RBRowSync.h"
#include "design/RBStatTile.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchItemPane.h"
#include "merch/views/MerchListColumn.h"
#include "merch/views/MerchOverviewPane.h"
#include "merch/views/MerchRows.h"
#include "merch/views/MerchStockPane.h"
#include "MerchTest.h"
#include "standin/StandinServer.h"
#include "support/PaintsSeen.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "support/RowColours.h"
#include "support/LongList.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;

template <typename T> T decode(const QString &json)
{
    return T::decode(Json::Object(QJsonDocument::fromJson(json.toUtf8()).object()));
}

MerchRights rights(bool revenue, bool profit, bool cost = false)
{
    MerchRights r;
    r.seeRevenue = revenue;
    r.seeProfit = profit;
    r.seeCost = cost;
    return r;
}


QStringList texts(QWidget *root)
{
    QStringList out;
    if (auto *self = qobject_cast<QLabel *>(root))
        out << self->text();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            out << b->text();
    for (QLabel *l : root->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    for (RBFitLabel *l : root->findChildren<RBFitLabel *>())
        out << l->text();
    for (RBPill *p : root->findChildren<RBPill *>())
        out << p->text();
    // A show's row in the list draws its place, pill and figure.
    QList<MerchShowListRow *> shows = root->findChildren<MerchShowListRow *>();
    if (auto *self = qobject_cast<MerchShowListRow *>(root))
        shows << self;
    for (const MerchShowListRow *row : std::as_const(shows))
        for (const QString &text : {row->place(), row->pillText(), row->figure()})
            if (!text.isEmpty())
                out << text;
    // A line of the shows table draws its day, city, figures and badge.
    QList<MerchShowLine *> lines = root->findChildren<MerchShowLine *>();
    if (auto *self = qobject_cast<MerchShowLine *>(root))
        lines << self;
    for (const MerchShowLine *line : std::as_const(lines)) {
        QStringList drawn{line->dayButton()->day(), line->dayButton()->city()};
        drawn << line->figures() << line->badgeText();
        for (const QString &text : std::as_const(drawn))
            if (!text.isEmpty())
                out << text;
    }
    // A line of the artists' table draws its figures.
    for (const MerchArtistLine *line : root->findChildren<MerchArtistLine *>())
        out << line->figures();
    return out;
}

// Whether a box of a picture holds ink: a pixel well apart from the ground.
bool inkIn(const QImage &image, const QColor &ground, const QRect &box)
{
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (test::colourDistance(image.pixelColor(x, y), ground) > 60)
                return true;
    return false;
}

// What a box of a picture shows: the colour most of it has (the ground a text stands on) and
// the pixel farthest from that (the text's ink).
std::pair<QColor, QColor> groundAndInk(const QImage &image, const QRect &box)
{
    const QRect r = box.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    QColor ink(ground);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test::colourDistance(image.pixelColor(x, y), QColor(ground)) > test::colourDistance(ink, QColor(ground)))
                ink = image.pixelColor(x, y);
    return {QColor(ground), ink};
}

// Whether a line of the shows table shows each of its texts whole: the day button as high as
// its lines, each figure within its column, the badge within the line.
QString cutOnLine(const MerchShowLine *line)
{
    const MerchShowDay *day = line->dayButton();
    if (day->height() < day->sizeHint().height() || !line->rect().contains(day->geometry()))
        return u"day "_s + day->day();
    if (QFontMetrics(line->cellFont(0)).horizontalAdvance(day->day()) > day->width())
        return u"day "_s + day->day();
    if (line->height() < line->sizeHint().height())
        return u"line height"_s;
    const QStringList figures = line->figures();
    for (int i = 0; i < figures.size(); ++i) {
        const QRect cell = line->cellRect(i + 1);
        if (QFontMetrics(line->cellFont(i + 1)).horizontalAdvance(figures[i]) > cell.width() || cell.height() < QFontMetrics(line->cellFont(i + 1)).height())
            return figures[i];
    }
    if (!line->badgeText().isEmpty() && !line->rect().contains(line->badgeRect()))
        return line->badgeText();
    return {};
}

// The text at a path of keys and list positions in an answer.
QString valueAt(const QJsonObject &answer, const QStringList &at)
{
    QJsonValue here = answer;
    for (const QString &step : at)
        here = here.isArray() ? here.toArray().at(step.toInt()) : here.toObject().value(step);
    return here.toString();
}

// The spring tour's items answer grown to `count` items, each one of the fixture's items under
// an id and a name of its own; every seventh is archived.
QJsonObject longItems(int count)
{
    QJsonObject answer = MerchTest::fixture(u"items"_s);
    const QJsonArray fixture = answer.value(u"items"_s).toArray();
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonObject item = fixture.at(i % fixture.size()).toObject();
        item.insert(u"id"_s, u"i-long-%1"_s.arg(i, 3, 10, QChar(u'0')));
        item.insert(u"name"_s, u"Long item %1"_s.arg(i, 3, 10, QChar(u'0')));
        item.insert(u"archived"_s, i % 7 == 6);
        items.append(item);
    }
    answer.insert(u"items"_s, items);
    return answer;
}

// The list's rows that stand in its viewport (rows of the list, not widgets).
QList<QListWidgetItem *> rowsInView(QListWidget *list)
{
    QList<QListWidgetItem *> rows;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (!item->isHidden() && list->visualItemRect(item).intersects(list->viewport()->rect()))
            rows.append(item);
    }
    return rows;
}

// A tour of `count` shows, every figure shown: days a day apart, every tenth without a city,
// every seventh cancelled, figures of many widths.
MerchOverview longOverview(int count)
{
    auto ov = decode<MerchOverview>(uR"({"hasItems":true,"currency":"EUR"})"_s);
    ov.rights = rights(true, true);
    QList<MerchShowRow> shows;
    const QDate first(2025, 1, 1);
    for (int i = 0; i < count; ++i) {
        MerchShowRow s;
        s.date = first.addDays(i).toString(Qt::ISODate);
        if (i % 10)
            s.city = u"City %1"_s.arg(i);
        s.state = i % 3 == 0 ? u"done"_s : i % 3 == 1 ? u"partial"_s : u"open"_s;
        if (i % 3 != 2) {
            MerchSettle res;
            res.pieces = i * 7;
            res.gross = i * 123.45;
            res.net = i * 99.5;
            res.profit = i % 5 ? i * 40.25 : -i * 3.0;
            res.perHead = i * 0.37;
            s.result = res;
        }
        if (i % 4)
            s.attendance = i * 31;
        if (i % 7 == 0)
            s.cancelled = true;
        shows.append(s);
    }
    ov.shows = shows;
    return ov;
}

// Where the cells of a line of the shows table stand in the table (left and right edges), its
// last column left out.
QList<std::pair<int, int>> cellSpans(QWidget *table, QWidget *row)
{
    QList<std::pair<int, int>> out;
    if (auto *line = qobject_cast<MerchShowLine *>(row)) {
        for (int c = 0; c < line->columnCount() - 1; ++c) {
            const QRect cell = line->cellRect(c).translated(row->mapTo(table, QPoint(0, 0)));
            out.append({cell.left(), cell.right()});
        }
        return out;
    }
    auto *grid = qobject_cast<QGridLayout *>(row->layout());
    for (int c = 0; grid && c < grid->columnCount() - 1; ++c) {
        const QRect cell = grid->cellRect(0, c).translated(row->mapTo(table, QPoint(0, 0)));
        out.append({cell.left(), cell.right()});
    }
    return out;
}

} // namespace

class MerchScreensTest : public MerchTestCase {
    Q_OBJECT

    // A merch column of the spring tour, its merch loaded, shown at that size (null when it
    // does not come on screen).
    template <typename Column>
    std::unique_ptr<Column> springColumn(const QSize &size)
    {
        openTour(spring);
        test::await(model().load(store()));
        auto column = std::make_unique<Column>(store());
        column->resize(size);
        column->show();
        if (!QTest::qWaitForWindowExposed(column.get()))
            return nullptr;
        return column;
    }

private slots:
    // --- Rows -------------------------------------------------------------------------------

    void overviewDetail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("revenue");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no totals") << u"{}"_s << true << QString();
        QTest::newRow("no revenue right") << uR"({"currency":"EUR","totals":{"pieces":0,"gross":5}})"_s << false << u"0 sold"_s;
        QTest::newRow("no gross") << uR"({"totals":{"pieces":412}})"_s << true << u"412 sold"_s;
        QTest::newRow("gross") << uR"({"currency":"EUR","totals":{"pieces":412,"gross":1234.5}})"_s << true
                               << u"412 sold · 1,234.50 EUR"_s;
    }

    void overviewDetail()
    {
        QFETCH(QString, json);
        QFETCH(bool, revenue);
        QFETCH(QString, detail);
        const auto ov = decode<MerchOverview>(json);
        QCOMPARE(MerchRows::overviewDetail(ov, rights(revenue, false)).value_or(QString()), detail);
    }

    void stateBadge_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("dayOffset"); // 99: no date
        QTest::addColumn<QString>("shown");
        QTest::newRow("done in the future") << u"done"_s << 3 << u"Counted"_s;
        QTest::newRow("partial") << u"partial"_s << -1 << u"Partly counted"_s;
        QTest::newRow("open future") << u"open"_s << 3 << QString();
        QTest::newRow("open today") << u"open"_s << 0 << u"Not counted"_s;
        QTest::newRow("open past") << u"x"_s << -4 << u"Not counted"_s;
        QTest::newRow("no date") << u"open"_s << 99 << u"Not counted"_s;
    }

    void stateBadge()
    {
        QFETCH(QString, state);
        QFETCH(int, dayOffset);
        QFETCH(QString, shown);
        const auto today = DayFormat::iso(DayFormat::todayISO());
        const std::optional<QString> date =
            dayOffset == 99 ? std::nullopt : std::optional(DayFormat::isoString(today->addDays(dayOffset)));
        std::unique_ptr<RBPill> pill(MerchRows::stateBadge(state, date));
        QCOMPARE(pill ? pill->text() : QString(), shown);
    }

    void showRow()
    {
        const auto s = decode<MerchShowRow>(
            uR"({"date":"","state":"done","cancelled":true,"result":{"pieces":7,"gross":99}})"_s);
        QCOMPARE(MerchRows::showFigure(s, rights(false, false), u"EUR"_s), std::optional(u"7 sold"_s));
        QCOMPARE(MerchRows::showFigure(s, rights(true, false), u"EUR"_s), std::optional(u"99.00 EUR"_s));
        std::unique_ptr<QWidget> row(MerchRows::showRow(s, rights(false, false), u"EUR"_s));
        auto *day = row->findChild<RBFitLabel *>(u"day"_s);
        QCOMPARE(day->text(), QString()); // an unreadable day shows as stored
        QVERIFY(day->font().strikeOut());
        const auto open = decode<MerchShowRow>(uR"({"date":"2025-03-07","state":"open"})"_s);
        QVERIFY(!MerchRows::showFigure(open, rights(true, true), u"EUR"_s));
        QCOMPARE(MerchRows::dayText(u"2025-03-07"_s), DayFormat::shortText(u"2025-03-07"_s));
    }

    // A show's row measures its day, place, pill and figure once per font and text for the run:
    // rows made again with the same texts, at another text size or with the day in today's
    // weight, stand as their own fonts measure them, not as an earlier row did.
    void showRowMeasuresFollowTheFont()
    {
        const auto s = decode<MerchShowRow>(
            uR"({"date":"2025-03-07","state":"done","city":"Leipzig","result":{"pieces":7,"gross":1234.5}})"_s);
        const auto back = qScopeGuard([] { Settings::remove(u"textScale"_s); });
        QList<int> widths;
        for (const double scale : {1.0, 1.4, 1.0}) {
            Settings::setValue(u"textScale"_s, scale);
            int advances[2] = {0, 0};
            for (int today = 0; today < 2; ++today) {
                std::unique_ptr<QWidget> made(
                    MerchRows::showRow(s, rights(true, false), u"EUR"_s, today ? u"2025-03-07"_s : u"2025-03-01"_s));
                auto *row = qobject_cast<MerchShowListRow *>(made.get());
                QVERIFY(row);
                row->resize(400, row->sizeHint().height());
                const QFontMetrics day(row->dayLabel()->font()), callout(Fs::callout());
                QCOMPARE(row->dayLabel()->font().bold(), today == 1);
                QCOMPARE(row->dayLabel()->height(), day.height());
                QCOMPARE(row->placeRect().height(), callout.height());
                QCOMPARE(row->pillRect().size(), RBPill::capsuleSize(row->pillText(), RBPill::pillFont(), true));
                QCOMPARE(row->figureRect().size(), QSize(callout.horizontalAdvance(row->figure()), callout.height()));
                advances[today] = day.horizontalAdvance(row->dayLabel()->text());
                QVERIFY(advances[today] > callout.horizontalAdvance(row->place()));
                widths << row->sizeHint().width();
            }
            // The day is the widest of the lines: today's weight widens the row by its own measure.
            QVERIFY(advances[1] != advances[0]);
            QCOMPARE(widths.last() - widths[widths.size() - 2], advances[1] - advances[0]);
        }
        QVERIFY(widths[2] > widths[0]);
        QCOMPARE(widths[4], widths[0]);
        QCOMPARE(widths[5], widths[1]);
    }

    void itemAndOrderLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("line");
        QTest::newRow("item sizes") << uR"({"id":"i","name":"T","kind":"shirt","goods":"soft","variants":[
            {"id":"a","label":"S"},{"id":"b","label":"M"},{"id":"c","label":"L"}]})"_s << false << u"S · M · L"_s;
        QTest::newRow("item shared multi") << uR"({"id":"i","name":"T","kind":"shirt","goods":"soft","variants":[
            {"id":"a","label":"S"}]})"_s << true << u"Shared — S"_s;
        QTest::newRow("item artist no sizes") << uR"({"id":"i","name":"T","kind":"x","goods":"hard","artist_name":"Mira",
            "variants":[]})"_s << true << u"Mira — "_s;
    }

    void itemAndOrderLines()
    {
        QFETCH(QString, json);
        QFETCH(bool, multi);
        QFETCH(QString, line);
        QCOMPARE(MerchRows::itemSubtitle(decode<MerchItem>(json), multi), line);
    }

    void orderLine_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("tone");
        QTest::newRow("no pieces") << uR"({"id":"o","status":"draft"})"_s << false << u"0 pieces"_s << u"Supplier"_s
                                   << int(RBTone::Neutral);
        QTest::newRow("one piece") << uR"({"id":"o","status":"ordered","pieces":1,"supplier_name":"Ann"})"_s << false
                                   << u"1 piece"_s << u"Ann"_s << int(RBTone::Info);
        QTest::newRow("multi delivery") << uR"({"id":"o","status":"arrived","pieces":240,"supplier_name":"Ann",
            "supplier_company":"PrintCo","deliver_day":"2025-03-07"})"_s << true
                                        << u"Shared · 240 pieces · deliver by "_s + DayFormat::shortText(u"2025-03-07"_s)
                                        << u"PrintCo"_s << int(RBTone::Accent);
    }

    void orderLine()
    {
        QFETCH(QString, json);
        QFETCH(bool, multi);
        QFETCH(QString, line);
        QFETCH(QString, supplier);
        QFETCH(int, tone);
        const auto o = decode<MerchOrder>(json);
        QCOMPARE(MerchRows::orderSubLine(o, multi), line);
        QCOMPARE(MerchRows::orderSupplier(o), supplier);
        QCOMPARE(int(MerchRows::orderTone(o.status).kind()), tone);
    }

    // Every kind of item draws a symbol there is; one the app does not know draws the bag.
    void kindSymbolsResolve()
    {
        for (const char *kind : {"shirt", "hoodie", "vinyl", "cd", "poster", "bundle", "sticker"})
            QVERIFY2(RBSymbol::resolves(MerchFmt::kindIcon(QString::fromLatin1(kind))), kind);
    }

    void kindIconSide_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("side");
        QTest::newRow("default") << 0.0 << 33;
        QTest::newRow("1.0") << 1.0 << 29;
        QTest::newRow("1.3") << 1.3 << 37;
        QTest::newRow("1.45") << 1.45 << 42;
    }

    void kindIconSide()
    {
        QFETCH(double, scale);
        QFETCH(int, side);
        if (scale > 0)
            Settings::setValue(u"textScale"_s, scale);
        QCOMPARE(MerchKindIcon::side(2.2), side);
        Settings::remove(u"textScale"_s);
    }

    // --- Overview pane ------------------------------------------------------------------------

    void tiles_data()
    {
        QTest::addColumn<QString>("totals");
        QTest::addColumn<int>("rightsMask"); // 1 revenue, 2 profit, 4 cost
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("columns");
        QTest::newRow("no totals, all rights") << QString() << 7 << QStringList{u"Sold"_s, u"Gross"_s, u"Net"_s, u"Profit"_s}
                                               << QStringList{u"0"_s, u"–"_s, u"–"_s, u"–"_s} << 0;
        QTest::newRow("six tiles") << uR"({"pieces":12,"n":1,"gross":100,"net":80,"profit":-5,"cogs":20,"per_head":2})"_s << 7
                                   << QStringList{u"Sold"_s, u"Gross"_s, u"Net"_s, u"Profit"_s, u"Cost of goods"_s, u"Per head"_s}
                                   << QStringList{u"12"_s, u"100.00 EUR"_s, u"80.00 EUR"_s, u"\u22125.00 EUR"_s, u"20.00 EUR"_s,
                                                  u"2.00 EUR"_s}
                                   << 3;
        QTest::newRow("pieces only") << uR"({"pieces":3,"gross":100,"cogs":20})"_s << 0 << QStringList{u"Sold"_s}
                                     << QStringList{u"3"_s} << 0;
    }

    void tiles()
    {
        QFETCH(QString, totals);
        QFETCH(int, rightsMask);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, values);
        QFETCH(int, columns);
        const auto ov = decode<MerchOverview>(totals.isEmpty() ? u"{\"currency\":\"EUR\"}"_s
                                                              : u"{\"currency\":\"EUR\",\"totals\":"_s + totals + u'}');
        const auto [stats, cols] = MerchOverviewPane::tiles(ov, rights(rightsMask & 1, rightsMask & 2, rightsMask & 4));
        QStringList gotTitles, gotValues;
        for (const FinStat &s : stats) {
            gotTitles << s.title;
            gotValues << s.value;
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotValues, values);
        QCOMPARE(cols.value_or(0), columns);
        QCOMPARE(stats.first().caption, totals.contains(u"\"n\":1") ? std::optional(u"1 show counted"_s)
                                                                    : std::optional(u"0 shows counted"_s));
        for (const FinStat &s : stats)
            QCOMPARE(s.tone.has_value(), s.title == u"Profit" && s.value.startsWith(QChar(0x2212)));
    }

    void totalLine()
    {
        MerchTotals t;
        t.pieces = 120;
        t.gross = 240;
        t.profit = 90;
        QCOMPARE(MerchOverviewPane::totalLine(t, rights(true, true), u"EUR"_s), u"120 sold · 240.00 EUR · Profit 90.00 EUR"_s);
        QCOMPARE(MerchOverviewPane::totalLine(t, rights(false, false), u"EUR"_s), u"120 sold"_s);
        QCOMPARE(MerchOverviewPane::two(std::nullopt), u"–"_s);
        QCOMPARE(MerchOverviewPane::two(1234.5), u"1,234.50"_s);
    }

    void finStatGridArrangement()
    {
        QList<FinStat> stats{{u"A"_s, u"1"_s, {}, {}}, {u"B"_s, u"2"_s, {}, {}}, {u"C"_s, u"3"_s, {}, {}}};
        FinStatGrid grid(stats);
        grid.resize(2000, 200);
        grid.show();
        QTRY_VERIFY(grid.oneRow());
        grid.resize(300, 200);
        QTRY_VERIFY(!grid.oneRow()); // the first figure above the other two
    }

    // --- Stock pane ---------------------------------------------------------------------------

    void stockTexts()
    {
        QCOMPARE(MerchStockPane::capacityWarning(std::nullopt), std::nullopt);
        QCOMPARE(MerchStockPane::capacityWarning(0), std::nullopt);
        QVERIFY(MerchStockPane::capacityWarning(1)->startsWith(u"1 upcoming show has"_s));
        QVERIFY(MerchStockPane::capacityWarning(3)->startsWith(u"3 upcoming shows have"_s));
        const auto row = decode<MerchStockRow>(uR"({"variant":{"id":"v","label":"M"},"stock":0,"sold":0,"on_order":0,
            "forecast":{"state":"short","missing":12}})"_s);
        QCOMPARE(MerchStockPane::sizeLine(row, true, u"all"_s), u"M · Shared"_s);
        QCOMPARE(MerchStockPane::sizeLine(row, true, u"a-larks"_s), u"M"_s);
        std::unique_ptr<QWidget> cell(merchForecastCell(row.forecast));
        QCOMPARE(texts(cell.get()), (QStringList{u"about 12 short for the rest of the tour"_s, u"Running short"_s}));
        const auto other = decode<MerchForecast>(uR"({"state":"maybe"})"_s);
        std::unique_ptr<QWidget> none(merchForecastCell(other));
        QCOMPARE(texts(none.get()), QStringList{u"–"_s});
    }

    // --- Columns against the stand-in ---------------------------------------------------------

    void listColumnEntries()
    {
        MerchListColumn column(store());
        column.resize(320, 800);
        column.show();
        QCOMPARE(column.placeholderText(), u"Select a tour"_s);
        QVERIFY(!column.exportButton()->isEnabled() && !column.newButton()->isEnabled());
        openTour(spring);
        QVERIFY(QTest::qWaitFor([&] { return model().loaded() && !model().loading(); }, 5000));
        QCOMPARE(column.placeholderText(), QString());
        QVERIFY(column.entry(MerchSelection::overview));
        QVERIFY(column.entry(MerchSelection::stock));
        QVERIFY(column.entry(MerchSelection::forShow(u"2025-03-02"_s)));
        QVERIFY(column.entry(MerchSelection::forItem(u"i-shirt"_s)));
        QVERIFY(column.entry(MerchSelection::access));
        QVERIFY(column.exportButton()->isEnabled());
        QVERIFY(column.artistPicker()->isVisibleTo(&column));
        QCOMPARE(column.artistPicker()->itemText(0), u"All"_s);

        // A click on a show selects it.
        column.list()->setCurrentItem(column.entry(MerchSelection::forShow(u"2025-03-02"_s)));
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(u"2025-03-02"_s)));

        // Picking an artist reloads with the filter.
        m_server.clearRequests();
        column.artistPicker()->setCurrentIndex(1);
        emit column.artistPicker()->activated(1);
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s).isEmpty(); }, 5000));
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s).first().query, u"artist=a-larks"_s);
    }

    // A seller who may only order, with no artists and no shared items.
    void listColumnByRights()
    {
        QJsonObject ov = MerchTest::fixture(u"overview"_s);
        QJsonObject r = ov.value(u"rights"_s).toObject();
        for (const QString &k : {u"can_edit_items"_s, u"admin"_s, u"see_shared"_s, u"see_revenue"_s})
            r.insert(k, false);
        r.insert(u"artists"_s, QJsonArray());
        QJsonObject scope = r.value(u"scope"_s).toObject();
        scope.insert(u"switcher"_s, false);
        r.insert(u"scope"_s, scope);
        ov.insert(u"rights"_s, r);
        ov.insert(u"can_settings"_s, false);
        ov.insert(u"orders"_s, QJsonArray());
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s, {.body = QJsonDocument(ov).toJson()});
        MerchListColumn column(store());
        column.resize(320, 800);
        column.show();
        openTour(spring);
        QVERIFY(QTest::qWaitFor([&] { return model().loaded() && !model().loading(); }, 5000));
        QVERIFY(column.list()->findChild<QWidget *>(u"restrictedNote"_s));
        QVERIFY(!column.entry(MerchSelection::forItem(u"i-shirt"_s)));
        QVERIFY(!column.entry(MerchSelection(MerchSelection::access)));
        QVERIFY(!column.entry(MerchSelection(MerchSelection::settings)));
        QVERIFY(!column.artistPicker()->isVisibleTo(&column));
        QVERIFY(column.newButton()->isEnabled());
        QStringList offered;
        for (QAction *a : column.newButton()->menu()->actions())
            if (a->isVisible())
                offered << a->text();
        QCOMPARE(offered, QStringList{u"Reorder"_s});
        QStringList shown;
        for (int i = 0; i < column.list()->count(); ++i)
            shown << column.list()->item(i)->text();
        QVERIFY(shown.contains(u"Orders"_s));
        QVERIFY(!shown.contains(u"Manage"_s));
        // Figures of a show without the revenue right: pieces, never money.
        auto *row = qobject_cast<MerchShowListRow *>(column.list()->itemWidget(column.entry(MerchSelection::forShow(u"2025-03-02"_s))));
        QVERIFY(row);
        QCOMPARE(row->figure(), u"38 sold"_s);
    }

    void detailColumnPanes()
    {
        openTour(spring);
        MerchDetailColumn column(store());
        column.resize(1000, 800);
        QVERIFY(!qobject_cast<MerchOverviewPane *>(column.pane())); // nothing loaded: empty
        test::await(model().load(store()));
        QVERIFY(qobject_cast<MerchOverviewPane *>(column.pane()));
        model().setSelection(MerchSelection(MerchSelection::stock));
        QVERIFY(qobject_cast<MerchStockPane *>(column.pane()));
        model().setSelection(MerchSelection::forItem(u"nope"_s));
        QVERIFY(texts(column.pane()).contains(u"Select an item"_s));
        model().setSelection(std::nullopt);
        QVERIFY(qobject_cast<MerchOverviewPane *>(column.pane()));
    }

    // A refresh keeps the user's place: the same answer changes nothing on screen, a changed one
    // redraws the page where the user had scrolled to.
    void refreshKeepsThePlace_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("changed");
        QTest::newRow("overview, same answer") << int(MerchSelection::overview) << false;
        QTest::newRow("overview, changed figures") << int(MerchSelection::overview) << true;
        QTest::newRow("stock, same answer") << int(MerchSelection::stock) << false;
        QTest::newRow("stock, changed figures") << int(MerchSelection::stock) << true;
        QTest::newRow("fees, same answer") << int(MerchSelection::settings) << false;
    }

    void refreshKeepsThePlace()
    {
        QFETCH(int, page);
        QFETCH(bool, changed);
        openTour(u"t-spring"_s);
        test::await(model().load(store()));
        model().setSelection(MerchSelection(MerchSelection::Kind(page)));
        MerchDetailColumn column(store());
        column.resize(700, 260); // short: the page scrolls
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        auto *area = column.pane()->findChild<QScrollArea *>();
        if (!area)
            area = qobject_cast<QScrollArea *>(column.pane());
        QVERIFY(area);
        QVERIFY(area->verticalScrollBar()->maximum() > 40);
        area->verticalScrollBar()->setValue(40);
        QWidget *before = column.pane();
        if (changed) {
            QJsonObject overview = MerchTest::fixture(u"overview"_s);
            QJsonObject totals = overview.value(u"totals"_s).toObject();
            totals.insert(u"pieces"_s, totals.value(u"pieces"_s).toInt() + 1);
            overview.insert(u"totals"_s, totals);
            QJsonArray stock = overview.value(u"stock"_s).toArray();
            if (!stock.isEmpty()) {
                QJsonObject first = stock.first().toObject();
                first.insert(u"sold"_s, first.value(u"sold"_s).toInt() + 1);
                stock.replace(0, first);
                overview.insert(u"stock"_s, stock);
            }
            m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s,
                              standin::Reply{200, QJsonDocument(overview).toJson(QJsonDocument::Compact)});
        }
        test::await(model().load(store()));
        QCoreApplication::processEvents();
        if (!changed)
            QCOMPARE(column.pane(), before); // nothing built again
        else
            QVERIFY(column.pane() != before);
        auto *now = column.pane()->findChild<QScrollArea *>();
        if (!now)
            now = qobject_cast<QScrollArea *>(column.pane());
        QVERIFY(now);
        QCOMPARE(now->verticalScrollBar()->value(), 40);
    }

    // The shows table at the detail column of the default window, in both languages: each row
    // has the height its day and city need, no row is drawn over the next, and the figures are
    // shown whole (a clipped German figure would hide its decimal comma).
    void showsTableKeepsItsRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("German") << u"de"_s;
    }

    void showsTableKeepsItsRows()
    {
        QFETCH(QString, language);
        {
            Settings::setValue(u"language"_s, language);
            Settings::settle();
        }
        openTour(u"t-spring"_s);
        MerchDetailColumn column(store());
        column.resize(820, 700); // the detail column of a 1200 × 780 window
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        test::await(model().load(store())); // the page is built while the column shows
        QTest::qWait(50);
        auto *table = column.pane()->findChild<QWidget *>(u"showsTable"_s);
        QVERIFY(table);
        const auto days = table->findChildren<QPushButton *>(u"showDay"_s);
        QVERIFY(days.size() >= 2);
        for (const MerchShowLine *line : table->findChildren<MerchShowLine *>())
            QVERIFY2(cutOnLine(line).isEmpty(), qPrintable(cutOnLine(line)));
        for (int i = 0; i < days.size(); ++i) {
            // Where the days stand on the table (each show's line is a widget of its own).
            auto onTable = [table](const QWidget *w) { return QRect(w->mapTo(table, QPoint(0, 0)), w->size()); };
            if (i + 1 < days.size())
                QVERIFY2(onTable(days[i]).bottom() < onTable(days[i + 1]).top(), qPrintable(QString::number(i)));
        }
        for (const QLabel *figure : table->findChildren<QLabel *>())
            if (!figure->text().isEmpty() && figure->isVisible())
                QVERIFY2(figure->height() >= figure->sizeHint().height() && figure->width() >= figure->sizeHint().width(),
                         qPrintable(figure->text()));
        Settings::setValue(u"language"_s, u"en"_s);
        Settings::settle();
    }

    // "Export CSV" shows its whole text where the column has room, else its symbol alone, with
    // its name kept for hover help and readers; never a text cut in half.
    void exportButtonFitsTheColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneLine"); // beside the artist filter, else on a line under it
        QTest::newRow("wide column") << 420 << true;
        QTest::newRow("narrow column") << 220 << false;
    }

    void exportButtonFitsTheColumn()
    {
        QFETCH(int, width);
        QFETCH(bool, oneLine);
        openTour(u"t-spring"_s);
        test::await(model().load(store()));
        MerchListColumn column(store());
        column.setFixedSize(width, 400); // the list pane gives the column its width
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QPushButton *exportButton = column.exportButton();
        QVERIFY2(column.width() == width, qPrintable(QString::number(column.width())));
        // Always with its words, whole and inside the column.
        QCOMPARE(exportButton->text(), u"Export CSV"_s);
        QVERIFY(exportButton->width() >= exportButton->sizeHint().width());
        QVERIFY(column.rect().contains(exportButton->geometry()));
        QCOMPARE(exportButton->y() > column.newButton()->geometry().bottom(), !oneLine);
        QCOMPARE(exportButton->accessibleName(), u"Export CSV"_s);
        QCOMPARE(exportButton->toolTip(), u"Export CSV"_s);
    }

    // The heads of the overview's tables are drawn in the secondary colour on their ground, in
    // the light look and in the dark one the user turns to while they show, and back.
    void overviewHeadsTakeTheSecondaryColour()
    {
        const auto light = qScopeGuard([] { AppLook::shared().setAppearance(u"light"_s); });
        const auto column = springColumn<MerchDetailColumn>(QSize(1000, 900));
        QVERIFY(column);
        auto *pane = qobject_cast<MerchOverviewPane *>(column->pane());
        QVERIFY(pane);
        const QStringList titles{L10n::t("Artist"), L10n::t("Day"), L10n::t("Visitors"), L10n::t("Per head")};
        for (const QString &look : {u"light"_s, u"dark"_s, u"light"_s}) {
            AppLook::shared().setAppearance(look);
            QCoreApplication::processEvents();
            const QImage picture = pane->grab().toImage();
            const QColor secondary(RB::secondaryLabel());
            int seen = 0;
            for (const QLabel *label : pane->findChildren<QLabel *>()) {
                if (!titles.contains(label->text()) || !label->isVisibleTo(pane))
                    continue;
                ++seen;
                const auto [g, ink] = groundAndInk(picture, QRect(label->mapTo(pane, QPoint(0, 0)), label->size()));
                // The secondary colour is see-through: what shows is it over the ground.
                const qreal a = secondary.alphaF();
                const QColor expected = QColor::fromRgbF(g.redF() * (1 - a) + secondary.redF() * a, g.greenF() * (1 - a) + secondary.greenF() * a,
                                                         g.blueF() * (1 - a) + secondary.blueF() * a);
                QVERIFY2(test::colourDistance(ink, expected) < 60,
                         qPrintable(look + u' ' + label->text() + u' ' + ink.name() + u" for "_s + expected.name()));
            }
            QVERIFY2(seen >= 2, qPrintable(look));
        }
    }

    // The list draws the same as with Qt's own delegate under its rows: the headers' titles,
    // a chosen row's selection, the focus on it, the pointer over a row, and nothing under the
    // rows that are none of these.
    void listDrawsAsQtsDelegate_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("as it opens") << QString();
        QTest::newRow("a show chosen") << u"chosen"_s;
        QTest::newRow("a show chosen, the list focused") << u"focused"_s;
        QTest::newRow("the pointer over a row") << u"hovered"_s;
    }

    void listDrawsAsQtsDelegate()
    {
        QFETCH(QString, state);
        const auto column = springColumn<MerchListColumn>(QSize(320, 700));
        QVERIFY(column);
        QListWidget *list = column->list();
        RBRowSync::makeAll(list);
        QVERIFY(model().overview()->shows && !model().overview()->shows->isEmpty());
        const MerchSelection show = MerchSelection::forShow(model().overview()->shows->at(0).date);
        QVERIFY(column->entry(show));
        if (!state.isEmpty())
            model().setSelection(show);
        if (state == u"focused") {
            column->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(column.get()));
            list->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(list->hasFocus());
        }
        if (state == u"hovered")
            QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(1)).center());
        QCoreApplication::processEvents();
        if (!state.isEmpty())
            QVERIFY(list->currentItem() && list->currentItem()->isSelected());
        const QImage ours = list->viewport()->grab().toImage();
        QAbstractItemDelegate *own = list->itemDelegate();
        QStyledItemDelegate plain;
        list->setItemDelegate(&plain);
        QCoreApplication::processEvents();
        const QImage qts = list->viewport()->grab().toImage();
        list->setItemDelegate(own);
        QCOMPARE(ours.size(), qts.size());
        QVERIFY(ours == qts);
        // The headers' titles are drawn: the list is not blank where they stand.
        QListWidgetItem *title = nullptr;
        for (int i = 0; i < list->count() && !title; ++i)
            if (!list->item(i)->text().isEmpty())
                title = list->item(i);
        QVERIFY(title);
        const QRect header = list->visualItemRect(title);
        QVERIFY(inkIn(ours, groundAndInk(ours, header).first, header));
    }

    // The list keeps its rows and its scroll position through a refresh with the same answer.
    void listRefreshKeepsRows()
    {
        openTour(u"t-spring"_s);
        test::await(model().load(store()));
        MerchListColumn column(store());
        column.resize(320, 240);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QListWidget *list = column.list();
        QVERIFY(list->verticalScrollBar()->maximum() > 30);
        list->verticalScrollBar()->setValue(30);
        QListWidgetItem *first = list->item(0);
        test::await(model().load(store()));
        QCoreApplication::processEvents();
        QCOMPARE(list->item(0), first);
        QCOMPARE(list->verticalScrollBar()->value(), 30);
    }

    // Merch builds its list column anew each time it opens, and a column made again for the
    // same answers takes the rows worked out before: it shows what the first one showed, row for
    // row, and its rows select their records. One made after the language or an item changed
    // shows the change.
    void aListMadeAgainShowsWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << QString();
        QTest::newRow("the language") << u"de"_s;
        QTest::newRow("an item's name") << u"name"_s;
    }

    void aListMadeAgainShowsWhatChanged()
    {
        QFETCH(QString, change);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        openTour(spring);
        test::await(model().load(store()));
        // Each entry of the list: the item's own text and the texts its row shows.
        const auto shown = [](MerchListColumn &column) {
            column.resize(320, 700);
            column.show();
            RBRowSync::makeAll(column.list());
            QStringList out;
            for (int i = 0; i < column.list()->count(); ++i) {
                QListWidgetItem *item = column.list()->item(i);
                QWidget *row = column.list()->itemWidget(item);
                out << item->text() + u'|' + (row ? texts(row).join(u'|') : QString());
            }
            return out;
        };
        QStringList before;
        {
            MerchListColumn first(store());
            before = shown(first);
        }
        QVERIFY(before.contains(u"Show days|"_s));
        const MerchItem item = model().items()->items.at(0);
        if (change == u"de") {
            Settings::setValue(u"language"_s, u"de"_s);
        } else if (change == u"name") {
            MerchItemsResponse items = *model().items();
            items.items[0].name = u"Renamed shirt"_s;
            model().setItems(items);
        }
        MerchListColumn again(store());
        const QStringList after = shown(again);
        QCOMPARE(after.size(), before.size());
        QListWidgetItem *entry = again.entry(MerchSelection::forItem(item.id));
        QVERIFY(entry);
        const QString itemRow = after.at(again.list()->row(entry));
        if (change.isEmpty()) {
            QCOMPARE(after, before);
        } else if (change == u"de") {
            const QString header = L10n::t("Show days");
            QVERIFY(header != u"Show days"_s); // looked up in the German table
            QVERIFY2(after.contains(header + u'|'), qPrintable(after.join(u'\n')));
            QVERIFY(!after.contains(u"Show days|"_s));
            QVERIFY(itemRow.split(u'|').contains(item.name)); // a name stays as typed
        } else {
            QVERIFY2(itemRow.contains(u"Renamed shirt"_s), qPrintable(itemRow));
            QVERIFY(!itemRow.split(u'|').contains(item.name));
            QCOMPARE(after.at(0), before.at(0)); // the rows of what did not change stay as they were
        }
        // Its rows are its own: choosing one selects its record.
        again.list()->setCurrentItem(entry);
        QCOMPARE(model().selection(), std::optional(MerchSelection::forItem(item.id)));
    }

    // A refresh that brings one changed record builds that record's row alone: every other row
    // stays the widget it was, the current row stays current, and the detail pane is built again
    // only when it shows that record. A changed item kind (shown in no row) builds nothing. A
    // changed figure (a text changes, a number goes up by one) builds its row, which shows it.
    void refreshBuildsOnlyTheChangedRow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("at");
        QTest::addColumn<int>("changedKind"); // -1: no row shows what changed
        QTest::addColumn<QString>("changedID");
        QTest::addColumn<int>("currentKind");
        QTest::addColumn<QString>("currentID");
        QTest::addColumn<QString>("shown"); // what the changed row shows; empty: the changed text
        const int item = MerchSelection::item, show = MerchSelection::show;
        QTest::newRow("an item renamed") << u"items"_s << QStringList{u"items"_s, u"0"_s, u"name"_s} << item << u"i-shirt"_s << item
                                         << u"i-lp"_s << QString();
        QTest::newRow("the current item renamed")
            << u"items"_s << QStringList{u"items"_s, u"0"_s, u"name"_s} << item << u"i-shirt"_s << item << u"i-shirt"_s << QString();
        QTest::newRow("a show's city") << u"overview"_s << QStringList{u"shows"_s, u"1"_s, u"city"_s} << show << u"2025-03-05"_s << item
                                       << u"i-lp"_s << QString();
        QTest::newRow("an item kind's name") << u"items"_s << QStringList{u"options"_s, u"kinds"_s, u"0"_s, u"label"_s} << -1 << QString()
                                             << item << u"i-lp"_s << QString();
        QTest::newRow("an item's price") << u"items"_s << QStringList{u"items"_s, u"0"_s, u"price"_s} << item << u"i-shirt"_s << item
                                         << u"i-lp"_s << u"26.00 EUR"_s;
        QTest::newRow("a show's gross") << u"overview"_s << QStringList{u"shows"_s, u"0"_s, u"result"_s, u"gross"_s} << show
                                        << u"2025-03-02"_s << item << u"i-lp"_s << u"1,011.50 EUR"_s;
        QTest::newRow("a show's pieces") << u"overview"_s << QStringList{u"shows"_s, u"0"_s, u"result"_s, u"pieces"_s} << -1 << QString()
                                         << item << u"i-lp"_s << QString(); // the gross shows, not the pieces
    }

    void refreshBuildsOnlyTheChangedRow()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, at);
        QFETCH(int, changedKind);
        QFETCH(QString, changedID);
        QFETCH(int, currentKind);
        QFETCH(QString, currentID);
        QFETCH(QString, shown);
        const auto selection = [](int kind, const QString &id) {
            return kind == MerchSelection::item ? MerchSelection::forItem(id) : MerchSelection::forShow(id);
        };
        openTour(spring);
        test::await(model().load(store()));
        MerchListColumn column(store());
        column.resize(320, 800);
        column.show();
        MerchDetailColumn detail(store());
        detail.resize(800, 700);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        // The load the column asks for as it shows ends first: its answer is the old one.
        QVERIFY(QTest::qWaitFor([] { return !model().loading(); }, 5000));
        QListWidget *list = column.list();
        QVERIFY(column.entry(selection(currentKind, currentID)));
        list->setCurrentItem(column.entry(selection(currentKind, currentID)));
        QCOMPARE(model().selection(), std::optional(selection(currentKind, currentID)));
        QWidget *pane = detail.pane();
        QList<QPointer<QWidget>> before; // the titles have none
        QList<QListWidgetItem *> items;
        for (int i = 0; i < list->count(); ++i) {
            before << list->itemWidget(list->item(i));
            items << list->item(i);
        }
        const int changedAt = changedKind < 0 ? -1 : list->row(column.entry(selection(changedKind, changedID)));
        QVERIFY(changedKind < 0 || changedAt >= 0);

        // The answer with one value changed.
        const std::function<QJsonValue(const QJsonValue &, QStringList)> changed = [&](const QJsonValue &value, QStringList path) {
            if (path.isEmpty())
                return value.isDouble() ? QJsonValue(value.toDouble() + 1) : QJsonValue(value.toString() + u" (2)"_s);
            const QString step = path.takeFirst();
            if (value.isArray()) {
                QJsonArray array = value.toArray();
                array.replace(step.toInt(), changed(array.at(step.toInt()), path));
                return QJsonValue(array);
            }
            QJsonObject object = value.toObject();
            object.insert(step, changed(object.value(step), path));
            return QJsonValue(object);
        };
        const QJsonObject now = changed(MerchTest::fixture(answer), at).toObject();
        m_server.setReply(u"GET"_s, answer == u"items" ? u"/api/v1/tours/t-spring/merch/items"_s : u"/api/v1/tours/t-spring/merch"_s,
                          standin::Reply{200, QJsonDocument(now).toJson(QJsonDocument::Compact)});
        test::ObjectsMade made;
        test::await(model().load(store()));
        QCoreApplication::processEvents();
        made.stop();

        QCOMPARE(list->count(), before.size());
        for (int i = 0; i < list->count(); ++i) {
            if (i == changedAt)
                continue;
            QVERIFY2(list->item(i) == items.at(i), qPrintable(QString::number(i)));
            QVERIFY2(list->itemWidget(list->item(i)) == before.at(i).data(), qPrintable(QString::number(i)));
        }
        if (changedAt >= 0) {
            QWidget *row = list->itemWidget(list->item(changedAt));
            QVERIFY(row && row != before.at(changedAt));
            const QString expected = shown.isEmpty() ? valueAt(now, at) : shown;
            QStringList seen = texts(row); // a show's line draws its place, pill and figure itself
            if (auto *line = qobject_cast<MerchShowListRow *>(row))
                seen << line->place() << line->pillText() << line->figure();
            QVERIFY2(seen.contains(expected), qPrintable(seen.join(u" | "_s)));
            QVERIFY(made.widgetsIn(row) > 0);
            QVERIFY2(made.widgetsIn(list) == made.widgetsIn(row), qPrintable(made.describe()));
        } else {
            QVERIFY2(made.widgetsIn(list) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list->currentItem(), column.entry(selection(currentKind, currentID)));
        QCOMPARE(model().selection(), std::optional(selection(currentKind, currentID)));
        // The detail shows the current item: built again only when that item changed.
        if (changedKind == currentKind && changedID == currentID) {
            QVERIFY(detail.pane() != pane);
            QVERIFY(texts(detail.pane()).contains(valueAt(now, at)));
        } else {
            QCOMPARE(detail.pane(), pane);
            QVERIFY2(made.widgetsIn(&detail) == 0, qPrintable(made.describe()));
        }
    }

    // A tour with many items opens with only the rows in view (and a screen below) made; the
    // others are made as the user reaches them: by keys, by scrolling and clicking. Every row
    // reached shows its own texts and opens its item, and a refresh with the same answer builds
    // nothing, made or not.
    void aLongListMakesItsRowsAsTheyComeIntoView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Page Down") << u"pageDown"_s;
        QTest::newRow("End, then up to the last item") << u"end"_s;
        QTest::newRow("scrolled down and clicked") << u"click"_s;
    }

    void aLongListMakesItsRowsAsTheyComeIntoView()
    {
        QFETCH(QString, how);
        const int count = 120;
        const QJsonObject answer = longItems(count);
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/merch/items"_s, {.body = QJsonDocument(answer).toJson(QJsonDocument::Compact)});
        openTour(spring);
        test::await(model().load(store()));
        QCOMPARE(model().items()->items.size(), count);
        MerchListColumn column(store());
        column.resize(320, 500);
        column.show();
        MerchDetailColumn detail(store());
        detail.resize(800, 600);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QVERIFY(QTest::qWaitFor([] { return !model().loading(); }, 5000));
        QCoreApplication::processEvents();
        QListWidget *list = column.list();

        // Every row stands, with the headers between the groups, in order.
        const MerchOverview &ov = *model().overview();
        QStringList headers;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->flags() == Qt::NoItemFlags && !list->itemWidget(list->item(i)) && !list->item(i)->text().isEmpty())
                headers << list->item(i)->text();
        QCOMPARE(headers, (QStringList{u"Show days"_s, u"Items"_s, u"Orders"_s, u"Manage"_s}));
        const int entries = 2 + int(ov.shows->size()) + count + int(ov.orders->size()) + (ov.canSettings.value_or(false) ? 1 : 0) + 1;
        QCOMPARE(list->count(), entries + headers.size());
        for (int i = 0; i < count; ++i)
            QVERIFY2(column.entry(MerchSelection::forItem(answer[u"items"_s][i][u"id"_s].toString())), qPrintable(QString::number(i)));

        // Only the rows near the top are made; those far below wait.
        const auto itemAt = [&](QListWidgetItem *row) -> std::optional<QJsonObject> {
            for (const QJsonValue item : answer[u"items"_s].toArray())
                if (column.entry(MerchSelection::forItem(item[u"id"_s].toString())) == row)
                    return item.toObject();
            return std::nullopt;
        };
        const auto showsItsTexts = [&](QListWidgetItem *row) -> QString {
            if (RBRowSync::keyOf(row).startsWith(u"header:"))
                return QString(); // a title: the item's own text
            QWidget *widget = list->itemWidget(row);
            if (!widget)
                return u"not made"_s;
            if (widget->height() < widget->sizeHint().height())
                return u"cut to %1 of %2 pixels"_s.arg(widget->height()).arg(widget->sizeHint().height());
            const auto item = itemAt(row);
            if (!item)
                return QString();
            const QStringList shown = texts(widget);
            const QString trailing = (*item)[u"archived"_s].toBool()
                ? u"Archived"_s
                : MerchFmt::money((*item)[u"price"_s].toDouble(), answer[u"options"_s][u"currency"_s].toString());
            for (const QString &text : {(*item)[u"name"_s].toString(), trailing})
                if (!shown.contains(text))
                    return text + u" missing in "_s + shown.join(u" | "_s);
            return QString();
        };
        QSet<QListWidgetItem *> unmadeAtOpen;
        for (int i = 0; i < list->count(); ++i)
            if (!list->itemWidget(list->item(i)) && itemAt(list->item(i)))
                unmadeAtOpen.insert(list->item(i));
        QVERIFY2(!list->itemWidget(column.entry(MerchSelection::forItem(u"i-long-119"_s))), "the last item's row was made on opening");
        QVERIFY(unmadeAtOpen.size() > count / 2);
        for (QListWidgetItem *row : rowsInView(list)) {
            const QString fault = showsItsTexts(row);
            QVERIFY2(fault.isEmpty(), qPrintable(RBRowSync::keyOf(row) + u": "_s + fault));
        }

        // The user goes down the list.
        list->setFocus();
        QApplication::setActiveWindow(&column);
        list->setCurrentItem(column.entry(MerchSelection::overview));
        if (how == u"pageDown") {
            for (int i = 0; i < 8 && !unmadeAtOpen.contains(list->currentItem()); ++i)
                QTest::keyClick(list, Qt::Key_PageDown);
        } else if (how == u"end") {
            QTest::keyClick(list, Qt::Key_End);
            QCOMPARE(model().selection(), std::optional(MerchSelection(MerchSelection::access)));
            for (int i = 0; i < 6 && !itemAt(list->currentItem()); ++i)
                QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(list->currentItem(), column.entry(MerchSelection::forItem(u"i-long-119"_s)));
        } else {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() * 2 / 3);
            QCoreApplication::processEvents();
            const QList<QListWidgetItem *> shown = rowsInView(list);
            QListWidgetItem *target = shown.at(shown.size() / 2);
            QVERIFY(itemAt(target));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(target).center());
            QCOMPARE(list->currentItem(), target);
        }
        QCoreApplication::processEvents();
        QListWidgetItem *current = list->currentItem();
        QVERIFY2(unmadeAtOpen.contains(current), qPrintable(RBRowSync::keyOf(current)));
        const auto item = itemAt(current);
        QVERIFY(item);
        // The row reached is made and shows its item, and so is every row in view.
        for (QListWidgetItem *row : rowsInView(list)) {
            const QString fault = showsItsTexts(row);
            QVERIFY2(fault.isEmpty(), qPrintable(RBRowSync::keyOf(row) + u": "_s + fault));
        }
        QVERIFY(rowsInView(list).contains(current));
        // It opens its item.
        const MerchSelection selected = MerchSelection::forItem((*item)[u"id"_s].toString());
        QCOMPARE(model().selection(), std::optional(selected));
        QVERIFY(qobject_cast<MerchItemPane *>(detail.pane()));
        QVERIFY(texts(detail.pane()).contains((*item)[u"name"_s].toString()));

        // A refresh with the same answer builds nothing and keeps the place.
        test::waitForRowsBelow(list);
        const int scroll = list->verticalScrollBar()->value();
        QWidget *pane = detail.pane();
        test::ObjectsMade made;
        test::await(model().load(store()));
        QCoreApplication::processEvents();
        made.stop();
        QVERIFY2(made.widgetsIn(list) == 0, qPrintable(made.describe()));
        QCOMPARE(detail.pane(), pane);
        QCOMPARE(list->currentItem(), current);
        QCOMPARE(list->verticalScrollBar()->value(), scroll);
        QCOMPARE(model().selection(), std::optional(selected));
    }

    // Each show's row in the list, in both languages: its day (a text of its own), place, count
    // pill and figure as drawn, whole where they must be; what readers hear; a cancelled show
    // dimmed; the arrow keys go on from it to the next entry and its pane follows.
    void showRowsInTheList_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("pill"); // untranslated
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("dimmed");
        for (const QString &language : {u"en"_s, u"de"_s}) {
            const QString gross = u"1,010.50 EUR"_s; // in German as MerchFmt writes it there
            QTest::addRow("%s, counted", qPrintable(language))
                << language << u"2025-03-02"_s << u"Berlin, \"Mitte\""_s << u"Counted"_s << gross << false;
            QTest::addRow("%s, not counted", qPrintable(language))
                << language << u"2025-03-05"_s << u"Leipzig"_s << u"Not counted"_s << QString() << false;
            QTest::addRow("%s, cancelled", qPrintable(language))
                << language << u"2025-03-06"_s << u"Dresden"_s << u"Partly counted"_s << QString() << true;
        }
    }

    void showRowsInTheList()
    {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(QString, place);
        QFETCH(QString, pill);
        QFETCH(QString, figure);
        QFETCH(bool, dimmed);
        Settings::setValue(u"language"_s, language);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        if (!figure.isEmpty() && language == u"de")
            figure = MerchFmt::money(1010.5, u"EUR"_s);
        openTour(spring);
        test::await(model().load(store()));
        MerchListColumn column(store());
        column.resize(320, 700);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QListWidget *list = column.list();
        QListWidgetItem *item = column.entry(MerchSelection::forShow(date));
        QVERIFY(item);
        auto *row = qobject_cast<MerchShowListRow *>(list->itemWidget(item));
        QVERIFY(row);
        QTRY_VERIFY(row->isVisible() && row->width() > 200);

        // What is seen: the day as a text of its own, then the drawn parts.
        RBFitLabel *day = row->findChild<RBFitLabel *>(u"day"_s);
        QVERIFY(day && day->isVisible());
        QCOMPARE(day->text(), MerchRows::dayText(date));
        QCOMPARE(day->font().strikeOut(), dimmed);
        QCOMPARE(row->place(), place);
        QCOMPARE(row->pillText(), L10n::t(pill.toUtf8().constData()));
        if (language == u"de")
            QVERIFY(row->pillText() != pill);
        QCOMPARE(row->figure(), figure);

        // The pill and the figure stand whole at the trailing end, the day and place left of them.
        const QRect pillRect = row->pillRect(), figureRect = row->figureRect();
        QVERIFY(row->rect().contains(pillRect));
        QCOMPARE(pillRect.size(), RBPill::capsuleSize(row->pillText(), RBPill::pillFont(), pill == u"Counted"));
        QCOMPARE(figureRect.isEmpty(), figure.isEmpty());
        int trailing = pillRect.left();
        if (!figure.isEmpty()) {
            QVERIFY(row->rect().contains(figureRect));
            QVERIFY(figureRect.top() > pillRect.bottom());
            QCOMPARE(figureRect.width(), QFontMetrics(Fs::callout()).horizontalAdvance(figure));
            trailing = std::min(trailing, figureRect.left());
        }
        QVERIFY(day->geometry().right() < trailing);
        QVERIFY(row->placeRect().right() < trailing);
        QVERIFY(row->placeRect().top() > day->geometry().top());
        QVERIFY(row->height() >= row->placeRect().bottom() + 1);
        // Drawn: the pill's fill differs from the ground beside it, the place has ink.
        const QImage image = row->grab().toImage();
        QVERIFY(image.pixelColor(pillRect.left() + pillRect.height() / 2, pillRect.center().y())
                != image.pixelColor(pillRect.left() - 3, pillRect.center().y()));
        const QRect placeRect = row->placeRect().intersected(QRect(0, 0, QFontMetrics(Fs::callout()).horizontalAdvance(place), row->height()));
        bool inked = false;
        for (int x = placeRect.left(); x <= placeRect.right() && !inked; ++x)
            for (int y = placeRect.top(); y <= placeRect.bottom() && !inked; ++y)
                inked = image.pixelColor(x, y) != image.pixelColor(placeRect.right() + 2, placeRect.top());
        QVERIFY(inked);

        // A cancelled show is drawn see-through, without an effect layer: on the same ground its
        // pill and its day come out fainter than those of the same row not cancelled.
        QCOMPARE(row->graphicsEffect(), nullptr);
        {
            const MerchOverview &ov = *model().overview();
            const QList<MerchShowRow> shows = ov.shows.value_or(QList<MerchShowRow>());
            const auto show = std::find_if(shows.cbegin(), shows.cend(), [&](const MerchShowRow &s) { return s.date == date; });
            QVERIFY(show != shows.cend());
            MerchShowRow plain = *show;
            plain.cancelled = false;
            std::unique_ptr<QWidget> reference(MerchRows::showRow(plain, *ov.rights, ov.currency));
            reference->resize(row->size());
            const auto drawn = [](QWidget *widget) {
                QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                return image;
            };
            const QImage seen = drawn(row), full = drawn(reference.get());
            // How far a pixel is from the white ground, and the farthest in a box.
            const auto ink = [](const QColor &c) { return (255 - c.red()) + (255 - c.green()) + (255 - c.blue()); };
            const auto darkest = [&ink](const QImage &image, const QRect &box) {
                int most = 0;
                for (int x = box.left(); x <= box.right(); ++x)
                    for (int y = box.top(); y <= box.bottom(); ++y)
                        most = std::max(most, ink(image.pixelColor(x, y)));
                return most;
            };
            const QPoint fill(pillRect.left() + 3, pillRect.center().y());
            const QRect dayBox = day->geometry().intersected(row->rect());
            if (dimmed) {
                QVERIFY(ink(seen.pixelColor(fill)) > 0);
                QVERIFY(ink(seen.pixelColor(fill)) < ink(full.pixelColor(fill)));
                QVERIFY(darkest(seen, dayBox) > 0);
                QVERIFY(darkest(seen, dayBox) < darkest(full, dayBox));
            } else {
                QCOMPARE(seen.pixelColor(fill), full.pixelColor(fill));
                QCOMPARE(darkest(seen, dayBox), darkest(full, dayBox));
            }
        }

        // A reader hears the day, then the place, the pill and the figure.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(row);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), MerchRows::dayText(date));
        QStringList details{place, row->pillText()};
        if (!figure.isEmpty())
            details << figure;
        QCOMPARE(reader->text(QAccessible::Description), details.join(u", "_s));

        // The list gives the row its height; the arrow keys go on from it to the next entry.
        QVERIFY(list->visualItemRect(item).height() >= row->sizeHint().height());
        list->setFocus();
        list->setCurrentItem(item);
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(date)));
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(list->currentItem() && list->currentItem() != item);
        QVERIFY(model().selection() != std::optional(MerchSelection::forShow(date)));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentItem(), item);
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(date)));
    }

    void selectedRowsStayReadable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            QTest::addRow("%s, counted show", qPrintable(mode)) << mode << int(MerchSelection::show) << u"2025-03-02"_s;
            QTest::addRow("%s, stock", qPrintable(mode)) << mode << int(MerchSelection::stock) << QString();
            QTest::addRow("%s, fees", qPrintable(mode)) << mode << int(MerchSelection::settings) << QString();
            QTest::addRow("%s, access", qPrintable(mode)) << mode << int(MerchSelection::access) << QString();
            QTest::addRow("%s, item", qPrintable(mode)) << mode << int(MerchSelection::item) << u"i-shirt"_s;
        }
    }

    // A row the user clicks is drawn on the selection with every text in the selection's text
    // colour, and its pill ("Counted") still stands out, in light and dark.
    void selectedRowsStayReadable()
    {
        QFETCH(QString, mode);
        QFETCH(int, kind);
        QFETCH(QString, id);
        const MerchSelection entry = kind == MerchSelection::show ? MerchSelection::forShow(id)
            : kind == MerchSelection::item                       ? MerchSelection::forItem(id)
                                                                 : MerchSelection(MerchSelection::Kind(kind));
        AppLook::shared().setAppearance(mode);
        const auto light = qScopeGuard([] { AppLook::shared().setAppearance(u"light"_s); });
        openTour(spring);
        test::await(model().load(store()));
        MerchListColumn column(store());
        column.resize(320, 900);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QListWidgetItem *item = column.entry(entry);
        QVERIFY(item);
        QListWidget *list = column.list();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QCoreApplication::processEvents();
        QCOMPARE(model().selection(), std::optional(entry));
        QWidget *row = list->itemWidget(column.entry(entry));
        const QString fault = test::selectedRowFault(list, row);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (auto *show = qobject_cast<MerchShowListRow *>(row)) {
            // The texts the row draws take the selection's text colour; its pill keeps its
            // fill apart from the selection and its text readable on it.
            QCOMPARE(show->pillText(), u"Counted"_s);
            const test::ListPicture picture(list);
            const QColor selection = list->palette().color(QPalette::Highlight);
            const QColor highlighted = list->palette().color(QPalette::HighlightedText);
            const QPoint at = row->mapTo(list, QPoint(0, 0));
            for (const QRect &text : {show->placeRect(), show->figureRect()}) {
                const QRect r = text.translated(at);
                QVERIFY2(test::colourDistance(picture.ink(r, picture.fill(r)), highlighted) < 40, qPrintable(mode));
            }
            const QRect pill = show->pillRect().translated(at).adjusted(show->pillRect().height() / 2, 1, -show->pillRect().height() / 2, -1);
            const QColor fill = picture.fill(pill);
            QVERIFY(test::colourDistance(fill, selection) > 90);
            QVERIFY(test::colourDistance(picture.ink(pill, fill), fill) > 150);
        }
    }

    // The shows table of a long tour makes the lines of the shows in view as the user reaches
    // them: each line shows its show, its cells stand in the head's columns, its figures whole.
    void aLongOverviewMakesItsShowsAsTheyAreNeeded_data()
    {
        QTest::addColumn<QList<int>>("keys"); // pressed on the pane's scroll bar
        QTest::addColumn<int>("scrollTo");    // then the scroll bar at this percent (none: -1)
        QTest::addColumn<int>("shown");       // a show at least this far down is in view by then
        QTest::newRow("opened") << QList<int>() << -1 << 0;
        QTest::newRow("pages down") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << -1 << 30;
        QTest::newRow("to the end") << QList<int>{Qt::Key_End} << -1 << 149;
        QTest::newRow("scroll bar to the middle") << QList<int>() << 50 << 60;
    }

    void aLongOverviewMakesItsShowsAsTheyAreNeeded()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, scrollTo);
        QFETCH(int, shown);
        const MerchOverview ov = longOverview(150);
        MerchOverviewPane pane(store(), ov);
        pane.resize(820, 700);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto *scroll = pane.findChild<QScrollArea *>();
        auto *table = pane.findChild<QWidget *>(u"showsTable"_s);
        auto *lines = table->findChild<RBLazyColumn *>();
        QVERIFY(scroll && lines);
        QCOMPARE(lines->count(), 150);
        QWidget *viewport = scroll->viewport();
        const auto inView = [viewport](const QWidget *w) {
            return w->isVisible() && QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()).intersects(viewport->rect());
        };
        QScrollBar *bar = scroll->verticalScrollBar();
        for (int key : keys)
            QTest::keyClick(bar, Qt::Key(key));
        if (scrollTo >= 0)
            bar->setValue(bar->maximum() * scrollTo / 100);
        // The view has painted where it went (a fixed short wait is not enough on a loaded
        // machine, where that paint can come late).
        QVERIFY(test::waitForStillPaint(viewport));

        // Nothing in view waits to be made, and far fewer lines than shows are made.
        for (QWidget *waiting : table->findChildren<QWidget *>(u"showsPending"_s))
            QVERIFY(!inView(waiting));
        QVERIFY2(lines->unmadeCount() > 50, qPrintable(QString::number(lines->unmadeCount())));

        // Each made line: its show's day and city, its cells in the head's columns, its
        // figures whole; and there are lines in view.
        const auto cells = [table](QWidget *row) { return cellSpans(table, row); };
        QWidget *head = table->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0);
        const QList<std::pair<int, int>> columns = cells(head);
        QCOMPARE(columns.size(), 7); // day, visitors, sold, gross, net, profit, per head
        int seen = 0;
        int furthest = -1;
        for (int i = 0; i < 150; ++i) {
            QWidget *line = lines->madeWidget(i);
            if (!line)
                continue;
            const MerchShowRow &s = ov.shows->at(i);
            auto *day = line->findChild<QPushButton *>(u"showDay"_s);
            QCOMPARE(day->accessibleName(), MerchRows::dayText(s.date) + u", "_s + s.city.value_or(QString()));
            QCOMPARE(cells(line), columns);
            const auto *painted = qobject_cast<const MerchShowLine *>(line);
            QVERIFY(painted);
            QVERIFY2(cutOnLine(painted).isEmpty(), qPrintable(cutOnLine(painted)));
            if (inView(day)) {
                ++seen;
                furthest = i;
            }
        }
        QVERIFY(seen >= 5);
        QVERIFY2(furthest >= shown, qPrintable(QString::number(furthest)));
        // The last shows' figures, as the overview has them.
        if (shown == 149) {
            QVERIFY(texts(lines->madeWidget(148)).contains(MerchOverviewPane::two(148 * 123.45)));
            QVERIFY(texts(lines->madeWidget(149)).contains(u"–"_s));
        }

        // A click on a day in view opens its show.
        QPushButton *day = nullptr;
        int at = -1;
        for (int i = 0; i < 150 && !day; ++i) {
            if (QWidget *line = lines->madeWidget(i); line && inView(line->findChild<QPushButton *>(u"showDay"_s))) {
                day = line->findChild<QPushButton *>(u"showDay"_s);
                at = i;
            }
        }
        QVERIFY(day);
        QTest::mouseClick(day, Qt::LeftButton, {}, day->rect().center());
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(ov.shows->at(at).date)));
    }

    // The shows table is built again at each opening; its columns are as wide as the widest
    // cell at the text size of the moment: after a larger or smaller text size each line's
    // cells still stand in the head's columns and show their texts whole.
    void aShowsTableBuiltAgainFitsTheTextSize_data()
    {
        QTest::addColumn<QList<double>>("scales"); // one pane built at each, the last checked
        QTest::addColumn<bool>("grown"); // the last pane's last show has a longer city and figures
        QTest::newRow("built again, same size") << QList<double>{1.0, 1.0} << false;
        QTest::newRow("larger text") << QList<double>{1.0, 1.45} << false;
        QTest::newRow("smaller text") << QList<double>{1.45, 1.0} << false;
        QTest::newRow("built again, a show grown") << QList<double>{1.0, 1.0} << true;
    }

    void aShowsTableBuiltAgainFitsTheTextSize()
    {
        QFETCH(QList<double>, scales);
        QFETCH(bool, grown);
        const MerchOverview ov = longOverview(150);
        MerchOverview grownOv = ov;
        if (grown) {
            MerchShowRow &last = (*grownOv.shows)[149];
            last.city = u"Castrop-Rauxel, Europahalle"_s;
            last.attendance = 987654;
            MerchSettle res;
            res.pieces = 98765;
            res.gross = 987654.32;
            res.net = 876543.21;
            res.profit = -76543.21;
            res.perHead = 98.76;
            last.result = res;
        }
        const auto back = qScopeGuard([] { Settings::remove(u"textScale"_s); });
        std::unique_ptr<MerchOverviewPane> pane;
        for (int built = 0; built < scales.size(); ++built) {
            Settings::setValue(u"textScale"_s, scales[built]);
            pane = std::make_unique<MerchOverviewPane>(store(), built + 1 == scales.size() ? grownOv : ov);
            pane->resize(900, 700);
            pane->show();
            QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
            QTest::qWait(20);
        }
        auto *table = pane->findChild<QWidget *>(u"showsTable"_s);
        auto *lines = table ? table->findChild<RBLazyColumn *>() : nullptr;
        QVERIFY(lines);
        lines->widget(149); // the last show, with its unsettled "–" cells
        const auto cells = [table](QWidget *row) { return cellSpans(table, row); };
        QCoreApplication::processEvents();
        QWidget *head = table->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0);
        const QList<std::pair<int, int>> columns = cells(head);
        QCOMPARE(columns.size(), 7);
        int checked = 0;
        for (int i = 0; i < 150; ++i) {
            QWidget *line = lines->madeWidget(i);
            if (!line || !line->isVisible())
                continue;
            ++checked;
            QCOMPARE(cells(line), columns);
            const auto *painted = qobject_cast<const MerchShowLine *>(line);
            QVERIFY(painted);
            QVERIFY2(cutOnLine(painted).isEmpty(), qPrintable(cutOnLine(painted) + u" on line "_s + QString::number(i)));
        }
        QVERIFY(checked >= 5);
    }

    // A show's line in the shows table, in both languages: the day and the city on the day
    // button, the figures and the badge drawn in their columns; the hover help under the pointer
    // (on the day, none on the figures); what readers hear; the keys reach the day and open the
    // show.
    void aShowLineShowsItsShow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index"); // of the show in a tour of twelve
        QTest::addColumn<QString>("badge"); // untranslated; empty: none
        for (const QString &language : {u"en"_s, u"de"_s}) {
            QTest::addRow("%s, counted", qPrintable(language)) << language << 3 << u"Counted"_s;
            QTest::addRow("%s, partly counted", qPrintable(language)) << language << 4 << u"Partly counted"_s;
            QTest::addRow("%s, not counted", qPrintable(language)) << language << 5 << u"Not counted"_s;
            QTest::addRow("%s, cancelled without a city", qPrintable(language)) << language << 0 << u"Counted"_s;
            QTest::addRow("%s, to come", qPrintable(language)) << language << 11 << QString();
        }
    }

    void aShowLineShowsItsShow()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        QFETCH(QString, badge);
        Settings::setValue(u"language"_s, language);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        MerchOverview ov = longOverview(12);
        (*ov.shows)[11].date = u"2099-01-01"_s;
        const MerchShowRow s = ov.shows->at(index);
        MerchOverviewPane pane(store(), ov);
        pane.resize(820, 700);
        pane.show();
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        auto *lines = pane.findChild<RBLazyColumn *>(u"showLines"_s);
        QVERIFY(lines);
        auto *line = qobject_cast<MerchShowLine *>(lines->widget(index));
        QVERIFY(line);
        QTRY_VERIFY(line->isVisible() && line->width() > line->sizeHint().width() / 2);

        // The texts: the day and city, the figures by column, the badge in the language.
        MerchShowDay *day = line->dayButton();
        QCOMPARE(day->day(), MerchRows::dayText(s.date));
        QCOMPARE(day->city(), s.city.value_or(QString()));
        const MerchSettle res = s.result.value_or(MerchSettle());
        const QStringList figures{s.attendance ? QString::number(*s.attendance) : u"–"_s,
                                  s.result ? QString::number(res.pieces) : u"–"_s, MerchOverviewPane::two(res.gross),
                                  MerchOverviewPane::two(res.net), MerchOverviewPane::two(res.profit),
                                  MerchOverviewPane::two(res.perHead)};
        QCOMPARE(line->figures(), figures);
        QCOMPARE(line->badgeText(), badge.isEmpty() ? QString() : L10n::t(badge.toUtf8().constData()));
        if (language == u"de" && !badge.isEmpty())
            QVERIFY(line->badgeText() != badge);
        QVERIFY2(cutOnLine(line).isEmpty(), qPrintable(cutOnLine(line)));

        // Drawn: each figure has ink at the trailing end of its column, the badge its fill.
        const QImage image = line->grab().toImage();
        const QColor ground = image.pixelColor(line->cellRect(1).left() - 4, 0); // between the day and the figures
        const auto inked = [&image, &ground](const QRect &area) { return inkIn(image, ground, area); };
        for (int i = 0; i < figures.size(); ++i) {
            const QRect cell = line->cellRect(i + 1);
            const int advance = QFontMetrics(line->cellFont(i + 1)).horizontalAdvance(figures[i]);
            QVERIFY2(inked(QRect(cell.right() - advance + 1, 0, advance, line->height())), qPrintable(figures[i]));
            QVERIFY2(!inked(QRect(cell.left(), 0, cell.width() - advance - 1, line->height())), qPrintable(figures[i]));
        }
        QVERIFY(inked(QRect(day->geometry().topLeft(), QSize(QFontMetrics(line->cellFont(0)).horizontalAdvance(day->day()), line->height()))));
        if (!badge.isEmpty()) {
            const QRect pill = line->badgeRect();
            QVERIFY(test::colourDistance(image.pixelColor(pill.left() + pill.height() / 2, pill.center().y()), ground) > 3);
        }

        // The hover help under the pointer: on the day, none on a figure.
        const auto helpAt = [line](QPoint at) {
            QWidget *under = line->childAt(at);
            if (!under)
                under = line;
            QHelpEvent help(QEvent::ToolTip, under->mapFrom(line, at), line->mapToGlobal(at));
            QApplication::sendEvent(under, &help);
            const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return text;
        };
        QCOMPARE(helpAt(day->geometry().center()), L10n::t("Open the count sheet"));
        QTRY_VERIFY(!QToolTip::isVisible());
        QCOMPARE(helpAt(line->cellRect(2).center()), QString());

        // Readers: the line by its day and city, its figures and badge each with its column's
        // header (the lines are a table's rows); the day a button.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(line);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::Row);
        const QString name = MerchRows::dayText(s.date) + u", "_s + s.city.value_or(QString());
        QCOMPARE(reader->text(QAccessible::Name), name);
        QStringList details = figures;
        if (!badge.isEmpty())
            details << line->badgeText();
        QWidget *host = line;
        while (host && host->objectName() != u"showsTable"_s)
            host = host->parentWidget();
        QVERIFY(host);
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(host)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnDescription(0), L10n::t("Day"));
        if (!badge.isEmpty())
            QCOMPARE(table->columnDescription(int(details.size())), L10n::t("Status"));
        for (qsizetype i = 0; i < details.size(); ++i)
            details[i] = table->columnDescription(int(i) + 1) + u": "_s + details[i];
        QCOMPARE(reader->text(QAccessible::Description), details.join(u", "_s));
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(day);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), name);
        QCOMPARE(reader->indexOfChild(button), 0);

        // The keys: Tab reaches the day, Space opens the show.
        QVERIFY(day->focusPolicy() & Qt::TabFocus);
        day->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), day);
        QTest::keyClick(day, Qt::Key_Space);
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(s.date)));
    }

    // Tab goes on from the last made line into the next show's, made then; a reader asking for
    // the shows table's lines gets every show.
    void aLongOverviewIsReachedByKeysAndReaders()
    {
        const MerchOverview ov = longOverview(150);
        MerchOverviewPane pane(store(), ov);
        pane.resize(820, 700);
        pane.show();
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        auto *lines = pane.findChild<RBLazyColumn *>();
        QVERIFY(lines);
        QTest::qWait(20);
        const auto dayOf = [lines](int i) {
            QWidget *line = lines->madeWidget(i);
            return line ? line->findChild<QPushButton *>(u"showDay"_s) : nullptr;
        };
        int last = 0;
        while (dayOf(last + 1))
            ++last;
        QVERIFY(last < 100);
        dayOf(last)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(dayOf(last + 1));
        QCOMPARE(QApplication::focusWidget(), dayOf(last + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), dayOf(last));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(ov.shows->at(last + 1).date)));

        QAccessibleInterface *readers = QAccessible::queryAccessibleInterface(lines);
        QVERIFY(readers);
        QCOMPARE(readers->childCount(), 150);
        for (int i : {0, 1, 75, 149}) {
            QAccessibleInterface *line = readers->child(i);
            QVERIFY(line);
            QCOMPARE(line->object(), lines->madeWidget(i));
            bool named = false;
            for (int c = 0; c < line->childCount(); ++c)
                named = named || line->child(c)->text(QAccessible::Name) == MerchRows::dayText(ov.shows->at(i).date) + u", "_s + ov.shows->at(i).city.value_or(QString());
            QVERIFY2(named, qPrintable(QString::number(i)));
        }
    }

    void overviewPaneContent()
    {
        openTour(spring);
        test::await(model().load(store()));
        model().setToast(u"Tee deleted."_s);
        MerchOverviewPane pane(store(), *model().overview());
        const QStringList shown = texts(&pane);
        QVERIFY(shown.contains(u"Tee deleted."_s));
        QVERIFY(shown.contains(u"BY ARTIST"_s));
        QVERIFY(shown.contains(u"Shared"_s));
        auto *total = pane.findChild<QLabel *>(u"totalLine"_s);
        QVERIFY(total);
        QCOMPARE(total->text(), u"38 sold · 1,010.50 EUR · Profit 381.40 EUR"_s);
        // A click on a show day opens its pane.
        const auto days = pane.findChildren<QPushButton *>(u"showDay"_s);
        QCOMPARE(days.size(), model().overview()->shows->size());
        days.first()->click();
        QCOMPARE(model().selection(), std::optional(MerchSelection::forShow(u"2025-03-02"_s)));
    }

    // The "By artist" table, in both languages and by the figures the rights show: each artist's
    // line has its name as a link, then its figures, each drawn whole at the trailing end of the
    // column whose title stands above it; readers hear the name and the figures; a click on the
    // name shows that artist alone.
    void artistLinesStandUnderTheirTitles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("revenue");
        QTest::addColumn<bool>("profit");
        for (const QString &language : {u"en"_s, u"de"_s}) {
            QTest::addRow("%s, every figure", qPrintable(language)) << language << true << true;
            QTest::addRow("%s, revenue", qPrintable(language)) << language << true << false;
            QTest::addRow("%s, pieces only", qPrintable(language)) << language << false << false;
        }
    }

    void artistLinesStandUnderTheirTitles()
    {
        QFETCH(QString, language);
        QFETCH(bool, revenue);
        QFETCH(bool, profit);
        Settings::setValue(u"language"_s, language);
        const auto english = qScopeGuard([] { Settings::setValue(u"language"_s, u"en"_s); });
        openTour(spring);
        test::await(model().load(store()));
        MerchOverview ov = *model().overview();
        ov.rights->seeRevenue = revenue;
        ov.rights->seeProfit = profit;
        QVERIFY(ov.byArtist && ov.byArtist->size() >= 2);
        MerchOverviewPane pane(store(), ov);
        pane.resize(820, 700);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QList<MerchArtistLine *> lines = pane.findChildren<MerchArtistLine *>();
        QCOMPARE(lines.size(), ov.byArtist->size());
        QTRY_VERIFY(lines.first()->isVisible() && lines.first()->width() > 300);

        // The head's titles, left to right, in the language.
        QWidget *table = lines.first()->parentWidget();
        QWidget *head = table->layout()->itemAt(0)->widget();
        QList<QLabel *> titles = head->findChildren<QLabel *>();
        std::sort(titles.begin(), titles.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        QStringList expected{L10n::t("Artist"), L10n::t("Sold")};
        if (revenue)
            expected << L10n::t("Gross");
        if (profit)
            expected << L10n::t("Net") << L10n::t("Profit");
        QStringList seen;
        for (const QLabel *title : std::as_const(titles))
            seen << title->text();
        QCOMPARE(seen, expected);
        if (language == u"de")
            QVERIFY(seen.at(1) != u"Sold"_s);
        const auto inTable = [table](const QWidget *widget, const QRect &rect) { return QRect(widget->mapTo(table, rect.topLeft()), rect.size()); };

        for (int a = 0; a < lines.size(); ++a) {
            MerchArtistLine *line = lines[a];
            const MerchByArtist &artist = ov.byArtist->at(a);
            const QString name = artist.key == u"shared" ? L10n::t("Shared") : artist.name.value_or(QString());
            QCOMPARE(line->nameButton()->text(), name);
            QStringList figures{QString::number(artist.pieces)};
            if (revenue)
                figures << MerchOverviewPane::two(artist.gross);
            if (profit)
                figures << MerchOverviewPane::two(artist.net) << MerchOverviewPane::two(artist.profit);
            QCOMPARE(line->figures(), figures);

            // Each column under its title: the name under the first, every figure's column ending
            // where its right-aligned title ends, each title and figure whole.
            QCOMPARE(inTable(line, line->nameButton()->geometry()).left(), inTable(head, titles[0]->geometry()).left());
            QVERIFY(line->nameButton()->width() >= line->nameButton()->sizeHint().width());
            for (int i = 0; i < figures.size(); ++i) {
                const QRect cell = inTable(line, line->cellRect(i));
                const QRect title = inTable(head, titles[i + 1]->geometry());
                QCOMPARE(cell.right(), title.right());
                QVERIFY(titles[i + 1]->width() >= titles[i + 1]->sizeHint().width());
                const QFont font = Fs::weighted(Fs::body(), profit && i == 3 ? QFont::DemiBold : QFont::Normal);
                QVERIFY2(QFontMetrics(font).horizontalAdvance(figures[i]) <= cell.width(), qPrintable(figures[i]));
            }
            QVERIFY(line->cellRect(0).left() > line->nameButton()->geometry().left());

            // Drawn: ink at the trailing end of each figure's column, none before it.
            const QImage image = line->grab().toImage();
            const QColor ground = image.pixelColor(line->width() - 1, 0);
            const auto inked = [&image, &ground](const QRect &area) { return inkIn(image, ground, area); };
            for (int i = 0; i < figures.size(); ++i) {
                const QRect cell = line->cellRect(i);
                const QFont font = Fs::weighted(Fs::body(), profit && i == 3 ? QFont::DemiBold : QFont::Normal);
                const int advance = QFontMetrics(font).horizontalAdvance(figures[i]);
                QVERIFY2(inked(QRect(cell.right() - advance + 1, 0, advance, line->height())), qPrintable(figures[i]));
                QVERIFY2(!inked(QRect(cell.left(), 0, cell.width() - advance - 1, line->height())), qPrintable(figures[i]));
            }

            // Readers: the lines are a table's rows under the titles: a line by the artist's
            // name, each figure with its title as its description and as the table's cells; the
            // name a button.
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(line);
            QVERIFY(reader);
            QCOMPARE(reader->text(QAccessible::Name), name);
            QStringList heard;
            for (int i = 0; i < figures.size(); ++i)
                heard << titles[i + 1]->text() + u": "_s + figures[i];
            QCOMPARE(reader->text(QAccessible::Description), heard.join(u", "_s));
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(line->parentWidget());
            QCOMPARE(table->role(), QAccessible::Table);
            QAccessibleTableInterface *cells = table->tableInterface();
            QCOMPARE(cells->columnCount(), int(titles.size()));
            int at = -1;
            for (int r = 0; r < cells->rowCount() && at < 0; ++r)
                if (cells->cellAt(r, 0)->text(QAccessible::Name) == name)
                    at = r;
            QVERIFY2(at >= 0, qPrintable(name));
            for (int i = 0; i < figures.size(); ++i) {
                QAccessibleInterface *cell = cells->cellAt(at, i + 1);
                QCOMPARE(cell->text(QAccessible::Name), figures[i]);
                QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), titles[i + 1]->text());
            }
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(line->nameButton());
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), name);
            QCOMPARE(line->nameButton()->toolTip(), L10n::t("Show only this artist"));
        }

        // The keys reach the name; a click shows that artist alone.
        QVERIFY(lines.last()->nameButton()->focusPolicy() & Qt::TabFocus);
        m_server.clearRequests();
        lines.last()->nameButton()->click();
        QCOMPARE(model().artist(), ov.byArtist->last().key);
        QVERIFY(QTest::qWaitFor([&] { return !m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s).isEmpty(); }, 5000));
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-spring/merch"_s).first().query, u"artist="_s + ov.byArtist->last().key);
    }

    void overviewWithoutItemsInvitesTheFirst()
    {
        auto ov = decode<MerchOverview>(uR"({"has_items":false,"shows":[{"date":"2025-03-02","state":"done"}]})"_s);
        MerchRights r;
        r.canEditItems = true;
        ov.rights = r;
        MerchOverviewPane pane(store(), ov);
        QVERIFY(texts(&pane).contains(u"No merch yet"_s));
        QVERIFY(!pane.findChild<QWidget *>(u"showsTable"_s));
        QPushButton *add = nullptr;
        for (QPushButton *b : pane.findChildren<QPushButton *>())
            if (b->text().contains(u"Add your first item"_s))
                add = b;
        QVERIFY(add);
        add->click();
        QCOMPARE(model().sheet()->kind(), MerchSheetKind::newItem);
    }

    void screenshots()
    {
        openTour(spring);
        test::await(model().load(store()));
        for (const QString &lang : {u"en"_s, u"de"_s}) {
            Settings::setValue(u"language"_s, lang);
            for (const QString &look : {u"light"_s, u"dark"_s}) {
                AppLook::shared().setAppearance(look);
                for (const auto &[kind, name] : {std::pair{MerchSelection::overview, u"overview"_s},
                                                 std::pair{MerchSelection::stock, u"stock"_s}}) {
                    model().setSelection(MerchSelection(kind));
                    MerchDetailColumn column(store());
                    column.resize(1100, 900);
                    column.show();
                    QTest::qWait(20);
                    QVERIFY(QFile::exists(MerchTest::shot(&column, name + u'-' + look + u'-' + lang)));
                }
                MerchListColumn list(store());
                list.resize(320, 800);
                list.show();
                QTest::qWait(20);
                QVERIFY(QFile::exists(MerchTest::shot(&list, u"list-"_s + look + u'-' + lang)));
            }
        }
        AppLook::shared().setAppearance(u"light"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }
};

QTEST_MAIN(MerchScreensTest)
#include "tst_merch_screens.moc"
