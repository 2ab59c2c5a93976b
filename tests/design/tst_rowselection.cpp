#include "DesignTest.h"

#include "design/AppLook.h"
#include "design/RB.h"
#include "design/RBFitLabel.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBWidgets.h"
#include "support/RowColours.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

using test::colourDistance;
using namespace Qt::StringLiterals;

// A list of rows as the areas build them: list rows with a detail, a pill, a symbol and a
// figure, and a row of its own whose texts have colours of their own.
class RowSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DesignTest::useSettingsIn(m_dir));
        AppLook::install(false);
    }
    void cleanup() { DesignTest::setAppearance(QStringLiteral("light")); }

    void selectedRowTextsTakeTheSelectionTextColour_data();
    void selectedRowTextsTakeTheSelectionTextColour();
    void pillsStayVisibleOnTheSelection_data();
    void pillsStayVisibleOnTheSelection();
    void rowsPutOnTheSelectedItemFollowIt();
    void onlyTheChosenRowsLookChosen_data();
    void onlyTheChosenRowsLookChosen();
    void rowsOffTheSelectionPaintOnce();

private:
    struct Rows {
        QListWidget list;
        QList<QWidget *> rows;
    };
    static bool fill(Rows &rows, RBTone tone = RBTone::Accent);
    static void click(QListWidget &list, int row);
    static void pointAway(QListWidget &list);
    QTemporaryDir m_dir;
};

bool RowSelectionTest::fill(Rows &r, RBTone tone)
{
    RBRowSelection::follow(&r.list);
    r.list.setFrameShape(QFrame::NoFrame);
    auto add = [&r](QWidget *row) {
        auto *item = new QListWidgetItem(&r.list);
        item->setSizeHint(QSize(0, row->sizeHint().height() + 6));
        r.list.setItemWidget(item, row);
        r.rows << row;
    };
    for (int i = 0; i < 2; ++i) {
        auto *figure = new QLabel(QStringLiteral("1.010,50"));
        figure->setObjectName(QStringLiteral("figure"));
        auto *icon = new RBListIcon(QStringLiteral("doc.text"));
        icon->setObjectName(QStringLiteral("symbol"));
        auto *row = new RBListRow(QStringLiteral("Stock & forecast"), QStringLiteral("12 KB · v3"),
                                  new RBPill(QStringLiteral("Counted"), tone, QStringLiteral("checkmark")), std::nullopt,
                                  false, icon, figure);
        row->titleLabel()->setObjectName(QStringLiteral("title"));
        row->detailLabel()->setObjectName(QStringLiteral("detail"));
        row->pill()->setObjectName(QStringLiteral("pill"));
        add(row);
    }
    for (int i = 0; i < 2; ++i) {
        auto *row = new QWidget;
        auto *texts = new QVBoxLayout(row);
        auto *day = new RBFitLabel(QStringLiteral("Mon 14 Dec"));
        day->setObjectName(QStringLiteral("accent line"));
        day->setColorSource([] { return QColor(RB::accent()); });
        texts->addWidget(day);
        auto *place = new QLabel(QStringLiteral("Manchester"));
        place->setObjectName(QStringLiteral("secondary label"));
        RBWidgets::setForeground(place, RB::secondaryLabel());
        texts->addWidget(place);
        add(row);
    }
    r.list.resize(360, 300);
    r.list.show();
    const bool exposed = QTest::qWaitForWindowExposed(&r.list);
    pointAway(r.list);
    return exposed;
}

// The pointer rests below the rows: no row is drawn as hovered.
void RowSelectionTest::pointAway(QListWidget &list)
{
    QTest::mouseMove(list.viewport(), QPoint(4, list.viewport()->height() - 4));
    QCoreApplication::processEvents();
}

void RowSelectionTest::click(QListWidget &list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    QCoreApplication::processEvents();
}

void RowSelectionTest::selectedRowTextsTakeTheSelectionTextColour_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (const char *name : {"title", "detail", "figure", "symbol"})
            QTest::addRow("%s, list row's %s", qPrintable(mode), name) << mode << 0 << QString::fromLatin1(name);
        for (const char *name : {"accent line", "secondary label"})
            QTest::addRow("%s, own row's %s", qPrintable(mode), name) << mode << 2 << QString::fromLatin1(name);
    }
}

// Whatever colour a row's text has off the selection, on it the text is drawn in the list's
// highlighted text colour; once the selection moves on, it is drawn as before.
void RowSelectionTest::selectedRowTextsTakeTheSelectionTextColour()
{
    QFETCH(QString, mode);
    QFETCH(int, row);
    QFETCH(QString, text);
    DesignTest::setAppearance(mode);
    Rows r;
    QVERIFY(fill(r));
    auto *shown = r.rows.at(row)->findChild<QWidget *>(text);
    QVERIFY(shown);
    // Off the selection it is drawn as its twin in the next row, which is neither current nor
    // selected yet.
    auto *twin = r.rows.at(row + 1)->findChild<QWidget *>(text);
    const QColor before = test::ListPicture(&r.list).inkOf(twin);

    click(r.list, row);
    QCOMPARE(r.list.currentRow(), row);
    const test::ListPicture selected(&r.list);
    const QColor selection = r.list.palette().color(QPalette::Highlight);
    const QColor highlighted = r.list.palette().color(QPalette::HighlightedText);
    QVERIFY2(colourDistance(selected.fill(selected.rectOf(shown)), selection) < 12, "the selection lies behind the text");
    const QColor ink = selected.inkOf(shown);
    QVERIFY2(colourDistance(ink, highlighted) < 40,
             qPrintable(QStringLiteral("%1 drawn in %2 on %3, not %4").arg(text, ink.name(), selection.name(), highlighted.name())));

    // The selection moves on, from the keyboard: the row looks as it did.
    QTest::keyClick(&r.list, Qt::Key_Down);
    QCOMPARE(r.list.currentRow(), row + 1);
    pointAway(r.list);
    QCOMPARE(test::ListPicture(&r.list).inkOf(shown), before);
}

void RowSelectionTest::pillsStayVisibleOnTheSelection_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("tone");
    for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        QTest::addRow("%s, accent", qPrintable(mode)) << mode << int(RBTone::Accent);
        QTest::addRow("%s, neutral", qPrintable(mode)) << mode << int(RBTone::Neutral);
        QTest::addRow("%s, warning", qPrintable(mode)) << mode << int(RBTone::Warning);
    }
}

// A pill on the selected row keeps the fill and the text it has off the selection, so it
// stands out from a selection even of its own tone.
void RowSelectionTest::pillsStayVisibleOnTheSelection()
{
    QFETCH(QString, mode);
    QFETCH(int, tone);
    DesignTest::setAppearance(mode);
    Rows r;
    QVERIFY(fill(r, RBTone(RBTone::Kind(tone))));
    auto *pill = r.rows.at(0)->findChild<RBPill *>(QStringLiteral("pill"));
    auto *twin = r.rows.at(1)->findChild<RBPill *>(QStringLiteral("pill"));
    QVERIFY(pill && twin);
    // Away from the capsule's rounded ends.
    const auto inner = [](const test::ListPicture &p, const RBPill *of) {
        return p.rectOf(of).adjusted(of->height() / 2, 1, -of->height() / 2, -1);
    };
    const test::ListPicture off(&r.list);
    const QColor offFill = off.fill(inner(off, twin));

    click(r.list, 0);
    const test::ListPicture on(&r.list);
    const QColor selection = r.list.palette().color(QPalette::Highlight);
    const QColor fill = on.fill(inner(on, pill));
    const QColor ink = on.ink(inner(on, pill), fill);
    QVERIFY2(colourDistance(fill, offFill) < 12, qPrintable(QStringLiteral("fill %1, off the selection %2").arg(fill.name(), offFill.name())));
    QVERIFY2(colourDistance(fill, selection) > 90, qPrintable(QStringLiteral("fill %1 on %2").arg(fill.name(), selection.name())));
    QVERIFY2(colourDistance(ink, fill) > 150, qPrintable(QStringLiteral("text %1 on %2").arg(ink.name(), fill.name())));
}

// A list that builds its rows again puts new widgets on the item that stays selected: they
// take the selection's look as the old ones had it.
void RowSelectionTest::rowsPutOnTheSelectedItemFollowIt()
{
    DesignTest::setAppearance(QStringLiteral("dark"));
    Rows r;
    QVERIFY(fill(r));
    click(r.list, 1);
    auto *fresh = new RBListRow(QStringLiteral("Fees & tax"));
    r.list.setItemWidget(r.list.item(1), fresh);
    QCoreApplication::processEvents();
    const QColor ink = test::ListPicture(&r.list).inkOf(fresh->titleLabel());
    QVERIFY2(colourDistance(ink, r.list.palette().color(QPalette::HighlightedText)) < 40, qPrintable(ink.name()));
}

// Whether `row`'s title is drawn in the selection's text colour (light look: off the selection
// titles are dark, on it light).
static bool looksChosen(QListWidget &list, RBListRow *row)
{
    const QColor ink = test::ListPicture(&list).inkOf(row->titleLabel());
    return colourDistance(ink, list.palette().color(QPalette::HighlightedText)) < 40;
}

void RowSelectionTest::onlyTheChosenRowsLookChosen_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("chosen");
    // Rows 0 to 3 are on the list, row 1 chosen, unless the change says otherwise.
    QTest::newRow("rows put on later, in two batches") << u"add"_s << QList<int>{1};
    QTest::newRow("a row put on later is chosen") << u"add, choose 5"_s << QList<int>{5};
    QTest::newRow("followed once its rows are on") << u"follow late"_s << QList<int>{1};
    QTest::newRow("choice cleared") << u"clear"_s << QList<int>{};
    QTest::newRow("row above the choice taken off") << u"take 0"_s << QList<int>{0};
    QTest::newRow("choice moves down by keys") << u"down twice"_s << QList<int>{3};
    QTest::newRow("all chosen, then one") << u"all"_s << QList<int>{0, 1, 2, 3};
    QTest::newRow("chosen through the selection model") << u"add, choose 5 by model"_s << QList<int>{5};
}

// However the choice or the rows change (rows put on in batches as a long list makes them,
// the choice cleared, moved, widened, rows taken off), the rows that look chosen are the
// chosen ones, and every other row looks as it does off the selection.
void RowSelectionTest::onlyTheChosenRowsLookChosen()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, chosen);
    DesignTest::setAppearance(QStringLiteral("light"));
    QListWidget list;
    list.setFrameShape(QFrame::NoFrame);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QList<RBListRow *> rows;
    const auto add = [&list, &rows](int count) {
        for (int i = 0; i < count; ++i) {
            auto *row = new RBListRow(QStringLiteral("Stock & forecast %1").arg(rows.size()));
            auto *item = new QListWidgetItem(&list);
            item->setSizeHint(QSize(0, row->sizeHint().height() + 6));
            list.setItemWidget(item, row);
            rows << row;
        }
    };
    if (change != u"follow late"_s)
        RBRowSelection::follow(&list);
    add(4);
    list.resize(360, 420);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    pointAway(list);
    click(list, 1);
    if (change.startsWith(u"add"_s)) {
        add(2);
        QCoreApplication::processEvents();
        add(2);
        QCoreApplication::processEvents();
        if (change == u"add, choose 5"_s)
            click(list, 5);
        else if (change == u"add, choose 5 by model"_s)
            list.selectionModel()->setCurrentIndex(list.model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
    } else if (change == u"follow late"_s) {
        RBRowSelection::follow(&list);
    } else if (change == u"clear"_s) {
        list.clearSelection();
    } else if (change == u"take 0"_s) {
        delete list.takeItem(0);
        rows.removeFirst();
        // Row 1 is now the first: the choice stays on it.
    } else if (change == u"down twice"_s) {
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Down);
    } else if (change == u"all"_s) {
        list.selectAll();
    }
    QCoreApplication::processEvents();
    pointAway(list);
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(looksChosen(list, rows.at(i)) == chosen.contains(i), qPrintable(QStringLiteral("row %1").arg(i)));
    if (change == u"all"_s) {
        click(list, 2);
        pointAway(list);
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY2(looksChosen(list, rows.at(i)) == (i == 2), qPrintable(QStringLiteral("row %1 after a click").arg(i)));
    }
}

QTEST_MAIN(RowSelectionTest)
#include "tst_rowselection.moc"

// Rows put on a followed list, painted already and off the selection, are not painted again
// when the list tells them so (a long list's rows in view would all paint twice).
void RowSelectionTest::rowsOffTheSelectionPaintOnce()
{
    QListWidget list;
    list.setFrameShape(QFrame::NoFrame);
    list.resize(360, 420);
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    QList<RBListRow *> rows;
    for (int i = 0; i < 3; ++i) {
        auto *row = new RBListRow(QStringLiteral("Row %1").arg(i));
        row->installEventFilter(&paints);
        auto *item = new QListWidgetItem(&list);
        item->setSizeHint(QSize(0, row->sizeHint().height() + 6));
        list.setItemWidget(item, row);
        rows << row;
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(paints.count >= 3);
    QTest::qWait(50);
    const int painted = paints.count;
    // Followed now (as a list whose rows were made on its first paint is told after it).
    RBRowSelection::follow(&list);
    QTest::qWait(50);
    QCOMPARE(paints.count, painted);
    // Chosen, a row does paint again, and looks chosen.
    click(list, 1);
    QTRY_VERIFY(paints.count > painted);
    QVERIFY(looksChosen(list, rows[1]));
    QVERIFY(!looksChosen(list, rows[0]));
}
