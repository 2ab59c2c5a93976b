#include "design/RBRowSync.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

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

QTEST_MAIN(RowSyncTest)
#include "tst_rowsync.moc"
