#include "DesignTest.h"

#include "design/AccountForm.h"
#include "design/AccountFormAction.h"
#include "design/RBColumnsLayout.h"
#include "design/RBFlowLayout.h"
#include "design/RBReadableColumn.h"
#include "design/RBSideScroll.h"
#include "design/RBStatGrid.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A child of a given natural size; with `area` set it trades width for height like wrapping
// text does (height = area / width).
class Box : public QWidget
{
public:
    Box(QSize hint, int area = 0, QWidget *parent = nullptr) : QWidget(parent), m_hint(hint), m_area(area)
    {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The policy flag and hasHeightForWidth() both follow from the area, so a layout gets the
        // same answer from either.
        p.setHeightForWidth(area > 0);
        setSizePolicy(p);
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return {1, 1}; }
    bool hasHeightForWidth() const override { return m_area > 0; }
    // Rounds up, so that the area always fits: 3000 at width 101 gives 30, where plain division
    // would give 29. With an area set, w must be above 0, as it is the divisor.
    int heightForWidth(int w) const override { return m_area > 0 ? (m_area + w - 1) / w : m_hint.height(); }
    void setHint(QSize hint)
    {
        m_hint = hint;
        // Tells the parent layout that its measure is out of date; a new hint alone would go
        // unnoticed.
        updateGeometry();
    }
    // As a label given a longer text: it asks its layout to measure again.
    void setArea(int area)
    {
        m_area = area;
        QSizePolicy p = sizePolicy();
        p.setHeightForWidth(area > 0);
        setSizePolicy(p);
        // setSizePolicy() does nothing when the policy is unchanged, as when the area goes from
        // 2000 to 6000, so the layout has to be told here.
        updateGeometry();
    }

private:
    QSize m_hint;
    // 0 means that the height does not depend on the width and m_hint alone counts.
    int m_area;
};

// A column that counts how often the sizes it keeps are dropped.
class CountingColumn : public QVBoxLayout
{
public:
    CountingColumn(QWidget *box, int *drops) : QVBoxLayout(box), m_drops(drops)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }

    void invalidate() override
    {
        ++*m_drops;
        QVBoxLayout::invalidate();
    }

private:
    int *m_drops;
};

} // namespace

class LayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(DesignTest::useSettingsIn(m_dir)); }
    // Runs after each test and each data row. An invalid QVariant unsets the scale, so a row's
    // text size does not reach the next one.
    void cleanup() { DesignTest::setTextScale(QVariant()); }

    void columnCount_data();
    void columnCount();
    void columnsPlaceRowByRow();
    void columnsReportTheirNaturalWidth();
    void columnsWithoutChildrenTakeNoSpace();
    void columnsFollowTheirChildren();
    void flowWrapsLines_data();
    void flowWrapsLines();
    void flowGivesAnOverwideChildTheLine();
    void flowCentresShorterChildren();
    void formKeepsToItsView();
    void flowWithoutWidthIsOneLine();
    void flowWithoutChildrenIsEmpty();
    void flowFollowsItsChildren();
    void readableWidth_data();
    void readableWidth();
    void readableColumnCentresItsContent();
    void readablePageIsAsTallAsItsContentNeeds();
    void sideScrollHoldsTheLinesGivenBeforeItShows();
    void sideScrollMeasuresItsTableOncePerChange_data();
    void sideScrollMeasuresItsTableOncePerChange();
    void statGridFallsBack_data();
    void statGridFallsBack();

private:
    QTemporaryDir m_dir;
};

void LayoutsTest::columnCount_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("width"); // NaN: unknown
    QTest::addColumn<int>("count");
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    // n columns need n × minWidth + (n − 1) × spacing: 4 × 150 + 3 × 8 = 624.
    QTest::newRow("4 fit exactly in 624") << 4 << 150.0 << 8.0 << 624.0 << 4;
    // Half a point is forgiven: 623.6 + 0.5 reaches 624, while 623.4 + 0.5 in the next row does
    // not.
    QTest::newRow("4 within the half-point tolerance") << 4 << 150.0 << 8.0 << 623.6 << 4;
    QTest::newRow("4 just outside the tolerance: 2") << 4 << 150.0 << 8.0 << 623.4 << 2;
    // Three columns need 466 and would fit, but four children in threes leave one alone in the
    // last row. A divisor of the wanted count is taken first, here 2, which needs 308.
    QTest::newRow("4 at 600: 2, not 3") << 4 << 150.0 << 8.0 << 600.0 << 2;
    QTest::newRow("4 at 300: 1") << 4 << 150.0 << 8.0 << 300.0 << 1;
    // 5 has no divisor between 1 and itself, so the largest count that fits is taken: 4 need 624,
    // 5 would need 782.
    QTest::newRow("5 where 4 fit: general search") << 5 << 150.0 << 8.0 << 700.0 << 4;
    QTest::newRow("3 where 2 fit") << 3 << 150.0 << 8.0 << 400.0 << 2;
    // Divisors are tried from the largest: 3 need 466 and fit in 470. In the next row 400 is too
    // narrow for 3, and 2 need 308.
    QTest::newRow("6 falls to its divisor 3") << 6 << 150.0 << 8.0 << 470.0 << 3;
    QTest::newRow("6 falls to its divisor 2") << 6 << 150.0 << 8.0 << 400.0 << 2;
    QTest::newRow("2 that do not fit: 1") << 2 << 150.0 << 8.0 << 200.0 << 1;
    // The result is at least 1, whatever is asked for, so there is no grid without columns.
    QTest::newRow("0 columns: 1") << 0 << 150.0 << 8.0 << 1000.0 << 1;
    QTest::newRow("negative columns: 1") << -3 << 150.0 << 8.0 << 1000.0 << 1;
    QTest::newRow("unknown width: the wanted count") << 4 << 150.0 << 8.0 << unknown << 4;
    QTest::newRow("infinite width: the wanted count") << 4 << 150.0 << 8.0 << std::numeric_limits<double>::infinity()
                                                      << 4;
}

void LayoutsTest::columnCount()
{
    QFETCH(int, columns);
    QFETCH(double, minWidth);
    QFETCH(double, spacing);
    QFETCH(double, width);
    QFETCH(int, count);
    // NaN marks an unknown width in the table and becomes an empty optional here. Infinity is
    // passed on as a real width.
    const std::optional<qreal> w = std::isnan(width) ? std::nullopt : std::optional<qreal>(width);
    QCOMPARE(RBColumnsLayout::columnCount(columns, minWidth, spacing, w), count);
}

void LayoutsTest::columnsPlaceRowByRow()
{
    QWidget host;
    auto *layout = new RBColumnsLayout(3, 100, 8, &host);
    const QList<int> heights = {20, 40, 30, 10, 10, 50, 25};
    QList<QWidget *> children;
    for (int h : heights) {
        auto *child = new Box(QSize(50, h), 0, &host);
        children << child;
        layout->addWidget(child);
    }
    // Three columns need 316, so 332 holds them. The rows are 20/40/30, 10/10/50 and 25 tall, and
    // their tallest children make 40, 50 and 25.
    QCOMPARE(layout->heightForWidth(332), 40 + 8 + 50 + 8 + 25);
    layout->setGeometry(QRect(0, 0, 332, 200));
    // Three rows; a row is as tall as its tallest child and rows are `spacing` apart.
    QCOMPARE(children[0]->geometry(), QRect(0, 0, 105, 40));
    // A column is (332 − 16) / 3 = 105.33 wide. Its edges are rounded rather than its width: the
    // second runs from 113.33 to 218.67, so from 113 to 219, which makes it 106 wide where the
    // first is 105.
    QCOMPARE(children[1]->geometry(), QRect(113, 0, 106, 40));
    QCOMPARE(children[2]->geometry().topLeft(), QPoint(227, 0));
    QCOMPARE(children[3]->geometry().topLeft(), QPoint(0, 48));
    QCOMPARE(children[5]->geometry().height(), 50);
    // The seventh child alone in the last row, at the left.
    QCOMPARE(children[6]->geometry(), QRect(0, 106, 105, 25));

    // Narrower: one column of all seven.
    layout->setGeometry(QRect(0, 0, 150, 400));
    // Two columns would need 208, so 150 leaves one. The second child starts below the first, at
    // 20 + 8.
    QCOMPARE(children[1]->geometry(), QRect(0, 28, 150, 40));
}

void LayoutsTest::columnsReportTheirNaturalWidth()
{
    QWidget host;
    auto *layout = new RBColumnsLayout(4, 150, 8, &host);
    layout->addWidget(new Box(QSize(10, 30), 0, &host));
    // The natural width is that of the four wanted columns, 4 × 150 + 3 × 8, even with a single
    // child that is only 10 wide.
    QCOMPARE(layout->sizeHint(), QSize(624, 30));
}

void LayoutsTest::columnsWithoutChildrenTakeNoSpace()
{
    QWidget host;
    auto *layout = new RBColumnsLayout(4, 150, 8, &host);
    // With no child the 624 of the wanted columns is not claimed either.
    QCOMPARE(layout->sizeHint(), QSize(0, 0));
    QCOMPARE(layout->heightForWidth(500), 0);
}

// A grid measured once measures again when a child grows, shrinks, hides or shows, or when
// its own columns change: nothing of an earlier measure is given for the new state.
void LayoutsTest::columnsFollowTheirChildren()
{
    QWidget host;
    auto *layout = new RBColumnsLayout(2, 100, 8, &host);
    auto *text = new Box(QSize(50, 20), 100 * 20, &host);
    auto *other = new Box(QSize(50, 30), 0, &host);
    auto *third = new Box(QSize(50, 15), 0, &host);
    for (QWidget *child : {static_cast<QWidget *>(text), static_cast<QWidget *>(other), static_cast<QWidget *>(third)})
        layout->addWidget(child);
    host.resize(208, 300);
    host.show();
    // Two columns of 100: the text wraps to 20, the row is as tall as the other, 30.
    QCOMPARE(layout->heightForWidth(208), 30 + 8 + 15);
    QCOMPARE(layout->heightForWidth(208), 30 + 8 + 15);
    // 6000 over a column of 100 is 60, so the text and no longer its neighbour sets the height of
    // the first row.
    text->setArea(100 * 60);
    QCOMPARE(layout->heightForWidth(208), 60 + 8 + 15);
    // The hint agrees with the height at 208, which is also the natural width: 2 × 100 + 8.
    QCOMPARE(layout->sizeHint().height(), 60 + 8 + 15);
    layout->setGeometry(QRect(0, 0, 208, 300));
    QCOMPARE(text->height(), 60);
    other->hide();
    // The third moves up beside the text.
    QCOMPARE(layout->heightForWidth(208), 60);
    layout->setGeometry(QRect(0, 0, 208, 300));
    // Its own hint is 15 tall, but a child is stretched to the height of its row, 60.
    QCOMPARE(third->geometry(), QRect(108, 0, 100, 60));
    other->show();
    text->setArea(100 * 10);
    // The text now needs only 10, so the shown neighbour sets the row to 30 again and the third
    // goes back to a second row.
    QCOMPARE(layout->heightForWidth(208), 30 + 8 + 15);
    layout->setColumns(1);
    // One column is 208 wide, where the text needs 1000 / 208 rounded up, so 5.
    QCOMPARE(layout->heightForWidth(208), 5 + 8 + 30 + 8 + 15);
}

void LayoutsTest::flowWrapsLines_data()
{
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<QList<QRect>>("placed");
    QTest::newRow("from the left") << false << QList<QRect>{{0, 0, 50, 20}, {60, 0, 50, 20}, {0, 24, 50, 20}};
    // Each line at the right-hand edge, the one left over too.
    QTest::newRow("trailing") << true << QList<QRect>{{10, 0, 50, 20}, {70, 0, 50, 20}, {70, 24, 50, 20}};
}

void LayoutsTest::flowWrapsLines()
{
    QFETCH(bool, trailing);
    QFETCH(QList<QRect>, placed);
    QWidget host;
    auto *flow = new RBFlowLayout(10, 4, &host);
    flow->setTrailing(trailing);
    QList<QRect> items;
    for (int i = 0; i < 3; ++i)
        flow->addWidget(new Box(QSize(50, 20), 0, &host));
    flow->setGeometry(QRect(0, 0, 120, 100));
    for (int i = 0; i < flow->count(); ++i)
        items << flow->itemAt(i)->widget()->geometry();
    QCOMPARE(items, placed);
    QCOMPARE(flow->heightForWidth(120), 44);
    QCOMPARE(flow->heightForWidth(170), 20);
}

void LayoutsTest::flowGivesAnOverwideChildTheLine()
{
    QWidget host;
    auto *flow = new RBFlowLayout(8, 2, &host);
    auto *wide = new Box(QSize(300, 10), 3000, &host);
    flow->addWidget(wide);
    flow->setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(wide->geometry(), QRect(0, 0, 100, 30)); // the line's width, re-measured height
    QCOMPARE(flow->heightForWidth(100), 30);
}

void LayoutsTest::flowCentresShorterChildren()
{
    QWidget host;
    auto *flow = new RBFlowLayout(8, 2, &host);
    auto *tall = new Box(QSize(40, 30), 0, &host);
    auto *short_ = new Box(QSize(40, 10), 0, &host);
    flow->addWidget(tall);
    flow->addWidget(short_);
    flow->setGeometry(QRect(0, 0, 200, 50));
    // Placed after the tall one at 40 + 8, and lowered by half the difference in height, (30 − 10)
    // / 2.
    QCOMPARE(short_->geometry(), QRect(48, 10, 40, 10));
}

// A settings form in a view narrower than a row's label beside its field, or than its trailing
// buttons side by side: the field goes below its label, the buttons onto a second line at the
// right-hand edge, and nothing lies beyond the view's right edge.
void LayoutsTest::formKeepsToItsView()
{
    DesignTest::setTextScale(1.0);
    AccountForm form;
    AccountFormSection *section = form.addSection(u"Country standards"_s);
    auto *label = new QLabel(u"A label of some length"_s);
    auto *field = new QWidget;
    field->setMinimumSize(260, 24);
    section->addRow(label, field);
    auto *first = new QPushButton(u"Merge into another artist"_s);
    auto *second = new QPushButton(u"Archive this artist for good"_s);
    section->addRow(new AccountFormAction({first, second}));
    const int width = std::max(field->minimumWidth(), first->sizeHint().width()) + 120;
    QVERIFY(width < label->sizeHint().width() + 16 + field->minimumWidth() + 100);
    form.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.resize(width, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(field->isVisible() && second->isVisible());
    const QRect view = form.viewport()->rect();
    QVERIFY2(form.widget()->width() <= view.width(), qPrintable(u"%1 in %2"_s.arg(form.widget()->width()).arg(view.width())));
    for (QWidget *w : {static_cast<QWidget *>(label), field, static_cast<QWidget *>(first), static_cast<QWidget *>(second)}) {
        const QRect at(w->mapTo(form.viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(view.contains(at), qPrintable(u"%1 at %2,%3 %4×%5"_s.arg(QString::fromLatin1(w->metaObject()->className()))
                                                   .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
    }
    QVERIFY(field->mapTo(&form, QPoint(0, 0)).y() >= label->mapTo(&form, QPoint(0, label->height())).y());
    QVERIFY(second->y() > first->y());
    QCOMPARE(second->geometry().right(), second->parentWidget()->rect().right());
}

void LayoutsTest::flowWithoutWidthIsOneLine()
{
    QWidget host;
    auto *flow = new RBFlowLayout(8, 2, &host);
    for (int w : {100, 200, 300})
        flow->addWidget(new Box(QSize(w, 12), 0, &host));
    // 100 + 200 + 300 and two gaps of 8.
    QCOMPARE(flow->sizeHint(), QSize(616, 12));
}

void LayoutsTest::flowWithoutChildrenIsEmpty()
{
    QWidget host;
    auto *flow = new RBFlowLayout(8, 2, &host);
    QCOMPARE(flow->sizeHint(), QSize(0, 0));
    QCOMPARE(flow->heightForWidth(300), 0);
}

// Measured, then a child grows, hides or shows: the lines are worked out anew.
void LayoutsTest::flowFollowsItsChildren()
{
    QWidget host;
    auto *flow = new RBFlowLayout(10, 4, &host);
    auto *first = new Box(QSize(50, 20), 0, &host);
    auto *second = new Box(QSize(50, 20), 0, &host);
    auto *third = new Box(QSize(50, 20), 0, &host);
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(third)})
        flow->addWidget(w);
    QCOMPARE(flow->heightForWidth(120), 44);
    QCOMPARE(flow->heightForWidth(120), 44);
    // Wider than the line, the first takes the whole line and the height it needs there.
    first->setHint(QSize(300, 10));
    first->setArea(120 * 30);
    // At 120 the first needs 3600 / 120 = 30; the other two share the line below it.
    QCOMPARE(flow->heightForWidth(120), 30 + 4 + 20);
    flow->setGeometry(QRect(0, 0, 120, 100));
    QCOMPARE(first->geometry(), QRect(0, 0, 120, 30));
    QCOMPARE(third->geometry(), QRect(60, 34, 50, 20));
    second->hide();
    // The third still needs a line of its own, so the height stays the same without the second.
    // Only the position checked below shows that the lines were worked out again.
    QCOMPARE(flow->heightForWidth(120), 30 + 4 + 20);
    flow->setGeometry(QRect(0, 0, 120, 100));
    QCOMPARE(third->geometry(), QRect(0, 34, 50, 20));
    first->setHint(QSize(50, 20));
    // Without an area the height comes from the hint again, so both have to be set back.
    first->setArea(0);
    second->show();
    QCOMPARE(flow->heightForWidth(120), 44);
    QCOMPARE(flow->sizeHint(), QSize(170, 20));
}

void LayoutsTest::readableWidth_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("given"); // 0: none
    QTest::addColumn<int>("width");
    // Unset counts as 1.15, the medium size: 760 × 1.15 = 874. The other rows scale 760 in the
    // same way.
    QTest::newRow("unset") << QVariant() << 0 << 874;
    QTest::newRow("Small") << QVariant(1.0) << 0 << 760;
    QTest::newRow("Medium") << QVariant(1.15) << 0 << 874;
    QTest::newRow("Large") << QVariant(1.3) << 0 << 988;
    QTest::newRow("Extra large") << QVariant(1.45) << 0 << 1102;
    // A scale under 1 is treated as 1, while 0 counts as unset.
    QTest::newRow("below 1 never narrows") << QVariant(0.9) << 0 << 760;
    QTest::newRow("zero: unset") << QVariant(0.0) << 0 << 874;
    QTest::newRow("given 600 whatever the size") << QVariant(1.45) << 600 << 600;
}

void LayoutsTest::readableWidth()
{
    QFETCH(QVariant, scale);
    QFETCH(int, given);
    QFETCH(int, width);
    DesignTest::setTextScale(scale);
    // A given limit is used as it is, without the scale: 600 stays 600 at 1.45.
    QCOMPARE(RBReadableColumn::limit(given ? std::optional<int>(given) : std::nullopt), width);
}

void LayoutsTest::readableColumnCentresItsContent()
{
    DesignTest::setTextScale(1.0);
    auto *content = new QWidget;
    RBReadableColumn column(content);
    column.resize(1200, 300);
    // A hidden widget gets its resize event only once it is shown, so the content would not be
    // placed without this.
    column.show();
    // What exceeds the limit is split between both sides: (1200 − 760) / 2 = 220. At 500, under
    // the limit, the content gets the full width.
    QCOMPARE(content->geometry(), QRect(220, 0, 760, 300));
    column.resize(500, 300);
    QCOMPARE(content->geometry(), QRect(0, 0, 500, 300));
    // A larger text size widens the column of the live page.
    DesignTest::setTextScale(1.3);
    // 500 is below the old and the new limit alike, so the change shows only when there is room
    // for it: 760 × 1.3 = 988.
    column.resize(1200, 300);
    QCOMPARE(content->geometry().width(), 988);
}

// A page in a scroll area, filled after it went in (as the screens fill theirs): at a narrow
// width its stat grid falls back to more rows and its wrapping text to more lines, and the page
// grows to hold them rather than squeeze them into the view's height.
void LayoutsTest::readablePageIsAsTallAsItsContentNeeds()
{
    DesignTest::setTextScale(1.0);
    QScrollArea area;
    // Makes the scroll area fit the page to the view's width, while the page may still be taller
    // than the view.
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The column is still empty at this point; the tiles and the text added below have to reach
    // the page's height through the layouts. The scroll area takes ownership of the page.
    area.setWidget(new RBReadableColumn(content));
    auto *grid = new RBStatGrid(3);
    QList<Box *> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles << new Box(QSize(150, 80));
        grid->addTile(tiles.last());
    }
    column->addWidget(grid);
    auto *text = new Box(QSize(600, 20), 600 * 20);
    column->addWidget(text);
    column->addStretch(1);
    area.resize(360, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The heights settle through posted layout events, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(grid->height() >= grid->heightForWidth(grid->width()));
    // At most 360 points are too few for three tiles of 150, which need 466, so there are two rows
    // of 80 with 8 between them.
    QVERIFY2(grid->height() >= 2 * 80 + 8, qPrintable(QString::number(grid->height())));
    for (Box *tile : std::as_const(tiles))
        QVERIFY(grid->rect().contains(tile->geometry()));
    QVERIFY2(text->height() >= text->heightForWidth(text->width()),
             qPrintable(u"%1 of %2"_s.arg(text->height()).arg(text->heightForWidth(text->width()))));
    // The rows take 168 and the text at least 12000 / 360, so 34: more than the 200 of the view,
    // and the page has to scroll.
    QVERIFY(area.widget()->height() > area.viewport()->height());
}

// A wide table goes on its side scroll and gets its lines after (as a screen fills its table
// when the answer is in), nested in a column of their own, before the page first shows: the
// page measured then counts them, and as it shows the area holds every line at its height
// above the sideways bar.
void LayoutsTest::sideScrollHoldsTheLinesGivenBeforeItShows()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    auto *header = new Box(QSize(700, 30));
    header->setMinimumWidth(700);
    tableColumn->addWidget(header);
    auto *lines = new QWidget;
    auto *lineColumn = new QVBoxLayout(lines);
    lineColumn->setContentsMargins(0, 0, 0, 0);
    lineColumn->setSpacing(0);
    tableColumn->addWidget(lines);
    auto *scroll = new RBSideScroll(table);
    column->addWidget(scroll);
    column->addWidget(new Box(QSize(300, 40)));
    column->addStretch(1);
    QList<Box *> made;
    for (int i = 0; i < 12; ++i) {
        made << new Box(QSize(700, 30));
        lineColumn->addWidget(made.last());
    }
    // Measured before it first shows, as a scroll frame choosing its bar measures its page:
    // every line counts, and the sideways bar under them.
    page.resize(400, 900);
    const int lined = 13 * 30 + scroll->horizontalScrollBar()->sizeHint().height();
    QVERIFY2(page.layout()->minimumSize().height() >= lined,
             qPrintable(u"%1 for %2"_s.arg(page.layout()->minimumSize().height()).arg(lined)));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(scroll->width() < 700); // it scrolls sideways
    for (Box *line : std::as_const(made)) {
        QCOMPARE(line->height(), 30);
        const QRect inView(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size());
        QVERIFY2(inView.bottom() < scroll->viewport()->height(),
                 qPrintable(u"line at %1 in a view %2 high"_s.arg(inView.bottom()).arg(scroll->viewport()->height())));
    }
    QVERIFY(scroll->horizontalScrollBar()->isVisible()); // under the view, which ends above it
}

namespace {

// How a table on a side scroll changes before its page first shows.
enum class TableChange { None, LineAdded, LineTakenAway, LineGrownInARow, LineGrownInARowAddedSince };

} // namespace

void LayoutsTest::sideScrollMeasuresItsTableOncePerChange_data()
{
    QTest::addColumn<TableChange>("change");
    QTest::addColumn<int>("lines"); // the table's lines after the change, its header left out
    QTest::newRow("nothing changed") << TableChange::None << 12;
    QTest::newRow("a line added") << TableChange::LineAdded << 13;
    QTest::newRow("a line taken away") << TableChange::LineTakenAway << 11;
    QTest::newRow("a line more inside a row") << TableChange::LineGrownInARow << 13;
    QTest::newRow("a line more inside a row added since") << TableChange::LineGrownInARowAddedSince << 14;
}

// A page is measured many times over as it is laid out; before it first shows, the table on its
// side scroll is laid out anew only after its rows changed, once, and each measure counts what
// it holds then: the rows' sizes are dropped once per change, not at every measure.
void LayoutsTest::sideScrollMeasuresItsTableOncePerChange()
{
    QFETCH(TableChange, change);
    QFETCH(int, lines);
    const auto tight = [](QVBoxLayout *layout) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return layout;
    };
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *table = new QWidget;
    auto *tableColumn = tight(new QVBoxLayout(table));
    auto *header = new Box(QSize(700, 30));
    header->setMinimumWidth(700);
    tableColumn->addWidget(header);
    auto *rows = new QWidget;
    auto *rowColumn = tight(new QVBoxLayout(rows));
    tableColumn->addWidget(rows);
    auto *scroll = new RBSideScroll(table);
    column->addWidget(scroll);
    column->addStretch(1);
    int drops = 0; // of the sizes the rows' own layouts keep, all rows together
    const auto addRow = [&] {
        auto *row = new QWidget;
        (new CountingColumn(row, &drops))->addWidget(new Box(QSize(700, 30)));
        rowColumn->addWidget(row);
        return row;
    };
    QList<QWidget *> made;
    for (int i = 0; i < 12; ++i)
        made << addRow();
    const int bar = scroll->horizontalScrollBar()->sizeHint().height() + 4;
    // Measured as a layout measures it, three times over.
    const auto measure = [&] {
        drops = 0;
        const int height = scroll->heightForWidth(400);
        if (scroll->sizeHint().height() != height || scroll->minimumSizeHint().height() != height)
            return -1;
        return height;
    };
    // Filled after the area took the table in: the first measures count every row, each row
    // laid out anew once.
    QCOMPARE(measure(), 13 * 30 + bar);
    QCOMPARE(drops, 12);
    QCOMPARE(measure(), 13 * 30 + bar);
    QCOMPARE(drops, 0);

    switch (change) {
    case TableChange::None:
        break;
    case TableChange::LineAdded:
        made << addRow();
        break;
    case TableChange::LineTakenAway:
        delete made.takeLast();
        break;
    case TableChange::LineGrownInARow:
        made.at(5)->layout()->addWidget(new Box(QSize(700, 30)));
        break;
    case TableChange::LineGrownInARowAddedSince:
        made << addRow();
        QCOMPARE(measure(), 14 * 30 + bar);
        QCOMPARE(drops, 13);
        made.last()->layout()->addWidget(new Box(QSize(700, 30)));
        break;
    }
    QCOMPARE(measure(), (1 + lines) * 30 + bar);
    QCOMPARE(drops, change == TableChange::None ? 0 : int(made.size()));
    QCOMPARE(measure(), (1 + lines) * 30 + bar);
    QCOMPARE(drops, 0);

    // As it shows, every line holds its height above the sideways bar.
    page.resize(400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(scroll->height(), (1 + lines) * 30 + bar);
    int shown = 0;
    for (const QWidget *row : std::as_const(made)) {
        for (int i = 0; i < row->layout()->count(); ++i, ++shown) {
            const QWidget *line = row->layout()->itemAt(i)->widget();
            QCOMPARE(line->height(), 30);
            const QRect inView(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size());
            QVERIFY2(inView.bottom() < scroll->viewport()->height(),
                     qPrintable(u"line at %1 in a view %2 high"_s.arg(inView.bottom()).arg(scroll->viewport()->height())));
        }
    }
    QCOMPARE(shown, lines);
    QVERIFY(scroll->horizontalScrollBar()->isVisible());
}

void LayoutsTest::statGridFallsBack_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("columns"); // 0: adaptive
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("count");
    // The least tile width is 150 times the scale: 172.5 becomes 173. Three need 3 × 173 + 16 =
    // 535, two need 354.
    QTest::newRow("unset: W 173, 3 fit") << QVariant() << 3 << 540 << 173 << 3;
    QTest::newRow("3 too narrow: 2") << QVariant() << 3 << 400 << 173 << 2;
    QTest::newRow("3 much too narrow: 1") << QVariant() << 3 << 300 << 173 << 1;
    QTest::newRow("scale 1.0: W 150") << QVariant(1.0) << 3 << 466 << 150 << 3;
    QTest::newRow("scale 1.45: W 218") << QVariant(1.45) << 3 << 600 << 218 << 2;
    // With no count given, as many columns as fit are used: 5 need 782, 6 would need 940. At 100,
    // where not even one tile fits, there is still one column.
    QTest::newRow("adaptive: as many as fit") << QVariant(1.0) << 0 << 800 << 150 << 5;
    QTest::newRow("adaptive, narrow: 1") << QVariant(1.0) << 0 << 100 << 150 << 1;
}

void LayoutsTest::statGridFallsBack()
{
    QFETCH(QVariant, scale);
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, count);
    DesignTest::setTextScale(scale);
    RBStatGrid grid(columns ? std::optional<int>(columns) : std::nullopt);
    QCOMPARE(RBStatGrid::minimumTileWidth(), minimum);
    for (int i = 0; i < 6; ++i)
        grid.addTile(new Box(QSize(10, 40)));
    // Asks for the count at a given width, so the grid need not be shown or resized.
    QCOMPARE(grid.grid()->metrics(width).count, count);
}

// The class with Q_OBJECT is in this .cpp, so its moc output has to be included below.
QTEST_MAIN(LayoutsTest)
#include "tst_layouts.moc"
