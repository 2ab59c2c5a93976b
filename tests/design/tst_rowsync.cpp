#include "design/RBRowSync.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

// Rows are written "key=content", separated by spaces.
class RowSyncTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyNewAndChangedRowsAreBuilt_data();
    void onlyNewAndChangedRowsAreBuilt();
    void aKeptCurrentRowStaysCurrent();
    void newRowsGetTheirItemData();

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

QTEST_MAIN(RowSyncTest)
#include "tst_rowsync.moc"
