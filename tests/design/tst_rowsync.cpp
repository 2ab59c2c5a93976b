#include "design/RBLazyColumn.h"
#include "design/RBRowSync.h"
#include "design/RBSettleBeforePaint.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Counts the queued calls an object gets.
class QueuedCalls : public QObject {
public:
    explicit QueuedCalls(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MetaCall ? 1 : 0;
        return false;
    }
};

// Counts the paints a widget gets, and calls `first` at the first of them.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *watched, std::function<void()> first = {}) : m_first(std::move(first))
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && count++ == 0 && m_first)
            m_first();
        return false;
    }

private:
    std::function<void()> m_first;
};

// The heights a widget is given, one for each resize.
class ResizeWatch : public QObject {
public:
    explicit ResizeWatch(QWidget *watched) { watched->installEventFilter(this); }
    QList<int> heights;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            heights.append(static_cast<QResizeEvent *>(event)->size().height());
        return false;
    }
};

// A page that scrolls as a whole: a heading, then a column of `count` rows. Every third row
// is taller (a second line and a second button). `eager` makes every row at once: the page a
// long column must look like. `keep` gives back the rows made before, as the areas do, and
// has them made at once.
struct ColumnPage {
    QScrollArea area;
    RBLazyColumn *column;
    int made = 0;
    bool keep = false;
    QHash<int, QPointer<QWidget>> kept;

    // `kind`: the column shares its heights with the columns of that kind; `taller`: the tall
    // rows are that much taller.
    int taller = 0;

    ColumnPage(int count, bool eager, bool keepRows = false, const QString &kind = {}, int tallerBy = 0, int width = 320)
        : keep(keepRows), taller(tallerBy)
    {
        area.setWidgetResizable(true);
        area.resize(width, 400);
        auto *content = new QWidget;
        // The page scrolls; it never squeezes its rows to fit the window.
        content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        auto *v = new QVBoxLayout(content);
        // The page grows with its column at once, as a page that sets its own height does.
        v->setSizeConstraint(QLayout::SetMinimumSize);
        v->setSpacing(6);
        v->addWidget(new QLabel(QStringLiteral("Heading")));
        column = new RBLazyColumn;
        column->setSpacing(4);
        column->setPlaceholderName(QStringLiteral("waiting"));
        column->setDivider([] {
            auto *line = new QWidget;
            line->setFixedHeight(1);
            return line;
        }, 1);
        if (eager)
            column->setEagerRows(-1);
        if (!kind.isEmpty())
            column->rememberHeightsAs(kind);
        v->addWidget(column);
        v->addStretch(1);
        column->setEntries(entries(count));
        area.setWidget(content);
    }
    QList<RBLazyColumn::Entry> entries(int count)
    {
        QList<RBLazyColumn::Entry> out;
        for (int i = 0; i < count; ++i) {
            const bool tall = i % 3 == 0;
            out.append({tall ? QStringLiteral("tall") : QStringLiteral("short"),
                        [this, i, tall]() -> QWidget * {
                            if (QWidget *row = kept.value(i))
                                return row;
                            ++made;
                            auto *row = new QWidget;
                            row->setObjectName(QStringLiteral("row-%1").arg(i));
                            auto *grid = new QVBoxLayout(row);
                            grid->setContentsMargins(4, 4, 4, 4);
                            auto *open = new QPushButton(QStringLiteral("Open %1").arg(i));
                            open->setObjectName(QStringLiteral("open"));
                            grid->addWidget(open);
                            if (tall) {
                                grid->addWidget(new QLabel(QStringLiteral("A second line")));
                                auto *more = new QPushButton(QStringLiteral("More %1").arg(i));
                                more->setObjectName(QStringLiteral("more"));
                                grid->addWidget(more);
                                if (taller)
                                    grid->addSpacing(taller);
                            }
                            if (keep)
                                kept.insert(i, row);
                            return row;
                        },
                        keep && kept.value(i)});
        }
        return out;
    }
    // Whether a place of rows not made yet stands within `screens` screens from the top of
    // the view.
    bool waitsWithin(int screens) const
    {
        QWidget *viewport = area.viewport();
        const QRect within(0, 0, viewport->width(), screens * viewport->height());
        for (QWidget *waiting : column->findChildren<QWidget *>(QStringLiteral("waiting"))) {
            const QRect seen(waiting->mapTo(viewport, QPoint(0, 0)), waiting->size());
            if (waiting->isVisible() && seen.intersects(within))
                return true;
        }
        return false;
    }
    QWidget *row(int i) const { return column->findChild<QWidget *>(QStringLiteral("row-%1").arg(i)); }
    // The rows made, by where they stand against the view: in it, or below it within a screen
    // ("screen below"), or further down.
    QList<int> madeWhere(const char *where) const
    {
        QWidget *viewport = area.viewport();
        const int h = viewport->height();
        QList<int> out;
        for (int i = 0; i < 200; ++i) {
            QWidget *w = row(i);
            if (!w)
                continue;
            const int top = w->mapTo(viewport, QPoint(0, 0)).y();
            const int bottom = top + w->height();
            const bool inView = bottom > 0 && top < h;
            const bool below = !inView && top >= h && top < 2 * h;
            if (qstrcmp(where, "in view") == 0 ? inView : qstrcmp(where, "screen below") == 0 ? below : !inView && !below)
                out.append(i);
        }
        return out;
    }
    // Where a row stands on the column.
    QRect placeOf(int i) const
    {
        QWidget *w = row(i);
        return w ? QRect(w->mapTo(column, QPoint(0, 0)), w->size()) : QRect();
    }
    // What is wrong in view: a place of rows not made yet, or no row at all.
    QString faultInView() const
    {
        QWidget *viewport = area.viewport();
        for (QWidget *waiting : column->findChildren<QWidget *>(QStringLiteral("waiting"))) {
            const QRect seen(waiting->mapTo(viewport, QPoint(0, 0)), waiting->size());
            if (waiting->isVisible() && seen.intersects(viewport->rect()))
                return QStringLiteral("a row in view not made");
        }
        for (QWidget *w : column->madeWidgets()) {
            const QRect seen(w->mapTo(viewport, QPoint(0, 0)), w->size());
            if (w->isVisible() && seen.intersects(viewport->rect()))
                return QString();
        }
        return QStringLiteral("no row in view");
    }
};

// Notes every size a widget is given, as its resize events tell.
struct Sizes : QObject {
    QList<QSize> *seen;
    explicit Sizes(QWidget *watched, QList<QSize> *seen) : QObject(watched), seen(seen) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            seen->append(static_cast<QResizeEvent *>(event)->size());
        return false;
    }
};

} // namespace

// Rows are written "key=content", separated by spaces.
class RowSyncTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyNewAndChangedRowsAreBuilt_data();
    void onlyNewAndChangedRowsAreBuilt();
    void aKeptCurrentRowStaysCurrent();
    void newRowsGetTheirItemData();
    void aLongListMakesItsRowsAsTheyComeIntoView();
    void rowsNotMadeTakeTheirHeightAtTheListsWidth_data();
    void rowsNotMadeTakeTheirHeightAtTheListsWidth();
    void aLongColumnMakesTheRowsInView_data();
    void aLongColumnMakesTheRowsInView();
    void theKeyboardAndReadersReachRowsNotMade();
    void aLongListMakesTheScreenBelowAfterItsFirstPaint_data();
    void aLongListMakesTheScreenBelowAfterItsFirstPaint();
    void aLongColumnMakesTheScreenBelowAfterItsFirstPaint();
    void aColumnMadeAgainKnowsTheHeightsOfItsRows_data();
    void aColumnMadeAgainKnowsTheHeightsOfItsRows();
    void aSameAnswerColumnBuildsNothing();
    void rowsAreLaidOutAtTheirPlaceOnly_data();
    void rowsAreLaidOutAtTheirPlaceOnly();
    void rowsTakeTheViewsWidthWheneverTheyAreMade_data();
    void rowsTakeTheViewsWidthWheneverTheyAreMade();
    void aListOfRowsDrawsAsQtsDelegate_data();
    void aListOfRowsDrawsAsQtsDelegate();
    void aListKeepsADelegateOfItsOwn();
    void aListShowsItsScrollBarFromItsFirstLayout_data();
    void aListShowsItsScrollBarFromItsFirstLayout();

private:
    static QList<RBRowSync::Row> rows(const QString &spec, int *made = nullptr)
    {
        QList<RBRowSync::Row> out;
        for (const QString &part : spec.split(u' ', Qt::SkipEmptyParts)) {
            const QString key = part.section(u'=', 0, 0);
            const QString content = part.section(u'=', 1);
            out.append({key, content, [key, content, made] {
                            if (made)
                                ++*made;
                            auto *label = new QLabel(key + u'=' + content);
                            label->setObjectName(key);
                            return label;
                        }});
        }
        return out;
    }
    static QString shown(QListWidget &list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out.append(qobject_cast<QLabel *>(list.itemWidget(list.item(i)))->text());
        return out.join(u' ');
    }
};

void RowSyncTest::onlyNewAndChangedRowsAreBuilt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("built"); // keys whose widget is new

    QTest::newRow("same rows") << "a=1 b=1 c=1" << "a=1 b=1 c=1" << QStringList();
    QTest::newRow("one changed") << "a=1 b=1 c=1" << "a=1 b=2 c=1" << QStringList{"b"};
    QTest::newRow("first and last changed") << "a=1 b=1 c=1" << "a=2 b=1 c=2" << QStringList{"a", "c"};
    QTest::newRow("one added in the middle") << "a=1 c=1" << "a=1 b=1 c=1" << QStringList{"b"};
    QTest::newRow("one added in front") << "b=1 c=1" << "a=1 b=1 c=1" << QStringList{"a"};
    QTest::newRow("one removed") << "a=1 b=1 c=1" << "a=1 c=1" << QStringList();
    QTest::newRow("all removed") << "a=1 b=1" << "" << QStringList();
    QTest::newRow("from empty") << "" << "a=1 b=1" << QStringList{"a", "b"};
    QTest::newRow("one moved to the end") << "a=1 b=1 c=1 d=1" << "b=1 c=1 d=1 a=1" << QStringList{"a"};
    QTest::newRow("changed and moved") << "a=1 b=1 c=1" << "b=1 c=1 a=2" << QStringList{"a"};
    QTest::newRow("two swapped") << "a=1 b=1 c=1" << "a=1 c=1 b=1" << QStringList{"c"};
    QTest::newRow("a key twice") << "a=1 b=1" << "a=1 a=1 b=1" << QStringList{"a"};
    QTest::newRow("all replaced") << "a=1 b=1" << "c=1 d=1" << QStringList{"c", "d"};
}

void RowSyncTest::onlyNewAndChangedRowsAreBuilt()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, built);

    QListWidget list;
    RBRowSync::sync(&list, rows(before));
    QHash<QString, QPointer<QWidget>> old;
    for (int i = 0; i < list.count(); ++i)
        old.insert(RBRowSync::keyOf(list.item(i)), list.itemWidget(list.item(i)));

    int made = 0;
    const RBRowSync::Result result = RBRowSync::sync(&list, rows(after, &made));
    QCOMPARE(shown(list), after);
    QCOMPARE(made, built.size());
    QCOMPARE(result.made, built.size());
    QCOMPARE(result.changed(), before != after);
    for (int i = 0; i < list.count(); ++i) {
        const QString key = RBRowSync::keyOf(list.item(i));
        QVERIFY2(list.itemWidget(list.item(i)), qPrintable(key));
        if (!built.contains(key))
            QVERIFY2(list.itemWidget(list.item(i)) == old.value(key), qPrintable(key + " was built again"));
    }
    QCOMPARE(RBRowSync::find(&list, after.section(u'=', 0, 0)), list.count() ? list.item(0) : nullptr);
}

void RowSyncTest::aKeptCurrentRowStaysCurrent()
{
    QListWidget list;
    list.resize(200, 300);
    list.show();
    RBRowSync::sync(&list, rows(QStringLiteral("a=1 b=1 c=1 d=1")));
    list.setCurrentRow(2);
    list.setFocus();
    QSignalSpy moved(&list, &QListWidget::currentItemChanged);

    RBRowSync::sync(&list, rows(QStringLiteral("a=2 b=1 c=1 e=1")));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(RBRowSync::keyOf(list.currentItem()), QStringLiteral("c"));
    QVERIFY(list.currentItem()->isSelected());
    QTRY_VERIFY(list.itemWidget(list.item(3))->isVisible());
}

void RowSyncTest::newRowsGetTheirItemData()
{
    QListWidget list;
    QList<RBRowSync::Row> spec = rows(QStringLiteral("header=1 a=1"));
    spec[0].setUp = [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); };
    spec[1].setUp = [](QListWidgetItem *item) { item->setData(Qt::UserRole + 1, QStringLiteral("member:a")); };
    RBRowSync::sync(&list, spec);
    QCOMPARE(list.item(0)->flags(), Qt::NoItemFlags);
    QCOMPARE(list.item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("member:a"));
}

// A list with more shaped rows than eagerRows makes the rows in view and a screen below;
// scrolling, the keyboard and rows shown again make the others. Rows not made are as high as
// a made row of their shape, so that the scroll range is right from the start.
void RowSyncTest::aLongListMakesItsRowsAsTheyComeIntoView()
{
    QListWidget list;
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(200, 300);
    int made = 0;
    const auto longList = [&made](int count, const QString &content) {
        QList<RBRowSync::Row> out;
        out.append({QStringLiteral("header"), QStringLiteral("h"), [] { return new QLabel(QStringLiteral("Header")); }});
        for (int i = 0; i < count; ++i) {
            const QString key = QString::number(i);
            out.append({key, content,
                        [key, content, i, &made] {
                            ++made;
                            auto *label = new QLabel(key + u'=' + content);
                            label->setFixedHeight(i % 2 ? 30 : 20);
                            return label;
                        },
                        {}, i % 2});
        }
        return out;
    };
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int) { return QSize(0, row->sizeHint().height()); };
    const auto madeRow = [&list](int row) { return qobject_cast<QLabel *>(list.itemWidget(list.item(row))); };
    const auto inView = [&list] {
        QList<int> rows;
        for (int i = 0; i < list.count(); ++i) {
            if (!list.item(i)->isHidden() && list.visualItemRect(list.item(i)).intersects(list.viewport()->rect()))
                rows.append(i);
        }
        return rows;
    };
    const auto allInViewMade = [&] {
        const QList<int> rows = inView();
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](int row) { return madeRow(row) != nullptr; });
    };

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    RBRowSync::sync(&list, longList(200, QStringLiteral("a")), options);
    QVERIFY(allInViewMade());
    // Two screens of rows 25 pixels high on average, and samples of the two shapes (again
    // when the scroll bar came and narrowed the rows).
    QVERIFY2(made < 40, qPrintable(QString::number(made)));
    int withWidgets = 0;
    for (int row = 1; row <= 200; ++row)
        withWidgets += madeRow(row) ? 1 : 0;
    QVERIFY(withWidgets >= 12 && withWidgets <= 30);
    QCOMPARE(RBRowSync::unmadeCount(&list), 200 - withWidgets);
    for (int row = 1; row <= 200; ++row)
        QCOMPARE(list.item(row)->sizeHint().height(), row % 2 ? 20 : 30);

    // The keyboard's far keys and the scroll bar reach rows that were not made.
    list.setFocus();
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.currentRow(), 200);
    QTRY_VERIFY(allInViewMade());
    QVERIFY(madeRow(200));
    QTest::keyClick(&list, Qt::Key_PageUp);
    QTRY_VERIFY(allInViewMade());
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    QVERIFY(allInViewMade());

    // Rows shown again after being hidden (a search) are made by the next paint at the latest.
    list.scrollToTop();
    for (int row = 1; row <= 150; ++row)
        list.item(row)->setHidden(true);
    QTRY_VERIFY(allInViewMade());

    // The same rows again make nothing and keep the rows waiting; one changed row far below
    // waits too. A list that is no longer long makes every row.
    for (int row = 1; row <= 150; ++row)
        list.item(row)->setHidden(false);
    const int waiting = RBRowSync::unmadeCount(&list);
    made = 0;
    QCOMPARE(RBRowSync::sync(&list, longList(200, QStringLiteral("a")), options).made, 0);
    QCOMPARE(made, 0);
    QList<RBRowSync::Row> changed = longList(200, QStringLiteral("a"));
    changed[180] = longList(200, QStringLiteral("b"))[180];
    QCOMPARE(RBRowSync::sync(&list, changed, options).made, 1);
    QCOMPARE(made, 0);
    QCOMPARE(RBRowSync::unmadeCount(&list), waiting);
    RBRowSync::sync(&list, longList(30, QStringLiteral("a")), options);
    QCOMPARE(RBRowSync::unmadeCount(&list), 0);
    for (int row = 0; row < list.count(); ++row)
        QVERIFY2(madeRow(row), qPrintable(QString::number(row)));
    QCOMPARE(madeRow(30)->text(), QStringLiteral("29=a"));
}

// A row not made yet is as high as a sample of its shape at the list's width. A shape whose
// height does not follow the width is measured once: a wider list (or the scroll bar coming
// in) makes no sample again; one that wraps is measured again at the new width.
void RowSyncTest::rowsNotMadeTakeTheirHeightAtTheListsWidth_data()
{
    QTest::addColumn<bool>("wraps");
    QTest::newRow("height fixed") << false;
    QTest::newRow("height follows the width") << true;
}

void RowSyncTest::rowsNotMadeTakeTheirHeightAtTheListsWidth()
{
    QFETCH(bool, wraps);
    const QString text = QStringLiteral("words that wrap onto more lines in a narrow list than in a wide one");
    QListWidget list;
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(160, 300);
    int made = 0;
    QList<RBRowSync::Row> rows;
    for (int i = 0; i < 200; ++i) {
        rows.append({QString::number(i), QStringLiteral("a"),
                     [&made, wraps, text] {
                         ++made;
                         auto *label = new QLabel(text);
                         label->setWordWrap(wraps);
                         if (!wraps)
                             label->setFixedHeight(24);
                         return label;
                     },
                     {}, 0});
    }
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int width) {
        return QSize(0, row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height());
    };
    const auto heightAt = [&](int width) {
        QLabel label(text);
        label.setWordWrap(wraps);
        if (!wraps)
            label.setFixedHeight(24);
        label.setParent(list.viewport());
        return options.hint(&label, width).height();
    };
    const auto lastUnmade = [&list]() -> QListWidgetItem * {
        for (int i = list.count(); i-- > 0;) {
            if (!list.itemWidget(list.item(i)))
                return list.item(i);
        }
        return nullptr;
    };

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    RBRowSync::sync(&list, rows, options);
    QTest::qWait(200); // the screen below is made after the first paint
    QVERIFY(lastUnmade());
    QCOMPARE(lastUnmade()->sizeHint().height(), heightAt(list.viewport()->width()));

    const int before = made;
    list.resize(420, 300);
    QTRY_COMPARE(list.viewport()->width() > 300, true);
    QTest::qWait(200);
    QVERIFY(lastUnmade());
    QCOMPARE(lastUnmade()->sizeHint().height(), heightAt(list.viewport()->width()));
    if (wraps) {
        QVERIFY(heightAt(list.viewport()->width()) < heightAt(140));
        QVERIFY(made > before);
    } else {
        QCOMPARE(made, before);
    }
}

void RowSyncTest::aLongColumnMakesTheRowsInView_data()
{
    QTest::addColumn<QList<int>>("keys");   // pressed on the page, one after the other
    QTest::addColumn<int>("scrollTo");      // then the scroll bar at this percent (none: -1)
    QTest::addColumn<int>("lastMade");      // a row made by then

    QTest::newRow("opened") << QList<int>() << -1 << 5;
    QTest::newRow("three pages down") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << -1 << 24;
    QTest::newRow("to the end") << QList<int>{Qt::Key_End} << -1 << 199;
    QTest::newRow("scroll bar to the middle") << QList<int>() << 50 << 100;
    QTest::newRow("scroll bar to the end") << QList<int>() << 100 << 199;
    QTest::newRow("to the end and a page up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << -1 << 190;
}

void RowSyncTest::aLongColumnMakesTheRowsInView()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, scrollTo);
    QFETCH(int, lastMade);
    ColumnPage page(200, false);
    ColumnPage whole(200, true);
    QCOMPARE(whole.made, 200);
    for (ColumnPage *p : {&page, &whole}) {
        p->area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p->area));
    }
    QTRY_COMPARE(page.faultInView(), QString());
    // The rows in view and a screen below, and no more.
    QVERIFY2(page.made < 40, qPrintable(QString::number(page.made)));
    QCOMPARE(page.column->unmadeCount(), 200 - page.made);
    QVERIFY(!page.row(199));

    // Reached as a user does.
    QScrollBar *bar = page.area.verticalScrollBar();
    for (int key : keys)
        QTest::keyClick(bar, Qt::Key(key));
    if (scrollTo >= 0)
        bar->setValue(bar->maximum() * scrollTo / 100);
    QVERIFY(bar->value() > 0 || (keys.isEmpty() && scrollTo < 0));
    QTRY_COMPARE(page.faultInView(), QString());
    QVERIFY2(page.row(lastMade), qPrintable(QString::number(page.column->unmadeCount())));
    QVERIFY(page.column->unmadeCount() > 0);

    // Each made row stands where it stands in a column made whole: the places of the rows not
    // made are as high as those rows, with their lines and spaces.
    QCOMPARE(page.column->height(), whole.column->height());
    for (int i = 0; i < 200; ++i) {
        if (page.row(i))
            QCOMPARE(page.placeOf(i), whole.placeOf(i));
    }
    // At the end of the page the last row is the last thing above the bottom, as it is in the
    // column made whole.
    if (scrollTo == 100 || keys == QList<int>{Qt::Key_End})
        QCOMPARE(bar->value(), bar->maximum());

    // Once the screen below is made, a column at rest asks for no more work.
    QTest::qWait(50);
    QueuedCalls calls(page.column);
    QTest::qWait(50);
    QCOMPARE(calls.count, 0);
}

void RowSyncTest::theKeyboardAndReadersReachRowsNotMade()
{
    ColumnPage page(200, false);
    page.area.show();
    page.area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.area));
    QTRY_COMPARE(page.faultInView(), QString());
    const auto button = [&page](int i, const char *name) {
        QWidget *row = page.row(i);
        return row ? row->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    };
    const auto lastButton = [&](int i) { return i % 3 == 0 ? button(i, "more") : button(i, "open"); };

    // Tab from the last control of the last made row goes on into the next row, made then;
    // Backtab goes back.
    int last = 0;
    while (page.row(last + 1))
        ++last;
    QVERIFY(last < 150);
    lastButton(last)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(page.row(last + 1));
    QCOMPARE(QApplication::focusWidget(), button(last + 1, "open"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), lastButton(last));

    // From below, back into a row not made yet: its last control.
    QScrollBar *bar = page.area.verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_COMPARE(page.faultInView(), QString());
    int first = 199;
    while (page.row(first - 1))
        --first;
    QVERIFY(first > 50);
    button(first, "open")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(page.row(first - 1));
    QCOMPARE(QApplication::focusWidget(), lastButton(first - 1));

    // Asked for by code.
    QVERIFY(!page.row(100));
    QWidget *asked = page.column->widget(100);
    QVERIFY(asked);
    QCOMPARE(asked, page.row(100));
    QVERIFY(!page.row(101));
    QCOMPARE(page.column->madeWidget(101), nullptr);

    // A reader asking for the column's rows gets every one of them, in order, and nothing else.
    QAccessibleInterface *readers = QAccessible::queryAccessibleInterface(page.column);
    QVERIFY(readers);
    QCOMPARE(readers->childCount(), 200);
    QCOMPARE(page.column->unmadeCount(), 0);
    for (int i : {0, 1, 3, 101, 150, 199}) {
        QAccessibleInterface *row = readers->child(i);
        QVERIFY(row);
        QCOMPARE(row->object(), page.row(i));
        QCOMPARE(readers->indexOfChild(row), i);
    }
    // Every row stands where its place was: the page kept its height.
    ColumnPage whole(200, true);
    whole.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole.area));
    QTRY_COMPARE(page.column->height(), whole.column->height());
}

void RowSyncTest::aLongListMakesTheScreenBelowAfterItsFirstPaint_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("someHidden");
    QTest::newRow("rows touching") << 0 << false;
    QTest::newRow("rows spaced") << 7 << false;
    QTest::newRow("rows spaced, some hidden") << 5 << true;
}

void RowSyncTest::aLongListMakesTheScreenBelowAfterItsFirstPaint()
{
    QFETCH(int, spacing);
    QFETCH(bool, someHidden);
    QListWidget list;
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setSpacing(spacing);
    list.resize(200, 300);
    int made = 0;
    QList<RBRowSync::Row> rows;
    for (int i = 0; i < 200; ++i) {
        const QString key = QString::number(i);
        rows.append({key, QStringLiteral("a"),
                     [key, i, &made] {
                         ++made;
                         auto *label = new QLabel(key);
                         label->setFixedHeight(i % 2 ? 30 : 20);
                         return label;
                     },
                     {}, i % 2});
    }
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int) { return QSize(0, row->sizeHint().height()); };
    // The rows made that stand in view, within a screen below it, or further down.
    const auto madeWhere = [&list](const char *where) {
        const int h = list.viewport()->height();
        QList<int> out;
        for (int i = 0; i < list.count(); ++i) {
            const QRect place = list.visualItemRect(list.item(i));
            const bool inView = place.bottom() >= 0 && place.top() < h;
            const bool below = !inView && place.top() >= h && place.top() < 2 * h;
            const bool wanted = qstrcmp(where, "in view") == 0 ? inView : qstrcmp(where, "screen below") == 0 ? below : !inView && !below;
            if (wanted && list.itemWidget(list.item(i)))
                out.append(i);
        }
        return out;
    };
    const auto waitingWithin = [&list](int screens) {
        const int h = list.viewport()->height();
        for (int i = 0; i < list.count(); ++i) {
            const QRect place = list.visualItemRect(list.item(i));
            if (place.top() >= screens * h)
                break;
            if (place.bottom() >= 0 && !list.itemWidget(list.item(i)))
                return true;
        }
        return false;
    };

    // Filled as an area fills its list, then shown.
    bool inViewAtFirstPaint = false;
    QList<int> belowAtFirstPaint{-1};
    PaintWatch watch(list.viewport(), [&] {
        inViewAtFirstPaint = !waitingWithin(1);
        belowAtFirstPaint = madeWhere("screen below") + madeWhere("further");
    });
    RBRowSync::sync(&list, rows, options);
    if (someHidden) {
        for (int i = 3; i < list.count(); i += 4)
            list.item(i)->setHidden(true);
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(watch.count > 0);
    // The first paint finds the rows in view made, and no other.
    QVERIFY(inViewAtFirstPaint);
    QCOMPARE(belowAtFirstPaint, QList<int>());
    // The screen below follows, and nothing further down.
    QTRY_VERIFY(!waitingWithin(2));
    QTest::qWait(50);
    QCOMPARE(madeWhere("further"), QList<int>());

    // A page down finds its rows made, and the next screen is made below it without painting
    // the rows in view again.
    const int before = made;
    watch.count = 0;
    list.verticalScrollBar()->setValue(list.viewport()->height());
    QCOMPARE(made, before);
    QVERIFY(!waitingWithin(1));
    QTRY_VERIFY(!waitingWithin(2));
    QVERIFY(made > before);
    QTest::qWait(50);
    QCOMPARE(watch.count, 1);

    // The same rows again build nothing, now or after.
    made = 0;
    QCOMPARE(RBRowSync::sync(&list, rows, options).made, 0);
    QTest::qWait(50);
    QCOMPARE(made, 0);
}

void RowSyncTest::aLongColumnMakesTheScreenBelowAfterItsFirstPaint()
{
    ColumnPage page(200, false);
    // As the program's windows do: what the window was asked to change settles before it paints.
    RBSettleBeforePaint::install(&page.area);
    QString faultAtFirstPaint = QStringLiteral("not painted");
    QList<int> belowAtFirstPaint{-1};
    PaintWatch watch(page.column, [&] {
        faultAtFirstPaint = page.faultInView();
        belowAtFirstPaint = page.madeWhere("screen below") + page.madeWhere("further");
    });
    page.area.show();
    page.area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.area));
    QTRY_VERIFY(watch.count > 0);
    // The first paint finds the rows in view made, and no other.
    QCOMPARE(faultAtFirstPaint, QString());
    QCOMPARE(belowAtFirstPaint, QList<int>());
    // The screen below follows, and nothing further down; the column keeps its height while
    // its rows come in (a column that grows and shrinks again has the page painted anew).
    ResizeWatch resizes(page.column);
    QTRY_VERIFY(!page.waitsWithin(2));
    QTest::qWait(50);
    QCOMPARE(page.madeWhere("further"), QList<int>());
    QCOMPARE(resizes.heights, QList<int>());

    // Rows made after the paint stand in the keyboard's order: Tab from the last row in view
    // goes on into the next one, Backtab back.
    const int last = page.madeWhere("in view").last();
    const auto button = [&page](int i, const char *name) {
        QWidget *row = page.row(i);
        return row ? row->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    };
    QPushButton *lastControl = last % 3 == 0 ? button(last, "more") : button(last, "open");
    lastControl->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lastControl, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button(last + 1, "open"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), lastControl);
    lastControl->clearFocus();
    QTRY_VERIFY(!page.waitsWithin(2));

    // A page down finds its rows made, and the next screen is made below it without painting
    // the rows in view again.
    const int before = page.made;
    watch.count = 0;
    QTest::keyClick(page.area.verticalScrollBar(), Qt::Key_PageDown);
    QCOMPARE(page.made, before);
    QCOMPARE(page.faultInView(), QString());
    QTRY_VERIFY(!page.waitsWithin(2));
    QVERIFY(page.made > before);
    QTest::qWait(50);
    QCOMPARE(watch.count, 1);
    QCOMPARE(resizes.heights, QList<int>());

    // Each made row stands where it stands in a column made whole.
    ColumnPage whole(200, true);
    whole.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole.area));
    QTRY_COMPARE(page.column->height(), whole.column->height());
    for (int i = 0; i < 200; ++i) {
        if (page.row(i))
            QCOMPARE(page.placeOf(i), whole.placeOf(i));
    }
}

void RowSyncTest::aColumnMadeAgainKnowsTheHeightsOfItsRows_data()
{
    QTest::addColumn<int>("width");        // of the page made again (the first is 320 wide)
    QTest::addColumn<int>("tallerBy");     // its tall rows are this much taller than the first's
    QTest::addColumn<bool>("biggerFont");  // the application's font grew in between
    QTest::addColumn<bool>("inViewFirst"); // it makes only the rows in view before its first paint

    QTest::newRow("as before") << 320 << 0 << false << true;
    QTest::newRow("the rows of a shape grew") << 320 << 12 << false << true;
    QTest::newRow("another width") << 480 << 0 << false << true;
    QTest::newRow("another font") << 320 << 0 << true << false;
}

void RowSyncTest::aColumnMadeAgainKnowsTheHeightsOfItsRows()
{
    QFETCH(int, width);
    QFETCH(int, tallerBy);
    QFETCH(bool, biggerFont);
    QFETCH(bool, inViewFirst);
    RBLazyColumn::forgetRememberedHeights();
    const QFont font = QApplication::font();
    const auto restoreFont = qScopeGuard([&font] {
        QApplication::setFont(font);
        RBLazyColumn::forgetRememberedHeights();
    });
    // 30 rows: fewer than a column makes at once when it knows nothing.
    {
        ColumnPage first(30, false, false, u"rows"_s);
        first.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.area));
        QTRY_COMPARE(first.faultInView(), QString());
        QCOMPARE(first.made, 30);
    }
    if (biggerFont) {
        QFont bigger = font;
        bigger.setPixelSize(QFontInfo(font).pixelSize() + 6);
        QApplication::setFont(bigger);
    }

    ColumnPage again(30, false, false, u"rows"_s, tallerBy, width);
    RBSettleBeforePaint::install(&again.area);
    int madeAtFirstPaint = -1;
    QString faultAtFirstPaint = u"not painted"_s;
    PaintWatch watch(again.column, [&] {
        madeAtFirstPaint = again.made;
        faultAtFirstPaint = again.faultInView();
    });
    ResizeWatch resizes(again.column);
    again.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again.area));
    QTRY_VERIFY(watch.count > 0);
    QCOMPARE(faultAtFirstPaint, QString());
    if (inViewFirst) {
        QCOMPARE(madeAtFirstPaint, int(again.madeWhere("in view").size()));
        QVERIFY2(madeAtFirstPaint < 15, qPrintable(QString::number(madeAtFirstPaint)));
    } else {
        QCOMPARE(madeAtFirstPaint, 30);
    }
    // While rows wait, the column is as high as one made whole in the same font at the same
    // width: the places of a shape whose rows grew grow with the first of them made.
    ColumnPage whole(30, true, false, {}, tallerBy, width);
    whole.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole.area));
    QTRY_VERIFY(!again.waitsWithin(2));
    QCOMPARE(again.column->unmadeCount() > 0, inViewFirst);
    QTRY_COMPARE(again.column->height(), whole.column->height());
    // Paged through to the end as a user does, every row is made, each where it stands in the
    // column made whole.
    QScrollBar *bar = again.area.verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        QTest::keyClick(bar, Qt::Key_PageDown);
        QTRY_COMPARE(again.faultInView(), QString());
    }
    QTRY_COMPARE(again.column->unmadeCount(), 0);
    QCOMPARE(again.column->height(), whole.column->height());
    for (int i = 0; i < 30; ++i)
        QCOMPARE(again.placeOf(i), whole.placeOf(i));
    // What was remembered held: the column kept its height from its first layout on.
    if (width == 320 && tallerBy == 0 && !biggerFont)
        QCOMPARE(resizes.heights.size(), 1);
}

void RowSyncTest::aSameAnswerColumnBuildsNothing()
{
    ColumnPage page(200, false, true);
    page.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.area));
    QTRY_VERIFY(!page.waitsWithin(2));
    QTest::qWait(50);
    // The user's focus on a row stays there.
    QWidget *focused = page.row(1)->findChild<QPushButton *>(QStringLiteral("open"));
    focused->setFocus(Qt::TabFocusReason);
    const int made = page.made;
    const int waiting = page.column->unmadeCount();
    page.column->setEntries(page.entries(200));
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(page.faultInView(), QString());
    QTest::qWait(50);
    QVERIFY(!page.waitsWithin(2));
    QCOMPARE(page.made, made);
    QCOMPARE(page.column->unmadeCount(), waiting);
}

void RowSyncTest::aListOfRowsDrawsAsQtsDelegate_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("as it opens") << QString();
    QTest::newRow("a row chosen") << u"chosen"_s;
    QTest::newRow("a row chosen, the list focused") << u"focused"_s;
    QTest::newRow("the pointer over a row") << u"hovered"_s;
}

// A list of widget rows draws what Qt's own delegate draws under them: a header's title (an
// item's own text, symbol or ground), the selection, the focus and the pointer's row; nothing
// under the other rows.
void RowSyncTest::aListOfRowsDrawsAsQtsDelegate()
{
    QFETCH(QString, state);
    QListWidget list;
    list.resize(300, 260);
    QList<RBRowSync::Row> spec = rows(u"a=1 b=1 c=1 d=1"_s);
    spec.prepend({u"title"_s, u"Shows"_s, nullptr,
                  [](QListWidgetItem *item) {
                      item->setText(u"Shows"_s);
                      item->setFlags(Qt::NoItemFlags);
                  }});
    spec[2].setUp = [](QListWidgetItem *item) { item->setBackground(QColor(250, 220, 200)); };
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    RBRowSync::sync(&list, spec);
    QCoreApplication::processEvents();
    if (!state.isEmpty())
        list.setCurrentRow(3);
    if (state == u"focused") {
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(list.hasFocus());
    }
    if (state == u"hovered")
        QTest::mouseMove(list.viewport(), list.visualItemRect(list.item(4)).center());
    QCoreApplication::processEvents();
    const QImage ours = list.viewport()->grab().toImage();
    QAbstractItemDelegate *own = list.itemDelegate();
    QStyledItemDelegate plain;
    list.setItemDelegate(&plain);
    QCoreApplication::processEvents();
    const QImage qts = list.viewport()->grab().toImage();
    list.setItemDelegate(own);
    QVERIFY(ours == qts);
    // The header's title and the row's ground are drawn: the list is not blank where they stand.
    for (const int row : {0, 2}) {
        const QRect where = list.visualItemRect(list.item(row));
        bool inked = false;
        for (int y = where.top(); y <= where.bottom() && !inked; ++y) {
            for (int x = where.left(); x <= where.right() && !inked; ++x)
                inked = ours.pixelColor(x, y) != ours.pixelColor(where.right(), where.bottom() + 40);
        }
        QVERIFY2(inked, qPrintable(QString::number(row)));
    }
}

// A list drawn by a delegate of its own (one without a meta-object of its own, as most are)
// keeps drawing with it through every sync: its rows' selection stays the list's own.
void RowSyncTest::aListKeepsADelegateOfItsOwn()
{
    struct Own : QStyledItemDelegate {
        using QStyledItemDelegate::QStyledItemDelegate;
        void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
        {
            if (option.state & QStyle::State_Selected)
                painter->fillRect(option.rect, QColor(255, 0, 255));
        }
    };
    QListWidget list;
    list.resize(300, 200);
    auto *own = new Own(&list);
    list.setItemDelegate(own);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (const QString &spec : {u"a=1 b=1 c=1"_s, u"a=1 b=2 c=1"_s})
        RBRowSync::sync(&list, rows(spec));
    QCOMPARE(list.itemDelegate(), own);
    list.setCurrentRow(1);
    QCoreApplication::processEvents();
    const QImage drawn = list.viewport()->grab().toImage();
    const QRect chosen = list.visualItemRect(list.item(1));
    QCOMPARE(drawn.pixelColor(chosen.right() - 1, chosen.center().y()), QColor(255, 0, 255));
}

QTEST_MAIN(RowSyncTest)
#include "tst_rowsync.moc"

void RowSyncTest::rowsAreLaidOutAtTheirPlaceOnly_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a short list, made at once") << 4;
    QTest::newRow("a long list, made as it shows") << 200;
}

// A row goes into the list at the size the list gives it: laid out there once, not first at
// the size it was made with and again at its place.
void RowSyncTest::rowsAreLaidOutAtTheirPlaceOnly()
{
    QFETCH(int, count);
    QListWidget list;
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.resize(260, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QHash<QWidget *, QList<QSize>> sizes;
    QList<QPointer<QWidget>> made;
    QList<RBRowSync::Row> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({QString::number(i), QStringLiteral("a"),
                     [&sizes, &made, i] {
                         auto *row = new QWidget;
                         made.append(row);
                         auto *v = new QVBoxLayout(row);
                         v->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
                         auto *wrap = new QLabel(QStringLiteral("a second line that wraps in a narrow list"));
                         wrap->setWordWrap(true);
                         v->addWidget(wrap);
                         new Sizes(row, &sizes[row]);
                         return row;
                     },
                     {}, 0});
    }
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int width) { return QSize(0, row->heightForWidth(width)); };
    RBRowSync::sync(&list, rows, options);
    QTest::qWait(200); // the screen below a long list is made after the first paint
    // (A long list measures a row of the shape first and throws it away.)
    int shown = 0;
    for (const QPointer<QWidget> &row : std::as_const(made)) {
        if (!row || !row->isVisible())
            continue;
        ++shown;
        QCOMPARE(sizes.value(row), QList<QSize>{row->size()});
        QCOMPARE(row->width(), list.viewport()->width());
    }
    QVERIFY(shown >= 4);
}

void RowSyncTest::rowsTakeTheViewsWidthWheneverTheyAreMade_data()
{
    QTest::addColumn<bool>("madeHidden"); // made while the list was off screen, at a guessed width
    QTest::addColumn<int>("count");
    QTest::newRow("made on screen") << false << 6;
    QTest::newRow("made off screen") << true << 6;
    QTest::newRow("a long list, made as it shows") << false << 120;
}

// A row whose hint names a width of its own (its texts side by side, a note at its own width)
// is as wide as the list's view all the same, and so is every other row: a list makes all its
// rows as wide as the widest hint, which put every row's right end out of a narrow column.
// A wrapped row is as high as its lines at the view's width, also after the view narrows.
void RowSyncTest::rowsTakeTheViewsWidthWheneverTheyAreMade()
{
    QFETCH(bool, madeHidden);
    QFETCH(int, count);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(list);
    window.resize(320, 400);
    if (!madeHidden) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const QString words = QStringLiteral("a note that wraps onto more lines in a narrow column than in a wide one");
    QList<RBRowSync::Row> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({QString::number(i), QStringLiteral("a"),
                     [i, words] {
                         auto *row = new QWidget;
                         auto *h = new QHBoxLayout(row);
                         if (i == 1) {
                             auto *note = new QLabel(words);
                             note->setWordWrap(true);
                             note->setMinimumWidth(40);
                             h->addWidget(note);
                         } else {
                             auto *name = new QLabel(QStringLiteral("Row %1").arg(i));
                             name->setMinimumWidth(600); // a row that would like 600 px
                             name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                             h->addWidget(name, 1);
                             auto *count = new QLabel(QStringLiteral("12/30"));
                             count->setObjectName(QStringLiteral("count"));
                             h->addWidget(count);
                         }
                         return row;
                     },
                     {}, i == 1 ? -1 : 0});
    }
    RBRowSync::Options options;
    // The row's own hint, width and all (as a list whose rows keep their width asks).
    options.hint = [](QWidget *row, int) { return row->sizeHint().expandedTo(QSize(626, 0)); };
    RBRowSync::sync(list, rows, options);
    if (madeHidden) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const auto check = [&] {
        QTest::qWait(100);
        RBRowSync::fillView(list);
        QCoreApplication::processEvents();
        int seen = 0;
        for (int i = 0; i < list->count(); ++i) {
            QWidget *row = list->itemWidget(list->item(i));
            if (!row || !row->isVisible())
                continue;
            ++seen;
            QCOMPARE(row->width(), list->viewport()->width());
            if (auto *count = row->findChild<QLabel *>(QStringLiteral("count")))
                QVERIFY2(count->geometry().right() < row->width(), qPrintable(QString::number(count->geometry().right())));
            if (i == 1)
                QVERIFY2(row->height() >= row->heightForWidth(row->width()),
                         qPrintable(QStringLiteral("%1 < %2").arg(row->height()).arg(row->heightForWidth(row->width()))));
        }
        QVERIFY(seen >= 2);
    };
    check();
    if (QTest::currentTestFailed())
        return;
    window.resize(220, 400);
    check();
}

void RowSyncTest::aListShowsItsScrollBarFromItsFirstLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hinted");
    QTest::addColumn<bool>("bar");
    QTest::newRow("rows taller than the view") << 12 << true << true;
    QTest::newRow("rows taller than the view, heights from the delegate") << 12 << false << true;
    QTest::newRow("rows that fit") << 3 << true << false;
}

// A list filled before it is on screen (a screen made, then put in its place) is laid out once
// when it shows, and so is each of its rows: taller than its view, beside its scroll bar, not
// first at the full width and again once the bar has come; its rows at the view's width, not
// first at the width guessed while the list was off screen. One that fits shows no bar.
void RowSyncTest::aListShowsItsScrollBarFromItsFirstLayout()
{
    QFETCH(int, count);
    QFETCH(bool, hinted);
    QFETCH(bool, bar);
    QListWidget list;
    QList<RBRowSync::Row> rows;
    QHash<QWidget *, QList<QSize>> rowSizes;
    for (int i = 0; i < count; ++i) {
        RBRowSync::Row row{QString::number(i), QStringLiteral("a"), [i, &rowSizes] {
                               auto *widget = new QWidget;
                               new Sizes(widget, &rowSizes[widget]);
                               widget->setMinimumHeight(40);
                               auto *v = new QVBoxLayout(widget);
                               v->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
                               return widget;
                           }};
        if (!hinted)
            row.setUp = [](QListWidgetItem *item) { item->setData(Qt::DisplayRole, QStringLiteral("\n\n\n")); };
        rows.append(row);
    }
    RBRowSync::Options options;
    if (hinted)
        options.hint = [](QWidget *, int) { return QSize(0, 40); };
    RBRowSync::sync(&list, rows, options);
    QList<QSize> sizes;
    Sizes watch(list.viewport(), &sizes);
    list.resize(260, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::qWait(50);
    QCOMPARE(list.verticalScrollBar()->isVisible(), bar);
    QCOMPARE(sizes, QList<QSize>{list.viewport()->size()});
    QCOMPARE(list.viewport()->width(), 260 - 2 * list.frameWidth() - (bar ? list.verticalScrollBar()->width() : 0));
    for (int i = 0; i < list.count(); ++i) {
        if (QWidget *row = list.itemWidget(list.item(i)); row && row->isVisible())
            QCOMPARE(rowSizes.value(row), QList<QSize>{QSize(list.viewport()->width(), row->height())});
    }
}
