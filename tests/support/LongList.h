#pragma once

// Driving a long list of widget rows as a user does, for the tests of lists that make their
// rows as they come into view.

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

namespace test {

// The shown rows the list's viewport shows, top to bottom.
inline QList<QListWidgetItem *> rowsInView(const QListWidget *list)
{
    QList<QListWidgetItem *> out;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (!item->isHidden() && list->visualItemRect(item).intersects(list->viewport()->rect()))
            out.append(item);
    }
    return out;
}

// What the made rows carry under `role` (their keys).
inline QSet<QString> madeRows(const QListWidget *list, int role)
{
    QSet<QString> out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemWidget(list->item(i)))
            out.insert(list->item(i)->data(role).toString());
    }
    return out;
}

// With the focus in the list: `keys` pressed one by one, then the scroll bar moved to
// `scrollTo` percent of its range (none when negative).
inline void reach(QListWidget *list, const QList<int> &keys, int scrollTo)
{
    list->setFocus();
    for (int pressed : keys)
        QTest::keyClick(list, Qt::Key(pressed));
    if (scrollTo >= 0) {
        QScrollBar *bar = list->verticalScrollBar();
        bar->setValue(bar->maximum() * scrollTo / 100);
    }
}

// Lets the list make the screen below its view, which it does a few rows at a time after it has
// painted, so that what a step after this builds is that step's own.
inline void waitForRowsBelow(const QListWidget *list)
{
    int made = -1, still = 0;
    for (int turn = 0; turn < 100 && still < 3; ++turn) {
        int now = 0;
        for (int i = 0; i < list->count(); ++i)
            now += list->itemWidget(list->item(i)) ? 1 : 0;
        still = now == made ? still + 1 : 0;
        made = now;
        QTest::qWait(10);
    }
}

// Clicks a made row in the middle.
inline void clickRow(QListWidget *list, QListWidgetItem *row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
}

} // namespace test
